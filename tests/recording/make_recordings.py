#!/usr/bin/python3
"""Writes recording files and what reading each must give.

Usage: make_recordings.py OUTDIR

An independent peer of the recording reader: its own packet encoder and
checksum, and its own model of framing, dispatch and time keys, written from
the rules a recording follows (stray bytes, checksums, time keys of each data
set). For each case it writes OUTDIR/<name>.bin and, in OUTDIR/expected.json,
the counters and, per series, the time key of every entry (with the list
length for list-valued series), once for the application's reader and once
for the simulation libraries' reader (no configuration skip).

Python standard library only.
"""

import argparse
import bisect
import json
import math
import os
import random
import struct
import sys

sys.dont_write_bytecode = True

WEEK = 604800.0
UNKNOWN = -1.0
ACK = 0xF1

# ---------------------------------------------------------------- encoding


def checksum(data):
    a = b = 0
    for byte in data:
        a = (a + byte) & 0xFF
        b = (b + a) & 0xFF
    return bytes([a, b])


def field(descriptor, payload):
    assert len(payload) <= 253
    return bytes([len(payload) + 2, descriptor]) + payload


def packet(descriptor_set, *fields):
    payload = b"".join(fields)
    assert len(payload) <= 255
    head = bytes([0x75, 0x65, descriptor_set, len(payload)]) + payload
    return head + checksum(head)


def stamp(tow, week, flags=3):
    """Timestamp record: time of week (double), week (u16), valid flags (u16)."""
    return struct.pack(">dHH", tow, week, flags)


def shared(tow, week, flags=3):
    return field(0xD3, stamp(tow, week, flags))


def reference(nanoseconds):
    return field(0xD5, struct.pack(">Q", nanoseconds))


def epoch_record(descriptor, index, count, tow, week, rest=16):
    """Grouped GNSS record: index, count, time of week, week, then the rest."""
    return field(descriptor, struct.pack(">BBdH", index, count, tow, week) + bytes(range(rest)))


def own_time_record(descriptor, tow, week, rest=20):
    return field(descriptor, struct.pack(">dH", tow, week) + bytes(range(1, rest + 1)))


def data(descriptor, length=12, seed=1):
    return field(descriptor, bytes((seed * 7 + i) & 0xFF for i in range(length)))


def floats(descriptor, *values):
    return field(descriptor, struct.pack(">" + "f" * len(values), *values))


def blob():
    """A binary configuration: opening header, two settings, closing header."""
    def header(section):
        return packet(0x01, field(0x7A, bytes([0, section]) + b"tesselink-test\x00"))
    return (header(1) + packet(0x0C, field(0x40, bytes([1, 0, 0, 0x1C, 0x20]))) +
            packet(0x0C, field(0x0A, bytes([1, 0x80, 1, 0x04, 0, 1]))) + header(2))


# ---------------------------------------------------------------- the model


class Series:
    def __init__(self, listed=False):
        self.times = []
        self.sizes = []
        self.listed = listed

    def add(self, time, size=1):
        """First value for a time wins; a time that is no finite number keys nothing."""
        if not math.isfinite(time):
            return False
        i = bisect.bisect_left(self.times, time)
        if i < len(self.times) and self.times[i] == time:
            return False
        self.times.insert(i, time)
        self.sizes.insert(i, size)
        return True

    def last(self):
        return self.times[-1] if self.times else None

    def before(self, time):
        """Whether time comes before the latest time stored."""
        return bool(self.times) and time < self.times[-1]


def later_double(t):
    """The smallest double above a finite t: the bit pattern one up (down below zero)."""
    if t == 0.0:
        return 5e-324
    bits = struct.unpack(">q", struct.pack(">d", t))[0]
    return struct.unpack(">d", struct.pack(">q", bits + 1 if t > 0 else bits - 1))[0]


GNSS_PLAIN = {  # field -> (series, counter)
    0x03: ("gnss_pos_llh", "gnss_pos_llh_count"), 0x04: ("gnss_pos_ecef", "gnss_pos_ecef_count"),
    0x05: ("gnss_vel_ned", "gnss_vel_ned_count"), 0x06: ("gnss_vel_ecef", "gnss_vel_ecef_count"),
    0x07: ("gnss_dop", "gnss_dop_count"), 0x08: ("gnss_utc_time", "gnss_utc_time_count"),
    0x0A: ("gnss_clock_info", "gnss_clock_info_count"), 0x0B: ("gnss_fix_info", "gnss_fix_info_count"),
    0x0D: ("gnss_hw_status", "gnss_hw_status_count"), 0x10: ("gnss_clock_info2", "gnss_clock_info2_count"),
    0x11: ("gnss_gps_leap_seconds", "gnss_gps_leap_seconds_count"),
    0x12: ("gnss_sbas_info", "gnss_sbas_info_count"),
}
GNSS_GROUPED_BY_TIME = {0x13: ("gnss_sbas_correction", "gnss_sbas_correction_count"),
                        0x20: ("gnss_satellite_status", "gnss_satellite_status_count"),
                        0x22: ("gnss_raw", "gnss_raw_count")}
