// A sweep's grid: how many values an axis has, the value at each step as the engineer would
// write it, and the text it is typed as.
#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <system_error>

#include "design_sweep.h"

namespace impulsor {

namespace {

// (to - from) / step lands a hair off a whole number for steps like 0.1; the last value counts
// when it is within this share of a step. On a grid of very many steps the quotient's own
// rounding (a few units in its last place) is what may be off; it is allowed for up to half a
// step, so a quotient that is already a whole number (every one past 2^53) stays as it is.
constexpr double kGridTolerance = 1e-9;
constexpr double kQuotientRounding = 1e-14;

// Whole numbers up to this are exact doubles, and so is their sum.
constexpr long long kExactWhole = 1LL << 53;
// The powers of ten a double holds exactly: 10^22 is the last.
constexpr int kExactPowersOfTen = 22;

// The number of steps from from to the last value, however large; below zero when the step
// cannot reach to.
double stepsSpanned(const SweepAxis& axis) {
  if (!(axis.step != 0) || !std::isfinite(axis.step) || !std::isfinite(axis.from) ||
      !std::isfinite(axis.to))
    return -1;
  double q = (axis.to - axis.from) / axis.step;
  // A span past the largest double is still a number of steps.
  if (!std::isfinite(q)) q = axis.to / axis.step - axis.from / axis.step;
  if (q < -kGridTolerance) return -1;
  return std::floor(q + std::min(0.5, std::max(kGridTolerance, q * kQuotientRounding)));
}

// A finite number as the decimal its shortest text writes: digits × 10^exponent ("0.001" is
// 1 × 10^-3, "-59.5" is -595 × 10^-1, "1.5e+20" is 15 × 10^19).
struct Decimal {
  long long digits = 0;
  int exponent = 0;
};

std::optional<Decimal> shortestDecimal(double x) {
  char text[40];
  const auto [end, error] =
      std::to_chars(text, text + sizeof text, x, std::chars_format::scientific);
  if (error != std::errc()) return std::nullopt;
  Decimal d;
  bool negative = false;
  int decimals = 0;
  bool afterPoint = false;
  const char* p = text;
  if (*p == '-') {
    negative = true;
    ++p;
  }
  for (; p != end && *p != 'e'; ++p) {
    if (*p == '.') {
      afterPoint = true;
      continue;
    }
    d.digits = d.digits * 10 + (*p - '0');  // at most 17 digits
    decimals += afterPoint;
  }
  if (p == end) return std::nullopt;
  int exponent = 0;
  if (std::from_chars(p + 1 + (p[1] == '+'), end, exponent).ec != std::errc()) return std::nullopt;
  d.exponent = exponent - decimals;
  if (negative) d.digits = -d.digits;
  return d;
}

// digits × 10^shift as a whole number no larger than kExactWhole, or nullopt.
std::optional<long long> scaled(long long digits, int shift) {
  for (; shift > 0; --shift) {
    if (std::llabs(digits) > kExactWhole / 10) return std::nullopt;
    digits *= 10;
  }
  return digits;
}

// from + i·step in the decimals from and step are written with, computed on whole numbers so
// that nothing is rounded until the one division at the end; nullopt when the grid has more
// digits than a double holds.
std::optional<double> decimalValue(const SweepAxis& axis, std::size_t i) {
  const auto from = shortestDecimal(axis.from);
  const auto step = shortestDecimal(axis.step);
  if (!from || !step) return std::nullopt;
  const int decimals = std::max(0, -std::min(from->exponent, step->exponent));
  if (decimals > kExactPowersOfTen) return std::nullopt;
  const auto a = scaled(from->digits, from->exponent + decimals);
  const auto b = scaled(step->digits, step->exponent + decimals);
  if (!a || !b) return std::nullopt;
  if (*b != 0 && i > static_cast<std::size_t>((2 * kExactWhole) / std::llabs(*b)))
    return std::nullopt;
  const long long steps = static_cast<long long>(i) * *b;
  const long long whole = *a + steps;
  if (std::llabs(whole) > kExactWhole) return std::nullopt;
  // A whole number and a power of ten, both exact: the quotient is the double nearest to the
  // decimal, the one its text reads back as.
  double power = 1;
  for (int k = 0; k < decimals; ++k) power *= 10;
  return static_cast<double>(whole) / power;
}

}  // namespace

std::size_t SweepAxis::count() const {
  const double steps = stepsSpanned(*this);
  if (steps < 0) return 0;
  // Far beyond any grid a sweep runs; the checks refuse it by its size.
  if (steps >= 1e15) return static_cast<std::size_t>(1e15);
  return static_cast<std::size_t>(steps) + 1;
}

double SweepAxis::size() const {
  const double steps = stepsSpanned(*this);
  return steps < 0 ? 0 : steps + 1;
}

double SweepAxis::value(std::size_t i) const {
  if (const auto exact = decimalValue(*this, i)) return *exact == 0 ? 0.0 : *exact;  // never "-0"
  // More digits than a double holds: fifteen significant digits of from + i·step.
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%.15g", from + static_cast<double>(i) * step);
  const double value = std::strtod(buffer, nullptr);
  return value == 0 ? 0.0 : value;
}

std::string sweepValueText(double value) {
  char buffer[64];
  // Digits-only fields take a whole number only as digits, so whole numbers never get an
  // exponent; the exponent is for the tiny and the huge.
  const double magnitude = std::fabs(value);
  const auto format = magnitude == 0 || (magnitude >= 1e-6 && magnitude < 1e15)
                          ? std::chars_format::fixed
                          : std::chars_format::general;
  const auto [end, error] = std::to_chars(buffer, buffer + sizeof buffer, value, format);
  return error == std::errc() ? std::string(buffer, end) : std::string();
}

}  // namespace impulsor
