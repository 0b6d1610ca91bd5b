"""The GNSS receiver inside a 6284 device, reached with UBX frames while the
device's comm mode is 5 or 6 (the receivers). Norv packets are still
answered in those modes, so CommMode can switch back.

A device profile enables it with "receiver":

    {"software": "ROM CORE 1.01 (59842)",  MON-VER software text
     "hardware": "00190000",               MON-VER hardware text
     "rom_crc": "0xDD3FE36C",              UPD-ROM answer (word at payload 8)
     "loader": 33,                         UPD-IDEN byte (version 2.1)
     "sector_size": 4096, "sector_count": 256,   the 72-byte FIS and the flash
     "flash_ids": [194, 8213],             flash manufacturer and device ids
     "cerase_ms": 200}                     delay before CERASE is acknowledged

Answers: MON-VER, UPD-ROM, UPD-SAFE (ACK), UPD-IDEN, CFG-RST (none), flash
ids (0x09/0x08), the FIS poll (0x09/0x19, 72 bytes) and the FIS back (ACK),
UPD-CERASE (ACK after the delay; the flash becomes all 0xFF), erase at an
address (0x09/0x0B, a 5-byte completion), UPD:FLWRI (into the flash at
address - 72; ACK and a 5-byte completion; outside the flash: NAK), UPD-CRC
(byte 4 = 1 when the Fletcher-32 of its own flash matches), UPD-RBOOT (counted).

Control commands added: "receiver_rule" {cls, id, action "nak" | "silent" |
"fail" (a 5-byte completion reporting failure) | "normal", times} and "receiver_state" (counts per message, FLWRI addresses,
flash size, "flash_hex" of the written part, reboots, CRC requests).
"""

import json
import struct
import time

RECEIVER_MODES = (5, 6)
BASE = 72
SYNC = b"\xb5\x62"


def checksum(body):
    a = b = 0
    for byte in body:
        a = (a + byte) & 0xFF
        b = (b + a) & 0xFF
    return bytes((a, b))


def frame(cls, msg_id, payload=b""):
    body = struct.pack("<BBH", cls, msg_id, len(payload)) + bytes(payload)
    return SYNC + body + checksum(body)


