// The engineering check ("Проверка"): a second opinion on a finished design, beside the figures
// of the classic procedure, which stay the design's own. It reads the design and the series'
// material data and changes nothing in either.
//
//  1. proximity effect: Dowell's resistance factor of every winding at the Fourier harmonics of
//     its own current;
//  2. core loss at Umin, Unom and Umax from the flux swing at each bus voltage;
//  3. temperature from the totals of 1 and 2, by the program's rule and by the common rule for
//     toroids;
//  4. leakage inductance, its energy per cycle, the clamp loss and the spike;
//  5. the winding resistances with the IEC 60028 copper constants;
//  6. mains designs: the secondaries in triple-insulated wire, laid again.
//
// Units as in design.h: V, A, kHz, µH, µJ, pF, mm, mm², cm², Ω, W, K, °C; a bare name is a ratio
// or a count. An item (or a figure) the design does not give the numbers for is empty.
#pragma once

#include <array>
#include <optional>
#include <string_view>

#include "constants.h"
#include "core_data.h"
#include "design.h"

namespace impulsor {

enum class Verdict { Ok, Attention, Fails };

// "ok", "attention", "fails": the verdict where programs read it (JSON, sweeps).
std::string_view verdictKey(Verdict verdict);

// ---- the building blocks, each with its source ----------------------------------------------

// Dowell's ratio of AC to DC resistance of a winding of `layers` layers (fractional allowed, at
// least 1) of foil or equivalent foil at the penetration ratio Δ = h·√η/δ:
//   Fr = Δ·[(sinh 2Δ + sin 2Δ)/(cosh 2Δ − cos 2Δ) + (2/3)(m² − 1)(sinh Δ − sin Δ)/(cosh Δ + cos Δ)]
// P. L. Dowell, "Effects of eddy currents in transformer windings", Proc. IEE 113(8), 1966.
double dowellFactor(double penetration, double layers);

// A current that ramps linearly from `start_A` to `end_A` during the share `share` of the period
// and is zero for the rest: the switch current (rising) or a diode's current (falling).
struct CurrentPulse {
  double start_A = 0;
  double end_A = 0;
  double share = 0;  // of the period, 0 < share ≤ 1
};
double pulseDc(const CurrentPulse& pulse);
double pulseRms(const CurrentPulse& pulse);
// The RMS value of the n-th harmonic (n ≥ 1) of the pulse, from its Fourier series.
double pulseHarmonicRms(const CurrentPulse& pulse, int n);

// A winding's resistance factor over its current waveform: the loss of the DC part and of every
// harmonic n at Dowell's factor for Δ·√n, over the loss of the RMS current in the DC resistance.
struct WaveformResistance {
  double factor = 1;  // effective Rac/Rdc
  int harmonics = 0;  // summed one by one; the rest is taken at the next one's factor
};
// penetration: Δ at the fundamental F.
WaveformResistance waveformResistance(const CurrentPulse& pulse, double penetration,
                                      double layers);

// The penetration ratio of a layer of round wire: Dowell's equivalent foil of the same area per
// turn, h = (√π/2)·d, with the porosity η = h / packing (packing: the room one turn takes along
// the layer), at the skin depth δ (all in mm).
double roundWirePenetration(double d, double packing, double delta);

// The leakage inductance in µH, referred to the winding of N turns, of two windings laid one
// over the other: μ0·N²·MLT·(c + (a1 + a2)/3) / b, with the mean turn length MLT, the winding
// breadth b along which each layer runs, the builds a1, a2 and the gap c between them (mm).
// W. T. McLyman, "Transformer and Inductor Design Handbook", 3rd ed., 2004, ch. 17.
double leakageInductance(double N, double MLT, double b, double a1, double a2, double c);

// The copper of IEC 60028 (1925), the international standard of annealed copper.
inline constexpr double kIecCopperResistivity = 0.017241;  // Ω·mm²/m at 20 °C
inline constexpr double kIecCopperTemperatureCoefficient = 0.00393;  // per K, at 20 °C
// The classic constants the design uses (its winding layout and copper loss).
inline constexpr double kClassicCopperResistivity = kCopperResistivity;
inline constexpr double kClassicCopperTemperatureCoefficient = kCopperTemperatureCoefficient;

// ---- the items -----------------------------------------------------------------------------

// 1. Proximity effect, per winding (primary, outputs 1..3) and in total. The textbook figure
// (Dowell over the whole turn at the porosity of the hole, copper at 20 °C, ideal edges) beside
// the best estimate on a toroid.
struct WindingProximity {
  double layers = 0;
  double porosity = 0;
  double penetration = 0;  // Δ at F
  int harmonics = 0;
  double factor = 1;         // Dowell's effective Rac/Rdc over the waveform
  double classicFactor = 1;  // the design's Rac/Rdc (skin effect in one wire)
  double copperLoss_W = 0;   // at the design's temperature, like the classic one
  double classicCopperLoss_W = 0;
  double lossRatio = 1;
  // The best estimate: each part of a turn (hole, faces, outside) at its own porosity, the skin
  // depth at the winding's temperature, the current with its commutation edges; at the
  // temperature of the heat balance (item 3), or at the design's where it has none.
  double toroidFactor = 1;
  int toroidHarmonics = 0;
  bool toroidConverged = false;
  double toroidCopperLoss_W = 0;  // IEC copper at that temperature
  int splitTurns = 0;  // turns whose strands lie in two layers: they share the current unequally
  // The factor at the ambient and at the limit temperature, between which it is taken linearly.
  double toroidFactorAtAmbient = 1, toroidFactorAtLimit = 1;
};
struct ProximityCheck {
  Verdict verdict = Verdict::Ok;
  std::array<std::optional<WindingProximity>, 4> windings{};
  double copperLoss_W = 0;
  double classicCopperLoss_W = 0;
  double largestFactor = 1;
  double toroidCopperLoss_W = 0;
  double largestToroidRatio = 1;  // the best estimate's Rac/Rdc over the design's, the largest
};

// 2. Core loss at each bus voltage (kAtUmin, kAtUnom, kAtUmax).
struct CoreLossAtVoltage {
  double Bac_T = 0;                     // half the flux swing
  std::optional<double> specific_W_per_kg;  // empty where the loss table has no value
  std::optional<double> coreLoss_W;
};
struct CoreLossCheck {
  Verdict verdict = Verdict::Ok;
  std::array<std::optional<CoreLossAtVoltage>, 3> at{};
  int worst = kAtUmin;  // the bus voltage with the largest loss the table gives
  double worstLoss_W = 0;
  double classicLoss_W = 0;  // the design's, at Umin
};

// 3. Temperature from the totals of 1 and 2 (the copper loss at the temperature reached): the
// two textbook rules on the design's cooling surface, and the best estimate, the heat balance of
// the wound toroid's surface with the toroid rule on that same surface beside it.
struct TemperatureCheck {
  Verdict verdict = Verdict::Ok;
  double totalLoss_W = 0;      // by the program's rule, at its temperature
  double rise_K = 0;           // the program's rule, (P[mW]/S[cm²])^0.9
  double temperature_C = 0;
  double toroidRise_K = 0;     // the rule for toroids, (P[mW]/A[cm²])^0.833
  double toroidTemperature_C = 0;
  double classicTemperature_C = 0;
  double limit_C = 0;  // tdmax
  // The best estimate: natural convection and radiation from the wound surface, the copper's
  // resistance and skin depth at the temperature reached. Empty: the losses outgrow what the
  // surface sheds (thermal runaway).
  std::optional<double> balanceTemperature_C;
  double balanceRise_K = 0;
  int balanceIterations = 0;
  double woundSurface_cm2 = 0;
  double transformerLoss_W = 0;  // copper (best estimate) and core, at that temperature
  std::optional<double> woundRuleTemperature_C;  // (P/A)^0.833 on the wound surface
  // The clamp sits outside the transformer: its loss heats the clamp, not the windings, but it is
  // the transformer's leakage that costs it.
  double clampLoss_W = 0;
  double loadPower_W = 0;
  double efficiency_percent = 0;           // of the transformer alone
  double efficiencyWithClamp_percent = 0;  // the transformer and its clamp
};

// 4. Leakage inductance, energy, clamp loss and spike.
struct LeakageCheck {
  Verdict verdict = Verdict::Ok;
  double leakage_uH = 0;
  double leakageShare = 0;     // of the primary inductance L
  double energy_uJ = 0;        // ½·Llk·Ipk² at Umin, per cycle
  double spike_V = 0;          // without a clamp, at Umax: Ipk·√(Llk/C)
  double nodeCapacitance_pF = 0;
  double allowance_V = 0;      // the design's spike allowance
  bool fitsWithoutClamp = false;
  std::optional<double> clampLoss_W;  // a clamp that holds the spike at the allowance
  double clampLossShare = 0;   // of the load power
  // The best estimate: the leakage field's energy over the windings' own layers (hole, faces,
  // outside, edges), with the spike and the clamp it gives.
  double toroidLeakage_uH = 0;
  double toroidLeakageShare = 0;
  double toroidEnergy_uJ = 0;
  double toroidSpike_V = 0;
  bool toroidFitsWithoutClamp = false;
  std::optional<double> toroidClampLoss_W;
  double toroidClampLossShare = 0;
  // How long the leakage takes to hand the current over: at turn-off to the outputs, at turn-on
  // (current left in the core) back from them; at Umin.
  double turnOffTime_us = 0;
  double turnOnTime_us = 0;
};

// 5. The copper constants of IEC 60028 beside the classic ones.
struct WindingCopper {
  double resistance_ohm = 0;  // at 20 °C
  double classicResistance_ohm = 0;
  double copperLoss_W = 0;  // at the design's temperature
  double classicCopperLoss_W = 0;
};
struct CopperConstantsCheck {
  Verdict verdict = Verdict::Ok;
  std::array<std::optional<WindingCopper>, 4> windings{};
  double copperLoss_W = 0;
  double classicCopperLoss_W = 0;
  double difference_percent = 0;  // of the IEC copper loss from the classic one
};

// 6. Mains designs: the secondaries in triple-insulated wire of the same copper.
// Triple-insulated wire: three extruded layers of about 33 µm each, 0.1 mm on the radius, the
// build of the wires approved for reinforced insulation without interleaved tape (IEC 62368-1,
// 2018, Annex J; earlier IEC 60950-1, Annex U).
inline constexpr double kTripleInsulationOnDiameter_mm = 0.2;
struct InsulationCheck {
  Verdict verdict = Verdict::Ok;
  bool fits = false;
  std::array<std::optional<double>, 4> outerDiameter_mm{};  // of the wire, per winding laid
  std::optional<double> freeHoleDiameter_mm;  // when every winding fits
  std::optional<double> classicFreeHoleDiameter_mm;
  double outerFill = 0;  // the wire turns' outer cross-sections over the window area
  double classicOuterFill = 0;
  double fillFactor = 0;  // bare copper over the window: the same copper, the same figure
};

struct EngineeringCheck {
  std::optional<ProximityCheck> proximity;
  std::optional<CoreLossCheck> coreLoss;
  std::optional<TemperatureCheck> temperature;
  std::optional<LeakageCheck> leakage;
  std::optional<CopperConstantsCheck> copper;
  std::optional<InsulationCheck> insulation;  // mains designs only

