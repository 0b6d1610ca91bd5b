#!/usr/bin/python3
"""Writes the seed corpus of the parser fuzz target: a few real packets,
packets split and corrupted, garbage, and a lying length byte."""
import argparse
import os
import sys


def checksum(data):
    a = b = 0
    for x in data:
        a = (a + x) & 0xFF
        b = (b + a) & 0xFF
    return bytes([a, b])


def packet(descriptor_set, fields):
    payload = b"".join(bytes([len(p) + 2, d]) + p for d, p in fields)
    head = bytes([0x75, 0x65, descriptor_set, len(payload)]) + payload
    return head + checksum(head)


def main(folder):
    os.makedirs(folder, exist_ok=True)
    ping = packet(0x01, [(0x01, b"")])
    ack = packet(0x01, [(0xF1, b"\x01\x00"), (0x81, bytes(range(20)))])
    data = packet(0x80, [(0x04, bytes(12)), (0x05, b"\x3f\x80\x00\x00")])
    full = packet(0x82, [(0x01, bytes(253))])
    corrupt = bytearray(data)
    corrupt[7] ^= 0x40
    lying = bytearray(data)
    lying[4] = 0xF0  # field length beyond the payload
    lying = bytes(lying[:-2]) + checksum(bytes(lying[:-2]))
    seeds = {
        # The first byte of an input steers chunk sizes and time steps.
        "ping": b"\x00" + ping,
        "reply_in_burst": b"\x07" + data + ack + data,
        "longest": b"\x21" + full,
        "corrupt_hiding_ping": b"\x03" + bytes(corrupt[:8]) + ping + bytes(corrupt[8:]),
        "lying_field": b"\x11" + lying,
        "garbage": b"\x05" + bytes([0x75, 0x75, 0x65, 0x00, 0x75, 0x12, 0x65]) + ping[:5],
        "set_zero": b"\x02" + packet(0x00, [(0x01, b"")]),
    }
    for name, content in seeds.items():
        with open(os.path.join(folder, name), "wb") as out:
            out.write(content)


if __name__ == "__main__":
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("folder", help="where the seeds are written")
    main(parser.parse_args().folder)
