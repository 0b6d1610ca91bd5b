#!/usr/bin/env bash
# Installs what is missing, builds, and runs every test (under Xvfb when there
# is no display, for the drawing tests). Benchmarks run first, one at a time
# and with their figures shown, so the parallel tests do not disturb them.
#
# Run as root (as CI does), the suite runs as an ordinary user, "tltest"
# (created here when missing), since root passes checks a user would fail:
# file modes, a terminal's exclusive mode. A root pass then runs the tests
# that need root: those named "...AsRoot" and every test the ordinary pass
# reported skipped (a test with rows that need root runs its other rows and
# reports itself skipped), so no row that needs root goes unrun.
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
user_log="$PWD/Testing/user-pass.log"
mkdir -p Testing
rm -f "$user_log"
# Tests write logs and screenshots into the build tree.
chown -R "$user" .
# The user's own X server: root's display and its cookie are not for it.
phase tests runuser -u "$user" -- xvfb-run -a -s "-screen 0 1600x900x24 -noreset" \
  ctest -LE bench -E "$root_only" --output-on-failure -j "$jobs" --output-log "$user_log"
# The tests the user's pass skipped, from ctest's list of those that did not
# run, each as a regular expression of its whole name.
root_tests="$root_only"
while IFS= read -r name; do
  root_tests="$root_tests|^$(printf '%s' "$name" | sed 's/[][\\.*+?^$()|{}]/\\&/g')\$"
done < <(sed -n 's/^[[:space:]]*[0-9][0-9]* - \(.*\) (Skipped)$/\1/p' "$user_log")
echo "root pass: the ...AsRoot tests and $(($(tr -cd '|' <<<"$root_tests" | wc -c))) skipped by $user"
phase root-tests xvfb ctest -R "$root_tests" --output-on-failure
