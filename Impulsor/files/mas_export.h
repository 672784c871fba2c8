// The design as a document of the open MAS format (Magnetic Agnostic Structure, JSON Schema
// draft 2020-12), for other magnetics tools to read: the magnetic (the toroid, its powder
// material, the windings), what it was designed to (the magnetizing inductance and its limit,
// the turns ratios, the temperature limit), its operating points at Umin, Unom and Umax (every
// winding's current and voltage), and the design's own results at Umin, its worst case.
//
// First the document as numbers (masExport), then its JSON text (masDocument). Units SI: m, H,
// Hz, A, V, W, T, A/m, kg/m³, W/m³, Ω, Ω·m; temperatures in °C, as the format keeps them. The
// members written, and the upstream schema files each follows, are in mas/mas-subset.schema.json
// beside this file; the tests validate every exported document against it.
//
// The document holds data only: its names ("primary", "output 1", "Umin") and values are the same
// in every language of the program. It is UTF-8 with LF, never the program's Windows-1251.
#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "core_data.h"
#include "design.h"
#include "toroid_winding.h"

namespace impulsor {

// Samples per period of every waveform, at t = i/N from the start of the on-time. Their mean
// square is the waveform's within 2·peak²/N (a left Riemann sum over a function of variation
// 2·peak² per period: the jumps and the ramp of a flyback winding's current), their maximum its
// peak within one step along the ramp.
inline constexpr int kMasSamples = 512;

// One signal of a winding over a period: its corners (time as a share of the period, linear
// between them, two at one time a jump; the value in A or V, Breakpoint's value_A carrying volts
// for a voltage) and what the format calls its processed values.
struct MasSignal {
  const char* label = "";  // a waveformLabel of the format
  double dutyCycle = 0;    // the switch's on-time share: the shape of every winding's signal
  std::vector<Breakpoint> corners;
  double peakToPeak = 0, peak = 0, positivePeak = 0, negativePeak = 0;
  double offset = 0;  // the mean, as the DC level the signal rides on; also its "average"
  double rms = 0;
  std::vector<double> samples;  // kMasSamples values from t = 0
};

struct MasExcitation {
  std::string winding;  // the winding's name in the coil
  MasSignal current, voltage;
};

struct MasOperatingPoint {
  std::string name;  // "Umin", "Unom", "Umax"
  double ambient_C = 0;
  double frequency_Hz = 0;
  double busVoltage_V = 0;
  bool discontinuous = false;              // the core empties before the period ends
  std::vector<MasExcitation> excitations;  // the primary, then each output
};

struct MasWinding {
  std::string name;  // "primary", "output 1", ...
  int winding = 0;   // 0 the primary, 1..3 the outputs
  long long turns = 0;
  long long parallels = 0;  // strands
  bool primarySide = true;
  double conductingDiameter_m = 0, outerDiameter_m = 0;
};

// One cell of the series' loss table, per volume: the flux density's amplitude (half the swing)
// of a sinusoidal excitation, as the makers' curves are measured.
struct MasLossPoint {
  double frequency_Hz = 0, fluxDensity_T = 0, loss_W_per_m3 = 0;
};

struct MasPermeabilityPoint {
  double field_A_per_m = 0, permeability = 0;
};

struct MasMaterial {
  std::string name;  // the series
  double initialPermeability = 0;
  // Saturation as the format defines it: where the incremental permeability has fallen to a
  // tenth of the initial one, along the series' curve of permeability against DC field.
  double saturationFlux_T = 0, saturationField_A_per_m = 0;
  double density_kg_per_m3 = 0;
  std::vector<MasPermeabilityPoint> incremental;  // the series' curve, µi times its factor
  std::vector<MasLossPoint> losses;
};

struct MasCore {
  std::string name, shapeName;
  double A_m = 0, B_m = 0, C_m = 0;  // outer diameter, inner diameter, height of one core
  int stack = 1;
  MasMaterial material;
};

struct MasWindingLoss {
  std::string name;
  double resistance_ohm = 0;  // DC, at the design's temperature
  double loss_W = 0;          // the design's, with its Rac/Rdc
  double dcLoss_W = 0;        // of the same RMS current in the DC resistance
};

// The design's results at Umin.
struct MasResults {
  double coreLoss_W = 0, coreLoss_W_per_m3 = 0, coreLoss_W_per_kg = 0;
  double copperLoss_W = 0;
  double temperature_C = 0;
  double frequency_Hz = 0;
  std::vector<MasWindingLoss> windings;
};

struct MasRequirements {
  double inductance_H = 0;          // L at the design's bias
  double largestInductance_H = 0;   // Lmax: the most the operating point allows
  std::vector<double> turnsRatios;  // N1 over each output's turns
  double temperatureLimit_C = 0;    // tdmax
};

// Why a design gives no document: it stopped before its windings and losses; the series' curve
// of permeability never falls to a tenth (no saturation by the format's rule); the series' loss
// table has fewer than the four points the format asks for.
enum class MasRefusal { NoDesign, NoSaturation, NoLossTable };

struct MasExport {
  std::optional<MasRefusal> refusal;
  MasCore core;
  std::vector<MasWinding> windings;  // the primary, then each present output in order
  MasRequirements requirements;
  std::vector<MasOperatingPoint> operatingPoints;  // Umin, Unom, Umax
  MasResults results;
};

// The temperature the series' curves and loss tables are given at: the makers measure them at
// room temperature.
inline constexpr double kSeriesDataTemperature_C = 25;
// The format's rule for saturation: the incremental permeability down to this share of µi.
inline constexpr double kSaturationPermeabilityShare = 0.1;
// The material's resistivity, which no series file gives but the format asks for: that of pure
// iron at 20 °C (D. R. Lide (ed.), "CRC Handbook of Chemistry and Physics", 85th ed., CRC Press,
// 2004, "Electrical resistivity of pure metals"), a lower bound for every alloy of powder cores (alloying only
// raises it); the insulated particles make the whole core's far higher. The design's core loss
// comes from the series' table, never from this.
inline constexpr double kPowderAlloyResistivity_ohm_m = 9.61e-8;
inline constexpr double kPowderAlloyResistivityTemperature_C = 20;

// The material's saturation by the format's rule: the flux density B = µ0·µi·∫µr(H)dH along the
// series' curve of µr(H) (the design's own B(H)) up to the field where µr has fallen to
// kSaturationPermeabilityShare, and that field; in T and A/m. Nothing when the curve never falls
// that far.
struct MasSaturation {
  double flux_T = 0;
  double field_A_per_m = 0;
};
std::optional<MasSaturation> masSaturation(const MaterialData& material,
                                           double initialPermeability);

// The document of a design on the series `seriesName` with its material.
MasExport masExport(const Design& design, const MaterialData& material,
                    const std::string& seriesName);

// The text of the mas/ subset of the format: one JSON object, UTF-8, numbers at full precision
// (each double as the shortest text that reads back to it), two spaces of indent, LF. The export
// must not be refused.
std::string masDocument(const MasExport& document);

// The reason in the program's words why a design gives no document.
std::string masRefusalText(MasRefusal refusal);

// Writes the text as writeDesignFile writes a design: whole beside the file, then renamed over
// it; as it is (UTF-8, LF). The reason in the program's words on failure, nullopt when written.
std::optional<std::string> writeMasFile(const std::filesystem::path& path, const std::string& text);

}  // namespace impulsor
