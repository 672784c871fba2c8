// The design report: one A4 page in PDF for whoever winds and checks the transformer. It is
// titled with the core, the stack and the date, and holds every input, every result as the window
// shows it (over-limit values in red), the winding instructions in the order the windings are
// laid, the winding cross-section, the permeability curve and the current waveforms at Umin.
// A design that stopped early still gives a report: its inputs, what is known, and why it stopped.
// The window's menu and impulsor-cli's --report both write it through this one function.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "impulsor_session.h"

namespace impulsor::ui {

// A report's file name ends with ".pdf": the name given, with ".pdf" added when it has none, so a
// report never takes the name of a series, a design or the settings file.
std::filesystem::path withPdfExtension(std::filesystem::path file);

// Writes the report of the session's last design into withPdfExtension(file); the version goes
// into the title. The page is written beside the file first and takes its name only when
// complete, so a report that cannot be written (a full disk) leaves an older file of that name as
// it was; a link, a folder, a pipe or a device under the name is refused and left alone. nullopt
// when written, otherwise the reason in the program's words. Needs a QApplication (the charts are
// widgets).
std::optional<std::string> writeDesignReport(const ImpulsorSession& session,
                                             const std::filesystem::path& file,
                                             const std::string& version);

// The report's file name for a design: the name the save picker proposes, with ".pdf".
std::string proposedReportFileName(const ImpulsorSession& session);

}  // namespace impulsor::ui
