// A number as the program shows it ("%.<decimals>f"), for the engine's tests: they check the
// figures of a worked example to the digits the window shows, without the window's formatting.
#pragma once

#include <cstdio>
#include <string>

namespace impulsor::test {

inline std::string fixed(double value, int decimals) {
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, value);
  return text;
}

}  // namespace impulsor::test
