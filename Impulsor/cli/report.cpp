#include "report.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <sstream>

#include "build_presenter.h"
#include "check_presenter.h"
#include "design_file.h"
#include "design_json.h"
#include "text_columns.h"
#include "window_rows.h"

namespace impulsor::cli {

namespace {

constexpr std::size_t kLabelWidth = 46;
constexpr std::size_t kColumnWidth = 12;
constexpr std::size_t kVerdictWidth = 14;  // "не проходит" and two spaces
constexpr const char* kVerdictHeading = "Заключение: ";
constexpr const char* kOverLimitMark = "  <- выше допустимого";
// The spike allowance is marked when it is gone, not when it is high.
constexpr const char* kNoSpikeAllowanceMark = "  <- нет запаса: ключ перегружен";

const std::string& inputText(const DesignInputs& inputs, std::string_view key) {
  static const std::string kNone;
  const InputKey* k = findInputKey(key);
  return k && k->text ? inputs.*(k->text) : kNone;
}

void inputRows(std::ostream& out, const DesignInputs& inputs, std::span<const InputRow> rows) {
  for (const InputRow& row : rows) {
    std::string line = padded(row.label, kLabelWidth);
    for (std::string_view key : row.keys) {
      if (!key.empty()) line += padded(inputText(inputs, key), kColumnWidth);
    }
    line += row.unit;
    while (!line.empty() && line.back() == ' ') line.pop_back();
    out << "  " << line << '\n';
  }
}

void resultRows(std::ostream& out, const ImpulsorSession& session,
                std::span<const ResultRow> rows) {
  const DesignResults& r = session.results();
  const auto& red = session.redMarks();
  for (const ResultRow& row : rows) {
    std::string line = padded(row.label, kLabelWidth);
    const char* mark = nullptr;
    for (int id : row.ids) {
      if (id == 0) continue;
      line += padded(r.text(id), kColumnWidth - 1) + " ";
      if (std::find(red.begin(), red.end(), id) != red.end())
        mark = id == ctl::kSpikeAllowance ? kNoSpikeAllowanceMark : kOverLimitMark;
    }
    line += row.unitId ? std::string_view(r.text(row.unitId)) : row.unit;
    if (mark) line += mark;
    while (!line.empty() && line.back() == ' ') line.pop_back();
    out << "  " << line << '\n';
  }
}

std::string heading(std::string_view label, std::array<std::string_view, 4> columns) {
  std::string line = padded(label, kLabelWidth);
  for (std::string_view c : columns) {
    if (!c.empty()) line += padded(c, kColumnWidth);
  }
  while (!line.empty() && line.back() == ' ') line.pop_back();
  return "  " + line + '\n';
}

// The engineering check after the results, last, and only for a design it could check: its
// verdict, then each item's line and its detail lines with the check's figure and the design's
// own figure beside it.
void checkSection(std::ostream& out, const EngineeringCheck& check) {
  const std::vector<CheckLine> lines = presentCheck(check);
  if (lines.empty()) return;
  out << '\n' << checkSummary(check) << '\n';
  for (const CheckLine& line : lines) {
    std::string text = padded(line.title, kLabelWidth);
    text += padded(line.verdict ? verdictText(*line.verdict) : std::string_view(), kVerdictWidth);
    text += line.figure;
    if (!line.classic.empty()) text += "  (по расчету: " + line.classic + ")";
    while (!text.empty() && text.back() == ' ') text.pop_back();
    out << "  " << text << '\n';
  }
}

// The report's first block: whether to build the transformer, and the figures that decide.
void verdictSection(std::ostream& out, const ImpulsorSession& session) {
  const VerdictLine verdict = buildVerdict(session.design(), session.lastStatus(),
                                           session.check(), session.buildSheet());
  out << kVerdictHeading << verdict.text << '\n';
  for (const std::string& figure : decidingFigures(session.design(), session.check()))
    out << "  " << figure << '\n';
  out << '\n';
}

// The winding instructions and the inspection's test values, after the check.
void buildSections(std::ostream& out, const ImpulsorSession& session) {
  const std::optional<BuildSheet> sheet = session.buildSheet();
  if (!sheet) return;
  const BuildText build = presentBuild(*sheet, session.design());
  out << "\nНамотка: обмотки в порядке укладки, первая - на кольцо\n";
  for (std::size_t n = 0; n < build.rows.size(); ++n) {
    const BuildRow& row = build.rows[n];
    out << "  " << n + 1 << ". " << row.name << ": " << row.turns << ", провод " << row.wire
        << '\n';
    out << "     начало " << row.start << ", конец - " << row.finish << "; отрезок на провод "
        << row.cut << "; слои снаружи внутрь: " << row.layers << '\n';
    for (const std::string& remark : row.remarks) out << "     ! " << remark << '\n';
  }
  for (const std::string& note : build.notes) out << "  " << note << '\n';
  out << "\nКонтроль\n";
  for (const TestRow& test : presentTests(*sheet, session.design()))
    out << "  " << test.quantity << ": " << test.value << "; " << test.tolerance << "; "
        << test.conditions << '\n';
  if (session.lastSpiceFile())
    out << "\nМодель для SPICE: " << session.lastSpiceFile()->filename().string() << '\n';
}

// The design beside the circuit simulator's steady state, after --simulate.
void simulationSection(std::ostream& out, const ImpulsorSession& session) {
  if (!session.simulation()) return;
  const Simulation& simulation = *session.simulation();
  out << "\nМоделирование (ngspice): расчет и схема\n";
  if (simulation.problem) {
    out << "  " << *simulation.problem << '\n';
    return;
  }
  for (const SimulationRow& row :
       simulationRows(session.design(), session.check(), simulation)) {
    std::string line = padded(row.quantity, kLabelWidth);
    line += padded(row.design, kColumnWidth + 2) + padded(row.simulated, kColumnWidth + 2) +
            row.difference;
    out << "  " << line << '\n';
  }
}

}  // namespace

std::string textReport(const ImpulsorSession& session) {
  const DesignInputs& in = session.inputs();
  std::ostringstream out;
  out << kWindowTitle << "\n\n";
  verdictSection(out, session);
  out << kInputsGroup << '\n';
  out << "  " << padded(kSeriesLabel, kLabelWidth) << in.series << '\n';
  out << "  " << padded(kCoreLabel, kLabelWidth) << in.core << '\n';
  inputRows(out, in, converterInputRows());
  out << "  " << padded("Питание", kLabelWidth) << (in.setevoe == 1 ? "AC" : "DC") << '\n';
  out << "  " << padded("Транзистор", kLabelWidth)
      << (in.rds == 1 ? "полевой (задано Rds(on))" : "биполярный (задано Uнас.)") << '\n';
  out << heading(kOutputsLabel, {kOutputColumns[0], kOutputColumns[1], kOutputColumns[2]});
  inputRows(out, in, outputInputRows());
  inputRows(out, in, automaticInputRows());
  out << '\n' << kOptimizationGroup << '\n';
  out << heading("", {"Первич.", "1.", "2.", "3."});
  inputRows(out, in, optimizationInputRows());
  const std::size_t order = static_cast<std::size_t>(in.pri_sec);
  out << "  " << padded(kWindingOrderLabel, kLabelWidth)
      << (order < kWindingOrders.size() ? kWindingOrders[order] : std::string_view()) << '\n';

  out << '\n' << kResultsGroup << '\n';
  resultRows(out, session, summaryResultRows());
  out << '\n';
  const auto detailed = detailedResultRows();
  resultRows(out, session, detailed.subspan(0, 19));
  out << heading(kSupplyLabel, {kSupplyColumns[0], kSupplyColumns[1], kSupplyColumns[2]});
  resultRows(out, session, detailed.subspan(19, 3));
  out << '\n' << kOutputsHeading << '\n';
  out << heading(kOutputsLabel, {kOutputColumns[0], kOutputColumns[1], kOutputColumns[2]});
  resultRows(out, session, detailed.subspan(22));
  checkSection(out, session.check());
  buildSections(out, session);
  simulationSection(out, session);
  return out.str();
}

std::string jsonReport(const ImpulsorSession& session, const std::vector<ShownMessage>& messages) {
  using nlohmann::ordered_json;
  ordered_json report;
  const DesignInputs& in = session.inputs();
  ordered_json inputs = ordered_json::object();
  for (const InputKey& key : kInputKeys) {
    if (key.text)
      inputs[std::string(key.name)] = in.*(key.text);
    else
      inputs[std::string(key.name)] = in.*(key.number);
  }
  report["inputs"] = inputs;
  ordered_json results = ordered_json::object();
  for (int id : kResultControls) results[std::to_string(id)] = session.results().text(id);
  report["results"] = results;
  report["tooltip1040"] = session.inductanceTooltip();
  report["red"] = session.redMarks();
  ordered_json spins = ordered_json::object();
  for (std::size_t i = 0; i < ctl::kDiameterSpins.size(); ++i)
    spins[std::to_string(ctl::kDiameterSpins[i])] = session.diameterSpins()[i];
  report["spins"] = spins;
  report["status"] =
      session.lastStatus() ? ordered_json(static_cast<int>(*session.lastStatus())) : ordered_json();
  report["series_list"] = session.seriesList();
  report["series_index"] = session.seriesSelection();
  report["cores"] = session.coreList();
  report["core_index"] = session.currentCore();
  report["enabled"] = {{"1007", session.rdsEditEnabled()}, {"1008", session.unasEditEnabled()}};
  ordered_json shown = ordered_json::array();
  for (const ShownMessage& m : messages)
    shown.push_back({{"caption", m.caption}, {"text", m.text}});
  report["messages"] = shown;
  // Last, so that every member before it keeps its bytes.
  report["design"] = designJson(session);
  report["check"] = checkJson(session.check());
  report["build"] = buildJson(session);
  report["tests"] = testsJson(session);
  if (session.simulation()) report["simulation"] = simulationJson(session);
  return report.dump(2, ' ', false, ordered_json::error_handler_t::replace) + '\n';
}

}  // namespace impulsor::cli
