// The named constants the design's formulas share, each defined once.
#pragma once

namespace impulsor {

inline constexpr double kPi = 3.141592653589793;
inline constexpr double kQuarterPi = kPi / 4;  // exact: a power of two divides without rounding
// 0.4π: the field in Oe of one ampere-turn per cm.
inline constexpr double kFourPiTenths = 1.2566370614359172;
// The bus voltage of rectified mains per volt RMS: the peak, less the rectifier's drop.
inline constexpr double kMainsToBus = 1.364;
// The ripple of a mains bus, as a share of the nominal bus voltage.
inline constexpr double kRippleShare = 0.1;

}  // namespace impulsor
