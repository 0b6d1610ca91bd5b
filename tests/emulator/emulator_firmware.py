"""Firmware headers of the emulated device: GetFirmwareInfo (0x01/0x7B).

A device profile may carry "firmware_headers", keyed by target
("0xFFFFFFFF" the answering processor, "0xFFFFFFFE" its bootloader,
"0xFFFFFFFC" its application). Each entry either gives the header bytes
("hex") or fields from which the emulator builds a 192-byte header with its
own CRC-16/XMODEM (binascii.crc_hqx):

    {"hardware_id": "0x02000001", "version": 1205, "app_length": 0,
     "app_offset": -1, "app_crc": 0, "flags": 0, "header_length": 192,
     "part": "text", "revision": "text", "description": "text",
     "bad_crc": false}

plus, for either form, "format" (reply format byte, default 1) and "length"
(cut or pad the header bytes to this many). The reply (0x87) is the format
byte followed by the header bytes; a target the profile does not list and an
index other than 1 are refused with NACK "invalid parameter". Without the
profile key the command stays unknown, as before.
"""

import binascii
import json
import struct

import emulator_device

ACK = emulator_device.ACK
NACK_INVALID_PARAM = emulator_device.NACK_INVALID_PARAM

HEADER_SIZE = 192


def _num(value):
    return int(value, 0) if isinstance(value, str) else int(value)


def _text(value, size):
    return str(value).encode("ascii")[:size].ljust(size, b"\0")


def build_header(spec):
    """The header bytes of one profile entry (without the format byte)."""
    if "hex" in spec:
        data = bytes.fromhex(spec["hex"])
    else:
        header_length = _num(spec.get("header_length", HEADER_SIZE))
        body = struct.pack("<BBIiI4sI6sHI56s12s4s80s",
                           _num(spec.get("flags", 0)), 0,
                           _num(spec.get("app_length", 0)), _num(spec.get("app_offset", -1)),
                           _num(spec.get("app_crc", 0)), b"\0" * 4, 0xFFFFFF00, b"\0" * 6,
                           _num(spec.get("version", 0)), _num(spec.get("hardware_id", 0)), b"\0" * 56,
                           _text(spec.get("part", ""), 12), _text(spec.get("revision", ""), 4),
                           _text(spec.get("description", ""), 80))
        covered = struct.pack("<H", header_length) + body
        crc = binascii.crc_hqx(covered[:max(header_length - 4, 0)], 0)
        if spec.get("bad_crc"):
            crc ^= 0x0001
        data = b"\x00\xff" + struct.pack("<H", crc) + covered
        assert len(data) == HEADER_SIZE
    if "length" in spec:
        length = _num(spec["length"])
        data = data[:length].ljust(length, b"\0")
    return data


def install(emulator, headers):
    """Registers GetFirmwareInfo answering from `headers` (the profile key)."""
    table = {}
    for target, spec in headers.items():
        table[_num(target) & 0xFFFFFFFF] = (_num(spec.get("format", 1)), build_header(spec))

    def get_firmware_info(d, s, f, payload):
        if len(payload) != 5:
            return NACK_INVALID_PARAM, None
        target, index = struct.unpack(">IB", payload)
        if index != 1 or target not in table:
            return NACK_INVALID_PARAM, None
        form, data = table[target]
        return ACK, (0x87, bytes([form]) + data)

    emulator.device.register(0x01, 0x7B, get_firmware_info)


def install_from_profile_file(emulator, path):
    """Installs the handler when the device profile has "firmware_headers"."""
    with open(path, "r", encoding="utf-8") as f:
        data = json.load(f)
    if isinstance(data, dict) and data.get("firmware_headers"):
        install(emulator, data["firmware_headers"])