GNSS_EPHEMERIS = {0x61: "gnss_gps_ephemeris", 0x62: "gnss_glo_ephemeris", 0x63: "gnss_galileo_ephemeris"}
GNSS_OWN_PER_RECEIVER = {0x71: "gnss_gps_iono_corr", 0x73: "gnss_galileo_iono_corr"}
GNSS_OWN_SINGLE = {0x30: "gnss_base_station_info", 0x31: "gnss_rtk_corrections_status"}
SENSOR_DATA = {0x04: "sensor_scaled_accel", 0x05: "sensor_scaled_gyro", 0x06: "sensor_scaled_mag",
               0x07: "sensor_delta_theta", 0x08: "sensor_delta_velocity", 0x0C: "sensor_comp_euler_angles",
               0x14: "sensor_temperature_abs", 0x17: "sensor_scaled_pressure", 0x40: "sensor_odometer_data"}
FILTER_SINGLE = {
    0x01: "position_llh", 0x02: "velocity_ned", 0x03: "attitude_quaternion", 0x04: "attitude_dcm",
    0x05: "euler_angles", 0x06: "gyro_bias", 0x07: "accel_bias", 0x08: "position_llh_uncertainty",
    0x09: "velocity_ned_uncertainty", 0x0A: "euler_angles_uncertainty", 0x0B: "gyro_bias_uncertainty",
    0x0C: "accel_bias_uncertainty", 0x0D: "linear_accel", 0x0E: "comp_angular_rate", 0x0F: "wgs84_gravity_mag",
    0x10: "status", 0x12: "quaternion_attitude_uncertainty", 0x13: "gravity_vector",
    0x14: "heading_update_state", 0x15: "magnetic_model", 0x16: "gyro_scale_factor", 0x17: "accel_scale_factor",
    0x18: "gyro_scale_factor_uncertainty", 0x19: "accel_scale_factor_uncertainty", 0x1A: "mag_bias",
    0x1B: "mag_bias_uncertainty", 0x1C: "comp_accel", 0x20: "standard_atmosphere", 0x21: "pressure_altitude",
    0x22: "density_altitude", 0x30: "antenna_offset_correction", 0x31: "antenna_offset_correction_uncertainty",
    0x36: "ecef_pos_uncertainty", 0x37: "ecef_vel_uncertainty", 0x40: "ecef_pos", 0x41: "ecef_vel",
    0x42: "rel_pos_ned", 0x47: "odometer_scale_factor_error", 0x48: "odometer_scale_factor_error_uncertainty",
    0x49: "gnss_dual_antenna_status"}
FILTER_LISTS = {0x32: "clock_correction", 0x33: "clock_correction_uncertainty",
                0x34: "multi_antenna_offset_correction", 0x35: "multi_antenna_offset_correction_uncertainty",
                0x43: "gnss_pos_aid_status", 0x46: "aiding_measurement_summary"}
AIDING_ECHOES = {0xA2: "aiding_pos_llh", 0xA9: "aiding_vel_ned", 0xAA: "aiding_vel_body_frame",
                 0xB1: "aiding_heading_true"}
ACK_COUNTERS = {0: "aiding_ack_count", 1: "aiding_unknown_command_nack_count",
                3: "aiding_invalid_parameter_nack_count", 4: "aiding_command_failed_nack_count",
                5: "aiding_device_error_nack_count"}
LIST_SERIES = {"gnss_satellite_status", "gnss_raw", "gnss_gps_ephemeris", "gnss_galileo_ephemeris",
               "gnss_glo_ephemeris", "gnss_sbas_correction"} | {"filter_" + n for n in FILTER_LISTS.values()}
RECEIVER_OF_SET = {0x81: 0, 0x91: 0, 0x92: 1, 0x93: 2, 0x94: 3}
INVALID_COUNTER = {0x80: "imu_bad_checksum_count", 0x82: "filter_bad_checksum_count",
                   0xA0: "system_bad_checksum_count", 0x13: "aiding_bad_checksum_count"}


def fields_of(payload):
    """The field walk: length byte (cut to what is left), descriptor, payload."""
    at = 0
    while len(payload) - at >= 2:
        length = min(payload[at], len(payload) - at)
        descriptor = payload[at + 1]
        if length < 2 or descriptor == 0:
            return
        yield descriptor, payload[at + 2:at + length]
        at += length


def stamp_time(payload):
    """Week x 604800 + time of week of a timestamp record; short payloads read as zero."""
    raw = (payload + bytes(12))[:10]
    tow, week = struct.unpack(">dH", raw)
    return week * WEEK + tow, week, tow


