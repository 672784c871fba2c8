// Windings laid into the window of a 40 × 24 × 16 mm core, against the worked layout of a
// 150-turn primary of 0.5 mm wire (insulated 0.569 mm).
#include "winding_layout.h"

#include <gtest/gtest.h>

#include "fixed_text.h"

namespace impulsor {
namespace {

constexpr int kRow0_5mm = 31;

DesignState coreState() {
  DesignState s;
  s.core.OD = 40;
  s.core.ID = 24;
  s.core.OH = 16;
  s.core.Wa = 24 * 24 * 3.141592653589793 * 0.25;
  s.stack.OH_s = 16;
  s.in.U2 = {12, 0, 0};
  s.in.tamax = 20;
  return s;
}

TEST(FitLayers, RingsOfTurnsShrinkLayerByLayer) {
  const LayerFit fit = fitLayers(kWireTable[kRow0_5mm], 24, 40 - 24 + 2 * 16);
  EXPECT_DOUBLE_EQ(fit.p, 0.59745);
  EXPECT_DOUBLE_EQ(fit.t, 0.65435);
  EXPECT_EQ(fit.r[1], 112);
  EXPECT_EQ(fit.r[2], 106);
  EXPECT_EQ(fit.r[3], 100);
  EXPECT_EQ(fit.capacity, 1139);
  EXPECT_EQ(fit.r[21], 0);  // 20 layers
  EXPECT_GT(fit.r[20], 0);
  EXPECT_NEAR(fit.l[1], 50.3898, 5e-5);
  EXPECT_NEAR(fit.l[2], 51.5847, 5e-5);
  EXPECT_NEAR(fit.l[3], 53.9745, 5e-5);
}

TEST(PlaceTurns, FillsLayersInOrder) {
  const LayerFit fit = fitLayers(kWireTable[kRow0_5mm], 24, 48);
  const Placement place = placeTurns(fit, 24, 150);
  EXPECT_EQ(place.sLast, 2);
  EXPECT_EQ(place.E, 38);  // 112 + 38
  const Placement exact = placeTurns(fit, 24, 112);
  EXPECT_EQ(exact.sLast, 1);  // a layer that takes exactly the rest counts as full
  EXPECT_EQ(exact.E, 112);
}

TEST(LayoutWindings, PrimaryOfOneHundredFiftyTurns) {
  DesignState s = coreState();
  s.in.U2 = {0, 0, 0};  // the primary alone
  s.windings[kPrimary] = {.row = kRow0_5mm, .strands = 1, .ratio = 1, .turns = 150, .Irms = 1};
  const Layout layout = layoutWindings(s);
  ASSERT_EQ(layout.failed, 0);
  const LaidResult& primary = *layout.windings[kPrimary];
  EXPECT_NEAR(primary.layers, 1.358, 5e-4);  // 1 + 38/106
  EXPECT_EQ(test::fixed(primary.layers, 3), "1.358");
  EXPECT_EQ(test::fixed(primary.length_m, 3), "7.604");
  EXPECT_EQ(test::fixed(primary.R * 1000, 0), "678");  // mΩ
  EXPECT_EQ(test::fixed(layout.Dout, 1), "41.2");
  EXPECT_EQ(test::fixed(layout.hout, 1), "18.4");
  EXPECT_NEAR(layout.S, 48.89, 5e-3);
}

TEST(LayoutWindings, TheNextWindingStartsWhereThePrimaryEnded) {
  DesignState s = coreState();
  s.windings[kPrimary] = {.row = kRow0_5mm, .strands = 1, .ratio = 1, .turns = 150, .Irms = 1};
  s.windings[kOutput1] = {.row = kRow0_5mm, .strands = 1, .ratio = 1, .turns = 1, .Irms = 1};
  const Layout layout = layoutWindings(s);
  ASSERT_EQ(layout.failed, 0);
  // The output starts on the primary's last layer: its base turn length is that layer's
  // 51.5847 mm plus four pitches, and its first layer adds four more.
  const double l0 = 51.5847 + 4 * 0.59745;  // last primary layer plus four pitches
  EXPECT_NEAR(layout.windings[kOutput1]->length_m, (l0 + 4 * 0.59745) / 1000, 1e-6);
}

TEST(LayoutWindings, CapacityIsTheLastTurnThatFits) {
  DesignState s = coreState();
  s.in.U2 = {0, 0, 0};
  s.windings[kPrimary] = {.row = kRow0_5mm, .strands = 1, .ratio = 1, .turns = 1139, .Irms = 1};
  EXPECT_EQ(layoutWindings(s).failed, 0);
  s.windings[kPrimary].turns = 1140;
  EXPECT_EQ(layoutWindings(s).failed, 1);
}

TEST(LayoutWindings, RecordsEveryLayerOfEveryWindingInTheOrderLaid) {
  DesignState s = coreState();
  s.windings[kPrimary] = {.row = kRow0_5mm, .strands = 1, .ratio = 1, .turns = 150, .Irms = 1};
  s.windings[kOutput1] = {.row = kRow0_5mm, .strands = 2, .ratio = 1, .turns = 3, .Irms = 1};
  const Layout layout = layoutWindings(s);
  ASSERT_EQ(layout.failed, 0);
  EXPECT_EQ(layout.order, (std::vector<int>{kPrimary, kOutput1}));
  const LaidWinding& primary = layout.windings[kPrimary]->laid;
  EXPECT_EQ(primary.turnsPerLayer, (std::vector<int>{112, 38}));
  EXPECT_EQ(primary.wireTurns, 150);
  EXPECT_DOUBLE_EQ(primary.startDiameter_mm, 24);
  EXPECT_DOUBLE_EQ(primary.pitch_mm, 0.59745);
  EXPECT_DOUBLE_EQ(primary.insulatedDiameter_mm, 0.569);
  // The output starts on the primary's part-filled layer, 1 + 38/106 layers in.
  const LaidWinding& output = layout.windings[kOutput1]->laid;
  const double outputStart = 24 - 2 * 0.59745 * (1 + 38.0 / 106);
  EXPECT_NEAR(output.startDiameter_mm, outputStart, 1e-12);
  EXPECT_EQ(output.turnsPerLayer, (std::vector<int>{6}));  // 3 turns of 2 strands
  EXPECT_TRUE(output.fits);
  EXPECT_NEAR(layout.freeHole, outputStart - 2 * 0.59745 * layout.windings[kOutput1]->layers,
              1e-12);

  // A winding that does not fit keeps every layer it filled and the turns it needed.
  s.windings[kPrimary].turns = 1140;
  const Layout overfull = layoutWindings(s);
  ASSERT_EQ(overfull.failed, 1);
  const LaidWinding& spilled = overfull.windings[kPrimary]->laid;
  EXPECT_FALSE(spilled.fits);
  EXPECT_EQ(spilled.wireTurns, 1140);
  EXPECT_EQ(spilled.turnsPerLayer.size(), 20u);
  long long laid = 0;
  for (const int turns : spilled.turnsPerLayer) laid += turns;
  EXPECT_EQ(laid, 1139);
  EXPECT_FALSE(overfull.windings[kOutput1]);  // never reached
}

TEST(LayoutWindings, SecondariesFirstReportTheirOwnFailureFirst) {
  DesignState s = coreState();
  s.in.pri_sec = 1;
  s.windings[kPrimary] = {.row = kRow0_5mm, .strands = 1, .ratio = 1, .turns = 2000, .Irms = 1};
  s.windings[kOutput1] = {.row = kRow0_5mm, .strands = 1, .ratio = 1, .turns = 2000, .Irms = 1};
  EXPECT_EQ(layoutWindings(s).failed, 2);
  s.windings[kOutput1].turns = 10;
  EXPECT_EQ(layoutWindings(s).failed, 1);
}

TEST(LayoutWindings, OddAndNextEvenLayerCountsAddTheSameOuterDiameter) {
  for (const int turns : {112 + 106 + 1, 112 + 106 + 100 + 1}) {  // 3 and 4 layers
    DesignState s = coreState();
    s.in.U2 = {0, 0, 0};
    s.windings[kPrimary] = {
        .row = kRow0_5mm, .strands = 1, .ratio = 1, .turns = double(turns), .Irms = 1};
    const Layout layout = layoutWindings(s);
    ASSERT_EQ(layout.failed, 0);
    EXPECT_NEAR(layout.Dout, 40 + 4 * 0.59745, 1e-12) << turns;
  }
}

// A primary of 151 turns wound in halves round a 3-turn output of two strands, all of 0.5 mm
// wire (pitch 0.59745, packing 0.65435 mm). The first half takes the larger 76 turns on the
// bare core's 112-turn layer; the output starts 76/112 of a pitch deeper, where a ring holds 108
// turns; the second half's 75 turns start 6/108 of a pitch further in, where a ring holds 107.
// Turn lengths step by four pitches, 2.3898 mm: 48 + 2.3898 = 50.3898 for the first half,
// 50.3898 + 2 × 2.3898 = 55.1694 for the output and 55.1694 + 2 × 2.3898 = 59.949 mm for the
// second half.
TEST(LayoutWindings, PrimaryInHalvesLaysTheOutputsBetweenItsSections) {
  DesignState s = coreState();
  s.in.pri_sec = kPrimaryInHalves;
  s.windings[kPrimary] = {.row = kRow0_5mm, .strands = 1, .ratio = 1, .turns = 151, .Irms = 1};
  s.windings[kOutput1] = {.row = kRow0_5mm, .strands = 2, .ratio = 1, .turns = 3, .Irms = 1};
  const Layout layout = layoutWindings(s);
  ASSERT_EQ(layout.failed, 0);
  EXPECT_EQ(layout.order, (std::vector<int>{kPrimary, kOutput1, kPrimary}));
  ASSERT_EQ(layout.primarySections.size(), 2u);
  const LaidResult& first = layout.primarySections[0];
  const LaidResult& second = layout.primarySections[1];
  const LaidResult& output = *layout.windings[kOutput1];
  EXPECT_EQ(first.laid.turnsPerLayer, (std::vector<int>{76}));
  EXPECT_EQ(output.laid.turnsPerLayer, (std::vector<int>{6}));
  EXPECT_EQ(second.laid.turnsPerLayer, (std::vector<int>{75}));
  // Outside in: the first half, the output, the second half.
  EXPECT_DOUBLE_EQ(first.laid.startDiameter_mm, 24);
  EXPECT_NEAR(output.laid.startDiameter_mm, 24 - 2 * 0.59745 * 76 / 112, 1e-12);
  EXPECT_NEAR(second.laid.startDiameter_mm, output.laid.startDiameter_mm - 2 * 0.59745 * 6 / 108,
              1e-12);
  EXPECT_NEAR(first.layers, 76.0 / 112, 1e-12);
  EXPECT_NEAR(second.layers, 75.0 / 107, 1e-12);
  EXPECT_NEAR(first.length_m, 76 * 50.3898 / 1000, 1e-6);
  EXPECT_NEAR(output.length_m, 6 * 55.1694 / 1000 / 2, 1e-6);
  EXPECT_NEAR(second.length_m, 75 * 59.949 / 1000, 1e-6);
  // The primary is the sum of its sections.
  const LaidResult& primary = *layout.windings[kPrimary];
  EXPECT_NEAR(primary.layers, 76.0 / 112 + 75.0 / 107, 1e-12);
  EXPECT_NEAR(primary.length_m, (76 * 50.3898 + 75 * 59.949) / 1000, 1e-6);
  EXPECT_NEAR(primary.R, first.R + second.R, 1e-15);
  EXPECT_NEAR(primary.R / primary.length_m, first.R / first.length_m, 1e-12);  // one wire
  EXPECT_TRUE(primary.laid.fits);
  EXPECT_NEAR(layout.freeHole, second.laid.startDiameter_mm - 2 * 0.59745 * 75 / 107, 1e-12);
}

TEST(LayoutWindings, PrimaryInHalvesFailsWhenEitherSectionDoesNotFit) {
  DesignState s = coreState();
  s.in.pri_sec = kPrimaryInHalves;
  s.windings[kOutput1] = {.row = kRow0_5mm, .strands = 1, .ratio = 1, .turns = 10, .Irms = 1};
  // 2 × 570 turns: the first half fits in the window's 1139, the second no longer does.
  s.windings[kPrimary] = {.row = kRow0_5mm, .strands = 1, .ratio = 1, .turns = 1140, .Irms = 1};
  const Layout split = layoutWindings(s);
  EXPECT_EQ(split.failed, 1);
  ASSERT_EQ(split.primarySections.size(), 2u);
  EXPECT_TRUE(split.primarySections[0].laid.fits);
  EXPECT_FALSE(split.primarySections[1].laid.fits);
  EXPECT_FALSE(split.windings[kPrimary]->laid.fits);
  EXPECT_TRUE(split.windings[kOutput1]->laid.fits);
  // A single turn is not split: the primary is laid whole, first.
  s.windings[kPrimary].turns = 1;
  const Layout whole = layoutWindings(s);
  EXPECT_EQ(whole.failed, 0);
  EXPECT_EQ(whole.order, (std::vector<int>{kPrimary, kOutput1}));
  EXPECT_TRUE(whole.primarySections.empty());
}

}  // namespace
}  // namespace impulsor
