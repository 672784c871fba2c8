/*
 * Tests listSeries on a temporary folder: each test fills the fixture's folder with empty files
 * and compares the names it returns with the expected series names. A series name is a .txt file's
 * name without that extension. The cases check that the extension may be in any letter case, that
 * the help files are dropped, that Latin names come before Cyrillic ones and that an empty or
 * missing folder gives no names.
 */
#include "series_list.h"

#include <gtest/gtest.h>

#include "temp_folder.h"

namespace impulsor {
namespace {

using Names = std::vector<std::string>;

class ListSeries : public ::testing::Test {
 protected:
  // Only the names matter to these tests, so every file is created empty.
  void files(const Names& names) {
    for (const auto& name : names) folder.write(name, "");
  }
  test::TempFolder folder;
};

TEST_F(ListSeries, SortedIgnoringCaseWithoutTheHelpFile) {
  files({"ReadMe.txt", "B series.txt", "a series.txt"});
  EXPECT_EQ(listSeries(folder.path()), (Names{"a series", "B series"}));
}

TEST_F(ListSeries, TakesOnlyTxtFilesInAnyLetterCase) {
  files({"KVZN-TH cores.TXT", "notes.doc", "Impulsor.ini", "design.sav", "old.txt.bak",
         "Кольца МП.Txt"});
  // A folder whose name ends in ".txt" must not be taken for a series.
  std::filesystem::create_directory(folder.path() / "folder.txt");
  EXPECT_EQ(listSeries(folder.path()), (Names{"KVZN-TH cores", "Кольца МП"}));
}

TEST_F(ListSeries, RemovesOnlyTheFirstEntryBeginningWithTheHelpFileName) {
  files({"readme.TXT", "ReadMe.txt.old.txt", "Cores.txt"});
  // "readme.TXT" is dropped, while "ReadMe.txt.old.txt" stays with only its final ".txt" cut off,
  // so the help name is removed once and the extension only at the end.
  EXPECT_EQ(listSeries(folder.path()), (Names{"Cores", "ReadMe.txt.old"}));
}

// The English help beside the Russian one is no series either, whichever of them is there.
TEST_F(ListSeries, TheEnglishHelpFileIsNoSeries) {
  struct Case {
    Names files;
    Names series;
  };
  const Case cases[] = {
      {{"ReadMe.txt", "ReadMe.en.txt", "Cores.txt"}, {"Cores"}},
      {{"ReadMe.en.txt", "Cores.txt"}, {"Cores"}},
      {{"README.EN.TXT", "ReadMe.en.txt.old.txt", "Cores.txt"}, {"Cores", "ReadMe.en.txt.old"}},
      {{"ReadMe.ru.txt", "ReadMe.english.txt", "Cores.txt"},
       {"Cores", "ReadMe.english", "ReadMe.ru"}},
  };
  for (const Case& c : cases) {
    // Each case gets a fresh folder, since the fixture's folder would keep the files of earlier
    // cases.
    test::TempFolder caseFolder;
    for (const auto& name : c.files) caseFolder.write(name, "");
    EXPECT_EQ(listSeries(caseFolder.path()), c.series) << c.files.front();
  }
}

TEST_F(ListSeries, AFileNamedOnlyByTheExtensionIsNoSeries) {
  files({".txt", "Cores.txt"});
  EXPECT_EQ(listSeries(folder.path()), (Names{"Cores"}));
  // Removed first so that the second check sees only the upper-case ".TXT".
  std::filesystem::remove(folder.path() / ".txt");
  files({".TXT"});
  EXPECT_EQ(listSeries(folder.path()), (Names{"Cores"}));
}

TEST_F(ListSeries, CyrillicNamesFollowTheirAlphabet) {
  files({"Ферриты.txt", "альсифер.txt", "Ёмкие.txt", "Жуки.txt", "Ежи.txt", "Zeta.txt"});
  // "Ёмкие" is expected between "Ежи" and "Жуки", as in the alphabet. Sorting by code point would
  // put it first among the Cyrillic names, since Ё is U+0401 and А is U+0410.
  EXPECT_EQ(listSeries(folder.path()),
            (Names{"Zeta", "альсифер", "Ежи", "Ёмкие", "Жуки", "Ферриты"}));
}

TEST_F(ListSeries, EmptyOrMissingFolderGivesNoSeries) {
  EXPECT_TRUE(listSeries(folder.path()).empty());
  // A folder that does not exist is expected to give an empty list, not an error.
  EXPECT_TRUE(listSeries(folder.path() / "missing").empty());
}

}  // namespace
}  // namespace impulsor
