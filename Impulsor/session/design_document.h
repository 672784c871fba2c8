// One design as the engineer has it open: what was typed, the series and the core it is
// designed on, the last computation's design with what that computation left for the next one,
// its status, and where the diameter spins stand. A value: a sweep's point copies it (the
// series itself is shared, never copied), and the faces read it.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "core_catalog.h"
#include "design.h"
#include "design_inputs.h"
#include "design_presenter.h"

namespace impulsor {

struct DesignDocument {
  DesignInputs inputs;
  std::shared_ptr<const CoreCatalog> series = std::make_shared<const CoreCatalog>();
  std::optional<std::string> seriesName;  // of the series loaded, once one is
  int core = 0;                           // the current core of the series
  Design design;
  Carry carry;
  TypedCounts typed;  // the counts the last optimization read
  std::optional<Status> status;  // of the last computation that gave one
  std::array<int, 4> diameterSpins{};
};

}  // namespace impulsor
