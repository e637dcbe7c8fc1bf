#!/usr/bin/env bash
# Configures and builds Orvex into build/ (or $ORVEX_BUILD_DIR when given).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${ORVEX_BUILD_DIR:-$top/build}
cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE="${ORVEX_BUILD_TYPE:-RelWithDebInfo}" "$@" >/dev/null
cmake --build "$build" -j"$(nproc)"
