// The automatic selection: the smallest core of the series on which the automatic design
// succeeds, starting one size below the first core that holds the design inductance.
#pragma once

#include <span>

#include "computation.h"

namespace impulsor {

// Designs from c's inputs on the cores in turn; returns the status of the last design, or
// TransistorDrop when the inputs stop before any core.
Status automaticCoreSelection(std::span<const CoreRecord> cores, Computation& c);

}  // namespace impulsor
