#!/usr/bin/python3
"""Firmware images and .zhex packages for the updater tests, built with the
standard library only (binascii, zlib, struct, zipfile) and Debian's `zip`,
independently of the program's own code.

    firmware_fixtures.py OUTDIR

Header CRC: CRC-16/XMODEM = binascii.crc_hqx(bytes 4 .. length-1, 0).
Application CRC: CRC-32/BZIP2 = the bit-reversed zlib.crc32 of the
bit-reversed bytes (both are CRC-32 with start and final XOR 0xFFFFFFFF;
BZIP2 only does not reflect).
"""

import argparse
import binascii
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import zipfile
import zlib

REVERSE = bytes(int("{:08b}".format(i)[::-1], 2) for i in range(256))


def crc32_bzip2(data):
    value = zlib.crc32(data.translate(REVERSE)) & 0xFFFFFFFF
    return int("{:032b}".format(value)[::-1], 2)


def header(hardware_id=0x02000001, version=1205, app_length=0, app_offset=-1, app_crc=0, flags=0,
           header_length=192, extra=b"", part="PN-1234", revision="B", description="Test image"):
    """192 header bytes; `extra` are the source bytes that follow the record
    when header_length > 192 (they are part of the header CRC)."""
    body = struct.pack("<HBBIiI4sI6sHI56s12s4s80s", header_length, flags, 0, app_length, app_offset, app_crc,
                       b"\0" * 4, 0xFFFFFF00, b"\0" * 6, version, hardware_id, b"\0" * 56,
                       part.encode().ljust(12, b"\0"), revision.encode().ljust(4, b"\0"),
                       description.encode().ljust(80, b"\0"))
    covered = (body + extra)[:max(header_length - 4, 0)]
    return b"\x00\xff" + struct.pack("<H", binascii.crc_hqx(covered, 0)) + body


def pattern(n, seed):
    return bytes((i * 31 + seed * 7 + (i >> 8)) & 0xFF for i in range(n))


def header_first(app_size=4096, seed=1, **fields):
    """Header at 512, application right after it (appOffset counts from the file start)."""
    app = pattern(app_size, seed)
    h = header(app_length=len(app), app_offset=704, app_crc=crc32_bzip2(app), **fields)
    return pattern(512, seed + 1) + h + app


def app_first_embedded(size=100000, seed=2, **fields):
    """The application starts the file and holds the header at 512 (skipped by the CRC)."""
    data = pattern(size, seed)
    app = data[:512] + data[704:]
    h = header(app_length=size - 192, app_offset=-512, app_crc=crc32_bzip2(app), **fields)
    return data[:512] + h + data[704:]


def app_first_after(seed=3, **fields):
    """A 500-byte application, then padding, then the header at 512."""
    app = pattern(500, seed)
    h = header(app_length=500, app_offset=-512, app_crc=crc32_bzip2(app), **fields)
    return app + b"\xff" * 12 + h


def flip(data, at):
    data = bytearray(data)
    data[at] ^= 0x01
    return bytes(data)


def long_header(header_length, trailing):
    """A header declaring header_length bytes; the source holds `trailing` after the record."""
    extra = pattern(header_length - 192, 9)[:trailing]
    return pattern(512, 8) + header(header_length=header_length, extra=extra) + extra


def images():
    ok = header_first()
    return {
        "header_first": ok,
        "app_first_embedded": app_first_embedded(),
        "app_first_after": app_first_after(),
        "header_flipped": flip(ok, 512 + 40),
        "app_flipped": flip(ok, 704 + 100),
        "embedded_app_flipped": flip(app_first_embedded(), 99999),
        "size_703": (pattern(512, 4) + header())[:703],
        "size_704": pattern(512, 4) + header(),
        "flags_10": pattern(512, 4) + header(flags=0x10),
        "flags_8f": pattern(512, 4) + header(flags=0x8F),
        "hlen_191": pattern(512, 4) + header(header_length=191),
        "hlen_65535": long_header(65535, 65535 - 192),
        "hlen_65534": long_header(65534, 65534 - 192),
        "hlen_65534_short": long_header(65534, 65534 - 193),
        "hlen_300": long_header(300, 300 - 192),
        "no_app": pattern(512, 4) + header(app_offset=-1),
        "overlap_100": pattern(512, 4) + header(app_offset=100, app_length=10) + pattern(200, 5),
        "gen1": header_first(hardware_id=0x01000100),
    }


# --- packages ------------------------------------------------------------------

def firmware_xml(entries):
    rows = []
    for e in entries:
        attributes = " ".join('%s="%s"' % (k, v) for k, v in e.items())
        rows.append("  <Firmware %s/>" % attributes)
    return '<?xml version="1.0" encoding="UTF-8"?>\n<FirmwareUpdates>\n%s\n</FirmwareUpdates>\n' % "\n".join(rows)


