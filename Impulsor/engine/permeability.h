// Relative permeability of the core material from the series' tables (log-log interpolation,
// end segments extended) and the flux density against field strength, B(H).
// Field strength in Oe, frequency in kHz, flux density in T.
#pragma once

#include <atomic>
#include <limits>
#include <memory>
#include <mutex>
#include <vector>

#include "constants.h"
#include "core_data.h"

namespace impulsor {


// Factor of one table at v: a power law through the two points bracketing v.
// No point gives 1; one point gives its factor. With a hint (the segment of the previous call,
// whose argument was not larger) the segment search goes on from there: the same segment as a
// search from the start, without walking the table again.
double tableFactor(const std::array<TablePoint, kMaxFieldPoints>& table, int last, double v,
                   int* hint = nullptr);

// µr(H, f) = µH(H) · µF(f).
double relativePermeability(const MaterialData& material, double H_Oe, double F_kHz);


// µH(k/10 Oe) of one material's field-strength table at k = 0, 1, 2, ... (step 0 is 1, never
// looked up). Looked up in order as far as any design has read, once for the series: the table
// serves every core, pass, design and thread after it. An entry once there never changes, so
// reading it takes no lock; only the steps not looked up yet are added, under one.
class FieldFactors {
 public:
  static constexpr long long kCapacity = 5001;  // steps 0 .. 500.0 Oe

  FieldFactors(const std::array<TablePoint, kMaxFieldPoints>& table, int last);
  FieldFactors(const FieldFactors&) = delete;
  FieldFactors& operator=(const FieldFactors&) = delete;

  // Whether these are the factors of the material's present table.
  bool isOf(const MaterialData& material) const {
    return material.lastH == last_ && material.muH == table_;
  }
  // tableFactor(muH, lastH, H), with the slope of each segment taken once.
  double factorAt(double H_Oe) const;
  // The factors of steps 0 .. k < kCapacity, in order.
  const double* upTo(long long k) {
    if (k >= known_.load(std::memory_order_acquire)) lookUpTo(k);
    return values_.get();
  }

 private:
  void lookUpTo(long long k);

  const std::array<TablePoint, kMaxFieldPoints> table_;
  const int last_;
  std::array<double, kMaxFieldPoints> slopes_{};  // of the segment from each point to the next
  bool ascending_ = true;  // the field strengths rise from point to point, as a series checks
  std::unique_ptr<double[]> values_;
  std::atomic<long long> known_{1};
  std::mutex adding_;
};

// The shared factors of a material just read.
std::shared_ptr<FieldFactors> fieldFactorsOf(const MaterialData& material);

// µr(H, f) of one design, whose frequency stays: the same product, with µF(f) looked up once.
class PermeabilityAt {
 public:
  PermeabilityAt() = default;
  // plain: every value looked up in both tables as written.
  PermeabilityAt(const MaterialData& material, double F_kHz, bool plain)
      : material_(&material), F_(F_kHz), plain_(plain),
        shared_(material.fieldFactors && material.fieldFactors->isOf(material)
                    ? material.fieldFactors.get()
                    : nullptr),
        muF_(tableFactor(material.muF, material.lastF, F_kHz)) {}

  // The iterations of a design come back to the field they had: the last value is kept.
  double operator()(double H_Oe) const {
    if (plain_) return relativePermeability(*material_, H_Oe, F_);
    if (H_Oe != lastH_) {
      lastH_ = H_Oe;
      last_ = (shared_ ? shared_->factorAt(H_Oe)
                       : tableFactor(material_->muH, material_->lastH, H_Oe)) *
              muF_;
    }
    return last_;
  }

 private:
  const MaterialData* material_ = nullptr;
  double F_ = 0;
  bool plain_ = false;
  const FieldFactors* shared_ = nullptr;
  double muF_ = 1;
  mutable double lastH_ = std::numeric_limits<double>::quiet_NaN();
  mutable double last_ = 1;
};

// B(H) at steps of 0.1 Oe: the trapezoidal integral of µi·µr(H, F)·H, continued on demand as
// far as a design's field strength needs.
//
// The plain evaluation builds every entry up to the series' field limit in every pass, looking
// each factor up afresh. The fast one gives the same entries: it keeps the table of an earlier
// pass of the same design (the same µi and F), builds entries only as far as they are read,
// takes the frequency factor once, and reads the field-strength factors of the series
// (FieldFactors), or looks them up itself for a material that has none.
class FluxTable {
 public:
  static constexpr int kCapacity = 5001;  // entries 0 .. 500.0 Oe

  // A new design: nothing of an earlier table is kept.
  void reset() { B_.clear(); }
  void build(const MaterialData& material, double mui, double F_kHz, bool plain);
  // B at entry m = trunc(10·H).
  double at(const MaterialData& material, long long m);

 private:
  void extendTo(const MaterialData& material, long long m);
  // µH(k/10 Oe) for step k, kept while the field-strength table stays the same.
  double fieldFactor(const MaterialData& material, long long k);

  std::vector<double> B_;
  FieldFactors* shared_ = nullptr;  // the series' factors, when they are the material's
  std::vector<double> fieldFactors_;  // otherwise, and beyond the shared ones' capacity
  int factorSegment_ = 0;
  double mui_ = 0, F_ = 0, lastFactor_ = 1.0, frequencyFactor_ = 1.0;
  bool plain_ = false;
};

}  // namespace impulsor
