#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test (under Xvfb when there
# is no display, for the drawing tests).
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/build.sh
cd build
jobs="$(nproc)"
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1600x900x24" ctest --output-on-failure -j "$jobs"
fi
exec ctest --output-on-failure -j "$jobs"
