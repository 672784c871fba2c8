#include "toroid_winding.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <complex>
#include <utility>

#include "constants.h"
#include "engineering_check.h"
#include "winding_layout.h"
#include "wire_table.h"

namespace impulsor {

namespace {

using Complex = std::complex<double>;

// The vacuum permeability in H/m: 0.4π·10⁻⁶.
constexpr double kMu0_H_per_m = kFourPiTenths * 1e-6;
// Ω·mm²/m to Ω·m, kHz to Hz and m to mm.
constexpr double kOhmMm2PerMToOhmM = 1e-6;
constexpr double kHzPerKHz = 1000;
constexpr double kMmPerM = 1000;

// Below this angle the closed forms of a segment's Fourier integrals lose digits as 1/θ²; their
// Taylor series reach double precision with the terms taken here.
constexpr double kSeriesBelowAngle = 0.5;
constexpr int kSeriesTerms = 24;

// The faces' mean loss is integrated over ln r, where the porosity's 1/r turns the powers of r
// in Dowell's limits into exponentials, smooth enough for 16 Gauss–Legendre points to take to
// far better than the model's own accuracy.
constexpr int kFacePoints = 16;

bool finite(double x) { return std::isfinite(x); }

// ---- Gauss–Legendre nodes -------------------------------------------------------------------

struct Quadrature {
  std::array<double, kFacePoints> x{}, w{};
};

// The nodes are the roots of the Legendre polynomial, found by Newton's method from the usual
// cosine guesses (they converge in a handful of steps).
Quadrature gaussLegendre() {
  Quadrature q;
  constexpr int N = kFacePoints;
  for (int i = 0; i < N; ++i) {
    double x = std::cos(kPi * (i + 0.75) / (N + 0.5)), dp = 1;
    for (int step = 0; step < 100; ++step) {
      double p0 = 1, p1 = x;
      for (int k = 2; k <= N; ++k) {
        const double p2 = ((2 * k - 1) * x * p1 - (k - 1) * p0) / k;
        p0 = p1;
        p1 = p2;
      }
      dp = N * (x * p1 - p0) / (x * x - 1);
      const double dx = p1 / dp;
      x -= dx;
      if (std::abs(dx) < 1e-16) break;
    }
    q.x[static_cast<std::size_t>(i)] = x;
    q.w[static_cast<std::size_t>(i)] = 2 / ((1 - x * x) * dp * dp);
  }
  return q;
}

const Quadrature& faceQuadrature() {
  static const Quadrature q = gaussLegendre();
  return q;
}

// ---- one turn -------------------------------------------------------------------------------

// Dowell's porosity is the layer's conductor width over the breadth it is spread on (Dowell
// 1966, with the equivalent foil h = (√π/2)·d of a round wire). On a toroid a layer of n turns
// at radius r is spread over the circumference 2πr: packed in the hole, apart outside, where
// the field, NI/2πr, is weaker in the same proportion. Where the turns would overlap the layer
// is a solid foil.
struct Layer {
  double foil_mm;          // h
  double packedRadius_mm;  // h·n/2π: the radius below which the layer is solid
  double delta_mm;
  double layers;

