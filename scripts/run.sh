#!/usr/bin/env bash
# Installs what is missing, builds, and starts Orvex on the sample bitmap (or on the files given).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/install-deps.sh"
"$top/scripts/build.sh"
build=${ORVEX_BUILD_DIR:-$top/build}
[ $# -gt 0 ] || set -- "$top/res/sample.bmp"
# Without a display (a headless machine printing to a PDF, say), Orvex runs on an Xvfb of its own;
# a Wayland session without XWayland is a desktop, where windows on a hidden Xvfb would not help.
if [ -z "${DISPLAY:-}" ] && [ -z "${WAYLAND_DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1600x1200x24" "$build/orvex" "$@"
fi
exec "$build/orvex" "$@"