class Model:
    def __init__(self):
        self.counters = {}
        self.series = {}
        self.late = {}  # group -> times of the packets stored after a later one, in file order

    def count(self, name, n=1):
        self.counters[name] = self.counters.get(name, 0) + n

    def s(self, name):
        if name not in self.series:
            base = name.split("[")[0]
            self.series[name] = Series(base in LIST_SERIES)
        return self.series[name]

    def latest(self, first, second):
        for name in (first, second):
            if self.s(name).times:
                return self.s(name).last()
        return UNKNOWN

    # ---- framing

    def read(self, data, skip_blob):
        """Framing: a packet starts at 75 65 and must fit in the file. A start
        whose checksum fails or whose length runs past the end gives back all
        but its first byte. After 261 bytes passed over in a row the next byte
        starts a packet whatever it is. Bytes from the last start that does
        not fit to the end, with no packet that fits after it, are the cut
        tail and count as cut, not discarded."""
        self.counters["file_size"] = len(data)
        self.counters.setdefault("discarded_byte_count", 0)
        at = 0
        if skip_blob:
            size = blob_length(data)
            self.counters["config_size"] = size
            self.count("discarded_byte_count", size)
            at = size
        end = len(data)
        passed = 0
        tail = None
        while at < end:
            if passed < 261:
                scan = min(end - at, 261 - passed)
                found = data.find(b"\x75", at, at + scan)
                step = found - at if found >= 0 else scan
                at += step
                passed += step
                self.count("discarded_byte_count", step)
                if found < 0:
                    continue
            passed = 0
            start = at
            if start + 1 >= end or data[start + 1] != 0x65:
                self.count("discarded_byte_count")  # a lone first byte
                at += 1
                continue
            if start + 4 > end or start + data[start + 3] + 6 > end:
                if tail is None:
                    tail = start
                self.count("discarded_byte_count")  # runs past the end: no packet starts here
                at += 1
                continue
            tail = None
            total = data[start + 3] + 6
            raw = data[start:start + total]
            if raw[2] != 0 and checksum(raw[:-2]) == raw[-2:]:
                self.count("valid_packet_count")
                self.dispatch(raw[2], raw[4:-2], raw)
                at = start + total
            else:
                if raw[2] in INVALID_COUNTER:
                    self.count(INVALID_COUNTER[raw[2]])
                elif raw[2] in RECEIVER_OF_SET:
                    self.count("gnss_bad_checksum_count[%d]" % RECEIVER_OF_SET[raw[2]])
                self.count("discarded_byte_count")
                at = start + 1
        if tail is not None:
            self.counters["cut_tail_size"] = end - tail
            self.count("discarded_byte_count", -(end - tail))

    def dispatch(self, descriptor_set, payload, raw):
        if descriptor_set == 0x80:
            self.sensor(payload)
            self.count("imu_packet_count")
        elif descriptor_set in RECEIVER_OF_SET:
            r = RECEIVER_OF_SET[descriptor_set]
            self.gnss(r, payload)
            self.count("gnss_packet_count[%d]" % r)
        elif descriptor_set == 0x82:
            self.filter(payload)
            self.count("filter_packet_count")
        elif descriptor_set == 0xA0:
            self.system(payload)
            self.count("system_packet_count")
        elif descriptor_set == 0x13:
            self.aiding(payload)
            self.count("aiding_packet_count")
        else:
            self.other(descriptor_set, payload)
            self.count("other_packet_count")

    # ---- handlers

    def sensor_time(self):
        return self.latest("sensor_shared_gps_timestamp", "sensor_gps_timestamp")

    def sensor(self, payload):
        own = shared_ts = ref = None
        present = set()
        for descriptor, body in fields_of(payload):
            if descriptor == 0x12:
                own = body
                self.count("imu_timestamp_count")
            elif descriptor == 0xD3:
                shared_ts = body
                self.count("imu_shared_timestamp_count")
            elif descriptor == 0xD5:
                ref = body
                self.count("imu_reference_timestamp_count")
            elif descriptor in SENSOR_DATA:
                present.add(SENSOR_DATA[descriptor])
        if self.bad_time(own, shared_ts):
            return
        if shared_ts is not None:
            backward = self.s("sensor_shared_gps_timestamp").before(stamp_time(shared_ts)[0])
        else:
            backward = own is not None and self.s("sensor_gps_timestamp").before(stamp_time(own)[0])
        if own is not None:
            self.s("sensor_gps_timestamp").add(stamp_time(own)[0])
        if shared_ts is not None:
            t = stamp_time(shared_ts)[0]
            self.s("sensor_shared_gps_timestamp").add(t)
        if ref is not None:
            self.s("sensor_shared_reference_timestamp").add(
                struct.unpack(">Q", (ref + bytes(8))[:8])[0] * 1e-9)
        if shared_ts is None:
            t = self.sensor_time()
        lost = self.store(present, t)
        self.order(own is not None or shared_ts is not None, lost, backward)
        if backward and not lost and shared_ts is not None:
            self.late.setdefault("sensor", []).append(t)
        if lost and own is None and shared_ts is None:
            self.count("imu_untimed_packet_count")

    def bad_time(self, *stamps):
        """A timestamp held whose time is no finite number: nothing of the packet is stored."""
        if any(ts is not None and not math.isfinite(stamp_time(ts)[0]) for ts in stamps):
            self.count("invalid_time_packet_count")
            return True
        return False

    def order(self, timed, lost, backward):
        """A packet with a time of its own: nothing stored means its time was taken, else
        a time before the latest of its group went back."""
        if timed and lost:
            self.count("repeated_time_packet_count")
        elif timed and backward:
            self.count("backward_time_packet_count")

    def store(self, names, t):
        """Adds an entry at t to each series; whether any was not stored."""
        lost = False
        for name in names:
            lost |= not self.s(name).add(t)
        return lost

    def system(self, payload):
        t = self.sensor_time()
        present = set()
        for descriptor, body in fields_of(payload):
            if descriptor == 0xD3:
                self.count("system_shared_timestamp_count")
                ts = body
                present.add("ts")
            elif descriptor == 0x01:
                present.add("system_built_in_test")
            elif descriptor == 0x02:
                present.add("system_time_sync_status")
        timed = "ts" in present
        backward = False
        if timed:
            if self.bad_time(ts):
                return
            t = stamp_time(ts)[0]
            backward = self.s("system_shared_gps_timestamp").before(t)
            self.s("system_shared_gps_timestamp").add(t)
            present.discard("ts")
        lost = self.store(present, t)
        self.order(timed, lost, backward)
        if lost and not timed:
            self.count("system_untimed_packet_count")

    def aiding(self, payload):
        present = set()
        for descriptor, body in fields_of(payload):
            if descriptor in AIDING_ECHOES:
                present.add(AIDING_ECHOES[descriptor])
            elif descriptor == ACK and len(body) >= 2 and body[1] in ACK_COUNTERS:
                self.count(ACK_COUNTERS[body[1]])
        t = self.sensor_time()
        if self.store(present, t):
            self.count("aiding_untimed_packet_count")

    def other(self, descriptor_set, payload):
        t = self.sensor_time()
        if descriptor_set >= 0x80:
            return
        reply = any(d == ACK for d, _ in fields_of(payload))
        name = "other_command_response_packets" if reply else "other_command_packets"
        self.count("command_response_packet_count" if reply else "command_packet_count")
        # Each later command at one time a tenth of a millisecond on; where that is below
        # the spacing of doubles, the smallest later double. With no finite time free the
        # packet keys nothing.
        series = self.s(name)
        while True:
            if not math.isfinite(t):
                self.count("invalid_time_packet_count")
                return
            i = bisect.bisect_left(series.times, t)
            if i == len(series.times) or series.times[i] != t:
                series.add(t)
                return
            t = t + 0.0001 if t + 0.0001 != t else later_double(t)

    def receiver_time(self, r):
        for name in ("gnss_shared_gps_timestamp[%d]" % r, "gnss_gps_time[%d]" % r):
            if self.s(name).times:
                return self.s(name).last()
        return UNKNOWN

    def gnss(self, r, payload):
        shared_ts = own = None
        present = set()
        bad = False  # a record's own time was no finite number
        for descriptor, body in fields_of(payload):
            if descriptor == 0xD3:
                shared_ts = body
                self.count("gnss_shared_timestamp_count[%d]" % r)
            elif descriptor == 0x09:
                own = body
                self.count("gnss_time_count[%d]" % r)
            elif descriptor in GNSS_PLAIN:
                name, counter = GNSS_PLAIN[descriptor]
                present.add("%s[%d]" % (name, r))
                self.count("%s[%d]" % (counter, r))
            elif descriptor in GNSS_GROUPED_BY_TIME:
                name, counter = GNSS_GROUPED_BY_TIME[descriptor]
                self.count("%s[%d]" % (counter, r))
                tow, week = struct.unpack(">dH", (body + bytes(12))[2:12])
                if descriptor == 0x20 and week == 0:
                    # week of the latest receiver timestamp read before this packet
                    for base in ("gnss_shared_gps_timestamp", "gnss_gps_time"):
                        weeks = getattr(self, "weeks", {}).get("%s[%d]" % (base, r))
                        if weeks:
                            week = weeks[-1]
                            break
                epoch = week * WEEK + tow
                time = UNKNOWN if (descriptor == 0x22 and week == 0) else epoch
                series = self.s("%s[%d]" % (name, r))
                if not math.isfinite(time):
                    bad = True
                elif series.times and series.last() == epoch:
                    series.sizes[-1] += 1
                else:
                    series.add(time)
            elif descriptor in GNSS_EPHEMERIS:
                series = self.s("%s[%d]" % (GNSS_EPHEMERIS[descriptor], r))
                index = body[0] if body else 0
                if not series.times or index == 1:
                    series.add(self.receiver_time(r))
                else:
                    series.sizes[-1] += 1
            elif descriptor in GNSS_OWN_PER_RECEIVER or descriptor in GNSS_OWN_SINGLE:
                tow, week = struct.unpack(">dH", (body + bytes(10))[:10])
                name = GNSS_OWN_SINGLE.get(descriptor) or "%s[%d]" % (GNSS_OWN_PER_RECEIVER[descriptor], r)
                time = week * WEEK + tow if week else UNKNOWN
                bad |= not math.isfinite(time)
                self.s(name).add(time)
            else:
                self.count("gnss_unknown_field_count[%d]" % r)
        t = UNKNOWN
        stamp = shared_ts if shared_ts is not None else own
        if stamp is not None:
            t, week, _ = stamp_time(stamp)
        if bad or not math.isfinite(t):
            self.count("invalid_time_packet_count")
        if not math.isfinite(t):
            return
        backward = False
        if shared_ts is not None:
            backward = self.s("gnss_shared_gps_timestamp[%d]" % r).before(t)
            self.note_week("gnss_shared_gps_timestamp[%d]" % r, t, week)
        elif own is not None:
            backward = self.s("gnss_gps_time[%d]" % r).before(t)
            self.note_week("gnss_gps_time[%d]" % r, t, week)
        lost = self.store(present, t)
        self.order(stamp is not None, lost, backward)
        if backward and not lost:
            self.late.setdefault("gnss[%d]" % r, []).append(t)
        if lost and stamp is None:
            self.count("gnss_untimed_packet_count[%d]" % r)

    def note_week(self, name, t, week):
        """Stores a receiver timestamp and remembers the week of the series' last entry."""
        if not hasattr(self, "weeks"):
            self.weeks = {}
        series = self.s(name)
        if series.add(t):
            weeks = self.weeks.setdefault(name, [])
            weeks.insert(series.times.index(t), week)

    def filter(self, payload):
        own = shared_ts = None
        present = {}
        for descriptor, body in fields_of(payload):
            if descriptor == 0x11:
                own = body
                self.count("filter_timestamp_count")
            elif descriptor == 0xD3:
                shared_ts = body
                self.count("filter_shared_timestamp_count")
            elif descriptor in FILTER_SINGLE:
                present["filter_" + FILTER_SINGLE[descriptor]] = 1
            elif descriptor in FILTER_LISTS:
                name = "filter_" + FILTER_LISTS[descriptor]
                present[name] = present.get(name, 0) + 1
        if self.bad_time(own, shared_ts):
            return
        if shared_ts is not None:
            backward = self.s("filter_shared_gps_timestamp").before(stamp_time(shared_ts)[0])
        else:
            backward = own is not None and self.s("filter_timestamp").before(stamp_time(own)[0])
        if own is not None:
            self.s("filter_timestamp").add(stamp_time(own)[0])
        if shared_ts is not None:
            t = stamp_time(shared_ts)[0]
            self.s("filter_shared_gps_timestamp").add(t)
        else:
            t = self.latest("filter_shared_gps_timestamp", "filter_timestamp")
        lost = False
        for name, size in present.items():
            lost |= not self.s(name).add(t, size)
        self.order(own is not None or shared_ts is not None, lost, backward)
        if lost and own is None and shared_ts is None:
            self.count("filter_untimed_packet_count")

    def result(self):
        series = {}
        for name, s in self.series.items():
            if s.times:
                series[name] = [[t, n] if s.listed else [t] for t, n in zip(s.times, s.sizes)]
        counters = {k: v for k, v in self.counters.items() if v}
        for size in ("file_size", "discarded_byte_count", "config_size"):
            counters[size] = self.counters.get(size, 0)
        return {"counters": counters, "series": series, "late": self.late}


