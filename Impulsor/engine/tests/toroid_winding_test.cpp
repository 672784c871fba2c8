// The toroid's proximity building blocks against published figures, Dowell's limits and hand
// calculations on the worked layout of winding_layout_test: a 40 × 24 × 16 mm core with a
// 150-turn primary of 0.5 mm wire (insulated 0.569 mm) in layers of 112 and 38 turns.
#include "toroid_winding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "engineering_check.h"
#include "winding_layout.h"

namespace impulsor {
namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// ---- skin depth -----------------------------------------------------------------------------

// δ = √(ρ/(π·f·μ0)) for copper of 1.7241·10⁻⁸ Ω·m is 66.1 mm/√(f/Hz) at 20 °C, the figure the
// texts quote (0.206–0.21 mm at 100 kHz); at 100 °C ρ is 1.3144 times larger and δ √1.3144 =
// 1.1465 times, 0.2396 mm at 100 kHz; at −40 °C 0.7642 times and δ 0.8742 times (by hand).
struct SkinCase {
  double F_kHz, T_C, delta_mm;
};
class CopperSkinDepth : public ::testing::TestWithParam<SkinCase> {};
TEST_P(CopperSkinDepth, MatchesThePublishedFigures) {
  const auto [F, T, expected] = GetParam();
  const std::optional<double> delta = copperSkinDepth(F, T);
  ASSERT_TRUE(delta);
  EXPECT_NEAR(*delta, expected, 5e-4 * expected);
}
INSTANTIATE_TEST_SUITE_P(Copper, CopperSkinDepth,
                         ::testing::Values(SkinCase{100, 20, 0.20898}, SkinCase{1000, 20, 0.066085},
                                           SkinCase{25, 20, 0.41796}, SkinCase{100, 100, 0.23959},
                                           SkinCase{100, -40, 0.18269}));

TEST(CopperSkinDepth, IsEmptyWithoutAFrequencyOrResistance) {
  for (const auto& [F, T] : std::vector<std::pair<double, double>>{
           {0, 20}, {-100, 20}, {100, -300}, {kNaN, 20}, {100, kNaN}}) {
    EXPECT_FALSE(copperSkinDepth(F, T)) << F << " kHz, " << T << " °C";
  }
}

// ---- layers and turns -----------------------------------------------------------------------

StackOfCores workedCore() {
  StackOfCores core;
  core.OD_mm = 40;
  core.ID_mm = 24;
  core.height_mm = 16;
  return core;
}

constexpr double kBare_mm = 0.5;
constexpr double kPacking_mm = 0.65435;  // 1.15 · 0.569
// The worked primary's layers as the layout lays them (winding_layout_test).
const ToroidLayer kFirstLayer{24 - kPacking_mm, 50.3898, 112};
const ToroidLayer kSecondLayer{24 - 2 * 0.59745 - kPacking_mm, 51.5847, 38};

DesignState workedPrimary() {
  DesignState s;
  s.core.OD = 40;
  s.core.ID = 24;
  s.core.OH = 16;
  s.core.Wa = 24 * 24 * 3.141592653589793 * 0.25;
  s.stack.OH_s = 16;
  s.in.tamax = 20;
  s.windings[kPrimary] = {.row = 31, .strands = 1, .ratio = 1, .turns = 150, .Irms = 1};
  return s;
}

TEST(ToroidLayers, CarryTheLayoutsLayersAndItsWire) {
  const Layout layout = layoutWindings(workedPrimary());
  ASSERT_EQ(layout.failed, 0);
  const LaidWinding& laid = layout.windings[kPrimary]->laid;
  // The first winding starts on the bare core: 40 − 24 + 2·16 = 48 mm.
  const std::vector<ToroidLayer> layers = toroidLayers(laid, 48);
  ASSERT_EQ(layers.size(), 2u);
  const ToroidLayer expected[] = {kFirstLayer, kSecondLayer};
  double wire_mm = 0;
  for (std::size_t i = 0; i < 2; ++i) {
    EXPECT_NEAR(layers[i].centreDiameter_mm, expected[i].centreDiameter_mm, 1e-9) << i;
    EXPECT_NEAR(layers[i].turnLength_mm, expected[i].turnLength_mm, 5e-5) << i;
    EXPECT_EQ(layers[i].wireTurns, expected[i].wireTurns) << i;
    wire_mm += layers[i].wireTurns * layers[i].turnLength_mm;
  }
  // The 7.604 m of the worked layout.
  EXPECT_NEAR(wire_mm, 7603.88, 0.01);
}

// The first layer by hand: r1 = 23.34565/2 = 11.672825; the depth off the faces and the outside
// e = (50.3898 − 2·16 − 40 + 23.34565)/6 = 0.2892417, r2 = 20 + e = 20.289242; h = (√π/2)·0.5 =
// 0.4431135 and h·112/2π = 7.898654. Porosity h·112/(2πr): 0.676670 in the hole, 0.389303
// outside, over the faces 7.898654·ln(r2/r1)/(r2 − r1) = 0.506776.
TEST(ToroidTurn, SplitsTheTurnWhereItRuns) {
  const std::optional<ToroidTurn> turn = toroidTurn(workedCore(), kFirstLayer, kBare_mm, 0.2, 2);
  ASSERT_TRUE(turn);
  EXPECT_NEAR(turn->hole.length_mm, 16.578483, 1e-6);
  EXPECT_NEAR(turn->faces.length_mm, 17.232833, 1e-6);
  EXPECT_NEAR(turn->outside.length_mm, 16.578483, 1e-6);
  EXPECT_NEAR(turn->length_mm(), 50.3898, 1e-9);
  EXPECT_NEAR(turn->hole.porosity, 0.676670, 1e-6);
  EXPECT_NEAR(turn->faces.porosity, 0.506776, 1e-6);
  EXPECT_NEAR(turn->outside.porosity, 0.389303, 1e-6);
  // The field weakens outwards, and so does the loss.
  EXPECT_GT(turn->hole.factor, turn->faces.factor);
  EXPECT_GT(turn->faces.factor, turn->outside.factor);
  EXPECT_GT(turn->outside.factor, 1);
}

// A full layer in the hole is the layer the uniform model sees, h/t = 0.677181 against
// 0.676670; the faces and the outside only lower the turn's factor below it.
TEST(ToroidTurn, HoleOfAFullLayerIsTheUniformModel) {
  for (const auto& [delta, m] :
       std::vector<std::pair<double, double>>{{0.2, 1}, {0.2, 2}, {0.12, 3}, {0.4, 5}}) {
    SCOPED_TRACE(::testing::Message() << "δ " << delta << ", m " << m);
    const double uniform = dowellFactor(roundWirePenetration(kBare_mm, kPacking_mm, delta), m);
    const std::optional<ToroidTurn> turn =
        toroidTurn(workedCore(), kFirstLayer, kBare_mm, delta, m);
    ASSERT_TRUE(turn);
    EXPECT_NEAR(turn->hole.factor, uniform, 1e-3 * uniform);
    EXPECT_LT(turn->factor(), uniform);
  }
}

// A ring with a wall of 0.01 mm, 200 mm across, of 0.05 mm wire: inside and outside radius are
// within 0.07 % of each other (99.97125 and 100.03542 mm), and so are the porosities; the turn
// is the uniform layer at the hole's porosity, 0.352720.
TEST(ToroidTurn, ThinWalledRingIsTheUniformLayer) {
  StackOfCores ring;
  ring.OD_mm = 200.02;
  ring.ID_mm = 200;
  ring.height_mm = 10;
  const double d = 0.05, t = 1.15 * d, p = 1.05 * d;
  const ToroidLayer layer{200 - t, 0.02 + 2 * 10 + 4 * p, 5000};
  for (double delta : {0.1, 0.013, 0.005}) {
    const std::optional<ToroidTurn> turn = toroidTurn(ring, layer, d, delta, 3);
    ASSERT_TRUE(turn);
    EXPECT_NEAR(turn->hole.porosity, 0.352720, 1e-6);
    const double uniform = dowellFactor(std::sqrt(kPi) / 2 * d * std::sqrt(0.352720) / delta, 3);
    EXPECT_NEAR(turn->factor(), uniform, 1e-3 * uniform) << delta;
  }
}

// h·n ≥ 2π·r1 (n ≥ 165.5 at r1 = 11.672825) closes the layer in the hole into a solid foil: the
// porosity there is 1 and stays 1 for more turns, while the faces and the outside still spread.
TEST(ToroidTurn, TurnsThatFillTheHoleMakeASolidLayerThere) {
  for (int n : {166, 250}) {
    const ToroidLayer packed{kFirstLayer.centreDiameter_mm, kFirstLayer.turnLength_mm, n};
    const std::optional<ToroidTurn> turn = toroidTurn(workedCore(), packed, kBare_mm, 0.2, 2);
    ASSERT_TRUE(turn);
    EXPECT_DOUBLE_EQ(turn->hole.porosity, 1) << n;
    EXPECT_LE(turn->faces.porosity, 1) << n;
    EXPECT_GT(turn->faces.porosity, turn->outside.porosity) << n;
    EXPECT_NEAR(turn->hole.factor, dowellFactor(std::sqrt(kPi) / 2 * kBare_mm / 0.2, 2), 1e-12);
  }
  const ToroidLayer open{kFirstLayer.centreDiameter_mm, kFirstLayer.turnLength_mm, 165};
  EXPECT_LT(toroidTurn(workedCore(), open, kBare_mm, 0.2, 2)->hole.porosity, 1);
}

// Dowell's thin limit Fr = 1 + (5m² − 1)·Δ⁴/45 with Δ⁴ = (h/δ)⁴·η²: over the turn the mean of
// η² weighted by length, over the faces ∫η²dr/(r2 − r1) = (h·n/2π)²/(r1·r2). By hand for the
// worked layers: 0.290599 for the first, 0.035841 for the second, and over the winding's wire
// (112·50.3898 and 38·51.5847 mm) 0.224924.
class ToroidThinLimit : public ::testing::TestWithParam<double> {};
TEST_P(ToroidThinLimit, FollowsDowellsSeries) {
  const double m = GetParam();
  const double hOverDelta = 0.02, delta = std::sqrt(kPi) / 2 * kBare_mm / hOverDelta;
  const double series = (5 * m * m - 1) / 45 * std::pow(hOverDelta, 4);
  const auto first = toroidTurn(workedCore(), kFirstLayer, kBare_mm, delta, m);
  const auto second = toroidTurn(workedCore(), kSecondLayer, kBare_mm, delta, m);
  const auto winding =
      toroidWindingFactor(workedCore(), {kFirstLayer, kSecondLayer}, kBare_mm, delta, m);
  ASSERT_TRUE(first && second && winding);
  EXPECT_NEAR((first->factor() - 1) / series, 0.290599, 1e-5);
  EXPECT_NEAR((second->factor() - 1) / series, 0.035841, 1e-5);
  EXPECT_NEAR((winding->factor - 1) / series, 0.224924, 1e-5);
  ASSERT_EQ(winding->turns.size(), 2u);
}
INSTANTIATE_TEST_SUITE_P(Layers, ToroidThinLimit, ::testing::Values(1.0, 1.358, 2.0, 3.5));

// Dowell's thick limit Fr = Δ·(2m² + 1)/3 with Δ = (h/δ)·√η: the mean of √η weighted by length,
// over the faces 2√(h·n/2π)/(√r1 + √r2). By hand for the first layer: 0.709629 over the faces,
// 0.718605 over the turn.
TEST(ToroidTurn, ThickLimitTakesTheMeanRootOfPorosity) {
  const double delta = 1e-4, m = 2, hOverDelta = std::sqrt(kPi) / 2 * kBare_mm / delta;
  const auto turn = toroidTurn(workedCore(), kFirstLayer, kBare_mm, delta, m);
  ASSERT_TRUE(turn);
  const double scale = hOverDelta * (2 * m * m + 1) / 3;
  EXPECT_NEAR(turn->faces.factor / scale, 0.7096292, 1e-7);
  EXPECT_NEAR(turn->factor() / scale, 0.7186053, 1e-7);
}

TEST(ToroidTurn, IsEmptyForAbsurdInputs) {
  const StackOfCores core = workedCore();
  StackOfCores flat = core;
  flat.height_mm = 0;
  const ToroidLayer noTurns{kFirstLayer.centreDiameter_mm, kFirstLayer.turnLength_mm, 0};
  const ToroidLayer outsideTheCore{45, 50, 10};
  const ToroidLayer noLength{23, 0, 10};
  EXPECT_FALSE(toroidTurn(flat, kFirstLayer, kBare_mm, 0.2, 2));
  EXPECT_FALSE(toroidTurn(core, noTurns, kBare_mm, 0.2, 2));
  EXPECT_FALSE(toroidTurn(core, outsideTheCore, kBare_mm, 0.2, 2));
  EXPECT_FALSE(toroidTurn(core, noLength, kBare_mm, 0.2, 2));
  EXPECT_FALSE(toroidTurn(core, kFirstLayer, 0, 0.2, 2));
  EXPECT_FALSE(toroidTurn(core, kFirstLayer, kBare_mm, 0, 2));
  EXPECT_FALSE(toroidTurn(core, kFirstLayer, kBare_mm, kNaN, 2));
  EXPECT_FALSE(toroidTurn(core, kFirstLayer, kBare_mm, 0.2, 0.5));
  EXPECT_FALSE(toroidWindingFactor(core, {}, kBare_mm, 0.2, 2));
  EXPECT_FALSE(toroidWindingFactor(core, {kFirstLayer, noTurns}, kBare_mm, 0.2, 2));
  // A layer whose centres sit on the axis still gives a number: it is solid in the hole.
  const auto axis = toroidTurn(core, ToroidLayer{0, 60, 1}, kBare_mm, 0.2, 2);
  ASSERT_TRUE(axis);
  EXPECT_TRUE(std::isfinite(axis->factor()));
  EXPECT_DOUBLE_EQ(axis->hole.porosity, 1);
}

// ---- waveforms ------------------------------------------------------------------------------

// A triangle from 0 up to A at half the period and back: DC A/2, RMS A/√3, and the odd
// harmonics of amplitude 4A/(π²n²), the even ones none (any table of Fourier series).
TEST(PeriodicWaveform, TriangleHasTheTextbookSeries) {
  const double A = 3;
  const auto triangle = PeriodicWaveform::from({{0, 0}, {0.5, A}, {1, 0}});
  ASSERT_TRUE(triangle);
  EXPECT_NEAR(triangle->dc(), A / 2, 1e-15);
  EXPECT_NEAR(triangle->rms(), A / std::sqrt(3.0), 1e-15);
  for (int n : {1, 2, 3, 4, 5, 11, 100, 101, 9999}) {
    const double expected = n % 2 == 1 ? 4 * A / (kPi * kPi * n * n) / std::sqrt(2.0) : 0;
    EXPECT_NEAR(triangle->harmonicRms(n), expected, 1e-14) << n;
  }
  EXPECT_EQ(triangle->harmonicRms(0), 0);
}

// With no commutation edge the flyback currents are the ideal trapezoids the check already
// takes apart: the same DC, RMS and harmonics (the secondary's a shift of its pulse, which
// changes no harmonic's magnitude).
TEST(PeriodicWaveform, SharpEdgesGiveTheIdealPulses) {
  struct Case {
    std::optional<PeriodicWaveform> wave;
    CurrentPulse pulse;
  };
  const Case cases[] = {{flybackPrimaryCurrent(2.6, 0.6, 0.33, 0), CurrentPulse{1.56, 2.6, 0.33}},
                        {flybackPrimaryCurrent(2, 0, 0.45, 0), CurrentPulse{0, 2, 0.45}},
                        {flybackSecondaryCurrent(10, 0.6, 0.33, 0), CurrentPulse{10, 6, 0.67}},
                        {flybackSecondaryCurrent(8, 0, 0.5, 0), CurrentPulse{8, 0, 0.5}}};
  for (const Case& c : cases) {
    ASSERT_TRUE(c.wave);
    const double rms = pulseRms(c.pulse);
    EXPECT_NEAR(c.wave->dc(), pulseDc(c.pulse), 1e-14 * rms);
    EXPECT_NEAR(c.wave->rms(), rms, 1e-14 * rms);
    for (int n = 1; n <= 2000; ++n)
      ASSERT_NEAR(c.wave->harmonicRms(n), pulseHarmonicRms(c.pulse, n), 1e-12 * rms) << n;
  }
}

// Parseval: the DC part and the harmonics hold the whole mean square. With every jump smoothed
// into an edge the harmonics fall as 1/n² past n ≈ 1/(π·edge), so 20000 of them leave well under
// 10⁻⁸ of it.
struct EdgeCase {
  bool primary;
  double continuity, turnOff, turnOn;
};
class CommutationEdges : public ::testing::TestWithParam<EdgeCase> {};
TEST_P(CommutationEdges, KeepParseval) {
  const auto [primary, k, turnOff, turnOn] = GetParam();
  const auto wave = primary ? flybackPrimaryCurrent(2.6, k, 0.33, turnOff, turnOn)
                            : flybackSecondaryCurrent(10, k, 0.33, turnOff, turnOn);
  ASSERT_TRUE(wave);
  double sum = wave->dc() * wave->dc();
  for (int n = 1; n <= 20000; ++n) sum += std::pow(wave->harmonicRms(n), 2);
  const double whole = wave->rms() * wave->rms();
  EXPECT_NEAR(sum / whole, 1, 1e-8);
}
INSTANTIATE_TEST_SUITE_P(
    Flyback, CommutationEdges,
    ::testing::Values(EdgeCase{true, 0.6, 0.01, 0.005}, EdgeCase{true, 0, 0.05, 0},
                      EdgeCase{true, 0.6, 0.67, 0.33}, EdgeCase{false, 0.6, 0.01, 0.01},
                      EdgeCase{false, 0, 0.2, 0}, EdgeCase{false, 0.6, 0.67, 0.1}));

// The commutations by hand. The switch current rises 1.04 A over 0.33 of the period: after a
// turn-on edge of 0.01 it meets the ramp at 1.56 + 1.04·0.01/0.33 = 1.591515 A. The output's
// falls 4 A over 0.67: after a turn-off edge of 0.05 it meets it at 10 − 4·0.05/0.67 =
// 9.701493 A. The primary's charge grows by the turn-off edge's triangle, 2.6·0.05/2.
TEST(FlybackCurrents, CommutateAlongTheRamps) {
  const auto primary = flybackPrimaryCurrent(2.6, 0.6, 0.33, 0.05, 0.01);
  ASSERT_TRUE(primary);
  ASSERT_EQ(primary->points().size(), 4u);
  EXPECT_NEAR(primary->points()[1].time, 0.01, 1e-15);
  EXPECT_NEAR(primary->points()[1].value_A, 1.591515, 1e-6);
  const auto secondary = flybackSecondaryCurrent(10, 0.6, 0.33, 0.05, 0.01);
  ASSERT_TRUE(secondary);
  ASSERT_EQ(secondary->points().size(), 5u);
  EXPECT_NEAR(secondary->points()[3].time, 0.38, 1e-15);
  EXPECT_NEAR(secondary->points()[3].value_A, 9.701493, 1e-6);
  const auto sharpOn = flybackPrimaryCurrent(2.6, 0.6, 0.33, 0.05);
  ASSERT_TRUE(sharpOn);
  EXPECT_NEAR(sharpOn->dc(), 0.33 * (1.56 + 2.6) / 2 + 2.6 * 0.05 / 2, 1e-14);
}

TEST(FlybackCurrents, AreEmptyOutsideThePeriod) {
  EXPECT_FALSE(flybackPrimaryCurrent(2, 0.5, 0.6, 0.5));  // D + c past the period
  EXPECT_FALSE(flybackPrimaryCurrent(2, 0.5, 0, 0.1));
  EXPECT_FALSE(flybackPrimaryCurrent(2, 1.5, 0.5, 0.1));
  EXPECT_FALSE(flybackPrimaryCurrent(2, 0.5, 0.5, -0.1));
  EXPECT_FALSE(flybackPrimaryCurrent(kNaN, 0.5, 0.5, 0.1));
  EXPECT_FALSE(flybackPrimaryCurrent(2, 0.5, 0.3, 0.1, 0.4));  // turn-on past the on-time
  EXPECT_FALSE(flybackPrimaryCurrent(2, 0.5, 0.3, 0.1, -0.01));
  EXPECT_FALSE(flybackSecondaryCurrent(2, 0.5, 1, 0));
  EXPECT_FALSE(PeriodicWaveform::from({}));
  EXPECT_FALSE(PeriodicWaveform::from({{0, 1}, {0.6, 2}, {0.4, 0}}));
  EXPECT_FALSE(PeriodicWaveform::from({{0, 1}, {1.2, 2}}));
  EXPECT_FALSE(PeriodicWaveform::from({{-0.1, 1}, {0.5, 2}}));
  EXPECT_FALSE(PeriodicWaveform::from({{0, 1}, {0.5, kNaN}}));
}

// 5 µH handing over 2 A with 50 V across it: 0.2 µs.
TEST(CommutationTime, IsTheLeakageCurrentOverItsVoltage) {
  EXPECT_NEAR(*commutationTime_us(5, 2, 50), 0.2, 1e-15);
  EXPECT_NEAR(*commutationTime_us(0, 2, 50), 0, 1e-15);
  EXPECT_FALSE(commutationTime_us(5, 2, 0));
  EXPECT_FALSE(commutationTime_us(5, 2, -10));
  EXPECT_FALSE(commutationTime_us(-5, 2, 50));
  EXPECT_FALSE(commutationTime_us(5, kNaN, 50));
}

// ---- the resistance factor ------------------------------------------------------------------

// A sine (drawn by 4000 chords) on a DC part: all its AC power is the fundamental, so the factor
// is (I0² + Fr(Δ)·I1²)/(I0² + I1²), I1 = A/√2.
TEST(ProximityFactor, SineTakesTheFundamentalsFactor) {
  const double I0 = 1, A = 2, D = 1.5, m = 3;
  std::vector<Breakpoint> points;
  const int chords = 4000;
  for (int i = 0; i < chords; ++i) {
    const double t = static_cast<double>(i) / chords;
    points.push_back({t, I0 + A * std::sin(kTwoPi * t)});
  }
  const auto sine = PeriodicWaveform::from(points);
  ASSERT_TRUE(sine);
  const HarmonicResistance r = proximityFactor(*sine, D, m);
  EXPECT_TRUE(r.converged);
  EXPECT_LE(r.harmonics, 3);
  const double I1sq = A * A / 2;
  EXPECT_NEAR(r.factor, (I0 * I0 + dowellFactor(D, m) * I1sq) / (I0 * I0 + I1sq), 1e-5);
}

TEST(ProximityFactor, DirectCurrentHasNoHarmonics) {
  const auto dc = PeriodicWaveform::from({{0, 3}});
  ASSERT_TRUE(dc);
  const HarmonicResistance r = proximityFactor(*dc, 2.0, 4);
  EXPECT_TRUE(r.converged);
  EXPECT_EQ(r.harmonics, 0);
  EXPECT_NEAR(r.factor, 1, 1e-12);
  const auto none = PeriodicWaveform::from({{0, 0}});
  EXPECT_NEAR(proximityFactor(*none, 2.0, 4).factor, 1, 0);
}

// Slower edges hold less of the current in high harmonics, so the factor falls as the
// commutation takes longer. An ideal jump's harmonics fall only as 1/n, and the rest after the
// cap is still above the tolerance; once both jumps are edges the rest falls as 1/(c²·N³), below
// it well within the cap for edges of 0.2 % of the period.
TEST(ProximityFactor, FallsAsTheCommutationEdgeGrows) {
  const double edges[] = {0, 0.002, 0.005, 0.01, 0.02, 0.05, 0.1, 0.2};
  const double D = 1.2, m = 3;
  double previous = std::numeric_limits<double>::infinity();
  for (double edge : edges) {
    SCOPED_TRACE(edge);
    const auto wave = flybackPrimaryCurrent(2.6, 0.6, 0.33, edge, 0.005);
    ASSERT_TRUE(wave);
    const HarmonicResistance r = proximityFactor(*wave, D, m);
    EXPECT_LT(r.factor, previous);
    EXPECT_GT(r.factor, 1);
    EXPECT_EQ(r.converged, r.harmonics < kHarmonicCap);
    EXPECT_EQ(r.converged, edge > 0);
    previous = r.factor;
  }
}

// In the thin limit Fr − 1 grows as Δ⁴, and Δ as √n: the n-th harmonic's extra loss is n²
// times the fundamental's.
TEST(ToroidHarmonicFactor, GrowsAsTheSquareOfTheOrderWhenThin) {
  const double delta = std::sqrt(kPi) / 2 * kBare_mm / 0.02;
  const auto factor =
      toroidHarmonicFactor(workedCore(), {kFirstLayer, kSecondLayer}, kBare_mm, delta, 1.358);
  ASSERT_TRUE(factor);
  EXPECT_DOUBLE_EQ((*factor)(0), 1);
  const double first = (*factor)(1) - 1;
  for (int n : {2, 3, 10}) EXPECT_NEAR(((*factor)(n)-1) / first, n * n, 1e-3 * n * n) << n;
  EXPECT_FALSE(toroidHarmonicFactor(workedCore(), {}, kBare_mm, delta, 1.358));
}

// ---- strands --------------------------------------------------------------------------------

struct StrandCase {
  std::vector<int> turnsPerLayer;
  int strands;
  int split;
};
class StrandsAcrossLayers : public ::testing::TestWithParam<StrandCase> {};
TEST_P(StrandsAcrossLayers, CountsTheTurnsALayerBoundaryCuts) {
  const StrandCase& c = GetParam();
  EXPECT_EQ(turnsSplitAcrossLayers(c.turnsPerLayer, c.strands), c.split);
}
INSTANTIATE_TEST_SUITE_P(
    Layers, StrandsAcrossLayers,
    ::testing::Values(
        // 41 turns of three strands: boundaries after wire 44, 83 and 116 each fall inside a
        // turn (44 = 3·14 + 2, 83 = 3·27 + 2, 116 = 3·38 + 2).
        StrandCase{{44, 39, 33, 7}, 3, 3},
        // After wire 45, 84 and 117, all whole turns; the last layer ends the winding.
        StrandCase{{45, 39, 33, 6}, 3, 0},
        // One strand per turn never splits.
        StrandCase{{44, 39, 33, 7}, 1, 0}, StrandCase{{7}, 3, 0}, StrandCase{{}, 2, 0},
        StrandCase{{10, 10, 4}, 2, 0}, StrandCase{{10, 9, 5}, 2, 1}));

TEST(StrandsAcrossLayers, IsEmptyForNoStrandsOrNegativeLayers) {
  EXPECT_FALSE(turnsSplitAcrossLayers({10, 5}, 0));
  EXPECT_FALSE(turnsSplitAcrossLayers({10, -5}, 2));
}

// ---- the fast estimate ---------------------------------------------------------------------

// The check's fast estimate against the turn-by-turn one it stands for, on the worked primary,
// over the switch's current with its commutation edges: the winding alone at several skin
// depths, and over the whole current at the ambient and a hot conductor.
TEST(ToroidProximityModel, AgreesWithTheTurnByTurnEstimate) {
  const StackOfCores core = workedCore();
  const std::vector<ToroidLayer> layers = {kFirstLayer, kSecondLayer};
  constexpr double kLayers = 150.0 / 112;
  const std::optional<PeriodicWaveform> current =
      flybackPrimaryCurrent(1.2, 0.5, 0.4, /*turnOffShare=*/0.03, /*turnOnShare=*/0.01);
  ASSERT_TRUE(current);
  const std::optional<ToroidProximityModel> model =
      ToroidProximityModel::of(core, layers, kBare_mm, kLayers, *current, 1e-4, 2000);
  ASSERT_TRUE(model);
  EXPECT_TRUE(model->converged());
  for (const double delta : {0.6, 0.21, 0.1, 0.03}) {
    SCOPED_TRACE(delta);
    const auto exact = toroidWindingFactor(core, layers, kBare_mm, delta, kLayers);
    ASSERT_TRUE(exact);
    EXPECT_NEAR(model->windingFactor(delta), exact->factor, 0.005 * exact->factor);
  }
  for (const double T : {25.0, 125.0}) {
    SCOPED_TRACE(T);
    const double delta = *copperSkinDepth(100, T);
    const auto factor = toroidHarmonicFactor(core, layers, kBare_mm, delta, kLayers);
    ASSERT_TRUE(factor);
    const HarmonicResistance exact = proximityFactor(*current, *factor, 1e-4, 2000);
    EXPECT_NEAR(model->factor(delta), exact.factor, 0.01 * exact.factor);
    EXPECT_EQ(model->harmonics(), exact.harmonics);
  }
}

TEST(ToroidProximityModel, IsEmptyWithoutAWindingAndOneForNoCurrent) {
  const auto current = flybackPrimaryCurrent(1.2, 0.5, 0.4, 0.03, 0.01);
  ASSERT_TRUE(current);
  EXPECT_FALSE(ToroidProximityModel::of(workedCore(), {}, kBare_mm, 1, *current));
  EXPECT_FALSE(ToroidProximityModel::of(workedCore(), {kFirstLayer}, 0, 1, *current));
  const auto none = PeriodicWaveform::from({{0, 0}, {0.5, 0}});
  ASSERT_TRUE(none);
  const auto model = ToroidProximityModel::of(workedCore(), {kFirstLayer}, kBare_mm, 1, *none);
  ASSERT_TRUE(model);
  EXPECT_EQ(model->factor(0.2), 1);
}

}  // namespace
}  // namespace impulsor
