// The command-line program end to end: the built binary on the shipped data and on a small
// test series whose figures follow by hand.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <tuple>
#include <utility>

#include "cli_fixture.h"
#include "cli_runner.h"
#include "design_results.h"
#include "impulsor_session.h"
#include "spin_buttons.h"
#include "spice_simulation.h"
#include "text_file.h"

namespace {

using namespace impulsor::cli::testing;

namespace fs = std::filesystem;
using nlohmann::json;

TEST_F(Cli, BareRunOnTheShippedDataShowsTheStartUpDesign) {
  const CliRun text = run({"--dir", IMPULSOR_DATA_DIR});
  ASSERT_EQ(text.exit, 0) << text.err;
  EXPECT_NE(text.out.find("KVZN1845-TH"), std::string::npos);
  EXPECT_NE(text.out.find("Индуктивность первичной обмотки"), std::string::npos);
  EXPECT_NE(text.out.find("Ожидаемая температура трансформатора"), std::string::npos);
  EXPECT_EQ(text.err, "");  // the default design works on the default core without a message

  const CliRun js = run({"--dir", IMPULSOR_DATA_DIR, "--format", "json"});
  ASSERT_EQ(js.exit, 0) << js.err;
  const nlohmann::ordered_json report = nlohmann::ordered_json::parse(js.out);
  std::vector<std::string> members;
  for (const auto& [key, value] : report.items()) members.push_back(key);
  EXPECT_EQ(members, (std::vector<std::string>{"inputs", "results", "tooltip1040", "red", "spins",
                                               "status", "series_list", "series_index", "cores",
                                               "core_index", "enabled", "messages", "design",
                                               "check", "build", "tests"}));
  EXPECT_EQ(report["inputs"].size(), 38u);
  EXPECT_EQ(report["inputs"]["rds"], 1);
  EXPECT_EQ(report["inputs"]["core"], "KVZN1845-TH");
  EXPECT_TRUE(report["status"].is_null());  // only the optimization ran
  EXPECT_EQ(report["enabled"]["1007"], true);
  EXPECT_EQ(report["enabled"]["1008"], false);
  EXPECT_EQ(report["results"]["1044"], "247");
  EXPECT_EQ(report["messages"].size(), 0u);
}

TEST_F(Cli, ScenarioOfLoadAutomaticSelectionSpinsAndSave) {
  writeTestSeries();
  // A design saved by hand: the test series, core T20, a bipolar transistor with 1 V.
  std::ofstream(folder / "start.sav", std::ios::binary)
      << "[INI_DATA]\r\nseries\t= Test cores\r\ncore\t= T20\r\nUmin\t= 200\r\nUnom\t= 300\r\n"
         "Umax\t= 350\r\nsetevoe\t= 0\r\nF\t= 100\r\nUmirror\t= 120\r\nUtrmax\t= 600\r\nj\t= 5\r\n"
         "Rds\t= 3\r\nUnas\t= 1\r\nrds\t= 0\r\nIccm\t= 60\r\nko\t= 0.4\r\nstek\t= 1\r\n"
         "tamax\t= 55\r\ntdmax\t= 125\r\nRacdc\t= 1,1\r\npri_sec\t= 0\r\nU21\t= 12\r\nU22\t= \r\n"
         "U23\t= \r\nI21\t= 2\r\nI22\t= \r\nI23\t= \r\nUd1\t= 0,6\r\nUd2\t= \r\nUd3\t= \r\n"
         "w11\t= 247\r\nd11\t= 0,25\r\nd21\t= 0,475\r\nd22\t= \r\nd23\t= \r\nn11\t= 1\r\n"
         "n21\t= 3\r\nn22\t= \r\nn23\t= \r\n";
  const CliRun loaded = run({"--dir", folder.string(), "--load", "start.sav", "--format", "json"});
  ASSERT_EQ(loaded.exit, 0) << loaded.err;
  json report = json::parse(loaded.out);
  // The loaded design recomputed: L = AL·N1² = 0.09·247² µH, Ns1 = ⌈247/(120/12.6)⌉ = 26,
  // Imax = 0.4427 A (by hand from the flyback equations at 199 V).
  EXPECT_EQ(report["results"]["1040"], "5.491");
  EXPECT_EQ(report["results"]["1042"], "мГн");
  EXPECT_EQ(report["results"]["1056"], "26");
  EXPECT_EQ(report["results"]["1055"], "0.443");
  EXPECT_EQ(report["inputs"]["d11"], "0.25");
  EXPECT_EQ(report["inputs"]["rds"], 0);
  EXPECT_EQ(report["cores"], json({"T10", "T20", "T30"}));
  EXPECT_EQ(report["core_index"], 1);
  EXPECT_EQ(report["enabled"]["1008"], true);

  // The automatic selection by hand (µr = 1, so AL_eff = AL): Lmax = 4043.087 µH at Ipk =
  // 0.4652 A; the first estimate passes the smallest core, T10 (N²·AL > Lmax at the field
  // limit), where three passes settle on N = 239, Ns1 = trunc(239/9.5952) = 25, N1 = 238,
  // H = 0.4π·Imax·238/45·10 = 31.14 Oe at 59.7 % continuity.
  const CliRun automatic =
      run({"--dir", folder.string(), "--load", "start.sav", "--auto", "--format", "json"});
  ASSERT_EQ(automatic.exit, 0) << automatic.err;
  report = json::parse(automatic.out);
  EXPECT_EQ(report["status"], 0);
  EXPECT_EQ(report["inputs"]["core"], "T10");
  EXPECT_EQ(report["core_index"], 0);
  EXPECT_EQ(report["inputs"]["w11"], "238");
  EXPECT_EQ(report["results"]["1056"], "25");
  EXPECT_EQ(report["results"]["1036"], "31.14");
  EXPECT_EQ(report["results"]["1039"], "59.7");
  EXPECT_EQ(report["red"], json::array());
  const int primaryRow = report["spins"]["1099"];

  const CliRun scenario =
      run({"--dir", folder.string(), "--load", "start.sav", "--auto", "--spin", "1098:2", "--spin",
           "1099:-1", "--save", "result", "--format", "json"});
  ASSERT_EQ(scenario.exit, 0) << scenario.err;
  report = json::parse(scenario.out);
  // Two turns more: Ns1 = ⌈240 / (120/12.6)⌉ = ⌈25.2⌉ = 26.
  const std::string turns = report["inputs"]["w11"];
  EXPECT_EQ(turns, "240");
  EXPECT_EQ(report["results"]["1044"], "240");
  EXPECT_EQ(report["results"]["1056"], "26");
  EXPECT_EQ(report["spins"]["1099"], primaryRow - 1);
  EXPECT_EQ(report["status"], 0);  // the last automatic design, before the spins
  ASSERT_TRUE(fs::exists(folder / "result.sav"));
  const std::string saved = slurp(folder / "result.sav");
  EXPECT_NE(saved.find("w11\t= " + turns + "\r\n"), std::string::npos);
  EXPECT_EQ(saved.rfind("[INI_DATA]\r\nseries\t= Test cores\r\n", 0), 0u);
}

// The primary wound in halves round the outputs on the shipped data: the design completes, the
// report names the order, and the two interfaces of the interleaved windings leave less
// leakage than the primary wound whole under the outputs on the same core (a quarter for equal
// halves: the field energy goes as the square of each interface's ampere-turns).
TEST_F(Cli, PrimaryInHalvesDesignsAndLowersTheLeakage) {
  const CliRun halves =
      run({"--dir", IMPULSOR_DATA_DIR, "--order", "2", "--auto", "--format", "json"});
  ASSERT_EQ(halves.exit, 0) << halves.err;
  const json report = json::parse(halves.out);
  EXPECT_EQ(report["status"], 0);
  EXPECT_EQ(report["inputs"]["pri_sec"], 2);
  EXPECT_EQ(report["design"]["inputs"]["windingOrder"], "primaryInHalves");
  const std::string core = report["inputs"]["core"];
  const json& leakage = report["check"]["leakage"];
  ASSERT_TRUE(leakage["leakageInductance_H"].is_number()) << leakage.dump();
  ASSERT_TRUE(leakage["toroidLeakageInductance_H"].is_number()) << leakage.dump();

  const CliRun whole =
      run({"--dir", IMPULSOR_DATA_DIR, "--order", "0", "--core", core, "--format", "json"});
  ASSERT_EQ(whole.exit, 0) << whole.err;
  const json wholeReport = json::parse(whole.out);
  ASSERT_EQ(wholeReport["inputs"]["core"], core);
  ASSERT_EQ(wholeReport["inputs"]["w11"], report["inputs"]["w11"]);  // the same primary
  const json& wholeLeakage = wholeReport["check"]["leakage"];
  EXPECT_LT(leakage["leakageInductance_H"].get<double>(),
            0.5 * wholeLeakage["leakageInductance_H"].get<double>());
  EXPECT_LT(leakage["toroidLeakageInductance_H"].get<double>(),
            0.5 * wholeLeakage["toroidLeakageInductance_H"].get<double>());
}

TEST_F(Cli, UsageErrorsPrintOneLineAndNothingOnStdout) {
  for (const std::vector<std::string>& args : {std::vector<std::string>{"--frobnicate"},
                                               {"--set", "w11=12a"},
                                               {"--set", "Bogus=1"},
                                               {"--spin", "1234:1"},
                                               {"--set", "Unas=2"} /* disabled while rds = 1 */,
                                               {"--core", "nothing-like-it"},
                                               {"--series", "No such series"}}) {
    const CliRun r = run([&] {
      std::vector<std::string> all = {"--dir", IMPULSOR_DATA_DIR};
      all.insert(all.end(), args.begin(), args.end());
      return all;
    }());
    EXPECT_EQ(r.exit, 2) << args[0];
    EXPECT_EQ(r.out, "") << args[0];
    EXPECT_NE(r.err.find("impulsor-cli: "), std::string::npos) << args[0];
  }
}

TEST_F(Cli, UnknownFolderExitsWithOne) {
  const CliRun r = run({"--dir", (folder / "no-such-folder").string()});
  EXPECT_EQ(r.exit, 1);
  EXPECT_EQ(r.out, "");
  EXPECT_NE(r.err.find("no-such-folder"), std::string::npos);
}

// Without --dir the command works in the folder it is given by its caller (the installed program:
// the user's design folder), asked only when needed; one it cannot have ends it with 1.
TEST_F(Cli, WithoutDirTheDefaultFolderIsAskedOnlyWhenNeeded) {
  copyShippedSeries();
  int asked = 0;
  const impulsor::cli::DefaultFolder designFolder = [&](std::ostream&) {
    ++asked;
    return std::optional<fs::path>(folder);
  };
  std::ostringstream out, err;
  const fs::path started = fs::current_path();
  EXPECT_EQ(impulsor::cli::run({"--format", "json"}, out, err, designFolder), 0) << err.str();
  // The folder is the session's; the process's working folder stays where it was.
  EXPECT_EQ(fs::current_path(), started);
  EXPECT_EQ(asked, 1);
  // The start-up design on the series of that folder.
  const json report = json::parse(out.str());
  EXPECT_EQ(report["series_list"].size(), 5u);
  EXPECT_EQ(report["messages"], json::array());

  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--dir", IMPULSOR_DATA_DIR}, {"--help"}, {"--version"}}) {
    std::ostringstream ignored;
    EXPECT_EQ(impulsor::cli::run(args, ignored, ignored, designFolder), 0) << args.front();
    EXPECT_EQ(fs::current_path(), started);
  }
  EXPECT_EQ(asked, 1);

