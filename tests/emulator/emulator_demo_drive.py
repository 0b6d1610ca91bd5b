"""The demo device on a drive (--demo-drive, with --demo): both receivers
move and the RTK correction modem reconnects and changes cells on the way,
so a recording of it holds a coverage track.

With t = seconds since the emulator started and n = round(t) (the modem
reports at 1 Hz):
  0x91/0x92 0x03 PosLlh   LAT + 7 t / 111320 deg, LON + 7 t / (111320 cos LAT) deg
                          (north-east at 7 m/s each way), heights as at rest
  0x91/0x92 0x05 VelNed   (7, 7, 0) m/s, speed and ground speed 9.9, heading 45
  0x93 0x31 corrections status, dongle 4G, RSSI 75, signal quality 10, and
    modem state          7 (connected, idle) for n % 10 < 3, else 8 (streaming)
    tower indicator      1 + ((n + 4) // 10) % 15 (a new cell at n % 10 == 6)
    GPS latency          0.5 + 0.25 (n % 4) s, GLONASS 1.0 s, both valid
Everything else as emulator_demo_gnss.py streams it.
"""

import math
import struct

import emulator_demo
import emulator_demo_gnss as gnss

SPEED = 7.0  # m/s north and east
METRES_PER_DEGREE = 111320.0


def position(t):
    return (gnss.LAT + SPEED * t / METRES_PER_DEGREE,
            gnss.LON + SPEED * t / (METRES_PER_DEGREE * math.cos(math.radians(gnss.LAT))))


def modem(n):
    """(modem state, tower indicator, GPS latency s) of sample n."""
    return (7 if n % 10 < 3 else 8), 1 + ((n + 4) // 10) % 15, 0.5 + 0.25 * (n % 4)


def receiver_field(fix_type, motion, field, t, period):
    if field == 0x03:
        lat, lon = position(t)
        h = 500.0 + 0.5 * math.sin(motion.yaw(t))
        return struct.pack(">ddddffH", lat, lon, h, h - 48.0, 0.8, 1.2, 0x001F)
    if field == 0x05:
        speed = SPEED * math.sqrt(2.0)
        return struct.pack(">8fH", SPEED, SPEED, 0.0, speed, speed, 45.0, 0.05, 2.0, 0x003F)
    return gnss.receiver_field(fix_type, motion, field, t, period)


def rtk_field(motion, field, t, period):
    if field != 0x31:
        return None
    state, tower, latency = modem(int(round(t)))
    dongle = state | (4 << 4) | (75 << 8) | (10 << 16) | (tower << 20)
    return struct.pack(">dHHIffff4IH", gnss.TOW0 + t, gnss.WEEK, 0x000C, dongle, latency, 1.0, 0.0, 0.0,
                       0, 0, 0, 0, 0x003F)


def install():
    """Replaces the receivers' and the modem's sources; call before emulator_demo.install()."""
    for s, fix_type in ((0x91, 0), (0x92, 6)):
        emulator_demo.register_set(s, gnss.RECEIVER_RATE, gnss.RECEIVER_FIELDS,
                                   lambda m, f, t, p, fix_type=fix_type: receiver_field(fix_type, m, f, t, p),
                                   gnss.RECEIVER_FORMAT)
    emulator_demo.register_set(0x93, 1, [0x31], rtk_field, [(0x31, 1)])
