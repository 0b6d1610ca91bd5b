#!/usr/bin/python3
"""Reads settings documents written by the Analyze tab and checks each
against the golden base document with its case's changes merged in: the same
keys, the same value kinds (boolean, integer, floating point, array, object)
and numbers equal within 1e-12.

usage: settings_document_check.py GOLDEN DOCUMENT_FOLDER
Each case "name" of GOLDEN is read from DOCUMENT_FOLDER/name.json."""
import argparse
import copy
import json
import math
import os
import sys


def merged(base, changes):
    out = copy.deepcopy(base)
    for section, keys in changes.items():
        out.setdefault(section, {}).update(keys)
    return out


def kind(value):
    if isinstance(value, bool):
        return "boolean"
    if isinstance(value, int):
        return "integer"
    if isinstance(value, float):
        return "number"
    return type(value).__name__


def compare(expected, actual, where, problems):
    if kind(expected) != kind(actual):
        problems.append(f"{where}: expected {kind(expected)} {expected!r}, got {kind(actual)} {actual!r}")
    elif isinstance(expected, dict):
        for key in sorted(set(expected) | set(actual)):
            if key not in actual:
                problems.append(f"{where}/{key}: missing")
            elif key not in expected:
                problems.append(f"{where}/{key}: not expected ({actual[key]!r})")
            else:
                compare(expected[key], actual[key], f"{where}/{key}", problems)
    elif isinstance(expected, list):
        if len(expected) != len(actual):
            problems.append(f"{where}: {len(actual)} values, expected {len(expected)}")
        else:
            for i, (e, a) in enumerate(zip(expected, actual)):
                compare(e, a, f"{where}[{i}]", problems)
    elif isinstance(expected, float):
        if not math.isclose(expected, actual, rel_tol=0.0, abs_tol=1e-12):
            problems.append(f"{where}: expected {expected!r}, got {actual!r}")
    elif expected != actual:
        problems.append(f"{where}: expected {expected!r}, got {actual!r}")


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("golden")
    parser.add_argument("document_folder")
    args = parser.parse_args()
    golden_path, folder = args.golden, args.document_folder
    with open(golden_path) as f:
        golden = json.load(f)
    problems = []
    for name, changes in golden["cases"].items():
        path = os.path.join(folder, name + ".json")
        if not os.path.exists(path):
            problems.append(f"{name}: no document")
            continue
        with open(path) as f:
            actual = json.load(f)
        compare(merged(golden["base"], changes), actual, name, problems)
    for p in problems:
        print(p)
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
