// One automatic design, one optimization, the automatic selection on the shipped default series
// and on a 100-core series where no size succeeds, and the session's start-up.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <sstream>

#include "bench_support.h"
#include "refined_design.h"
#include "series_file.h"
#include "transformer_design.h"

namespace impulsor::bench {

namespace fs = std::filesystem;

fs::path benchFolder() {
  static const fs::path folder = [] {
    const fs::path f = fs::temp_directory_path() / "impulsor-bench";
    fs::create_directories(f);
    fs::copy_file(kData / "KVZN-TH cores.txt", f / "KVZN-TH cores.txt",
                  fs::copy_options::overwrite_existing);
    std::ifstream in(kData / "KVZN-TH cores.txt", std::ios::binary);
    const std::string shipped{std::istreambuf_iterator<char>(in), {}};
    std::ostringstream worst;
    for (int i = 0; i < 100; ++i) {
      // A large inductance factor passes the estimate at once; a 1 mm hole holds no primary.
      worst << "[W" << 1000 + i << "]\r\nOD = " << 20 + i
            << "\r\nID = 1\r\nOH = 12\r\nOD0 = " << 20 + i
            << "\r\nID0 = 1\r\nH0 = 12\r\nle = " << 40 + i
            << "\r\nAe = 100\r\nAL = " << 0.5 + 0.01 * i << "\r\n";
    }
    worst << shipped.substr(shipped.find("[END]"));
    std::ofstream(f / "Worst cores.txt", std::ios::binary) << worst.str();
    return f;
  }();
  return folder;
}

namespace {

// Argument 0: the fast evaluation the program uses; 1: the plain step-by-step evaluation.
struct StartedSession {
  SilentBoxes boxes;
  ImpulsorSession session{benchFolder(), boxes};
  explicit StartedSession(const benchmark::State& state) {
    session.setPlainEvaluation(state.range(0) == 1);
    session.startUp(/*readSettings=*/false);
    session.completeStartUp();
  }
};

void AutomaticDesignOnOneCore(benchmark::State& state) {
  StartedSession s(state);
  for (auto _ : state) s.session.recalculateCurrentCore();
  if (*s.session.lastStatus() != Status::Complete) state.SkipWithError("the default design failed");
}
BENCHMARK(AutomaticDesignOnOneCore)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void Optimization(benchmark::State& state) {
  StartedSession s(state);
  for (auto _ : state) s.session.optimize();
  if (s.boxes.shown != 0) state.SkipWithError("the optimization showed a message");
}
BENCHMARK(Optimization)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void AutomaticSelectionDefaultSeries(benchmark::State& state) {
  StartedSession s(state);
  for (auto _ : state) s.session.automaticSelection();
}
BENCHMARK(AutomaticSelectionDefaultSeries)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

// A view that shows nothing: with one attached, every refresh of a computation is presented,
// as a window needs and as every computation did before the design became data.
struct NoView final : SessionView {
  void refresh() override {}
};

// Argument 0: no window, the design presented once when its texts are read at the end;
// 1: presented at every refresh.
void AutomaticSelectionPresented(benchmark::State& state) {
  SilentBoxes boxes;
  ImpulsorSession session{benchFolder(), boxes};
  NoView view;
  if (state.range(0) == 1) session.setView(&view);
  session.startUp(/*readSettings=*/false);
  session.completeStartUp();
  for (auto _ : state) {
    session.automaticSelection();
    benchmark::DoNotOptimize(session.results().text(ctl::kEfficiency).size());
  }
}
BENCHMARK(AutomaticSelectionPresented)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);

void AutomaticSelectionWorstCase100Cores(benchmark::State& state) {
  StartedSession s(state);
  const auto& list = s.session.seriesList();
  const int worst =
      static_cast<int>(std::find(list.begin(), list.end(), "Worst cores") - list.begin());
  s.session.chooseSeries(worst);
  if (s.session.coreList().size() != 100) state.SkipWithError("the worst-case series did not load");
  for (auto _ : state) s.session.automaticSelection();
  // Every size was designed: the selection ends on the last one.
  if (s.session.currentCore() != 99) state.SkipWithError("a size succeeded");
}
BENCHMARK(AutomaticSelectionWorstCase100Cores)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

// The engine as a library: the default converter designed from numbers on the default core.
void DesignOnCoreFromNumbers(benchmark::State& state) {
  CoreCatalog catalog;
  if (loadSeries(benchFolder(), "KVZN-TH cores", catalog)) {
    state.SkipWithError("the default series did not load");
    return;
  }
  DesignInputs typed;
  const ParsedInputs in = parseInputs(typed);
  const CoreRecord& core =
      catalog.cores[static_cast<std::size_t>(selectCoreByName(catalog, typed.core))];
  for (auto _ : state) {
    const DesignOutcome outcome = designOnCore(in, core, catalog.material);
    if (outcome.status != Status::Complete) state.SkipWithError("the default design failed");
    benchmark::DoNotOptimize(outcome.design.efficiency_percent);
  }
}
BENCHMARK(DesignOnCoreFromNumbers)->Unit(benchmark::kMicrosecond);

// "Уточненный расчет": 0 the default inputs on the default series, 1 the same on the largest
// shipped series, 2 the 150 W mains design of 80 kHz on the default series.
void RefinedDesign(benchmark::State& state) {
  const char* series = state.range(0) == 1 ? "KVZM-TH cores" : "KVZN-TH cores";
  CoreCatalog catalog;
  if (loadSeries(kData, series, catalog)) {
    state.SkipWithError("the series did not load");
    return;
  }
  DesignInputs typed;
  if (state.range(0) == 2) {
    setSupplyAc(typed);
    typed.F = "80", typed.Umin = "200", typed.Unom = "230", typed.Umax = "253";
    typed.Utrmax = "650", typed.Rds = "0.5", typed.U21 = "48", typed.I21 = "3.1";
    typed.Ud1 = "0.8";
  }
  const ParsedInputs in = parseInputs(typed);
  int evaluated = 0;
  for (auto _ : state) {
    const std::optional<impulsor::RefinedDesign> refined =
        refineDesign(in, catalog.cores, catalog.material);
    if (!refined) state.SkipWithError("no design");
    evaluated = refined ? refined->evaluated : 0;
  }
  state.counters["candidates"] = evaluated;
}
BENCHMARK(RefinedDesign)->Arg(0)->Arg(1)->Arg(2)->Unit(benchmark::kMillisecond);

void SessionStartUp(benchmark::State& state) {
  for (auto _ : state) {
    StartedSession s(state);
    benchmark::DoNotOptimize(s.session.results().text(1040));
  }
}
BENCHMARK(SessionStartUp)->Arg(0)->Unit(benchmark::kMicrosecond);

}  // namespace
}  // namespace impulsor::bench
