#!/usr/bin/env bash
# Runs a program on a display of its own under a window manager, as a desktop session does: a
# private Xvfb of the size asked for, and openbox with the tests' configuration. Stops both after.
# Usage: desktop-session.sh WIDTHxHEIGHT PROGRAM [ARGUMENT...]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
size=$1
shift
fail() { echo "desktop-session: $*" >&2; exit 1; }
command -v Xvfb >/dev/null || fail "Xvfb is not installed (scripts/install-deps.sh installs it)"
command -v openbox >/dev/null || fail "openbox is not installed (scripts/install-deps.sh installs it)"

work=$(mktemp -d "${TMPDIR:-/tmp}/orvex-desktop.XXXXXX")
xvfb=""
wm=""
stop() {
  [ -n "$wm" ] && kill "$wm" 2>/dev/null && wait "$wm" 2>/dev/null
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null
  rm -rf "$work"
}
trap 'stop || true' EXIT

# Xvfb picks a free display and writes its number once it accepts clients.
Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
for _ in $(seq 100); do
  grep -q '[0-9]' "$work/display" 2>/dev/null && break
  kill -0 "$xvfb" 2>/dev/null || fail "Xvfb ended at start: $(tail -3 "$work/xvfb.log")"
  sleep 0.1
done
grep -q '[0-9]' "$work/display" || fail "Xvfb gave no display within 10 s"
export DISPLAY=":$(head -1 "$work/display")"

openbox --sm-disable --config-file "$here/openbox-rc.xml" >"$work/openbox.log" 2>&1 &
wm=$!
# The window manager announces itself on the root window once it manages windows.
for _ in $(seq 100); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  kill -0 "$wm" 2>/dev/null || fail "openbox ended at start: $(tail -3 "$work/openbox.log")"
  sleep 0.1
done
xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' ||
  fail "openbox did not manage the display within 10 s"

status=0
"$@" || status=$?
exit "$status"
