// The texts of results: unit switches, number formats and what a new design clears.
#include "design_results.h"

#include <gtest/gtest.h>

#include <clocale>
#include <limits>

#include "design_presenter.h"
#include "design_state.h"
#include "number_format.h"

namespace impulsor {
namespace {

struct UnitCase {
  double value;
  const char* text;
  const char* unit;
};
class InductanceText : public ::testing::TestWithParam<UnitCase> {};
TEST_P(InductanceText, SwitchesToMillihenriesAtOneThousand) {
  const ValueWithUnit t = inductanceText(GetParam().value);
  EXPECT_EQ(t.value, GetParam().text);
  EXPECT_EQ(t.unit, GetParam().unit);
}
INSTANTIATE_TEST_SUITE_P(Values, InductanceText,
                         ::testing::Values(UnitCase{999.9, "999.900", "мкГн"},
                                           UnitCase{1000, "1.000", "мГн"},
                                           UnitCase{4046.031, "4.046", "мГн"}));

class PrimaryResistanceText : public ::testing::TestWithParam<UnitCase> {};
TEST_P(PrimaryResistanceText, SwitchesDecimalsAndUnit) {
  const ValueWithUnit t = primaryResistanceText(GetParam().value);
  EXPECT_EQ(t.value, GetParam().text);
  EXPECT_EQ(t.unit, GetParam().unit);
}
INSTANTIATE_TEST_SUITE_P(Values, PrimaryResistanceText,
                         ::testing::Values(UnitCase{0.0012, "1.20", "мОм"},
                                           UnitCase{0.0123, "12.3", "мОм"},
                                           UnitCase{0.5, "500", "мОм"},
                                           UnitCase{1.2, "1.200", "Ом"}));

TEST(OutputResistanceText, StaysInMilliohmsAsItsRowIsLabelled) {
  EXPECT_EQ(outputResistanceText(0.0123), "12.3");
  EXPECT_EQ(outputResistanceText(0.5), "500");
  EXPECT_EQ(outputResistanceText(1.2), "1200");
}

TEST(InductanceTooltip, OneDecimalInMicrohenries) {
  EXPECT_EQ(inductanceTooltip(850.25), "Индуктивность первичной обмотки не более 850.2 мкГн");
  EXPECT_EQ(inductanceTooltip(4046.031), "Индуктивность первичной обмотки не более 4.046 мГн");
}

TEST(FormatFixed, UsesAPointWhateverTheLocaleAndNeverShowsNan) {
  const char* previous = std::setlocale(LC_NUMERIC, "de_DE.UTF-8");
  EXPECT_EQ(formatFixed(0.25 * 100, 1), "25.0");
  if (previous) std::setlocale(LC_NUMERIC, "C");
  EXPECT_EQ(formatFixed(std::numeric_limits<double>::quiet_NaN(), 3), kNotANumberText);
  EXPECT_EQ(formatFixed(std::numeric_limits<double>::infinity(), 1), kNotANumberText);
  EXPECT_EQ(formatFixed(2.5, 0), "2");         // ties to even, as printf does
  EXPECT_EQ(formatFixed(0.0005, 3), "0.001");  // 0.0005 is stored slightly above
}

TEST(DesignResults, ClearingForADesignKeepsCoreTitleStackAndResistanceUnit) {
  DesignResults r;
  for (int id : kResultControls) r.set(id, "x");
  r.clearForDesign();
  for (int id : kResultControls) {
    const bool kept =
        id == ctl::kCoreTitle || id == ctl::kStackSize || id == ctl::kPrimaryResistanceUnit;
    EXPECT_EQ(r.text(id).empty(), !kept) << id;
  }
}

struct DiameterText {
  double d;
  const char* text;
};
class FormatDiameter : public ::testing::TestWithParam<DiameterText> {};
TEST_P(FormatDiameter, DropsTrailingZerosAndPoint) {
  EXPECT_EQ(formatDiameter(GetParam().d), GetParam().text);
}
INSTANTIATE_TEST_SUITE_P(Diameters, FormatDiameter,
                         ::testing::Values(DiameterText{0.5, "0.5"}, DiameterText{1.0, "1"},
                                           DiameterText{0.063, "0.063"}, DiameterText{0.1, "0.1"},
                                           DiameterText{0.25, "0.25"}, DiameterText{10.0, "10"}));

// The winding instructions of the report, from a design laid by hand: the order laid, the
// figures in the window's formats, and the layers as the person who winds them counts them.
TEST(WindingInstructions, FollowTheLayOrderAndShortenRunsOfEqualLayers) {
  Design d;
  d.layOrder = {kOutput1, 0};  // the outputs first
  WindingDesign& primary = d.windings[0];
  primary.turns = 169;
  primary.bareDiameter_mm = 0.5;
  primary.strands = 1;
  primary.layers = 3.25;
  primary.length_m = 8.65;
  primary.resistance_ohm = 2.4581;
  primary.laid = LaidWinding{.turnsPerLayer = {52, 52, 52, 13}};
  WindingDesign& output = d.windings[kOutput1];
  output.turns = 14;
  output.strands = 2;
  output.resistance_ohm = 0.0354;
  output.laid = LaidWinding{.turnsPerLayer = {20, 8}, .fits = false};

  const std::vector<WindingInstruction> w = windingInstructions(d, {});
  ASSERT_EQ(w.size(), 2u);
  EXPECT_EQ(w[0].name, "Выход 1");
  EXPECT_EQ(w[0].turnsPerLayer, "20 + 8, не помещается");
  EXPECT_FALSE(w[0].fits);
  EXPECT_EQ(w[0].resistance, "35.4 мОм");
  EXPECT_EQ(w[0].diameter_mm, "");  // not reached
  EXPECT_EQ(w[1].name, "Первичная");
  EXPECT_EQ(w[1].turnsPerLayer, "3 × 52 + 13");
  EXPECT_EQ(w[1].diameter_mm, "0.5");
  EXPECT_EQ(w[1].layers, "3.250");
  EXPECT_EQ(w[1].length_m, "8.650");
  EXPECT_EQ(w[1].resistance, "2.458 Ом");

  // Many layers of different counts: the outermost two, the innermost and the count.
  primary.laid->turnsPerLayer = {60, 58, 56, 54, 52, 50, 48, 46};
  EXPECT_EQ(windingInstructions(d, {})[1].turnsPerLayer, "60 + 58 + … + 46 (8 сл.)");

  // Before the layout: the primary and the outputs that got turns, in that order.
  d.layOrder.clear();
  const std::vector<WindingInstruction> unlaid = windingInstructions(d, {});
  ASSERT_EQ(unlaid.size(), 2u);
  EXPECT_EQ(unlaid[0].winding, 0);
  EXPECT_EQ(unlaid[1].winding, kOutput1);
}

}  // namespace
}  // namespace impulsor
