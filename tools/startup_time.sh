#!/usr/bin/env bash
# Start-up to the first frame, median of RUNS runs (default 21), in milliseconds of wall time:
# headless (`--frames 1`, launch to exit) and in a window on a private X server (launch until the
# game reports, by a script's `dump`, that its first frame is drawn and shown; quitting after that
# is not counted, and is given as the whole run beside it). Each is measured twice: a first launch,
# which creates the save, and a launch with the save an earlier run left. The clock is bash's own,
# so no helper process is timed with the game. Usage: tools/startup_time.sh [BUILD_DIR] [RUNS]
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
build=${1:-$root/build}
runs=${2:-21}
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

now_us() { echo "${EPOCHREALTIME/[.,]/}"; }
median() { sort -n | awk '{a[NR] = $1} END {printf "%.1f ms", a[int((NR + 1) / 2)] / 1000}'; }

# Gets the save ready for a run: none for a first launch, else the one a first run made.
prepare_save() {
  rm -f "$scratch"/save.db*
  [ "$1" = existing ] && "$build/sanguo-td" --headless --frames 1 --save "$scratch/save.db" > /dev/null 2>&1
  return 0
}

# Microseconds from launch to the game's first line of output, and to its exit.
first_line_and_exit_us() {
  local start shown end
  start=$(now_us)
  shown=$("$@" 2> /dev/null | { IFS= read -r _; now_us; cat > /dev/null; })
  end=$(now_us)
  echo "$((shown - start)) $((end - start))"
}

headless_us() {
  local start end
  start=$(now_us)
  "$build/sanguo-td" --headless --frames 1 --save "$scratch/save.db" > /dev/null 2>&1
  end=$(now_us)
  echo $((end - start))
}

if [ "${SANGUO_STARTUP_WINDOW:-}" = 1 ]; then
  printf 'frames 1\ndump\nquit\n' > "$scratch/first_frame.txt"
  for save in fresh existing; do
    : > "$scratch/times"
    for _ in $(seq "$runs"); do
      prepare_save $save
      first_line_and_exit_us "$build/sanguo-td" --save "$scratch/save.db" --script "$scratch/first_frame.txt" \
        >> "$scratch/times"
    done
    echo "window,   $save save: $(cut -d' ' -f1 "$scratch/times" | median)" \
      "(launch to exit $(cut -d' ' -f2 "$scratch/times" | median))"
  done
  exit
fi
echo "load average: $(cut -d' ' -f1-3 /proc/loadavg)"
for save in fresh existing; do
  for _ in $(seq "$runs"); do
    prepare_save $save
    headless_us
  done > "$scratch/times"
  echo "headless, $save save: $(median < "$scratch/times")"
done
# No sound card here: the dummy driver opens at once instead of probing ALSA.
SANGUO_STARTUP_WINDOW=1 SDL_AUDIODRIVER=dummy xvfb-run -a "$0" "$build" "$runs"
