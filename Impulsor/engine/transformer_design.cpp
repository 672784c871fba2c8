#include "transformer_design.h"

#include "design_run.h"

namespace impulsor {

DesignOutcome designOnCore(const ParsedInputs& inputs, const CoreRecord& core,
                           const MaterialData& material) {
  if (std::optional<InputRefusal> refusal = checkInputs(inputs, DesignKind::AutomaticDesign)) {
    DesignOutcome refused;
    refused.refusal = refusal;
    return refused;
  }
  DesignRequest request;
  request.kind = DesignKind::AutomaticDesign;
  request.inputs = inputs;
  DesignRun run = design(request, std::span(&core, 1), material, Carry{});
  std::vector<Notice> notices;
  for (const DesignEvent& e : run.events) {
    if (e.kind == DesignEvent::Kind::Message) notices.push_back(e.notice);
  }
  return {run.status.value_or(Status::InputRefused), std::move(run.design), std::move(notices),
          std::nullopt};
}

}  // namespace impulsor
