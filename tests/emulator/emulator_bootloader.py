"""Bootloaders of the emulated device: the device-protocol bootloader (set
0x7E) and a YModem text-menu bootloader.

A device profile may carry "bootloader":

    {"mode": "application" | "bootloader" | "ymodem",   start-up mode
     "guard": "0x...",            EnterBootloader key that restarts the
                                  application into its bootloader (none: refused)
     "enter_mode": "bootloader" | "ymodem",   where EnterBootloader leads
     "info_strings": ["Core: IMU", "Firmware Updater 1.4.05"],
     "info_version": 1405, "erase_ms": 50, "filedata_ack_ms": 0,
     "ymodem_text": "Core: IMU\\r\\nFirmware Updater 1.3.05",
     "ymodem_device_text": "Model Name: ...\\r\\n...",
     "aborted_once": false,     first identification: "Aborted" without the prompt
     "status_length": N}        Status reply cut to N bytes

Bootloader mode answers Info, Status, Download (ACK after the erase delay),
Filedata (into a flash image; the offset must follow on; an empty block at the
download size finishes, at 0xFFFFFFFF cancels), Run (back to the application);
Ping is refused with NACK 4 and every other base command but GetDeviceInfo and
GetFirmwareInfo is unknown; CommMode (0x7F) is answered, other sets are silent. In the application the set 0x7E is unknown.

YModem mode takes raw bytes: 'A' identification, '0' device information,
'1' "Waiting for file..." and then relays the transfer to lrzsz's
`rz --ymodem` on a pty pair (the host's header waits for rz's first 'C'; one
EOT is passed; the end-of-batch block is confirmed to the host at once and
held for rz's 'C' after the end of file), '2' "Running..."
(back to the application), "AA" cancels. The received file becomes the flash.

A receiver (rz) is started whenever the menu mode is entered and after each
transfer, since rz takes over a second before it first asks for a header;
"rz_ready" in the state says it has.

Control commands added: "bootloader_state" (mode, flash size and SHA-256,
Filedata offsets in order, overlapping segments, finished/cancelled counts,
identification count, "relay" while a transfer runs, "rz_ready")
and "set_mode" {mode}.
"""

import atexit
import hashlib
import json
import os
import pty
import shutil
import struct
import subprocess
import tempfile
import time
import tty

import emulator_device

ACK = emulator_device.ACK
NACK_UNKNOWN = emulator_device.NACK_UNKNOWN_COMMAND
NACK_INVALID_PARAM = emulator_device.NACK_INVALID_PARAM
NACK_COMMAND_FAILED = emulator_device.NACK_COMMAND_FAILED

BOOT_SET = 0x7E
MODES = ("application", "bootloader", "ymodem")
PROMPT = b"\r\n>> "

SOH, STX, EOT, YACK, CAN, CRC_REQUEST = 0x01, 0x02, 0x04, 0x06, 0x18, 0x43


def _num(value):
    return int(value, 0) if isinstance(value, str) else int(value)


