#!/usr/bin/env bash
# Builds and starts the KORVAN demo. With a display: the desktop front panel korvan-demo.
# Without one (or without Qt): korvan-cli powers the instrument on, reaches the main menu and
# writes a picture of the display.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset demo >/dev/null
cmake --build --preset demo -j "$(nproc)"

if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && [ -x build/demo/app/desktop/korvan-demo ]; then
  exec build/demo/app/desktop/korvan-demo "$@"
fi
shot="$PWD/korvan-main-menu.png"
build/demo/app/cli/korvan-cli --shot "$shot" --scale 2
echo "No display: the main menu is in $shot"
