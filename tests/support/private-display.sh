#!/usr/bin/env bash
# Runs a program on an X display of its own: a private Xvfb of the size asked for, which picks a
# free display number itself, so that programs started side by side never share one or the
# keyboard focus. Stops the server after.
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

# Starts Xvfb and waits until it serves a client on the number it wrote. Two servers started at the
# same moment can both pick one number; the loser writes it and then ends ("server already
# running"), so a server counts only once it answers and is still running after.
start_server() {
  : >"$work/display"
  Xvfb -displayfd 3 -screen 0 "${size}x24" -nolisten tcp 3>"$work/display" 2>"$work/xvfb.log" &
  xvfb=$!
  for _ in $(seq 100); do
    grep -q '[0-9]' "$work/display" 2>/dev/null && break
    kill -0 "$xvfb" 2>/dev/null || return 1
    sleep 0.1
  done
  grep -q '[0-9]' "$work/display" || return 1
  export DISPLAY=":$(head -1 "$work/display")"
  for _ in $(seq 100); do
    kill -0 "$xvfb" 2>/dev/null || return 1
    if xprop -root >/dev/null 2>&1; then
      sleep 0.1
      kill -0 "$xvfb" 2>/dev/null
      return
    fi
    sleep 0.1
  done
  return 1
}

started=
for _ in 1 2 3 4 5; do
  if start_server; then
    started=yes
    break
  fi
  kill "$xvfb" 2>/dev/null && wait "$xvfb" 2>/dev/null || true
  xvfb=""
done
[ -n "$started" ] || fail "no Xvfb display could be started: $(tail -3 "$work/xvfb.log")"

status=0
"$@" || status=$?
exit "$status"
