#!/usr/bin/python3
"""Receiver images, a flash-information XML file and tokenizer cases for the
receiver update tests, built with Python's own sums (struct, zlib, a
Fletcher-32 of its own) and checked with pyexpat.

Writes into the folder given: the images (*.bin), flash.xml and
manifest.json with the expected results.
"""

import argparse
import json
import os
import struct
import sys
import xml.parsers.expat
import zipfile
import zlib

FOOTER_START = 0x0F5D4C69
FIS_START = 0x12345678
MARKER = b"UBFL"


def crc_from(data, start):
    """Reflected CRC-32 register from `start`, no final inversion."""
    return ~zlib.crc32(data, ~start & 0xFFFFFFFF) & 0xFFFFFFFF


def fletcher32(data):
    a = b = 0
    for (word,) in struct.iter_unpack("<I", data[:len(data) // 4 * 4]):
        a = (a + word) & 0xFFFFFFFF
        b = (b + a) & 0xFFFFFFFF
    return a, b


def footer(sizes, config=0, padding=0, count=None):
    count = len(sizes) if count is None else count
    after_crc = b"".join(struct.pack("<I", s) for s in sizes) + struct.pack("<III", count, config, 0) + MARKER
    return struct.pack("<I", crc_from(after_crc, FOOTER_START)) + after_crc + b"\xff" * padding


def footer_image(length, padding=0, count=None, sizes=None):
    body = bytes((i * 7 + 3) & 0xFF for i in range(length))
    sizes = [length] if sizes is None else sizes
    return body + footer(sizes, config=16, padding=padding, count=count)


def header_image(magic, length=256, start=0x800000, version=b"EXT 3.01", corrupt=False):
    """Magic word, addresses, version text and the Fletcher-32 of bytes 4..length."""
    image = bytearray((i * 13 + 5) & 0xFF for i in range(length + 8))
    image[0:4] = magic
    struct.pack_into("<IIII", image, 12, start, start + 64, start + length, start + 48)
    struct.pack_into("<I", image, 44, 0xFFFFFFFF)
    image[48:48 + len(version) + 1] = version + b"\0"
    a, b = fletcher32(bytes(image[4:length]))
    if corrupt:
        a ^= 1
    struct.pack_into("<II", image, length, a, b)
    return bytes(image)


def images():
    cases = []

    def add(name, data, code, sizes=None):
        cases.append({"file": name, "code": code, "sizes": sizes, "data": data})

    add("footer.bin", footer_image(200), 91, [1, 200, 0, 16])
    add("footer_two.bin", footer_image(200, sizes=[120, 80]), 91, [2, 120, 80, 16])
    add("footer_pad3.bin", footer_image(200, padding=3), 91)
    add("footer_pad4.bin", footer_image(200, padding=4), 0)
    add("footer_count3.bin", footer_image(200, count=3, sizes=[1, 2, 3]), 0)
    bad = bytearray(footer_image(200))
    bad[-10] ^= 0x40
    add("footer_badcrc.bin", bytes(bad), 0)
    add("header_ubx8.bin", header_image(b"UBX8"), 80)
    add("header_ub51.bin", header_image(b"UB51"), 60)
    add("header_footer.bin", header_image(b"UBX7") + footer([264]), 70)
    add("header_badsum.bin", header_image(b"UBX8", corrupt=True), 0)
    add("header_badaddress.bin", header_image(b"UBX8", start=0x700000), 0)
    # The header's range reaches past the end of the image.
    add("header_short.bin", header_image(b"UBX8")[:200], 0)
    add("plain.bin", bytes(range(64)), 0)
    # 47 bytes is too short; 48 with a valid footer is examined.
    tiny = footer([], config=0)
    add("size48.bin", b"\0" * (48 - len(tiny)) + tiny, 91)
    add("size47.bin", (b"\0" * (48 - len(tiny)) + tiny)[1:], 0)
    return cases


def fis_xml():
    """A flash description with a category, a device without "cmd", a cmdset
    before the device (not found) and the right one after it."""
    code = bytes(range(60))
    record = bytearray(b"\xff" * 72)
    record[:60] = code
    struct.pack_into("<I", record, 68, crc_from(bytes(record[:68]), FIS_START))
    checksum = bytes(record[68:])
    wrong = "<cmdset name=\"spiA\"><length>72</length><code>00</code><checksum>00000000</checksum></cmdset>"
    doc = ("<?xml version=\"1.0\"?>\n"
           "<flash revision=\"$Rev: 4321 $\" fisVersion=\"2.0\">\n"
           + wrong + "\n"
           "  <category cmd=\"spiA\" supply=\"1.8V\">\n"
           "    <sectorSize>0x1000</sectorSize>\n"
           "    <hsp>7</hsp>\n"
           "    <device jedec=\"0xC22015\" supply=\"3.3V\">\n"
           "      <sectorCount>  256</sectorCount>\n"
           "      <cap writeSuspend=\"1\" fastProgram=\"0\" speed=\"1\"/>\n"
           "      <maxSpeed>x68</maxSpeed>\n"
           "    </device>\n"
           "  </category>\n"
           "  <cmdset name=\"spiA\">\n"
           "    <length>72</length>\n"
           "    <code>" + code.hex().upper() + "</code>\n"
           "    <checksum>" + checksum.hex() + "</checksum>\n"
           "  </cmdset>\n"
           "</flash>\n")
    # What the loader makes of it: category values, then the device's.
    out = bytearray(record)
    out[7] = (out[7] & ~1) | 0       # the device's 3.3V wins over the category's 1.8V
    struct.pack_into("<I", out, 8, 0x1000)
    struct.pack_into("<I", out, 16, 7)
    struct.pack_into("<I", out, 12, 256)
    out[1] = (out[1] | 0x01 | 0x10) & ~0x02
    out[67] = 0x68
    out[4:7] = bytes((0xC2, 0x20, 0x15))
    struct.pack_into("<I", out, 60, 4321)
    struct.pack_into("<I", out, 68, crc_from(bytes(out[:68]), FIS_START))
    return doc, bytes(out)


XML_CASES = [
    "<a/>",
    "<a x='1' y=\"two &amp; &lt;3&gt;\">text &#65;&#x42; more</a>",
    "<?xml version=\"1.0\"?>\n<!-- c -->\n<r><b>  lead</b><![CDATA[<raw> ]] ]]>tail</r>\n",
    "<r>\n  <c k='v'>9</c>\n</r>",
    "<a></b>",
    "<a>",
    "<a x=1/>",
    "<a x='1'y='2'/>",
    "<a>&bogus;</a>",
    "<a/><b/>",
    "text<a/>",
    "<a><!-- x -- y --></a>",
    "<a x='<'/>",
    "",
]


def expat_events(doc):
    events = []
    parser = xml.parsers.expat.ParserCreate()
    parser.ordered_attributes = True
    text = []

    def flush():
        if text:
            events.append(["C", "".join(text)])
            text.clear()

    def start(name, attrs):
        flush()
        events.append(["S", name])
        for i in range(0, len(attrs), 2):
            events.append(["A", attrs[i], attrs[i + 1]])

    def end(name):
        flush()
        events.append(["E"])

    def chars(data):
        if events:  # only inside the document element
            text.append(data)

    parser.StartElementHandler = start
    parser.EndElementHandler = end
    parser.CharacterDataHandler = chars
    try:
        parser.Parse(doc.encode("utf-8"), True)
        ok = True
    except xml.parsers.expat.ExpatError:
        ok = False
    flush()
    return ok, events


def main(folder):
    os.makedirs(folder, exist_ok=True)
    manifest = {"images": [], "xml": []}
    for case in images():
        with open(os.path.join(folder, case["file"]), "wb") as f:
            f.write(case["data"])
        manifest["images"].append({"file": case["file"], "code": case["code"], "sizes": case["sizes"]})

    doc, record = fis_xml()
    with open(os.path.join(folder, "flash.xml"), "w") as f:
        f.write(doc)
    manifest["fis"] = {"file": "flash.xml", "jedec": 0xC22015, "record": record.hex()}

    for doc in XML_CASES:
        ok, events = expat_events(doc)
        manifest["xml"].append({"doc": doc, "ok": ok, "events": events if ok else []})

    # The receiver image of the bootloader tests: footer form, not a multiple of 512.
    image = footer_image(3000 - 28)
    with open(os.path.join(folder, "receiver.bin"), "wb") as f:
        f.write(image)
    a, b = fletcher32(image)
    manifest["receiver"] = {"file": "receiver.bin", "size": len(image),
                            "crc_request": (bytes((1, 1)) + struct.pack("<IIII", 72, len(image), a, b)).hex()}

    # The same image in a package, for the first receiver (comm mode 5) of a 6284.
    description = ('<?xml version="1.0" encoding="UTF-8"?>\n<FirmwareUpdates>\n'
                   '  <Firmware Type="Inertial" ImageType="Application" ArchVersion="%d" Model="6284" '
                   'File="receiver.bin" FwVersion="1.9.00"/>\n</FirmwareUpdates>\n' % 0x02200000)
    with zipfile.ZipFile(os.path.join(folder, "receiver.zhex"), "w") as z:
        z.writestr("description.xml", description)
        z.writestr("receiver.bin", image)

    # One byte more than the receiver model's flash (256 x 4 KiB).
    with open(os.path.join(folder, "too_big.bin"), "wb") as f:
        f.write(footer_image(1048576 + 1 - 24))

    with open(os.path.join(folder, "manifest.json"), "w") as f:
        json.dump(manifest, f, indent=1)


if __name__ == "__main__":
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("folder", nargs="?", default="receiver_fixtures")
    main(parser.parse_args().folder)