  const impulsor::cli::DefaultFolder noFolder = [](std::ostream& e) {
    e << "impulsor-cli: cannot make the design folder\n";
    return std::optional<fs::path>();
  };
  std::ostringstream noOut, noErr;
  EXPECT_EQ(impulsor::cli::run({"--auto"}, noOut, noErr, noFolder), 1);
  EXPECT_EQ(noOut.str(), "");
  EXPECT_EQ(noErr.str(), "impulsor-cli: cannot make the design folder\n");
}

TEST_F(Cli, VersionIsOneLineWithThreeNumbers) {
  const CliRun r = run({"--version", "--no-such-option"});
  ASSERT_EQ(r.exit, 0) << r.err;
  EXPECT_EQ(r.err, "");
  EXPECT_TRUE(std::regex_match(r.out, std::regex("impulsor-cli [0-9]+\\.[0-9]+\\.[0-9]+\n")))
      << r.out;
}

TEST_F(Cli, MessagesGoToStderrInTheTextReport) {
  writeTestSeries();
  std::ofstream(folder / "Impulsor.ini", std::ios::binary)
      << "[INI_DATA]\r\nseries\t= Test cores\r\ncore\t= T30\r\n";
  // Everything else empty: the start-up optimization refuses the inputs and says which.
  const CliRun r = run({"--dir", folder.string(), "--ini", "--next"});
  EXPECT_EQ(r.exit, 0);
  EXPECT_NE(r.err.find("Внимание!: Расчеты не выполнены."), std::string::npos) << r.err;
  EXPECT_NE(r.err.find("Внимание!: Уже выбран максимальный типоразмер из имеющихся."),
            std::string::npos);
}

// The two faults a new user met first: results of the start-up design shown beside inputs they
// were not computed from, and a switch rated below the reflected voltage on top of the supply
// passing silently.
TEST_F(Cli, RefusedInputsShowNoOldResultsAndAnOverstressedSwitchIsFlagged) {
  copyShippedSeries();
  const CliRun refused =
      run({"--dir", folder.string(), "--set", "U21=5", "--set", "I21=3", "--set", "F=abc",
           "--auto", "--format", "json"});
  ASSERT_EQ(refused.exit, 0) << refused.err;
  const json report = json::parse(refused.out);
  EXPECT_EQ(report["results"][std::to_string(impulsor::ctl::kOutVoltage[0])], "");
  EXPECT_EQ(report["results"][std::to_string(impulsor::ctl::kLoadPower)], "");
  EXPECT_EQ(report["results"][std::to_string(impulsor::ctl::kEfficiency)], "");
  EXPECT_EQ(report["red"], json::array());
  ASSERT_EQ(report["messages"].size(), 1u);
  EXPECT_NE(report["messages"][0]["text"].get<std::string>().find(
                "Недопустимое значение \"abc\" в поле \"Частота преобразования\""),
            std::string::npos);

  // 350 V supply + 120 V reflected on a 400 V switch: no room for the leakage spike.
  const CliRun text = run({"--dir", folder.string(), "--set", "Utrmax=400", "--auto"});
  ASSERT_EQ(text.exit, 0) << text.err;
  EXPECT_NE(text.out.find("-69.9       В  <- нет запаса: ключ перегружен"), std::string::npos)
      << text.out;
  const CliRun listed =
      run({"--dir", folder.string(), "--set", "Utrmax=400", "--auto", "--format", "json"});
  EXPECT_EQ(json::parse(listed.out)["red"], json::array({impulsor::ctl::kSpikeAllowance}));
  EXPECT_EQ(json::parse(listed.out)["status"], 0);
}

// ---- the help ---------------------------------------------------------------------------------

