// What a design computation works on: the window's inputs, the design it computes, the current
// core and the series' material, and the host that shows the design and messages.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "core_data.h"
#include "design_inputs.h"
#include "design.h"
#include "design_state.h"

namespace impulsor {

enum DesignStatus : int {
  kComplete = 0,
  kPrimaryDoesNotFit = 1,
  kOutput1DoesNotFit = 2,
  kOutput2DoesNotFit = 3,
  kOutput3DoesNotFit = 4,
  kTooHot = 8,
  kTransistorDrop = 10,
  kFieldTooHigh = 11,
  kNoSecondaryTurn = 12,
  kNoPrimaryTurn = 13,
  kWindowOverfilled = 16,
  kNoLossData = 32,
  kInputRefused = 64,  // an input out of the range the formulas need; already reported
};

// The message a recalculation shows for a status; nullptr for 0, 8 and 16.
const char* statusMessage(int status);

// Implemented by the session: the design so far is shown at the points a computation names;
// the messages it raised until then appear first.
class DesignHost {
 public:
  virtual ~DesignHost() = default;
  virtual void refresh() = 0;
};

struct DesignContext {
  DesignInputs& inputs;
  Design& design;
  const CoreRecord* core;  // the current core of the catalog
  const MaterialData& material;
  DesignState& state;
  DesignHost& host;
};

// A message for the engineer at this point of the computation.
inline void tell(DesignContext& c, std::string text) { c.design.messages.push_back(std::move(text)); }

}  // namespace impulsor
