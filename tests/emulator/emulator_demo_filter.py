"""Navigation filter of the demo device (set 0x82, base rate 500 Hz) and
its filter reset (0x0D/0x01, answered with an ACK; the emulator's "delay"
control delays it like any command).

The filter follows the demo motion: the device turns at the yaw rate w
while it drives forward at SPEED_MPS on a circle (psi = yaw, R = v / w):
  0x01 position LLH     = ORIGIN moved by the relative position
  0x02 velocity NED     = (v cos psi, v sin psi, CLIMB_NED)
  0x03 quaternion       = (cos psi/2, 0, 0, sin psi/2)
  0x04 DCM              = the transpose of the yaw rotation, row by row
  0x05 Euler angles     = (0, 0, psi)
  0x42 relative NED     = (R sin psi, R (1 - cos psi), CLIMB_NED t)
  0x49 dual antenna     = heading psi, uncertainty 0.01 rad, fixed, flags 0x0007
  0x10 status           = Full Nav (4), flags 0x0002 (converging)
  0x11 / 0xD3 time      = week 2300, time of week 345600 s + t
  0x43 GNSS aid status  = receiver 1, 0x0007 (tight coupling, differential, integer fix)
  0x46 aiding summary   = one type of AIDING_INDICATORS per output, in turn
and constants for the uncertainties, biases, clock and offsets. All carry
valid flags 0x0001. Fields with receiver or type indexes take them from the
profile (receiver 1) and AIDING_INDICATORS.

The set starts with an empty message format, as before (the other sets'
packet counts stay as they were); tests write FORMAT_HEX through the
control command set_setting {set 12, field 15, hex} to have it streamed.
Listed but not in FORMAT: 0x03, 0x04, 0x36, 0x37, 0x40, 0x41. Not listed,
so their plots are not offered: 0x30, 0x34, 0x47.
"""

import math
import struct

import emulator_demo
import emulator_profiles

ACK = emulator_demo.ACK

SPEED_MPS = 2.0
CLIMB_NED = -0.5  # down velocity: climbing
ORIGIN = (46.5, 6.6, 400.0)  # lat, lon (deg), height (m)
TOW0 = 345600.0
WEEK = 2300
VALID = 0x0001

# type -> (source, indicator); GNSS names receiver 1; MAGNETOMETER warns of its sample time.
AIDING_INDICATORS = {1: (1, 0x03), 2: (0, 0x01), 3: (0, 0x00), 4: (0, 0x01), 5: (0, 0x09), 6: (0, 0x00)}

FIELDS = [0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0x09, 0x0A, 0x0E, 0x10, 0x11, 0x1C,
          0x32, 0x36, 0x37, 0x40, 0x41, 0x42, 0x43, 0x46, 0x49, 0xD3]
# 50 Hz for the states, 10 Hz for the rest.
FORMAT = [(f, 10) for f in (0x01, 0x02, 0x05, 0x08, 0x09, 0x0A, 0x10, 0x11, 0x42, 0xD3)] + \
         [(f, 50) for f in (0x06, 0x07, 0x0E, 0x1C, 0x32, 0x43, 0x46, 0x49)]
FORMAT_HEX = emulator_demo._format_bytes(0x82, FORMAT).hex()

WGS84_A = 6378137.0
WGS84_E2 = 6.69437999014e-3


def relative_ned(motion, t):
    psi = motion.yaw(t)
    if abs(motion.rate) < 1e-9:
        return SPEED_MPS * t, 0.0, CLIMB_NED * t
    radius = SPEED_MPS / motion.rate
    return radius * math.sin(psi), radius * (1.0 - math.cos(psi)), CLIMB_NED * t


def llh(motion, t):
    n, e, d = relative_ned(motion, t)
    lat, lon, h = ORIGIN
    lat_r = math.radians(lat)
    return (lat + math.degrees(n / WGS84_A), lon + math.degrees(e / (WGS84_A * math.cos(lat_r))), h - d)


def ecef(lat_deg, lon_deg, h):
    lat, lon = math.radians(lat_deg), math.radians(lon_deg)
    n = WGS84_A / math.sqrt(1.0 - WGS84_E2 * math.sin(lat) ** 2)
    return ((n + h) * math.cos(lat) * math.cos(lon), (n + h) * math.cos(lat) * math.sin(lon),
            (n * (1.0 - WGS84_E2) + h) * math.sin(lat))


