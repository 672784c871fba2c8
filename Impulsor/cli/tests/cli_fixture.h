// The command-line program run as a script runs it: the built binary in a folder of the test's
// own, its exit status, standard output and standard error.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "../../session/tests/test_series.h"

namespace impulsor::cli::testing {

namespace fs = std::filesystem;

struct CliRun {
  int exit = -1;
  std::string out, err;
};

inline std::string slurp(const fs::path& path) {
  std::ifstream file(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>()};
}

inline std::string quoted(const std::string& arg) {
  std::string q = "'";
  for (char c : arg) q += c == '\'' ? std::string("'\\''") : std::string(1, c);
  return q + "'";
}

class Cli : public ::testing::Test {
 protected:
  void SetUp() override {
    folder = fs::temp_directory_path() /
             ("impulsor-cli-" +
              std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()));
    fs::remove_all(folder);
    fs::create_directories(folder);
  }
  void TearDown() override { fs::remove_all(folder); }

  // environment: "NAME=value" and "-u NAME" words for env(1) before the program, e.g. the
  // language of the run ("LANGUAGE=en"); empty for the test's own environment (Russian).
  CliRun run(const std::vector<std::string>& args, const std::string& environment = "") {
    std::string command = (environment.empty() ? "" : "env " + environment + " ") +
                          quoted(IMPULSOR_CLI);
    for (const std::string& a : args) command += " " + quoted(a);
    command +=
        " >" + quoted((folder / "stdout").string()) + " 2>" + quoted((folder / "stderr").string());
    CliRun result;
    const int status = std::system(command.c_str());
    result.exit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    result.out = slurp(folder / "stdout");
    result.err = slurp(folder / "stderr");
    return result;
  }

  void writeTestSeries() {
    std::ofstream(folder / "Test cores.txt", std::ios::binary) << impulsor::testing::kTestSeries;
  }

  // The shipped series beside the test's own files, so that the default design starts without
  // a message and files can be written next to it.
  void copyShippedSeries() {
    for (const auto& entry : fs::directory_iterator(IMPULSOR_DATA_DIR)) {
      const fs::path name = entry.path().filename();
      if (entry.path().extension() == ".txt" && name != "ReadMe.txt" && name != "ReadMe.en.txt")
        fs::copy_file(entry.path(), folder / entry.path().filename());
    }
  }

  fs::path folder;
};

}  // namespace impulsor::cli::testing
