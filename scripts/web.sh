#!/usr/bin/env bash
# Builds the browser version: build/web/korvan-demo.html, one file that runs from a file:// URL or
# any static web server, and build/web/site/ (korvan-demo.html with korvan.wasm beside it) for a
# web server. The build-time compilers are built natively first (build/web/host-tools);
# the firmware and the browser backend are compiled with Emscripten (Debian's emscripten package,
# installed by scripts/setup.sh) into build/web.
set -euo pipefail
cd "$(dirname "$0")/.."

if ! command -v emcmake >/dev/null || ! command -v em++ >/dev/null; then
  echo "scripts/web.sh: Emscripten (emcmake, em++) is not installed: bash scripts/setup.sh installs it" >&2
  exit 1
fi
# Debian's Emscripten finds its JavaScript modules (acorn) only there.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
jobs=$(nproc)
# emcc runs its clang through the shared compiler cache, with paths inside the tree made relative.
if command -v ccache >/dev/null; then
  export EM_COMPILER_WRAPPER=ccache CCACHE_BASEDIR=$PWD
fi

tools=build/web/host-tools
cmake -S . -B "$tools" -G Ninja -DCMAKE_BUILD_TYPE=Release -DKORVAN_TESTS=OFF -DKORVAN_QT=OFF \
  -DKORVAN_BENCH=OFF >/dev/null
cmake --build "$tools" -j "$jobs" --target korvan-imagec korvan-fontc korvan-textc korvan-moviec

emcmake cmake -S . -B build/web -G Ninja -DCMAKE_BUILD_TYPE=Release -DKORVAN_TESTS=OFF \
  -DKORVAN_QT=OFF -DKORVAN_BENCH=OFF -DKORVAN_HOST_TOOLS="$PWD/$tools/tools" >/dev/null
cmake --build build/web -j "$jobs" --target korvan-demo-page
echo "build/web/korvan-demo.html: $(stat -c %s build/web/korvan-demo.html) bytes;" \
  "build/web/site/: $(stat -c %s build/web/site/korvan-demo.html) + $(stat -c %s build/web/site/korvan.wasm) bytes"
