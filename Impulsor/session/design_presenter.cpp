/*
 * Turns a computed design into the main window's result texts, writes the values a computation
 * chose back into the input fields, and builds the report's winding instructions. presentDesign
 * first clears the results, then fills each control only from quantities the design holds, so
 * anything a pass did not reach stays empty. The file-local Presenter does those writes and, for
 * an optimization's design only, shows the turns and strands as they were typed. redMarksOf and
 * noticeText turn limit flags and raised notices into control identifiers and message words.
 * windingInstructions walks the lay order, splits a primary wound in halves into its two sections,
 * and shortens each layer list into runs of equal layers.
 */
#include "design_presenter.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string_view>
#include <utility>

#include "messages.h"
#include "number_format.h"
#include "text_format.h"
#include "translation.h"
#include "winding_layout.h"
#include "window_rows.h"
#include "wire_table.h"

namespace impulsor {

using i18n::N_;
using i18n::translate;

namespace {

// Every helper writes nothing when its quantity is empty. That is how a pass that stopped early
// leaves the later controls blank after clearForDesign.
class Presenter {
 public:
  // typed_ is set only for DesignKind::Optimization. For any other kind typedTurns and
  // typedStrands return null, and counts fall back to "%.0f" of the computed value.
  Presenter(DesignResults& results, const Design& d, const TypedCounts& typed)
      : r_(results), typed_(d.kind == DesignKind::Optimization ? &typed : nullptr) {}

  // "%.<decimals>f" of a known quantity; an unknown one stays empty.
  void fixed(int id, const Quantity& value, int decimals) {
    // Each write stores the text and the number behind it, so DesignResults::value(id) can read
    // back the unrounded figure.
    if (value) r_.set(id, formatFixed(*value, decimals), *value);
  }
  // Writes the value and the unit into two controls, so the unit changes only when an inductance
  // is known. For example, 1500 µH gives "1.500" with the mH unit text from inductanceText.
  void inductance(int valueId, int unitId, const Quantity& L_uH) {
    if (!L_uH) return;
    const ValueWithUnit text = inductanceText(*L_uH);
    r_.set(valueId, text.value, *L_uH);
    r_.set(unitId, text.unit);
  }
  void diameter(int id, const Quantity& d_mm) {
    if (d_mm) r_.set(id, formatDiameter(*d_mm), *d_mm);
  }
  // A count the optimization takes as typed shows the typed text.
  void count(int id, const Quantity& value, const std::string* typed) {
    if (!value) return;
    // The typed text wins for display, but the numeric value is still stored. A typed "0247" shows
    // as "0247" while value() reads 247.
    r_.set(id, typed ? *typed : formatFixed(*value, 0), *value);
  }
  const std::string* typedTurns() const { return typed_ ? &typed_->turns : nullptr; }
  const std::string* typedStrands(int w) const {
    // w is 0 for the primary and 1..3 for the outputs, matching the four entries of
    // TypedCounts::strands.
    return typed_ ? &typed_->strands[static_cast<std::size_t>(w)] : nullptr;
  }

  // Called only when the design has a core. Otherwise these two controls keep their previous text,
  // because clearForDesign skips them. The stack size is OD x ID x height, each to one decimal.
  void core(const StackOfCores& core) {
    r_.set(ctl::kStackSize, formatFixed(core.OD_mm, 1) + " x " + formatFixed(core.ID_mm, 1) +
                                " x " + formatFixed(core.height_mm, 1));
    r_.set(ctl::kCoreTitle, formatText(translate("%s шт. %s (%s-%s-%s)"),
                                       {formatInt(core.count), core.name, core.OD0, core.ID0,
                                        core.H0}));
  }

  void primary(const WindingDesign& w) {
    count(ctl::kPrimaryTurns, w.turns, typedTurns());
    diameter(ctl::kPrimaryDiameter, w.bareDiameter_mm);
    count(ctl::kPrimaryStrands, w.strands, typedStrands(0));
    fixed(ctl::kPrimaryLayers, w.layers, 3);
    fixed(ctl::kPrimaryDensity, w.currentDensity_A_per_mm2, 3);
    fixed(ctl::kPrimaryLength, w.length_m, 3);
    // Only the value text goes here. The matching unit control is written by presentDesign from
    // the carry, so it can stay with a resistance from an earlier pass.
    if (w.resistance_ohm) {
      r_.set(ctl::kPrimaryResistance, primaryResistanceText(*w.resistance_ohm).value,
             *w.resistance_ohm);
    }
    fixed(ctl::kPrimaryRatio, w.racRdc, 3);
    fixed(ctl::kPrimaryLoss, w.copperLoss_W, 3);
  }

