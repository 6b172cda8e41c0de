#!/usr/bin/env bash
# Builds the Debian package: tools/package.sh writes build-package/sanguo-td_<version>_<arch>.deb.
# Install it with `sudo apt install ./build-package/sanguo-td_*.deb` (apt fetches what it depends on).
set -euo pipefail
root=$(cd "$(dirname "$0")/.." && pwd)
bash "$root/tools/setup.sh"
bash "$root/tools/build.sh" "$root/build-package" -DCMAKE_BUILD_TYPE=Release -DSANGUO_TESTS=OFF -DSANGUO_BENCH=OFF
(cd "$root/build-package" && cpack)
