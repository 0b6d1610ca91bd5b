#!/usr/bin/env bash
# The fuzz targets as instrumented libFuzzer targets (clang, address and
# undefined-behaviour checks), each run for its bounded time, in a build
# tree of its own (build-fuzz). CI only replays their seeds: the
# instrumented build and the timed runs cost half an hour of one core.
set -euo pipefail

usage() {
  cat <<'USAGE'
Usage: scripts/fuzz.sh [-R REGEX]
Builds build-fuzz with the instrumented fuzz targets (TL_BUILD_FUZZ=ON, needs
clang++) and runs them, each for its bounded time (all, or those whose names
match REGEX). A crash or a failed check fails the run; its input is kept in
build-fuzz/tests/fuzz/project.
  -R REGEX     run only the fuzz tests matching REGEX (as ctest -R)
  -h, --help   this text
Environment: JOBS limits the parallel compiles and runs (default: all cores).
USAGE
}

pattern=""
while [ $# -gt 0 ]; do
  case "$1" in
    -h|--help) usage; exit 0 ;;
    -R) [ $# -ge 2 ] || { echo "fuzz.sh: -R needs a pattern" >&2; exit 2; }
        pattern="$2"; shift 2 ;;
    *) echo "fuzz.sh: unknown argument: $1" >&2; usage >&2; exit 2 ;;
  esac
done

cd "$(dirname "$0")/.."
command -v clang++ >/dev/null || { echo "fuzz.sh: clang++ is needed" >&2; exit 1; }
jobs="${JOBS:-$(nproc)}"
export CCACHE_BASEDIR="$PWD" CCACHE_NOHASHDIR=1 CMAKE_BUILD_PARALLEL_LEVEL="$jobs"
cmake -S . -B build-fuzz -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTL_BUILD_FUZZ=ON -DTL_BUILD_BENCH=OFF
# The seeds' generators read the program's data folder.
cmake --build build-fuzz -j "$jobs" --target tl_fuzz_targets tesselink
cd build-fuzz
args=(-L fuzz --output-on-failure -j "$jobs")
if [ -n "$pattern" ]; then
  args=(-R "$pattern" "${args[@]}")
fi
exec ctest "${args[@]}"