  // i is 0..2 and indexes the three-element ctl rows, while the winding's own index is i + 1.
  // Output turns never show typed text, but output strands do.
  void output(int i, const WindingDesign& w) {
    count(ctl::kOutTurns[i], w.turns, nullptr);
    fixed(ctl::kOutVoltage[i], w.voltage_V, 2);
    diameter(ctl::kOutDiameter[i], w.bareDiameter_mm);
    count(ctl::kOutStrands[i], w.strands, typedStrands(i + 1));
    fixed(ctl::kOutLayers[i], w.layers, 3);
    fixed(ctl::kOutDensity[i], w.currentDensity_A_per_mm2, 3);
    fixed(ctl::kOutLength[i], w.length_m, 3);
    // The outputs' row stays in mΩ, so only the number is written and no unit control changes.
    if (w.resistance_ohm)
      r_.set(ctl::kOutResistance[i], outputResistanceText(*w.resistance_ohm), *w.resistance_ohm);
    fixed(ctl::kOutRatio[i], w.racRdc, 3);
    fixed(ctl::kOutLoss[i], w.copperLoss_W, 3);
    fixed(ctl::kOutReverseVoltage[i], w.reverseVoltage_V, 0);
    fixed(ctl::kOutCapacitorCurrent[i], w.capacitorCurrent_A, 3);
  }

