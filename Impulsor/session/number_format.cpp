#include "number_format.h"

#include <charconv>
#include <cmath>

#include "translation.h"

namespace impulsor {

std::string formatFixed(double value, int decimals) {
  if (!std::isfinite(value)) return kNotANumberText;
  // 1e308 printed in full has 309 digits and the fraction.
  char buffer[400];
  const auto result =
      std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, decimals);
  std::string text(buffer, result.ptr);
  // printf prints a negative zero with its sign ("-0.000"); so do we.
  return text;
}

std::string formatInt(int value) { return std::to_string(value); }

std::string formatDiameter(double d) {
  std::string text = formatFixed(d, 3);
  if (text.find('.') == std::string::npos) return text;
  while (!text.empty() && text.back() == '0') text.pop_back();
  if (!text.empty() && text.back() == '.') text.pop_back();
  return text;
}

std::string withUnit(double value, int decimals, std::string_view unit) {
  if (!std::isfinite(value)) return kNotANumberText;
  return formatFixed(value, decimals) + " " + std::string(i18n::translate(unit));
}

std::string resistanceText(double ohm) {
  if (std::isfinite(ohm) && std::abs(ohm) < 1)
    return withUnit(ohm * 1000, 1, i18n::translate("мОм"));
  return withUnit(ohm, 3, i18n::translate("Ом"));
}

}  // namespace impulsor
