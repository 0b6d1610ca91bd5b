#!/usr/bin/env bash
# Installs what is missing and builds into build/: every target, or only the
# targets named (scripts/run.sh builds the program and what it loads).
set -euo pipefail

usage() {
  cat <<'USAGE'
Usage: scripts/build.sh [TARGET...]
Installs the Debian packages the build needs when they are missing, configures
build/ (RelWithDebInfo, Ninja) and builds the named CMake targets, or all.
  -h, --help   this text
Environment: BUILD_LOG=FILE also writes the build's output to FILE.
USAGE
}

targets=()
for arg in "$@"; do
  case "$arg" in
    -h|--help) usage; exit 0 ;;
    -*) echo "build.sh: unknown option: $arg" >&2; usage >&2; exit 2 ;;
    *) targets+=(--target "$arg") ;;
  esac
done

cd "$(dirname "$0")/.."
./scripts/install-deps.sh
# ccache keys on paths relative to the checkout, so clones and worktrees share hits.
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1
cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo
if [ -n "${BUILD_LOG:-}" ]; then
  cmake --build build -j "$(nproc)" "${targets[@]}" 2>&1 | tee "$BUILD_LOG"
else
  cmake --build build -j "$(nproc)" "${targets[@]}"
fi
