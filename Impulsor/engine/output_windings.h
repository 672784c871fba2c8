// The output windings: turns and actual voltages of outputs 2 and 3, diode reverse voltages,
// secondary and capacitor RMS currents. Voltages in V, currents in A.
#pragma once

#include <array>

#include "design_request.h"

namespace impulsor {

// ⌈x⌉ as the design counts turns: the integer part, plus one when x has a fraction.
double ceilTurns(double x);

// Output 1 keeps its entered voltage; outputs 2 and 3 get whole turns rounded up from Ns1,
// so every actual voltage is at least the entered one. Present outputs only; an absent one has
// no turns and no voltage.
struct OutputTurns {
  std::array<double, 3> turns{};      // Ns1, Ns2, Ns3
  std::array<double, 3> U2actual{};
};
OutputTurns outputTurns(const ParsedInputs& in, double Ns1);

// The diode reverse voltage of an output of Ns turns giving U2: Umax transformed to the output
// plus U2.
double reverseVoltage(double Ns, double Umax, double N1, double U2);

// The peak of a secondary current that falls from it to k times it during the off-time
// (1 − D) and averages to I over the period.
double secondaryPeakCurrent(double I, double D, double k);

// Peak, RMS and capacitor ripple current of an output carrying I, from D and k at Umin.
struct OutputCurrents {
  double I2pk = 0, Irms = 0, Icap = 0;
};
OutputCurrents outputCurrents(double I, double D, double k);

}  // namespace impulsor
