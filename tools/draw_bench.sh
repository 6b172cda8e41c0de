#!/usr/bin/env bash
# Measures drawing speed: the busiest frame of level 10 drawn with SDL's software renderer at
# 540x960 on a private X server. Prints Google Benchmark's report, whose "fps" column is the figure.
# Usage: tools/draw_bench.sh [BUILD_DIR] [benchmark flags...]   (a Release build: tools/build.sh build)
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
[ $# -gt 0 ] && shift
bench=$build/bench/draw_bench
[ -x "$bench" ] || { echo "draw_bench: $bench is missing; build first (bash tools/build.sh build)" >&2; exit 1; }
command -v xvfb-run >/dev/null || { echo "draw_bench: xvfb-run is missing (apt-get install xvfb)" >&2; exit 1; }
SDL_RENDER_DRIVER=software SDL_RENDER_VSYNC=0 SDL_AUDIODRIVER=dummy \
  xvfb-run -a -s "-screen 0 1080x1920x24" "$bench" "$@"
