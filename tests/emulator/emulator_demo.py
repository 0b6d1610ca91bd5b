"""Demo mode of the test emulator (--demo): a GNSS/INS device to try the
program with and to test the live views against.

Who it is: model "TNV-ZK7-GNSS/INS", serial "6284.000777", firmware 2.0.10.

Its settings: every settings command of the generated settings profile
(protocol/generated/emulator_settings.json) of sets 0x0C, 0x0D, 0x0E, 0x13
and 0x7F is listed among its descriptors and reads back a well-formed value
before anything was written: the reply laid out as the definition table
describes it, every value zero, index parameters echoed. The message formats
and stream controls start as below; a WRITE replaces them as for any setting.

What it streams, like a device: for each data set whose stream control is
enabled, the fields of its stored message format (0x0C/0x0F), each at base
rate / decimation, fields falling due at the same base tick in one packet.
SetIdle stops the streaming, Resume starts it again; a written format is
followed from the next tick on.

  set 0x80 (base rate 1000 Hz), decimation 10 (100 Hz) each:
    0x04 scaled accel, 0x05 scaled gyro, 0x06 scaled mag,
    0x0C complementary Euler angles, 0x12 GPS time.
  Supported but not in the format (add it to see it): 0x07 delta theta,
  0x08 delta velocity.
  Sets 0x82 (500 Hz) and 0xA0 (1 Hz) are supported with empty formats.

The motion (t = seconds since the emulator started, psi = yaw):
  the device sits level and turns about its z axis (pointing down) at a
  constant yaw rate w (--demo-yaw-rate, degrees per second, default 10):
    psi(t)        = w t, wrapped to [-180, 180) degrees
    scaled accel  = (0, 0, -1) g              gravity on z
    scaled gyro   = (0, 0, w) rad/s
    scaled mag    = (0.3 cos psi, -0.3 sin psi, 0.2) Gauss
    euler angles  = (0, 0, psi) rad
    delta theta   = gyro x output period, delta velocity = accel x output period
    GPS time      = week 2300, time of week 345600 s + t, flags 0x001F

Control command added: "demo_state" -> {"streaming", "yaw_deg", "packets"}.

Sections: settings - motion - streaming - installation
"""

import json
import math
import os
import struct
import sys
import time

import emulator_device
import emulator_profiles

HERE = os.path.dirname(os.path.abspath(__file__))
SOURCE = os.path.dirname(os.path.dirname(HERE))
GENERATED_SETTINGS = os.path.join(SOURCE, "protocol", "generated", "emulator_settings.json")
DEFINITIONS = os.path.join(SOURCE, "protocol", "definitions")

ACK = emulator_device.ACK
WRITE, READ = 1, 2
SETTINGS_SETS = (0x0C, 0x0D, 0x0E, 0x13, 0x7F)
MESSAGE_FORMAT = (0x0C, 0x0F)
STREAM_CONTROL = (0x0C, 0x11)

SENSOR_FORMAT = [(0x04, 10), (0x05, 10), (0x06, 10), (0x0C, 10), (0x12, 10)]
SENSOR_FIELDS = [0x04, 0x05, 0x06, 0x07, 0x08, 0x0C, 0x12]
FILTER_FIELDS = [0x01, 0x02, 0x05, 0x10]
SYSTEM_FIELDS = [0x01]
BASE_COMMANDS = [0x01, 0x02, 0x03, 0x04, 0x06, 0x07, 0x7E]
TICK_S = 0.005  # how often the streaming wakes up


class DataSet:
    """A data set the demo lists and streams: its base rate, the fields it
    supports, the message format it starts with and where values come from:
    source(motion, field, t, period) -> payload bytes, or None to leave the
    field out."""

    def __init__(self, base_rate, fields, source, default_format=()):
        self.base_rate = base_rate
        self.fields = list(fields)
        self.source = source
        self.default_format = list(default_format)


# set -> DataSet. Further sets are added with register_set() by the modules
# imported at the end of this file.
DATA_SETS = {}


def register_set(descriptor_set, base_rate, fields, source, default_format=()):
    DATA_SETS[descriptor_set] = DataSet(base_rate, fields, source, default_format)


def _no_values(motion, field, t, period):
    return None


PROFILE = {
    "name": "demo_gnss_ins",
    "device_info": {"firmware": 2010, "model_name": "TNV-ZK7-GNSS/INS", "model_number": "6284-4220",
                    "serial_number": "6284.000777", "lot_number": "LOT-DEMO", "options": "8g,300dps"},
    "event_support": {"triggers": {"max": 6, "entries": [[1, 4], [2, 2]]},
                      "actions": {"max": 4, "entries": [[1, 4], [2, 4], [3, 1]]}},
    "sensor_ranges": {"1": [[1, 2.0], [2, 4.0], [3, 8.0]], "2": [[1, 250.0], [2, 500.0]]},
    "receivers": [[1, "0x91", "Receiver 1"]],
    "aiding_sources": [0, 1],
    "frame_ids": [1],
    "comm_ports": [1, 2],
    "link_port": 1,
    "comm_mode": 1,
}


