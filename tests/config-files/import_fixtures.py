#!/usr/bin/python3
"""Configuration files for the import tests, built from the packet layout
itself (sync bytes, set, length, fields, Fletcher checksum) and not from
the application's tables.

usage: import_fixtures.py KIND PATH
  legacy        legacy JSON file: one baud rate as upper-case hex, lower-case
                hex and raw text, then a READ and another command's packet
  legacy-plain  the same layout whose "document" lacks the tool version
  dump          binary dump with indexed commands and a READ packet
  dump-empty    binary dump holding only its two headers
  dump-huge     binary dump whose block is larger than 1 MiB
  dump-damaged  the "dump" with two damaged packets: the CommSpeed one's
                checksum and a byte inside the UartBaudrate one flipped
  dump-doubled  the "dump" with a second, different UartBaudrate packet
  dump-nested   header, an accelerometer-bias (0C37) packet whose payload
                holds a whole well-formed UartBaudrate packet (460800) and
                whose set byte is then turned into 0D, then CommSpeed port 2
                (230400); prints the damaged packet's offset and length
"""
import argparse
import json
import struct
import sys


def fletcher(data):
    a = b = 0
    for byte in data:
        a = (a + byte) & 0xFF
        b = (b + a) & 0xFF
    return bytes([a, b])


def packet(descriptor_set, field, payload):
    body = bytes([len(payload) + 2, field]) + payload
    head = bytes([0x75, 0x65, descriptor_set, len(body)]) + body
    return head + fletcher(head)


def text16(text):
    raw = text.encode("ascii")
    return raw + b"\0" * (16 - len(raw))


def header():
    device_info = struct.pack(">H", 1108) + text16("  ZK7") + text16("6284-4220") + b" " * 16 + \
        text16("lot") + text16("opt")
    payload = struct.pack(">BBHI", 0, 1, 1, 0) + device_info + b"\0"
    return packet(0x01, 0x7A, payload)


def baud_packet(baud):
    return packet(0x0C, 0x40, struct.pack(">BI", 1, baud))


def legacy(path, with_version):
    # A baud rate whose packet is plain ASCII, so that the raw form survives
    # as a JSON string.
    candidates = (0x01010000 | high << 8 | low for high in range(1, 0x80) for low in range(1, 0x80))
    baud = next(b for b in candidates if all(0 < x < 0x80 for x in baud_packet(b)))
    raw = baud_packet(baud)
    commands = [
        raw.hex().upper(),
        raw.hex(),
        raw.decode("ascii"),
        packet(0x0C, 0x40, bytes([2])).hex(),                           # READ request
        packet(0x0C, 0x41, struct.pack(">BI", 1, 9600)).hex(),          # another command, same length
        "7565zz",                                                       # not hexadecimal
    ]
    document = {"application": "old tool"}
    if with_version:
        document["metriscopeVersion"] = "1.2.3"
    content = {
        "document": document,
        "device": {"name": "Legacy Unit", "modelNumber": "6284-4220", "serialNumber": "6284.77",
                   "firmwareVersion": "1.1.8"},
        "state": {"0C40": {"commands": commands}},
    }
    with open(path, "w") as out:
        json.dump(content, out, indent=2)
    print(baud)


def dump(path, kind):
    packets = [header()]
    if kind in ("dump", "dump-damaged", "dump-doubled", "dump-inner-header", "dump-twice", "dump-trailing"):
        packets += [
            packet(0x01, 0x09, struct.pack(">BBI", 1, 2, 230400)),       # CommSpeed port 2
            packet(0x0C, 0x11, struct.pack(">BBB", 1, 0x82, 1)),         # DatastreamControl set 0x82
            packet(0x0D, 0x50, struct.pack(">BHB", 1, 3, 1)),            # AidingMeasurementEnable source 3
            packet(0x0C, 0x54, struct.pack(">BBBBBf", 1, 0x80, 0x04, 1, 1, 20.0)),  # LowpassFilter 0x80/0x04
            packet(0x0C, 0x54, struct.pack(">BBBBBf", 1, 0x80, 0x05, 1, 0, 10.0)),  # and 0x80/0x05
            packet(0x0E, 0x10, bytes([2])),                              # RtkDongleConfiguration READ
            packet(0x0C, 0x40, struct.pack(">BI", 1, 921600)),           # UartBaudrate
        ]
        if kind == "dump-damaged":
            comm = bytearray(packets[1])
            comm[-1] ^= 0x01
            uart = bytearray(packets[7])
            uart[6] ^= 0x40
            packets[1], packets[7] = bytes(comm), bytes(uart)
        if kind == "dump-doubled":
            packets.append(baud_packet(115200))
    elif kind == "dump-nested":
        inner = baud_packet(460800)
        bias = bytearray(packet(0x0C, 0x37, bytes([1]) + inner + b"\0" * (12 - len(inner))))
        bias[2] = 0x0D
        print(len(packets[0]), len(bias))
        packets += [bytes(bias), packet(0x01, 0x09, struct.pack(">BBI", 1, 2, 230400))]
    elif kind == "dump-huge":
        one = baud_packet(115200)
        packets += [one] * ((1 << 20) // len(one) + 10)
    packets.append(header())
    # Bytes after the closing header: the configuration ends there, and the
    # side file says where and how many bytes follow it.
    after = b""
    if kind == "dump-inner-header":
        after = b"".join([packet(0x0C, 0x40, struct.pack(">BI", 1, 921600)), header()])
        packets.insert(2, header())
        tail = b"".join(packets[3:]) + after
        after, packets = tail, packets[:3]
    elif kind == "dump-twice":
        after = b"".join(packets)
    elif kind == "dump-trailing":
        after = bytes(range(7))
    with open(path, "wb") as out:
        out.write(b"".join(packets) + after)
    if after:
        with open(path + ".after", "w") as side:
            side.write("%d %d" % (len(b"".join(packets)), len(after)))


if __name__ == "__main__":
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("kind", choices=("legacy", "legacy-plain", "dump", "dump-empty", "dump-huge", "dump-damaged",
                                             "dump-doubled", "dump-nested", "dump-inner-header", "dump-twice",
                                             "dump-trailing"))
    parser.add_argument("path")
    args = parser.parse_args()
    kind, target = args.kind, args.path
    if kind.startswith("legacy"):
        legacy(target, kind == "legacy")
    else:
        dump(target, kind)
