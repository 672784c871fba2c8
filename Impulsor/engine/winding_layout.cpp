#include "winding_layout.h"

#include "constants.h"

#include <cmath>


namespace impulsor {

int turnsInRing(double t, double Df) {
  // Turns of diameter t whose centres lie on a circle of diameter Df − t.
  return static_cast<int>(std::trunc(kTwoPi / (2 * std::asin(t / (Df - t)))));
}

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
      fit.r[s] = turnsInRing(t, Df);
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

// Lays one winding from the cursor on; the cursor moves past it when it fits.
LaidResult layOne(const DesignState& s, const WindingData& w, Cursor& cursor, Layout& layout) {
  const Wire& wire = kWireTable[w.row];
  const double wireTurns = std::trunc(w.turns * w.strands);
  const long long enough = s.plainEvaluation || !(wireTurns < 1e15)
                               ? std::numeric_limits<long long>::max()
                               : static_cast<long long>(wireTurns);
  const LayerFit fit = fitLayers(wire, cursor.Df0, cursor.l0, enough);
  LaidResult result;
  LaidWinding& laid = result.laid;
  laid.startDiameter_mm = cursor.Df0;
  laid.pitch_mm = fit.p;
  laid.packing_mm = fit.t;
  laid.insulatedDiameter_mm = wire.di;
  laid.wireTurns = wireTurns < 1e15 ? static_cast<long long>(wireTurns) : 0;
  if (!(wireTurns <= static_cast<double>(fit.capacity))) {
    laid.fits = false;
    for (int layer = 1; layer <= kMaxLayers && fit.r[layer] > 0; ++layer)
      laid.turnsPerLayer.push_back(fit.r[layer]);
    return result;
  }
  const Placement place = placeTurns(fit, cursor.Df0, static_cast<long long>(wireTurns));
  laid.turnsPerLayer.reserve(static_cast<std::size_t>(place.sLast));
  for (int layer = 1; layer < place.sLast; ++layer) laid.turnsPerLayer.push_back(fit.r[layer]);
  laid.turnsPerLayer.push_back(static_cast<int>(place.E));
  const double p = fit.p;
  const double rLast = fit.r[place.sLast];
  result.layers = place.E / rLast + (place.sLast - 1);
  result.length_m = place.length / 1000 / w.strands;
  result.R = result.length_m * kCopperResistivity / wire.a / w.strands;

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
  const double heq = s.stack.OH_s + 2 * A / (kPi * ID);
  layout.S = (Deq * Deq / 2 + Deq * heq) * kPi / 100;
  // Outside, two layers lie in the room of one.
  layout.Dout += 2 * p * std::ceil(place.sLast / 2.0);
  layout.hout += 2 * p * place.sLast;

  cursor.l0 = fit.l[place.sLast] + 4 * p;
  cursor.Df0 = cursor.Df0 - 2 * p * result.layers;
  return result;
}

}  // namespace

std::array<double, 2> primaryHalves(double turns) {
  const double first = std::ceil(turns / 2);
  return {first, turns - first};
}

namespace {

// The primary's sums over the sections laid so far.
LaidResult primarySums(const std::vector<LaidResult>& sections) {
  LaidResult sum;
  sum.laid = sections.front().laid;
  for (const LaidResult& section : sections) {
    sum.layers += section.layers;
    sum.length_m += section.length_m;
    sum.R += section.R;
    sum.laid.fits = sum.laid.fits && section.laid.fits;
  }
  return sum;
}

}  // namespace

Layout layoutWindings(const DesignState& s) {
  Layout layout;
  layout.Dout = s.core.OD;
  layout.hout = s.stack.OH_s;
  const WindingData& primary = s.windings[kPrimary];
  // A primary of a single turn cannot be halved; it is then laid first, whole.
  const bool inHalves = s.in.pri_sec == kPrimaryInHalves && std::trunc(primary.turns) >= 2;
  const bool primaryFirst = s.in.pri_sec == kPrimaryFirst || s.in.pri_sec == kPrimaryInHalves;
  layout.order.reserve(5);
  if (primaryFirst) layout.order.push_back(kPrimary);
  for (int m = 1; m <= 3; ++m) {
    if (s.present(m)) layout.order.push_back(m);
  }
  if (!primaryFirst || inHalves) layout.order.push_back(kPrimary);

  const std::array<double, 2> halves = primaryHalves(std::trunc(primary.turns));
  Cursor cursor{s.core.ID, s.core.OD - s.core.ID + 2 * s.stack.OH_s};
  for (const int w : layout.order) {
    bool fits = false;
    if (w == kPrimary && inHalves) {
      WindingData section = primary;
      section.turns = halves[layout.primarySections.size()];
      fits = layout.primarySections.emplace_back(layOne(s, section, cursor, layout)).laid.fits;
      layout.windings[kPrimary] = primarySums(layout.primarySections);
    } else {
      fits = layout.windings[static_cast<std::size_t>(w)]
                 .emplace(layOne(s, s.windings[static_cast<std::size_t>(w)], cursor, layout))
                 .laid.fits;
    }
    if (!fits) {
      layout.failed = w + 1;
      return layout;
    }
  }
  layout.freeHole = cursor.Df0;
  return layout;
}

double windowFillFactor(const std::array<WindingData, 4>& windings, double Wa) {
  double copper = 0;
  for (const WindingData& w : windings) copper += w.Acu;
  return copper / Wa;
}

}  // namespace impulsor
