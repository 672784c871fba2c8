// The series offered in the series list: the "*.txt" files of the working folder except the
// help files, in alphabetical order ignoring case, without their extension.
#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace impulsor {

// The help texts, Russian and English, lie beside the series files and are "*.txt" too; the help
// window shows the one of the program's language, and neither is ever a series.
inline constexpr const char* kHelpFileName = "ReadMe.txt";
inline constexpr const char* kEnglishHelpFileName = "ReadMe.en.txt";

std::vector<std::string> listSeries(const std::filesystem::path& folder);

}  // namespace impulsor
