#!/usr/bin/env bash
# Fails when a C++ file of the repository differs from the layout .clang-format gives it, and
# shows how (res/ keeps its tables as they are written: its own .clang-format turns layout off).
set -euo pipefail
top=$(cd "$(dirname "$0")/.." && pwd)
cd "$top"
git ls-files -z '*.cpp' '*.h' | xargs -0 clang-format --dry-run -Werror
echo "the code is laid out as .clang-format says"
