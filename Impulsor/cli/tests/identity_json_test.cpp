// The identity corpus of the command line: a few hundred generated command lines (inputs set,
// automatic selection, spins, sizes, supply and transistor, winding order, saves, now and then a
// mistake) run on the shipped series, each once with the JSON report and once with the text
// report. The dump of a case holds both reports, the exit codes, everything written to stderr
// and the bytes of every file written; the JSON members "design", "check", "build" and "tests",
// the text report's first block "Заключение" and its sections "Проверка", "Намотка" and
// "Контроль" are left out of it, so that a report may gain them while every other member and
// line stays as recorded.
// identity_json.txt holds one line per case, its name and the FNV-1a hash of its dump.
//
//   IMPULSOR_RECORD_CORPUS=1 impulsor_cli_tests --gtest_filter='IdentityJson.*'
//       rewrites identity_json.txt from the code as it stands;
//   IMPULSOR_CORPUS_DUMP=cli/<n> impulsor_cli_tests --gtest_filter='IdentityJson.*'
//       prints that case's dump.
//
// The command lines are the same on every run (fixed seed, numbers written with "%.4g" without
// a locale, the folder's name replaced by <folder>). The standard library's random
// distributions may draw differently with another compiler; the corpus is recorded with the
// one this project builds with (GCC 12, libstdc++ on Debian 12).
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <map>
#include <nlohmann/json.hpp>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "cli_runner.h"
#include "golden_hashes.h"
#include "temp_folder.h"

namespace {

namespace fs = std::filesystem;

std::string number(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.4g", value);
  return text;
}

// The report as recorded: every member but "design", "check", "build" and "tests", in its order.
std::string recordedJson(const std::string& out) {
  const auto report = nlohmann::ordered_json::parse(out, nullptr, /*allow_exceptions=*/false);
  if (report.is_discarded() || !report.is_object()) return "not json: " + out;
  nlohmann::ordered_json kept = nlohmann::ordered_json::object();
  for (const auto& [key, value] : report.items()) {
    if (key != "design" && key != "check" && key != "build" && key != "tests") kept[key] = value;
  }
  return kept.dump(1, ' ', false, nlohmann::ordered_json::error_handler_t::replace) + "\n";
}

// The text report as recorded: without its first block "Заключение", and without the sections
// "Проверка", "Намотка" and "Контроль", which come last.
std::string recordedText(std::string out) {
  if (const std::size_t verdict = out.find("\nЗаключение: "); verdict != std::string::npos) {
    const std::size_t end = out.find("\n\n", verdict + 1);
    if (end != std::string::npos) out.erase(verdict + 1, end + 1 - verdict);
  }
  std::size_t last = out.find("\n\nПроверка: ");
  if (last == std::string::npos) last = out.find("\n\nНамотка: ");
  return last == std::string::npos ? out : out.substr(0, last + 1);
}

class IdentityJson : public ::testing::Test {
 protected:
  void SetUp() override {
    for (const auto& entry : fs::directory_iterator(IMPULSOR_DATA_DIR)) {
      if (entry.path().extension() == ".txt")
        shipped[entry.path().filename().string()] = impulsor::test::readAll(entry.path());
    }
  }

  void reset() {
    for (const auto& entry : fs::directory_iterator(folder.path())) fs::remove_all(entry.path());
    for (const auto& [name, bytes] : shipped) folder.write(name, bytes);
  }

  // One run: exit code, reports, messages, and every file that is not a shipped one.
  void run(std::vector<std::string> args, std::string& dump) {
    reset();
    args.insert(args.begin(), {"--dir", folder.path().string()});
    std::ostringstream out, err;
    const int exit = impulsor::cli::run(args, out, err);
    dump += "exit " + std::to_string(exit) + "\n";
    const bool json = args.back() == "json";
    dump += "stdout\n" + (json ? recordedJson(out.str()) : recordedText(out.str()));
    dump += "stderr\n" + err.str();
    std::map<std::string, std::string> written;
    for (const auto& entry : fs::directory_iterator(folder.path())) {
      const std::string name = entry.path().filename().string();
      const auto bytes = impulsor::test::readAll(entry.path());
      const auto it = shipped.find(name);
      if (it == shipped.end() || it->second != bytes) written[name] = bytes;
    }
    for (const auto& [name, bytes] : written)
      dump += "file " + name + "\n" + impulsor::test::fileBytes(bytes) + "\n";
  }

