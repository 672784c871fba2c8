// The engine as a library: one transformer designed on one core, from inputs given as numbers,
// with no window, no session and no texts in between. The design, its status and the messages
// the computation raised come back as data.
#pragma once

#include <string>
#include <vector>

#include "core_data.h"
#include "design.h"
#include "design_inputs.h"

namespace impulsor {

struct DesignOutcome {
  Status status = Status::InputRefused;
  Design design;                      // as far as the computation got
  std::vector<std::string> messages;  // what the program would show, in order (UTF-8)
};

// The inputs in the units of the design (V, A, kHz, Ω, A/mm², °C; continuity as a fraction of
// 1, the stack as a count), as ParsedInputs holds them. Winding data (w11, d, strands) are
// chosen by the design and need not be given.
DesignOutcome designOnCore(const ParsedInputs& inputs, const CoreRecord& core,
                           const MaterialData& material);

}  // namespace impulsor
