// The temperature of a wound toroid in still air: the surface, the balance of the losses with
// what convection and radiation shed, against the rule for toroids and against the limits the
// balance must keep.
#include "toroid_thermal.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

namespace impulsor {
namespace {

constexpr double kAlpha = 0.00393;  // IEC 60028 copper, per K at 20 °C

// The rule: ΔT = (P[mW]/A[cm²])^0.833; 100^0.833 = 10^1.666 = 46.345, 10^0.833 = 6.808.
TEST(ToroidRule, RisesWithTheLossPerSurface) {
  // The hole closed: the outer wall π·40·10 and two disks of π·20², 1200π mm² = 12π cm².
  const WoundToroid toroid{40, 0, 10};
  const ToroidSurface s = *woundToroidSurface(toroid);
  EXPECT_NEAR(s.total_cm2, 12 * 3.141592653589793, 1e-12);
  EXPECT_NEAR(*toroidRuleRise_K(toroid, s.total_cm2 * 100 / 1000), 46.345, 5e-3);
  EXPECT_NEAR(*toroidRuleRise_K(toroid, s.total_cm2 * 10 / 1000), 6.808, 5e-4);
  EXPECT_DOUBLE_EQ(*toroidRuleRise_K(toroid, 0), 0);
  EXPECT_FALSE(toroidRuleRise_K(toroid, -1));
  EXPECT_FALSE(toroidRuleRise_K({40, 40, 10}, 1));
}

// The hole's wall counts by what of it sees out through the openings: all of it for a hole
// far wider than deep, nothing when closed, about D/(2h) for a deep narrow one (only its ends
// see out), and for a hole as deep as its radius 1 − 0.382, the view factor of two coaxial disks
// of equal radius one radius apart being 0.382 (Incropera and DeWitt, 2007, fig. 13.5).
struct HoleCase {
  double D, h, share, tolerance;
};
class HoleShare : public ::testing::TestWithParam<HoleCase> {};
TEST_P(HoleShare, IsWhatSeesOutThroughTheOpenings) {
  const auto [D, h, share, tolerance] = GetParam();
  const std::optional<ToroidSurface> s = woundToroidSurface({D + 20, D, h});
  ASSERT_TRUE(s);
  EXPECT_NEAR(s->holeShare, share, tolerance);
  EXPECT_NEAR(s->total_cm2, s->outer_cm2 + s->faces_cm2 + s->holeShare * s->holeWall_cm2, 1e-12);
}
INSTANTIATE_TEST_SUITE_P(Holes, HoleShare,
                         ::testing::Values(HoleCase{0, 10, 0, 0}, HoleCase{1000, 0.01, 1, 1e-4},
                                           HoleCase{1, 1000, 0.0005, 1e-6},
                                           HoleCase{10, 5, 0.618, 1e-3}));

// 40 × 24 × 16 mm wound to 44 mm with a 19 mm hole and 20 mm high, at 40 °C: half the loss in the
// core, half in the copper.
const WoundToroid kWound{44, 19, 20};

TEST(ThermalBalance, ConvergesWhereTheLossesEqualWhatTheSurfaceSheds) {
  const ThermalBalance b = thermalBalance(kWound, 40, {1.5, 1.5, {}});
  ASSERT_TRUE(b.temperature_C);
  EXPECT_TRUE(b.converged);
  EXPECT_FALSE(b.runaway);
  EXPECT_LT(b.iterations, 20);
  EXPECT_NEAR(b.rise_K, *b.temperature_C - 40, 1e-12);
  // The copper at the temperature reached, and the surface shedding all of it there.
  EXPECT_NEAR(b.copperLoss_W, 1.5 * (1 + kAlpha * (*b.temperature_C - 20)), 1e-9);
  const HeatShed shed = *heatShed(kWound, *b.temperature_C, 40);
  EXPECT_NEAR(shed.total_W(), b.coreLoss_W + b.copperLoss_W, 1e-3 * shed.total_W());
  EXPECT_NEAR(b.shed.total_W(), shed.total_W(), 1e-12);
}

// The hook: a copper factor that undoes the rise of the resistance leaves the copper loss at its
// 20 °C value, which then heats exactly as a core loss of the same watts.
TEST(ThermalBalance, CopperFactorFollowsTheTemperature) {
  const auto undo = [](double T) { return 1 / (1 + kAlpha * (T - 20)); };
  const ThermalBalance constant = thermalBalance(kWound, 40, {0, 3, undo});
  const ThermalBalance core = thermalBalance(kWound, 40, {3, 0, {}});
  const ThermalBalance warming = thermalBalance(kWound, 40, {0, 3, {}});
  ASSERT_TRUE(constant.temperature_C && core.temperature_C && warming.temperature_C);
  EXPECT_NEAR(*constant.temperature_C, *core.temperature_C, 2 * kThermalTolerance_K);
  EXPECT_GT(*warming.temperature_C, *core.temperature_C + 1);
  EXPECT_FALSE(
      thermalBalance(kWound, 40, {0, 3, [](double) { return std::nan(""); }}).temperature_C);
}

TEST(ThermalBalance, MoreLossIsHotter) {
  double last = 40;
  for (const double P : {0.0, 0.25, 0.5, 1.0, 2.0, 4.0, 8.0, 16.0}) {
    const ThermalBalance b = thermalBalance(kWound, 40, {P / 2, P / 2, {}});
    ASSERT_TRUE(b.temperature_C) << P;
    if (P == 0) {
      EXPECT_DOUBLE_EQ(*b.temperature_C, 40);
    } else {
      EXPECT_GT(*b.temperature_C, last) << P;
    }
    last = *b.temperature_C;
  }
}

// A 5 × 2.5 × 2 mm toroid sheds about 12 W at 1000 °C. 5 W of copper at 20 °C would balance
// near 720 °C at a constant resistance, but by then the copper's resistance has grown 3.7-fold
// (1 + 0.00393·700): the losses outrun the surface and no temperature balances them.
TEST(ThermalBalance, ReportsRunawayWhenCopperOutgrowsTheSurface) {
  const WoundToroid tiny{5, 2.5, 2};
  const auto undo = [](double T) { return 1 / (1 + kAlpha * (T - 20)); };
  const ThermalBalance constant = thermalBalance(tiny, 25, {0, 5, undo});
  ASSERT_TRUE(constant.temperature_C);
  EXPECT_LT(*constant.temperature_C, kRunawayLimit_C);
  const ThermalBalance b = thermalBalance(tiny, 25, {0, 5, {}});
  EXPECT_TRUE(b.runaway);
  EXPECT_FALSE(b.temperature_C);
  EXPECT_FALSE(b.converged);
}

// A bare toroid in still air at 25 °C beside the rule, at 10 and 100 mW/cm², over shipped
// powder cores from 10 to 58 mm. No source states the rule's scatter; ±25 % is assumed: the
// rule is one curve for every size and mounting, while convection in still air weakens with
// size as L^−¼ (Churchill and Chu), and published rules for the same quantity differ by more
// (McLyman, 2004, gives ΔT = 450·ψ^0.826, ψ in W/cm², about 45 % above this one).
struct BareCase {
  WoundToroid core;
  double lossPerSurface_mW_per_cm2;
};
class BareToroid : public ::testing::TestWithParam<BareCase> {};
TEST_P(BareToroid, RisesAsTheRuleWithinItsScatter) {
  const auto [core, density] = GetParam();
  const double P = density * woundToroidSurface(core)->total_cm2 / 1000;
  const ThermalBalance b = thermalBalance(core, 25, {P, 0, {}});
  ASSERT_TRUE(b.temperature_C);
  const double rule = std::pow(density, 0.833);
  EXPECT_NEAR(b.rise_K, rule, 0.25 * rule);
}
INSTANTIATE_TEST_SUITE_P(
    Sizes, BareToroid,
    ::testing::Values(BareCase{{10.29, 4.27, 3.81}, 10}, BareCase{{10.29, 4.27, 3.81}, 100},
                      BareCase{{27.69, 14.10, 11.94}, 10}, BareCase{{27.69, 14.10, 11.94}, 100},
                      BareCase{{40.77, 23.32, 15.37}, 10}, BareCase{{40.77, 23.32, 15.37}, 100},
                      BareCase{{58.04, 34.75, 14.86}, 10}, BareCase{{58.04, 34.75, 14.86}, 100}));

// Where the rule and the physics part: at the same loss per surface, a toroid twice as large
// sheds less per square centimetre by convection (h ∝ L^−¼) and as much by radiation, so it
// runs hotter, which one curve for every size cannot say.
TEST(ThermalBalance, LargerToroidsRunHotterAtTheSameLossPerSurface) {
  double last = 0;
  for (const double scale : {0.5, 1.0, 2.0, 4.0}) {
    const WoundToroid core{27.69 * scale, 14.10 * scale, 11.94 * scale};
    const double P = 50 * woundToroidSurface(core)->total_cm2 / 1000;
    const ThermalBalance b = thermalBalance(core, 25, {P, 0, {}});
    ASSERT_TRUE(b.temperature_C);
    EXPECT_GT(b.rise_K, last) << scale;
    last = b.rise_K;
  }
}

TEST(ThermalBalance, RefusesWhatIsNoToroid) {
  EXPECT_FALSE(thermalBalance({10, 12, 5}, 25, {1, 1, {}}).temperature_C);
  EXPECT_FALSE(
      thermalBalance(kWound, std::numeric_limits<double>::infinity(), {1, 1, {}}).temperature_C);
  EXPECT_FALSE(thermalBalance(kWound, 25, {-1, 1, {}}).temperature_C);
  EXPECT_FALSE(heatShed(kWound, 20, 25));  // a surface colder than the air
}

}  // namespace
}  // namespace impulsor
