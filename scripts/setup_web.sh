#!/usr/bin/env bash
# Installs what the browser build and its test need on Debian 12: Emscripten (emcc, with its
# clang, lld, binaryen and Node.js) and Chromium from Debian's packages, and playwright-core
# (which drives that Chromium; it downloads no browser of its own) from the npm registry into
# tests/web/node_modules. Idempotent: installs only what is missing. Called by scripts/setup.sh.
set -euo pipefail
cd "$(dirname "$0")/.."

packages=(emscripten chromium fonts-dejavu-core)
missing=()
for p in "${packages[@]}"; do
  dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed" || missing+=("$p")
done
if ((${#missing[@]})); then
  sudo=""
  [ "$(id -u)" -eq 0 ] || sudo="sudo"
  echo "Installing for the browser build: ${missing[*]}"
  $sudo apt-get update -qq
  DEBIAN_FRONTEND=noninteractive $sudo apt-get install -y -qq --no-install-recommends "${missing[@]}"
fi

# The exact version of package-lock.json, installed once.
want=$(node -p "require('./tests/web/package-lock.json').packages['node_modules/playwright-core'].version")
have=$(node -p "try { require('./tests/web/node_modules/playwright-core/package.json').version } catch (e) { '' }")
if [ "$want" != "$have" ]; then
  echo "Installing playwright-core $want for the browser test"
  PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --prefix tests/web --no-audit --no-fund --loglevel=error
fi
