// The command line in either language: --lang ru|en, or the environment's language without it.
// English holds no Russian word but the data (core, series and file names); Russian is the
// program as it always was, whichever way it is asked for; the files written and the JSON
// members "design" and "check" are the same bytes in both.
#include <gtest/gtest.h>

#include <filesystem>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "check_presenter.h"
#include "cli_fixture.h"
#include "in_english.h"

namespace {

using namespace impulsor::cli::testing;
using impulsor::test::cyrillicLines;
using impulsor::test::hasCyrillic;
using nlohmann::json;

// The English program, by its option or by its environment.
enum class English { ByOption, ByEnvironment };
// Russian, every way it can be reached: the option over an English environment, no locale at
// all, the plain C locale of a fresh machine, and the test's own LANGUAGE=ru.
struct RussianWay {
  const char* name;
  const char* environment;
  bool option;
};
constexpr RussianWay kRussianWays[] = {
    {"--lang ru over LANGUAGE=en", "LANGUAGE=en", true},
    {"no locale", "-u LANGUAGE -u LC_ALL -u LC_MESSAGES -u LANG", false},
    {"C locale", "-u LANGUAGE -u LC_MESSAGES LC_ALL=C LANG=C", false},
    {"LANGUAGE=ru", "", false},
};

// The 150 W mains converter with three outputs, refined: every section of the report (the
// verdict, the check with its details, the winding instructions of three outputs, the tests
// with the insulation's hipot).
const std::vector<std::string> kThreeOutputMains = {
    "--supply", "ac",       "--set", "F=80",     "--set", "Umin=200", "--set", "Unom=230",
    "--set",    "Umax=253", "--set", "Utrmax=650", "--set", "Rds=0.5", "--set", "U21=24",
    "--set",    "I21=2",    "--set", "U22=12",   "--set", "I22=1.5",  "--set", "U23=5",
    "--set",    "I23=2",    "--set", "Ud1=0.8",  "--set", "Ud2=0.6",  "--set", "Ud3=0.5"};

std::vector<std::string> joined(std::vector<std::string> a, const std::vector<std::string>& b) {
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

class Language : public Cli {
 protected:
  void SetUp() override {
    Cli::SetUp();
    copyShippedSeries();
  }

  // The command in English, as --lang en asks or as LANGUAGE=en does.
  CliRun english(const std::vector<std::string>& args, English way) {
    return way == English::ByOption ? run(joined({"--lang", "en"}, args))
                                    : run(args, "LANGUAGE=en");
  }

  std::vector<std::string> inFolder(const std::vector<std::string>& args) const {
    return joined({"--dir", folder.string()}, args);
  }
};

// What a person reads: the help, the list of a sweep's columns, the text report of the default
// design, of designs that need attention or fail, of a refused one and of the three-output mains
// design refined, the messages, the usage errors, a report or a sweep point that failed.
TEST_F(Language, EnglishHoldsNoRussianWord) {
  struct Case {
    const char* name;
    std::vector<std::string> args;
    int exit;
  };
  const std::vector<Case> cases = {
      {"help", {"--help"}, 0},
      {"columns", {"--columns", "help"}, 0},
      {"default design", inFolder({}), 0},
      {"automatic design", inFolder({"--auto"}), 0},
      {"refined default", inFolder({"--refine"}), 0},
      {"three-output mains refined", inFolder(joined(kThreeOutputMains, {"--refine"})), 0},
      {"three-output mains automatic", inFolder(joined(kThreeOutputMains, {"--auto"})), 0},
      {"overstressed switch", inFolder({"--set", "Utrmax=400", "--auto"}), 0},
      {"refused input", inFolder({"--set", "U21=5", "--set", "I21=3", "--set", "F=abc", "--auto"}),
       0},
      {"windings that do not fit",
       inFolder({"--set", "U21=5", "--set", "I21=3", "--auto", "--spin", "1099:4", "--spin",
                 "1103:2"}),
       0},
      {"largest size", inFolder({"--next", "--next", "--next", "--next", "--next", "--next",
                                  "--next", "--next", "--next", "--next", "--next", "--next"}),
       0},
      {"unknown option", inFolder({"--frobnicate"}), 2},
      {"digits only", inFolder({"--set", "w11=12a"}), 2},
      {"spin range", inFolder({"--spin", "1098:5000"}), 2},
      {"sweep step", inFolder({"--sweep", "F=50:60:0"}), 2},
      {"no such series", inFolder({"--series", "No such series"}), 2},
      {"failed points of a sweep",
       inFolder({"--sweep", "F=50:60:5", "--then", "--series", "No such series"}), 1},
      {"missing design file", inFolder({"--load", "missing.sav"}), 1},
      {"report into a missing folder", inFolder({"--auto", "--report", "missing/r.pdf"}), 1},
  };
  for (const English way : {English::ByOption, English::ByEnvironment}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) +
                   (way == English::ByOption ? ", --lang en" : ", LANGUAGE=en"));
      const CliRun r = english(c.args, way);
      EXPECT_EQ(r.exit, c.exit) << r.err;
      EXPECT_FALSE(hasCyrillic(r.out)) << cyrillicLines(r.out);
      EXPECT_FALSE(hasCyrillic(r.err)) << cyrillicLines(r.err);
    }
  }
  // The words are the English ones, not the Russian left out.
  const CliRun help = english({"--help"}, English::ByOption);
  EXPECT_NE(help.out.find("\n  --lang ru|en "), std::string::npos) << help.out;
  EXPECT_NE(help.out.find("\n  --set KEY=VALUE "), std::string::npos);
  const CliRun report =
      english(inFolder(joined(kThreeOutputMains, {"--refine"})), English::ByOption);
  for (const char* part : {"Input data", "Design results", "Optimization", "Verdict: ",
                           "\nCheck: ", "\nWinding: the windings in lay order", "\nInspection\n"})
    EXPECT_NE(report.out.find(part), std::string::npos) << part;
}

