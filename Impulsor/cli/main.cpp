// impulsor-cli: the flyback-transformer design program for scripts.
// Installed, it works without --dir in the user's design folder (~/Konstel/Impulsor), made on
// first use; from the build tree it works in the folder it is started in.
#include <iostream>
#include <string>
#include <vector>

#include "cli_runner.h"
#include "design_centre_folder.h"

namespace {

std::optional<std::filesystem::path> designFolder(std::ostream& err) {
  const std::optional<design_centre::StartFolder> start = design_centre::installedStartFolder();
  if (!start) return impulsor::cli::currentFolder(err);
  if (start->centre.empty()) {
    err << "impulsor-cli: cannot make the design folder: " << start->error << '\n';
    return std::nullopt;
  }
  return design_centre::impulsorFolder(start->centre);
}

}  // namespace

int main(int argc, char** argv) {
  const std::vector<std::string> args(argv + 1, argv + argc);
  return impulsor::cli::run(args, std::cout, std::cerr, designFolder);
}
