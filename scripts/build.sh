#!/usr/bin/env bash
# Configures and builds into build/ (Release with debug info).
# ROR_WERROR=ON turns compiler warnings into errors (CI sets it).
# With ccache on the PATH, compilations go through it: a rebuild after a
# branch switch or a clean folder then costs little.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
cd "$here"
# Options not given keep what the build folder already has (a benchmark run
# does not turn a warnings-as-errors folder into another configuration).
opcoes=()
if command -v ccache >/dev/null 2>&1; then
  opcoes+=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
[ -n "${ROR_WERROR:-}" ] && opcoes+=(-DROR_WERROR="$ROR_WERROR")
[ -n "${ROR_SANITIZE:-}" ] && opcoes+=(-DROR_SANITIZE="$ROR_SANITIZE")
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo "${opcoes[@]}" >/dev/null
cmake --build build -j"$(nproc)" "$@"
