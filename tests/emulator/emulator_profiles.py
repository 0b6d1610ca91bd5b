"""Device profiles of the test emulator: who the emulated device is and what it can do.

A profile (JSON, --profile FILE) gives the device's identity, its supported
descriptors, the values the host reads while it learns the device (base
rates, event slots, sensor ranges, receivers, aiding sources, frame ids,
comm ports), its modes (comm mode, calibration and production-test mode)
and rules (NACK or silence per command, or silence for one payload) that
apply from the start.

Beyond answering commands the profile emulates two link effects:
- baud changes: after an acknowledged CommSpeed write (or UartBaudrate) for
  the port the host is on, the device speaks only at the new rate. On a
  pseudo-terminal the rate the host set on its side (termios of the shared
  tty) must match, otherwise the device does not understand the bytes and
  does not answer;
- soft reset: after the ACK the device drops its link and re-creates it a
  little later under the same name (the --link symbolic link for a pty, the
  same listening port for TCP).

SetIdle stops the emulator's data streams; "link_baud" starts the link port
at another rate than 115200.

Control commands added: "command_log" (every command field received, in
order: [set, field, "hex payload"]), "clear_command_log", "profile_state".

Sections: profile file - handlers - link effects - installation
"""

import json
import struct
import time

import emulator_device
import emulator_links
import emulator_settings

try:
    import termios
except ImportError:  # pragma: no cover - Linux always has it
    termios = None

ACK = emulator_device.ACK
NACK_UNKNOWN_COMMAND = emulator_device.NACK_UNKNOWN_COMMAND
NACK_INVALID_PARAM = emulator_device.NACK_INVALID_PARAM

WRITE, READ, SAVE, LOAD, DEFAULT = 1, 2, 3, 4, 5
DEFAULT_BAUD = 115200


class ProfileError(emulator_settings.ProfileError):
    pass


# --- profile file ---------------------------------------------------------

def _num(value, where):
    if isinstance(value, str):
        try:
            return int(value, 0)
        except ValueError:
            raise ProfileError("%s: %r is not a number" % (where, value)) from None
    if isinstance(value, bool) or not isinstance(value, int):
        raise ProfileError("%s: %r is not a number" % (where, value))
    return value


class Profile:
    """The parsed profile plus the device's changing state."""

    def __init__(self, data):
        if not isinstance(data, dict):
            raise ProfileError("device profile must be a JSON object")
        self.name = data.get("name", "device")
        info = data.get("device_info", {})
        self.firmware = _num(info.get("firmware", 0), "device_info.firmware")
        self.texts = [str(info.get(k, "")) for k in
                      ("model_name", "model_number", "serial_number", "lot_number", "options")]
        for text in self.texts:
            if len(text.encode("ascii")) > 16:
                raise ProfileError("device_info text %r is longer than 16 characters" % text)
        self.descriptors = [_num(d, "descriptors") for d in data.get("descriptors", [])]
        self.extended = [_num(d, "extended_descriptors") for d in data.get("extended_descriptors", [])]
        self.base_rates = {_num(k, "base_rates"): _num(v, "base_rates")
                           for k, v in data.get("base_rates", {}).items()}
        events = data.get("event_support", {})
        self.event_support = {}
        for query, name in ((1, "triggers"), (2, "actions")):
            entry = events.get(name)
            if entry is not None:
                self.event_support[query] = (_num(entry["max"], name),
                                             [(_num(t, name), _num(c, name)) for t, c in entry["entries"]])
        self.sensor_ranges = {_num(k, "sensor_ranges"): [(_num(s, "setting"), float(r)) for s, r in v]
                              for k, v in data.get("sensor_ranges", {}).items()}
        self.receivers = [(_num(i, "receivers"), _num(s, "receivers"), str(d))
                          for i, s, d in data.get("receivers", [])]
        self.aiding_sources = {_num(s, "aiding_sources") for s in data.get("aiding_sources", [])}
        self.frame_ids = {_num(i, "frame_ids") for i in data.get("frame_ids", [])}
        self.link_port = _num(data.get("link_port", 1), "link_port")
        self.bauds = {_num(p, "comm_ports"): DEFAULT_BAUD for p in data.get("comm_ports", [self.link_port])}
        self.bauds.setdefault(self.link_port, DEFAULT_BAUD)
        _apply_link_baud(self, data)
        self.access_code = _num(data.get("access_code", 0), "access_code")
        self.unique_id = bytes.fromhex(data.get("unique_id", "000102030405060708090a0b"))
        self.rules = data.get("rules", [])
        # Commands never answered when their payload starts with the given
        # bytes: [{"set": S, "field": F, "payload": "hex"}]
        self.silent_when = [(_num(r["set"], "silent_when"), _num(r["field"], "silent_when"),
                             bytes.fromhex(r.get("payload", ""))) for r in data.get("silent_when", [])]
        self.relink_ms = _num(data.get("relink_ms", 1000), "relink_ms")
        _read_config_switches(self, data)

        # Changing state
        self.comm_mode = _num(data.get("comm_mode", 1), "comm_mode")
        self.cal_mode = bool(data.get("cal_mode", False))
        self.test_mode = bool(data.get("test_mode", False))
        self.factory_bits = _num(data.get("factory_bits", 0), "factory_bits")
        self.resets = 0

    def link_baud(self):
        return self.bauds[self.link_port]

    def state(self):
        return {"name": self.name, "comm_mode": self.comm_mode, "cal_mode": self.cal_mode,
                "test_mode": self.test_mode, "factory_bits": self.factory_bits,
                "bauds": {str(p): b for p, b in sorted(self.bauds.items())}, "resets": self.resets}


