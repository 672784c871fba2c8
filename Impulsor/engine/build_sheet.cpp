#include "build_sheet.h"

#include <algorithm>
#include <cmath>
#include <numeric>

#include "constants.h"
#include "winding_layout.h"
#include "wire_table.h"

namespace impulsor {

namespace {

// RMS volts per turn, per Hz, per m² and per tesla of a sine: 2π/√2.
constexpr double kSineVoltsPerFlux = kPi * std::numbers::sqrt2;

// The whole turns a winding lays from the free diameter Df inwards when no bundle of strands may
// cross from one layer to the next, with a wrap of tape between its layers: the turns of each
// layer, and the free diameter it leaves (the last layer counted by its filled share, as the
// design's layout counts it). Empty turns when some turns find no room.
struct BundleLayers {
  std::vector<int> turns;
  long long lastRoom = 0;  // whole turns the last layer has room for
  bool fits = true;
  double freeDiameter_mm = 0;
};
BundleLayers layBundles(long long turns, int strands, double insulated_mm, double Df,
                        double tape_mm) {
  BundleLayers laid;
  const double p = insulated_mm * kPitchPerDiameter, t = insulated_mm * kPackingPerDiameter;
  long long left = turns;
  while (left > 0) {
    // A ring too small for a turn of room t holds one turn while the wire still passes.
    const int ring = Df > 2 * t ? turnsInRing(t, Df) : Df > p ? 1 : 0;
    const long long bundles = ring / std::max(strands, 1);
    if (bundles <= 0 || laid.turns.size() >= static_cast<std::size_t>(kMaxLayers)) {
      laid.fits = false;
      break;
    }
    const long long now = std::min(bundles, left);
    laid.turns.push_back(static_cast<int>(now));
    laid.lastRoom = bundles;
    left -= now;
    Df -= 2 * p * (left > 0 ? 1.0 : static_cast<double>(now) / static_cast<double>(bundles));
    if (left > 0) Df -= 2 * tape_mm;
  }
  laid.freeDiameter_mm = Df;
  return laid;
}

// Whether the layout's wire turns leave the strands of a turn in two layers.
bool splitsBundles(const LaidWinding& laid, int strands) {
  if (strands <= 1 || laid.turnsPerLayer.size() < 2) return false;
  long long sum = 0;
  for (std::size_t layer = 0; layer + 1 < laid.turnsPerLayer.size(); ++layer) {
    sum += laid.turnsPerLayer[layer];
    if (sum % strands != 0) return true;
  }
  return false;
}

TestValues testValues(const Design& d, const EngineeringCheck& check,
                      const std::vector<WindingBuild>& windings, double leadLength_mm) {
  TestValues t;
  const double N1 = *d.windings[kPrimary].turns;
  const double L0 = d.core->inductanceFactor_uH * N1 * N1;
  t.L0_uH = {L0, L0 * (1 - kAlTolerance), L0 * (1 + kAlTolerance)};
  t.L0Frequency_kHz = kTestFrequency_kHz;
  t.L0Voltage_V = kSineVoltsPerFlux * kTestFrequency_kHz * 1000 * N1 *
                  d.core->crossSection_mm2 * 1e-6 * kTestFluxDensity_T;
  if (present(d.L_uH) && present(d.peakCurrent_A)) {
    t.L_uH = {*d.L_uH, *d.L_uH * (1 - kBiasedInductanceTolerance),
              *d.L_uH * (1 + kBiasedInductanceTolerance)};
    t.biasCurrent_A = *d.peakCurrent_A;
    t.LFrequency_kHz = d.inputs->F;
  }
  if (check.leakage && check.leakage->toroidLeakage_uH > 0) {
    const double Llk = check.leakage->toroidLeakage_uH;
    t.leakage_uH = Band{Llk, Llk * (1 - kLeakageTolerance), Llk * (1 + kLeakageTolerance)};
  }
  for (int w = 0; w < 4; ++w) {
    const WindingDesign& winding = d.windings[static_cast<std::size_t>(w)];
    if (!winding.wireRow || !present(winding.strands) || !present(winding.length_m)) continue;
    // Measured end to end: every section's wire with its two leads.
    const auto pieces = std::count_if(windings.begin(), windings.end(),
                                      [&](const WindingBuild& b) { return b.winding == w; });
    if (pieces == 0) continue;
    const double length_m =
        *winding.length_m + 2 * static_cast<double>(pieces) * leadLength_mm / 1000;
    const double R = length_m * kIecCopperResistivity /
                     (kWireTable[static_cast<std::size_t>(*winding.wireRow)].a * *winding.strands);
    t.resistances.push_back(
        {w, {R, R * (1 - kResistanceTolerance), R * (1 + kResistanceTolerance)}});
    if (w != kPrimary && present(winding.turns) && *winding.turns > 0)
      t.turnsRatios.push_back(N1 / *winding.turns);
  }
  if (d.inputs->setevoe == 1) t.hipot = HipotTest{kHipotVoltage_V, kHipotFrequency_Hz, kHipotDuration_s};
  return t;
}

}  // namespace

std::optional<BuildSheet> buildSheet(const Design& d, const EngineeringCheck& check,
                                     const CheckSettings& settings) {
  if (!d.core || !d.inputs || d.layOrder.empty() || !present(d.windings[kPrimary].turns))
    return std::nullopt;
  BuildSheet sheet;
  sheet.leadLength_mm = settings.leadLength_mm;
  sheet.tape_mm = settings.tape_mm;
  const bool mains = d.inputs->setevoe == 1;
  const bool inHalves = std::count(d.layOrder.begin(), d.layOrder.end(), kPrimary) == 2;
  // Laid again in the design's order from the core's hole, in whole bundles of the wire the
  // winder takes (triple-insulated outputs on mains), with the tape in between.
  double Df = d.core->ID_mm;
  bool allFit = true;
  for (const LaidPlace& place : laidPlaces(d.layOrder)) {
    const WindingDesign& w = d.windings[static_cast<std::size_t>(place.winding)];
    const LaidWinding* laid = laidAt(w, place.section);
    if (!laid || !w.wireRow || !present(w.strands) || !present(w.turns)) return std::nullopt;
    WindingBuild b;
    b.winding = place.winding;
    b.section = place.section;
    b.inHalves = inHalves && place.winding == kPrimary;
    b.strands = static_cast<int>(*w.strands);
    b.turns = b.inHalves ? w.sections[static_cast<std::size_t>(place.section)].turns : *w.turns;
    const Wire& wire = kWireTable[static_cast<std::size_t>(*w.wireRow)];
    b.bareDiameter_mm = wire.d;
    b.tripleInsulated = mains && place.winding != kPrimary;
    b.insulatedDiameter_mm = b.tripleInsulated ? wire.d + kTripleInsulationOnDiameter_mm : wire.di;
    const Quantity length =
        b.inHalves ? w.sections[static_cast<std::size_t>(place.section)].length_m : w.length_m;
    b.strandLength_m = length.value_or(0);
    b.cutLength_m = b.strandLength_m + 2 * settings.leadLength_mm / 1000;
    if (b.inHalves) {
      b.start = place.section == 0 ? Terminal::Supply : Terminal::PreviousHalf;
      b.finish = place.section == 0 ? Terminal::NextHalf : Terminal::Switch;
    } else if (place.winding != kPrimary) {
      b.start = Terminal::OutputReturn;
      b.finish = Terminal::Rectifier;
    }
    b.bundlesSplit = splitsBundles(*laid, b.strands);
    BundleLayers layers;
    if (allFit) {
      layers = layBundles(static_cast<long long>(std::trunc(b.turns)),
                                             b.strands, b.insulatedDiameter_mm, Df,
                                             settings.tape_mm);
      b.turnsPerLayer = layers.turns;
      b.fits = layers.fits;
      Df = layers.freeDiameter_mm - 2 * settings.tape_mm;
      sheet.tapeWraps += static_cast<int>(layers.turns.size());
    } else {
      b.fits = false;
    }
    allFit = allFit && b.fits;
    b.moreLayers = b.fits && b.turnsPerLayer.size() > laid->turnsPerLayer.size();
    if (b.fits && !layers.turns.empty() && layers.turns.back() < layers.lastRoom) {
      b.lastLayerTurns = layers.turns.back();
      b.loneLastTurn = layers.turns.size() > 1 && b.lastLayerTurns <= kLoneTurns;
    }
    sheet.windings.push_back(std::move(b));
  }
  if (allFit) sheet.freeHoleWithTape_mm = Df;
  sheet.tests = testValues(d, check, sheet.windings, settings.leadLength_mm);
  return sheet;
}

}  // namespace impulsor
