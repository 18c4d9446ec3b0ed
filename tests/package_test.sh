#!/usr/bin/env bash
# Builds the Debian package from a build tree, unpacks it into a scratch root (as dpkg would
# install it, without touching the system) and runs the installed korvan-cli from there.
# The manual pages must render without a warning, and lintian must find no error and no warning
# (without lintian the test is skipped: exit 77; scripts/test.sh installs it).
#   package_test.sh BUILD_DIR CPACK WITH_DESKTOP(0|1)
set -euo pipefail
build=$1 cpack=$2 desktop=$3
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

"$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$scratch/out" >"$scratch/cpack.log" 2>&1 ||
  { cat "$scratch/cpack.log"; exit 1; }
deb=$(ls "$scratch"/out/*.deb)
dpkg-deb -x "$deb" "$scratch/root"

files=(usr/bin/korvan-cli usr/share/doc/korvan-demo/copyright usr/share/doc/korvan-demo/README.md
       usr/share/doc/korvan-demo/changelog.gz usr/share/man/man1/korvan-cli.1.gz)
pages=(korvan-cli)
if [ "$desktop" = 1 ]; then
  files+=(usr/bin/korvan-demo usr/share/applications/korvan-demo.desktop
          usr/share/applications/korvan-demo-stand.desktop usr/share/pixmaps/korvan-demo.xpm
          usr/share/man/man1/korvan-demo.1.gz)
  pages+=(korvan-demo)
fi
for f in "${files[@]}"; do
  [ -f "$scratch/root/$f" ] || { echo "missing in the package: /$f"; dpkg-deb -c "$deb"; exit 1; }
done
dpkg-deb -f "$deb" Depends | grep -q libpng || { echo "no libpng in Depends"; exit 1; }
dpkg-deb -f "$deb" Depends | grep -q libcairo2 || { echo "no libcairo2 in Depends (the PDF report loads it)"; exit 1; }

version=$("$scratch/root/usr/bin/korvan-cli" --version)
echo "$version"
[[ $version == "korvan-cli "* ]]
if [ "$desktop" = 1 ]; then
  "$scratch/root/usr/bin/korvan-demo" --version | grep -q '^korvan-demo '
fi

for page in "${pages[@]}"; do
  warnings=$(MANWIDTH=80 man --warnings -l "$scratch/root/usr/share/man/man1/$page.1.gz" 2>&1 >/dev/null)
  [ -z "$warnings" ] || { echo "man $page: $warnings"; exit 1; }
  MANWIDTH=80 man -l "$scratch/root/usr/share/man/man1/$page.1.gz" 2>/dev/null | grep -q "^NAME" ||
    { echo "man $page renders nothing"; exit 1; }
done

if ! command -v lintian >/dev/null; then
  echo "lintian is not installed: skipped"
  exit 77
fi
# Only errors and warnings count; information and pedantic notes are not asked of the package.
report=$(lintian --tag-display-limit 0 "$deb" 2>&1 || true)
echo "$report"
if grep -E '^[EW]: ' <<<"$report"; then
  echo "lintian found errors or warnings"
  exit 1
fi
