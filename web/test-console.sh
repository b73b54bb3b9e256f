#!/usr/bin/env bash
# The browser build's console against the native one: builds quivanta-cli with emcc (build/web-cli) and
# natively (build/console), runs the console's end-to-end suites on the browser build under node, and checks
# that the simulator's report for a fixed seed is byte for byte the native one and that a save written by
# either build opens in the other.
#   web/test-console.sh      (./dev web-test calls it after installing what it needs)
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc 2>/dev/null || echo 2)
# Debian's acorn for emcc's JavaScript optimizer, whichever node runs it.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

web/fetch-sources.sh build/web-src
# The native build (g++) keeps warnings as errors; clang's extra warnings in emcc only warn here.
emcmake cmake -S . -B build/web-cli -G Ninja -DCMAKE_BUILD_TYPE=Release -DQV_BUILD_DESKTOP=OFF \
    -DQV_BUILD_TESTS=OFF -DQV_BUILD_BENCH=OFF -DQV_WERROR=OFF -DQV_WEB_SOURCES="$PWD/build/web-src" >/dev/null
cmake --build build/web-cli -j "$jobs" --target quivanta-cli
cmake --preset default -B build/console -DQV_BUILD_DESKTOP=OFF -DQV_BUILD_TESTS=OFF -DQV_BUILD_BENCH=OFF >/dev/null
cmake --build build/console -j "$jobs" --target quivanta-cli

web_cli=build/web-cli/apps/cli/quivanta-cli-node
native_cli=build/console/apps/cli/quivanta-cli
failed=0
python3 web/run_console_tests.py --cli "$web_cli" || failed=1
python3 web/check_save_exchange.py --web-cli "$web_cli" --native-cli "$native_cli" || failed=1

out=$(mktemp -d)
trap 'rm -rf "$out"' EXIT
"$native_cli" sim --seed 7 --until 0:1 --out "$out/native" >"$out/native.txt"
"$web_cli" sim --seed 7 --until 0:1 --out "$out/web" >"$out/web.txt"
if diff -r "$out/native" "$out/web"; then
    echo "simulator: the browser build's report is the native one, byte for byte"
else
    echo "simulator: the browser build's report differs from the native one (above)" >&2
    failed=1
fi
exit "$failed"
