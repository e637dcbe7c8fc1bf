#!/usr/bin/env bash
# Fuzzes the bitmap reader for the given seconds (default 60) with libFuzzer, ASan and UBSan.
# Builds fuzz/ on its own with clang into build-fuzz/, seeds from the conformance set and the
# reader's regression files, and exits non-zero on a finding (saved under build-fuzz/findings/).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
build=${ORVEX_FUZZ_BUILD_DIR:-$top/build-fuzz}

CC=clang CXX=clang++ cmake -S "$top/fuzz" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target fuzz_bmpreader >/dev/null

mkdir -p "$build/corpus" "$build/findings"
# Leak checks would only report VTK's own singletons.
ASAN_OPTIONS=detect_leaks=0:${ASAN_OPTIONS:-} \
"$build/fuzz_bmpreader" -max_total_time="$seconds" -max_len=65536 -timeout=10 -rss_limit_mb=4096 \
  -print_final_stats=1 -artifact_prefix="$build/findings/" \
  "$build/corpus" "$top/tests/data/bmpsuite/g" "$top/tests/data/bmpsuite/q" "$top/tests/data/bmpsuite/b" \
  "$top/tests/data/reader-regressions"
