#!/usr/bin/python3
"""Independent decoder of Norv data packets, for checking the library's decode.

Reads a captured byte stream (for example the emulator's --log-tx file), cuts
it into packets with the emulator's codec and decodes the data fields it knows
with layouts written out here by hand from the field tables, not from the
library's definition table, so a layout fault in the table shows as a
disagreement. Prints one JSON line per field in stream order:

    {"set": S, "field": F, "values": [v, ...]}     values in wire order
    {"set": S, "field": F, "unknown": true}         a field without a layout here

A field whose payload is not exactly its layout's size is reported with
"error". Python standard library only.

Usage: norv_data_decoder.py CAPTURE_FILE
"""

import argparse
import json
import struct
import sys

sys.dont_write_bytecode = True

import norv_codec

GNSS_SETS = (0x81, 0x91, 0x92, 0x93, 0x94, 0x95)

# Big-endian struct formats of the fields the streaming check uses.
SENSOR = {
    0x04: ">3f",        # scaled_accel
    0x05: ">3f",        # scaled_gyro
    0x06: ">3f",        # scaled_mag
    0x0A: ">4f",        # comp quaternion
    0x0C: ">3f",        # comp euler angles
    0x12: ">dHH",       # gps_timestamp
    0x17: ">f",         # scaled_pressure
    0x40: ">ffH",       # odometer_data
}
FILTER = {
    0x01: ">3dH",       # position LLH
    0x02: ">3fH",       # velocity NED
    0x03: ">4fH",       # attitude quaternion
    0x05: ">3fH",       # euler angles
    0x10: ">HHH",       # status
    0x11: ">dHH",       # timestamp
    0x32: ">BffH",      # clock correction (receiver id first)
    0x46: ">fBBB",      # aiding measurement summary
    0x50: ">B3f4f",     # aiding frame configuration error
}
GNSS = {
    0x03: ">4d2fH",     # position LLH
    0x05: ">3f5fH",     # velocity NED
    0x08: ">HBBBBBIH",  # UTC time
    0x0B: ">BBHH",      # fix info
    0x22: ">BBdHHBBBBfBdd5fH",  # raw observation
    0x62: ">BBdHBbIIBdd3d3f3fBBBfBBBBBBH",  # GLONASS ephemeris
}
SHARED = {
    0xD3: ">dHH",       # gps_timestamp
    0xD5: ">Q",         # reference_timestamp
}


def layout(descriptor_set, field):
    if 0xD0 <= field:
        return SHARED.get(field)
    if descriptor_set == 0x80:
        return SENSOR.get(field)
    if descriptor_set == 0x82:
        return FILTER.get(field)
    if descriptor_set in GNSS_SETS:
        return GNSS.get(field)
    return None


def decode_field(descriptor_set, field, payload):
    fmt = layout(descriptor_set, field)
    out = {"set": descriptor_set, "field": field}
    if fmt is None:
        out["unknown"] = True
    elif struct.calcsize(fmt) != len(payload):
        out["error"] = "payload of %d bytes, layout of %d" % (len(payload), struct.calcsize(fmt))
    else:
        out["values"] = list(struct.unpack(fmt, payload))
    return out


def decode_stream(data):
    parser = norv_codec.StreamParser()
    for packet in parser.feed(data):
        if not norv_codec.is_data_set(packet.descriptor_set):
            continue
        fields, _ = packet.fields()
        for field, payload in fields:
            yield decode_field(packet.descriptor_set, field, bytes(payload))


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("stream", help="captured byte stream")
    args = parser.parse_args(argv)
    with open(args.stream, "rb") as f:
        data = f.read()
    for entry in decode_stream(data):
        print(json.dumps(entry))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