class Bootloader:
    def __init__(self, emulator, spec):
        self.emulator = emulator
        self.mode = spec.get("mode", "application")
        if self.mode not in MODES:
            raise ValueError("bootloader mode %r" % self.mode)
        self.guard = _num(spec["guard"]) if spec.get("guard") is not None else None
        self.enter_mode = spec.get("enter_mode", "bootloader")
        self.info_strings = [str(s) for s in spec.get("info_strings", ["Core: IMU", "Firmware Updater 1.4.05"])]
        self.info_version = _num(spec.get("info_version", 1405))
        self.erase_ms = _num(spec.get("erase_ms", 50))
        self.filedata_ack_ms = _num(spec.get("filedata_ack_ms", 0))
        # Cut the Status reply to this many bytes (a garbled device).
        self.status_length = spec.get("status_length")
        self.ymodem_text = spec.get("ymodem_text", "Core: IMU\r\nFirmware Updater 1.3.05")
        self.ymodem_device_text = spec.get("ymodem_device_text", "")
        # The first identification answers "Aborted" without the prompt.
        self.aborted_once = bool(spec.get("aborted_once", False))
        self.identify_count = 0
        self.flash = b""
        self.download = None  # bytearray while a download runs
        self.expected = 0
        self.offsets = []
        self.overlaps = 0
        self.finished = 0
        self.cancelled = 0
        self.runs = 0
        self.enters = 0
        self._answer_due = 0.0
        self.relay = None
        self.deferred = b""  # menu keys held while rz finishes a file

    # --- device-protocol bootloader -------------------------------------

    def state(self):
        return {"mode": self.mode, "flash_size": len(self.flash),
                "flash_sha256": hashlib.sha256(self.flash).hexdigest(),
                "offsets": list(self.offsets), "overlaps": self.overlaps, "finished": self.finished,
                "cancelled": self.cancelled, "runs": self.runs, "enters": self.enters,
                "downloading": self.download is not None, "identify_count": self.identify_count,
                "relay": self.relay is not None and self.relay.active,
                "rz_ready": self.relay is not None and self.relay.rz_ready}

    def info(self, d, s, f, payload):
        if self.mode != "bootloader":
            return NACK_UNKNOWN, None
        body = struct.pack(">HBBHBB", self.info_version, 0, 0x04, 0x0001, 0x01, len(self.info_strings))
        body += b"".join(t.encode("ascii")[:32].ljust(32, b"\0") for t in self.info_strings)
        return ACK, (0x82, body)

    def status(self, d, s, f, payload):
        if self.mode != "bootloader":
            return NACK_UNKNOWN, None
        if self.download is None:
            body = struct.pack(">BIIIII", 0, 0, 0, 0, 0, 0)
        else:
            body = struct.pack(">BIIIII", 1, 0, len(self.download), 0, self.expected,
                               len(self.download) - self.expected)
        if self.status_length is not None:
            body = body[:_num(self.status_length)]
        return ACK, (0x8C, body)

    def start_download(self, d, s, f, payload):
        if self.mode != "bootloader":
            return NACK_UNKNOWN, None
        if len(payload) != 12:
            return NACK_INVALID_PARAM, None
        target, size, _ = struct.unpack(">III", payload)
        if target != 0xFFFFFFFC or size == 0:
            return NACK_INVALID_PARAM, None
        self.download = bytearray(b"\xff" * size)
        self.expected = 0
        self.offsets = []
        return ACK, None

    def filedata(self, d, s, f, payload):
        if self.mode != "bootloader":
            return NACK_UNKNOWN, None
        if len(payload) < 5 or self.download is None:
            return NACK_COMMAND_FAILED, None
        offset = struct.unpack(">I", payload[:4])[0]
        data = bytes(payload[5:])
        if not data and offset == 0xFFFFFFFF:
            self.download = None
            self.cancelled += 1
            return ACK, None
        if not data:
            if offset != len(self.download) or self.expected != offset:
                return NACK_INVALID_PARAM, None
            self.flash = bytes(self.download)
            self.download = None
            self.finished += 1
            return ACK, None
        if offset != self.expected or offset + len(data) > len(self.download):
            return NACK_INVALID_PARAM, None
        self.offsets.append(offset)
        self.download[offset:offset + len(data)] = data
        self.expected += len(data)
        return ACK, None

    def run(self, d, s, f, payload):
        if self.mode != "bootloader":
            return NACK_UNKNOWN, None
        self.runs += 1
        self.mode = "application"
        return ACK, None

    def enter(self, d, s, f, payload):
        if self.mode != "application":
            return NACK_UNKNOWN, None
        if len(payload) != 4 or self.guard is None or struct.unpack(">I", payload)[0] != self.guard:
            return NACK_INVALID_PARAM, None
        self.enters += 1
        self.mode = self.enter_mode
        return ACK, None

    def answer(self, plain_answer, packet):
        """Answers one packet in the current mode; None: the plain device answers."""
        in_boot = self.mode == "bootloader"
        if not in_boot:
            return None  # the handlers refuse the set 0x7E outside the bootloader
        if packet.descriptor_set == BOOT_SET:
            fields, _ = packet.fields()
            now = time.monotonic()
            if any(field == 0x0F for field, _ in fields):
                if now < self._answer_due:
                    self.overlaps += 1
            answers = plain_answer(packet)
            delay = self.erase_ms if any(field == 0x0D for field, _ in fields) else self.filedata_ack_ms
            if delay:
                answers = [(d + delay, out) for d, out in answers]
            if any(field in (0x0D, 0x0F) for field, _ in fields):
                self._answer_due = now + (delay / 1000.0)
            return answers
        if packet.descriptor_set == 0x01:
            fields, _ = packet.fields()
            if all(field in (0x03, 0x7B) for field, _ in fields):
                return plain_answer(packet)
            out = []
            device = self.emulator.device
            for field, _ in fields:
                rule = device.rules.take(packet.descriptor_set, field)
                if rule is not None and rule.silent:
                    continue
                code = NACK_COMMAND_FAILED if field == emulator_device.PING else NACK_UNKNOWN
                if rule is not None and rule.nack is not None:
                    code = rule.nack
                out.append((0xF1, bytes((field, code))))
            return [(0, out)] if out else []
        if packet.descriptor_set == 0x7F:
            return plain_answer(packet)  # the comm mode reaches the other processors
        return []  # other sets are silent in the bootloader

    # --- YModem menu ------------------------------------------------------

    def on_raw(self, data):
        """Bytes from the host while in YModem mode."""
        if self.relay is not None and self.relay.active:
            if self.relay.closing and data[:1] not in (bytes([SOH]), bytes([STX]), bytes([EOT])):
                # A menu key after the end of batch waits until rz has
                # written the file, as the device finishes it before it reads.
                self.deferred += data
                return
            self.relay.from_host(data)
            return
        i = 0
        while i < len(data):
            key = data[i:i + 1]
            i += 1
            if key == b"A":
                if data[i:i + 1] == b"A":
                    i += 1
                    self._text(b"")
                else:
                    self.identify_count += 1
                    if self.aborted_once:
                        self.aborted_once = False
                        self.emulator.send(b"\r\nAborted\r\n", count_packets=0)
                    else:
                        self._text(self.ymodem_text.encode("ascii"))
            elif key == b"0":
                self._text(self.ymodem_device_text.encode("ascii"))
            elif key == b"1":
                self.emulator.send(b"\r\nWaiting for file...\r\n", count_packets=0)
                if self.relay is None:
                    self.relay = Relay(self)
                self.relay.active = True
                self.relay.from_host(data[i:])
                return
            elif key == b"2":
                self.emulator.send(b"\r\nRunning...\r\n", count_packets=0)
                self.runs += 1
                self.set_mode("application")
                return

    def _text(self, body):
        self.emulator.send(b"\r\n" + body + PROMPT, count_packets=0)

    def relay_done(self, received, was_active):
        if was_active:
            if received is not None:
                self.flash = received
                self.finished += 1
            else:
                self.cancelled += 1
        # A receiver stands ready for the next transfer: rz takes more than a
        # second before it first asks for a header.
        self.relay = Relay(self) if self.mode == "ymodem" else None
        deferred, self.deferred = self.deferred, b""
        if deferred:
            self.on_raw(deferred)

    def set_mode(self, mode):
        if mode not in MODES:
            raise ValueError(mode)
        if self.relay is not None:
            self.relay.stop()
            self.relay = None
        self.mode = mode
        self.emulator.raw_handler = self.on_raw if mode == "ymodem" else None
        self.emulator.parser.reset()
        if mode == "ymodem":
            self.relay = Relay(self)


