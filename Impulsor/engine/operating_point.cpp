#include "operating_point.h"

#include <cmath>

#include "constants.h"

namespace impulsor {

namespace {
constexpr double kAssumedEfficiency = 0.9;  // never fed back from the computed one
constexpr double kDropLimitShare = 0.05;    // largest transistor drop as a share of Umin
}  // namespace

Supply supplyOf(const ParsedInputs& in) {
  Supply s{in.Umin, in.Unom, in.Umax, 0, 0};
  if (in.setevoe == 1) {
    s.Umin *= kMainsToBus;
    s.Unom *= kMainsToBus;
    s.Umax *= kMainsToBus;
    s.Urip = kRippleShare * s.Unom;
    s.Ue = s.Umin - s.Urip;
  } else {
    s.Urip = 0;
    s.Ue = s.Umin;
  }
  return s;
}

double startingDrop(const ParsedInputs& in, bool fetDropFromZero) {
  return (in.rds == 1 && fetDropFromZero) ? 0.0 : in.Unas;
}

double outputPower_W(const ParsedInputs& in, const std::array<double, 3>& U2_V) {
  double P = 0;
  for (int m = 0; m < 3; ++m) P += (U2_V[m] + in.Ud[m]) * in.I2[m];
  return P;
}

EnergyBalance energyBalance(const ParsedInputs& in, const std::array<double, 3>& U2est,
                            double Umirror, const Supply& supply) {
  EnergyBalance b;
  b.Ptot = outputPower_W(in, U2est);
  b.n = Umirror / (in.U2[0] + in.Ud[0]);
  b.Ein = b.Ptot / in.F * 1000 / kAssumedEfficiency;
  b.Ulim = kDropLimitShare * supply.Umin;
  return b;
}

DesignInductance designInductance(const ParsedInputs& in, const Supply& supply,
                                  const EnergyBalance& balance, double Umirror, double k,
                                  double Unas, bool plain) {
  const double F = in.F, Ue = supply.Ue, Ein = balance.Ein;
  DesignInductance r;
  r.Unas = Unas;
  for (int iteration = 0; iteration < 5; ++iteration) {
    r.D = Umirror / (Ue - r.Unas + Umirror);
    r.Lmax = (Ue * Ue) * (r.D * r.D) * (1 + k) / (1 - k) / F / F / Ein * 0.5 * 1000000;
    r.Ipk = r.D * Ue / F / r.Lmax / (1 - k) * 1000;
    // The drop at the mean of the highest and the lowest current.
    const double from = r.Unas;
    if (in.rds == 1) r.Unas = r.Ipk * (1 + k) * in.Rds * 0.5;
    if (balance.Ulim < r.Unas) break;
    if (r.Unas == from && !plain) break;
  }
  r.dropTooHigh = balance.Ulim < r.Unas;
  return r;
}

UminPoint operatingPointAtUmin(const ParsedInputs& in, const Supply& supply, double Ein,
                               double Umirror, double L, double Unas) {
  const double F = in.F, Ue = supply.Ue;
  UminPoint p;
  p.D = Umirror / (Umirror + Ue - Unas);
  p.dI = (Ue - Unas) * p.D / F / L * 1000;
  const double EL = p.dI * p.dI * L * 0.5;
  p.k = (Ein - EL) / (EL + Ein);
  if (p.k < 0) {  // discontinuous conduction
    p.k = 0;
    p.dI = std::sqrt(2 * Ein / L);
    p.D = p.dI * L / (Ue - Unas) * F / 1000;
  }
  p.Imax = p.dI / (1 - p.k);
  p.Unas = in.rds == 1 ? p.Imax * (1 + p.k) * in.Rds * 0.5 : Unas;
  return p;
}

double trapezoidRmsFactor(double k) {
  return std::sqrt(k * k + (1 - k) * k + (1 - k) * (1 - k) / 3);
}

double primaryRmsCurrent(const UminPoint& p) {
  return p.Imax * std::sqrt(p.D) * trapezoidRmsFactor(p.k);
}

OperatingPointAt shownAtUmin(const UminPoint& p) {
  const double Iin = (1 + p.k) * p.Imax * p.D * 0.5;
  return {p.D, p.k, Iin, p.Imax};
}

// The swing uses the full bus voltage here, not the voltage less the drop.
OperatingPointAt operatingPointAt(double U, double F, double Ein, double Umirror, double L,
                                  double Unas) {
  double D = Umirror / (U - Unas + Umirror);
  double dI = D * U / F / L * 1000;
  const double EL = dI * dI * L * 0.5;
  double k = (Ein - EL) / (EL + Ein);
  if (k < 0) {
    k = 0;
    dI = std::sqrt(2 * Ein / L);
    D = dI * L / U * F / 1000;
  }
  const double Imax = dI / (1 - k);
  const double Iin = (1 + k) * Imax * D * 0.5;
  return {D, k, Iin, Imax};
}

double reflectedVoltage(const ParsedInputs& in, double n) { return (in.U2[0] + in.Ud[0]) * n; }

double spikeAllowance(const ParsedInputs& in, double Umirror, double Umax) {
  return in.Utrmax - Umirror - Umax;
}

double loadPower(const ParsedInputs& in, const std::array<double, 3>& U2actual) {
  double P = 0;
  for (int m = 0; m < 3; ++m) P += U2actual[m] * in.I2[m];
  return P;
}

}  // namespace impulsor
