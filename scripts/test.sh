#!/usr/bin/env bash
# Builds korvan-demo and runs every test: the default build (unit, scenario, GUI and monkey tests)
# and, with --asan, the whole suite again under AddressSanitizer and UndefinedBehaviorSanitizer.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh

jobs=$(nproc)
run_preset() {
  cmake --preset "$1" >/dev/null
  cmake --build --preset "$1" -j "$jobs"
  QT_QPA_PLATFORM=offscreen ctest --preset "$1" -j "$jobs"
}

run_preset default
if [ "${1:-}" = "--asan" ]; then
  run_preset asan
fi
