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

// The outcome of a design, in the order of the codes the program has always shown.
enum class Status : int {
  Complete = 0,
  PrimaryDoesNotFit = 1,
  Output1DoesNotFit = 2,
  Output2DoesNotFit = 3,
  Output3DoesNotFit = 4,
  TooHot = 8,
  TransistorDrop = 10,
  FieldTooHigh = 11,
  NoSecondaryTurn = 12,
  NoPrimaryTurn = 13,
  WindowOverfilled = 16,
  NoLossData = 32,
  InputRefused = 64,
};

// A complete design that breaks a limit the engineer set (temperature, window fill) is still a
// design; every other status means the computation stopped early.
inline bool isDesigned(Status status) {
  return status == Status::Complete || status == Status::TooHot ||
         status == Status::WindowOverfilled;
}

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
