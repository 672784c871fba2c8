#include "automatic_design.h"

#include <algorithm>

#include "core_loss.h"
#include "design_steps.h"
#include "magnetics.h"
#include "operating_point.h"
#include "output_windings.h"
#include "winding_layout.h"
#include "wire_table.h"

namespace impulsor {

std::optional<Notice> statusNotice(Status status) {
  switch (status) {
    case Status::PrimaryDoesNotFit:
      return Notice::PrimaryDoesNotFit;
    case Status::Output1DoesNotFit:
      return Notice::Output1DoesNotFit;
    case Status::Output2DoesNotFit:
      return Notice::Output2DoesNotFit;
    case Status::Output3DoesNotFit:
      return Notice::Output3DoesNotFit;
    case Status::TransistorDrop:
      return Notice::TransistorDrop;
    case Status::FieldTooHigh:
      return Notice::FieldTooHigh;
    case Status::NoSecondaryTurn:
      return Notice::NoSecondaryTurn;
    case Status::NoPrimaryTurn:
      return Notice::NoPrimaryTurn;
    case Status::NoLossData:
      return Notice::NoLossData;
    default:
      return std::nullopt;
  }
}

Computation::Computation(const DesignRequest& request, const MaterialData& material,
                         const Carry& carryIn)
    : carry(carryIn), material(material), keepScreens(request.keepScreens) {
  design.kind = request.kind;
  design.inputs = request.inputs;
  events.reserve(16);
  // What the window takes from a computation is its own; what the spins size strands with stays
  // until this computation reaches it.
  carry.coreTaken = false;
  carry.coreIndex.reset();
  carry.wireRows = {};
  carry.writesWindingFields = false;
  carry.writesStandardDiameters = false;
  state.plainEvaluation = request.plainEvaluation;
  state.delta = carry.skinDepth_mm;
  state.in.j = carry.currentDensity_A_per_mm2;
  for (std::size_t w = 0; w < 4; ++w) state.windings[w].Irms = carry.rmsCurrent_A[w];
}

DesignRun Computation::finish(std::optional<Status> status) {
  carry.skinDepth_mm = state.delta;
  carry.currentDensity_A_per_mm2 = state.in.j;
  for (std::size_t w = 0; w < 4; ++w) carry.rmsCurrent_A[w] = state.windings[w].Irms;
  return DesignRun{std::move(design), std::move(carry), std::move(events), status};
}

namespace {

// The wire and strands for a winding's required copper area, written where the optimization
// starts from them.
void chooseWindingWire(Computation& c, int winding) {
  DesignState& s = c.state;
  WindingData& w = s.windings[winding];
  const WireChoice choice = chooseWire(w.Irms / s.in.j, s.Aeff_max, s.delta);
  w.row = choice.row;
  w.strands = choice.strands;
  w.ratio = choice.ratio;
  WindingDesign& d = c.design.windings[static_cast<std::size_t>(winding)];
  d.wireRow = w.row;
  c.carry.wireRows[static_cast<std::size_t>(winding)] = w.row;
  d.bareDiameter_mm = kWireTable[w.row].d;
  d.strands = w.strands;
}

void primaryWire(Computation& c) {
  DesignState& s = c.state;
  WindingData& w = s.windings[kPrimary];
  WindingDesign& d = c.design.windings[kPrimary];
  w.Irms = primaryRmsCurrent(s.atUmin);
  chooseWindingWire(c, kPrimary);
  d.racRdc = w.ratio;
  takePrimaryCurrent(s, c.design);
}

void outputWires(Computation& c) {
  DesignState& s = c.state;
  for (int m = 1; m <= 3; ++m) s.windings[m].Irms = 0;
  takeOutputTurns(s, outputTurns(s.in, s.windings[kOutput1].turns));
  for (int m = 1; m <= 3; ++m) {
    if (!s.present(m)) continue;
    const OutputCurrents currents = outputCurrents(s.in.I2[m - 1], s.atUmin.D, s.atUmin.k);
    s.windings[m].Irms = currents.Irms;
    chooseWindingWire(c, m);
    takeOutputWinding(s, m, c.design, currents);
    // The actual voltages are the next pass's estimates.
    s.U2est[m - 1] = s.U2actual[m - 1];
  }
}

// A complete pass judged by the engineer's limits on temperature and window fill.
Status judgedPass(Computation& c) {
  const DesignState& s = c.state;
  const Design& r = c.design;
  Status status = Status::Complete;
  if (s.in.tdmax < *r.temperature_C) status = Status::TooHot;
  if (s.in.ko + kLimitTolerance < *r.fillFactor) status = Status::WindowOverfilled;
  c.show();
  return status;
}

// lastPass: this pass's design is the one that stays. An earlier pass whose windings fit hands
// the next pass its turns, voltages and operating point at Umin; its operating points at Unom
// and Umax, losses, temperature and fill are computed only where someone sees them (the pass
// that stops, a window's screens, the plain evaluation).
Status runPass(Computation& c, bool lastPass) {
  DesignState& s = c.state;
  Design& r = c.design;
  c.startPass();
  c.carry.writesWindingFields = true;
  for (WindingData& w : s.windings) w.turns = w.Acu = 0;

  s.balance = energyBalance(s.in, s.U2est, s.Umirror, s.supply);
  const DesignInductance inductance =
      designInductance(s.in, s.supply, s.balance, s.Umirror, s.k, s.Unas,
                       s.plainEvaluation);
  s.Unas = inductance.Unas;
  if (inductance.dropTooHigh) {
    r.transistorDrop_V = s.Unas;
    c.show();
    return Status::TransistorDrop;
  }
  s.Lmax = inductance.Lmax;
  s.Ipk = inductance.Ipk;
  r.Lmax_uH = c.carry.lastLmax_uH = s.Lmax;
  s.flux.build(c.material, s.stack.mui, s.in.F, s.plainEvaluation);
  const TurnsEstimate estimate = estimateTurns(s, c.material.Hmax);
  r.fieldPeak_Oe = estimate.H;
  if (!estimate.withinLimit) {
    c.show();
    return Status::FieldTooHigh;
  }
  const WholeTurns turns = roundTurns(estimate.N, s.balance.n);
  switch (turns.rounding) {
    case Rounding::NoSecondaryTurn:
      c.show();
      return Status::NoSecondaryTurn;
    case Rounding::NoPrimaryTurn:
      c.show();
      return Status::NoPrimaryTurn;
    case Rounding::Ok:
      break;
  }
  s.windings[kOutput1].turns = turns.Ns1;
  takePrimaryTurns(s, r, turns.N1, turns.n);
  s.AL_eff = estimate.AL_eff;
  s.L = inductance_uH(s.AL_eff, s.N1);
  takeReflectedVoltage(s, r);
  takeRefinement(s, r, refineInductance(s));
  takeFinalMagnetics(s, r, c.material);
  // The operating points at Unom and Umax feed nothing after them: an earlier pass that goes on
  // leaves them to the next, and one that stops here shows them, taken from the same values.
  const bool seen = lastPass || c.keepScreens || s.plainEvaluation;
  if (seen) takeOperatingPoints(s, r);
  if (!takeCoreLoss(s, r, c.material)) {
    if (!seen) takeOperatingPoints(s, r);
    c.show();
    return Status::NoLossData;
  }
  primaryWire(c);
  outputWires(c);
  const double Pload = takeLoadPower(s, r);

  if (const std::optional<Status> doesNotFit = layOutWindings(c, Pload, seen)) {
    if (!seen) takeOperatingPoints(s, r);
    return *doesNotFit;
  }
  if (!seen) return Status::Complete;

  return judgedPass(c);
}

// What a pass reads of the pass before it; everything else it reads is the same in every pass.
struct PassStart {
  double Umirror = 0, k = 0, Unas = 0;
  std::array<double, 3> U2est{};

