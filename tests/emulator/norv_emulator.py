#!/usr/bin/python3
"""Norv device emulator: the device peer of every device-facing test.

Serves one link (a pseudo-terminal or TCP on loopback), answers commands,
keeps a settings store, streams data packets and takes instructions from a
control channel: JSON lines on stdin, each answered by one JSON line on
stdout, in order. Unprompted events are JSON lines with an "event" key; the
first is {"event": "ready", "pty": PATH} or {"event": "ready", "tcp_port": N}.
The emulator exits when stdin closes, so a crashed test never leaves it behind.

Python standard library only; run with /usr/bin/python3.

Control commands (answer {"ok": true, ...} or {"ok": false, "error": TEXT}):
  nack {set, field, code [, times]}    answer that command with a NACK code
  silent {set, field [, times]}        never answer it
  delay {set, field, ms [, times]}     answer it ms later
      set/field omitted: every command; a rule for one command beats the
      rule for every command; "times" limits a rule to the next N commands
  normal [{set, field}]                drop that rule, or every rule
  rules                                list the rules
  stream {id, set, fields: [[descriptor, "hex"], ...], rate_hz [, count]}
      or with script: [fields, fields, ...] instead of fields: one packet
      per entry, in order, starting over after the last
  stop_stream {id}                     -> sent
  send_raw {hex}                       bytes to the client as they are
  cut {cuts: [[at, ms], ...]}          the next packet sent goes out in pieces: after
                                       its first `at` bytes a pause of ms, and so on
                                       (each call cuts one more packet); later bytes
                                       wait behind it
  hangup                               close the link (TCP: accept the next client)
  relink                               after hangup: a new pty (same --link name) -> pty
  stats                                byte, packet and command counts
  get_setting {set, field [, key]}     -> hex (null when nothing stored)
  set_setting {set, field, hex}        store as a WRITE would
  dump_settings                        -> settings
  quit
  antcal_replay {path, speedup [, id]} a drive's packets in GPS-time order (emulator_antcal.py)
--demo makes it a GNSS/INS demo device that streams on its own (emulator_demo.py);
--demo-drive puts it on a drive with a changing RTK modem (emulator_demo_drive.py).
Events: ready, client, client_closed (TCP), stream_done.

Sections: command line - event loop - link traffic - control commands - main
"""

import sys

# The emulator runs from the source tree; keep it free of bytecode caches.
sys.dont_write_bytecode = True

import argparse
import heapq
import itertools
import json
import os
import select
import signal
import time

import emulator_antcal
import emulator_bootloader
import emulator_receiver
import emulator_upgrade
import emulator_demo
import emulator_device
import emulator_firmware
import emulator_identity
import emulator_links
import emulator_profiles
import emulator_settings
import norv_codec

MAX_TX_BACKLOG = 1 << 20  # bytes held for a slow reader before dropping
MAX_STREAM_RATE_HZ = 10000.0


# --- command line --------------------------------------------------------

def _number(text):
    return int(text, 0)


def _parse_pair(text, parts, what):
    values = text.split(":")
    if len(values) != parts:
        raise argparse.ArgumentTypeError("%s expects %s" % (what, ":".join(["N"] * parts)))
    try:
        return [_number(v) for v in values]
    except ValueError:
        raise argparse.ArgumentTypeError("%s: %r is not a number" % (what, text)) from None


