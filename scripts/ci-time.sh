#!/usr/bin/env bash
# Times CI as the README's figures were measured: a fresh clone of this
# checkout's committed HEAD, an empty compiler cache, `bash .ci/run` pinned to
# the given CPUs. Prints each phase's wall and CPU time (user+sys) and the
# whole run's; the full log stays in the work folder.
#   scripts/ci-time.sh [CPUS] [WORK]   e.g. scripts/ci-time.sh 0,1 (default)
#                                      or scripts/ci-time.sh 0-7
set -euo pipefail
cpus="${1:-0,1}"
work="${2:-$(mktemp -d /tmp/ci-time.XXXXXX)}"
src="$(cd "$(dirname "$0")/.." && pwd)"

mkdir -p "$work"
rm -rf "$work/clone" "$work/ccache"
git clone -q "$src" "$work/clone"
mkdir -p "$work/ccache"
export CCACHE_DIR="$work/ccache"
cd "$work/clone"
echo "CI on CPUs $cpus ($(taskset -c "$cpus" nproc) cores), clone and empty ccache in $work"
status=0
/usr/bin/time -f "ci-total: wall %e s, cpu %U s user + %S s sys" -o "$work/total.txt" \
  taskset -c "$cpus" bash .ci/run > "$work/ci.log" 2>&1 || status=$?
grep -E "^ci-phase:|Total Test time|tests passed|tests failed" "$work/ci.log" || true
cat "$work/total.txt"
echo "exit status $status; log: $work/ci.log"
exit "$status"
