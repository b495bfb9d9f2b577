#!/usr/bin/env bash
# End-to-end test of server mode: the headless SIAPC run through a Firebird
# server on 127.0.0.1 writes the same bytes as the embedded run, and a server
# stopped in the middle of a run ends it with exit 4, no partial file under a
# final name and every entity's locks as they were.
#
# Usage: tests/servidor/servidor.sh [path of ror-ar]   (default build/ror-ar)
#
# Installs firebird3.0-server when missing, without letting its service start.
# The server this test runs is its own: a private configuration folder
# (FIREBIRD), lock folder, security database and a free port, all in a
# temporary folder, running as the firebird user; the machine's own server
# configuration and security database are never touched. Everything it
# starts is stopped and its folder removed on the way out.
set -euo pipefail

here="$(cd "$(dirname "$0")" && pwd)"
repo="$(cd "$here/../.." && pwd)"
programa="$(realpath "${1:-$repo/build/ror-ar}")"
usuario=QVRKLAV8
senha=wotz
inicio=$SECONDS

etapa() { echo "[servidor] $*"; }
falha() {
  echo "[servidor] FALHOU: $*" >&2
  exit 1
}

[ -x "$programa" ] || falha "program not found or not executable: $programa (build it first)"
if [ "$(id -u)" -ne 0 ]; then
  # Installing the package and running the server as its own user need root.
  command -v sudo >/dev/null || falha "must run as root (or with sudo available)"
  exec sudo -E "$0" "$programa"
fi

trabalho="$(mktemp -d /tmp/ror-servidor.XXXXXX)"
chmod 755 "$trabalho"
pid_servidor=
politica_temporaria=

para_servidor() {
  [ -n "$pid_servidor" ] || return 0
  if kill -0 "$pid_servidor" 2>/dev/null; then
    kill -TERM "$pid_servidor" 2>/dev/null || true
    for _ in $(seq 1 100); do
      kill -0 "$pid_servidor" 2>/dev/null || break
      sleep 0.1
    done
    kill -KILL "$pid_servidor" 2>/dev/null || true
  fi
  wait "$pid_servidor" 2>/dev/null || true
  pid_servidor=
}

limpa() {
  local status=$?
  para_servidor
  [ -n "$politica_temporaria" ] && rm -f /usr/sbin/policy-rc.d
  if [ "$status" -ne 0 ] && [ -s "$trabalho/servidor.log" ]; then
    echo "[servidor] server output:" >&2
    tail -n 20 "$trabalho/servidor.log" >&2
  fi
  rm -rf "$trabalho"
  exit "$status"
}
trap limpa EXIT
trap 'exit 130' INT TERM

# --- the server package ----------------------------------------------------
if [ ! -x /usr/sbin/firebird ]; then
  etapa "installing firebird3.0-server"
  # Its postinst starts the service through invoke-rc.d; a policy that denies
  # every start keeps it stopped (Docker images usually ship one already).
  if [ ! -e /usr/sbin/policy-rc.d ]; then
    printf '#!/bin/sh\nexit 101\n' >/usr/sbin/policy-rc.d
    chmod 755 /usr/sbin/policy-rc.d
    politica_temporaria=1
  fi
  guarda_antes="$(pidof fbguard || true)"
  apt-get update -qq || falha "apt-get update failed"
  DEBIAN_FRONTEND=noninteractive apt-get install -y -qq --no-install-recommends firebird3.0-server \
    >"$trabalho/apt.log" 2>&1 || { tail -n 20 "$trabalho/apt.log" >&2; falha "could not install firebird3.0-server"; }
  if [ -n "$politica_temporaria" ]; then
    rm -f /usr/sbin/policy-rc.d
    politica_temporaria=
  fi
  # Should the service have started anyway, it is stopped: the package stays,
  # its service does not run.
  if [ -z "$guarda_antes" ] && pidof fbguard >/dev/null; then
    service firebird3.0 stop >/dev/null 2>&1 || true
  fi
fi
[ -x /usr/sbin/firebird ] || falha "/usr/sbin/firebird missing after installing firebird3.0-server"
id firebird >/dev/null 2>&1 || falha "the firebird user does not exist (the package should have created it)"
command -v isql-fb >/dev/null || falha "isql-fb missing (package firebird3.0-utils)"
sql_seguranca=/usr/share/firebird/3.0/security.sql
[ -f "$sql_seguranca" ] || falha "$sql_seguranca missing (package firebird3.0-server)"
intl="$(dpkg -L firebird3.0-server-core | grep '/intl/libfbintl.so$' | head -n 1)"
[ -n "$intl" ] || falha "libfbintl.so not found in firebird3.0-server-core"
raiz_sistema="$(dirname "$(dirname "$intl")")"

