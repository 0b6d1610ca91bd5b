#!/usr/bin/env bash
# Times CI as the README's figures were measured: a fresh clone of this
# checkout's committed HEAD, an empty compiler cache, `bash .ci/run` pinned to
# the given CPUs. Prints each phase's wall and CPU time (user+sys) and the
# whole run's; the full log stays in the work folder.
#   scripts/ci-time.sh [CPUS] [WORK]   e.g. scripts/ci-time.sh 0,1 (default)
#                                      or scripts/ci-time.sh 0-7
set -euo pipefail

usage() {
  cat <<'USAGE'
Usage: scripts/ci-time.sh [CPUS] [WORK]
Runs .ci/run from a fresh clone of HEAD with an empty compiler cache, pinned
to CPUS (default 0,1), in WORK (default a new folder in /tmp), and prints each
phase's wall and CPU time.
  -h, --help   this text
USAGE
}

case "${1:-}" in
  -h|--help) usage; exit 0 ;;
  -*) echo "ci-time.sh: unknown option: $1" >&2; usage >&2; exit 2 ;;
esac
if [ $# -gt 2 ]; then
  echo "ci-time.sh: too many arguments" >&2; usage >&2; exit 2
fi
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
