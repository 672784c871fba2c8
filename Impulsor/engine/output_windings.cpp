#include "output_windings.h"

#include "operating_point.h"

#include <cmath>

#include "wire_table.h"

namespace impulsor {

double ceilTurns(double x) {
  const double whole = std::trunc(x);
  return x > whole ? whole + 1 : whole;
}

void outputTurns(DesignState& s) {
  const double Ns1 = s.windings[kOutput1].turns;
  const double base = s.in.U2[0] + s.in.Ud[0];
  s.U2actual[0] = s.in.U2[0];
  for (int m = 2; m <= 3; ++m) {
    if (!s.present(m)) continue;
    const double Ns = ceilTurns((s.in.U2[m - 1] + s.in.Ud[m - 1]) / base * Ns1);
    s.windings[m].turns = Ns;
    s.U2actual[m - 1] = base * Ns / Ns1 - s.in.Ud[m - 1];
  }
}

double reverseVoltage(const DesignState& s, int m) {
  return s.windings[m].turns * s.Umax / s.N1 + s.U2actual[m - 1];
}

double secondaryPeakCurrent(double I, double D, double k) { return 2 * I / (1 + k) / (1 - D); }

void outputCurrents(DesignState& s, int m) {
  const double D = s.D, k = s.k, I = s.in.I2[m - 1];
  const double I2pk = secondaryPeakCurrent(I, D, k);
  s.I2pk[m - 1] = I2pk;
  s.windings[m].Irms =
      I2pk * trapezoidRmsFactor(k) * std::sqrt(1 - D);
  // The capacitor carries the load current during the on-time and the diode current less
  // the load during the off-time.
  const double Imin = k * I2pk;
  const double a = Imin - I;
  const double swing = I2pk * (1 - k);
  s.Icap[m - 1] = std::sqrt(D * (I * I) + (1 - D) * (a * a + a * swing + swing * swing / 3));
}

void outputWinding(DesignState& s, int m, Design& d) {
  WindingData& w = s.windings[m];
  w.J = effectiveCurrentDensity(w.Irms, w.strands, w.row, w.ratio);
  w.Acu = w.strands * kWireTable[w.row].a * w.turns;
  s.Ur[m - 1] = reverseVoltage(s, m);
  const int c = m - 1;
  WindingDesign& out = d.windings[static_cast<std::size_t>(m)];
  out.turns = w.turns;
  out.voltage_V = s.U2actual[c];
  out.reverseVoltage_V = s.Ur[c];
  out.capacitorCurrent_A = s.Icap[c];
  out.currentDensity_A_per_mm2 = w.J;
  out.rmsCurrent_A = w.Irms;
  out.peakCurrent_A = s.I2pk[c];
}

}  // namespace impulsor