class DemoError(Exception):
    pass


# --- settings --------------------------------------------------------------

def _reply_defaults(commands):
    """(set, field) -> the zero value READ answers with, from the definition
    table (its loader is standard-library Python beside the table)."""
    sys.path.insert(0, DEFINITIONS)
    try:
        import norv_table as nt
    finally:
        sys.path.pop(0)
    table = nt.load_table(check_table=False)
    records = {}
    for s in table.sets:
        if s.metadata_only:
            continue
        for r in s.typed_commands:
            records[(s.number, r.field)] = (s, r)

    def size(namespace, params):
        # Counted and open arrays hold nothing, a union whose selector reads
        # 0 has no alternative present.
        total = 0
        for p in params:
            fixed = nt.fixed_size(table, namespace, p)
            if fixed is not None:
                total += fixed
        return total

    defaults = {}
    for c in commands:
        key = (c["set"], c["field"])
        if key not in records:
            continue
        s, r = records[key]
        if c.get("reply", 0) == 0 or r.reply is None:
            length = c["key_bytes"]
        elif c.get("reply_transform"):
            length = size(s.namespace, r.params[1:])  # the store keeps WRITE's layout
        else:
            length = size(s.namespace, r.reply.params)
        defaults[key] = bytes(max(length, c["key_bytes"]))
    return defaults


def _settings_profile():
    with open(GENERATED_SETTINGS, "r", encoding="utf-8") as f:
        commands = [c for c in json.load(f)["commands"] if c["set"] in SETTINGS_SETS]
    defaults = _reply_defaults(commands)
    listed = []
    for c in commands:
        default = defaults.get((c["set"], c["field"]))
        if default is None:
            continue
        entry = {k: c[k] for k in ("set", "field", "reply", "key_bytes")}
        entry["default"] = default.hex()
        listed.append(entry)
    return listed


def _format_bytes(descriptor_set, fields):
    return bytes([descriptor_set, len(fields)]) + b"".join(struct.pack(">BH", f, d) for f, d in fields)


