#!/usr/bin/env bash
# Start-up to the first frame, median of RUNS runs (default 11), in milliseconds of wall time:
# headless (`--frames 1`, launch to exit) and in a window on a private X server (launch until the
# game reports, by a script's `dump`, that its first frame is drawn and shown; quitting after that
# is not counted, and is given as the whole run beside it). Each run starts without a save, as a
# first launch does. Usage: tools/startup_time.sh [BUILD_DIR] [RUNS]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
runs=${2:-11}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

median() { sort -n | awk '{a[NR] = $1} END {printf "%.1f ms", a[int((NR + 1) / 2)] / 1000}'; }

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
  printf '%s\n' "${times[@]}" | median
}

# Microseconds from launch to the game's first line of output, and to its exit.
first_line_and_exit_us() {
  local start shown end
  start=$(date +%s%N)
  shown=$("$@" 2> /dev/null | { IFS= read -r _; date +%s%N; cat > /dev/null; })
  end=$(date +%s%N)
  echo "$(((shown - start) / 1000)) $(((end - start) / 1000))"
}

if [ "${SANGUO_STARTUP_WINDOW:-}" = 1 ]; then
  printf 'frames 1\ndump\nquit\n' > "$scratch/first_frame.txt"
  : > "$scratch/times"
  for _ in $(seq "$runs"); do
    rm -f "$scratch/save.db"
    first_line_and_exit_us "$build/sanguo-td" --save "$scratch/save.db" --script "$scratch/first_frame.txt" >> "$scratch/times"
  done
  echo "window:   $(cut -d' ' -f1 "$scratch/times" | median) (launch to exit $(cut -d' ' -f2 "$scratch/times" | median))"
  exit
fi
echo "headless: $(median_ms "$build/sanguo-td" --headless --frames 1 --save "$scratch/save.db")"
# No sound card here: the dummy driver opens at once instead of probing ALSA.
SANGUO_STARTUP_WINDOW=1 SDL_AUDIODRIVER=dummy xvfb-run -a "$0" "$build" "$runs"
