#!/usr/bin/env bash
# The whole suite under ThreadSanitizer, in a build tree of its own
# (build-tsan). Not run by CI: an instrumented build and run does not fit
# CI's time budget beside the normal run.
# JOBS limits the parallel compiles and tests (default: all cores).
set -euo pipefail

usage() {
  cat <<'USAGE'
Usage: scripts/tsan.sh [-R REGEX] [--root]
Builds build-tsan with ThreadSanitizer and runs the tests (all, or those
whose names match REGEX) under it, as scripts/test.sh does: run as root, as
the user tltest, then a root pass for the ...AsRoot tests and those the
user's pass skipped; exits non-zero when any failed.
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
    -R) [ $# -ge 2 ] || { echo "tsan.sh: -R needs a pattern" >&2; exit 2; }
        pattern="$2"; shift 2 ;;
    --root) root=1; shift ;;
    *) echo "tsan.sh: unknown argument: $1" >&2; usage >&2; exit 2 ;;
  esac
done
if [ "$root" -eq 1 ] && [ "$(id -u)" -ne 0 ]; then
  echo "tsan.sh: --root needs root" >&2; exit 2
fi
cd "$(dirname "$0")/.."
jobs="${JOBS:-$(nproc)}"
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTL_SANITIZE_THREAD=ON -DTL_BUILD_BENCH=OFF -DTL_BUILD_FUZZ=OFF -DTL_TEST_TIMEOUT_SCALE=4
cmake --build build-tsan -j "$jobs"
cd build-tsan
. ../scripts/suite-passes.sh
# A report fails the test that caused it. Libraries not built with
# ThreadSanitizer (GLib, the web engine, Mesa's software renderer) run
# threads of their own: accesses made in them are not judged
# (ignore_noninstrumented_modules), and the renderer's reports are suppressed.
export TSAN_OPTIONS="halt_on_error=1 exitcode=66 second_deadlock_stack=1 ignore_noninstrumented_modules=1 suppressions=$PWD/../scripts/tsan.supp"
args=(--output-on-failure -j "$jobs")
[ -n "$pattern" ] && args=(-R "$pattern" "${args[@]}")
mkdir -p Testing
# Every test, whatever an earlier one did (set -e would stop at the first
# failure); the status says whether any failed.
status=0
if [ "$root" -eq 1 ]; then
  tl_xvfb ctest -R 'AsRoot$' "${args[@]}" || status=$?
else
  console="$PWD/Testing/tsan-console.log"
  tl_user_pass "$console" "${args[@]}" || status=$?
  if [ "$(id -u)" -eq 0 ]; then
    root_tests="$(tl_root_tests "$console" "$pattern")"
    if [ -n "$root_tests" ]; then
      tl_xvfb ctest -R "$root_tests" --output-on-failure -j "$jobs" || status=$?
    fi
    # Back to the test user, who may run the script next.
    chown -R "$tl_test_user" .
  fi
fi
exit "$status"
