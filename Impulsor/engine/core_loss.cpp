#include "core_loss.h"

#include <cmath>


namespace impulsor {

namespace {

constexpr double kCopperTemperatureCoefficient = 0.00428;  // per °C, referred to 20 °C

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

bool coreLoss(DesignState& s, const MaterialData& material, Design& d) {
  d.coreLoss_W.reset();
  const std::optional<double> Pv = specificCoreLoss(material, s.in.F, s.Bac);
  if (!Pv) return false;
  d.specificCoreLoss_W_per_kg = *Pv;
  // Ve·ro/10⁶ is the core mass in kg.
  const double Pcore = *Pv * s.Ve * material.ro / 1000000;
  if (!std::isfinite(Pcore)) return false;
  s.Pcore = Pcore;
  d.coreLoss_W = s.Pcore;
  return true;
}

double copperLoss(const WindingData& w, double tamax, double dT) {
  const double kT = 1 + (dT + tamax - 20) * kCopperTemperatureCoefficient;
  return w.Irms * w.Irms * w.R * w.ratio * kT;
}

double temperatureRise(double P, double S) {
  // mW per cm² of cooling surface, to the power 0.9.
  return std::pow(P * 1000 / S, 0.9);
}

void thermalIteration(DesignState& s, Design& d) {
  double dT = 0;
  for (int iteration = 0; iteration < 5; ++iteration) {
    for (WindingData& w : s.windings) w.loss = copperLoss(w, s.in.tamax, dT);
    s.Pcu = s.windings[0].loss + s.windings[1].loss + s.windings[2].loss + s.windings[3].loss;
    s.Ploss = s.Pcu + s.Pcore;
    dT = temperatureRise(s.Ploss, s.S);
    s.T = dT + s.in.tamax;
  }
  s.dT = dT;
  d.copperLoss_W = s.Pcu;
  d.windings[kPrimary].copperLoss_W = s.windings[kPrimary].loss;
  for (int m = 1; m <= 3; ++m) {
    if (!s.present(m)) continue;
    const WindingData& w = s.windings[m];
    d.windings[static_cast<std::size_t>(m)].racRdc = w.ratio;
    d.windings[static_cast<std::size_t>(m)].copperLoss_W = w.loss;
  }
  d.totalLoss_W = s.Ploss;
  d.temperatureRise_K = s.dT;
  d.temperature_C = s.T;
}

void efficiencyResult(DesignState& s, Design& d) {
  s.efficiency = s.Pload * 100 / (s.Ploss + s.Pload);
  d.efficiency_percent = s.efficiency;
}

}  // namespace impulsor