TEST_F(Cli, HelpNamesEveryActionKeySpinMemberAndCode) {
  for (const std::vector<std::string>& args :
       {std::vector<std::string>{"--help"}, {"-h"}, {"--dir", "no-such-folder", "--help"}}) {
    const CliRun r = run(args);
    ASSERT_EQ(r.exit, 0) << args.back();
    EXPECT_EQ(r.err, "");
    // Every option and action of the command line's contract (docs/command-line.md).
    // clang-format off
    const char* const words[] = {
        "--dir ", "--ini", "--format text|json", "--lang ru|en", "--help", "-h",
        "--set КЛЮЧ=ЗНАЧЕНИЕ",
        "--supply dc|ac", "--transistor bipolar|fet", "--order 0|1|2", "--series ", "--core ",
        "--auto", "--recalc", "--next", "--prev", "--optimize", "--spin ID:ШАГИ", "--load ",
        "--save ", "--save-ini", "--report ", "--mas-import "};
    // clang-format on
    for (const char* word : words) EXPECT_NE(r.out.find(word), std::string::npos) << word;
    // Every field --set types into, with its unit on the key's line.
    const std::pair<const char*, const char*> keys[] = {
        {"Umin", "В"},   {"Unom", "В"},   {"Umax", "В"},   {"F", "кГц"},    {"Umirror", "В"},
        {"Utrmax", "В"}, {"j", "А/мм2"},  {"Rds", "Ом"},   {"Unas", "В"},   {"Iccm", "%"},
        {"ko", "доля"},  {"stek", "шт."}, {"tamax", "°C"}, {"tdmax", "°C"}, {"Racdc", "отнош"},
        {"U21", "В"},    {"U22", "В"},    {"U23", "В"},    {"I21", "А"},    {"I22", "А"},
        {"I23", "А"},    {"Ud1", "В"},    {"Ud2", "В"},    {"Ud3", "В"},    {"w11", "витк"},
        {"d11", "мм"},   {"d21", "мм"},   {"d22", "мм"},   {"d23", "мм"},   {"n11", "шт."},
        {"n21", "шт."},  {"n22", "шт."},  {"n23", "шт."}};
    for (const auto& [key, unit] : keys) {
      const auto at = r.out.find("\n  " + std::string(key) + " ");
      ASSERT_NE(at, std::string::npos) << key;
      const std::string keyLine = r.out.substr(at + 1, r.out.find('\n', at + 1) - at - 1);
      EXPECT_NE(keyLine.find(unit), std::string::npos) << keyLine;
    }
    EXPECT_NE(r.out.find("не длиннее 200 знаков"), std::string::npos);
    // The check's setting --set takes beside them.
    EXPECT_NE(r.out.find("\n  Cnode    пФ         Емкость узла ключа, пФ\n"), std::string::npos);
    EXPECT_NE(r.out.find("допустимо: от 1 до 100000 пФ; по умолчанию 100; хранится в "
                         "Impulsor.ini, не в файле расчета\n"),
              std::string::npos);
    // The spin buttons with their ranges and the clicks each accepts.
    for (const char* spin : {"1098  w11", "1103  n11", "1105  n21", "1107  n22", "1109  n23"}) {
      const auto at = r.out.find(spin);
      ASSERT_NE(at, std::string::npos) << spin;
      EXPECT_NE(r.out.substr(at, r.out.find('\n', at) - at).find("1-1000, ШАГИ от -999 до 999"),
                std::string::npos)
          << spin;
    }
    for (const char* spin : {"1099  d11", "1100  d21", "1101  d22", "1102  d23"}) {
      const auto at = r.out.find(spin);
      ASSERT_NE(at, std::string::npos) << spin;
      EXPECT_NE(r.out.substr(at, r.out.find('\n', at) - at).find("0-56, ШАГИ от -56 до 56"),
                std::string::npos)
          << spin;
    }
    for (const char* member :
         {"inputs", "results", "tooltip1040", "red", "spins", "status", "series_list",
          "series_index", "cores", "core_index", "enabled", "messages", "design", "check"})
      EXPECT_NE(r.out.find("\n  " + std::string(member) + " "), std::string::npos) << member;
    // Every result the JSON report holds is named.
    for (int id : impulsor::kResultControls)
      EXPECT_NE(r.out.find(std::to_string(id)), std::string::npos) << id;
    const auto status = r.out.find("Коды status:");
    const auto exits = r.out.find("Коды завершения:");
    ASSERT_NE(status, std::string::npos);
    ASSERT_NE(exits, std::string::npos);
    for (const char* code :
         {"0 ", "1 ", "2, 3, 4 ", "8 ", "10 ", "11 ", "12 ", "13 ", "16 ", "32 "})
      EXPECT_NE(r.out.find("\n  " + std::string(code), status), std::string::npos) << code;
    for (const char* code :
         {"0  действия выполнены", "1  папку нельзя открыть", "2  ошибка в командной строке"})
      EXPECT_NE(r.out.find("\n  " + std::string(code), exits), std::string::npos) << code;
  }
}

TEST(CliSpinButtons, AreTheSessionsSpinButtons) {
  std::vector<int> session, listed;
  for (int id = 1000; id < 1200; ++id) {
    if (impulsor::ImpulsorSession::isSpinButton(id)) session.push_back(id);
  }
  for (const impulsor::cli::SpinButton& spin : impulsor::cli::kSpinButtons)
    listed.push_back(spin.id);
  EXPECT_EQ(listed, session);
}

// ---- usage errors that name the problem -------------------------------------------------------

struct UsageCase {
  std::vector<std::string> args;
  std::string message;  // a part of the error line
};

