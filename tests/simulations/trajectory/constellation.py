"""Synthetic GNSS constellation and raw observations with known truth.

Broadcast ephemerides for 10 GPS, 6 Galileo and 6 GLONASS satellites that
are above 15 deg at the epoch, and per antenna the pseudorange, carrier phase
(with an integer ambiguity per signal) and minus the Doppler of GPS L1/L2,
Galileo E1 and GLONASS G1, built with light time, the Earth's rotation during
travel, receiver clock bias and drift, satellite clocks, Klobuchar and
troposphere delays and group delays. Satellite states come from the
reference models of tests/simulations/zk7/gnss_peer.py (IS-GPS-200, GLONASS
ICD); this module shares no code with the processing under test.

Command line: constellation.py LAT LON H BIAS DRIFT TOW [BASELINE_E BASELINE_N]
prints, one record per line:
  gps|gal SAT <toc af0 af1 af2 toe A Adot M0 dn dndot e omega Omega0
                Omegadot i0 idot cic cis cuc cus crc crs> tgd iscL1 iscL2
  glo SLOT CHANNEL tb x y z vx vy vz ax ay az tauN gammaN
  iono a0 a1 a2 a3 b0 b1 b2 b3
  truth ANTENNA x y z
  sig ANTENNA CONST SAT FREQ PSEUDORANGE NEGDOPPLER PHASE ELEVATION AZIMUTH
Antenna 2 sits BASELINE (m, east and north, default none) from antenna 1;
antenna 2 is omitted without a baseline. TOW is the receiver clock's time.
"""
import argparse
import functools
import math
import os
import sys

import numpy as np

sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "zk7"))
import gnss_peer as ref  # noqa: E402
from trajectory import llh_to_ecef, ned_to_ecef_matrix  # noqa: E402

C = ref.C
OMEGA_E = ref.OMEGA_E
F_L1, F_L2 = 1575.42e6, 1227.6e6
ALPHA = [1.1176e-8, 7.4506e-9, -5.9605e-8, -1.1921e-7]
BETA = [90112.0, 0.0, -196610.0, -65536.0]


def kepler(toe, m0, omega0, galileo, rng):
    a = 29600000.0 if galileo else 26561750.0
    inc = 0.977 if galileo else 0.96
    return [toe, rng.uniform(-3e-4, 3e-4), rng.uniform(-1e-12, 1e-12), 0.0, toe, a, 0.0, m0,
            4e-9, 0.0, rng.uniform(0.001, 0.02), rng.uniform(-math.pi, math.pi), omega0,
            -8e-9, inc, 1e-10, 1e-7, -8e-8, 2e-6, 6e-6, 200.0, -40.0]


def sat_state_kepler(terms, t_true):
    """Position, velocity (central difference) and clock at true time."""
    def pos_clock(t):
        t_sv = t
        for _ in range(3):
            t_sv = t + ref.orbit([t_sv] + terms)[3]
        out = ref.orbit([t_sv] + terms)
        return np.array(out[:3]), out[3]
    p, clk = pos_clock(t_true)
    v = (pos_clock(t_true + 0.05)[0] - pos_clock(t_true - 0.05)[0]) / 0.1
    clk_rate = (pos_clock(t_true + 0.5)[1] - pos_clock(t_true - 0.5)[1]) / 1.0
    return p, v, clk, clk_rate


def sat_state_glonass(g, t_true):
    out = ref.glonass([t_true] + g[2:])
    return np.array(out[:3]), np.array(out[3:6]), out[6], g[13]


@functools.lru_cache(maxsize=4)
def ecef_to_local(x, y, z):
    """The ECEF-to-NED matrix at a receiver, kept for the satellites it sees."""
    lat_g, lon = geodetic((x, y, z))
    return ned_to_ecef_matrix(lat_g, lon).T


def elevation_azimuth(p_rx, s):
    d = s - p_rx
    R = ecef_to_local(*(float(c) for c in p_rx))
    ned = R @ d
    el = math.asin(-ned[2] / np.linalg.norm(d))
    az = math.atan2(ned[1], ned[0])
    return el, az


def geodetic(p):
    a, e2 = 6378137.0, 0.0066943799901413165
    lon = math.atan2(p[1], p[0])
    r = math.hypot(p[0], p[1])
    lat = math.atan2(p[2], r * (1 - e2))
    for _ in range(10):
        n = a / math.sqrt(1 - e2 * math.sin(lat) ** 2)
        h = r / math.cos(lat) - n
        lat = math.atan2(p[2], r * (1 - e2 * n / (n + h)))
    return lat, lon


def rz(theta):
    c, s = math.cos(theta), math.sin(theta)
    return np.array([[c, s, 0], [-s, c, 0], [0, 0, 1]])


def geometric(state, p_rx, t_rx_true):
    """Range with light time and Earth rotation, and the satellite state."""
    tau = 0.07
    for _ in range(6):
        s, v, clk, clk_rate = state(t_rx_true - tau)
        s_rot = rz(OMEGA_E * tau) @ s
        tau = np.linalg.norm(s_rot - p_rx) / C
    return np.linalg.norm(s_rot - p_rx), s_rot, clk, clk_rate


