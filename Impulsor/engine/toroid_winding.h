// The proximity loss of a winding on a toroid, estimated part by part of its turns, and the
// currents it carries with their commutation edges. Building blocks of numbers only: the skin
// depth of copper at its temperature; one turn of a layer split where it runs (through the hole,
// over the faces, around the outside), each part at its own porosity and Dowell factor; a
// piecewise-linear periodic current with its exact Fourier series; the resistance factor over
// that series, summed until the harmonics hold the whole current; and whether the strands of a
// turn are laid into different layers.
//
// Units as in design.h: mm, A, V, kHz, µH, µs, °C; a bare name is a ratio, a share of the
// period or a count (t µs at F kHz is the share t·F/1000). Inputs that make no sense give an empty
// result, never NaN.
#pragma once

#include <functional>
#include <optional>
#include <utility>
#include <vector>

#include "design.h"

namespace impulsor {

// ---- skin depth -----------------------------------------------------------------------------

// The skin depth of IEC 60028 copper at F and the conductor temperature T:
// δ = √(ρ(T)/(π·f·μ0)), ρ(T) = ρ20·(1 + α·(T − 20)). Empty for F ≤ 0 or a temperature at which
// the linear law leaves no resistance.
std::optional<double> copperSkinDepth(double F_kHz, double T_C);

// ---- a layer of turns on a toroid -----------------------------------------------------------

// One layer of a winding as the layout lays it.
struct ToroidLayer {
  double centreDiameter_mm = 0;  // the circle the turns' centres lie on in the hole
  double turnLength_mm = 0;      // one turn, as the layout counts the wire
  int wireTurns = 0;             // every strand a turn
};

// The layers of a laid winding, outside in, with the layout's own turn lengths. The layout
// starts the first winding on the bare core, at OD − ID + 2·height, and each next one at the
// previous winding's last turn plus four of that winding's pitches.
std::vector<ToroidLayer> toroidLayers(const LaidWinding& laid, double startTurnLength_mm);

// A stretch of one turn, with the porosity of its layer there and Dowell's factor it gives.
struct TurnPart {
  double length_mm = 0;
  double porosity = 0;  // the mean over the part
  double factor = 1;    // Rac/Rdc of the part (over the faces, the mean of the loss)
};

// One turn of a layer: through the hole at the centres' circle, twice over a face from there to
// the outside, and along the outside, two parts of the core's height each.
struct ToroidTurn {
  TurnPart hole, faces, outside;

  double length_mm() const;
  double factor() const;  // the parts' factors weighted by their lengths
};

// The turn of one layer in a stack of outer diameter OD and height H, of round wire of bare
// diameter d at the skin depth δ, in a winding of `layers` layers (Dowell's m, at least 1).
// Each part is Dowell's layer of equivalent foil h = (√π/2)·d with the porosity of the breadth
// the layer is spread on there: P. L. Dowell, "Effects of eddy currents in transformer
// windings", Proc. IEE 113(8), 1966.
std::optional<ToroidTurn> toroidTurn(const StackOfCores& core, const ToroidLayer& layer,
                                     double d_mm, double delta_mm, double layers);

// The whole winding: its turns layer by layer and their factor weighted by the wire in them.
struct ToroidWindingFactor {
  std::vector<ToroidTurn> turns;  // one per layer, in the order of the layers
  double factor = 1;
};
std::optional<ToroidWindingFactor> toroidWindingFactor(const StackOfCores& core,
                                                       const std::vector<ToroidLayer>& layers,
                                                       double d_mm, double delta_mm,
                                                       double layerCount);

// ---- piecewise-linear periodic currents -----------------------------------------------------

// A corner of the waveform: its time as a share of the period and its value in A.
struct Breakpoint {
  double time = 0;
  double value_A = 0;
};

// A current linear between its breakpoints and periodic: after the last breakpoint it runs
// linearly to the first one of the next period. Two breakpoints at the same time are a jump.
class PeriodicWaveform {
 public:
  // Empty unless the times run from 0 to 1 without going back and every value is finite.
  static std::optional<PeriodicWaveform> from(std::vector<Breakpoint> points);

  double dc() const;
  double rms() const;
  double harmonicRms(int n) const;  // n ≥ 1; 0 otherwise
  const std::vector<Breakpoint>& points() const { return points_; }

