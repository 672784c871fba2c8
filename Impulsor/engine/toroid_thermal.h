// The temperature of a wound toroid in still air: the surface it sheds heat from, what natural
// convection and radiation take from it, and the temperature at which that equals the losses,
// with the copper loss rising as the copper warms. Lengths in mm, surfaces in cm², power in W,
// temperatures in °C, rises in K.
//
// One isothermal surface sheds q = h·A·(Ts − Ta) + ε·σ·A·(Ts⁴ − Ta⁴): A. Van den Bossche,
// V. C. Valchev, "Inductors and Transformers for Power Electronics", CRC Press, 2005, its
// thermal chapter, and eq. (1) of their "Thermal design of transformers and inductors in power
// electronics", CIGE 2010. The convection coefficients are the published correlations named
// where they are used.
#pragma once

#include <functional>
#include <optional>

namespace impulsor {

// The wound transformer: its outer diameter, the hole the windings leave and its height.
struct WoundToroid {
  double outerDiameter_mm = 0;
  double holeDiameter_mm = 0;  // 0 when the windings close the hole
  double height_mm = 0;
};

struct ToroidSurface {
  double outer_cm2 = 0;     // the outer cylinder
  double faces_cm2 = 0;     // the two annular faces
  double holeWall_cm2 = 0;  // the hole's wall, whole
  // The share of the hole's wall that sheds heat: what of its radiation leaves through the two
  // openings (the rest falls on the wall opposite). A short wide hole counts whole, a long
  // narrow one only by its openings, a closed one not at all.
  double holeShare = 0;
  double total_cm2 = 0;  // outer + faces + holeShare · holeWall
};
// Empty unless 0 ≤ hole < outer diameter and the height is positive.
std::optional<ToroidSurface> woundToroidSurface(const WoundToroid& toroid);

// The rule the powder-core catalogs give for wound toroids in still air,
// ΔT = (P[mW]/A[cm²])^0.833, over the same surface as the model (the total of
// woundToroidSurface). Empty for a surface that is not a toroid or a negative loss.
std::optional<double> toroidRuleRise_K(const WoundToroid& toroid, double loss_W);

// What the surface sheds at the surface temperature Ts into still air and surroundings at Ta,
// the toroid lying flat (its axis vertical), as on a board. Empty for a surface colder than the
// air or sizes that are no toroid.
struct HeatShed {
  double convection_W = 0;
  double radiation_W = 0;
  double total_W() const { return convection_W + radiation_W; }
};
std::optional<HeatShed> heatShed(const WoundToroid& toroid, double surface_C, double ambient_C);

// The losses: the core's, fixed, and the copper's, given at 20 °C and rising with the
// resistance of IEC 60028 copper, times the caller's factor at the temperature reached (the
// resistance factor, whose skin depth grows with the copper's resistivity); no factor is 1.
struct ThermalLoad {
  double coreLoss_W = 0;
  double copperLoss20_W = 0;
  std::function<double(double temperature_C)> copperFactor;
};

struct ThermalBalance {
  std::optional<double> temperature_C;  // empty on thermal runaway or absurd inputs
  double rise_K = 0;
  // At the temperature reached.
  double copperLoss_W = 0;
  double coreLoss_W = 0;
  HeatShed shed;
  int iterations = 0;
  bool converged = false;
  // No temperature up to kRunawayLimit_C sheds the losses at that temperature.
  bool runaway = false;
};
inline constexpr double kRunawayLimit_C = 1000;

// The temperature where the losses equal what the surface sheds: the copper loss is taken at
// the temperature of the last step, and the temperature that sheds it is the next step, until
// two steps agree to within kThermalTolerance_K. Steps that have not settled by
// kThermalMaxIterations leave the last one, not converged: a lower bound when the losses grow
// with the temperature. Empty for an ambient outside the air data (below −73 °C) or the limit.
inline constexpr double kThermalTolerance_K = 0.01;
inline constexpr int kThermalMaxIterations = 200;
ThermalBalance thermalBalance(const WoundToroid& toroid, double ambient_C, const ThermalLoad& load);

}  // namespace impulsor
