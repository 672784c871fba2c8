// What a design computation works on: the window's inputs, the design it computes, the current
// core and the series' material. It calls nothing back: what it shows and says are events of
// the design, which the session replays in order.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "core_data.h"
#include "design_inputs.h"
#include "design.h"
#include "design_state.h"

namespace impulsor {

// The message a recalculation shows for a status; nullptr for 0, 8 and 16.
const char* statusMessage(Status status);

struct DesignContext {
  DesignInputs& inputs;
  Design& design;
  const CoreRecord* core;  // the current core of the catalog
  const MaterialData& material;
  DesignState& state;
  // Whether each point shown keeps a copy of the design as it then stands: a window shows every
  // one of them; without one only the last is seen.
  bool keepScreens = false;
};

// A message for the engineer at this point of the computation.
inline void tell(DesignContext& c, std::string text) {
  c.design.events.push_back(DesignEvent::said(std::move(text)));
}

// The design so far is shown at this point.
inline void show(DesignContext& c) {
  std::shared_ptr<const Design> screen;
  if (c.keepScreens) {
    std::vector<DesignEvent> events = std::move(c.design.events);
    screen = std::make_shared<const Design>(c.design);
    c.design.events = std::move(events);
  }
  c.design.events.push_back(DesignEvent::shown(std::move(screen)));
}

}  // namespace impulsor
