// From the units of the engine's formulas (µH, mm, Oe, kHz, A/mm², percent) to SI: one home
// for every conversion of a design's numbers on their way out, whether into the command line's
// JSON or into a sweep's table.
#pragma once

#include "constants.h"

namespace impulsor {

// From a unit of the design to its SI unit, as an exact ratio: SI = value * multiply / divide.
// Dividing by a power of ten, rather than multiplying by its inexact inverse, gives 0.00053 m
// for 0.53 mm, not 0.0005300000000000001.
struct ToSI {
  double multiply = 1, divide = 1;
  double operator()(double value) const { return value * multiply / divide; }
};
inline constexpr ToSI kFromKilohertz{1e3, 1};
inline constexpr ToSI kFromMicrohenries{1, 1e6};
inline constexpr ToSI kFromMillimetres{1, 1e3};
inline constexpr ToSI kFromOersteds{1e3, 4 * kPi};  // 1 Oe = 1000/(4π) A/m
inline constexpr ToSI kFromAmperesPerSquareMillimetre{1e6, 1};
inline constexpr ToSI kFromPercent{1, 100};
inline constexpr ToSI kFromSquareCentimetres{1, 1e4};
inline constexpr ToSI kFromMicrojoules{1, 1e6};
inline constexpr ToSI kFromPicofarads{1, 1e12};

}  // namespace impulsor
