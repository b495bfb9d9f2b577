# Sourced by the benchmark scripts.
#
# demo_nova ROR DIR SCALE: the demo municipality of SCALE in DIR, created the
# first time (a folder without its KLAV.INI is made anew), with its time and
# peak memory printed. Answers 0 when it was created now, 1 when it was there;
# a demo that cannot be created ends the script.
demo_nova() {
  local ror="$1" demo="$2" scale="$3"
  [ -f "$demo/KLAV.INI" ] && return 1
  rm -rf "$demo"
  /usr/bin/time -f "demo $scale created in %e s, peak %M KB" "$ror" demo --pasta "$demo" --escala "$scale" >/dev/null ||
    { echo "demo $scale could not be created in $demo" >&2; exit 1; }
}
