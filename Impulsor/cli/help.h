// What `impulsor-cli --help` prints: every option and action, the fields --set types into with
// their units, the spin buttons, the members of the JSON report, the design status codes and
// the exit codes.
#pragma once

#include <string>

namespace impulsor::cli {

std::string helpText();

// What `impulsor-cli --columns help` prints: every column of a sweep with its unit and meaning.
std::string sweepColumnsHelp();

}  // namespace impulsor::cli
