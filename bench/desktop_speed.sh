#!/usr/bin/env bash
# Speed of the desktop front panel, on a virtual X display (Xvfb):
#  1. wake-ups a second of korvan-demo's main thread (its voluntary context switches) over 10 s,
#     switched off and then switched on at the main menu, and its idle CPU over the latter;
#  2. key click to repainted display (bench/desktop_latency, Google Benchmark), on X and on Qt's
#     offscreen platform.
# Usage: bench/desktop_speed.sh [BUILD_DIR]   (default: build/release, else build/default)
# Needs xvfb-run and xdotool (scripts/setup.sh installs them).
set -euo pipefail
cd "$(dirname "$0")/.."
build=${1:-build/release}
[ -x "$build/app/desktop/korvan-demo" ] || build=build/default
demo=$build/app/desktop/korvan-demo
latency=$build/bench/desktop_latency
for f in "$demo" "$latency"; do
  [ -x "$f" ] || { echo "missing $f: build first (cmake --build --preset release)"; exit 2; }
done

if [ -z "${KORVAN_INSIDE_XVFB:-}" ]; then
  KORVAN_INSIDE_XVFB=1 exec xvfb-run -a -s '-screen 0 1024x768x24' "$0" "$build"
fi

idle_cpu() {
  "$demo" 2>/dev/null &
  local pid=$!
  sleep 2
  xdotool search --sync --name "KORVAN  Demo" windowactivate --sync >/dev/null 2>&1 || true
  wakeups() { awk '/^voluntary_ctxt_switches/ { print $2 }' /proc/"$pid"/task/"$pid"/status; }
  local w0 w1
  w0=$(wakeups)
  sleep 10
  w1=$(wakeups)
  awk -v n=$((w1 - w0)) 'BEGIN { printf "switched off: %.1f wake-ups a second\n", n / 10 }'
  xdotool key F12  # power on
  sleep 3          # start-up done, the firmware waits for a key
  # Time on the CPU in nanoseconds, summed over every thread of the program.
  cpu_ns() { cat /proc/"$pid"/task/*/schedstat | awk '{ s += $1 } END { print s }'; }
  local before after
  before=$(cpu_ns)
  w0=$(wakeups)
  sleep 10
  w1=$(wakeups)
  after=$(cpu_ns)
  kill "$pid"
  wait "$pid" 2>/dev/null || true
  awk -v n=$((w1 - w0)) 'BEGIN { printf "main menu: %.1f wake-ups a second\n", n / 10 }'
  awk -v ns=$((after - before)) \
    'BEGIN { printf "idle CPU over 10 s: %.3f %% of one core (%.1f ms on the CPU)\n", ns / 1e8, ns / 1e6 }'
}

echo "== korvan-demo, switched off, then on at the main menu"
idle_cpu
echo "== key click to repainted display, X (Xvfb)"
"$latency" 2>/dev/null | grep -E 'median|mean'
echo "== key click to repainted display, offscreen"
QT_QPA_PLATFORM=offscreen "$latency" 2>/dev/null | grep -E 'median|mean'
