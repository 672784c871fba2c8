#include "winding_layout.h"

#include "constants.h"

#include <cmath>

#include "core_loss.h"

namespace impulsor {

namespace {
constexpr double kTwoPi = 6.283185307179586;
constexpr double kCopperResistivity = 0.0175;  // Ω·mm²/m at 20 °C
constexpr double kPitchPerDiameter = 1.05;
constexpr double kPackingPerDiameter = 1.15;
}  // namespace

LayerFit fitLayers(const Wire& wire, double Df0, double l0, long long enough) {
  LayerFit fit;
  fit.p = wire.di * kPitchPerDiameter;
  fit.t = wire.di * kPackingPerDiameter;
  const double p = fit.p, t = fit.t;
  fit.l[0] = l0;
  int s = 1;
  double Df = Df0;
  while (Df >= p && s < kMaxLayers + 1 && fit.capacity < enough) {
    const double f = t / (Df - t);
    if (f > 0 && f <= 1) {
      // Turns of diameter t whose centres lie on a circle of diameter Df − t.
      fit.r[s] = static_cast<int>(std::trunc(kTwoPi / (2 * std::asin(f))));
      fit.capacity += fit.r[s];
      fit.l[s] = fit.l[s - 1] + (s % 2 == 1 ? 4 * p : 2 * p);
    } else if (Df > p) {  // the hole is too small for a ring, but one turn still passes
      fit.r[s] = 1;
      fit.capacity += 1;
      fit.l[s] = fit.l[s - 1] + 2 * p;
    } else {
      fit.r[s] = 0;
      fit.l[s] = 0;
    }
    Df -= 2 * p;
    ++s;
  }
  fit.r[s] = 0;
  fit.l[s] = 0;
  return fit;
}

Placement placeTurns(const LayerFit& fit, double Df0, long long M) {
  Placement place;
  int s = 1;
  double Df = Df0;
  while (M - fit.r[s] > 0) {
    place.length += fit.r[s] * fit.l[s];
    M -= fit.r[s];
    ++s;
    Df -= 2 * fit.p;
  }
  place.length += static_cast<double>(M) * fit.l[s];
  place.sLast = s;
  place.E = M;
  place.DfLast = Df;
  return place;
}

namespace {

struct Cursor {  // where the next winding starts
  double Df0;
  double l0;
};

// Lays one winding; false when its wire turns exceed the capacity left for it.
bool layOne(DesignState& s, int winding, Cursor& cursor, Design& d) {
  WindingData& w = s.windings[winding];
  const Wire& wire = kWireTable[w.row];
  const double wireTurns = std::trunc(w.turns * w.strands);
  const long long enough = s.plainEvaluation || !(wireTurns < 1e15)
                               ? std::numeric_limits<long long>::max()
                               : static_cast<long long>(wireTurns);
  const LayerFit fit = fitLayers(wire, cursor.Df0, cursor.l0, enough);
  WindingDesign& shown = d.windings[static_cast<std::size_t>(winding)];
  LaidWinding& laid = shown.laid.emplace();
  laid.startDiameter_mm = cursor.Df0;
  laid.pitch_mm = fit.p;
  laid.packing_mm = fit.t;
  laid.insulatedDiameter_mm = wire.di;
  laid.wireTurns = wireTurns < 1e15 ? static_cast<long long>(wireTurns) : 0;
  if (!(wireTurns <= static_cast<double>(fit.capacity))) {
    laid.fits = false;
    for (int layer = 1; layer <= kMaxLayers && fit.r[layer] > 0; ++layer)
      laid.turnsPerLayer.push_back(fit.r[layer]);
    return false;
  }
  const Placement place = placeTurns(fit, cursor.Df0, static_cast<long long>(wireTurns));
  for (int layer = 1; layer < place.sLast; ++layer) laid.turnsPerLayer.push_back(fit.r[layer]);
  laid.turnsPerLayer.push_back(static_cast<int>(place.E));
  const double p = fit.p;
  const double rLast = fit.r[place.sLast];
  w.layers = place.E / rLast + (place.sLast - 1);
  // The primary's layers are shown once every winding has found its room.
  if (winding != kPrimary) shown.layers = w.layers;
  w.length_m = place.length / 1000 / w.strands;
  w.R = w.length_m * kCopperResistivity / wire.a / w.strands;
  shown.length_m = w.length_m;
  shown.resistance_ohm = w.R;
  if (winding == kPrimary) d.lastPrimaryResistance_ohm = w.R;

  const double ID = s.core.ID, OD = s.core.OD, Dl = place.DfLast;
  // Complete layers as a ring, plus the filled share of the last layer (or one wire's square
  // when it holds at most one turn).
  const double A =
      place.E <= 1
          ? (ID * ID - Dl * Dl + p * p) * kQuarterPi
          : (ID * ID - Dl * Dl + (Dl * Dl - (Dl - 2 * p) * (Dl - 2 * p)) * place.E / rLast) *
                kQuarterPi;
  // The same cross-section added on the outside, and spread over top and bottom.
  const double Deq = std::sqrt(OD * OD + 4 * A / kPi);
  const double heq = s.OH_s + 2 * A / (kPi * ID);
  s.S = (Deq * Deq / 2 + Deq * heq) * kPi / 100;
  // Outside, two layers lie in the room of one.
  s.Dout += 2 * p * std::ceil(place.sLast / 2.0);
  s.hout += 2 * p * place.sLast;

  cursor.l0 = fit.l[place.sLast] + 4 * p;
  cursor.Df0 = cursor.Df0 - 2 * p * w.layers;
  return true;
}

}  // namespace

int layoutWindings(DesignState& s, Design& d) {
  for (WindingData& w : s.windings) w.R = 0;
  s.Dout = s.core.OD;
  s.hout = s.OH_s;
  std::array<int, 4> order{};
  int count = 0;
  if (s.in.pri_sec == 0) order[count++] = kPrimary;
  for (int m = 1; m <= 3; ++m) {
    if (s.present(m)) order[count++] = m;
  }
  if (s.in.pri_sec != 0) order[count++] = kPrimary;

  d.layOrder.assign(order.begin(), order.begin() + count);
  Cursor cursor{s.core.ID, s.core.OD - s.core.ID + 2 * s.OH_s};
  for (int k = 0; k < count; ++k) {
    if (!layOne(s, order[k], cursor, d)) return order[k] + 1;
  }
  d.freeHoleDiameter_mm = cursor.Df0;
  d.windings[kPrimary].layers = s.windings[kPrimary].layers;
  thermalIteration(s, d);
  d.outerDiameter_mm = s.Dout;
  d.outerHeight_mm = s.hout;
  d.coolingSurface_cm2 = s.S;
  return 0;
}

double windowFillFactor(const DesignState& s) {
  double copper = 0;
  for (const WindingData& w : s.windings) copper += w.Acu;
  return copper / s.core.Wa;
}

}  // namespace impulsor
