#!/usr/bin/env bash
# Installs what the build, the game and the tests need on Debian 12. Quick when all is there.
set -euo pipefail

packages=(
  cmake ninja-build g++ pkg-config dpkg-dev python3-minimal
  libsdl2-dev libsdl2-ttf-dev libsdl2-image-dev libsdl2-mixer-dev
  libsqlite3-dev libcli11-dev nlohmann-json3-dev libfontconfig-dev libsndfile1-dev
  libcairo2-dev libpango1.0-dev librsvg2-dev libpng-dev
  libgtest-dev libgmock-dev libbenchmark-dev
  fontconfig fonts-lxgw-wenkai fonts-wqy-microhei
  xvfb xauth xdotool imagemagick libx11-dev
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
[ ${#missing[@]} -eq 0 ] && exit 0

sudo=""
if [ "$(id -u)" -ne 0 ]; then sudo="sudo"; fi
echo "Installing: ${missing[*]}"
$sudo apt-get update -qq
DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