TEST_F(Cli, UsageErrorsNameTheProblemAndWriteNothing) {
  copyShippedSeries();
  const std::string kNodeCapacitanceRange =
      "--set: Cnode is the switch node's capacitance in pF, a number from 1 to 100000";
  const std::string longDigits(20000, '9');
  const std::string betweenTurns =
      "--spin 1098: STEPS must lie between -999 and 999 (the range "
      "is 1 to 1000)";
  const UsageCase cases[] = {
      // Counts far beyond the range, where a loop of clicks ran out of memory, never ended,
      // overflowed or repeated one message ten thousand times.
      {{"--spin", "1098:-2147483647"}, betweenTurns + ", got \"-2147483647\""},
      {{"--spin", "1098:2147483647"}, betweenTurns},
      {{"--spin", "1098:-2147483648"}, betweenTurns},
      {{"--spin", "1098:100000"}, betweenTurns},
      {{"--spin", "1098:99999999999999999999999"}, betweenTurns},
      {{"--spin", "1098:1000"}, betweenTurns},
      {{"--spin", "1098:-1000"}, betweenTurns},
      {{"--spin", "1109:1000"}, "--spin 1109: STEPS must lie between -999 and 999"},
      {{"--spin", "1099:57"},
       "--spin 1099: STEPS must lie between -56 and 56 (the range is 0 to 56)"},
      {{"--spin", "1102:-57"}, "--spin 1102: STEPS must lie between -56 and 56"},
      {{"--spin", "1098:+-5"}, "--spin needs ID:STEPS with a spin button ID, got \"1098:+-5\""},
      {{"--spin", "1098:"}, "--spin needs ID:STEPS"},
      {{"--spin", "1098:5x"}, "--spin needs ID:STEPS"},
      {{"--spin", "1098"}, "--spin needs ID:STEPS"},
      {{"--spin", "4294968394:1"}, "--spin needs ID:STEPS"},  // 1098 + 2^32
      // Texts a design file cannot carry and give back the same.
      {{"--set", "Umirror=" + longDigits, "--save-ini"},
       "--set: the value of Umirror is too long (at most 200 characters)"},
      {{"--set", "Umin=" + std::string(201, '1'), "--save", "x"},
       "--set: the value of Umin is too long"},
      {{"--set", "Umin=200\r\nUnom\t= 7", "--save", "x"},
       "--set: the value of Umin holds a control character"},
      {{"--set", "Ud1=0.6\t", "--save-ini"}, "--set: the value of Ud1 holds a control character"},
      {{"--set", "U21=5\x1b", "--save-ini"}, "--set: the value of U21 holds a control character"},
      {{"--set", "w11=247\n"}, "--set: the value of w11 holds a control character"},
      {{"--set", "Umin=1\u2603", "--save-ini"},
       "--set: the value of Umin holds a character Windows-1251 cannot store"},
      {{"--set", "Umin=1\xff", "--save-ini"},  // no UTF-8 at all
       "--set: the value of Umin holds a character Windows-1251 cannot store"},
      {{"--save", ""}, "--save needs a file name"},
      {{"--load", ""}, "--load needs a file name"},
      // The switch node's capacitance: a number of pF the check takes, and no field to sweep.
      {{"--set", "Cnode=0.5", "--save-ini"}, kNodeCapacitanceRange + ", got \"0.5\""},
      {{"--set", "Cnode=100001", "--save-ini"}, kNodeCapacitanceRange + ", got \"100001\""},
      {{"--set", "Cnode=220 pF", "--save-ini"}, kNodeCapacitanceRange + ", got \"220 pF\""},
      {{"--set", "Cnode=", "--save-ini"}, kNodeCapacitanceRange + ", got \"\""},
      {{"--sweep", "Cnode=100:200:50"}, "--sweep: \"Cnode\" is not a numeric input field"},
  };
  for (const UsageCase& c : cases) {
    std::vector<std::string> args = {"--dir", folder.string()};
    args.insert(args.end(), c.args.begin(), c.args.end());
    const CliRun r = run(args);
    const std::string shown = c.args.back().substr(0, 40);
    EXPECT_EQ(r.exit, 2) << shown;
    EXPECT_EQ(r.out, "") << shown;
    EXPECT_NE(r.err.find("impulsor-cli: " + c.message), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("impulsor-cli --help"), std::string::npos) << r.err;
    EXPECT_FALSE(fs::exists(folder / "Impulsor.ini")) << shown;
    EXPECT_FALSE(fs::exists(folder / "x.sav")) << shown;
  }
}

// ---- what stays allowed at the edges ----------------------------------------------------------

struct EdgeCase {
  std::vector<std::string> args;
  std::string key;       // an input of the JSON report
  std::string expected;  // its text afterwards
};

TEST_F(Cli, CountsAndTextsUpToTheLimitsAreAccepted) {
  // From the default design: w11 = 247, n11 = 1, n21 = 3 (the window's start values).
  const EdgeCase cases[] = {
      {{"--spin", "1098:999"}, "w11", "1000"},  // the control stops at its maximum
      {{"--spin", "1098:-999"}, "w11", "1"},
      {{"--spin", "+1098:+3"}, "w11", "250"},
      {{"--spin", "1098:0"}, "w11", "247"},  // no click, nothing moves
      {{"--spin", "1103:999"}, "n11", "1000"},
      {{"--spin", "1105:-2"}, "n21", "1"},
      {{"--set", "Umin=" + std::string(200, '1')}, "Umin", std::string(200, '1')},
      {{"--set", "Umin=1,5 В"}, "Umin", "1,5 В"},
  };
  for (const EdgeCase& c : cases) {
    std::vector<std::string> args = {"--dir", IMPULSOR_DATA_DIR};
    args.insert(args.end(), c.args.begin(), c.args.end());
    args.insert(args.end(), {"--format", "json"});
    const CliRun r = run(args);
    ASSERT_EQ(r.exit, 0) << c.args.back() << r.err;
    EXPECT_EQ(json::parse(r.out)["inputs"][c.key], c.expected) << c.args.back();
  }

  // The diameter spin walks the whole wire table and stops at its ends.
  for (const auto& [steps, row] : {std::pair{"1099:56", 56}, {"1099:-56", 0}}) {
    const CliRun r = run({"--dir", IMPULSOR_DATA_DIR, "--spin", steps, "--format", "json"});
    ASSERT_EQ(r.exit, 0) << r.err;
    EXPECT_EQ(json::parse(r.out)["spins"]["1099"], row) << steps;
  }

  // 200 Cyrillic letters are 200 characters: within the limit, one byte each on disk.
  copyShippedSeries();
  const std::string letters = [] {
    std::string text;
    for (int k = 0; k < 200; ++k) text += "Я";
    return text;
  }();
  const CliRun saved = run({"--dir", folder.string(), "--set", "U23=" + letters, "--save", "x"});
  ASSERT_EQ(saved.exit, 0) << saved.err;
  EXPECT_NE(slurp(folder / "x.sav").find("U23\t= " + std::string(200, '\xDF') + "\r\n"),
            std::string::npos);
}

// ---- files that cannot be used ----------------------------------------------------------------

struct FileFailure {
  const char* name;
  std::vector<std::string> action;  // the failing action
  std::string message;              // the message box the window shows
  std::string error;                // the command line's own line
};

TEST_F(Cli, AFailedLoadOrSaveShowsTheStateAndExitsWithOne) {
  copyShippedSeries();
  fs::create_directory(folder / "folder.sav");
  std::ofstream(folder / "damaged.sav", std::ios::binary) << "Umin\t= 5\r\n";
  std::ofstream(folder / "cut.sav", std::ios::binary) << "[INI_DATA]\r\nUmin\t= 5";
  std::ofstream(folder / "broken.json", std::ios::binary) << "{\"magnetic\": ";
  // A design file of 10000 bytes: the section, then padding in a value.
  std::ofstream(folder / "large.sav", std::ios::binary)
      << "[INI_DATA]\r\nseries\t= " + std::string(10000 - 23, 'x') + "\r\n";
  ASSERT_EQ(fs::file_size(folder / "large.sav"), 10000u);
  const FileFailure cases[] = {
      {"missing",
       {"--load", "missing.sav"},
       "Не удалось открыть файл \"missing.sav\".",
       "cannot load \"missing.sav\""},
      {"folder",
       {"--load", "folder.sav"},
       "Не удалось открыть файл \"folder.sav\".",
       "cannot load \"folder.sav\""},
      {"damaged",
       {"--load", "damaged.sav"},
       "Файл \"damaged.sav\" не является файлом расчета:\nв нем нет раздела [INI_DATA].\n"
       "Данные не загружены.",
       "cannot load \"damaged.sav\""},
      {"cut",
       {"--load", "cut.sav"},
       "Файл \"cut.sav\" поврежден:\nзначение ключа Umin не завершено переводом строки.\n"
       "Данные не загружены.",
       "cannot load \"cut.sav\""},
      {"large",
       {"--load", "large.sav"},
       "Файл \"large.sav\" слишком велик (10000 байт и более).\nДанные не загружены.",
       "cannot load \"large.sav\""},
      {"save into a folder",
       {"--save", "folder.sav"},
       "Не удалось сохранить файл \"",
       "cannot save \"folder.sav\""},
      {"a MAS document that is not JSON",
       {"--mas-import", "broken.json"},
       "Документ MAS \"broken.json\" не загружен:\nэто не JSON: ошибка в строке 1, столбце 14.\n"
       "Исходные данные не изменены.",
       "cannot import \"broken.json\""},
  };
  for (const FileFailure& c : cases) {
    // Actions after the failure do not run: U21 keeps its start value and no automatic
    // design gives a status.
    std::vector<std::string> args = {"--dir", folder.string(), "--set", "U22=5"};
    args.insert(args.end(), c.action.begin(), c.action.end());
    args.insert(args.end(), {"--set", "U21=5", "--auto", "--format", "json"});
    const CliRun r = run(args);
    EXPECT_EQ(r.exit, 1) << c.name;
    EXPECT_EQ(r.err, "impulsor-cli: " + c.error + "\n") << c.name;
    const json report = json::parse(r.out);
    ASSERT_EQ(report["messages"].size(), 1u) << c.name;
    EXPECT_EQ(report["messages"][0]["caption"], "Внимание!");
    EXPECT_EQ(report["messages"][0]["text"].get<std::string>().rfind(c.message, 0), 0u)
        << c.name << ": " << report["messages"][0]["text"];
    EXPECT_EQ(report["inputs"]["U22"], "5") << c.name;  // the state before the failure
    EXPECT_EQ(report["inputs"]["U21"], "12") << c.name;
    EXPECT_TRUE(report["status"].is_null()) << c.name;
  }

  // The text report: the message on stderr as the window shows it, the window on stdout.
  const CliRun text = run({"--dir", folder.string(), "--load", "missing.sav"});
  EXPECT_EQ(text.exit, 1);
  EXPECT_EQ(text.err,
            "Внимание!: Не удалось открыть файл \"missing.sav\".\n"
            "impulsor-cli: cannot load \"missing.sav\"\n");
  EXPECT_EQ(text.out.rfind("Impulsor - Расчет трансформатора", 0), 0u);
  EXPECT_NE(text.out.find("KVZN1845-TH"), std::string::npos);
}

