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

# Two outputs into one file are refused, before anything runs.
usage_error "$cli" korvan-cli "--shot and --gif name the same file 'out.img'" \
  --tour --gif out.img --shot out.img

# A full disk (here a file size limit) leaves the earlier picture as it was, names the reason and
# leaves no half-written file behind; so for the GIF and a script's own shot.
run "$cli" --shot=earlier.png --scale 2
cp earlier.png earlier.copy
printf 'power\nwait 3s\nshot earlier.png\n' >shot.keys
for args in "--shot earlier.png --scale 16" "--gif earlier.png --scale 16" \
            "--script shot.keys --scale 16"; do
  # shellcheck disable=SC2086
  (ulimit -f 1; "$cli" $args) >"$work/out" 2>"$work/err"
  rc=$? err=$(cat "$work/err")
  [ "$rc" -eq 2 ] || fail "$args under a size limit: exit $rc, not 2"
  [[ $err == *"earlier.png: File too large" ]] || fail "$args under a size limit: '$err'"
  cmp -s earlier.png earlier.copy || fail "$args under a size limit changed the earlier picture"
  ! ls earlier.png.* >/dev/null 2>&1 || fail "$args left $(ls earlier.png.*)"
done
# A failed expect-shot writes its actual and difference pictures the same way.
printf 'power\nwait 3s\ndown\nexpect-shot earlier.png\n' >differs.keys
printf 'not a picture' >earlier.actual.png
(ulimit -f 1; "$cli" --script differs.keys) >"$work/out" 2>"$work/err"
rc=$? err=$(cat "$work/err")
[ "$rc" -eq 1 ] && [[ $err == *"earlier.actual.png: File too large"* ]] ||
  fail "expect-shot under a size limit: exit $rc, '$err'"
[ "$(cat earlier.actual.png)" = "not a picture" ] || fail "expect-shot replaced an earlier file"

# Standard output is checked: what cannot be written is a failure.
(ulimit -f 1; "$cli" --help >help.txt) 2>"$work/err"
rc=$? err=$(cat "$work/err")
[ "$rc" -eq 2 ] && [ "$err" = "korvan-cli: standard output: File too large" ] ||
  fail "--help into a file over the size limit: exit $rc, '$err'"
if [ -c /dev/full ]; then  # not every container has the device
  "$cli" --text >/dev/full 2>"$work/err"
  rc=$? err=$(cat "$work/err")
  [ "$rc" -eq 2 ] && [ "$err" = "korvan-cli: standard output: No space left on device" ] ||
    fail "--text > /dev/full: exit $rc, '$err'"
fi

# A script that cannot be read is an error, not an empty script.
"$cli" --script - <&- >"$work/out" 2>"$work/err"
rc=$? err=$(cat "$work/err")
[ "$rc" -eq 2 ] && [ "$err" = "<stdin>: Bad file descriptor" ] || fail "closed stdin: exit $rc, '$err'"
"$cli" --script - <. >"$work/out" 2>"$work/err"
rc=$? err=$(cat "$work/err")
[ "$rc" -eq 2 ] && [ "$err" = "<stdin>: Is a directory" ] || fail "a directory as stdin: exit $rc, '$err'"
run "$cli" --script .
[ "$rc" -eq 2 ] && [ "$err" = ".: Is a directory" ] || fail "--script .: exit $rc, '$err'"
# Under a memory limit; the sanitizers reserve terabytes of shadow memory at start and cannot
# run under one, so their build runs these without it.
with_memory_limit() {
  if [ -n "${KORVAN_SANITIZED:-}" ]; then "$@"; else (ulimit -v 1000000; "$@"); fi
}
# Lines are at most 4096 bytes: /dev/zero is refused at once, not read into memory.
with_memory_limit "$cli" --script /dev/zero >"$work/out" 2>"$work/err"
rc=$? err=$(cat "$work/err")
[ "$rc" -eq 2 ] && [ "$err" = "/dev/zero:1: line longer than 4096 bytes" ] ||
  fail "--script /dev/zero: exit $rc, '$err'"

# A byte-order mark before the first command is accepted; anywhere else it is shown escaped.
printf '\xef\xbb\xbfpower\nwait 3s\nexpect "MAIN MENU"\n' >bom.keys
run "$cli" --script bom.keys
[ "$rc" -eq 0 ] || fail "a script with a byte-order mark: exit $rc, '$err'"
printf 'power\n\xef\xbb\xbfwait 3s\n' >bom2.keys
run "$cli" --script bom2.keys
[ "$rc" -eq 2 ] && [[ "$err" == "bom2.keys:2: unknown command '\\xef\\xbb\\xbfwait'; commands are "* ]] ||
  fail "a byte-order mark on line 2: exit $rc, '$err'"

# A golden picture whose header claims 30000 x 30000 pixels is refused before it is decoded.
printf '%b' '\x89\x50\x4e\x47\x0d\x0a\x1a\x0a\x00\x00\x00\x0d\x49\x48\x44\x52\x00\x00\x75\x30' \
  '\x00\x00\x75\x30\x08\x02\x00\x00\x00\xe9\x45\x6f\xed\x00\x00\x00\x0b\x49\x44\x41\x54' \
  '\x78\x9c\x63\x60\x80\x00\x00\x00\x08\x00\x01\xb7\x58\x73\x95\x00\x00\x00\x00\x49\x45' \
  '\x4e\x44\xae\x42\x60\x82' >huge.png
printf 'expect-shot huge.png\n' >huge.keys
with_memory_limit "$cli" --script huge.keys >"$work/out" 2>"$work/err"
rc=$? err=$(cat "$work/err")
[ "$(stat -c %s huge.png)" -eq 68 ] || fail "the 30000 x 30000 header is not 68 bytes"
[ "$rc" -eq 2 ] && [[ $err == *"huge.png: the picture is 30000 x 30000, not the display's"* ]] ||
  fail "a golden of 30000 x 30000: exit $rc, '$err'"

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
  # Without a display: usage errors first, then one line naming korvan-cli, exit 2, no core.
  no_display() { env -u DISPLAY -u WAYLAND_DISPLAY -u QT_QPA_PLATFORM "$@"; }
  demo_without_display() { no_display "$demo" "$@"; }
  usage_error demo_without_display korvan-demo "unknown argument '--bogus'" --bogus
  for display in "" ":4242"; do
    (ulimit -c 0; no_display ${display:+DISPLAY=$display} "$demo") >"$work/out" 2>"$work/err"
    rc=$? err=$(cat "$work/err")
    [ "$rc" -eq 2 ] || fail "korvan-demo with DISPLAY='$display': exit $rc, not 2"
    [ "$(wc -l <"$work/err")" -eq 1 ] && [[ $err == "korvan-demo: "*"korvan-cli"* ]] ||
      fail "korvan-demo with DISPLAY='$display' said: $err"
  done
fi
exit $((failures > 0))
