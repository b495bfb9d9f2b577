#!/usr/bin/env bash
# Whole-writer benchmark of the SIAPC files on a demo municipality:
# the writer's time against the bare fetch of its own statement, measured
# alternately in the same run, and the peak memory of each process.
#   bench/run_siapc.sh [SCALE] [RUNS]     (default scale 100, 3 runs)
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
scale="${1:-100}"
runs="${2:-3}"
"$here/scripts/build.sh" --target ror-ar bench_siapc >/dev/null
demo="${BENCH_DEMO_DIR:-/tmp/ror-bench-demo-$scale}"
if [ ! -f "$demo/KLAV.INI" ]; then
  rm -rf "$demo"
  /usr/bin/time -f "demo created in %e s, peak %M KB" "$here/build/ror-ar" demo --pasta "$demo" --escala "$scale" >/dev/null
  du -sh "$demo"/ARQ*/*.FDB
fi
export KLAV_DIR="$demo"
bench="$here/build/bench/siapc/bench_siapc"
printf "%-8s %10s %10s %12s\n" mode ms rows peak_kb
for i in $(seq "$runs"); do
  for mode in fetch writer; do
    out=$(/usr/bin/time -f "%M" -o /tmp/ror-bench-mem "$bench" "$mode" 1 6)
    printf "%-8s %10s %10s %12s\n" "$mode" $out "$(cat /tmp/ror-bench-mem)"
  done
done | tee /tmp/ror-bench-result
awk '$1=="fetch"{f+=$2;n++} $1=="writer"{w+=$2} END{printf "writer/fetch ratio: %.2f (mean of %d runs)\n", w/f, n}' /tmp/ror-bench-result
