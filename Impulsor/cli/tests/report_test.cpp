// The PDF design report of --report, read back with poppler's tools (poppler-utils, from
// tools/install-deps.sh): its text with pdftotext, its page count with pdfinfo, and its page as
// a grey image from pdftoppm, so that a blank page is caught without comparing pixels.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>

#include <filesystem>
#include <fstream>
#include <algorithm>
#include <iterator>
#include <nlohmann/json.hpp>
#include <optional>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

#include "cli_fixture.h"
#include "cli_runner.h"
#include "design_results.h"
#include "impulsor_session.h"
#include "in_english.h"

namespace {

using namespace impulsor::cli::testing;
using nlohmann::json;

// The page's text as pdftotext lays it out.
std::string pdfText(const fs::path& pdf) {
  const fs::path text = fs::path(pdf).replace_extension(".txt");
  const std::string command =
      "pdftotext -layout -enc UTF-8 " + quoted(pdf.string()) + " " + quoted(text.string());
  EXPECT_EQ(std::system(command.c_str()), 0) << command;
  // A figure and its unit are joined by a no-break space; read as any other space.
  return std::regex_replace(slurp(text), std::regex("\xC2\xA0"), " ");
}

int pdfPages(const fs::path& pdf) {
  const fs::path info = fs::path(pdf).replace_extension(".info");
  const std::string command = "pdfinfo " + quoted(pdf.string()) + " >" + quoted(info.string());
  EXPECT_EQ(std::system(command.c_str()), 0) << command;
  std::smatch pages;
  const std::string text = slurp(info);
  return std::regex_search(text, pages, std::regex("Pages:\\s+([0-9]+)")) ? std::stoi(pages[1])
                                                                           : 0;
}

struct GreyPage {
  int width = 0, height = 0;
  double inkShare = 0;  // of the pixels darker than mid-grey
};

// The first page at 50 dpi as pdftoppm renders it (a binary PGM: "P5 width height 255" and one
// byte per pixel).
GreyPage renderedPage(const fs::path& pdf) {
  const fs::path stem = fs::path(pdf).replace_extension("");
  const std::string command = "pdftoppm -r 50 -gray -f 1 -l 1 -singlefile " +
                              quoted(pdf.string()) + " " + quoted(stem.string());
  EXPECT_EQ(std::system(command.c_str()), 0) << command;
  const std::string image = slurp(stem.string() + ".pgm");
  std::istringstream header(image);
  std::string magic;
  int maxValue = 0;
  GreyPage page;
  header >> magic >> page.width >> page.height >> maxValue;
  header.get();  // the one white-space byte before the pixels
  EXPECT_EQ(magic, "P5");
  const auto start = static_cast<std::size_t>(header.tellg());
  const std::size_t pixels = static_cast<std::size_t>(page.width) * page.height;
  if (magic != "P5" || image.size() < start + pixels) return page;
  std::size_t ink = 0;
  for (std::size_t i = 0; i < pixels; ++i) ink += static_cast<unsigned char>(image[start + i]) < 128;
  page.inkShare = static_cast<double>(ink) / static_cast<double>(pixels);
  return page;
}

bool holdsNotANumber(const std::string& text) {
  return std::regex_search(text, std::regex("\\b(nan|inf)\\b", std::regex::icase));
}

std::string resultText(const json& report, int id) {
  return report["results"][std::to_string(id)].get<std::string>();
}

// The lines of a page's tables (pdftotext's layout, up to the pictures, whose axes carry their
// units in their titles) that hold a figure without its unit. A figure is a number; its unit is
// the first word after it and the numbers and signs that go with it ("21.1 x 12.1 x 7.1 мм",
// "388 : 41 = 9.463"), or it stands in the label before it ("Неразрывность тока, %"). Counts and
// ratios are named as such ("Число витков", "Rac/Rdc", "Коэф."), and a number that starts a line
// or ends in a point numbers a row or a column.
std::vector<std::string> figuresWithoutUnit(const std::string& text) {
  static const std::vector<std::string> kUnits = {
      "В", "А", "Вт", "Ом", "мОм", "Гн", "мГн", "мкГн", "кГц", "Гц", "мм", "м", "мм2", "А/мм2",
      "°C", "К", "%", "Т", "Э", "пФ", "с", "мкс", "вит.", "шт.", "слоев", "мТл"};
  static const std::vector<std::string> kCountLabels = {
      "Число", "Количество", "Коэф", "Rac/Rdc", "Fr", "Выходы", "Перв.", "IEC", "кл.", "N1/N"};
  static const std::vector<std::string> kSigns = {"x", "×", ":", "=", "/", "+", "...", "-", "—"};
  const std::regex number(R"([(]?(±|[-+])?[0-9]+(\.[0-9]+)?[,;:)]*)");
  const auto isNumber = [&](const std::string& t) {
    return std::regex_match(t, number) && !t.ends_with('.');
  };
  const auto isUnit = [&](std::string t) {
    for (;;) {
      if (std::find(kUnits.begin(), kUnits.end(), t) != kUnits.end()) return true;
      if (t.empty() || std::string(",;:).").find(t.back()) == std::string::npos) return false;
      t.pop_back();
    }
  };
  // "Выход 1", "выхода 2": a number that names an output.
  const auto namesAnOutput = [](const std::string& word) {
    return word == "Выход" || word == "выход" || word == "выхода" || word == "вых.";
  };
  std::vector<std::string> bad;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    if (line.find("Сечение окна") != std::string::npos) break;
    std::istringstream words(line);
    std::vector<std::string> tokens{std::istream_iterator<std::string>(words), {}};
    std::string label;  // the words since the last unit
    for (std::size_t i = 0; i < tokens.size(); ++i) {
      const std::string& t = tokens[i];
      if (!isNumber(t) || (i == 0 && t.find('.') == std::string::npos) ||
          (i > 0 && namesAnOutput(tokens[i - 1]))) {
        label += " " + t;
        continue;
      }
      std::size_t next = i + 1;
      while (next < tokens.size() &&
             (isNumber(tokens[next]) ||
              std::find(kSigns.begin(), kSigns.end(), tokens[next]) != kSigns.end()))
        ++next;
      const bool unitAfter = next < tokens.size() && isUnit(tokens[next]);
      const bool unitInLabel = std::any_of(kUnits.begin(), kUnits.end(), [&](const auto& u) {
        return label.find(", " + u) != std::string::npos;
      });
      const bool count = std::any_of(kCountLabels.begin(), kCountLabels.end(), [&](const auto& c) {
        return label.find(c) != std::string::npos;
      });
      if (!unitAfter && !unitInLabel && !count) {
        bad.push_back(t + " in: " + line);
        break;
      }
      // The unit ends the figure and what labelled it.
      i = unitAfter ? next : next - 1;
      if (unitAfter) label.clear();
    }
  }
  return bad;
}

