#!/usr/bin/env bash
# Start-up benchmark: for flat 24-bit bitmaps of about 1, 16 and 64 megapixels, measures the time
# from process start to the first frame on screen and the peak memory of `orvex FILE`, of the same
# pipeline in the views' render host in a plain Qt main window (the baseline) and of the bare VTK
# pipeline without Qt (the floor), and prints medians, their spread and the ratios. See bench/README.md.
set -euo pipefail

if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1600x1200x24" "$0" "$@"
fi
source "$(dirname "$0")/common.sh"

bitmaps=${BENCH_BITMAPS:-"1024x1024 4096x4096 8192x8192"}
colour=200,120,40
startup=$top/bench/startup

targets=(orvex_bench_first_frame orvex_bench_qt_viewer orvex_bench_bare_viewer)
# BENCH_ORVEX stands in another program for Orvex, e.g. to check the harness with a delayed one.
[ -n "${BENCH_ORVEX:-}" ] || targets+=(orvex)
build_targets "${targets[@]}"
orvex=${BENCH_ORVEX:-$build/orvex}
size=()
[ -z "${BENCH_VIEW_SIZE:-}" ] || size=(--size "$BENCH_VIEW_SIZE")
qt=("$build/bench/startup/orvex_bench_qt_viewer" "${size[@]}")
bare=("$build/bench/startup/orvex_bench_bare_viewer" "${size[@]}")
poller=$build/bench/startup/orvex_bench_first_frame

load=$(load_average)
make_work_dir

# One program under the poller, in a private profile. A failed run stops the benchmark: the
# poller has said why.
measure() { in_private_profile "$poller" --colour "$colour" --wheel -- "$@"; }

for bitmap in $bitmaps; do
  python3 "$startup/make_bitmap.py" "$work/$bitmap.bmp" "${bitmap%x*}" "${bitmap#*x}" "$colour"
done

# Untimed first runs, so that no timed run pays for loading the libraries from disk.
first=${bitmaps%% *}
measure "$orvex" "$work/$first.bmp" >/dev/null
measure "${qt[@]}" "$work/$first.bmp" >/dev/null
measure "${bare[@]}" "$work/$first.bmp" >/dev/null

for bitmap in $bitmaps; do
  for run in $(seq "$runs"); do
    # Every other run in the reverse order: each program goes before each other one as often as
    # after it, which cancels out any effect of order.
    order=(orvex qt bare)
    [ $((run % 2)) -eq 1 ] || order=(bare qt orvex)
    for program in "${order[@]}"; do
      case $program in
        orvex) result=$(measure "$orvex" "$work/$bitmap.bmp") ;;
        qt) result=$(measure "${qt[@]}" "$work/$bitmap.bmp") ;;
        bare) result=$(measure "${bare[@]}" "$work/$bitmap.bmp") ;;
      esac
      echo "$program $bitmap $result" >>"$work/results"
      echo "$program $bitmap run $run/$runs: $result" >&2
    done
  done
done

# BENCH_RESULTS keeps the per-run lines for bench/suite.sh, which prints its own table.
if [ -n "${BENCH_RESULTS:-}" ]; then
  cat "$work/results" >>"$BENCH_RESULTS"
else
  echo "median of $runs runs (interquartile range in brackets); peak memory is VmHWM just before the program is ended"
  echo "load average $load before, $(load_average) after"
  python3 "$startup/summarize.py" "$work/results"
fi
