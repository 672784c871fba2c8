// The automatic design of one core: three passes of operating point, magnetics, core loss,
// wires, outputs, layout and temperature, choosing turns, wires and strands; and the
// recalculation that reports its outcome.
#pragma once

#include "computation.h"

namespace impulsor {

// Designs the transformer on c.core from the computation's inputs and returns its status. The
// inputs are the same numbers for every size of an automatic selection.
Status runAutomaticDesign(Computation& c);

// Half a thousandth: a fill factor or a current density shown equal to its limit passes.
inline constexpr double kLimitTolerance = 0.0005;

// The spike allowance at or below 0: the switch is overstressed before any spike.
OverLimits switchOverstress(const Design& d);

// Results over their limits: current densities, fill factor, expected temperature, and the
// spike allowance.
OverLimits overLimits(const ParsedInputs& in, const Design& d);

// The automatic design of the current core, its message, and the red marks.
Status recalculate(Computation& c);

}  // namespace impulsor
