// The windings laid layer by layer into the window of the toroid stack, in the chosen order:
// whether each fits, its layers, wire length and DC resistance, the wound size and the cooling
// surface. Lengths in mm (winding lengths in m), areas in mm², surface in cm², resistance in Ω.
#pragma once

#include <array>
#include <limits>
#include <optional>
#include <vector>

#include "design.h"
#include "design_state.h"
#include "wire_table.h"

namespace impulsor {

inline constexpr int kMaxLayers = 99;
// A layer's radial depth and the room one turn takes along it, per insulated diameter.
inline constexpr double kPitchPerDiameter = 1.05;
inline constexpr double kPackingPerDiameter = 1.15;

struct LayerFit {
  double p = 0;                         // layer pitch: the radial thickness of one layer
  double t = 0;                         // packing diameter: the room one turn takes along a layer
  std::array<int, kMaxLayers + 2> r{};  // turns that fit in layer s (r[0] = 0)
  std::array<double, kMaxLayers + 2> l{};  // length of one turn in layer s (l[0] = base)
  long long capacity = 0;
};
// The turns of room t along a layer that fit round a free diameter Df (t < Df/2): their centres
// lie on a circle of diameter Df − t.
int turnsInRing(double t, double Df);

// The layers that fit from the free diameter Df0 inwards. Fitting stops once `enough` turns
// have room (the layers after that are not needed to place them); by default every layer.
LayerFit fitLayers(const Wire& wire, double Df0, double l0,
                   long long enough = std::numeric_limits<long long>::max());

struct Placement {
  int sLast = 1;      // layers used, the last possibly partly filled
  long long E = 0;    // turns in the last layer
  double DfLast = 0;  // free inner diameter at which the last layer lies
  double length = 0;  // all wire turns, mm
};
Placement placeTurns(const LayerFit& fit, double Df0, long long M);

// Every winding laid in the order the engineer chose, as far as they fit: what each laid one
// takes and leaves, the wound size and the cooling surface.
struct LaidResult {
  double layers = 0;    // fractional layer count
  double length_m = 0;  // one strand's length
  double R = 0;         // DC resistance at 20 °C, Ω
  LaidWinding laid;
};
// The turns of the primary's two sections when it is wound in halves: the first takes the
// larger half of an odd count. Only a primary of two turns or more is split.
std::array<double, 2> primaryHalves(double turns);

struct Layout {
  // Outermost first; a primary wound in halves is there twice, once for each section laid.
  std::vector<int> order;
  // The windings laid, and the one that failed. Of a primary wound in halves, the sums over its
  // sections (layers, length, resistance), fitting only when every section fits, with the first
  // section's layout.
  std::array<std::optional<LaidResult>, 4> windings{};
  std::vector<LaidResult> primarySections;  // in laying order, as far as laid; else empty
  int failed = 0;  // 0 when every winding fits; 1 primary, 2..4 output 1..3 when that one does not
  double freeHole = 0;   // what is left of the window's diameter
  double Dout = 0, hout = 0;  // the wound size
  double S = 0;          // cooling surface, cm²
};
Layout layoutWindings(const DesignState& s);

// Bare copper of all windings over the window area of one core.
double windowFillFactor(const std::array<WindingData, 4>& windings, double Wa);

}  // namespace impulsor
