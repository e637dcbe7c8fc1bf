#!/usr/bin/env bash
# Installs what is missing, builds, and starts Orvex on the sample bitmap (or on the files given).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/install-deps.sh"
"$top/scripts/build.sh"
build=${ORVEX_BUILD_DIR:-$top/build}
[ $# -gt 0 ] || set -- "$top/res/sample.bmp"
exec "$build/orvex" "$@"
