#!/usr/bin/env bash
# The browser build's console against the native one: builds quivanta-cli with emcc (beside the page, in
# build/web-page) and natively (build/console, unless QV_NATIVE_CLI names a native console already built),
# runs the console's end-to-end suites on the browser build under node, and checks that the simulator's
# report for a fixed seed is byte for byte the native one and that a save written by either build opens in
# the other.
#   web/test-console.sh      (./dev web-test calls it after installing what it needs)
set -euo pipefail
cd "$(dirname "$0")/.."
jobs=$(nproc 2>/dev/null || echo 2)
# Debian's acorn for emcc's JavaScript optimizer, whichever node runs it.
export NODE_PATH=/usr/share/nodejs${NODE_PATH:+:$NODE_PATH}

web/build-page.sh quivanta-cli
native_cli=${QV_NATIVE_CLI:-}
if [ -z "$native_cli" ]; then
    cmake --preset default -B build/console -DQV_BUILD_DESKTOP=OFF -DQV_BUILD_TESTS=OFF -DQV_BUILD_BENCH=OFF >/dev/null
    cmake --build build/console -j "$jobs" --target quivanta-cli
    native_cli=build/console/apps/cli/quivanta-cli
fi

web_cli=build/web-page/apps/cli/quivanta-cli-node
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
