# Sourced by test.sh, asan.sh and tsan.sh, in a build folder: the suite's
# passes as CI runs them. As root, the tests run as an ordinary user,
# "tltest" (created when missing), since root passes checks a user would
# fail (file modes, a terminal's exclusive mode); a root pass then runs the
# tests that need root: those named "...AsRoot" and every test the user's
# pass reported skipped (a test with rows that need root runs its other rows
# and reports itself skipped), so no row that needs root goes unrun. Run as
# another user, the tests run as that user and the root pass is left out.

tl_test_user=tltest

tl_xvfb() {
  if [ -z "${DISPLAY:-}" ]; then
    xvfb-run -a -s "-screen 0 1600x900x24 -noreset" "$@"
  else
    "$@"
  fi
}

# tl_user_pass LOG CTEST_ARGS...: the tests, ctest's output also written to
# LOG; run as root, those but the ...AsRoot ones, as the test user.
tl_user_pass() {
  local log="$1"
  shift
  mkdir -p "$(dirname "$log")"
  rm -f "$log"
  if [ "$(id -u)" -ne 0 ]; then
    tl_xvfb ctest --output-log "$log" "$@"
    return
  fi
  if ! id -u "$tl_test_user" >/dev/null 2>&1; then
    useradd --system --create-home --home-dir "/var/lib/$tl_test_user" --shell /usr/sbin/nologin "$tl_test_user"
  fi
  # Tests write logs and screenshots into the build tree.
  chown -R "$tl_test_user" .
  # The user's own X server: root's display and its cookie are not for it.
  runuser -u "$tl_test_user" -- xvfb-run -a -s "-screen 0 1600x900x24 -noreset" \
    ctest -E 'AsRoot$' --output-log "$log" "$@"
}

# tl_root_tests LOG [REGEX]: a regular expression naming each test the root
# pass runs: the ...AsRoot tests (of those matching REGEX) and the tests LOG's
# pass skipped; empty when there are none.
tl_root_tests() {
  local log="$1" pattern="${2:-}" name regex=""
  local listed=(ctest -N)
  [ -n "$pattern" ] && listed+=(-R "$pattern")
  while IFS= read -r name; do
    regex="$regex|^$(printf '%s' "$name" | sed 's/[][\\.*+?^$()|{}]/\\&/g')\$"
  done < <({ "${listed[@]}" | sed -n 's/^[[:space:]]*Test[[:space:]]*#[0-9]*: \(.*AsRoot\)$/\1/p'
             sed -n 's/^[[:space:]]*[0-9][0-9]* - \(.*\) (Skipped)$/\1/p' "$log"; } | sort -u)
  printf '%s' "${regex#|}"
}
