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


// The message a recalculation shows for a status; nullptr for 0, 8 and 16.
const char* statusMessage(Status status);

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
