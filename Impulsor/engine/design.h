// One transformer design as the engine computed it: named quantities in the units of the design,
// each suffix naming its unit (_V, _A, _kHz, _uH, _mm, _m, _Oe, _T, _W, _C, _K, _ohm, _cm2,
// _A_per_mm2, _percent); a bare name is a ratio or a count. A quantity the computation did not
// reach (it stopped before, or the output is absent) is empty, so the design is exactly what is
// known at each point of the computation.
#pragma once

#include <array>
#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "design_request.h"

namespace impulsor {

using Quantity = std::optional<double>;

// Whether the computation reached a quantity and its arithmetic gave a finite number.
inline bool present(const Quantity& q) { return q.has_value() && std::isfinite(*q); }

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

  bool operator==(const StackOfCores&) const = default;
};

// The converter at one bus voltage.
struct OperatingPointAt {
  Quantity duty;
  Quantity continuity;  // the share k of the peak current left at the end of the off-time
  Quantity inputCurrent_A;
  Quantity peakCurrent_A;  // of the switch at the end of the on-time

  bool operator==(const OperatingPointAt&) const = default;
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

  bool operator==(const LaidWinding&) const = default;
};

// One section of a winding laid in parts: a primary wound in halves (kPrimaryInHalves) lays two,
// the outputs between them. Its figures are empty where the section does not fit.
struct WindingSection {
  double turns = 0;
  Quantity layers;
  Quantity length_m;  // of one strand
  Quantity resistance_ohm;
  LaidWinding laid;

  bool operator==(const WindingSection&) const = default;
};

// The windings of a design, in the order of Design::windings.
enum Winding { kPrimary = 0, kOutput1 = 1, kOutput2 = 2, kOutput3 = 3 };

// One winding: the primary (index 0) or an output (1..3).
struct WindingDesign {
  Quantity turns;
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
  // Of a winding laid in sections, its first section; the winding's turns, layers, length and
  // resistance are then the sums over `sections`, which hold each section in laying order.
  std::optional<LaidWinding> laid;
  std::vector<WindingSection> sections;  // empty for a winding laid whole

  bool operator==(const WindingDesign&) const = default;
};

// One place of Design::layOrder: the winding and which of its sections lies there (0 for a
// winding laid whole).
struct LaidPlace {
  int winding = 0;
  int section = 0;
};
inline std::vector<LaidPlace> laidPlaces(const std::vector<int>& layOrder) {
  std::vector<LaidPlace> places;
  std::array<int, 4> seen{};
  for (const int w : layOrder) {
    const bool known = w >= 0 && w < 4;
    places.push_back({w, known ? seen[static_cast<std::size_t>(w)]++ : 0});
  }
  return places;
}

// What lies at a place of Design::layOrder: the section of a winding laid in sections, or the
// winding's own layout; nullptr where the layout did not get there.
inline const LaidWinding* laidAt(const WindingDesign& w, int section) {
  if (w.sections.empty()) return section == 0 && w.laid ? &*w.laid : nullptr;
  return section >= 0 && static_cast<std::size_t>(section) < w.sections.size()
             ? &w.sections[static_cast<std::size_t>(section)].laid
             : nullptr;
}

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

// A wire diameter the engineer typed that the optimization replaced by the nearest standard one.
struct DiameterReplacement {
  int winding = 0;  // 0 primary, 1..3 outputs
  double entered_mm = 0;  // as typed, capped at the largest wire
  double standard_mm = 0;
};

struct Design {
  DesignKind kind = DesignKind::AutomaticDesign;
  std::optional<StackOfCores> core;
  // Judged at the end of a computation, cleared at its start.
  OverLimits overLimits;
  // The inputs as numbers, once the computation accepted them.
  std::optional<ParsedInputs> inputs;
  // The transistor drop, whenever it is computed anew (kept from pass to pass, cleared when a
  // computation starts): it goes back into the Unas field.
  Quantity transistorDrop_V;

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
  // The windings in the order they are laid, outermost first; a winding laid in sections is
  // there once for each section laid (see laidPlaces).
  std::vector<int> layOrder;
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


  bool operator==(const Design&) const = default;
};

// What one computation leaves beside its design: what it writes back into the window, and what
// the next computation starts from.
struct Carry {
  // What the last pass that reached them computed, kept when a later pass or computation stops
  // before: the window's inductance tooltip and the unit of the primary resistance show them.
  Quantity lastLmax_uH;
  Quantity lastPrimaryResistance_ohm;
  // What the diameter spin buttons size strands with: the skin depth, the current density of
  // the latest accepted inputs and each winding's RMS current, as the last computation that
  // reached them left them.
  double skinDepth_mm = 0;
  double currentDensity_A_per_mm2 = 0;
  std::array<double, 4> rmsCurrent_A{};

  // Of one computation alone. Whether it took a core (the core list then shows it and the core
  // field names it), the position of the core in its series while an automatic selection or a
  // chosen size designs on it, and the row of the wire each winding last took (its diameter
  // spin then stands there).
  bool coreTaken = false;
  std::optional<int> coreIndex;
  std::array<std::optional<int>, 4> wireRows{};
  // The automatic design writes the winding fields anew in every pass: the turns, diameters
  // and strands it chose, or empty texts where it did not get that far. The optimization writes
  // the diameters back in their standard form.
  bool writesWindingFields = false;
  bool writesStandardDiameters = false;

  bool operator==(const Carry&) const = default;
};

// What the engineer is told during a computation; the session words it.
enum class Notice {
  PrimaryDoesNotFit,
  Output1DoesNotFit,
  Output2DoesNotFit,
  Output3DoesNotFit,
  TransistorDrop,      // the computation stopped at the transistor drop
  TransistorDropBody,  // the same reason closing an automatic selection
  FieldTooHigh,
  NoSecondaryTurn,
  NoPrimaryTurn,
  NoLossData,
  NoCoreFits,
  EmptySeries,  // the series has no core to design on
  LargestSize,
  SmallestSize,
  DiameterReplaced,
};

// The notice of a status that stops or spoils a computation; nullopt for Complete, TooHot,
// WindowOverfilled and InputRefused, which say nothing.
std::optional<Notice> statusNotice(Status status);

// A point where the design so far is shown: the design and what the window takes from it then.
struct DesignScreen {
  Design design;
  Carry carry;

  bool operator==(const DesignScreen&) const = default;
};

struct DesignEvent {
  enum class Kind { Shown, Message };
  Kind kind = Kind::Shown;
  Notice notice = Notice::NoCoreFits;              // of a message
  std::optional<DiameterReplacement> replacement;  // of Notice::DiameterReplaced
  std::shared_ptr<const DesignScreen> screen;      // of a point shown, when the screens are kept

  static DesignEvent shown(std::shared_ptr<const DesignScreen> screen) {
    return {Kind::Shown, Notice::NoCoreFits, std::nullopt, std::move(screen)};
  }
  static DesignEvent said(Notice notice) { return {Kind::Message, notice, std::nullopt, nullptr}; }
  static DesignEvent replaced(DiameterReplacement replacement) {
    return {Kind::Message, Notice::DiameterReplaced, replacement, nullptr};
  }
};

// One computation's outcome: the design as it ended, what it leaves for the window and the next
// computation, and what happened, in order (the messages to the engineer and the points where
// the design so far is shown; a message is shown over the screen of the last point before it).
struct DesignRun {
  Design design;
  Carry carry;
  std::vector<DesignEvent> events;
  // Of the automatic design's last core; an optimization gives none.
  std::optional<Status> status;
};

}  // namespace impulsor