def parse_args(argv):
    parser = argparse.ArgumentParser(description="Norv device emulator for tests")
    link = parser.add_mutually_exclusive_group(required=True)
    link.add_argument("--pty", action="store_true", help="serve on a new pseudo-terminal")
    link.add_argument("--tcp", metavar="HOST:PORT", help="serve TCP on a loopback address (port 0: any)")
    parser.add_argument("--link", metavar="PATH", help="with --pty: symbolic link to the slave")
    parser.add_argument("--settings", metavar="FILE", help="JSON settings profile")
    parser.add_argument("--profile", metavar="FILE", help="JSON device profile (emulator_profiles.py)")
    parser.add_argument("--log-rx", metavar="FILE", help="write every received byte to FILE")
    parser.add_argument("--log-tx", metavar="FILE", help="write every sent byte to FILE")
    parser.add_argument("--nack", action="append", default=[], metavar="SET:FIELD:CODE",
                        type=lambda t: _parse_pair(t, 3, "--nack"))
    parser.add_argument("--silent", action="append", default=[], metavar="SET:FIELD",
                        type=lambda t: _parse_pair(t, 2, "--silent"))
    parser.add_argument("--delay", action="append", default=[], metavar="SET:FIELD:MS",
                        type=lambda t: _parse_pair(t, 3, "--delay"))
    parser.add_argument("--delay-ms", type=int, metavar="MS", help="answer every command after MS")
    parser.add_argument("--demo", action="store_true",
                        help="a GNSS/INS device with readable settings that streams sensor data (emulator_demo.py)")
    parser.add_argument("--demo-yaw-rate", type=float, default=10.0, metavar="DEG_PER_S",
                        help="with --demo: the constant yaw rate of the demo motion")
    parser.add_argument("--demo-drive", action="store_true",
                        help="with --demo: receivers on a drive, the RTK modem changing state (emulator_demo_drive.py)")
    args = parser.parse_args(argv)
    if args.demo and args.profile:
        parser.error("--demo is a device profile of its own; it cannot be combined with --profile")
    if args.demo_yaw_rate != 10.0 and not args.demo:
        parser.error("--demo-yaw-rate needs --demo")
    if args.demo_drive and not args.demo:
        parser.error("--demo-drive needs --demo")
    if args.link and not args.pty:
        parser.error("--link needs --pty")
    if args.tcp:
        host, sep, port = args.tcp.rpartition(":")
        if not sep or not host:
            parser.error("--tcp expects HOST:PORT")
        try:
            args.tcp_port = int(port)
        except ValueError:
            parser.error("--tcp port %r is not a number" % port)
        if not 0 <= args.tcp_port <= 65535:
            parser.error("--tcp port %d is out of range" % args.tcp_port)
        args.tcp_host = host
    return args


class ControlError(Exception):
    pass


def _u8(command, name, low=0, high=0xFF, optional=False):
    value = command.get(name)
    if value is None and optional:
        return None
    if isinstance(value, str):
        try:
            value = int(value, 0)
        except ValueError:
            raise ControlError("%r must be a number" % name) from None
    if isinstance(value, bool) or not isinstance(value, int):
        raise ControlError("%r must be a number" % name)
    if not low <= value <= high:
        raise ControlError("%r = %d is outside %d..%d" % (name, value, low, high))
    return value


def _hex(command, name):
    value = command.get(name)
    if not isinstance(value, str):
        raise ControlError("%r must be a hex string" % name)
    try:
        return bytes.fromhex(value)
    except ValueError:
        raise ControlError("%r is not valid hex" % name) from None


def _rule_key(command, required):
    """(set, field) of a control command; (None, None) when both are omitted and that is allowed."""
    if command.get("set") is None and command.get("field") is None and not required:
        return emulator_device.Rules.ANY
    return _u8(command, "set", 0x01, 0x7F), _u8(command, "field")


class Stream:
    __slots__ = ("packets", "period", "start", "sent", "count", "active")

    def __init__(self, packets, rate_hz, count, start):
        self.packets = packets
        self.period = 1.0 / rate_hz
        self.start = start
        self.sent = 0
        self.count = count
        self.active = True


