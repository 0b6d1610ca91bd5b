#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test (under Xvfb when there
# is no display, for the drawing tests). Benchmarks run first, one at a time
# and with their figures shown, so the parallel tests do not disturb them.
#
# Run as root (as CI does), the suite runs as an ordinary user, "tltest"
# (created here when missing), since root passes checks a user would fail:
# file modes, a terminal's exclusive mode. Only the tests that need root,
# named "...AsRoot", run in a root pass of their own.
#
# A compiler warning in the project's own code fails the run after the build.
set -euo pipefail

usage() {
  cat <<'USAGE'
Usage: scripts/test.sh
Installs what is missing, builds everything into build/, fails on a compiler
warning in the project's own sources, then runs the benchmarks and the tests
(as the user tltest and a root pass for the ...AsRoot tests when run as root).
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
# Many tests spend most of their time waiting on the emulator, a child
# process or a timer: one job more than there are cores keeps them all busy
# (on two cores the test phase took 1002 s with two jobs at 1.3 cores' load).
jobs="$(($(nproc) + 1))"
root_only='AsRoot$'

xvfb() {
  if [ -z "${DISPLAY:-}" ]; then
    xvfb-run -a -s "-screen 0 1600x900x24 -noreset" "$@"
  else
    "$@"
  fi
}

# The benchmarks run as whoever runs this; the program loads plug-ins only
# from folders of its own user or root, and an earlier run as root handed
# the tree to the test user.
if [ "$(id -u)" -eq 0 ]; then
  chown -R 0 .
fi
phase benchmarks xvfb ctest -L bench --verbose

if [ "$(id -u)" -ne 0 ]; then
  phase tests xvfb ctest -LE bench --output-on-failure -j "$jobs"
  exit 0
fi

user=tltest
if ! id -u "$user" >/dev/null 2>&1; then
  useradd --system --create-home --home-dir "/var/lib/$user" --shell /usr/sbin/nologin "$user"
fi
# Tests write logs and screenshots into the build tree.
chown -R "$user" .
# The user's own X server: root's display and its cookie are not for it.
phase tests runuser -u "$user" -- xvfb-run -a -s "-screen 0 1600x900x24 -noreset" \
  ctest -LE bench -E "$root_only" --output-on-failure -j "$jobs"
phase root-tests xvfb ctest -R "$root_only" --output-on-failure
