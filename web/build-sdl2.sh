#!/usr/bin/env bash
# Builds SDL2 for the browser (emcmake) from the Debian source package web/fetch-sources.sh unpacked, and
# installs it under PREFIX. A prefix that already holds the library is left alone (CI keeps it in build/).
#   web/build-sdl2.sh SOURCES PREFIX
set -euo pipefail
src=$(realpath "${1:?usage: build-sdl2.sh SOURCES PREFIX}")
prefix=$(realpath -m "${2:?usage: build-sdl2.sh SOURCES PREFIX}")
[ -f "$prefix/lib/libSDL2.a" ] && exit 0
sdl=$(compgen -G "$src/libsdl2-*/" | head -1)
[ -n "$sdl" ] || { echo "build-sdl2: no SDL2 sources in $src (run web/fetch-sources.sh)" >&2; exit 1; }
jobs=$(nproc 2>/dev/null || echo 2)
# Video, events, timers and audio are all the game uses; no threads in the browser.
emcmake cmake -S "$sdl" -B "$prefix.build" -G Ninja -DCMAKE_BUILD_TYPE=Release -DCMAKE_INSTALL_PREFIX="$prefix" \
    -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF -DSDL_THREADS=OFF -DSDL_PTHREADS=OFF >/dev/null
cmake --build "$prefix.build" -j "$jobs" >/dev/null
cmake --install "$prefix.build" >/dev/null
rm -rf "$prefix.build"
