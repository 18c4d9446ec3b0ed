#!/usr/bin/env bash
# Takes docs/screenshot.png: korvan-demo on a virtual X display (Xvfb), with fresh settings (1x,
# no remembered position), switched on with F12, two seconds later. Needs xvfb-run, xdotool and
# ImageMagick's import (installed here when missing). Run it whenever the menus, the status bar or
# the panel change, and look at the picture before committing it.
# Usage: docs/screenshot.sh [BUILD_DIR]   (default: build/release, else build/default)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/release}
[ -x "$build/app/desktop/korvan-demo" ] || build=build/default
if [ -z "${KORVAN_INSIDE_XVFB:-}" ]; then
  source scripts/apt_missing.sh
  install_missing "for docs/screenshot.sh" xvfb xauth xdotool imagemagick
  KORVAN_INSIDE_XVFB=1 exec xvfb-run -a -s '-screen 0 1024x768x24' "$0" "$build"
fi
config=$(mktemp -d)
trap 'rm -rf "$config"' EXIT
XDG_CONFIG_HOME=$config "$build/app/desktop/korvan-demo" 2>/dev/null &
pid=$!
window=$(xdotool search --sync --name "KORVAN  Demo" | head -1)
sleep 1
xdotool key --window "$window" F12
sleep 2
import -window "$window" docs/screenshot.png
kill "$pid"
wait "$pid" 2>/dev/null || true
echo "docs/screenshot.png"