TEST(FiguresWithoutUnit, FindsAFigureWhoseUnitIsMissing) {
  EXPECT_EQ(figuresWithoutUnit("Макс. температура окружающей среды   55 °C\n"
                               "Неразрывность тока, %    58.9   49.2   46.0\n"
                               "Габариты пакета (Dxdxh)   21.1 x 12.1 x 7.1 мм\n"
                               "Число витков   41\n"
                               "1 Первичная   194 вит. × 1 × 0.25 мм\n"),
            std::vector<std::string>{});
  EXPECT_EQ(figuresWithoutUnit("Макс. температура окружающей среды   55   Плотность тока 5 А/мм2\n"),
            std::vector<std::string>{
                "55 in: Макс. температура окружающей среды   55   Плотность тока 5 А/мм2"});
  EXPECT_EQ(figuresWithoutUnit("Диаметр провода первичной обмотки   0.25\n").size(), 1u);
}

class Report : public Cli {
 protected:
  void SetUp() override {
    Cli::SetUp();
#if !IMPULSOR_CLI_DRAWS_REPORTS
    GTEST_SKIP() << "impulsor-cli is built without the window's libraries and draws no report";
#endif
    copyShippedSeries();
  }
};

// The design of the shipped data: one A4 page with ink on it, titled with the core, and the
// efficiency as the window shows it.
TEST_F(Report, OfTheAutomaticDesignIsOneA4PageWithTheCoreAndTheEfficiency) {
  const CliRun r =
      run({"--dir", folder.string(), "--auto", "--report", "design.pdf", "--format", "json"});
  ASSERT_EQ(r.exit, 0) << r.err;
  EXPECT_EQ(r.err, "");  // nothing of the drawing's own set-up on standard error
  const json report = json::parse(r.out);
  const std::string core = report["inputs"]["core"];
  const std::string efficiency = resultText(report, impulsor::ctl::kEfficiency);
  ASSERT_FALSE(efficiency.empty());

  const fs::path pdf = folder / "design.pdf";
  ASSERT_TRUE(fs::exists(pdf));
  EXPECT_EQ(pdfPages(pdf), 1);
  const GreyPage page = renderedPage(pdf);
  // A4 at 50 dpi: 210 × 297 mm is 413 × 585 pixels.
  EXPECT_NEAR(page.width, 413, 1);
  EXPECT_NEAR(page.height, 585, 1);
  EXPECT_GT(page.inkShare, 0.01);  // tables, pictures: far from a blank sheet

  const std::string text = pdfText(pdf);
  EXPECT_NE(text.find(core), std::string::npos) << text;
  EXPECT_NE(text.find(efficiency), std::string::npos) << efficiency;
  for (const char* part : {"Исходные данные", "Результаты расчета", "Намотка", "Первичная",
                           "Выход 1", "Эффективность (КПД) трансформатора", "Impulsor"})
    EXPECT_NE(text.find(part), std::string::npos) << part;
  // The engineering check under its summary.
  EXPECT_TRUE(std::regex_search(text, std::regex("Проверка: (в норме|внимание|не проходит)")))
      << text;
  EXPECT_FALSE(holdsNotANumber(text));
}