  // The worst verdict of the items computed; empty when none was.
  std::optional<Verdict> verdict() const;
};

// What the engineer sets for the check beside the design's inputs: the capacitance of the switch
// node the leakage energy rings into without a clamp (the switch's output capacitance at its
// working voltage plus the primary's own; about 100 pF for a 600–800 V switch of a few amperes,
// several hundred to a thousand for a low-voltage one).
inline constexpr double kDefaultNodeCapacitance_pF = 100;
inline constexpr double kLeastNodeCapacitance_pF = 1, kMostNodeCapacitance_pF = 100000;
// The winding instructions' settings: the length of each lead left at either end of a winding,
// and the insulating tape wrapped between its layers, between the windings and over the last
// one (one layer of polyimide tape: 25 µm of film and 30 µm of adhesive).
inline constexpr double kDefaultLeadLength_mm = 50;
inline constexpr double kLeastLeadLength_mm = 0, kMostLeadLength_mm = 1000;
inline constexpr double kDefaultTape_mm = 0.055;
inline constexpr double kLeastTape_mm = 0, kMostTape_mm = 1;
struct CheckSettings {
  double nodeCapacitance_pF = kDefaultNodeCapacitance_pF;
  double leadLength_mm = kDefaultLeadLength_mm;
  double tape_mm = kDefaultTape_mm;

  bool operator==(const CheckSettings&) const = default;
};

// The check of a finished design (one that reached its efficiency, within the engineer's limits
// or not); a design that stopped early gives an empty check, and an item is empty when the
// design does not give its numbers.
EngineeringCheck checkDesign(const Design& design, const MaterialData& material,
                             const CheckSettings& settings = {});

}  // namespace impulsor
