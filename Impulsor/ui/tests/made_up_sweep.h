// The rows of a long sweep of the frequency made up, so that the sweep window can be tried and
// timed on a grid of a million points without computing it: F from 50 kHz in steps of
// 0.0005 kHz, the window's own columns, and no design over a tenth of the range (from its middle)
// and at the single point a quarter in.
#pragma once

#include <cstddef>
#include <string>
#include <utility>

#include "design_sweep.h"

namespace impulsor::ui::test {

// spike: the row whose efficiency (0.99) stands above every other (0.95 to 0.96).
inline SweepResult madeUpSweep(std::size_t count, std::size_t spike) {
  SweepResult result;
  result.keys = {"F"};
  result.columns = {"core", "efficiency", "temperature_C", "fillFactor", "totalLoss_W"};
  result.total = count;
  result.rows.reserve(count);
  for (std::size_t i = 0; i < count; ++i) {
    SweepRow row;
    row.index = i;
    row.values = {50 + static_cast<double>(i) * 0.0005};
    row.typed = {sweepValueText(row.values.front())};
    if ((i >= count / 2 && i < count / 2 + count / 10) || i == count / 4) {
      row.message = "Недопустимое значение";
      row.cells.assign(result.columns.size(), std::monostate{});
    } else {
      row.status = Status::Complete;
      row.designed = true;
      const double t = static_cast<double>(i) / static_cast<double>(count);
      const double efficiency = i == spike ? 0.99 : 0.95 + 0.01 * t;
      row.cells = {std::string("KVZN1830-TH"), efficiency, 80 + 10 * t, 0.3, 0.5 + t};
    }
    result.rows.push_back(std::move(row));
  }
  return result;
}

}  // namespace impulsor::ui::test
