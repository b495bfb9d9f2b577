#!/usr/bin/env bash
# Whole-writer benchmark of the SIAPC files on a demo municipality: each
# writer's time against the bare fetch of its own statements (all of them
# for a writer that runs several), measured alternately in the same run,
# and the peak memory of each process.
#   bench/run_siapc.sh [SCALE] [RUNS] [FILES]
#   (default scale 100, 3 runs, every item that has a writer)
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
. "$here/bench/comum/demo.sh"
scale="${1:-100}"
runs="${2:-3}"
"$here/scripts/build.sh" --target ror-ar bench_siapc >/dev/null
bench="$here/build/bench/siapc/bench_siapc"
files="${3:-$("$bench" itens | tr '\n' ' ')}"
demo="${BENCH_DEMO_DIR:-/tmp/ror-bench-demo-$scale}"
if demo_nova "$here/build/ror-ar" "$demo" "$scale"; then
  du -sh "$demo"/ARQ*/*.FDB
fi
export KLAV_DIR="$demo"
result=$(mktemp)
mem=$(mktemp)
statements=$(mktemp)
trap 'rm -f "$mem" "$statements" "$result"' EXIT
# Rows: detail lines for the writer, rows fetched (all statements) for the fetch.
printf "%-9s %-7s %10s %10s %12s\n" file mode ms rows peak_kb
for file in $files; do
  # The statements the writer runs, collected once, then fetched bare.
  "$bench" list "$file" 1 6 "$statements" >/dev/null
  for i in $(seq "$runs"); do
    for mode in fetch writer; do
      if [ "$mode" = fetch ]; then args=("$statements"); else args=(); fi
      out=$(/usr/bin/time -f "%M" -o "$mem" "$bench" "$mode" "$file" 1 6 "${args[@]}")
      printf "%-9s %-7s %10s %10s %12s\n" "$file" "$mode" $out "$(cat "$mem")"
    done
  done
done | tee "$result"
echo
awk '{ k = $1 " " $2; ms[k] += $3; n[k]++; if ($5 > peak[k]) peak[k] = $5; seen[$1] = 1; order[++o] = $1 }
     END {
       printf "%-9s %10s %10s %7s %14s %14s\n", "file", "fetch_ms", "writer_ms", "ratio", "fetch_peak_kb", "writer_peak_kb"
       for (i = 1; i <= o; i++) {
         f = order[i]; if (done[f]++) continue
         fm = ms[f " fetch"] / n[f " fetch"]; wm = ms[f " writer"] / n[f " writer"]
         printf "%-9s %10.0f %10.0f %7.2f %14d %14d\n", f, fm, wm, (fm > 0 ? wm / fm : 0), peak[f " fetch"], peak[f " writer"]
       }
     }' "$result"
