// The engineering check on a finished design: argument 0 the default design at start-up
// (24 W, DC), 1 the 150 W mains design at 80 kHz, whose many-layer windings need the most
// harmonics.
#include <benchmark/benchmark.h>

#include <string>
#include <utility>
#include <vector>

#include "bench_support.h"
#include "engineering_check.h"

namespace impulsor::bench {
namespace {

void EngineeringCheckOfADesign(benchmark::State& state) {
  SilentBoxes boxes;
  ImpulsorSession session{benchFolder(), boxes};
  session.startUp(/*readSettings=*/false);
  session.completeStartUp();
  if (state.range(0) == 1) {
    session.clickSupplyAc();
    const std::vector<std::pair<std::string, std::string>> inputs = {
        {"F", "80"},     {"Umin", "200"},    {"Unom", "230"},  {"Umax", "253"},
        {"Umirror", "120"}, {"Utrmax", "650"}, {"Rds", "0.5"}, {"U21", "48"},
        {"I21", "3.1"},  {"Ud1", "0.8"}};
    for (const auto& [key, value] : inputs) {
      session.inputs().*(findInputKey(key)->text) = value;
      session.inputEdited(key);
    }
    session.automaticSelection();
  }
  // The start-up's optimization gives no status; a finished design has its temperature.
  if (!session.design().temperature_C) state.SkipWithError("the design failed");
  const Design& design = session.design();
  const MaterialData& material = session.catalog().material;
  for (auto _ : state) benchmark::DoNotOptimize(checkDesign(design, material));
  if (!checkDesign(design, material).verdict()) state.SkipWithError("the check is empty");
}
BENCHMARK(EngineeringCheckOfADesign)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace impulsor::bench
