// The member "design" of the command line's JSON: the last design as named numbers in SI units,
// with the inputs as numbers and the status, as impulsor-design.schema.json describes it.
// The engine keeps the units of its formulas (µH, mm, Oe, kHz, A/mm², percent); the
// conversion to SI happens here, once, on the way out.
#pragma once

#include <nlohmann/json.hpp>

#include "constants.h"
#include "engineering_check.h"
#include "impulsor_session.h"

namespace impulsor::cli {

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

nlohmann::ordered_json designJson(const ImpulsorSession& session);

// The member "check": the engineering check of the last design in the same units, each item
// with its verdict as a key ("ok", "attention", "fails") and as the window's words, as
// impulsor-check.schema.json describes it. An item the design did not reach is null.
nlohmann::ordered_json checkJson(const EngineeringCheck& check);

}  // namespace impulsor::cli
