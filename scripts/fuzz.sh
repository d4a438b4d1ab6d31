#!/usr/bin/env bash
# Runs every fuzz target of a fuzz build for a set time each, starting from its
# seeds (fuzz/seeds/<name>, never written) and the corpus grown by earlier runs
# (<build>/corpus/<name>). A crash is saved under <build>/crashes/; then copy it
# into fuzz/seeds/<name>/ (it becomes a regression test of `make test`) and fix it.
#   scripts/fuzz.sh BUILD_DIR SECONDS [TARGET...]
# FUZZ_SEED=N fixes libFuzzer's random seed (the short CI runs use one, so they repeat).
set -uo pipefail
build=${1:?build folder}
seconds=${2:-60}
shift 2 || true
cd "$(dirname "$0")/.."
targets=("$@")
if [ ${#targets[@]} -eq 0 ]; then
  for d in fuzz/seeds/*/; do targets+=("$(basename "$d")"); done
fi
# Leaks inside system libraries (not the game's) are suppressed by library.
export LSAN_OPTIONS="suppressions=$PWD/scripts/lsan.supp:print_suppressions=0${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
failed=0
for t in "${targets[@]}"; do
  exe="$build/fuzz/fuzz_$t"
  [ -x "$exe" ] || { echo "fuzz: no target $exe"; failed=1; continue; }
  mkdir -p "$build/corpus/$t" "$build/crashes"
  echo "== fuzz_$t for ${seconds}s"
  if ! "$exe" -max_total_time="$seconds" ${FUZZ_SEED:+-seed="$FUZZ_SEED"} -print_final_stats=1 -artifact_prefix="$build/crashes/$t-" \
      "$build/corpus/$t" "fuzz/seeds/$t" 2>"$build/fuzz_$t.log"; then
    echo "fuzz_$t FAILED: see $build/fuzz_$t.log and $build/crashes/"
    failed=1
  fi
  grep -a -E "stat::number_of_executed_units|stat::average_exec_per_sec|cov: " "$build/fuzz_$t.log" | tail -3
done
exit $failed