# --- a private server configuration -----------------------------------------
# A port nobody listens on, so that a server already running here is left alone.
porta=
for p in $(seq 30550 30650); do
  if ! (exec 3<>"/dev/tcp/127.0.0.1/$p") 2>/dev/null; then
    porta=$p
    break
  fi
done
[ -n "$porta" ] || falha "no free port between 30550 and 30650"

fb="$trabalho/fb"
mkdir -p "$fb/intl" "$trabalho/trava"
ln -s "$raiz_sistema/firebird.msg" "$fb/firebird.msg"
ln -s "$raiz_sistema/plugins.conf" "$fb/plugins.conf"
# The character sets' module is looked for under the configuration folder and
# is not accepted through a symbolic link: a copy is.
cp "$intl" "$fb/intl/"
cp "$(dirname "$intl")/fbintl.conf" "$fb/intl/"
cat >"$fb/firebird.conf" <<EOF
RemoteBindAddress = 127.0.0.1
RemoteServicePort = $porta
SecurityDatabase = $fb/security3.fdb
EOF
: >"$fb/databases.conf"

# Every isql-fb call runs with the private configuration and lock folder.
isql() { FIREBIRD="$fb" FIREBIRD_LOCK="$trabalho/trava" isql-fb -q "$@"; }

etapa "creating the security database and the user $usuario"
echo "create database '$fb/security3.fdb';" | isql >"$trabalho/isql.log" 2>&1 ||
  falha "could not create the security database: $(cat "$trabalho/isql.log")"
isql -user SYSDBA -i "$sql_seguranca" "$fb/security3.fdb" >"$trabalho/isql.log" 2>&1 ||
  falha "could not fill the security database: $(cat "$trabalho/isql.log")"
echo "create user $usuario password '$senha';" | isql -user SYSDBA "$fb/security3.fdb" >"$trabalho/isql.log" 2>&1 ||
  falha "could not create the user $usuario: $(cat "$trabalho/isql.log")"

# --- the demo municipality ---------------------------------------------------
etapa "creating the demo municipality (scale 1)"
demo="$trabalho/demo"
"$programa" demo --pasta "$demo" >"$trabalho/demo.log" 2>&1 || { cat "$trabalho/demo.log" >&2; falha "ror-ar demo failed"; }
banco_demo="$demo/ARQ2017/KLAV2017.FDB"
# Known locks on every entity, so that a lost one shows: the demo leaves the
# journal's lock empty.
echo "update TABEMPRESA set TRAVADIARIO = '2017-06-30'; commit;" | isql -user "$usuario" "$banco_demo" >"$trabalho/isql.log" 2>&1 ||
  falha "could not set the entities' locks: $(cat "$trabalho/isql.log")"
travas() {
  echo "select EMPRESA, TRAVA, TRAVADIARIO from TABEMPRESA order by EMPRESA;" |
    isql -user "$usuario" "$1" 2>&1
}
travas_antes="$(travas "$banco_demo")"
grep -q 2017-06-30 <<<"$travas_antes" || falha "could not read the entities' locks: $travas_antes"

# Two copies the server opens (owned by its user): one for the comparison, one
# for the run stopped half-way. Both start from the demo as it is now.
for copia in comparacao interrupcao; do
  mkdir -p "$trabalho/$copia"
  cp -a "$demo/ARQ2016" "$demo/ARQ2017" "$trabalho/$copia/"
done
chown -R firebird:firebird "$fb" "$trabalho/trava" "$trabalho/comparacao" "$trabalho/interrupcao"

klav_servidor() {
  mkdir -p "$1"
  printf '[KLAV]\r\nAno=2017\r\nSO_Servidor=LINUX\r\nServidor=127.0.0.1/%s\r\nCaminho_Base_Dados=%s/\r\nDiretorio_Servidor=%s/\r\n' \
    "$porta" "$2" "$demo" >"$1/KLAV.INI"
}

# --- the server --------------------------------------------------------------
inicia_servidor() {
  FIREBIRD="$fb" FIREBIRD_LOCK="$trabalho/trava" \
    setpriv --reuid=firebird --regid=firebird --init-groups /usr/sbin/firebird >>"$trabalho/servidor.log" 2>&1 &
  pid_servidor=$!
  for _ in $(seq 1 100); do
    kill -0 "$pid_servidor" 2>/dev/null || falha "the server ended at start-up"
    (exec 3<>"/dev/tcp/127.0.0.1/$porta") 2>/dev/null && return 0
    sleep 0.1
  done
  falha "the server did not listen on 127.0.0.1:$porta within 10 s"
}
etapa "starting the server on 127.0.0.1:$porta as user firebird"
inicia_servidor
# Only the loopback address: nothing on the machine's other addresses.
if command -v ss >/dev/null; then
  escuta="$(ss -ltnH "sport = :$porta" | awk '{print $4}')"
  [ "$escuta" = "127.0.0.1:$porta" ] || falha "the server listens on '$escuta', not only on 127.0.0.1:$porta"
