#include "design_file.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <optional>
#include <random>
#include <vector>

#include "temp_folder.h"
#include "text_file.h"

namespace impulsor {
namespace {

// The file of the default inputs, line by line.
const std::string kDefaultFile =
    "[INI_DATA]\r\n"
    "series\t= KVZN-TH cores\r\n"
    "core\t= KVZN1845-TH\r\n"
    "Umin\t= 200\r\n"
    "Unom\t= 300\r\n"
    "Umax\t= 350\r\n"
    "setevoe\t= 0\r\n"
    "F\t= 100\r\n"
    "Umirror\t= 120\r\n"
    "Utrmax\t= 600\r\n"
    "j\t= 5\r\n"
    "Rds\t= 3\r\n"
    "Unas\t= 1\r\n"
    "rds\t= 1\r\n"
    "Iccm\t= 60\r\n"
    "ko\t= 0.4\r\n"
    "stek\t= 1\r\n"
    "tamax\t= 55\r\n"
    "tdmax\t= 125\r\n"
    "Racdc\t= 1,1\r\n"
    "pri_sec\t= 0\r\n"
    "U21\t= 12\r\n"
    "U22\t= \r\n"
    "U23\t= \r\n"
    "I21\t= 2\r\n"
    "I22\t= \r\n"
    "I23\t= \r\n"
    "Ud1\t= 0,6\r\n"
    "Ud2\t= \r\n"
    "Ud3\t= \r\n"
    "w11\t= 247\r\n"
    "d11\t= 0,25\r\n"
    "d21\t= 0,475\r\n"
    "d22\t= \r\n"
    "d23\t= \r\n"
    "n11\t= 1\r\n"
    "n21\t= 3\r\n"
    "n22\t= \r\n"
    "n23\t= \r\n";

// What a file read back holds for the defaults: the decimal commas have become points.
DesignInputs defaultsAsRead() {
  DesignInputs expected;
  expected.Racdc = "1.1";
  expected.Ud1 = "0.6";
  expected.d11 = "0.25";
  expected.d21 = "0.475";
  return expected;
}

// A record with every text empty and every selector 0: what a file without keys gives.
DesignInputs emptyInputs() {
  DesignInputs inputs;
  for (const InputKey& key : kInputKeys) {
    if (key.text) inputs.*key.text = "";
    if (key.number) inputs.*key.number = 0;
  }
  return inputs;
}

TEST(DesignFileBytes, DefaultsGiveTheSectionAndThe38KeyLines) {
  EXPECT_EQ(designFileBytes(DesignInputs{}), kDefaultFile);
}

TEST(DesignFileBytes, TextsAreWrittenInWindows1251) {
  DesignInputs inputs;
  inputs.series = "Серия";
  inputs.core = "Кольцо-15";
  const std::string bytes = designFileBytes(inputs);
  EXPECT_NE(bytes.find("series\t= \xD1\xE5\xF0\xE8\xFF\r\n"), std::string::npos);
  EXPECT_NE(bytes.find("core\t= \xCA\xEE\xEB\xFC\xF6\xEE-15\r\n"), std::string::npos);
}

TEST(ParseDesignFile, DefaultFileReadsAsTheDefaultsWithPoints) {
  const DesignFileRead read = parseDesignFile(kDefaultFile, "a.sav");
  ASSERT_EQ(read.status, DesignFileStatus::Ok) << read.message;
  EXPECT_EQ(read.inputs, defaultsAsRead());
}

struct MissingKeysCase {
  const char* what;
  std::string bytes;
};

void PrintTo(const MissingKeysCase& c, std::ostream* os) { *os << c.what; }

class FileWithoutKeys : public ::testing::TestWithParam<MissingKeysCase> {};

TEST_P(FileWithoutKeys, EmptiesEveryTextAndZeroesEverySelector) {
  const DesignFileRead read = parseDesignFile(GetParam().bytes, "a.sav");
  ASSERT_EQ(read.status, DesignFileStatus::Ok) << read.message;
  EXPECT_EQ(read.inputs, emptyInputs());
}

INSTANTIATE_TEST_SUITE_P(Files, FileWithoutKeys,
                         ::testing::Values(MissingKeysCase{"section only", "[INI_DATA]\r\n"},
                                           MissingKeysCase{"section name only", "INI_DATA"}));

// Without the section it is no design file: loading it would empty every input.
class FileWithoutSection : public ::testing::TestWithParam<MissingKeysCase> {};

TEST_P(FileWithoutSection, IsRefusedAsNoDesignFile) {
  const DesignFileRead read = parseDesignFile(GetParam().bytes, "a.sav");
  EXPECT_EQ(read.status, DesignFileStatus::Damaged);
  EXPECT_EQ(read.message,
            "Файл \"a.sav\" не является файлом расчета:\nв нем нет раздела [INI_DATA].\n"
            "Данные не загружены.");
}

INSTANTIATE_TEST_SUITE_P(Files, FileWithoutSection,
                         ::testing::Values(MissingKeysCase{"empty file", ""},
                                           // The keys count only after the section name.
                                           MissingKeysCase{"no section", kDefaultFile.substr(12)},
                                           MissingKeysCase{"other section",
                                                           "[DATA]\r\nUmin\t= 200\r\n"}));

TEST(ParseDesignFile, MissingLineEmptiesOnlyItsField) {
  std::string bytes = kDefaultFile;
  bytes.erase(bytes.find("U21\t= 12\r\n"), 10);
  bytes.erase(bytes.find("rds\t= 1\r\n"), 9);
  const DesignFileRead read = parseDesignFile(bytes, "a.sav");
  ASSERT_EQ(read.status, DesignFileStatus::Ok) << read.message;
  DesignInputs expected = defaultsAsRead();
  expected.U21 = "";
  expected.rds = 0;
  EXPECT_EQ(read.inputs, expected);
}

TEST(ParseDesignFile, ValuesAreTrimmedOfSpacesButNotTabs) {
  const DesignFileRead read =
      parseDesignFile("[INI_DATA]\r\nUmin\t=   230  \r\nF\t= 66\t\r\nsetevoe\t=  1 \r\n", "a.sav");
  ASSERT_EQ(read.status, DesignFileStatus::Ok) << read.message;
  EXPECT_EQ(read.inputs.Umin, "230");
  EXPECT_EQ(read.inputs.F, "66\t");
  EXPECT_EQ(read.inputs.setevoe, 1);
}

// The selectors choose between two radio buttons or the winding-order list's entries: their
// leading integer is read, an empty value is the first choice, anything else is a damaged file.
TEST(ParseDesignFile, SelectorsTakeTheLeadingInteger) {
  const DesignFileRead read =
      parseDesignFile("[INI_DATA]\r\nsetevoe\t= 1x\r\nrds\t= \r\npri_sec\t= +1\r\n", "a.sav");
  ASSERT_EQ(read.status, DesignFileStatus::Ok) << read.message;
  EXPECT_EQ(read.inputs.setevoe, 1);
  EXPECT_EQ(read.inputs.rds, 0);
  EXPECT_EQ(read.inputs.pri_sec, 1);
  // The winding order has a third entry, and no fourth.
  EXPECT_EQ(parseDesignFile("[INI_DATA]\r\npri_sec\t= 2\r\n", "a.sav").inputs.pri_sec, 2);
  EXPECT_EQ(parseDesignFile("[INI_DATA]\r\npri_sec\t= 3\r\n", "a.sav").status,
            DesignFileStatus::Damaged);
  EXPECT_EQ(parseDesignFile("[INI_DATA]\r\nsetevoe\t= 2\r\n", "a.sav").status,
            DesignFileStatus::Damaged);
}

struct DamagedCase {
  const char* what;
  std::string bytes;
  std::string problem;
};

void PrintTo(const DamagedCase& c, std::ostream* os) { *os << c.what; }

class DamagedDesignFile : public ::testing::TestWithParam<DamagedCase> {};

TEST_P(DamagedDesignFile, CommitsNothingAndNamesTheFile) {
  const DesignFileRead read = parseDesignFile(GetParam().bytes, "Мой проект.sav");
  EXPECT_EQ(read.status, DesignFileStatus::Damaged);
  EXPECT_EQ(read.message, "Файл \"Мой проект.sav\" поврежден:\n" + GetParam().problem +
                              ".\nДанные не загружены.");
}

INSTANTIATE_TEST_SUITE_P(
    Files, DamagedDesignFile,
    ::testing::Values(DamagedCase{"last line without its line end",
                                  kDefaultFile.substr(0, kDefaultFile.size() - 2),
                                  "значение ключа n23 не завершено переводом строки"},
                      DamagedCase{"key without '='", "[INI_DATA]\r\nUmin 200\r\n",
                                  "после ключа Umin нет знака \"=\""},
                      DamagedCase{"supply mode 2", "[INI_DATA]\r\nsetevoe\t= 2\r\n",
                                  "значение ключа setevoe должно быть 0 или 1, а не \"2\""},
                      DamagedCase{"transistor kind as a word", "[INI_DATA]\r\nrds\t= abc\r\n",
                                  "значение ключа rds должно быть 0 или 1, а не \"abc\""},
                      DamagedCase{"winding order -2", "[INI_DATA]\r\npri_sec\t= -2\r\n",
                                  "значение ключа pri_sec должно быть 0, 1 или 2, а не \"-2\""},
                      DamagedCase{"a value longer than an input holds",
                                  "[INI_DATA]\r\nUmirror\t= " + std::string(201, '1') + "\r\n",
                                  "значение ключа Umirror длиннее 200 символов"}));

// Editors on this platform end lines with LF alone; such a file reads as its CR LF original.
TEST(ParseDesignFile, LineFeedsAloneEndValuesAsCarriageReturnsDo) {
  std::string lineFeeds = kDefaultFile;
  for (auto at = lineFeeds.find("\r\n"); at != std::string::npos; at = lineFeeds.find("\r\n", at))
    lineFeeds.erase(at, 1);
  const DesignFileRead read = parseDesignFile(lineFeeds, "a.sav");
  ASSERT_EQ(read.status, DesignFileStatus::Ok) << read.message;
  EXPECT_EQ(read.inputs, defaultsAsRead());
}

// A key is read from the line that begins with it, even where the plain search from the section
// would meet it first inside an earlier value.
TEST(ParseDesignFile, KeyIsReadFromItsOwnLine) {
  DesignInputs inputs;
  inputs.series = "KVZF-TH cores";  // holds the key F
  inputs.core = "KVZF1830-TH";
  inputs.Umin = "Unom= 7";  // holds another key and an equals sign
  const DesignFileRead read = parseDesignFile(designFileBytes(inputs), "a.sav");
  ASSERT_EQ(read.status, DesignFileStatus::Ok) << read.message;
  EXPECT_EQ(read.inputs.F, "100");
  EXPECT_EQ(read.inputs.Unom, "300");
  EXPECT_EQ(read.inputs.Umin, "Unom= 7");
  // A file laid out by hand without its keys at line starts is still read by the plain search.
  const DesignFileRead handMade = parseDesignFile("[INI_DATA] F = 66\r\n", "a.sav");
  ASSERT_EQ(handMade.status, DesignFileStatus::Ok) << handMade.message;
  EXPECT_EQ(handMade.inputs.F, "66");
}

TEST(DefaultDesignFileName, DefaultInputs) {
  EXPECT_EQ(defaultDesignFileName(DesignInputs{}), "KVZN1845-TH100kHz, 200V, (120V), 12Vx2A.sav");
}

struct NameCase {
  const char* what;
  std::string U22, I22, I21, F;
  std::string expected;
};

void PrintTo(const NameCase& c, std::ostream* os) { *os << c.what; }

class ProposedName : public ::testing::TestWithParam<NameCase> {};

TEST_P(ProposedName, NamesCoreSupplyAndOutputs) {
  const NameCase& c = GetParam();
  DesignInputs inputs;
  inputs.U22 = c.U22;
  inputs.I22 = c.I22;
  inputs.I21 = c.I21;
  inputs.F = c.F;
  EXPECT_EQ(defaultDesignFileName(inputs), c.expected);
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, ProposedName,
    ::testing::Values(NameCase{"second output", "5", "0.5", "2", "100",
                               "KVZN1845-TH100kHz, 200V, (120V), 12Vx2A, 5Vx0,5A.sav"},
                      NameCase{"current with a comma", "", "", "2,5", "100",
                               "KVZN1845-TH100kHz, 200V, (120V), 12Vx2,5A.sav"},
                      NameCase{"current with a point", "", "", "2.5", "100",
                               "KVZN1845-TH100kHz, 200V, (120V), 12Vx2,5A.sav"},
                      NameCase{"fractional frequency", "", "", "2", "66.7",
                               "KVZN1845-TH66,7kHz, 200V, (120V), 12Vx2A.sav"}));

TEST(DefaultDesignFileName, OutputWithoutVoltageIsLeftOut) {
  DesignInputs inputs;
  inputs.U21 = "";
  inputs.U23 = "3.3";
  inputs.I23 = "1";
  EXPECT_EQ(defaultDesignFileName(inputs), "KVZN1845-TH100kHz, 200V, (120V), 3,3Vx1A.sav");
}

TEST(WithSavExtension, AppendsOnlyWhenSavOccursNowhere) {
  EXPECT_EQ(withSavExtension("abc"), "abc.sav");
  EXPECT_EQ(withSavExtension("abc.sav"), "abc.sav");
  EXPECT_EQ(withSavExtension("abc.sav.bak"), "abc.sav.bak");
  EXPECT_EQ(withSavExtension("abc.SAV"), "abc.SAV.sav");
}

// ---- On disk -------------------------------------------------------------------------------

class DesignFileOnDisk : public ::testing::Test {
 protected:
  test::TempFolder folder;
};

TEST_F(DesignFileOnDisk, WrittenAndReadBackGivesTheSameInputsWithPoints) {
  DesignInputs inputs;
  inputs.series = "Кольца МП";
  inputs.core = "Кольцо-15";
  inputs.setevoe = 1;
  inputs.rds = 0;
  inputs.pri_sec = kPrimaryInHalves;  // the last entry of the list, beyond the radios' 0 and 1
  inputs.U22 = "5";
  inputs.I22 = "0,5";
  const auto file = folder.path() / kSettingsFileName;

  ASSERT_EQ(writeDesignFile(file, inputs), std::nullopt);
  const DesignFileRead read = readDesignFile(file);

  ASSERT_EQ(read.status, DesignFileStatus::Ok) << read.message;
  DesignInputs expected = inputs;
  expected.Racdc = "1.1";
  expected.Ud1 = "0.6";
  expected.d11 = "0.25";
  expected.d21 = "0.475";
  expected.I22 = "0.5";
  EXPECT_EQ(read.inputs, expected);
}

TEST_F(DesignFileOnDisk, WritingReplacesTheOldFileAndLeavesNothingElse) {
  const auto file = folder.write("a.sav", "old contents");
  ASSERT_EQ(writeDesignFile(file, DesignInputs{}), std::nullopt);
  EXPECT_EQ(test::readAll(file), kDefaultFile);
  EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder.path()),
                          std::filesystem::directory_iterator()),
            1);
}