def _parse_format(stored):
    """[(field, decimation)] of a stored MessageFormat value (after the selector)."""
    if len(stored) < 2:
        return []
    count = min(stored[1], (len(stored) - 2) // 3)
    return [struct.unpack(">BH", stored[2 + 3 * i:5 + 3 * i]) for i in range(count)]


# --- motion -----------------------------------------------------------------

class Motion:
    def __init__(self, yaw_rate_deg):
        self.rate = math.radians(yaw_rate_deg)

    def yaw(self, t):
        psi = self.rate * t
        return (psi + math.pi) % (2 * math.pi) - math.pi

    def sensor_field(self, field, t, period):
        psi = self.yaw(t)
        if field == 0x04:
            return struct.pack(">3f", 0.0, 0.0, -1.0)
        if field == 0x05:
            return struct.pack(">3f", 0.0, 0.0, self.rate)
        if field == 0x06:
            return struct.pack(">3f", 0.3 * math.cos(psi), -0.3 * math.sin(psi), 0.2)
        if field == 0x07:
            return struct.pack(">3f", 0.0, 0.0, self.rate * period)
        if field == 0x08:
            return struct.pack(">3f", 0.0, 0.0, -period)
        if field == 0x0C:
            return struct.pack(">3f", 0.0, 0.0, psi)
        if field == 0x12:
            return struct.pack(">dHH", 345600.0 + t, 2300, 0x001F)
        return None  # a field the demo has no values for is left out


register_set(0x80, 1000, SENSOR_FIELDS, lambda m, f, t, p: m.sensor_field(f, t, p), SENSOR_FORMAT)
register_set(0x82, 500, FILTER_FIELDS, _no_values)
register_set(0xA0, 1, SYSTEM_FIELDS, _no_values)


# --- streaming ----------------------------------------------------------------

class Streamer:
    def __init__(self, emulator, motion):
        self.emulator = emulator
        self.motion = motion
        self.start = time.monotonic()
        self.streaming = True
        self.ticks = {s: 0 for s in DATA_SETS}  # base ticks done since start
        self.packets = 0
        emulator.call_at(self.start + TICK_S, self.tick)

    def now(self):
        return time.monotonic() - self.start

    def resume(self):
        if not self.streaming:
            # Resume where the clock is now, not with the ticks missed while idle.
            t = self.now()
            for s, data_set in DATA_SETS.items():
                self.ticks[s] = int(t * data_set.base_rate)
        self.streaming = True

    def _enabled(self, descriptor_set):
        stored = self.emulator.settings.read(STREAM_CONTROL[0], STREAM_CONTROL[1], bytes([descriptor_set]))
        return stored is None or len(stored) < 2 or stored[1] != 0

    def tick(self):
        t = self.now()
        for s, data_set in DATA_SETS.items():
            rate = data_set.base_rate
            due = int(t * rate)
            if not self.streaming or not self.emulator.link.connected():
                self.ticks[s] = due
                continue
            stored = self.emulator.settings.read(MESSAGE_FORMAT[0], MESSAGE_FORMAT[1], bytes([s]))
            fmt = [(f, d) for f, d in _parse_format(stored or b"") if d > 0]
            if not fmt or not self._enabled(s):
                self.ticks[s] = due
                continue
            # Catch up in order after a late wake-up, but never by more than a second.
            n = max(self.ticks[s], due - rate)
            while n < due:
                n += 1
                fields = []
                for f, d in fmt:
                    if n % d == 0:
                        payload = data_set.source(self.motion, f, n / rate, d / rate)
                        if payload is not None:
                            fields.append((f, payload))
                if fields:
                    self.emulator._send_fields(s, fields)
                    self.packets += 1
            self.ticks[s] = due
        self.emulator.call_at(self.start + (int(t / TICK_S) + 1) * TICK_S, self.tick)


# --- installation -----------------------------------------------------------------

def install(emulator, yaw_rate_deg):
    """Makes the emulator the demo device."""
    __import__("emulator_demo_diag").install(emulator)  # health and I/O: its sets and commands
    try:
        settings = _settings_profile()
    except (OSError, ValueError, KeyError) as e:
        raise DemoError("demo settings: %s" % e) from None
    # A --settings profile given as well keeps its own entries.
    settings = [c for c in settings if emulator.settings.command(c["set"], c["field"]) is None]
    emulator.settings.load_profile({"commands": settings})
    __import__("emulator_demo_settings").install(emulator)  # plausible stored values
    descriptors = [0x0100 | f for f in BASE_COMMANDS] + [0x0109, 0x0C0E]  # 0x0C0E: base rate of any data set
    descriptors += __import__("emulator_demo_diag").EXTRA_DESCRIPTORS
    descriptors += [c["set"] << 8 | c["field"] for c in settings]
    for s, data_set in DATA_SETS.items():
        descriptors += [s << 8 | f for f in data_set.fields]
    descriptors += emulator_demo_aiding.install(emulator)
    descriptors += __import__("emulator_demo_nmea").install(emulator)  # factory streaming, NMEA poll
    descriptors += __import__("emulator_demo_imu_bias").install(emulator)  # gyroscope bias capture
    descriptors += __import__("emulator_demo_magcal").install(emulator)  # magnetometer sample polls
    profile_data = dict(PROFILE)
    profile_data["base_rates"] = {hex(s): d.base_rate for s, d in DATA_SETS.items()}
    profile_data["descriptors"] = ["0x%04X" % d for d in sorted(set(descriptors)) if d <= 0xFFFF]
    profile = emulator_profiles.Profile(profile_data)
    emulator_profiles.install(emulator, profile)
    __import__("emulator_demo_filter").install(emulator, profile)  # set 0x82 values, filter reset

    store = emulator.settings
    for s, data_set in DATA_SETS.items():
        if data_set.default_format:
            store.set_stored(MESSAGE_FORMAT[0], MESSAGE_FORMAT[1], _format_bytes(s, data_set.default_format))
        store.set_stored(STREAM_CONTROL[0], STREAM_CONTROL[1], bytes([s, 1]))

    streamer = Streamer(emulator, Motion(yaw_rate_deg))
    idle_handlers = emulator_profiles._idle_handlers(emulator)
    base_idle = idle_handlers[(0x01, 0x02)]

    def set_idle(d, s, f, payload):
        streamer.streaming = False
        return base_idle(d, s, f, payload)

    def resume(d, s, f, payload):
        streamer.resume()
        return ACK, None

    emulator.device.register(0x01, 0x02, set_idle)
    emulator.device.register(0x01, 0x06, resume)

    def demo_state(command):
        return {"streaming": streamer.streaming, "yaw_deg": math.degrees(streamer.motion.yaw(streamer.now())),
                "packets": streamer.packets}

    emulator._cmd_demo_state = demo_state
    return streamer

import emulator_demo_aiding  # noqa: E402
import emulator_demo_gnss  # noqa: E402,F401  GNSS receivers and RTK modem
