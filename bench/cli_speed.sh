#!/usr/bin/env bash
# Speed of whole korvan-cli runs, each figure the median of several runs (the machine is shared,
# so compare medians and the ratios between two builds rather than single times):
#  1. idle: power on, then 100 h of instrument time at the main menu -> instrument s per wall s;
#  2. key-heavy: --monkey 1000000 --seed 1 -> keys per wall second;
#  3. a 30 s scripted session with --gif --scale 4 against the same run without the GIF, in wall
#     time and in CPU time (the two in turn, bench/cpu_pairs.py);
#  4. start-up to the main menu (no script: power on, settle, stop) -> ms per process, and the
#     same writing the display with --shot (a PNG beside the work files, fsync and rename);
#  5. the built-in tour, one pass, plain and as the 2x GIF of scripts/gallery.sh -> x real time.
# Usage: bench/cli_speed.sh [KORVAN_CLI] [RUNS]   (default build/release/app/cli/korvan-cli, 5)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
cli=${1:-$here/../build/release/app/cli/korvan-cli}
runs=${2:-5}
[ -x "$cli" ] || { echo "missing $cli: build first (cmake --build --preset release)"; exit 2; }
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
printf 'power\nwait 100h\n' >"$work/idle.keys"

# Median wall seconds of RUNS runs of the command (its output is thrown away).
median_s() {
  local times=()
  for ((i = 0; i < runs; ++i)); do
    local start end
    start=$(date +%s%N)
    "$@" >/dev/null 2>&1 || true
    end=$(date +%s%N)
    times+=("$((end - start))")
  done
  printf '%s\n' "${times[@]}" | sort -n | awk '{ t[NR] = $1 } END { printf "%.6f", t[int((NR + 1) / 2)] / 1e9 }'
}

idle=$(median_s "$cli" --clock "2026-01-01 00:00:00" --script "$work/idle.keys")
awk -v s="$idle" 'BEGIN { printf "idle 100 h:        %8.3f s  -> %.0f instrument s per wall s\n", s, 360000 / s }'

monkey=$(median_s "$cli" --clock "2026-01-01 00:00:00" --monkey 1000000 --seed 1)
awk -v s="$monkey" 'BEGIN { printf "monkey 1000000:    %8.3f s  -> %.0f keys per wall s\n", s, 1000000 / s }'

plain=$(median_s "$cli" --clock "2026-01-01 00:00:00" --script "$here/session_30s.keys")
gif=$(median_s "$cli" --clock "2026-01-01 00:00:00" --script "$here/session_30s.keys" \
  --gif "$work/session.gif" --scale 4)
awk -v p="$plain" -v g="$gif" \
  'BEGIN { printf "30 s session:      %8.4f s, with --gif --scale 4 %.4f s -> x%.2f\n", p, g, g / p }'
# The same in CPU time, the two runs in turn: the wall times above carry this script's own
# overhead in both, which makes their ratio look smaller.
printf '30 s session, CPU: with --gif --scale 4 %s\n' "$(python3 "$here/cpu_pairs.py" $((runs * 10)) \
  "$cli --clock '2026-01-01 00:00:00' --script $here/session_30s.keys --gif $work/session.gif --scale 4" \
  "$cli --clock '2026-01-01 00:00:00' --script $here/session_30s.keys")"

# Start-up: 20 processes in a row per timed run, to lift the figure above the timer's noise.
startup20() { for ((j = 0; j < 20; ++j)); do "$cli" --clock "2026-01-01 00:00:00"; done; }
startup=$(median_s startup20)
awk -v s="$startup" 'BEGIN { printf "start-up:          %8.3f ms per process\n", s * 1000 / 20 }'
shot20() { for ((j = 0; j < 20; ++j)); do "$cli" --clock "2026-01-01 00:00:00" --shot "$work/shot.png"; done; }
shot=$(median_s shot20)
awk -v s="$shot" 'BEGIN { printf "start-up --shot:   %8.3f ms per process\n", s * 1000 / 20 }'

# The tour: its length is the stamp of its last key in the movie file the build writes beside the
# programs (5-byte records, 50 ms steps).
movie=$(dirname "$cli")/../../tour/KORVANmv.dat
tour_s=$(od -An -tu4 -j$(($(wc -c <"$movie") - 4)) -N4 "$movie" | awk '{ print $1 / 20 }')
tour=$(median_s "$cli" --tour)
tourgif=$(median_s "$cli" --tour --gif "$work/tour.gif" --scale 2)
awk -v s="$tour" -v g="$tourgif" -v t="$tour_s" \
  'BEGIN { printf "tour (%.0f s):     %8.4f s -> x%.0f real time; --gif --scale 2 %.4f s -> x%.0f\n", t, s, t / s, g, t / g }'
