#!/usr/bin/env bash
# Print benchmark: the time to print a 16-megapixel bitmap to a PDF from the command line,
# `orvex --print-to OUT.pdf FILE.bmp`, side by side with ImageMagick's `convert FILE.bmp OUT.pdf`,
# and the ratio orvex/convert of the medians. See bench/README.md.
set -euo pipefail
top=$(cd "$(dirname "$0")/../.." && pwd)

if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1600x1200x24" "$0" "$@"
fi

build=${ORVEX_BUILD_DIR:-$top/build}
runs=${BENCH_RUNS:-5}
bitmap=${BENCH_BITMAP:-4096x4096}
convert=${BENCH_CONVERT:-$(command -v convert-im6.q16 || command -v convert)}

if [ ! -f "$build/build.ninja" ]; then
  cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
fi
cmake --build "$build" --target orvex >/dev/null
orvex=$build/orvex

work=$(mktemp -d "${TMPDIR:-/tmp}/orvex-bench-print.XXXXXX")
trap 'rm -rf "$work"' EXIT
python3 "$top/bench/startup/make_bitmap.py" "$work/in.bmp" "${bitmap%x*}" "${bitmap#*x}" 200,120,40

# Debian's ImageMagick policy refuses to write PDF. The peer gets a copy that allows it, mounted
# over the system's file in a mount namespace of its own: the machine's policy stays as it is.
system_policy=$("$convert" -list policy | sed -n 's/^Path: //p' | head -1)
sed '/pattern="PDF"/d' "$system_policy" >"$work/policy.xml"

now_ms() { echo $(($(date +%s%N) / 1000000)); }

# Each run starts with a fresh private home and profile, and must write a one-page PDF.
run_orvex() {
  local root=$work/orvex.$1
  mkdir -m 0700 -p "$root/home" "$root/config" "$root/data" "$root/runtime"
  local start end
  start=$(now_ms)
  HOME="$root/home" XDG_CONFIG_HOME="$root/config" XDG_DATA_HOME="$root/data" XDG_RUNTIME_DIR="$root/runtime" \
    DBUS_SESSION_BUS_ADDRESS="disabled:" "$orvex" --print-to "$work/orvex.pdf" "$work/in.bmp"
  end=$(now_ms)
  rm -rf "$root"
  echo $((end - start))
}

run_convert() {
  # The clock runs inside the namespace, from just before convert starts until it ends.
  unshare -m sh -c 'mount --bind "$1" "$2" && now() { echo $(($(date +%s%N) / 1000000)); } &&
                    start=$(now) && "$3" "$4" "$5" && echo $(($(now) - start))' \
    sh "$work/policy.xml" "$system_policy" "$convert" "$work/in.bmp" "$work/convert.pdf"
}

check_pdf() {
  pdfinfo "$1" | grep -q '^Pages: *1$' || { echo "$1: no one-page PDF was written" >&2; exit 1; }
  rm -f "$1"
}

# Untimed first runs, so that no timed run pays for loading the programs from disk.
run_orvex warm >/dev/null && check_pdf "$work/orvex.pdf"
run_convert >/dev/null && check_pdf "$work/convert.pdf"

load=$(cut -d' ' -f1-3 /proc/loadavg)
orvex_ms=()
convert_ms=()
for run in $(seq "$runs"); do
  # Alternating which goes first cancels out any effect of order.
  for program in $([ $((run % 2)) -eq 1 ] && echo "orvex convert" || echo "convert orvex"); do
    if [ "$program" = orvex ]; then
      ms=$(run_orvex "$run"); check_pdf "$work/orvex.pdf"; orvex_ms+=("$ms")
    else
      ms=$(run_convert); check_pdf "$work/convert.pdf"; convert_ms+=("$ms")
    fi
    echo "$program run $run/$runs: $ms ms" >&2
  done
done

median() { printf '%s\n' "$@" | sort -n | awk '{ v[NR] = $1 } END { print (NR % 2) ? v[(NR + 1) / 2] : (v[NR / 2] + v[NR / 2 + 1]) / 2 }'; }
om=$(median "${orvex_ms[@]}")
cm=$(median "${convert_ms[@]}")
# BENCH_RESULTS keeps the medians for bench/suite.sh, which prints its own table.
if [ -n "${BENCH_RESULTS:-}" ]; then
  echo "print orvex ms=$om" >>"$BENCH_RESULTS"
  echo "print convert ms=$cm" >>"$BENCH_RESULTS"
fi
echo "bitmap $bitmap, median of $runs runs, load average $load"
printf '%-28s %8s\n' "program" "ms"
printf '%-28s %8s\n' "orvex --print-to" "$om" "convert (ImageMagick)" "$cm"
awk -v o="$om" -v c="$cm" 'BEGIN { printf "ratio orvex/convert: %.2f\n", o / c }'