TEST_F(DesignFileOnDisk, FailedWriteLeavesTheOldFile) {
  const auto file = folder.write("a.sav", "old contents");
  // The file beside it that the new contents go to first cannot be created.
  std::filesystem::create_directory(folder.path() / "a.sav.tmp");

  const auto message = writeDesignFile(file, DesignInputs{});

  ASSERT_TRUE(message);
  EXPECT_EQ(message->rfind("Не удалось сохранить файл \"a.sav\":\n", 0), 0u) << *message;
  EXPECT_GT(message->size(), std::string("Не удалось сохранить файл \"a.sav\":\n").size());
  EXPECT_EQ(test::readAll(file), "old contents");
}

// A link left under the temporary name is not followed: the file it points to stays as it was,
// and so does the design file.
TEST_F(DesignFileOnDisk, ALinkUnderTheTemporaryNameIsNotFollowed) {
  const auto file = folder.write("a.sav", "old contents");
  const auto elsewhere = folder.write("elsewhere.txt", "someone else's");
  std::filesystem::create_symlink(elsewhere, folder.path() / "a.sav.tmp");

  EXPECT_TRUE(writeDesignFile(file, DesignInputs{}).has_value());
  EXPECT_EQ(test::readAll(elsewhere), "someone else's");
  EXPECT_EQ(test::readAll(file), "old contents");
}

