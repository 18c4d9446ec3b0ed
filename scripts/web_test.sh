#!/usr/bin/env bash
# Builds the browser version and tests it in headless Chromium (tests/web/page.test.mjs): the page
# loads without a console error, the power key, the PC keyboard and links work it, its display
# equals korvan-cli's picture of the same keys, and a key movie round-trips through a file; the
# folder for a web server (build/web/site/) from a local server as well.
# Needs korvan-cli built (build/default, or KORVAN_CLI); run by scripts/test.sh.
set -euo pipefail
cd "$(dirname "$0")/.."

cli=${KORVAN_CLI:-build/default/app/cli/korvan-cli}
missing=()
command -v em++ >/dev/null || missing+=("Emscripten (em++)")
[ -x /usr/bin/chromium ] || missing+=("Chromium (/usr/bin/chromium)")
[ -d tests/web/node_modules/playwright-core ] || missing+=("playwright-core (tests/web/node_modules)")
[ -x "$cli" ] || missing+=("korvan-cli ($cli)")
if ((${#missing[@]})); then
  echo "WEB TEST NOT RUN: missing ${missing[*]}; bash scripts/setup.sh installs the tools" >&2
  exit 1
fi

bash scripts/web.sh
KORVAN_PAGE="$PWD/build/web/korvan-demo.html" KORVAN_CLI="$PWD/$cli" \
  node --test --test-reporter=spec tests/web/
