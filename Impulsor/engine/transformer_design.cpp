#include "transformer_design.h"

#include "design_run.h"

namespace impulsor {

DesignOutcome designOnCore(const ParsedInputs& inputs, const CoreRecord& core,
                           const MaterialData& material) {
  DesignOutcome outcome;
  if ((outcome.refusal = checkInputs(inputs, DesignKind::AutomaticDesign))) return outcome;
  DesignRequest request;
  request.kind = DesignKind::AutomaticDesign;
  request.inputs = inputs;
  DesignRun run = design(request, std::span(&core, 1), material, Carry{});
  outcome.status = run.status.value_or(Status::InputRefused);
  outcome.design = std::move(run.design);
  for (const DesignEvent& e : run.events) {
    if (e.kind == DesignEvent::Kind::Message) outcome.notices.push_back(e.notice);
  }
  return outcome;
}

}  // namespace impulsor
