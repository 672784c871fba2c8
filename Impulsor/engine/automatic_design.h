// The automatic design of one core: three passes of operating point, magnetics, core loss,
// wires, outputs, layout and temperature, choosing turns, wires and strands; and the
// recalculation that reports its outcome.
#pragma once

#include <optional>
#include <vector>

#include "design_context.h"
#include "input_checks.h"

namespace impulsor {

// Converts the input texts and checks them; on a refusal shows the reason and returns nullopt.
std::optional<ParsedInputs> parseAndCheckInputs(DesignContext& c, Computation computation);

// Designs the transformer on c.core from inputs parseAndCheckInputs gave, and returns its
// status. The inputs are converted once per computation: every size of an automatic selection
// designs from the same numbers.
Status runAutomaticDesign(DesignContext& c, const ParsedInputs& inputs);

// Half a thousandth: a fill factor or a current density shown equal to its limit passes.
inline constexpr double kLimitTolerance = 0.0005;

// The spike allowance at or below 0: the switch is overstressed before any spike.
OverLimits switchOverstress(const Design& d);

// Results over their limits: current densities, fill factor, expected temperature, and the
// spike allowance.
OverLimits overLimits(const ParsedInputs& in, const Design& d);

// The automatic design of the current core, its message, and the red marks.
// Returns the status, or nullopt when the inputs were refused.
std::optional<Status> recalculate(DesignContext& c);

}  // namespace impulsor
