#!/usr/bin/env bash
# Sets up, builds in Release with all cores and starts the game. Arguments go to the game.
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/tools/setup.sh"
bash "$root/tools/build.sh" "$root/build" -DCMAKE_BUILD_TYPE=Release
exec "$root/build/sanguo-td" "$@"
