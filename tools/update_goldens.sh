#!/usr/bin/env bash
# Records the golden dumps (tests/golden/*.dump) anew from the current build, then shows what moved.
# Only for a deliberate change of the dump format: a changed battle number is a bug, not a new golden.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/tools/build.sh" "$root/build" -DCMAKE_BUILD_TYPE=Release
SANGUO_UPDATE_GOLDENS=1 "$root/build/tests/app/app_tests" --gtest_filter='*GoldenDumps*' --gtest_brief=1
git -C "$root" diff --stat -- tests/golden
