#!/usr/bin/python3
"""Reads the files a calibration run leaves: BASE.bin, BASE.bin.txt, BASE.bin.cfg.

Usage: run_files_check.py BASE
Prints JSON: the distinct epochs per data set of the packet recording, the
order log's records (order words and host times) with its trailer, and the
configuration's 24 values. An independent peer: its own parsing of the two
little-endian side files; packets are framed by writer_check.py.
"""

import argparse
import json
import os
import struct
import sys

sys.dont_write_bytecode = True
sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "recording"))

from writer_check import packets_of  # noqa: E402

SHARED = 0xD3


def epochs(data):
    seen = {}
    for descriptor_set, fields in packets_of(data):
        for descriptor, body in fields:
            if descriptor == SHARED:
                seen.setdefault("0x%02X" % descriptor_set, set()).add(bytes(body))
    return {k: len(v) for k, v in seen.items()}


def order_log(data):
    if len(data) < 41 or (len(data) - 41) % 34:
        raise ValueError("order log of %d bytes is not 34n + 41" % len(data))
    n = (len(data) - 41) // 34
    words = []
    for i in range(n):
        word, = struct.unpack_from("<H", data, 34 * i)
        times = struct.unpack_from("<4d", data, 34 * i + 2)
        words.append([word, list(times)])
    marker = data[34 * n]
    trailer = list(struct.unpack_from("<5Q", data, 34 * n + 1))
    return {"records": n, "marker": marker, "trailer": trailer, "first": words[:3]}


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("base", help="path of the run's files without .bin")
    base = parser.parse_args(argv[1:]).base
    out = {}
    with open(base + ".bin", "rb") as f:
        out["epochs"] = epochs(f.read())
    with open(base + ".bin.txt", "rb") as f:
        data = f.read()
        out["log_size"] = len(data)
        out["log"] = order_log(data)
    with open(base + ".bin.cfg", "rb") as f:
        data = f.read()
        if len(data) != 192:
            raise ValueError("configuration of %d bytes" % len(data))
        out["cfg"] = list(struct.unpack("<24d", data))
    json.dump(out, sys.stdout)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
