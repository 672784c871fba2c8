// A sweep of 10 000 points of the automatic selection on the default series: the frequency from
// 50 kHz in steps of 0.01 kHz. Argument 0 uses every thread of the machine, any other number
// that many threads; items per second are points per second.
#include <benchmark/benchmark.h>

#include "bench_support.h"
#include "design_sweep.h"

namespace impulsor::bench {
namespace {

void SweepOfTenThousandPoints(benchmark::State& state) {
  SilentBoxes boxes;
  ImpulsorSession start{benchFolder(), boxes};
  start.startUp(/*readSettings=*/false);
  start.completeStartUp();
  SweepRequest request;
  request.axes = {{"F", 50, 50 + 9999 * 0.01, 0.01}};
  request.threads = static_cast<unsigned>(state.range(0));
  std::size_t points = 0;
  for (auto _ : state) {
    const SweepResult result = runSweep(start, request);
    points += result.rows.size();
    benchmark::DoNotOptimize(result.rows.data());
  }
  if (points != 10000 * static_cast<std::size_t>(state.iterations()))
    state.SkipWithError("the grid is not 10 000 points");
  state.SetItemsProcessed(static_cast<std::int64_t>(points));
}
BENCHMARK(SweepOfTenThousandPoints)
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime()
    ->MinTime(2);

}  // namespace
}  // namespace impulsor::bench
