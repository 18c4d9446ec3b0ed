#!/usr/bin/env bash
# Regenerates the pictures for writers: docs/gallery/ (one PNG at 2x of every screen family in
# English, and the main menu in every language, with an index page) and docs/tour.gif (the
# built-in tour at 2x, each frame the changed rectangle). Builds korvan-cli (the release preset)
# unless KORVAN_CLI names one. The clock is fixed, so an unchanged screen gives the same file.
#   bash scripts/gallery.sh
set -euo pipefail
cd "$(dirname "$0")/.."
cli=${KORVAN_CLI:-}
if [ -z "$cli" ]; then
  cmake --preset release >/dev/null
  cmake --build --preset release --target korvan-cli >/dev/null
  cli=$PWD/build/release/app/cli/korvan-cli
fi
cli=$(realpath "$cli")
clock="2026-03-14 09:26:53"
gallery=docs/gallery
mkdir -p "$gallery"
rm -f "$gallery"/*.png

# Every screen family in English; the script names its pictures and checks what they show.
(cd "$gallery" && "$cli" --locale en --clock "$clock" --scale 2 --script ../../scripts/gallery.keys)
# The main menu in each language the instrument speaks.
(cd "$gallery" && "$cli" --locale en --clock "$clock" --scale 2 \
  --script ../../scripts/gallery_languages.keys)
"$cli" --locale en --clock "$clock" --tour --scale 2 --gif docs/tour.gif

# The index: the pictures in the order the scripts took them, each under the caption its shot line
# carries as a comment ("shot acdc_measurement.png  # AC-DC measurement").
captions() {
  grep -E '^shot ' "$1" | while read -r line; do
    picture=$(sed -E 's/^shot ([^ #]+).*/\1/' <<<"$line")
    caption=$(sed -nE 's/^shot [^#]*# *(.*[^ ]) *$/\1/p' <<<"$line")
    [ -n "$caption" ] || { echo "$1: no caption for $picture" >&2; return 1; }
    echo "### $caption"
    echo
    echo "![$caption]($picture)"
    echo
  done
}
{
  echo "# Gallery"
  echo
  echo "Every screen family of the KORVAN demo at twice its size, in English, and the main menu in"
  echo "each language. Regenerate with \`bash scripts/gallery.sh\`; the tour runs in"
  echo "[../tour.gif](../tour.gif)."
  echo
  captions scripts/gallery.keys
  echo "## The main menu in each language"
  echo
  echo "English is the [main menu](main_menu.png) above."
  echo
  captions scripts/gallery_languages.keys
} >"$gallery/README.md"
echo "$(ls "$gallery"/*.png | wc -l) pictures in $gallery/, the tour in docs/tour.gif ($(du -k docs/tour.gif | cut -f1) kB)"
