// The report module's door: what impulsor-cli finds in impulsor-report.so when it loads it for
// --report. Standard C++ only, so that the command line includes it without Qt; the module and
// the program are built together, so a session passes between them as it is.
#pragma once

#include <string>

namespace impulsor {
class ImpulsorSession;
}

namespace impulsor::report_plugin {

inline constexpr const char* kFileName = "impulsor-report.so";

// Writes the report of the session's design into file (writeDesignReport) in the language whose
// code ("ru", "en") is given, the program's: the module has a language of its own, as it has its
// own copy of every library it is made of. false with the reason in problem when it was not
// written. Makes the drawing application on first use.
inline constexpr const char* kWriteSymbol = "impulsor_write_report";
using Write = bool (*)(const ImpulsorSession* session, const char* file, const char* language,
                       std::string* problem);

// Ends the drawing application and removes what it made; called once before the program ends.
inline constexpr const char* kFinishSymbol = "impulsor_finish_reports";
using Finish = void (*)();

}  // namespace impulsor::report_plugin