// The check's verdicts on the page, on the same single page as the rest of the design: the
// start-up design passes every item; the 150 W mains design at 80 kHz (three strands of 0.6 mm
// in almost four layers) needs attention for its proximity loss and fails on its temperature
// and its clamp, and its triple-insulated secondaries are checked too.
TEST_F(Report, ShowsTheVerdictsOfTheCheckOnTheSamePage) {
  struct Case {
    const char* name;
    std::vector<std::string> actions;
    const char* summary;
    const char* proximity;  // the verdict of item 1
    bool mains;
  };
  const Case cases[] = {
      {"start-up", {}, "Проверка: в норме", "в норме", false},
      {"150 W mains",
       {"--supply", "ac", "--set", "F=80", "--set", "Umin=200", "--set", "Unom=230", "--set",
        "Umax=253", "--set", "Umirror=120", "--set", "Utrmax=650", "--set", "Rds=0.5", "--set",
        "U21=48", "--set", "I21=3.1", "--set", "Ud1=0.8", "--auto"},
       "Проверка: не проходит", "внимание", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> args = {"--dir", folder.string()};
    args.insert(args.end(), c.actions.begin(), c.actions.end());
    args.insert(args.end(), {"--report", "checked.pdf"});
    const CliRun r = run(args);
    ASSERT_EQ(r.exit, 0) << r.err;
    const fs::path pdf = folder / "checked.pdf";
    EXPECT_EQ(pdfPages(pdf), 1);
    const std::string text = pdfText(pdf);
    EXPECT_NE(text.find(c.summary), std::string::npos) << text;
    EXPECT_TRUE(std::regex_search(
        text, std::regex(std::string("1\\. Эффект близости на торе \\(Dowell\\) +") + c.proximity)))
        << text;
    // What the verdicts are read from stays on the page, in the items' own lines: each winding's
    // factor, the temperature and the clamp.
    EXPECT_TRUE(std::regex_search(text, std::regex("Fr [0-9.]+ / [0-9.]+"))) << text;
    EXPECT_NE(text.find("ограничитель"), std::string::npos) << text;
    if (c.mains) {
      EXPECT_NE(text.find("6. Тройная изоляция"), std::string::npos) << text;
    } else {
      EXPECT_EQ(text.find("не проходит"), std::string::npos) << text;
      EXPECT_EQ(text.find("внимание"), std::string::npos) << text;
    }
    EXPECT_FALSE(holdsNotANumber(text));
  }
}

// A design that is refused or stops early still gives its report: the inputs, the reason in
// words, no number that is not one.
TEST_F(Report, OfADesignThatStoppedHoldsTheInputsAndTheReason) {
  struct Case {
    const char* name;
    std::vector<std::string> actions;
    const char* reason;  // a part of the message the report shows
    const char* check;   // the check's summary
  };
  const Case cases[] = {
      {"refused", {"--set", "U21=5", "--set", "I21=3", "--set", "F=abc", "--auto"},
       "Недопустимое значение \"abc\"", "Проверка: нет расчета"},
      // Thicker wire in more strands: the windings do not fit.
      {"does not fit",
       {"--set", "U21=5", "--set", "I21=3", "--auto", "--spin", "1099:4", "--spin", "1103:2"},
       "Не удалось намотать", "Проверка: "},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> args = {"--dir", folder.string()};
    args.insert(args.end(), c.actions.begin(), c.actions.end());
    args.insert(args.end(), {"--report", "stopped.pdf"});
    const CliRun r = run(args);
    ASSERT_EQ(r.exit, 0) << r.err;
    const fs::path pdf = folder / "stopped.pdf";
    ASSERT_TRUE(fs::exists(pdf));
    EXPECT_GT(renderedPage(pdf).inkShare, 0.005);
    const std::string text = pdfText(pdf);
    EXPECT_NE(text.find("Расчет не завершен"), std::string::npos) << text;
    EXPECT_NE(text.find(c.reason), std::string::npos) << text;
    EXPECT_NE(text.find("Исходные данные"), std::string::npos);
    EXPECT_NE(text.find("Частота преобразования"), std::string::npos);
    EXPECT_NE(text.find(c.check), std::string::npos) << text;
    EXPECT_FALSE(holdsNotANumber(text)) << text;
  }
}

// --report is an action like --save: each report holds the design of its moment.
TEST_F(Report, RunsInTheOrderGiven) {
  const CliRun first = run({"--dir", folder.string(), "--auto", "--format", "json"});
  const CliRun last = run({"--dir", folder.string(), "--set", "U21=24", "--set", "I21=1",
                           "--auto", "--format", "json"});
  ASSERT_EQ(first.exit, 0);
  ASSERT_EQ(last.exit, 0);
  const std::string firstEfficiency =
      resultText(json::parse(first.out), impulsor::ctl::kEfficiency);
  const std::string lastEfficiency = resultText(json::parse(last.out), impulsor::ctl::kEfficiency);
  ASSERT_NE(firstEfficiency, lastEfficiency);

  const CliRun r = run({"--dir", folder.string(), "--auto", "--report", "first.pdf", "--set",
                        "U21=24", "--set", "I21=1", "--auto", "--report", "last.pdf"});
  ASSERT_EQ(r.exit, 0) << r.err;
  const std::string firstText = pdfText(folder / "first.pdf");
  const std::string lastText = pdfText(folder / "last.pdf");
  EXPECT_NE(firstText.find(firstEfficiency), std::string::npos);
  EXPECT_EQ(firstText.find(lastEfficiency), std::string::npos);
  EXPECT_NE(lastText.find(lastEfficiency), std::string::npos);
  EXPECT_NE(lastText.find("24"), std::string::npos);
}

// A report that cannot be written: the reason on stderr, exit 1, the state of the window on
// stdout, no later action, and a file of that name as it was.
TEST_F(Report, ThatCannotBeWrittenExitsWithOneAndLeavesTheOldFile) {
  fs::create_directories(folder / "taken.pdf" / "inside");
  fs::create_directories(folder / "locked");
  std::ofstream(folder / "locked" / "old.pdf", std::ios::binary) << "the old report";
  // A folder nobody may write into, root included (root ignores the permission bits).
  const bool locked =
      std::system(("chattr +i " + quoted((folder / "locked").string()) + " 2>/dev/null").c_str()) ==
      0;
  struct Case {
    std::string file;
    std::string reason;
  };
  std::vector<Case> cases = {
      {"missing/report.pdf", "не записан: папки"},
      {"taken.pdf", "не записан: так называется папка"},
  };
  if (locked) cases.push_back({"locked/old.pdf", "не записан: нет права записи"});
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    const CliRun r = run({"--dir", folder.string(), "--set", "U22=5", "--report", c.file, "--set",
                          "U21=5", "--auto", "--format", "json"});
    EXPECT_EQ(r.exit, 1);
    EXPECT_EQ(r.err.rfind("impulsor-cli: Отчет \"" + (folder / c.file).string() + "\" " + c.reason,
                          0),
              0u)
        << r.err;
    const json report = json::parse(r.out);
    EXPECT_EQ(report["inputs"]["U22"], "5");  // the state before the failure
    EXPECT_EQ(report["inputs"]["U21"], "12");
    EXPECT_TRUE(report["status"].is_null());
  }
  if (locked) {
    std::system(("chattr -i " + quoted((folder / "locked").string())).c_str());
    EXPECT_EQ(slurp(folder / "locked" / "old.pdf"), "the old report");
    EXPECT_EQ(std::distance(fs::directory_iterator(folder / "locked"), fs::directory_iterator()),
              1);  // no half-written page left beside it
  }
  EXPECT_TRUE(fs::exists(folder / "taken.pdf" / "inside"));
  EXPECT_FALSE(fs::exists(folder / "missing"));
}