TEST_F(DesignFileOnDisk, WriteToAFolderPathFails) {
  std::filesystem::create_directory(folder.path() / "b.sav");
  const auto message = writeDesignFile(folder.path() / "b.sav", DesignInputs{});
  ASSERT_TRUE(message);
  EXPECT_EQ(message->rfind("Не удалось сохранить файл \"b.sav\":\n", 0), 0u) << *message;
  EXPECT_TRUE(std::filesystem::is_directory(folder.path() / "b.sav"));
  EXPECT_FALSE(std::filesystem::exists(folder.path() / "b.sav.tmp"));
}

TEST_F(DesignFileOnDisk, WriteIntoAMissingFolderFails) {
  const auto file = folder.path() / "missing" / "c.sav";
  const auto message = writeDesignFile(file, DesignInputs{});
  ASSERT_TRUE(message);
  EXPECT_EQ(message->rfind("Не удалось сохранить файл \"c.sav\":\n", 0), 0u) << *message;
  EXPECT_FALSE(std::filesystem::exists(file));
}

TEST_F(DesignFileOnDisk, MissingFileCannotBeOpened) {
  const DesignFileRead read = readDesignFile(folder.path() / "нет.sav");
  EXPECT_EQ(read.status, DesignFileStatus::CannotOpen);
  EXPECT_EQ(read.message, "Не удалось открыть файл \"нет.sav\".");
}

