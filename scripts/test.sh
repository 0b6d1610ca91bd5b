#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test (under Xvfb when there
# is no display, for the drawing tests). Benchmarks run first, one at a time
# and with their figures shown, so the parallel tests do not disturb them.
#
# Run as root (as CI does), the suite runs as an ordinary user, "tltest",
# then a root pass runs the tests that need root: those named "...AsRoot"
# and every test the user's pass reported skipped (scripts/suite-passes.sh).
#
# A compiler warning in the project's own code fails the run after the build.
set -euo pipefail

usage() {
  cat <<'USAGE'
Usage: scripts/test.sh
Installs what is missing, builds everything into build/, fails on a compiler
warning in the project's own sources, then runs the benchmarks and the tests
(as the user tltest when run as root, then a root pass for the ...AsRoot
tests and every test the user's pass skipped).
  -h, --help   this text
USAGE
}

case "${1:-}" in
  -h|--help) usage; exit 0 ;;
  "") ;;
  *) echo "test.sh: unknown argument: $1" >&2; usage >&2; exit 2 ;;
esac

cd "$(dirname "$0")/.."

# Each phase's wall time and CPU time (user+sys of all it ran), for the
# README's figures (scripts/ci-time.sh).
tick="$(getconf CLK_TCK)"
phase() {
  local name="$1" t0=$SECONDS c0 c1
  shift
  c0="$(awk '{print $16 + $17}' "/proc/$$/stat")"
  "$@"
  c1="$(awk '{print $16 + $17}' "/proc/$$/stat")"
  echo "ci-phase: $name: wall $((SECONDS - t0)) s, cpu $(((c1 - c0) / tick)) s"
}

log="$PWD/build/build-output.log"
phase build env BUILD_LOG="$log" ./scripts/build.sh

# Warnings whose file lies in this checkout (relative paths are the build
# tree's, which lies in it too); what the system's headers say is not ours.
own_warnings() {
  local line file
  grep -E '^[^ :]+:[0-9]+(:[0-9]+)?: warning:' "$log" | while IFS= read -r line; do
    file="${line%%:*}"
    case "$file" in
      "$PWD"/*|[!/]*) echo "$line" ;;
    esac
  done | sort -u
}
warnings="$(own_warnings || true)"
if [ -n "$warnings" ]; then
  echo "The build warns in the project's code ($(echo "$warnings" | wc -l) places; the whole log: $log):" >&2
  echo "$warnings" >&2
  exit 1
fi

cd build
. ../scripts/suite-passes.sh
# Many tests spend most of their time waiting on the emulator, a child
# process or a timer: one job more than there are cores keeps them all busy
# (on two cores the test phase took 1002 s with two jobs at 1.3 cores' load).
jobs="$(($(nproc) + 1))"

# The benchmarks run as whoever runs this; the program loads plug-ins only
# from folders of its own user or root, and an earlier run as root handed
# the tree to the test user.
if [ "$(id -u)" -eq 0 ]; then
  chown -R 0 .
fi
phase benchmarks tl_xvfb ctest -L bench --verbose

user_log="$PWD/Testing/user-pass.log"
phase tests tl_user_pass "$user_log" -LE bench --output-on-failure -j "$jobs"
[ "$(id -u)" -eq 0 ] || exit 0
root_tests="$(tl_root_tests "$user_log")"
root_count=0
[ -z "$root_tests" ] || root_count=$(($(tr -cd '|' <<<"$root_tests" | wc -c) + 1))
echo "root pass: $root_count tests (the ...AsRoot ones and those $tl_test_user's pass skipped)"
if [ -n "$root_tests" ]; then
  phase root-tests tl_xvfb ctest -LE bench -R "$root_tests" --output-on-failure
fi
