// The optimization: the whole design of the current core recomputed from the winding data the
// engineer sets (primary turns, wire diameters, strands), in one pass; failures are reported at
// once, over-limit results marked.
#pragma once

#include "computation.h"

namespace impulsor {

void runOptimization(Computation& c);

}  // namespace impulsor
