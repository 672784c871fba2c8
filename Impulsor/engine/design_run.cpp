#include "design_run.h"

#include <algorithm>

#include "automatic_design.h"
#include "core_selection.h"
#include "optimization.h"

namespace impulsor {

DesignRun design(const DesignRequest& request, std::span<const CoreRecord> cores,
                 const MaterialData& material, const Carry& carry) {
  Computation c(request, material, carry);
  if (cores.empty()) {
    c.tell(Notice::EmptySeries);
    return c.finish(std::nullopt);
  }
  if (request.rule == CoreRule::SmallestThatWorks) {
    const Status status = automaticCoreSelection(cores, c);
    return c.finish(status);
  }
  const int index = std::clamp(request.core, 0, static_cast<int>(cores.size()) - 1);
  c.core = &cores[static_cast<std::size_t>(index)];
  if (request.kind == DesignKind::Optimization) {
    runOptimization(c);
    return c.finish(std::nullopt);
  }
  c.carry.coreIndex = index;
  const Status status = recalculate(c);
  return c.finish(status);
}

}  // namespace impulsor