def build_satellites(p1, tow, t_true, rng):
    """GPS, Galileo and GLONASS satellites above 15 deg at antenna 1."""
    toe = math.floor(tow / 7200.0) * 7200.0
    sats = []  # (code, number, state function, ephemeris line, frequency pairs)
    for code, name, count, galileo in ((1, "gps", 10, False), (3, "gal", 6, True)):
        found = 0
        for k in range(400):
            if found == count:
                break
            terms = kepler(toe, rng.uniform(-math.pi, math.pi), rng.uniform(-math.pi, math.pi), galileo, rng)
            state = (lambda t, terms=terms: sat_state_kepler(terms, t))
            s = state(t_true)[0]
            if elevation_azimuth(p1, s)[0] < math.radians(15):
                continue
            found += 1
            number = found + (29 if galileo else 0)  # Galileo numbers 30-35
            tgd, isc1, isc2 = rng.uniform(-8e-9, 8e-9), rng.uniform(-2e-9, 2e-9), rng.uniform(-2e-9, 2e-9)
            line = "%s %d %s %r %r %r" % (name, number, " ".join(repr(v) for v in terms), tgd, isc1, isc2)
            bands = [(F_L1, isc1 - tgd, F_L1)] + ([(F_L2, isc2 - tgd, F_L2)] if not galileo else [])
            sats.append((code, number, state, line, bands))
    found = 0
    for k in range(400):
        if found == 6:
            break
        r = 25510000.0
        raan, u, inc = rng.uniform(0, 2 * math.pi), rng.uniform(0, 2 * math.pi), math.radians(64.8)
        pos = r * np.array([math.cos(raan) * math.cos(u) - math.sin(raan) * math.sin(u) * math.cos(inc),
                            math.sin(raan) * math.cos(u) + math.cos(raan) * math.sin(u) * math.cos(inc),
                            math.sin(u) * math.sin(inc)])
        vin = math.sqrt(ref.MU / r) * np.array(
            [-math.cos(raan) * math.sin(u) - math.sin(raan) * math.cos(u) * math.cos(inc),
             -math.sin(raan) * math.sin(u) + math.cos(raan) * math.cos(u) * math.cos(inc),
             math.cos(u) * math.sin(inc)])
        vecef = vin - OMEGA_E * np.array([-pos[1], pos[0], 0.0])
        tb = math.floor(t_true / 1800.0) * 1800.0
        g = [0, 0, tb] + list(pos) + list(vecef) + [1e-7, -1e-7, 2e-7, rng.uniform(-1e-4, 1e-4), 1e-12]
        state = (lambda t, g=g: sat_state_glonass(g, t))
        if elevation_azimuth(p1, state(t_true)[0])[0] < math.radians(15):
            continue
        found += 1
        channel = [-7, -3, 0, 2, 4, 6][found - 1]
        f1 = 1602e6 + channel * 562500.0
        line = "glo %d %d %s" % (found, channel, " ".join(repr(float(v)) for v in g[2:]))
        sats.append((2, found, state, line, [(f1, 0.0, 1602e6)]))

    return sats


def main(argv):
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    for name in ("lat", "lon", "h", "bias", "drift", "tow"):
        parser.add_argument(name, type=float)
    parser.add_argument("baseline", type=float, nargs="*", metavar="BASELINE_E BASELINE_N")
    args = parser.parse_args(argv[1:])
    if len(args.baseline) not in (0, 2):
        parser.error("the baseline takes two numbers, east and north")
    lat, lon, h, bias, drift, tow = args.lat, args.lon, args.h, args.bias, args.drift, args.tow
    baseline = args.baseline or None
    rng = np.random.default_rng(54)
    lat_r, lon_r = math.radians(lat), math.radians(lon)
    p1 = np.array(llh_to_ecef(lat_r, lon_r, h))
    antennas = [p1]
    if baseline:
        enu = np.array([baseline[1], baseline[0], 0.0])  # north, east, down
        antennas.append(p1 - ned_to_ecef_matrix(lat_r, lon_r) @ enu)
    t_true = tow - bias

    sats = build_satellites(p1, tow, t_true, rng)
    for s in sats:
        print(s[3])
    print("iono " + " ".join(repr(v) for v in ALPHA + BETA))
    for a, p in enumerate(antennas, start=1):
        print("truth %d %r %r %r" % (a, p[0], p[1], p[2]))
    lat_g, lon_g = geodetic(p1)
    for a, p in enumerate(antennas, start=1):
        for code, number, state, _, bands in sats:
            rho, s_rot, clk, clk_rate = geometric(state, p, t_true)
            rho_a, _, _, _ = geometric(state, p, t_true + 0.01)
            rho_b, _, _, _ = geometric(state, p, t_true - 0.01)
            rho_dot = (rho_a - rho_b) / 0.02
            el, az = elevation_azimuth(p, s_rot)
            tropo = -ref.tropo([lat, h, el])[0]
            iono_l1 = -ref.klobuchar(ALPHA + BETA + [lat_g, lon_g, el, az, tow])[0]
            for f, gd, nominal in bands:
                iono = iono_l1 * (F_L1 / f) ** 2
                pr = rho + C * (bias - clk) + tropo + iono - gd * C
                neg_doppler = (rho_dot + C * (drift - clk_rate)) * f / C
                ambiguity = rng.integers(-500000, 500000)
                phase = (rho + C * (bias - clk) + tropo - iono - gd * C) * f / C + ambiguity
                print("sig %d %d %d %r %r %r %r %r %r" % (a, code, number, nominal, pr, neg_doppler, phase, el, az))


if __name__ == "__main__":
    main(sys.argv)
