#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test (under Xvfb when there
# is no display, for the drawing tests). Benchmarks run first, one at a time
# and with their figures shown, so the parallel tests do not disturb them.
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/build.sh
cd build
jobs="$(nproc)"
run() {
  if [ -z "${DISPLAY:-}" ]; then
    xvfb-run -a -s "-screen 0 1600x900x24" "$@"
  else
    "$@"
  fi
}
run ctest -L bench --verbose
run ctest -LE bench --output-on-failure -j "$jobs"
