#!/usr/bin/env bash
# Builds the game's page (the window in a browser) with emcc into build/web-page: the Debian source
# packages fetched and SDL2 built once (kept under build/), then only the page's target.
#   web/build-page.sh [TARGET...]   (./dev web and ./dev web-test call it after installing what they need)
# Further targets are built in the same tree: web/test-console.sh asks for the console (quivanta-cli), so
# the game's core is compiled once for both.
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc 2>/dev/null || echo 2)
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}
web/fetch-sources.sh build/web-src
web/build-sdl2.sh build/web-src build/web-sdl2
emcmake cmake -S . -B build/web-page -G Ninja -DCMAKE_BUILD_TYPE=Release -DQV_BUILD_TESTS=OFF \
    -DQV_BUILD_BENCH=OFF -DQV_WERROR=OFF -DQV_WEB_SOURCES="$PWD/build/web-src" \
    -DQV_WEB_SDL2="$PWD/build/web-sdl2" >/dev/null
cmake --build build/web-page -j "$jobs" --target quivanta "$@"
