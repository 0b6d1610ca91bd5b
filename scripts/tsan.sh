#!/usr/bin/env bash
# The whole suite under ThreadSanitizer, in a build tree of its own
# (build-tsan). Not run by CI: an instrumented build and run does not fit
# CI's time budget beside the normal run.
# JOBS limits the parallel compiles and tests (default: all cores).
set -euo pipefail

usage() {
  cat <<'USAGE'
Usage: scripts/tsan.sh [--root]
Builds build-tsan with ThreadSanitizer and runs every test but the root-only
ones under it; exits non-zero when any failed.
  --root       run only the root-only tests (...AsRoot); must run as root
  -h, --help   this text
Environment: JOBS limits the parallel compiles and tests (default: all cores).
USAGE
}

only=(-E 'AsRoot$')
case "${1:-}" in
  -h|--help) usage; exit 0 ;;
  --root)
    [ "$(id -u)" -eq 0 ] || { echo "tsan.sh: --root needs root" >&2; exit 2; }
    only=(-R 'AsRoot$') ;;
  "") ;;
  *) echo "tsan.sh: unknown argument: $1" >&2; usage >&2; exit 2 ;;
esac
cd "$(dirname "$0")/.."
jobs="${JOBS:-$(nproc)}"
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTL_SANITIZE_THREAD=ON -DTL_BUILD_BENCH=OFF -DTL_BUILD_FUZZ=OFF -DTL_TEST_TIMEOUT_SCALE=4
cmake --build build-tsan -j "$jobs"
cd build-tsan
# A report fails the test that caused it. Libraries not built with
# ThreadSanitizer (GLib, the web engine, Mesa's software renderer) run
# threads of their own: accesses made in them are not judged
# (ignore_noninstrumented_modules), and the renderer's reports are suppressed.
export TSAN_OPTIONS="halt_on_error=1 exitcode=66 second_deadlock_stack=1 ignore_noninstrumented_modules=1 suppressions=$PWD/../scripts/tsan.supp"
run() {
  if [ -z "${DISPLAY:-}" ]; then
    xvfb-run -a -s "-screen 0 1600x900x24 -noreset" "$@"
  else
    "$@"
  fi
}
# Every test, whatever an earlier one did (set -e would stop at the first
# failure); the status says whether any failed.
status=0
run ctest "${only[@]}" --output-on-failure -j "$jobs" || status=$?
exit "$status"
