"""Firmware-update effects of the emulated device, on top of its bootloader
(emulator_bootloader.py):

- with "switch_relink_ms" in the profile's "bootloader": an acknowledged
  EnterBootloader or Run drops the link and brings it back after that many
  milliseconds, under the same name, in the other mode (a real device
  restarts);
- after Run, a flash that holds a firmware header at 512 becomes the running
  application: GetDeviceInfo reports its version and GetFirmwareInfo (the
  answering processor and its application) its header;
- the "cut" control command {at: N, how: "hangup" | "silent" | "nack",
  code: NACK code (default 4)} spoils the Nth Filedata block of the next
  download: "hangup" drops the link (it comes back after "relink_ms",
  still in the bootloader), "silent" answers no Filedata from then on, "nack"
  refuses that one block (it is not stored). A new Download ends a silence.

"upgrade_state" reports the cut and the Filedata blocks counted.
"""

import struct
import time

import emulator_device
import emulator_profiles

BOOT_SET = 0x7E
FILEDATA = 0x0F
DOWNLOAD = 0x0D
HEADER_AT = 512
HEADER_SIZE = 192


class _Relink:
    def __init__(self, ms):
        self.relink_ms = ms


def _flash_header(flash):
    header = flash[HEADER_AT:HEADER_AT + HEADER_SIZE]
    if len(header) != HEADER_SIZE or header[:2] != b"\x00\xff":
        return None
    return header


def install(emulator, boot, profile, spec):
    if boot is None:
        return
    device = emulator.device
    switch_ms = spec.get("switch_relink_ms")
    cut = {"at": None, "how": None, "code": emulator_device.NACK_COMMAND_FAILED, "count": 0, "silent": False,
           "relink_ms": int(spec.get("relink_ms", 1000))}
    flashed = {"header": None}

    plain_enter, plain_run = boot.enter, boot.run

    def enter(d, s, f, payload):
        code, reply = plain_enter(d, s, f, payload)
        if code == emulator_device.ACK and switch_ms is not None:
            emulator_profiles._schedule_relink(emulator, _Relink(int(switch_ms)))
        return code, reply

    def run(d, s, f, payload):
        code, reply = plain_run(d, s, f, payload)
        if code == emulator_device.ACK:
            header = _flash_header(boot.flash)
            if header is not None:
                flashed["header"] = header
                profile.firmware = struct.unpack_from("<H", header, 34)[0]
            if switch_ms is not None:
                emulator_profiles._schedule_relink(emulator, _Relink(int(switch_ms)))
        return code, reply

    device.register(BOOT_SET, 0x04, run)
    device.register(0x01, 0x7D, enter)

    plain_info = device._handlers.get((0x01, 0x7B))

    def firmware_info(d, s, f, payload):
        if flashed["header"] is not None and len(payload) == 5:
            target, index = struct.unpack(">IB", payload)
            if index == 1 and target in (0xFFFFFFFF, 0xFFFFFFFC):
                return emulator_device.ACK, (0x87, b"\x01" + flashed["header"])
        if plain_info is None:
            return emulator_device.NACK_UNKNOWN_COMMAND, None
        return plain_info(d, s, f, payload)

    device.register(0x01, 0x7B, firmware_info)

    inner_answer = device.answer

    def answer(packet):
        if packet.descriptor_set != BOOT_SET or boot.mode != "bootloader":
            return inner_answer(packet)
        fields, _ = packet.fields()
        if any(field == DOWNLOAD for field, _ in fields):
            cut["silent"] = False
            cut["count"] = 0
            return inner_answer(packet)
        blocks = [payload for field, payload in fields if field == FILEDATA and len(payload) > 5]
        if not blocks:
            if cut["silent"] and any(field == FILEDATA for field, _ in fields):
                return []
            return inner_answer(packet)
        if cut["silent"]:
            return []
        cut["count"] += 1
        if cut["at"] is None or cut["count"] != cut["at"]:
            return inner_answer(packet)
        how = cut["how"]
        cut["at"] = None
        if how == "nack":
            return [(0, [(0xF1, bytes((FILEDATA, cut["code"])))])]
        if how == "silent":
            cut["silent"] = True
            return []
        emulator_profiles._schedule_relink(emulator, _Relink(cut["relink_ms"]))
        return []

    device.answer = answer

    def cut_command(command):
        how = command.get("how")
        if how not in ("hangup", "silent", "nack"):
            return {"ok": False, "error": "how must be hangup, silent or nack"}
        at = command.get("at")
        if not isinstance(at, int) or at < 1:
            return {"ok": False, "error": "at must be a block number from 1"}
        cut.update(at=at, how=how, code=int(command.get("code", emulator_device.NACK_COMMAND_FAILED)),
                   count=0, silent=False)
        if "relink_ms" in command:
            cut["relink_ms"] = int(command["relink_ms"])

    def upgrade_state(command):
        return {"cut_at": cut["at"], "how": cut["how"], "blocks": cut["count"], "silent": cut["silent"],
                "firmware": profile.firmware}

    emulator._cmd_cut = cut_command
    emulator._cmd_upgrade_state = upgrade_state


def install_from_profile_file(emulator, boot, profile, path):
    import json
    with open(path, "r", encoding="utf-8") as f:
        data = json.load(f)
    spec = data.get("bootloader") if isinstance(data, dict) else None
    if isinstance(spec, dict):
        install(emulator, boot, profile, spec)