def blob_length(data):
    """Bytes of a configuration at the start: up to and including its closing header."""
    def header_at(at):
        if at + 6 > len(data) or data[at] != 0x75 or data[at + 1] != 0x65 or data[at + 2] != 0x01:
            return 0
        total = data[at + 3] + 6
        raw = data[at:at + total]
        if len(raw) < total or checksum(raw[:-2]) != raw[-2:] or raw[5] != 0x7A or raw[4] <= 2 or raw[6] != 0:
            return 0
        return total
    first = header_at(0)
    if not first:
        return 0
    at = first
    while at < len(data):
        length = header_at(at)
        if length:
            return at + length
        if at + 4 <= len(data) and data[at] == 0x75 and data[at + 1] == 0x65:
            at += data[at + 3] + 6
        else:
            at += 1
    return 0


# ---------------------------------------------------------------- the cases

W = 2200  # week of every timestamp below


def sensor_epoch(k, with_shared=True, with_own=False, fields=(0x04, 0x05)):
    tow = 100.0 + k * 0.001
    out = []
    if with_own:
        out.append(field(0x12, stamp(tow + 0.25, W, 0x1F)))
    if with_shared:
        out.append(shared(tow, W))
    out += [floats(d, 0.5 * k, 1.0, -2.0) for d in fields]
    return packet(0x80, *out)


