#!/usr/bin/env bash
# Runs the tests of a sanitizer build (make test-asan: address and
# undefined-behaviour sanitizers) and fails on a failing test or on any
# sanitizer report, also one from a child process whose output a test keeps
# to itself (the executable run with a script): every report goes to a file
# of <build>/sanitizer/, and those files are printed at the end.
#   scripts/test-asan.sh BUILD_DIR [CTEST_ARGS...]
# What runs: every test but the 40 level replays (Levels/*, with the table
# they feed), far too slow under the sanitizers; level 1's scripts (a three-star
# win and a time-out, Level1Script.*) stand in for them.
# Leaks inside system libraries are suppressed by library (scripts/lsan.supp).
set -uo pipefail
build=${1:?build folder}
shift
root="$(cd "$(dirname "$0")/.." && pwd)"
reports="$(cd "$build" && pwd)/sanitizer"
rm -rf "$reports"
mkdir -p "$reports"
export ASAN_OPTIONS="log_path=$reports/asan:detect_leaks=1${ASAN_OPTIONS:+:$ASAN_OPTIONS}"
export LSAN_OPTIONS="suppressions=$root/scripts/lsan.supp:print_suppressions=0${LSAN_OPTIONS:+:$LSAN_OPTIONS}"
export UBSAN_OPTIONS="log_path=$reports/ubsan:print_stacktrace=1:halt_on_error=1${UBSAN_OPTIONS:+:$UBSAN_OPTIONS}"
(cd "$build" && ctest --output-on-failure --timeout 600 -E '^Levels/|^LevelTable' "$@")
status=$?
found=0
for f in "$reports"/*; do
  [ -e "$f" ] || continue
  found=$((found + 1))
  echo "== sanitizer report $f"
  cat "$f"
done
if [ $found -gt 0 ]; then
  echo "test-asan: $found sanitizer report(s) in $reports"
  exit 1
fi
[ $status -eq 0 ] && echo "test-asan: every test passed, no sanitizer report"
exit $status
