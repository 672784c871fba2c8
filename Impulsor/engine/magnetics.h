// The magnetic circuit on the current core (or stack): initial permeability, turns, inductance
// under bias, field strength and flux density. Lengths in mm, areas in mm², AL in µH/turn²,
// inductance in µH, field strength in Oe, flux density in T.
#pragma once

#include <optional>

#include "core_data.h"
#include "design_request.h"
#include "design.h"
#include "design_state.h"

namespace impulsor {

Stack stackOf(const CoreRecord& core, int stek);

// The core and stack as the design shows them.
StackOfCores stackOfCores(const CoreRecord& core, int stek, const Stack& stack);

// AL in µH per turn² of a path of µ, Ae and le: µ·0.4π·Ae/le/1000 (Ae in mm², le in mm).
double inductanceFactor(double mu, double Ae_mm2, double le_mm);

// H = 0.4π·N·I/le·10 (Oe, le in mm).
double fieldStrength_Oe(double current_A, double turns, double le_mm);

// The ampere-turns N·I (A) that make the field H (Oe) on a path le (mm): H·le/0.4π/10.
double ampereTurns(double H_Oe, double le_mm);

// L = AL·N² (µH, AL in µH/turn²).
double inductance_uH(double AL_uH, double turns);

// The inductance factor of the stack under the bias of the field H.
double biasedInductanceFactor(const DesignState& s, double H);

// Ten iterations of turns from Lmax and the permeability at the resulting field, starting from
// the unbiased inductance factor. Stops early when the field exceeds the series' limit.
struct TurnsEstimate {
  double N = 0, H = 0, AL_eff = 0;
  bool withinLimit = true;  // false: H is the field above the limit
};
TurnsEstimate estimateTurns(const DesignState& s, double Hmax);

// Whole turns: Ns1 truncated from N/n, N1 truncated from Ns1·n, and the turns ratio they give.
enum class Rounding { Ok, NoSecondaryTurn, NoPrimaryTurn };
struct WholeTurns {
  Rounding rounding = Rounding::Ok;
  double Ns1 = 0, N1 = 0, n = 0;
};
WholeTurns roundTurns(double N, double n);

// The inductance refined with N1 fixed: the operating point at Umin with the inductance so far,
// the permeability at the field of its peak current, the biased inductance factor and L.
struct Refinement {
  UminPoint point;
  double H = 0, AL_eff = 0, L = 0;
};
Refinement refineStep(const DesignState& s, double L, double Unas);

// Ten refinement steps of the automatic design (no limit check).
Refinement refineInductance(const DesignState& s);

// The magnetic results at the end of a pass, from the refined inductance.
struct FinalMagnetics {
  double Havg = 0, L0 = 0, Bac = 0, H = 0, Bmax = 0, kept = 0;
};
FinalMagnetics finalMagneticValues(DesignState& s, const MaterialData& material);

}  // namespace impulsor
