// A design read from a document of the open MAS format (Magnetic Agnostic Structure: one JSON
// object with "inputs", "magnetic" and "outputs"): the magnetic of a toroidal core becomes the
// design's core, stack and winding data, the operating points its frequency, supply and outputs.
// The document is UTF-8 text; nothing of it is written back.
//
// What each part becomes:
//   magnetic.core.functionalDescription: type "toroidal" (any other is refused); shape, inline
//     (family "t", dimensions A = outer diameter, B = inner diameter, C = height in metres, each
//     a number or {nominal, minimum, maximum}) or a name (a core's name of the series, or
//     "D/d/h" in millimetres), matched to the core of the series with the same nominal size
//     (within kMasSizeTolerance_mm), else the nearest; material, a name or inline with its name,
//     chooses the series that bears it; numberStacks the cores in the stack (1 when absent).
//   magnetic.coil.functionalDescription: the primary is the first winding on the primary side
//     (isolationSide "primary"), or the first winding; the others are outputs 1..3 in the
//     document's order. numberTurns of the primary is its turns (the outputs' turns follow from
//     the reflected voltage, as in every design); numberParallels the strands; a round wire's
//     conductingDiameter the nearest wire of the table.
//   inputs.operatingPoints[].excitationsPerWinding[] (one per winding, in the coil's order): the
//     DC supply voltages (lowest, median and highest over the points) from the primary's voltage
//     while the switch conducts, which is the bus less the switch's drop: the drop of the
//     transistor the inputs describe is added back (its saturation voltage, or Rds(on) times the
//     primary's mean current during the on-time at the lowest point, the drop the design works
//     with at every point). From the median point the frequency and each output: its voltage,
//     the winding's voltage while it conducts less the output's diode drop of the inputs, and
//     its current, the winding's mean current. The ambient temperature is the highest of the
//     points' conditions.
//   inputs.designRequirements.insulation.mainSupplyVoltage, where given: AC mains with these RMS
//     voltages instead of a DC bus. magnetizingInductance: compared with the design's L after the
//     optimization, as are the outputs' turns (which the design derives from the primary's).
//   Not taken: the winding order, the transistor and diodes, the limits of the design (they stay
//     as the inputs have them); the material's data (the series' own are used).
#pragma once

#include <array>
#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core_catalog.h"
#include "design_inputs.h"

namespace impulsor {

// A document with sampled waveforms is long, but not this long.
inline constexpr std::size_t kMasFileLimit = 10'000'000;  // bytes
// A size the series writes to a tenth of a millimetre is that size within half a tenth.
inline constexpr double kMasSizeTolerance_mm = 0.05;
// A wire's diameter is the table's within this.
inline constexpr double kMasWireTolerance_mm = 0.0005;
// The design's magnetizing inductance is the document's within this share of it.
inline constexpr double kMasInductanceTolerance = 0.01;

// The series the document may choose from: their names in the list's order, and each one's
// cores (nullptr when the series cannot be read).
struct MasSeries {
  std::vector<std::string> names;
  std::function<std::shared_ptr<const CoreCatalog>(const std::string& series)> load;
};

// A requirement of the document the design computes itself, to be compared once it has.
struct MasRequirement {
  double nominal = 0;
  std::optional<double> minimum, maximum;
};

struct MasImport {
  // Why the document was not taken at all, in the program's language, naming the file; the
  // rest is then empty.
  std::optional<std::string> refusal;
  // The inputs as the document leaves them: what it does not give keeps the current text.
  DesignInputs inputs;
  // What could not be taken as the document has it, a line each, in the program's language.
  std::vector<std::string> notTaken;
  // The outputs' turns as written (outputs 1..3), and the magnetizing inductance in H.
  std::array<std::optional<double>, 3> outputTurns{};
  std::optional<MasRequirement> magnetizingInductance_H;
};

// Reads the document `text` (the file's name for the messages) onto the current inputs.
MasImport readMasDocument(std::string_view text, const std::string& fileName,
                          const DesignInputs& current, const MasSeries& series);
// The same from a file of fewer than kMasFileLimit bytes.
MasImport readMasFile(const std::filesystem::path& path, const DesignInputs& current,
                      const MasSeries& series);

// The message of an import that took the document: its lines under a title naming the file;
// empty when every line is empty.
std::string masNotTakenMessage(const std::string& fileName, const std::vector<std::string>& lines);

// The lines about what the design computed differently from the document: the outputs' turns
// and the magnetizing inductance off the document's nominal by more than
// kMasInductanceTolerance and outside the limits it gives. designTurns: the
// design's turns of outputs 1..3; inductance in µH.
std::vector<std::string> masDesignDifferences(const MasImport& imported,
                                              const std::array<std::optional<double>, 3>& designTurns,
                                              std::optional<double> inductance_uH);

}  // namespace impulsor