// Russian is the program as it always was whichever way it is reached: with --lang ru, without
// any locale, in the C locale and with LANGUAGE=ru every byte written is the same.
TEST_F(Language, RussianIsTheSameWhicheverWayItIsAsked) {
  const std::vector<std::vector<std::string>> commands = {
      {"--help"},
      {"--columns", "help"},
      inFolder(joined(kThreeOutputMains, {"--refine"})),
      inFolder({"--auto", "--format", "json"}),
      inFolder({"--set", "U21=5", "--set", "I21=3", "--set", "F=abc", "--auto"}),
      inFolder({"--set", "w11=12a"}),
      inFolder({"--sweep", "F=50:60:5", "--then", "--series", "No such series"}),
      inFolder({"--auto", "--report", "missing/r.pdf"}),
  };
  ASSERT_TRUE(hasCyrillic(run({"--help"}).out));
  for (const auto& args : commands) {
    SCOPED_TRACE(args.back());
    const CliRun asRecorded = run(args);
    for (const RussianWay& way : kRussianWays) {
      SCOPED_TRACE(way.name);
      const CliRun r = run(way.option ? joined({"--lang", "ru"}, args) : args, way.environment);
      EXPECT_EQ(r.exit, asRecorded.exit);
      EXPECT_EQ(r.out, asRecorded.out);
      EXPECT_EQ(r.err, asRecorded.err);
    }
  }
}