// ---- the member "design": named numbers in SI units ------------------------------------------

// The shown text's number; nullopt for an empty text or the dash of a non-finite result.
std::optional<double> shownNumber(const std::string& text, int& decimals) {
  if (text.empty() || text == "—") return std::nullopt;
  std::size_t used = 0;
  const double value = std::stod(text, &used);
  EXPECT_EQ(used, text.size()) << text;
  const auto point = text.find('.');
  decimals = point == std::string::npos ? 0 : int(text.size() - point - 1);
  return value;
}

// A named number agrees with the text the window shows when it rounds to it: within half a
// unit of the text's last digit, in the text's unit (named / perShownUnit).
void expectShownAs(const json& named, const std::string& text, double perShownUnit,
                   const std::string& what) {
  int decimals = 0;
  const std::optional<double> shown = shownNumber(text, decimals);
  if (!shown) {
    EXPECT_TRUE(named.is_null()) << what << ": shows \"" << text << "\", named " << named;
    return;
  }
  ASSERT_TRUE(named.is_number()) << what << ": shows " << text << ", named " << named;
  const double inShownUnit = named.get<double>() / perShownUnit;
  const double halfDigit = 0.5 * std::pow(10.0, -decimals);
  EXPECT_LE(std::fabs(inShownUnit - *shown), halfDigit * (1 + 1e-9) + 1e-12 * std::fabs(*shown))
      << what << ": shows " << text << ", named " << named << " = " << inShownUnit;
}

// Every result text of a report against the named number of "design" it shows, in the
// window's units: mm, µH or mH, Oe, A/mm², mΩ or Ω, percent.
void expectDesignAgreesWithTexts(const nlohmann::ordered_json& report) {
  const json& d = report["design"];
  auto shown = [&](int id) { return report["results"][std::to_string(id)].get<std::string>(); };
  constexpr double kMm = 1e-3, kPercent = 1e-2, kPerMm2 = 1e6;
  constexpr double kOersted = 79.57747154594767;  // A/m: 1000/(4π)
  auto henries = [&](int unitId) { return shown(unitId) == "мГн" ? 1e-3 : 1e-6; };
  namespace c = impulsor::ctl;
  const std::tuple<int, const char*, double> plain[] = {
      {c::kFillFactor, "/build/fillFactor", 1},
      {c::kLoadPower, "/converter/loadPower_W", 1},
      {c::kFieldPeak, "/magnetics/fieldPeak_A_per_m", kOersted},
      {c::kFieldMean, "/magnetics/fieldMean_A_per_m", kOersted},
      {c::kBmax, "/magnetics/fluxDensityPeak_T", 1},
      {c::kBac, "/magnetics/fluxDensityAc_T", 1},
      {c::kReflectedVoltage, "/converter/reflectedVoltage_V", 1},
      {c::kSpikeAllowance, "/converter/spikeAllowance_V", 1},
      {c::kPeakCurrent, "/converter/peakCurrent_A", 1},
      {c::kCopperLoss, "/losses/copper_W", 1},
      {c::kCoreLoss, "/losses/core_W", 1},
      {c::kTotalLoss, "/losses/total_W", 1},
      {c::kEfficiency, "/efficiency", kPercent},
      {c::kTemperatureRise, "/temperatureRise_K", 1},
      {c::kTemperature, "/temperature_C", 1}};
  for (const auto& [id, pointer, unit] : plain)
    expectShownAs(d[json::json_pointer(pointer)], shown(id), unit, pointer);
  expectShownAs(d["magnetics"]["inductance_H"], shown(c::kInductance), henries(c::kInductanceUnit),
                "inductance");
  expectShownAs(d["magnetics"]["inductanceNoBias_H"], shown(c::kInductanceNoBias),
                henries(c::kInductanceNoBiasUnit), "inductance without bias");
  const char* points[] = {"atUmin", "atUnom", "atUmax"};
  for (int at = 0; at < 3; ++at) {
    const json& point = d["operatingPoints"][points[at]];
    expectShownAs(point["inputCurrent_A"], shown(c::kInputCurrent[at]), 1, points[at]);
    expectShownAs(point["duty"], shown(c::kDutyRatio[at]), 1, points[at]);
    expectShownAs(point["continuity"], shown(c::kContinuity[at]), kPercent, points[at]);
  }

  // The windings by name; an output the design does not list shows nothing.
  std::map<std::string, json> windings;
  for (const json& w : d["windings"]) windings[w["winding"]] = w;
  ASSERT_TRUE(windings.contains("primary"));
  const json& primary = windings["primary"];
  const double ohms = shown(c::kPrimaryResistanceUnit) == "мОм" ? 1e-3 : 1;
  const std::tuple<int, const char*, double> primaryRows[] = {
      {c::kPrimaryTurns, "turns", 1},
      {c::kPrimaryDiameter, "bareDiameter_m", kMm},
      {c::kPrimaryStrands, "strands", 1},
      {c::kPrimaryLayers, "layers", 1},
      {c::kPrimaryDensity, "currentDensity_A_per_m2", kPerMm2},
      {c::kPrimaryLength, "length_m", 1},
      {c::kPrimaryResistance, "resistance_ohm", ohms},
      {c::kPrimaryRatio, "racRdc", 1},
      {c::kPrimaryLoss, "copperLoss_W", 1}};
  for (const auto& [id, member, unit] : primaryRows)
    expectShownAs(primary[member], shown(id), unit, std::string("primary ") + member);
  for (int m = 0; m < 3; ++m) {
    const std::string name = "output" + std::to_string(m + 1);
    const json output = windings.contains(name) ? windings[name] : json::object();
    const std::tuple<int, const char*, double> rows[] = {
        {c::kOutTurns[m], "turns", 1},
        {c::kOutVoltage[m], "voltage_V", 1},
        {c::kOutDiameter[m], "bareDiameter_m", kMm},
        {c::kOutStrands[m], "strands", 1},
        {c::kOutLayers[m], "layers", 1},
        {c::kOutDensity[m], "currentDensity_A_per_m2", kPerMm2},
        {c::kOutLength[m], "length_m", 1},
        {c::kOutResistance[m], "resistance_ohm", 1e-3},
        {c::kOutRatio[m], "racRdc", 1},
        {c::kOutLoss[m], "copperLoss_W", 1},
        {c::kOutReverseVoltage[m], "reverseVoltage_V", 1},
        {c::kOutCapacitorCurrent[m], "capacitorCurrent_A", 1}};
    for (const auto& [id, member, unit] : rows)
      expectShownAs(output.value(member, json()), shown(id), unit, name + " " + member);
  }

  // The core and the wound transformer: "D x d x h" and "D x h" in mm.
  if (d["core"].is_null()) {
    EXPECT_EQ(shown(c::kStackSize), "");
  } else {
    const json& core = d["core"];
    EXPECT_EQ(shown(c::kCoreTitle), std::to_string(core["count"].get<int>()) + " шт. " +
                                        core["name"].get<std::string>() + " (" +
                                        core["nominalSize"].get<std::string>() + ")");
    EXPECT_EQ(core["name"], report["inputs"]["core"]);
    std::istringstream stack(shown(c::kStackSize));
    std::string od, id, h, x;
    stack >> od >> x >> id >> x >> h;
    expectShownAs(core["outerDiameter_m"], od, kMm, "core D");
    expectShownAs(core["innerDiameter_m"], id, kMm, "core d");
    expectShownAs(core["height_m"], h, kMm, "core h");
  }
  std::istringstream size(shown(c::kTransformerSize));
  std::string od, h, x;
  size >> od >> x >> h;
  expectShownAs(d["build"]["outerDiameter_m"], od, kMm, "transformer D");
  expectShownAs(d["build"]["outerHeight_m"], h, kMm, "transformer h");

  // The red marks are the over-limit flags.
  std::vector<int> red;
  const json& over = d["overLimits"];
  if (over["noSpikeAllowance"]) red.push_back(c::kSpikeAllowance);
  if (over["primaryCurrentDensity"]) red.push_back(c::kPrimaryDensity);
  for (int m = 0; m < 3; ++m)
    if (over["outputCurrentDensity"][m]) red.push_back(c::kOutDensity[m]);
  if (over["fillFactor"]) red.push_back(c::kFillFactor);
  if (over["temperature"]) red.push_back(c::kTemperature);
  std::sort(red.begin(), red.end());
  EXPECT_EQ(json(red), report["red"]);
  EXPECT_EQ(d["status"], report["status"]);
}

