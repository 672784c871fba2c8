// The texts of the engineering check: the temperature that the thermal rule drives past any real
// figure reads as a runaway, a check of nothing shows nothing, and the lines of a design the
// session checks carry a verdict on every item, units on every figure and never "nan".
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "check_presenter.h"
#include "impulsor_session.h"
#include "recording_boxes.h"

namespace impulsor {
namespace {

TEST(Verdict, HasItsThreeTexts) {
  EXPECT_EQ(verdictText(Verdict::Ok), "в норме");
  EXPECT_EQ(verdictText(Verdict::Attention), "внимание");
  EXPECT_EQ(verdictText(Verdict::Fails), "не проходит");
}


struct TemperatureCase {
  double temperature_C, limit_C;
  const char* text;
};

TEST(CheckPresenter, TemperatureAboveTwiceTheLimitReadsAsRunaway) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  const double inf = std::numeric_limits<double>::infinity();
  const TemperatureCase cases[] = {
      {95.34, 125, "95.3 °C"},
      {125, 125, "125.0 °C"},
      {250, 125, "250.0 °C"},  // twice the limit is still a figure
      {250.05, 125, "выше 250 °C (тепловой разгон)"},
      {574.2, 125, "выше 250 °C (тепловой разгон)"},
      {180.5, 85, "выше 170 °C (тепловой разгон)"},
      {574.2, 0, "574.2 °C"},  // no limit to measure against
      {nan, 125, "—"},  // the dash alone, as the window shows it
      {inf, 125, "—"},
  };
  for (const TemperatureCase& c : cases) {
    SCOPED_TRACE(c.temperature_C);
    EXPECT_EQ(checkTemperatureText(c.temperature_C, c.limit_C), c.text);
  }
}

TEST(CheckPresenter, NothingCheckedShowsNothing) {
  const EngineeringCheck empty;
  EXPECT_TRUE(presentCheck(empty).empty());
  EXPECT_EQ(checkSummary(empty), "Проверка: нет расчета");
}

// A check made by hand: the heat balance's runaway reaches the item's line and its detail, the
// textbook rules stay beside it as details, every item's line carries its verdict and no detail
// line does.
TEST(CheckPresenter, ItemsCarryTheirVerdictsAndDetailsNone) {
  EngineeringCheck check;
  TemperatureCheck& t = check.temperature.emplace();
  t.verdict = Verdict::Fails;
  t.temperature_C = 574.2;
  t.toroidTemperature_C = 301;
  t.classicTemperature_C = 99.7;
  t.limit_C = 125;
  t.totalLoss_W = 47.11;
  t.woundSurface_cm2 = 51.2;
  t.transformerLoss_W = 9.88;
  t.efficiency_percent = 93.77;
  CopperConstantsCheck& copper = check.copper.emplace();
  copper.copperLoss_W = 2.53;
  copper.classicCopperLoss_W = 2.62;
  copper.difference_percent = -3.46;
  EXPECT_EQ(checkSummary(check), "Проверка: не проходит");
  const std::vector<CheckLine> lines = presentCheck(check);
  // The temperature, its balance, the efficiency alone and with a clamp, the two textbook rules;
  // copper without windings.
  ASSERT_EQ(lines.size(), 7u);
  EXPECT_EQ(lines[0].title, "3. Температура по сумме потерь");
  EXPECT_EQ(lines[0].verdict, Verdict::Fails);
  EXPECT_EQ(lines[0].figure, "тепловой разгон при пределе 125 °C");
  EXPECT_EQ(lines[0].classic, "99.7 °C");
  for (std::size_t i = 1; i < 6; ++i) {
    EXPECT_TRUE(lines[i].detail) << i;
    EXPECT_FALSE(lines[i].verdict) << i;
    EXPECT_EQ(lines[i].title.rfind("   ", 0), 0u) << i;
  }
  EXPECT_EQ(lines[1].figure, "тепловой разгон, потери в трансформаторе 9.88 Вт");
  EXPECT_EQ(lines[2].figure, "93.77 %");
  EXPECT_EQ(lines[3].figure, "ограничитель не нужен");
  EXPECT_EQ(lines[4].figure, "выше 250 °C (тепловой разгон), потери 47.11 Вт");
  EXPECT_EQ(lines[5].figure, "выше 250 °C (тепловой разгон)");
  EXPECT_EQ(lines[6].title, "5. Медь по IEC 60028");
  EXPECT_EQ(lines[6].verdict, Verdict::Ok);
  EXPECT_EQ(lines[6].figure, "потери в меди 2.53 Вт (-3.5 %)");
  EXPECT_EQ(lines[6].classic, "2.62 Вт");
}

class SessionCheck : public ::testing::Test {
 protected:
  void SetUp() override {
    session.startUp(/*readSettings=*/false);
    session.completeStartUp();
  }
  void set(const std::string& key, const std::string& value) {
    session.inputs().*(findInputKey(key)->text) = value;
    session.inputEdited(key);
  }
  test::RecordingBoxes boxes;
  ImpulsorSession session{IMPULSOR_DATA_DIR, boxes};
};

TEST_F(SessionCheck, FollowsTheDesign) {
  const EngineeringCheck& first = session.check();
  ASSERT_EQ(first.verdict(), Verdict::Ok);
  const std::vector<CheckLine> lines = presentCheck(first);
  int items = 0;
  for (const CheckLine& line : lines) {
    SCOPED_TRACE(line.title);
    EXPECT_EQ(line.verdict.has_value(), !line.detail);
    if (!line.detail) {
      ++items;
      EXPECT_EQ(*line.verdict, Verdict::Ok);
    }
    for (const std::string& text : {line.figure, line.classic}) {
      EXPECT_EQ(text.find("nan"), std::string::npos) << text;
      EXPECT_EQ(text.find("inf"), std::string::npos) << text;
    }
  }
  EXPECT_EQ(items, 5) << "a DC design: every item but the mains insulation";
  EXPECT_EQ(checkSummary(first), "Проверка: в норме");

  // The 150 W mains design at 80 kHz: the check is made again for the new design.
  session.clickSupplyAc();
  for (const auto& [key, value] : {std::pair{"F", "80"}, {"Umin", "200"}, {"Unom", "230"},
                                   {"Umax", "253"}, {"Umirror", "120"}, {"Utrmax", "650"},
                                   {"Rds", "0.5"}, {"U21", "48"}, {"I21", "3.1"}, {"Ud1", "0.8"}})
    set(key, value);
  session.automaticSelection();
  ASSERT_EQ(session.lastStatus(), Status::Complete);
  const EngineeringCheck& second = session.check();
  ASSERT_TRUE(second.insulation);
  EXPECT_EQ(second.verdict(), Verdict::Fails);
  const EngineeringCheck fresh = checkDesign(session.design(), session.catalog().material);
  ASSERT_TRUE(second.proximity && fresh.proximity);
  EXPECT_EQ(second.proximity->copperLoss_W, fresh.proximity->copperLoss_W);

  // A refused input leaves nothing to check.
  set("F", "abc");
  session.automaticSelection();
  EXPECT_FALSE(session.check().verdict());
  EXPECT_TRUE(presentCheck(session.check()).empty());
}

}  // namespace
}  // namespace impulsor
