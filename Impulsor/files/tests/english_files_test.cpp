// The files in English: a design file's bytes never depend on the language that wrote it, and
// every problem with a file is told in English around the file's name.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "design_file.h"
#include "in_english.h"
#include "spice_netlist.h"
#include "temp_folder.h"
#include "text_file.h"

namespace impulsor {
namespace {

// Inputs whose texts are data in Russian: they go to the file and come back as they are.
DesignInputs russianData() {
  // Only these six fields are set and the rest keep their defaults, so the whole DesignInputs
  // compared after each read includes the untouched fields too.
  DesignInputs inputs;
  // Series and core hold Cyrillic text, so the file must carry non-ASCII bytes unchanged through a
  // write and a read.
  inputs.series = "Кольца МП";
  inputs.core = "Кольцо-15";
  // The reader takes only 0 or 1 for setevoe, so 1 reads back without a range problem.
  inputs.setevoe = 1;
  // The reader takes only 0, 1 or 2 for pri_sec, so this value stays in range.
  inputs.pri_sec = kPrimaryInHalves;
  inputs.U22 = "5";
  inputs.I22 = "0.5";
  return inputs;
}

TEST(DesignFileInEnglish, IsTheRussianFileAndReadsBackInEitherLanguage) {
  const test::TempFolder folder;
  const DesignInputs inputs = russianData();
  const auto russian = folder.path() / "russian.sav";
  const auto english = folder.path() / "english.sav";
  ASSERT_EQ(writeDesignFile(russian, inputs), std::nullopt);
  // These settings bytes are taken before English is switched on, so they are the reference for
  // the bytes made inside the block.
  const std::string settings = settingsFileBytes(inputs, CheckSettings{});
  // This first read, in the default language, is the reference that every later read must equal.
  const DesignFileRead inRussian = readDesignFile(russian);
  ASSERT_EQ(inRussian.status, DesignFileStatus::Ok) << inRussian.message;
  // Cyrillic text is checked here before inRussian is used as the reference in the English block.
  ASSERT_EQ(inRussian.inputs.core, inputs.core);
  {
    // This object lives only until the closing brace, so the writes and reads inside run with it
    // and the read after the block runs without it.
    const test::InEnglish inEnglish;
    // A second path is used so that its bytes can be compared with the first file's once the block
    // ends.
    ASSERT_EQ(writeDesignFile(english, inputs), std::nullopt);
    EXPECT_EQ(settingsFileBytes(inputs, CheckSettings{}), settings);
    // The file written before the switch is read again, so reading cannot depend on the language
    // either.
    const DesignFileRead read = readDesignFile(russian);
    ASSERT_EQ(read.status, DesignFileStatus::Ok) << read.message;
    EXPECT_EQ(read.inputs, inRussian.inputs);
  }
  // Both files are read with the same limit the design reader uses, and equal bytes mean the
  // writer's output does not depend on the language.
  EXPECT_EQ(readFileBytes(english, kDesignFileLimit).bytes,
            readFileBytes(russian, kDesignFileLimit).bytes);
  // The file written in English is read outside the block and must give the same inputs as the
  // first read.
  const DesignFileRead read = readDesignFile(english);
  ASSERT_EQ(read.status, DesignFileStatus::Ok) << read.message;
  EXPECT_EQ(read.inputs, inRussian.inputs);
}

// One parameter case: what names it in the output, message makes the text inside the test's
// folder, and says must appear within that text.
struct FileProblem {
  const char* what;
  // The message for the user; the folder is the test's own.
  std::function<std::string(const test::TempFolder&)> message;
  const char* says;  // in English, around the file's name
};

// Googletest finds this overload, so a failing case is printed by its description and not as raw
// bytes.
void PrintTo(const FileProblem& c, std::ostream* os) { *os << c.what; }

// The status of the read is not checked, so a case stands on its message alone.
std::string readProblem(const test::TempFolder& folder, const std::string& name,
                        const std::string& bytes) {
  return readDesignFile(folder.write(name, bytes)).message;
}

// The key must name a text input that findInputKey knows, because its result is used through the
// member pointer directly.
std::string writeProblem(const test::TempFolder& folder, const char* key, const std::string& text) {
  DesignInputs inputs;
  inputs.*(findInputKey(key)->text) = text;
  // A write that succeeds gives an empty string, which fails the substring check unless the
  // expected text is empty.
  return writeDesignFile(folder.path() / "x.sav", inputs).value_or("");
}

class FileProblemInEnglish : public ::testing::TestWithParam<FileProblem> {};

TEST_P(FileProblemInEnglish, NamesTheFileInEnglishWords) {
  const test::TempFolder folder;
  // The message is made while English is on, so any Russian wording would show up as Cyrillic.
  const test::InEnglish english;
  // The folder is passed in so that each case makes its files inside this test's own folder.
  const std::string message = GetParam().message(folder);
  EXPECT_FALSE(test::hasCyrillic(message)) << message;
  EXPECT_NE(message.find(GetParam().says), std::string::npos) << message;
}

INSTANTIATE_TEST_SUITE_P(
    Files, FileProblemInEnglish,
    ::testing::Values(
        FileProblem{"a file that is not there",
                    [](const test::TempFolder& f) {
                      // Nothing is ever written at absent.sav, so opening it fails.
                      return readDesignFile(f.path() / "absent.sav").message;
                    },
                    "Could not open the file \"absent.sav\"."},
        FileProblem{"a file of 10000 bytes",
                    [](const test::TempFolder& f) {
                      // The file holds exactly kDesignFileLimit spaces and the expected text says
                      // "or more", so a file of exactly the limit is already refused.
                      return readProblem(f, "big.sav", std::string(kDesignFileLimit, ' '));
                    },
                    "The file \"big.sav\" is too large (10000 bytes or more).\n"
                    "The data were not loaded."},
        FileProblem{"no section",
                    [](const test::TempFolder& f) { return readProblem(f, "notes.sav", "x"); },
                    "The file \"notes.sav\" is not a design file:\nit has no section "
                    "[INI_DATA]."},
        FileProblem{"a value without its line end",
                    [](const test::TempFolder& f) {
                      // The value 200 is the last thing in the file and has no "\r\n" after it.
                      return readProblem(f, "cut.sav", "[INI_DATA]\r\nUmin\t= 200");
                    },
                    "The file \"cut.sav\" is damaged:\nthe value of the key Umin does not end "
                    "with a line break.\nThe data were not loaded."},
        FileProblem{"a key without '='",
                    [](const test::TempFolder& f) {
                      // A space stands where the reader looks for "\t=".
                      return readProblem(f, "eq.sav", "[INI_DATA]\r\nUmin 200\r\n");
                    },
                    "no \"=\" after the key Umin"},
        FileProblem{"a winding order beyond the list",
                    [](const test::TempFolder& f) {
                      // 7 lies outside the accepted range of 0 to 2.
                      return readProblem(f, "order.sav", "[INI_DATA]\r\npri_sec\t= 7\r\n");
                    },
                    "the value of the key pri_sec must be 0, 1 or 2, not \"7\""},
        FileProblem{"a supply mode beyond the radios",
                    [](const test::TempFolder& f) {
                      // The value is not a number, and the message quotes the text exactly as it
                      // was read.
                      return readProblem(f, "mode.sav", "[INI_DATA]\r\nsetevoe\t= x\r\n");
                    },
                    "the value of the key setevoe must be 0 or 1, not \"x\""},
        FileProblem{"a value longer than an input holds",
                    [](const test::TempFolder& f) {
                      // 201 digits is one more than the 200 an input holds.
                      return readProblem(f, "long.sav",
                                         "[INI_DATA]\r\nF\t= " + std::string(201, '1') + "\r\n");
                    },
                    "the value of the key F is longer than 200 characters"},
        FileProblem{"a damaged settings file",
                    [](const test::TempFolder& f) {
                      // The expected text names "Impulsor.ini", so kSettingsFileName is that name,
                      // and the problem comes back in the design part of the settings read.
                      return readSettingsFile(f.write(kSettingsFileName, "[INI_DATA]\r\nF 1\r\n"))
                          .design.message;
                    },
                    "The file \"Impulsor.ini\" is damaged:\nno \"=\" after the key F."},
        FileProblem{"a typed line break",
                    [](const test::TempFolder& f) { return writeProblem(f, "Umin", "1\n2"); },
                    "Could not save the file \"x.sav\":\nthe value of the field Umin holds a "
                    "line break."},
        FileProblem{"a typed text too long",
                    [](const test::TempFolder& f) {
                      // 201 characters is one over the 200-character limit, this time on the write
                      // side.
                      return writeProblem(f, "series", std::string(201, 'A'));
                    },
                    "the value of the field series is longer than 200 characters."},
        FileProblem{"a character Windows-1251 lacks",
                    [](const test::TempFolder& f) { return writeProblem(f, "core", "Кольцо ✓"); },
                    "the value of the field core holds characters that Windows-1251 does not "
                    "have."},
        FileProblem{"a design into a missing folder",
                    [](const test::TempFolder& f) {
                      // The folder "none" is never created, so the write fails; only the text up
                      // to the colon is checked, because the reason after it comes from the failed
                      // write.
                      return writeDesignFile(f.path() / "none" / "x.sav", DesignInputs{})
                          .value_or("");
                    },
                    "Could not save the file \"x.sav\":\n"},
        FileProblem{"a netlist into a missing folder",
                    [](const test::TempFolder& f) {
                      // The netlist writer is held to the same form: the file name, a quote and
                      // the colon.
                      return writeSpiceFile(f.path() / "none" / "x.cir", "* x\n").value_or("");
                    },
                    "x.cir\":\n"}));

}  // namespace
}  // namespace impulsor
