// The sweep window "Зависимость" showing a finished sweep of 2 000 to 1 000 000 points
// (made up, as the window's tests make them): the table of every row, the plot of the extremes
// of each column of the range, and the window drawn once, on Qt's offscreen platform. The time
// is what the engineer waits between the end of the sweep and a window that answers again.
//   cmake -S . -B build-ui-bench -DCMAKE_BUILD_TYPE=Release -DIMPULSOR_BENCHMARKS=ON
//         -DIMPULSOR_BUILD_TESTS=OFF    (one command)
//   cmake --build build-ui-bench --target impulsor_ui_bench
//   build-ui-bench/bench/impulsor_ui_bench
#include <benchmark/benchmark.h>

#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>

#include "bench_support.h"
#include "made_up_sweep.h"
#include "sweep_dlg.h"

namespace impulsor::bench {
namespace {

void ShowSweepInTheWindow(benchmark::State& state) {
  SilentBoxes boxes;
  ImpulsorSession session{kData, boxes};
  session.startUp(/*readSettings=*/false);
  session.completeStartUp();
  ui::CSweepDlg window([&session]() -> const ImpulsorSession& { return session; },
                       [&session](const auto& action) { action(session); });
  window.show();
  const auto points = static_cast<std::size_t>(state.range(0));
  const SweepResult made = ui::test::madeUpSweep(points, points / 3);
  window.stepEdit()->setText(QStringLiteral("0.0005"));
  window.fromEdit()->setText(QStringLiteral("50"));
  window.toEdit()->setText(QString::number(50 + static_cast<double>(points - 1) * 0.0005, 'g', 12));
  for (auto _ : state) {
    state.PauseTiming();
    SweepResult rows = made;  // the window takes its rows; the copy is not the window's time
    state.ResumeTiming();
    if (!window.showRows(std::move(rows))) {
      state.SkipWithError(window.stateLabel()->text().toStdString().c_str());
      break;
    }
    const QImage drawn = window.grab().toImage();
    benchmark::DoNotOptimize(drawn.constBits());
  }
  state.SetItemsProcessed(static_cast<std::int64_t>(points) * state.iterations());
}
BENCHMARK(ShowSweepInTheWindow)
    ->Arg(2000)
    ->Arg(10000)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

}  // namespace
}  // namespace impulsor::bench

int main(int argc, char** argv) {
  // The window is timed as the tests run it, without a display.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
