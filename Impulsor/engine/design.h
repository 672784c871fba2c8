// One transformer design as the engine computed it: named quantities in the units of the design,
// each suffix naming its unit (_V, _A, _kHz, _uH, _mm, _m, _Oe, _T, _W, _C, _K, _ohm, _cm2,
// _A_per_mm2, _percent); a bare name is a ratio or a count. A quantity the computation did not
// reach (it stopped before, or the output is absent) is empty, so the design is exactly what is
// known at each point of the computation.
#pragma once

#include <array>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "design_inputs.h"

namespace impulsor {

using Quantity = std::optional<double>;

// The outcome of a design, in the order of the codes the program has always shown.
enum class Status : int {
  Complete = 0,
  PrimaryDoesNotFit = 1,
  Output1DoesNotFit = 2,
  Output2DoesNotFit = 3,
  Output3DoesNotFit = 4,
  TooHot = 8,
  TransistorDrop = 10,
  FieldTooHigh = 11,
  NoSecondaryTurn = 12,
  NoPrimaryTurn = 13,
  WindowOverfilled = 16,
  NoLossData = 32,
  InputRefused = 64,
};

// A complete design that breaks a limit the engineer set (temperature, window fill) is still a
// design; every other status means the computation stopped early.
inline bool isDesigned(Status status) {
  return status == Status::Complete || status == Status::TooHot ||
         status == Status::WindowOverfilled;
}


// Which computation made the design: the automatic design chooses the winding data, the
// optimization takes them as the engineer typed them.
enum class DesignKind { AutomaticDesign, Optimization };

// The core and the stack, known from the moment a computation takes the core.
struct StackOfCores {
  std::string name;
  std::string OD0, ID0, H0;  // nominal sizes as the series file writes them
  int count = 1;
  double OD_mm = 0, ID_mm = 0;
  double height_mm = 0;  // of the whole stack
  double initialPermeability = 0;  // µi of the material, from AL, le and Ae
  double pathLength_mm = 0;          // le, the same for the whole stack
  double crossSection_mm2 = 0;       // Ae of the whole stack
  double volume_mm3 = 0;             // Ve of the whole stack
  double windowArea_mm2 = 0;         // of one core
  double inductanceFactor_uH = 0;    // AL of the whole stack, µH per turn²
};

// The converter at one bus voltage.
struct OperatingPointAt {
  Quantity duty;
  Quantity continuity;  // the share k of the peak current left at the end of the off-time
  Quantity inputCurrent_A;
  Quantity peakCurrent_A;  // of the switch at the end of the on-time
};

inline constexpr int kAtUmin = 0, kAtUnom = 1, kAtUmax = 2;

// How one winding lies in the window: layers of wire turns (every strand a turn) from the free
// diameter it found inwards, each layer one pitch deep.
struct LaidWinding {
  double startDiameter_mm = 0;  // the free diameter of the window where the winding starts
  double pitch_mm = 0;          // the radial depth of one layer
  double packing_mm = 0;        // the room one turn takes along a layer
  double insulatedDiameter_mm = 0;
  long long wireTurns = 0;      // turns × strands
  // Wire turns in each layer from the outside in; the last may be partly filled. A winding
  // that does not fit holds every layer full, and wireTurns is more than their sum.
  std::vector<int> turnsPerLayer;
  bool fits = true;
};

// One winding: the primary (index 0) or an output (1..3).
struct WindingDesign {
  Quantity turns;
  // The optimization shows its own inputs as the engineer typed them.
  std::optional<std::string> turnsText, strandsText;
  std::optional<int> wireRow;   // row of the standard wire table
  Quantity bareDiameter_mm;
  Quantity strands;
  Quantity layers;
  Quantity currentDensity_A_per_mm2;
  Quantity length_m;  // of one strand
  Quantity resistance_ohm;
  Quantity racRdc;
  Quantity copperLoss_W;
  Quantity rmsCurrent_A;
  Quantity peakCurrent_A;
  // Outputs only.
  Quantity voltage_V;  // the actual voltage the whole turns give
  Quantity reverseVoltage_V;
  Quantity capacitorCurrent_A;
  // From the layout, as far as it got (a winding that does not fit is laid as far as it goes).
  std::optional<LaidWinding> laid;
};

// Results beyond the limits the engineer set, drawn in red: the current densities above j, the
// window fill above ko, the temperature above tdmax, and a spike allowance that is gone.
struct OverLimits {
  bool primaryDensity = false;
  std::array<bool, 3> outputDensity{};
  bool fillFactor = false;
  bool temperature = false;
  bool noSpikeAllowance = false;

