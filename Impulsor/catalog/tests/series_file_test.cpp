/*
 * Tests parseSeriesFile and loadSeries with series texts built from helpers. section writes one
 * core, kMaterial a usable material, and seriesWithTables writes tables of chosen sizes. replaced
 * swaps one piece of a valid text to damage it. The sound files check the sort by AL·le², the
 * material tables, LF-only line ends, table limits and values on the range bounds. Each damage
 * case is written into a temporary folder and loaded over a prepared catalog. The catalog must
 * stay unchanged, and the Russian and English messages must name the file with the same figures.
 * Further tests cover two "Frequencies" blocks feeding the loss rows, and the file size limit.
 */
#include "series_file.h"

#include <gtest/gtest.h>

#include <array>
#include <cctype>
#include <cstdio>
#include <set>
#include <string>
#include <vector>

#include "catalog_description.h"
#include "core_loss.h"
#include "in_english.h"
#include "temp_folder.h"

namespace impulsor {
namespace {

// One core section as the file holds it (Windows-1251 bytes, CR LF).
struct CoreLines {
  // Every initializer must give the name, which becomes the bracketed section header.
  std::string name;
  // The values are kept as text so a case can write any spelling, such as "0,9" or "1e999". The
  // defaults form a valid core: OD 20 is above ID 10, and the ring section (20 − 10)/2·7 = 35 mm²
  // is above Ae 30.
  std::string OD = "20", ID = "10", OH = "7", le = "44", Ae = "30", AL = "0,1";
};

// OD, ID and OH are each written twice, under their own keys and again as OD0, ID0 and H0, the
// title texts the catalog keeps as written.
std::string section(const CoreLines& c) {
  return "[" + c.name + "]\r\nOD = " + c.OD + "\r\nID = " + c.ID + "\r\nOH = " + c.OH +
         "\r\nOD0 = " + c.OD + "\r\nID0 = " + c.ID + "\r\nH0 = " + c.OH + "\r\nle = " + c.le +
         "\r\nAe = " + c.Ae + "\r\nAL = " + c.AL + "\r\n";
}

// Material data valid for a design: 3 field points, 3 frequencies, 3 flux densities,
// loss rows at 100 and 200 kHz (the second lacks its 100 mT cell).
const std::string kMaterial =
    "[END]\r\n"
    "[H, Oersteads]\r\nH0 = 0\r\nH1 = 10\r\nH2 = 100\r\n"
    "mu_H0 = 1\r\nmu_H1 = 0,9\r\nmu_H2 = 0,5\r\n"
    "[Frequencies, kHz]\r\nF0 = 10\r\nF1 = 100\r\nF2 = 200\r\n"
    "[Relative mu vs H]\r\nmu_F0 = 1\r\nmu_F1 = 0,98\r\nmu_F2 = 0,95\r\n"
    "[Flux density]\r\nB1 = 50\r\nB2 = 100\r\nB3 = 200\r\n"
    "[F_100]\r\nB_50 = 10\r\nB_100 = 40\r\nB_200 = 150\r\n"
    "[F_200]\r\nB_50 = 25\r\nB_200 = 400\r\n"
    "[Others]\r\nro = 7,3\r\nHmax = 150\r\ntmax = 155\r\n";

// "Кольцо-15" in Windows-1251.
const std::string kRingName = "\xCA\xEE\xEB\xFC\xF6\xEE-15";

// The cores are written out of key order so the sort has work to do. The title line stands before
// any section and makes no core.
std::string validSeries() {
  return "KVZN test series\r\n" +
         section({"KVZN2000-TH", "20,0", "10", "7", "44", "30", "0,1"}) +        // AL·le² 193.6
         section({"KVZN1000-TH", "10", "5", "4", "22", "10", "0,05"}) +          // 24.2
         section({kRingName, "15", "8", "6", "32", "20", "0,075"}) + kMaterial;  // 76.8
}

// Ascending AL·le² keys 24.2, 76.8 and 193.6 give the order KVZN1000-TH, the ring, KVZN2000-TH.
TEST(SeriesFile, ReadsCoresSortedByALTimesLeSquared) {
  const SeriesParse parsed = parseSeriesFile(validSeries());
  // A damaged parse stops the test here and prints the reader's problem text.
  ASSERT_TRUE(parsed.catalog) << parsed.problem;
  const CoreCatalog& catalog = *parsed.catalog;
  EXPECT_EQ(coreNames(catalog),
            (std::vector<std::string>{"KVZN1000-TH", "Кольцо-15", "KVZN2000-TH"}));
  // lastCore is the index of the last core, so three cores give 2.
  EXPECT_EQ(catalog.lastCore(), 2);

  const CoreRecord& small = catalog.cores[0];
  EXPECT_DOUBLE_EQ(small.OD, 10);
  EXPECT_DOUBLE_EQ(small.ID, 5);
  EXPECT_DOUBLE_EQ(small.OH, 4);
  EXPECT_DOUBLE_EQ(small.le, 22);
  EXPECT_DOUBLE_EQ(small.Ae, 10);
  EXPECT_DOUBLE_EQ(small.AL, 0.05);
  EXPECT_NEAR(small.Wa, 19.634954084936208, 1e-12);  // π·5²/4
  EXPECT_DOUBLE_EQ(catalog.cores[1].AL, 0.075);      // written 0,075
  // The title texts are kept as written, with the comma turned into a point.
  EXPECT_EQ(catalog.cores[2].OD0, "20.0");
  EXPECT_EQ(catalog.cores[2].ID0, "10");
  EXPECT_EQ(catalog.cores[2].H0, "7");
}

// Each table point is an x and factor pair. lastH and lastF are the highest point indices, while
// nB is a count of flux densities.
TEST(SeriesFile, ReadsTheMaterialTables) {
  const SeriesParse parsed = parseSeriesFile(validSeries());
  ASSERT_TRUE(parsed.catalog) << parsed.problem;
  const MaterialData& m = parsed.catalog->material;

  EXPECT_EQ(m.lastH, 2);
  EXPECT_DOUBLE_EQ(m.muH[1].x, 10);
  EXPECT_DOUBLE_EQ(m.muH[1].factor, 0.9);
  EXPECT_DOUBLE_EQ(m.muH[2].x, 100);
  EXPECT_DOUBLE_EQ(m.muH[2].factor, 0.5);

  EXPECT_EQ(m.lastF, 2);
  EXPECT_DOUBLE_EQ(m.muF[0].x, 10);
  EXPECT_DOUBLE_EQ(m.muF[2].factor, 0.95);

  EXPECT_EQ(m.nB, 3);
  // Flux densities are written in mT and kept in T.
  EXPECT_DOUBLE_EQ(m.loss[0][1], 0.05);
  EXPECT_DOUBLE_EQ(m.loss[0][2], 0.1);
  EXPECT_DOUBLE_EQ(m.loss[0][3], 0.2);
  // "Frequencies" is first found in "Frequencies, kHz": the rows are its points 1, 2.
  EXPECT_DOUBLE_EQ(m.loss[0][0], 10);
  EXPECT_DOUBLE_EQ(m.loss[1][0], 100);
  EXPECT_DOUBLE_EQ(m.loss[2][0], 200);
  const std::array<double, 4> row100 = {100, 10, 40, 150};
  const std::array<double, 4> row200 = {200, 25, 0, 400};  // missing B_100 cell reads 0
  for (int j = 1; j <= 3; ++j) {
    EXPECT_DOUBLE_EQ(m.loss[1][j], row100[j]) << "column " << j;
    EXPECT_DOUBLE_EQ(m.loss[2][j], row200[j]) << "column " << j;
  }
  // The block has no F3, so row 3 keeps its zero frequency.
  EXPECT_DOUBLE_EQ(m.loss[3][0], 0);

  EXPECT_DOUBLE_EQ(m.ro, 7.3);
  EXPECT_DOUBLE_EQ(m.Hmax, 150);
  EXPECT_DOUBLE_EQ(m.tmax, 155);
  EXPECT_EQ(m.tmaxText, "155");
}

using test::describe;

// Removing each CR turns every CR LF into a lone LF and leaves all other bytes as they were.
std::string lineFeedsOnly(std::string text) {
  std::erase(text, '\r');
  return text;
}

// Besides the sampled fields, the describe texts of the two catalogs must match.
TEST(SeriesFile, LinesEndedByLineFeedAloneReadAsWithCarriageReturns) {
  const SeriesParse crlf = parseSeriesFile(validSeries());
  const SeriesParse lf = parseSeriesFile(lineFeedsOnly(validSeries()));
  ASSERT_TRUE(crlf.catalog) << crlf.problem;
  ASSERT_TRUE(lf.catalog) << lf.problem;
  EXPECT_EQ(lf.catalog->cores[1].name, "Кольцо-15");
  EXPECT_DOUBLE_EQ(lf.catalog->cores[1].AL, 0.075);
  EXPECT_DOUBLE_EQ(lf.catalog->material.loss[1][3], 150);
  EXPECT_EQ(lf.catalog->material.tmaxText, "155");
  EXPECT_EQ(describe(*lf.catalog), describe(*crlf.catalog));
}

// Neither text has a section, so both read as an empty catalog rather than damage. The empty
// markers are −1 for lastCore, lastH and lastF, 0 for nB and the constants, and an empty tmaxText.
TEST(SeriesFile, EmptyFileIsAnEmptyCatalog) {
  for (const std::string bytes : {"", "no cores here\r\n"}) {
    const SeriesParse parsed = parseSeriesFile(bytes);
    ASSERT_TRUE(parsed.catalog) << parsed.problem;
    const CoreCatalog& catalog = *parsed.catalog;
    EXPECT_TRUE(catalog.empty());
    EXPECT_EQ(catalog.lastCore(), -1);
    EXPECT_EQ(catalog.material.lastH, -1);
    EXPECT_EQ(catalog.material.lastF, -1);
    EXPECT_EQ(catalog.material.nB, 0);
    EXPECT_EQ(catalog.material.ro, 0);
    EXPECT_EQ(catalog.material.Hmax, 0);
    EXPECT_EQ(catalog.material.tmax, 0);
    EXPECT_EQ(catalog.material.tmaxText, "");
  }
}

// These tables break rules the damage cases reject (H1 below H0, factors 0 and −1, ro 0), yet the
// file loads and its points are still read.
TEST(SeriesFile, MaterialWithoutCoresIsNotChecked) {
  // Nothing is designed from a series without cores, so its tables need not be usable.
  const std::string bytes =
      "[END]\r\n[H, Oersteads]\r\nH0 = 5\r\nH1 = 1\r\nmu_H0 = 0\r\nmu_H1 = -1\r\n"
      "[Others]\r\nro = 0\r\n";
  const SeriesParse parsed = parseSeriesFile(bytes);
  ASSERT_TRUE(parsed.catalog) << parsed.problem;
  EXPECT_EQ(parsed.catalog->material.lastH, 1);
}

TEST(SeriesFile, EqualKeysKeepTheOrderOfTheExchangeSort) {
  // Keys 2, 2, 1 (AL·le² with le = 10): position 0 meets C first and swaps it with A,
  // then B and A are equal and stay, so A ends last although it came first.
  const std::string bytes = section({"KVA", "20", "10", "7", "10", "30", "0,02"}) +
                            section({"KVB", "20", "10", "7", "10", "30", "0,02"}) +
                            section({"KVC", "20", "10", "7", "10", "30", "0,01"}) + kMaterial;
  // A stable sort would give KVC, KVA, KVB, so this order shows the sort does not keep equal keys
  // in file order.
  const SeriesParse parsed = parseSeriesFile(bytes);
  ASSERT_TRUE(parsed.catalog) << parsed.problem;
  EXPECT_EQ(coreNames(*parsed.catalog), (std::vector<std::string>{"KVC", "KVB", "KVA"}));
}

// KVA has no le of its own. The key search runs past its section, so the first "le" found is KVB's
// 55, and no damage is reported.
TEST(SeriesFile, CoreWithoutLeTakesTheNextSectionsLe) {
  const std::string first = "[KVA]\r\nOD = 20\r\nID = 10\r\nOH = 7\r\nAe = 30\r\nAL = 0,1\r\n";
  const SeriesParse parsed =
      parseSeriesFile(first + section({"KVB", "20", "10", "7", "55", "30", "0,2"}) + kMaterial);
  ASSERT_TRUE(parsed.catalog) << parsed.problem;
  EXPECT_EQ(parsed.catalog->cores[0].name, "KVA");
  EXPECT_DOUBLE_EQ(parsed.catalog->cores[0].le, 55);
}

// The search for "OD" first matches inside "OD0", so the next '=' gives 46.
TEST(SeriesFile, OD0BeforeODIsReadAsOD) {
  const std::string core =
      "[KVA]\r\nOD0 = 46\r\nOD = 45\r\nID = 10\r\nOH = 7\r\nle = 44\r\nAe = 30\r\nAL = 0,1\r\n";
  const SeriesParse parsed = parseSeriesFile(core + kMaterial);
  ASSERT_TRUE(parsed.catalog) << parsed.problem;
  EXPECT_DOUBLE_EQ(parsed.catalog->cores[0].OD, 46);
}

TEST(SeriesFile, NameOccurringEarlierTakesTheEarlierValues) {
  // "KV1" is first found inside the header of KV10.
  const SeriesParse parsed =
      parseSeriesFile(section({"KV10", "30", "10", "7", "44", "30", "0,1"}) +
                      section({"KV1", "12", "6", "7", "44", "30", "0,1"}) + kMaterial);
  ASSERT_TRUE(parsed.catalog) << parsed.problem;
  ASSERT_EQ(parsed.catalog->cores[1].name, "KV1");
  // KV1 takes KV10's OD 30, not its own 12.
  EXPECT_DOUBLE_EQ(parsed.catalog->cores[1].OD, 30);
}

// "[end]" is an ordinary section, so it becomes a core named "end". Its keys are found in KVB's
// section after it, which is why three cores load.
TEST(SeriesFile, OnlyCapitalENDEndsTheCoreList) {
  const std::string bytes = section({"KVA"}) + "[end]\r\n" + section({"KVB"}) + kMaterial;
  const SeriesParse parsed = parseSeriesFile(bytes);
  ASSERT_TRUE(parsed.catalog) << parsed.problem;
  EXPECT_EQ(parsed.catalog->cores.size(), 3u);
  EXPECT_EQ(parsed.catalog->cores[1].name, "end");
}

// The added H3 has no mu_H3, so point 3 is dropped rather than reported as damage.
TEST(SeriesFile, FieldPointWithoutFactorIsNotCounted) {
  std::string bytes = section({"KVA"}) + kMaterial;
  bytes.replace(bytes.find("H2 = 100"), 8, "H2 = 100\r\nH3 = 200");
  const SeriesParse parsed = parseSeriesFile(bytes);
  ASSERT_TRUE(parsed.catalog) << parsed.problem;
  EXPECT_EQ(parsed.catalog->material.lastH, 2);  // points 0, 1, 2
}

// ---- Table limits: a table of exactly its limit loads, one more point is a damaged file ----

std::string lines(const std::string& key, int first, int count, int scale = 1) {
  // Writes count lines "keyN = (N+1)·scale" starting at N = first. For example, lines("F", 0, 3,
  // 10) gives F0 = 10, F1 = 20 and F2 = 30, so every table ascends and stays above zero.
  std::string text;
  for (int i = first; i < first + count; ++i) {
    text += key + std::to_string(i) + " = " + std::to_string((i + 1) * scale) + "\r\n";
  }
  return text;
}

// Permeability factors of 1: a factor grows no larger than a few times the initial permeability.
std::string unitFactors(const std::string& key, int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += key + std::to_string(i) + " = 1\r\n";
  return text;
}

// Field points are 1, 2, … Oe and frequencies 10, 20, … kHz. Flux densities start at B1 = 20 and
// rise in steps of 10 mT. No F_ sections are written, so every loss cell stays 0.
std::string seriesWithTables(int fieldPoints, int frequencyPoints, int fluxDensities) {
  return section({"KVA"}) + "[END]\r\n[H, Oersteads]\r\n" + lines("H", 0, fieldPoints) +
         unitFactors("mu_H", fieldPoints) + "[Frequencies, kHz]\r\n" +
         lines("F", 0, frequencyPoints, 10) + "[Relative mu vs H]\r\n" +
         unitFactors("mu_F", frequencyPoints) + "[Flux density]\r\n" +
         lines("B", 1, fluxDensities, 10) + "[Others]\r\nro = 7,3\r\nHmax = 150\r\ntmax = 155\r\n";
}

// 51 field points, 20 frequencies and 29 flux densities are the limits named in the damage
// messages. One more point in each is a damage case below.
TEST(SeriesFile, TablesOfTheirFullSizeLoad) {
  const SeriesParse parsed = parseSeriesFile(seriesWithTables(51, 20, 29));
  ASSERT_TRUE(parsed.catalog) << parsed.problem;
  EXPECT_EQ(parsed.catalog->material.lastH, 50);
  EXPECT_EQ(parsed.catalog->material.lastF, 19);
  EXPECT_EQ(parsed.catalog->material.nB, 29);
  EXPECT_DOUBLE_EQ(parsed.catalog->material.loss[19][0], 200);  // F19 = 200 is loss row 19
}

// ---- Damaged files: the catalog stays as it was and the message names the file -------------

struct DamageCase {
  const char* what;
  std::string bytes;
  std::string problem;  // part of the message that names the cause
};

void PrintTo(const DamageCase& c, std::ostream* os) { *os << c.what; }

// The EXPECT_NE reports a from text that is absent. Without it, replace at npos would throw
// std::out_of_range while the case list is being built.
std::string replaced(std::string text, const std::string& from, const std::string& to) {
  const auto at = text.find(from);
  EXPECT_NE(at, std::string::npos) << from;
  return text.replace(at, from.size(), to);
}

// The names KV-1000 and upward keep every section name distinct, so 101 of them pass the 100-core
// limit and are not merged by the anchor search.
std::string manyCores(int count) {
  std::string text;
  for (int i = 0; i < count; ++i) text += section({"KV-" + std::to_string(1000 + i)});
  return text + kMaterial;
}

// substr(7) drops kMaterial's leading "[END]\r\n", so the file keeps a single "[END]", placed
// before the separate block.
std::string separateLossFrequencies(const std::string& block) {
  // A "Frequencies" block before "Frequencies, kHz" is the one the loss rows read.
  return section({"KVA"}) + "[END]\r\n[Frequencies]\r\n" + block + kMaterial.substr(7);
}

// One default core plus kMaterial; each damage and bound case edits one or more pieces of this
// text.
const std::string kValid = section({"KVA"}) + kMaterial;

// problem need only appear somewhere in the message. Two worked cases: "ring without a wall" has
// OD 20, ID 19.999999 and OH 7, giving (20 − 19.999999)/2·7 = 3.5e-06 mm², below Ae 30. In "loss
// falling past an empty cell", F_200 has no B_100, so B_200 = 20 is compared with B_50 = 25.
std::vector<DamageCase> damageCases() {
  return {
      {"bracket not closed", kValid.substr(0, kValid.find("[END]")) + "[KVB\r\nOD = 1\r\n",
       "не закрыт скобкой \"]\""},
      {"101 cores", manyCores(101), "больше 100 магнитопроводов"},
      {"52 field points", seriesWithTables(52, 3, 3), "\"H, Oersteads\" больше 51 точки"},
      {"21 frequency points", seriesWithTables(3, 21, 3), "\"Frequencies, kHz\" больше 20 точек"},
      {"30 flux densities", seriesWithTables(3, 3, 30), "\"Flux density\" больше 29 значений"},
      {"20 loss frequencies", separateLossFrequencies(lines("F", 1, 20, 10)),
       "\"Frequencies\" больше 19 частот"},
      {"value without CR", kValid.substr(0, kValid.size() - 2),
       "значение ключа tmax не завершено переводом строки"},
      {"LF file, last value without LF", lineFeedsOnly(kValid.substr(0, kValid.size() - 2)),
       "значение ключа tmax не завершено переводом строки"},
      {"key without '='", replaced(kValid, "tmax = 155", "tmax 155"),
       "после ключа tmax нет знака \"=\""},
      {"core without le", replaced(kValid, "le = 44\r\n", ""),
       "у магнитопровода KVA не задано значение le"},
      {"AL zero", replaced(kValid, "AL = 0,1", "AL = 0"), "AL = 0 должно быть больше нуля"},
      {"Ae negative", replaced(kValid, "Ae = 30", "Ae = -30"), "Ae = -30 должно быть больше нуля"},
      {"OD not above ID", replaced(kValid, "ID = 10", "ID = 20"),
       "у магнитопровода KVA наружный диаметр OD = 20 не больше внутреннего ID = 20"},
      {"core number too large", replaced(kValid, "OH = 7", "OH = 1e999"),
       "OH = 1e999 не является числом"},
      {"material number too large", replaced(kValid, "Hmax = 150", "Hmax = 1e400"),
       "Hmax = 1e400 не является числом"},
      {"field points descending", replaced(kValid, "H2 = 100", "H2 = 10"),
       "H2 = 10 не больше предыдущего H1 = 10"},
      {"negative field point", replaced(kValid, "H0 = 0", "H0 = -1"), "H0 = -1 отрицательно"},
      {"field factor zero", replaced(kValid, "mu_H1 = 0,9", "mu_H1 = 0"),
       "mu_H1 = 0 должно быть больше нуля"},
      {"frequency zero", replaced(kValid, "F0 = 10", "F0 = 0"), "F0 = 0 должно быть больше нуля"},
      {"frequencies descending", replaced(kValid, "F2 = 200", "F2 = 50"),
       "F2 = 50 не больше предыдущего F1 = 100"},
      {"frequency factor negative", replaced(kValid, "mu_F2 = 0,95", "mu_F2 = -0,95"),
       "mu_F2 = -0.95 должно быть больше нуля"},
      {"flux density zero", replaced(kValid, "B1 = 50", "B1 = 0"),
       "B1 = 0 должно быть больше нуля"},
      {"flux densities descending", replaced(kValid, "B3 = 200", "B3 = 100"),
       "B3 = 100 не больше предыдущего B2 = 100"},
      {"loss frequency zero", separateLossFrequencies("F1 = 0\r\nF2 = 100\r\n"),
       "F1 = 0 должно быть больше нуля"},
      {"negative loss cell", replaced(kValid, "B_100 = 40", "B_100 = -40"),
       "B_100 = -40 в строке \"F_100\" отрицательно"},
      {"density zero", replaced(kValid, "ro = 7,3", "ro = 0"), "ro = 0 должно быть больше нуля"},
      {"Hmax missing", replaced(kValid, "Hmax = 150\r\n", ""), "не задано значение Hmax"},
      // Values outside the ranges of real powder toroids and their materials.
      {"OD far too large", replaced(kValid, "OD = 20", "OD = 1e300"),
       "у магнитопровода KVA значение OD = 1e300 вне пределов от 1 до 500 мм"},
      {"OD below 1 mm", replaced(replaced(kValid, "OD = 20", "OD = 0,9"), "ID = 10", "ID = 0,5"),
       "у магнитопровода KVA значение OD = 0.9 вне пределов от 1 до 500 мм"},
      {"OH below 0.5 mm", replaced(kValid, "OH = 7", "OH = 0,4"),
       "у магнитопровода KVA значение OH = 0.4 вне пределов от 0.5 до 300 мм"},
      {"OH above 300 mm", replaced(kValid, "OH = 7", "OH = 301"),
       "у магнитопровода KVA значение OH = 301 вне пределов от 0.5 до 300 мм"},
      {"le above 2000 mm", replaced(kValid, "le = 44", "le = 2001"),
       "у магнитопровода KVA значение le = 2001 вне пределов от 1 до 2000 мм"},
      {"le below 1 mm", replaced(kValid, "le = 44", "le = 0,9"),
       "у магнитопровода KVA значение le = 0.9 вне пределов от 1 до 2000 мм"},
      {"Ae below 0.1 mm2", replaced(kValid, "Ae = 30", "Ae = 0,09"),
       "у магнитопровода KVA значение Ae = 0.09 вне пределов от 0.1 до 50000 мм2"},
      {"Ae above 50000 mm2", replaced(kValid, "Ae = 30", "Ae = 60000"),
       "у магнитопровода KVA значение Ae = 60000 вне пределов от 0.1 до 50000 мм2"},
      {"AL above 100 uH", replaced(kValid, "AL = 0,1", "AL = 101"),
       "у магнитопровода KVA значение AL = 101 вне пределов от 0.0001 до 100 мкГн"},
      {"AL below 0.0001 uH", replaced(kValid, "AL = 0,1", "AL = 0,00009"),
       "у магнитопровода KVA значение AL = 0.00009 вне пределов от 0.0001 до 100 мкГн"},
      {"field point above 100000 Oe", replaced(kValid, "H2 = 100", "H2 = 100001"),
       "значение H2 = 100001 вне пределов от 0 до 100000 Э"},
      // Figures inside those ranges that no core or material can have.
      {"field factor above 1", replaced(kValid, "mu_H1 = 0,9", "mu_H1 = 1,5"),
       "значение mu_H1 = 1.5 вне пределов от 0 до 1 (доля начальной проницаемости)"},
      {"ring without a wall", replaced(kValid, "ID = 10", "ID = 19,999999"),
       "у магнитопровода KVA сечение Ae = 30 мм2 больше сечения кольца (OD - ID) / 2 * OH = "
       "3.5e-06 мм2"},
      {"loss falling as the flux density rises", replaced(kValid, "B_100 = 40", "B_100 = 5"),
       "значение B_100 = 5 в строке \"F_100\" меньше, чем при меньшей индукции B_50 = 10"},
      {"loss falling past an empty cell", replaced(kValid, "B_200 = 400", "B_200 = 20"),
       "значение B_200 = 20 в строке \"F_200\" меньше, чем при меньшей индукции B_50 = 25"},
      {"frequency above 100000 kHz", replaced(kValid, "F2 = 200", "F2 = 200000"),
       "значение F2 = 200000 вне пределов от 0 до 100000 кГц"},
      {"frequency factor above 10", replaced(kValid, "mu_F1 = 0,98", "mu_F1 = 11"),
       "значение mu_F1 = 11 вне пределов от 0 до 10"},
      {"flux density above 5 T", replaced(kValid, "B3 = 200", "B3 = 5001"),
       "значение B3 = 5001 вне пределов от 0 до 5000 мТл"},
      {"loss frequency above 100000 kHz", separateLossFrequencies("F1 = 100\r\nF2 = 1e6\r\n"),
       "значение F2 = 1e6 вне пределов от 0 до 100000 кГц"},
      {"loss cell far too large", replaced(kValid, "B_100 = 40", "B_100 = 1e300"),
       "значение B_100 = 1e300 в строке \"F_100\" вне пределов от 0.000001 до 10000000 Вт/кг "
       "(0 — нет данных)"},
      {"loss cell too small to be a loss", replaced(kValid, "B_50 = 25", "B_50 = 1e-7"),
       "значение B_50 = 1e-7 в строке \"F_200\" вне пределов от 0.000001 до 10000000 Вт/кг"},
      {"density above 20 g/cm3", replaced(kValid, "ro = 7,3", "ro = 21"),
       "значение ro = 21 вне пределов от 1 до 20 г/см3"},
      {"density below 1 g/cm3", replaced(kValid, "ro = 7,3", "ro = 0,5"),
       "значение ro = 0.5 вне пределов от 1 до 20 г/см3"},
      {"Hmax below 1 Oe", replaced(kValid, "Hmax = 150", "Hmax = 0,5"),
       "значение Hmax = 0.5 вне пределов от 1 до 100000 Э"},
      {"Hmax above 100000 Oe", replaced(kValid, "Hmax = 150", "Hmax = 1e6"),
       "значение Hmax = 1e6 вне пределов от 1 до 100000 Э"},
      {"tmax missing", replaced(kValid, "tmax = 155\r\n", ""), "не задано значение tmax"},
      {"tmax below 50 °C", replaced(kValid, "tmax = 155", "tmax = 40"),
       "значение tmax = 40 вне пределов от 50 до 400 °C"},
      {"tmax above 400 °C", replaced(kValid, "tmax = 155", "tmax = 401"),
       "значение tmax = 401 вне пределов от 50 до 400 °C"},
  };
}

// Each case writes its file into a temporary folder of its own.
class DamagedSeries : public ::testing::TestWithParam<DamageCase> {
 protected:
  test::TempFolder folder;
};

// The values here cannot come from parsing the test files, so any change made by a failed load
// would show.
CoreCatalog previousCatalog() {
  CoreCatalog catalog;
  CoreRecord old;
  old.name = "Old";
  catalog.cores.push_back(old);
  catalog.currentCore = 3;
  catalog.material.ro = 1.5;
  catalog.material.tmaxText = "99";
  return catalog;
}

// The message must start with the header naming "Test cores.txt", contain the case's problem and
// end with the not-loaded line. The cores, currentCore and material must stay as previousCatalog
// built them.
TEST_P(DamagedSeries, LeavesTheCatalogAndNamesTheFile) {
  const DamageCase& c = GetParam();
  folder.write("Test cores.txt", c.bytes);
  CoreCatalog catalog = previousCatalog();

  const auto message = loadSeries(folder.path(), "Test cores", catalog);

  ASSERT_TRUE(message);
  EXPECT_EQ(message->rfind("Файл серии магнитопроводов \"Test cores.txt\" поврежден:\n", 0), 0u)
      << *message;
  EXPECT_NE(message->find(c.problem), std::string::npos) << *message;
  EXPECT_TRUE(message->ends_with(".\nСерия не загружена.")) << *message;
  ASSERT_EQ(coreNames(catalog), std::vector<std::string>{"Old"});
  EXPECT_EQ(catalog.currentCore, 3);
  EXPECT_EQ(catalog.material.ro, 1.5);
  EXPECT_EQ(catalog.material.tmaxText, "99");
}

// The figures of a message with the keys they stand in: every run of digits, capitals and signs
// that holds a digit and does not end a word (the 2 of "мм2" and "mm²" belongs to its unit).
std::multiset<std::string> dataOf(const std::string& message) {
  std::multiset<std::string> data;
  std::string run;
  bool inWord = false;  // the run began right after a letter of either language
  // A run is kept only if it holds a digit and did not begin right after a letter, so words and
  // unit suffixes drop out.
  const auto flush = [&] {
    if (!inWord && run.find_first_of("0123456789") != std::string::npos) data.insert(run);
    run.clear();
  };
  char previous = ' ';
  for (const char c : message) {
    // The cast to unsigned char keeps bytes above 0x7F valid arguments for isdigit, isupper and
    // islower.
    const auto u = static_cast<unsigned char>(c);
    if (std::isdigit(u) || c == '.' || c == '-' || c == '+' || c == 'e' || c == '_' ||
        std::isupper(u)) {
      const auto p = static_cast<unsigned char>(previous);
      // Only the byte before a run's first character decides inWord: a byte of 0x80 or above, or
      // an ASCII lowercase letter. For "B_100 = -40 в строке \"F_100\"" the kept runs are "B_100",
      // "-40" and "F_100". In "Ae = 30 мм2", "Ae" has no digit and the 2 follows a non-ASCII byte,
      // leaving only "30".
      if (run.empty()) inWord = p >= 0x80 || std::islower(p);
      run += c;
    } else {
      flush();
    }
    previous = c;
  }
  flush();
  return data;
}

// Said in English, the damage keeps the file's name and every figure and key the Russian names.
TEST_P(DamagedSeries, IsSaidInEnglishWithTheSameFigures) {
  const DamageCase& c = GetParam();
  folder.write("Test cores.txt", c.bytes);
  CoreCatalog catalog = previousCatalog();
  // The first load fails and so leaves the catalog as built, and the second load reads the same
  // file.
  const auto russian = loadSeries(folder.path(), "Test cores", catalog);
  ASSERT_TRUE(russian);

  const test::InEnglish english;
  // The English message must hold no Cyrillic, carry its own header and ending, and give the same
  // multiset of figures as the Russian one.
  const auto message = loadSeries(folder.path(), "Test cores", catalog);
  ASSERT_TRUE(message);
  EXPECT_FALSE(test::hasCyrillic(*message)) << *message;
  EXPECT_EQ(message->rfind("Core series file \"Test cores.txt\" is damaged:\n", 0), 0u)
      << *message;
  EXPECT_TRUE(message->ends_with(".\nThe series was not loaded.")) << *message;
  EXPECT_EQ(dataOf(*message), dataOf(*russian)) << *message << "\n" << *russian;
}

// Every damage case runs through both DamagedSeries tests.
INSTANTIATE_TEST_SUITE_P(Decisions, DamagedSeries, ::testing::ValuesIn(damageCases()));

// An unterminated last value and a key without '=' make the parse fail even with no cores, unlike
// the table values MaterialWithoutCoresIsNotChecked lets through.
TEST(DamagedSeries, StructuralDamageCountsAlsoWithoutCores) {
  EXPECT_FALSE(parseSeriesFile("[END]\r\n[Others]\r\nro = 7,3").catalog);
  EXPECT_FALSE(parseSeriesFile("[END]\r\n[Others]\r\nro 7,3\r\n").catalog);
}

// ---- The ranges include their bounds ------------------------------------------------------

struct BoundCase {
  const char* what;
  std::string bytes;
};

void PrintTo(const BoundCase& c, std::ostream* os) { *os << c.what; }

// Each case puts values exactly on the bounds the damage messages name. The smallest core keeps
// its ring section (1 − 0.5)/2·0.5 = 0.125 mm² above Ae 0.1. The largest keeps (500 − 10)/2·300 =
// 73500 mm² above Ae 50000.
std::vector<BoundCase> boundCases() {
  return {
      {"smallest core",
       replaced(replaced(replaced(replaced(replaced(replaced(kValid, "OD = 20", "OD = 1"),
                                                    "ID = 10", "ID = 0,5"),
                                           "OH = 7", "OH = 0,5"),
                                  "le = 44", "le = 1"),
                         "Ae = 30", "Ae = 0,1"),
                "AL = 0,1", "AL = 0,0001")},
      {"largest core", replaced(replaced(replaced(replaced(replaced(kValid, "OD = 20", "OD = 500"),
                                                           "OH = 7", "OH = 300"),
                                                  "le = 44", "le = 2000"),
                                         "Ae = 30", "Ae = 50000"),
                                "AL = 0,1", "AL = 100")},
      {"largest table points",
       replaced(replaced(replaced(replaced(replaced(kValid, "H2 = 100", "H2 = 100000"),
                                           "mu_H2 = 0,5\r", "mu_H2 = 0,9\r"),
                                  "F2 = 200", "F2 = 100000"),
                         "mu_F0 = 1\r", "mu_F0 = 10\r"),
                "B3 = 200", "B3 = 5000")},
      {"smallest and largest loss", replaced(replaced(kValid, "B_50 = 10", "B_50 = 0,000001"),
                                             "B_200 = 400", "B_200 = 10000000")},
      {"lowest constants",
       replaced(replaced(replaced(kValid, "ro = 7,3", "ro = 1"), "Hmax = 150", "Hmax = 1"),
                "tmax = 155", "tmax = 50")},
      {"highest constants",
       replaced(replaced(replaced(kValid, "ro = 7,3", "ro = 20"), "Hmax = 150", "Hmax = 100000"),
                "tmax = 155", "tmax = 400")},
  };
}

class SeriesBounds : public ::testing::TestWithParam<BoundCase> {};

// A bound value must load; on failure the reader's problem text is printed.
TEST_P(SeriesBounds, LoadAValueOnTheBound) {
  const SeriesParse parsed = parseSeriesFile(GetParam().bytes);
  EXPECT_TRUE(parsed.catalog) << parsed.problem;
}

INSTANTIATE_TEST_SUITE_P(Ranges, SeriesBounds, ::testing::ValuesIn(boundCases()));

// ---- Loss rows that do not ascend ----------------------------------------------------------

const std::string kFieldTable =
    "[END]\r\n[H, Oersteads]\r\nH0 = 0\r\nH1 = 10\r\nH2 = 100\r\n"
    "mu_H0 = 1\r\nmu_H1 = 0,9\r\nmu_H2 = 0,5\r\n";
const std::string kFluxDensities = "[Flux density]\r\nB1 = 50\r\nB2 = 100\r\nB3 = 200\r\n";
const std::string kConstants = "[Others]\r\nro = 7,3\r\nHmax = 150\r\ntmax = 155\r\n";

// The permeability frequencies 10, 100, 200 kHz stand before the loss table's own 25, 50, 75:
// the loss rows take 100 and 200 from the first block, and the row that block lacks, 75, from
// the second. No row "F_100" or "F_200" exists, so those rows have no loss data.
const std::string kPermeabilityFrequenciesFirst =
    section({"KVA"}) + kFieldTable +
    "[Frequencies, kHz]\r\nF0 = 10\r\nF1 = 100\r\nF2 = 200\r\n"
    "[Relative mu vs H]\r\nmu_F0 = 1\r\nmu_F1 = 0,98\r\nmu_F2 = 0,95\r\n" +
    kFluxDensities + "[Frequencies]\r\nF1 = 25\r\nF2 = 50\r\nF3 = 75\r\n" +
    "[F_25]\r\nB_50 = 1\r\nB_100 = 4\r\nB_200 = 16\r\n"
    "[F_50]\r\nB_50 = 2\r\nB_100 = 8\r\nB_200 = 32\r\n"
    "[F_75]\r\nB_50 = 3\r\nB_100 = 12\r\nB_200 = 48\r\n" +
    kConstants;

TEST(SeriesFile, LossRowsTakeTheFirstFrequencyBlockAndGoOnInTheSecond) {
  const SeriesParse parsed = parseSeriesFile(kPermeabilityFrequenciesFirst);
  ASSERT_TRUE(parsed.catalog) << parsed.problem;
  const MaterialData& m = parsed.catalog->material;
  // lastF counts only the three points of "Frequencies, kHz".
  EXPECT_EQ(m.lastF, 2);
  EXPECT_DOUBLE_EQ(m.loss[1][0], 100);
  EXPECT_DOUBLE_EQ(m.loss[2][0], 200);
  EXPECT_DOUBLE_EQ(m.loss[3][0], 75);
  for (int j = 1; j <= 3; ++j) {
    EXPECT_EQ(m.loss[1][j], 0) << j;
    EXPECT_EQ(m.loss[2][j], 0) << j;
  }
  // Row 3 reads the F_75 section, where B_100 = 12 sits in column 2.
  EXPECT_DOUBLE_EQ(m.loss[3][2], 12);
  // The lookup reads rows 1 and 2 only: no loss data at any frequency.
  for (double F : {50.0, 150.0, 400.0}) EXPECT_FALSE(specificCoreLoss(m, F, 0.1)) << F;
}

// The loss table's own frequencies 100 and 200 kHz come first; the third row takes the third
// permeability frequency (150 or 200 kHz), a step back. The cells follow
// P = 20·(F/100 kHz)·(B/0.1 T)² W/kg, so any two rows give that law back.
std::string lossFrequenciesFirst(const std::string& thirdFrequency) {
  // The "Frequencies" block comes first, so loss rows 1 and 2 read F_100 and F_200. Row 3 takes F3
  // of "Frequencies, kHz", given as thirdFrequency, and reads F_150 only when that text is "150".
  return section({"KVA"}) + kFieldTable + kFluxDensities +
         "[Frequencies]\r\nF1 = 100\r\nF2 = 200\r\n"
         "[F_100]\r\nB_50 = 5\r\nB_100 = 20\r\nB_200 = 80\r\n"
         "[F_200]\r\nB_50 = 10\r\nB_100 = 40\r\nB_200 = 160\r\n"
         "[F_150]\r\nB_50 = 7,5\r\nB_100 = 30\r\nB_200 = 120\r\n"
         "[Frequencies, kHz]\r\nF0 = 10\r\nF1 = 20\r\nF2 = 50\r\nF3 = " +
         thirdFrequency +
         "\r\n[Relative mu vs H]\r\nmu_F0 = 1\r\nmu_F1 = 1\r\nmu_F2 = 1\r\nmu_F3 = 1\r\n" +
         kConstants;
}

TEST(SeriesFile, LossRowsThatStepBackGiveTheInterpolationOfTheirSegment) {
  const SeriesParse parsed = parseSeriesFile(lossFrequenciesFirst("150"));
  ASSERT_TRUE(parsed.catalog) << parsed.problem;
  const MaterialData& m = parsed.catalog->material;
  // lastF 3 means four permeability points, so loss row 3 exists. At 120 kHz and 0.1 T, rows 100
  // and 200 interpolate as 20 + (120 − 100)/100·(40 − 20) = 24.
  ASSERT_EQ(m.lastF, 3);
  EXPECT_DOUBLE_EQ(m.loss[3][0], 150);
  // 120 kHz lies in rows 100..200; 300 kHz is beyond row 2 and row 3, so rows 200 and 150
  // extend: both give 20·F/100 at 0.1 T.
  EXPECT_NEAR(*specificCoreLoss(m, 120, 0.1), 24, 1e-9);
  // Extending the 200 and 150 kHz rows: 40 + (300 − 200)/(150 − 200)·(30 − 40) = 60 at 0.1 T, and
  // 160 + (−2)·(120 − 160) = 240 at 0.2 T.
  EXPECT_NEAR(*specificCoreLoss(m, 300, 0.1), 60, 1e-9);
  EXPECT_NEAR(*specificCoreLoss(m, 300, 0.2), 240, 1e-9);
}

TEST(SeriesFile, LossRowsOfOneFrequencyGiveNoLossDataBetweenThem) {
  // Rows 2 and 3 are both 200 kHz: the interpolation between them would divide by zero.
  const SeriesParse parsed = parseSeriesFile(lossFrequenciesFirst("200"));
  ASSERT_TRUE(parsed.catalog) << parsed.problem;
  const MaterialData& m = parsed.catalog->material;
  // Past row 2 only the segment between the two 200 kHz rows could extend, and that lookup returns
  // no value.
  EXPECT_FALSE(specificCoreLoss(m, 300, 0.1));
  EXPECT_NEAR(*specificCoreLoss(m, 120, 0.1), 24, 1e-9);  // rows 1 and 2 are sound
}

// ---- Loading from the folder ---------------------------------------------------------------

class LoadSeries : public ::testing::Test {
 protected:
  test::TempFolder folder;
};

TEST_F(LoadSeries, ReplacesTheCatalogButNotTheCurrentCore) {
  folder.write("KVZN-TH cores.txt", validSeries());
  CoreCatalog catalog = previousCatalog();

  // A successful load returns no message.
  EXPECT_EQ(loadSeries(folder.path(), "KVZN-TH cores", catalog), std::nullopt);

  EXPECT_EQ(coreNames(catalog),
            (std::vector<std::string>{"KVZN1000-TH", "Кольцо-15", "KVZN2000-TH"}));
  EXPECT_EQ(catalog.material.tmaxText, "155");
  EXPECT_EQ(catalog.currentCore, 3);  // the caller chooses it after the load
}

// An empty series is valid, so it replaces the old catalog and ro falls back to 0.
TEST_F(LoadSeries, EmptyFileLoadsAnEmptyCatalog) {
  folder.write("Empty.txt", "");
  CoreCatalog catalog = previousCatalog();
  EXPECT_EQ(loadSeries(folder.path(), "Empty", catalog), std::nullopt);
  EXPECT_TRUE(catalog.empty());
  EXPECT_EQ(catalog.material.ro, 0);
}

// The series name is passed without its extension, and the message adds ".txt".
TEST_F(LoadSeries, MissingFileLeavesTheCatalog) {
  CoreCatalog catalog = previousCatalog();
  EXPECT_EQ(loadSeries(folder.path(), "Серия", catalog),
            "Не найден файл серии магнитопроводов \"Серия.txt\".\nСерия не загружена.");
  EXPECT_EQ(coreNames(catalog), std::vector<std::string>{"Old"});
}

// The spaces pad the file after its last line end. A file of kSeriesFileLimit − 1 bytes still
// loads, while one of exactly kSeriesFileLimit bytes is refused before parsing and leaves the
// catalog.
TEST_F(LoadSeries, RefusesAFileOfTheLimit) {
  std::string bytes = validSeries();
  folder.write("Just below.txt", bytes + std::string(kSeriesFileLimit - 1 - bytes.size(), ' '));
  folder.write("Too large.txt", bytes + std::string(kSeriesFileLimit - bytes.size(), ' '));
  CoreCatalog catalog = previousCatalog();

  EXPECT_EQ(loadSeries(folder.path(), "Too large", catalog),
            "Файл серии магнитопроводов \"Too large.txt\" слишком велик (100000 байт и более).\n"
            "Серия не загружена.");
  EXPECT_EQ(coreNames(catalog), std::vector<std::string>{"Old"});

  EXPECT_EQ(loadSeries(folder.path(), "Just below", catalog), std::nullopt);
  EXPECT_EQ(catalog.cores.size(), 3u);
}

// After both the missing and the oversized file, the catalog still holds only "Old".
TEST_F(LoadSeries, AMissingOrTooLargeFileIsSaidInEnglish) {
  const std::string bytes = validSeries();
  folder.write("Too large.txt", bytes + std::string(kSeriesFileLimit - bytes.size(), ' '));
  CoreCatalog catalog = previousCatalog();
  const test::InEnglish english;
  EXPECT_EQ(loadSeries(folder.path(), "KVZX cores", catalog),
            "Core series file \"KVZX cores.txt\" not found.\nThe series was not loaded.");
  EXPECT_EQ(loadSeries(folder.path(), "Too large", catalog),
            "Core series file \"Too large.txt\" is too large (100000 bytes or more).\n"
            "The series was not loaded.");
  EXPECT_EQ(coreNames(catalog), std::vector<std::string>{"Old"});
}

}  // namespace
}  // namespace impulsor
