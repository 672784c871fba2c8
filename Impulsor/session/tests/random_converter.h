// The converter part of a generated design, as an engineer might type it: supply (DC or AC, with
// Umin <= Unom <= Umax), switching, limits and transistor; the outputs are each test's own.
#pragma once

#include <cstdio>
#include <random>
#include <string>

#include "design_inputs.h"

namespace impulsor::test {

// A generated figure as a typed text: four significant digits.
inline std::string typedNumber(double value) {
  char text[32];
  std::snprintf(text, sizeof text, "%.4g", value);
  return text;
}

inline void randomConverter(std::mt19937& rng, DesignInputs& in) {
  auto uniform = [&](double low, double high) {
    return std::uniform_real_distribution<double>(low, high)(rng);
  };
  auto chance = [&](double p) { return std::bernoulli_distribution(p)(rng); };
  if (chance(0.3)) {
    in.setevoe = 1;
    in.Umin = typedNumber(uniform(85, 200));
    in.Unom = typedNumber(uniform(200, 240));
    in.Umax = typedNumber(uniform(240, 265));
  } else {
    in.setevoe = 0;
    const double Umin = uniform(9, 400);
    in.Umin = typedNumber(Umin);
    in.Unom = typedNumber(Umin * uniform(1, 1.5));
    in.Umax = typedNumber(Umin * uniform(1.5, 2));
  }
  in.F = typedNumber(uniform(20, 400));
  in.Umirror = typedNumber(uniform(20, 200));
  in.Utrmax = typedNumber(uniform(100, 900));
  in.rds = chance(0.7) ? 1 : 0;
  in.Rds = typedNumber(uniform(0.02, 4));
  in.Unas = typedNumber(uniform(0.1, 2));
  in.j = typedNumber(uniform(3, 8));
  in.ko = typedNumber(uniform(0.2, 0.45));
  in.Iccm = typedNumber(uniform(0, 70));
  in.stek = std::to_string(std::uniform_int_distribution<int>(1, 3)(rng));
  in.tamax = typedNumber(uniform(20, 85));
  in.tdmax = typedNumber(uniform(90, 150));
  in.Racdc = typedNumber(uniform(1, 2));
  in.pri_sec = chance(0.5) ? 1 : 0;
}

}  // namespace impulsor::test
