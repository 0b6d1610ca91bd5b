#!/usr/bin/env bash
# The test suite under AddressSanitizer and UndefinedBehaviorSanitizer, in a
# build tree of its own (build-asan). Not run by CI: an instrumented build
# and run of the whole suite takes several times CI's budget.
set -euo pipefail

usage() {
  cat <<'USAGE'
Usage: scripts/asan.sh [-R REGEX] [--root]
Builds build-asan with -fsanitize=address,undefined and runs the tests (all
but the root-only ones, or those whose names match REGEX) under Xvfb when
there is no display. A sanitizer report, a leak included, fails the test
that caused it; the failed tests are listed at the end, each with its
sanitizer report's first line, and the script then exits non-zero. Leaks
inside outside libraries are suppressed in scripts/lsan.supp.
  -R REGEX     run only the tests matching REGEX (as ctest -R)
  --root       run only the root-only tests (...AsRoot); must run as root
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
# Leaks are reported when a test program ends; those made inside outside
# libraries (GTK, fontconfig, Mesa...), which keep memory until the process
# ends, are suppressed, each with its reason.
export ASAN_OPTIONS="halt_on_error=1 detect_leaks=1 abort_on_error=0 exitcode=67"
export LSAN_OPTIONS="suppressions=$PWD/../scripts/lsan.supp print_suppressions=0"
export UBSAN_OPTIONS="print_stacktrace=1 halt_on_error=1"
if [ "$root" -eq 1 ]; then
  args=(-R 'AsRoot$' --output-on-failure -j "$jobs")
else
  args=(-E 'AsRoot$' --output-on-failure -j "$jobs")
fi
if [ -n "$pattern" ]; then
  args=(-R "$pattern" "${args[@]}")
fi
run=(ctest "${args[@]}")
if [ -z "${DISPLAY:-}" ]; then
  run=(xvfb-run -a -s "-screen 0 1600x900x24 -noreset" "${run[@]}")
fi
log=Testing/Temporary/LastTest.log
console=Testing/asan-console.log
mkdir -p Testing
rm -f Testing/Temporary/LastTestsFailed.log
status=0
"${run[@]}" 2>&1 | tee "$console" || status=$?
[ "$status" -eq 0 ] && exit 0

# The failed tests, each with what stopped it: the first line of its
# sanitizer report, else ctest's verdict (a time-out, a failed assertion).
echo
echo "asan.sh: tests that failed (ctest exit status $status):"
if [ -s Testing/Temporary/LastTestsFailed.log ]; then
  cut -d: -f2- Testing/Temporary/LastTestsFailed.log | while read -r name; do
    why=$(awk -v name="$name" '
      $2 == "Test:" { mine = ($3 == name) }
      mine && /(ERROR: (AddressSanitizer|LeakSanitizer)|runtime error:|SUMMARY: UndefinedBehaviorSanitizer)/ { sub(/^.*==[0-9]+==/, ""); print; exit }
      mine && /^Test (Failed|Passed)/ { mine = 0 }' "$log" 2>/dev/null)
    verdict=$(grep -F -- "- $name (" "$console" | tail -n 1 | sed 's/.*(\(.*\))$/\1/')
    echo "  $name (${verdict:-failed}): ${why:-no sanitizer report}"
  done
else
  echo "  (none recorded: ctest itself failed)"
fi
exit 1
