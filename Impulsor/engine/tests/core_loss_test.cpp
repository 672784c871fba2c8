// Core loss from the loss table and the copper loss at temperature.
#include "core_loss.h"

#include <gtest/gtest.h>

#include "fixed_text.h"

#include <cmath>

namespace impulsor {
namespace {

// Frequencies 50 / 100 / 200 kHz, flux densities 0.05 / 0.1 / 0.2 T, a loss that doubles with
// the frequency and quadruples with the flux density: P = 10·(F/50)·(B/0.05)² W/kg.
MaterialData lossMaterial() {
  MaterialData m;
  const double F[] = {50, 100, 200};
  const double B[] = {0.05, 0.1, 0.2};
  for (int i = 0; i < 3; ++i) {
    m.loss[i + 1][0] = F[i];
    m.loss[0][i + 1] = B[i];
    for (int j = 0; j < 3; ++j) m.loss[i + 1][j + 1] = 10 * (F[i] / 50) * std::pow(B[j] / 0.05, 2);
  }
  m.lastF = 3;
  m.nB = 3;
  m.ro = 5.5;
  return m;
}

struct LossCase {
  double F, B, expected;
};
class SpecificCoreLoss : public ::testing::TestWithParam<LossCase> {};
TEST_P(SpecificCoreLoss, InterpolatesOnLogLogAxes) {
  const auto Pv = specificCoreLoss(lossMaterial(), GetParam().F, GetParam().B);
  ASSERT_TRUE(Pv);
  EXPECT_NEAR(*Pv, GetParam().expected, 1e-9 * GetParam().expected);
}
INSTANTIATE_TEST_SUITE_P(
    Points, SpecificCoreLoss,
    ::testing::Values(LossCase{100, 0.1, 80},                                // a tabulated point
                      LossCase{50, 0.05, 10},                                // the first point
                      LossCase{70.7106781186548, 0.1, 40 * std::sqrt(2.0)},  // between rows
                      LossCase{400, 0.4, 5120},     // both beyond the table: extended
                      LossCase{25, 0.025, 1.25}));  // both below the table: extended

TEST(SpecificCoreLoss, OneMissingCellMeansNoData) {
  MaterialData m = lossMaterial();
  m.loss[3][3] = 0;
  EXPECT_FALSE(specificCoreLoss(m, 150, 0.15));
  EXPECT_TRUE(specificCoreLoss(m, 75, 0.07));  // its own cells are all there
}

TEST(SpecificCoreLoss, RowsBeyondTheLossTableHaveNoData) {
  MaterialData m = lossMaterial();
  m.lastF = 4;  // a fourth permeability frequency that the loss table does not list
  m.loss[4][0] = 500;
  EXPECT_FALSE(specificCoreLoss(m, 300, 0.1));
}

TEST(SpecificCoreLoss, TooShortTablesHaveNoData) {
  MaterialData m = lossMaterial();
  m.nB = 1;
  EXPECT_FALSE(specificCoreLoss(m, 100, 0.1));
  m = lossMaterial();
  m.lastF = 1;
  EXPECT_FALSE(specificCoreLoss(m, 100, 0.1));
}

TEST(CoreLoss, IsSpecificLossTimesMass) {
  // 10000 mm³ at 5.5 g/cm³: 0.055 kg.
  const std::optional<CoreLoss> loss = coreLoss(lossMaterial(), 100, 0.1, 10000);
  ASSERT_TRUE(loss);
  EXPECT_NEAR(loss->Pv, 80, 1e-12);
  EXPECT_NEAR(loss->Pcore, 80 * 0.055, 1e-12);
  MaterialData m = lossMaterial();
  m.loss[2][2] = 0;
  EXPECT_FALSE(coreLoss(m, 100, 0.1, 10000));
}

TEST(ThermalIteration, TheCopperWarmsWithTheRiseItCauses) {
  // 1 W of core loss and a winding of 1 A through 1 Ω over 10 cm²: the rise settles where the
  // copper's loss at that temperature and the core's loss give it.
  std::array<WindingData, 4> windings{};
  windings[kPrimary].Irms = 1;
  windings[kPrimary].R = 1;
  const Thermal t = thermalIteration(windings, 1, 10, 20);
  EXPECT_NEAR(t.Ploss, t.Pcu + 1, 1e-12);
  EXPECT_NEAR(t.loss[kPrimary], t.Pcu, 1e-12);
  EXPECT_NEAR(t.T, t.dT + 20, 1e-12);
  // Five iterations bring the rise (about 150 K) within a tenth of a kelvin of where the
  // copper's loss at that temperature and the core's loss put it.
  const double fixedPoint = temperatureRise(1 + 1 + t.dT * 0.00428, 10);
  EXPECT_NEAR(t.dT, fixedPoint, 0.1);
  EXPECT_NEAR(temperatureRise(1, 10), std::pow(100.0, 0.9), 1e-12);  // 100 mW/cm²
}

TEST(CopperLoss, AtTwentyDegreesIsIsquaredRTimesTheRatio) {
  WindingData w;
  w.Irms = 2;
  w.R = 0.5;
  w.ratio = 1.1;
  EXPECT_NEAR(copperLoss(w, 20, 0), 2.2, 1e-15);
  // 100 K above 20 °C: copper has 42.8 % more resistance.
  EXPECT_NEAR(copperLoss(w, 55, 65), 2.2 * 1.428, 1e-12);
  w.R = 0;  // an absent output
  EXPECT_EQ(copperLoss(w, 55, 65), 0.0);
}

}  // namespace
}  // namespace impulsor
