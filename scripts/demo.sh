#!/usr/bin/env bash
# Builds and starts the KORVAN demo. With a display: the desktop front panel korvan-demo.
# Without one (no DISPLAY, a display that cannot be opened, or no Qt): korvan-cli powers the
# instrument on, reaches the main menu and writes a picture of the display.
# Only what the two programs need is installed, and only they are built (the `demo` preset, in
# build/demo: no tests, benchmarks or fuzz targets); scripts/test.sh does the rest.
set -euo pipefail
cd "$(dirname "$0")/.."
bash scripts/setup.sh --demo
cmake --preset demo >/dev/null
targets=(korvan-cli)
# The whole list is read before it is searched: grep -q would stop reading at the first match,
# and ninja's SIGPIPE would then count as "no such target" under pipefail.
all_targets=$(ninja -C build/demo -t targets all 2>/dev/null) || all_targets=""
if grep -q '^korvan-demo:' <<<"$all_targets"; then
  targets+=(korvan-demo)
fi
cmake --build --preset demo -j "$(nproc)" --target "${targets[@]}"

demo=build/demo/app/desktop/korvan-demo
if [ -n "${DISPLAY:-}${WAYLAND_DISPLAY:-}" ] && [ -x "$demo" ]; then
  # A stale DISPLAY (a closed SSH tunnel, a stopped X server): korvan-demo says so and exits 2.
  if (ulimit -c 0; exec "$demo" --check-display) >/dev/null 2>&1; then
    exec "$demo" "$@"
  fi
  echo "The display ${WAYLAND_DISPLAY:-$DISPLAY} cannot be opened: running without a window." >&2
fi
shot="$PWD/korvan-main-menu.png"
build/demo/app/cli/korvan-cli --shot "$shot" --scale 2
echo "No display: the main menu is in $shot"
