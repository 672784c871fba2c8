// The design checked by a circuit simulator: the bench of files/spice_netlist run by ngspice in
// batch mode, its measurements read back, and the currents of the last periods at Umin; then the
// design's figures beside the simulated ones.
#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "spice_model.h"
#include "spice_netlist.h"

namespace impulsor {

struct SimulatedPoint {
  std::array<std::optional<double>, 3> outputVoltage_V{}, outputPeak_A{}, outputRms_A{};
  std::optional<double> primaryPeak_A, primaryRms_A;
  std::optional<double> clampPower_W;
};

// The currents of the last two periods at Umin, from the start of an on-time.
struct SimulatedWaveforms {
  std::vector<double> time_s;
  std::vector<double> primary_A;
  std::array<std::vector<double>, 3> outputs_A{};
};

struct Simulation {
  // Why there is no result, in the program's words, in the language of the simulation's time.
  std::optional<std::string> problem;
  std::array<SimulatedPoint, 3> points{};
  SimulatedWaveforms atUmin;
};

// The simulator's command, found on PATH.
inline constexpr const char* kNgspice = "ngspice";
// Whether ngspice can be run.
bool ngspiceInstalled();
// "Для моделирования нужна программа ngspice ..." with the package to install; stored in Russian,
// translate() it where it is shown.
extern const char* const kNoNgspiceText;

// Runs the bench of `model` in a temporary folder, which it removes after.
Simulation simulate(const SpiceExport& model, MagnetizingModel magnetizing);

// One line of the comparison: the design's figure, the simulated one, the difference.
struct SimulationRow {
  std::string quantity;  // "Выход 1: напряжение, Umin"
  std::string design, simulated, difference;  // with units; the difference in per cent
  double designValue = 0, simulatedValue = 0;
};
std::vector<SimulationRow> simulationRows(const Design& design, const EngineeringCheck& check,
                                          const Simulation& simulation);

}  // namespace impulsor
