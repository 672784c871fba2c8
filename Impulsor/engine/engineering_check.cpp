#include "engineering_check.h"

#include <algorithm>
#include <cmath>
#include <complex>

#include "constants.h"
#include "core_loss.h"
#include "design_state.h"
#include "operating_point.h"
#include "output_windings.h"
#include "toroid_leakage.h"
#include "toroid_thermal.h"
#include "toroid_winding.h"
#include "winding_layout.h"
#include "wire_table.h"

namespace impulsor {

namespace {

// ---- verdict thresholds ---------------------------------------------------------------------

// 1. The winding heats as if its current density were √Fr times the j the design chose: up to
// twice the classic loss (1.4·j) is within what the classic margin and the spread of Dowell's
// one-dimensional model for round wire (tens of per cent) cover. More is worth a look at the
// wire; whether it is too much the temperature (item 3) decides, so proximity alone never fails
// a design.
constexpr double kProximityAttention = 2;
// 2. A core loss half again as large as the design's at Umin is worth a look; what it does to
// the temperature item 3 judges.
constexpr double kCoreLossGrowthAttention = 1.5;
// 3. The heat balance's convection correlations scatter by some 10–20 % of the rise, several
// kelvin: closer than this to tdmax needs attention.
constexpr double kTemperatureMargin_K = 10;
// 4. The clamp's loss as a share of the load power: a few per cent is usual for a flyback; past
// eight per cent the clamp costs more than the transformer's own losses of a sound design.
constexpr double kClampShareAttention = 0.04;
constexpr double kClampShareFails = 0.08;
// 5. The IEC copper giving more than this above the classic copper loss.
constexpr double kCopperDifferenceAttention_percent = 5;
// 6. The wires' outer cross-sections over the window: past this the last layers are wound
// through a hole too small for hand or shuttle without damaging the insulation.
constexpr double kOuterFillAttention = 0.6;

// ---- assumptions ----------------------------------------------------------------------------

// The best estimate's harmonics are summed until the rest of the current's mean square is below
// this share of the whole, at most this many; the rest is taken at the next harmonic's factor.
// With the commutation edges the harmonics fall as 1/n² beyond the edges' orders; a tenth of a
// per cent left changes the factor by a few tenths of a per cent.
constexpr double kToroidHarmonicRest = 1e-3;
constexpr int kToroidHarmonicCap = 2000;

// The textbook figure's harmonics are summed until the rest of the current's mean square is below
// this share of the whole; the rest is then taken at the next harmonic's factor (a lower bound of its loss:
// the factor grows with the order, but real edges are not the ideal jumps of the model).
constexpr double kHarmonicRestShare = 0.01;
constexpr int kMaxHarmonics = 200;
// Above this penetration both quotients of Dowell's factor are 1 to within e^−Δ, below double
// precision; far above it sinh and cosh overflow.
constexpr double kLargePenetration = 40;
// Below this Dowell's factor is its low-frequency series to Δ⁴ to double precision.
constexpr double kSmallPenetration = 1e-3;
// The vacuum permeability in µH per mm: 0.4π·10⁻³.
constexpr double kMu0_uH_per_mm = kFourPiTenths / 1000;
// The toroid rule: ΔT = (P/A)^0.833, P in mW, A in cm².
constexpr double kToroidRuleExponent = 0.833;
constexpr int kThermalIterations = 5;  // as the design's own thermal iteration

Verdict worse(Verdict a, Verdict b) { return static_cast<int>(a) > static_cast<int>(b) ? a : b; }

// ---- 1. proximity effect ----------------------------------------------------------------------

// The current of winding i at Umin: the switch's rising trapezoid during D, or the diode's
// falling one during 1 − D.
std::optional<CurrentPulse> windingPulse(const Design& d, int i) {
  const OperatingPointAt& at = d.at[kAtUmin];
  if (!present(at.duty) || !present(at.continuity) || !present(at.peakCurrent_A)) return {};
  const double D = *at.duty, k = *at.continuity;
  if (i == kPrimary) return CurrentPulse{k * *at.peakCurrent_A, *at.peakCurrent_A, D};
  const double I2pk = secondaryPeakCurrent(d.inputs->I2[static_cast<std::size_t>(i - 1)], D, k);
  return CurrentPulse{I2pk, k * I2pk, 1 - D};
}

// The layers of Dowell's portion, over which the winding's MMF rises from zero: the whole
// winding, or the deeper section of a primary wound in halves, each of which starts from zero
// at its outer face (P. L. Dowell, "Effects of eddy currents in transformer windings",
// Proc. IEE 113 (8), 1966). The outputs between the halves keep their own layer count, an
// upper bound: the MMF crosses zero inside them, which would halve it for a single output.
Quantity dowellLayers(const WindingDesign& w) {
  if (w.sections.empty()) return w.layers;
  double deepest = 0;
  for (const WindingSection& section : w.sections) {
    if (!present(section.layers)) return {};
    deepest = std::max(deepest, *section.layers);
  }
  return deepest;
}

std::optional<WindingProximity> windingProximity(const Design& d, int i) {
  const WindingDesign& w = d.windings[static_cast<std::size_t>(i)];
  const Quantity layers = dowellLayers(w);
  if (!w.laid || !present(layers) || !present(w.racRdc) || !present(w.copperLoss_W) ||
      !present(w.bareDiameter_mm) || *w.racRdc <= 0 || w.laid->packing_mm <= 0)
    return {};
  const std::optional<CurrentPulse> pulse = windingPulse(d, i);
  if (!pulse || !(pulse->share > 0)) return {};
  WindingProximity p;
  p.layers = std::max(1.0, *layers);
  const double h = std::sqrt(kPi) / 2 * *w.bareDiameter_mm;
  p.porosity = h / w.laid->packing_mm;
  p.penetration = roundWirePenetration(*w.bareDiameter_mm, w.laid->packing_mm,
                                       skinDepth(d.inputs->F));
  const WaveformResistance r = waveformResistance(*pulse, p.penetration, p.layers);
  p.harmonics = r.harmonics;
  p.factor = r.factor;
  p.classicFactor = *w.racRdc;
  // The same current, resistance and temperature as the classic loss: only the factor differs.
  p.classicCopperLoss_W = *w.copperLoss_W;
  p.lossRatio = p.factor / p.classicFactor;
  p.copperLoss_W = p.classicCopperLoss_W * p.lossRatio;
  return p;
}

std::optional<ProximityCheck> proximityCheck(const Design& d) {
  ProximityCheck check;
  bool any = false;
  for (int i = 0; i < 4; ++i) {
    auto& item = check.windings[static_cast<std::size_t>(i)];
    item = windingProximity(d, i);
    if (!item) continue;
    any = true;
    check.copperLoss_W += item->copperLoss_W;
    check.classicCopperLoss_W += item->classicCopperLoss_W;
    check.largestFactor = std::max(check.largestFactor, item->lossRatio);
  }
  if (!any || !present(d.windings[kPrimary].copperLoss_W)) return {};
  return check;
}

// ---- 1 and 3. the best estimate of the copper on a toroid -------------------------------------

// The layers of every winding laid, each from where the layout started it: the first on the bare
// core, each next one four of the previous winding's pitches beyond its last turn. The sections
// of a primary wound in halves join into its one list of layers.
std::array<std::vector<ToroidLayer>, 4> toroidLayersOf(const Design& d) {
  std::array<std::vector<ToroidLayer>, 4> layers{};
  double start = d.core->OD_mm - d.core->ID_mm + 2 * d.core->height_mm;
  for (const LaidPlace& place : laidPlaces(d.layOrder)) {
    const auto i = static_cast<std::size_t>(place.winding);
    const LaidWinding* laidWinding = laidAt(d.windings[i], place.section);
    if (!laidWinding) break;
    const std::vector<ToroidLayer> laid = toroidLayers(*laidWinding, start);
    if (laid.empty()) break;
    layers[i].insert(layers[i].end(), laid.begin(), laid.end());
    start = laid.back().turnLength_mm + 4 * laidWinding->pitch_mm;
  }
  return layers;
}

// The strands' layer crossings of every section of the winding.
int splitTurnsOf(const WindingDesign& w) {
  if (!w.laid || !present(w.strands)) return 0;
  const int strands = static_cast<int>(*w.strands);
  if (w.sections.empty()) return turnsSplitAcrossLayers(w.laid->turnsPerLayer, strands).value_or(0);
  int split = 0;
  for (const WindingSection& section : w.sections)
    split += turnsSplitAcrossLayers(section.laid.turnsPerLayer, strands).value_or(0);
  return split;
}

// The current of winding i at Umin with the commutation edges of item 4.
std::optional<PeriodicWaveform> edgedCurrent(const Design& d, int i, const LeakageCheck& leakage) {
  const OperatingPointAt& at = d.at[kAtUmin];
  if (!present(at.duty) || !present(at.continuity) || !present(at.peakCurrent_A)) return {};
  const double D = *at.duty, k = *at.continuity, F = d.inputs->F;
  // The edges' shares of the period, kept inside the on- and off-time they cut into.
  const double off = std::min(leakage.turnOffTime_us * F / 1000, 1 - D);
  const double on = std::min(leakage.turnOnTime_us * F / 1000, D);
  if (i == kPrimary) return flybackPrimaryCurrent(*at.peakCurrent_A, k, D, off, on);
  const double I2pk = secondaryPeakCurrent(d.inputs->I2[static_cast<std::size_t>(i - 1)], D, k);
  return flybackSecondaryCurrent(I2pk, k, D, off, on);
}

// The temperatures between which a winding's factor is taken linearly: its skin depth grows as
// the square root of the copper's resistance, by some 8 % from 20 to 100 °C, and the factor
// with it by less, so a straight line between the ambient and the limit holds it to a few
// tenths of a per cent.
struct FactorSpan {
  double ambient_C = 0, limit_C = 0;
  double at(const WindingProximity& p, double T_C) const {
    const double share = (T_C - ambient_C) / (limit_C - ambient_C);
    return p.toroidFactorAtAmbient + share * (p.toroidFactorAtLimit - p.toroidFactorAtAmbient);
  }
};

FactorSpan factorSpan(const Design& d) {
  const double ambient = d.inputs->tamax;
  return {ambient, std::max(d.inputs->tdmax, ambient + 50)};
}

// The IEC copper's resistance at 20 °C of winding i and the loss of its RMS current in it.
double iecCopperLoss20(const WindingDesign& w) {
  const double I = w.rmsCurrent_A.value_or(0);
  return I * I * w.resistance_ohm.value_or(0) * kIecCopperResistivity / kClassicCopperResistivity;
}

double iecTemperatureFactor(double T_C) { return 1 + kIecCopperTemperatureCoefficient * (T_C - 20); }

// The best estimate of every winding at the ambient and the limit temperature.
void toroidProximity(const Design& d, const LeakageCheck& leakage, ProximityCheck& check) {
  if (!d.core) return;
  const std::array<std::vector<ToroidLayer>, 4> layers = toroidLayersOf(d);
  const FactorSpan span = factorSpan(d);
  for (int i = 0; i < 4; ++i) {
    auto& p = check.windings[static_cast<std::size_t>(i)];
    if (!p) continue;
    const auto& laid = layers[static_cast<std::size_t>(i)];
    const std::optional<PeriodicWaveform> current = edgedCurrent(d, i, leakage);
    if (laid.empty() || !current) continue;
    const WindingDesign& w = d.windings[static_cast<std::size_t>(i)];
    const auto deltaAmbient = copperSkinDepth(d.inputs->F, span.ambient_C);
    const auto deltaLimit = copperSkinDepth(d.inputs->F, span.limit_C);
    const Quantity layerCount = dowellLayers(w);
    if (!deltaAmbient || !deltaLimit || !present(w.bareDiameter_mm) || !present(layerCount))
      continue;
    const std::optional<ToroidProximityModel> model =
        ToroidProximityModel::of(*d.core, laid, *w.bareDiameter_mm, std::max(1.0, *layerCount),
                                 *current, kToroidHarmonicRest, kToroidHarmonicCap);
    if (!model) continue;
    p->toroidFactorAtAmbient = model->factor(*deltaAmbient);
    p->toroidFactorAtLimit = model->factor(*deltaLimit);
    p->toroidHarmonics = model->harmonics();
    p->toroidConverged = model->converged();
    p->splitTurns = splitTurnsOf(w);
  }
}

// The windings' factors and copper losses at the conductor temperature T, and the verdict of
// item 1 on them.
void settleProximity(const Design& d, double T_C, ProximityCheck& check) {
  const FactorSpan span = factorSpan(d);
  check.toroidCopperLoss_W = 0;
  check.largestToroidRatio = 1;
  for (int i = 0; i < 4; ++i) {
    auto& p = check.windings[static_cast<std::size_t>(i)];
    if (!p) continue;
    p->toroidFactor = span.at(*p, T_C);
    p->toroidCopperLoss_W = iecCopperLoss20(d.windings[static_cast<std::size_t>(i)]) *
                            iecTemperatureFactor(T_C) * p->toroidFactor;
    check.toroidCopperLoss_W += p->toroidCopperLoss_W;
    check.largestToroidRatio = std::max(check.largestToroidRatio, p->toroidFactor / p->classicFactor);
  }
  // Strands split across layers are said beside the figures; the loss they add is within the
  // model's spread, so they ask for no verdict of their own.
  check.verdict = check.largestToroidRatio > kProximityAttention ? Verdict::Attention : Verdict::Ok;
}

// The heat balance of the wound toroid with the best estimate's copper and the worst core loss,
// and the totals with the clamp.
void toroidTemperature(const Design& d, const ProximityCheck& prox, const CoreLossCheck& core,
                       const LeakageCheck* leakage, TemperatureCheck& t) {
  const WoundToroid wound{*d.outerDiameter_mm, std::max(0.0, d.freeHoleDiameter_mm.value_or(0)),
                          *d.outerHeight_mm};
  const FactorSpan span = factorSpan(d);
  double copper20 = 0;
  for (int i = 0; i < 4; ++i) {
    if (prox.windings[static_cast<std::size_t>(i)])
      copper20 += iecCopperLoss20(d.windings[static_cast<std::size_t>(i)]);
  }
  ThermalLoad load;
  load.coreLoss_W = core.worstLoss_W;
  load.copperLoss20_W = copper20;
  load.copperFactor = [&](double T_C) {
    if (!(copper20 > 0)) return 1.0;
    double weighted = 0;
    for (int i = 0; i < 4; ++i) {
      const auto& p = prox.windings[static_cast<std::size_t>(i)];
      if (p) weighted += iecCopperLoss20(d.windings[static_cast<std::size_t>(i)]) * span.at(*p, T_C);
    }
    return weighted / copper20;
  };
  const ThermalBalance balance = thermalBalance(wound, d.inputs->tamax, load);
  t.balanceIterations = balance.iterations;
  if (const std::optional<ToroidSurface> surface = woundToroidSurface(wound))
    t.woundSurface_cm2 = surface->total_cm2;
  t.balanceTemperature_C = balance.temperature_C;
  t.balanceRise_K = balance.rise_K;
  t.transformerLoss_W = balance.copperLoss_W + balance.coreLoss_W;
  if (const auto rise = toroidRuleRise_K(wound, t.transformerLoss_W))
    t.woundRuleTemperature_C = d.inputs->tamax + *rise;
  t.clampLoss_W = leakage && !leakage->toroidFitsWithoutClamp
                      ? leakage->toroidClampLoss_W.value_or(0)
                      : 0;
  t.loadPower_W = d.loadPower_W.value_or(0);
  t.efficiency_percent = efficiency(t.loadPower_W, t.transformerLoss_W);
  t.efficiencyWithClamp_percent = efficiency(t.loadPower_W, t.transformerLoss_W + t.clampLoss_W);
}

// ---- 2. core loss over the supply range -------------------------------------------------------

std::optional<CoreLossCheck> coreLossCheck(const Design& d, const MaterialData& material) {
  if (!d.core || !present(d.L_uH) || !present(d.windings[kPrimary].turns) ||
      !present(d.coreLoss_W))
    return {};
  const double N1 = *d.windings[kPrimary].turns, Ae = d.core->crossSection_mm2;
  // Ve·ro/10⁶ is the core mass in kg.
  const double mass_kg = d.core->volume_mm3 * material.ro / 1000000;
  CoreLossCheck check;
  check.classicLoss_W = *d.coreLoss_W;
  bool allKnown = true;
  double worst = -1;
  for (int v = kAtUmin; v <= kAtUmax; ++v) {
    const OperatingPointAt& at = d.at[static_cast<std::size_t>(v)];
    if (!present(at.peakCurrent_A) || !present(at.continuity)) {
      allKnown = false;
      continue;
    }
    CoreLossAtVoltage& item = check.at[static_cast<std::size_t>(v)].emplace();
    const double dI = *at.peakCurrent_A * (1 - *at.continuity);
    item.Bac_T = *d.L_uH * dI / N1 / Ae * 0.5;
    item.specific_W_per_kg = specificCoreLoss(material, d.inputs->F, item.Bac_T);
    if (!item.specific_W_per_kg) {
      allKnown = false;
      continue;
    }
    item.coreLoss_W = *item.specific_W_per_kg * mass_kg;
    if (*item.coreLoss_W > worst) {
      worst = *item.coreLoss_W;
      check.worst = v;
    }
  }
  if (worst < 0) return {};
  check.worstLoss_W = worst;
  check.verdict = !allKnown || worst > kCoreLossGrowthAttention * check.classicLoss_W
                      ? Verdict::Attention
                      : Verdict::Ok;
  return check;
}

// ---- 3. temperature ---------------------------------------------------------------------------

// The copper loss at the temperature reached and the rise it gives, iterated as the design does.
template <typename Rule>
double iteratedRise(const Design& d, const ProximityCheck& prox, double Pcore, double S,
                    Rule rule, double* totalLoss) {
  const double tamax = d.inputs->tamax;
  double dT = 0, P = 0;
  for (int iteration = 0; iteration < kThermalIterations; ++iteration) {
    P = Pcore;
    for (int i = 0; i < 4; ++i) {
      const auto& p = prox.windings[static_cast<std::size_t>(i)];
      if (!p) continue;
      const WindingDesign& w = d.windings[static_cast<std::size_t>(i)];
      WindingData data;
      data.Irms = w.rmsCurrent_A.value_or(0);
      data.R = w.resistance_ohm.value_or(0);
      data.ratio = p->factor;
      P += copperLoss(data, tamax, dT);
    }
    dT = rule(P, S);
  }
  if (totalLoss) *totalLoss = P;
  return dT;
}

std::optional<TemperatureCheck> temperatureCheck(const Design& d,
                                                 const std::optional<ProximityCheck>& prox,
                                                 const std::optional<CoreLossCheck>& core,
                                                 const std::optional<LeakageCheck>& leakage) {
  if (!prox || !core || !present(d.coolingSurface_cm2) || !present(d.temperature_C)) return {};
  for (int i = 0; i < 4; ++i) {
    const auto& p = prox->windings[static_cast<std::size_t>(i)];
    const WindingDesign& w = d.windings[static_cast<std::size_t>(i)];
    if (p && (!present(w.rmsCurrent_A) || !present(w.resistance_ohm))) return {};
  }
  const double S = *d.coolingSurface_cm2;
  TemperatureCheck t;
  t.limit_C = d.inputs->tdmax;
  t.classicTemperature_C = *d.temperature_C;
  t.rise_K = iteratedRise(d, *prox, core->worstLoss_W, S, temperatureRise, &t.totalLoss_W);
  t.toroidRise_K = iteratedRise(
      d, *prox, core->worstLoss_W, S,
      [](double P, double A) { return std::pow(P * 1000 / A, kToroidRuleExponent); }, nullptr);
  t.temperature_C = d.inputs->tamax + t.rise_K;
  t.toroidTemperature_C = d.inputs->tamax + t.toroidRise_K;
  if (!std::isfinite(t.temperature_C) || !std::isfinite(t.toroidTemperature_C)) return {};
  if (!present(d.outerDiameter_mm) || !present(d.outerHeight_mm)) return {};
  toroidTemperature(d, *prox, *core, leakage ? &*leakage : nullptr, t);
  // The best estimate decides; the toroid rule on the same surface, an empirical fit of bare
  // cores, only asks for a look where it alone is over the limit.
  const auto& T = t.balanceTemperature_C;
  t.verdict = !T || *T > t.limit_C ? Verdict::Fails
              : *T > t.limit_C - kTemperatureMargin_K ||
                      t.woundRuleTemperature_C.value_or(0) > t.limit_C
                  ? Verdict::Attention
                  : Verdict::Ok;
  return t;
}

// ---- 4. leakage -------------------------------------------------------------------------------

struct WindingBuild {
  double meanTurn_mm = 0;
  double build_mm = 0;
};

std::optional<WindingBuild> windingBuild(const WindingDesign& w) {
  if (!w.laid || !present(w.length_m) || !present(w.turns) || !present(w.layers) ||
      *w.turns <= 0)
    return {};
  return WindingBuild{*w.length_m * 1000 / *w.turns, *w.layers * w.laid->pitch_mm};
}

// The classic leakage of the primary against the secondary's build. A primary wound in halves
// faces the secondary at two interfaces: each section's own ampere-turns drive a field over its
// own build and the share of the secondary's build that carries them back (the MMF crosses
// zero inside the secondary), and the two fields' energies add; equal halves give a quarter of
// the whole winding's (E. C. Snelling, "Soft Ferrites: Properties and Applications", 2nd ed.,
// 1988, on leakage and interleaving; Dowell 1966's portions).
double classicLeakage(const WindingDesign& p, double MLT, double lw, double primaryBuild,
                      double secondaryBuild) {
  const double N = *p.turns;
  if (p.sections.empty() || !p.laid)
    return leakageInductance(N, MLT, lw, primaryBuild, secondaryBuild, 0);
  double L = 0;
  for (const WindingSection& section : p.sections) {
    const double build = section.layers.value_or(0) * section.laid.pitch_mm;
    L += leakageInductance(section.turns, MLT, lw, build, secondaryBuild * section.turns / N, 0);
  }
  return L;
}

// The clamp loss of a leakage energy where the spike does not fit under the allowance: a clamp
// across the primary at Vc = Ur + allowance keeps the switch at its rating at Umax; it takes the
// leakage energy and, while the leakage current falls, Ur's share of it again.
double clampLoss(const Design& d, double energy_uJ, double allowance_V) {
  const double Vc = *d.reflectedVoltage_V + allowance_V;
  return energy_uJ * d.inputs->F / 1000 * Vc / allowance_V;
}

// The windings as layers for the leakage field: the primary, and the outputs with their load
// currents (they share the primary's ampere-turns in proportion).
std::optional<ToroidLeakage> toroidLeakageOf(const Design& d) {
  const WindingDesign& p = d.windings[kPrimary];
  if (!d.core || !p.laid || !present(p.strands)) return {};
  // The sections of a primary wound in halves lie on either side of the outputs; the MMF
  // diagram takes the layers where they are.
  WindingLayers primary;
  if (p.sections.empty()) primary = windingLayers(*p.laid, *p.strands);
  for (const WindingSection& section : p.sections) {
    const WindingLayers layers = windingLayers(section.laid, *p.strands);
    primary.insert(primary.end(), layers.begin(), layers.end());
  }
  std::vector<SecondaryWinding> outputs;
  for (int m = 1; m <= 3; ++m) {
    const WindingDesign& w = d.windings[static_cast<std::size_t>(m)];
    if (!w.laid || !present(w.strands)) continue;
    outputs.push_back({windingLayers(*w.laid, *w.strands),
                       d.inputs->I2[static_cast<std::size_t>(m - 1)]});
  }
  if (outputs.empty()) return {};
  return toroidLeakage({d.core->OD_mm, d.core->ID_mm, d.core->height_mm}, primary, outputs);
}

// The best estimate of item 4, and the commutation times it gives.
void toroidLeakageEstimate(const Design& d, LeakageCheck& c) {
  const std::optional<ToroidLeakage> leakage = toroidLeakageOf(d);
  const double L = leakage ? leakage->inductance_uH : c.leakage_uH;
  const double IpkMin = *d.at[kAtUmin].peakCurrent_A, IpkMax = *d.at[kAtUmax].peakCurrent_A;
  c.toroidLeakage_uH = L;
  c.toroidLeakageShare = L / *d.L_uH;
  c.toroidEnergy_uJ = 0.5 * L * IpkMin * IpkMin;
  c.toroidSpike_V = IpkMax * std::sqrt(L / c.nodeCapacitance_pF) * 1000;
  c.toroidFitsWithoutClamp = c.allowance_V > 0 && c.toroidSpike_V <= c.allowance_V;
  if (c.allowance_V > 0) {
    // The switch node's capacitance takes its share of the leakage's energy on the way up to
    // the clamp: the L–C swing from the reflected level rises by the allowance before the clamp
    // conducts, and only what is left of ½·Ls·Ipk² goes into it (the energy balance of the
    // clamp in C. Basso, Switch-Mode Power Supplies: SPICE Simulations and Practical Designs,
    // 2008, ch. 7; checked against ngspice on the shipped designs).
    const double toNode_uJ = 0.5 * c.nodeCapacitance_pF * c.allowance_V * c.allowance_V * 1e-6;
    c.toroidClampLoss_W = clampLoss(d, std::max(c.toroidEnergy_uJ - toNode_uJ, 0.0), c.allowance_V);
    c.toroidClampLossShare = *c.toroidClampLoss_W / *d.loadPower_W;
  }
  // At turn-off the leakage hands Ipk to the outputs with what the primary rises above the
  // reflected voltage across it: the clamp's allowance, or the spike where it stays below.
  const double rise = c.allowance_V > 0 ? std::min(c.toroidSpike_V, c.allowance_V)
                                        : c.toroidSpike_V;
  c.turnOffTime_us = commutationTime_us(L, IpkMin, rise).value_or(0);
  // At turn-on, with current left in the core, the bus and the reflected voltage in series take
  // k·Ipk back from the outputs.
  const double k = d.at[kAtUmin].continuity.value_or(0);
  const double Ue = supplyOf(*d.inputs).Ue;
  c.turnOnTime_us = k > 0 ? commutationTime_us(L, k * IpkMin, Ue + *d.reflectedVoltage_V).value_or(0)
                          : 0;
}

std::optional<LeakageCheck> leakageCheck(const Design& d, const CheckSettings& settings) {
  const std::optional<WindingBuild> primary = windingBuild(d.windings[kPrimary]);
  if (!primary || !d.core || !present(d.L_uH) || !present(d.spikeAllowance_V) ||
      !present(d.reflectedVoltage_V) || !present(d.loadPower_W) ||
      !present(d.at[kAtUmin].peakCurrent_A) || !present(d.at[kAtUmax].peakCurrent_A))
    return {};
  // The outputs together are the secondary: their builds add up, their mean turns average.
  double secondaryBuild = 0, secondaryTurnSum = 0;
  int outputs = 0;
  for (int m = 1; m <= 3; ++m) {
    const auto b = windingBuild(d.windings[static_cast<std::size_t>(m)]);
    if (!b) continue;
    secondaryBuild += b->build_mm;
    secondaryTurnSum += b->meanTurn_mm;
    ++outputs;
  }
  if (outputs == 0) return {};
  const double MLT = (primary->meanTurn_mm + secondaryTurnSum / outputs) / 2;
  LeakageCheck c;
  // The leakage field runs around the toroid between the windings; its length is taken as the
  // core's mean path. The layout lays the windings directly over each other: no gap.
  c.leakage_uH = classicLeakage(d.windings[kPrimary], MLT, d.core->pathLength_mm,
                                primary->build_mm, secondaryBuild);
  c.leakageShare = c.leakage_uH / *d.L_uH;
  const double IpkMin = *d.at[kAtUmin].peakCurrent_A, IpkMax = *d.at[kAtUmax].peakCurrent_A;
  c.energy_uJ = 0.5 * c.leakage_uH * IpkMin * IpkMin;
  c.nodeCapacitance_pF = settings.nodeCapacitance_pF;
  // ½·Llk·I² = ½·C·U²; √(µH/pF) = 1000 Ω.
  c.spike_V = IpkMax * std::sqrt(c.leakage_uH / c.nodeCapacitance_pF) * 1000;
  c.allowance_V = *d.spikeAllowance_V;
  c.fitsWithoutClamp = c.allowance_V > 0 && c.spike_V <= c.allowance_V;
  if (c.allowance_V > 0) {
    c.clampLoss_W = clampLoss(d, c.energy_uJ, c.allowance_V);
    c.clampLossShare = *c.clampLoss_W / *d.loadPower_W;
  }
  toroidLeakageEstimate(d, c);
  c.verdict = c.allowance_V <= 0 || c.toroidClampLossShare > kClampShareFails ? Verdict::Fails
              : c.toroidFitsWithoutClamp || c.toroidClampLossShare <= kClampShareAttention
                  ? Verdict::Ok
                  : Verdict::Attention;
  return c;
}

// ---- 5. copper constants ----------------------------------------------------------------------

std::optional<CopperConstantsCheck> copperCheck(const Design& d) {
  if (!present(d.temperature_C)) return {};
  const double T = *d.temperature_C;
  // Resistivity at T over the classic one at T; at 20 °C the resistivities alone.
  const double atT = kIecCopperResistivity * (1 + kIecCopperTemperatureCoefficient * (T - 20)) /
                     (kClassicCopperResistivity *
                      (1 + kClassicCopperTemperatureCoefficient * (T - 20)));
  const double at20 = kIecCopperResistivity / kClassicCopperResistivity;
  CopperConstantsCheck c;
  bool any = false;
  for (int i = 0; i < 4; ++i) {
    const WindingDesign& w = d.windings[static_cast<std::size_t>(i)];
    if (!present(w.resistance_ohm) || !present(w.copperLoss_W)) continue;
    any = true;
    WindingCopper& item = c.windings[static_cast<std::size_t>(i)].emplace();
    item.classicResistance_ohm = *w.resistance_ohm;
    item.resistance_ohm = *w.resistance_ohm * at20;
    item.classicCopperLoss_W = *w.copperLoss_W;
    item.copperLoss_W = *w.copperLoss_W * atT;
    c.classicCopperLoss_W += item.classicCopperLoss_W;
    c.copperLoss_W += item.copperLoss_W;
  }
  if (!any || !(c.classicCopperLoss_W > 0)) return {};
  c.difference_percent = (c.copperLoss_W / c.classicCopperLoss_W - 1) * 100;
  c.verdict = c.difference_percent > kCopperDifferenceAttention_percent ? Verdict::Attention
                                                                        : Verdict::Ok;
  return c;
}

// ---- 6. reinforced insulation -----------------------------------------------------------------

std::optional<InsulationCheck> insulationCheck(const Design& d) {
  if (d.inputs->setevoe != 1 || !d.core || d.layOrder.empty() || !present(d.fillFactor) ||
      !present(d.freeHoleDiameter_mm))
    return {};
  const double window_mm2 = d.core->windowArea_mm2;
  InsulationCheck c;
  c.fits = true;
  c.fillFactor = *d.fillFactor;
  c.classicFreeHoleDiameter_mm = d.freeHoleDiameter_mm;
  // Laid again in the same order from the same start as the design's layout.
  double Df0 = d.core->ID_mm;
  double l0 = d.core->OD_mm - d.core->ID_mm + 2 * d.core->height_mm;
  for (const LaidPlace& at : laidPlaces(d.layOrder)) {
    const int i = at.winding;
    const WindingDesign& w = d.windings[static_cast<std::size_t>(i)];
    const LaidWinding* laid = laidAt(w, at.section);
    if (!laid || !w.wireRow || !laid->fits) return {};
    Wire wire = kWireTable[static_cast<std::size_t>(*w.wireRow)];
    if (i != kPrimary) wire.di = wire.d + kTripleInsulationOnDiameter_mm;
    const long long turns = laid->wireTurns;
    c.outerDiameter_mm[static_cast<std::size_t>(i)] = wire.di;
    c.outerFill += static_cast<double>(turns) * kQuarterPi * wire.di * wire.di / window_mm2;
    c.classicOuterFill += static_cast<double>(turns) * kQuarterPi * laid->insulatedDiameter_mm *
                          laid->insulatedDiameter_mm / window_mm2;
    if (!c.fits) continue;
    const LayerFit fit = fitLayers(wire, Df0, l0, turns);
    if (static_cast<double>(turns) > static_cast<double>(fit.capacity)) {
      c.fits = false;
      continue;
    }
    const Placement place = placeTurns(fit, Df0, turns);
    const double layers =
        static_cast<double>(place.E) / fit.r[static_cast<std::size_t>(place.sLast)] +
        (place.sLast - 1);
    l0 = fit.l[static_cast<std::size_t>(place.sLast)] + 4 * fit.p;
    Df0 -= 2 * fit.p * layers;
  }
  if (c.fits) c.freeHoleDiameter_mm = Df0;
  c.verdict = !c.fits                           ? Verdict::Fails
              : c.outerFill > kOuterFillAttention ? Verdict::Attention
                                                  : Verdict::Ok;
  return c;
}

}  // namespace

std::string_view verdictKey(Verdict verdict) {
  switch (verdict) {
    case Verdict::Ok:
      return "ok";
    case Verdict::Attention:
      return "attention";
    case Verdict::Fails:
      return "fails";
  }
  return {};
}

double dowellFactor(double penetration, double layers) {
  const double D = penetration;
  const double proximity = 2 * (layers * layers - 1) / 3;
  if (D < kSmallPenetration) return 1 + (5 * layers * layers - 1) / 45 * D * D * D * D;
  if (D > kLargePenetration) return D * (1 + proximity);
  // One exponential and one sine/cosine pair give every term: the double angles from them.
  const double e = std::exp(D);
  const double sh = (e - 1 / e) / 2, ch = (e + 1 / e) / 2;
  const double sn = std::sin(D), cs = std::cos(D);
  const double skin = (2 * sh * ch + 2 * sn * cs) / (2 * sh * sh + 2 * sn * sn);
  const double prox = (sh - sn) / (ch + cs);
  return D * (skin + proximity * prox);
}

double pulseDc(const CurrentPulse& p) { return p.share * (p.start_A + p.end_A) / 2; }

double pulseRms(const CurrentPulse& p) {
  const double high = std::max(p.start_A, p.end_A), low = std::min(p.start_A, p.end_A);
  if (!(high > 0)) return 0;
  // The RMS of a ramp does not depend on its direction.
  return high * std::sqrt(p.share) * trapezoidRmsFactor(low / high);
}

double pulseHarmonicRms(const CurrentPulse& p, int n) {
  // c_n = 2·s·∫₀¹ (a + c·x)·e^{−jθx} dx over the pulse, θ = 2π·n·s.
  const double theta = 2 * kPi * n * p.share;
  const std::complex<double> u(0, -theta);
  const std::complex<double> eu = std::polar(1.0, -theta);
  const std::complex<double> flat = (eu - 1.0) / u;
  const std::complex<double> ramp = eu * (1.0 / u - 1.0 / (u * u)) + 1.0 / (u * u);
  const std::complex<double> c = 2 * p.share * (p.start_A * flat + (p.end_A - p.start_A) * ramp);
  return std::abs(c) / std::sqrt(2.0);
}

WaveformResistance waveformResistance(const CurrentPulse& pulse, double penetration,
                                      double layers) {
  WaveformResistance r;
  const double rms = pulseRms(pulse);
  const double whole = rms * rms;
  if (!(whole > 0)) return r;
  const double dc = pulseDc(pulse);
  double summed = dc * dc, loss = dc * dc;
  int n = 1;
  for (; n <= kMaxHarmonics; ++n) {
    const double In = pulseHarmonicRms(pulse, n);
    summed += In * In;
    loss += dowellFactor(penetration * std::sqrt(n), layers) * In * In;
    if (whole - summed < kHarmonicRestShare * whole) break;
  }
  r.harmonics = std::min(n, kMaxHarmonics);
  const double rest = std::max(0.0, whole - summed);
  loss += dowellFactor(penetration * std::sqrt(r.harmonics + 1), layers) * rest;
  r.factor = loss / whole;
  return r;
}

double roundWirePenetration(double d, double packing, double delta) {
  const double h = std::sqrt(kPi) / 2 * d;
  const double porosity = h / packing;
  return h * std::sqrt(porosity) / delta;
}

double leakageInductance(double N, double MLT, double b, double a1, double a2, double c) {
  return kMu0_uH_per_mm * N * N * MLT * (c + (a1 + a2) / 3) / b;
}

std::optional<Verdict> EngineeringCheck::verdict() const {
  std::optional<Verdict> v;
  const auto take = [&v](const auto& item) {
    if (item) v = v ? worse(*v, item->verdict) : item->verdict;
  };
  take(proximity);
  take(coreLoss);
  take(temperature);
  take(leakage);
  take(copper);
  take(insulation);
  return v;
}

EngineeringCheck checkDesign(const Design& design, const MaterialData& material,
                             const CheckSettings& settings) {
  EngineeringCheck check;
  if (!design.inputs || !(design.inputs->F > 0)) return check;
  // Only a finished design is judged: a computation that stopped on the way (a winding that does
  // not fit, say) would otherwise be judged on the few items it reached and read "в норме".
  if (!design.efficiency_percent) return check;
  // The leakage first: its commutation edges shape the currents of the proximity estimate.
  check.leakage = leakageCheck(design, settings);
  check.proximity = proximityCheck(design);
  if (check.proximity && check.leakage) toroidProximity(design, *check.leakage, *check.proximity);
  check.coreLoss = coreLossCheck(design, material);
  check.temperature =
      temperatureCheck(design, check.proximity, check.coreLoss, check.leakage);
  if (check.proximity) {
    // The windings at the temperature the balance reached; without one (thermal runaway), at
    // the limit the span reaches.
    const std::optional<double> T =
        check.temperature ? check.temperature->balanceTemperature_C : std::nullopt;
    settleProximity(design, T.value_or(factorSpan(design).limit_C), *check.proximity);
  }
  check.copper = copperCheck(design);
  check.insulation = insulationCheck(design);
  return check;
}

}  // namespace impulsor
