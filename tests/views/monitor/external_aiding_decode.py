"""Decodes the aiding commands and GPS time updates of an emulator command
log (JSON on stdin: [[set, field, "hex"], ...]) with struct alone, and
prints them as JSON lines, for the forwarder's tests."""

import argparse
import json
import struct
import sys

LAYOUTS = {
    (0x13, 0x22): (">BBQBddd3fH", ["timebase", "reserved", "ns", "frame_id", "lat", "lon", "height",
                                   "u0", "u1", "u2", "valid"]),
    (0x13, 0x29): (">BBQB3f3fH", ["timebase", "reserved", "ns", "frame_id", "v0", "v1", "v2",
                                  "u0", "u1", "u2", "valid"]),
    (0x01, 0x72): (">BBI", ["function", "field_id", "value"]),
}

argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter).parse_args()
for descriptor_set, field, payload in json.load(sys.stdin):
    layout = LAYOUTS.get((descriptor_set, field))
    if layout is None:
        continue
    data = bytes.fromhex(payload)
    if len(data) != struct.calcsize(layout[0]):
        print(json.dumps({"set": descriptor_set, "field": field, "error": "length %d" % len(data)}))
        continue
    record = dict(zip(layout[1], struct.unpack(layout[0], data)))
    record.update({"set": descriptor_set, "field": field})
    print(json.dumps(record))
