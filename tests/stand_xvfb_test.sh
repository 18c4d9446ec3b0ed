#!/usr/bin/env bash
# korvan-demo on a real X server (Xvfb), as a stand and on a small screen:
#  - 1920 x 1080: "korvan-demo --tour --fullscreen" covers the screen five seconds after the start,
#    with no click (host/qt/stand_test.cpp checks that the tour plays and the display is lit);
#  - 1366 x 768 with a remembered zoom of 3 and a position near the corner: the whole window is on
#    the screen after the start.
# Skipped (exit 77) without xvfb-run or xdotool.
#   stand_xvfb_test.sh KORVAN_DEMO
set -euo pipefail
demo=$1
for tool in xvfb-run xdotool; do
  command -v "$tool" >/dev/null || { echo "$tool is not installed: skipped"; exit 77; }
done
if [ -z "${KORVAN_INSIDE_XVFB:-}" ]; then
  KORVAN_INSIDE_XVFB=1 xvfb-run -a -s '-screen 0 1920x1080x24' "$0" "$demo" full
  KORVAN_INSIDE_XVFB=1 xvfb-run -a -s '-screen 0 1366x768x24' "$0" "$demo" small
  exit 0
fi

config=$(mktemp -d)
trap 'kill "$pid" 2>/dev/null; rm -rf "$config"' EXIT
# The X server, whatever platform the other GUI tests are run on (QT_QPA_PLATFORM=offscreen).
export XDG_CONFIG_HOME=$config XDG_RUNTIME_DIR=$config QT_QPA_PLATFORM=xcb
# The geometry of the front panel's window: x y width height.
what=$2
geometry() {
  local window
  window=$(timeout 20 xdotool search --sync --name "^KORVAN  Demo$" | head -1)
  [ -n "$window" ] || { echo "$what: no window of korvan-demo" >&2; return 1; }
  xdotool getwindowgeometry --shell "$window" | sed -n 's/^[XYWIDTHEG]*=//p' | tr '\n' ' '
}

case $what in
  full)
    "$demo" --tour --fullscreen 2>/dev/null &
    pid=$!
    sleep 5
    read -r x y width height <<<"$(geometry)"
    [ "$x $y $width $height" = "0 0 1920 1080" ] ||
      { echo "full screen: the window is at $x,$y, $width x $height, not the whole screen"; exit 1; }
    ;;
  small)
    mkdir -p "$config/korvan-demo"
    printf '[view]\nzoom=3\n\n[window]\nposition=@Point(900 500)\n' \
      >"$config/korvan-demo/korvan-demo.conf"
    "$demo" 2>/dev/null &
    pid=$!
    sleep 3
    read -r x y width height <<<"$(geometry)"
    ((x >= 0 && y >= 0 && x + width <= 1366 && y + height <= 768)) ||
      { echo "1366 x 768: the window is at $x,$y, $width x $height, off the screen"; exit 1; }
    ;;
esac
echo "$what: $x,$y $width x $height"
