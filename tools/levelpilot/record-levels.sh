#!/usr/bin/env bash
# Records the level scripts tests/scripts/levels/levelNN.txt with the debug
# build's levelpilot, several levels at a time, and prints what each
# recording got (`make levels`; LEVELS="3 10" records only those, JOBS sets
# how many run at once). The replay test test_levels plays them.
set -u
root=$(cd "$(dirname "$0")/../.." && pwd)
pilot=${PILOT:-$root/build/debug/tools/levelpilot/levelpilot}
out=$root/tests/scripts/levels
jobs=${JOBS:-8}
levels=${LEVELS:-$(seq 1 40)}
mkdir -p "$out"
logs=$(mktemp -d)
# Levels whose default drive wins without a star get a slower top speed.
printf '%s\n' $levels | xargs -P "$jobs" -I{} sh -c \
  'f=$(printf "level%02d.txt" {}); case {} in 30|39) x="--vmax 16" ;; *) x="" ;; esac;
   "$0" --level {} --seed 1 --max-seconds 2400 $x --out "$1/$f" 2> "$2/{}.err"' \
  "$pilot" "$out" "$logs"
status=0
for n in $levels; do
  line=$(grep -h "^levelpilot: level $n:" "$logs/$n.err" || echo "levelpilot: level $n: no result (see $logs/$n.err)")
  echo "$line"
  case "$line" in *" won with "*) ;; *) status=1 ;; esac
done
exit $status