  bool operator==(const OverLimits&) const = default;
};

struct Design;

// A wire diameter the engineer typed that the optimization replaced by the nearest standard one.
struct DiameterReplacement {
  int winding = 0;  // 0 primary, 1..3 outputs
  double entered_mm = 0;  // as typed, capped at the largest wire
  double standard_mm = 0;
};

struct DesignEvent {
  enum class Kind { Shown, Message };
  Kind kind = Kind::Shown;
  std::string message;                   // of a message, unless it is a replacement
  std::optional<DiameterReplacement> replacement;  // a message whose words the session makes
  std::shared_ptr<const Design> screen;  // of a point shown, when the screens are kept

  static DesignEvent shown(std::shared_ptr<const Design> screen) {
    return {Kind::Shown, {}, std::nullopt, std::move(screen)};
  }
  static DesignEvent said(std::string text) {
    return {Kind::Message, std::move(text), std::nullopt, nullptr};
  }
  static DesignEvent replaced(DiameterReplacement replacement) {
    return {Kind::Message, {}, replacement, nullptr};
  }
};

struct Design {
  DesignKind kind = DesignKind::AutomaticDesign;
  std::optional<StackOfCores> core;
  bool coreTaken = false;  // by this computation: the core list then shows that core
  // Judged at the end of a computation, cleared at its start.
  OverLimits overLimits;
  // What the last pass that reached them computed, kept when a later pass stops before: the
  // window's inductance tooltip and the unit of the primary resistance show them.
  Quantity lastLmax_uH;
  Quantity lastPrimaryResistance_ohm;
  // The row of the wire each winding last took in this computation: its diameter spin then
  // stands there.
  std::array<std::optional<int>, 4> lastWireRows{};
  // The position of the core in its series' list while an automatic selection or a chosen size
  // designs on it.
  std::optional<int> coreIndex;
  // The inputs as numbers, once the computation accepted them.
  std::optional<ParsedInputs> inputs;
  // What happened, in order: the messages to the engineer and the points where the design so
  // far is shown. A message is shown as a box under "Внимание!" over the screen of the last
  // point before it.
  std::vector<DesignEvent> events;


  // What the computation writes back into the input fields. The transistor drop goes into the
  // Unas field whenever it is computed anew (kept from pass to pass, cleared when a
  // computation starts). The automatic design writes the winding fields anew in every pass:
  // the turns, diameters and strands it chose, or empty texts where it did not get that far.
  // The optimization writes the diameters back in their standard form.
  Quantity transistorDrop_V;
  bool writesWindingFields = false;
  bool writesStandardDiameters = false;

  // Supply and operating point.
  Quantity Lmax_uH;           // the largest inductance the operating point allows
  Quantity loadPower_W;
  Quantity peakCurrent_A;  // of the switch at Umin
  std::array<OperatingPointAt, 3> at{};
  Quantity reflectedVoltage_V;
  Quantity spikeAllowance_V;  // what the switch's rating leaves for the leakage spike

  // Magnetics.
  Quantity fieldPeak_Oe;
  Quantity fieldMean_Oe;
  Quantity Bmax_T;
  Quantity Bac_T;  // half the flux swing at Umin
  Quantity L_uH;
  Quantity L0_uH;  // without bias
  Quantity turnsRatio;        // N1 / Ns1
  Quantity permeabilityKept;  // the share of µi left under the bias of the peak current

  // Windings: the primary, then outputs 1..3.
  std::array<WindingDesign, 4> windings{};

  // Build, losses and temperature.
  std::vector<int> layOrder;  // the windings in the order they are laid, outermost first
  Quantity freeHoleDiameter_mm;  // what the windings leave of the window
  Quantity outerDiameter_mm, outerHeight_mm;  // of the wound transformer
  Quantity coolingSurface_cm2;
  Quantity fillFactor;
  Quantity copperLoss_W;
  Quantity specificCoreLoss_W_per_kg;  // at F and Bac
  Quantity coreLoss_W;
  Quantity totalLoss_W;
  Quantity efficiency_percent;
  Quantity temperatureRise_K;
  Quantity temperature_C;

  // A new pass starts from nothing but the core, the kind of computation and what is kept across
  // passes.
  void startPass() {
    Design next;
    next.kind = kind;
    next.core = std::move(core);
    next.coreTaken = coreTaken;
    next.overLimits = overLimits;
    next.lastLmax_uH = lastLmax_uH;
    next.lastPrimaryResistance_ohm = lastPrimaryResistance_ohm;
    next.lastWireRows = lastWireRows;
    next.transistorDrop_V = transistorDrop_V;
    next.coreIndex = coreIndex;
    next.inputs = std::move(inputs);
    next.events = std::move(events);
    *this = std::move(next);
  }
};

}  // namespace impulsor
