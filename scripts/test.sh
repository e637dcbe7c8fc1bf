#!/usr/bin/env bash
# Installs what is missing, checks the code's layout, builds, builds the framework alone, fuzzes
# the bitmap reader and its way to the screen briefly, runs the whole test suite headless (each
# program on a display of its own), and then runs it again built with the address and
# undefined-behaviour sanitizers.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
"$top/scripts/install-deps.sh"
"$top/scripts/check-format.sh"
"$top/scripts/build.sh" -DORVEX_WERROR=ON
build=${ORVEX_BUILD_DIR:-$top/build}
"$top/scripts/check-framework-alone.sh"

# Short fuzz runs of the bitmap reader and of the way on to the screen; a finding fails the run.
# Their chatter goes to logs.
for target in reader display; do
  fuzzlog="$build/fuzz-$target.log"
  if ! "$top/scripts/fuzz.sh" 60 "$target" >"$fuzzlog" 2>&1; then
    tail -n 60 "$fuzzlog"
    echo "fuzzing ($target) found a problem; see $fuzzlog" >&2
    exit 1
  fi
  grep -E "^(Done|stat::number_of_executed_units)" "$fuzzlog" || true
done

ctest --test-dir "$build" -LE desktop --output-on-failure -j"$(nproc)" --timeout 300
# The desktop cases start display servers, window managers, compositors and spoolers of their own,
# and give the focus as a desktop does: one at a time, after the rest, so that none waits for the
# focus behind a loaded machine.
ctest --test-dir "$build" -L desktop --output-on-failure -j1 --timeout 300

# The same suite under the sanitizers: a few minutes more, well inside CI's time.
"$top/scripts/sanitize.sh"
