// The texts of numbers on screen: printf-style fixed formats with a point as the decimal
// separator whatever the machine's locale, and never "nan" or "inf".
#pragma once

#include <string>
#include <string_view>

namespace impulsor {

// "%.<decimals>f" of value; a value that is not a finite number gives kNotANumberText.
std::string formatFixed(double value, int decimals);

// "%i" of value.
std::string formatInt(int value);

// A wire diameter: "%.3f" with trailing zeros and a trailing point removed: 0.500 -> "0.5",
// 1.000 -> "1".
std::string formatDiameter(double d);

// A figure with its unit after a space: "95.3 °C"; kNotANumberText alone when value is not a
// finite number. The unit is written in Russian ("Вт") and shown in the program's language
// ("W" in English): units are shown through here, so every face gets them alike.
std::string withUnit(double value, int decimals, std::string_view unit);

// A resistance as the check shows one: "35.4 мОм" below 1 Ω, "2.458 Ом" from there on (mΩ and
// Ω in English).
std::string resistanceText(double ohm);

// What a result shows when the arithmetic gave no finite number.
inline constexpr const char* kNotANumberText = "—";

}  // namespace impulsor
