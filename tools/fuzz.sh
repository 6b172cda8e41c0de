#!/usr/bin/env bash
# Builds the libFuzzer targets (clang 14, AddressSanitizer, UndefinedBehaviorSanitizer) in
# build-fuzz/ and runs each in turn:   tools/fuzz.sh [SECONDS] [TARGET...]
# SECONDS per target (default 60); targets: csv map tables script save (default all). Corpora
# grow in build-fuzz/corpus/TARGET, seeded from assets/ and tests/fixtures/; a finding is saved
# in build-fuzz/findings/TARGET/ and fails the run. SANGUO_FUZZ_BUILD chooses another folder.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
[ $# -gt 0 ] && shift
targets=${*:-csv map tables script save}
dir=${SANGUO_FUZZ_BUILD:-$root/build-fuzz}
# The targets write every input into a private data folder: in memory when the machine has one.
if [ -z "${TMPDIR:-}" ] && [ -w /dev/shm ]; then export TMPDIR=/dev/shm; fi

CC=clang-14 CXX=clang++-14 bash "$root/tools/build.sh" "$dir" -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DSANGUO_FUZZ=ON -DSANGUO_SANITIZE=ON -DSANGUO_BENCH=OFF

# The shipped tables in the order the tables target reads them, one part each.
shipped_tables() {
  local first=1
  for table in moster combattr cardchoose levelmoster mosterleaveattr; do
    [ $first -eq 1 ] || printf '\0'
    first=0
    cat "$root/assets/$table.csv"
  done
}

seed() {
  local target=$1 corpus=$2
  case $target in
    csv) cp "$root"/assets/*.csv "$root"/assets/maps/*.csv "$corpus"/ ;;
    map) cp "$root"/assets/maps/*.csv "$corpus"/ ;;
    tables) shipped_tables > "$corpus/shipped" ;;
    script) cp "$root"/tests/fixtures/*.txt "$corpus"/ ;;
    save)
      # A fresh save and one after a whole level, written by the game itself.
      ASAN_OPTIONS=detect_leaks=0 "$dir/sanguo-td" --headless --frames 1 --save "$corpus/fresh.db" > /dev/null
      ASAN_OPTIONS=detect_leaks=0 "$dir/sanguo-td" --headless --seed 42 --save "$corpus/played.db" \
        --script "$root/tests/fixtures/level1_full.txt" > /dev/null
      find "$corpus" -type f ! -name '*.db' -delete ;;
  esac
}

for target in $targets; do
  corpus=$dir/corpus/$target
  findings=$dir/findings/$target
  mkdir -p "$corpus" "$findings"
  [ -n "$(ls -A "$corpus")" ] || seed "$target" "$corpus"
  echo "fuzz_$target: $seconds s"
  if ! "$dir/fuzz/fuzz_$target" -max_total_time="$seconds" -max_len=2048 -timeout=30 -rss_limit_mb=2048 \
    -dict="$root/fuzz/sanguo.dict" -artifact_prefix="$findings/" -print_final_stats=1 "$corpus" \
    > "$findings.log" 2>&1; then
    tail -n 40 "$findings.log"
    echo "fuzz_$target found a fault: see $findings/ and $findings.log" >&2
    exit 1
  fi
  grep -E '^stat::(number_of_executed_units|peak_rss_mb)' "$findings.log"
done
