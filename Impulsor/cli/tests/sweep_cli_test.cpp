// Sweeps on the command line, the built binary on the shipped series: each row is the single
// run it stands for, CSV and JSON say the same, and a sweep that cannot run says why.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "cli_fixture.h"

namespace {

using namespace impulsor::cli::testing;
using nlohmann::json;

std::vector<std::string> lines(const std::string& text) {
  std::vector<std::string> result;
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);) result.push_back(line);
  return result;
}

// The cells of a CSV line that holds no quoted cell.
std::vector<std::string> cells(const std::string& line) {
  std::vector<std::string> result;
  std::size_t start = 0;
  for (;;) {
    const auto comma = line.find(',', start);
    result.push_back(line.substr(start, comma - start));
    if (comma == std::string::npos) return result;
    start = comma + 1;
  }
}

class CliSweep : public Cli {
 protected:
  void SetUp() override {
    Cli::SetUp();
    copyShippedSeries();
  }
  CliRun sweep(std::vector<std::string> args) {
    args.insert(args.begin(), {"--dir", folder.string()});
    return run(args);
  }

  // Starts the program as a shell starts a command in the foreground (SIGINT and SIGTERM not
  // ignored), waits until it has written its first rows, sends it the signal and waits for it.
  CliRun interrupted(std::vector<std::string> args, int signal) {
    args.insert(args.begin(), {IMPULSOR_CLI, "--dir", folder.string()});
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    const std::string out = (folder / "stdout").string(), err = (folder / "stderr").string();
    fs::remove(out);  // the rows of an earlier run are not this run's
    const pid_t pid = ::fork();
    if (pid == 0) {
      struct sigaction byDefault {};
      byDefault.sa_handler = SIG_DFL;
      ::sigaction(SIGINT, &byDefault, nullptr);
      ::sigaction(SIGTERM, &byDefault, nullptr);
      ::dup2(::open(out.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644), STDOUT_FILENO);
      ::dup2(::open(err.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644), STDERR_FILENO);
      ::execv(IMPULSOR_CLI, argv.data());
      ::_exit(127);
    }
    int status = 0;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    std::error_code ec;
    while (::waitpid(pid, &status, WNOHANG) == 0) {
      const auto written = fs::file_size(out, ec);
      if ((!ec && written > 0) || std::chrono::steady_clock::now() > deadline) {
        ::kill(pid, signal);
        ::waitpid(pid, &status, 0);
        break;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    CliRun result;
    result.exit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.out = slurp(out);
    result.err = slurp(err);
    return result;
  }
};

// The number of rows an interrupted sweep says it printed, from its last line on stderr.
std::size_t rowsPrinted(const std::string& err) {
  const std::string said = "напечатано точек: ";
  const auto at = err.rfind(said);
  return at == std::string::npos ? 0 : std::stoul(err.substr(at + said.size()));
}

TEST_F(CliSweep, EachRowIsTheSingleRunOfItsValue) {
  const CliRun r = sweep({"--sweep", "F=40:200:40", "--columns",
                          "core,status,efficiency,temperature_C,fillFactor,totalLoss_W,"
                          "inductance_H,primaryTurns,output1BareDiameter_m,verdict,"
                          "leakageInductance_H",
                          "--format", "json"});
  ASSERT_EQ(r.exit, 0) << r.err;
  const json rows = json::parse(r.out);
  ASSERT_EQ(rows.size(), 5u);
  for (const json& row : rows) {
    const std::string f = std::to_string(row["F"].get<int>());
    SCOPED_TRACE("F=" + f);
    const CliRun single = sweep({"--set", "F=" + f, "--auto", "--format", "json"});
    ASSERT_EQ(single.exit, 0) << single.err;
    const json report = json::parse(single.out);
    const json& d = report["design"];
    EXPECT_EQ(row["core"], d["core"]["name"]);
    EXPECT_EQ(row["status"], d["status"]);
    EXPECT_EQ(row["efficiency"], d["efficiency"]);
    EXPECT_EQ(row["temperature_C"], d["temperature_C"]);
    EXPECT_EQ(row["fillFactor"], d["build"]["fillFactor"]);
    EXPECT_EQ(row["totalLoss_W"], d["losses"]["total_W"]);
    EXPECT_EQ(row["inductance_H"], d["magnetics"]["inductance_H"]);
    EXPECT_EQ(row["primaryTurns"], d["magnetics"]["primaryTurns"]);
    EXPECT_EQ(row["output1BareDiameter_m"], d["windings"][1]["bareDiameter_m"]);
    EXPECT_EQ(row["verdict"], report["check"]["verdict"]);
    EXPECT_EQ(row["leakageInductance_H"], report["check"]["leakage"]["leakageInductance_H"]);
    EXPECT_EQ(row["message"].is_null(), report["messages"].empty());
  }
}

// "Уточненный расчет" as every point's action gives each point the design the command line's
// --refine gives alone, and one the check passes.
TEST_F(CliSweep, RefineAtEveryPointIsTheSingleRunOfItsValue) {
  const CliRun r = sweep({"--sweep", "F=80:120:40", "--then", "--refine", "--columns",
                          "core,stackCount,efficiency,primaryTurns,primaryStrands,"
                          "output1BareDiameter_m,verdict",
                          "--format", "json"});
  ASSERT_EQ(r.exit, 0) << r.err;
  const json rows = json::parse(r.out);
  ASSERT_EQ(rows.size(), 2u);
  for (const json& row : rows) {
    const std::string f = std::to_string(row["F"].get<int>());
    SCOPED_TRACE("F=" + f);
    const CliRun single = sweep({"--set", "F=" + f, "--refine", "--format", "json"});
    ASSERT_EQ(single.exit, 0) << single.err;
    const json report = json::parse(single.out);
    const json& d = report["design"];
    EXPECT_EQ(row["core"], d["core"]["name"]);
    EXPECT_EQ(row["efficiency"], d["efficiency"]);
    EXPECT_EQ(row["primaryTurns"], d["magnetics"]["primaryTurns"]);
    EXPECT_EQ(row["output1BareDiameter_m"], d["windings"][1]["bareDiameter_m"]);
    EXPECT_EQ(row["verdict"], report["check"]["verdict"]);
    EXPECT_NE(row["verdict"], "fails");
  }
}

TEST_F(CliSweep, CsvAndJsonGiveTheSameRowsInGridOrder) {
  const std::vector<std::string> args = {"--set",   "U21=5",       "--sweep",
                                         "F=60:100:20", "--sweep",  "Umirror=140:80:-30",
                                         "--then",  "--auto",      "--columns",
                                         "core,status,efficiency,coreLoss_W,verdict"};
  CliRun csv = sweep(args);
  std::vector<std::string> jsonArgs = args;
  jsonArgs.insert(jsonArgs.end(), {"--format", "json"});
  const CliRun js = sweep(jsonArgs);
  ASSERT_EQ(csv.exit, 0) << csv.err;
  ASSERT_EQ(js.exit, 0) << js.err;
  const auto table = lines(csv.out);
  const json rows = json::parse(js.out);
  // Written row by row, the JSON is laid out as the whole array dumped at once.
  EXPECT_EQ(js.out, nlohmann::ordered_json::parse(js.out).dump(2) + "\n");
  ASSERT_EQ(table.size(), 1 + 9u);
  ASSERT_EQ(rows.size(), 9u);
  const auto header = cells(table[0]);
  EXPECT_EQ(header, (std::vector<std::string>{"F", "Umirror", "core", "status", "efficiency",
                                              "coreLoss_W", "verdict", "message"}));
  const char* grid[9][2] = {{"60", "140"},  {"60", "110"},  {"60", "80"},
                            {"80", "140"},  {"80", "110"},  {"80", "80"},
                            {"100", "140"}, {"100", "110"}, {"100", "80"}};
  for (std::size_t i = 0; i < 9; ++i) {
    const auto row = cells(table[i + 1]);
    ASSERT_EQ(row.size(), header.size()) << table[i + 1];
    EXPECT_EQ(row[0], grid[i][0]);
    EXPECT_EQ(row[1], grid[i][1]);
    for (std::size_t c = 0; c < header.size(); ++c) {
      const json& value = rows[i][header[c]];
      SCOPED_TRACE(header[c] + " of row " + std::to_string(i));
      if (value.is_null())
        EXPECT_EQ(row[c], "");
      else if (value.is_string())
        EXPECT_EQ(row[c], value.get<std::string>());
      else
        EXPECT_EQ(std::strtod(row[c].c_str(), nullptr), value.get<double>());
    }
  }
}

TEST_F(CliSweep, AFailedPointKeepsItsRowWithItsStatusAndFirstMessage) {
  // A supply minimum of 0 V is refused; of 100 V it designs.
  const CliRun r = sweep({"--sweep", "Umin=0:100:100", "--format", "json"});
  ASSERT_EQ(r.exit, 0) << r.err;
  const json rows = json::parse(r.out);
  ASSERT_EQ(rows.size(), 2u);
  const CliRun single = sweep({"--set", "Umin=0", "--auto", "--format", "json"});
  const json report = json::parse(single.out);
  ASSERT_FALSE(report["messages"].empty());
  EXPECT_EQ(rows[0]["Umin"], 0);
  EXPECT_EQ(rows[0]["status"], report["design"]["status"]);
  EXPECT_EQ(rows[0]["message"], report["messages"][0]["text"]);
  EXPECT_TRUE(rows[0]["efficiency"].is_null());
  EXPECT_EQ(rows[1]["status"], 0);
  EXPECT_TRUE(rows[1]["message"].is_null());
  // In CSV the row is there, its message quoted over its lines.
  const CliRun csv = sweep({"--sweep", "Umin=0:100:100"});
  // The core is the one the window still shows, as in the single run.
  EXPECT_EQ(rows[0]["core"], report["design"]["core"]["name"]);
  const std::string failed = "\n0," + rows[0]["core"].get<std::string>() +
                             ",,,,,,\"Расчеты не выполнены.\nНедопустимое значение \"\"0\"\"";
  EXPECT_NE(csv.out.find(failed), std::string::npos) << csv.out;
}

// A point whose automatic selection the transistor drop stops before any core (at 20 V the
// drop is above 5 % of the supply) has the drop's status and nothing of the start's design; the
// single run says the same, and its check has no verdict.
TEST_F(CliSweep, APointStoppedBeforeAnyCoreCarriesNothingOfTheStart) {
  const CliRun r = sweep({"--auto", "--sweep", "Umin=20:50:30", "--columns",
                          "status,core,efficiency,loadPower_W,primaryTurns", "--format", "json"});
  ASSERT_EQ(r.exit, 0) << r.err;
  const json rows = json::parse(r.out);
  ASSERT_EQ(rows.size(), 2u);
  EXPECT_EQ(rows[0]["status"], 10);
  for (const char* column : {"core", "efficiency", "loadPower_W", "primaryTurns"}) {
    EXPECT_TRUE(rows[0][column].is_null()) << column;
    EXPECT_FALSE(rows[1][column].is_null()) << column;
  }

  const CliRun single = sweep({"--auto", "--set", "Umin=20", "--auto", "--format", "json"});
  ASSERT_EQ(single.exit, 0) << single.err;
  const json report = json::parse(single.out);
  EXPECT_EQ(report["status"], 10);
  EXPECT_TRUE(report["design"]["core"].is_null());
  EXPECT_TRUE(report["design"]["efficiency"].is_null());
  EXPECT_TRUE(report["check"]["verdict"].is_null());
}

TEST_F(CliSweep, AnActionThatFailsLeavesItsRowEmptyAndTheCommandExitsWithOne) {
  struct Case {
    std::vector<std::string> then;
    std::string message;
  };
  const Case cases[] = {
      {{"--series", "NOPE"}, "--series: no series \"NOPE\" in the list"},
      {{"--core", "XYZ"}, "--core: no core beginning with \"XYZ\""},
      {{"--load", "missing.sav"}, "cannot load \"missing.sav\""},
      // Rds is disabled for a bipolar transistor.
      {{"--transistor", "bipolar", "--set", "Rds=1", "--auto"},
       "--set: the field Rds is disabled for this transistor kind"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.then.front());
    std::vector<std::string> args = {"--sweep", "F=50:60:10", "--then"};
    args.insert(args.end(), c.then.begin(), c.then.end());
    args.insert(args.end(),
                {"--columns", "core,efficiency,loadPower_W,primaryTurns", "--format", "json"});
    const CliRun r = sweep(args);
    EXPECT_EQ(r.exit, 1);
    const json rows = json::parse(r.out);
    ASSERT_EQ(rows.size(), 2u);
    for (const json& row : rows) {
      for (const char* column : {"core", "efficiency", "loadPower_W", "primaryTurns"})
        EXPECT_TRUE(row[column].is_null()) << column << ": " << row[column];
      EXPECT_EQ(row["message"], c.message);
    }
    // One line says how many points failed, and the first with its message.
    const std::string said =
        "impulsor-cli: действия точек зависимости не выполнены, точек: 2 из 2; первая - F=50: ";
    EXPECT_EQ(r.err, said + c.message + "\n");
  }
}

TEST_F(CliSweep, AnInterruptedSweepLeavesWholeRowsAndAClosedDocument) {
  // 995 001 points: the signal comes long before the end.
  const std::vector<std::string> grid = {"--sweep", "F=50:10000:0.01", "--columns", "status"};
  const CliRun csv = interrupted(grid, SIGINT);
  EXPECT_EQ(csv.exit, 130) << csv.err;
  ASSERT_FALSE(csv.out.empty());
  EXPECT_EQ(csv.out.back(), '\n');
  const auto table = lines(csv.out);
  const std::size_t printed = rowsPrinted(csv.err);
  EXPECT_EQ(table.size(), 1 + printed) << csv.err;
  EXPECT_NE(csv.err.find("прерван сигналом SIGINT, напечатано точек: " + std::to_string(printed) +
                         " из 995001\n"),
            std::string::npos)
      << csv.err;
  // Every line is whole and the rows are the grid's beginning: 50, 50.01, 50.02 ...
  for (std::size_t i = 1; i < table.size(); ++i) {
    const auto row = cells(table[i]);
    ASSERT_EQ(row.size(), 3u) << table[i];
    const double f = 50 + 0.01 * static_cast<double>(i - 1);
    EXPECT_NEAR(std::strtod(row[0].c_str(), nullptr), f, 1e-9);
  }

  std::vector<std::string> jsonArgs = grid;
  jsonArgs.insert(jsonArgs.end(), {"--format", "json"});
  const CliRun js = interrupted(jsonArgs, SIGTERM);
  EXPECT_EQ(js.exit, 143) << js.err;
  EXPECT_NE(js.err.find("прерван сигналом SIGTERM"), std::string::npos) << js.err;
  const json rows = json::parse(js.out);  // the array is closed
  EXPECT_EQ(rows.size(), rowsPrinted(js.err));
  ASSERT_FALSE(rows.empty());
  EXPECT_EQ(rows.back()["F"], 50 + 0.01 * static_cast<double>(rows.size() - 1));
}

TEST_F(CliSweep, ACoreNamedLikeAFormulaOpensAsTextInASpreadsheet) {
  // A colleague's series file names its cores "=T20+1", "@T10" and "-T30".
  std::string series = impulsor::testing::kTestSeries;
  for (const auto& [plain, formula] :
       {std::pair{"[T20]", "[=T20+1]"}, {"[T10]", "[@T10]"}, {"[T30]", "[-T30]"}})
    series.replace(series.find(plain), std::string(plain).size(), formula);
  std::ofstream(folder / "Formula cores.txt", std::ios::binary) << series;
  const std::vector<std::string> args = {
      "--series", "Formula cores", "--sweep",        "tamax=-10:-10:1", "--then", "--core",
      "=",        "--columns",     "core,stackCount"};
  const CliRun csv = sweep(args);
  ASSERT_EQ(csv.exit, 0) << csv.err;
  // The typed value is a number and stays one; the core's name gets the guard.
  EXPECT_EQ(lines(csv.out).at(1), "-10,\"'=T20+1\",1,") << csv.out;
  std::vector<std::string> jsonArgs = args;
  jsonArgs.insert(jsonArgs.end(), {"--format", "json"});
  const CliRun js = sweep(jsonArgs);
  EXPECT_EQ(json::parse(js.out).at(0)["core"], "=T20+1");
}

TEST_F(CliSweep, ColumnsHelpListsEveryColumnAndExitsWithZero) {
  const CliRun r = sweep({"--sweep", "F=1:2:1", "--columns", "help"});
  EXPECT_EQ(r.exit, 0);
  for (const char* name : {"core", "status", "efficiency", "temperature_C", "fillFactor",
                           "totalLoss_W", "inductance_H", "verdict", "clampLoss_W"})
    EXPECT_NE(r.out.find(std::string("\n  ") + name + " "), std::string::npos) << name;
  EXPECT_NE(r.out.find("°C"), std::string::npos);
}

TEST_F(CliSweep, UsageErrorsExitWithTwoAndPrintNothing) {
  struct Case {
    std::vector<std::string> args;
    const char* message;
  };
  const Case cases[] = {
      {{"--sweep", "Fmax=1:2:1"}, "--sweep: \"Fmax\" is not a numeric input field"},
      {{"--sweep", "F=50:100:10", "--columns", "efficiency,happiness"},
       "--columns: no column \"happiness\""},
      {{"--sweep", "F=50:100:0"}, "--sweep F: the step must not be 0"},
      {{"--sweep", "F=100:50:10"}, "its sign is wrong"},
      {{"--sweep", "F=0:1000000:1"}, "the grid has 1000001 points"},
      {{"--sweep", "F=1:1001:1", "--sweep", "Umirror=1:1000:1"}, "the grid has 1001000 points"},
      // The size the grid has, not a cap.
      {{"--sweep", "F=1:2:1e-300"}, "the grid has about 1e+300 points"},
      {{"--sweep", "F=1:2:1", "--sweep", "Umin=1:2:1", "--sweep", "Umax=1:2:1"},
       "at most two inputs"},
      {{"--sweep", "F=50-100"}, "--sweep needs KEY=FROM:TO:STEP"},
      {{"--sweep", "F=50:100:1,5"}, "--sweep needs KEY=FROM:TO:STEP"},
      {{"--sweep", "F=50:100:10", "--auto"}, "follow --then, got \"--auto\" after --sweep"},
      {{"--sweep", "F=50:100:10", "--then", "--save", "x"}, "--save cannot run at every point"},
      {{"--then", "--auto"}, "--then follows --sweep"},
      {{"--format", "csv"}, "--format csv is the table of a sweep"},
      {{"--columns", "efficiency"}, "--columns needs --sweep"},
      // Rds is disabled for a bipolar transistor.
      {{"--transistor", "bipolar", "--sweep", "Rds=1:2:1"}, "the field Rds is disabled"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.args[0] + " " + c.args[1]);
    const CliRun r = sweep(c.args);
    EXPECT_EQ(r.exit, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err.rfind("impulsor-cli: ", 0), 0u) << r.err;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
  }
}

}  // namespace
