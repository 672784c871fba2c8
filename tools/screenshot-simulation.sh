#!/usr/bin/env bash
# Takes a picture of the "Моделирование" tab of "Графики" after ngspice simulated the start-up
# design into docs/simulation.png.
#
# The window test draws the window into the file (IMPULSOR_SIMULATION_SCREENSHOT) under a virtual X
# server (xvfb-run, Debian package xvfb), so the picture shows the window as the desktop does.
#
# Usage: tools/screenshot-simulation.sh [build folder]   (default: build)
# The window tests are brought up to date first; JOBS sets the build's parallel jobs.
set -euo pipefail

repo=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-"$repo/build"}
case $build in /*) ;; *) build="$PWD/$build" ;; esac
tests="$build/Impulsor/ui/impulsor_ui_tests"
output="$repo/docs/simulation.png"

[[ -f "$build/CMakeCache.txt" ]] || cmake -S "$repo" -B "$build" >/dev/null
cmake --build "$build" --target impulsor_ui_tests -j"${JOBS:-$(nproc)}" >/dev/null
command -v xvfb-run >/dev/null || { echo "xvfb-run is missing (apt-get install xvfb)" >&2; exit 1; }

mkdir -p "$repo/docs"
rm -f "$output"
IMPULSOR_SIMULATION_SCREENSHOT="$output" QT_QPA_PLATFORM=xcb \
  xvfb-run -a -s "-screen 0 1600x1000x24" "$tests" --gtest_filter=SpiceWindow.Screenshot >/dev/null
[[ -s "$output" ]] || { echo "no screenshot was written" >&2; exit 1; }
echo "$output"