// A full disk, made by a file-size limit on the program (the limit's signal ignored, so that a
// write fails as it does on a full disk): the page is refused whole, exit 1, and neither an old
// report of that name nor anything half-written is left changed.
TEST_F(Report, OnAFullDiskIsNotWrittenAndTheOldFileStays) {
  std::ofstream(folder / "keep.pdf", std::ios::binary) << "the old report";
  for (const std::string file : {"keep.pdf", "new.pdf"}) {
    SCOPED_TRACE(file);
    const std::string command = "trap '' XFSZ; ulimit -f 16; exec " + quoted(IMPULSOR_CLI) +
                                " --dir " + quoted(folder.string()) + " --auto --report " +
                                quoted(file) + " >/dev/null 2>" + quoted((folder / "stderr").string());
    const int status = std::system(("sh -c " + quoted(command)).c_str());
    ASSERT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 1);
    EXPECT_EQ(slurp(folder / "stderr")
                  .rfind("impulsor-cli: Отчет \"" + (folder / file).string() +
                             "\" не записан: нет права записи в папку или нет места на диске (",
                         0),
              0u)
        << slurp(folder / "stderr");
  }
  EXPECT_EQ(slurp(folder / "keep.pdf"), "the old report");
  EXPECT_FALSE(fs::exists(folder / "new.pdf"));
  EXPECT_FALSE(fs::exists(folder / "keep.pdf.tmp"));
  EXPECT_FALSE(fs::exists(folder / "new.pdf.tmp"));
}