def case_empty():
    return b""


def case_blob_only():
    return blob()


def case_blob_then_packets():
    return blob() + b"".join(sensor_epoch(k) for k in range(5)) + packet(0x0C, field(0x01, b"\x01"))


def case_stray_bytes():
    stray = bytes(0x10 + (i % 0x50) for i in range(300))  # never 0x75 or 0x65
    assert 0x75 not in stray and 0x65 not in stray
    return stray + b"".join(sensor_epoch(k) for k in range(3))


def case_bad_checksum():
    bad = bytearray(sensor_epoch(1))
    bad[-1] ^= 0x5A
    gnss_bad = bytearray(packet(0x92, shared(10.0, W)))
    gnss_bad[-2] ^= 0x01
    return sensor_epoch(0) + bytes(bad) + sensor_epoch(2) + bytes(gnss_bad) + sensor_epoch(3)


def case_hidden_packet():
    # A length byte that claims 200 bytes covers two good packets.
    hidden = sensor_epoch(1) + sensor_epoch(2)
    fake = bytes([0x75, 0x65, 0x80, 200]) + hidden + bytes([0x11] * (200 + 2 - len(hidden)))
    return sensor_epoch(0) + fake + sensor_epoch(3)


def case_lone_sync():
    # 0x75 not followed by 0x65, once right after a packet (an old header
    # there must not be reused) and once before stray bytes.
    return sensor_epoch(0) + b"\x75\x00" + sensor_epoch(1) + b"\x75\x75\x10\x75" + sensor_epoch(2) + b"\x75"


