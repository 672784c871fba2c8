// What the computations report and mark: statuses, messages, red marks, write-backs, on the
// test series (core T20 unless a test picks another).
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>
#include <string>
#include <thread>

#include "design_run.h"
#include "input_checks.h"
#include "messages.h"
#include "transformer_design.h"
#include "session_fixture.h"

namespace impulsor {
namespace {

class DesignActions : public StartedSession {
 protected:
  const DesignResults& r() { return session->results(); }
  bool red(int id) {
    const auto& marks = session->redMarks();
    return std::find(marks.begin(), marks.end(), id) != marks.end();
  }
};

TEST_F(DesignActions, OverfilledAndTooHotReturnsSixteenAndMarksBoth) {
  in().ko = "0.01";
  in().tdmax = "20";
  session->recalculateCurrentCore();
  ASSERT_TRUE(session->lastStatus());
  EXPECT_EQ(*session->lastStatus(), Status::WindowOverfilled);
  EXPECT_TRUE(boxes.shown.empty());  // 16 and 8 are results, not failures
  EXPECT_TRUE(red(ctl::kFillFactor));
  EXPECT_TRUE(red(ctl::kTemperature));
  // An automatic selection leaves nothing red.
  in().ko = "0.4";
  in().tdmax = "125";
  session->automaticSelection();
  EXPECT_TRUE(session->redMarks().empty());
}

TEST_F(DesignActions, FillFactorWithinHalfAThousandthOfTheLimitIsAccepted) {
  session->recalculateCurrentCore();
  ASSERT_NE(*session->lastStatus(), Status::WindowOverfilled);
  const double fill = r().value(ctl::kFillFactor);
  char limit[32];
  std::snprintf(limit, sizeof limit, "%.7f", fill - 0.0004);
  in().ko = limit;
  session->recalculateCurrentCore();
  EXPECT_NE(*session->lastStatus(), Status::WindowOverfilled);
  EXPECT_FALSE(red(ctl::kFillFactor));
  std::snprintf(limit, sizeof limit, "%.7f", fill - 0.0006);
  in().ko = limit;
  session->recalculateCurrentCore();
  EXPECT_EQ(*session->lastStatus(), Status::WindowOverfilled);
  EXPECT_TRUE(red(ctl::kFillFactor));
}

TEST_F(DesignActions, CurrentDensityOverTheLimitIsMarkedButDoesNotFail) {
  const double J = r().value(ctl::kPrimaryDensity);
  in().j = std::to_string(J / 2);
  session->optimize();
  EXPECT_TRUE(red(ctl::kPrimaryDensity));
  EXPECT_FALSE(r().text(ctl::kTemperature).empty());  // the design ran to its end
  EXPECT_TRUE(boxes.shown.empty());
}

// A refused computation leaves no result beside inputs it was not computed from: everything
// is cleared as at the start of a design (the core line, the stack size and the resistance
// unit stay), nothing stays red, and then the engineer is told why.
TEST_F(DesignActions, RefusedInputsClearThePreviousDesignBeforeTheMessage) {
  in().ko = "0.01";
  session->recalculateCurrentCore();
  ASSERT_FALSE(session->redMarks().empty());
  const std::string title = r().text(ctl::kCoreTitle), stack = r().text(ctl::kStackSize),
                    unit = r().text(ctl::kPrimaryResistanceUnit);
  struct Action {
    const char* name;
    void (ImpulsorSession::*run)();
    DesignKind kind;  // of the refused computation, whatever was shown before it
  };
  for (const Action action :
       {Action{"automatic selection", &ImpulsorSession::automaticSelection,
               DesignKind::AutomaticDesign},
        Action{"recalculation", &ImpulsorSession::recalculateCurrentCore,
               DesignKind::AutomaticDesign},
        Action{"optimization", &ImpulsorSession::optimize, DesignKind::Optimization}}) {
    SCOPED_TRACE(action.name);
    session->optimize();  // a full design on screen again
    ASSERT_FALSE(r().text(ctl::kEfficiency).empty());
    in().U21 = "5";
    in().F = "abc";
    boxes.shown.clear();
    (session.get()->*action.run)();
    ASSERT_EQ(boxes.shown.size(), 1u);
    EXPECT_NE(boxes.shown[0].find("Расчеты не выполнены."), std::string::npos);
    for (int id : kResultControls) {
      if (id == ctl::kCoreTitle || id == ctl::kStackSize || id == ctl::kPrimaryResistanceUnit)
        continue;
      EXPECT_EQ(r().text(id), "") << id;
    }
    EXPECT_EQ(r().text(ctl::kCoreTitle), title);
    EXPECT_EQ(r().text(ctl::kStackSize), stack);
    EXPECT_EQ(r().text(ctl::kPrimaryResistanceUnit), unit);
    EXPECT_TRUE(session->redMarks().empty());
    EXPECT_EQ(session->design().kind, action.kind);
    in().F = "100";
    in().U21 = "12";
  }
}

// A switch rated at or below the reflected voltage on top of the highest supply has no room
// for the leakage spike: its allowance is marked wherever over-limit results are, the status
// stays what the design gives.
TEST_F(DesignActions, NoSpikeAllowanceMarksTheSwitchVoltage) {
  in().Utrmax = "400";  // 350 V supply + 120 V reflected
  session->automaticSelection();
  ASSERT_TRUE(session->lastStatus());
  EXPECT_EQ(*session->lastStatus(), Status::Complete);
  EXPECT_LT(r().value(ctl::kSpikeAllowance), 0);
  EXPECT_TRUE(red(ctl::kSpikeAllowance));
  session->recalculateCurrentCore();
  EXPECT_TRUE(red(ctl::kSpikeAllowance));
  session->optimize();
  EXPECT_TRUE(red(ctl::kSpikeAllowance));

  in().Utrmax = "600";
  session->optimize();
  EXPECT_GT(r().value(ctl::kSpikeAllowance), 0);
  EXPECT_FALSE(red(ctl::kSpikeAllowance));
}

// Another program designs through the engine alone: numbers in, the same design out as the
// window computes from the same inputs typed as texts.
// The design is a function of its request: computed again, or on two threads at once, the same
// request gives the same design, the same events with the same screens, and the same carry.
TEST_F(DesignActions, TheSameRequestGivesTheSameRunAgainAndOnTwoThreadsAtOnce) {
  const CoreCatalog& catalog = session->catalog();
  DesignInputs typed = in();
  DesignRequest selection{DesignKind::AutomaticDesign, CoreRule::SmallestThatWorks, 0,
                          parseInputs(typed), /*keepScreens=*/true};
  const DesignRun selected = design(selection, catalog.cores, catalog.material, Carry{});
  ASSERT_EQ(selected.status, Status::Complete);
  // The optimization of the core chosen, from what the selection left for the spins.
  typed.w11 = "200";
  DesignRequest optimization{DesignKind::Optimization, CoreRule::Given,
                             selected.carry.coreIndex.value(), parseInputs(typed), true};

  for (const DesignRequest& request : {selection, optimization}) {
    const auto runOnce = [&] {
      return design(request, catalog.cores, catalog.material, selected.carry);
    };
    const DesignRun first = runOnce();
    DesignRun again = runOnce(), a, b;
    std::thread left([&] { a = runOnce(); }), right([&] { b = runOnce(); });
    left.join();
    right.join();
    for (const DesignRun* run : {&again, &a, &b}) {
      EXPECT_TRUE(run->design == first.design);
      EXPECT_TRUE(run->carry == first.carry);
      EXPECT_EQ(run->status, first.status);
      ASSERT_EQ(run->events.size(), first.events.size());
      for (std::size_t i = 0; i < first.events.size(); ++i) {
        const DesignEvent &e = run->events[i], &f = first.events[i];
        EXPECT_EQ(e.kind, f.kind);
        EXPECT_EQ(e.notice, f.notice);
        ASSERT_EQ(e.screen == nullptr, f.screen == nullptr);
        if (e.screen) {
          EXPECT_TRUE(*e.screen == *f.screen) << "screen " << i;
        }
      }
    }
  }
}

TEST_F(DesignActions, TheEngineAloneDesignsWhatTheWindowShows) {
  for (const char* tdmax : {"125", "40"}) {  // complete, then too hot
    in().tdmax = tdmax;
    session->recalculateCurrentCore();
    DesignInputs typed = in();
    const ParsedInputs numbers = parseInputs(typed);
    const CoreRecord& core = session->catalog().cores[std::size_t(session->currentCore())];
    const DesignOutcome outcome = designOnCore(numbers, core, session->catalog().material);
    EXPECT_EQ(outcome.status, *session->lastStatus()) << tdmax;
    const Design& shown = session->design();
    EXPECT_EQ(outcome.design.L_uH, shown.L_uH);
    EXPECT_EQ(outcome.design.windings[kPrimary].turns, shown.windings[kPrimary].turns);
    EXPECT_EQ(outcome.design.windings[kOutput1].bareDiameter_mm,
              shown.windings[kOutput1].bareDiameter_mm);
    EXPECT_EQ(outcome.design.efficiency_percent, shown.efficiency_percent);
    EXPECT_EQ(outcome.design.temperature_C, shown.temperature_C);
    EXPECT_EQ(outcome.design.overLimits, shown.overLimits);
    EXPECT_TRUE(outcome.notices.empty());
    EXPECT_FALSE(outcome.refusal);
  }
  in().Umirror = "0.01";  // refused: the reason comes back instead of a design
  const ParsedInputs refused = parseInputs(in());
  const DesignOutcome outcome = designOnCore(
      refused, session->catalog().cores[0], session->catalog().material);
  EXPECT_EQ(outcome.status, Status::InputRefused);
  ASSERT_TRUE(outcome.refusal);
  EXPECT_EQ(outcome.refusal->key, "Umirror");
  EXPECT_TRUE(outcome.notices.empty());
  EXPECT_FALSE(outcome.design.L_uH);
  // A number no text could hold is refused too, never designed from.
  ParsedInputs nan = parseInputs(in() = DesignInputs{});
  nan.F = std::numeric_limits<double>::quiet_NaN();
  const DesignOutcome notANumber =
      designOnCore(nan, session->catalog().cores[0], session->catalog().material);
  ASSERT_TRUE(notANumber.refusal);
  EXPECT_EQ(notANumber.refusal->key, "F");
}

TEST_F(DesignActions, AbsentOutputsStayEmptyAndAnEmptyStackReadsOne) {
  in().stek = "";
  session->recalculateCurrentCore();
  EXPECT_EQ(in().stek, "1");
  for (const auto& row : {ctl::kOutTurns, ctl::kOutVoltage, ctl::kOutDiameter, ctl::kOutDensity,
                          ctl::kOutLoss, ctl::kOutCapacitorCurrent}) {
    EXPECT_FALSE(r().text(row[0]).empty());
    EXPECT_TRUE(r().text(row[1]).empty());
    EXPECT_TRUE(r().text(row[2]).empty());
  }
  EXPECT_TRUE(in().d22.empty());
  EXPECT_TRUE(in().n23.empty());
}

TEST_F(DesignActions, SaturationVoltageAboveFivePercentStopsTheDesign) {
  in().Unas = "11";
  session->recalculateCurrentCore();
  EXPECT_EQ(*session->lastStatus(), Status::TransistorDrop);
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0], std::string("Внимание!: ") + msg::kTransistorDrop);
  EXPECT_EQ(in().Unas, "11.000");