// Without a runtime folder from the session (cron, ssh without a login), drawing a report leaves
// nothing behind in the temporary folder.
TEST_F(Report, LeavesNoRuntimeFolderBehind) {
  const fs::path scratch = folder / "tmp";
  fs::create_directories(scratch);
  const std::string command = "env -u XDG_RUNTIME_DIR TMPDIR=" + quoted(scratch.string()) + " " +
                              quoted(IMPULSOR_CLI) + " --dir " + quoted(folder.string()) +
                              " --auto --report r.pdf >/dev/null 2>&1";
  ASSERT_EQ(std::system(command.c_str()), 0);
  EXPECT_EQ(pdfPages(folder / "r.pdf"), 1);
  EXPECT_TRUE(fs::is_empty(scratch));
}

// A report is a PDF file of its own: a name without ".pdf" gets it, so no series, design or
// settings file is ever replaced by a page; a link, a pipe or a folder under the name is refused
// and left as it was.
TEST_F(Report, TakesOnlyItsOwnFileName) {
  const std::string series = slurp(folder / "KVZN-TH cores.txt");
  std::ofstream(folder / "good.sav", std::ios::binary) << "[INI_DATA]\r\n";
  fs::create_directories(folder / "elsewhere");
  std::ofstream(folder / "elsewhere" / "theirs.pdf", std::ios::binary) << "not ours";
  fs::create_symlink(folder / "elsewhere" / "theirs.pdf", folder / "link.pdf");
  ASSERT_EQ(::mkfifo((folder / "pipe.pdf").c_str(), 0600), 0);

  struct Case {
    std::string given, written, refusal;
  };
  for (const Case& c : {Case{"KVZN-TH cores.txt", "KVZN-TH cores.txt.pdf", ""},
                        Case{"good.sav", "good.sav.pdf", ""}, Case{"report", "report.pdf", ""},
                        Case{"Upper.PDF", "Upper.PDF", ""},
                        Case{"link.pdf", "", "так называется ссылка на другой файл."},
                        Case{"pipe", "", "так называется не файл, а устройство или канал."}}) {
    SCOPED_TRACE(c.given);
    const CliRun r = run({"--dir", folder.string(), "--auto", "--report", c.given});
    if (c.refusal.empty()) {
      EXPECT_EQ(r.exit, 0) << r.err;
      EXPECT_EQ(pdfPages(folder / c.written), 1);
    } else {
      EXPECT_EQ(r.exit, 1);
      EXPECT_NE(r.err.find("не записан: " + c.refusal), std::string::npos) << r.err;
    }
  }
  EXPECT_EQ(slurp(folder / "KVZN-TH cores.txt"), series);
  EXPECT_EQ(slurp(folder / "good.sav"), "[INI_DATA]\r\n");
  EXPECT_EQ(slurp(folder / "elsewhere" / "theirs.pdf"), "not ours");
  EXPECT_TRUE(fs::is_symlink(folder / "link.pdf"));
  EXPECT_TRUE(fs::is_fifo(folder / "pipe.pdf"));
}

