#!/usr/bin/env bash
# Runs a program on a display of its own under a window manager, as a desktop session does: a
# private Xvfb of the size asked for, and openbox with the tests' configuration. Stops both after.
# Usage: desktop-session.sh WIDTHxHEIGHT PROGRAM [ARGUMENT...]
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
size=$1
shift
exec "$here/../support/private-display.sh" "$size" "$here/with-window-manager.sh" "$@"