class Relay:
    """One YModem batch passed between the host and `rz --ymodem`."""

    def __init__(self, boot):
        self.boot = boot
        self.folder = tempfile.mkdtemp(prefix="tl-ymodem-")
        master, slave = pty.openpty()
        tty.setraw(slave)
        self.master = master
        self.process = subprocess.Popen(["rz", "--ymodem", "--overwrite", "--quiet"], stdin=slave, stdout=slave,
                                        stderr=subprocess.DEVNULL, cwd=self.folder, close_fds=True)
        os.close(slave)
        os.set_blocking(master, False)
        self.active = False          # after the menu's '1'; before, rz only waits
        self.rz_ready = False        # rz has asked for the header
        self.pending = bytearray()   # host bytes not yet framed
        self.held = None             # a block 0 waiting for rz's 'C'
        self.rz_waiting = False      # rz asked for a block 0 that has not come yet
        self.after_eot = False
        self.closing = False         # the end of batch was confirmed to the host
        self.end_frame = None        # the end of batch, for rz's repeated asks
        self.name = None
        boot.emulator.extra_readers[master] = self.from_rz

    def from_host(self, data):
        self.pending += data
        while self.pending:
            first = self.pending[0]
            need = 133 if first == SOH else 1029 if first == STX else 1
            if len(self.pending) < need:
                return
            frame = bytes(self.pending[:need])
            del self.pending[:need]
            if first == SOH and frame[1] == 0:
                # Header (before any data) or end of batch (after the end of
                # file): rz purges its input before each 'C' it sends for one.
                if self.name is None:
                    self.name = frame[3:3 + 128].split(b"\0", 1)[0].decode("latin-1")
                elif self.after_eot:
                    # The end of batch: the file is complete once rz has
                    # acknowledged the end of file, but rz asks for this block
                    # only a second later, long after the host's last retry.
                    # The device confirms it at once; rz gets it when it asks,
                    # and its own answer is dropped.
                    if self.closing:
                        continue
                    self.closing = True
                    self.end_frame = frame
                    self.boot.emulator.send(bytes([YACK]), count_packets=0)
                if self.rz_waiting:
                    self.rz_waiting = False
                    self._to_rz(frame)
                else:
                    self.held = frame
                continue
            if first == ord("A"):  # "AA": the menu's cancel
                self.stop()
                self.boot.relay_done(None, True)
                return
            if first == EOT:
                # rz confirms an end of file only after a second of quiet:
                # the host's repeats would spoil it, so only one is passed.
                if self.after_eot:
                    continue
                self.after_eot = True
            self._to_rz(frame)

    def _to_rz(self, data):
        try:
            os.write(self.master, data)
        except OSError:
            pass

    def from_rz(self, fd):
        try:
            data = os.read(fd, 4096)
        except (BlockingIOError, InterruptedError):
            return
        except OSError:
            data = b""
        if not data:
            self._finish()
            return
        if CRC_REQUEST in data:
            self.rz_ready = True
        if not self.active:
            if CRC_REQUEST in data:
                self.rz_waiting = True
            return
        wants_block0 = self.held is not None or self.name is None or self.after_eot
        if wants_block0 and CRC_REQUEST in data:
            # rz's request for a header: answered by the block the host sent
            # (or will send); the host never sees it.
            cut = data.index(CRC_REQUEST)
            data = data[:cut] + data[cut + 1:]
            if self.held is not None:
                self._to_rz(self.held)
                self.held = None
            elif self.end_frame is not None:
                # rz asks again: the block reached it before it purged its
                # input; the host is done, so the relay repeats it.
                self._to_rz(self.end_frame)
            else:
                self.rz_waiting = True
        if data and not self.closing:
            self.boot.emulator.send(data, count_packets=0)
        if self.process.poll() is not None:
            self._finish()

    def _finish(self):
        received = None
        code = self.process.wait()
        if code == 0 and self.name:
            path = os.path.join(self.folder, os.path.basename(self.name))
            if os.path.isfile(path):
                with open(path, "rb") as f:
                    received = f.read()
        self.stop()
        self.boot.relay_done(received, self.active)

    def stop(self):
        self.boot.emulator.extra_readers.pop(self.master, None)
        if self.process.poll() is None:
            self.process.kill()
            self.process.wait()
        try:
            os.close(self.master)
        except OSError:
            pass
        shutil.rmtree(self.folder, ignore_errors=True)


