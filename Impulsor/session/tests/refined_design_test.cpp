// The refined automatic design on the shipped series: designs the engineering check passes,
// where the classic procedure proposes ones it rejects.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "design_inputs.h"
#include "impulsor_session.h"
#include "recording_boxes.h"
#include "shipped_program.h"
#include "refined_design.h"

namespace impulsor {
namespace {

struct Program : test::ShippedProgram {
  std::optional<RefinedDesign> refine() {
    DesignInputs typed = session.inputs();
    const ParsedInputs in = parseInputs(typed);
    return refineDesign(in, session.catalog().cores, session.catalog().material);
  }
};

// The contradiction the refined design ends: on the default inputs the classic automatic design
// proposes a transformer its own check rejects; the refined one is a size up and passes.
TEST(RefinedDesign, TheDefaultInputsGetADesignTheCheckPasses) {
  Program program;
  program.session.automaticSelection();
  ASSERT_EQ(program.session.lastStatus(), Status::Complete);
  EXPECT_EQ(program.session.check().verdict(), Verdict::Fails);
  const int classicCore = program.session.currentCore();
  const std::optional<RefinedDesign> refined = program.refine();
  ASSERT_TRUE(refined);
  EXPECT_TRUE(refined->passes);
  EXPECT_NE(refined->check.verdict(), Verdict::Fails);
  EXPECT_GE(refined->core, classicCore);
  EXPECT_EQ(refined->inputs.stek, 1);
  EXPECT_LT(refined->evaluated, 5000);
}

// The 150 W mains design the check rejects for its temperature and its clamp.
TEST(RefinedDesign, TheMainsDesign150WGetsOneThatPassesToo) {
  Program program;
  program.mains150W();
  const std::optional<RefinedDesign> refined = program.refine();
  ASSERT_TRUE(refined);
  EXPECT_TRUE(refined->passes);
  EXPECT_NE(refined->check.verdict(), Verdict::Fails);
  ASSERT_TRUE(refined->check.temperature && refined->check.temperature->balanceTemperature_C);
  EXPECT_LE(*refined->check.temperature->balanceTemperature_C, refined->inputs.tdmax);
}

// The session's action writes the refined design back into the optimization's fields; the
// optimization from them is the refined design, figure for figure, and the check passes it.
TEST(RefinedDesign, TheWrittenBackFieldsReproduceItThroughTheOptimization) {
  Program program;
  const std::optional<RefinedDesign> refined = program.refine();
  ASSERT_TRUE(refined && refined->passes);
  program.session.refine();
  EXPECT_TRUE(program.boxes.shown.empty()) << program.boxes.shown.front();
  const Design& shown = program.session.design();
  EXPECT_TRUE(shown == refined->design);
  EXPECT_EQ(program.session.check().verdict(), refined->check.verdict());
  EXPECT_NE(program.session.check().verdict(), Verdict::Fails);
}

// A search of the whole space on a small series (the default series' first sizes up to a few
// beyond the refined core): no candidate passes on a smaller core, and none on the refined core
// has less total loss.
TEST(RefinedDesign, AWholeSearchFindsNothingSmallerOrBetter) {
  Program program;
  DesignInputs typed = program.session.inputs();
  const ParsedInputs in = parseInputs(typed);
  const std::vector<CoreRecord>& all = program.session.catalog().cores;
  const std::optional<RefinedDesign> refined = program.refine();
  ASSERT_TRUE(refined && refined->passes);
  const std::span<const CoreRecord> small(all.data(), static_cast<std::size_t>(refined->core) + 3);
  const MaterialData& material = program.session.catalog().material;
  ASSERT_TRUE(refineDesign(in, small, material)->design == refined->design);
  int candidates = 0;
  for (int core = 0; core <= refined->core; ++core) {
    SCOPED_TRACE(small[static_cast<std::size_t>(core)].name);
    for (const RefinedDesign& c : refineCandidates(in, small, material, {}, core, in.stek)) {
      ++candidates;
      if (core < refined->core) {
        EXPECT_FALSE(c.passes);
      } else if (c.passes) {
        EXPECT_GE(c.totalLoss_W, refined->totalLoss_W);
      }
    }
  }
  EXPECT_GT(candidates, refined->evaluated);  // the whole space, not only where the search began
}

}  // namespace
}  // namespace impulsor
