#!/usr/bin/env bash
# Builds Orvex with the address and undefined-behaviour sanitizers into build-asan/ (or
# $ORVEX_SANITIZE_BUILD_DIR) and runs the test suite headless with it, all but the desktop cases
# (label desktop: real spoolers and sessions), which the normal build runs. Any finding fails.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${ORVEX_SANITIZE_BUILD_DIR:-$top/build-asan}
cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DORVEX_SANITIZE=ON -DORVEX_BENCH=OFF >/dev/null
cmake --build "$build" -j"${ORVEX_JOBS:-$(nproc)}"
# A failed allocation returns null, as malloc's does, since the program handles that. Leak checks
# stay off: at exit they only list small one-time blocks of the OpenGL driver, which has been
# unloaded by then and so cannot be told apart; the many-documents test measures leaks instead.
export ASAN_OPTIONS="allocator_may_return_null=1:detect_leaks=0:${ASAN_OPTIONS:-}"
export UBSAN_OPTIONS="print_stacktrace=1:${UBSAN_OPTIONS:-}"
# The desktop-session cases (their own displays, a window manager) run on the normal build only.
ctest --test-dir "$build" -LE desktop --output-on-failure -j"${ORVEX_JOBS:-$(nproc)}" --timeout 600
