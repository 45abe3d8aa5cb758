#!/usr/bin/env bash
# Runs the test suite while the machine is kept busy, as on a laptop doing other things or a
# build machine shared with other builds: a test that waits for a time instead of an event, or
# that shares a name with another suite running at once, fails here. Run it before you push a
# change.
#
# Usage: scripts/charge.sh [options]
#   -b <build folder>  the build whose tests run (default build/test, the sanitizer build)
#   -n <runs>          how many times in a row (default 3); every run must pass
#   -j <jobs>          ctest jobs of each suite (default: as many as cores)
#   -c <clone>         the load is a second suite: that clone's build of the same name runs its
#                      tests at the same time, and must pass too
#   -l <processes>     the load is that many busy processes (default: twice the cores)
# The builds must exist (make test, or cmake as the Makefile does); they are brought up to date.
set -u

racine=$(cd "$(dirname "$0")/.." && pwd)
build=build/test
runs=3
jobs=$(nproc)
clone=""
charge=$((2 * $(nproc)))
while getopts "b:n:j:c:l:" o; do
  case $o in
    b) build=$OPTARG ;;
    n) runs=$OPTARG ;;
    j) jobs=$OPTARG ;;
    c) clone=$(cd "$OPTARG" && pwd) || exit 2 ;;
    l) charge=$OPTARG ;;
    *) sed -n '2,14p' "$0" >&2; exit 2 ;;
  esac
done

occupants=()
arrete() {
  local p
  for p in "${occupants[@]}"; do kill "$p" 2>/dev/null; done
  for p in "${occupants[@]}"; do wait "$p" 2>/dev/null; done
  occupants=()
}
trap arrete EXIT

# <source> <build>: brings the build up to date.
construit() {
  if [ ! -f "$1/$2/CMakeCache.txt" ]; then
    echo "charge.sh: no build in $1/$2 (make test, or cmake -S . -B $2 as the Makefile does)" >&2
    exit 2
  fi
  cmake --build "$1/$2" -j "$jobs" >/dev/null || { echo "charge.sh: $1/$2 does not build" >&2; exit 1; }
}

# <source> <build> <log>: the build's tests, with a temporary folder of their own as in make test.
suite() {
  local dossier="$1/$2"
  rm -rf "$dossier/tmp" && mkdir -p "$dossier/tmp"
  (cd "$dossier" && TMPDIR="$dossier/tmp" TEST_TMPDIR="$dossier/tmp" QT_QPA_PLATFORM=offscreen \
    ctest --output-on-failure -j "$jobs") >"$3" 2>&1
}

construit "$racine" "$build"
[ -n "$clone" ] && construit "$clone" "$build"
journaux=$(mktemp -d)
echec=0
for ((i = 1; i <= runs; i++)); do
  if [ -n "$clone" ]; then
    suite "$clone" "$build" "$journaux/clone-$i.log" &
    occupants+=($!)
  else
    for ((k = 0; k < charge; k++)); do
      (while :; do :; done) &
      occupants+=($!)
    done
  fi
  debut=$(date +%s)
  suite "$racine" "$build" "$journaux/suite-$i.log"
  code=$?
  duree=$(($(date +%s) - debut))
  codeClone=0
  if [ -n "$clone" ]; then
    wait "${occupants[0]}"
    codeClone=$?
    occupants=()
  else
    arrete
  fi
  echo "run $i: suite $( ((code == 0)) && echo passed || echo FAILED) in ${duree} s$(
    [ -n "$clone" ] && echo ", the clone's suite $( ((codeClone == 0)) && echo passed || echo FAILED)")"
  if ((code != 0)); then grep -E "^[0-9]+% tests|\(Failed\)|\(Timeout\)|\*\*\*" "$journaux/suite-$i.log" >&2; echec=1; fi
  if ((codeClone != 0)); then grep -E "^[0-9]+% tests|\(Failed\)|\(Timeout\)|\*\*\*" "$journaux/clone-$i.log" >&2; echec=1; fi
done
echo "logs: $journaux"
exit $echec
