#!/usr/bin/env bash
# Installs what is missing, builds, and starts Tesselink (under Xvfb when
# there is no display).
set -euo pipefail
cd "$(dirname "$0")/.."
./scripts/build.sh
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1600x900x24 -noreset" ./build/bin/tesselink
fi
exec ./build/bin/tesselink
