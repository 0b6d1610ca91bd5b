#!/usr/bin/python3
"""Reads the ".live.bin" a live calibration run leaves.

Usage: live_bin_check.py FILE
Prints JSON: per data set ("0x80", ...) the packets in file order, each as
{"tow": time of week or null, "week": week or null, "fields": {"0xNN": "hex"}}.
An independent peer: packets are framed by writer_check.py, the shared GPS
timestamp (0xD3: f64 time of week, u16 week, u16 flags, big-endian) is
decoded here.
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


def main(path):
    with open(path, "rb") as f:
        data = f.read()
    sets = {}
    for descriptor_set, fields in packets_of(data):
        entry = {"tow": None, "week": None, "fields": {}}
        for descriptor, body in fields:
            body = bytes(body)
            entry["fields"]["0x%02X" % descriptor] = body.hex()
            if descriptor == SHARED and len(body) == 12:
                entry["tow"], entry["week"], _ = struct.unpack(">dHH", body)
        sets.setdefault("0x%02X" % descriptor_set, []).append(entry)
    json.dump({"bytes": len(data), "sets": sets}, sys.stdout)
    return 0


if __name__ == "__main__":
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("recording", help="the .bin file to read")
    sys.exit(main(parser.parse_args().recording))
