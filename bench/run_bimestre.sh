#!/usr/bin/env bash
# A whole SIAPC bimester (every checklist item, the journal included, sixth
# bimester) on demo municipalities of growing size, for the default entity
# and for group 2: the whole command's time and peak memory, then each
# writer's time, its share of the writers' total and the bare fetch of its
# own statements (the floor the database sets), with each process's peak.
#   bench/run_bimestre.sh [SCALES] [RUNS]      (default "10 30 100", 1 run)
# Demos are created once in ${BENCH_DEMO_DIR_PREFIX:-/tmp/ror-bench-demo-}SCALE
# and their December journal numbered first (the run refuses it otherwise).
# A writer that fails shows -1.
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
. "$here/bench/comum/demo.sh"
scales="${1:-10 30 100}"
runs="${2:-1}"
"$here/scripts/build.sh" --target ror-ar bench_siapc >/dev/null
ror="$here/build/ror-ar"
bench="$here/build/bench/siapc/bench_siapc"
items="$("$bench" itens | tr '\n' ' ')"
all="$(echo $items | tr ' ' ',')"
mem=$(mktemp)
statements=$(mktemp)
out=$(mktemp -d)
trap 'rm -rf "$mem" "$statements" "$out"' EXIT

for scale in $scales; do
  demo="${BENCH_DEMO_DIR_PREFIX:-/tmp/ror-bench-demo-}$scale"
  demo_nova "$ror" "$demo" "$scale" || true
  export KLAV_DIR="$demo"
  anterior="$(ls -d "$demo"/DEZEMBRO* | head -1)"
  for ug in 1 2; do "$ror" sequencia --mes 12 --entidade "$ug" >/dev/null; done

  for target in 1 g2; do
    if [ "$target" = 1 ]; then who=(--entidade 1); else who=(--grupo 2); fi
    echo "== scale $scale, ${who[*]}"
    for i in $(seq "$runs"); do
      rm -rf "${out:?}"/*
      status=0
      /usr/bin/time -f "%e %M" -o "$mem" "$ror" siapc --bimestre 6 "${who[@]}" --saida "$out" \
        --anterior "$anterior" --arquivos "$all" >/dev/null || status=$?
      read -r secs peak < <(tail -1 "$mem")
      printf "whole run: %s s, peak %s KB, exit %s, %s files\n" "$secs" "$peak" "$status" "$(ls "$out" | wc -l)"
    done
    for file in $items; do
      "$bench" list "$file" "$target" 6 "$statements" >/dev/null 2>&1 || true
      f=$(/usr/bin/time -f "%M" -o "$mem" "$bench" fetch "$file" "$target" 6 "$statements" 2>/dev/null || echo "-1 0"); fpeak=$(tail -1 "$mem")
      w=$(/usr/bin/time -f "%M" -o "$mem" "$bench" writer "$file" "$target" 6 2>/dev/null || echo "-1 0"); wpeak=$(tail -1 "$mem")
      echo "$file $w $f $wpeak $fpeak"
    done | awk '{ f[NR] = $1; w[NR] = $2; rows[NR] = $3; fe[NR] = $4; wp[NR] = $6; fp[NR] = $7; tot += $2 }
      END {
        printf "%-9s %10s %7s %10s %7s %9s %12s %12s\n", "file", "writer_ms", "share", "fetch_ms", "ratio", "lines", "writer_kb", "fetch_kb"
        for (i = 1; i <= NR; i++)
          printf "%-9s %10d %6.1f%% %10d %7.2f %9d %12d %12d\n", f[i], w[i], (tot ? 100 * w[i] / tot : 0), fe[i],
                 (fe[i] > 0 ? w[i] / fe[i] : 0), rows[i], wp[i], fp[i]
        printf "%-9s %10d\n", "total", tot
      }'
  done
done
