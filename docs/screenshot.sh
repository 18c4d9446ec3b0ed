#!/usr/bin/env bash
# Takes docs/screenshot.png: korvan-demo on a virtual X display (Xvfb), switched on with F12,
# two seconds later. Needs xvfb-run, xdotool and ImageMagick's import.
# Usage: docs/screenshot.sh [BUILD_DIR]   (default: build/release, else build/default)
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/release}
[ -x "$build/app/desktop/korvan-demo" ] || build=build/default
if [ -z "${KORVAN_INSIDE_XVFB:-}" ]; then
  KORVAN_INSIDE_XVFB=1 exec xvfb-run -a -s '-screen 0 1024x768x24' "$0" "$build"
fi
"$build/app/desktop/korvan-demo" 2>/dev/null &
pid=$!
window=$(xdotool search --sync --name "KORVAN  Demo" | head -1)
sleep 1
xdotool key --window "$window" F12
sleep 2
import -window "$window" docs/screenshot.png
kill "$pid"
wait "$pid" 2>/dev/null || true
echo "docs/screenshot.png"