def _apply_link_baud(profile, data):
    """"link_baud": the rate the device speaks on its link port from the start
    (a device left at another rate; the host must find it by probing)."""
    if "link_baud" in data:
        profile.bauds[profile.link_port] = _num(data["link_baud"], "link_baud")


def _read_config_switches(profile, data):
    """Switches of the setting-cache tests. "settings_backed" (["0xSSFF", ...])
    hands those commands from their built-in handlers to the settings store,
    so that what a host WRITEs is what a later READ returns;
    "factory_streaming" acknowledges FactoryStreaming (0x0C/0x10)."""
    profile.settings_backed = [_num(d, "settings_backed") for d in data.get("settings_backed", [])]
    profile.factory_streaming = bool(data.get("factory_streaming", False))


def _install_config_switches(device, profile):
    for descriptor in profile.settings_backed:
        device._handlers.pop((descriptor >> 8, descriptor & 0xFF), None)
    if profile.factory_streaming:
        def factory_streaming(d, s, f, payload):
            # action (OVERWRITE 0, MERGE 1, ADD 2), reserved
            if len(payload) != 2 or payload[0] > 2:
                return NACK_INVALID_PARAM, None
            return ACK, None
        device.register(0x0C, 0x10, factory_streaming)


def load_profile_file(path):
    try:
        with open(path, "r", encoding="utf-8") as f:
            data = json.load(f)
    except OSError as e:
        raise ProfileError("cannot read device profile %s: %s" % (path, e.strerror)) from None
    except ValueError as e:
        raise ProfileError("device profile %s is not valid JSON: %s" % (path, e)) from None
    try:
        return Profile(data)
    except (KeyError, TypeError, ValueError) as e:
        raise ProfileError("device profile %s: %s" % (path, e)) from None


# --- handlers ---------------------------------------------------------------
# handler(device, set, field, payload) -> (code, None or (reply field, payload))

def _text16(text):
    return text.encode("ascii").ljust(16, b" ")


# One reply field holds at most this many entries: with its ACK field
# (4 bytes) and its own header (2) it must fit one 255-byte packet payload.
DESCRIPTORS_PER_REPLY = 124


def _descriptor_list(values):
    return b"".join(struct.pack(">H", v) for v in values[:DESCRIPTORS_PER_REPLY])


