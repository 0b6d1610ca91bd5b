"""GNSS receivers of the demo device: sets 0x91 and 0x92 (two receivers
seeing one fixed sky) and 0x93 (the RTK correction modem's status).

Receiver sets (base rate 100 Hz), default format and decimation:
  0xD3 shared GPS time   25   time of week 345600 s + t, week 2300, flags 3
  0x03 PosLlh            25   LAT, LON, 500 m + 0.5 m * sin(psi) above the ellipsoid
  0x05 VelNed            25   at rest; heading = psi in [0, 360) degrees
  0x07 Dop              100
  0x0B FixInfo           25   3D fix (0x91) / RTK fixed (0x92), 7 satellites
  0x20 SatelliteStatus    2   one satellite of SKY per packet, in turn
  0x22 Raw                2   one (satellite, signal) of SIGNALS per packet, in turn
RTK set 0x93 (base rate 1 Hz): 0x31 corrections status every second:
  epoch status 0x0C (GPS and GLONASS received), dongle status DONGLE
  (state 8 "Connected, Streaming", 4G, RSSI 75, signal quality 10),
  GPS latency 0.5 s and GLONASS 1.0 s flagged valid.
"""

import math
import struct

import emulator_demo

LAT, LON = 47.3769, 8.5417
RECEIVER_RATE = 100
RECEIVER_FIELDS = [0x03, 0x05, 0x07, 0x0B, 0x20, 0x22, 0xD3]
RECEIVER_FORMAT = [(0xD3, 25), (0x03, 25), (0x05, 25), (0x07, 100), (0x0B, 25), (0x20, 2), (0x22, 2)]

# (gnss_id, satellite_id, elevation deg, azimuth deg)
SKY = [
    (1, 2, 90.0, 0.0),
    (1, 5, 60.0, 45.0),
    (1, 12, 30.0, 200.0),
    (2, 7, 45.0, 90.0),
    (3, 11, 20.0, 300.0),
    (4, 20, 75.0, 135.0),
    (5, 133, 35.0, 160.0),
]
# (gnss_id, satellite_id, signal_id, dB-Hz)
SIGNALS = [
    (1, 2, 0x01, 50.0), (1, 5, 0x01, 42.0), (1, 5, 0x0B, 36.0), (1, 12, 0x04, 33.0),
    (2, 7, 0x20, 47.0), (3, 11, 0x40, 40.0), (3, 11, 0x4E, 44.0), (4, 20, 0xA0, 39.0),
    (5, 133, 0x60, 30.0),
]
DONGLE = 8 | (4 << 4) | (75 << 8) | (10 << 16)
WEEK, TOW0 = 2300, 345600.0


def _tick(t):
    return int(round(t * RECEIVER_RATE))


def receiver_field(fix_type, motion, field, t, period):
    psi = motion.yaw(t)
    tow = TOW0 + t
    if field == 0xD3:
        return struct.pack(">dHH", tow, WEEK, 0x0003)
    if field == 0x03:
        h = 500.0 + 0.5 * math.sin(psi)
        return struct.pack(">ddddffH", LAT, LON, h, h - 48.0, 0.8, 1.2, 0x001F)
    if field == 0x05:
        heading = math.degrees(psi) % 360.0
        return struct.pack(">8fH", 0.0, 0.0, 0.0, 0.0, 0.0, heading, 0.05, 2.0, 0x003F)
    if field == 0x07:
        return struct.pack(">7fH", 1.8, 1.5, 0.9, 1.2, 0.8, 0.6, 0.7, 0x007F)
    if field == 0x0B:
        return struct.pack(">BBHH", fix_type, len(SKY), 0, 0x0007)
    if field == 0x20:
        n = _tick(t) // 2
        gnss, sat, elevation, azimuth = SKY[n % len(SKY)]
        return struct.pack(">BBdHBBffBH", n % len(SKY) + 1, len(SKY), tow, WEEK, gnss, sat,
                           elevation, azimuth, 1, 0x007F)
    if field == 0x22:
        n = _tick(t) // 2
        gnss, sat, signal, strength = SIGNALS[n % len(SIGNALS)]
        return struct.pack(">BBdHHBBBBfBddfffffH", n % len(SIGNALS) + 1, len(SIGNALS), tow, WEEK, 1, 0,
                           gnss, sat, signal, strength, 5, 2.2e7, 1.1e8, -120.0, 0.5, 0.01, 0.1, 10.0, 0x00FF)
    return None


def rtk_field(motion, field, t, period):
    if field != 0x31:
        return None
    return struct.pack(">dHHIffff4IH", TOW0 + t, WEEK, 0x000C, DONGLE, 0.5, 1.0, 0.0, 0.0, 0, 0, 0, 0, 0x003F)


emulator_demo.register_set(0x91, RECEIVER_RATE, RECEIVER_FIELDS, lambda m, f, t, p: receiver_field(0, m, f, t, p),
                           RECEIVER_FORMAT)
emulator_demo.register_set(0x92, RECEIVER_RATE, RECEIVER_FIELDS, lambda m, f, t, p: receiver_field(6, m, f, t, p),
                           RECEIVER_FORMAT)
emulator_demo.register_set(0x93, 1, [0x31], rtk_field, [(0x31, 1)])
