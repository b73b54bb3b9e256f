#!/usr/bin/env bash
# Builds the game's page and serves it on localhost until interrupted.
#   web/serve.sh [PORT]      (./dev web [PORT]; 8080 by default)
set -euo pipefail
cd "$(dirname "$0")/.."
port=${1:-8080}
web/build-page.sh
echo "Quivanta in the browser: http://127.0.0.1:$port/quivanta.html   (Ctrl+C stops the server)"
exec python3 -m http.server --bind 127.0.0.1 --directory build/web-page/apps/desktop "$port"
