// The engine as a library: one transformer designed on one core, from inputs given as numbers,
// with no window, no session and no texts in between. The design, its status and what the
// computation told the engineer come back as data.
#pragma once

#include <optional>
#include <vector>

#include "core_data.h"
#include "design.h"
#include "design_request.h"
#include "input_ranges.h"

namespace impulsor {

struct DesignOutcome {
  Status status = Status::InputRefused;
  Design design;                       // as far as the computation got
  std::vector<Notice> notices;         // what the program would say, in order
  std::optional<InputRefusal> refusal;  // why the inputs were refused (Status::InputRefused)
};

// The inputs in the units of the design (V, A, kHz, Ω, A/mm², °C; continuity as a fraction of
// 1, the stack as a count), as ParsedInputs holds them. Winding data (w11, d, strands) are
// chosen by the design and need not be given.
DesignOutcome designOnCore(const ParsedInputs& inputs, const CoreRecord& core,
                           const MaterialData& material);

}  // namespace impulsor
