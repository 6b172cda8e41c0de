#!/usr/bin/env bash
# Configures and builds one build directory: tools/build.sh DIR [extra cmake options...]
# SANGUO_JOBS sets the number of parallel compile jobs (default: every core).
set -euo pipefail
dir=$1
shift
root=$(cd "$(dirname "$0")/.." && pwd)
if [ ! -f "$dir/build.ninja" ]; then
  cmake -G Ninja -S "$root" -B "$dir" "$@"
fi
cmake --build "$dir" --parallel "${SANGUO_JOBS:-$(nproc)}"
