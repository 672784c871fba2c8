// The engineering check on whole designs of the shipped series: the default design at start-up
// passes every item; a 150 W mains design at 80 kHz, whose many-layer windings the classic skin
// figure rates at Rac/Rdc 1.05, does not. The check changes none of the design's figures.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "engineering_check.h"
#include "impulsor_session.h"
#include "recording_boxes.h"
#include "shipped_program.h"

namespace impulsor {
namespace {

struct Program : test::ShippedProgram {
  EngineeringCheck check() const {
    return checkDesign(session.design(), session.catalog().material);
  }
};

TEST(EngineeringCheckDesign, TheDefaultDesignPasses) {
  Program program;
  ASSERT_TRUE(program.session.design().temperature_C);
  const EngineeringCheck check = program.check();
  ASSERT_TRUE(check.proximity && check.coreLoss && check.temperature && check.leakage &&
              check.copper);
  EXPECT_FALSE(check.insulation) << "a DC supply has no mains insulation to check";
  EXPECT_EQ(check.proximity->verdict, Verdict::Ok);
  EXPECT_EQ(check.coreLoss->verdict, Verdict::Ok);
  EXPECT_EQ(check.temperature->verdict, Verdict::Ok);
  EXPECT_EQ(check.leakage->verdict, Verdict::Ok);
  EXPECT_EQ(check.copper->verdict, Verdict::Ok);
  EXPECT_EQ(check.verdict(), Verdict::Ok);
}

// The automatically selected default design, which an independent calculation (written apart from
// the program, with the three corrections of the best estimate) puts at Fr about 1.5 for the
// primary and 2.5 for the output and at 90–96 °C, against 3.9, 5.6 and 145 °C by the textbook
// models for layered bobbin windings.
TEST(EngineeringCheckDesign, TheBestEstimateOfTheDefaultDesignMeetsTheIndependentOne) {
  Program program;
  program.session.automaticSelection();
  ASSERT_EQ(program.session.lastStatus(), Status::Complete);
  const EngineeringCheck check = program.check();
  ASSERT_TRUE(check.proximity && check.temperature && check.leakage);
  const auto& primary = check.proximity->windings[kPrimary];
  const auto& output = check.proximity->windings[kOutput1];
  ASSERT_TRUE(primary && output);
  EXPECT_NEAR(primary->factor, 3.9, 0.1);  // the textbook figures, as the independent check found
  EXPECT_NEAR(output->factor, 5.6, 0.1);
  EXPECT_GT(primary->toroidFactor, 1.3);
  EXPECT_LT(primary->toroidFactor, 2.0);
  EXPECT_GT(output->toroidFactor, 2.0);
  EXPECT_LT(output->toroidFactor, 3.0);
  EXPECT_TRUE(primary->toroidConverged && output->toroidConverged);
  const TemperatureCheck& t = *check.temperature;
  EXPECT_NEAR(t.toroidTemperature_C, 145, 3);
  ASSERT_TRUE(t.balanceTemperature_C);
  EXPECT_GE(*t.balanceTemperature_C, 88);
  EXPECT_LE(*t.balanceTemperature_C, 98);
  ASSERT_TRUE(t.woundRuleTemperature_C);
  // The factor at the balance temperature lies between those at the ambient and the limit, and
  // the copper's loss follows it.
  EXPECT_LT(primary->toroidFactor, primary->toroidFactorAtAmbient);
  EXPECT_GT(primary->toroidFactor, primary->toroidFactorAtLimit);
  // The leakage hands the current over in fractions of a microsecond at 100 kHz.
  EXPECT_GT(check.leakage->turnOffTime_us, 0.05);
  EXPECT_LT(check.leakage->turnOffTime_us, 2);
}

// The switch node's capacitance sets the spike, and takes its share of the leakage's energy on
// the way up to the clamp: four times the capacitance halves the spike, and the clamp gets
// ½·ΔC·ΔU² less per period, ΔU the allowance, at the clamp's ratio Uc/(Uc − Uотр).
TEST(EngineeringCheckDesign, TheNodeCapacitanceMovesTheSpikeAndTakesItsShareOfTheClamp) {
  Program program;
  program.session.automaticSelection();
  const Design& d = program.session.design();
  const MaterialData& m = program.session.catalog().material;
  const EngineeringCheck small = checkDesign(d, m, {100});
  const EngineeringCheck large = checkDesign(d, m, {400});
  ASSERT_TRUE(small.leakage && large.leakage);
  EXPECT_NEAR(large.leakage->toroidSpike_V, small.leakage->toroidSpike_V / 2, 1e-9);
  ASSERT_TRUE(small.leakage->toroidClampLoss_W && large.leakage->toroidClampLoss_W);
  const double a = small.leakage->allowance_V, Vc = *d.reflectedVoltage_V + a;
  const double F_Hz = d.inputs->F * 1000;
  EXPECT_NEAR(*small.leakage->toroidClampLoss_W - *large.leakage->toroidClampLoss_W,
              0.5 * 300e-12 * a * a * F_Hz * Vc / a, 1e-9);
  EXPECT_EQ(large.leakage->nodeCapacitance_pF, 400);
}

TEST(EngineeringCheckDesign, ADesignWhoseWindingsDoNotFitIsNotJudged) {
  // Thicker wire and more strands than the window holds: the layout stops the optimization
  // before losses and temperature, so there is nothing whole to give an opinion on.
  Program program;
  program.session.automaticSelection();
  for (int step = 0; step < 4; ++step) program.session.spinStep(1099, +1);
  for (int step = 0; step < 2; ++step) program.session.spinStep(1103, +1);
  ASSERT_FALSE(program.session.design().efficiency_percent);
  ASSERT_TRUE(program.session.design().coreLoss_W) << "the core loss was reached";
  EXPECT_FALSE(program.check().verdict());
  EXPECT_FALSE(program.check().coreLoss);
}

class MainsDesign150W : public ::testing::Test {
 protected:
  void SetUp() override {
    program.mains150W();
    program.session.automaticSelection();
    ASSERT_EQ(program.session.lastStatus(), Status::Complete);
    check = program.check();
  }
  const Design& design() const { return program.session.design(); }