TEST_F(DesignFileOnDisk, FilesOf10000BytesOrMoreAreRefused) {
  // Lines after the keys are ignored, so padding keeps the file readable.
  const std::string padding = "; comment\r\n";
  std::string bytes = kDefaultFile;
  while (bytes.size() + padding.size() < kDesignFileLimit) bytes += padding;
  bytes.resize(kDesignFileLimit - 1, ' ');

  const DesignFileRead below = readDesignFile(folder.write("below.sav", bytes));
  EXPECT_EQ(below.status, DesignFileStatus::Ok) << below.message;
  EXPECT_EQ(below.inputs, defaultsAsRead());

  const DesignFileRead limit = readDesignFile(folder.write("limit.sav", bytes + " "));
  EXPECT_EQ(limit.status, DesignFileStatus::TooLarge);
  EXPECT_EQ(limit.message,
            "Файл \"limit.sav\" слишком велик (10000 байт и более).\nДанные не загружены.");
}

TEST_F(DesignFileOnDisk, DamagedFileIsReportedWithItsName) {
  const DesignFileRead read =
      readDesignFile(folder.write("d.sav", kDefaultFile.substr(0, kDefaultFile.size() - 2)));
  EXPECT_EQ(read.status, DesignFileStatus::Damaged);
  EXPECT_EQ(read.message.rfind("Файл \"d.sav\" поврежден:\n", 0), 0u) << read.message;
}

