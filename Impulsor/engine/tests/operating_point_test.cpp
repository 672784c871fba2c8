// The converter's operating point against the worked example of the default inputs
// (DC 200 V, 100 kHz, 120 V reflected, Rds 3 Ω, 60 % continuity, 12 V 2 A with 0.6 V diode).
#include "operating_point.h"

#include <gtest/gtest.h>

#include "design_inputs.h"
#include "fixed_text.h"

#include <cmath>


namespace impulsor {
namespace {

// The converter before any core: bus voltages and energy balance of the inputs.
struct Start {
  ParsedInputs in;
  Supply supply;
  EnergyBalance balance;
};

Start startDesign(DesignInputs inputs = {}) {
  Start s;
  s.in = parseInputs(inputs);
  s.supply = supplyOf(s.in);
  s.balance = energyBalance(s.in, s.in.U2, s.in.Umirror, s.supply);
  return s;
}

DesignInductance inductanceOf(const Start& s) {
  return designInductance(s.in, s.supply, s.balance, s.in.Umirror, s.in.continuity,
                          startingDrop(s.in, /*fetDropFromZero=*/true));
}

TEST(EnergyBalance, DefaultInputs) {
  const Start s = startDesign();
  EXPECT_NEAR(s.balance.Ptot, 25.2, 1e-12);  // (12 + 0.6) · 2
  EXPECT_NEAR(s.balance.n, 9.5238, 5e-5);    // 120 / 12.6
  EXPECT_NEAR(s.balance.Ein, 280.0, 1e-9);   // 25.2 / 100 · 1000 / 0.9
  EXPECT_NEAR(s.balance.Ulim, 10.0, 1e-12);  // 5 % of 200 V
  EXPECT_EQ(s.supply.Ue, 200.0);
  EXPECT_EQ(startingDrop(s.in, true), 0.0);  // a field-effect drop starts from nothing
}

TEST(OutputPower, CountsEveryOutputsDiodeAnAbsentOnesToo) {
  DesignInputs inputs;  // output 1: 12 V 2 A with 0.6 V
  inputs.I22 = "1";     // output 2 absent (no voltage), its diode still conducting 1 A
  inputs.Ud2 = "0,7";
  inputs.U23 = "5";
  inputs.I23 = "0,5";
  inputs.Ud3 = "0,4";
  const ParsedInputs in = parseInputs(inputs);
  // (12 + 0.6)·2 + (0 + 0.7)·1 + (5 + 0.4)·0.5 = 25.2 + 0.7 + 2.7
  EXPECT_NEAR(outputPower_W(in, in.U2), 28.6, 1e-12);
  // The same outputs at 11 V, 0 V and 4.5 V: 23.2 + 0.7 + 2.45
  EXPECT_NEAR(outputPower_W(in, {11, 0, 4.5}), 26.35, 1e-12);
}

TEST(DesignInductance, FirstIterationOfTheDefaultDesign) {
  const Start s = startDesign();
  // One iteration by hand: D = 120/320, Lmax = 200²·D²·1.6/0.4/100²/280·0.5·10⁶.
  const double D = 120.0 / 320.0;
  EXPECT_NEAR(D, 0.375, 1e-15);
  const double Lmax = 40000.0 * D * D * 1.6 / 0.4 / 10000.0 / 280.0 * 0.5e6;
  EXPECT_NEAR(Lmax, 4017.857, 5e-4);
  EXPECT_FALSE(inductanceOf(s).dropTooHigh);
}

TEST(DesignInductance, FiveIterationsSettleTheDrop) {
  const DesignInductance r = inductanceOf(startDesign());
  EXPECT_FALSE(r.dropTooHigh);
  EXPECT_NEAR(r.D, 0.376312, 5e-7);
  EXPECT_NEAR(r.Lmax, 4046.031, 5e-4);
  EXPECT_NEAR(r.Ipk, 0.465039, 5e-7);
  EXPECT_NEAR(r.Unas, 1.116094, 5e-7);
  EXPECT_EQ(test::fixed(r.Lmax / 1000, 3), "4.046");  // mH, as the tooltip shows it
}

TEST(DesignInductance, SaturationVoltageAboveFivePercentEndsTheDesign) {
  DesignInputs inputs;
  inputs.rds = 0;
  inputs.Unas = "11";
  const DesignInductance r = inductanceOf(startDesign(inputs));
  EXPECT_TRUE(r.dropTooHigh);
  EXPECT_EQ(r.Unas, 11.0);
}

TEST(SupplyOf, AcMainsBecomeBusVoltagesWithRipple) {
  DesignInputs inputs;
  inputs.setevoe = 1;
  inputs.Umin = "200";
  inputs.Unom = "230";
  const Start s = startDesign(inputs);
  EXPECT_NEAR(s.supply.Umin, 272.8, 1e-9);
  EXPECT_NEAR(s.supply.Unom, 313.72, 1e-9);
  EXPECT_NEAR(s.supply.Urip, 31.372, 1e-9);
  EXPECT_NEAR(s.supply.Ue, 241.428, 1e-9);
  EXPECT_NEAR(s.balance.Ulim, 13.64, 1e-9);
}

TEST(OperatingPoint, DiscontinuousConductionAtUmaxShowsZeroContinuity) {
  const Start s = startDesign();
  const DesignInductance design = inductanceOf(s);
  ASSERT_FALSE(design.dropTooHigh);
  // A tenth of the design inductance stores far more than one cycle's energy at the swing:
  // the current stops in every cycle.
  const double L = design.Lmax / 10;
  const OperatingPointAt atUmax =
      operatingPointAt(s.supply.Umax, s.in.F, s.balance.Ein, s.in.Umirror, L, design.Unas);
  EXPECT_EQ(*atUmax.continuity, 0.0);
  // D = √(2·Ein·L)·F/1000 / U at 350 V.
  const double D = std::sqrt(2 * 280.0 / L) * L / 350.0 * 100 / 1000;
  EXPECT_NEAR(*atUmax.duty, D, 1e-12);
  // The peak is the whole swing when nothing is left of it at the end of the off-time.
  EXPECT_NEAR(*atUmax.peakCurrent_A, std::sqrt(2 * 280.0 / L), 1e-12);
}

TEST(OperatingPoint, ThePrimaryTrapezoidAtUminGivesItsRmsAndInputCurrent) {
  const UminPoint p{.D = 0.4, .dI = 0.3, .k = 0.5, .Imax = 0.6, .Unas = 0};
  // From 0.3 A to 0.6 A during 40 % of the period: mean 0.45 A · 0.4 = 0.18 A, RMS
  // √(0.4 · (0.3² + 0.3·0.3 + 0.3²/3)) = √(0.4 · 0.21).
  EXPECT_NEAR(primaryRmsCurrent(p), std::sqrt(0.4 * 0.21), 1e-12);
  EXPECT_NEAR(*shownAtUmin(p).inputCurrent_A, 0.18, 1e-12);
}

TEST(ReflectedVoltage, SpikeAllowanceKeepsItsSign) {
  Start s = startDesign();
  s.in.Utrmax = 400;
  const double Umirror = reflectedVoltage(s.in, 40.0 / 6.0);
  EXPECT_EQ(test::fixed(Umirror, 1), "84.0");                                     // 40/6 · 12.6
  EXPECT_EQ(test::fixed(spikeAllowance(s.in, Umirror, s.supply.Umax), 1), "-34.0");  // 400 − 84 − 350
}

}  // namespace
}  // namespace impulsor
