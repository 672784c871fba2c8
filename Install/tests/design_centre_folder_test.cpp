// The user's design-centre folder: found only for an installed program, made on first start,
// and brought up to date on later starts without losing what the user changed.
#include "design_centre_folder.h"

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <string>

namespace design_centre {
namespace {

namespace fs = std::filesystem;

std::string read(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void write(const fs::path& file, const std::string& text) {
  fs::create_directories(file.parent_path());
  std::ofstream(file, std::ios::binary) << text;
}

// A scratch installation (<root>/usr/bin, <root>/usr/share/impulsor) and a home folder.
class DesignCentre : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = fs::temp_directory_path() /
            ("impulsor-install-test-" + std::to_string(::getpid()) + "-" +
             ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root_);
    programs_ = root_ / "usr/bin";
    shipped_ = (programs_ / IMPULSOR_SHIPPED_FROM_PROGRAMS).lexically_normal();
    write(programs_ / "Impulsor", "#!/bin/sh\n");
    write(programs_ / "impulsor-cli", "#!/bin/sh\n");
    write(shipped_ / "ReadMe.txt", "help 1\r\n");
    write(shipped_ / "A cores.txt", "series A 1\r\n");
    write(shipped_ / "B cores.txt", "series B 1\r\n");
    centre_ = root_ / "home/engineer/Konstel";
    folder_ = centre_ / "Impulsor";
  }
  void TearDown() override { fs::remove_all(root_); }

  Installation installation() const { return {programs_, shipped_}; }
  void prepare() const {
    const std::optional<std::string> error = prepareDesignCentre(installation(), centre_);
    ASSERT_FALSE(error.has_value()) << *error;
  }

