#include "automatic_design.h"

#include <algorithm>

#include "core_loss.h"
#include "magnetics.h"
#include "messages.h"
#include "operating_point.h"
#include "output_windings.h"
#include "winding_layout.h"
#include "wire_table.h"

namespace impulsor {

const char* statusMessage(Status status) {
  switch (status) {
    case Status::PrimaryDoesNotFit:
      return msg::kPrimaryDoesNotFit;
    case Status::Output1DoesNotFit:
      return msg::kOutput1DoesNotFit;
    case Status::Output2DoesNotFit:
      return msg::kOutput2DoesNotFit;
    case Status::Output3DoesNotFit:
      return msg::kOutput3DoesNotFit;
    case Status::TransistorDrop:
      return msg::kTransistorDrop;
    case Status::FieldTooHigh:
      return msg::kFieldTooHigh;
    case Status::NoSecondaryTurn:
      return msg::kNoSecondaryTurn;
    case Status::NoPrimaryTurn:
      return msg::kNoPrimaryTurn;
    case Status::NoLossData:
      return msg::kNoLossData;
    default:
      return nullptr;
  }
}

std::optional<ParsedInputs> parseAndCheckInputs(DesignContext& c, Computation computation) {
  // A new computation writes back only what it computes itself.
  c.design.transistorDrop_V.reset();
  c.design.writesWindingFields = false;
  c.design.writesStandardDiameters = false;
  c.design.inputs.reset();
  ParsedInputs in = parseInputs(c.inputs);
  if (const auto refusal = checkInputs(c.inputs, in, computation)) {
    // No result may stay beside inputs it was not computed from.
    c.design.startPass();
    c.design.overLimits = {};
    show(c);
    tell(c, *refusal);
    return std::nullopt;
  }
  c.design.inputs = in;
  return in;
}

namespace {

// The wire and strands for a winding's required copper area, written where the optimization
// starts from them.
void chooseWindingWire(DesignContext& c, int winding) {
  DesignState& s = c.state;
  WindingData& w = s.windings[winding];
  const WireChoice choice = chooseWire(w.Irms / s.in.j, s.Aeff_max, s.delta);
  w.row = choice.row;
  w.strands = choice.strands;
  w.ratio = choice.ratio;
  WindingDesign& d = c.design.windings[static_cast<std::size_t>(winding)];
  d.wireRow = w.row;
  c.design.lastWireRows[static_cast<std::size_t>(winding)] = w.row;
  d.bareDiameter_mm = kWireTable[w.row].d;
  d.strands = w.strands;
}

void primaryWire(DesignContext& c) {
  DesignState& s = c.state;
  WindingData& w = s.windings[kPrimary];
  WindingDesign& d = c.design.windings[kPrimary];
  w.Irms = s.Irms_p;
  chooseWindingWire(c, kPrimary);
  d.racRdc = w.ratio;
  w.J = effectiveCurrentDensity(w.Irms, w.strands, w.row, w.ratio);
  d.currentDensity_A_per_mm2 = w.J;
  d.rmsCurrent_A = w.Irms;
  d.peakCurrent_A = s.Imax;
  w.Acu = w.strands * kWireTable[w.row].a * s.N1;
}

void outputWires(DesignContext& c) {
  DesignState& s = c.state;
  for (int m = 1; m <= 3; ++m) s.windings[m].Irms = 0;
  s.U2actual = {s.in.U2[0], 0, 0};
  outputTurns(s);
  for (int m = 1; m <= 3; ++m) {
    if (!s.present(m)) continue;
    outputCurrents(s, m);
    chooseWindingWire(c, m);
    outputWinding(s, m, c.design);
    // The actual voltages are the next pass's estimates.
    s.U2est[m - 1] = s.U2actual[m - 1];
  }
}

Status runPass(DesignContext& c) {
  DesignState& s = c.state;
  Design& r = c.design;
  r.startPass();
  r.writesWindingFields = true;
  for (WindingData& w : s.windings) w.turns = w.Acu = 0;

  energyBalance(s);
  if (designInductanceLoop(s)) {
    r.transistorDrop_V = s.Unas;
    show(c);
    return Status::TransistorDrop;
  }
  r.Lmax_uH = r.lastLmax_uH = s.Lmax;
  startMagnetics(s, c.material);
  if (!estimateTurns(s, c.material, r)) {
    show(c);
    return Status::FieldTooHigh;
  }
  switch (roundTurns(s, r)) {
    case Rounding::NoSecondaryTurn:
      show(c);
      return Status::NoSecondaryTurn;
    case Rounding::NoPrimaryTurn:
      show(c);
      return Status::NoPrimaryTurn;
    case Rounding::Ok:
      break;
  }
  reflectedVoltage(s, r);
  refineInductance(s, c.material, r);
  finalMagneticValues(s, c.material, r);
  finishUminResults(s, r);
  operatingPointsAtUmaxUnom(s, r);
  if (!coreLoss(s, c.material, r)) {
    show(c);
    return Status::NoLossData;
  }
  primaryWire(c);
  outputWires(c);
  loadPower(s, r);

  show(c);
  const int layout = layoutWindings(s, r);
  show(c);
  // The layout's codes are the statuses of the winding that does not fit.
  if (layout != 0) return static_cast<Status>(layout);
  efficiencyResult(s, r);
  s.fill = windowFillFactor(s);
  r.fillFactor = s.fill;

  Status status = Status::Complete;
  if (s.in.tdmax < s.T) status = Status::TooHot;
  if (s.in.ko + kLimitTolerance < s.fill) status = Status::WindowOverfilled;
  show(c);
  return status;
}

}  // namespace

Status runAutomaticDesign(DesignContext& c, const ParsedInputs& inputs) {
  DesignState& s = c.state;
  s.in = inputs;
  s.delta = skinDepth(s.in.F);
  s.Aeff_max = maxWireDiameter(s.delta, s.in.Racdc).Aeff_max;
  s.flux.reset();
  c.design.kind = DesignKind::AutomaticDesign;
  takeCore(s, *c.core, c.design);
  prepareSupply(s, /*fetDropFromZero=*/true);
  s.Umirror = s.in.Umirror;
  s.k = s.in.continuity;
  s.U2est = s.in.U2;

  Status status = Status::Complete;
  for (int pass = 0; pass < 3; ++pass) {
    status = runPass(c);
    if (status != Status::Complete && status != Status::TooHot && status != Status::WindowOverfilled) return status;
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

OverLimits overLimits(const DesignState& s, const Design& d) {
  const auto above = [](const Quantity& value, double limit, double tolerance) {
    return value && limit + tolerance < *value;
  };
  OverLimits over = switchOverstress(d);
  over.primaryDensity = above(d.windings[kPrimary].currentDensity_A_per_mm2, s.in.j, kLimitTolerance);
  for (int m = 1; m <= 3; ++m) {
    over.outputDensity[static_cast<std::size_t>(m - 1)] =
        above(d.windings[static_cast<std::size_t>(m)].currentDensity_A_per_mm2, s.in.j,
              kLimitTolerance);
  }
  over.fillFactor = above(d.fillFactor, s.in.ko, kLimitTolerance);
  over.temperature = above(d.temperature_C, s.in.tdmax, 0.0);
  return over;
}

std::optional<Status> recalculate(DesignContext& c) {
  c.design.overLimits = {};
  const std::optional<ParsedInputs> inputs = parseAndCheckInputs(c, Computation::AutomaticDesign);
  if (!inputs) return std::nullopt;
  const Status status = runAutomaticDesign(c, *inputs);
  if (const char* message = statusMessage(status)) tell(c, message);
  show(c);
  c.design.overLimits = overLimits(c.state, c.design);
  return status;
}

}  // namespace impulsor
