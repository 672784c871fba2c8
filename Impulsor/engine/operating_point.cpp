#include "operating_point.h"

#include <cmath>

#include "constants.h"

namespace impulsor {

namespace {
constexpr double kAssumedEfficiency = 0.9;  // never fed back from the computed one
constexpr double kDropLimitShare = 0.05;    // largest transistor drop as a share of Umin
}  // namespace

void prepareSupply(DesignState& s, bool fetDropFromZero) {
  s.Umin = s.in.Umin;
  s.Unom = s.in.Unom;
  s.Umax = s.in.Umax;
  if (s.in.setevoe == 1) {
    s.Umin *= kMainsToBus;
    s.Unom *= kMainsToBus;
    s.Umax *= kMainsToBus;
    s.Urip = kRippleShare * s.Unom;
    s.Ue = s.Umin - s.Urip;
  } else {
    s.Urip = 0;
    s.Ue = s.Umin;
  }
  s.Unas = (s.in.rds == 1 && fetDropFromZero) ? 0.0 : s.in.Unas;
}

void energyBalance(DesignState& s) {
  s.Ptot = 0;
  for (int m = 0; m < 3; ++m) s.Ptot += (s.U2est[m] + s.in.Ud[m]) * s.in.I2[m];
  s.n = s.Umirror / (s.in.U2[0] + s.in.Ud[0]);
  s.Ein = s.Ptot / s.in.F * 1000 / kAssumedEfficiency;
  s.Ulim = kDropLimitShare * s.Umin;
}

bool designInductanceLoop(DesignState& s) {
  const double F = s.in.F;
  for (int iteration = 0; iteration < 5; ++iteration) {
    s.D = s.Umirror / (s.Ue - s.Unas + s.Umirror);
    s.Lmax = (s.Ue * s.Ue) * (s.D * s.D) * (1 + s.k) / (1 - s.k) / F / F / s.Ein * 0.5 * 1000000;
    s.Ipk = s.D * s.Ue / F / s.Lmax / (1 - s.k) * 1000;
    // The drop at the mean of the highest and the lowest current.
    if (s.in.rds == 1) s.Unas = s.Ipk * (1 + s.k) * s.in.Rds * 0.5;
    if (s.Ulim < s.Unas) break;
  }
  return s.Ulim < s.Unas;
}

void operatingPointAtUmin(DesignState& s, Design& d) {
  const double F = s.in.F;
  s.D = s.Umirror / (s.Umirror + s.Ue - s.Unas);
  s.dI = (s.Ue - s.Unas) * s.D / F / s.L * 1000;
  const double EL = s.dI * s.dI * s.L * 0.5;
  s.k = (s.Ein - EL) / (EL + s.Ein);
  if (s.k < 0) {  // discontinuous conduction
    s.k = 0;
    s.dI = std::sqrt(2 * s.Ein / s.L);
    s.D = s.dI * s.L / (s.Ue - s.Unas) * F / 1000;
  }
  s.Imax = s.dI / (1 - s.k);
  if (s.in.rds == 1) {
    s.Unas = s.Imax * (1 + s.k) * s.in.Rds * 0.5;
    d.transistorDrop_V = s.Unas;
  }
}

double trapezoidRmsFactor(double k) {
  return std::sqrt(k * k + (1 - k) * k + (1 - k) * (1 - k) / 3);
}

void finishUminResults(DesignState& s, Design& d) {
  const double k = s.k;
  s.Iin = (1 + k) * s.Imax * s.D * 0.5;
  // RMS of a trapezoid from k·Imax to Imax during D.
  s.Irms_p = s.Imax * std::sqrt(s.D) * trapezoidRmsFactor(k);
  d.at[kAtUmin] = {s.D, k, s.Iin, s.Imax};
  d.peakCurrent_A = s.Imax;
}

namespace {

// The swing uses the full bus voltage here, not the voltage less the drop.
OperatingPointAt operatingPointAt(const DesignState& s, double U) {
  const double F = s.in.F;
  double D = s.Umirror / (U - s.Unas + s.Umirror);
  double dI = D * U / F / s.L * 1000;
  const double EL = dI * dI * s.L * 0.5;
  double k = (s.Ein - EL) / (EL + s.Ein);
  if (k < 0) {
    k = 0;
    dI = std::sqrt(2 * s.Ein / s.L);
    D = dI * s.L / U * F / 1000;
  }
  const double Imax = dI / (1 - k);
  const double Iin = (1 + k) * Imax * D * 0.5;
  return {D, k, Iin, Imax};
}

}  // namespace

void operatingPointsAtUmaxUnom(DesignState& s, Design& d) {
  d.at[kAtUmax] = operatingPointAt(s, s.Umax);
  d.at[kAtUnom] = operatingPointAt(s, s.Unom);
}

void reflectedVoltage(DesignState& s, Design& d) {
  s.Umirror = (s.in.U2[0] + s.in.Ud[0]) * s.n;
  d.reflectedVoltage_V = s.Umirror;
  d.spikeAllowance_V = s.in.Utrmax - s.Umirror - s.Umax;
}

void loadPower(DesignState& s, Design& d) {
  s.Pload = 0;
  for (int m = 0; m < 3; ++m) s.Pload += s.U2actual[m] * s.in.I2[m];
  d.loadPower_W = s.Pload;
}

}  // namespace impulsor