def velocity_ned(motion, t):
    psi = motion.yaw(t)
    return SPEED_MPS * math.cos(psi), SPEED_MPS * math.sin(psi), CLIMB_NED


def ned_to_ecef(lat_deg, lon_deg, v):
    lat, lon = math.radians(lat_deg), math.radians(lon_deg)
    n, e, d = v
    sl, cl, so, co = math.sin(lat), math.cos(lat), math.sin(lon), math.cos(lon)
    return (-sl * co * n - so * e - cl * co * d, -sl * so * n + co * e - cl * so * d, cl * n - sl * d)


def _vec3f(values):
    return struct.pack(">3fH", values[0], values[1], values[2], VALID)


def filter_field(motion, field, t, period):
    psi = motion.yaw(t)
    tow = TOW0 + t
    if field == 0x01:
        return struct.pack(">3dH", *llh(motion, t), VALID)
    if field == 0x02:
        return _vec3f(velocity_ned(motion, t))
    if field == 0x03:
        return struct.pack(">4fH", math.cos(psi / 2), 0.0, 0.0, math.sin(psi / 2), VALID)
    if field == 0x04:
        c, s = math.cos(psi), math.sin(psi)
        return struct.pack(">9fH", c, s, 0.0, -s, c, 0.0, 0.0, 0.0, 1.0, VALID)
    if field == 0x05:
        return _vec3f((0.0, 0.0, psi))
    if field == 0x06:
        return _vec3f((0.001, -0.002, 0.0005))
    if field == 0x07:
        return _vec3f((0.01, -0.02, 0.005))
    if field == 0x08:
        return _vec3f((0.5, 0.6, 1.2))
    if field == 0x09:
        return _vec3f((0.05, 0.06, 0.1))
    if field == 0x0A:
        return _vec3f((0.01, 0.012, 0.02))
    if field == 0x0E:
        return _vec3f((0.0, 0.0, motion.rate))
    if field == 0x10:
        return struct.pack(">HHH", 4, 1, 0x0002)
    if field in (0x11, 0xD3):
        return struct.pack(">dHH", tow, WEEK, 0x0003 if field == 0xD3 else VALID)
    if field == 0x1C:
        return _vec3f((0.0, SPEED_MPS * motion.rate, -9.80665))
    if field == 0x32:
        return struct.pack(">BffH", 1, 1.5e-7, 2.0e-9, VALID)
    if field in (0x36, 0x37):
        return _vec3f((0.7, 0.7, 0.9) if field == 0x36 else (0.05, 0.05, 0.08))
    if field == 0x40:
        return struct.pack(">3dH", *ecef(*llh(motion, t)), VALID)
    if field == 0x41:
        lat, lon, _ = llh(motion, t)
        return _vec3f(ned_to_ecef(lat, lon, velocity_ned(motion, t)))
    if field == 0x42:
        return struct.pack(">3dH", *relative_ned(motion, t), VALID)
    if field == 0x43:
        return struct.pack(">BfH8s", 1, tow, 0x0007, bytes(8))
    if field == 0x46:
        types = sorted(AIDING_INDICATORS)
        aiding_type = types[int(round(t / period)) % len(types)]
        source, indicator = AIDING_INDICATORS[aiding_type]
        return struct.pack(">fBBB", tow, source, aiding_type, indicator)
    if field == 0x49:
        return struct.pack(">fffBHH", tow, psi, 0.01, 2, 0x0007, VALID)
    return None


def _reset(device, descriptor_set, field, payload):
    return ACK, None


def install(emulator, profile):
    """Lists the filter fields, the reset and the receiver list (0x0E/0x01,
    answered by the profile) and answers the reset. Called
    before the demo stores its starting formats and makes its streamer."""
    emulator_demo.register_set(0x82, 500, FIELDS, filter_field)
    listed = sorted(set(profile.descriptors) | {0x8200 | f for f in FIELDS} | {0x0D01, 0x0E01})
    # What one reply cannot hold goes to the extended list.
    per_reply = emulator_profiles.DESCRIPTORS_PER_REPLY
    profile.descriptors[:] = listed[:per_reply]
    profile.extended[:] = sorted(set(profile.extended) | set(listed[per_reply:]))
    emulator.device.register(0x0D, 0x01, _reset)