// Whatever the program writes it reads back: random inputs of every kind a user can type
// (keys, equals signs, brackets, the section name, commas, spaces, Cyrillic, up to the longest
// text an input holds) come back as written, but for the two changes the format has always
// made: decimal commas read as points and spaces around a value are dropped.
TEST_F(DesignFileOnDisk, AnythingTypedReadsBackAsWritten) {
  const std::vector<std::string> pieces = {
      "0", "1", "2", "9", ".", ",", " ", "=", "= ", "[", "]", "INI_DATA", "[INI_DATA]", "F",
      "Umin", "core", "rds", "Rds", "n23", "e", "-", "+", "?", "В", "кГц", "Ом", "ё", "№", "µ",
      "°", "KVZF", "=\"\""};
  std::mt19937 rng(20261212);
  auto randomText = [&] {
    std::string text;
    const auto length = std::uniform_int_distribution<std::size_t>(0, 40)(rng);
    for (std::size_t i = 0; i < length; ++i)
      text += pieces[std::uniform_int_distribution<std::size_t>(0, pieces.size() - 1)(rng)];
    // Trim to the longest text an input holds, counted in characters.
    while (inputTextProblem(text) == InputTextProblem::TooLong) {
      do text.pop_back();
      while (!text.empty() && (static_cast<unsigned char>(text.back()) & 0xC0) == 0x80);
      text.pop_back();
    }
    return text;
  };
  auto asRead = [](std::string text) {
    std::replace(text.begin(), text.end(), ',', '.');
    const auto first = text.find_first_not_of(' ');
    if (first == std::string::npos) return std::string();
    return text.substr(first, text.find_last_not_of(' ') - first + 1);
  };
  const auto file = folder.path() / "x.sav";
  for (int round = 0; round < 300; ++round) {
    DesignInputs inputs, expected;
    for (const InputKey& key : kInputKeys) {
      if (key.number) {
        inputs.*key.number = expected.*key.number =
            std::uniform_int_distribution<int>(0, 1)(rng);
        continue;
      }
      std::string text = randomText();
      if (key.name == "Umirror" && round % 10 == 0)
        text = std::string(kMaxInputTextLength, '9');  // the longest value, with others
      ASSERT_EQ(inputTextProblem(text), InputTextProblem::None) << text;
      inputs.*key.text = text;
      expected.*key.text = asRead(text);
    }
    ASSERT_EQ(writeDesignFile(file, inputs), std::nullopt);
    const DesignFileRead read = readDesignFile(file);
    ASSERT_EQ(read.status, DesignFileStatus::Ok) << read.message;
    ASSERT_EQ(read.inputs, expected) << designFileBytes(inputs);
  }
}

