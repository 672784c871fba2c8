// The engineering check's building blocks against published formulas and worked examples: Dowell's
// resistance factor, the Fourier series of the winding currents, the leakage inductance of
// layered windings and the IEC copper.
#include "engineering_check.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace impulsor {
namespace {

// Dowell, Proc. IEE 113(8), 1966: Fr = Δ[(sinh2Δ + sin2Δ)/(cosh2Δ − cos2Δ)
// + (2/3)(m² − 1)(sinhΔ − sinΔ)/(coshΔ + cosΔ)], evaluated by hand (in this textbook form, with
// the hyperbolic functions of 2Δ taken directly) for the penetration ratios and layer counts of
// his curves; they agree with the curves' readings (Fr ≈ 1.09, 1.41, 1.94 at Δ = 1 for one to
// three layers) to the two or three digits the curves give.
struct DowellCase {
  double penetration, layers, expected;
};
class DowellFactor : public ::testing::TestWithParam<DowellCase> {};
TEST_P(DowellFactor, MatchesThePublishedFormula) {
  const auto [D, m, expected] = GetParam();
  EXPECT_NEAR(dowellFactor(D, m), expected, 1e-6 * expected);
}
INSTANTIATE_TEST_SUITE_P(Curves, DowellFactor,
                         ::testing::Values(DowellCase{1, 1, 1.085636}, DowellCase{1, 2, 1.406009},
                                           DowellCase{1, 3, 1.939965}, DowellCase{2, 1, 1.897806},
                                           DowellCase{2, 4, 18.141221},
                                           DowellCase{0.5, 5, 1.171788},
                                           DowellCase{3, 2, 9.538301},
                                           DowellCase{0.1, 10, 1.001109}));

// The limits every text on Dowell's method states: 1 + (5m² − 1)·Δ⁴/45 for a thin layer
// (Snelling, "Soft Ferrites", 2nd ed., 1988), Δ·(2m² + 1)/3 for a thick one.
TEST(DowellFactor, FollowsItsThinAndThickLimits) {
  for (double m : {1.0, 2.0, 3.5, 8.0}) {
    SCOPED_TRACE(m);
    const double thin = 1e-2;
    EXPECT_NEAR(dowellFactor(thin, m), 1 + (5 * m * m - 1) * std::pow(thin, 4) / 45, 1e-12);
    EXPECT_NEAR(dowellFactor(5e-4, m), 1 + (5 * m * m - 1) * std::pow(5e-4, 4) / 45, 1e-15);
    // The quotients approach 1 as 2·(sin Δ + cos Δ)·e^−Δ, at most 2√2·e^−Δ.
    for (double thick : {19.0, 39.0, 41.0, 100.0, 1000.0}) {
      const double limit = thick * (2 * m * m + 1) / 3;
      EXPECT_NEAR(dowellFactor(thick, m), limit, 3 * std::exp(-thick) * limit + 1e-12 * limit);
    }
  }
}

// A rectangular pulse of height I for the share s of the period has the harmonics
// √2·I·|sin(πns)|/(πn) (any table of Fourier series), the mean s·I and the RMS I·√s.
TEST(CurrentPulse, RectangleHasTheTextbookHarmonics) {
  const CurrentPulse pulse{2, 2, 0.3};
  EXPECT_NEAR(pulseDc(pulse), 0.6, 1e-12);
  EXPECT_NEAR(pulseRms(pulse), 2 * std::sqrt(0.3), 1e-12);
  for (int n : {1, 2, 3, 7, 10, 33}) {
    const double expected = std::sqrt(2.0) * 2 * std::abs(std::sin(M_PI * n * 0.3)) / (M_PI * n);
    EXPECT_NEAR(pulseHarmonicRms(pulse, n), expected, 1e-12) << n;
  }
}

// Parseval: the DC part and the harmonics together hold the whole mean square. The switch's
// rising trapezoid, a diode's falling one, a triangle (k = 0) and the whole period.
struct PulseCase {
  const char* name;
  CurrentPulse pulse;
  double rms;  // by hand: I·√(s·(k² + k(1 − k) + (1 − k)²/3))
};
class FourierSeries : public ::testing::TestWithParam<PulseCase> {};
TEST_P(FourierSeries, ReproducesTheRms) {
  const PulseCase& c = GetParam();
  EXPECT_NEAR(pulseRms(c.pulse), c.rms, 1e-9);
  const double dc = pulseDc(c.pulse);
  double sum = dc * dc;
  const int N = 20000;
  for (int n = 1; n <= N; ++n) sum += std::pow(pulseHarmonicRms(c.pulse, n), 2);
  // Beyond N harmonics a pulse with jumps holds a mean square ∝ 1/N: about 10⁻⁵ at N = 20000.
  EXPECT_NEAR(std::sqrt(sum), c.rms, 1e-4 * c.rms) << c.name;
}
INSTANTIATE_TEST_SUITE_P(
    Waveforms, FourierSeries,
    ::testing::Values(
        // 2.6 A peak, k = 0.6, D = 0.33: 2.6·√(0.33·(0.36 + 0.24 + 0.16/3)) = 1.2061...
        PulseCase{"switch", {1.56, 2.6, 0.33}, 2.6 * std::sqrt(0.33 * (0.36 + 0.24 + 0.16 / 3))},
        PulseCase{"diode", {10, 6, 0.67}, 10 * std::sqrt(0.67 * (0.36 + 0.24 + 0.16 / 3))},
        PulseCase{"triangle", {0, 3, 0.5}, 3 * std::sqrt(0.5 / 3)},
        PulseCase{"whole period", {1, 2, 1.0}, std::sqrt(1 + 1 + 1.0 / 3)}));

TEST(WaveformResistance, DirectCurrentAndThinWindingsHaveNoExtraLoss) {
  // A constant current over the whole period has no harmonics at all.
  const WaveformResistance dc = waveformResistance({3, 3, 1.0}, 2.0, 4);
  EXPECT_NEAR(dc.factor, 1, 1e-12);
  // A thin winding: every harmonic's factor is close to 1, so is the mean.
  const WaveformResistance thin = waveformResistance({1, 2, 0.4}, 1e-3, 1);
  EXPECT_NEAR(thin.factor, 1, 1e-6);
  EXPECT_GT(thin.harmonics, 1);
}

TEST(WaveformResistance, LiesBetweenTheDcAndTheHighestHarmonicFactors) {
  const CurrentPulse pulse{1.56, 2.6, 0.33};
  const double D = 1.2, m = 3;
  const WaveformResistance r = waveformResistance(pulse, D, m);
  EXPECT_GT(r.factor, 1);
  EXPECT_LT(r.factor, dowellFactor(D * std::sqrt(r.harmonics + 1.0), m));
  // The harmonics carry about 37 % of the mean square here, so the factor exceeds that share
  // of the fundamental's extra loss.
  EXPECT_GT(r.factor, 1 + 0.3 * (dowellFactor(D, m) - 1));
}

// Dowell's equivalent foil of round wire: h = (√π/2)·d, η = h/pitch, Δ = h·√η/δ (Dowell 1966;
// the porosity factor as in Snelling 1988). d = 0.6 mm, 0.7774 mm per turn, δ = 0.2334 mm:
// h = 0.531736, η = 0.684, Δ = 0.531736·0.827043/0.2334 = 1.88418.
TEST(RoundWirePenetration, UsesTheEquivalentFoilAndPorosity) {
  EXPECT_NEAR(roundWirePenetration(0.6, 0.7774, 0.2334), 1.88418, 2e-5);
}

// McLyman, "Transformer and Inductor Design Handbook", 3rd ed. (2004), ch. 17:
// L = 4π·MLT·N²·(c + (a1 + a2)/3)/b · 10⁻⁹ H with the lengths in cm. 100 turns, MLT 5 cm,
// builds 0.1 cm each, gap 0.01 cm, breadth 2 cm: 4π·5·10⁴·0.076667/2·10⁻⁹ H = 24.0855 µH.
TEST(LeakageInductance, MatchesTheLayeredWindingFormula) {
  EXPECT_NEAR(leakageInductance(100, 50, 20, 1, 1, 0.1), 24.0855, 1e-4);
  // Twice the turns, four times the leakage; twice the breadth, half.
  EXPECT_NEAR(leakageInductance(200, 50, 40, 1, 1, 0.1), 2 * 24.0855, 2e-4);
}

// IEC 60028: annealed copper of 1/58 Ω·mm²/m at 20 °C (100 % IACS) and 0.00393 per K there.
TEST(IecCopper, HasTheStandardsConstants) {
  EXPECT_NEAR(kIecCopperResistivity, 1.0 / 58, 5e-7);
  EXPECT_DOUBLE_EQ(kIecCopperResistivity, 0.017241);
  EXPECT_DOUBLE_EQ(kIecCopperTemperatureCoefficient, 0.00393);
  EXPECT_DOUBLE_EQ(kClassicCopperResistivity, 0.0175);
  EXPECT_DOUBLE_EQ(kClassicCopperTemperatureCoefficient, 0.00428);
}

TEST(EngineeringCheck, IsEmptyForADesignThatStoppedBeforeItsNumbers) {
  Design stopped;
  EXPECT_FALSE(checkDesign(stopped, MaterialData{}).verdict());
  stopped.inputs.emplace();
  stopped.inputs->F = 100;
  const EngineeringCheck check = checkDesign(stopped, MaterialData{});
  EXPECT_FALSE(check.proximity);
  EXPECT_FALSE(check.coreLoss);
  EXPECT_FALSE(check.temperature);
  EXPECT_FALSE(check.leakage);
  EXPECT_FALSE(check.copper);
  EXPECT_FALSE(check.insulation);
  EXPECT_FALSE(check.verdict());
}

}  // namespace
}  // namespace impulsor
