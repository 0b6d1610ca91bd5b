#!/usr/bin/env bash
# The test suite under AddressSanitizer and UndefinedBehaviorSanitizer, in a
# build tree of its own (build-asan). Not run by CI: an instrumented build
# and run of the whole suite takes several times CI's budget.
set -euo pipefail

usage() {
  cat <<'USAGE'
Usage: scripts/asan.sh [-R REGEX] [--root]
Builds build-asan with -fsanitize=address,undefined and runs the tests (all,
or those whose names match REGEX) under Xvfb when there is no display, as
scripts/test.sh does: run as root, as the user tltest, then a root pass for
the ...AsRoot tests and those the user's pass skipped. A sanitizer report, a
leak included, fails the test that caused it; the failed tests are listed at
the end, each with its sanitizer report's first line, and the script then
exits non-zero. Leaks inside outside libraries are suppressed in
scripts/lsan.supp.
  -R REGEX     run only the tests matching REGEX (as ctest -R)
  --root       run only the root-only tests (...AsRoot), as root
  -h, --help   this text
Environment: JOBS limits the parallel compiles and tests (default: all cores).
USAGE
}

pattern=""
root=0
while [ $# -gt 0 ]; do
  case "$1" in
    -h|--help) usage; exit 0 ;;
    -R) [ $# -ge 2 ] || { echo "asan.sh: -R needs a pattern" >&2; exit 2; }
        pattern="$2"; shift 2 ;;
    --root) root=1; shift ;;
    *) echo "asan.sh: unknown argument: $1" >&2; usage >&2; exit 2 ;;
  esac
done

if [ "$root" -eq 1 ] && [ "$(id -u)" -ne 0 ]; then
  echo "asan.sh: --root needs root" >&2; exit 2
fi
cd "$(dirname "$0")/.."
jobs="${JOBS:-$(nproc)}"
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
# Undefined behaviour stops the test like a memory fault does. The dynamic
# type check is left out of every target (see TL_SANITIZE in CMakeLists.txt).
# The instrumented test programs run several times slower: their time limit
# is four times the usual one.
cmake -S . -B build-asan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTL_SANITIZE=address,undefined -DCMAKE_CXX_FLAGS="-fno-sanitize-recover=all" \
  -DTL_BUILD_BENCH=OFF -DTL_BUILD_FUZZ=OFF -DTL_TEST_TIMEOUT_SCALE=4
cmake --build build-asan -j "$jobs"
cd build-asan
. ../scripts/suite-passes.sh
# Leaks are reported when a test program ends; those made inside outside
# libraries (GTK, fontconfig, Mesa...), which keep memory until the process
# ends, are suppressed, each with its reason.
export ASAN_OPTIONS="halt_on_error=1 detect_leaks=1 abort_on_error=0 exitcode=67"
export LSAN_OPTIONS="suppressions=$PWD/../scripts/lsan.supp print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1 halt_on_error=1"
args=(--output-on-failure -j "$jobs")
[ -n "$pattern" ] && args=(-R "$pattern" "${args[@]}")
mkdir -p Testing
log=Testing/Temporary/LastTest.log

# The failed tests of the pass just run, each with what stopped it: the
# first line of its sanitizer report (else the first line the sanitizer
# runtime printed, such as a refusal to start), else ctest's verdict (a
# time-out, a failed assertion).
failed=()
collect() {
  local console="$1" name why verdict
  if [ ! -s Testing/Temporary/LastTestsFailed.log ]; then
    failed+=("  (none recorded: ctest itself failed)")
    return
  fi
  while read -r name; do
    why=$(awk -v name="$name" '
      $2 == "Test:" { mine = ($3 == name) }
      mine && !report && /(ERROR: (AddressSanitizer|LeakSanitizer)|runtime error:|SUMMARY: UndefinedBehaviorSanitizer)/ { report = $0 }
      mine && !runtime && /^==[0-9]+==/ { runtime = $0 }
      mine && /^Test (Failed|Passed)/ { mine = 0 }
      END { line = report ? report : runtime; sub(/^.*==[0-9]+==/, "", line); print line }' "$log" 2>/dev/null)
    verdict=$(grep -F -- "- $name (" "$console" | tail -n 1 | sed 's/.*(\(.*\))$/\1/')
    failed+=("  $name (${verdict:-failed}): ${why:-no sanitizer report}")
  done < <(cut -d: -f2- Testing/Temporary/LastTestsFailed.log)
}

status=0
if [ "$root" -eq 1 ]; then
  console=Testing/asan-root.log
  rm -f Testing/Temporary/LastTestsFailed.log
  tl_xvfb ctest -R 'AsRoot$' "${args[@]}" --output-log "$console" || { status=$?; collect "$console"; }
else
  console=Testing/asan-console.log
  rm -f Testing/Temporary/LastTestsFailed.log
  tl_user_pass "$PWD/$console" "${args[@]}" || { status=$?; collect "$console"; }
  if [ "$(id -u)" -eq 0 ]; then
    root_tests="$(tl_root_tests "$console" "$pattern")"
    if [ -n "$root_tests" ]; then
      rm -f Testing/Temporary/LastTestsFailed.log
      tl_xvfb ctest -R "$root_tests" --output-on-failure -j "$jobs" --output-log Testing/asan-root.log \
        || { status=$?; collect Testing/asan-root.log; }
    fi
    # Back to the test user, who may run the script next.
    chown -R "$tl_test_user" .
  fi
fi
[ "$status" -eq 0 ] && exit 0
echo
echo "asan.sh: tests that failed (ctest exit status $status):"
printf '%s\n' "${failed[@]}"
exit 1