TEST_F(Cli, DesignNamesTheNumbersTheTextsShow) {
  copyShippedSeries();
  const std::vector<std::vector<std::string>> cases = {
      {},  // the start-up optimization
      {"--set", "U21=5", "--set", "I21=3", "--auto"},
      // AC mains, a bipolar switch, three outputs typed with decimal commas.
      {"--supply", "ac", "--transistor", "bipolar", "--set", "U21=12", "--set", "I21=1", "--set",
       "U22=5", "--set", "I22=0,5", "--set", "Ud2=0,4", "--set", "U23=15", "--set", "I23=0.2",
       "--set", "Ud3=0.7", "--auto"},
      // A low bus at a high frequency: microhenries and milliohms.
      {"--set", "Umin=24", "--set", "Unom=36", "--set", "Umax=48", "--set", "F=250", "--set",
       "Umirror=40", "--set", "Rds=0.02", "--set", "U21=5", "--set", "I21=6", "--auto"},
      // Thinner primary wire by spin: the window overfilled, drawn red.
      {"--set", "U21=5", "--set", "I21=3", "--set", "j=3", "--auto", "--spin", "1099:-3"},
      // Far fewer turns: the primary's current density drawn red.
      {"--set", "U21=5", "--set", "I21=3", "--auto", "--spin", "1098:-200"},
      // Thicker wire in more strands: the windings do not fit, the design stops early.
      {"--set", "U21=5", "--set", "I21=3", "--auto", "--spin", "1099:4", "--spin", "1103:2"},
      {"--series", "KVZS-TH cores", "--set", "U21=24", "--set", "I21=2", "--auto", "--next",
       "--spin", "1098:3", "--order", "1"},
      // No switch rating left: the spike allowance is gone.
      {"--set", "Utrmax=400", "--auto"},
      // Refused inputs: nothing computed, nothing shown; a 24 V bus at 3 Ω drops too much.
      {"--set", "U21=5", "--set", "I21=3", "--set", "F=abc", "--auto"},
      {"--set", "Umin=20", "--set", "Unom=24", "--set", "Umax=30", "--set", "U21=48", "--set",
       "I21=6", "--auto"},
  };
  for (std::vector<std::string> args : cases) {
    std::string line;
    for (const std::string& a : args) line += " " + a;
    SCOPED_TRACE(line);
    args.insert(args.begin(), {"--dir", folder.string()});
    args.insert(args.end(), {"--format", "json"});
    const CliRun r = run(args);
    ASSERT_EQ(r.exit, 0) << r.err;
    const nlohmann::ordered_json report = nlohmann::ordered_json::parse(r.out);
    // The last members: the design, its check, the winding instructions and the test values.
    ASSERT_EQ(report.back(), report["tests"]);
    ASSERT_EQ(*std::prev(report.end(), 2), report["build"]);
    ASSERT_EQ(*std::prev(report.end(), 3), report["check"]);
    ASSERT_EQ(*std::prev(report.end(), 4), report["design"]);
    expectDesignAgreesWithTexts(report);
  }
}

// The example of docs/command-line.md, 5 V at 3 A on the default series, read as numbers.
TEST_F(Cli, DesignOfTheReadmeExampleInSIUnits) {
  copyShippedSeries();
  const CliRun r = run(
      {"--dir", folder.string(), "--set", "U21=5", "--set", "I21=3", "--auto", "--format", "json"});
  ASSERT_EQ(r.exit, 0) << r.err;
  const json d = json::parse(r.out)["design"];
  EXPECT_EQ(d["status"], 0);
  EXPECT_EQ(d["kind"], "automaticDesign");
  const json& in = d["inputs"];
  EXPECT_EQ(in["supply"], "dc");
  EXPECT_EQ(in["transistor"], "fet");
  EXPECT_EQ(in["frequency_Hz"], 100000.0);
  EXPECT_EQ(in["currentDensity_A_per_m2"], 5e6);
  EXPECT_EQ(in["racRdcMax"], 1.1);  // "1,1": a decimal comma
  EXPECT_EQ(in["continuity"], 0.6);  // 60 %
  EXPECT_EQ(in["ambientTemperatureMax_C"], 55.0);
  EXPECT_EQ(in["outputs"][0], json({{"voltage_V", 5.0}, {"current_A", 3.0}, {"diodeDrop_V", 0.6}}));
  EXPECT_TRUE(in["outputs"][1]["voltage_V"].is_null());  // an empty field
  EXPECT_EQ(d["windings"].size(), 2u);  // the primary and output 1
  EXPECT_EQ(d["core"]["name"], "KVZN1830-TH");
  EXPECT_NEAR(d["core"]["outerDiameter_m"].get<double>(), 0.0211, 0.00005);
  // docs/command-line.md shows 96.63 % and a fill factor of 0.285.
  EXPECT_NEAR(d["efficiency"].get<double>(), 0.9663, 0.00005);
  EXPECT_NEAR(d["build"]["fillFactor"].get<double>(), 0.285, 0.0005);
  EXPECT_NEAR(d["build"]["outerDiameter_m"].get<double>(), 0.0246, 0.00005);

  // The quantities the window does not show agree with those it shows.
  const json report = json::parse(r.out);
  const json& results = report["results"];
  auto shown = [&](int id) { return std::stod(results[std::to_string(id)].get<std::string>()); };
  const json& m = d["magnetics"];
  EXPECT_EQ(m["primaryTurns"].get<double>(), shown(impulsor::ctl::kPrimaryTurns));
  EXPECT_DOUBLE_EQ(m["turnsRatio"].get<double>(),
                   shown(impulsor::ctl::kPrimaryTurns) / shown(impulsor::ctl::kOutTurns[0]));
  // L = µ(H)·0.4π·Ae·N1²/le and L0 the same with µi: their ratio is the permeability kept.
  EXPECT_NEAR(m["permeabilityKept"].get<double>(),
              m["inductance_H"].get<double>() / m["inductanceNoBias_H"].get<double>(), 1e-9);
  EXPECT_GT(m["permeabilityKept"].get<double>(), 0.0);
  EXPECT_LE(m["permeabilityKept"].get<double>(), 1.0);
  const json& primary = d["windings"][0];
  EXPECT_NEAR(primary["peakCurrent_A"].get<double>(), shown(impulsor::ctl::kPeakCurrent), 0.0005);
  // Copper loss at the winding's temperature: I²·R·(Rac/Rdc)·(1 + α·(T − 20 °C)) > I²·R.
  const double I = primary["rmsCurrent_A"].get<double>();
  EXPECT_GT(primary["copperLoss_W"].get<double>(), I * I * primary["resistance_ohm"].get<double>());
  // The transformer's own outside: at least the core's.
  const double D = d["build"]["outerDiameter_m"].get<double>();
  EXPECT_GT(d["build"]["coolingSurface_m2"].get<double>(), 3.14159 * D * D / 2);
}

}  // namespace

