// The refined automatic design: the smallest core of the series on which a complete design
// passes the engineering check's best estimates (with the engineer's stack; with more cores in
// the stack only where no size passes with it), and on it the design of least total loss.
// It keeps the engineer's converter inputs and searches what the classic procedure fixes by
// the skin depth alone: the primary turns around the operating point's, each winding's wire
// and strands (one thick wire to a bundle of strands thinner than the skin depth, within the
// current density j), the stack (the engineer's, then up to kMostRefinedStack) and the winding
// order (the primary inside, outside, or in halves round the outputs). Every candidate is an
// ordinary optimization with its winding data, judged by the check.
#pragma once

#include <optional>
#include <span>
#include <vector>

#include "core_data.h"
#include "design.h"
#include "design_request.h"
#include "engineering_check.h"

namespace impulsor {

inline constexpr int kMostRefinedStack = 3;

// Which item of the check stops the closest candidate where none passes.
enum class RefineBlock {
  None,
  Proximity,
  CoreLoss,
  Temperature,
  Leakage,
  Insulation,
  Fit,
  SplitStrands,  // the strands of a turn lie in two layers
};

struct RefinedDesign {
  bool passes = false;  // a candidate passes; otherwise this is the closest one
  RefineBlock block = RefineBlock::None;
  int core = 0;          // in the series
  ParsedInputs inputs;   // the engineer's, with the candidate's turns, wires, strands, stack, order
  Design design;         // the candidate as the optimization designs it
  EngineeringCheck check;
  double totalLoss_W = 0;  // copper and worst core loss at the balance temperature, and the clamp
  int evaluated = 0;       // candidates designed and checked
};

// Every candidate of one core and stack, designed and checked, in the order the search tries
// them: the space the search covers on it (for a search of the whole space to compare with).
std::vector<RefinedDesign> refineCandidates(const ParsedInputs& inputs,
                                            std::span<const CoreRecord> cores,
                                            const MaterialData& material,
                                            const CheckSettings& settings, int core, int stack);

// Empty when the series has no core or no core gives a complete design at all.
std::optional<RefinedDesign> refineDesign(const ParsedInputs& inputs,
                                          std::span<const CoreRecord> cores,
                                          const MaterialData& material,
                                          const CheckSettings& settings = {});

}  // namespace impulsor
