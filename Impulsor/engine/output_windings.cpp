#include "output_windings.h"

#include <cmath>

#include "operating_point.h"

namespace impulsor {

double ceilTurns(double x) {
  const double whole = std::trunc(x);
  return x > whole ? whole + 1 : whole;
}

OutputTurns outputTurns(const ParsedInputs& in, double Ns1) {
  OutputTurns t;
  const double base = in.U2[0] + in.Ud[0];
  t.turns[0] = Ns1;
  t.U2actual[0] = in.U2[0];
  for (int m = 2; m <= 3; ++m) {
    const int i = m - 1;
    if (in.U2[i] == 0) continue;
    t.turns[i] = ceilTurns((in.U2[i] + in.Ud[i]) / base * Ns1);
    t.U2actual[i] = base * t.turns[i] / Ns1 - in.Ud[i];
  }
  return t;
}

double reverseVoltage(double Ns, double Umax, double N1, double U2) { return Ns * Umax / N1 + U2; }

double secondaryPeakCurrent(double I, double D, double k) { return 2 * I / (1 + k) / (1 - D); }

OutputCurrents outputCurrents(double I, double D, double k) {
  OutputCurrents c;
  c.I2pk = secondaryPeakCurrent(I, D, k);
  c.Irms = c.I2pk * trapezoidRmsFactor(k) * std::sqrt(1 - D);
  // The capacitor carries the load current during the on-time and the diode current less
  // the load during the off-time.
  const double Imin = k * c.I2pk;
  const double a = Imin - I;
  const double swing = c.I2pk * (1 - k);
  c.Icap = std::sqrt(D * (I * I) + (1 - D) * (a * a + a * swing + swing * swing / 3));
  return c;
}

}  // namespace impulsor
