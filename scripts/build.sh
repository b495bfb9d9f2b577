#!/usr/bin/env bash
# Configures and builds into build/ (Release with debug info).
# ROR_WERROR=ON turns compiler warnings into errors (CI sets it).
# With ccache on the PATH, compilations go through it: a rebuild after a
# branch switch or a clean folder then costs little.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
cd "$here"
launcher=()
if command -v ccache >/dev/null 2>&1; then
  launcher=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
fi
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DROR_WERROR="${ROR_WERROR:-OFF}" -DROR_SANITIZE="${ROR_SANITIZE:-OFF}" "${launcher[@]}" >/dev/null
cmake --build build -j"$(nproc)" "$@"
