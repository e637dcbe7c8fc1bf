#!/usr/bin/env bash
# Fuzzes for the given seconds (default 60) with libFuzzer, ASan and UBSan: "reader" (the default)
# feeds the bitmap reader alone, "display" takes the reader's picture on through an image actor to
# an OpenGL render (under its own Xvfb when there is no display). Builds fuzz/ on its own with
# clang into build-fuzz/, seeds from the conformance set and the reader's regression files, and
# exits non-zero on a finding (saved under build-fuzz/findings/).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
seconds=${1:-60}
target=fuzz_bmp${2:-reader}
build=${ORVEX_FUZZ_BUILD_DIR:-$top/build-fuzz}

CC=clang CXX=clang++ cmake -S "$top/fuzz" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build "$build" --target "$target" >/dev/null

mkdir -p "$build/corpus-$target" "$build/findings"
display=()
[ -n "${DISPLAY:-}" ] || [ "$target" = fuzz_bmpreader ] || display=(xvfb-run -a -s "-screen 0 1024x768x24")
# Leak checks would only report VTK's and the OpenGL driver's own singletons.
ASAN_OPTIONS=detect_leaks=0:${ASAN_OPTIONS:-} \
"${display[@]}" "$build/$target" -max_total_time="$seconds" -max_len=65536 -timeout=20 -rss_limit_mb=4096 \
  -print_final_stats=1 -artifact_prefix="$build/findings/" \
  "$build/corpus-$target" "$top/tests/data/bmpsuite/g" "$top/tests/data/bmpsuite/q" "$top/tests/data/bmpsuite/b" \
  "$top/tests/data/reader-regressions"