// The library alone draws nothing: without a writer --report fails like a file that cannot be
// written, and says why.
TEST_F(Cli, ReportWithoutAWriterFailsWithOne) {
  copyShippedSeries();
  std::ostringstream out, err;
  const int exit = impulsor::cli::run({"--dir", folder.string(), "--report", "r.pdf", "--auto"},
                                      out, err);
  EXPECT_EQ(exit, 1);
  EXPECT_EQ(err.str(),
            "impulsor-cli: Отчет \"r.pdf\" не записан: программа собрана без окна и не рисует "
            "отчеты PDF.\n");
  EXPECT_FALSE(fs::exists(folder / "r.pdf"));
  EXPECT_NE(out.str().find("Исходные данные"), std::string::npos);

  // A writer is asked with the session of that moment and the name in the program's folder.
  fs::path asked;
  std::string core;
  const impulsor::cli::ReportWriter writer = [&](const impulsor::ImpulsorSession& s,
                                                 const fs::path& file) {
    asked = file;
    core = s.inputs().core;
    return std::optional<std::string>();
  };
  std::ostringstream ignored;
  EXPECT_EQ(impulsor::cli::run({"--dir", folder.string(), "--core", "KVZN1830", "--report",
                                "r.pdf"},
                               ignored, ignored, impulsor::cli::currentFolder, writer),
            0);
  EXPECT_EQ(asked, folder / "r.pdf");
  EXPECT_EQ(core, "KVZN1830-TH");
}


// The report's first block says whether to build, the winding instructions and the test values
// follow the tables, every figure has its unit, and the page count stays one A4 page for one
// output and at most two for three.
TEST_F(Report, ReadsAsABuildSheetWithItsVerdictAndTestValues) {
  struct Case {
    const char* name;
    std::vector<std::string> actions;
    const char* verdict;
    int mostPages;
  };
  const Case cases[] = {
      {"refined default", {"--refine"}, "Можно изготавливать, но:", 1},
      {"classic default", {"--auto"}, "Не изготавливать:", 1},
      {"three-output mains",
       {"--supply", "ac", "--set", "F=80", "--set", "Umin=200", "--set", "Unom=230", "--set",
        "Umax=253", "--set", "Utrmax=650", "--set", "Rds=0.5", "--set", "U21=24", "--set", "I21=2",
        "--set", "U22=12", "--set", "I22=1.5", "--set", "U23=5", "--set", "I23=2", "--set",
        "Ud1=0.8", "--set", "Ud2=0.6", "--set", "Ud3=0.5", "--refine"},
       "Можно изготавливать", 2},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> args = {"--dir", folder.string()};
    args.insert(args.end(), c.actions.begin(), c.actions.end());
    args.insert(args.end(), {"--report", "build.pdf", "--format", "json"});
    const CliRun r = run(args);
    ASSERT_EQ(r.exit, 0) << r.err;
    const json report = json::parse(r.out);
    const fs::path pdf = folder / "build.pdf";
    const int pages = pdfPages(pdf);
    EXPECT_GE(pages, 1);
    EXPECT_LE(pages, c.mostPages);
    const std::string text = pdfText(pdf);
    // The verdict stands before the inputs, as the JSON words it.
    const std::string verdict = report["build"]["verdictText"];
    EXPECT_TRUE(verdict.starts_with(c.verdict)) << verdict;
    const auto verdictAt = text.find(c.verdict);
    ASSERT_NE(verdictAt, std::string::npos) << text;
    EXPECT_LT(verdictAt, text.find("Исходные данные"));
    for (const char* part : {"Намотка: обмотки в порядке укладки", "Начало (•)", "Отрезок",
                             "Контроль", "Индуктивность первичной L0", "Полярность",
                             "Сопротивление первичной обмотки", "Пиковый ток"})
      EXPECT_NE(text.find(part), std::string::npos) << part;
    const bool mains = c.mostPages == 2;
    EXPECT_EQ(text.find("Прочность изоляции") != std::string::npos, mains);
    EXPECT_EQ(text.find("тройн") != std::string::npos, mains);
    EXPECT_EQ(figuresWithoutUnit(text), std::vector<std::string>{}) << text;
    EXPECT_FALSE(holdsNotANumber(text));
  }
}

