// Sweeps: the grid, the checks before a run, and rows that are the single runs they stand for,
// in grid order however many threads computed them (the test series, core T20 remembered).
#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <set>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "design_sweep.h"
#include "session_fixture.h"

namespace impulsor {
namespace {

// ---- the grid and the typed texts ----

struct GridCase {
  SweepAxis axis;
  std::vector<std::string> typed;
};

TEST(SweepGrid, ValuesRunFromFromToToInclusiveAndAreTypedAsTheEngineerWouldTypeThem) {
  const GridCase cases[] = {
      {{"F", 50, 100, 25}, {"50", "75", "100"}},
      // 0.1 + 2·0.1 is not 0.3 in binary; the grid still ends at 0.3, typed as "0.3".
      {{"ko", 0.1, 0.3, 0.1}, {"0.1", "0.2", "0.3"}},
      {{"ko", 0.2, 0.7, 0.1}, {"0.2", "0.3", "0.4", "0.5", "0.6", "0.7"}},
      // A step that does not divide the span stops before to.
      {{"Iccm", 0, 100, 30}, {"0", "30", "60", "90"}},
      {{"tamax", 40, 25, -5}, {"40", "35", "30", "25"}},
      {{"Umin", -1, 1, 1}, {"-1", "0", "1"}},
      {{"F", 100, 100, 7}, {"100"}},
      {{"j", 0.00001, 0.00002, 0.00001}, {"0.00001", "0.00002"}},
      {{"stek", 100000, 200000, 100000}, {"100000", "200000"}},
      {{"Rds", 1e-7, 1e-7, 1}, {"1e-07"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.axis.key + " " + std::to_string(c.axis.from) + ":" +
                 std::to_string(c.axis.to) + ":" + std::to_string(c.axis.step));
    ASSERT_EQ(c.axis.count(), c.typed.size());
    for (std::size_t i = 0; i < c.typed.size(); ++i)
      EXPECT_EQ(sweepValueText(c.axis.value(i)), c.typed[i]);
  }
}

TEST(SweepGrid, DescendingAndSignCrossingGridsAreTypedAsWritten) {
  // Each text is the grid value as a person writes it: from + i·step in the decimals of from
  // and step, never a binary remainder such as 0.0999999999999999 or 5.55111512312578e-17.
  const GridCase cases[] = {
      {{"Iccm", 0.7, 0.1, -0.1}, {"0.7", "0.6", "0.5", "0.4", "0.3", "0.2", "0.1"}},
      {{"tamax", -0.3, 0.3, 0.1}, {"-0.3", "-0.2", "-0.1", "0", "0.1", "0.2", "0.3"}},
      {{"tamax", 0.3, -0.3, -0.1}, {"0.3", "0.2", "0.1", "0", "-0.1", "-0.2", "-0.3"}},
      {{"tamax", -1.5, 1.5, 0.75}, {"-1.5", "-0.75", "0", "0.75", "1.5"}},
      {{"j", 1.1, 1.5, 0.13}, {"1.1", "1.23", "1.36", "1.49"}},
      {{"Umin", 0.0003, 0.0001, -0.0001}, {"0.0003", "0.0002", "0.0001"}},
      // More digits than a double holds as a whole number: still the value as written.
      {{"F", 1e20, 3e20, 1e20}, {"1e+20", "2e+20", "3e+20"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.axis.key + " " + sweepValueText(c.axis.from) + ":" + sweepValueText(c.axis.to) +
                 ":" + sweepValueText(c.axis.step));
    ASSERT_EQ(c.axis.count(), c.typed.size());
    for (std::size_t i = 0; i < c.typed.size(); ++i)
      EXPECT_EQ(sweepValueText(c.axis.value(i)), c.typed[i]);
  }
}

TEST(SweepGrid, EveryValueOfALongGridInThousandthsIsOnTheGrid) {
  // -60 to 300 °C in steps of 0.001: 360 001 values, each the decimal -60 + i/1000 written
  // out from the whole number of thousandths.
  const SweepAxis axis{"tamax", -60, 300, 0.001};
  ASSERT_EQ(axis.count(), 360001u);
  std::size_t off = 0;
  for (long long i = 0; i < 360001; ++i) {
    const long long thousandths = -60000 + i;
    const long long whole = std::llabs(thousandths);
    std::string text = (thousandths < 0 ? "-" : "") + std::to_string(whole / 1000);
    if (whole % 1000) {
      std::string decimals = std::to_string(1000 + whole % 1000).substr(1);
      decimals.erase(decimals.find_last_not_of('0') + 1);
      text += "." + decimals;
    }
    const std::string typed = sweepValueText(axis.value(static_cast<std::size_t>(i)));
    if (typed != text && off++ < 5) ADD_FAILURE() << typed << " typed for " << text;
  }
  EXPECT_EQ(off, 0u);
}

TEST(SweepGrid, AHugeGridIsCountedToTheStep) {
  // The refusal of a grid too large names its size; a tolerance of a share of the whole span
  // would add a thousand points here.
  EXPECT_EQ((SweepAxis{"F", 0, 1e9, 0.001}.count()), 1000000000001u);
  EXPECT_EQ((SweepAxis{"F", 0, 1e6, 1}.count()), 1000001u);
  // A step of 1e-300 over 1 gives 1e300 + 1 values, which size() still tells.
  EXPECT_NEAR((SweepAxis{"F", 1, 2, 1e-300}.size()) / 1e300, 1, 1e-12);
  EXPECT_EQ((SweepAxis{"F", 0, 1e6, 1}.size()), 1000001);
}

TEST(SweepGrid, AStepOfZeroOrOfTheWrongSignGivesNoGrid) {
  EXPECT_EQ((SweepAxis{"F", 50, 100, 0}.count()), 0u);
  EXPECT_EQ((SweepAxis{"F", 50, 100, -10}.count()), 0u);
  EXPECT_EQ((SweepAxis{"F", 100, 50, 10}.count()), 0u);
}

// ---- the checks before a run ----

struct UsageCase {
  const char* what;
  std::vector<SweepAxis> axes;
  std::vector<std::string> columns;
  const char* message;
};

TEST(SweepChecks, RefusesWhatCannotRunWithAMessageNamingIt) {
  const SweepAxis f{"F", 50, 100, 10};
  const UsageCase cases[] = {
      {"no axis", {}, {}, "--sweep: no input to sweep"},
      {"three axes", {f, {"Umin", 1, 2, 1}, {"Umax", 1, 2, 1}}, {}, "at most two inputs"},
      {"unknown key", {{"Fmax", 1, 2, 1}}, {}, "\"Fmax\" is not a numeric input field"},
      {"a selector", {{"rds", 0, 1, 1}}, {}, "\"rds\" is not a numeric input field"},
      {"the series", {{"series", 0, 1, 1}}, {}, "\"series\" is not a numeric input field"},
      {"step 0", {{"F", 50, 100, 0}}, {}, "--sweep F: the step must not be 0"},
      {"wrong sign", {{"F", 100, 50, 10}}, {}, "its sign is wrong"},
      {"not finite", {{"F", 50, INFINITY, 10}}, {}, "must be finite numbers"},
      {"fraction into digits", {{"w11", 10, 20, 0.5}}, {}, "w11 accepts digits only"},
      {"negative into digits", {{"stek", -1, 2, 1}}, {}, "stek accepts digits only"},
      {"the same key twice", {f, f}, {}, "F is swept twice"},
      {"over a million", {{"F", 1, 1000001, 1}}, {}, "the grid has 1000001 points"},
      {"over a million as a product", {{"F", 1, 1001, 1}, {"Umirror", 1, 1000, 1}}, {},
       "the grid has 1001000 points"},
      {"a step of 1e-300", {{"F", 1, 2, 1e-300}}, {}, "the grid has about 1e+300 points"},
      {"more than a double counts", {{"F", -1e308, 1e308, 1e-10}}, {},
       "the grid has more than 1e+308 points"},
      {"unknown column", {f}, {"efficiency", "happiness"}, "no column \"happiness\""},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    try {
      SweepRequest request;
      request.axes = c.axes;
      request.columns = c.columns;
      checkSweepRequest(request);
      ADD_FAILURE() << "accepted";
    } catch (const SweepUsageError& e) {
      EXPECT_NE(std::string(e.what()).find(c.message), std::string::npos) << e.what();
    }
  }
  // A million points is still a sweep.
  SweepRequest million;
  million.axes = {{"F", 1, 1000, 1}, {"Umirror", 1, 1000, 1}};
  EXPECT_NO_THROW(checkSweepRequest(million));
}

TEST(SweepColumns, EveryColumnHasAUniqueNameAUnitTextAndADescription) {
  std::set<std::string> names;
  for (const SweepColumn& column : sweepColumns()) {
    EXPECT_TRUE(names.insert(column.name).second) << column.name;
    EXPECT_FALSE(column.description.empty()) << column.name;
    EXPECT_TRUE(column.read) << column.name;
  }
  for (const auto& name : defaultSweepColumns()) EXPECT_TRUE(findSweepColumn(name)) << name;
  EXPECT_EQ(findSweepColumn("Efficiency"), nullptr);  // names are case-sensitive
}

// ---- runs ----

class DesignSweep : public SessionScenario {
 protected:
  void SetUp() override {
    SessionScenario::SetUp();
    rememberDesign();
    start = std::make_unique<ImpulsorSession>(folder, boxes);
    start->startUp();
    start->completeStartUp();
    boxes.shown.clear();
  }
  // The same point as one run of its own: a fresh session, the value typed, the selection.
  std::unique_ptr<ImpulsorSession> singleRun(const std::string& key, const std::string& text) {
    auto s = std::make_unique<ImpulsorSession>(folder, single);
    s->startUp();
    s->completeStartUp();
    single.shown.clear();
    s->inputs().*(findInputKey(key)->text) = text;
    s->inputEdited(key);
    s->automaticSelection();
    return s;
  }
  static double cellNumber(const SweepCell& cell) {
    const double* v = std::get_if<double>(&cell);
    return v ? *v : NAN;
  }

  std::unique_ptr<ImpulsorSession> start;
  test::RecordingBoxes single;
};

TEST_F(DesignSweep, EachRowIsTheSingleRunOfItsValue) {
  SweepRequest request;
  request.axes = {{"F", 40, 200, 40}};
  request.columns = {"core", "status", "efficiency", "temperature_C", "fillFactor",
                     "totalLoss_W", "inductance_H", "primaryTurns", "primaryBareDiameter_m",
                     "verdict", "leakageInductance_H"};
  const SweepResult result = runSweep(*start, request);
  ASSERT_EQ(result.rows.size(), 5u);
  EXPECT_EQ(result.keys, std::vector<std::string>{"F"});
  EXPECT_EQ(result.columns, request.columns);
  for (const SweepRow& row : result.rows) {
    SCOPED_TRACE(row.typed[0]);
    const auto s = singleRun("F", row.typed[0]);
    const Design& d = s->design();
    ASSERT_TRUE(d.core && d.efficiency_percent && d.L_uH);
    EXPECT_EQ(std::get<std::string>(row.cells[0]), d.core->name);
    EXPECT_EQ(cellNumber(row.cells[1]), static_cast<int>(*s->lastStatus()));
    EXPECT_EQ(cellNumber(row.cells[2]), *d.efficiency_percent / 100);
    EXPECT_EQ(cellNumber(row.cells[3]), *d.temperature_C);
    EXPECT_EQ(cellNumber(row.cells[4]), *d.fillFactor);
    EXPECT_EQ(cellNumber(row.cells[5]), *d.totalLoss_W);
    EXPECT_EQ(cellNumber(row.cells[6]), *d.L_uH / 1e6);
    EXPECT_EQ(cellNumber(row.cells[7]), *d.windings[0].turns);
    EXPECT_EQ(cellNumber(row.cells[8]), *d.windings[0].bareDiameter_mm / 1e3);
    ASSERT_TRUE(s->check().verdict() && s->check().leakage);
    EXPECT_EQ(std::get<std::string>(row.cells[9]),
              *s->check().verdict() == Verdict::Ok          ? "ok"
              : *s->check().verdict() == Verdict::Attention ? "attention"
                                                            : "fails");
    EXPECT_EQ(cellNumber(row.cells[10]), s->check().leakage->leakage_uH / 1e6);
    EXPECT_EQ(row.message.empty() ? "" : "Внимание!: " + row.message,
              single.shown.empty() ? "" : single.shown.front());
  }
  // The start state is what the sweep started from, untouched.
  EXPECT_EQ(start->inputs().F, "100");
}

// Every point's check takes the start's switch node capacitance, as a single run with it does.
TEST_F(DesignSweep, EveryPointChecksWithTheStartsNodeCapacitance) {
  start->setNodeCapacitance(1000);
  SweepRequest request;
  request.axes = {{"F", 40, 200, 80}};
  request.columns = {"spike_V"};
  const SweepResult result = runSweep(*start, request);
  ASSERT_EQ(result.rows.size(), 3u);
  for (const SweepRow& row : result.rows) {
    SCOPED_TRACE(row.typed[0]);
    const auto s = singleRun("F", row.typed[0]);
    ASSERT_TRUE(s->check().leakage);
    const double spikeAt100 = s->check().leakage->spike_V;
    s->setNodeCapacitance(1000);
    ASSERT_TRUE(s->check().leakage);
    EXPECT_EQ(cellNumber(row.cells[0]), s->check().leakage->spike_V);
    EXPECT_LT(cellNumber(row.cells[0]), spikeAt100);
  }
}

TEST_F(DesignSweep, TheTableIsTheSameWithOneThreadAndWithMany) {
  SweepRequest request;
  request.axes = {{"Umirror", 60, 200, 5}};
  request.threads = 1;
  const std::string one = sweepCsv(runSweep(*start, request));
  request.threads = 7;
  const SweepResult many = runSweep(*start, request);
  EXPECT_EQ(sweepCsv(many), one);
  ASSERT_EQ(many.rows.size(), 29u);
  for (std::size_t i = 0; i < many.rows.size(); ++i) EXPECT_EQ(many.rows[i].index, i);
}

// The same designs computed twice at the same moment, on two threads of their own, agree in
// every column: a computation keeps no state that another one running beside it could touch.
TEST_F(DesignSweep, TheSameDesignsComputedAtOnceOnTwoThreadsAreIdentical) {
  SweepRequest request;
  request.axes = {{"F", 40, 200, 40}};
  for (const SweepColumn& column : sweepColumns()) request.columns.push_back(column.name);
  request.threads = 1;
  std::string first, second;
  std::thread other([&] { first = sweepCsv(runSweep(*start, request)); });
  second = sweepCsv(runSweep(*start, request));
  other.join();
  EXPECT_EQ(first, second);
  const SweepResult alone = runSweep(*start, request);
  EXPECT_EQ(first, sweepCsv(alone));
  // Designs, not only refusals.
  EXPECT_TRUE(std::all_of(alone.rows.begin(), alone.rows.end(),
                          [](const SweepRow& row) { return row.designed; }))
      << first;
}

TEST_F(DesignSweep, TwoAxesGiveTheirProductWithTheFirstOuter) {
  SweepRequest request;
  request.axes = {{"F", 50, 100, 50}, {"Iccm", 20, 60, 20}};
  const SweepResult result = runSweep(*start, request);
  ASSERT_EQ(result.rows.size(), 6u);
  const std::vector<std::vector<std::string>> expected = {
      {"50", "20"}, {"50", "40"}, {"50", "60"}, {"100", "20"}, {"100", "40"}, {"100", "60"}};
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(result.rows[i].typed, expected[i]);
  EXPECT_EQ(sweepCsv(result).substr(0, sweepCsv(result).find('\n')),
            "F,Iccm,core,status,efficiency,temperature_C,fillFactor,totalLoss_W,message");
}

TEST_F(DesignSweep, AFailedPointKeepsItsRowWithItsStatusAndFirstMessage) {
  SweepRequest request;
  // A supply minimum of 0 V is refused; 100 V designs.
  request.axes = {{"Umin", 0, 100, 100}};
  const SweepResult result = runSweep(*start, request);
  ASSERT_EQ(result.rows.size(), 2u);
  const auto failed = singleRun("Umin", "0");
  ASSERT_FALSE(single.shown.empty());
  const SweepRow& row = result.rows[0];
  // A refused input gives no status, as in the single run.
  EXPECT_EQ(row.status, failed->lastStatus());
  EXPECT_EQ("Внимание!: " + row.message, single.shown.front());
  EXPECT_TRUE(std::holds_alternative<std::monostate>(row.cells[1]));  // no status
  EXPECT_TRUE(std::holds_alternative<std::monostate>(row.cells[2]));  // no efficiency
  // The CSV keeps the row, its message quoted where it needs it.
  const std::string csv = sweepCsv(result);
  EXPECT_NE(csv.find("\n0,"), std::string::npos) << csv;
  const auto designed = singleRun("Umin", "100");
  EXPECT_EQ(result.rows[1].status, designed->lastStatus());
  EXPECT_EQ(cellNumber(result.rows[1].cells[1]), static_cast<int>(*designed->lastStatus()));
}

// A point's status is that of its own actions, never the start's: after an automatic design at
// the start, a refused point and the points of an optimization (which gives no status) have
// none. Whether a point has a design is told apart from its status.
TEST_F(DesignSweep, APointsStatusIsItsOwnAndItsDesignIsToldApart) {
  start->automaticSelection();
  ASSERT_EQ(start->lastStatus(), Status::Complete);
  struct Case {
    const char* name;
    SweepAxis axis;
    std::vector<SweepAction> then;
    std::optional<Status> status;
    bool designed;
  };
  const std::vector<Case> cases = {
      {"refused input", {"Umin", 0, 0, 1}, {}, std::nullopt, false},
      {"automatic design", {"Umin", 100, 100, 1}, {}, Status::Complete, true},
      {"optimization", {"w11", 200, 200, 1}, {[](ImpulsorSession& s) { s.optimize(); }},
       std::nullopt, true},
      {"optimization refused", {"F", 0, 0, 1}, {[](ImpulsorSession& s) { s.optimize(); }},
       std::nullopt, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    SweepRequest request;
    request.axes = {c.axis};
    request.then = c.then;
    request.columns = {"status", "efficiency"};
    const SweepResult result = runSweep(*start, request);
    ASSERT_EQ(result.rows.size(), 1u);
    const SweepRow& row = result.rows[0];
    EXPECT_EQ(row.status, c.status);
    EXPECT_EQ(row.designed, c.designed);
    EXPECT_EQ(std::holds_alternative<double>(row.cells[1]), c.designed);
  }
  EXPECT_EQ(start->lastStatus(), Status::Complete);  // the start is left as it was
}

TEST_F(DesignSweep, AnActionThatThrowsFailsOnlyItsPoint) {
  SweepRequest request;
  request.axes = {{"F", 50, 150, 50}};
  request.then = {[](ImpulsorSession& s) {
    if (s.inputs().F == "100") throw std::runtime_error("no such design");
    s.automaticSelection();
  }};
  const SweepResult result = runSweep(*start, request);
  ASSERT_EQ(result.rows.size(), 3u);
  EXPECT_EQ(result.rows[1].message, "no such design");
  for (std::size_t i : {0u, 2u}) {
    EXPECT_TRUE(result.rows[i].status);
    EXPECT_NE(result.rows[i].message, "no such design");
    EXPECT_FALSE(result.rows[i].actionFailed);
    EXPECT_TRUE(std::holds_alternative<double>(result.rows[i].cells[2]));  // efficiency
  }
  // The failed point shows the start's design, not one of its own: no core, no numbers; its
  // status stays as the point left it.
  const SweepRow& failed = result.rows[1];
  EXPECT_TRUE(failed.actionFailed);
  ASSERT_EQ(result.columns[1], "status");
  for (std::size_t c = 0; c < failed.cells.size(); ++c) {
    SCOPED_TRACE(result.columns[c]);
    if (c == 1)
      EXPECT_EQ(failed.cells[c],
                failed.status ? SweepCell(static_cast<double>(*failed.status)) : SweepCell());
    else
      EXPECT_TRUE(std::holds_alternative<std::monostate>(failed.cells[c]));
  }
}

TEST_F(DesignSweep, RowsStreamInGridOrderAndTheRowsHeldStayFewHoweverLargeTheGrid) {
  // 200 000 cheap points (the value typed, nothing designed) on more threads than cores. The
  // first point waits for the others to run far ahead; a sweep that held every row done would
  // let them. Rows held = points begun - rows given, counted as they happen.
  SweepRequest request;
  request.axes = {{"Umirror", 1, 200000, 1}};
  request.columns = {"status"};
  request.threads = 4;
  std::atomic<std::size_t> begun{0}, given{0}, mostHeld{0};
  request.then = {[&](ImpulsorSession& s) {
    // The rows given are read before this point counts as begun, so that rows given meanwhile
    // (of points begun after this one) cannot make the difference negative.
    const std::size_t givenBefore = given.load();
    const std::size_t held = ++begun - givenBefore;
    for (std::size_t most = mostHeld; held > most && !mostHeld.compare_exchange_weak(most, held);)
      ;
    if (s.inputs().Umirror != "1") return;
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(200);
    while (begun < 20000 && std::chrono::steady_clock::now() < until)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
  }};
  std::size_t expected = 0;
  bool inOrder = true;
  const SweepEnd end = streamSweep(*start, request, [&](SweepRow&& row) {
    inOrder = inOrder && row.index == expected;
    ++expected;
    ++given;
  });
  EXPECT_TRUE(inOrder);
  EXPECT_EQ(end.rows, 200000u);
  EXPECT_FALSE(end.cancelled);
  EXPECT_EQ(given, 200000u);
  EXPECT_LE(mostHeld, 1000u);
}

TEST_F(DesignSweep, ADisabledFieldIsRefusedBeforeTheRun) {
  // The remembered design uses a bipolar transistor: Rds is disabled.
  SweepRequest request;
  request.axes = {{"Rds", 1, 2, 1}};
  try {
    runSweep(*start, request);
    ADD_FAILURE() << "ran";
  } catch (const SweepUsageError& e) {
    EXPECT_STREQ(e.what(), "--sweep: the field Rds is disabled for this transistor kind");
  }
}

TEST_F(DesignSweep, ProgressIsReportedAndCancelStopsBetweenPoints) {
  SweepRequest request;
  request.axes = {{"F", 20, 219, 1}};  // 200 points
  request.threads = 2;
  std::atomic<bool> cancel{false};
  std::vector<std::size_t> reports;
  const SweepResult result = runSweep(
      *start, request,
      [&](std::size_t done, std::size_t total) {
        EXPECT_EQ(total, 200u);
        reports.push_back(done);
        if (done >= 20) cancel = true;
      },
      &cancel);
  EXPECT_TRUE(result.cancelled);
  EXPECT_EQ(result.total, 200u);
  EXPECT_LT(result.rows.size(), 200u);
  EXPECT_GE(result.rows.size(), 20u);
  ASSERT_FALSE(reports.empty());
  EXPECT_LE(reports.size(), 101u);
  // The points begun before the cancel are finished: the rows are the grid's beginning.
  for (std::size_t i = 0; i < result.rows.size(); ++i) EXPECT_EQ(result.rows[i].index, i);

  // Uncancelled, the last report is the whole grid.
  reports.clear();
  const SweepResult whole = runSweep(*start, request, [&](std::size_t done, std::size_t) {
    reports.push_back(done);
  });
  EXPECT_FALSE(whole.cancelled);
  EXPECT_EQ(whole.rows.size(), 200u);
  ASSERT_FALSE(reports.empty());
  EXPECT_EQ(reports.back(), 200u);
}

TEST(SweepCsv, QuotesTextsThatNeedItAndLeavesNothingEmpty) {
  SweepResult result;
  result.keys = {"F"};
  result.columns = {"core", "efficiency"};
  SweepRow row;
  row.typed = {"100"};
  row.cells = {std::string("A, \"B\""), SweepCell{}};
  row.message = "Ошибка:\nвторая строка";
  result.rows.push_back(row);
  EXPECT_EQ(sweepCsv(result),
            "F,core,efficiency,message\n"
            "100,\"A, \"\"B\"\"\",,\"Ошибка:\nвторая строка\"\n");
}

TEST(SweepCsv, ATextASpreadsheetWouldTakeForAFormulaOpensAsText) {
  // A spreadsheet reads a cell beginning with =, +, -, @, a tab or a carriage return as a
  // formula; the usual guard is a leading ' inside a quoted cell. Numbers stay numbers.
  struct Case {
    std::string text, cell;
  };
  const Case cases[] = {
      {"=HYPERLINK(\"http://x\")", "\"'=HYPERLINK(\"\"http://x\"\")\""},
      {"+1", "\"'+1\""},
      {"-T30", "\"'-T30\""},
      {"@SUM(A1)", "\"'@SUM(A1)\""},
      {"\t=1", "\"'\t=1\""},
      {"\r=1", "\"'\r=1\""},
      {"KVZN1830-TH", "KVZN1830-TH"},
      {"a=b", "a=b"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    SweepRow row;
    row.typed = {"-0.3"};
    row.cells = {c.text, -0.5};
    row.message = c.text;
    EXPECT_EQ(sweepCsvLine(row), "-0.3," + c.cell + ",-0.5," + c.cell + "\n");
  }
}

}  // namespace
}  // namespace impulsor
