#!/usr/bin/env bash
# Configures and builds into build/ (Release with debug info).
# ROR_WERROR=ON turns compiler warnings into errors (CI sets it).
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
cd "$here"
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DROR_WERROR="${ROR_WERROR:-OFF}" -DROR_SANITIZE="${ROR_SANITIZE:-OFF}" >/dev/null
cmake --build build -j"$(nproc)" "$@"
