// The series files and the help text shipped beside the program: every series loads, its data
// describe real toroids and materials, and typical designs find a complete design on each.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "catalog_description.h"
#include "impulsor_session.h"
#include "in_english.h"
#include "recording_boxes.h"
#include "series_file.h"
#include "series_list.h"
#include "text_file.h"

namespace impulsor {
namespace {

namespace fs = std::filesystem;
// IMPULSOR_DATA_DIR is a macro, so the folder the tests read is fixed when they are compiled;
// every test opens the shipped files there.
const fs::path kData = IMPULSOR_DATA_DIR;
constexpr double kPi = 3.141592653589793;

// The parameterised suite and the typical-design test both take this list, and the typical-design
// test passes each position to chooseSeries, so the order listSeries returns is the order the
// session numbers the series in.
std::vector<std::string> shippedSeries() { return listSeries(kData); }

TEST(ShippedData, TheDefaultSeriesAndCoreArePresent) {
  const auto series = shippedSeries();
  EXPECT_GE(series.size(), 4u);
  ASSERT_NE(std::find(series.begin(), series.end(), "KVZN-TH cores"), series.end());
  CoreCatalog catalog;
  // loadSeries returns a problem that is empty on success (the next test prints *problem on
  // failure), so ASSERT_FALSE means the series loaded.
  ASSERT_FALSE(loadSeries(kData, "KVZN-TH cores", catalog));
  // selectCoreByName must land on the same index as a case-insensitive prefix search over the core
  // names, and the next line checks that this index holds the exact name.
  EXPECT_EQ(selectCoreByName(catalog, "KVZN1845-TH"),
            findPrefixIgnoringCase(coreNames(catalog), "KVZN1845-TH"));
  EXPECT_EQ(catalog.cores[static_cast<std::size_t>(catalog.currentCore)].name, "KVZN1845-TH");
}

class EverySeries : public ::testing::TestWithParam<std::string> {};

TEST_P(EverySeries, LoadsAndDescribesRealToroids) {
  CoreCatalog catalog;
  const auto problem = loadSeries(kData, GetParam(), catalog);
  ASSERT_FALSE(problem) << *problem;
  // A shipped series holds between 10 and 30 cores inclusive.
  EXPECT_GE(catalog.cores.size(), 10u);
  EXPECT_LE(catalog.cores.size(), 30u);
  for (const CoreRecord& c : catalog.cores) {
    SCOPED_TRACE(c.name);
    EXPECT_GT(c.ID, 0);
    EXPECT_GT(c.OD, c.ID);
    EXPECT_GT(c.OH, 0);
    // The magnetic path of a toroid: π(OD − ID)/ln(OD/ID), catalog values within 10 %.
    const double path = kPi * (c.OD - c.ID) / std::log(c.OD / c.ID);
    EXPECT_NEAR(c.le / path, 1.0, 0.10);
    // The effective section is below the coated rectangle (rounded edges, coating) but not
    // far below it.
    const double rectangle = (c.OD - c.ID) / 2 * c.OH;
    EXPECT_LT(c.Ae, rectangle);
    EXPECT_GT(c.Ae, 0.6 * rectangle);
    EXPECT_GT(c.AL, 0);
  }
  for (std::size_t i = 1; i < catalog.cores.size(); ++i) {
    const CoreRecord& a = catalog.cores[i - 1];
    const CoreRecord& b = catalog.cores[i];
    // Since AL = μ0·μ·Ae/le, the product AL·le² grows with μ·Ae·le, so cores must be listed in
    // non-decreasing order of it; TypicalDesigns relies on index 0 being the smallest.
    EXPECT_LE(a.AL * a.le * a.le, b.AL * b.le * b.le);
  }
  const MaterialData& m = catalog.material;
  EXPECT_GT(m.ro, 4.0);
  EXPECT_LT(m.ro, 9.0);
  EXPECT_GT(m.Hmax, 0);
  EXPECT_LE(m.Hmax, 500);  // the B(H) table's reach
  EXPECT_GE(m.tmax, 125);  // the default temperature limit stays valid
  EXPECT_GE(m.lastH, 1);
  EXPECT_GE(m.lastF, 2);
  EXPECT_GE(m.nB, 2);
  // The loops run to lastH and lastF inclusive, so these are last indices: a table holds lastH + 1
  // points, and its x values must strictly increase.
  for (int i = 1; i <= m.lastH; ++i) EXPECT_LT(m.muH[i - 1].x, m.muH[i].x);
  for (int i = 1; i <= m.lastF; ++i) EXPECT_LT(m.muF[i - 1].x, m.muF[i].x);
  // Row 0 of loss is a header whose entries 1..nB strictly increase, and column 0 is a header
  // whose entries 1..lastF strictly increase; loss[0][0] is not checked.
  for (int j = 2; j <= m.nB; ++j) EXPECT_LT(m.loss[0][j - 1], m.loss[0][j]);
  for (int i = 2; i <= m.lastF; ++i) EXPECT_LT(m.loss[i - 1][0], m.loss[i][0]);
  for (int i = 1; i <= m.lastF; ++i)
    for (int j = 1; j <= m.nB; ++j) EXPECT_GT(m.loss[i][j], 0) << i << "," << j;
  // Permeability falls with the field.
  for (int i = 1; i <= m.lastH; ++i) EXPECT_LE(m.muH[i].factor, m.muH[i - 1].factor);
}

using test::describe;

// A series file saved by an editor that ends its lines with LF alone reads the same.
TEST_P(EverySeries, ReadsTheSameWithLineFeedsAlone) {
  const FileBytes file = readFileBytes(kData / (GetParam() + ".txt"), kSeriesFileLimit);
  ASSERT_EQ(file.status, ReadStatus::Ok);
  std::string lf = file.bytes;
  // Erasing every CR turns CR LF into LF alone; a file that already had LF alone parses the same
  // twice.
  std::erase(lf, '\r');
  const SeriesParse crlf = parseSeriesFile(file.bytes);
  const SeriesParse parsed = parseSeriesFile(lf);
  ASSERT_TRUE(crlf.catalog) << crlf.problem;
  ASSERT_TRUE(parsed.catalog) << parsed.problem;
  // The two catalogs are compared through their text descriptions, not field by field.
  EXPECT_EQ(describe(*parsed.catalog), describe(*crlf.catalog));
}

// gtest accepts only letters, digits and underscores in parameter names, so every other character
// becomes '_': "KVZN-TH cores" runs as "KVZN_TH_cores".
INSTANTIATE_TEST_SUITE_P(Shipped, EverySeries, ::testing::ValuesIn(shippedSeries()),
                         [](const auto& info) {
                           std::string name = info.param;
                           for (char& c : name)
                             if (!std::isalnum(static_cast<unsigned char>(c))) c = '_';
                           return name;
                         });

TEST(ShippedData, TheDefaultDesignStartsUpWithoutAMessage) {
  test::RecordingBoxes boxes;
  ImpulsorSession session(kData, boxes);
  // With false no settings file is read, so the session starts from its built-in inputs;
  // completeStartUp follows startUp, as in every test here.
  session.startUp(/*readSettings=*/false);
  session.completeStartUp();
  // The streamed message is evaluated only when the expectation fails, so front() is reached only
  // when shown holds at least one message.
  EXPECT_TRUE(boxes.shown.empty()) << boxes.shown.front();
  EXPECT_EQ(session.inputs().core, "KVZN1845-TH");
  EXPECT_TRUE(session.redMarks().empty());
  session.automaticSelection();
  ASSERT_TRUE(session.lastStatus());
  EXPECT_EQ(*session.lastStatus(), Status::Complete);
  EXPECT_TRUE(boxes.shown.empty()) << boxes.shown.front();
}

// Inputs are field keys with text as typed in the form, with decimal commas; mains switches to an
// AC supply first.
struct TypicalDesign {
  const char* name;
  std::vector<std::pair<const char*, const char*>> inputs;
  bool mains;
};

std::vector<TypicalDesign> typicalDesigns() {
  return {{"5W",
           {{"Umin", "12"},
            {"Unom", "24"},
            {"Umax", "48"},
            {"Umirror", "30"},
            {"Utrmax", "100"},
            {"Rds", "0,05"},
            {"U21", "5"},
            {"I21", "1"},
            {"Ud1", "0,4"}},
           false},
          {"25W", {}, false},
          {"60W",
           {{"Umirror", "100"}, {"Rds", "1"}, {"U21", "12"}, {"I21", "5"}, {"Ud1", "0,5"}},
           true},
          {"150W",
           {{"Umirror", "120"}, {"Rds", "0,5"}, {"U21", "24"}, {"I21", "6,25"}, {"Ud1", "0,7"}},
           true}};
}

TEST(ShippedData, TypicalDesignsFindACompleteDesignOnEverySeries) {
  const auto series = shippedSeries();
  for (std::size_t s = 0; s < series.size(); ++s) {
    for (const TypicalDesign& design : typicalDesigns()) {
      SCOPED_TRACE(series[s] + " " + design.name);
      test::RecordingBoxes boxes;
      // A new session and new boxes for each pair, so nothing carries over from one design or
      // series to the next.
      ImpulsorSession session(kData, boxes);
      session.startUp(false);
      session.completeStartUp();
      // The supply is switched before the inputs are written, so the typed values are the last
      // ones set.
      if (design.mains) session.clickSupplyAc();
      for (const auto& [key, value] : design.inputs)
        session.inputs().*(findInputKey(key)->text) = value;
      // Choosing the series runs the selection, and its status is read straight after.
      session.chooseSeries(static_cast<int>(s));
      ASSERT_TRUE(session.lastStatus());
      EXPECT_EQ(*session.lastStatus(), Status::Complete);
      EXPECT_TRUE(boxes.shown.empty()) << boxes.shown.front();
      // Bigger designs need bigger cores: never the smallest size for 25 W and more.
      if (std::string(design.name) != "5W") {
        // Index 0 is the smallest core, because the series are ordered by AL·le².
        EXPECT_GT(session.currentCore(), 0);
      }
    }
  }
}

TEST(ShippedData, HelpTextIsWindowsTextUnderTheHelpWindowsLimit) {
  // The limit passed is 10000 bytes, and the read must end Ok.
  const FileBytes help = readFileBytes(kData / "ReadMe.txt", 10000);
  ASSERT_EQ(help.status, ReadStatus::Ok);
  EXPECT_GT(help.bytes.size(), 2000u);
  // Every line ends with CR LF.
  for (std::size_t i = 0; i < help.bytes.size(); ++i) {
    if (help.bytes[i] == '\n') {
      // A LF at byte 0 fails through the i > 0 guard.
      EXPECT_TRUE(i > 0 && help.bytes[i - 1] == '\r') << i;
    }
  }
  // The help is stored as CP1251 bytes and is converted before being searched with UTF-8 literals.
  const std::string text = cp1251ToUtf8(help.bytes);
  EXPECT_NE(text.find("Оптимизация"), std::string::npos);
  EXPECT_NE(text.find("Impulsor.ini"), std::string::npos);
}

// The English help is the Russian one translated line by line: Windows text under the same
// limit, no Russian left in it, its paragraphs where the Russian has them.
TEST(ShippedData, EnglishHelpTextIsTheRussianOneInEnglishUnderTheSameLimit) {
  const FileBytes help = readFileBytes(kData / "ReadMe.en.txt", 10000);
  ASSERT_EQ(help.status, ReadStatus::Ok);
  const FileBytes russian = readFileBytes(kData / "ReadMe.txt", 10000);
  ASSERT_EQ(russian.status, ReadStatus::Ok);
  for (std::size_t i = 0; i < help.bytes.size(); ++i) {
    if (help.bytes[i] == '\n') {
      EXPECT_TRUE(i > 0 && help.bytes[i - 1] == '\r') << i;
    }
  }
  const std::string text = cp1251ToUtf8(help.bytes);
  // On failure the message lists the lines that still hold Cyrillic.
  EXPECT_FALSE(test::hasCyrillic(text)) << test::cyrillicLines(text);
  EXPECT_NE(text.find("Optimization"), std::string::npos);
  EXPECT_NE(text.find("Impulsor.ini"), std::string::npos);
  // Blank lines part the same sections in both.
  const auto blankLines = [](const std::string& bytes) {
    std::vector<std::size_t> blanks;
    std::size_t line = 0;
    for (std::size_t at = 0; at < bytes.size(); ++line) {
      const std::size_t end = bytes.find("\r\n", at);
      if (end == at) blanks.push_back(line);
      if (end == std::string::npos) break;
      at = end + 2;
    }
    return std::pair(blanks, line);
  };
  // Comparing the pair also requires both files to have the same number of lines, which is what
  // translating line by line keeps.
  EXPECT_EQ(blankLines(help.bytes), blankLines(russian.bytes));
}

}  // namespace
}  // namespace impulsor
