#include "impulsor_session.h"

#include <algorithm>
#include <cassert>
#include <map>

#include "design_file.h"
#include "design_presenter.h"
#include "design_run.h"
#include "input_checks.h"
#include "mas_import.h"
#include "refined_design.h"
#include "number_format.h"
#include "series_file.h"
#include "series_list.h"
#include "text_format.h"
#include "translation.h"
#include "wire_table.h"

namespace impulsor {

ImpulsorSession::ImpulsorSession(std::filesystem::path folder, MessageBoxes& boxes)
    : folder_(std::move(folder)), boxes_(&boxes), tooltip_(kInitialInductanceTooltip) {}

ImpulsorSession::ImpulsorSession(const ImpulsorSession& start, MessageBoxes& boxes)
    : ImpulsorSession(start) {
  boxes_ = &boxes;
  view_ = nullptr;
  // The copy's status and messages are those of what it runs itself: one of start's would say
  // how a design this copy never made ended.
  doc_.status.reset();
  events_.clear();
  shownEvents_ = 0;
}

// The events of the computation that just ran, in order: each message as a box over the screen
// of the last point shown before it, each point shown as the window then stood.
void ImpulsorSession::replay() {
  bool shown = false;
  // A box may let a new computation start before it closes; the events are read by index.
  while (shownEvents_ < events_.size()) {
    const ShownEvent event = events_[shownEvents_++];
    if (event.message) {
      warn(*event.message);
    } else if (event.screen) {
      showScreen(*event.screen);
    } else {
      shown = true;
    }
  }
  shownCore_.reset();
  // Without a window only the last point counts: the design as it now stands.
  if (shown) takeWrittenBack(doc_.design, doc_.carry);
}

std::vector<std::string> ImpulsorSession::messages() const {
  std::vector<std::string> texts;
  for (const ShownEvent& e : events_) {
    if (e.message) texts.push_back(*e.message);
  }
  return texts;
}

// What a computation writes back at a point it shows: the input fields, the spins, the core.
void ImpulsorSession::takeWrittenBack(const Design& design, const Carry& carry) {
  writeBack(design, carry, doc_.inputs);
  // Each diameter spin stands at the row of the wire its winding took, ready for the next step.
  for (std::size_t w = 0; w < doc_.diameterSpins.size(); ++w) {
    if (carry.wireRows[w]) doc_.diameterSpins[w] = *carry.wireRows[w];
  }
  // The core list shows the first entry that begins with the name of the core taken.
  if (carry.coreTaken) coreSelection_ = findPrefixIgnoringCase(coreNames(*doc_.series), doc_.inputs.core);
}

void ImpulsorSession::showScreen(const DesignScreen& screen) {
  takeWrittenBack(screen.design, screen.carry);
  shownCore_ = screen.carry.coreIndex;
  presentFrom(screen.design, screen.carry);
  if (view_) view_->refresh();
}

void ImpulsorSession::finish() {
  replay();
  redraw();
}

void ImpulsorSession::settle(std::optional<Status> status) {
  // The status is the window's once the computation has shown all it had to show.
  replay();
  if (status) doc_.status = status;
  redraw();
}

// A window shows every refresh as it happens; without one nobody sees the screens between two
// reads, so the design is presented only when something reads it.
void ImpulsorSession::redraw() {
  presented_ = false;
  check_.reset();
  if (view_) {
    present();
    view_->refresh();
  }
}

const EngineeringCheck& ImpulsorSession::check() const {
  if (!check_) check_ = checkDesign(doc_.design, doc_.series->material, checkSettings_);
  return *check_;
}

void ImpulsorSession::setNodeCapacitance(double pF) {
  assert(acceptableNodeCapacitance(pF));
  checkSettings_.nodeCapacitance_pF = pF;
  redraw();
}

void ImpulsorSession::setCheckSettings(const CheckSettings& settings) {
  checkSettings_ = settings;
  redraw();
}

std::optional<BuildSheet> ImpulsorSession::buildSheet() const {
  return impulsor::buildSheet(doc_.design, check(), checkSettings_);
}

SpiceExport ImpulsorSession::spiceModel() const {
  return spiceExport(doc_.design, check(), doc_.series->material, checkSettings_);
}

std::optional<std::string> ImpulsorSession::exportSpice(const std::filesystem::path& file,
                                                        bool bench, MagnetizingModel model) {
  const SpiceExport e = spiceModel();
  if (e.refusal) {
    return std::string(
        *e.refusal == SpiceRefusal::NoDesign
            ? i18n::translate("Модель SPICE не записана: расчет не завершен, моделировать нечего.")
            : i18n::translate(
                  "Модель SPICE не записана: Проверка не оценила индуктивность рассеяния."));
  }
  const std::string netlist = bench ? spiceBench(e, model) : spiceSubcircuit(e.transformer, model);
  if (auto problem = writeSpiceFile(file, netlist)) return problem;
  lastSpiceFile_ = file;
  return std::nullopt;
}

MasExport ImpulsorSession::masModel() const {
  return masExport(doc_.design, doc_.series->material,
                   doc_.seriesName.value_or(doc_.inputs.series));
}

std::optional<std::string> ImpulsorSession::exportMas(const std::filesystem::path& file) const {
  const MasExport e = masModel();
  if (e.refusal) return masRefusalText(*e.refusal);
  return writeMasFile(file, masDocument(e));
}

const Simulation& ImpulsorSession::simulateDesign(MagnetizingModel model) {
  simulation_ = simulate(spiceModel(), model);
  return *simulation_;
}

void ImpulsorSession::present() const {
  // The texts are made again in a language chosen since they were made.
  if (!presented_ || presentedIn_ != i18n::currentLanguage()) presentFrom(doc_.design, doc_.carry);
}

void ImpulsorSession::presentFrom(const Design& design, const Carry& carry) const {
  presentDesign(design, carry, doc_.typed, results_);
  redMarks_ = redMarksOf(design.overLimits);
  if (carry.lastLmax_uH) tooltipLmax_uH_ = *carry.lastLmax_uH;
  tooltip_ = tooltipLmax_uH_ ? impulsor::inductanceTooltip(*tooltipLmax_uH_)
                             : std::string(i18n::translate(kInitialInductanceTooltip));
  presented_ = true;
  presentedIn_ = i18n::currentLanguage();
}

void ImpulsorSession::warn(std::string_view text) {
  boxes_->show(text, i18n::translate(msg::kWarning), MessageButtons::Ok);
}

void ImpulsorSession::beginComputation() {
  refineComparison_.reset();
  lastSpiceFile_.reset();
  simulation_.reset();
  events_.clear();
  shownEvents_ = 0;
  check_.reset();
  doc_.carry.coreTaken = false;
  doc_.carry.coreIndex.reset();
  doc_.carry.wireRows = {};
  if (!doc_.series->empty()) doc_.core = std::clamp(doc_.core, 0, doc_.series->lastCore());
}

void ImpulsorSession::say(Notice notice) {
  events_.push_back({nullptr, noticeText(DesignEvent::said(notice), doc_.inputs.series)});
}

std::optional<ParsedInputs> ImpulsorSession::acceptedInputs(DesignKind kind) {
  const ParsedInputs in = parseInputs(doc_.inputs);
  const std::optional<InputRefusal> refusal = checkInputs(doc_.inputs, in, kind);
  if (!refusal) return in;
  // No result may stay beside inputs it was not computed from; what is shown is the refused
  // computation on the core shown before, and nothing is written back.
  Design refused;
  refused.kind = kind;
  refused.core = std::move(doc_.design.core);
  doc_.design = std::move(refused);
  doc_.carry.writesWindingFields = doc_.carry.writesStandardDiameters = false;
  const bool keepScreen = view_ != nullptr;
  events_.push_back(
      {keepScreen ? std::make_shared<const DesignScreen>(DesignScreen{doc_.design, doc_.carry}) : nullptr,
       std::nullopt});
  events_.push_back({nullptr, refusalText(*refusal, doc_.inputs)});
  return std::nullopt;
}

std::optional<Status> ImpulsorSession::run(DesignRequest request) {
  request.keepScreens = view_ != nullptr;
  request.plainEvaluation = plainEvaluation_;
  DesignRun r = impulsor::design(request, doc_.series->cores, doc_.series->material, doc_.carry);
  doc_.design = std::move(r.design);
  doc_.carry = std::move(r.carry);
  if (doc_.carry.coreIndex) doc_.core = *doc_.carry.coreIndex;
  for (DesignEvent& e : r.events) {
    if (e.kind == DesignEvent::Kind::Message)
      events_.push_back({nullptr, noticeText(e, doc_.inputs.series)});
    else
      events_.push_back({std::move(e.screen), std::nullopt});
  }
  return r.status;
}

std::optional<Status> ImpulsorSession::designOnCore(int index) {
  doc_.design.overLimits = {};
  if (doc_.series->empty()) {
    say(Notice::EmptySeries);
    return std::nullopt;
  }
  doc_.core = index;
  doc_.carry.coreIndex = index;
  const std::optional<ParsedInputs> in = acceptedInputs(DesignKind::AutomaticDesign);
  if (!in) return std::nullopt;
  return run({DesignKind::AutomaticDesign, CoreRule::Given, index, *in});
}

// ---- start-up ---------------------------------------------------------------------------------

void ImpulsorSession::startUp(bool readSettings) {
  if (readSettings) {
    SettingsFileRead read = readSettingsFile(folder_ / kSettingsFileName);
    if (read.design.status == DesignFileStatus::Ok) {
      doc_.inputs = std::move(read.design.inputs);
      checkSettings_ = read.check;
      language_ = read.language;
    } else if (read.design.status != DesignFileStatus::CannotOpen) {
      warn(read.design.message);  // a damaged settings file: the defaults stay
    }
  }
  redraw();
  seriesList_ = listSeries(folder_);
  seriesSelection_ = findPrefixIgnoringCase(seriesList_, doc_.inputs.series);
  loadSeriesNamed(doc_.inputs.series);
  redraw();
}

void ImpulsorSession::selectRememberedCore() {
  if (doc_.series->empty()) return;
  doc_.core = coreIndexByName(*doc_.series, doc_.inputs.core);
  coreSelection_ = doc_.core;
}

void ImpulsorSession::completeStartUp() {
  selectRememberedCore();
  redraw();
  optimize();
}

bool ImpulsorSession::loadSeriesNamed(const std::string& series) {
  check_.reset();  // the check reads the series' material
  CoreCatalog loaded;
  if (const auto problem = loadSeries(folder_, series, loaded)) {
    warn(*problem);
    // What is shown stays what is computed: the series in use is the one loaded before.
    if (doc_.seriesName) doc_.inputs.series = *doc_.seriesName;
    seriesSelection_ = doc_.seriesName ? findPrefixIgnoringCase(seriesList_, doc_.inputs.series) : -1;
    return false;
  }
  doc_.seriesName = series;
  doc_.series = std::make_shared<const CoreCatalog>(std::move(loaded));
  doc_.core = 0;
  coreSelection_ = -1;
  return true;
}

// ---- inputs -----------------------------------------------------------------------------------

bool ImpulsorSession::isDigitsOnly(std::string_view key) {
  const InputKey* k = findInputKey(key);
  return k && k->digitsOnly;
}

const char* ImpulsorSession::inputLabel(std::string_view key) { return impulsor::inputLabel(key); }

std::string ImpulsorSession::inputRange(std::string_view key) { return impulsor::inputRange(key); }

bool ImpulsorSession::isEditable(std::string_view key) const {
  if (key == "Rds") return rdsEditEnabled();
  if (key == "Unas") return unasEditEnabled();
  return true;
}

void ImpulsorSession::inputEdited(std::string_view key) {
  if (key == "Iccm") {
    limitContinuity(doc_.inputs);
  } else if (key == "ko") {
    limitFillFactor(doc_.inputs);
  } else if (key == "tdmax") {
    // Without a loaded core there is no series limit to hold the entry to.
    if (doc_.series->empty()) return;
    limitMaxTemperature(doc_.inputs, doc_.series->material.tmax);
  } else {
    return;
  }
  redraw();
}

void ImpulsorSession::clickSupplyDc() {
  if (doc_.inputs.setevoe != 1) return;
  setSupplyDc(doc_.inputs, /*wasAc=*/true);
  redraw();
}

void ImpulsorSession::clickSupplyAc() {
  setSupplyAc(doc_.inputs);
  redraw();
}

void ImpulsorSession::clickBipolar() {
  doc_.inputs.rds = 0;
  redraw();
}

void ImpulsorSession::clickFieldEffect() {
  doc_.inputs.rds = 1;
  redraw();
}

// ---- lists and buttons ------------------------------------------------------------------------

void ImpulsorSession::chooseWindingOrder(int index) {
  doc_.inputs.pri_sec = index;
  automaticSelection();
}

void ImpulsorSession::chooseSeries(int index) {
  if (index < 0 || index >= static_cast<int>(seriesList_.size())) return;
  doc_.inputs.series = seriesList_[static_cast<std::size_t>(index)];
  seriesSelection_ = index;
  doc_.design.overLimits = {};
  presented_ = false;
  if (!loadSeriesNamed(doc_.inputs.series)) {
    redraw();
    return;
  }
  doc_.inputs.tdmax = doc_.series->material.tmaxText;
  redraw();
  automaticSelection();
}

void ImpulsorSession::chooseCore(int index) {
  if (!doc_.series->empty() && (index < 0 || index > doc_.series->lastCore())) return;
  beginComputation();
  settle(designOnCore(index));
}

void ImpulsorSession::recalculateCurrentCore() { chooseCore(doc_.core); }

void ImpulsorSession::automaticSelection() {
  beginComputation();
  doc_.design.overLimits = {};
  std::optional<Status> status;
  if (doc_.series->empty()) {
    say(Notice::EmptySeries);
  } else if (const std::optional<ParsedInputs> in = acceptedInputs(DesignKind::AutomaticDesign)) {
    status = run({DesignKind::AutomaticDesign, CoreRule::SmallestThatWorks, 0, *in});
  }
  settle(status);
}

void ImpulsorSession::nextSize() {
  beginComputation();
  std::optional<Status> status;
  if (doc_.series->empty())
    say(Notice::EmptySeries);
  else if (doc_.core >= doc_.series->lastCore())
    say(Notice::LargestSize);
  else
    status = designOnCore(doc_.core + 1);
  settle(status);
}

void ImpulsorSession::previousSize() {
  beginComputation();
  std::optional<Status> status;
  if (doc_.series->empty())
    say(Notice::EmptySeries);
  else if (doc_.core <= 0)
    say(Notice::SmallestSize);
  else
    status = designOnCore(doc_.core - 1);
  settle(status);
}

void ImpulsorSession::optimize() {
  beginComputation();
  doc_.design.overLimits = {};
  presented_ = false;
  if (doc_.series->empty()) {
    say(Notice::EmptySeries);
    replay();
    return;
  }
  if (const std::optional<ParsedInputs> in = acceptedInputs(DesignKind::Optimization)) {
    doc_.typed = {doc_.inputs.w11, {doc_.inputs.n11, doc_.inputs.n21, doc_.inputs.n22, doc_.inputs.n23}};
    run({DesignKind::Optimization, CoreRule::Given, doc_.core, *in});
  }
  finish();
}

namespace {

// The item that stops the closest refined design, as the check names it, in the program's
// language.
const char* blockText(RefineBlock block) {
  switch (block) {
    case RefineBlock::Temperature:
      return i18n::translate("температура по сумме потерь");
    case RefineBlock::Leakage:
      return i18n::translate("мощность ограничителя выброса");
    case RefineBlock::Insulation:
      return i18n::translate("тройная изоляция вторичных обмоток");
    case RefineBlock::Proximity:
      return i18n::translate("эффект близости");
    case RefineBlock::CoreLoss:
      return i18n::translate("потери в сердечнике");
    case RefineBlock::Fit:
      return i18n::translate("обмотки не укладываются в окно");
    case RefineBlock::SplitStrands:
      return i18n::translate("жилы одного витка в разных слоях");
    case RefineBlock::None:
      break;
  }
  return "";
}

}  // namespace

void ImpulsorSession::refine() {
  if (doc_.series->empty()) {
    beginComputation();
    say(Notice::EmptySeries);
    replay();
    return;
  }
  // The converter's inputs as the automatic design reads them; a refusal is shown as for it.
  const ParsedInputs in = parseInputs(doc_.inputs);
  if (checkInputs(doc_.inputs, in, DesignKind::AutomaticDesign)) {
    automaticSelection();
    return;
  }
  const std::optional<RefinedDesign> refined =
      refineDesign(in, doc_.series->cores, doc_.series->material, checkSettings_);
  if (!refined) {
    automaticSelection();  // nothing whole on the series: the classic selection says why
    return;
  }
  // Written back as the engineer would type it, then designed by the optimization.
  const ParsedInputs& r = refined->inputs;
  const std::string ownStack = doc_.inputs.stek;
  doc_.inputs.core = doc_.series->cores[static_cast<std::size_t>(refined->core)].name;
  doc_.inputs.stek = std::to_string(r.stek);
  doc_.inputs.pri_sec = r.pri_sec;
  doc_.inputs.w11 = formatFixed(r.w11, 0);
  for (int w = 0; w < 4; ++w) {
    const auto i = static_cast<std::size_t>(w);
    if (w > 0 && r.U2[i - 1] == 0) continue;
    diameterText(doc_.inputs, w) = formatDiameter(r.d[i]);
    strandsText(doc_.inputs, w) = formatFixed(r.strands[i], 0);
  }
  doc_.core = refined->core;
  coreSelection_ = refined->core;
  redraw();
  optimize();
  // The classic automatic design of the same inputs, for the check window to set beside it.
  const DesignRequest classic{DesignKind::AutomaticDesign, CoreRule::SmallestThatWorks, 0, in};
  const DesignRun selection =
      impulsor::design(classic, doc_.series->cores, doc_.series->material, Carry{});
  refineComparison_ = RefineComparison{
      selection.design, doc_.design,
      checkDesign(selection.design, doc_.series->material, checkSettings_), check(),
      refined->passes, refined->evaluated};
  if (!refined->passes) {
    warn(formatText(i18n::translate("На серии \"%s\" нет магнитопровода, на котором проходит "
                                    "проверка. Ближе всего: %s; мешает: %s."),
                    {doc_.inputs.series, doc_.inputs.core, blockText(refined->block)}));
  } else if (doc_.inputs.stek != ownStack) {
    warn(formatText(
        i18n::translate("Проверка проходит только с пакетом из %s магнитопроводов."),
        {doc_.inputs.stek}));
  }
}

bool ImpulsorSession::isSpinButton(int id) { return findSpinKey(id) != nullptr; }

void ImpulsorSession::spinStep(int spinId, int direction) {
  const InputKey* key = findSpinKey(spinId);
  if (!key) return;
  const auto diameter = std::find(ctl::kDiameterSpins.begin(), ctl::kDiameterSpins.end(), spinId);
  if (diameter != ctl::kDiameterSpins.end()) {
    const auto winding = static_cast<std::size_t>(diameter - ctl::kDiameterSpins.begin());
    int& position = doc_.diameterSpins[winding];
    position = std::clamp(position + direction, kDiameterSpinMin, kDiameterSpinMax);
    const SpunWire wire = wireForDiameterSpin(doc_.carry, static_cast<int>(winding), position);
    // Not shortened yet: the optimization writes it back in its standard form.
    diameterText(doc_.inputs, static_cast<int>(winding)) = formatFixed(wire.diameter_mm, 3);
    strandsText(doc_.inputs, static_cast<int>(winding)) = formatFixed(wire.strands, 0);
    redraw();
    optimize();
    return;
  }
  // The turns and strands: the control starts from the integer its edit shows and stays inside
  // its range.
  std::string& text = doc_.inputs.*(key->text);
  const int current = std::clamp(leadingInteger(text), kCountSpinMin, kCountSpinMax);
  text = std::to_string(std::clamp(current + direction, kCountSpinMin, kCountSpinMax));
  optimize();
}

// ---- files ------------------------------------------------------------------------------------

std::string ImpulsorSession::proposedDesignFileName() const {
  return defaultDesignFileName(doc_.inputs);
}

bool ImpulsorSession::saveDesign(const std::string& name) {
  if (const auto problem = writeDesignFile(folder_ / withSavExtension(name), doc_.inputs)) {
    warn(*problem);
    return false;
  }
  return true;
}

bool ImpulsorSession::loadDesign(const std::string& name) {
  DesignFileRead read = readDesignFile(folder_ / name);
  if (read.status != DesignFileStatus::Ok) {
    warn(read.message);
    return false;
  }
  takeInputs(std::move(read.inputs));
  return true;
}

void ImpulsorSession::takeInputs(DesignInputs inputs) {
  doc_.inputs = std::move(inputs);
  redraw();
  seriesSelection_ = findPrefixIgnoringCase(seriesList_, doc_.inputs.series);
  loadSeriesNamed(doc_.inputs.series);
  selectRememberedCore();
  redraw();
  optimize();
}

bool ImpulsorSession::importMas(const std::filesystem::path& file) {
  // The document chooses among the series of the list; each is read once, the one in use not
  // at all.
  MasSeries series;
  series.names = seriesList_.empty() ? std::vector<std::string>{doc_.inputs.series} : seriesList_;
  std::map<std::string, std::shared_ptr<const CoreCatalog>> read;
  series.load = [this, &read](const std::string& name) -> std::shared_ptr<const CoreCatalog> {
    if (doc_.seriesName && *doc_.seriesName == name) return doc_.series;
    if (const auto it = read.find(name); it != read.end()) return it->second;
    auto catalog = std::make_shared<CoreCatalog>();
    if (loadSeries(folder_, name, *catalog)) catalog.reset();
    return read[name] = catalog;
  };
  MasImport imported = readMasFile(file, doc_.inputs, series);
  if (imported.refusal) {
    warn(*imported.refusal);
    return false;
  }
  takeInputs(std::move(imported.inputs));
  // What the optimization computed otherwise than the document has it joins what it could not
  // take.
  std::array<std::optional<double>, 3> turns{};
  for (std::size_t k = 0; k < turns.size(); ++k) turns[k] = doc_.design.windings[k + 1].turns;
  std::vector<std::string> lines = std::move(imported.notTaken);
  for (std::string& line : masDesignDifferences(imported, turns, doc_.design.L_uH))
    lines.push_back(std::move(line));
  if (!lines.empty()) warn(masNotTakenMessage(file.filename().string(), lines));
  return true;
}

void ImpulsorSession::chooseLanguage(i18n::Language language) {
  language_ = language;
  // The result texts, the tip and the marks were made in the language before.
  redraw();
}

bool ImpulsorSession::exit() {
  if (const auto problem =
          writeSettingsFile(folder_ / kSettingsFileName, doc_.inputs, checkSettings_, language_)) {
    warn(*problem);
    return false;
  }
  return true;
}

}  // namespace impulsor
