#!/usr/bin/env bash
# Installs what is missing, builds, and runs the whole test suite headless under one Xvfb.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/install-deps.sh"
"$top/scripts/build.sh"
build=${ORVEX_BUILD_DIR:-$top/build}
xvfb-run -a -s "-screen 0 1600x1200x24" \
  ctest --test-dir "$build" --output-on-failure -j"$(nproc)" --timeout 300
# A short fuzz run of the bitmap reader; a finding fails the run.
"$top/scripts/fuzz.sh" 60
