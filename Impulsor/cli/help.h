// What `impulsor-cli --help` prints: every option and action, the fields --set types into with
// their units, the spin buttons, the members of the JSON report, the design status codes and
// the exit codes.
#pragma once

#include <string>

namespace impulsor::cli {

std::string helpText();

}  // namespace impulsor::cli
