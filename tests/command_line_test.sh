#!/usr/bin/env bash
# The two programs' command lines as a user meets them: exit status 2 and a one-line problem plus
# a hint for every usage error, the help, and files named with the system's reason.
#   command_line_test.sh KORVAN_CLI [KORVAN_DEMO]
set -uo pipefail
cli=$1 demo=${2:-}
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }

# run PROGRAM ARGS...: sets rc, out, err
run() {
  "$@" >"$work/out" 2>"$work/err"
  rc=$?
  out=$(cat "$work/out")
  err=$(cat "$work/err")
}

usage_error() {  # PROGRAM NAME EXPECTED-TEXT ARGS...
  local program=$1 name=$2 expected=$3
  shift 3
  run "$program" "$@"
  [ "$rc" -eq 2 ] || fail "$name $*: exit $rc, not 2"
  [ "$(printf '%s\n' "$err" | wc -l)" -eq 2 ] || fail "$name $*: not one line and a hint: $err"
  [[ $err == "$name: "*"$expected"* ]] || fail "$name $*: '$err' does not say '$expected'"
  [[ $err == *"Try '$name --help'." ]] || fail "$name $*: no hint to --help"
  [ -z "$out" ] || fail "$name $*: printed '$out'"
}

usage_error "$cli" korvan-cli "unknown option '--bogus'" --bogus
usage_error "$cli" korvan-cli "--scale takes a number from 1 to 16, not '0'" --scale 0
usage_error "$cli" korvan-cli "--loops counts the passes of a --movie" --loops 2
usage_error "$cli" korvan-cli "--seed needs --monkey" --seed 1
usage_error "$cli" korvan-cli "--monkey takes a number of keys" --monkey 0
usage_error "$cli" korvan-cli "--shot needs a file name, not an empty one" --shot ""
usage_error "$cli" korvan-cli "--script needs a file name or -, not an empty one" --script=
usage_error "$cli" korvan-cli "--scale given more than once" --scale 2 --scale=3
usage_error "$cli" korvan-cli "not '2026-02-30 12:00:00'" --clock "2026-02-30 12:00:00"
usage_error "$cli" korvan-cli "unknown option '--a\\x1b[2J'" $'--a\e[2J'

run "$cli" --help
[ "$rc" -eq 0 ] && [[ $out == "usage: korvan-cli"*"Examples:"* ]] || fail "korvan-cli --help"
run "$cli" --version
[ "$rc" -eq 0 ] && [[ $out == "korvan-cli "* ]] || fail "korvan-cli --version: $out"

# --scale=3 works; the picture is 960 x 720 (the PNG header's width and height).
run "$cli" --scale=3 --shot=menu.png
[ "$rc" -eq 0 ] || fail "--scale=3 --shot=menu.png: exit $rc: $err"
size=$(od -An -tu1 -j16 -N8 menu.png 2>/dev/null | tr -s ' ')
[ "$size" = " 0 0 3 192 0 0 2 208" ] || fail "--scale=3 wrote a picture of header$size"

# Missing files are named with the reason.
run "$cli" --script x.keys
[ "$rc" -eq 2 ] && [ "$err" = "x.keys: No such file or directory" ] || fail "missing script: $err"
run "$cli" --movie KORVANmv.dat
[ "$rc" -eq 2 ] && [ "$err" = "KORVANmv.dat: No such file or directory" ] || fail "missing movie: $err"

# No arguments: the main menu, and a word on what was done.
run "$cli"
[ "$rc" -eq 0 ] && [[ $err == *"main menu"* ]] || fail "no arguments: exit $rc, '$err'"

if [ -n "$demo" ]; then
  run "$demo" --help
  [ "$rc" -eq 0 ] && [[ $out == "usage: korvan-demo"* ]] || fail "korvan-demo --help"
  run "$demo" --version
  [ "$rc" -eq 0 ] && [[ $out == "korvan-demo "* ]] || fail "korvan-demo --version: $out"
  mkdir -m 700 "$work/runtime"  # so Qt has nothing of its own to say on stderr
  XDG_RUNTIME_DIR="$work/runtime" QT_QPA_PLATFORM=offscreen \
    usage_error "$demo" korvan-demo "unknown argument '--bogus'" --bogus
fi
exit $((failures > 0))
