#!/usr/bin/env bash
# The revenue files (BAL_REC, RECEITA) against the long-form statements they
# replace, on a demo municipality: the writer's whole run against the bare
# execute-and-fetch of those statements (a correlated subquery per chart row
# and amount, eighteen auxiliary statements for RECEITA), both on the same
# database in the same run, with each process's peak memory.
#   bench/run_receita.sh [SCALE] [WRITER_RUNS] [FETCH_RUNS] [FILES]
#   (default scale 100, 3 writer runs, 1 fetch run, "BAL_REC RECEITA";
#   entity 1, 6th bimester)
# The demo is created once in ${BENCH_DEMO_DIR:-/tmp/ror-bench-demo-SCALE}.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
. "$here/bench/comum/demo.sh"
scale="${1:-100}"
wruns="${2:-3}"
fruns="${3:-1}"
files="${4:-BAL_REC RECEITA}"
build="${BUILD_DIR:-$here/build}"
bench="$build/bench/siapc/bench_siapc"
oraculo="$build/bench/siapc/oraculo_receita"
demo="${BENCH_DEMO_DIR:-/tmp/ror-bench-demo-$scale}"
demo_nova "$build/ror-ar" "$demo" "$scale" || true
export KLAV_DIR="$demo"
mem=$(mktemp)
statements=$(mktemp)
trap 'rm -f "$mem" "$statements"' EXIT
printf "%-8s %-7s %10s %10s %10s\n" file mode ms rows peak_kb
for file in $files; do
  "$oraculo" list "$file" 1 6 "$statements"
  for i in $(seq "$wruns"); do
    out=$(/usr/bin/time -f "%M" -o "$mem" "$bench" writer "$file" 1 6 2>/dev/null)
    printf "%-8s %-7s %10s %10s %10s\n" "$file" writer $out "$(cat "$mem")"
  done
  for i in $(seq "$fruns"); do
    out=$(/usr/bin/time -f "%M" -o "$mem" "$bench" fetch "$file" 1 6 "$statements" 2>/dev/null)
    printf "%-8s %-7s %10s %10s %10s\n" "$file" long $out "$(cat "$mem")"
  done
done