def _handlers(profile, emulator):
    p = profile

    def device_info(d, s, f, payload):
        body = struct.pack(">H", p.firmware) + b"".join(_text16(t) for t in p.texts)
        return ACK, (0x81, body)

    def descriptors(d, s, f, payload):
        return ACK, (0x82, _descriptor_list(p.descriptors))

    def extended(d, s, f, payload):
        return ACK, (0x86, _descriptor_list(p.extended))

    def soft_reset(d, s, f, payload):
        p.resets += 1
        _schedule_relink(emulator, p)
        return ACK, None

    def comm_speed(d, s, f, payload):
        if len(payload) < 2:
            return NACK_INVALID_PARAM, None
        selector, port = payload[0], payload[1]
        if selector == WRITE:
            if len(payload) != 6 or port not in p.bauds:
                return NACK_INVALID_PARAM, None
            p.bauds[port] = struct.unpack(">I", payload[2:6])[0]
            return ACK, None
        if selector == READ:
            if port not in p.bauds:
                return NACK_INVALID_PARAM, None
            return ACK, (0x89, struct.pack(">BI", port, p.bauds[port]))
        if selector == DEFAULT:
            if port != 0 and port not in p.bauds:
                return NACK_INVALID_PARAM, None
            for q in p.bauds:
                if port in (0, q):
                    p.bauds[q] = DEFAULT_BAUD
            return ACK, None
        return ACK, None

    def uart_baudrate(d, s, f, payload):
        if payload[:1] == bytes([WRITE]) and len(payload) == 5:
            p.bauds[p.link_port] = struct.unpack(">I", payload[1:5])[0]
            return ACK, None
        if payload[:1] == bytes([READ]):
            return ACK, (0x87, struct.pack(">I", p.link_baud()))
        return ACK, None

    def legacy_rate(data_set, reply):
        def handler(d, s, f, payload):
            if data_set not in p.base_rates:
                return NACK_INVALID_PARAM, None
            return ACK, (reply, struct.pack(">H", p.base_rates[data_set]))
        return handler

    def base_rate(d, s, f, payload):
        if len(payload) != 1 or payload[0] not in p.base_rates:
            return NACK_INVALID_PARAM, None
        return ACK, (0x8E, struct.pack(">BH", payload[0], p.base_rates[payload[0]]))

    def event_support(d, s, f, payload):
        if len(payload) != 1 or payload[0] not in p.event_support:
            return NACK_INVALID_PARAM, None
        maximum, entries = p.event_support[payload[0]]
        body = struct.pack(">BBB", payload[0], maximum, len(entries))
        body += b"".join(struct.pack(">BB", t, c) for t, c in entries)
        return ACK, (0xB4, body)

    def sensor_ranges(d, s, f, payload):
        if len(payload) != 1 or payload[0] not in p.sensor_ranges:
            return NACK_INVALID_PARAM, None
        ranges = p.sensor_ranges[payload[0]]
        body = struct.pack(">BB", payload[0], len(ranges))
        body += b"".join(struct.pack(">Bf", setting, value) for setting, value in ranges)
        return ACK, (0xD3, body)

    def receiver_info(d, s, f, payload):
        body = bytes([len(p.receivers)])
        for receiver_id, data_set, text in p.receivers:
            body += bytes([receiver_id, data_set]) + text.encode("ascii")[:32].ljust(32, b"\0")
        return ACK, (0x81, body)

    def aiding_enable(d, s, f, payload):
        if len(payload) < 3:
            return NACK_INVALID_PARAM, None
        source = struct.unpack(">H", payload[1:3])[0]
        if source not in p.aiding_sources and source != 0xFFFF:
            return NACK_INVALID_PARAM, None
        if payload[0] == READ:
            return ACK, (0xD0, struct.pack(">HB", source, 1))
        return ACK, None

    def frame_config(d, s, f, payload):
        if len(payload) < 2 or payload[1] not in p.frame_ids:
            return NACK_INVALID_PARAM, None
        if payload[0] == READ:
            if len(payload) != 3:
                return NACK_INVALID_PARAM, None
            # The rotation's form follows the asked format: Euler angles (1),
            # a quaternion (2), or none on the wire for any other format.
            body = struct.pack(">BBB3f", payload[1], payload[2], 0, 0.0, 0.0, 0.0)
            if payload[2] == 1:
                body += struct.pack(">3f", 0.0, 0.0, 0.0)
            elif payload[2] == 2:
                body += struct.pack(">4f", 1.0, 0.0, 0.0, 0.0)
            return ACK, (0x81, body)
        return ACK, None

    def comm_mode(d, s, f, payload):
        if payload[:1] == bytes([WRITE]) and len(payload) == 2:
            p.comm_mode = payload[1]
            return ACK, None
        if payload[:1] == bytes([READ]):
            return ACK, (0x90, bytes([p.comm_mode]))
        if payload[:1] == bytes([DEFAULT]):
            p.comm_mode = 1
            return ACK, None
        return NACK_INVALID_PARAM, None

    def factory_bits(d, s, f, payload):
        # Outside calibration mode the calibration set is closed.
        if not p.cal_mode:
            return emulator_device.NACK_COMMAND_FAILED, None
        if payload[:1] == bytes([READ]):
            return ACK, (0x89, struct.pack(">I", p.factory_bits))
        if payload[:1] == bytes([WRITE]) and len(payload) == 5:
            p.factory_bits = struct.unpack(">I", payload[1:5])[0]
            return ACK, None
        return ACK, None

    def cal_enable(d, s, f, payload):
        if len(payload) != 10 or struct.unpack(">I", payload[0:4])[0] != p.access_code:
            return NACK_INVALID_PARAM, None
        p.cal_mode = bool(payload[4])
        return ACK, None

    def enter_production_test(d, s, f, payload):
        if p.test_mode:
            return NACK_UNKNOWN_COMMAND, None  # the test firmware lacks this command
        if len(payload) != 4 or struct.unpack(">I", payload)[0] != p.access_code:
            return NACK_INVALID_PARAM, None
        p.test_mode = True
        return ACK, None

    def unique_id(d, s, f, payload):
        if not p.test_mode:
            return NACK_UNKNOWN_COMMAND, None
        return ACK, (0x8B, bytes([len(p.unique_id)]) + p.unique_id)

    def exit_production_test(d, s, f, payload):
        if not p.test_mode:
            return NACK_UNKNOWN_COMMAND, None
        p.test_mode = False
        return ACK, None

    return {
        (0x01, 0x03): device_info,
        (0x01, 0x04): descriptors,
        (0x01, 0x07): extended,
        (0x01, 0x09): comm_speed,
        (0x01, 0x7E): soft_reset,
        (0x01, 0x7F): enter_production_test,
        (0x0C, 0x06): legacy_rate(0x80, 0x83),
        (0x0C, 0x07): legacy_rate(0x81, 0x84),
        (0x0C, 0x0B): legacy_rate(0x82, 0x8A),
        (0x0C, 0x0E): base_rate,
        (0x0C, 0x2A): event_support,
        (0x0C, 0x40): uart_baudrate,
        (0x0C, 0x53): sensor_ranges,
        (0x0D, 0x50): aiding_enable,
        (0x0E, 0x01): receiver_info,
        (0x13, 0x01): frame_config,
        (0x61, 0x01): cal_enable,
        (0x61, 0x0D): factory_bits,
        (0x7F, 0x10): comm_mode,
        (0xFE, 0x01): exit_production_test,
        (0xFE, 0x45): unique_id,
    }