def entry(file, arch, model=6284, version="1.2.05", type_="Inertial", image_type="Application"):
    return {"Type": type_, "ImageType": image_type, "ArchVersion": str(arch), "Model": str(model),
            "File": file, "FwVersion": version}


MAIN = header_first(seed=11, hardware_id=0x02000001, version=1300)
NAV = header_first(seed=12, hardware_id=0x02000008, version=1301)
PLAIN = pattern(3000, 13)  # no header at 512: only the zip CRC applies
MANY_ENTRIES = 40

GOOD_ENTRIES = [entry("main.bin", 0x02000001, version="1.3.00"),
                entry("nav.bin", 0x02000008, version="1.3.01"),
                entry("gnss.bin", 0x02200000, type_="GNSS"),
                entry("plain.bin", 0x01000100, model=6255, version="1.0.02"),
                entry("main.bin", 0x02000001, type_="inertial")]
GOOD_MEMBERS = {"main.bin": MAIN, "nav.bin": NAV, "plain.bin": PLAIN, "gnss.bin": b"receiver"}


def write_zip(path, members, compression=zipfile.ZIP_STORED):
    with zipfile.ZipFile(path, "w", compression) as z:
        for name, data in members.items():
            z.writestr(name, data)


def with_manifest(xml, members=None):
    out = {"description.xml": xml.encode() if isinstance(xml, str) else xml}
    out.update(members if members is not None else GOOD_MEMBERS)
    return out


def patch_size(data, member, uncompressed):
    """Sets a member's announced uncompressed size in its local header and
    the central directory (the bytes stay as they are)."""
    data = bytearray(data)
    name = member.encode()
    at = 0
    while True:
        at = data.find(b"PK\x01\x02", at)
        if at < 0:
            break
        n = struct.unpack_from("<H", data, at + 28)[0]
        if bytes(data[at + 46:at + 46 + n]) == name:
            struct.pack_into("<I", data, at + 24, uncompressed)
            local = struct.unpack_from("<I", data, at + 42)[0]
            struct.pack_into("<I", data, local + 22, uncompressed)
        at += 4
    return bytes(data)


