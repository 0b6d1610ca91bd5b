#!/usr/bin/env bash
# The device, data pipeline, application, backend and program suites and the
# recording reader under ThreadSanitizer, in a build tree of their own
# (build-tsan). Not run by CI:
# an instrumented build and run of these suites does not fit CI's time budget
# beside the normal run.
# JOBS limits the parallel compiles and tests (default: all cores).
set -euo pipefail

usage() {
  cat <<'USAGE'
Usage: scripts/tsan.sh
Builds build-tsan with ThreadSanitizer and runs the threaded suites under it.
  -h, --help   this text
Environment: JOBS limits the parallel compiles and tests (default: all cores).
USAGE
}

case "${1:-}" in
  -h|--help) usage; exit 0 ;;
  "") ;;
  *) echo "tsan.sh: unknown argument: $1" >&2; usage >&2; exit 2 ;;
esac
cd "$(dirname "$0")/.."
jobs="${JOBS:-$(nproc)}"
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
cmake -S . -B build-tsan -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
  -DTL_SANITIZE_THREAD=ON -DTL_BUILD_BENCH=OFF -DTL_BUILD_FUZZ=OFF
cmake --build build-tsan -j "$jobs"
cd build-tsan
# A report fails the test that caused it. Mesa's software renderer (which the
# backend and program suites draw with under Xvfb) runs threads of its own
# that are not built with ThreadSanitizer: its reports are suppressed.
export TSAN_OPTIONS="halt_on_error=1 exitcode=66 second_deadlock_stack=1 suppressions=$PWD/../scripts/tsan.supp"
run() {
  if [ -z "${DISPLAY:-}" ]; then
    xvfb-run -a -s "-screen 0 1600x900x24 -noreset" "$@"
  else
    "$@"
  fi
}
run ctest -R '^(device|app|backend)\.' -E 'AsRoot$' --output-on-failure -j "$jobs"
# Two emulated devices collecting magnetometer points while the frame thread fits.
run ctest -R '^widgets_calibration\.MagCalTwoDevices\.' --output-on-failure
# The recording reader frames and handles a large file on several threads.
run ctest -R '^recording\.GeneratedRecordings\.' --output-on-failure