def case_cut_tail():
    return sensor_epoch(0) + sensor_epoch(1) + sensor_epoch(2)[:-5]


def case_sensor_times():
    return b"".join([
        packet(0x80, floats(0x04, 1, 2, 3)),                          # before any time: -1
        packet(0x80, reference(5_000_000_000), floats(0x05, 1, 2, 3)),  # reference only
        packet(0x80, field(0x12, stamp(50.0, W, 0)), floats(0x04, 1, 1, 1), data(0x14, 8)),
        packet(0x80, field(0x12, stamp(50.5, W)), shared(60.0, W), floats(0x04, 2, 2, 2),
               data(0x0C, 12), data(0x17, 4), data(0x40, 8)),
        packet(0x80, field(0x12, stamp(70.0, W)), floats(0x04, 3, 3, 3)),  # under the shared 60.0
        packet(0x80, shared(60.0, W), floats(0x05, 4, 4, 4)),            # duplicate time
        packet(0x80, shared(61.0, W, 0), floats(0x04, 5, 5, 5), floats(0x04, 6, 6, 6),
               data(0x07, 12), data(0x08, 12), data(0x06, 12), field(0x99, b"\x01")),
        packet(0x80, shared(62.0, W), field(0x04, b"\x3f\x80")),         # field shorter than its record
    ])


def case_gnss():
    sat = lambda i, n, tow, week: epoch_record(0x20, i, n, tow, week)
    return b"".join([
        packet(0x91, data(0x03, 44)),                                         # no time: -1
        packet(0x91, data(0x03, 44)),                                         # -1 again: dropped
        packet(0x91, field(0x09, stamp(10.0, W)), data(0x05, 40), data(0x11, 3), data(0x0C, 4)),
        packet(0x92, shared(10.0, W), data(0x03, 44), data(0x04, 28)),
        packet(0x92, shared(11.0, W), field(0x09, stamp(99.0, W)), data(0x07, 30)),
        packet(0x91, sat(1, 3, 10.0, 0), sat(2, 3, 10.0, 0)),                # week filled from gps time
        packet(0x91, sat(3, 3, 10.0, 0), epoch_record(0x22, 1, 2, 10.0, 0), epoch_record(0x22, 2, 2, 10.0, 0)),
        packet(0x92, sat(1, 1, 11.0, 0), epoch_record(0x13, 1, 1, 11.0, W)),
        packet(0x92, epoch_record(0x61, 2, 3, 0, 0), epoch_record(0x61, 1, 3, 0, 0)),
        packet(0x92, epoch_record(0x61, 2, 3, 0, 0), epoch_record(0x63, 3, 3, 0, 0)),
        packet(0x93, epoch_record(0x62, 3, 3, 0, 0), own_time_record(0x30, 12.0, W),
               own_time_record(0x71, 13.0, 0), own_time_record(0x73, 14.0, W)),
        packet(0x81, shared(12.0, W), own_time_record(0x30, 12.0, W), own_time_record(0x31, 15.0, W),
               data(0x08, 20), data(0x0A, 20), data(0x0B, 8), data(0x0D, 10), data(0x10, 28), data(0x12, 20)),
        packet(0x94, field(0x09, stamp(16.0, W)), data(0x03, 44), field(0x77, b"\x00\x01")),
        packet(0x95, shared(17.0, W), data(0x03, 44)),                       # slot 4 is never filled
        packet(0x83, data(0x01, 4)),
    ])


def case_filter():
    lst = lambda d, k: data(d, 10, k)
    return b"".join([
        packet(0x82, data(0x05, 12)),                                          # no time yet: -1
        packet(0x82, field(0x11, stamp(20.0, W, 1)), data(0x01, 36), lst(0x43, 1), lst(0x43, 2), lst(0x43, 3)),
        packet(0x82, data(0x05, 12), lst(0x33, 1), lst(0x33, 2)),               # latest filter time
        packet(0x82, field(0x11, stamp(21.0, W)), shared(30.0, W), data(0x03, 18), lst(0x32, 1),
               lst(0x34, 1), lst(0x35, 1), lst(0x46, 1), lst(0x46, 2), data(0x44, 8), data(0x25, 14)),
        packet(0x82, field(0x11, stamp(22.0, W)), data(0x02, 30)),            # under the shared 30.0
        packet(0x82, shared(30.0, W), data(0x01, 36)),                         # duplicate: dropped
        packet(0x82, shared(31.0, W), *[data(d, 12) for d in (0x06, 0x07, 0x08, 0x09, 0x0A, 0x0B, 0x0C, 0x0D,
                                                              0x0E, 0x0F, 0x10, 0x12, 0x13, 0x14, 0x15, 0x16)]),
        packet(0x82, shared(32.0, W), *[data(d, 12) for d in (0x17, 0x18, 0x19, 0x1A, 0x1B, 0x1C, 0x20, 0x21,
                                                              0x22, 0x30, 0x31, 0x36, 0x37, 0x40)]),
        packet(0x82, shared(33.0, W), *[data(d, 12) for d in (0x41, 0x42, 0x47, 0x48, 0x49)]),
    ])


