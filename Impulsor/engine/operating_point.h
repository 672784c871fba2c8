// The converter's operating point: bus voltages, energy per cycle, design inductance with the
// transistor drop, and duty ratio, currents and continuity at the minimum, nominal and maximum
// bus voltage. Voltages in V, currents in A, F in kHz, inductance in µH, energy in µJ.
#pragma once

#include "design_inputs.h"
#include "design.h"
#include "design_state.h"

namespace impulsor {

// AC mains become bus voltages; the assumed ripple; the starting transistor drop
// (0 for a field-effect transistor when fetDropFromZero, else the drop in the Unas text).
void prepareSupply(DesignState& s, bool fetDropFromZero);

// Output power with the current voltage estimates, turns ratio, energy per cycle, drop limit.
void energyBalance(DesignState& s);

// At most five iterations of duty ratio, design inductance, peak current and, for a
// field-effect transistor, its drop. True when the drop ends above 5 % of Umin.
bool designInductanceLoop(DesignState& s);

// One operating point at Umin with the inductance s.L; for a field-effect transistor the
// drop is recomputed and written to the Unas text.
void operatingPointAtUmin(DesignState& s, Design& d);

// The RMS of a trapezoid current from k·I to I over its conduction time, per unit of I and of
// √(conduction share): √(k² + (1−k)·k + (1−k)²/3).
double trapezoidRmsFactor(double k);

// Iin and Irms_p at Umin.
void finishUminResults(DesignState& s, Design& d);

// Duty ratio, continuity and input current at Umax, then at Unom (shown only).
void operatingPointsAtUmaxUnom(DesignState& s, Design& d);

// The working reflected voltage from the actual turns ratio, and the spike allowance.
void reflectedVoltage(DesignState& s, Design& d);

// Load power with the actual output voltages (diode losses not included).
void loadPower(DesignState& s, Design& d);

}  // namespace impulsor