  double porosity(double r) const { return r > packedRadius_mm ? packedRadius_mm / r : 1.0; }
  double factor(double r) const {
    return dowellFactor(foil_mm * std::sqrt(porosity(r)) / delta_mm, layers);
  }
};

TurnPart partAt(const Layer& layer, double r, double length) {
  return TurnPart{length, layer.porosity(r), layer.factor(r)};
}

// The faces from r1 out to r2: the mean porosity and the mean loss along the radius.
TurnPart facesBetween(const Layer& layer, double r1, double r2, double length) {
  if (!(r2 > r1)) return partAt(layer, r1, length);
  const double rc = layer.packedRadius_mm;
  // The solid stretch next to the hole, then the spread one.
  const double solid = std::clamp(rc - r1, 0.0, r2 - r1);
  const double from = std::max(r1, rc);
  double porosity = solid, loss = solid * layer.factor(r1);
  if (r2 > from) {
    porosity += rc * std::log(r2 / from);
    const double a = std::log(from), b = std::log(r2);
    const Quadrature& q = faceQuadrature();
    double sum = 0;
    for (std::size_t i = 0; i < q.x.size(); ++i) {
      const double r = std::exp((a + b) / 2 + (b - a) / 2 * q.x[i]);
      sum += q.w[i] * layer.factor(r) * r;  // dr = r·d(ln r)
    }
    loss += sum * (b - a) / 2;
  }
  return TurnPart{length, porosity / (r2 - r1), loss / (r2 - r1)};
}

// ---- Fourier series of a linear segment -----------------------------------------------------

// ∫₀¹ e^{ux} dx and ∫₀¹ x·e^{ux} dx at u = −jθ.
std::pair<Complex, Complex> segmentKernels(double theta) {
  const Complex u(0, -theta);
  if (std::abs(theta) < kSeriesBelowAngle) {
    Complex flat = 0, ramp = 0, term = 1;  // term = uᵏ/k!
    for (int k = 0; k < kSeriesTerms; ++k) {
      flat += term / (k + 1.0);
      ramp += term / (k + 2.0);
      term *= u / (k + 1.0);
    }
    return {flat, ramp};
  }
  const Complex eu = std::polar(1.0, -theta);
  return {(eu - 1.0) / u, (eu * (u - 1.0) + 1.0) / (u * u)};
}

// ∫ v(t)·e^{−j2πnt} dt over the segment from a to b, v linear between their values.
Complex segmentIntegral(const Breakpoint& a, const Breakpoint& b, int n) {
  const double span = b.time - a.time;
  if (!(span > 0)) return 0;
  const auto [flat, ramp] = segmentKernels(kTwoPi * n * span);
  // The phase of the segment's start, reduced to one turn before it is taken.
  const Complex start = std::polar(1.0, -kTwoPi * std::fmod(n * a.time, 1.0));
  return start * span * (a.value_A * flat + (b.value_A - a.value_A) * ramp);
}

}  // namespace

// ---- skin depth -----------------------------------------------------------------------------

std::optional<double> copperSkinDepth(double F_kHz, double T_C) {
  const double rho = kIecCopperResistivity * (1 + kIecCopperTemperatureCoefficient * (T_C - 20));
  if (!(F_kHz > 0) || !(rho > 0) || !finite(F_kHz) || !finite(T_C)) return {};
  return std::sqrt(rho * kOhmMm2PerMToOhmM / (kPi * F_kHz * kHzPerKHz * kMu0_H_per_m)) * kMmPerM;
}

// ---- layers and turns -----------------------------------------------------------------------

std::vector<ToroidLayer> toroidLayers(const LaidWinding& laid, double startTurnLength_mm) {
  // The layout's own layers give the turn lengths; the wire's insulated diameter is all it reads.
  const Wire wire{0, laid.insulatedDiameter_mm, 0};
  const LayerFit fit = fitLayers(wire, laid.startDiameter_mm, startTurnLength_mm, laid.wireTurns);
  std::vector<ToroidLayer> layers;
  const std::size_t count =
      std::min(laid.turnsPerLayer.size(), static_cast<std::size_t>(kMaxLayers));
  for (std::size_t i = 0; i < count; ++i) {
    const double Df = laid.startDiameter_mm - 2 * fit.p * static_cast<double>(i);
    // The layout puts the centres of turns of diameter t on the circle of diameter Df − t.
    layers.push_back({Df - fit.t, fit.l[i + 1], laid.turnsPerLayer[i]});
  }
  return layers;
}

double ToroidTurn::length_mm() const {
  return hole.length_mm + faces.length_mm + outside.length_mm;
}

double ToroidTurn::factor() const {
  return (hole.length_mm * hole.factor + faces.length_mm * faces.factor +
          outside.length_mm * outside.factor) /
         length_mm();
}

std::optional<ToroidTurn> toroidTurn(const StackOfCores& core, const ToroidLayer& layer,
                                     double d_mm, double delta_mm, double layers) {
  const double OD = core.OD_mm, H = core.height_mm, L = layer.turnLength_mm;
  if (!(OD > 0) || !(H > 0) || !(L > 0) || layer.wireTurns < 1 || !(d_mm > 0) || !(delta_mm > 0) ||
      !(layers >= 1) || !finite(OD + H + L + d_mm + delta_mm + layers) ||
      !finite(layer.centreDiameter_mm) || !(layer.centreDiameter_mm < OD))
    return {};
  const double foil = std::sqrt(kPi) / 2 * d_mm;
  const Layer at{foil, foil * layer.wireTurns / kTwoPi, delta_mm, layers};
  // The turn's centre line as a rectangle: at the centres' circle in the hole, and one depth e
  // off the faces and the outside, where the layers spread and lie shallower. e is what makes
  // the parts add up to the layout's turn length, 2H + OD − 2·r1 + 6e.
  const double r1 = std::max(0.0, layer.centreDiameter_mm / 2);
  const double e = std::max(0.0, (L - 2 * H - OD + 2 * r1) / 6);
  const double r2 = OD / 2 + e;
  ToroidTurn turn;
  turn.hole = partAt(at, r1, H + 2 * e);
  turn.faces = facesBetween(at, r1, r2, 2 * (r2 - r1));
  turn.outside = partAt(at, r2, H + 2 * e);
  return turn;
}

std::optional<ToroidWindingFactor> toroidWindingFactor(const StackOfCores& core,
                                                       const std::vector<ToroidLayer>& layers,
                                                       double d_mm, double delta_mm,
                                                       double layerCount) {
  ToroidWindingFactor winding;
  double wire = 0, loss = 0;
  for (const ToroidLayer& layer : layers) {
    const std::optional<ToroidTurn> turn = toroidTurn(core, layer, d_mm, delta_mm, layerCount);
    if (!turn) return {};
    winding.turns.push_back(*turn);
    // Every turn of a layer is alike; the layer's share of the resistance is its wire.
    wire += layer.wireTurns * turn->length_mm();
    loss += layer.wireTurns * turn->length_mm() * turn->factor();
  }
  if (!(wire > 0)) return {};
  winding.factor = loss / wire;
  return winding;
}

// ---- waveforms ------------------------------------------------------------------------------

std::optional<PeriodicWaveform> PeriodicWaveform::from(std::vector<Breakpoint> points) {
  if (points.empty() || !(points.front().time >= 0) || !(points.back().time <= 1)) return {};
  for (std::size_t i = 0; i < points.size(); ++i) {
    if (!finite(points[i].time) || !finite(points[i].value_A)) return {};
    if (i > 0 && !(points[i].time >= points[i - 1].time)) return {};
  }
  return PeriodicWaveform(std::move(points));
}

namespace {

// Every segment of the period, the last one running on to the first breakpoint a period later.
template <typename Visit>
void forEachSegment(const std::vector<Breakpoint>& p, Visit visit) {
  for (std::size_t i = 0; i + 1 < p.size(); ++i) visit(p[i], p[i + 1]);
  visit(p.back(), Breakpoint{p.front().time + 1, p.front().value_A});
}

}  // namespace

double PeriodicWaveform::dc() const {
  double sum = 0;
  forEachSegment(points_, [&](const Breakpoint& a, const Breakpoint& b) {
    sum += (b.time - a.time) * (a.value_A + b.value_A) / 2;
  });
  return sum;
}

double PeriodicWaveform::rms() const {
  double sum = 0;
  forEachSegment(points_, [&](const Breakpoint& a, const Breakpoint& b) {
    const double u = a.value_A, v = b.value_A;
    sum += (b.time - a.time) * (u * u + u * v + v * v) / 3;
  });
  return std::sqrt(std::max(0.0, sum));
}

double PeriodicWaveform::harmonicRms(int n) const {
  if (n < 1) return 0;
  Complex sum = 0;
  forEachSegment(
      points_, [&](const Breakpoint& a, const Breakpoint& b) { sum += segmentIntegral(a, b, n); });
  // The amplitude is twice the integral over the period, the RMS that over √2.
  return std::sqrt(2.0) * std::abs(sum);
}

std::optional<double> commutationTime_us(double leakage_uH, double current_A, double voltage_V) {
  // The leakage inductance alone takes the voltage while its current changes: Llk·di/dt = V.
  if (!(leakage_uH >= 0) || !(current_A >= 0) || !(voltage_V > 0) ||
      !finite(leakage_uH + current_A + voltage_V))
    return {};
  return leakage_uH * current_A / voltage_V;
}

namespace {

bool flybackShares(double I_A, double k, double D, double c, double s) {
  return I_A >= 0 && finite(I_A) && k >= 0 && k <= 1 && D > 0 && c >= 0 && D + c <= 1 && s >= 0 &&
         s <= D;
}

}  // namespace

// During either commutation the magnetizing current keeps the slope it has in that part of the
// period, so each current meets the ramp it would have followed without leakage.

std::optional<PeriodicWaveform> flybackPrimaryCurrent(double Ipk_A, double continuity, double duty,
                                                      double turnOffShare, double turnOnShare) {
  if (!flybackShares(Ipk_A, continuity, duty, turnOffShare, turnOnShare)) return {};
  const double slope = Ipk_A * (1 - continuity) / duty;
  return PeriodicWaveform::from({{0, 0},
                                 {turnOnShare, continuity * Ipk_A + slope * turnOnShare},
                                 {duty, Ipk_A},
                                 {duty + turnOffShare, 0}});
}

std::optional<PeriodicWaveform> flybackSecondaryCurrent(double I2pk_A, double continuity,
                                                        double duty, double turnOffShare,
                                                        double turnOnShare) {
  if (!flybackShares(I2pk_A, continuity, duty, turnOffShare, turnOnShare) || !(duty < 1)) return {};
  const double slope = I2pk_A * (1 - continuity) / (1 - duty);
  return PeriodicWaveform::from({{0, continuity * I2pk_A},
                                 {turnOnShare, 0},
                                 {duty, 0},
                                 {duty + turnOffShare, I2pk_A - slope * turnOffShare},
                                 {1, continuity * I2pk_A}});
}

// ---- the resistance factor ------------------------------------------------------------------

HarmonicResistance proximityFactor(const PeriodicWaveform& current, const HarmonicFactor& factor,
                                   double tolerance, int cap) {
  HarmonicResistance r;
  const double rms = current.rms(), dc = current.dc();
  const double whole = rms * rms;
  if (!(whole > 0)) {
    r.converged = true;
    return r;
  }
  double loss = dc * dc, rest = whole - dc * dc;
  int n = 0;
  while (rest > tolerance * whole && n < cap) {
    ++n;
    const double In2 = std::pow(current.harmonicRms(n), 2);
    loss += factor(n) * In2;
    rest -= In2;
  }
  r.harmonics = n;
  r.converged = rest <= tolerance * whole;
  if (rest > 0) loss += factor(n + 1) * rest;
  r.factor = loss / whole;
  return r;
}

HarmonicResistance proximityFactor(const PeriodicWaveform& current, double penetration,
                                   double layers, double tolerance, int cap) {
  return proximityFactor(
      current,
      [penetration, layers](int n) { return dowellFactor(penetration * std::sqrt(n), layers); },
      tolerance, cap);
}

std::optional<HarmonicFactor> toroidHarmonicFactor(const StackOfCores& core,
                                                   std::vector<ToroidLayer> layers, double d_mm,
                                                   double delta_mm, double layerCount) {
  if (!toroidWindingFactor(core, layers, d_mm, delta_mm, layerCount)) return {};
  return HarmonicFactor([core, layers = std::move(layers), d_mm, delta_mm, layerCount](int n) {
    if (n < 1) return 1.0;  // direct current
    return toroidWindingFactor(core, layers, d_mm, delta_mm / std::sqrt(n), layerCount)->factor;
  });
}

// ---- the whole estimate, fast --------------------------------------------------------------

namespace {

// The faces' porosity along the radius is smooth; eight Gauss–Legendre points on ln r hold the
// winding's factor to a few parts in 10⁵ of the sixteen the turn-by-turn estimate takes.
constexpr std::array<double, 8> kFaceNodes8 = {-0.9602898564975363, -0.7966664774136267,
                                                -0.5255324099163290, -0.1834346424956498,
                                                0.1834346424956498,  0.5255324099163290,
                                                0.7966664774136267,  0.9602898564975363};
constexpr std::array<double, 8> kFaceWeights8 = {0.1012285362903763, 0.2223810344533745,
                                                  0.3137066458778873, 0.3626837833783620,
                                                  0.3626837833783620, 0.3137066458778873,
                                                  0.2223810344533745, 0.1012285362903763};

// Dowell's factor F(x, m) = P1(x) + (2/3)(m² − 1)·P2(x) with P1 = x·(sinh 2x + sin 2x)/(cosh 2x −
// cos 2x) and P2 = x·(sinh x − sin x)/(cosh x + cos x): both smooth and of x alone, so they are
// tabulated once, every 0.01 from 0.1 to 40, and read by straight lines (to about 1e-5). Below
// 0.1 the low-penetration series holds to 1e-8, above 40 the quotients are 1.
class DowellTable {
 public:
  static constexpr double kFrom = 0.1, kTo = 40, kStep = 0.01;

