#!/usr/bin/env bash
# Builds the libFuzzer targets (clang, build-fuzz/) and runs each for SECONDS
# (default 60), one after another, on a copy of its seed corpus: the committed
# corpus never grows. Prints per target the inputs executed and whether it
# crashed; a crashing input is kept under build-fuzz/fuzz-artefatos/. Exits
# non-zero when any target crashed, hung or tripped a sanitizer.
set -euo pipefail

segundos="${1:-60}"
raiz="$(cd "$(dirname "$0")/../.." && pwd)"
build="$raiz/build-fuzz"
alvos=(fuzz_arquivo_anterior fuzz_brub_ant fuzz_bver_ant fuzz_receita_anterior)
# Longest input per target: a few lines of the widest layout it reads (the
# three December files of BRUB_ANT together need the most).
declare -A max_len=([fuzz_arquivo_anterior]=4096 [fuzz_brub_ant]=8192 [fuzz_bver_ant]=2048 [fuzz_receita_anterior]=4096)

export CCACHE_BASEDIR="${CCACHE_BASEDIR:-$(dirname "$raiz")}"
lancador=()
command -v ccache >/dev/null && lancador=(-DCMAKE_CXX_COMPILER_LAUNCHER=ccache)
CC=clang CXX=clang++ cmake -S "$raiz" -B "$build" -DROR_FUZZ=ON -DROR_BUILD_TESTS=OFF -DROR_BUILD_BENCH=OFF \
  -DROR_WERROR=ON -DCMAKE_BUILD_TYPE=RelWithDebInfo "${lancador[@]}" >/dev/null
cmake --build "$build" --target "${alvos[@]}" -j2 >/dev/null

trabalho="$build/fuzz-execucao"
artefatos="$build/fuzz-artefatos"
mkdir -p "$artefatos"
falhou=0
for alvo in "${alvos[@]}"; do
  rm -rf "$trabalho/$alvo"
  mkdir -p "$trabalho/$alvo"
  cp "$raiz/tests/fuzz/corpus/$alvo/"* "$trabalho/$alvo/"
  registro="$trabalho/$alvo.log"
  status=0
  "$build/tests/fuzz/$alvo" "$trabalho/$alvo" -max_total_time="$segundos" -max_len="${max_len[$alvo]}" \
    -timeout=10 -print_final_stats=1 -artifact_prefix="$artefatos/$alvo-" >"$registro" 2>&1 || status=$?
  execucoes="$(sed -n 's/^stat::number_of_executed_units: *//p' "$registro" | tail -1)"
  if [[ -z "$execucoes" ]]; then
    execucoes="$(grep -Eo '^#[0-9]+' "$registro" | tail -1 | tr -d '#')"
  fi
  if [[ $status -eq 0 ]]; then
    resultado="sem falhas"
  else
    resultado="FALHOU (saída $status; veja $registro e $artefatos)"
    falhou=1
  fi
  printf '%-24s %12s execuções  %s\n' "$alvo" "${execucoes:-?}" "$resultado"
done
exit $falhou
