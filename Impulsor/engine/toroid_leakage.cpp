#include "toroid_leakage.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "constants.h"

namespace impulsor {

namespace {

// The vacuum permeability in µH per mm: 0.4π·10⁻³.
constexpr double kMu0_uH_per_mm = kFourPiTenths / 1000;
// A start diameter may exceed the hole's by rounding only.
constexpr double kDiameterTolerance = 1e-9;

// Gauss–Legendre nodes and weights of order 8 on [−1, 1]: exact for polynomials to degree 15,
// so for the square of the MMF, linear between two band edges, times the smooth weights.
constexpr std::array<double, 4> kNodes = {0.1834346424956498, 0.5255324099163290,
                                          0.7966664774136267, 0.9602898564975363};
constexpr std::array<double, 4> kWeights = {0.3626837833783620, 0.3137066458778873,
                                            0.2223810344533745, 0.1012285362903763};

// Visits the nodes of the quadrature on [a, b] with their weights.
template <typename F>
void gaussNodes(double a, double b, F visit) {
  const double mid = (a + b) / 2, half = (b - a) / 2;
  for (std::size_t i = 0; i < kNodes.size(); ++i) {
    visit(mid - half * kNodes[i], half * kWeights[i]);
    visit(mid + half * kNodes[i], half * kWeights[i]);
  }
}

template <typename F>
double gauss(double a, double b, F f) {
  double sum = 0;
  gaussNodes(a, b, [&](double x, double weight) { sum += weight * f(x); });
  return sum;
}

// The build is measured by u, the cross-section of the window (mm²) between the hole's wall and
// the circle a layer's conductor lies on: every turn crosses each side of the core's section
// once, so a layer takes the same u-band on every side, and the MMF diagram M(u) holds all
// round. The conductor lies at r_h = √(R² − u/π) in the hole (R = ID/2).
struct Band {
  double u0 = 0, u1 = 0;   // mm²
  double ampereTurns = 0;  // per ampere of the primary; the secondary's are negative
};

// The ampere-turns between the core and the depth u: each band's share below u.
double mmf(const std::vector<Band>& bands, double u) {
  double M = 0;
  for (const Band& b : bands) M += b.ampereTurns * std::clamp((u - b.u0) / (b.u1 - b.u0), 0.0, 1.0);
  return M;
}

// The energy of the field M(u)/(2πr) per unit of M², per mm² of u, on each side of the
// section: ½μ0 times these, integrated over u, is the energy in µJ. A volume element of the
// build is 2πr·dA of the section, so each side weighs ∫ dA/(2πr) per du.
struct Weights {
  double hole = 0, faces = 0, outside = 0, edges = 0;
};

Weights weights(const ToroidCoreSize& core, double u) {
  const double R = core.ID_mm / 2, Ro = core.OD_mm / 2, H = core.height_mm;
  const double rh = std::sqrt(std::max(0.0, R * R - u / kPi));
  const double s = R - rh;              // depth in the hole and on the faces
  const double ds = 1 / (kTwoPi * rh);  // ds/du
  // Outside, a layer's cross-section lies again over the core's outer wall: the same wires go
  // round a longer circle and sink into the gaps of the layer below (the layout counts the
  // same cross-section outside for the cooling surface, and two layers in the room of one for
  // the wound diameter). On the faces the wires fan out but keep their layers, as the layout
  // counts the wound height.
  const double ro = std::sqrt(Ro * Ro + u / kPi);
  const double a = ro - Ro, da = 1 / (kTwoPi * ro);
  Weights w;
  w.hole = H / (4 * kPi * kPi * rh * rh);
  w.outside = H / (4 * kPi * kPi * ro * ro);
  w.faces = std::log(core.OD_mm / core.ID_mm) * ds / kPi;
  // Round an edge the layer at depth u follows a quarter ellipse with the depths of the two
  // sides it joins as semi-axes: r = c ∓ a·cosθ, z = b·sinθ, dA = (a'b·cos²θ + ab'·sin²θ)dθdu.
  // At the hole's edges both depths are s, and ∫dθ/(R − s·cosθ) over a quarter is closed.
  const double innerQuarter = 2 / std::sqrt(rh * (R + s)) * std::atan(std::sqrt((R + s) / rh));
  const double inner = s * ds * innerQuarter;
  const double outer = gauss(0, kPi / 2, [&](double t) {
    const double c = std::cos(t), sn = std::sin(t);
    return (da * s * c * c + a * ds * sn * sn) / (Ro + a * c);
  });
  w.edges = 2 * (inner + outer) / kTwoPi;  // the top and the bottom edge of each
  return w;
}

bool finite(double v) { return std::isfinite(v); }

bool validLayer(const WindingLayer& l, double ID) {
  return finite(l.turns) && finite(l.startDiameter_mm) && finite(l.pitch_mm) && l.turns >= 0 &&
         l.pitch_mm > 0 && l.startDiameter_mm > 0 &&
         l.startDiameter_mm <= ID * (1 + kDiameterTolerance);
}

Band band(const WindingLayer& l, double R, double ampereTurns) {
  const double rOut = std::min(R, l.startDiameter_mm / 2);
  // A layer the layout threads through a hole narrower than its pitch reaches the axis.
  const double rIn = std::max(0.0, rOut - l.pitch_mm);
  return {kPi * (R * R - rOut * rOut), kPi * (R * R - rIn * rIn), ampereTurns};
}

double turns(const WindingLayers& layers) {
  double N = 0;
  for (const WindingLayer& l : layers) N += l.turns;
  return N;
}

}  // namespace

WindingLayers windingLayers(const LaidWinding& laid, double strands) {
  WindingLayers layers;
  if (!(strands > 0) || !finite(strands)) return layers;
  double D = laid.startDiameter_mm;
  for (const int wireTurns : laid.turnsPerLayer) {
    layers.push_back({wireTurns / strands, D, laid.pitch_mm});
    D -= 2 * laid.pitch_mm;
  }
  return layers;
}

std::optional<ToroidLeakage> toroidLeakage(const ToroidCoreSize& core, const WindingLayers& primary,
                                           const std::vector<SecondaryWinding>& secondary) {
  if (!finite(core.OD_mm) || !finite(core.ID_mm) || !finite(core.height_mm) || !(core.ID_mm > 0) ||
      !(core.OD_mm > core.ID_mm) || !(core.height_mm > 0))
    return {};
  const double R = core.ID_mm / 2;
  const auto valid = [&](const WindingLayers& layers) {
    return std::all_of(layers.begin(), layers.end(),
                       [&](const WindingLayer& l) { return validLayer(l, core.ID_mm); });
  };
  const double N1 = turns(primary);
  double secondaryAmpereTurns = 0;
  for (const SecondaryWinding& w : secondary) {
    if (!valid(w.layers) || !finite(w.current_A) || w.current_A < 0) return {};
    secondaryAmpereTurns += turns(w.layers) * w.current_A;
  }
  if (!valid(primary) || !(N1 > 0) || !(secondaryAmpereTurns > 0)) return {};

  // One ampere in the primary; the secondary carries the same ampere-turns back.
  std::vector<Band> bands;
  std::vector<double> edges;
  const auto add = [&](const WindingLayer& l, double ampereTurns) {
    const Band b = band(l, R, ampereTurns);
    if (!(b.u1 > b.u0) || ampereTurns == 0) return;
    bands.push_back(b);
    edges.push_back(b.u0);
    edges.push_back(b.u1);
  };
  for (const WindingLayer& l : primary) add(l, l.turns);
  for (const SecondaryWinding& w : secondary) {
    for (const WindingLayer& l : w.layers)
      add(l, -N1 * l.turns * w.current_A / secondaryAmpereTurns);
  }
  std::sort(edges.begin(), edges.end());

  // M is linear between two band edges, so each stretch between them is one quadrature.
  Weights sum;
  for (std::size_t i = 0; i + 1 < edges.size(); ++i) {
    const double a = edges[i], b = edges[i + 1];
    if (!(b > a)) continue;
    gaussNodes(a, b, [&](double u, double weight) {
      const double M = mmf(bands, u);
      const Weights w = weights(core, u);
      const double m2 = M * M * weight;
      sum.hole += m2 * w.hole;
      sum.faces += m2 * w.faces;
      sum.outside += m2 * w.outside;
      sum.edges += m2 * w.edges;
    });
  }
  // L = 2W/I² at one ampere: μ0 times the sums.
  ToroidLeakage leakage;
  leakage.hole_uH = kMu0_uH_per_mm * sum.hole;
  leakage.faces_uH = kMu0_uH_per_mm * sum.faces;
  leakage.outside_uH = kMu0_uH_per_mm * sum.outside;
  leakage.edges_uH = kMu0_uH_per_mm * sum.edges;
  leakage.inductance_uH =
      leakage.hole_uH + leakage.faces_uH + leakage.outside_uH + leakage.edges_uH;
  if (!finite(leakage.inductance_uH)) return {};
  return leakage;
}

}  // namespace impulsor
