// A series whose loss rows step back in frequency: it loads, and the design takes its core loss
// from the rows that bracket the frequency, or ends with "no loss data" where those rows give
// no figure.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "messages.h"
#include "session_fixture.h"

namespace impulsor {
namespace {

// The cores and constants of the test series; the loss table's own frequencies 10 and 50 kHz
// come first, so its third row takes the permeability frequency F3 = 50 kHz: rows 10, 50, 50.
// Every cell is 100 W/kg, as in the test series.
std::string steppingSeries() {
  const std::string test = impulsor::testing::kTestSeries;
  return test.substr(0, test.find("[END]")) +
         "[END]\r\n"
         "H, Oersteads\r\nH0 = 1\r\nH1 = 1000\r\nmu_H0 = 1\r\nmu_H1 = 1\r\n"
         "Flux density\r\nB1 = 10\r\nB2 = 1000\r\n"
         "Frequencies\r\nF1 = 10\r\nF2 = 50\r\n"
         "[F_10]\r\nB_10 = 100\r\nB_1000 = 100\r\n"
         "[F_50]\r\nB_10 = 100\r\nB_1000 = 100\r\n"
         "Frequencies, kHz\r\nF0 = 1\r\nF1 = 20\r\nF2 = 30\r\nF3 = 50\r\n"
         "Relative mu vs H\r\nmu_F0 = 1\r\nmu_F1 = 1\r\nmu_F2 = 1\r\nmu_F3 = 1\r\n"
         "Others\r\nro = 5\r\nHmax = 100\r\ntmax = 150\r\n";
}

class SteppingLossRows : public SessionScenario {
 protected:
  void SetUp() override {
    SessionScenario::SetUp();
    rememberDesign();
    write("Step cores.txt", steppingSeries());
    session = std::make_unique<ImpulsorSession>(folder, boxes);
    session->startUp();
    session->completeStartUp();
    ASSERT_EQ(session->seriesList(), (std::vector<std::string>{"Step cores", "Test cores"}));
    boxes.shown.clear();
  }
  std::unique_ptr<ImpulsorSession> session;
};

TEST_F(SteppingLossRows, BelowTheStepTheLossIsTheTables) {
  // 20 kHz lies between the rows 10 and 50 kHz: 100 W/kg, as the test series gives.
  session->inputs().F = "20";
  session->chooseSeries(1);
  ASSERT_EQ(session->lastStatus(), Status::Complete);
  const DesignResults onTestSeries = session->results();
  ASSERT_FALSE(onTestSeries.text(ctl::kCoreLoss).empty());
  boxes.shown.clear();
  session->chooseSeries(0);
  EXPECT_TRUE(boxes.shown.empty()) << boxes.shown.front();
  ASSERT_EQ(session->inputs().series, "Step cores");
  EXPECT_EQ(session->lastStatus(), Status::Complete);
  for (int id = 1000; id < 1160; ++id)
    EXPECT_EQ(session->results().text(id), onTestSeries.text(id)) << "control " << id;
}

TEST_F(SteppingLossRows, BetweenRowsOfOneFrequencyThereIsNoLossData) {
  // 100 kHz is beyond the rows 50 and 50 kHz, whose interpolation would divide by zero.
  session->chooseSeries(0);
  ASSERT_EQ(session->inputs().series, "Step cores");
  boxes.shown.clear();
  session->recalculateCurrentCore();
  EXPECT_EQ(session->lastStatus(), Status::NoLossData);
  ASSERT_FALSE(boxes.shown.empty());
  EXPECT_NE(boxes.shown.back().find(msg::kNoLossData), std::string::npos) << boxes.shown.back();
  EXPECT_EQ(session->results().text(ctl::kCoreLoss), "");
  for (int id : {ctl::kTotalLoss, ctl::kTemperature, ctl::kEfficiency}) {
    const std::string& text = session->results().text(id);
    EXPECT_EQ(text.find("nan"), std::string::npos) << id << ": " << text;
    EXPECT_EQ(text.find("inf"), std::string::npos) << id << ": " << text;
  }
}

}  // namespace
}  // namespace impulsor