def install(emulator, spec):
    """Registers the bootloader handlers and control commands (profile key "bootloader")."""
    boot = Bootloader(emulator, spec)
    device = emulator.device
    device.register(BOOT_SET, 0x02, boot.info)
    device.register(BOOT_SET, 0x04, boot.run)
    device.register(BOOT_SET, 0x0C, boot.status)
    device.register(BOOT_SET, 0x0D, boot.start_download)
    device.register(BOOT_SET, 0x0F, boot.filedata)
    device.register(0x01, 0x7D, boot.enter)

    plain_answer = device.answer

    def answer(packet):
        result = boot.answer(plain_answer, packet)
        return plain_answer(packet) if result is None else result

    device.answer = answer

    def bootloader_state(command):
        return boot.state()

    def set_mode(command):
        try:
            boot.set_mode(command.get("mode"))
        except ValueError:
            return {"ok": False, "error": "mode must be one of %s" % ", ".join(MODES)}

    def stop_relay():
        if boot.relay is not None:
            boot.relay.stop()

    atexit.register(stop_relay)
    emulator._cmd_bootloader_state = bootloader_state
    emulator._cmd_set_mode = set_mode
    boot.set_mode(boot.mode)
    return boot


def install_from_profile_file(emulator, path):
    """Installs the bootloader when the device profile has "bootloader"."""
    with open(path, "r", encoding="utf-8") as f:
        data = json.load(f)
    if isinstance(data, dict) and isinstance(data.get("bootloader"), dict):
        return install(emulator, data["bootloader"])
    return None
