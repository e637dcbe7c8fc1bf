#!/usr/bin/env bash
# Builds the framework as a project of its own, warnings as errors, from a copy of framework/ and
# cmake/ with nothing of Orvex beside them: an include of the application's files, or a call into
# them, fails here. A second compile of the framework, unoptimised to keep it short.
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
work=$(mktemp -d "${TMPDIR:-/tmp}/framework-alone.XXXXXX")
trap 'rm -rf "$work"' EXIT
cp -r "$top/framework" "$top/cmake" "$work/"
cmake -S "$work/framework" -B "$work/build" -G Ninja -DORVEX_WERROR=ON >/dev/null
cmake --build "$work/build" -j"${ORVEX_JOBS:-$(nproc)}" >/dev/null
echo "the framework builds on its own"
