// Output turns, voltages and currents against worked figures of the design method.
#include "output_windings.h"

#include <gtest/gtest.h>

namespace impulsor {
namespace {

TEST(CeilTurns, AnExactQuotientGivesExactlyThatMany) {
  EXPECT_EQ(ceilTurns(3.0), 3);
  EXPECT_EQ(ceilTurns(5.04), 6);
  EXPECT_EQ(ceilTurns(2.571), 3);
}

TEST(OutputTurns, SecondOutputRoundsUpFromTheFirst) {
  // N1 = 40, 12 V + 0.6 V, 100 V reflected: Ns1 = ⌈40/(100/12.6)⌉ = ⌈5.04⌉ = 6.
  ParsedInputs in;
  in.U2 = {12, 5, 0};
  in.Ud = {0.6, 0.4, 0};
  const double Ns1 = ceilTurns(40 / (100 / 12.6));
  ASSERT_EQ(Ns1, 6);
  const OutputTurns t = outputTurns(in, Ns1);
  EXPECT_EQ(t.turns[1], 3);               // ⌈5.4/12.6·6⌉ = ⌈2.571⌉
  EXPECT_NEAR(t.U2actual[1], 5.9, 1e-12);  // 12.6·3/6 − 0.4
  EXPECT_EQ(t.U2actual[0], 12);
  EXPECT_NEAR(reverseVoltage(6, 350, 40, 12), 64.5, 1e-12);    // 6·350/40 + 12
  EXPECT_NEAR(reverseVoltage(3, 350, 40, 5.9), 32.15, 1e-12);  // 3·350/40 + 5.9
  EXPECT_EQ(t.turns[2], 0);                                    // absent
  EXPECT_EQ(t.U2actual[2], 0);
}

struct CurrentCase {
  double k, I2pk, I2rms, Icap;
};
class OutputCurrentsAt : public ::testing::TestWithParam<CurrentCase> {};
TEST_P(OutputCurrentsAt, TwoAmperesAtDutyRatioPointFour) {
  const OutputCurrents c = outputCurrents(2, 0.4, GetParam().k);
  EXPECT_NEAR(c.I2pk, GetParam().I2pk, 5e-4);
  EXPECT_NEAR(c.Irms, GetParam().I2rms, 5e-4);
  EXPECT_NEAR(c.Icap, GetParam().Icap, 5e-4);
}
INSTANTIATE_TEST_SUITE_P(
    Continuity, OutputCurrentsAt,
    ::testing::Values(CurrentCase{0.3, 5.128, 2.704, 1.820},    // diode current ends below the load
                      CurrentCase{0.6, 4.167, 2.609, 1.675}));  // ... and above it

TEST(OutputCurrentsAt, NoLoadCurrentMeansNoCurrents) {
  const OutputCurrents c = outputCurrents(0, 0.4, 0.3);
  EXPECT_EQ(c.Irms, 0.0);
  EXPECT_EQ(c.Icap, 0.0);
}

}  // namespace
}  // namespace impulsor
