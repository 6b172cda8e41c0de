#!/usr/bin/env bash
# Builds the libFuzzer targets (clang 14, AddressSanitizer, UndefinedBehaviorSanitizer) in
# build-fuzz/ and runs each in turn:   tools/fuzz.sh [SECONDS] [TARGET...]
# SECONDS per target (default 60); targets: csv map tables script save replay (default all).
# Corpora grow in build-fuzz/corpus/TARGET, seeded from assets/, tests/fixtures/ and runs of the
# game, and start from the inputs kept in fuzz/corpus/TARGET; a finding is saved in
# build-fuzz/findings/TARGET/ and fails the run. SANGUO_FUZZ_BUILD chooses another folder.
# The kept inputs are what long runs reached beyond the seeds, cut to the fewest that still reach
# every edge, so a short run starts where they ended. After a long run, keep what it adds with
#   build-fuzz/fuzz/fuzz_TARGET -merge=1 -use_counters=0 -max_len=2048 fuzz/corpus/TARGET build-fuzz/corpus/TARGET
# An input that once made a fuzzer fail is kept there too, or as a test fixture it seeds from.
# The mutations follow a fixed seed (SANGUO_FUZZ_SEED, default 1), so a short run repeats the
# start of the long ones run clean before.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
[ $# -gt 0 ] && shift
targets=${*:-csv map tables script save replay}
fuzz_seed=${SANGUO_FUZZ_SEED:-1}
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

# The game run headless, without leak checks: seeding wants only its files.
game() { ASAN_OPTIONS=detect_leaks=0 "$dir/sanguo-td" --headless "$@" > /dev/null; }

# A copy of the save $1 as $2 in 512-byte pages: a whole database then fits in an input.
small_pages() {
  cp "$1" "$2"
  python3 -c 'import sqlite3, sys
db = sqlite3.connect(sys.argv[1], isolation_level=None)
for statement in ("PRAGMA journal_mode=DELETE", "PRAGMA page_size=512", "VACUUM", "PRAGMA journal_mode=WAL"):
    db.execute(statement)' "$2"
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
      game --frames 1 --save "$corpus/fresh.db"
      game --seed 42 --save "$corpus/played.db" --script "$root/tests/fixtures/level1_full.txt"
      find "$corpus" -type f ! -name '*.db' -delete
      small_pages "$corpus/fresh.db" "$corpus/fresh-small.db"
      small_pages "$corpus/played.db" "$corpus/played-small.db"
      cp "$root"/tests/fixtures/saves/*.db "$corpus"/ ;;
    replay)
      # Replays the game records: a bare start, and level 1 up to its first towers.
      game --frames 1 --save "$corpus/save.db" --record "$corpus/start.replay"
      head -n 40 "$root/tests/fixtures/level1_full.txt" > "$corpus/build.txt"
      game --seed 42 --save "$corpus/save.db" --script "$corpus/build.txt" --record "$corpus/build.replay"
      find "$corpus" -type f ! -name '*.replay' -delete ;;
  esac
}

for target in $targets; do
  corpus=$dir/corpus/$target
  findings=$dir/findings/$target
  mkdir -p "$corpus" "$findings"
  [ -n "$(ls -A "$corpus")" ] || seed "$target" "$corpus"
  kept=()
  [ -d "$root/fuzz/corpus/$target" ] && kept=("$root/fuzz/corpus/$target")
  echo "fuzz_$target: $seconds s"
  if ! "$dir/fuzz/fuzz_$target" -max_total_time="$seconds" -max_len=2048 -timeout=30 -rss_limit_mb=2048 \
    -seed="$fuzz_seed" -dict="$root/fuzz/sanguo.dict" -artifact_prefix="$findings/" -print_final_stats=1 \
    "$corpus" "${kept[@]}" > "$findings.log" 2>&1; then
    tail -n 40 "$findings.log"
    echo "fuzz_$target found a fault: see $findings/ and $findings.log" >&2
    exit 1
  fi
  grep -E '^stat::(number_of_executed_units|peak_rss_mb)' "$findings.log"
done
