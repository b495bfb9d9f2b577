#!/usr/bin/env bash
# Configures and builds into build/ (Release with debug info) with Ninja.
# ROR_WERROR=ON turns compiler warnings into errors (CI sets it).
# With ccache on the PATH, compilations go through it: a rebuild after a
# branch switch or a clean folder then costs little.
# Arguments go to the build tool's step (e.g. --target test_siapc).
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
cd "$here"
# Options not given keep what the build folder already has (a benchmark run
# does not turn a warnings-as-errors folder into another configuration).
opcoes=()
if command -v ccache >/dev/null 2>&1; then
  opcoes+=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
  # Precompiled headers are cached only when ccache may ignore their time
  # stamps; the header's contents are still part of every key.
  export CCACHE_SLOPPINESS="${CCACHE_SLOPPINESS:-pch_defines,time_macros,include_file_mtime,include_file_ctime}"
fi
[ -n "${ROR_WERROR:-}" ] && opcoes+=(-DROR_WERROR="$ROR_WERROR")
[ -n "${ROR_SANITIZE:-}" ] && opcoes+=(-DROR_SANITIZE="$ROR_SANITIZE")
[ -n "${ROR_DEBUG_INFO:-}" ] && opcoes+=(-DROR_DEBUG_INFO="$ROR_DEBUG_INFO")
# A build folder made by another generator (the Makefiles of older checkouts)
# is configured anew; its compiled objects are lost, ccache keeps them.
if [ -f build/CMakeCache.txt ] && ! grep -q '^CMAKE_GENERATOR:INTERNAL=Ninja$' build/CMakeCache.txt; then
  echo "build/ was made by another generator: configuring it anew for Ninja"
  rm -rf build/CMakeCache.txt build/CMakeFiles
fi
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo "${opcoes[@]}" >/dev/null
cmake --build build -j"$(nproc)" "$@"
