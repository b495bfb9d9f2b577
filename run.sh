#!/usr/bin/env bash
# Installs what is missing, builds and starts the program. Arguments are
# passed to the program. Unless KLAV_DIR names a configuration folder, the
# program runs on the demo municipality in data/demo (created on first use).
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
"$here/scripts/deps.sh"
"$here/scripts/build.sh"
program="$here/build/ror-ar"

case "${1:-}" in
  demo|--help|-h|--version) exec "$program" "$@" ;;
esac

if [ -z "${KLAV_DIR:-}" ]; then
  demo="$here/data/demo"
  if [ ! -f "$demo/KLAV.INI" ]; then
    echo "Creating the demo municipality in $demo ..."
    rm -rf "$demo"
    "$program" demo --pasta "$demo"
  fi
  export KLAV_DIR="$demo"
fi
exec "$program" "$@"