// Texts the file could not give back are not written, and the old file stays.
TEST_F(DesignFileOnDisk, TextsThatWouldNotReadBackAreNotWritten) {
  const auto file = folder.path() / "x.sav";
  ASSERT_EQ(writeDesignFile(file, DesignInputs{}), std::nullopt);
  struct Case {
    const char* key;
    std::string text;
    const char* reason;
  };
  for (const Case& c : {Case{"Umin", "200\r\nUnom\t= 7", "значение поля Umin содержит перевод строки"},
                        Case{"series", std::string(201, 'A'), "значение поля series длиннее 200 символов"},
                        Case{"core", "Кольцо ✓", "значение поля core содержит знаки, которых нет в "
                                                 "кодировке Windows-1251"}}) {
    DesignInputs inputs;
    inputs.*(findInputKey(c.key)->text) = c.text;
    EXPECT_EQ(writeDesignFile(file, inputs),
              std::string("Не удалось сохранить файл \"x.sav\":\n") + c.reason + ".");
    EXPECT_EQ(readDesignFile(file).inputs, defaultsAsRead());
  }
}

// ---- The settings file -----------------------------------------------------------------------

// A settings file of the default check settings is byte for byte the file every earlier version
// wrote; a changed capacitance adds one line after the 38 key lines.
TEST(SettingsFileBytes, DefaultsAreTheDesignFileAndAChangeAddsOneLineAtTheEnd) {
  EXPECT_EQ(settingsFileBytes(DesignInputs{}, CheckSettings{}), kDefaultFile);
  EXPECT_EQ(settingsFileBytes(DesignInputs{}, CheckSettings{220}),
            kDefaultFile + "Cnode\t= 220\r\n");
  EXPECT_EQ(settingsFileBytes(DesignInputs{}, CheckSettings{47.5}),
            kDefaultFile + "Cnode\t= 47.5\r\n");
}

// The winding instructions' settings follow the capacitance in the order of kSettingKeys, each
// written only when it differs from its default, and read back; a value out of its range or not
// a number leaves the default.
TEST(SettingsFileBytes, LeadsAndTapeFollowTheCapacitanceAndReadBack) {
  CheckSettings settings;
  settings.leadLength_mm = 80;
  settings.tape_mm = 0.1;
  const std::string bytes = settingsFileBytes(DesignInputs{}, settings);
  EXPECT_EQ(bytes, kDefaultFile + "Lead\t= 80\r\nTape\t= 0.1\r\n");
  EXPECT_EQ(parseSettingsFile(bytes, "Impulsor.ini").check, settings);
  settings.nodeCapacitance_pF = 220;
  settings.tape_mm = kDefaultTape_mm;
  EXPECT_EQ(settingsFileBytes(DesignInputs{}, settings),
            kDefaultFile + "Cnode\t= 220\r\nLead\t= 80\r\n");
  for (const char* line : {"Lead\t= -1\r\n", "Lead\t= 1000.5\r\n", "Lead\t= abc\r\n",
                           "Tape\t= 1.01\r\n", "Tape\t= nan\r\n"}) {
    SCOPED_TRACE(line);
    EXPECT_EQ(parseSettingsFile(kDefaultFile + line, "Impulsor.ini").check, CheckSettings{});
  }
}

struct CapacitanceCase {
  std::string text;                // as the file, the command line or the window has it
  std::optional<double> expected;  // pF; nullopt: not taken
};

void PrintTo(const CapacitanceCase& c, std::ostream* os) { *os << '"' << c.text << '"'; }

class NodeCapacitanceText : public ::testing::TestWithParam<CapacitanceCase> {};

