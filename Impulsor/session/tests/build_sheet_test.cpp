// The winding instructions and the test values of a design, and the one verdict line that joins
// the design's outcome and the check: read against the design's own figures and the copper's
// constants, never against the sheet's output.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <utility>
#include <vector>

#include "build_presenter.h"
#include "build_sheet.h"
#include "design_inputs.h"
#include "impulsor_session.h"
#include "recording_boxes.h"
#include "shipped_program.h"
#include "wire_table.h"

namespace impulsor {
namespace {

struct Program : test::ShippedProgram {
  VerdictLine verdict() const {
    return buildVerdict(session.design(), session.lastStatus(), session.check(),
                        session.buildSheet());
  }
};

// One verdict line for the four outcomes a reader meets: a design that passes, one that needs
// attention, one the check fails, and one that stopped; each with the reason in words.
TEST(BuildVerdict, JoinsTheDesignsOutcomeAndTheCheck) {
  struct Case {
    const char* name;
    void (*act)(Program&);
    BuildVerdict verdict;
    const char* starts;
    const char* reason;  // a part of the line, empty for none
  };
  const Case cases[] = {
      {"the start-up design passes", [](Program&) {}, BuildVerdict::Build,
       "Можно изготавливать.", ""},
      {"the refined default design needs attention", [](Program& p) { p.session.refine(); },
       BuildVerdict::BuildWithRemarks, "Можно изготавливать, но: ", "Эффект близости"},
      {"the classic default design fails", [](Program& p) { p.session.automaticSelection(); },
       BuildVerdict::DoNotBuild, "Не изготавливать: ", "Индуктивность рассеяния"},
      {"a refused input stops the design",
       [](Program& p) {
         p.set("F", "abc");
         p.session.automaticSelection();
       },
       BuildVerdict::DoNotBuild, "Не изготавливать: исходные данные не приняты.", ""},
      {"a winding that does not fit",
       [](Program& p) {
         p.set("U21", "5");
         p.set("I21", "3");
         p.session.automaticSelection();
         for (int i = 0; i < 4; ++i) p.session.spinStep(1099, 1);
         for (int i = 0; i < 2; ++i) p.session.spinStep(1103, 1);
       },
       BuildVerdict::DoNotBuild, "Не изготавливать: ", "не помещается"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Program program;
    c.act(program);
    const VerdictLine line = program.verdict();
    EXPECT_EQ(line.verdict, c.verdict) << line.text;
    EXPECT_TRUE(line.text.starts_with(c.starts)) << line.text;
    EXPECT_NE(line.text.find(c.reason), std::string::npos) << line.text;
    EXPECT_EQ(line.reasons.empty(), c.verdict == BuildVerdict::Build) << line.text;
    if (c.verdict != BuildVerdict::DoNotBuild) {
      EXPECT_NE(program.session.check().verdict(), Verdict::Fails);
    }
  }
}

// What the winder cuts is the layout's length of one strand and a lead at either end; the halves
// of a primary wound in halves are cut apart, each with its own leads.
TEST(BuildSheet, CutLengthIsTheLayoutsStrandAndBothLeads) {
  for (const bool refined : {false, true}) {
    SCOPED_TRACE(refined ? "refined, primary in halves" : "classic");
    Program program;
    CheckSettings settings;
    settings.leadLength_mm = 80;
    program.session.setCheckSettings(settings);
    refined ? program.session.refine() : program.session.automaticSelection();
    const Design& d = program.session.design();
    const std::optional<BuildSheet> sheet = program.session.buildSheet();
    ASSERT_TRUE(sheet);
    ASSERT_EQ(sheet->windings.size(), d.layOrder.size());
    for (const WindingBuild& b : sheet->windings) {
      const WindingDesign& w = d.windings[static_cast<std::size_t>(b.winding)];
      const double strand = b.inHalves ? *w.sections[static_cast<std::size_t>(b.section)].length_m
                                       : *w.length_m;
      EXPECT_DOUBLE_EQ(b.strandLength_m, strand);
      EXPECT_DOUBLE_EQ(b.cutLength_m, strand + 2 * 0.080);
      // Whole turns, every one laid.
      long long laid = 0;
      for (const int turns : b.turnsPerLayer) laid += turns;
      EXPECT_EQ(laid, static_cast<long long>(b.turns));
      EXPECT_TRUE(b.fits);
    }
    EXPECT_EQ(std::count_if(sheet->windings.begin(), sheet->windings.end(),
                            [](const WindingBuild& b) { return b.inHalves; }),
              refined ? 2 : 0);
  }
}

// The inspection's values follow from the design: L0 = AL·N² in the AL tolerance band, the DC
// resistance of annealed copper at 20 °C (0.017241 Ω·mm²/m, IEC 60028) over the wire with its
// leads, the turns ratio, the test level that keeps the core at 10 mT; a mains design adds the
// electric strength test.
TEST(BuildSheet, TestValuesFollowFromTheDesign) {
  for (const bool mains : {false, true}) {
    SCOPED_TRACE(mains ? "mains, three outputs" : "default");
    Program program;
    if (mains) program.mainsWithThreeOutputs();
    program.session.refine();
    const Design& d = program.session.design();
    const std::optional<BuildSheet> sheet = program.session.buildSheet();
    ASSERT_TRUE(sheet);
    const TestValues& t = sheet->tests;
    const double N1 = *d.windings[kPrimary].turns;
    const double L0 = d.core->inductanceFactor_uH * N1 * N1;
    EXPECT_NEAR(t.L0_uH.nominal, L0, 1e-9 * L0);
    EXPECT_NEAR(t.L0_uH.least, 0.92 * L0, 1e-9 * L0);
    EXPECT_NEAR(t.L0_uH.most, 1.08 * L0, 1e-9 * L0);
    EXPECT_NEAR(t.L0_uH.nominal, *d.L0_uH, 1e-3 * L0);  // the design's own L0
    // 4.44·f·N·Ae·B at 10 kHz and 10 mT.
    EXPECT_NEAR(t.L0Voltage_V, 4.4429 * 1e4 * N1 * d.core->crossSection_mm2 * 1e-6 * 0.01,
                1e-3 * t.L0Voltage_V);
    EXPECT_DOUBLE_EQ(t.L_uH.nominal, *d.L_uH);
    EXPECT_DOUBLE_EQ(t.biasCurrent_A, *d.peakCurrent_A);
    ASSERT_TRUE(t.leakage_uH);
    for (const WindingResistanceTest& r : t.resistances) {
      const WindingDesign& w = d.windings[static_cast<std::size_t>(r.winding)];
      const int pieces = static_cast<int>(std::count_if(
          sheet->windings.begin(), sheet->windings.end(),
          [&](const WindingBuild& b) { return b.winding == r.winding; }));
      const double area = kWireTable[static_cast<std::size_t>(*w.wireRow)].a * *w.strands;
      const double R20 = 0.017241 * (*w.length_m + pieces * 2 * 0.050) / area;
      EXPECT_NEAR(r.resistance_ohm.nominal, R20, 1e-9 * R20);
      EXPECT_NEAR(r.resistance_ohm.most / r.resistance_ohm.least, 1.1 / 0.9, 1e-12);
    }
    ASSERT_EQ(t.turnsRatios.size(), mains ? 3u : 1u);
    EXPECT_DOUBLE_EQ(t.turnsRatios[0], N1 / *d.windings[kOutput1].turns);
    EXPECT_EQ(t.hipot.has_value(), mains);
    if (mains) {
      EXPECT_EQ(t.hipot->voltage_V, 3000);
    }
  }
}

// A band is written in its bounds' unit, once when they share it, beside each when it crosses
// from microhenries to millihenries.
TEST(BuildSheet, ABandCrossingUnitsNamesEachBoundsUnit) {
  Program program;
  program.session.refine();
  std::optional<BuildSheet> sheet = program.session.buildSheet();
  ASSERT_TRUE(sheet);
  sheet->tests.L0_uH = {1000, 920, 1080};
  sheet->tests.L_uH = {3841, 3265, 4418};
  const std::vector<TestRow> rows = presentTests(*sheet, program.session.design());
  ASSERT_GE(rows.size(), 2u);
  EXPECT_TRUE(rows[0].tolerance.ends_with(": 920.0 мкГн ... 1.080 мГн")) << rows[0].tolerance;
  EXPECT_TRUE(rows[1].tolerance.ends_with(": 3.265 ... 4.418 мГн")) << rows[1].tolerance;
}

// A flyback's outputs conduct while the switch is off: with every winding wound the same way and
// the dots at the starts, the primary's dot goes to the supply and each output's to its return,
// so the rectifier sits at the output's finish.
TEST(BuildSheet, TheOutputsDotsAreOppositeToThePrimarysInTheFlyback) {
  for (const bool mains : {false, true}) {
    Program program;
    if (mains) program.mainsWithThreeOutputs();
    program.session.refine();
    const std::optional<BuildSheet> sheet = program.session.buildSheet();
    ASSERT_TRUE(sheet);
    for (const WindingBuild& b : sheet->windings) {
      if (b.winding == kPrimary) {
        EXPECT_TRUE(b.start == Terminal::Supply || b.start == Terminal::PreviousHalf);
        EXPECT_TRUE(b.finish == Terminal::Switch || b.finish == Terminal::NextHalf);
      } else {
        EXPECT_EQ(b.start, Terminal::OutputReturn);
        EXPECT_EQ(b.finish, Terminal::Rectifier);
        EXPECT_EQ(b.tripleInsulated, mains);
      }
    }
  }
}

// The layer plan lays whole bundles: where the design's layout leaves three strands of a turn
// across two layers, the plan says so and lays every layer in whole turns.
TEST(BuildSheet, LaysWholeBundlesAndSaysWhereTheLayoutSplitsOne) {
  Program program;
  program.session.automaticSelection();  // 41 turns of 3 × 0.475 mm on the default inputs
  const std::optional<BuildSheet> sheet = program.session.buildSheet();
  ASSERT_TRUE(sheet);
  const auto output = std::find_if(sheet->windings.begin(), sheet->windings.end(),
                                   [](const WindingBuild& b) { return b.winding == kOutput1; });
  ASSERT_NE(output, sheet->windings.end());
  const LaidWinding& laid = *program.session.design().windings[kOutput1].laid;
  long long wireTurns = 0;
  bool split = false;
  for (std::size_t i = 0; i + 1 < laid.turnsPerLayer.size(); ++i) {
    wireTurns += laid.turnsPerLayer[i];
    split = split || wireTurns % 3 != 0;
  }
  EXPECT_EQ(output->bundlesSplit, split);
  EXPECT_EQ(output->strands, 3);
  const BuildText text = presentBuild(*sheet, program.session.design());
  const auto row = std::find_if(text.rows.begin(), text.rows.end(),
                                [](const BuildRow& r) { return r.name == "Выход 1"; });
  ASSERT_NE(row, text.rows.end());
  const bool remarked = std::any_of(row->remarks.begin(), row->remarks.end(), [](const auto& r) {
    return r.find("переходят в следующий слой") != std::string::npos;
  });
  EXPECT_EQ(remarked, split);
}

}  // namespace
}  // namespace impulsor
