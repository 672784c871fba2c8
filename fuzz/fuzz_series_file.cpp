// The series-file reader on arbitrary bytes: either a catalog within the tables' limits, whose
// cores and tables the design can compute with, or a reason. The core-loss lookup on an accepted
// table gives a finite loss or none, whatever order its rows have. The reader through its index
// gives what the reader through the plain lookup, which defines the format, gives.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <string_view>

#include "catalog_description.h"
#include "core_loss.h"
#include "series_file.h"
#include "series_reader.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  if (size >= impulsor::kSeriesFileLimit) return 0;
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const auto parsed = impulsor::parseSeriesFile(bytes);
  const auto plain =
      impulsor::readSeries(bytes.substr(0, bytes.find('\0')), impulsor::ValueSearch::Plain);
  if (parsed.problem != plain.problem || parsed.catalog.has_value() != plain.catalog.has_value() ||
      (parsed.catalog && impulsor::test::describe(*parsed.catalog) !=
                             impulsor::test::describe(*plain.catalog)))
    __builtin_trap();
  if (!parsed.catalog) {
    if (parsed.problem.empty()) __builtin_trap();
    return 0;
  }
  const impulsor::CoreCatalog& c = *parsed.catalog;
  const impulsor::MaterialData& m = c.material;
  if (c.cores.size() > impulsor::kMaxCores || m.lastH >= impulsor::kMaxFieldPoints ||
      m.lastF >= impulsor::kMaxFrequencyPoints || m.nB >= impulsor::kLossColumns)
    __builtin_trap();
  for (const auto& core : c.cores) {
    if (!(core.le > 0 && core.Ae > 0 && core.AL > 0 && core.OD > core.ID && core.ID > 0))
      __builtin_trap();
    if (!(core.OD <= 500 && core.OH <= 300 && core.le <= 2000 && core.Ae <= 50000 &&
          core.AL <= 100))
      __builtin_trap();
  }
  for (const double F : {0.5, 20.0, 100.0, 1000.0, 1e5}) {
    for (const double Bac : {0.001, 0.1, 1.0, 10.0}) {
      const auto Pv = impulsor::specificCoreLoss(m, F, Bac);
      if (Pv && !std::isfinite(*Pv)) __builtin_trap();
    }
  }
  return 0;
}
