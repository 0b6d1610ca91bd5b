"""Shape of a simulation library: what it needs and what it exports.

The library must not need the application library, and its dynamic symbol
table must hold exactly the routines the kernel header declares for export:
no protocol, recording-model, JSON or standard-library symbol may leak. It
carries its own build label and no other.
"""
import argparse
import re
import subprocess
import sys


def run(*command):
    return subprocess.run(command, check=True, capture_output=True, text=True).stdout


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--readelf", required=True)
    parser.add_argument("--nm", required=True)
    parser.add_argument("--header", required=True, action="append", help="a header declaring exports (repeatable)")
    parser.add_argument("--label", required=True)
    parser.add_argument("library")
    args = parser.parse_args()

    needed = re.findall(r"\(NEEDED\)\s+Shared library: \[([^\]]+)\]", run(args.readelf, "-d", args.library))
    problems = [f"needs {n}" for n in needed if n.startswith("libTL")]
    if "libstdc++.so.6" not in needed:
        problems.append(f"unexpected dependency list {needed}")

    intended = set()
    classes = set()
    for path in args.header:
        with open(path) as header:
            text = header.read()
            intended |= set(re.findall(r"^ZK7_API\b[^(]*?\b(\w+)\s*\(", text, re.M))
            intended |= set(re.findall(r"^ZK7_API extern (?:const )?\w+ (\w+);", text, re.M))
            classes |= set(re.findall(r"^class ZK7_API (\w+)", text, re.M))
    if len(intended) < 100:
        problems.append(f"only {len(intended)} routines found in {args.header}")

    exported = set()
    for line in run(args.nm, "-D", "--defined-only", args.library).splitlines():
        fields = line.split()
        if len(fields) == 3:
            exported.add(fields[2])
    # An AddressSanitizer build marks each exported variable with a symbol of
    # its own for the one-definition check: it belongs to that export.
    exported -= {f"__odr_asan.{name}" for name in intended}
    # An exported class leaves with all its members, under mangled names.
    members = {c: {m for m in exported if m.startswith(f"_ZN{len(c)}{c}")} for c in classes}
    exported_functions = exported - set().union(*members.values())
    for c in sorted(classes):
        if not members[c]:
            problems.append(f"does not export class {c}")
    for name in sorted(exported_functions - intended):
        problems.append(f"exports {name}")
    for name in sorted(intended - exported_functions):
        problems.append(f"does not export {name}")

    with open(args.library, "rb") as binary:
        labels = set(re.findall(rb"ZK7 \(zk7_\w+\)", binary.read()))
    if labels != {args.label.encode()}:
        problems.append(f"labels {sorted(labels)}, expected only {args.label}")

    for p in problems:
        print(p)
    print(f"{args.library}: {len(exported)} exports, needs {', '.join(needed)}")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