  impulsor::test::TempFolder folder;
  std::map<std::string, std::string> shipped;
};

// A command line an engineer might type: a series, the inputs, then actions in any order.
std::vector<std::string> randomCommand(std::mt19937& rng, const std::vector<std::string>& series) {
  auto uniform = [&](double low, double high) {
    return std::uniform_real_distribution<double>(low, high)(rng);
  };
  auto integer = [&](int low, int high) {
    return std::uniform_int_distribution<int>(low, high)(rng);
  };
  auto chance = [&](double p) { return std::bernoulli_distribution(p)(rng); };
  std::vector<std::string> args;
  auto set = [&](const std::string& key, const std::string& value) {
    args.insert(args.end(), {"--set", key + "=" + value});
  };
  std::string chosen = "KVZN-TH cores";  // the series the program starts with
  if (chance(0.8)) {
    chosen = series[static_cast<std::size_t>(integer(0, int(series.size()) - 1))];
    args.insert(args.end(), {"--series", chosen});
  }
  const bool ac = chance(0.3);
  if (ac) args.insert(args.end(), {"--supply", "ac"});
  const bool bipolar = chance(0.3);
  if (bipolar) args.insert(args.end(), {"--transistor", "bipolar"});
  if (ac) {
    set("Umin", number(uniform(85, 200)));
    set("Unom", number(uniform(200, 240)));
    set("Umax", number(uniform(240, 265)));
  } else if (chance(0.8)) {
    const double Umin = uniform(9, 400);
    set("Umin", number(Umin));
    set("Unom", number(Umin * uniform(1, 1.5)));
    set("Umax", number(Umin * uniform(1.5, 2)));
  }
  if (chance(0.7)) set("F", number(uniform(20, 400)));
  if (chance(0.5)) set("Umirror", number(uniform(20, 200)));
  if (chance(0.3)) set("Utrmax", number(uniform(100, 900)));
  if (bipolar) {
    if (chance(0.5)) set("Unas", number(uniform(0.1, 2)));
  } else if (chance(0.5)) {
    set("Rds", number(uniform(0.02, 4)));
  }
  if (chance(0.3)) set("j", number(uniform(3, 8)));
  if (chance(0.3)) set("ko", number(uniform(0.2, 0.45)));
  if (chance(0.3)) set("Iccm", number(uniform(0, 70)));
  if (chance(0.3)) set("stek", std::to_string(integer(1, 3)));
  if (chance(0.3)) set("tamax", number(uniform(20, 85)));
  set("U21", number(uniform(3, 48)));
  set("I21", number(uniform(0.1, 6)));
  if (chance(0.4)) {
    set("U22", number(uniform(3, 24)));
    set("I22", number(uniform(0.05, 2)));
    set("Ud2", number(uniform(0.3, 1)));
  }
  if (chance(0.2)) {
    set("U23", number(uniform(3, 24)));
    set("I23", number(uniform(0.05, 1)));
    set("Ud3", number(uniform(0.3, 1)));
  }
  if (chance(0.85)) args.push_back("--auto");
  for (int k = integer(0, 5); k > 0; --k) {
    switch (integer(0, 9)) {
      case 0:
        args.insert(args.end(), {"--spin", "1098:" + std::to_string(integer(-4, 4))});
        break;
      case 1:
        args.insert(args.end(), {"--spin", std::to_string(integer(1099, 1102)) + ":" +
                                               std::to_string(integer(-2, 2))});
        break;
      case 2:
        args.insert(args.end(), {"--spin", std::to_string(1103 + 2 * integer(0, 3)) + ":" +
                                               std::to_string(integer(-1, 2))});
        break;
      case 3:
        args.push_back("--next");
        break;
      case 4:
        args.push_back("--prev");
        break;
      case 5:
        args.push_back("--recalc");
        break;
      case 6:
        args.push_back("--optimize");
        break;
      case 7:
        args.insert(args.end(), {"--order", std::to_string(integer(0, 1))});
        break;
      case 8:
        args.insert(args.end(), {"--supply", chance(0.5) ? "dc" : "ac"});
        args.push_back("--auto");
        break;
      default:
        // A prefix of a size of that series ("KVZM184" picks KVZM1840-TH).
        args.insert(args.end(), {"--core", chosen.substr(0, chosen.find('-')) +
                                               std::to_string(integer(180, 193))});
        break;
    }
  }
  if (chance(0.2)) args.insert(args.end(), {"--save", "design" + std::to_string(integer(0, 9))});
  if (chance(0.2)) args.push_back("--save-ini");
  if (chance(0.08)) {
    // Now and then a mistake, at the start or at the end of the line.
    static const std::vector<std::vector<std::string>> mistakes = {
        {"--set", "w11=12a"},      {"--spin", "1098:5000"}, {"--core", "zzz"},
        {"--load", "missing.sav"}, {"--set", "Bogus=1"},    {"--series", "No such series"},
        {"--set", "Unas=1"},       {"--spin", "1104:1"}};
    const auto& mistake = mistakes[static_cast<std::size_t>(integer(0, int(mistakes.size()) - 1))];
    args.insert(chance(0.5) ? args.end() : args.begin(), mistake.begin(), mistake.end());
  }
  return args;
}

TEST_F(IdentityJson, GeneratedCommandLinesOnTheShippedSeries) {
  impulsor::test::GoldenCorpus corpus(IMPULSOR_CORPUS_DIR "/identity_json.txt", "cli");
  std::vector<std::string> series;
  for (const auto& [name, bytes] : shipped) {
    if (name != "ReadMe.txt" && name != "ReadMe.en.txt")
      series.push_back(name.substr(0, name.size() - 4));
  }
  ASSERT_EQ(series.size(), 5u);
  std::mt19937 rng(20261213);
  constexpr int kCommands = 300;
  int completed = 0;
  for (int n = 0; n < kCommands; ++n) {
    const std::vector<std::string> args = randomCommand(rng, series);
    std::string dump = "args --dir <folder>";
    for (const std::string& a : args) dump += " '" + a + "'";
    dump += "\n";
    std::string json;
    run(
        [&] {
          auto all = args;
          all.insert(all.end(), {"--format", "json"});
          return all;
        }(),
        json);
    if (json.find("\"1117\": \"\"") == std::string::npos && json.starts_with("exit 0")) ++completed;
    std::string text;
    run(
        [&] {
          auto all = args;
          all.insert(all.end(), {"--format", "text"});
          return all;
        }(),
        text);
    dump += "json run\n" + json + "text run\n" + text;
    EXPECT_EQ(dump.find(folder.path().filename().string()), std::string::npos) << n;
    corpus.check("cli/" + std::to_string(n), dump);
  }
  corpus.finish();
  std::printf("%zu command lines, %d completed designs\n", corpus.cases(), completed);
  EXPECT_GT(completed, kCommands / 3);
}

}  // namespace
