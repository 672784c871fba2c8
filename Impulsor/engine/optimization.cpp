#include "optimization.h"

#include <cmath>

#include "automatic_design.h"
#include "core_loss.h"
#include "magnetics.h"
#include "messages.h"
#include "number_format.h"
#include "operating_point.h"
#include "output_windings.h"
#include "winding_layout.h"
#include "wire_table.h"

namespace impulsor {

namespace {

constexpr const char* kReplacedMessages[4] = {
    msg::kPrimaryDiameterReplaced, msg::kOutput1DiameterReplaced, msg::kOutput2DiameterReplaced,
    msg::kOutput3DiameterReplaced};

std::string replacementMessage(int winding, double entered, double standard) {
  std::string text = kReplacedMessages[winding];
  for (const double value : {entered, standard}) {
    const auto at = text.find("%.3f");
    text.replace(at, 4, formatFixed(value, 3));
  }
  return text;
}

// The entered diameter replaced by a standard one (with a message when it differs).
void takeWire(DesignContext& c, int winding) {
  DesignState& s = c.state;
  WindingData& w = s.windings[winding];
  const double entered = std::min(s.in.d[winding], kLargestDiameter);
  w.row = snapToStandardWire(entered);
  const double d = kWireTable[w.row].d;
  if (d != entered) tell(c, replacementMessage(winding, entered, d));
  c.design.windings[static_cast<std::size_t>(winding)].wireRow = w.row;
  c.design.lastWireRows[static_cast<std::size_t>(winding)] = w.row;
  c.design.windings[static_cast<std::size_t>(winding)].bareDiameter_mm = d;
  w.ratio = racRdcRatio(d, s.delta);
  w.strands = s.in.strands[winding];
}

void clearResults(DesignContext& c) {
  DesignState& s = c.state;
  Design& r = c.design;
  r.startPass();
  r.kind = DesignKind::Optimization;
  r.windings[kPrimary].turns = s.in.w11;
  r.windings[kPrimary].turnsText = c.inputs.w11;
  r.windings[kPrimary].strands = s.in.strands[0];
  r.windings[kPrimary].strandsText = c.inputs.n11;
  if (s.present(1)) {
    r.windings[kOutput1].strands = s.in.strands[1];
    r.windings[kOutput1].strandsText = c.inputs.n21;
  }
  for (WindingData& w : s.windings) w.turns = w.Acu = 0;
  s.U2actual = {0, 0, 0};
}

// Output turns from the entered primary turns, before any magnetic computation.
void turnsFromPrimary(DesignContext& c) {
  DesignState& s = c.state;
  Design& r = c.design;
  const double base = s.in.U2[0] + s.in.Ud[0];
  s.N1 = s.in.w11;
  s.windings[kPrimary].turns = s.N1;
  s.n = s.Umirror / base;
  double& Ns1 = s.windings[kOutput1].turns;
  Ns1 = ceilTurns(s.N1 / s.n);
  s.n = s.N1 / Ns1;
  r.turnsRatio = s.n;
  reflectedVoltage(s, r);
  s.U2actual[0] = s.in.U2[0];
  if (s.present(1)) {
    WindingDesign& out = r.windings[kOutput1];
    out.turns = Ns1;
    out.voltage_V = s.U2actual[0];
    out.reverseVoltage_V = reverseVoltage(s, 1);
  }
  outputTurns(s);
  const std::string* strands[3] = {nullptr, &c.inputs.n22, &c.inputs.n23};
  for (int m = 2; m <= 3; ++m) {
    if (!s.present(m)) continue;
    const int i = m - 1;
    WindingDesign& out = r.windings[static_cast<std::size_t>(m)];
    out.turns = s.windings[m].turns;
    out.voltage_V = s.U2actual[i];
    out.reverseVoltage_V = reverseVoltage(s, m);
    out.strands = s.in.strands[m];
    out.strandsText = *strands[i];
  }
  s.U2est = s.U2actual;
}

void stopForDrop(DesignContext& c) {
  c.design.transistorDrop_V = c.state.Unas;
  show(c);
  tell(c, msg::kTransistorDrop);
}

// Ten iterations with the entered turns; false when the field exceeds the series' limit.
bool refineWithFieldLimit(DesignContext& c) {
  DesignState& s = c.state;
  for (int iteration = 0; iteration < 10; ++iteration) {
    operatingPointAtUmin(s, c.design);
    s.H = fieldStrength(s.Imax, s.N1, s.core.le);
    c.design.fieldPeak_Oe = s.H;
    if (c.material.Hmax < s.H) {
      tell(c, msg::kFieldTooHigh);
      show(c);
      return false;
    }
    updateInductance(s, c.material, s.H);
  }
  return true;
}

void windingResults(DesignContext& c) {
  DesignState& s = c.state;
  WindingData& p = s.windings[kPrimary];
  p.Irms = s.Irms_p;
  p.J = effectiveCurrentDensity(p.Irms, p.strands, p.row, p.ratio);
  c.design.windings[kPrimary].currentDensity_A_per_mm2 = p.J;
  c.design.windings[kPrimary].rmsCurrent_A = p.Irms;
  c.design.windings[kPrimary].peakCurrent_A = s.Imax;
  p.Acu = kWireTable[p.row].a * p.strands * s.N1;
  for (int m = 1; m <= 3; ++m) {
    if (!s.present(m)) continue;
    outputCurrents(s, m);
    outputWinding(s, m, c.design);
  }
}

}  // namespace

void runOptimization(DesignContext& c) {
  c.design.overLimits = {};
  const std::optional<ParsedInputs> parsed = parseAndCheckInputs(c, Computation::Optimization);
  if (!parsed) return;
  DesignState& s = c.state;
  Design& r = c.design;
  s.in = *parsed;
  clearResults(c);
  s.delta = skinDepth(s.in.F);
  s.flux.reset();
  r.writesStandardDiameters = true;
  takeWire(c, kPrimary);
  r.windings[kPrimary].racRdc = s.windings[kPrimary].ratio;
  for (int m = 1; m <= 3; ++m) {
    if (s.present(m)) takeWire(c, m);
  }
  takeCore(s, *c.core, r);
  prepareSupply(s, /*fetDropFromZero=*/false);
  // In Rds mode the Unas text holds the drop of the previous design; a text that cannot be a
  // drop (typed into the disabled field of a design file, say) starts from no drop.
  if (s.in.rds == 1 && !(s.Unas >= 0 && s.Unas <= 1e5)) s.Unas = 0;
  s.Umirror = s.in.Umirror;
  s.k = s.in.continuity;
  turnsFromPrimary(c);

  energyBalance(s);
  if (designInductanceLoop(s)) return stopForDrop(c);
  r.Lmax_uH = r.lastLmax_uH = s.Lmax;
  startMagnetics(s, c.material);
  s.L = s.AL_eff * (s.N1 * s.N1);
  if (!refineWithFieldLimit(c)) return;
  if (s.Ulim < s.Unas) return stopForDrop(c);

  finalMagneticValues(s, c.material, r);
  finishUminResults(s, r);
  operatingPointsAtUmaxUnom(s, r);
  if (!coreLoss(s, c.material, r)) {
    show(c);
    tell(c, msg::kNoLossData);
    return;
  }
  windingResults(c);
  loadPower(s, r);

  show(c);
  const int layout = layoutWindings(s, r);
  show(c);
  if (layout != 0) {
    tell(c, statusMessage(static_cast<Status>(layout)));
    return;
  }
  efficiencyResult(s, r);
  s.fill = windowFillFactor(s);
  r.fillFactor = s.fill;
  show(c);
  r.overLimits = overLimits(s, r);
}

SpunWire wireForDiameterSpin(const DesignState& s, int winding, int row) {
  // Before any design there is no current or skin depth to size the strands for.
  const bool known = s.delta > 0 && s.in.j > 0 && std::isfinite(s.windings[winding].Irms);
  const double strands =
      known ? strandsForDiameter(s.windings[winding].Irms, s.in.j, row, s.delta) : 1.0;
  return {kWireTable[row].d, strands};
}

}  // namespace impulsor
