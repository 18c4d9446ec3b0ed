#!/usr/bin/env bash
# Installs what korvan-demo needs on Debian 12. Idempotent: installs only the packages that are
# missing. Runs as root, or through sudo.
#   setup.sh          everything: the programs, the tests, benchmarks and the browser version
#                     (scripts/test.sh)
#   setup.sh --demo   only what building and running the two programs needs (scripts/demo.sh):
#                     no test tools, no Emscripten, Chromium or npm registry
set -euo pipefail

source "$(dirname "$0")/apt_missing.sh"
install_missing "for korvan-demo" \
  build-essential cmake ninja-build ccache \
  libpng-dev libcairo2-dev libtomlplusplus-dev \
  qt6-base-dev qt6-base-dev-tools libgl-dev
if [ "${1:-}" = "--demo" ]; then
  exit 0
fi
install_missing "for the tests" \
  clang-format libgtest-dev libgmock-dev libbenchmark-dev libgif-dev poppler-utils \
  xvfb xauth xdotool

# The browser version (scripts/web.sh) and its test: Emscripten, Chromium, playwright-core.
bash "$(dirname "$0")/setup_web.sh"
