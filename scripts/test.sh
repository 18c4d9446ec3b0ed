#!/usr/bin/env bash
# Builds korvan-demo and runs every test: the default build (unit, scenario, GUI and monkey tests),
# the browser version in headless Chromium (scripts/web_test.sh) and, with --asan, the whole suite
# again under AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
# What the tests alone need: lintian and man check the Debian package (tests/package_test.sh).
source scripts/apt_missing.sh
install_missing "for the package test" lintian man-db

jobs=$(nproc)
run_preset() {
  cmake --preset "$1" >/dev/null
  cmake --build --preset "$1" -j "$jobs"
  QT_QPA_PLATFORM=offscreen ctest --preset "$1" -j "$jobs"
}

run_preset default
bash scripts/web_test.sh
if [ "${1:-}" = "--asan" ]; then
  run_preset asan
fi
