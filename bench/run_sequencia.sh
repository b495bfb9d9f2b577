#!/usr/bin/env bash
# Journal numbering of the largest month of a demo municipality: the
# numbering (NumeracaoContabil) against two baselines measured alternately in
# the same run, the bare fetch of the month's lines and one UPDATE per group,
# with the peak memory of each process. The demo's December is unnumbered, so
# the month is numbered for real on every run (each run gives the same numbers).
#   bench/run_sequencia.sh [SCALE] [RUNS]     (default scale 100, 3 runs)
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
. "$here/bench/comum/demo.sh"
scale="${1:-100}"
runs="${2:-3}"
"$here/scripts/build.sh" --target ror-ar bench_sequencia >/dev/null
bench="$here/build/bench/sequencia/bench_sequencia"
demo="${BENCH_DEMO_DIR:-/tmp/seq-bench-$scale}"
if demo_nova "$here/build/ror-ar" "$demo" "$scale"; then
  du -sh "$demo"/ARQ*/*.FDB
fi
export KLAV_DIR="$demo"
read -r ug mes < <("$bench" maior)
echo "entity $ug, month $mes"
result=$(mktemp)
mem=$(mktemp)
trap 'rm -f "$mem" "$result"' EXIT
printf "%-8s %10s %10s %12s\n" mode ms lines peak_kb
for i in $(seq "$runs"); do
  for mode in leitura grupos numera; do
    out=$(/usr/bin/time -f "%M" -o "$mem" "$bench" "$mode" "$ug" "$mes")
    printf "%-8s %10s %10s %12s\n" "$mode" $out "$(cat "$mem")"
  done
done | tee "$result"
echo
awk '{ ms[$1] += $2; n[$1]++; if ($4 > peak[$1]) peak[$1] = $4 }
     END {
       printf "%-8s %10s %12s %16s\n", "mode", "mean_ms", "peak_kb", "ratio_to_fetch"
       for (m in ms) printf "%-8s %10.0f %12d %16.2f\n", m, ms[m] / n[m], peak[m], (ms[m] / n[m]) / (ms["leitura"] / n["leitura"])
     }' "$result"