 private:
  explicit PeriodicWaveform(std::vector<Breakpoint> points) : points_(std::move(points)) {}
  std::vector<Breakpoint> points_;
};

// The time the leakage inductance takes to hand a current over from one side to the other
// with the voltage V across it: Llk·I/V. At turn-off it hands the peak current Ipk to the
// outputs while the clamp holds the primary Vc above the bus and the outputs reflect Vr, so
// V = Vc − Vr; at turn-on, with current left in the core (k > 0), it takes k·Ipk back from them
// with the bus and the reflected voltage in series, V = U + Vr. Empty unless V > 0.
std::optional<double> commutationTime_us(double leakage_uH, double current_A, double voltage_V);

// A flyback's switch current: from k·Ipk up to Ipk over the on-time share D, then down to zero
// over the turn-off share c as the outputs take it. With current left in the core it starts by
// rising from zero to the ramp over the turn-on share s. Empty unless 0 ≤ s ≤ D, 0 ≤ c,
// D + c ≤ 1 and 0 ≤ k ≤ 1.
std::optional<PeriodicWaveform> flybackPrimaryCurrent(double Ipk_A, double continuity, double duty,
                                                      double turnOffShare, double turnOnShare = 0);
// An output's current: from zero at the end of the on-time up over the share c to the ramp
// from I2pk to k·I2pk, down that ramp to the end of the period, and from k·I2pk to zero over
// the turn-on share s. Empty under the same conditions, and for D = 1.
std::optional<PeriodicWaveform> flybackSecondaryCurrent(double I2pk_A, double continuity,
                                                        double duty, double turnOffShare,
                                                        double turnOnShare = 0);

// ---- the resistance factor over the harmonics -----------------------------------------------

// Rac/Rdc of the winding at the n-th harmonic of the current.
using HarmonicFactor = std::function<double(int n)>;

struct HarmonicResistance {
  double factor = 1;       // effective Rac/Rdc over the waveform
  int harmonics = 0;       // summed one by one
  bool converged = false;  // the rest fell below the tolerance before the cap
};

inline constexpr double kHarmonicRestTolerance = 1e-6;  // of the mean square
inline constexpr int kHarmonicCap = 10000;

// The loss of the DC part and of every harmonic at its factor over the loss of the RMS current
// at DC, summed until the mean square the harmonics have not yet taken is below `tolerance` of
// the whole, or `cap` harmonics. The rest is taken at the next harmonic's factor: a lower bound
// of its loss, as the factor grows with the order.
HarmonicResistance proximityFactor(const PeriodicWaveform& current, const HarmonicFactor& factor,
                                   double tolerance = kHarmonicRestTolerance,
                                   int cap = kHarmonicCap);
// Dowell's factor of `layers` layers at Δ·√n, Δ the penetration ratio at the fundamental.
HarmonicResistance proximityFactor(const PeriodicWaveform& current, double penetration,
                                   double layers, double tolerance = kHarmonicRestTolerance,
                                   int cap = kHarmonicCap);
// The toroid winding's factor at each harmonic, the skin depth shrinking as 1/√n; empty where
// toroidWindingFactor is.
std::optional<HarmonicFactor> toroidHarmonicFactor(const StackOfCores& core,
                                                   std::vector<ToroidLayer> layers, double d_mm,
                                                   double delta_mm, double layerCount);

// ---- the whole estimate, fast --------------------------------------------------------------

// One winding's proximity factor over one current at any skin depth, made for the check, which
// asks for it at two temperatures in every design. The winding's turn parts (the layers' hole,
// faces at the quadrature's radii, outside) are reduced once to a few nodes of foil·√η, those
// within kNodeSpread of each other taken together at their weighted mean; the current's
// harmonics are found once, their phases stepped from harmonic to harmonic; Dowell's
// quotients come from a table of the penetration.
class ToroidProximityModel {
 public:
  static constexpr double kNodeSpread = 1.2;
  static constexpr int kEveryHarmonicUpTo = 12;
  static constexpr double kOrderStep = 1.15;

  static std::optional<ToroidProximityModel> of(const StackOfCores& core,
                                                const std::vector<ToroidLayer>& layers,
                                                double d_mm, double layerCount,
                                                const PeriodicWaveform& current,
                                                double tolerance = kHarmonicRestTolerance,
                                                int cap = kHarmonicCap);
  // Rac/Rdc over the current at the skin depth δ of the fundamental.
  double factor(double delta_mm) const;
  // Rac/Rdc of the winding alone at the skin depth δ (a sine at that frequency).
  double windingFactor(double delta_mm) const;
  int harmonics() const { return static_cast<int>(harmonicSquares_.size()); }
  bool converged() const { return converged_; }

 private:
  struct Node {
    double weight;    // of the winding's wire length
    double foilRoot;  // h·√η, mm: the penetration at δ = 1 mm
  };
  std::vector<Node> nodes_;
  double layers_ = 1;
  std::vector<double> harmonicSquares_;  // I_n², n = 1, 2, ...
  std::vector<double> rootOrders_;       // √n, n = 0 .. N + 1
  double dcSquare_ = 0, whole_ = 0, rest_ = 0;
  bool converged_ = false;
};

// ---- strands -------------------------------------------------------------------------------

// The turns whose strands lie in two layers: the wires are laid one after the other, the
// strands of a turn next to each other, so a layer that ends inside a turn's group of strands
// splits it. turnsPerLayer counts wire turns, outside in. Empty for strands < 1 or a negative
// count.
std::optional<int> turnsSplitAcrossLayers(const std::vector<int>& turnsPerLayer, int strands);

}  // namespace impulsor
