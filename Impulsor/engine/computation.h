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

  // The design so far is shown at this point. Without screens only that something was shown
  // between two messages counts, so points in a row are one.
  void show() {
    if (!keepScreens) {
      if (events.empty() || events.back().kind != DesignEvent::Kind::Shown)
        events.push_back(DesignEvent::shown(nullptr));
      return;
    }
    events.push_back(
        DesignEvent::shown(std::make_shared<const DesignScreen>(DesignScreen{design, carry})));
  }

  // A new pass starts from nothing but the core, the kind of computation, the inputs and the
  // transistor drop so far.
  void startPass() {
    const DesignKind kind = design.kind;
    std::optional<StackOfCores> core = std::move(design.core);
    const OverLimits overLimits = design.overLimits;
    const Quantity drop = design.transistorDrop_V;
    std::optional<ParsedInputs> inputs = std::move(design.inputs);
    // Made anew in its place, rather than assigned quantity by quantity from a fresh one.
    std::destroy_at(&design);
    std::construct_at(&design);
    design.kind = kind;
    design.core = std::move(core);
    design.overLimits = overLimits;
    design.transistorDrop_V = drop;
    design.inputs = std::move(inputs);
  }

  // The outcome, with the working values the diameter spins read left in the carry.
  DesignRun finish(std::optional<Status> status);
};

}  // namespace impulsor
