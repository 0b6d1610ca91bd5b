#!/usr/bin/env python3
"""Fails when a test decides on root rights without reporting a skip.

CI runs the suite as an ordinary user, then runs as root every test named
...AsRoot and every test that pass reported skipped. A test that leaves out
a row when it is not root, and passes, would never run that row: each
comparison of the effective or real user id with root's must give the
skip itself (GTEST_SKIP on the same or the next line, or a reason that the
caller skips with) or go through tests/support/root_rows.h.

usage: root_rows_check.py TESTS_DIR
"""
import pathlib
import re
import sys

ASKS_ROOT = re.compile(r"\b(geteuid|getuid)\s*\(\s*\)\s*[!=]=\s*0\b|\b0\s*[!=]=\s*:{0,2}(geteuid|getuid)\s*\(")
SKIPS = re.compile(r"GTEST_SKIP|return\s+\"needs root\"")
HELPER = "support/root_rows.h"


def faults(root):
    found = []
    for path in sorted(root.rglob("*")):
        if path.suffix not in (".cpp", ".h", ".cc", ".hpp") or path.as_posix().endswith(HELPER):
            continue
        lines = path.read_text(encoding="utf-8", errors="replace").splitlines()
        for i, line in enumerate(lines):
            code = line.split("//", 1)[0]
            if ASKS_ROOT.search(code) and not SKIPS.search(" ".join(lines[i:i + 2])):
                found.append("%s:%d: decides on root without a skip (use tltest::rootRow): %s"
                             % (path.relative_to(root), i + 1, line.strip()))
    return found


def main():
    if len(sys.argv) != 2:
        print(__doc__, file=sys.stderr)
        return 2
    root = pathlib.Path(sys.argv[1])
    found = faults(root)
    for fault in found:
        print(fault)
    checked = sum(1 for _ in root.rglob("*.cpp"))
    print("%d test sources checked, %d faults" % (checked, len(found)))
    return 1 if found or checked == 0 else 0


if __name__ == "__main__":
    sys.exit(main())
