#include "optimization.h"

#include <cmath>

#include "automatic_design.h"
#include "core_loss.h"
#include "design_run.h"
#include "design_steps.h"
#include "magnetics.h"
#include "operating_point.h"
#include "output_windings.h"
#include "winding_layout.h"
#include "wire_table.h"

namespace impulsor {

namespace {

// The entered diameter replaced by a standard one (with a message when it differs).
void takeWire(Computation& c, int winding) {
  DesignState& s = c.state;
  WindingData& w = s.windings[winding];
  const double entered = std::min(s.in.d[winding], kLargestDiameter);
  w.row = snapToStandardWire(entered);
  const double d = kWireTable[w.row].d;
  if (d != entered) {
    c.events.push_back(DesignEvent::replaced({winding, entered, d}));
  }
  c.design.windings[static_cast<std::size_t>(winding)].wireRow = w.row;
  c.carry.wireRows[static_cast<std::size_t>(winding)] = w.row;
  c.design.windings[static_cast<std::size_t>(winding)].bareDiameter_mm = d;
  w.ratio = racRdcRatio(d, s.delta);
  w.strands = s.in.strands[winding];
}

void clearResults(Computation& c) {
  DesignState& s = c.state;
  Design& r = c.design;
  c.startPass();
  r.kind = DesignKind::Optimization;
  r.windings[kPrimary].turns = s.in.w11;
  r.windings[kPrimary].strands = s.in.strands[0];
  if (s.present(1)) r.windings[kOutput1].strands = s.in.strands[1];
  for (WindingData& w : s.windings) w.turns = w.Acu = 0;
  s.U2actual = {0, 0, 0};
}

// Output turns from the entered primary turns, before any magnetic computation.
void turnsFromPrimary(Computation& c) {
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
  for (int m = 1; m <= 3; ++m) {
    if (!s.present(m)) continue;
    const std::size_t i = static_cast<std::size_t>(m - 1);
    WindingDesign& out = r.windings[static_cast<std::size_t>(m)];
    out.turns = s.windings[m].turns;
    out.voltage_V = s.U2actual[i];
    out.reverseVoltage_V = reverseVoltage(out.turns.value(), s.supply.Umax, s.N1, s.U2actual[i]);
    if (m == 1) continue;
    out.strands = s.in.strands[m];
  }
  s.U2est = s.U2actual;
}

void stopForDrop(Computation& c) {
  c.design.transistorDrop_V = c.state.Unas;
  c.show();
  c.tell(Notice::TransistorDrop);
}

// Ten refinement steps with the entered turns; false when the field exceeds the series' limit.
bool refineWithFieldLimit(Computation& c) {
  DesignState& s = c.state;
  for (int iteration = 0; iteration < 10; ++iteration) {
    const double fromL = s.L, fromUnas = s.Unas;
    const Refinement step = refineStep(s, s.L, s.Unas);
    takeUminPoint(s, c.design, step.point);
    c.design.fieldPeak_Oe = step.H;
    if (c.material.Hmax < step.H) {
      c.tell(Notice::FieldTooHigh);
      c.show();
      return false;
    }
    s.AL_eff = step.AL_eff;
    s.L = step.L;
    // A step that returns its own inductance and drop: every later step gives the same.
    if (s.L == fromL && s.Unas == fromUnas && !s.plainEvaluation) break;
  }
  return true;
}

void windingResults(Computation& c) {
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

void runOptimization(Computation& c) {
  DesignState& s = c.state;
  Design& r = c.design;
  s.in = *r.inputs;
  s.mur = PermeabilityAt(c.material, s.in.F, s.plainEvaluation);
  clearResults(c);
  s.delta = skinDepth(s.in.F);
  s.flux.reset();
  c.carry.writesStandardDiameters = true;
  takeWire(c, kPrimary);
  r.windings[kPrimary].racRdc = s.windings[kPrimary].ratio;
  for (int m = 1; m <= 3; ++m) {
    if (s.present(m)) takeWire(c, m);
  }
  takeCore(c);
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
      designInductance(s.in, s.supply, s.balance, s.Umirror, s.k, s.Unas,
                       s.plainEvaluation);
  s.Unas = inductance.Unas;
  if (inductance.dropTooHigh) return stopForDrop(c);
  s.Lmax = inductance.Lmax;
  s.Ipk = inductance.Ipk;
  r.Lmax_uH = c.carry.lastLmax_uH = s.Lmax;
  s.flux.build(c.material, s.stack.mui, s.in.F, s.plainEvaluation);
  s.AL_eff = inductanceFactor(s.stack.mui, s.stack.Ae_s, s.core.le);
  s.L = inductance_uH(s.AL_eff, s.N1);
  if (!refineWithFieldLimit(c)) return;
  if (s.balance.Ulim < s.Unas) return stopForDrop(c);

  takeFinalMagnetics(s, r, c.material);
  takeOperatingPoints(s, r);
  if (!takeCoreLoss(s, r, c.material)) {
    c.show();
    c.tell(Notice::NoLossData);
    return;
  }
  windingResults(c);
  const double Pload = takeLoadPower(s, r);

  if (const std::optional<Status> doesNotFit = layOutWindings(c, Pload)) {
    c.tell(*statusNotice(*doesNotFit));
    return;
  }
  c.show();
  r.overLimits = overLimits(s.in, r);
}

SpunWire wireForDiameterSpin(const Carry& carry, int winding, int row) {
  // Before any design there is no current or skin depth to size the strands for.
  const double Irms = carry.rmsCurrent_A[static_cast<std::size_t>(winding)];
  const double j = carry.currentDensity_A_per_mm2, delta = carry.skinDepth_mm;
  const bool known = delta > 0 && j > 0 && std::isfinite(Irms);
  const double strands = known ? strandsForDiameter(Irms, j, row, delta) : 1.0;
  return {kWireTable[row].d, strands};
}

}  // namespace impulsor
