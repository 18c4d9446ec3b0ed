#!/usr/bin/env bash
# Installs what the browser build and its test need on Debian 12: Emscripten (emcc, with its
# clang, lld, binaryen and Node.js) and Chromium from Debian's packages, and playwright-core
# (which drives that Chromium; it downloads no browser of its own) from the npm registry into
# tests/web/node_modules. Idempotent: installs only what is missing. Called by scripts/setup.sh.
set -euo pipefail
cd "$(dirname "$0")/.."

source scripts/apt_missing.sh
install_missing "for the browser build" emscripten chromium fonts-dejavu-core

# The exact version of package-lock.json, installed once.
want=$(node -p "require('./tests/web/package-lock.json').packages['node_modules/playwright-core'].version")
have=$(node -p "try { require('./tests/web/node_modules/playwright-core/package.json').version } catch (e) { '' }")
if [ "$want" != "$have" ]; then
  echo "Installing playwright-core $want for the browser test"
  PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --prefix tests/web --no-audit --no-fund --loglevel=error
fi
