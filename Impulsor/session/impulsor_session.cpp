#include "impulsor_session.h"

#include <algorithm>

#include "automatic_design.h"
#include "core_selection.h"
#include "design_presenter.h"
#include "number_format.h"
#include "design_file.h"
#include "input_checks.h"
#include "optimization.h"
#include "series_file.h"
#include "series_list.h"
#include "wire_table.h"

namespace impulsor {

namespace {

constexpr int kTurnsSpin = 1098;
constexpr std::array<int, 4> kStrandsSpins = {1103, 1105, 1107, 1109};

}  // namespace

ImpulsorSession::ImpulsorSession(std::filesystem::path folder, MessageBoxes& boxes)
    : folder_(std::move(folder)), boxes_(&boxes), tooltip_(kInitialInductanceTooltip) {}

ImpulsorSession::ImpulsorSession(const ImpulsorSession& start, MessageBoxes& boxes)
    : ImpulsorSession(start) {
  boxes_ = &boxes;
  view_ = nullptr;
  // The copy's status is that of what it runs itself: one of start's would say how a design
  // this copy never made ended.
  lastStatus_.reset();
}

// The events of the computation that just ran, in order: each message as a box over the screen
// of the last point shown before it, each point shown as the window then stood.
void ImpulsorSession::replay() {
  bool shown = false;
  // A box may let a new computation start before it closes; the events are read by index.
  while (shownEvents_ < design_.events.size()) {
    const DesignEvent event = design_.events[shownEvents_++];
    if (event.kind == DesignEvent::Kind::Message) {
      warn(messageText(event));
    } else if (event.screen) {
      showScreen(*event.screen);
    } else {
      shown = true;
    }
  }
  shownCore_.reset();
  // Without a window only the last point counts: the design as it now stands.
  if (shown) takeWrittenBack(design_);
}

// What a computation writes back at a point it shows: the input fields, the spins, the core.
void ImpulsorSession::takeWrittenBack(const Design& screen) {
  writeBack(screen, inputs_);
  // Each diameter spin stands at the row of the wire its winding took, ready for the next step.
  for (std::size_t w = 0; w < diameterSpins_.size(); ++w) {
    if (screen.lastWireRows[w]) diameterSpins_[w] = *screen.lastWireRows[w];
  }
  // The core list shows the first entry that begins with the name of the core taken.
  if (screen.coreTaken) coreSelection_ = findPrefixIgnoringCase(coreNames(catalog_), inputs_.core);
}

void ImpulsorSession::showScreen(const Design& screen) {
  takeWrittenBack(screen);
  shownCore_ = screen.coreIndex;
  presentFrom(screen);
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
  if (!check_) check_ = checkDesign(design_, catalog_.material);
  return *check_;
}

void ImpulsorSession::present() const {
  if (!presented_) presentFrom(design_);
}

void ImpulsorSession::presentFrom(const Design& design) const {
  presentDesign(design, results_);
  redMarks_ = redMarksOf(design.overLimits);
  if (design.lastLmax_uH) tooltip_ = impulsor::inductanceTooltip(*design.lastLmax_uH);
  presented_ = true;
}

void ImpulsorSession::warn(std::string_view text) {
  boxes_->show(text, msg::kWarning, MessageButtons::Ok);
}

DesignContext ImpulsorSession::context() {
  // A new computation: its events and what it takes are its own.
  design_.events.clear();
  check_.reset();
  design_.coreTaken = false;
  design_.coreIndex.reset();
  design_.lastWireRows = {};
  shownEvents_ = 0;
  if (!catalog_.empty())
    catalog_.currentCore = std::clamp(catalog_.currentCore, 0, catalog_.lastCore());
  const CoreRecord* core =
      catalog_.empty() ? nullptr : &catalog_.cores[static_cast<std::size_t>(catalog_.currentCore)];
  return DesignContext{inputs_, design_, core, catalog_.material, state_,
                       /*keepScreens=*/view_ != nullptr};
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
  if (catalog_.empty()) return;
  selectCoreByName(catalog_, inputs_.core);
  coreSelection_ = catalog_.currentCore;
}

void ImpulsorSession::completeStartUp() {
  selectRememberedCore();
  redraw();
  optimize();
}

bool ImpulsorSession::loadSeriesNamed(const std::string& series) {
  check_.reset();  // the check reads the series' material
  if (const auto problem = loadSeries(folder_, series, catalog_)) {
    warn(*problem);
    // What is shown stays what is computed: the series in use is the one loaded before.
    if (loadedSeries_) inputs_.series = *loadedSeries_;
    seriesSelection_ = loadedSeries_ ? findPrefixIgnoringCase(seriesList_, inputs_.series) : -1;
    return false;
  }
  loadedSeries_ = series;
  catalog_.currentCore = 0;
  coreSelection_ = -1;
  return true;
}

// ---- inputs -----------------------------------------------------------------------------------

bool ImpulsorSession::isDigitsOnly(std::string_view key) {
  return key == "stek" || key == "w11" || key == "n11" || key == "n21" || key == "n22" ||
         key == "n23";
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
    if (catalog_.empty()) return;
    limitMaxTemperature(inputs_, catalog_.material.tmax);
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
  inputs_.tdmax = catalog_.material.tmaxText;
  redraw();
  automaticSelection();
}

void ImpulsorSession::chooseCore(int index) {
  if (!catalog_.empty() && (index < 0 || index > catalog_.lastCore())) return;
  DesignContext c = context();
  settle(impulsor::chooseCore(catalog_, c, index));
}

void ImpulsorSession::recalculateCurrentCore() { chooseCore(catalog_.currentCore); }

void ImpulsorSession::automaticSelection() {
  DesignContext c = context();
  settle(automaticCoreSelection(catalog_, c));
}

void ImpulsorSession::nextSize() {
  DesignContext c = context();
  settle(impulsor::nextSize(catalog_, c));
}

void ImpulsorSession::previousSize() {
  DesignContext c = context();
  settle(impulsor::previousSize(catalog_, c));
}

void ImpulsorSession::optimize() {
  DesignContext c = context();
  design_.overLimits = {};
  presented_ = false;
  if (!requireCores(catalog_, c)) {
    replay();
    return;
  }
  runOptimization(c);
  finish();
}

bool ImpulsorSession::isSpinButton(int id) {
  return id == kTurnsSpin ||
         std::find(ctl::kDiameterSpins.begin(), ctl::kDiameterSpins.end(), id) !=
             ctl::kDiameterSpins.end() ||
         std::find(kStrandsSpins.begin(), kStrandsSpins.end(), id) != kStrandsSpins.end();
}

void ImpulsorSession::spinStep(int spinId, int direction) {
  const auto diameter = std::find(ctl::kDiameterSpins.begin(), ctl::kDiameterSpins.end(), spinId);
  if (diameter != ctl::kDiameterSpins.end()) {
    const auto winding = static_cast<std::size_t>(diameter - ctl::kDiameterSpins.begin());
    int& position = diameterSpins_[winding];
    position = std::clamp(position + direction, kDiameterSpinMin, kDiameterSpinMax);
    const SpunWire wire = wireForDiameterSpin(state_, static_cast<int>(winding), position);
    // Not shortened yet: the optimization writes it back in its standard form.
    diameterText(inputs_, static_cast<int>(winding)) = formatFixed(wire.diameter_mm, 3);
    strandsText(inputs_, static_cast<int>(winding)) = formatFixed(wire.strands, 0);
    redraw();
    optimize();
    return;
  }
  std::string* text = nullptr;
  if (spinId == kTurnsSpin) text = &inputs_.w11;
  const auto strands = std::find(kStrandsSpins.begin(), kStrandsSpins.end(), spinId);
  if (strands != kStrandsSpins.end())
    text = &strandsText(inputs_, static_cast<int>(strands - kStrandsSpins.begin()));
  if (!text) return;
  // The control starts from the integer its edit shows and stays inside its range.
  const int current = std::clamp(leadingInteger(*text), kCountSpinMin, kCountSpinMax);
  *text = std::to_string(std::clamp(current + direction, kCountSpinMin, kCountSpinMax));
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
