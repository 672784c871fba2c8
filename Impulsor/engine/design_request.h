// What one design computation is asked: the converter as accepted numbers, the kind of
// computation and the core it designs on (or the rule that chooses it).
#pragma once

#include <array>

namespace impulsor {

// The numbers a computation works with (units of the design: V, A, kHz, Ω, A/mm², °C).
struct ParsedInputs {
  double Umin = 0, Unom = 0, Umax = 0, F = 0, Umirror = 0, Utrmax = 0, Rds = 0, Unas = 0;
  double j = 0, ko = 0, Racdc = 0, tamax = 0, tdmax = 0;
  std::array<double, 3> U2{}, I2{}, Ud{};
  double continuity = 0;  // Iccm / 100
  int stek = 0;
  double w11 = 0;
  std::array<double, 4> d{};        // d11, d21, d22, d23
  std::array<double, 4> strands{};  // n11, n21, n22, n23
  int setevoe = 0, rds = 0, pri_sec = 0;  // pri_sec: a WindingOrder

  bool operator==(const ParsedInputs&) const = default;
};

// The order the windings are laid in, from the bare core inwards (the pri_sec input). In halves,
// the primary is wound in two sections with the outputs between them, the first section taking
// the larger half of an odd turn count.
enum WindingOrder : int { kPrimaryFirst = 0, kSecondariesFirst = 1, kPrimaryInHalves = 2 };
inline constexpr int kWindingOrderCount = 3;

// Which computation makes the design: the automatic design chooses the winding data, the
// optimization takes them as the engineer set them.
enum class DesignKind { AutomaticDesign, Optimization };

// Where the design is made: on the given core of the series, or on the smallest one on which
// the automatic design succeeds.
enum class CoreRule { Given, SmallestThatWorks };

struct DesignRequest {
  DesignKind kind = DesignKind::AutomaticDesign;
  CoreRule rule = CoreRule::Given;
  int core = 0;  // the index in the series for CoreRule::Given
  ParsedInputs inputs;
  // Whether each point shown keeps a copy of the design as it then stands: a window shows every
  // one of them; without one only the last is seen.
  bool keepScreens = false;
  // Every formula step by step as written, without the shortcuts that give the same results
  // faster (the reference the fast path is checked against).
  bool plainEvaluation = false;
};

}  // namespace impulsor
