#!/usr/bin/env bash
# Sets up, builds and runs every test: a Release build, then a build with AddressSanitizer and
# UndefinedBehaviorSanitizer. `--quick` skips the sanitizer pass.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
quick=0
[ "${1:-}" = "--quick" ] && quick=1

bash "$root/tools/setup.sh"
jobs=${SANGUO_JOBS:-$(nproc)}

bash "$root/tools/build.sh" "$root/build" -DCMAKE_BUILD_TYPE=Release
ctest --test-dir "$root/build" --output-on-failure --parallel "$jobs"

if [ $quick -eq 0 ]; then
  bash "$root/tools/build.sh" "$root/build-sanitize" -DCMAKE_BUILD_TYPE=RelWithDebInfo -DSANGUO_SANITIZE=ON \
    -DSANGUO_BENCH=OFF
  ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 LSAN_OPTIONS=suppressions="$root/tools/lsan.supp" \
    UBSAN_OPTIONS=print_stacktrace=1 \
    ctest --test-dir "$root/build-sanitize" --output-on-failure --parallel "$jobs"
  # The clang build: the whole project and its tests build with clang too, each fuzzer runs a
  # while (SANGUO_FUZZ_SECONDS, default 25) and the tests run again under clang's sanitizers.
  if command -v clang++-14 > /dev/null; then
    SANGUO_JOBS=$jobs bash "$root/tools/fuzz.sh" "${SANGUO_FUZZ_SECONDS:-25}"
    ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 LSAN_OPTIONS=suppressions="$root/tools/lsan.supp" \
      UBSAN_OPTIONS=print_stacktrace=1 ctest --test-dir "$root/build-fuzz" --output-on-failure --parallel "$jobs"
  fi
fi
