#!/usr/bin/env bash
# Start-up benchmark: for flat 24-bit bitmaps of about 1, 16 and 64 megapixels, measures the time
# from process start to the first frame on screen and the peak memory of `orvex FILE` and of a bare
# VTK pipeline of the same reader, and prints medians with the ratios orvex/bare. See bench/README.md.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)

if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1600x1200x24" "$0" "$@"
fi

build=${ORVEX_BUILD_DIR:-$top/build}
runs=${BENCH_RUNS:-5}
bitmaps=${BENCH_BITMAPS:-"1024x1024 4096x4096 8192x8192"}
colour=200,120,40
startup=$top/bench/startup

if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
targets=(orvex_bench_first_frame orvex_bench_bare_viewer)
# BENCH_ORVEX stands in another program for Orvex, e.g. to check the harness with a delayed one.
[ -n "${BENCH_ORVEX:-}" ] || targets+=(orvex)
cmake --build "$build" --target "${targets[@]}" >/dev/null
orvex=${BENCH_ORVEX:-$build/orvex}
bare=("$build/bench/startup/orvex_bench_bare_viewer")
[ -z "${BENCH_VIEW_SIZE:-}" ] || bare+=(--size "$BENCH_VIEW_SIZE")
poller=$build/bench/startup/orvex_bench_first_frame

load=$(cut -d' ' -f1-3 /proc/loadavg)
work=$(mktemp -d "${TMPDIR:-/tmp}/orvex-bench.XXXXXX")
trap 'rm -rf "$work"' EXIT

# Runs one program under the poller with a fresh private home, XDG directories and no session bus,
# so that no run sees another's settings, caches or single-instance socket.
# A failed run stops the benchmark: the poller has said why.
measure() {
  local root status=0
  root=$(mktemp -d "$work/run.XXXXXX")
  mkdir -m 0700 "$root/home" "$root/config" "$root/data" "$root/runtime"
  env -u XDG_CACHE_HOME HOME="$root/home" XDG_CONFIG_HOME="$root/config" XDG_DATA_HOME="$root/data" \
      XDG_RUNTIME_DIR="$root/runtime" DBUS_SESSION_BUS_ADDRESS="disabled:" \
      "$poller" --colour "$colour" -- "$@" || status=$?
  rm -rf "$root"
  return "$status"
}

for bitmap in $bitmaps; do
  python3 "$startup/make_bitmap.py" "$work/$bitmap.bmp" "${bitmap%x*}" "${bitmap#*x}" "$colour"
done

# Untimed first runs, so that no timed run pays for loading the libraries from disk.
first=${bitmaps%% *}
measure "$orvex" "$work/$first.bmp" >/dev/null
measure "${bare[@]}" "$work/$first.bmp" >/dev/null

for bitmap in $bitmaps; do
  for run in $(seq "$runs"); do
    # Alternating which goes first cancels out any effect of order.
    order=(orvex bare)
    [ $((run % 2)) -eq 1 ] || order=(bare orvex)
    for program in "${order[@]}"; do
      if [ "$program" = orvex ]; then
        result=$(measure "$orvex" "$work/$bitmap.bmp")
      else
        result=$(measure "${bare[@]}" "$work/$bitmap.bmp")
      fi
      echo "$program $bitmap $result" >>"$work/results"
      echo "$program $bitmap run $run/$runs: $result" >&2
    done
  done
done

echo "median of $runs runs; peak memory is VmHWM just before the program is ended; load average $load"
python3 "$startup/summarize.py" "$work/results"