def packages(out):
    good = firmware_xml(GOOD_ENTRIES)
    write_zip(os.path.join(out, "ok_stored.zhex"), with_manifest(good))
    write_zip(os.path.join(out, "ok_deflated.zhex"), with_manifest(good), zipfile.ZIP_DEFLATED)

    # The same package through Debian's zip program.
    work = tempfile.mkdtemp()
    try:
        for name, data in with_manifest(good).items():
            with open(os.path.join(work, name), "wb") as f:
                f.write(data)
        subprocess.run(["zip", "-q", "-X", "-9", os.path.join(os.path.abspath(out), "ok_zip.zhex")]
                       + sorted(with_manifest(good)), cwd=work, check=True)
    finally:
        shutil.rmtree(work)

    cases = {
        "lowercase": firmware_xml([entry("main.bin", 0x02000001, type_="inertial")]),
        "case_file": firmware_xml([entry("MAIN.bin", 0x02000001)]),
        "bad_xml": '<FirmwareUpdates><Firmware Type="Inertial"</FirmwareUpdates>',
        "no_tag": "<Updates/>",
        "no_arch": firmware_xml([{k: v for k, v in entry("main.bin", 1).items() if k != "ArchVersion"}]),
        "text_model": firmware_xml([dict(entry("main.bin", 0x02000001), Model="six")]),
        # 268441740 * 10000 wraps to 62840000 in 32 bits: model 6284.
        "wrapping_model": firmware_xml([dict(entry("main.bin", 0x02000001), Model="268441740")]),
        # A member name of a million characters, named in the error.
        "long_member_name": firmware_xml([entry("m" * 1000000 + ".bin", 0x02000001)]),
        "past_largest_model": firmware_xml([dict(entry("main.bin", 0x02000001), Model="429497")]),
        "no_fwversion": firmware_xml([{k: v for k, v in entry("main.bin", 0x02000001).items() if k != "FwVersion"}]),
        "wrong_hwid": firmware_xml([entry("main.bin", 0x02000002)]),
        # Refused before parsing: one element with very many attributes (the
        # XML reader's duplicate check is quadratic), or very many elements.
        "many_attributes": "<FirmwareUpdates><Firmware " + " ".join('a%d="1"' % i for i in range(60000))
                           + "/></FirmwareUpdates>",
        "many_elements": "<FirmwareUpdates>" + "<x/>" * 5000 + "</FirmwareUpdates>",
        # Beyond the manifest's size too: refused for what it holds.
        "huge_attributes": "<FirmwareUpdates><Firmware " + " ".join('a%d="1"' % i for i in range(100000))
                           + "/></FirmwareUpdates>",
    }
    for name, xml in cases.items():
        write_zip(os.path.join(out, name + ".zhex"), with_manifest(xml))

    # Text that only looks like attributes, in a comment.
    write_zip(os.path.join(out, "comment_attributes.zhex"),
              with_manifest(good.replace("<FirmwareUpdates>", "<FirmwareUpdates><!--%s-->" % (" a=b" * 100), 1)))
    # Packages of many members, every fifteenth named by an entry (at most
    # the elements a manifest may hold).
    for members in (1000, 10000, 60000):
        named = range(0, members, 15)
        files = {"m%d.bin" % i: b"member %d" % i for i in range(members)}
        write_zip(os.path.join(out, "members_%d.zhex" % members),
                  with_manifest(firmware_xml([entry("m%d.bin" % i, 0x02000001) for i in list(named)[:4000]]), files))

    write_zip(os.path.join(out, "bad_image.zhex"),
              with_manifest(good, dict(GOOD_MEMBERS, **{"nav.bin": flip(NAV, 704 + 5)})))
    write_zip(os.path.join(out, "bad_header.zhex"),
              with_manifest(good, dict(GOOD_MEMBERS, **{"nav.bin": flip(NAV, 512 + 100)})))

    with open(os.path.join(out, "ok_stored.zhex"), "rb") as f:
        stored = f.read()
    # One flipped byte inside the stored nav.bin member.
    with zipfile.ZipFile(os.path.join(out, "ok_stored.zhex")) as z:
        local = z.getinfo("nav.bin").header_offset
    name_length, extra_length = struct.unpack_from("<HH", stored, local + 26)
    at = local + 30 + name_length + extra_length
    assert stored[at:at + 32] == NAV[:32]
    with open(os.path.join(out, "bad_crc.zhex"), "wb") as f:
        f.write(flip(stored, at + 1003))
    with open(os.path.join(out, "short_member.zhex"), "wb") as f:
        f.write(patch_size(stored, "nav.bin", len(NAV) + 10))
    with open(os.path.join(out, "huge_member.zhex"), "wb") as f:
        f.write(patch_size(stored, "nav.bin", (16 << 20) + 1))
    with open(os.path.join(out, "huge_manifest.zhex"), "wb") as f:
        f.write(patch_size(stored, "description.xml", (1 << 20) + 1))
    with open(os.path.join(out, "not_zip.zhex"), "wb") as f:
        f.write(b"this is not a zip archive\n" * 10)

    # Many entries naming one zero-filled member of the largest size: 16 KiB
    # on disk, 640 MiB if every entry had its own copy.
    zero = bytes(16 << 20)
    write_zip(os.path.join(out, "many_entries.zhex"),
              with_manifest(firmware_xml([entry("zero.bin", 0x02000001 + i) for i in range(MANY_ENTRIES)]),
                            {"zero.bin": zero}), zipfile.ZIP_DEFLATED)
    # Members each within the limit, together beyond what a package may hold.
    write_zip(os.path.join(out, "too_large.zhex"),
              with_manifest(firmware_xml([entry("zero%d.bin" % i, 0x02000001 + i) for i in range(5)]),
                            {"zero%d.bin" % i: zero for i in range(5)}), zipfile.ZIP_DEFLATED)


# --- a generation-3 device (model 6286) ------------------------------------------

ZR7_HWID = 0x03000001


def upgrade_files(out):
    """Images and packages of the firmware-update tests and bench."""
    zr7 = header_first(app_size=40000, seed=21, hardware_id=ZR7_HWID, version=1200)
    big = header_first(app_size=(1 << 20) - 704, seed=22, hardware_id=ZR7_HWID, version=1201)
    gen2 = header_first(app_size=4000, seed=23, hardware_id=0x02000001, version=1200)
    files = {"zr7_1200.bin": zr7, "zr7_1mib.bin": big, "zr7_gen2.bin": gen2}
    for name, data in files.items():
        with open(os.path.join(out, name), "wb") as f:
            f.write(data)
    write_zip(os.path.join(out, "zr7.zhex"),
              with_manifest(firmware_xml([entry("zr7.bin", ZR7_HWID, model=6286, version="1.2.00")]),
                            {"zr7.bin": zr7}))
    write_zip(os.path.join(out, "zr7_gen2.zhex"),
              with_manifest(firmware_xml([entry("gen2.bin", 0x02000001, model=6286, version="1.2.00")]),
                            {"gen2.bin": gen2}))


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("outdir")
    out = parser.parse_args().outdir
    os.makedirs(out, exist_ok=True)
    for name, data in images().items():
        with open(os.path.join(out, name + ".bin"), "wb") as f:
            f.write(data)
    for name, data in GOOD_MEMBERS.items():
        with open(os.path.join(out, "member_" + name), "wb") as f:
            f.write(data)
    packages(out)
    upgrade_files(out)


if __name__ == "__main__":
    main()