def _idle_handlers(emulator):
    """SetIdle (0x01/0x02) stops every data stream of the emulator; Resume
    (0x01/0x06) is acknowledged (streams are started by the control channel)."""

    def set_idle(d, s, f, payload):
        for stream in emulator._streams.values():
            stream.active = False
        emulator._streams.clear()
        return ACK, None

    def resume(d, s, f, payload):
        return ACK, None

    return {(0x01, 0x02): set_idle, (0x01, 0x06): resume}


# --- link effects -------------------------------------------------------------

_TERMIOS_RATES = {}
if termios is not None:
    for _rate in (9600, 19200, 38400, 57600, 115200, 230400, 460800, 921600):
        _TERMIOS_RATES[getattr(termios, "B%d" % _rate)] = _rate


def host_baud(link):
    """The rate the host set on its end of a pseudo-terminal; None for other links."""
    if termios is None or not isinstance(link, emulator_links.PtyLink) or link._slave < 0:
        return None
    try:
        attributes = termios.tcgetattr(link._slave)
    except termios.error:
        return None
    return _TERMIOS_RATES.get(attributes[5], attributes[5])


def _schedule_relink(emulator, profile):
    """After the ACK has gone out: drop the link, re-create it later under the same name."""
    start = time.monotonic()

    def down():
        emulator._flush_tx()
        emulator.link.hangup()
        emulator._tx.clear()
        emulator.parser.reset()
        emulator._link_events()
        emulator.emit({"event": "reset_link_down"})
        emulator.call_at(time.monotonic() + profile.relink_ms / 1000.0, up)

    def up():
        info = {}
        if isinstance(emulator.link, emulator_links.PtyLink):
            info = emulator.link.open()
        emulator.emit(dict({"event": "relinked"}, **info))

    emulator.call_at(start + 0.1, down)


