#!/usr/bin/env bash
# Installs what is missing, builds, fuzzes the bitmap reader briefly, runs the whole test suite
# headless under one Xvfb, and then runs it again built with the address and undefined-behaviour
# sanitizers.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/install-deps.sh"
"$top/scripts/build.sh" -DORVEX_WERROR=ON
build=${ORVEX_BUILD_DIR:-$top/build}

# A short fuzz run of the bitmap reader; a finding fails the run. Its chatter goes to a log.
fuzzlog="$build/fuzz.log"
if ! "$top/scripts/fuzz.sh" 60 >"$fuzzlog" 2>&1; then
  tail -n 60 "$fuzzlog"
  echo "fuzzing found a problem; see $fuzzlog" >&2
  exit 1
fi
grep -E "^(Done|stat::number_of_executed_units)" "$fuzzlog" || true

xvfb-run -a -s "-screen 0 1600x1200x24" \
  ctest --test-dir "$build" --output-on-failure -j"$(nproc)" --timeout 300

# The same suite under the sanitizers: a few minutes more, well inside CI's time.
"$top/scripts/sanitize.sh"
