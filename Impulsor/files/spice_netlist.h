// The circuit model of the designed transformer as a SPICE netlist, and the flyback bench around
// it. Standard elements (R, L, C, E, F, G, V, S, D) and one behavioural current source, the
// nonlinear magnetizing inductance: I = sgn(V(phi))·pwl(abs(V(phi)), λ1, i1, ...), the current
// against the flux linkage V(phi), which a capacitor of 1 F integrates from the winding's
// voltage. pwl() is ngspice's table function; LTspice names the same function table().
//
// The subcircuit's pins: the primary's start and finish, then each output's start and finish;
// a winding's start carries its dot. Texts in memory are UTF-8 with LF; the file is written in
// Windows-1251 with CR LF, as the program's other files.
#pragma once

#include <filesystem>
#include <optional>
#include <string>

#include "spice_model.h"

namespace impulsor {

inline constexpr const char* kSpiceSubcircuitName = "IMPULSOR_XFMR";

enum class MagnetizingModel { Nonlinear, Linear };

// The subcircuit alone, its comments naming the design, the core and the units. The comments
// are in the program's language; the circuit is the same in every language.
std::string spiceSubcircuit(const SpiceTransformer& transformer, MagnetizingModel model);

// The bench: the subcircuit, then the flyback at Umin, Unom and Umax side by side (instances A,
// B and C, one transient run), each with its bus, switch, clamp, rectifiers, capacitors and
// loads, and .meas lines over the last measured cycles.
std::string spiceBench(const SpiceExport& model, MagnetizingModel magnetizing);

// The names the bench's .meas lines give, for a supply point 0..2 and an output 1..3.
std::string benchOutputVoltage(int point, int output);
std::string benchPrimaryPeak(int point);
std::string benchPrimaryRms(int point);
std::string benchOutputPeak(int point, int output);
std::string benchOutputRms(int point, int output);
std::string benchClampCurrent(int point);
std::string benchClampPower(int point);
// The sources whose currents are the primary's and each output's at a supply point.
std::string benchPrimarySense(int point);
std::string benchOutputSense(int point, int output);

// Writes a netlist as writeDesignFile writes a design: whole beside the file, then renamed over
// it. The reason in the program's words on failure, nullopt when written.
std::optional<std::string> writeSpiceFile(const std::filesystem::path& path,
                                          const std::string& netlist);

}  // namespace impulsor