def _answer_reserved_sets(device, packet):
    """Answers command sets 0xF0-0xFE (the production-test set), which the
    base device leaves alone, with the same ACK/NACK and reply rules."""
    fields, _ = packet.fields()
    out = []
    for field, payload in fields:
        key = (packet.descriptor_set, field)
        device.command_counts[key] = device.command_counts.get(key, 0) + 1
        rule = device.rules.take(packet.descriptor_set, field)
        if rule is not None and rule.silent:
            continue
        if rule is not None and rule.nack is not None:
            code, reply = rule.nack, None
        else:
            code, reply = device.execute(packet.descriptor_set, field, payload)
        out.append((0xF1, bytes((field, code))))
        if reply is not None and code == ACK:
            out.append(reply)
    return [(0, out)] if out else []


# --- installation ---------------------------------------------------------------

def install(emulator, profile):
    """Registers the profile's handlers, rules, command log and control commands."""
    device = emulator.device
    for key, handler in _handlers(profile, emulator).items():
        device.register(key[0], key[1], handler)
    for key, handler in _idle_handlers(emulator).items():
        device.register(key[0], key[1], handler)
    _install_config_switches(device, profile)
    for rule in profile.rules:
        key = (_num(rule["set"], "rules.set"), _num(rule["field"], "rules.field"))
        device.rules.update(key, nack=rule.get("nack"), silent=rule.get("silent"),
                            delay_ms=rule.get("delay_ms"))

    log = []
    plain_answer = device.answer

    def answer(packet):
        fields, _ = packet.fields()
        speed = host_baud(emulator.link)
        garbled = speed is not None and speed != profile.link_baud()
        for field, payload in fields:
            log.append([packet.descriptor_set, field, bytes(payload).hex()] + (["garbled"] if garbled else []))
        if garbled:
            return []  # bytes at another rate are noise to the device
        if any(packet.descriptor_set == s and field == f and bytes(payload).startswith(prefix)
               for field, payload in fields for s, f, prefix in profile.silent_when):
            return []
        if 0xF0 <= packet.descriptor_set <= 0xFE:
            return _answer_reserved_sets(device, packet)
        return plain_answer(packet)

    device.answer = answer

    def command_log(command):
        return {"log": list(log)}

    def clear_command_log(command):
        log.clear()

    def profile_state(command):
        state = profile.state()
        state["host_baud"] = host_baud(emulator.link)
        return state

    emulator._cmd_command_log = command_log
    emulator._cmd_clear_command_log = clear_command_log
    emulator._cmd_profile_state = profile_state
