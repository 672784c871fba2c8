#include "impulsor_session.h"

#include <algorithm>

#include "design_file.h"
#include "design_presenter.h"
#include "design_run.h"
#include "input_checks.h"
#include "number_format.h"
#include "series_file.h"
#include "series_list.h"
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
  lastStatus_.reset();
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
  if (shown) takeWrittenBack(design_, carry_);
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
  writeBack(design, carry, inputs_);
  // Each diameter spin stands at the row of the wire its winding took, ready for the next step.
  for (std::size_t w = 0; w < diameterSpins_.size(); ++w) {
    if (carry.wireRows[w]) diameterSpins_[w] = *carry.wireRows[w];
  }
  // The core list shows the first entry that begins with the name of the core taken.
  if (carry.coreTaken) coreSelection_ = findPrefixIgnoringCase(coreNames(*catalog_), inputs_.core);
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
  if (status) lastStatus_ = status;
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
  if (!check_) check_ = checkDesign(design_, catalog_->material);
  return *check_;
}

void ImpulsorSession::present() const {
  if (!presented_) presentFrom(design_, carry_);
}

void ImpulsorSession::presentFrom(const Design& design, const Carry& carry) const {
  presentDesign(design, carry, typed_, results_);
  redMarks_ = redMarksOf(design.overLimits);
  if (carry.lastLmax_uH) tooltip_ = impulsor::inductanceTooltip(*carry.lastLmax_uH);
  presented_ = true;
}

void ImpulsorSession::warn(std::string_view text) {
  boxes_->show(text, msg::kWarning, MessageButtons::Ok);
}

void ImpulsorSession::beginComputation() {
  events_.clear();
  shownEvents_ = 0;
  check_.reset();
  carry_.coreTaken = false;
  carry_.coreIndex.reset();
  carry_.wireRows = {};
  if (!catalog_->empty()) currentCore_ = std::clamp(currentCore_, 0, catalog_->lastCore());
}

void ImpulsorSession::say(Notice notice) {
  events_.push_back({nullptr, noticeText(DesignEvent::said(notice), inputs_.series)});
}

std::optional<ParsedInputs> ImpulsorSession::acceptedInputs(DesignKind kind) {
  const ParsedInputs in = parseInputs(inputs_);
  const std::optional<InputRefusal> refusal = checkInputs(inputs_, in, kind);
  if (!refusal) return in;
  // No result may stay beside inputs it was not computed from; what is shown is the refused
  // computation on the core shown before, and nothing is written back.
  Design refused;
  refused.kind = kind;
  refused.core = std::move(design_.core);
  design_ = std::move(refused);
  carry_.writesWindingFields = carry_.writesStandardDiameters = false;
  const bool keepScreen = view_ != nullptr;
  events_.push_back(
      {keepScreen ? std::make_shared<const DesignScreen>(DesignScreen{design_, carry_}) : nullptr,
       std::nullopt});
  events_.push_back({nullptr, refusalText(*refusal, inputs_)});
  return std::nullopt;
}

std::optional<Status> ImpulsorSession::run(DesignRequest request) {
  request.keepScreens = view_ != nullptr;
  request.plainEvaluation = plainEvaluation_;
  DesignRun r = impulsor::design(request, catalog_->cores, catalog_->material, carry_);
  design_ = std::move(r.design);
  carry_ = std::move(r.carry);
  if (carry_.coreIndex) currentCore_ = *carry_.coreIndex;
  for (DesignEvent& e : r.events) {
    if (e.kind == DesignEvent::Kind::Message)
      events_.push_back({nullptr, noticeText(e, inputs_.series)});
    else
      events_.push_back({std::move(e.screen), std::nullopt});
  }
  return r.status;
}

std::optional<Status> ImpulsorSession::designOnCore(int index) {
  design_.overLimits = {};
  if (catalog_->empty()) {
    say(Notice::EmptySeries);
    return std::nullopt;
  }
  currentCore_ = index;
  carry_.coreIndex = index;
  const std::optional<ParsedInputs> in = acceptedInputs(DesignKind::AutomaticDesign);
  if (!in) return std::nullopt;
  return run({DesignKind::AutomaticDesign, CoreRule::Given, index, *in});
}

// ---- start-up ---------------------------------------------------------------------------------

void ImpulsorSession::startUp(bool readSettings) {
  if (readSettings) {
    DesignFileRead read = readDesignFile(folder_ / kSettingsFileName);
    if (read.status == DesignFileStatus::Ok) {
      inputs_ = std::move(read.inputs);
    } else if (read.status != DesignFileStatus::CannotOpen) {
      warn(read.message);  // a damaged settings file: the defaults stay
    }
  }
  redraw();
  seriesList_ = listSeries(folder_);
  seriesSelection_ = findPrefixIgnoringCase(seriesList_, inputs_.series);
  loadSeriesNamed(inputs_.series);
  redraw();
}

void ImpulsorSession::selectRememberedCore() {
  if (catalog_->empty()) return;
  currentCore_ = coreIndexByName(*catalog_, inputs_.core);
  coreSelection_ = currentCore_;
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
    if (loadedSeries_) inputs_.series = *loadedSeries_;
    seriesSelection_ = loadedSeries_ ? findPrefixIgnoringCase(seriesList_, inputs_.series) : -1;
    return false;
  }
  loadedSeries_ = series;
  catalog_ = std::make_shared<const CoreCatalog>(std::move(loaded));
  currentCore_ = 0;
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
    limitContinuity(inputs_);
  } else if (key == "ko") {
    limitFillFactor(inputs_);
  } else if (key == "tdmax") {
    // Without a loaded core there is no series limit to hold the entry to.
    if (catalog_->empty()) return;
    limitMaxTemperature(inputs_, catalog_->material.tmax);
  } else {
    return;
  }
  redraw();
}

