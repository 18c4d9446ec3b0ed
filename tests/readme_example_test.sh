#!/usr/bin/env bash
# Runs the example key script of the README exactly as it stands there: the block after the line
# "<!-- example key script -->".
#   readme_example_test.sh README.md KORVAN_CLI
set -euo pipefail
script=$(sed -n '/^<!-- example key script -->$/,/^```$/p' "$1" | sed '1,2d;$d')
[ -n "$script" ] || { echo "no example key script in $1"; exit 1; }
printf '%s\n' "$script" | "$2" --locale en --clock "2026-03-14 09:26:53" --script -