  Program program;
  EngineeringCheck check;
};

TEST_F(MainsDesign150W, ProximityRaisesTheCopperLossSeveralTimes) {
  ASSERT_TRUE(check.proximity);
  for (int i : {0, 1}) {
    SCOPED_TRACE(i);
    const auto& w = check.proximity->windings[static_cast<std::size_t>(i)];
    ASSERT_TRUE(w);
    const WindingDesign& classic = design().windings[static_cast<std::size_t>(i)];
    // Both windings lie in more than two layers of 0.6 mm wire at 80 kHz (δ = 0.233 mm).
    EXPECT_GT(*classic.layers, 2);
    EXPECT_NEAR(w->classicFactor, 1.05, 0.01);
    EXPECT_GT(w->factor, 3) << "a proximity factor well above 1";
    EXPECT_GT(w->copperLoss_W, 3 * w->classicCopperLoss_W);
    EXPECT_GT(w->harmonics, 3);
  }
  EXPECT_NE(check.proximity->verdict, Verdict::Ok);
}

TEST_F(MainsDesign150W, NeedsAttentionOrFails) {
  ASSERT_TRUE(check.temperature);
  // The classic figures are the design's and stay within the limit; the check's do not.
  EXPECT_LE(*design().temperature_C, design().inputs->tdmax);
  EXPECT_GT(check.temperature->temperature_C, check.temperature->limit_C);
  EXPECT_GT(check.temperature->toroidTemperature_C, *design().temperature_C);
  EXPECT_EQ(check.temperature->verdict, Verdict::Fails);
  ASSERT_TRUE(check.verdict());
  EXPECT_NE(*check.verdict(), Verdict::Ok);
}

TEST_F(MainsDesign150W, CoreLossRisesWithTheBusVoltage) {
  ASSERT_TRUE(check.coreLoss);
  const auto& at = check.coreLoss->at;
  ASSERT_TRUE(at[kAtUmin] && at[kAtUnom] && at[kAtUmax]);
  // At Umin the flux swing and the loss are the design's own.
  EXPECT_NEAR(at[kAtUmin]->Bac_T, *design().Bac_T, 1e-9);
  ASSERT_TRUE(at[kAtUmin]->coreLoss_W);
  EXPECT_NEAR(*at[kAtUmin]->coreLoss_W, *design().coreLoss_W, 1e-9);
  // The swing D·U/(F·L) grows with U at a fixed reflected voltage.
  EXPECT_LT(at[kAtUmin]->Bac_T, at[kAtUnom]->Bac_T);
  EXPECT_LT(at[kAtUnom]->Bac_T, at[kAtUmax]->Bac_T);
  EXPECT_EQ(check.coreLoss->worst, kAtUmax);
  EXPECT_GT(check.coreLoss->worstLoss_W, check.coreLoss->classicLoss_W);
}

TEST_F(MainsDesign150W, LeakageAndClamp) {
  ASSERT_TRUE(check.leakage);
  const LeakageCheck& l = *check.leakage;
  // Windings one over the other on a toroid: leakage of the order of a per cent of L.
  EXPECT_GT(l.leakageShare, 0.002);
  EXPECT_LT(l.leakageShare, 0.1);
  EXPECT_NEAR(l.energy_uJ, 0.5 * l.leakage_uH * std::pow(*design().peakCurrent_A, 2), 1e-9);
  EXPECT_NEAR(l.allowance_V, *design().spikeAllowance_V, 1e-12);
  ASSERT_TRUE(l.clampLoss_W);
  // The clamp takes at least the leakage energy every cycle.
  EXPECT_GT(*l.clampLoss_W, l.energy_uJ * 80 / 1000);
}

TEST_F(MainsDesign150W, IecCopperGivesSlightlyLessLoss) {
  ASSERT_TRUE(check.copper);
  const auto& primary = check.copper->windings[kPrimary];
  ASSERT_TRUE(primary);
  // 0.017241 / 0.0175 = 0.985200 at 20 °C.
  EXPECT_NEAR(primary->resistance_ohm / primary->classicResistance_ohm, 0.985200, 1e-6);
  // At the design's temperature T: 0.017241·(1 + 0.00393·(T − 20)) over
  // 0.0175·(1 + 0.00428·(T − 20)), a few per cent less at 80..125 °C.
  EXPECT_LT(check.copper->difference_percent, -2);
  EXPECT_GT(check.copper->difference_percent, -6);
  EXPECT_EQ(check.copper->verdict, Verdict::Ok);
}

TEST_F(MainsDesign150W, TripleInsulatedSecondaryIsLaidAgain) {
  ASSERT_TRUE(check.insulation);
  const InsulationCheck& c = *check.insulation;
  ASSERT_TRUE(c.outerDiameter_mm[kPrimary] && c.outerDiameter_mm[kOutput1]);
  EXPECT_EQ(*c.outerDiameter_mm[kPrimary], design().windings[kPrimary].laid->insulatedDiameter_mm);
  EXPECT_NEAR(*c.outerDiameter_mm[kOutput1], 0.6 + 0.2, 1e-12);
  EXPECT_GT(c.outerFill, c.classicOuterFill);
  EXPECT_DOUBLE_EQ(c.fillFactor, *design().fillFactor);
  ASSERT_TRUE(c.classicFreeHoleDiameter_mm);
  if (c.fits) {
    ASSERT_TRUE(c.freeHoleDiameter_mm);
    EXPECT_LT(*c.freeHoleDiameter_mm, *c.classicFreeHoleDiameter_mm);
  }
}

// Still rejected, now for the reasons an engineer would reject it for: the wound transformer runs
// above tdmax, and a clamp would take more than 8 % of the load. The proximity loss alone only
// asks for attention.
TEST_F(MainsDesign150W, FailsForItsTemperatureAndItsClamp) {
  ASSERT_TRUE(check.proximity && check.temperature && check.leakage);
  EXPECT_EQ(check.proximity->verdict, Verdict::Attention);
  const TemperatureCheck& t = *check.temperature;
  ASSERT_TRUE(t.balanceTemperature_C);
  EXPECT_GT(*t.balanceTemperature_C, t.limit_C);
  EXPECT_EQ(t.verdict, Verdict::Fails);
  const LeakageCheck& l = *check.leakage;
  EXPECT_FALSE(l.toroidFitsWithoutClamp);
  EXPECT_GT(l.toroidClampLossShare, 0.08);
  EXPECT_EQ(l.verdict, Verdict::Fails);
  // The clamp's loss is in the efficiency with it, not in the transformer's temperature.
  EXPECT_NEAR(t.clampLoss_W, *l.toroidClampLoss_W, 1e-12);
  EXPECT_LT(t.efficiencyWithClamp_percent, t.efficiency_percent - 5);
  EXPECT_EQ(check.verdict(), Verdict::Fails);
}

TEST_F(MainsDesign150W, CheckDoesNotChangeTheDesign) {
  const Design before = design();
  (void)program.check();
  EXPECT_EQ(design().temperature_C, before.temperature_C);
  EXPECT_EQ(design().copperLoss_W, before.copperLoss_W);
  EXPECT_EQ(design().windings[kOutput1].racRdc, before.windings[kOutput1].racRdc);
}

}  // namespace
}  // namespace impulsor