def case_system_aiding_other():
    cmd = lambda d: packet(0x0C, field(d, b"\x02"))
    return b"".join([
        packet(0xA0, data(0x01, 16)),                                          # before any sensor time
        packet(0x13, data(0xA2, 40)),
        cmd(0x40), cmd(0x41), cmd(0x42),                                       # -1, -0.9999, -0.9998
        sensor_epoch(0),
        packet(0xA0, data(0x02, 10)),
        packet(0xA0, shared(5.0, W), data(0x01, 16), data(0x02, 10)),
        cmd(0x40), cmd(0x41), cmd(0x42),
        packet(0x0C, field(ACK, b"\x40\x00")), packet(0x0C, field(ACK, b"\x41\x03")),
        packet(0x13, data(0xA9, 30), data(0xAA, 30), data(0xB1, 16), field(0x81, b"\x01\x02\x00\x00")),
        packet(0x13, field(ACK, b"\x22\x00"), field(ACK, b"\x29\x01"), field(ACK, b"\x2A\x02"),
               field(ACK, b"\x31\x03"), field(ACK, b"\x31\x04"), field(ACK, b"\x31\x05"), field(ACK, b"\x31"),
               field(ACK, b"\x31\x09")),
        packet(0x13, field(0x81, b"\x01\x02\x00\x00")),                         # FrameConfig reply: no echo
        sensor_epoch(1),
        packet(0x13, data(0xAA, 30)),
    ])


def case_mixed():
    """A few seconds of a device: 1 kHz sensor, 100 Hz filter, 4 Hz GNSS, in time order."""
    out = []
    for ms in range(0, 3000):
        tow = 200.0 + ms / 1000.0
        out.append(packet(0x80, shared(tow, W), floats(0x04, 0, 0, -9.8), floats(0x05, 0.01, 0, 0)))
        if ms % 10 == 0:
            out.append(packet(0x82, shared(tow, W), data(0x01, 36), data(0x02, 30), data(0x10, 6)))
        if ms % 250 == 0:
            out.append(packet(0x91, shared(tow, W), data(0x03, 44), data(0x05, 40)))
            out.append(packet(0x91, epoch_record(0x20, 1, 2, tow, 0), epoch_record(0x20, 2, 2, tow, 0)))
    return b"".join(out)


def case_nan_times():
    """Times that are no finite number key nothing; the packets holding them are counted."""
    nan, inf = float("nan"), float("inf")
    accel = lambda tow: packet(0x80, shared(tow, W), floats(0x04, 1, 2, 3))
    return b"".join([
        accel(10.0), accel(nan), accel(5.0), accel(7.0), accel(inf), accel(-inf),  # keys 5, 7, 10
        packet(0x80, field(0x12, stamp(nan, W)), shared(8.0, W), floats(0x04, 1, 1, 1)),
        packet(0x82, field(0x11, stamp(nan, W)), data(0x01, 36)),
        packet(0x82, shared(20.0, W), data(0x01, 36)),
        packet(0x82, shared(inf, W), data(0x01, 36)),
        packet(0xA0, shared(nan, W), data(0x01, 16)),
        # Plain fields go with the packet time; the base station keeps its own.
        packet(0x91, shared(nan, W), data(0x03, 44), own_time_record(0x30, 12.0, W)),
        packet(0x92, field(0x09, stamp(11.0, W)), epoch_record(0x20, 1, 1, nan, W), own_time_record(0x71, inf, W),
               data(0x03, 44)),
        packet(0x92, epoch_record(0x22, 1, 1, nan, 0)),  # raw of week 0: unknown time, kept
    ])


def case_far_times():
    """Commands after a sensor time so large that a tenth of a millisecond does not change it."""
    cmd = lambda d: packet(0x0C, field(d, b"\x02"))
    return packet(0x80, shared(1e300, W), floats(0x04, 1, 2, 3)) + cmd(0x40) + cmd(0x41) + cmd(0x42)


def case_extreme_times():
    """A sensor packet at week 0 and the largest finite time of week, then three commands:
    the first takes that time, no later finite time is left for the others. Then the same
    time in every group, and one a week later, which a double cannot tell from it."""
    big = sys.float_info.max
    cmd = lambda d: packet(0x0C, field(d, b"\x02"))
    return b"".join([
        packet(0x80, shared(big, 0)), cmd(0x40), cmd(0x41), cmd(0x42),
        packet(0x80, shared(big, 0), floats(0x04, 1, 2, 3)),  # the time is taken: repeated
        packet(0x80, floats(0x05, 1, 2, 3)),
        packet(0x80, shared(big, 1), floats(0x04, 1, 2, 3)),
        packet(0x82, shared(big, 0), data(0x01, 36)), packet(0x82, data(0x02, 30)),
        packet(0x82, field(0x11, stamp(-big, 0)), data(0x01, 36)),  # before the latest: backward
        packet(0x91, shared(big, 0), data(0x03, 44), epoch_record(0x20, 1, 1, big, 0)),
        packet(0xA0, shared(big, 0), data(0x01, 16)), packet(0x13, data(0xA2, 40)),
        packet(0x0C, field(ACK, b"\x01\x00")), packet(0x0C, field(ACK, b"\x01\x00")),
    ])


