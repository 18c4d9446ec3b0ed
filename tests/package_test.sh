#!/usr/bin/env bash
# Builds the Debian package from a build tree, unpacks it into a scratch root (as dpkg would
# install it, without touching the system) and runs the installed korvan-cli from there.
#   package_test.sh BUILD_DIR CPACK WITH_DESKTOP(0|1)
set -euo pipefail
build=$1 cpack=$2 desktop=$3
scratch=$(mktemp -d)
trap 'rm -rf "$scratch"' EXIT

"$cpack" -G DEB --config "$build/CPackConfig.cmake" -B "$scratch/out" >"$scratch/cpack.log" 2>&1 ||
  { cat "$scratch/cpack.log"; exit 1; }
deb=$(ls "$scratch"/out/*.deb)
dpkg-deb -x "$deb" "$scratch/root"

files=(usr/bin/korvan-cli usr/share/doc/korvan-demo/copyright)
if [ "$desktop" = 1 ]; then
  files+=(usr/bin/korvan-demo usr/share/applications/korvan-demo.desktop
          usr/share/pixmaps/korvan-demo.xpm)
fi
for f in "${files[@]}"; do
  [ -f "$scratch/root/$f" ] || { echo "missing in the package: /$f"; dpkg-deb -c "$deb"; exit 1; }
done
dpkg-deb -f "$deb" Depends | grep -q libpng || { echo "no libpng in Depends"; exit 1; }

version=$("$scratch/root/usr/bin/korvan-cli" --version)
echo "$version"
[[ $version == "korvan-cli "* ]]
if [ "$desktop" = 1 ]; then
  "$scratch/root/usr/bin/korvan-demo" --version | grep -q '^korvan-demo '
fi
