#!/usr/bin/env bash
# The check of a whole SIAPC bimester (every checklist item, the journal
# included, sixth bimester, default entity) and of a LICITACON year against
# the runs that wrote them, on a demo municipality: the whole command's time
# (its own final check included), then the check alone and the bare read of
# the same files, measured alternately in one process, with their ratios.
#   bench/run_verificacao.sh [SCALE] [RUNS]      (default scale 100, 3 runs)
# BENCH_DEMO_DIR names the demo folder (default /tmp/ror-bench-demo-SCALE).
set -euo pipefail
here="$(cd "$(dirname "$0")/.." && pwd)"
. "$here/bench/comum/demo.sh"
scale="${1:-100}"
runs="${2:-3}"
"$here/scripts/build.sh" --target ror-ar bench_siapc bench_licitacon bench_verificacao >/dev/null
ror="$here/build/ror-ar"
bench="$here/build/bench/verificacao/bench_verificacao"
demo="${BENCH_DEMO_DIR:-/tmp/ror-bench-demo-$scale}"
demo_nova "$ror" "$demo" "$scale" || true
export KLAV_DIR="$demo"
"$ror" sequencia --mes 12 --entidade 1 >/dev/null
anterior="$(ls -d "$demo"/DEZEMBRO* | head -1)"
all="$("$here/build/bench/siapc/bench_siapc" itens | tr '\n' ',' | sed 's/,$//')"
# Given by name, so the run marks nothing as sent in the demo's database.
all_lc="$("$here/build/bench/licitacon/bench_licitacon" itens | tr '\n' ',' | sed 's/,$//')"
ano="$(basename "$anterior" | sed 's/DEZEMBRO//')"
fim="31/12/$((ano + 1))"
mem=$(mktemp)
siapc=$(mktemp -d)
lc=$(mktemp -d)
trap 'rm -rf "$mem" "$siapc" "$lc"' EXIT

/usr/bin/time -f "%e %M" -o "$mem" "$ror" siapc --bimestre 6 --entidade 1 --saida "$siapc" \
  --anterior "$anterior" --arquivos "$all" >/dev/null || echo "siapc exit $?"
read -r secs peak < <(tail -1 "$mem")
echo "== scale $scale: SIAPC run $secs s (peak $peak KB), $(du -sh "$siapc" | cut -f1) written"
"$bench" "$siapc" "$runs" | awk -v run="$secs" '
  { printf "check %6d ms  read %6d ms  check/read %5.2f  check/run %6.4f  %d lines, %d findings\n",
           $1, $2, ($2 > 0 ? $1 / $2 : 0), $1 / (1000 * run), $3, $4 }'

/usr/bin/time -f "%e %M" -o "$mem" "$ror" licitacon --fim "$fim" --entidade 1 --saida "$lc" \
  --arquivos "$all_lc" >/dev/null || echo "licitacon exit $?"
read -r secs peak < <(tail -1 "$mem")
echo "== scale $scale: LICITACON run $secs s (peak $peak KB), $(du -sh "$lc" | cut -f1) written"
"$bench" "$lc" --licitacon "$runs" | awk -v run="$secs" '
  { printf "check %6d ms  read %6d ms  check/read %5.2f  check/run %6.4f  %d lines, %d findings\n",
           $1, $2, ($2 > 0 ? $1 / $2 : 0), $1 / (1000 * run), $3, $4 }'
