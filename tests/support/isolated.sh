#!/usr/bin/env bash
# Runs one test program with a private home, XDG directories and no session bus, so that no test
# sees another's profile, desktop registration or single-instance socket.
set -euo pipefail
root=$(mktemp -d "${TMPDIR:-/tmp}/orvex-test.XXXXXX")
trap 'rm -rf "$root"' EXIT
mkdir -m 0700 -p "$root/home" "$root/config" "$root/data" "$root/runtime" "$root/cache"
export HOME="$root/home" XDG_CONFIG_HOME="$root/config" XDG_DATA_HOME="$root/data" \
       XDG_RUNTIME_DIR="$root/runtime" XDG_CACHE_HOME="$root/cache" \
       DBUS_SESSION_BUS_ADDRESS="disabled:" ORVEX_TEST_ROOT="$root"
# Failing GUI tests save screenshots here; the log names the files.
export ORVEX_TEST_ARTIFACTS="${ORVEX_TEST_ARTIFACTS:-$PWD/test-artifacts}"
mkdir -p "$ORVEX_TEST_ARTIFACTS"
cd "$root"
"$@"