// A language the program does not speak is a usage error in the language in force: Russian by
// default, English when the environment or an earlier --lang says so; the last --lang counts.
TEST_F(Language, AnUnknownLanguageIsRefusedInTheLanguageInForce) {
  struct Case {
    std::vector<std::string> args;
    const char* environment;
    const char* message;
  };
  const Case cases[] = {
      {{"--lang", "xx"}, "", "--lang: язык - ru (русский) или en (английский), получено \"xx\""},
      {{"--auto", "--lang", "EN"}, "", "получено \"EN\""},
      {{"--lang", "xx"}, "LANGUAGE=en", "--lang is ru (Russian) or en (English), got \"xx\""},
      {{"--lang", "en", "--lang", "de"}, "", "--lang is ru (Russian) or en (English), got \"de\""},
      {{"--help", "--lang", ""}, "", "получено \"\""},
      {{"--lang"}, "", "--lang needs a value"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.message);
    const CliRun r = run(inFolder(c.args), c.environment);
    EXPECT_EQ(r.exit, 2);
    EXPECT_EQ(r.out, "");
    EXPECT_EQ(r.err.rfind("impulsor-cli: --lang", 0), 0u) << r.err;
    EXPECT_NE(r.err.find(c.message), std::string::npos) << r.err;
    EXPECT_NE(r.err.find("impulsor-cli --help"), std::string::npos) << r.err;
  }
  // The last --lang is the language of the run.
  const CliRun last = run({"--lang", "en", "--lang", "ru", "--help"}, "LANGUAGE=en");
  EXPECT_EQ(last.out, run({"--help"}).out);
}

// What the program writes for other programs does not change with the language: a design file
// saved in English is the one saved in Russian, byte for byte, and loads in the other language
// with the same figures; the JSON members "design" and "check" are the same, keys and values
// (the check's verdictText keeps the schema's Russian words).
TEST_F(Language, FilesAndTheJsonDesignAreTheSameInBothLanguages) {
  const std::vector<std::string> design = joined(kThreeOutputMains, {"--refine"});
  ASSERT_EQ(
      run(inFolder(joined(joined({"--lang", "ru"}, design), {"--save", "ru", "--save-ini"}))).exit,
      0);
  const std::string russianSettings = slurp(folder / "Impulsor.ini");
  ASSERT_EQ(
      run(inFolder(joined(joined({"--lang", "en"}, design), {"--save", "en", "--save-ini"}))).exit,
      0);
  const std::string russianFile = slurp(folder / "ru.sav");
  ASSERT_FALSE(russianFile.empty());
  EXPECT_EQ(slurp(folder / "en.sav"), russianFile);
  EXPECT_EQ(slurp(folder / "Impulsor.ini"), russianSettings);

  const auto members = [&](const char* language, const char* file) {
    const CliRun r = run(inFolder({"--lang", language, "--load", file, "--format", "json"}));
    EXPECT_EQ(r.exit, 0) << r.err;
    return json::parse(r.out);
  };
  const json englishOfRussian = members("en", "ru.sav");
  const json russianOfEnglish = members("ru", "en.sav");
  for (const char* member : {"inputs", "design", "check", "tests", "red", "status", "spins"})
    EXPECT_EQ(englishOfRussian[member], russianOfEnglish[member]) << member;
  EXPECT_FALSE(hasCyrillic(englishOfRussian["design"].dump()));

  // The check of the design as the computation left it, in both languages.
  const auto checked = [&](const char* language) {
    const CliRun r = run(inFolder(joined(joined({"--lang", language}, kThreeOutputMains),
                                         {"--auto", "--format", "json"})));
    EXPECT_EQ(r.exit, 0) << r.err;
    return json::parse(r.out);
  };
  const json russian = checked("ru");
  const json english = checked("en");
  for (const char* member : {"design", "check", "tests"})
    EXPECT_EQ(english[member], russian[member]) << member;
  // The schema's words are the window's Russian verdicts.
  const std::pair<const char*, impulsor::Verdict> verdicts[] = {
      {"ok", impulsor::Verdict::Ok},
      {"attention", impulsor::Verdict::Attention},
      {"fails", impulsor::Verdict::Fails}};
  int items = 0;
  for (const auto& [item, value] : russian["check"].items()) {
    if (!value.is_object()) continue;
    for (const auto& [key, verdict] : verdicts) {
      if (value["verdict"] != key) continue;
      EXPECT_EQ(value["verdictText"], std::string(impulsor::verdictText(verdict))) << item;
      ++items;
    }
  }
  EXPECT_GE(items, 5);
  // The members for a person follow the language.
  EXPECT_FALSE(hasCyrillic(english["build"]["verdictText"].get<std::string>()));
}

}  // namespace
