// The design as one function of numbers: a request, the series' cores and material, and what
// the previous computation left, in; the finished design, its events and what it leaves for the
// next computation, out. Nothing outlives the call but what it returns, so the same request
// gives the same run on any thread.
#pragma once

#include <span>

#include "core_data.h"
#include "design.h"
#include "design_request.h"

namespace impulsor {

// An automatic design or an optimization on request.core, or the automatic selection of the
// smallest core of `cores` on which the design succeeds (CoreRule::SmallestThatWorks). An
// empty series gives only Notice::EmptySeries.
DesignRun design(const DesignRequest& request, std::span<const CoreRecord> cores,
                 const MaterialData& material, const Carry& carry);

// A diameter spin moved to `row` for `winding`: that row's bare diameter and the strands that
// carry the winding's current of the last design at its current density.
struct SpunWire {
  double diameter_mm;
  double strands;
};
SpunWire wireForDiameterSpin(const Carry& carry, int winding, int row);

}  // namespace impulsor