void ImpulsorSession::clickSupplyDc() {
  if (inputs_.setevoe != 1) return;
  setSupplyDc(inputs_, /*wasAc=*/true);
  redraw();
}

void ImpulsorSession::clickSupplyAc() {
  setSupplyAc(inputs_);
  redraw();
}

void ImpulsorSession::clickBipolar() {
  inputs_.rds = 0;
  redraw();
}

void ImpulsorSession::clickFieldEffect() {
  inputs_.rds = 1;
  redraw();
}

// ---- lists and buttons ------------------------------------------------------------------------

void ImpulsorSession::chooseWindingOrder(int index) {
  inputs_.pri_sec = index;
  automaticSelection();
}

void ImpulsorSession::chooseSeries(int index) {
  if (index < 0 || index >= static_cast<int>(seriesList_.size())) return;
  inputs_.series = seriesList_[static_cast<std::size_t>(index)];
  seriesSelection_ = index;
  design_.overLimits = {};
  presented_ = false;
  if (!loadSeriesNamed(inputs_.series)) {
    redraw();
    return;
  }
  inputs_.tdmax = catalog_->material.tmaxText;
  redraw();
  automaticSelection();
}

void ImpulsorSession::chooseCore(int index) {
  if (!catalog_->empty() && (index < 0 || index > catalog_->lastCore())) return;
  beginComputation();
  settle(designOnCore(index));
}

void ImpulsorSession::recalculateCurrentCore() { chooseCore(currentCore_); }

void ImpulsorSession::automaticSelection() {
  beginComputation();
  design_.overLimits = {};
  std::optional<Status> status;
  if (catalog_->empty()) {
    say(Notice::EmptySeries);
  } else if (const std::optional<ParsedInputs> in = acceptedInputs(DesignKind::AutomaticDesign)) {
    status = run({DesignKind::AutomaticDesign, CoreRule::SmallestThatWorks, 0, *in});
  }
  settle(status);
}

void ImpulsorSession::nextSize() {
  beginComputation();
  std::optional<Status> status;
  if (catalog_->empty())
    say(Notice::EmptySeries);
  else if (currentCore_ >= catalog_->lastCore())
    say(Notice::LargestSize);
  else
    status = designOnCore(currentCore_ + 1);
  settle(status);
}

void ImpulsorSession::previousSize() {
  beginComputation();
  std::optional<Status> status;
  if (catalog_->empty())
    say(Notice::EmptySeries);
  else if (currentCore_ <= 0)
    say(Notice::SmallestSize);
  else
    status = designOnCore(currentCore_ - 1);
  settle(status);
}

void ImpulsorSession::optimize() {
  beginComputation();
  design_.overLimits = {};
  presented_ = false;
  if (catalog_->empty()) {
    say(Notice::EmptySeries);
    replay();
    return;
  }
  if (const std::optional<ParsedInputs> in = acceptedInputs(DesignKind::Optimization)) {
    typed_ = {inputs_.w11, {inputs_.n11, inputs_.n21, inputs_.n22, inputs_.n23}};
    run({DesignKind::Optimization, CoreRule::Given, currentCore_, *in});
  }
  finish();
}

bool ImpulsorSession::isSpinButton(int id) { return findSpinKey(id) != nullptr; }

void ImpulsorSession::spinStep(int spinId, int direction) {
  const InputKey* key = findSpinKey(spinId);
  if (!key) return;
  const auto diameter = std::find(ctl::kDiameterSpins.begin(), ctl::kDiameterSpins.end(), spinId);
  if (diameter != ctl::kDiameterSpins.end()) {
    const auto winding = static_cast<std::size_t>(diameter - ctl::kDiameterSpins.begin());
    int& position = diameterSpins_[winding];
    position = std::clamp(position + direction, kDiameterSpinMin, kDiameterSpinMax);
    const SpunWire wire = wireForDiameterSpin(carry_, static_cast<int>(winding), position);
    // Not shortened yet: the optimization writes it back in its standard form.
    diameterText(inputs_, static_cast<int>(winding)) = formatFixed(wire.diameter_mm, 3);
    strandsText(inputs_, static_cast<int>(winding)) = formatFixed(wire.strands, 0);
    redraw();
    optimize();
    return;
  }
  // The turns and strands: the control starts from the integer its edit shows and stays inside
  // its range.
  std::string& text = inputs_.*(key->text);
  const int current = std::clamp(leadingInteger(text), kCountSpinMin, kCountSpinMax);
  text = std::to_string(std::clamp(current + direction, kCountSpinMin, kCountSpinMax));
  optimize();
}

// ---- files ------------------------------------------------------------------------------------

std::string ImpulsorSession::proposedDesignFileName() const {
  return defaultDesignFileName(inputs_);
}

bool ImpulsorSession::saveDesign(const std::string& name) {
  if (const auto problem = writeDesignFile(folder_ / withSavExtension(name), inputs_)) {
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
  inputs_ = std::move(read.inputs);
  redraw();
  seriesSelection_ = findPrefixIgnoringCase(seriesList_, inputs_.series);
  loadSeriesNamed(inputs_.series);
  selectRememberedCore();
  redraw();
  optimize();
  return true;
}

bool ImpulsorSession::exit() {
  if (const auto problem = writeDesignFile(folder_ / kSettingsFileName, inputs_)) {
    warn(*problem);
    return false;
  }
  return true;
}

}  // namespace impulsor
