#include "design_steps.h"

#include <cmath>

#include "operating_point.h"
#include "wire_table.h"

namespace impulsor {

void takeCore(Computation& c) {
  DesignState& s = c.state;
  s.core = *c.core;
  s.stack = stackOf(s.core, s.in.stek);
  c.carry.coreTaken = true;
  c.design.core = stackOfCores(s.core, s.in.stek, s.stack);
}

void takePrimaryTurns(DesignState& s, Design& d, double N1, double n) {
  s.N1 = N1;
  s.windings[kPrimary].turns = N1;
  s.n = n;
  d.windings[kPrimary].turns = N1;
  d.turnsRatio = n;
}

void takeReflectedVoltage(DesignState& s, Design& d) {
  s.Umirror = reflectedVoltage(s.in, s.n);
  d.reflectedVoltage_V = s.Umirror;
  d.spikeAllowance_V = spikeAllowance(s.in, s.Umirror, s.supply.Umax);
}

void takeUminPoint(DesignState& s, Design& d, const UminPoint& p) {
  s.atUmin = p;
  s.k = p.k;
  s.Unas = p.Unas;
  if (s.in.rds == 1) d.transistorDrop_V = p.Unas;
}

void takeRefinement(DesignState& s, Design& d, const Refinement& r) {
  takeUminPoint(s, d, r.point);
  s.AL_eff = r.AL_eff;
  s.L = r.L;
  d.fieldPeak_Oe = r.H;
}

void takeFinalMagnetics(DesignState& s, Design& d, const MaterialData& material) {
  const FinalMagnetics f = finalMagneticValues(s, material);
  s.Bac = f.Bac;
  d.fieldMean_Oe = f.Havg;
  d.L0_uH = f.L0;
  d.Bac_T = f.Bac;
  d.fieldPeak_Oe = f.H;
  d.Bmax_T = f.Bmax;
  d.L_uH = s.L;
  d.permeabilityKept = f.kept;
}

void takeOperatingPoints(const DesignState& s, Design& d) {
  d.at[kAtUmin] = shownAtUmin(s.atUmin);
  d.peakCurrent_A = s.atUmin.Imax;
  const double F = s.in.F, Ein = s.balance.Ein;
  d.at[kAtUmax] = operatingPointAt(s.supply.Umax, F, Ein, s.Umirror, s.L, s.Unas);
  d.at[kAtUnom] = operatingPointAt(s.supply.Unom, F, Ein, s.Umirror, s.L, s.Unas);
}

bool takeCoreLoss(DesignState& s, Design& d, const MaterialData& material) {
  d.coreLoss_W.reset();
  const std::optional<CoreLoss> loss = coreLoss(material, s.in.F, s.Bac, s.stack.Ve);
  if (!loss) return false;
  s.Pcore = loss->Pcore;
  d.specificCoreLoss_W_per_kg = loss->Pv;
  d.coreLoss_W = loss->Pcore;
  return true;
}

double copperArea(const WindingData& w) { return w.strands * kWireTable[w.row].a * w.turns; }

void takePrimaryCurrent(DesignState& s, Design& d) {
  WindingData& w = s.windings[kPrimary];
  w.J = effectiveCurrentDensity(w.Irms, w.strands, w.row, w.ratio);
  WindingDesign& shown = d.windings[kPrimary];
  shown.currentDensity_A_per_mm2 = w.J;
  shown.rmsCurrent_A = w.Irms;
  shown.peakCurrent_A = s.atUmin.Imax;
  w.Acu = copperArea(w);
}

void takeOutputTurns(DesignState& s, const OutputTurns& turns) {
  for (int m = 2; m <= 3; ++m) {
    if (s.present(m)) s.windings[m].turns = turns.turns[static_cast<std::size_t>(m - 1)];
  }
  s.U2actual = turns.U2actual;
}

void takeOutputWinding(DesignState& s, int m, Design& d, const OutputCurrents& currents) {
  WindingData& w = s.windings[m];
  w.J = effectiveCurrentDensity(w.Irms, w.strands, w.row, w.ratio);
  w.Acu = copperArea(w);
  const std::size_t i = static_cast<std::size_t>(m - 1);
  WindingDesign& out = d.windings[static_cast<std::size_t>(m)];
  out.turns = w.turns;
  out.voltage_V = s.U2actual[i];
  out.reverseVoltage_V = reverseVoltage(w.turns, s.supply.Umax, s.N1, s.U2actual[i]);
  out.capacitorCurrent_A = currents.Icap;
  out.currentDensity_A_per_mm2 = w.J;
  out.rmsCurrent_A = w.Irms;
  out.peakCurrent_A = currents.I2pk;
}

double takeLoadPower(const DesignState& s, Design& d) {
  const double P = loadPower(s.in, s.U2actual);
  d.loadPower_W = P;
  return P;
}

namespace {

// The sections of a primary wound in halves, each with its own figures, and the first
// section's layout as the winding's own.
void takePrimarySections(const Layout& layout, double strands, WindingDesign& primary) {
  primary.sections.clear();
  for (const LaidResult& laid : layout.primarySections) {
    WindingSection& section = primary.sections.emplace_back();
    section.turns =
        strands > 0 ? std::round(static_cast<double>(laid.laid.wireTurns) / strands) : 0;
    section.laid = laid.laid;
    if (!laid.laid.fits) continue;
    section.layers = laid.layers;
    section.length_m = laid.length_m;
    section.resistance_ohm = laid.R;
  }
  if (!primary.sections.empty()) primary.laid = primary.sections.front().laid;
}

}  // namespace

void takeLayout(DesignState& s, Design& d, Carry& carry, const Layout& layout) {
  d.layOrder = layout.order;
  for (WindingData& w : s.windings) w.R = 0;
  for (std::size_t i = 0; i < 4; ++i) {
    const std::optional<LaidResult>& laid = layout.windings[i];
    if (!laid) continue;
    WindingDesign& shown = d.windings[i];
    shown.laid = laid->laid;
    if (!laid->laid.fits) continue;
    WindingData& w = s.windings[i];
    w.layers = laid->layers;
    w.length_m = laid->length_m;
    w.R = laid->R;
    if (i != kPrimary) shown.layers = w.layers;
    shown.length_m = w.length_m;
    shown.resistance_ohm = w.R;
    if (i == kPrimary) carry.lastPrimaryResistance_ohm = w.R;
  }
  takePrimarySections(layout, s.windings[kPrimary].strands, d.windings[kPrimary]);
  if (layout.failed != 0) return;
  d.windings[kPrimary].layers = s.windings[kPrimary].layers;
  d.freeHoleDiameter_mm = layout.freeHole;
}

Thermal takeThermal(const DesignState& s, Design& d, const Layout& layout) {
  const Thermal t = thermalIteration(s.windings, s.Pcore, layout.S, s.in.tamax, s.plainEvaluation);
  d.copperLoss_W = t.Pcu;
  d.windings[kPrimary].copperLoss_W = t.loss[kPrimary];
  for (int m = 1; m <= 3; ++m) {
    if (!s.present(m)) continue;
    const std::size_t i = static_cast<std::size_t>(m);
    d.windings[i].racRdc = s.windings[i].ratio;
    d.windings[i].copperLoss_W = t.loss[i];
  }
  d.totalLoss_W = t.Ploss;
  d.temperatureRise_K = t.dT;
  d.temperature_C = t.T;
  d.outerDiameter_mm = layout.Dout;
  d.outerHeight_mm = layout.hout;
  d.coolingSurface_cm2 = layout.S;
  return t;
}

std::optional<Status> layOutWindings(Computation& c, double Pload, bool losses) {
  DesignState& s = c.state;
  Design& d = c.design;
  c.show();
  const Layout layout = layoutWindings(s);
  takeLayout(s, d, c.carry, layout);
  if (!losses && layout.failed == 0) {
    c.show();
    return std::nullopt;
  }
  // The losses and temperature are shown with the layout they follow from.
  const std::optional<Thermal> thermal =
      layout.failed == 0 ? std::optional(takeThermal(s, d, layout)) : std::nullopt;
  c.show();
  // The layout's codes are the statuses of the winding that does not fit.
  if (!thermal) return static_cast<Status>(layout.failed);
  d.efficiency_percent = efficiency(Pload, thermal->Ploss);
  d.fillFactor = windowFillFactor(s.windings, s.core.Wa);
  return std::nullopt;
}

}  // namespace impulsor