// The page in English, by --lang en or by the environment (the report module takes the program's
// language): no Russian word on it but the data, whatever the design; and in Russian the page's
// words are the same whichever way Russian is asked for.
TEST_F(Report, InEnglishHoldsNoRussianWordButItsData) {
  struct Case {
    const char* name;
    std::vector<std::string> args;
    const char* environment;
  };
  const std::vector<std::string> mains = {
      "--supply", "ac",       "--set", "F=80",       "--set", "Umin=200", "--set", "Unom=230",
      "--set",    "Umax=253", "--set", "Utrmax=650", "--set", "Rds=0.5",  "--set", "U21=24",
      "--set",    "I21=2",    "--set", "U22=12",     "--set", "I22=1.5",  "--set", "U23=5",
      "--set",    "I23=2",    "--set", "Ud1=0.8",    "--set", "Ud2=0.6",  "--set", "Ud3=0.5"};
  std::vector<std::string> mainsRefined = {"--lang", "en"};
  mainsRefined.insert(mainsRefined.end(), mains.begin(), mains.end());
  mainsRefined.push_back("--refine");
  const Case cases[] = {
      {"default design", {"--lang", "en", "--auto"}, ""},
      {"three-output mains refined", mainsRefined, ""},
      {"refused input", {"--lang", "en", "--set", "U21=5", "--set", "F=abc", "--auto"}, ""},
      {"by the environment", {"--refine"}, "LANGUAGE=en"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<std::string> args = {"--dir", folder.string()};
    args.insert(args.end(), c.args.begin(), c.args.end());
    args.insert(args.end(), {"--report", "english.pdf"});
    const CliRun r = run(args, c.environment);
    ASSERT_EQ(r.exit, 0) << r.err;
    EXPECT_FALSE(impulsor::test::hasCyrillic(r.err)) << r.err;
    const std::string text = pdfText(folder / "english.pdf");
    EXPECT_FALSE(impulsor::test::hasCyrillic(text)) << impulsor::test::cyrillicLines(text);
    for (const char* part : {"Transformer: ", "Input data", "Design results"})
      EXPECT_NE(text.find(part), std::string::npos) << part;
    EXPECT_FALSE(holdsNotANumber(text));
  }
  // A report that is not written says why in English.
  const CliRun refused =
      run({"--dir", folder.string(), "--lang", "en", "--report", "missing/r.pdf"});
  EXPECT_EQ(refused.exit, 1);
  EXPECT_NE(refused.err.find("impulsor-cli: Report \""), std::string::npos) << refused.err;
  EXPECT_FALSE(impulsor::test::hasCyrillic(refused.err)) << refused.err;

  // Russian by the option over an English environment: the page of the Russian program.
  ASSERT_EQ(run({"--dir", folder.string(), "--refine", "--report", "russian.pdf"}).exit, 0);
  ASSERT_EQ(run({"--dir", folder.string(), "--lang", "ru", "--refine", "--report", "asked.pdf"},
                "LANGUAGE=en")
                .exit,
            0);
  EXPECT_EQ(pdfText(folder / "asked.pdf"), pdfText(folder / "russian.pdf"));
}

}  // namespace
