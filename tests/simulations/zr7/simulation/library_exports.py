"""The ZR7 simulation library exports CreateSim and DestroySim and nothing
else, and needs no application library."""
import argparse
import re
import subprocess
import sys


def run(*command):
    return subprocess.run(command, check=True, capture_output=True, text=True).stdout


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--nm", required=True)
    parser.add_argument("--readelf", required=True)
    parser.add_argument("library")
    args = parser.parse_args()
    exported = {line.split()[2] for line in run(args.nm, "-D", "--defined-only", args.library).splitlines()
                if len(line.split()) == 3}
    needed = re.findall(r"\(NEEDED\)\s+Shared library: \[([^\]]+)\]", run(args.readelf, "-d", args.library))
    problems = []
    if exported != {"CreateSim", "DestroySim"}:
        problems.append(f"exports {sorted(exported)}")
    problems += [f"needs {n}" for n in needed if n.startswith("libTL")]
    for p in problems:
        print(p)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
