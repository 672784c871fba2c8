// The leakage inductance of a toroid from the energy of its field, against McLyman's formula
// for layered windings where that formula holds (a thin ring, thin windings), against the MMF
// diagram worked by hand, and against the windings the layout lays.
#include "toroid_leakage.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "constants.h"
#include "design_state.h"
#include "engineering_check.h"
#include "winding_layout.h"
#include "wire_table.h"

namespace impulsor {
namespace {

// The mean path of a toroid, as core data sheets give it: π(OD − ID)/ln(OD/ID) (IEC 60205).
double pathLength(const ToroidCoreSize& c) {
  return kPi * (c.OD_mm - c.ID_mm) / std::log(c.OD_mm / c.ID_mm);
}

// McLyman's μ0·N²·MLT·(c + (a1 + a2)/3)/b is the energy of a straight window of breadth b; a
// toroid becomes one where its ring is thin against its diameter and the windings thin against
// its section. The mean turn is then the section's perimeter, lengthened round the four edges
// by 2π times the depth of the middle of the build.
struct ThinCase {
  ToroidCoreSize core;
  double layer_mm;  // the depth of each of the two layers
  double gap_mm;    // between them
};
class ThinRing : public ::testing::TestWithParam<ThinCase> {};
TEST_P(ThinRing, ReducesToMcLymansFormula) {
  const auto [core, p, c] = GetParam();
  const double N1 = 40, N2 = 10;
  const WindingLayers primary{{N1, core.ID_mm, p}};
  const WindingLayers secondary{{N2, core.ID_mm - 2 * (p + c), p}};
  const std::optional<ToroidLeakage> L = toroidLeakage(core, primary, {{secondary}});
  ASSERT_TRUE(L);
  const double MLT = 2 * core.height_mm + core.OD_mm - core.ID_mm + 2 * kPi * (p + c / 2);
  const double expected = leakageInductance(N1, MLT, pathLength(core), p, p, c);
  EXPECT_NEAR(L->inductance_uH, expected, 0.02 * expected);
  EXPECT_NEAR(L->hole_uH + L->faces_uH + L->outside_uH + L->edges_uH, L->inductance_uH,
              1e-12 * L->inductance_uH);
}
INSTANTIATE_TEST_SUITE_P(
    Rings, ThinRing,
    ::testing::Values(ThinCase{{104, 100, 2}, 0.02, 0},      // OD/ID = 1.04
                      ThinCase{{104, 100, 2}, 0.02, 0.05},   // with a gap of insulation
                      ThinCase{{101, 100, 0.5}, 0.002, 0},   // thinner still
                      ThinCase{{520, 500, 10}, 0.1, 0.2}));  // the same ring five times larger

// Layers the layout lays on a 40 × 24 × 16 mm core in 0.5 mm wire (insulated 0.569 mm, pitch
// 0.59745 mm), the output over the primary. McLyman's formula as the engineering check takes
// it: builds of layers × pitch, the mean of the two windings' mean turns, b = le. Over the
// layers inside the hole the field grows as 1/r towards the axis, and round the edges the turns
// lengthen by more than the layout's mean turn: thick windings hold more energy than the
// straight window says, and the excess grows with the build.
TEST(ToroidLeakage, ExceedsMcLymanMoreTheThickerTheWindings) {
  constexpr int kRow0_5mm = 31;
  const ToroidCoreSize core{40, 24, 16};
  const auto ratio = [&](double N1, double N2) {
    DesignState s;
    s.core.OD = core.OD_mm;
    s.core.ID = core.ID_mm;
    s.core.OH = core.height_mm;
    s.stack.OH_s = core.height_mm;
    s.in.U2 = {12, 0, 0};
    s.windings[kPrimary] = {.row = kRow0_5mm, .strands = 1, .ratio = 1, .turns = N1, .Irms = 1};
    s.windings[kOutput1] = {.row = kRow0_5mm, .strands = 1, .ratio = 1, .turns = N2, .Irms = 1};
    const Layout layout = layoutWindings(s);
    EXPECT_EQ(layout.failed, 0);
    const LaidResult& p = *layout.windings[kPrimary];
    const LaidResult& o = *layout.windings[kOutput1];
    const std::optional<ToroidLeakage> L =
        toroidLeakage(core, windingLayers(p.laid, 1), {{windingLayers(o.laid, 1)}});
    EXPECT_TRUE(L);
    const double MLT = (p.length_m * 1000 / N1 + o.length_m * 1000 / N2) / 2;
    const double mcLyman = leakageInductance(N1, MLT, pathLength(core), p.layers * p.laid.pitch_mm,
                                             o.layers * o.laid.pitch_mm, 0);
    return L ? L->inductance_uH / mcLyman : 0.0;
  };
  // Whole layers: 112 turns fill the first, 112 + 106 + 100 the first three, and so on.
  const double oneAndOne = ratio(112, 106);
  const double threeAndThree = ratio(318, 266);
  const double sixAndSix = ratio(584, 376);
  EXPECT_LT(oneAndOne, threeAndThree);
  EXPECT_LT(threeAndThree, sixAndSix);
  EXPECT_GT(sixAndSix, 1.1);
}

// Three layers of 100 turns' room on a thin ring, the secondary one layer over them. The MMF
// diagram by hand, in units of F²·p: the primary spread evenly rises straight over 3p and holds
// p; filled 100, 100, 50 it rises by 0.4, 0.4, 0.2 of F layer by layer and holds
// (0.4² + (0.4² + 0.4·0.8 + 0.8²) + (0.8² + 0.8 + 1))/3 = 1.24; the secondary adds 1/3 to
// each. The part-filled layer raises the leakage by (1.24 + 1/3)/(1 + 1/3) = 1.18.
TEST(ToroidLeakage, APartFilledLastLayerRaisesTheLeakage) {
  const ToroidCoreSize core{104, 100, 2};
  const double p = 0.02;
  const auto layers = [&](std::vector<double> turns) {
    WindingLayers w;
    for (std::size_t k = 0; k < turns.size(); ++k)
      w.push_back({turns[k], core.ID_mm - 2 * p * static_cast<double>(k), p});
    return w;
  };
  const WindingLayers secondary{{25, core.ID_mm - 6 * p, p}};
  const auto partFilled = toroidLeakage(core, layers({100, 100, 50}), {{secondary}});
  const auto spread = toroidLeakage(core, layers({250.0 / 3, 250.0 / 3, 250.0 / 3}), {{secondary}});
  ASSERT_TRUE(partFilled && spread);
  EXPECT_NEAR(partFilled->inductance_uH / spread->inductance_uH, 1.18, 0.01);
}

// The energy is ½μ0∫H² with H ∝ F = N1·I: twice the turns in every layer, four times the
// leakage at the same current. Referred to the primary, the secondary's turns do not count,
// only how they lie, and outputs laid together share the ampere-turns by their own.
TEST(ToroidLeakage, EnergyGoesAsTheSquareOfTheAmpereTurns) {
  const ToroidCoreSize core{40, 24, 16};
  const double p = 0.6;
  const WindingLayers primary{{110, 24, p}, {60, 24 - 2 * p, p}};
  const WindingLayers secondary{{30, 24 - 4 * p, p}};
  const auto base = toroidLeakage(core, primary, {{secondary}});
  WindingLayers doubled = primary, moreSecondary = secondary;
  for (WindingLayer& l : doubled) l.turns *= 2;
  for (WindingLayer& l : moreSecondary) l.turns *= 5;
  const auto twice = toroidLeakage(core, doubled, {{secondary}});
  const auto other = toroidLeakage(core, primary, {{moreSecondary}});
  ASSERT_TRUE(base && twice && other);
  EXPECT_NEAR(twice->inductance_uH, 4 * base->inductance_uH, 1e-9 * base->inductance_uH);
  EXPECT_NEAR(other->inductance_uH, base->inductance_uH, 1e-9 * base->inductance_uH);

  // The same layer split into two outputs of equal turns and current is the same secondary; an
  // output that carries no current leaves the leakage to the other.
  const WindingLayers half{{15, 24 - 4 * p, p}};
  const auto split = toroidLeakage(core, primary, {{half, 2.0}, {half, 2.0}});
  const auto idle = toroidLeakage(core, primary, {{secondary, 1.0}, {half, 0.0}});
  ASSERT_TRUE(split && idle);
  EXPECT_NEAR(split->inductance_uH, base->inductance_uH, 1e-9 * base->inductance_uH);
  EXPECT_NEAR(idle->inductance_uH, base->inductance_uH, 1e-9 * base->inductance_uH);
}

TEST(ToroidLeakage, TakesTheLayersOfALaidWinding) {
  LaidWinding laid;
  laid.startDiameter_mm = 24;
  laid.pitch_mm = 0.5;
  laid.turnsPerLayer = {112, 38};
  const WindingLayers layers = windingLayers(laid, 2);
  ASSERT_EQ(layers.size(), 2u);
  EXPECT_DOUBLE_EQ(layers[0].turns, 56);
  EXPECT_DOUBLE_EQ(layers[0].startDiameter_mm, 24);
  EXPECT_DOUBLE_EQ(layers[1].turns, 19);
  EXPECT_DOUBLE_EQ(layers[1].startDiameter_mm, 23);
  EXPECT_DOUBLE_EQ(layers[1].pitch_mm, 0.5);
  EXPECT_TRUE(windingLayers(laid, 0).empty());
}

struct BadCase {
  const char* what;
  ToroidCoreSize core;
  WindingLayers primary;
  std::vector<SecondaryWinding> secondary;
};
class ToroidLeakageRefuses : public ::testing::TestWithParam<BadCase> {};
TEST_P(ToroidLeakageRefuses, WhatIsNoToroidOrNoWinding) {
  const BadCase& c = GetParam();
  EXPECT_FALSE(toroidLeakage(c.core, c.primary, c.secondary)) << c.what;
}
const double kNaN = std::numeric_limits<double>::quiet_NaN();
const WindingLayers kPrimaryLayer{{100, 24, 0.6}};
const std::vector<SecondaryWinding> kSecondary{{{{20, 22.8, 0.6}}}};
INSTANTIATE_TEST_SUITE_P(
    Inputs, ToroidLeakageRefuses,
    ::testing::Values(BadCase{"hole as wide as the core", {24, 24, 16}, kPrimaryLayer, kSecondary},
                      BadCase{"no height", {40, 24, 0}, kPrimaryLayer, kSecondary},
                      BadCase{"not a number", {40, kNaN, 16}, kPrimaryLayer, kSecondary},
                      BadCase{"layer outside the hole", {40, 24, 16}, {{100, 25, 0.6}}, kSecondary},
                      BadCase{"layer of no depth", {40, 24, 16}, {{100, 24, 0}}, kSecondary},
                      BadCase{"negative turns", {40, 24, 16}, {{-100, 24, 0.6}}, kSecondary},
                      BadCase{"no primary turns", {40, 24, 16}, {}, kSecondary},
                      BadCase{"no secondary", {40, 24, 16}, kPrimaryLayer, {}},
                      BadCase{"secondary without current",
                              {40, 24, 16},
                              kPrimaryLayer,
                              {{{{20, 22.8, 0.6}}, 0.0}}}));

}  // namespace
}  // namespace impulsor