TEST_P(NodeCapacitanceText, IsANumberWithinTheRangeOrNothing) {
  EXPECT_EQ(nodeCapacitanceFromText(GetParam().text), GetParam().expected);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, NodeCapacitanceText,
    ::testing::Values(CapacitanceCase{"220", 220}, CapacitanceCase{"47,5", 47.5},
                      CapacitanceCase{" 33.3 ", 33.3}, CapacitanceCase{"2.2e2", 220},
                      CapacitanceCase{"+68", 68},
                      // The range's ends are taken, the numbers just past them are not.
                      CapacitanceCase{"1", 1}, CapacitanceCase{"100000", 100000},
                      CapacitanceCase{"0.999", std::nullopt},
                      CapacitanceCase{"100000.01", std::nullopt},
                      CapacitanceCase{"0", std::nullopt}, CapacitanceCase{"-220", std::nullopt},
                      CapacitanceCase{"1e9", std::nullopt}, CapacitanceCase{"", std::nullopt},
                      CapacitanceCase{"abc", std::nullopt}, CapacitanceCase{"220 пФ", std::nullopt},
                      CapacitanceCase{"220\t", std::nullopt}, CapacitanceCase{"nan", std::nullopt},
                      CapacitanceCase{"inf", std::nullopt}, CapacitanceCase{"0x100", std::nullopt},
                      CapacitanceCase{"1,000.5", std::nullopt}));

TEST(NodeCapacitanceWritten, IsTheShortestTextThatReadsBack) {
  for (const double pF : {1.0, 47.5, 100.0, 220.0, 1.0 / 3 * 1000, 99999.99, 100000.0}) {
    SCOPED_TRACE(pF);
    EXPECT_EQ(nodeCapacitanceFromText(nodeCapacitanceText(pF)), pF);
  }
  EXPECT_EQ(nodeCapacitanceText(100000), "100000");
  EXPECT_EQ(nodeCapacitanceText(47.5), "47.5");
}

// A setting that cannot be taken leaves the default and the rest of the file as it is read.
class BadNodeCapacitanceLine : public ::testing::TestWithParam<MissingKeysCase> {};

TEST_P(BadNodeCapacitanceLine, GivesTheDefaultAndTheInputsAllTheSame) {
  const SettingsFileRead read = parseSettingsFile(kDefaultFile + GetParam().bytes, "Impulsor.ini");
  ASSERT_EQ(read.design.status, DesignFileStatus::Ok) << read.design.message;
  EXPECT_EQ(read.design.inputs, defaultsAsRead());
  EXPECT_EQ(read.check.nodeCapacitance_pF, kDefaultNodeCapacitance_pF);
}

INSTANTIATE_TEST_SUITE_P(
    Lines, BadNodeCapacitanceLine,
    ::testing::Values(MissingKeysCase{"no line", ""}, MissingKeysCase{"a word", "Cnode\t= abc\r\n"},
                      MissingKeysCase{"empty", "Cnode\t= \r\n"},
                      MissingKeysCase{"below the range", "Cnode\t= 0,5\r\n"},
                      MissingKeysCase{"above the range", "Cnode\t= 100001\r\n"},
                      MissingKeysCase{"not a number", "Cnode\t= nan\r\n"},
                      MissingKeysCase{"with a unit", "Cnode\t= 220 pF\r\n"},
                      MissingKeysCase{"no line end", "Cnode\t= 220"},
                      MissingKeysCase{"no equals sign", "Cnode 220\r\n"},
                      MissingKeysCase{"not at a line start", "; Cnode\t= 220\r\n"},
                      MissingKeysCase{"a longer key", "Cnodes\t= 220\r\n"}));

TEST(ParseSettingsFile, TakesTheCapacitanceFromItsLineWhereverItStands) {
  // Before the design's keys too, as a hand-edited file may have it, and with a comma.
  std::string bytes = kDefaultFile;
  bytes.insert(std::string("[INI_DATA]\r\n").size(), "Cnode  =  1000,5\r\n");
  const SettingsFileRead read = parseSettingsFile(bytes, "Impulsor.ini");
  ASSERT_EQ(read.design.status, DesignFileStatus::Ok) << read.design.message;
  EXPECT_EQ(read.design.inputs, defaultsAsRead());
  EXPECT_EQ(read.check.nodeCapacitance_pF, 1000.5);
}

TEST(ParseSettingsFile, ADamagedFileGivesNothingOfItsSettings) {
  const SettingsFileRead read =
      parseSettingsFile("[INI_DATA]\r\nCnode\t= 220\r\nUmin\t= 150", "Impulsor.ini");
  EXPECT_EQ(read.design.status, DesignFileStatus::Damaged);
  EXPECT_EQ(read.check.nodeCapacitance_pF, kDefaultNodeCapacitance_pF);
}