  DowellTable() {
    const auto points = static_cast<std::size_t>((kTo - kFrom) / kStep) + 2;
    p1_.resize(points);
    p2_.resize(points);
    for (std::size_t i = 0; i < points; ++i) {
      const double x = kFrom + kStep * static_cast<double>(i);
      p1_[i] = dowellFactor(x, 1);                // m = 1: the skin term alone
      p2_[i] = (dowellFactor(x, 2) - p1_[i]) / 2;  // m = 2: (2/3)(4 − 1) = 2 of the other
    }
  }

  double factor(double x, double layers) const {
    const double proximity = 2 * (layers * layers - 1) / 3;
    if (x < kFrom) return 1 + (5 * layers * layers - 1) / 45 * x * x * x * x;
    if (x >= kTo) return x * (1 + proximity);
    const double at = (x - kFrom) / kStep;
    const auto i = static_cast<std::size_t>(at);
    const double share = at - static_cast<double>(i);
    const double p1 = p1_[i] + share * (p1_[i + 1] - p1_[i]);
    const double p2 = p2_[i] + share * (p2_[i + 1] - p2_[i]);
    return p1 + proximity * p2;
  }

 private:
  std::vector<double> p1_, p2_;
};

const DowellTable& dowellTable() {
  static const DowellTable table;
  return table;
}

// I_n² of the current for n = 1, 2, ... until the rest of the mean square is below `tolerance`
// of the whole or `cap` harmonics. A piecewise-linear current is its corners: integrating by
// parts twice, c_n = Σ_k e^{−jωt_k}·(J_k/(jω) + ΔS_k/(jω)²), ω = 2πn, with the jump J_k and the
// change of slope ΔS_k at the corner's time t_k; each corner's phase is stepped by one
// multiplication from harmonic to harmonic.
struct Harmonics {
  std::vector<double> squares;
  double rest = 0;
  bool converged = false;
};

Harmonics harmonicSquares(const std::vector<Breakpoint>& points, double dcSquare, double whole,
                          double tolerance, int cap) {
  struct Segment {
    double start, startValue, endValue, slope;
  };
  std::vector<Segment> segments;
  forEachSegment(points, [&](const Breakpoint& a, const Breakpoint& b) {
    const double span = b.time - a.time;
    if (span > 0) segments.push_back({a.time, a.value_A, b.value_A, (b.value_A - a.value_A) / span});
  });
  struct Corner {
    double jump, slopeChange;
    Complex step, phase = 1;  // e^{−j2π·t}, and its n-th power
  };
  std::vector<Corner> corners;
  for (std::size_t i = 0; i < segments.size(); ++i) {
    const Segment& before = segments[(i + segments.size() - 1) % segments.size()];
    const Segment& s = segments[i];
    corners.push_back({s.startValue - before.endValue, s.slope - before.slope,
                       std::polar(1.0, -kTwoPi * std::fmod(s.start, 1.0))});
  }
  Harmonics h;
  h.rest = whole - dcSquare;
  for (int n = 1; h.rest > tolerance * whole && n <= cap; ++n) {
    Complex jumps = 0, bends = 0;
    for (Corner& c : corners) {
      c.phase *= c.step;
      jumps += c.jump * c.phase;
      bends += c.slopeChange * c.phase;
    }
    // 1/(jω) = −j/ω and 1/(jω)² = −1/ω².
    const double omega = kTwoPi * n;
    const Complex coefficient = Complex(0, -1 / omega) * jumps - bends / (omega * omega);
    const double square = 2 * std::norm(coefficient);
    h.squares.push_back(square);
    h.rest -= square;
  }
  h.converged = h.rest <= tolerance * whole;
  h.rest = std::max(0.0, h.rest);
  return h;
}

}  // namespace

std::optional<ToroidProximityModel> ToroidProximityModel::of(
    const StackOfCores& core, const std::vector<ToroidLayer>& layers, double d_mm,
    double layerCount, const PeriodicWaveform& current, double tolerance, int cap) {
  const double OD = core.OD_mm, H = core.height_mm;
  if (layers.empty() || !(OD > 0) || !(H > 0) || !(d_mm > 0) || !(layerCount >= 1) ||
      !finite(OD + H + d_mm + layerCount))
    return {};
  ToroidProximityModel model;
  model.layers_ = layerCount;
  // The parts of every layer's turns as toroidTurn splits them, each at its porosity.
  const double foil = std::sqrt(kPi) / 2 * d_mm;
  std::vector<Node> nodes;
  nodes.reserve(layers.size() * (4 + kFaceNodes8.size()));
  double wire = 0;
  for (const ToroidLayer& layer : layers) {
    const double L = layer.turnLength_mm;
    if (!(L > 0) || layer.wireTurns < 1 || !finite(layer.centreDiameter_mm) ||
        !(layer.centreDiameter_mm < OD))
      return {};
    const Layer at{foil, foil * layer.wireTurns / kTwoPi, 1, layerCount};
    const double turns = layer.wireTurns;
    const double r1 = std::max(0.0, layer.centreDiameter_mm / 2);
    const double e = std::max(0.0, (L - 2 * H - OD + 2 * r1) / 6);
    const double r2 = OD / 2 + e;
    const auto add = [&](double length, double r) {
      if (length > 0) nodes.push_back({turns * length, foil * std::sqrt(at.porosity(r))});
    };
    add(H + 2 * e, r1);
    add(H + 2 * e, r2);
    // The faces, both: the solid stretch next to the hole, then the quadrature's radii.
    const double rc = at.packedRadius_mm;
    const double solid = std::clamp(rc - r1, 0.0, r2 - r1);
    const double from = std::max(r1, rc);
    add(2 * solid, r1);
    if (r2 > from) {
      const double a = std::log(from), b = std::log(r2);
      for (std::size_t i = 0; i < kFaceNodes8.size(); ++i) {
        const double r = std::exp((a + b) / 2 + (b - a) / 2 * kFaceNodes8[i]);
        add(2 * kFaceWeights8[i] * r * (b - a) / 2, r);
      }
    }
    wire += turns * (2 * (H + 2 * e) + 2 * (r2 - r1));
  }
  if (!(wire > 0)) return {};
  // Nodes within kNodeSpread of each other taken together.
  std::sort(nodes.begin(), nodes.end(),
            [](const Node& a, const Node& b) { return a.foilRoot < b.foilRoot; });
  for (const Node& node : nodes) {
    Node& last = model.nodes_.empty() ? model.nodes_.emplace_back(Node{0, node.foilRoot})
                                      : model.nodes_.back();
    if (last.weight > 0 && node.foilRoot > last.foilRoot * kNodeSpread) {
      model.nodes_.push_back({node.weight / wire, node.foilRoot});
      continue;
    }
    const double weight = last.weight + node.weight / wire;
    last.foilRoot = (last.foilRoot * last.weight + node.foilRoot * node.weight / wire) / weight;
    last.weight = weight;
  }
  // The current's harmonics.
  const double rms = current.rms(), dc = current.dc();
  model.whole_ = rms * rms;
  model.dcSquare_ = dc * dc;
  if (!(model.whole_ > 0)) {
    model.converged_ = true;
    return model;
  }
  Harmonics h = harmonicSquares(current.points(), model.dcSquare_, model.whole_, tolerance, cap);
  model.harmonicSquares_ = std::move(h.squares);
  // √n for n = 0 .. N + 1, the orders the factor is read at.
  model.rootOrders_.resize(model.harmonicSquares_.size() + 2);
  for (std::size_t i = 0; i < model.rootOrders_.size(); ++i)
    model.rootOrders_[i] = std::sqrt(static_cast<double>(i));
  model.rest_ = h.rest;
  model.converged_ = h.converged;
  return model;
}

double ToroidProximityModel::windingFactor(double delta_mm) const {
  const DowellTable& table = dowellTable();
  const double perDelta = 1 / delta_mm;
  double factor = 0;
  for (const Node& node : nodes_) factor += node.weight * table.factor(node.foilRoot * perDelta, layers_);
  return factor;
}

double ToroidProximityModel::factor(double delta_mm) const {
  if (!(whole_ > 0) || !(delta_mm > 0)) return 1;
  double loss = dcSquare_;
  const auto count = static_cast<int>(harmonicSquares_.size());
  const auto at = [&](int n) {
    return windingFactor(delta_mm / rootOrders_[static_cast<std::size_t>(n)]);
  };
  const auto square = [&](int n) { return harmonicSquares_[static_cast<std::size_t>(n - 1)]; };
  // The winding's factor is smooth in √n: taken at every harmonic up to kEveryHarmonicUpTo, then
  // at orders a tenth apart and along straight lines in √n between them.
  int n = 1;
  for (; n <= std::min(count, kEveryHarmonicUpTo); ++n) loss += square(n) * at(n);
  for (int from = n - 1; from < count;) {
    const int to = std::min(count, std::max(from + 1, static_cast<int>(from * kOrderStep)));
    const double a = rootOrders_[static_cast<std::size_t>(from)];
    const double b = rootOrders_[static_cast<std::size_t>(to)];
    const double Fa = at(from), Fb = at(to), slope = (Fb - Fa) / (b - a);
    for (n = from + 1; n <= to; ++n)
      loss += square(n) * (Fa + slope * (rootOrders_[static_cast<std::size_t>(n)] - a));
    from = to;
  }
  // The rest at the next harmonic's factor: a lower bound, as the factor grows with the order.
  if (rest_ > 0) loss += rest_ * windingFactor(delta_mm / rootOrders_.back());
  return loss / whole_;
}

// ---- strands --------------------------------------------------------------------------------

std::optional<int> turnsSplitAcrossLayers(const std::vector<int>& turnsPerLayer, int strands) {
  if (strands < 1) return {};
  int split = 0;
  long long laid = 0;
  for (std::size_t i = 0; i < turnsPerLayer.size(); ++i) {
    if (turnsPerLayer[i] < 0) return {};
    laid += turnsPerLayer[i];
    // The winding's own end closes its last turn; an inner boundary inside a group splits one.
    if (i + 1 < turnsPerLayer.size() && laid % strands != 0) ++split;
  }
  return split;
}

}  // namespace impulsor
