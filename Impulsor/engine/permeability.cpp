#include "permeability.h"

#include <algorithm>
#include <cassert>
#include <cmath>

namespace impulsor {

double tableFactor(const std::array<TablePoint, kMaxFieldPoints>& table, int last, double v,
                   int* hint) {
  if (last < 0) return 1.0;
  if (last == 0) return table[0].factor;
  int i = 0;
  if (v >= table[0].x) {
    i = last - 1;
    for (int j = hint ? *hint + 1 : 1; j <= last; ++j) {
      if (v < table[j].x) {
        i = j - 1;
        break;
      }
    }
  }
  if (hint) *hint = i;
  const TablePoint& p = table[i];
  const TablePoint& q = table[i + 1];
  // A zero argument cannot sit on log-log axes: the factor there is the table's first.
  if (v <= 0) return table[0].factor;
  const double s = std::log(q.factor / p.factor) / std::log(q.x / p.x);
  return p.factor * std::pow(v / p.x, s);
}

double relativePermeability(const MaterialData& material, double H_Oe, double F_kHz) {
  return tableFactor(material.muH, material.lastH, H_Oe) *
         tableFactor(material.muF, material.lastF, F_kHz);
}

FieldFactors::FieldFactors(const std::array<TablePoint, kMaxFieldPoints>& table, int last)
    : table_(table), last_(last), values_(std::make_unique_for_overwrite<double[]>(kCapacity)) {
  values_[0] = 1.0;  // step 0 is never looked up
  for (int i = 0; i < last; ++i) {
    const TablePoint& p = table[static_cast<std::size_t>(i)];
    const TablePoint& q = table[static_cast<std::size_t>(i + 1)];
    slopes_[static_cast<std::size_t>(i)] = std::log(q.factor / p.factor) / std::log(q.x / p.x);
    ascending_ = ascending_ && p.x < q.x;
  }
}

double FieldFactors::factorAt(double v) const {
  // tableFactor's search and power law, step for step.
  if (last_ < 0) return 1.0;
  if (last_ == 0) return table_[0].factor;
  int i = 0;
  if (v >= table_[0].x) {
    i = last_ - 1;
    if (ascending_) {
      // The first point above v, found by halving: on rising points the one the walk finds.
      const auto end = table_.begin() + last_ + 1;
      const auto above = std::upper_bound(table_.begin() + 1, end, v,
                                          [](double h, const TablePoint& p) { return h < p.x; });
      if (above != end) i = static_cast<int>(above - table_.begin()) - 1;
    } else {
      for (int j = 1; j <= last_; ++j) {
        if (v < table_[static_cast<std::size_t>(j)].x) {
          i = j - 1;
          break;
        }
      }
    }
  }
  if (v <= 0) return table_[0].factor;
  const TablePoint& p = table_[static_cast<std::size_t>(i)];
  return p.factor * std::pow(v / p.x, slopes_[static_cast<std::size_t>(i)]);
}

void FieldFactors::lookUpTo(long long k) {
  assert(k < kCapacity);
  const std::lock_guard lock(adding_);
  long long known = known_.load(std::memory_order_relaxed);
  for (; known <= k; ++known) values_[static_cast<std::size_t>(known)] = factorAt(known / 10.0);
  known_.store(known, std::memory_order_release);
}

std::shared_ptr<FieldFactors> fieldFactorsOf(const MaterialData& material) {
  return std::make_shared<FieldFactors>(material.muH, material.lastH);
}

void FluxTable::build(const MaterialData& material, double mui, double F_kHz, bool plain) {
  if (!plain && !B_.empty() && mui == mui_ && F_kHz == F_ && !plain_) return;
  mui_ = mui;
  F_ = F_kHz;
  plain_ = plain;
  B_.assign(1, 0.0);
  lastFactor_ = 1.0;  // the factor at H = 0 is taken as 1, not looked up
  frequencyFactor_ = tableFactor(material.muF, material.lastF, F_kHz);
  shared_ = material.fieldFactors && material.fieldFactors->isOf(material)
                ? material.fieldFactors.get()
                : nullptr;
  if (!shared_) fieldFactors_.assign(1, 1.0);  // step 0 is never looked up
  factorSegment_ = 0;
  if (!plain) return;
  const double limit = std::trunc(material.Hmax * 10);
  if (limit >= 1) extendTo(material, static_cast<long long>(std::min(limit, kCapacity - 1.0)));
}

void FluxTable::extendTo(const MaterialData& material, long long m) {
  if (static_cast<long long>(B_.size()) > m) return;
  if (!plain_ && shared_ && m < FieldFactors::kCapacity) {
    // The loop below, reading the series' factors straight from their table.
    const double* factors = shared_->upTo(m);
    auto k = static_cast<long long>(B_.size());
    double B = B_.back(), last = lastFactor_;
    B_.resize(static_cast<std::size_t>(m + 1));
    for (; k <= m; ++k) {
      const double e = factors[k] * frequencyFactor_;
      B = B + mui_ * (e + last) * 0.5 * 0.00001;
      B_[static_cast<std::size_t>(k)] = B;
      last = e;
    }
    lastFactor_ = last;
    return;
  }
  for (long long k = static_cast<long long>(B_.size()); k <= m; ++k) {
    const double H = k / 10.0;
    const double e = plain_ ? relativePermeability(material, H, F_)
                            : fieldFactor(material, k) * frequencyFactor_;
    B_.push_back(B_.back() + mui_ * (e + lastFactor_) * 0.5 * 0.00001);
    lastFactor_ = e;
  }
}

double FluxTable::fieldFactor(const MaterialData& material, long long k) {
  if (shared_) {
    if (k < FieldFactors::kCapacity) return shared_->upTo(k)[k];
    // Past the series' factors: looked up here, in the order B is built, the segment search
    // going on from the step before.
    return tableFactor(material.muH, material.lastH, k / 10.0, &factorSegment_);
  }
  const auto known = static_cast<long long>(fieldFactors_.size());
  if (k < known) return fieldFactors_[static_cast<std::size_t>(k)];
  // The table of B is built step by step, so a step not known yet is the next one.
  assert(k == known);
  fieldFactors_.push_back(tableFactor(material.muH, material.lastH, k / 10.0, &factorSegment_));
  return fieldFactors_.back();
}

double FluxTable::at(const MaterialData& material, long long m) {
  if (m < 0) return 0.0;
  // Beyond 100 kOe no core is left unsaturated; the integral goes on with the last factor
  // rather than filling megabytes of table.
  constexpr long long kExactLimit = 1'000'000;
  if (m <= kExactLimit) {
    extendTo(material, m);
    return B_[static_cast<std::size_t>(m)];
  }
  extendTo(material, kExactLimit);
  return B_.back() + mui_ * lastFactor_ * static_cast<double>(m - kExactLimit) * 0.00001;
}

}  // namespace impulsor