// ---- the engineering check: JSON member "check" and the text report's section ----------------

// The 150 W mains design at 80 kHz: three 0.6 mm wires in several layers, which the classic skin
// figure rates at Rac/Rdc 1.05.
const std::vector<std::string> kMainsDesign150W = {
    "--supply", "ac",         "--set", "F=80",       "--set", "Umin=200",  "--set", "Unom=230",
    "--set",    "Umax=253",   "--set", "Umirror=120", "--set", "Utrmax=650", "--set", "Rds=0.5",
    "--set",    "U21=48",     "--set", "I21=3.1",    "--set", "Ud1=0.8",   "--auto"};

const std::vector<std::string> kCheckItems = {"proximity", "coreLoss",  "temperature",
                                              "leakage",   "copper",    "insulation"};

TEST_F(Cli, CheckOfTheMainsDesignFindsTheProximityLoss) {
  copyShippedSeries();
  std::vector<std::string> args = {"--dir", folder.string()};
  args.insert(args.end(), kMainsDesign150W.begin(), kMainsDesign150W.end());
  args.insert(args.end(), {"--format", "json"});
  const CliRun r = run(args);
  ASSERT_EQ(r.exit, 0) << r.err;
  const json report = json::parse(r.out);
  ASSERT_EQ(report["design"]["status"], 0);
  const json& check = report["check"];
  for (const std::string& item : kCheckItems) {
    SCOPED_TRACE(item);
    ASSERT_TRUE(check[item].is_object()) << "a mains design reaches every item";
    EXPECT_TRUE(check[item]["verdict"] == "ok" || check[item]["verdict"] == "attention" ||
                check[item]["verdict"] == "fails");
  }
  EXPECT_TRUE(check["verdict"] == "attention" || check["verdict"] == "fails") << check["verdict"];
  EXPECT_EQ(check["verdictText"], check["verdict"] == "fails" ? "не проходит" : "внимание");

  // Every winding laid in more than one layer: Dowell's factor well above 1, beside the classic
  // skin figure of the design's own winding.
  const json& windings = report["design"]["windings"];
  int multiLayer = 0;
  for (std::size_t i = 0; i < windings.size(); ++i) {
    if (!(windings[i]["layers"].get<double>() > 1)) continue;
    SCOPED_TRACE(i);
    ++multiLayer;
    const json& w = check["proximity"]["windings"][i];
    ASSERT_TRUE(w.is_object());
    EXPECT_EQ(w["classicRacRdc"], windings[i]["racRdc"]);
    EXPECT_GT(w["resistanceFactor"].get<double>(), 3);
    EXPECT_GT(w["copperLoss_W"].get<double>(), 3 * windings[i]["copperLoss_W"].get<double>());
  }
  EXPECT_EQ(multiLayer, 2);
  // The classic temperature stays the design's; the check's, from its larger losses, is above.
  const json& t = check["temperature"];
  EXPECT_EQ(t["classicTemperature_C"], report["design"]["temperature_C"]);
  EXPECT_GT(t["temperature_C"].get<double>(), t["temperatureMax_C"].get<double>());
  // SI units: the leakage of a few per cent of L in henry, its energy in joule.
  const double L = report["design"]["magnetics"]["inductance_H"].get<double>();
  EXPECT_NEAR(check["leakage"]["leakageInductance_H"].get<double>() / L,
              check["leakage"]["leakageShare"].get<double>(), 1e-12);
  EXPECT_LT(check["leakage"]["energy_J"].get<double>(), 1e-3);

  // The text report: the section after the results, with the item's verdict and both figures.
  args.resize(args.size() - 2);
  const CliRun text = run(args);
  ASSERT_EQ(text.exit, 0) << text.err;
  const std::size_t section = text.out.find("\n\nПроверка: ");
  ASSERT_NE(section, std::string::npos);
  EXPECT_GT(section, text.out.find("RMS ток в выход. конденсаторе"));
  EXPECT_NE(text.out.find("  1. Эффект близости на торе (Dowell)", section), std::string::npos);
  EXPECT_NE(text.out.find("(по расчету: Rac/Rdc до 1.05", section), std::string::npos);
  EXPECT_NE(text.out.find("6. Тройная изоляция вторичных обмоток", section), std::string::npos);
  EXPECT_EQ(text.out.find("nan"), std::string::npos);
  EXPECT_EQ(text.out.find("inf"), std::string::npos);
}

TEST_F(Cli, CheckOfTheStartUpDesignPasses) {
  copyShippedSeries();
  const CliRun r = run({"--dir", folder.string(), "--format", "json"});
  ASSERT_EQ(r.exit, 0) << r.err;
  const json check = json::parse(r.out)["check"];
  EXPECT_EQ(check["verdict"], "ok");
  EXPECT_EQ(check["verdictText"], "в норме");
  for (const std::string& item : kCheckItems) {
    SCOPED_TRACE(item);
    if (item == "insulation") {
      EXPECT_TRUE(check[item].is_null()) << "a DC supply has no mains insulation to check";
      continue;
    }
    ASSERT_TRUE(check[item].is_object());
    EXPECT_EQ(check[item]["verdict"], "ok");
    EXPECT_EQ(check[item]["verdictText"], "в норме");
  }
  const CliRun text = run({"--dir", folder.string()});
  ASSERT_EQ(text.exit, 0) << text.err;
  EXPECT_NE(text.out.find("\n\nПроверка: в норме\n"), std::string::npos);
  EXPECT_EQ(text.out.find("внимание"), std::string::npos);
  EXPECT_EQ(text.out.find("не проходит"), std::string::npos);
}

