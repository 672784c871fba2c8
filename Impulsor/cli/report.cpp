#include "report.h"

#include <algorithm>
#include <nlohmann/json.hpp>
#include <sstream>

#include "build_presenter.h"
#include "check_presenter.h"
#include "design_file.h"
#include "design_json.h"
#include "text_format.h"
#include "text_columns.h"
#include "translation.h"
#include "window_rows.h"

namespace impulsor::cli {

namespace {

using i18n::N_;
using i18n::translate;

// The report in the language of the run. The window's words come from the session's tables
// (window_rows.h), which keep them marked for translation; they are translated here, where they
// are printed.
constexpr std::size_t kLabelWidth = 46;
constexpr std::size_t kColumnWidth = 12;
constexpr std::size_t kVerdictWidth = 14;  // "не проходит" and two spaces
constexpr const char* kVerdictHeading = N_("Заключение: ");
constexpr const char* kOverLimitMark = N_("  <- выше допустимого");
// The spike allowance is marked when it is gone, not when it is high.
constexpr const char* kNoSpikeAllowanceMark = N_("  <- нет запаса: ключ перегружен");

// A label in its column; a translation longer than the column keeps a space before the values.
std::string labelColumn(std::string_view label) {
  label = translate(label);
  return displayWidth(label) < kLabelWidth ? padded(label, kLabelWidth) : std::string(label) + ' ';
}

const std::string& inputText(const DesignInputs& inputs, std::string_view key) {
  static const std::string kNone;
  const InputKey* k = findInputKey(key);
  return k && k->text ? inputs.*(k->text) : kNone;
}

void inputRows(std::ostream& out, const DesignInputs& inputs, std::span<const InputRow> rows) {
  for (const InputRow& row : rows) {
    std::string line = labelColumn(row.label);
    for (std::string_view key : row.keys) {
      if (!key.empty()) line += padded(inputText(inputs, key), kColumnWidth);
    }
    line += translate(row.unit);
    while (!line.empty() && line.back() == ' ') line.pop_back();
    out << "  " << line << '\n';
  }
}

void resultRows(std::ostream& out, const ImpulsorSession& session,
                std::span<const ResultRow> rows) {
  const DesignResults& r = session.results();
  const auto& red = session.redMarks();
  for (const ResultRow& row : rows) {
    std::string line = labelColumn(row.label);
    const char* mark = nullptr;
    for (int id : row.ids) {
      if (id == 0) continue;
      line += padded(r.text(id), kColumnWidth - 1) + " ";
      if (std::find(red.begin(), red.end(), id) != red.end())
        mark = id == ctl::kSpikeAllowance ? kNoSpikeAllowanceMark : kOverLimitMark;
    }
    line += translate(row.unitId ? std::string_view(r.text(row.unitId)) : row.unit);
    if (mark) line += translate(mark);
    while (!line.empty() && line.back() == ' ') line.pop_back();
    out << "  " << line << '\n';
  }
}

std::string heading(std::string_view label, std::array<std::string_view, 4> columns) {
  std::string line = label.empty() ? padded(label, kLabelWidth) : labelColumn(label);
  for (std::string_view c : columns) {
    if (!c.empty()) line += padded(translate(c), kColumnWidth);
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
    // A detail line has the empty verdict column for its gap, however long its words.
    std::string text = line.verdict ? labelColumn(line.title) : padded(line.title, kLabelWidth);
    text += padded(line.verdict ? verdictText(*line.verdict) : std::string_view(), kVerdictWidth);
    text += line.figure;
    if (!line.classic.empty())
      text += formatText(translate("  (по расчету: %s)"), line.classic);
    while (!text.empty() && text.back() == ' ') text.pop_back();
    out << "  " << text << '\n';
  }
}

// The report's first block: whether to build the transformer, and the figures that decide.
void verdictSection(std::ostream& out, const ImpulsorSession& session) {
  const VerdictLine verdict = buildVerdict(session.design(), session.lastStatus(),
                                           session.check(), session.buildSheet());
  out << translate(kVerdictHeading) << verdict.text << '\n';
  for (const std::string& figure : decidingFigures(session.design(), session.check()))
    out << "  " << figure << '\n';
  out << '\n';
}

// The winding instructions and the inspection's test values, after the check.
void buildSections(std::ostream& out, const ImpulsorSession& session) {
  const std::optional<BuildSheet> sheet = session.buildSheet();
  if (!sheet) return;
  const BuildText build = presentBuild(*sheet, session.design());
  out << translate("\nНамотка: обмотки в порядке укладки, первая - на кольцо\n");
  for (std::size_t n = 0; n < build.rows.size(); ++n) {
    const BuildRow& row = build.rows[n];
    out << "  "
        << formatText(translate("%d. %s: %s, провод %s"), static_cast<int>(n + 1), row.name,
                      row.turns, row.wire)
        << '\n';
    out << "     "
        << formatText(translate("начало %s, конец - %s; отрезок на провод %s; слои снаружи "
                                "внутрь: %s"),
                      row.start, row.finish, row.cut, row.layers)
        << '\n';
    for (const std::string& remark : row.remarks) out << "     ! " << remark << '\n';
  }
  for (const std::string& note : build.notes) out << "  " << note << '\n';
  out << translate("\nКонтроль\n");
  for (const TestRow& test : presentTests(*sheet, session.design()))
    out << "  " << test.quantity << ": " << test.value << "; " << test.tolerance << "; "
        << test.conditions << '\n';
  if (session.lastSpiceFile())
    out << translate("\nМодель для SPICE: ") << session.lastSpiceFile()->filename().string()
        << '\n';
}

// The design beside the circuit simulator's steady state, after --simulate.
void simulationSection(std::ostream& out, const ImpulsorSession& session) {
  if (!session.simulation()) return;
  const Simulation& simulation = *session.simulation();
  out << translate("\nМоделирование (ngspice): расчет и схема\n");
  if (simulation.problem) {
    out << "  " << *simulation.problem << '\n';
    return;
  }
  for (const SimulationRow& row :
       simulationRows(session.design(), session.check(), simulation)) {
    std::string line = labelColumn(row.quantity);
    line += padded(row.design, kColumnWidth + 2) + padded(row.simulated, kColumnWidth + 2) +
            row.difference;
    out << "  " << line << '\n';
  }
}

}  // namespace

std::string textReport(const ImpulsorSession& session) {
  const DesignInputs& in = session.inputs();
  std::ostringstream out;
  out << translate(kWindowTitle) << "\n\n";
  verdictSection(out, session);
  out << translate(kInputsGroup) << '\n';
  out << "  " << labelColumn(kSeriesLabel) << in.series << '\n';
  out << "  " << labelColumn(kCoreLabel) << in.core << '\n';
  inputRows(out, in, converterInputRows());
  out << "  " << labelColumn(N_("Питание")) << (in.setevoe == 1 ? "AC" : "DC") << '\n';
  out << "  " << labelColumn(N_("Транзистор"))
      << (in.rds == 1 ? translate("полевой (задано Rds(on))")
                      : translate("биполярный (задано Uнас.)"))
      << '\n';
  out << heading(kOutputsLabel, {kOutputColumns[0], kOutputColumns[1], kOutputColumns[2]});
  inputRows(out, in, outputInputRows());
  inputRows(out, in, automaticInputRows());
  out << '\n' << translate(kOptimizationGroup) << '\n';
  out << heading("", {N_("Первич."), "1.", "2.", "3."});
  inputRows(out, in, optimizationInputRows());
  const std::size_t order = static_cast<std::size_t>(in.pri_sec);
  out << "  " << labelColumn(kWindingOrderLabel)
      << (order < kWindingOrders.size() ? translate(kWindingOrders[order]) : std::string_view())
      << '\n';

  out << '\n' << translate(kResultsGroup) << '\n';
  resultRows(out, session, summaryResultRows());
  out << '\n';
  const auto detailed = detailedResultRows();
  resultRows(out, session, detailed.subspan(0, 19));
  out << heading(kSupplyLabel, {kSupplyColumns[0], kSupplyColumns[1], kSupplyColumns[2]});
  resultRows(out, session, detailed.subspan(19, 3));
  out << '\n' << translate(kOutputsHeading) << '\n';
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
