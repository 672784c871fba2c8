// The one place where the winding instructions and the inspection's test values become text:
// the PDF report, the text report and the check window show these lines. First the verdict, one
// line that joins the design's own outcome and the check: whether to build the transformer, and
// why not or with what reservation. Every text is in the program's language at the time it is
// asked for.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "build_sheet.h"
#include "design.h"
#include "engineering_check.h"

namespace impulsor {

enum class BuildVerdict { Build, BuildWithRemarks, DoNotBuild };

// "build", "remarks", "doNotBuild": the verdict's key for programs.
std::string_view buildVerdictKey(BuildVerdict verdict);

struct VerdictLine {
  BuildVerdict verdict = BuildVerdict::DoNotBuild;
  std::vector<std::string> reasons;  // in words, each with its figures
  // "Можно изготавливать.", "Можно изготавливать, но: ...", "Не изготавливать: ...".
  std::string text;
};

// status is the outcome of the computation that made the design (empty before any).
VerdictLine buildVerdict(const Design& design, std::optional<Status> status,
                         const EngineeringCheck& check, const std::optional<BuildSheet>& sheet);

// The figures that decide, each with its unit: the inductance and turns, the peak currents of
// the switch and of each output, the clamp, each winding's Fr and the check's temperature.
std::vector<std::string> decidingFigures(const Design& design, const EngineeringCheck& check);

// One winding (or half a primary) in the order it is laid, as the winder reads it.
struct BuildRow {
  std::string name;    // "Первичная", "Первичная, 1-я половина", "Выход 1"
  std::string start;   // "• + питания"; the start carries the dot
  std::string finish;  // "ключ"
  std::string turns;   // "194 вит. × 1 × 0.25 мм"
  std::string wire;    // "0.285 мм, эмаль, класс 155" or "0.675 мм, тройная изоляция"
  std::string cut;     // "2.080 м" of one strand with both leads
  std::string layers;  // "106 + 88 вит." whole turns per layer, outside in
  std::vector<std::string> remarks;  // a split bundle, a lone turn, no room
};

struct BuildText {
  std::vector<BuildRow> rows;
  // The lines under the table: direction and dots, leads and cut length, tape, partial layers,
  // the outputs' wire on mains.
  std::vector<std::string> notes;
};
BuildText presentBuild(const BuildSheet& sheet, const Design& design);

// One test value of the inspection: what, under which conditions, the value and its band.
struct TestRow {
  std::string quantity, conditions, value, tolerance;
};
std::vector<TestRow> presentTests(const BuildSheet& sheet, const Design& design);

}  // namespace impulsor