// The switch node's capacitance of --set moves the check's spike and nothing of the design; it
// is kept in Impulsor.ini by --save-ini alone, and --ini starts from it.
TEST_F(Cli, TheNodeCapacitanceOfSetMovesTheSpikeOfTheCheckAndNothingElse) {
  copyShippedSeries();
  const auto report = [&](std::vector<std::string> args) {
    args.insert(args.begin(), {"--dir", folder.string()});
    args.insert(args.end(), {"--format", "json"});
    const CliRun r = run(args);
    EXPECT_EQ(r.exit, 0) << r.err;
    return r.exit == 0 ? json::parse(r.out) : json();
  };
  const json byDefault = report({});
  const json larger = report({"--set", "Cnode=400"});
  const json smaller = report({"--set", "Cnode=47,5"});  // a decimal comma reads as a point
  using Expected = std::pair<const json*, double>;
  for (const auto& [r, pF] :
       {Expected{&byDefault, 100.0}, Expected{&larger, 400.0}, Expected{&smaller, 47.5}}) {
    SCOPED_TRACE(pF);
    const json& leakage = (*r)["check"]["leakage"];
    ASSERT_TRUE(leakage.is_object());
    EXPECT_NEAR(leakage["nodeCapacitance_F"].get<double>(), pF * 1e-12, pF * 1e-24);
    EXPECT_EQ((*r)["design"], byDefault["design"]);
    EXPECT_EQ((*r)["inputs"], byDefault["inputs"]);
  }
  // The same leakage energy into more capacitance rings to a lower voltage: ½·C·U² = ½·Llk·I².
  const auto spike = [](const json& r) { return r["check"]["leakage"]["spike_V"].get<double>(); };
  EXPECT_LT(spike(larger), spike(byDefault));
  EXPECT_GT(spike(smaller), spike(byDefault));
  EXPECT_FALSE(fs::exists(folder / "Impulsor.ini"));

  const CliRun saved = run({"--dir", folder.string(), "--set", "Cnode=400", "--save-ini"});
  ASSERT_EQ(saved.exit, 0) << saved.err;
  // The line after the 38 key lines.
  const std::string ini = slurp(folder / "Impulsor.ini");
  const std::string line = "\r\nn23\t= \r\nCnode\t= 400\r\n";
  ASSERT_GE(ini.size(), line.size());
  EXPECT_EQ(ini.substr(ini.size() - line.size()), line);
  EXPECT_EQ(report({"--ini"})["check"]["leakage"], larger["check"]["leakage"]);
  EXPECT_EQ(report({})["check"]["leakage"], byDefault["check"]["leakage"]);
}

TEST_F(Cli, RefusedDesignHasNoCheck) {
  copyShippedSeries();
  const std::vector<std::string> refused = {"--dir", folder.string(), "--set", "F=abc", "--auto"};
  std::vector<std::string> args = refused;
  args.insert(args.end(), {"--format", "json"});
  const CliRun r = run(args);
  ASSERT_EQ(r.exit, 0) << r.err;
  const json report = json::parse(r.out);
  ASSERT_EQ(report["messages"].size(), 1u);
  ASSERT_EQ(report["messages"][0]["text"].get<std::string>().rfind("Расчеты не выполнены.", 0),
            0u);
  const json& check = report["check"];
  EXPECT_TRUE(check["verdict"].is_null());
  EXPECT_TRUE(check["verdictText"].is_null());
  for (const std::string& item : kCheckItems) EXPECT_TRUE(check[item].is_null()) << item;

  const CliRun text = run(refused);
  ASSERT_EQ(text.exit, 0) << text.err;
  EXPECT_EQ(text.out.find("Проверка"), std::string::npos);
}

namespace {

using impulsor::cli::testing::Cli;
using impulsor::cli::testing::slurp;

// --spice and --spice-bench write the model and the bench in the program's file encoding
// (Windows-1251, CR LF); a design that stopped writes nothing and says why; a sweep's points do
// not write them, nor simulate.
TEST_F(Cli, SpiceExportWritesTheModelAndTheBenchOrSaysWhyNot) {
  copyShippedSeries();
  const auto r = run({"--dir", folder.string(), "--refine", "--spice", "model.cir",
                      "--spice-bench", "bench.cir"});
  ASSERT_EQ(r.exit, 0) << r.err;
  const std::string model = slurp(folder / "model.cir");
  EXPECT_NE(model.find(".subckt IMPULSOR_XFMR P1 P2 S1A S1B PARAMS: LAM0=0\r\n"),
            std::string::npos);
  EXPECT_NE(model.find(impulsor::utf8ToCp1251("Магнитопровод")), std::string::npos);
  EXPECT_EQ(model.find('\n', model.find('\n') + 1) - 1, model.find('\r', model.find('\n') + 1));
  const std::string bench = slurp(folder / "bench.cir");
  for (const char* part : {".subckt IMPULSOR_XFMR", ".tran ", ".meas tran vout_A1 AVG",
                           ".meas tran irmsp_C RMS", ".meas tran pcl_A PARAM=", "XT_B ",
                           ".end\r\n"})
    EXPECT_NE(bench.find(part), std::string::npos) << part;

  const auto refused =
      run({"--dir", folder.string(), "--set", "F=abc", "--auto", "--spice", "none.cir"});
  EXPECT_EQ(refused.exit, 1);
  EXPECT_NE(refused.err.find("Модель SPICE не записана: расчет не завершен"), std::string::npos)
      << refused.err;
  EXPECT_FALSE(fs::exists(folder / "none.cir"));

  for (const char* option : {"--spice", "--simulate"}) {
    std::vector<std::string> args = {"--dir", folder.string(), "--sweep", "F=80:100:20", "--then",
                                     option};
    if (std::string(option) == "--spice") args.push_back("x.cir");
    const auto sweep = run(args);
    EXPECT_EQ(sweep.exit, 2) << option;
    EXPECT_NE(sweep.err.find("cannot run at every point of a sweep"), std::string::npos);
  }
}

// --mas-import takes back what --mas wrote: typed otherwise since, the winding data return.
TEST_F(Cli, MasImportTakesBackTheExportedDesign) {
  copyShippedSeries();
  // The winding order is no part of the document: the default's is the same on both sides.
  const CliRun exported =
      run({"--dir", folder.string(), "--mas", "default.json", "--format", "json"});
  ASSERT_EQ(exported.exit, 0) << exported.err;
  const CliRun imported =
      run({"--dir", folder.string(), "--set", "w11=11", "--set", "n11=7", "--set", "F=55",
           "--mas-import", "default.json", "--format", "json"});
  ASSERT_EQ(imported.exit, 0) << imported.err;
  const json before = json::parse(exported.out), after = json::parse(imported.out);
  for (const char* key : {"core", "stek", "w11", "d11", "n11", "d21", "n21", "F", "Umin", "U21"})
    EXPECT_EQ(after["inputs"][key], before["inputs"][key]) << key;
  EXPECT_EQ(after["results"], before["results"]);
  EXPECT_TRUE(after["messages"].empty()) << after["messages"];
}

// --simulate puts the design beside the simulated steady state into the JSON report.
TEST_F(Cli, SimulateReportsTheDesignBesideTheSimulation) {
  if (!impulsor::ngspiceInstalled()) GTEST_SKIP() << impulsor::kNoNgspiceText;
  copyShippedSeries();
  const auto r = run({"--dir", folder.string(), "--refine", "--simulate", "--format", "json"});
  ASSERT_EQ(r.exit, 0) << r.err;
  const nlohmann::ordered_json report = nlohmann::ordered_json::parse(r.out);
  ASSERT_TRUE(report.contains("simulation"));
  EXPECT_TRUE(report["simulation"]["problem"].is_null());
  ASSERT_FALSE(report["simulation"]["rows"].empty());
  for (const auto& row : report["simulation"]["rows"]) {
    EXPECT_GT(row["design"].get<double>(), 0) << row;
    EXPECT_LT(std::abs(row["difference"].get<double>()), 10) << row;
  }
}

}  // namespace
