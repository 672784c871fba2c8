// The leakage inductance between the primary and the secondary of a toroid, from the energy of
// the leakage field in the winding build. Lengths in mm, turns as counts, inductance in µH,
// current in A.
//
// On a toroid the leakage field runs around the axis, and Ampère's law on the circle of radius r
// through a point gives it outright: H = M/(2πr), with M the ampere-turns of the conductors that
// lie between the core and that point. The energy ½μ0H² is summed over the build: in the hole,
// on the two faces, outside and round the four edges of the core's section, each layer where the
// layout put it. Derived from first principles: the MMF diagram of layered windings as in
// W. T. McLyman, "Transformer and Inductor Design Handbook", 3rd ed., 2004, ch. 17, and
// W. G. Hurley, W. H. Wölfle, "Transformers and Inductors for Power Electronics", 2013, with
// the field of a toroid from Ampère's law instead of a straight window.
#pragma once

#include <optional>
#include <vector>

#include "design.h"

namespace impulsor {

struct ToroidCoreSize {
  double OD_mm = 0;
  double ID_mm = 0;
  double height_mm = 0;  // of the stack
};

// One layer as the layout lays it: a band one pitch deep from the free diameter where it starts
// towards the axis, holding its turns spread evenly round the hole. A part-filled last layer is
// a wire deep all the same, so it counts by its fill: its share of a full layer's ampere-turns
// over the same band. Where the layout starts the next winding inside that band (it advances
// by the filled share only), the next winding's wires lie in its gaps and the two mix.
struct WindingLayer {
  double turns = 0;  // of the winding: wire turns over strands
  double startDiameter_mm = 0;
  double pitch_mm = 0;
};
using WindingLayers = std::vector<WindingLayer>;

// The layers of a laid winding of `strands` parallel strands, from the outside in.
WindingLayers windingLayers(const LaidWinding& laid, double strands);

// One output of the secondary. The outputs share the primary's ampere-turns in proportion to
// their own (turns × current), so outputs of different loads laid one over the other form one
// secondary; a single output needs no current.
struct SecondaryWinding {
  WindingLayers layers;
  double current_A = 1;
};

struct ToroidLeakage {
  double inductance_uH = 0;  // referred to the primary
  // Where the field energy lies; the parts add up to the whole.
  double hole_uH = 0;
  double faces_uH = 0;  // both
  double outside_uH = 0;
  double edges_uH = 0;  // round the four edges of the core's section
};

// The layers of both windings may lie in any order, interleaved too: the MMF diagram follows
// them. Empty when the sizes are not a toroid, a layer lies outside the hole or has no depth,
// or a winding has no turns.
std::optional<ToroidLeakage> toroidLeakage(const ToroidCoreSize& core, const WindingLayers& primary,
                                           const std::vector<SecondaryWinding>& secondary);

}  // namespace impulsor
