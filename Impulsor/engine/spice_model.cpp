#include "spice_model.h"

#include <algorithm>
#include <cmath>

#include "core_loss.h"
#include "magnetics.h"
#include "operating_point.h"
#include "permeability.h"

namespace impulsor {

namespace {

// The ladder's corner against the switching frequency: below it, so that at F the ladder is
// nearly a resistor and adds little to the leakage.
constexpr double kLadderCornerShare = 1.0 / 3;
// The nonlinear inductance: field strengths up to this many times the design's peak field, in
// this many steps, the design's own peak field among them.
constexpr double kCurveReach = 10;
constexpr int kCurveSteps = 120;
constexpr int kBenchCycles = 300, kMeasuredCycles = 20, kStepsPerCycle = 400;
constexpr double kLeastClampLoss_W = 0.01;

// The flux linkage of the primary at a field strength: L(H)·i, with the design's L(H) =
// AL(µi·µr(H, F))·N1².
MagnetizingPoint pointAt(const Design& d, const MaterialData& material, double H_Oe) {
  const StackOfCores& core = *d.core;
  const double N1 = *d.windings[kPrimary].turns;
  const double current_A = ampereTurns(H_Oe, core.pathLength_mm) / N1;
  const double mu = core.initialPermeability * relativePermeability(material, H_Oe, d.inputs->F);
  const double L_uH =
      inductance_uH(inductanceFactor(mu, core.crossSection_mm2, core.pathLength_mm), N1);
  return {current_A, L_uH * 1e-6 * current_A};
}

std::vector<MagnetizingPoint> magnetizingCurve(const Design& d, const MaterialData& material) {
  const double Hpeak = *d.fieldPeak_Oe;
  std::vector<MagnetizingPoint> curve{{0, 0}};
  // Finer near zero, where L0 is read, and up to the peak field; coarser beyond.
  for (int step = 1; step <= kCurveSteps; ++step) {
    const double share = static_cast<double>(step) / kCurveSteps;
    const double H = Hpeak * kCurveReach * share * share;
    curve.push_back(pointAt(d, material, H));
  }
  curve.push_back(pointAt(d, material, Hpeak));
  std::sort(curve.begin(), curve.end(), [](const MagnetizingPoint& a, const MagnetizingPoint& b) {
    return a.current_A < b.current_A;
  });
  // A table the simulator interpolates needs both columns strictly rising.
  std::vector<MagnetizingPoint> rising{curve.front()};
  for (const MagnetizingPoint& p : curve) {
    if (p.current_A > rising.back().current_A && p.fluxLinkage_Vs > rising.back().fluxLinkage_Vs)
      rising.push_back(p);
  }
  return rising;
}

// The flux linkage of the curve at a current, between its points linearly, as the simulator reads
// the table.
double fluxAt(const std::vector<MagnetizingPoint>& curve, double current_A) {
  for (std::size_t i = 1; i < curve.size(); ++i) {
    if (current_A <= curve[i].current_A) {
      const MagnetizingPoint& a = curve[i - 1];
      const MagnetizingPoint& b = curve[i];
      return a.fluxLinkage_Vs + (b.fluxLinkage_Vs - a.fluxLinkage_Vs) *
                                    (current_A - a.current_A) / (b.current_A - a.current_A);
    }
  }
  return curve.back().fluxLinkage_Vs;
}

SpiceWinding windingOf(const Design& d, const EngineeringCheck& check, int w) {
  const WindingDesign& winding = d.windings[static_cast<std::size_t>(w)];
  SpiceWinding s;
  s.winding = w;
  s.turns = *winding.turns;
  s.resistance_ohm = *winding.resistance_ohm * copperResistanceFactor(*d.temperature_C);
  const auto& proximity =
      check.proximity ? check.proximity->windings[static_cast<std::size_t>(w)] : std::nullopt;
  s.effectiveRacRdc = proximity ? std::max(proximity->toroidFactor, 1.0) : 1.0;
  if (s.effectiveRacRdc > 1) {
    // R2 with L2 across it: Re Z = R2·x²/(1 + x²) at x = ωL2/R2 = 1/kLadderCornerShare.
    const double x = 1 / kLadderCornerShare;
    s.ladderResistance_ohm = (s.effectiveRacRdc - 1) * s.resistance_ohm * (1 + x * x) / (x * x);
    s.ladderInductance_H = x * s.ladderResistance_ohm / (2 * kPi * d.inputs->F * 1000);
  }
  return s;
}

}  // namespace

SpiceExport spiceExport(const Design& d, const EngineeringCheck& check,
                        const MaterialData& material, const CheckSettings& settings) {
  SpiceExport e;
  const WindingDesign& primary = d.windings[kPrimary];
  if (!d.core || !d.inputs || !d.efficiency_percent || !present(d.L_uH) || !present(d.L0_uH) ||
      !present(d.fieldPeak_Oe) || !present(primary.turns) || !present(primary.resistance_ohm) ||
      !present(d.temperature_C) || !present(d.coreLoss_W) || !present(d.reflectedVoltage_V) ||
      !present(d.spikeAllowance_V)) {
    e.refusal = SpiceRefusal::NoDesign;
    return e;
  }
  if (!check.leakage || !(check.leakage->toroidLeakage_uH > 0)) {
    e.refusal = SpiceRefusal::NoLeakage;
    return e;
  }
  const ParsedInputs& in = *d.inputs;
  SpiceTransformer& t = e.transformer;
  t.coreName = d.core->name;
  t.stack = d.core->count;
  t.frequency_Hz = in.F * 1000;
  t.temperature_C = *d.temperature_C;
  for (int w = 0; w < 4; ++w) {
    const WindingDesign& winding = d.windings[static_cast<std::size_t>(w)];
    if (w > kPrimary && (!present(winding.turns) || !present(winding.voltage_V))) continue;
    if (!present(winding.resistance_ohm)) {
      e.refusal = SpiceRefusal::NoDesign;
      return e;
    }
    t.windings.push_back(windingOf(d, check, w));
  }
  t.leakage_H = check.leakage->toroidLeakage_uH * 1e-6;
  t.inductance_H = *d.L_uH * 1e-6;
  t.inductanceAtZero_H = *d.L0_uH * 1e-6;
  t.biasCurrent_A = *d.peakCurrent_A;
  t.magnetizing = magnetizingCurve(d, material);

  // The primary's voltage at Umin: the bus less the switch's drop while it conducts, the
  // reflected voltage while the outputs do.
  const Supply supply = supplyOf(in);
  const OperatingPointAt& atUmin = d.at[kAtUmin];
  const double D = atUmin.duty.value_or(0);
  // A bipolar switch's drop is the engineer's Uнас.; a field-effect one's the design computes.
  const double drop = present(d.transistorDrop_V) ? *d.transistorDrop_V : in.Unas;
  const double on = supply.Ue - drop, off = *d.reflectedVoltage_V;
  const double meanSquare_V2 = D * on * on + (1 - D) * off * off;
  t.coreLoss_W = *d.coreLoss_W;
  t.coreLossResistance_ohm = t.coreLoss_W > 0 ? meanSquare_V2 / t.coreLoss_W : 0;

  SpiceBench& b = e.bench;
  b.frequency_Hz = t.frequency_Hz;
  const std::array<double, 3> bus = {supply.Ue, supply.Unom, supply.Umax};
  for (std::size_t p = 0; p < 3; ++p) {
    const OperatingPointAt& at = d.at[p];
    const double valley_A = at.peakCurrent_A.value_or(0) * at.continuity.value_or(0);
    b.points[p] = {bus[p], at.duty.value_or(0), fluxAt(t.magnetizing, valley_A)};
  }
  if (in.rds == 1) {
    b.switchResistance_ohm = in.Rds;
  } else {
    b.saturationVoltage_V = drop;
  }
  b.clampVoltage_V = *d.reflectedVoltage_V + *d.spikeAllowance_V;
  const std::optional<double>& clampLoss = check.leakage->toroidClampLoss_W;
  // A clamp the check expects no energy in still gets a resistor: the load of a few milliwatts.
  const double expected_W = clampLoss && *clampLoss > 0 ? *clampLoss : kLeastClampLoss_W;
  b.clampResistance_ohm = b.clampVoltage_V * b.clampVoltage_V / expected_W;
  // Its voltage moves by a hundredth over a period when the clamp takes the expected power.
  b.clampCapacitance_F = expected_W / b.frequency_Hz / (0.01 * b.clampVoltage_V * b.clampVoltage_V);
  b.nodeCapacitance_F = settings.nodeCapacitance_pF * 1e-12;
  const double period_s = 1 / b.frequency_Hz;
  for (const SpiceWinding& w : t.windings) {
    if (w.winding == kPrimary) continue;
    const WindingDesign& winding = d.windings[static_cast<std::size_t>(w.winding)];
    BenchOutput o;
    o.winding = w.winding;
    o.voltage_V = *winding.voltage_V;
    o.current_A = in.I2[static_cast<std::size_t>(w.winding - 1)];
    o.diodeDrop_V = in.Ud[static_cast<std::size_t>(w.winding - 1)];
    o.load_ohm = o.voltage_V / o.current_A;
    o.capacitance_F = o.current_A * period_s / (kBenchRipple * o.voltage_V);
    b.outputs.push_back(o);
  }
  b.cycles = kBenchCycles;
  b.measuredCycles = kMeasuredCycles;
  b.stepsPerCycle = kStepsPerCycle;
  return e;
}

}  // namespace impulsor