 private:
  DesignResults& r_;
  const TypedCounts* typed_;  // of an optimization's design
};

}  // namespace

void presentDesign(const Design& d, const Carry& carry, const TypedCounts& typed,
                   DesignResults& results) {
  // This keeps the core title, the stack size and the primary resistance unit. Everything else
  // presentDesign writes starts empty.
  results.clearForDesign();
  Presenter p(results, d, typed);
  if (d.core) p.core(*d.core);

  // The transformer size needs both dimensions; with either one unknown the control stays empty.
  if (d.outerDiameter_mm && d.outerHeight_mm) {
    results.set(ctl::kTransformerSize,
                formatFixed(*d.outerDiameter_mm, 1) + " x " + formatFixed(*d.outerHeight_mm, 1));
  }
  p.fixed(ctl::kFillFactor, d.fillFactor, 3);

  p.fixed(ctl::kLoadPower, d.loadPower_W, 1);
  p.fixed(ctl::kFieldPeak, d.fieldPeak_Oe, 2);
  p.fixed(ctl::kFieldMean, d.fieldMean_Oe, 2);
  p.fixed(ctl::kBmax, d.Bmax_T, 3);
  p.fixed(ctl::kBac, d.Bac_T, 3);
  p.inductance(ctl::kInductance, ctl::kInductanceUnit, d.L_uH);
  p.inductance(ctl::kInductanceNoBias, ctl::kInductanceNoBiasUnit, d.L0_uH);

  p.primary(d.windings[0]);
  // The unit stays with the last resistance computed, also when this pass stopped before it.
  if (carry.lastPrimaryResistance_ohm) {
    // The unit comes from the carried resistance, not this pass's. A carried 0.05 Ω gives the mΩ
    // unit even when this pass computed no resistance.
    results.set(ctl::kPrimaryResistanceUnit,
                primaryResistanceText(*carry.lastPrimaryResistance_ohm).unit);
  }

  p.fixed(ctl::kReflectedVoltage, d.reflectedVoltage_V, 1);
  p.fixed(ctl::kSpikeAllowance, d.spikeAllowance_V, 1);
  p.fixed(ctl::kPeakCurrent, d.peakCurrent_A, 3);
  // c runs from kAtUmin to kAtUmax and indexes both d.at and the three-element rows of input
  // current, duty and continuity.
  for (int c = kAtUmin; c <= kAtUmax; ++c) {
    const OperatingPointAt& at = d.at[static_cast<std::size_t>(c)];
    p.fixed(ctl::kInputCurrent[c], at.inputCurrent_A, 3);
    p.fixed(ctl::kDutyRatio[c], at.duty, 3);
    // Continuity is held as a fraction and shown as a percent to one decimal: 0.853 shows as
    // "85.3".
    if (at.continuity) p.fixed(ctl::kContinuity[c], *at.continuity * 100, 1);
  }

  // Windings 1..3 go to output rows 0..2. Each output that got no values leaves its row empty.
  for (int m = 1; m <= 3; ++m) p.output(m - 1, d.windings[static_cast<std::size_t>(m)]);

  p.fixed(ctl::kCopperLoss, d.copperLoss_W, 3);
  p.fixed(ctl::kCoreLoss, d.coreLoss_W, 3);
  p.fixed(ctl::kTotalLoss, d.totalLoss_W, 3);
  p.fixed(ctl::kEfficiency, d.efficiency_percent, 2);
  p.fixed(ctl::kTemperatureRise, d.temperatureRise_K, 1);
  p.fixed(ctl::kTemperature, d.temperature_C, 1);
}

// Writes only what the carry flags allow. The core name is written only when this computation took
// a core, and the transistor drop only when it is known.
void writeBack(const Design& d, const Carry& carry, DesignInputs& inputs) {
  if (carry.coreTaken && d.core) inputs.core = d.core->name;
  if (d.transistorDrop_V) inputs.Unas = formatFixed(*d.transistorDrop_V, 3);
  if (carry.writesWindingFields) {
    const Quantity& N1 = d.windings[0].turns;
    // When the flag is up but the turns are unknown, the field is emptied rather than left with
    // its old text.
    inputs.w11 = N1 ? formatFixed(*N1, 0) : std::string();
  }
  for (int w = 0; w < 4; ++w) {
    const WindingDesign& winding = d.windings[static_cast<std::size_t>(w)];
    // With winding fields on, all four diameters and strands are overwritten, and unknown ones
    // become empty. Otherwise, with standard diameters on, only the known diameters are written
    // and the rest keep what was typed.
    if (carry.writesWindingFields) {
      diameterText(inputs, w) =
          winding.bareDiameter_mm ? formatDiameter(*winding.bareDiameter_mm) : std::string();
      strandsText(inputs, w) = winding.strands ? formatFixed(*winding.strands, 0) : std::string();
    } else if (carry.writesStandardDiameters && winding.bareDiameter_mm) {
      diameterText(inputs, w) = formatDiameter(*winding.bareDiameter_mm);
    }
  }
}

std::vector<int> redMarksOf(const OverLimits& over) {
  std::vector<int> marks;
  if (over.noSpikeAllowance) marks.push_back(ctl::kSpikeAllowance);
  if (over.primaryDensity) marks.push_back(ctl::kPrimaryDensity);
  for (int m = 0; m < 3; ++m) {
    if (over.outputDensity[static_cast<std::size_t>(m)]) marks.push_back(ctl::kOutDensity[m]);
  }
  if (over.fillFactor) marks.push_back(ctl::kFillFactor);
  if (over.temperature) marks.push_back(ctl::kTemperature);
  // Sorted so the marks come out ascending by control identifier, whatever order the flags are
  // checked in.
  std::sort(marks.begin(), marks.end());
  return marks;
}

namespace {

// The diameter as typed (capped at the largest wire) and the standard one, "%.3f" each.
constexpr const char* kPrimaryDiameterReplaced =
    N_("Указанный диаметр первичной обмотки %.3f заменен на ближайший стандартный диаметр %.3f");
constexpr const char* kOutput1DiameterReplaced =
    N_("Указанный диаметр первой вторичной обмотки %.3f заменен на ближайший стандартный диаметр "
       "%.3f");
constexpr const char* kOutput2DiameterReplaced =
    N_("Указанный диаметр второй вторичной обмотки %.3f заменен на ближайший стандартный диаметр "
       "%.3f");
constexpr const char* kOutput3DiameterReplaced =
    N_("Указанный диаметр третьей вторичной обмотки %.3f заменен на ближайший стандартный диаметр "
       "%.3f");

// Indexed by DiameterReplacement::winding: 0 for the primary, 1..3 for the outputs.
constexpr const char* kReplacedMessages[4] = {kPrimaryDiameterReplaced, kOutput1DiameterReplaced,
                                              kOutput2DiameterReplaced, kOutput3DiameterReplaced};

}  // namespace

std::string noticeText(const DesignEvent& event, std::string_view series) {
  // Every notice except DiameterReplaced returns its translated text here. DiameterReplaced breaks
  // out to build its text from the event's replacement, which must then be present, because
  // value() throws std::bad_optional_access on an empty optional.
  switch (event.notice) {
    case Notice::PrimaryDoesNotFit:
      return translate(msg::kPrimaryDoesNotFit);
    case Notice::Output1DoesNotFit:
      return translate(msg::kOutput1DoesNotFit);
    case Notice::Output2DoesNotFit:
      return translate(msg::kOutput2DoesNotFit);
    case Notice::Output3DoesNotFit:
      return translate(msg::kOutput3DoesNotFit);
    case Notice::TransistorDrop:
      return translate(msg::kTransistorDrop);
    case Notice::TransistorDropBody:
      return translate(msg::kTransistorDropBody);
    case Notice::FieldTooHigh:
      return translate(msg::kFieldTooHigh);
    case Notice::NoSecondaryTurn:
      return translate(msg::kNoSecondaryTurn);
    case Notice::NoPrimaryTurn:
      return translate(msg::kNoPrimaryTurn);
    case Notice::NoLossData:
      return translate(msg::kNoLossData);
    case Notice::NoCoreFits:
      return translate(msg::kNoCoreFits);
    case Notice::LargestSize:
      return translate(msg::kLargestSize);
    case Notice::SmallestSize:
      return translate(msg::kSmallestSize);
    case Notice::EmptySeries:
      return formatText(translate(msg::kEmptySeries), {series});
    case Notice::DiameterReplaced:
      break;
  }
  const DiameterReplacement& r = event.replacement.value();
  std::string text = translate(kReplacedMessages[r.winding]);
  // Each pass replaces the first "%.3f" still in the text, so the entered diameter fills the first
  // placeholder and the standard one the second. For example, 0.52 and 0.5 become "0.520" and
  // "0.500".
  for (const double value : {r.entered_mm, r.standard_mm}) {
    const auto at = text.find("%.3f");
    text.replace(at, 4, formatFixed(value, 3));
  }
  return text;
}

namespace {

// Beyond this many runs of equal layers the outermost two, the innermost and the count tell it.
constexpr std::size_t kMostLayerRuns = 6;

// Collapses equal neighbouring layers into "count × turns" runs. Layers {52, 52, 52, 13} give "3 ×
// 52 + 13". A single layer shows its count alone.
std::string layerTurnsText(const LaidWinding& laid) {
  const std::vector<int>& layers = laid.turnsPerLayer;
  std::vector<std::string> runs;
  for (std::size_t i = 0; i < layers.size();) {
    std::size_t j = i;
    while (j < layers.size() && layers[j] == layers[i]) ++j;
    const std::size_t count = j - i;
    runs.push_back(count > 1 ? std::to_string(count) + " × " + std::to_string(layers[i])
                             : std::to_string(layers[i]));
    i = j;
  }
  // With more than six runs, only the first two runs (the outermost, as layers are listed outside
  // in), an ellipsis, and the last run with the total layer count remain. Eight runs over 20
  // layers end in "(20 сл.)" after the last run.
  if (runs.size() > kMostLayerRuns) {
    runs = {runs[0], runs[1], "…",
            formatText(translate("%s (%s сл.)"), {runs.back(), std::to_string(layers.size())})};
  }
  std::string text;
  for (const std::string& run : runs) text += (text.empty() ? "" : " + ") + run;
  if (!laid.fits) text += translate(", не помещается");
  return text;
}

// Same choice as Presenter::count, but it returns the text for a report field instead of writing a
// control.
std::string countText(const Quantity& value, const std::string* typed) {
  if (!value) return {};
  return typed ? *typed : formatFixed(*value, 0);
}

// What one place of the lay order lists: the winding whole, or one section of a primary wound
// in halves with its own name, turns and figures.
struct PlaceFigures {
  std::optional<std::string_view> name;
  Quantity turns;  // of a section; the winding's own (or as typed) otherwise
  Quantity layers, length_m, resistance_ohm;
  const LaidWinding* laid = nullptr;
};

// The name and turns stay empty, so windingInstructions falls back to the winding's default name
// and its own (or typed) turns.
PlaceFigures wholeFigures(const WindingDesign& w) {
  return {.layers = w.layers,
          .length_m = w.length_m,
          .resistance_ohm = w.resistance_ohm,
          .laid = w.laid ? &*w.laid : nullptr};
}

// section % 2 picks half 0 or 1. Once the primary's sections are laid, that section's own figures
// are used. Before that, only its share of the truncated turns is known, and layers, length and
// resistance stay empty.
PlaceFigures halfFigures(const WindingDesign& w, int section) {
  const auto n = static_cast<std::size_t>(section % 2);
  PlaceFigures f;
  f.name = translate(kPrimaryHalfNames[n]);
  if (n < w.sections.size()) {
    const WindingSection& laid = w.sections[n];
    f.turns = laid.turns;
    f.layers = laid.layers;
    f.length_m = laid.length_m;
    f.resistance_ohm = laid.resistance_ohm;
    f.laid = &laid.laid;
  } else if (w.turns) {  // not laid yet: its share of the turns all the same
    f.turns = primaryHalves(std::trunc(*w.turns))[n];
  }
  return f;
}

}  // namespace

std::vector<WindingInstruction> windingInstructions(const Design& d, const TypedCounts& typed) {
  // Typed counts apply only to an optimization's design, as in presentDesign.
  const bool asTyped = d.kind == DesignKind::Optimization;
  std::vector<int> order = d.layOrder;
  // Before the layout there is no lay order, so the order is the windings that got turns, in index
  // order, each listed once.
  if (order.empty()) {
    for (int w = 0; w < 4; ++w) {
      if (d.windings[static_cast<std::size_t>(w)].turns) order.push_back(w);
    }
  }
  // A primary wound in halves is laid twice: each place lists its own section.
  const bool inHalves = std::count(order.begin(), order.end(), kPrimary) == 2;
  std::vector<WindingInstruction> instructions;
  for (const LaidPlace& place : laidPlaces(order)) {
    const int w = place.winding;
    const WindingDesign& winding = d.windings[static_cast<std::size_t>(w)];
    const PlaceFigures f =
        inHalves && w == kPrimary ? halfFigures(winding, place.section) : wholeFigures(winding);
    WindingInstruction i;
    i.winding = w;
    // A half's own translated name comes first; otherwise "Первичная" for winding 0 and "Выход w"
    // for an output.
    i.name = f.name  ? std::string(*f.name)
             : w == 0 ? std::string(translate("Первичная"))
                      : formatText(translate("Выход %s"), {std::to_string(w)});
    // A section's turns override the winding's. Typed turns are used only for the primary, since
    // TypedCounts holds turns for the primary alone.
    i.turns = f.turns ? formatFixed(*f.turns, 0)
                      : countText(winding.turns, asTyped && w == 0 ? &typed.turns : nullptr);
    if (winding.bareDiameter_mm) i.diameter_mm = formatDiameter(*winding.bareDiameter_mm);
    i.strands = countText(winding.strands,
                          asTyped ? &typed.strands[static_cast<std::size_t>(w)] : nullptr);
    if (f.layers) i.layers = formatFixed(*f.layers, 3);
    if (f.length_m) i.length_m = formatFixed(*f.length_m, 3);
    if (f.resistance_ohm) {
      // The primary's resistance switches between mΩ and Ω with its unit. An output's is always in
      // mΩ, so the unit is appended as a fixed word.
      if (w == 0) {
        const ValueWithUnit text = primaryResistanceText(*f.resistance_ohm);
        i.resistance = text.value + " " + text.unit;
      } else {
        i.resistance = outputResistanceText(*f.resistance_ohm) + " " + translate("мОм");
      }
    }
    // Turns per layer and the fit flag are filled only when a layout with at least one layer
    // exists. Otherwise fits keeps its default of true.
    if (f.laid && !f.laid->turnsPerLayer.empty()) {
      i.turnsPerLayer = layerTurnsText(*f.laid);
      i.fits = f.laid->fits;
    }
    instructions.push_back(std::move(i));
  }
  return instructions;
}

}  // namespace impulsor
