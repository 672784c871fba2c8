// Every number and text of a catalog as one text, to compare two readings of one series.
#pragma once

#include <cstdio>
#include <string>

#include "core_catalog.h"

namespace impulsor::test {

inline std::string describe(const CoreCatalog& catalog) {
  std::string text;
  char number[64];
  auto add = [&](double value) {
    std::snprintf(number, sizeof number, " %.17g", value);
    text += number;
  };
  for (const CoreRecord& c : catalog.cores) {
    text += "\n" + c.name + " " + c.OD0 + " " + c.ID0 + " " + c.H0;
    for (double v : {c.OD, c.ID, c.OH, c.le, c.Ae, c.Wa, c.AL}) add(v);
  }
  const MaterialData& m = catalog.material;
  text += "\n" + m.tmaxText;
  for (double v : {m.ro, m.Hmax, m.tmax, double(m.lastH), double(m.lastF), double(m.nB)}) add(v);
  for (const auto& p : m.muH) add(p.x), add(p.factor);
  for (const auto& p : m.muF) add(p.x), add(p.factor);
  for (const auto& row : m.loss)
    for (double v : row) add(v);
  return text;
}

}  // namespace impulsor::test