def fletcher32(data):
    a = b = 0
    for (word,) in struct.iter_unpack("<I", data[:len(data) // 4 * 4]):
        a = (a + word) & 0xFFFFFFFF
        b = (b + a) & 0xFFFFFFFF
    return a, b


def _num(value):
    return int(value, 0) if isinstance(value, str) else int(value)


class Receiver:
    def __init__(self, emulator, profile, spec):
        self.emulator = emulator
        self.profile = profile
        self.software = spec.get("software", "ROM CORE 1.01 (59842)")
        self.hardware = spec.get("hardware", "00190000")
        self.rom_crc = _num(spec.get("rom_crc", 0xDD3FE36C))
        self.loader = _num(spec.get("loader", 0x21))
        self.sector_size = _num(spec.get("sector_size", 4096))
        self.sector_count = _num(spec.get("sector_count", 256))
        self.flash_ids = [_num(v) for v in spec.get("flash_ids", [0xC2, 0x2015])]
        self.cerase_ms = _num(spec.get("cerase_ms", 200))
        self.flash = bytearray(b"\xff" * (self.sector_size * self.sector_count))
        self.written = 0
        self.pending = bytearray()
        self.rules = {}
        self.counts = {}
        self.flwri = []
        self.crc_requests = []
        self.reboots = 0

    # --- link bytes -------------------------------------------------------

    def active(self):
        return self.profile.comm_mode in RECEIVER_MODES

    def filter(self, data):
        """Takes the UBX frames out of the host's bytes; returns the rest."""
        if not self.active() and not self.pending:
            return data
        buf = self.pending + data
        rest = bytearray()
        i = 0
        while i < len(buf):
            at = buf.find(SYNC, i)
            if at < 0:
                # A last 0xB5 may be the start of the next frame.
                end = len(buf) - 1 if buf[-1:] == SYNC[:1] else len(buf)
                rest += buf[i:end]
                i = end
                break
            rest += buf[i:at]
            if len(buf) - at < 8:
                i = at
                break
            length = struct.unpack_from("<H", buf, at + 4)[0]
            if len(buf) - at < length + 8:
                i = at
                break
            whole = bytes(buf[at:at + length + 8])
            if whole[-2:] != checksum(whole[2:-2]):
                rest += buf[at:at + 1]
                i = at + 1
                continue
            self.on_frame(whole[2], whole[3], whole[6:-2])
            i = at + length + 8
        self.pending = bytearray(buf[i:])
        return bytes(rest)

    def send(self, data, delay_ms=0):
        if delay_ms <= 0:
            self.emulator.send(data, count_packets=0)
            return
        generation = self.emulator.link.generation

        def later():
            if generation == self.emulator.link.generation:
                self.emulator.send(data, count_packets=0)
        self.emulator.call_at(time.monotonic() + delay_ms / 1000.0, later)

    def ack(self, cls, msg_id, ok=True, delay_ms=0):
        self.send(frame(0x05, 0x01 if ok else 0x00, bytes((cls, msg_id))), delay_ms)

    # --- messages ---------------------------------------------------------

    def fis(self):
        record = bytearray(72)
        record[4] = self.flash_ids[0] & 0xFF
        record[5:7] = struct.pack(">H", self.flash_ids[1] & 0xFFFF)
        struct.pack_into("<II", record, 8, self.sector_size, self.sector_count)
        struct.pack_into("<I", record, 28, 256)
        struct.pack_into("<I", record, 32, 0x00010001)  # not the compact form
        return bytes(record)

    def on_frame(self, cls, msg_id, payload):
        key = (cls, msg_id)
        self.counts[key] = self.counts.get(key, 0) + 1
        rule = self.rules.get(key)
        if rule is not None:
            action, times = rule
            if times is not None:
                if times <= 1:
                    del self.rules[key]
                else:
                    self.rules[key] = (action, times - 1)
            if action == "silent":
                return
            if action == "nak":
                self.ack(cls, msg_id, ok=False)
                return
            if action == "fail":  # a completion that reports failure
                self.send(frame(cls, msg_id, payload[:4].ljust(4, b"\0") + b"\0"))
                return
        handler = HANDLERS.get(key)
        if handler is not None:
            handler(self, payload)

    def mon_ver(self, payload):
        body = self.software.encode("ascii")[:29].ljust(30, b"\0") + self.hardware.encode("ascii")[:9].ljust(10, b"\0")
        self.send(frame(0x0A, 0x04, body))

    def rom(self, payload):
        self.send(frame(0x09, 0x25, struct.pack("<III", 0, 0, self.rom_crc)))

    def safe(self, payload):
        self.ack(0x09, 0x07)

    def iden(self, payload):
        self.send(frame(0x09, 0x06, bytes((self.loader,))))

    def flash_id(self, payload):
        base = payload[:4].ljust(4, b"\0")
        self.send(frame(0x09, 0x08, base + struct.pack("<HH", self.flash_ids[0], self.flash_ids[1])))

    def fis_message(self, payload):
        if payload:
            self.ack(0x09, 0x19, ok=len(payload) == 72)
        else:
            self.send(frame(0x09, 0x19, self.fis()))

    def cerase(self, payload):
        self.flash[:] = b"\xff" * len(self.flash)
        self.written = 0
        self.ack(0x09, 0x16, delay_ms=self.cerase_ms)

    def erase(self, payload):
        self.send(frame(0x09, 0x0B, payload[:4].ljust(4, b"\0") + b"\x01"))

    def flwri(self, payload):
        if len(payload) < 8:
            self.ack(0x09, 0x0C, ok=False)
            return
        address, length = struct.unpack_from("<II", payload)
        data = payload[8:8 + length]
        start = address - BASE
        self.flwri.append(address)
        if length != len(data) or start < 0 or start + length > len(self.flash):
            self.ack(0x09, 0x0C, ok=False)
            return
        self.flash[start:start + length] = data
        self.written = max(self.written, start + length)
        self.ack(0x09, 0x0C)
        self.send(frame(0x09, 0x0C, payload[:4] + b"\x01"))

    def crc(self, payload):
        self.crc_requests.append(payload.hex())
        words = payload[2:] if len(payload) == 18 else payload
        if len(words) != 16:
            self.send(frame(0x09, 0x0D, b"\0" * 5))
            return
        base, size, a, b = struct.unpack("<IIII", words)
        start = base - BASE
        good = 0 <= start and start + size <= len(self.flash) and \
            fletcher32(bytes(self.flash[start:start + size])) == (a, b)
        self.send(frame(0x09, 0x0D, struct.pack("<I", base) + bytes((1 if good else 0,))))

    def rboot(self, payload):
        self.reboots += 1

    def state(self):
        return {"counts": {"%02X-%02X" % k: n for k, n in sorted(self.counts.items())},
                "flwri": list(self.flwri), "flash_size": len(self.flash),
                "flash_hex": bytes(self.flash[:self.written]).hex(), "written": self.written,
                "reboots": self.reboots, "crc_requests": list(self.crc_requests),
                "comm_mode": self.profile.comm_mode}


HANDLERS = {
    (0x0A, 0x04): Receiver.mon_ver,
    (0x09, 0x25): Receiver.rom,
    (0x09, 0x07): Receiver.safe,
    (0x09, 0x06): Receiver.iden,
    (0x09, 0x08): Receiver.flash_id,
    (0x09, 0x19): Receiver.fis_message,
    (0x09, 0x16): Receiver.cerase,
    (0x09, 0x0B): Receiver.erase,
    (0x09, 0x0C): Receiver.flwri,
    (0x09, 0x0D): Receiver.crc,
    (0x09, 0x0E): Receiver.rboot,
}


def install_from_profile_file(emulator, profile, path):
    with open(path, "r", encoding="utf-8") as f:
        return install(emulator, profile, json.load(f))


def install(emulator, profile, data):
    """Hooks the receiver into the link when the profile has one."""
    spec = data.get("receiver") if isinstance(data, dict) else None
    model = str(data.get("device_info", {}).get("model_number", "")) if isinstance(data, dict) else ""
    if spec is None or not model.startswith("6284"):
        return None
    receiver = Receiver(emulator, profile, spec)
    emulator.rx_filter = receiver.filter

    def receiver_rule(command):
        key = (_num(command["cls"]), _num(command["id"]))
        action = command.get("action", "normal")
        if action == "normal":
            receiver.rules.pop(key, None)
        elif action in ("nak", "silent", "fail"):
            times = command.get("times")
            receiver.rules[key] = (action, None if times is None else int(times))
        else:
            raise ValueError("receiver rule action %r" % action)

    emulator._cmd_receiver_rule = receiver_rule
    emulator._cmd_receiver_state = lambda command: receiver.state()
    return receiver