  fs::path root_, programs_, shipped_, centre_, folder_;
};

TEST_F(DesignCentre, AnInstalledProgramIsKnownByTheShippedFilesBesideIt) {
  const std::optional<Installation> found = installationOf(programs_ / "impulsor-cli");
  ASSERT_TRUE(found.has_value());
  EXPECT_EQ(found->programs, programs_);
  EXPECT_EQ(found->shipped, root_ / "usr/share/impulsor");

  // The build tree: the program beside its series files, no installation around it.
  write(root_ / "build/bin/Impulsor/ReadMe.txt", "help\r\n");
  write(root_ / "build/bin/Impulsor/impulsor-cli", "");
  EXPECT_FALSE(installationOf(root_ / "build/bin/Impulsor/impulsor-cli").has_value());
  EXPECT_FALSE(installationOf(root_ / "build/bin/Konstel").has_value());
}

TEST_F(DesignCentre, FirstStartMakesTheFolderTheLauncherAndTheProgramExpect) {
  EXPECT_EQ(designCentreFolder("/home/engineer"), fs::path("/home/engineer/Konstel"));
  prepare();
  ASSERT_TRUE(fs::is_symlink(folder_ / "Impulsor"));
  EXPECT_EQ(fs::read_symlink(folder_ / "Impulsor"), programs_ / "Impulsor");
  for (const char* name : {"ReadMe.txt", "A cores.txt", "B cores.txt"})
    EXPECT_EQ(read(folder_ / name), read(shipped_ / name)) << name;
  // Only the record is added; the series list ("*.txt") does not see it.
  EXPECT_TRUE(fs::exists(folder_ / ".shipped"));
  EXPECT_EQ(std::distance(fs::directory_iterator(folder_), fs::directory_iterator()), 5);
}

TEST_F(DesignCentre, AnUpgradeBringsNewVersionsButKeepsWhatTheUserChanged) {
  prepare();
  write(folder_ / "A cores.txt", "series A, my own cores\r\n");
  fs::remove(folder_ / "B cores.txt");
  write(folder_ / "Mine cores.txt", "my series\r\n");
  write(folder_ / "Impulsor.ini", "[INI_DATA]\r\n");

  // The next version of the package.
  write(shipped_ / "ReadMe.txt", "help 2\r\n");
  write(shipped_ / "A cores.txt", "series A 2\r\n");
  write(shipped_ / "B cores.txt", "series B 2\r\n");
  write(shipped_ / "C cores.txt", "series C 2\r\n");
  prepare();

  EXPECT_EQ(read(folder_ / "ReadMe.txt"), "help 2\r\n");                  // untouched: updated
  EXPECT_EQ(read(folder_ / "A cores.txt"), "series A, my own cores\r\n");  // changed: kept
  EXPECT_FALSE(fs::exists(folder_ / "B cores.txt"));                      // deleted: stays so
  EXPECT_EQ(read(folder_ / "C cores.txt"), "series C 2\r\n");              // new: arrives
  EXPECT_EQ(read(folder_ / "Mine cores.txt"), "my series\r\n");
  EXPECT_EQ(read(folder_ / "Impulsor.ini"), "[INI_DATA]\r\n");

  // The user's changed file stays the user's in every later version too.
  write(shipped_ / "A cores.txt", "series A 3\r\n");
  prepare();
  EXPECT_EQ(read(folder_ / "A cores.txt"), "series A, my own cores\r\n");
}

TEST_F(DesignCentre, AFileTheUserMadeLikeTheShippedOneIsTakenAsShipped) {
  // A folder set up by hand before the first start: the same bytes count as shipped, so the
  // next version replaces them; other bytes are the user's.
  write(folder_ / "A cores.txt", "series A 1\r\n");
  write(folder_ / "B cores.txt", "series B, edited\r\n");
  prepare();
  write(shipped_ / "A cores.txt", "series A 2\r\n");
  write(shipped_ / "B cores.txt", "series B 2\r\n");
  prepare();
  EXPECT_EQ(read(folder_ / "A cores.txt"), "series A 2\r\n");
  EXPECT_EQ(read(folder_ / "B cores.txt"), "series B, edited\r\n");
}

TEST_F(DesignCentre, TheLinkFollowsTheInstallationButAProgramOfTheUsersStays) {
  fs::create_directories(folder_);
  fs::create_symlink(root_ / "old/bin/Impulsor", folder_ / "Impulsor");
  prepare();
  EXPECT_EQ(fs::read_symlink(folder_ / "Impulsor"), programs_ / "Impulsor");

  fs::remove(folder_ / "Impulsor");
  write(folder_ / "Impulsor", "my own build\n");
  prepare();
  EXPECT_FALSE(fs::is_symlink(folder_ / "Impulsor"));
  EXPECT_EQ(read(folder_ / "Impulsor"), "my own build\n");
}

TEST_F(DesignCentre, AFolderThatCannotBeMadeIsNamedInTheReason) {
  write(root_ / "home/engineer/Konstel", "a file where the folder belongs\n");
  const std::optional<std::string> error = prepareDesignCentre(installation(), centre_);
  ASSERT_TRUE(error.has_value());
  EXPECT_NE(error->find((centre_ / "Impulsor").string()), std::string::npos) << *error;
}

// What a user may leave under a shipped file's name, or under the record's: none of it may stop
// a start or keep it waiting (a pipe has no writer). A series' name stays the user's and the rest
// of the folder is brought up to date; the record is the program's own and is written anew
// (without it, the help the user did not change is taken as the user's and kept).
TEST_F(DesignCentre, AFolderOrPipeUnderAFileNameNeverStopsAStart) {
  enum Kind { kFolder, kPipe };
  struct Case {
    const char* name;
    Kind kind;
    fs::file_type afterwards;
    const char* help;
  };
  for (const Case c : {Case{"A cores.txt", kFolder, fs::file_type::directory, "help 2\r\n"},
                       Case{"A cores.txt", kPipe, fs::file_type::fifo, "help 2\r\n"},
                       Case{".shipped", kPipe, fs::file_type::regular, "help 1\r\n"}}) {
    SCOPED_TRACE(std::string(c.name) + (c.kind == kFolder ? " as a folder" : " as a pipe"));
    fs::remove_all(centre_);
    write(shipped_ / "ReadMe.txt", "help 1\r\n");
    prepare();
    const fs::path odd = folder_ / c.name;
    fs::remove(odd);
    if (c.kind == kFolder)
      fs::create_directory(odd);
    else
      ASSERT_EQ(::mkfifo(odd.c_str(), 0600), 0);
    write(shipped_ / "ReadMe.txt", "help 2\r\n");

    prepare();
    EXPECT_EQ(fs::status(odd).type(), c.afterwards);
    EXPECT_EQ(read(folder_ / "ReadMe.txt"), c.help);
  }
}

TEST_F(DesignCentre, ARecordThatIsAFolderIsNamedInTheReason) {
  prepare();
  fs::remove(folder_ / ".shipped");
  fs::create_directory(folder_ / ".shipped");
  write(shipped_ / "ReadMe.txt", "help 2\r\n");
  const std::optional<std::string> error = prepareDesignCentre(installation(), centre_);
  ASSERT_TRUE(error.has_value());
  EXPECT_NE(error->find(".shipped"), std::string::npos) << *error;
}

}  // namespace
}  // namespace design_centre
