// One design computation while it runs: the design it computes, what it leaves for the window
// and the next computation, what it has shown and said so far, and its working values. Each
// computation owns one; it reads nothing but its request and the series it designs from.
#pragma once

#include <memory>
#include <utility>
#include <vector>

#include "core_data.h"
#include "design.h"
#include "design_state.h"

namespace impulsor {

struct Computation {
  Computation(const DesignRequest& request, const MaterialData& material, const Carry& carry);

  Design design;
  Carry carry;
  std::vector<DesignEvent> events;
  DesignState state;
  const CoreRecord* core = nullptr;  // the core being designed on
  const MaterialData& material;
  bool keepScreens = false;

  // A message for the engineer at this point of the computation.
  void tell(Notice notice) { events.push_back(DesignEvent::said(notice)); }

  // The design so far is shown at this point.
  void show() {
    std::shared_ptr<const DesignScreen> screen;
    if (keepScreens) screen = std::make_shared<const DesignScreen>(DesignScreen{design, carry});
    events.push_back(DesignEvent::shown(std::move(screen)));
  }

  // A new pass starts from nothing but the core, the kind of computation, the inputs and the
  // transistor drop so far.
  void startPass() {
    Design next;
    next.kind = design.kind;
    next.core = std::move(design.core);
    next.overLimits = design.overLimits;
    next.transistorDrop_V = design.transistorDrop_V;
    next.inputs = std::move(design.inputs);
    design = std::move(next);
  }

  // The outcome, with the working values the diameter spins read left in the carry.
  DesignRun finish(std::optional<Status> status);
};

}  // namespace impulsor
