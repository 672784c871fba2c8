// The command-line front end: replays user actions of the main window on a session and prints
// what the window would then show.
//
//   impulsor-cli [--dir DIR] [--ini] [ACTION]... [--format text|json]
#pragma once

#include <filesystem>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace impulsor {
class ImpulsorSession;
}

namespace impulsor::cli {

// A sweep stopped by a signal exits with kInterrupted + the signal's number, as a shell reports
// a command the signal ended: 130 for Ctrl-C (SIGINT), 143 for SIGTERM.
enum ExitCode { kOk = 0, kCannotUse = 1, kUsage = 2, kInterrupted = 128 };

// The folder to work in when no --dir is given, asked only then; nullopt when it cannot be
// used, after saying why on the stream it is given.
using DefaultFolder = std::function<std::optional<std::filesystem::path>(std::ostream& err)>;

// The folder the command was started in: the program in the build tree, or any script's.
std::optional<std::filesystem::path> currentFolder(std::ostream& err);

// Writes the design report (PDF) of the session into a file; nullopt when written, otherwise why
// not, in words. The command line itself draws nothing: the program that can draw gives one.
using ReportWriter = std::function<std::optional<std::string>(const ImpulsorSession& session,
                                                              const std::filesystem::path& file)>;

// Runs the whole command; the report goes to out, messages and errors to err. Without a
// report writer --report fails as a file that cannot be written.
int run(const std::vector<std::string>& args, std::ostream& out, std::ostream& err,
        const DefaultFolder& defaultFolder = currentFolder,
        const ReportWriter& writeReport = nullptr);

}  // namespace impulsor::cli
