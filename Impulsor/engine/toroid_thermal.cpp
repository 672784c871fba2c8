#include "toroid_thermal.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "constants.h"
#include "engineering_check.h"

namespace impulsor {

namespace {

constexpr double kZeroCelsius_K = 273.15;
constexpr double kStefanBoltzmann = 5.670374419e-8;  // W/(m²·K⁴), CODATA 2018
// Enamel and the paint or epoxy coating of a powder core radiate nearly as a black body: about
// 0.9, as paints do (Incropera and DeWitt, 2007, table A.11).
constexpr double kEmissivity = 0.9;
constexpr double kGravity = 9.80665;  // m/s²
constexpr double kToroidRuleExponent = 0.833;
// The surface temperature that sheds a given loss is found to far below the tolerance of the
// balance, so that the balance's own steps decide when it has converged.
constexpr double kSurfaceTolerance_K = 1e-7;
constexpr int kSurfaceBisections = 64;

bool finite(double v) { return std::isfinite(v); }

// ---- air ------------------------------------------------------------------------------------

// Dry air at one atmosphere: F. P. Incropera, D. P. DeWitt et al., "Fundamentals of Heat and
// Mass Transfer", 6th ed., 2007, table A.4. Between the rows linearly, beyond them the end row.
struct Air {
  double T_K;
  double nu;  // kinematic viscosity, 10⁻⁶ m²/s
  double k;   // thermal conductivity, 10⁻³ W/(m·K)
  double Pr;
};
constexpr std::array<Air, 15> kAir = {{{200, 7.590, 18.1, 0.737},
                                       {250, 11.44, 22.3, 0.720},
                                       {300, 15.89, 26.3, 0.707},
                                       {350, 20.92, 30.0, 0.700},
                                       {400, 26.41, 33.8, 0.690},
                                       {450, 32.39, 37.3, 0.686},
                                       {500, 38.79, 40.7, 0.684},
                                       {550, 45.57, 43.9, 0.683},
                                       {600, 52.69, 46.9, 0.685},
                                       {650, 60.21, 49.7, 0.690},
                                       {700, 68.10, 52.4, 0.695},
                                       {750, 76.37, 54.9, 0.702},
                                       {800, 84.93, 57.3, 0.709},
                                       {850, 93.80, 59.6, 0.716},
                                       {900, 102.9, 62.0, 0.720}}};

Air air(double T_K) {
  if (T_K <= kAir.front().T_K) return kAir.front();
  if (T_K >= kAir.back().T_K) return kAir.back();
  std::size_t i = 1;
  while (kAir[i].T_K < T_K) ++i;
  const Air &a = kAir[i - 1], &b = kAir[i];
  const double t = (T_K - a.T_K) / (b.T_K - a.T_K);
  return {T_K, a.nu + t * (b.nu - a.nu), a.k + t * (b.k - a.k), a.Pr + t * (b.Pr - a.Pr)};
}

// ---- convection -----------------------------------------------------------------------------

// The film coefficients (W/(m²·K)) of the surfaces of a toroid lying flat, with the properties
// of the air at the film temperature and β = 1/T of an ideal gas. Incropera and DeWitt, 2007,
// §9.6, from the originals named below.
struct Film {
  double vertical = 0, up = 0, down = 0;
};

double rayleigh(const Air& a, double dT, double L_m) {
  const double nu = a.nu * 1e-6;
  return kGravity / a.T_K * dT * L_m * L_m * L_m * a.Pr / (nu * nu);
}

// A vertical wall of height L: S. W. Churchill, H. H. S. Chu, "Correlating equations for laminar
// and turbulent free convection from a vertical plate", Int. J. Heat Mass Transfer 18 (1975)
// 1323–1329: their laminar equation to Ra = 10⁹ (every wound toroid lies far below), their
// equation for all Ra above. The walls of a toroid are cylinders many boundary layers across.
double verticalNusselt(double Ra, double Pr) {
  const double prandtl = 1 + std::pow(0.492 / Pr, 9.0 / 16);
  if (Ra <= 1e9) return 0.68 + 0.670 * std::pow(Ra, 0.25) / std::pow(prandtl, 4.0 / 9);
  const double root = 0.825 + 0.387 * std::pow(Ra, 1.0 / 6) / std::pow(prandtl, 8.0 / 27);
  return root * root;
}

// The upper face of a hot horizontal plate, L = area/perimeter: 0.54·Ra^¼ to Ra = 10⁷, then
// 0.15·Ra^⅓ (J. R. Lloyd, W. R. Moran, J. Heat Transfer 96 (1974) 443–447). Its lower face:
// 0.27·Ra^¼ (W. H. McAdams, "Heat Transmission", 3rd ed., 1954), as Incropera and DeWitt give
// them.
double upperFaceNusselt(double Ra) {
  return Ra <= 1e7 ? 0.54 * std::pow(Ra, 0.25) : 0.15 * std::cbrt(Ra);
}
double lowerFaceNusselt(double Ra) { return 0.27 * std::pow(Ra, 0.25); }

Film film(const WoundToroid& t, double Ts_K, double Ta_K) {
  const double dT = Ts_K - Ta_K;
  if (!(dT > 0)) return {};
  const Air a = air((Ts_K + Ta_K) / 2);
  const double k = a.k * 1e-3;
  const double height_m = t.height_mm / 1000;
  // An annulus: its area over its perimeter is a quarter of its width.
  const double face_m = (t.outerDiameter_mm - t.holeDiameter_mm) / 4 / 1000;
  Film f;
  f.vertical = verticalNusselt(rayleigh(a, dT, height_m), a.Pr) * k / height_m;
  const double RaFace = rayleigh(a, dT, face_m);
  f.up = upperFaceNusselt(RaFace) * k / face_m;
  f.down = lowerFaceNusselt(RaFace) * k / face_m;
  return f;
}

// ---- the hole -------------------------------------------------------------------------------

// The share of the hole's wall that sees out: by reciprocity, A_wall·F(wall → openings) =
// 2·A_opening·(1 − F(opening → opening)), with the view factor of two coaxial disks of radius
// r at the distance h, F = 2/(S + √(S² − 4)), S = 2 + (h/r)² (Incropera and DeWitt, 2007,
// table 13.2). The air reaches the wall through the same openings, so convection takes the same
// share: a choice, where a narrow deep hole in still air holds its own warm air.
double holeShare(double D_mm, double h_mm) {
  if (!(D_mm > 0)) return 0;
  const double r = D_mm / 2;
  const double e = (h_mm / r) * (h_mm / r);
  const double S = 2 + e;
  const double q = std::sqrt(e * (4 + e));  // √(S² − 4) without cancellation
  // 1 − F = (S + q − 2)/(S + q)
  return r / h_mm * (e + q) / (S + q);
}

double toKelvin(double C) { return C + kZeroCelsius_K; }

// The temperature at which the surface sheds P; empty when not even kRunawayLimit_C does.
// The surface temperature that sheds P. The heat shed rises smoothly with the temperature, so
// secant steps from the guess (the last temperature of the balance) reach it in a few; a step
// that would leave the bracket that holds the answer halves the bracket instead.
std::optional<double> sheddingTemperature(const WoundToroid& t, double ambient_C, double P_W,
                                          double guess_C) {
  if (!(P_W > 0)) return ambient_C;
  const auto excess = [&](double T) { return heatShed(t, T, ambient_C)->total_W() - P_W; };
  if (excess(kRunawayLimit_C) < 0) return {};
  double lo = ambient_C, hi = kRunawayLimit_C;
  const auto narrow = [&](double T, double f) { (f < 0 ? lo : hi) = T; };
  double a = std::clamp(guess_C, lo, hi), fa = excess(a);
  narrow(a, fa);
  double b = std::clamp(a + (fa < 0 ? 5.0 : -5.0), lo, hi), fb = excess(b);
  narrow(b, fb);
  for (int i = 0; i < kSurfaceBisections && hi - lo > kSurfaceTolerance_K; ++i) {
    double next = fb != fa ? b - fb * (b - a) / (fb - fa) : (lo + hi) / 2;
    if (!(next > lo && next < hi)) next = (lo + hi) / 2;
    const double f = excess(next);
    narrow(next, f);
    if (std::abs(next - b) < kSurfaceTolerance_K) return next;
    a = b, fa = fb;
    b = next, fb = f;
  }
  return (lo + hi) / 2;
}

}  // namespace

std::optional<ToroidSurface> woundToroidSurface(const WoundToroid& t) {
  const double Do = t.outerDiameter_mm, Di = t.holeDiameter_mm, h = t.height_mm;
  if (!finite(Do) || !finite(Di) || !finite(h) || !(Di >= 0) || !(Do > Di) || !(h > 0)) return {};
  ToroidSurface s;
  // mm² to cm²
  s.outer_cm2 = kPi * Do * h / 100;
  s.faces_cm2 = 2 * kQuarterPi * (Do * Do - Di * Di) / 100;
  s.holeWall_cm2 = kPi * Di * h / 100;
  s.holeShare = holeShare(Di, h);
  s.total_cm2 = s.outer_cm2 + s.faces_cm2 + s.holeShare * s.holeWall_cm2;
  return s;
}

std::optional<double> toroidRuleRise_K(const WoundToroid& toroid, double loss_W) {
  const std::optional<ToroidSurface> s = woundToroidSurface(toroid);
  if (!s || !finite(loss_W) || loss_W < 0) return {};
  return std::pow(loss_W * 1000 / s->total_cm2, kToroidRuleExponent);
}

std::optional<HeatShed> heatShed(const WoundToroid& toroid, double surface_C, double ambient_C) {
  const std::optional<ToroidSurface> s = woundToroidSurface(toroid);
  const double Ts = toKelvin(surface_C), Ta = toKelvin(ambient_C);
  if (!s || !finite(Ts) || !finite(Ta) || !(Ta > 0) || Ts < Ta) return {};
  const Film f = film(toroid, Ts, Ta);
  const double m2 = 1e-4;  // per cm²
  const double faceEach = s->faces_cm2 / 2;
  const double vertical = s->outer_cm2 + s->holeShare * s->holeWall_cm2;
  HeatShed shed;
  shed.convection_W = (f.vertical * vertical + (f.up + f.down) * faceEach) * m2 * (Ts - Ta);
  shed.radiation_W =
      kEmissivity * kStefanBoltzmann * s->total_cm2 * m2 * (Ts * Ts * Ts * Ts - Ta * Ta * Ta * Ta);
  return shed;
}

ThermalBalance thermalBalance(const WoundToroid& toroid, double ambient_C,
                              const ThermalLoad& load) {
  ThermalBalance b;
  if (!woundToroidSurface(toroid) || !finite(ambient_C) ||
      !(toKelvin(ambient_C) >= kAir.front().T_K) || !(ambient_C < kRunawayLimit_C) ||
      !finite(load.coreLoss_W) || load.coreLoss_W < 0 || !finite(load.copperLoss20_W) ||
      load.copperLoss20_W < 0)
    return b;
  const auto copperLoss = [&](double T) -> std::optional<double> {
    const double factor = load.copperFactor ? load.copperFactor(T) : 1.0;
    if (!finite(factor) || factor < 0) return {};
    return load.copperLoss20_W * (1 + kIecCopperTemperatureCoefficient * (T - 20)) * factor;
  };
  // From the ambient up: with losses that grow with the temperature every step stays below the
  // lowest balance, so the steps climb to it, or past the limit when there is none.
  double T = ambient_C;
  for (b.iterations = 1; b.iterations <= kThermalMaxIterations; ++b.iterations) {
    const std::optional<double> Pcu = copperLoss(T);
    if (!Pcu) return b;
    const std::optional<double> next =
        sheddingTemperature(toroid, ambient_C, load.coreLoss_W + *Pcu, T);
    if (!next) {
      b.runaway = true;
      return b;
    }
    const double step = *next - T;
    T = *next;
    if (std::abs(step) < kThermalTolerance_K) {
      b.converged = true;
      break;
    }
  }
  b.iterations = std::min(b.iterations, kThermalMaxIterations);
  const std::optional<double> Pcu = copperLoss(T);
  if (!Pcu) return b;
  b.temperature_C = T;
  b.rise_K = T - ambient_C;
  b.copperLoss_W = *Pcu;
  b.coreLoss_W = load.coreLoss_W;
  b.shed = *heatShed(toroid, T, ambient_C);
  return b;
}

}  // namespace impulsor