fi

# Last December's files, which the demo command writes beside its databases.
anterior="$demo/DEZEMBRO2016"
[ -d "$anterior" ] || falha "the demo wrote no folder of last December's files ($anterior)"
executa() {  # executa <KLAV_DIR> <output folder> <log>
  mkdir -p "$2"
  KLAV_DIR="$1" timeout 300 "$programa" siapc --bimestre 6 --entidade 1 --saida "$2" --anterior "$anterior" >"$3" 2>&1
}

# --- the same run embedded and through the server ----------------------------
etapa "embedded run"
status_embutido=0
executa "$demo" "$trabalho/saida-embutido" "$trabalho/embutido.log" || status_embutido=$?
[ "$status_embutido" -le 1 ] || { cat "$trabalho/embutido.log" >&2; falha "embedded run ended with exit $status_embutido"; }
[ -n "$(ls -A "$trabalho/saida-embutido")" ] || falha "embedded run wrote no file"

etapa "run through the server"
klav_servidor "$trabalho/klav-comparacao" "$trabalho/comparacao"
status_servidor=0
executa "$trabalho/klav-comparacao" "$trabalho/saida-servidor" "$trabalho/servidor-run.log" || status_servidor=$?
[ "$status_servidor" -eq "$status_embutido" ] || {
  cat "$trabalho/servidor-run.log" >&2
  falha "run through the server ended with exit $status_servidor, the embedded one with $status_embutido"
}
diff -r "$trabalho/saida-embutido" "$trabalho/saida-servidor" >"$trabalho/diff.log" 2>&1 || {
  head -n 20 "$trabalho/diff.log" >&2
  falha "files written through the server differ from the embedded run's"
}
etapa "same $(ls "$trabalho/saida-servidor" | wc -l) files, byte for byte"

# --- the server stopped half-way ---------------------------------------------
etapa "run stopped half-way by the server going down"
klav_servidor "$trabalho/klav-interrupcao" "$trabalho/interrupcao"
saida="$trabalho/saida-interrompida"
mkdir -p "$saida"
KLAV_DIR="$trabalho/klav-interrupcao" timeout 300 "$programa" siapc --bimestre 6 --entidade 1 --saida "$saida" \
  --anterior "$anterior" >"$trabalho/interrompida.log" 2>&1 &
pid_execucao=$!
# Once the first file is complete the run is past its maintenance step and in
# the middle of its files: the server goes down there.
for _ in $(seq 1 1200); do
  grep -q ': Gerado com Sucesso\|: Nenhuma Informação\|: Dados incorretos' "$trabalho/interrompida.log" 2>/dev/null && break
  kill -0 "$pid_execucao" 2>/dev/null || break
  sleep 0.05
done
kill -0 "$pid_execucao" 2>/dev/null ||
  { cat "$trabalho/interrompida.log" >&2; falha "the run ended before the server could be stopped"; }
# Killed outright: asked to end (SIGTERM), the server may wait for the
# running request and let the run finish first.
kill -KILL "$pid_servidor"
wait "$pid_servidor" 2>/dev/null || true
pid_servidor=
status_interrompida=0
wait "$pid_execucao" || status_interrompida=$?
[ "$status_interrompida" -eq 4 ] || {
  cat "$trabalho/interrompida.log" >&2
  falha "run with the server stopped ended with exit $status_interrompida, expected 4"
}
# Whatever is in the output folder is a complete file: the same bytes the
# embedded run wrote under that name, and nothing else (no temporary file).
for f in "$saida"/* "$saida"/.[!.]*; do
  [ -e "$f" ] || continue
  nome="$(basename "$f")"
  [ -f "$trabalho/saida-embutido/$nome" ] || falha "unexpected file left in the output folder: $nome"
  cmp -s "$f" "$trabalho/saida-embutido/$nome" || falha "partial file left under its final name: $nome"
done
etapa "exit 4 ($(tail -n 1 "$trabalho/interrompida.log"))"
etapa "$(ls "$saida" | wc -l) complete file(s) kept, no partial one"

travas_depois="$(travas "$trabalho/interrupcao/ARQ2017/KLAV2017.FDB")"
[ "$travas_depois" = "$travas_antes" ] || {
  echo "before:$travas_antes" >&2
  echo "after:$travas_depois" >&2
  falha "the entities' locks (TABEMPRESA.TRAVA/TRAVADIARIO) changed"
}
etapa "entity locks intact"
etapa "passed in $((SECONDS - inicio)) s"
