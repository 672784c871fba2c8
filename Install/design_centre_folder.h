// The design-centre folder of one user, for the installed programs.
//
// Both programs work in their own working folder: Konstel lists its sub-folders for the
// calculators, Impulsor reads its series files, design files, Impulsor.ini and ReadMe.txt from
// it. An installed program cannot write into the system's folders, so each user gets a folder
// of that layout in the home folder:
//
//   ~/Konstel                    the launcher's working folder
//   ~/Konstel/Impulsor/Impulsor  a link to the installed design program
//   ~/Konstel/Impulsor/*.txt     the shipped series files and ReadMe.txt, copied in
//
// A program counts as installed when the shipped files lie where the installation puts them
// relative to its executable (<prefix>/bin -> <prefix>/share/impulsor). A program run from the
// build tree has nothing there and keeps working in the folder it was started in.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

namespace design_centre {

// The folders of one installation.
struct Installation {
  std::filesystem::path programs;  // where Impulsor, Konstel and impulsor-cli are
  std::filesystem::path shipped;   // the shipped series files and ReadMe.txt
};

// The installation that `executable` belongs to, or nullopt for a program outside one (the
// build tree).
std::optional<Installation> installationOf(const std::filesystem::path& executable);

// The running program's own executable file, links resolved.
std::filesystem::path runningExecutable();

// The design-centre folder inside the home folder `home`.
std::filesystem::path designCentreFolder(const std::filesystem::path& home);

// The design program's folder inside the design-centre folder.
std::filesystem::path impulsorFolder(const std::filesystem::path& centre);

// Creates the design-centre folder when it is missing and brings it up to date with the
// installation: the link to the design program, and every shipped file that the user has not
// changed. A shipped file is copied in when it is missing and was never shipped to this folder
// before (a series the user deleted stays deleted), and replaced when the user's copy is still
// what was shipped last time; a file the user changed is never overwritten. What was shipped is
// recorded in the hidden file ".shipped" of the design program's folder.
// Returns the reason in words when the folder cannot be made or written, nullopt when it is
// ready.
std::optional<std::string> prepareDesignCentre(const Installation& installation,
                                               const std::filesystem::path& centre);

// Where the running program should work: nullopt when it is not installed (the folder it was
// started in stays), otherwise the prepared design-centre folder of the user named by $HOME.
struct StartFolder {
  std::filesystem::path centre;  // empty when it could not be prepared
  std::string error;             // why not, in words
};
std::optional<StartFolder> installedStartFolder();

}  // namespace design_centre
