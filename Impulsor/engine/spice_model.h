// The designed transformer as the elements of a circuit model, and the flyback around it as a
// test bench, in SI units: what a circuit simulator needs to check the design's operating point.
// Numbers only; the netlist's text is written in files/spice_netlist.
//
// The model:
// - the magnetizing inductance on the primary side, either nonlinear, the flux linkage against
//   the magnetizing current from the series' permeability against field strength at the design's
//   frequency (the same µr(H, F) the design's L comes from), or linear at the design's bias;
// - the leakage inductance of the check's best estimate, on the primary side;
// - each winding's DC resistance at the design's temperature, and the excess of the check's
//   effective Rac/Rdc (Fr) as a first-order ladder: a resistor with an inductor across it, whose
//   corner lies at a third of the switching frequency, so that at F it adds (Fr − 1)·Rdc, nearly
//   all of it resistive, and at DC nothing;
// - the core loss at Umin as a resistor across the magnetizing inductance: the mean square of
//   the primary's voltage at Umin over the loss. A resistor's loss goes with the voltage squared,
//   the core's with the flux swing to a power near 2.5: right at Umin, an estimate elsewhere.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "core_data.h"
#include "design.h"
#include "engineering_check.h"

namespace impulsor {

struct SpiceWinding {
  int winding = 0;  // 0 the primary, 1..3 the outputs
  double turns = 0;
  double resistance_ohm = 0;  // DC, at the design's temperature
  // The ladder of the excess AC resistance: zero where Fr is 1.
  double ladderResistance_ohm = 0;
  double ladderInductance_H = 0;
  double effectiveRacRdc = 1;  // the check's Fr the ladder gives at F
};

struct MagnetizingPoint {
  double current_A = 0;
  double fluxLinkage_Vs = 0;
};

struct SpiceTransformer {
  std::string coreName;
  int stack = 1;
  double frequency_Hz = 0;
  double temperature_C = 0;
  std::vector<SpiceWinding> windings;  // the primary, then each present output in order
  double leakage_H = 0;
  double inductance_H = 0;      // L at the design's bias: the switch's peak current at Umin
  double inductanceAtZero_H = 0;  // L0 of the design
  double biasCurrent_A = 0;
  // From zero current up, strictly rising in both: the nonlinear magnetizing inductance.
  std::vector<MagnetizingPoint> magnetizing;
  double coreLoss_W = 0;
  double coreLossResistance_ohm = 0;
};

// The flyback at one bus voltage: the bus the design takes there, and its duty.
struct BenchPoint {
  double busVoltage_V = 0;
  double duty = 0;
  // The flux linkage the magnetizing inductance starts from: that of the current at the start
  // of the on-time, the design's k·Ipk there, so that the bench starts near its steady state.
  double startFlux_Vs = 0;
};

struct BenchOutput {
  int winding = 1;
  double voltage_V = 0;  // what the whole turns give: the design's actual output voltage
  double current_A = 0;
  double diodeDrop_V = 0;
  double load_ohm = 0;
  double capacitance_F = 0;  // enough for a ripple of kBenchRipple
};

struct SpiceBench {
  std::array<BenchPoint, 3> points{};  // Umin, Unom, Umax
  double frequency_Hz = 0;
  // A field-effect transistor by its on-resistance; a bipolar one by its saturation voltage,
  // as a source in series with a closed switch of little resistance.
  double switchResistance_ohm = 0;
  double saturationVoltage_V = 0;
  double clampVoltage_V = 0;  // over the bus: the reflected voltage and the spike allowance
  // An RCD clamp: its capacitor starts at clampVoltage_V, and its resistor takes the check's
  // clamp loss at that voltage, so that the clamp stays there when the check is right.
  double clampResistance_ohm = 0;
  double clampCapacitance_F = 0;
  double nodeCapacitance_F = 0;
  std::vector<BenchOutput> outputs;
  int cycles = 0;          // simulated, the output capacitors charged to their voltage at start
  int measuredCycles = 0;  // the last cycles, where the bench measures
  int stepsPerCycle = 0;
};

// The output capacitors hold their voltage to this share of it over a period.
inline constexpr double kBenchRipple = 0.01;

// Why a design gives no model: it stopped before its windings and losses, or its check could not
// estimate the leakage.
enum class SpiceRefusal { NoDesign, NoLeakage };

struct SpiceExport {
  std::optional<SpiceRefusal> refusal;
  SpiceTransformer transformer;
  SpiceBench bench;
};

SpiceExport spiceExport(const Design& design, const EngineeringCheck& check,
                        const MaterialData& material, const CheckSettings& settings);

}  // namespace impulsor
