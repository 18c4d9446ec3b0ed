#!/usr/bin/env bash
# Measures how busy korvan-demo.html keeps the browser while the instrument idles at the main
# menu: the page's main-thread task time per wall-clock second (Chromium's performance metrics)
# and the CPU time of all Chromium processes, over SECONDS (default 20) of real time.
set -euo pipefail
cd "$(dirname "$0")/.."
[ -f build/web/korvan-demo.html ] || bash scripts/web.sh
KORVAN_PAGE="$PWD/build/web/korvan-demo.html" node tests/web/idle_cpu.mjs "${1:-20}"