def device_epochs(tows, commands_every=0):
    """Sensor packets at the given times of week, a filter packet with every tenth and GNSS
    packets (a position, satellite records of week 0) with every 250th."""
    out = []
    for k, tow in enumerate(tows):
        out.append(packet(0x80, shared(tow, W), floats(0x04, k, 0, -9.8), floats(0x05, 0.01, 0, k)))
        if k % 10 == 0:
            out.append(packet(0x82, shared(tow, W), data(0x01, 36, k), data(0x10, 6)))
        if k % 250 == 0:
            out.append(packet(0x91, shared(tow, W), data(0x03, 44, k)))
            out.append(packet(0x91, epoch_record(0x20, 1, 2, tow, 0), epoch_record(0x20, 2, 2, tow, 0)))
        if commands_every and k % commands_every == 7:
            out.append(packet(0x0C, field(0x40, b"\x02")))
            out.append(packet(0x0C, field(0x40, b"\x02")))
    return b"".join(out)


def case_backward_jump():
    """A device whose second half is dated five minutes before its first, commands among the
    packets; over 1 MiB, so read on several threads."""
    n = 24000
    return device_epochs([1000.0 + k / 1000.0 - (300.0 if k >= n // 2 else 0.0) for k in range(n)], 1000)


def case_long_disorder():
    """Several thousand epochs each moved up to 40 places from time order by a fixed seed,
    every 37th repeating the time three places before it."""
    rnd = random.Random(97)
    tows = [500.0 + k / 100.0 for k in range(6000)]
    for i in range(len(tows)):
        j = min(len(tows) - 1, i + rnd.randrange(40))
        tows[i], tows[j] = tows[j], tows[i]
    for i in range(3, len(tows), 37):
        tows[i] = tows[i - 3]
    return device_epochs(tows, 300)


def case_time_back():
    """At 100 Hz, sensor time once 0.5 s back and GNSS time once 1 s back; each goes on from
    there. Times fall between the earlier ones, bar one repeated GNSS time."""
    out = []
    for k in range(600):
        tow = 100.0 + k / 100.0 - (0.5 - 0.0025 if k >= 300 else 0.0)
        out.append(packet(0x80, shared(tow, W), floats(0x04, 0, 0, -9.8)))
    for k in range(30):
        tow = 100.0 + k / 5.0 - (1.0 - 0.1 if k >= 15 else 0.0)
        out.append(packet(0x91, shared(tow, W), data(0x03, 44, k)))
    out.append(packet(0x91, shared(100.0, W), data(0x03, 44, 99)))  # a time held already
    return b"".join(out)


def bad_length(from_end):
    """Six packets; the length byte of one of the last three runs past the end of the file."""
    packets = [sensor_epoch(k) for k in range(6)]
    bad = bytearray(packets[-from_end])
    bad[3] = 0xF0
    assert len(bad) + 0xF0 + 6 > sum(len(p) for p in packets[-from_end:])
    packets[-from_end] = bytes(bad)
    return b"".join(packets)


def case_bad_length_last():
    return bad_length(1)


def case_bad_length_second_last():
    return bad_length(2)


def case_bad_length_third_last():
    return bad_length(3)


def case_untimed():
    """A filter stream without its time field (one packet in 50 timed, as at 500 Hz), sensor,
    GNSS and aiding packets without a time of their own."""
    out = [packet(0x80, floats(0x04, 1, 2, 3)), packet(0x80, floats(0x04, 1, 2, 3)),
           packet(0x91, data(0x03, 44)), packet(0x91, data(0x03, 44)), packet(0x91, data(0x03, 44))]
    for k in range(200):
        fields = [data(0x01, 36), data(0x03, 18), data(0x43, 10)]
        if k % 50 == 0:
            fields.insert(0, shared(300.0 + k / 500.0, W))
        out.append(packet(0x82, *fields))
    out += [packet(0x13, data(0xA2, 40)), packet(0x13, data(0xA2, 40))]
    return b"".join(out)


CASES = [case_empty, case_blob_only, case_blob_then_packets, case_stray_bytes, case_bad_checksum,
         case_hidden_packet, case_lone_sync, case_cut_tail, case_sensor_times, case_gnss, case_filter,
         case_system_aiding_other, case_mixed, case_nan_times, case_far_times, case_bad_length_last,
         case_bad_length_second_last, case_bad_length_third_last, case_untimed, case_extreme_times,
         case_backward_jump, case_long_disorder, case_time_back]


def expect(data, skip_blob):
    model = Model()
    model.read(data, skip_blob)
    return model.result()


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("outdir", help="folder the cases and expected.json go to")
    out = parser.parse_args(argv[1:]).outdir
    os.makedirs(out, exist_ok=True)
    cases = []
    for make in CASES:
        name = make.__name__[len("case_"):]
        data = make()
        tmp = os.path.join(out, name + ".bin.tmp")
        with open(tmp, "wb") as f:
            f.write(data)
        os.replace(tmp, os.path.join(out, name + ".bin"))
        cases.append({"name": name, "file": name + ".bin", "application": expect(data, True),
                      "simulation": expect(data, False)})
    tmp = os.path.join(out, "expected.json.tmp")
    with open(tmp, "w") as f:
        json.dump({"cases": cases}, f, indent=1)
    os.replace(tmp, os.path.join(out, "expected.json"))
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
