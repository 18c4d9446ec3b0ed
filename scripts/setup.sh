#!/usr/bin/env bash
# Installs what korvan-demo needs to build, test and run on Debian 12. Idempotent: installs only
# the packages that are missing. Runs as root, or through sudo.
set -euo pipefail

packages=(
  build-essential cmake ninja-build ccache clang-format
  libgtest-dev libgmock-dev libbenchmark-dev
  libpng-dev libgif-dev
  qt6-base-dev qt6-base-dev-tools libgl-dev
  xvfb xauth xdotool
)

missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done

if ((${#missing[@]})); then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  echo "Installing: ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The browser version (scripts/web.sh) and its test: Emscripten, Chromium, playwright-core.
bash "$(dirname "$0")/setup_web.sh"
