#!/usr/bin/env bash
# korvan-cli with a USB stick folder and a kept memory, as a user runs it: the reports a transfer
# writes (CSV, HTML, PDF), setups to the stick and back, a damaged setup file refused, a full
# stick, a stick that is not there, and a result kept from one run to the next.
#   usb_memory_test.sh KORVAN_CLI KEYS_DIR
set -uo pipefail
cli=$1 keys=$(cd "$2" && pwd)
case $cli in /*) ;; *) cli=$PWD/$cli ;; esac
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
cd "$work"
failures=0
fail() { echo "FAIL: $*"; failures=$((failures + 1)); }
run() { "$cli" --clock "2026-03-14 09:26:53" "$@" >"$work/out" 2>"$work/err"; rc=$?; }
count() { find "$1" -name "$2" 2>/dev/null | wc -l; }

# --- Reports: two results, PDF, HTML and CSV on, two transfers a few seconds apart.
mkdir stick
run --usb stick --script "$keys/reports_to_stick.keys"
[ "$rc" -eq 0 ] || fail "reports_to_stick: exit $rc: $(cat out err)"
result=stick/KORVAN/RESULT
for ext in csv html pdf; do
  [ "$(count $result "KORVAN-20260314-*.$ext")" -eq 2 ] || fail "not two $ext reports: $(ls $result)"
done
[ "$(count stick "*.tmp-*")" -eq 0 ] || fail "a temporary file was left: $(find stick)"
csv=$(ls $result/*.csv | head -1)
[ "$(wc -l <"$csv")" -eq 3 ] || fail "$csv: not a header and two rows"
head -1 "$csv" | grep -q '^Name,Mode,Date and time,.*Rl \[Ω\]' || fail "$csv: header without units"
[ "$(grep -c '1\.234' "$csv")" -eq 2 ] || fail "$csv: the loop resistance rows do not hold 1.234"
tr -d '\r' <"$csv" | awk -F, 'NR > 1 && NF != n { exit 1 } NR == 1 { n = NF }' ||
  fail "$csv: rows of another width than the header"
html=$(ls $result/*.html | head -1)
[ "$(grep -o 'src="data:image/png;base64,' "$html" | wc -l)" -eq 2 ] ||
  fail "$html: not both result pictures"
grep -q '<td>1.234</td><td>Ω</td>' "$html" || fail "$html: no loop resistance value"
pdf=$(ls $result/*.pdf | head -1)
if command -v pdftotext >/dev/null; then
  pdftotext "$pdf" - | grep -q '1\.234' || fail "$pdf: pdftotext finds no 1.234"
  pdfinfo "$pdf" | grep -q 'Page size: *595.* x 841.* pts (A4)' || fail "$pdf: not A4"
else
  fail "pdftotext is missing (scripts/setup.sh installs poppler-utils)"
fi

# --- With every report off the transfer says so and writes nothing.
mkdir stick-off
run --usb stick-off --script "$keys/reports_none_on.keys"
[ "$rc" -eq 0 ] || fail "reports_none_on: exit $rc: $(cat out err)"
[ -z "$(ls -A stick-off)" ] || fail "reports with none on wrote $(find stick-off)"

# --- A stick folder that is not there: "No device", in English and German.
run --usb missing --script "$keys/reports_no_device.keys"
[ "$rc" -eq 0 ] || fail "reports_no_device: exit $rc: $(cat out err)"
run --locale de --usb missing --script "$keys/reports_no_device_de.keys"
[ "$rc" -eq 0 ] || fail "reports_no_device_de: exit $rc: $(cat out err)"
[ ! -e missing ] || fail "the missing stick folder was made"

# --- A full stick: "USB Stick full" and no half file (a small tmpfs in a namespace of our own).
if unshare --user --map-root-user --mount true 2>/dev/null; then
  mkdir full
  sed -e '/^# A second transfer/,$d' -e 's/^expect "USB Stick OK"$/expect "USB Stick full"/' \
    -e '/^wait 2s$/d' -e '/^expect "DATA TRANSFER"$/d' -e '/^expect-current "FROM KORVAN TO USB STICK"$/d' \
    "$keys/reports_to_stick.keys" >full.keys
  echo 'esc' >>full.keys
  echo 'expect "DATA TRANSFER"' >>full.keys
  unshare --user --map-root-user --mount sh -c \
    'mount -t tmpfs -o size=12k tmpfs full && "$0" --clock "2026-03-14 09:26:53" --usb full \
       --script full.keys >out 2>err; echo $? >rc; find full -type f >files;
       cat full/KORVAN/RESULT/*.csv >full.csv 2>/dev/null' "$cli"
  [ "$(cat rc)" -eq 0 ] || fail "full stick: exit $(cat rc): $(cat out err)"
  # The CSV fits and is written whole; the HTML page does not fit: nothing of it, no temporary.
  grep -v '\.csv$' files && fail "full stick: a half file remains: $(cat files)"
  [ "$(wc -l <full.csv)" -eq 3 ] || fail "full stick: the CSV written first is not whole"
else
  echo "note: no user namespace here, the full-stick case is not run"
fi

# --- Setups: two saved, put on the stick, erased, got back.
mkdir setups
run --usb setups --script "$keys/setups_round_trip.keys"
[ "$rc" -eq 0 ] || fail "setups_round_trip: exit $rc: $(cat out err)"
[ "$(count setups/KORVAN/SETUP '*.setup')" -eq 2 ] || fail "not two setup files: $(find setups)"
# The setups got back are the same: putting them again writes the same files.
first=$(ls setups/KORVAN/SETUP/*_01_G.setup)
grep -q '^KORVAN-SETUP 1$' "$first" || fail "$first: no header"
# A damaged file is refused and the stored setups stay as they were.
sed -i '3s/^257 ..../257 0000/' "$first"
run --usb setups --script "$keys/setups_refused.keys"
[ "$rc" -eq 0 ] || fail "setups_refused: exit $rc: $(cat out err)"
run --locale de --usb setups --script "$keys/setups_refused_de.keys"
[ "$rc" -eq 0 ] || fail "setups_refused_de: exit $rc: $(cat out err)"

# --- The kept memory: a result saved in one run is listed in the next.
run --memory m.bin --script "$keys/save_two_results.keys"
[ "$rc" -eq 0 ] || fail "save_two_results: exit $rc: $(cat out err)"
[ -s m.bin ] || fail "no m.bin written"
run --memory m.bin --script "$keys/results_listed.keys"
[ "$rc" -eq 0 ] || fail "results_listed: exit $rc: $(cat out err)"
# Without --memory the next run starts empty, as the instrument of every script does.
run --script "$keys/results_listed.keys"
[ "$rc" -eq 1 ] || fail "without --memory the results were there (exit $rc)"
# A truncated memory: a clear message, exit 2, the file left as it was, never a crash.
head -c 1000 m.bin >cut.bin
cp cut.bin cut-before.bin
run --memory cut.bin --script "$keys/results_listed.keys"
[ "$rc" -eq 2 ] || fail "truncated memory: exit $rc, not 2"
grep -q '^cut.bin: truncated or of the wrong size; the file is left as it is$' err ||
  fail "truncated memory: message '$(cat err)'"
cmp -s cut.bin cut-before.bin || fail "truncated memory: the file was changed"
# Another store layout: set aside with a message, a fresh memory, written at the end.
cp m.bin other.bin
printf '\xff\xff\xff\xff' | dd of=other.bin bs=1 seek=12 conv=notrunc status=none
run --memory other.bin --script "$keys/results_listed.keys"
[ "$rc" -eq 1 ] || fail "foreign layout: exit $rc, not 1 (the results must not be there)"
grep -q 'other.bin: written for another store layout (FFFFFFFF); set aside as other.bin.layout-FFFFFFFF' err ||
  fail "foreign layout: message '$(cat err)'"
[ -s other.bin.layout-FFFFFFFF ] && [ -s other.bin ] || fail "foreign layout: not set aside and renewed"

[ "$failures" -eq 0 ] && echo "all passed"
exit $((failures > 0))