class Emulator:

    def __init__(self, args):
        self.settings = emulator_settings.SettingsStore()
        if args.settings:
            self.settings.load_profile_file(args.settings)
        self.device = emulator_device.Device(self.settings)
        for s, f, code in args.nack:
            self.device.rules.update((s, f), nack=code)
        for s, f in args.silent:
            self.device.rules.update((s, f), silent=True)
        for s, f, ms in args.delay:
            self.device.rules.update((s, f), delay_ms=ms)
        if args.delay_ms:
            self.device.rules.update(emulator_device.Rules.ANY, delay_ms=args.delay_ms)

        if args.pty:
            self.link = emulator_links.PtyLink(args.link)
        else:
            self.link = emulator_links.TcpLink(args.tcp_host, args.tcp_port)
        self.parser = norv_codec.StreamParser()
        self.log_rx = open(args.log_rx, "wb") if args.log_rx else None
        self.log_tx = open(args.log_tx, "wb") if args.log_tx else None

        self._timers = []
        self._timer_seq = itertools.count()
        self._tx = bytearray()
        self._cuts = []      # per packet to cut: [(at, ms), ...]
        self._held = None    # bytes waiting behind a packet going out in pieces
        self._tx_generation = 0
        self._stdin_buffer = bytearray()
        self._streams = {}
        # Hooks of the bootloader modes (emulator_bootloader.py): a handler
        # that takes link bytes instead of the packet parser, and more fds to
        # watch (fd -> callback(fd)).
        self.raw_handler = None
        # Takes bytes meant for another peer on the link (emulator_receiver.py).
        self.rx_filter = None
        self.extra_readers = {}
        self.running = True
        self.stats = {"rx_bytes": 0, "tx_bytes": 0, "rx_packets": 0, "tx_packets": 0,
                      "tx_dropped_bytes": 0, "clients": 0}

        # Device profile: identity, capabilities, modes, reset re-link and
        # baud changes (emulator_profiles.py).
        if args.profile:
            # Bootloader modes first, so that the profile's command log sees them.
            boot = emulator_bootloader.install_from_profile_file(self, args.profile)
            profile = emulator_profiles.load_profile_file(args.profile)
            emulator_profiles.install(self, profile)
            emulator_receiver.install_from_profile_file(self, profile, args.profile)
            # WriteDeviceIdString in calibration mode (emulator_identity.py).
            emulator_identity.install(self, profile)
            # GetFirmwareInfo from the profile's "firmware_headers" (emulator_firmware.py).
            emulator_firmware.install_from_profile_file(self, args.profile)
            # Reboots into and out of the bootloader, the flashed version, cut transfers (emulator_upgrade.py).
            emulator_upgrade.install_from_profile_file(self, boot, profile, args.profile)
        if args.demo:
            if args.demo_drive:
                __import__("emulator_demo_drive").install()  # before the demo reads its data sets
            emulator_demo.install(self, args.demo_yaw_rate)
        # Calibration drives replayed at a speed-up (emulator_antcal.py).
        emulator_antcal.install(self, ControlError)

    # --- event loop ------------------------------------------------------

    def emit(self, message):
        sys.stdout.write(json.dumps(message) + "\n")
        sys.stdout.flush()

    def call_at(self, when, callback):
        heapq.heappush(self._timers, (when, next(self._timer_seq), callback))

    def run(self):
        ready = {"event": "ready"}
        ready.update(self.link.open())
        self.emit(ready)
        stdin = sys.stdin.fileno()
        os.set_blocking(stdin, False)
        while self.running:
            now = time.monotonic()
            while self._timers and self._timers[0][0] <= now:
                _, _, callback = heapq.heappop(self._timers)
                callback()
                if not self.running:
                    return
            timeout = None
            if self._timers:
                timeout = max(0.0, self._timers[0][0] - time.monotonic())
            readers = [stdin] + self.link.read_fds() + list(self.extra_readers)
            writers = []
            if self._tx and self.link.write_fd() is not None:
                writers.append(self.link.write_fd())
            try:
                readable, writable, _ = select.select(readers, writers, [], timeout)
            except InterruptedError:
                continue
            if writable:
                self._flush_tx()
            for fd in readable:
                if fd == stdin:
                    self._read_control(stdin)
                    if not self.running:
                        return
                elif fd in self.extra_readers:
                    self.extra_readers[fd](fd)
                elif fd in self.link.read_fds():
                    # A hang-up earlier in this round closed what select reported.
                    self._read_link(fd)
            self._link_events()

    def close(self):
        self.link.close()
        for log in (self.log_rx, self.log_tx):
            if log is not None:
                log.close()

    # --- link traffic ----------------------------------------------------

    def _link_events(self):
        for event in self.link.events():
            if event["event"] == "client":
                self.stats["clients"] += 1
            # Each connection starts clean: no half packet or backlog from the last one.
            self.parser.reset()
            self._tx.clear()
            self._held = None
            self.emit(event)

    def _read_link(self, fd):
        data = self.link.on_readable(fd)
        if not data:
            return
        self.stats["rx_bytes"] += len(data)
        if self.log_rx is not None:
            self.log_rx.write(data)
            self.log_rx.flush()
        if self.rx_filter is not None:
            data = self.rx_filter(data)
        if self.raw_handler is not None:
            self.raw_handler(data)
            return
        for packet in self.parser.feed(data):
            self.stats["rx_packets"] += 1
            generation = self.link.generation
            for delay_ms, fields in self.device.answer(packet):
                if delay_ms <= 0:
                    self._send_fields(packet.descriptor_set, fields)
                else:
                    self.call_at(time.monotonic() + delay_ms / 1000.0,
                                 lambda s=packet.descriptor_set, f=fields, g=generation:
                                     self._send_fields(s, f, g))

    def _send_fields(self, descriptor_set, fields, generation=None):
        if generation is not None and generation != self.link.generation:
            return  # the client that asked is gone
        for packet in norv_codec.pack_fields(descriptor_set, fields):
            self.send(packet)

    def send(self, data, count_packets=1):
        """Queues bytes for the client; dropped (and counted) when none is connected."""
        if not self.link.connected() or len(self._tx) + len(data) > MAX_TX_BACKLOG:
            self.stats["tx_dropped_bytes"] += len(data)
            return False
        self.stats["tx_packets"] += count_packets
        if self._held is not None:
            self._held += data
            return True
        if self._cuts and count_packets:
            self._send_in_pieces(bytes(data), self._cuts.pop(0), self.link.generation)
            return True
        self._tx += data
        self._flush_tx()
        return True

    def _send_in_pieces(self, data, cuts, generation):
        bounds = [at for at, _ in cuts if 0 < at < len(data)]
        pauses = [ms for at, ms in cuts if 0 < at < len(data)]
        pieces = [data[a:b] for a, b in zip([0] + bounds, bounds + [len(data)])]
        self._held = bytearray()
        self._tx += pieces[0]
        self._flush_tx()
        due = time.monotonic()
        for piece, ms in zip(pieces[1:], pauses):
            due += ms / 1000.0
            last = piece is pieces[-1]
            self.call_at(due, lambda p=piece, last=last: self._next_piece(p, last, generation))
        if len(pieces) == 1:
            self._release_held()

    def _next_piece(self, piece, last, generation):
        if generation != self.link.generation:
            self._held = None  # the client that was sent the first bytes is gone
            return
        self._tx += piece
        if last:
            self._release_held()
        self._flush_tx()

    def _release_held(self):
        held, self._held = self._held, None
        if held:
            self._tx += held
        self._flush_tx()

    def _flush_tx(self):
        while self._tx:
            written = self.link.write(bytes(self._tx))
            if written is None:
                self.stats["tx_dropped_bytes"] += len(self._tx)
                self._tx.clear()
                return
            if written == 0:
                return
            if self.log_tx is not None:
                self.log_tx.write(self._tx[:written])
                self.log_tx.flush()
            self.stats["tx_bytes"] += written
            del self._tx[:written]

    def _stream_tick(self, name, stream):
        if not stream.active:
            return
        now = time.monotonic()
        # Due times come from the start and the count sent, so late wake-ups
        # catch up instead of drifting.
        while stream.active and stream.start + stream.sent * stream.period <= now:
            self.send(stream.packets[stream.sent % len(stream.packets)])
            stream.sent += 1
            if stream.count is not None and stream.sent >= stream.count:
                stream.active = False
                if self._streams.get(name) is stream:
                    del self._streams[name]
                self.emit({"event": "stream_done", "id": name, "sent": stream.sent})
                return
        self.call_at(stream.start + stream.sent * stream.period, lambda: self._stream_tick(name, stream))

    # --- control commands ------------------------------------------------

    def _read_control(self, fd):
        try:
            data = os.read(fd, 65536)
        except BlockingIOError:
            return
        if not data:
            self.running = False
            return
        self._stdin_buffer += data
        while self.running:
            end = self._stdin_buffer.find(b"\n")
            if end < 0:
                break
            line = bytes(self._stdin_buffer[:end]).strip()
            del self._stdin_buffer[:end + 1]
            if line:
                self.emit(self.control(line))

    def control(self, line):
        try:
            command = json.loads(line)
        except ValueError as e:
            return {"ok": False, "error": "not JSON: %s" % e}
        if not isinstance(command, dict) or not isinstance(command.get("cmd"), str):
            return {"ok": False, "error": 'expected an object with "cmd"'}
        handler = getattr(self, "_cmd_" + command["cmd"], None)
        if handler is None:
            return {"ok": False, "error": "unknown control command %r" % command["cmd"]}
        try:
            answer = handler(command) or {}
        except ControlError as e:
            return {"ok": False, "error": str(e)}
        result = {"ok": True}
        result.update(answer)
        return result

    def _times(self, command):
        times = command.get("times")
        if times is None:
            return None
        if isinstance(times, bool) or not isinstance(times, int) or times < 1:
            raise ControlError('"times" must be a positive integer')
        return times

    def _cmd_nack(self, command):
        key = _rule_key(command, required=False)
        self.device.rules.update(key, nack=_u8(command, "code", 1, 0xFF), silent=False,
                                 times=self._times(command))

    def _cmd_silent(self, command):
        key = _rule_key(command, required=False)
        self.device.rules.update(key, silent=True, times=self._times(command))

    def _cmd_delay(self, command):
        key = _rule_key(command, required=False)
        ms = command.get("ms")
        if isinstance(ms, bool) or not isinstance(ms, int) or not 0 <= ms <= 600000:
            raise ControlError('"ms" must be an integer from 0 to 600000')
        self.device.rules.update(key, delay_ms=ms, times=self._times(command))

    def _cmd_normal(self, command):
        if command.get("set") is None and command.get("field") is None:
            self.device.rules.clear()
        else:
            self.device.rules.clear(_rule_key(command, required=True))

    def _cmd_rules(self, command):
        return {"rules": self.device.rules.as_list()}

    def _cmd_stream(self, command):
        name = command.get("id")
        if not isinstance(name, str) or not name:
            raise ControlError('"id" must be a non-empty string')
        descriptor_set = _u8(command, "set", 0x01, 0xFF)
        script = command.get("script")
        if script is None:
            script = [command.get("fields")]
        elif not isinstance(script, list) or not script:
            raise ControlError('"script" must be a non-empty list of field lists')
        packets = []
        for fields in script:
            if not isinstance(fields, list) or not fields:
                raise ControlError('"fields" must be a non-empty list of [descriptor, "hex"]')
            decoded = []
            for entry in fields:
                if not isinstance(entry, list) or len(entry) != 2:
                    raise ControlError('each field must be [descriptor, "hex"]')
                decoded.append((_u8({"d": entry[0]}, "d", 0x01), _hex({"p": entry[1]}, "p")))
            try:
                packets.append(norv_codec.encode_packet(descriptor_set, decoded))
            except ValueError as e:
                raise ControlError(str(e)) from None
        rate = command.get("rate_hz")
        if isinstance(rate, bool) or not isinstance(rate, (int, float)) or not 0 < rate <= MAX_STREAM_RATE_HZ:
            raise ControlError('"rate_hz" must be above 0 and at most %g' % MAX_STREAM_RATE_HZ)
        count = command.get("count")
        if count is not None and (isinstance(count, bool) or not isinstance(count, int) or count < 1):
            raise ControlError('"count" must be a positive integer')
        old = self._streams.pop(name, None)
        if old is not None:
            old.active = False
        stream = Stream(packets, float(rate), count, time.monotonic())
        self._streams[name] = stream
        self._stream_tick(name, stream)

    def _cmd_stop_stream(self, command):
        stream = self._streams.pop(command.get("id"), None)
        if stream is None:
            raise ControlError("no stream %r" % (command.get("id"),))
        stream.active = False
        return {"sent": stream.sent}

    def _cmd_send_raw(self, command):
        data = _hex(command, "hex")
        if not self.send(data, count_packets=0):
            raise ControlError("no client connected" if not self.link.connected() else "send backlog full")
        return {"queued": len(self._tx)}

    def _cmd_cut(self, command):
        cuts = command.get("cuts")
        ok = isinstance(cuts, list) and cuts and all(
            isinstance(c, list) and len(c) == 2 and all(isinstance(v, int) and not isinstance(v, bool) for v in c)
            and c[0] > 0 and 0 <= c[1] <= 60000 for c in cuts)
        if not ok or [c[0] for c in cuts] != sorted(set(c[0] for c in cuts)):
            raise ControlError('"cuts" must be a list of [at, ms] with rising positions above 0 and 0..60000 ms')
        self._cuts.append([tuple(c) for c in cuts])
        return {"pending": len(self._cuts)}

    def _cmd_hangup(self, command):
        self.link.hangup()
        self._link_events()
        self._tx.clear()
        self._held = None
        self.parser.reset()

    def _cmd_relink(self, command):
        """Re-creates the pseudo-terminal after a hangup so that a client can
        reopen it under the --link name; a TCP link accepts the next client
        on its own."""
        if isinstance(self.link, emulator_links.PtyLink) and not self.link.connected():
            return self.link.open()
        return {}

    def _cmd_stats(self, command):
        answer = dict(self.stats)
        answer["rx_bad_checksums"] = self.parser.bad_checksums
        answer["rx_skipped_bytes"] = self.parser.skipped_bytes
        answer["connected"] = self.link.connected()
        answer["commands"] = [{"set": s, "field": f, "count": n}
                              for (s, f), n in sorted(self.device.command_counts.items())]
        return answer

    def _settings_key(self, command):
        return _u8(command, "set", 0x01, 0x7F), _u8(command, "field", 0x01, 0x7F)

    def _cmd_get_setting(self, command):
        s, f = self._settings_key(command)
        key = _hex(command, "key") if command.get("key") is not None else b""
        value = self.settings.get_stored(s, f, key)
        return {"hex": value.hex() if value is not None else None}

    def _cmd_set_setting(self, command):
        s, f = self._settings_key(command)
        if not self.settings.set_stored(s, f, _hex(command, "hex")):
            raise ControlError("0x%02X/0x%02X is not a settings command of the profile, "
                               "or the value is shorter than its key or too long" % (s, f))

    def _cmd_dump_settings(self, command):
        return {"settings": self.settings.dump()}

    def _cmd_quit(self, command):
        self.running = False


# --- main ----------------------------------------------------------------

def main(argv):
    args = parse_args(argv)
    try:
        emulator = Emulator(args)
    except (emulator_settings.ProfileError, emulator_demo.DemoError, OSError) as e:
        sys.stderr.write("norv_emulator: %s\n" % e)
        return 2

    def terminate(signum, frame):
        raise SystemExit(0)
    signal.signal(signal.SIGTERM, terminate)
    try:
        emulator.run()
    except emulator_links.LinkError as e:
        sys.stderr.write("norv_emulator: %s\n" % e)
        return 2
    except BrokenPipeError:
        pass  # whoever read our stdout is gone
    finally:
        emulator.close()
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
