// Sweeps on the command line, the built binary on the shipped series: each row is the single
// run it stands for, CSV and JSON say the same, and a sweep that cannot run says why.
#include <gtest/gtest.h>

#include <cstdlib>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>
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
};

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
