// The named constants the design's formulas share, each defined once.
#pragma once

#include <numbers>

namespace impulsor {

// The standard library's π (3.141592653589793), the one the drawing code takes too.
inline constexpr double kPi = std::numbers::pi;
inline constexpr double kQuarterPi = kPi / 4;  // exact: a power of two divides without rounding
inline constexpr double kTwoPi = 2 * kPi;      // exact for the same reason
// 0.4π: the field in Oe of one ampere-turn per cm.
inline constexpr double kFourPiTenths = 1.2566370614359172;
// The bus voltage of rectified mains per volt RMS: the peak, less the rectifier's drop.
inline constexpr double kMainsToBus = 1.364;
// The ripple of a mains bus, as a share of the nominal bus voltage.
inline constexpr double kRippleShare = 0.1;
// The winding copper the design counts with: resistivity in Ω·mm²/m at 20 °C, and the rise of
// its resistance per kelvin above 20 °C.
inline constexpr double kCopperResistivity = 0.0175;
inline constexpr double kCopperTemperatureCoefficient = 0.00428;

}  // namespace impulsor
