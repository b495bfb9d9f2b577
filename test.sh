#!/usr/bin/env bash
# Installs what is missing, builds and runs every test through CTest.
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
"$here/scripts/deps.sh"
"$here/scripts/build.sh"
cd "$here/build"
export QT_QPA_PLATFORM=offscreen
# The embedded engine's lock files in a folder of the tests' own: a process
# outside the tests that holds (or died holding) a lock in the machine-wide
# folder cannot make them wait.
export FIREBIRD_LOCK="$here/build/firebird-lock"
mkdir -p "$FIREBIRD_LOCK"
ctest --output-on-failure -j"$(nproc)" "$@"
