#!/usr/bin/env bash
# The whole performance suite in one run: every part side by side with its baseline, then one table
# of the medians, their ratios and the targets. See bench/README.md.
#   start-up with no file       orvex                      vs a minimal Qt main window
#   first frame, peak memory    orvex FILE (1, 16, 64 MP)  vs the bare VTK pipeline
#   one wheel-zoom frame        the same runs              vs the bare VTK pipeline
#   printing to PDF             orvex --print-to           vs ImageMagick's convert
#   20 documents opened         orvex --shell-open, one after another: time and memory of each
#   open into a running instance  the same opens            vs feh started cold, alternating
set -euo pipefail

if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1600x1200x24" "$0" "$@"
fi
source "$(dirname "$0")/common.sh"

# The colour of the empty workspace of Orvex's main window, which the minimal window paints too.
empty_colour=171,168,153
documents=${BENCH_DOCUMENTS:-20}

build_targets orvex orvex_bench_first_frame orvex_bench_bare_viewer orvex_bench_bare_main_window \
  orvex_bench_open_series
startup=$build/bench/startup
make_work_dir
results=$work/results
load_before=$(load_average)

empty_start() {
  local measure=("$startup/orvex_bench_first_frame" --colour "$empty_colour" --)
  in_private_profile "${measure[@]}" "$build/orvex" >/dev/null
  in_private_profile "${measure[@]}" "$startup/orvex_bench_bare_main_window" "$empty_colour" >/dev/null
  for run in $(seq "$runs"); do
    local order=(orvex bare)
    [ $((run % 2)) -eq 1 ] || order=(bare orvex)
    for program in "${order[@]}"; do
      local result
      if [ "$program" = orvex ]; then
        result=$(in_private_profile "${measure[@]}" "$build/orvex")
      else
        result=$(in_private_profile "${measure[@]}" "$startup/orvex_bench_bare_main_window" "$empty_colour")
      fi
      echo "empty $program $result" >>"$results"
      echo "empty start $program run $run/$runs: $result" >&2
    done
  done
}

# Each document is a flat 1-megapixel bitmap of its own colour, so that the poller can tell it
# from the one opened before. Beside each, feh starts cold on a bitmap of the same size.
document_series() {
  local cold_colour=240,60,200
  local series=()
  for number in $(seq "$documents"); do
    local colour="$((20 + number * 10)),180,$((230 - number * 8))"
    python3 "$top/bench/startup/make_bitmap.py" "$work/document$number.bmp" 1024 1024 "$colour"
    series+=("$work/document$number.bmp" "$colour")
  done
  python3 "$top/bench/startup/make_bitmap.py" "$work/cold.bmp" 1024 1024 "$cold_colour"
  in_private_profile "$startup/orvex_bench_open_series" --ready "$empty_colour" \
    --cold "$cold_colour" "feh -g 800x600 --scale-down $work/cold.bmp" -- "$build/orvex" "${series[@]}" |
    sed 's/^/series orvex /' >>"$results"
}

empty_start
BENCH_RESULTS=$results "$top/bench/run.sh"
BENCH_RESULTS=$results "$top/bench/print/print_vs_convert.sh" >/dev/null
document_series

echo "median of $runs runs a part; load average $load_before before, $(load_average) after"
python3 "$top/bench/suite_table.py" "$results"