  // The automatic selection finds it before designing any core and says so in full.
  boxes.shown.clear();
  session->automaticSelection();
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0], std::string("Внимание!: ") + msg::kTransistorDrop);
}

// However the drop stops it, before any core or on one, an automatic design leaves no figure of
// the design before it as if it were its own: the status says why, the numbers and the check
// are empty, and the core stays shown.
TEST_F(DesignActions, AStoppedAutomaticDesignShowsNothingOfTheDesignBefore) {
  struct Action {
    const char* name;
    void (ImpulsorSession::*run)();
  };
  for (const Action action : {Action{"automatic selection", &ImpulsorSession::automaticSelection},
                              Action{"recalculation", &ImpulsorSession::recalculateCurrentCore},
                              Action{"next size", &ImpulsorSession::nextSize}}) {
    SCOPED_TRACE(action.name);
    in().Unas = "1";
    session->automaticSelection();
    ASSERT_EQ(session->lastStatus(), Status::Complete);
    ASSERT_TRUE(session->design().efficiency_percent.has_value());
    ASSERT_TRUE(session->check().verdict().has_value());
    const std::string title = r().text(ctl::kCoreTitle);

    in().Unas = "11";
    (session.get()->*action.run)();
    EXPECT_EQ(session->lastStatus(), Status::TransistorDrop);
    const Design& d = session->design();
    EXPECT_EQ(d.kind, DesignKind::AutomaticDesign);
    EXPECT_FALSE(d.loadPower_W.has_value());
    EXPECT_FALSE(d.efficiency_percent.has_value());
    EXPECT_FALSE(d.windings[0].turns.has_value());
    EXPECT_FALSE(session->check().verdict().has_value());
    EXPECT_EQ(r().text(ctl::kEfficiency), "");
    if (action.run == &ImpulsorSession::automaticSelection) {
      EXPECT_EQ(r().text(ctl::kCoreTitle), title);
    }
  }
}