TEST_F(DesignFileOnDisk, SettingsWrittenAndReadBackGiveTheSameInputsAndCapacitance) {
  DesignInputs inputs;
  inputs.series = "Кольца МП";
  inputs.U22 = "5";
  const auto file = folder.path() / kSettingsFileName;
  for (const double pF : {1.0, 47.5, 100.0, 1000.0 / 3, 100000.0}) {
    SCOPED_TRACE(pF);
    ASSERT_EQ(writeSettingsFile(file, inputs, CheckSettings{pF}), std::nullopt);
    const SettingsFileRead read = readSettingsFile(file);
    ASSERT_EQ(read.design.status, DesignFileStatus::Ok) << read.design.message;
    EXPECT_EQ(read.design.inputs, readDesignFile(file).inputs);
    EXPECT_EQ(read.design.inputs.series, "Кольца МП");
    EXPECT_EQ(read.check.nodeCapacitance_pF, pF);
  }
  // The file read as a design file gives the same inputs; a design file gives the default.
  ASSERT_EQ(writeDesignFile(file, inputs), std::nullopt);
  EXPECT_EQ(readSettingsFile(file).check, CheckSettings{});
  // What cannot be read is said as for a design file.
  const SettingsFileRead missing = readSettingsFile(folder.path() / "нет.ini");
  EXPECT_EQ(missing.design.status, DesignFileStatus::CannotOpen);
  EXPECT_EQ(missing.design.message, "Не удалось открыть файл \"нет.ini\".");
}

// The language chosen in the window's menu is the last line, after the check's settings; a file
// without it is the file of before, and leaves the language to the environment. A language the
// program does not speak, or a damaged file, gives none.
TEST(SettingsFileLanguage, IsTheLastLineOnlyWhenChosenAndReadsBack) {
  using i18n::Language;
  EXPECT_EQ(settingsFileBytes(DesignInputs{}, CheckSettings{}, std::nullopt), kDefaultFile);
  EXPECT_EQ(settingsFileBytes(DesignInputs{}, CheckSettings{}, Language::English),
            kDefaultFile + "Language\t= en\r\n");
  EXPECT_EQ(settingsFileBytes(DesignInputs{}, CheckSettings{220}, Language::Russian),
            kDefaultFile + "Cnode\t= 220\r\nLanguage\t= ru\r\n");
  EXPECT_EQ(parseSettingsFile(kDefaultFile, "Impulsor.ini").language, std::nullopt);
  const struct {
    const char* line;
    std::optional<Language> language;
  } cases[] = {
      {"Language\t= en\r\n", Language::English}, {"Language\t= ru\r\n", Language::Russian},
      {"Language = en \r\n", Language::English}, {"Language\t= de\r\n", std::nullopt},
      {"Language\t= EN\r\n", std::nullopt},      {"Language\t=\r\n", std::nullopt},
      {"Languages\t= en\r\n", std::nullopt},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.line);
    const SettingsFileRead read = parseSettingsFile(kDefaultFile + c.line, "Impulsor.ini");
    ASSERT_EQ(read.design.status, DesignFileStatus::Ok);
    EXPECT_EQ(read.language, c.language);
    EXPECT_EQ(read.design.inputs, parseDesignFile(kDefaultFile, "Impulsor.ini").inputs);
  }
  EXPECT_EQ(
      parseSettingsFile("[INI_DATA]\r\nLanguage\t= en\r\nUmin\t= 150", "Impulsor.ini").language,
      std::nullopt);
}

TEST_F(DesignFileOnDisk, SettingsWithTheLanguageWrittenAndReadBack) {
  const auto file = folder.path() / kSettingsFileName;
  ASSERT_EQ(writeSettingsFile(file, DesignInputs{}, CheckSettings{47.5}, i18n::Language::English),
            std::nullopt);
  const SettingsFileRead read = readSettingsFile(file);
  ASSERT_EQ(read.design.status, DesignFileStatus::Ok) << read.design.message;
  EXPECT_EQ(read.language, i18n::Language::English);
  EXPECT_EQ(read.check.nodeCapacitance_pF, 47.5);
  EXPECT_EQ(readSettingsFile(folder.path() / "нет.ini").language, std::nullopt);
}

}  // namespace
}  // namespace impulsor
