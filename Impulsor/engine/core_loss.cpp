#include "core_loss.h"

#include <cmath>

#include "constants.h"

namespace impulsor {

namespace {

// The segment bracketing v among values[first .. last] (ascending): the first index whose
// successor is above v, or the end segment that is extended.
int segment(double v, double first, int last, auto valueAt) {
  if (v < first) return 1;
  for (int r = 2; r <= last; ++r) {
    if (v < valueAt(r)) return r - 1;
  }
  return last - 1;
}

}  // namespace

std::optional<double> specificCoreLoss(const MaterialData& m, double F, double Bac) {
  const auto& P = m.loss;
  const int rows = m.lastF;
  const int columns = m.nB;
  if (rows < 2 || columns < 2) return std::nullopt;
  const int i = segment(F, P[1][0], rows, [&](int r) { return P[r][0]; });
  const int j = segment(Bac, P[0][1], columns, [&](int c) { return P[0][c]; });
  if (P[i][j] == 0 || P[i + 1][j] == 0 || P[i][j + 1] == 0 || P[i + 1][j + 1] == 0)
    return std::nullopt;
  const double Fi = P[i][0], Fi1 = P[i + 1][0];
  const double Bj = P[0][j], Bj1 = P[0][j + 1];
  // Along the frequency in both columns, then along the flux density.
  const double a = std::log(P[i + 1][j] / P[i][j]) / std::log(Fi1 / Fi);
  const double Pj = P[i][j] * std::pow(F / Fi, a);
  const double b = std::log(P[i + 1][j + 1] / P[i][j + 1]) / std::log(Fi1 / Fi);
  const double Pj1 = P[i][j + 1] * std::pow(F / Fi, b);
  const double e = std::log(Pj1 / Pj) / std::log(Bj1 / Bj);
  const double Pv = Pj * std::pow(Bac / Bj, e);
  // The frequency rows need not ascend (a series file may continue the loss table's own
  // frequencies with the permeability frequencies, or the other way round), so two bracketing
  // rows may hold the same frequency, or an extension may run past every double: the table
  // then gives no loss for this point.
  if (!std::isfinite(a) || !std::isfinite(b) || !std::isfinite(e) || !std::isfinite(Pv))
    return std::nullopt;
  return Pv;
}

std::optional<CoreLoss> coreLoss(const MaterialData& material, double F, double Bac,
                                 double Ve_mm3) {
  const std::optional<double> Pv = specificCoreLoss(material, F, Bac);
  if (!Pv) return std::nullopt;
  // Ve·ro/10⁶ is the core mass in kg.
  const double Pcore = *Pv * Ve_mm3 * material.ro / 1000000;
  if (!std::isfinite(Pcore)) return std::nullopt;
  return CoreLoss{*Pv, Pcore};
}

double copperResistanceFactor(double T_C) { return 1 + (T_C - 20) * kCopperTemperatureCoefficient; }

double copperLoss(const WindingData& w, double tamax, double dT) {
  const double kT = copperResistanceFactor(dT + tamax);
  return w.Irms * w.Irms * w.R * w.ratio * kT;
}

double temperatureRise(double P_W, double S_cm2) { return std::pow(P_W * 1000 / S_cm2, 0.9); }

Thermal thermalIteration(const std::array<WindingData, 4>& windings, double Pcore, double S_cm2,
                         double tamax, bool plain) {
  Thermal t;
  double dT = 0;
  for (int iteration = 0; iteration < 5; ++iteration) {
    for (std::size_t w = 0; w < 4; ++w) t.loss[w] = copperLoss(windings[w], tamax, dT);
    t.Pcu = t.loss[0] + t.loss[1] + t.loss[2] + t.loss[3];
    t.Ploss = t.Pcu + Pcore;
    const double from = dT;
    dT = temperatureRise(t.Ploss, S_cm2);
    t.T = dT + tamax;
    if (dT == from && !plain) break;
  }
  t.dT = dT;
  return t;
}

double efficiency(double Pload, double Ploss) { return Pload * 100 / (Ploss + Pload); }

}  // namespace impulsor