TEST_F(DesignActions, FieldAboveTheSeriesLimitNamesTheRemedy) {
  // The same series with a field limit of 10 Oe: the remembered 247 turns give 19.63 Oe.
  std::string lowLimit = impulsor::testing::kTestSeries;
  lowLimit.replace(lowLimit.find("Hmax = 100"), 10, "Hmax = 10");
  write("Test cores.txt", lowLimit);
  ImpulsorSession restarted(folder, boxes);
  restarted.startUp();
  restarted.completeStartUp();
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_EQ(boxes.shown[0], std::string("Внимание!: ") + msg::kFieldTooHigh);
  EXPECT_EQ(restarted.results().text(ctl::kFieldPeak), "19.63");
  EXPECT_TRUE(restarted.results().text(ctl::kTemperature).empty());
  EXPECT_TRUE(restarted.redMarks().empty());
}

TEST_F(DesignActions, NoSizeFitsAfterEveryCoreWasDesigned) {
  in().I21 = "200";  // 2.5 kW
  session->automaticSelection();
  ASSERT_FALSE(boxes.shown.empty());
  EXPECT_EQ(boxes.shown.back(), std::string("Внимание!: ") + msg::kNoCoreFits);
  EXPECT_EQ(session->currentCore(), 2);  // the last size designed stays selected
  EXPECT_TRUE(r().text(ctl::kTemperature).empty());
  EXPECT_TRUE(session->redMarks().empty());
}

