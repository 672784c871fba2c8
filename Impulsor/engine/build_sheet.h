// What the person who winds the transformer and the one who inspects it need beyond the design:
// each winding as it is laid (its ends and where they go, the cut length of wire, the layers in
// whole turns, the insulation between them) and the values an incoming inspection measures, with
// their tolerances and test conditions. Numbers only; the session words them.
#pragma once

#include <optional>
#include <vector>

#include "design.h"
#include "engineering_check.h"

namespace impulsor {

// Where an end of a winding is connected in the flyback. The start of every winding carries the
// dot; all windings are wound in one direction, so the primary's dot goes to the supply and each
// output's dot to the output's return: the rectifier blocks while the switch conducts.
enum class Terminal {
  Supply,        // the primary's start: the plus of the supply bus
  Switch,        // the primary's finish: the switch
  NextHalf,      // the first half's finish, joined to the second half's start
  PreviousHalf,  // the second half's start
  OutputReturn,  // an output's start: its common return
  Rectifier,     // an output's finish: the rectifier diode
};

// One winding or one half of a primary wound in halves, as it is laid.
struct WindingBuild {
  int winding = 0;  // 0 the primary, 1..3 the outputs
  int section = 0;  // of a primary wound in halves: 0 the half laid first, 1 the other
  bool inHalves = false;
  double turns = 0;
  int strands = 1;
  double bareDiameter_mm = 0;
  double insulatedDiameter_mm = 0;  // of the wire laid
  bool tripleInsulated = false;     // a mains design's output
  // Whole turns of whole bundles in each layer, outside in: the layers the layout found, each
  // holding as many bundles of `strands` wires as fit whole.
  std::vector<int> turnsPerLayer;
  bool bundlesSplit = false;   // the layout's wire turns leave a bundle across two layers
  bool moreLayers = false;     // whole bundles need more layers than the layout's wire turns
  bool fits = true;            // every whole turn has room in the window
  int lastLayerTurns = 0;      // of a last layer that is not full, else 0
  bool loneLastTurn = false;   // the last layer holds one or two turns only
  double strandLength_m = 0;   // of one strand, in the window
  double cutLength_m = 0;      // of one strand, with both leads
  Terminal start = Terminal::Supply, finish = Terminal::Switch;
};

// A figure to measure and the band it must fall into.
struct Band {
  double nominal = 0, least = 0, most = 0;
};

struct WindingResistanceTest {
  int winding = 0;
  Band resistance_ohm;  // end to end, with the leads, at 20 °C
};

struct HipotTest {
  double voltage_V = 0;  // RMS
  double frequency_Hz = 0;
  double duration_s = 0;
};

struct TestValues {
  // The primary's inductance without bias, at a low level: AL·N² within the AL tolerance.
  Band L0_uH;
  double L0Frequency_kHz = 0;
  double L0Voltage_V = 0;  // RMS, the level that keeps the flux density at kTestFluxDensity_T
  // The primary's inductance at the design's frequency with the switch's peak current at Umin as
  // DC bias: the inductance the design counts with.
  Band L_uH;
  double biasCurrent_A = 0;
  double LFrequency_kHz = 0;
  // The primary's inductance with every output shorted: the leakage the check estimates.
  std::optional<Band> leakage_uH;
  std::vector<WindingResistanceTest> resistances;  // primary, then the outputs
  std::vector<double> turnsRatios;                 // N1 / N of each output
  std::optional<HipotTest> hipot;                  // mains designs: primary to outputs
};

struct BuildSheet {
  std::vector<WindingBuild> windings;  // in the order they are laid, the first on the core
  double leadLength_mm = 0;
  double tape_mm = 0;
  int tapeWraps = 0;  // between layers, between windings and over the last winding
  // The hole the windings leave, less the tape's build inside it.
  std::optional<double> freeHoleWithTape_mm;
  TestValues tests;
};

// Tolerances and test conditions an inspection works to. The series data give no AL tolerance;
// ±8 % is what powder cores are sold with. The inductance under bias adds the spread of the
// permeability's fall with the field; the leakage is an estimate of the field's energy.
inline constexpr double kAlTolerance = 0.08;
inline constexpr double kBiasedInductanceTolerance = 0.15;
inline constexpr double kLeakageTolerance = 0.3;
// The DC resistance: the enamelled wire's diameter tolerance (IEC 60317-0-1) and the spread of
// the turn's length in the winding.
inline constexpr double kResistanceTolerance = 0.10;
inline constexpr double kTestFrequency_kHz = 10;
inline constexpr double kTestFluxDensity_T = 0.01;
// Reinforced insulation between mains and the outputs, mains up to 300 V RMS (IEC 62368-1:2018,
// 5.4.9): 3000 V RMS at mains frequency for 60 s.
inline constexpr double kHipotVoltage_V = 3000, kHipotFrequency_Hz = 50, kHipotDuration_s = 60;
// A last layer of this many turns or fewer is a lone turn the winder is told how to place.
inline constexpr int kLoneTurns = 2;

// Empty when the design has no windings laid (it stopped before its layout).
std::optional<BuildSheet> buildSheet(const Design& design, const EngineeringCheck& check,
                                     const CheckSettings& settings);

}  // namespace impulsor
