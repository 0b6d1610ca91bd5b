#!/usr/bin/env bash
# Installs what is missing, builds the program and what it loads (libTL, the
# plug-ins, the simulation libraries, the data folder; no tests), and starts
# Tesselink (under Xvfb when there is no display).
set -euo pipefail

usage() {
  cat <<'USAGE'
Usage: scripts/run.sh
Builds build/bin/tesselink with what it loads (not the tests) and starts it,
under Xvfb when no display is set.
  -h, --help   this text
USAGE
}

case "${1:-}" in
  -h|--help) usage; exit 0 ;;
  "") ;;
  *) echo "run.sh: unknown argument: $1" >&2; usage >&2; exit 2 ;;
esac

cd "$(dirname "$0")/.."
./scripts/build.sh tesselink
if [ -z "${DISPLAY:-}" ]; then
  exec xvfb-run -a -s "-screen 0 1600x900x24 -noreset" ./build/bin/tesselink
fi
exec ./build/bin/tesselink
