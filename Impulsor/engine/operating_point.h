// The converter's operating point: bus voltages, energy per cycle, design inductance with the
// transistor drop, and duty ratio, currents and continuity at the minimum, nominal and maximum
// bus voltage. Voltages in V, currents in A, F in kHz, inductance in µH, energy in µJ.
#pragma once

#include <array>

#include "design_request.h"
#include "design.h"
#include "design_state.h"

namespace impulsor {

// AC mains become bus voltages with the assumed ripple; a DC bus has none.
Supply supplyOf(const ParsedInputs& in);

// The transistor drop a design starts from: none for a field-effect transistor when
// fetDropFromZero, else the drop in the Unas text.
double startingDrop(const ParsedInputs& in, bool fetDropFromZero);

// The power (W) the outputs draw at the voltages U2 (V), their diodes' drops included:
// Σ (U2 + Ud)·I2 over all three outputs, an absent one's too.
double outputPower_W(const ParsedInputs& in, const std::array<double, 3>& U2_V);

// The output power with the voltage estimates U2est, the turns ratio of Umirror, the energy
// per cycle and the drop limit.
EnergyBalance energyBalance(const ParsedInputs& in, const std::array<double, 3>& U2est,
                            double Umirror, const Supply& supply);

// At most five iterations of duty ratio, design inductance, peak current and, for a
// field-effect transistor, its drop, from the continuity k and the drop Unas. An iteration that
// gives the drop it started from is a fixed point: every later one gives the same, and unless
// plain they are not run.
struct DesignInductance {
  double D = 0, Lmax = 0, Ipk = 0, Unas = 0;
  bool dropTooHigh = false;  // the drop ends above 5 % of Umin
};
DesignInductance designInductance(const ParsedInputs& in, const Supply& supply,
                                  const EnergyBalance& balance, double Umirror, double k,
                                  double Unas, bool plain = false);

// The operating point at Umin with the inductance L and the drop Unas; for a field-effect
// transistor the drop is recomputed from its currents.
UminPoint operatingPointAtUmin(const ParsedInputs& in, const Supply& supply, double Ein,
                               double Umirror, double L, double Unas);

// The RMS of a trapezoid current from k·I to I over its conduction time, per unit of I and of
// √(conduction share): √(k² + (1−k)·k + (1−k)²/3).
double trapezoidRmsFactor(double k);

// The primary's RMS current at Umin: a trapezoid from k·Imax to Imax during D.
double primaryRmsCurrent(const UminPoint& p);

// Duty ratio, continuity, input current and peak current at Umin as the design shows them.
OperatingPointAt shownAtUmin(const UminPoint& p);

// The same at the bus voltage U (Unom or Umax).
OperatingPointAt operatingPointAt(double U, double F, double Ein, double Umirror, double L,
                                  double Unas);

// The working reflected voltage of the turns ratio n.
double reflectedVoltage(const ParsedInputs& in, double n);

// What the switch's rating leaves for the leakage spike over Umax and the reflected voltage.
double spikeAllowance(const ParsedInputs& in, double Umirror, double Umax);

// Load power with the actual output voltages (diode losses not included).
double loadPower(const ParsedInputs& in, const std::array<double, 3>& U2actual);

}  // namespace impulsor
