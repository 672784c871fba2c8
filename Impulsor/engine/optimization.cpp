#include "optimization.h"

#include <cmath>

#include "automatic_design.h"
#include "core_loss.h"
#include "design_steps.h"
#include "magnetics.h"
#include "messages.h"
#include "operating_point.h"
#include "output_windings.h"
#include "winding_layout.h"
#include "wire_table.h"

namespace impulsor {

namespace {

// The entered diameter replaced by a standard one (with a message when it differs).
void takeWire(DesignContext& c, int winding) {
  DesignState& s = c.state;
  WindingData& w = s.windings[winding];
  const double entered = std::min(s.in.d[winding], kLargestDiameter);
  w.row = snapToStandardWire(entered);
  const double d = kWireTable[w.row].d;
  if (d != entered) {
    c.design.events.push_back(DesignEvent::replaced({winding, entered, d}));
  }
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
  const double Ns1 = ceilTurns(s.N1 / (s.Umirror / base));
  s.windings[kOutput1].turns = Ns1;
  s.n = s.N1 / Ns1;
  r.turnsRatio = s.n;
  takeReflectedVoltage(s, r);
  takeOutputTurns(s, outputTurns(s.in, Ns1));
  const std::string* strands[3] = {nullptr, &c.inputs.n22, &c.inputs.n23};
  for (int m = 1; m <= 3; ++m) {
    if (!s.present(m)) continue;
    const std::size_t i = static_cast<std::size_t>(m - 1);
    WindingDesign& out = r.windings[static_cast<std::size_t>(m)];
    out.turns = s.windings[m].turns;
    out.voltage_V = s.U2actual[i];
    out.reverseVoltage_V = reverseVoltage(out.turns.value(), s.supply.Umax, s.N1, s.U2actual[i]);
    if (m == 1) continue;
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

// Ten refinement steps with the entered turns; false when the field exceeds the series' limit.
bool refineWithFieldLimit(DesignContext& c) {
  DesignState& s = c.state;
  for (int iteration = 0; iteration < 10; ++iteration) {
    const Refinement step = refineStep(s, c.material, s.L, s.Unas);
    takeUminPoint(s, c.design, step.point);
    c.design.fieldPeak_Oe = step.H;
    if (c.material.Hmax < step.H) {
      tell(c, msg::kFieldTooHigh);
      show(c);
      return false;
    }
    s.AL_eff = step.AL_eff;
    s.L = step.L;
  }
  return true;
}

void windingResults(DesignContext& c) {
  DesignState& s = c.state;
  s.windings[kPrimary].Irms = primaryRmsCurrent(s.atUmin);
  takePrimaryCurrent(s, c.design);
  for (int m = 1; m <= 3; ++m) {
    if (!s.present(m)) continue;
    const OutputCurrents currents = outputCurrents(s.in.I2[m - 1], s.atUmin.D, s.atUmin.k);
    s.windings[m].Irms = currents.Irms;
    takeOutputWinding(s, m, c.design, currents);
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
  s.supply = supplyOf(s.in);
  s.Unas = startingDrop(s.in, /*fetDropFromZero=*/false);
  // In Rds mode the Unas text holds the drop of the previous design; a text that cannot be a
  // drop (typed into the disabled field of a design file, say) starts from no drop.
  if (s.in.rds == 1 && !(s.Unas >= 0 && s.Unas <= 1e5)) s.Unas = 0;
  s.Umirror = s.in.Umirror;
  s.k = s.in.continuity;
  turnsFromPrimary(c);

  s.balance = energyBalance(s.in, s.U2est, s.Umirror, s.supply);
  const DesignInductance inductance =
      designInductance(s.in, s.supply, s.balance, s.Umirror, s.k, s.Unas);
  s.Unas = inductance.Unas;
  if (inductance.dropTooHigh) return stopForDrop(c);
  s.Lmax = inductance.Lmax;
  s.Ipk = inductance.Ipk;
  r.Lmax_uH = r.lastLmax_uH = s.Lmax;
  s.flux.build(c.material, s.stack.mui, s.in.F, s.plainEvaluation);
  s.AL_eff = inductanceFactor(s.stack.mui, s.stack.Ae_s, s.core.le);
  s.L = inductance_uH(s.AL_eff, s.N1);
  if (!refineWithFieldLimit(c)) return;
  if (s.balance.Ulim < s.Unas) return stopForDrop(c);

  takeFinalMagnetics(s, r, c.material);
  takeOperatingPoints(s, r);
  if (!takeCoreLoss(s, r, c.material)) {
    show(c);
    tell(c, msg::kNoLossData);
    return;
  }
  windingResults(c);
  const double Pload = takeLoadPower(s, r);

  if (const std::optional<Status> doesNotFit = layOutWindings(c, Pload)) {
    tell(c, statusMessage(*doesNotFit));
    return;
  }
  show(c);
  r.overLimits = overLimits(s.in, r);
}

SpunWire wireForDiameterSpin(const DesignState& s, int winding, int row) {
  // Before any design there is no current or skin depth to size the strands for.
  const bool known = s.delta > 0 && s.in.j > 0 && std::isfinite(s.windings[winding].Irms);
  const double strands =
      known ? strandsForDiameter(s.windings[winding].Irms, s.in.j, row, s.delta) : 1.0;
  return {kWireTable[row].d, strands};
}

}  // namespace impulsor
