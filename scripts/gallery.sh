#!/usr/bin/env bash
# The gallery: opens every menu and submenu, context menu, drop-down list and dialog of Orvex,
# the print preview, a floating toolbar and a drag over the docking markers, in each of the nine
# looks, checks what a user sees at once (rows as tall as their text, texts inside their rows,
# popups and dialogs on the screen, dialogs on top), and keeps a picture of each.
#
#   scripts/gallery.sh [--out DIR] [--program PATH] [--jobs N]
#
# Each look runs on a private Xvfb display of its own, in a private profile. The pictures go to
# DIR/<look>/ (default build/gallery), with one contact sheet a look, DIR/<look>.png, and the
# walk's log beside them. Without --program it first builds the walk in build/. The status is 1
# when a check failed in any look.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
build=${ORVEX_BUILD_DIR:-$top/build}
out=$build/gallery
program=
jobs=$(nproc)
while [ $# -gt 0 ]; do
  case $1 in
    --out) out=$2; shift 2 ;;
    --program) program=$2; shift 2 ;;
    --jobs) jobs=$2; shift 2 ;;
    *) echo "usage: $0 [--out DIR] [--program PATH] [--jobs N]" >&2; exit 2 ;;
  esac
done
if [ -z "$program" ]; then
  [ -f "$build/build.ninja" ] || cmake -S "$top" -B "$build" -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build "$build" --target gallery_tests
  program=$build/tests/app/gallery_tests
fi
mkdir -p "$out"
out=$(cd "$out" && pwd)

# The looks as the walk names them: "EverythingAUserOpens.../Windows2000  # GetParam() = 210".
looks=$(QT_QPA_PLATFORM=offscreen "$program" --gtest_list_tests | sed -n 's|^  [A-Za-z]*/\([A-Za-z0-9]*\).*|\1|p')
[ -n "$looks" ] || { echo "gallery: $program lists no looks" >&2; exit 1; }

walk_look() {
  local look=$1 dir=$out/$1 session status=0
  rm -rf "$dir" "$out/$look.png"
  mkdir -p "$dir"
  # A display of its own, which picks a free number itself, so parallel walks never race.
  QT_QPA_PLATFORM=xcb ORVEX_GALLERY_DIR=$dir ORVEX_TEST_ARTIFACTS=$dir \
    "$top/tests/support/private-display.sh" 1600x1200 \
    "$top/tests/support/isolated.sh" "$program" --gtest_filter="*/$look" >"$out/$look.log" 2>&1 &
  session=$!
  echo "$session" >"$dir/session.pid"
  wait "$session" || status=1
  rm -f "$dir/session.pid"
  if compgen -G "$dir/*.png" >/dev/null; then
    montage -font DejaVu-Sans -label '%t' "$dir"/*.png -tile 6x -geometry 400x300+6+6 -pointsize 11 \
      -title "$look" "$out/$look.png" || status=1
  fi
  if [ $status -ne 0 ]; then
    echo "gallery: $look: checks failed, see $out/$look.log" >&2
    grep -a -A3 Failure "$out/$look.log" | head -40 >&2 || true
  fi
  return $status
}

pids=()
# Stopped from outside, every walk and its display stop too.
trap 'kill "${pids[@]}" $(cat "$out"/*/session.pid 2>/dev/null) 2>/dev/null; exit 1' INT TERM
for look in $looks; do
  while [ "$(jobs -rp | wc -l)" -ge "$jobs" ]; do sleep 0.2; done
  walk_look "$look" &
  pids+=($!)
done
status=0
for pid in "${pids[@]}"; do
  wait "$pid" || status=1
done
echo "gallery: pictures and contact sheets in $out"
exit $status