  bool operator==(const PassStart&) const = default;
};

PassStart passStart(const DesignState& s) { return {s.Umirror, s.k, s.Unas, s.U2est}; }

// The last pass when it starts where the pass before it started: that pass's design and working
// values are already the ones it would compute, figure for figure; only what an earlier pass
// leaves to the last is added.
Status finishRepeatedPass(Computation& c) {
  takeOperatingPoints(c.state, c.design);
  if (const std::optional<Status> doesNotFit = layOutWindings(c, *c.design.loadPower_W))
    return *doesNotFit;
  return judgedPass(c);
}

}  // namespace

Status runAutomaticDesign(Computation& c) {
  DesignState& s = c.state;
  s.in = *c.design.inputs;
  s.mur = PermeabilityAt(c.material, s.in.F, s.plainEvaluation);
  s.delta = skinDepth(s.in.F);
  s.Aeff_max = maxWireDiameter(s.delta, s.in.Racdc).Aeff_max;
  s.flux.reset();
  c.design.kind = DesignKind::AutomaticDesign;
  takeCore(c);
  s.supply = supplyOf(s.in);
  s.Unas = startingDrop(s.in, /*fetDropFromZero=*/true);
  s.Umirror = s.in.Umirror;
  s.k = s.in.continuity;
  s.U2est = s.in.U2;

  Status status = Status::Complete;
  constexpr int kPasses = 3;
  // The shortcut of a repeated pass is the fast path's: the plain evaluation and a window, which
  // shows every pass, run every pass.
  const bool mayRepeat = !s.plainEvaluation && !c.keepScreens;
  std::optional<PassStart> before;
  for (int pass = 0; pass < kPasses; ++pass) {
    const PassStart start = passStart(s);
    const bool last = pass == kPasses - 1;
    if (last && mayRepeat && before == start) return finishRepeatedPass(c);
    before = start;
    status = runPass(c, last);
    if (!isDesigned(status)) return status;
  }
  return status;
}

OverLimits switchOverstress(const Design& d) {
  // No allowance left for the leakage spike: the reflected voltage on top of the highest
  // supply already reaches the switch's rating.
  OverLimits over;
  over.noSpikeAllowance = d.spikeAllowance_V && !(*d.spikeAllowance_V > 0);
  return over;
}

OverLimits overLimits(const ParsedInputs& in, const Design& d) {
  const auto above = [](const Quantity& value, double limit, double tolerance) {
    return value && limit + tolerance < *value;
  };
  OverLimits over = switchOverstress(d);
  over.primaryDensity = above(d.windings[kPrimary].currentDensity_A_per_mm2, in.j, kLimitTolerance);
  for (int m = 1; m <= 3; ++m) {
    over.outputDensity[static_cast<std::size_t>(m - 1)] =
        above(d.windings[static_cast<std::size_t>(m)].currentDensity_A_per_mm2, in.j,
              kLimitTolerance);
  }
  over.fillFactor = above(d.fillFactor, in.ko, kLimitTolerance);
  over.temperature = above(d.temperature_C, in.tdmax, 0.0);
  return over;
}

Status recalculate(Computation& c) {
  const Status status = runAutomaticDesign(c);
  if (const std::optional<Notice> notice = statusNotice(status)) c.tell(*notice);
  c.show();
  c.design.overLimits = overLimits(c.state.in, c.design);
  return status;
}

}  // namespace impulsor
