#!/usr/bin/env bash
# Start-up to the first frame, median of RUNS runs (default 11), in milliseconds of wall time:
# headless (`--frames 1`) and in a window on a private X server (a script of `frames 1`: the first
# frame drawn and shown, then quit). Each run starts without a save, as a first launch does.
# Usage: tools/startup_time.sh [BUILD_DIR] [RUNS]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
runs=${2:-11}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

median_ms() {
  local times=()
  for _ in $(seq "$runs"); do
    rm -f "$scratch/save.db"
    local start end
    start=$(date +%s%N)
    "$@" > /dev/null 2>&1
    end=$(date +%s%N)
    times+=($(((end - start) / 1000)))
  done
  printf '%s\n' "${times[@]}" | sort -n | awk '{a[NR] = $1} END {printf "%.1f ms\n", a[int((NR + 1) / 2)] / 1000}'
}

if [ "${SANGUO_STARTUP_WINDOW:-}" = 1 ]; then
  printf 'frames 1\nquit\n' > "$scratch/first_frame.txt"
  echo "window:   $(median_ms "$build/sanguo-td" --save "$scratch/save.db" --script "$scratch/first_frame.txt")"
  exit
fi
echo "headless: $(median_ms "$build/sanguo-td" --headless --frames 1 --save "$scratch/save.db")"
# No sound card here: the dummy driver opens at once instead of probing ALSA.
SANGUO_STARTUP_WINDOW=1 SDL_AUDIODRIVER=dummy xvfb-run -a "$0" "$build" "$runs"
