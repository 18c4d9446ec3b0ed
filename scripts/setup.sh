#!/usr/bin/env bash
# Installs what korvan-demo needs to build, test and run on Debian 12. Idempotent: installs only
# the packages that are missing. Runs as root, or through sudo.
set -euo pipefail

source "$(dirname "$0")/apt_missing.sh"
install_missing "for korvan-demo" \
  build-essential cmake ninja-build ccache clang-format \
  libgtest-dev libgmock-dev libbenchmark-dev \
  libpng-dev libgif-dev libcairo2-dev poppler-utils libtomlplusplus-dev \
  qt6-base-dev qt6-base-dev-tools libgl-dev \
  xvfb xauth xdotool

# The browser version (scripts/web.sh) and its test: Emscripten, Chromium, playwright-core.
bash "$(dirname "$0")/setup_web.sh"
