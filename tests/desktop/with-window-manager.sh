#!/usr/bin/env bash
# Runs a program under openbox, with the tests' configuration, on the display already set in
# DISPLAY. Stops the window manager after.
# Usage: with-window-manager.sh PROGRAM [ARGUMENT...]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
fail() { echo "desktop-session: $*" >&2; exit 1; }
command -v openbox >/dev/null || fail "openbox is not installed (scripts/install-deps.sh installs it)"

log=$(mktemp "${TMPDIR:-/tmp}/orvex-openbox.XXXXXX")
wm=""
stop() {
  [ -n "$wm" ] && kill "$wm" 2>/dev/null && wait "$wm" 2>/dev/null
  rm -f "$log"
}
trap 'stop || true' EXIT

openbox --sm-disable --config-file "$here/openbox-rc.xml" >"$log" 2>&1 &
wm=$!
# The window manager announces itself on the root window once it manages windows.
for _ in $(seq 100); do
  xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' && break
  kill -0 "$wm" 2>/dev/null || fail "openbox ended at start: $(tail -3 "$log")"
  sleep 0.1
done
xprop -root _NET_SUPPORTING_WM_CHECK 2>/dev/null | grep -q 'window id' ||
  fail "openbox did not manage the display within 10 s"

status=0
"$@" || status=$?
exit "$status"