TEST_F(DesignActions, HandEnteredDiametersAreReplacedByStandardOnes) {
  in().d11 = "0,51";
  in().d21 = "2";
  session->optimize();
  ASSERT_FALSE(boxes.shown.empty());
  EXPECT_EQ(boxes.shown[0],
            "Внимание!: Указанный диаметр первичной обмотки 0.510 заменен на ближайший "
            "стандартный диаметр 0.530");
  EXPECT_EQ(in().d11, "0.53");
  EXPECT_EQ(in().d21, "1.5");  // 2 mm becomes 1.5 mm without a word
  for (const std::string& shown : boxes.shown) EXPECT_EQ(shown.find("2.000"), std::string::npos);
  EXPECT_EQ(session->diameterSpins()[0], 32);
  boxes.shown.clear();
  in().d11 = "0,45";
  in().d21 = "0.475";
  session->optimize();
  EXPECT_TRUE(boxes.shown.empty());
  EXPECT_EQ(in().d11, "0.45");
}

TEST_F(DesignActions, DiameterSpinSizesStrandsFromTheLastDesign) {
  in().d11 = "0.5";
  session->optimize();
  ASSERT_EQ(session->diameterSpins()[0], 31);
  session->spinStep(1099, +1);
  EXPECT_EQ(in().d11, "0.53");  // the optimization shortens the spin's "0.530"
  EXPECT_EQ(session->diameterSpins()[0], 32);
  // One strand carries the primary's ~0.2 A at 5 A/mm² easily: trunc(quotient) + 1 = 1.
  EXPECT_EQ(in().n11, "1");
}

TEST_F(DesignActions, SpinAtTheEndOfItsRangeStillComputes) {
  in().n11 = "1000";
  session->spinStep(1103, +1);
  EXPECT_EQ(in().n11, "1000");
  EXPECT_EQ(r().text(ctl::kPrimaryStrands), "1000");
  in().n11 = "1";
  session->spinStep(1103, -1);
  EXPECT_EQ(in().n11, "1");
}

TEST_F(DesignActions, DamagedDesignFileChangesNothing) {
  write("broken.sav", "[INI_DATA]\r\nseries\t= Test cores\r\nUmin\t= 150");  // no CR at the end
  const DesignInputs before = in();
  EXPECT_FALSE(session->loadDesign("broken.sav"));
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_NE(boxes.shown[0].find("broken.sav"), std::string::npos);
  EXPECT_EQ(in(), before);
}

TEST_F(DesignActions, AFailedSaveSaysWhyAndKeepsTheOldFile) {
  ASSERT_TRUE(session->saveDesign("keep"));
  const std::string old = read("keep.sav");
  fs::create_directory(folder / "dir.sav");  // a name the file system cannot replace
  EXPECT_FALSE(session->saveDesign("dir.sav"));
  ASSERT_EQ(boxes.shown.size(), 1u);
  EXPECT_NE(boxes.shown[0].find("dir.sav"), std::string::npos);
  EXPECT_FALSE(session->saveDesign("no-such-folder/keep"));
  EXPECT_EQ(read("keep.sav"), old);
}

TEST_F(DesignActions, LoadedCoreThatIsNotInTheSeriesFallsBackToTheFirst) {
  DesignInputs other = in();
  other.core = "Z99";
  write("other.sav", designFileBytes(other));
  ASSERT_TRUE(session->loadDesign("other.sav"));
  EXPECT_EQ(session->currentCore(), 0);
  EXPECT_EQ(in().core, "T10");
  // After a load the edits follow the loaded transistor kind.
  EXPECT_TRUE(session->unasEditEnabled());
}

}  // namespace
}  // namespace impulsor
