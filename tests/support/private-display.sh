#!/usr/bin/env bash
# Runs a program on an X display of its own: a private Xvfb of the size asked for, which picks a
# free display number itself, so that programs started side by side never race for one or share
# the keyboard focus. Stops the server after.
# Usage: private-display.sh WIDTHxHEIGHT PROGRAM [ARGUMENT...]
set -euo pipefail
size=$1
shift
fail() { echo "private-display: $*" >&2; exit 1; }
command -v Xvfb >/dev/null || fail "Xvfb is not installed (scripts/install-deps.sh installs it)"

work=$(mktemp -d "${TMPDIR:-/tmp}/orvex-display.XXXXXX")
xvfb=""
stop() {
  [ -n "$xvfb" ] && kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null
  rm -rf "$work"
}
trap 'stop || true' EXIT
trap 'exit 143' TERM
trap 'exit 130' INT

# Xvfb writes its number once it accepts clients.
Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
xvfb=$!
for _ in $(seq 100); do
  grep -q '[0-9]' "$work/display" 2>/dev/null && break
  kill -0 "$xvfb" 2>/dev/null || fail "Xvfb ended at start: $(tail -3 "$work/xvfb.log")"
  sleep 0.1
done
grep -q '[0-9]' "$work/display" || fail "Xvfb gave no display within 10 s"
export DISPLAY=":$(head -1 "$work/display")"
# Started side by side with many others, a server has been seen to refuse the first client that
# came right after it wrote its number: wait until it answers one.
for _ in $(seq 100); do
  xprop -root >/dev/null 2>&1 && break
  kill -0 "$xvfb" 2>/dev/null || fail "Xvfb ended at start: $(tail -3 "$work/xvfb.log")"
  sleep 0.1
done
xprop -root >/dev/null 2>&1 || fail "Xvfb on $DISPLAY answered no client within 10 s: $(tail -3 "$work/xvfb.log")"

status=0
"$@" || status=$?
exit "$status"
