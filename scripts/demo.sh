#!/usr/bin/env bash
# Builds and starts the KORVAN demo. With a display: the desktop front panel korvan-demo.
# Without one (no DISPLAY, a display that cannot be opened, or no Qt): korvan-cli powers the
# instrument on, reaches the main menu and writes a picture of the display.
# Only the two programs are built (no tests, benchmarks or fuzz targets): scripts/test.sh does
# the rest.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh
cmake --preset release >/dev/null
targets=(korvan-cli)
if ninja -C build/release -t targets all 2>/dev/null | grep -q '^korvan-demo:'; then
  targets+=(korvan-demo)
fi
cmake --build --preset release -j "$(nproc)" --target "${targets[@]}"

demo=build/release/app/desktop/korvan-demo
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && [ -x "$demo" ]; then
  # A stale DISPLAY (a closed SSH tunnel, a stopped X server) would abort the program.
  if (ulimit -c 0; "$demo" --check-display; exit $?) >/dev/null 2>&1; then
    exec "$demo" "$@"
  fi
  echo "The display ${WAYLAND_DISPLAY:-$DISPLAY} cannot be opened: running without a window." >&2
fi
shot="$PWD/korvan-main-menu.png"
build/release/app/cli/korvan-cli --shot "$shot" --scale 2
echo "No display: the main menu is in $shot"
