#!/usr/bin/env bash
# Speed of the browser page in headless Chromium (bench/web_page_speed.mjs): from navigation to
# the first lit main-menu frame, and the page's timer wake-ups a second at the main menu, for the
# single file from file:// and the served folder (site/: the page and korvan.wasm) from a local
# http server, run after run alternately. The machine is shared: compare medians, and pair runs
# of two builds (KORVAN_PAGE and KORVAN_SITE name another build's page and folder).
# Usage: bench/web_page_speed.sh [RUNS] [SECONDS]   (default 6 runs, 10 s at the main menu each)
set -euo pipefail
cd "$(dirname "$0")/.."
[ -f build/web/korvan-demo.html ] && [ -f build/web/site/korvan.wasm ] || bash scripts/web.sh
cli=${KORVAN_CLI:-build/default/app/cli/korvan-cli}
[ -x "$cli" ] || { echo "missing $cli: build first (cmake --build --preset default)"; exit 2; }
[ -d tests/web/node_modules/playwright-core ] || { echo "missing tests/web/node_modules: bash scripts/setup.sh"; exit 2; }
KORVAN_CLI="$PWD/$cli" node bench/web_page_speed.mjs "${1:-6}" "${2:-10}"
