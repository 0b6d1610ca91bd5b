"""Raw observations of two antennas on a moving vehicle, for replay tests.

Satellites come from constellation.py (its orbits, clocks, delays); their
states are evaluated on a 10 s grid and interpolated (cubic Hermite, well
under a millimetre) so that a ten-minute drive stays quick. Both antennas
share one receiver clock. Fields are packed from the wire layouts of the
GNSS records (big-endian): satellite status 0x20, raw 0x22, clock 0x10,
leap seconds 0x11, GPS/Galileo/GLONASS ephemerides 0x61/0x63/0x62 and GPS
ionosphere 0x71.
"""
import math
import struct

import numpy as np

import constellation as cons
import gnss_peer as ref
import trajectory

C = ref.C
LEAP = 18
CLOCK_BIAS, CLOCK_DRIFT = 1.5e-4, 2e-8
# Signal ids of the raw record: GPS L1 C/A, GPS L2 CL, Galileo E1 B+C, GLONASS G1 C/A.
SIGNAL = {(1, True): 1, (1, False): 7, (3, True): 67, (2, True): 32}


def clock_bias(tow_rel):
    return CLOCK_BIAS + CLOCK_DRIFT * tow_rel


class Interpolated:
    """Satellite position, clock and clock rate on a grid of true states."""

    def __init__(self, state, t0, t1, step=10.0):
        self.t = np.arange(t0, t1 + step, step)
        rows = [state(t) for t in self.t]
        self.p = np.array([r[0] for r in rows])
        self.v = np.array([r[1] for r in rows])
        self.clk = np.array([r[2] for r in rows])
        self.rate = np.array([r[3] for r in rows])
        self.step = step


class Stacked:
    """The Interpolated grids of several satellites side by side (one time grid)."""

    def __init__(self, grids):
        first = grids[0]
        self.t, self.t0, self.step, self.n = first.t, float(first.t[0]), first.step, len(first.t)
        self.p, self.v = np.stack([g.p for g in grids]), np.stack([g.v for g in grids])
        self.clk, self.rate = np.stack([g.clk for g in grids]), np.stack([g.rate for g in grids])
        self.rows = np.arange(len(grids))


def geometric(grid, p_rx, t_true):
    """Range with light time and Earth rotation, Earth-turned position, clock
    and clock rate of every satellite of a Stacked, interpolated (cubic
    Hermite; position and clock linear). All satellites at once, as a drive
    asks some hundred thousand of these: the sums run in the order the
    per-satellite code ran them (a matrix product and a norm by numpy) and
    powers, sines and cosines are taken per value, so the values are the same."""
    px, py, pz = (float(c) for c in p_rx)
    r, h = grid.rows, grid.step
    tau = np.full(len(r), 0.075)
    for _ in range(3):
        t = t_true - tau
        k = np.minimum(np.maximum(np.floor_divide(t - grid.t0, h).astype(int), 0), grid.n - 2)
        s = (t - grid.t[k]) / h
        values = s.tolist()
        s2, s3 = np.array([x ** 2 for x in values]), np.array([x ** 3 for x in values])
        h00, h10 = 2 * s3 - 3 * s2 + 1, s3 - 2 * s2 + s
        h01, h11 = -2 * s3 + 3 * s2, s3 - s2
        h10h, h11h = h10 * h, h11 * h
        pos = (h00[:, None] * grid.p[r, k] + h10h[:, None] * grid.v[r, k] + h01[:, None] * grid.p[r, k + 1]
               + h11h[:, None] * grid.v[r, k + 1])
        clk = grid.clk[r, k] + s * (grid.clk[r, k + 1] - grid.clk[r, k])
        rate = grid.rate[r, k] + s * (grid.rate[r, k + 1] - grid.rate[r, k])
        # cons.rz(OMEGA_E * tau) @ position, row by row.
        angles = (ref.OMEGA_E * tau).tolist()
        c, sn = np.array([math.cos(a) for a in angles]), np.array([math.sin(a) for a in angles])
        sx, sy, sz = pos[:, 0], pos[:, 1], pos[:, 2]
        rx, ry, rz = (c * sx + sn * sy) + 0.0 * sz, (-sn * sx + c * sy) + 0.0 * sz, (0.0 * sx + 0.0 * sy) + 1.0 * sz
        dx, dy, dz = rx - px, ry - py, rz - pz
        rho = np.sqrt(dx * dx + dy * dy + dz * dz)
        tau = rho / C
    return rho, np.stack([rx, ry, rz], -1), clk, rate


def float32(values):
    return [float(np.float32(v)) for v in values]


class RawSource:
    """The constellation over one drive and the fields of both receivers."""

    def __init__(self, traj, tow0, seconds, week, levers, seed=54):
        self.traj, self.tow0, self.week, self.levers = traj, tow0, week, [np.array(l) for l in levers]
        p1 = traj.state(np.array([0.0]))[0][0]
        rng = np.random.default_rng(seed)
        self.rng = rng
        sats = cons.build_satellites(p1, tow0, tow0 - CLOCK_BIAS, rng)
        self.sats = []
        for code, number, state, line, bands in sats:
            words = line.split()
            values = [float(v) for v in words[3 if code == 2 else 2:]]
            if code == 2:
                # Velocity and acceleration travel as floats: the truth flies on the sent values.
                g = [0, 0] + values[:4] + float32(values[4:7]) + float32(values[7:10]) + values[10:]
                state = (lambda t, g=g: cons.sat_state_glonass(g, t))
                values = g[2:]
            interp = Interpolated(state, tow0 - 30.0, tow0 + seconds + 30.0)
            amb = {(a, f): int(rng.integers(-500000, 500000)) for a in range(2) for f, _, _ in bands}
            self.sats.append((code, number, int(words[2]) if code == 2 else 0, values, bands, interp, amb))
        # The grids side by side, made again when the caller keeps fewer satellites.
        self._stacked = (None, None)
        self._vehicle = {}

    def antenna(self, a, t_rel):
        # Both antennas of an epoch ask for the vehicle at the same three times.
        if t_rel not in self._vehicle:
            if len(self._vehicle) >= 6:
                self._vehicle.clear()
            p, _, _, Cb = self.traj.state(np.array([t_rel]))
            self._vehicle[t_rel] = (p[0], Cb[0])
        p, Cb = self._vehicle[t_rel]
        return p + Cb @ self.levers[a]

    def epoch(self, tow, noise):
        """Per antenna: list of (code, number, freq, pr, doppler, phase, el, az)."""
        rel = tow - self.tow0
        bias = clock_bias(rel)
        t_true = tow - bias
        out = []
        for a in range(2):
            p = self.antenna(a, t_true - self.tow0)
            pa, pb = self.antenna(a, t_true - self.tow0 + 0.01), self.antenna(a, t_true - self.tow0 - 0.01)
            lat, lon = cons.geodetic(p)
            h = trajectory.ecef_to_llh(p[None, :])[2][0]
            rows = []
            if self._stacked[0] is not self.sats:
                self._stacked = (self.sats, Stacked([sat[5] for sat in self.sats]))
            grid = self._stacked[1]
            ranges, turned, clocks, rates = geometric(grid, p, t_true)
            ahead, behind = geometric(grid, pa, t_true + 0.01)[0], geometric(grid, pb, t_true - 0.01)[0]
            for i, (code, number, channel, _, bands, state, amb) in enumerate(self.sats):
                rho, clk, rate = ranges[i], clocks[i], rates[i]
                el, az = cons.elevation_azimuth(p, turned[i])
                if el < math.radians(10):
                    continue
                rho_dot = (ahead[i] - behind[i]) / 0.02
                tropo = -ref.tropo([math.degrees(lat), h, el])[0]
                iono_l1 = -ref.klobuchar(cons.ALPHA + cons.BETA + [lat, lon, el, az, tow])[0]
                for f, gd, nominal in bands:
                    iono = iono_l1 * (cons.F_L1 / f) ** 2
                    pr = rho + C * (bias - clk) + tropo + iono - gd * C + noise[0] * self.rng.standard_normal()
                    neg_doppler = (rho_dot + C * (CLOCK_DRIFT - rate)) * f / C
                    neg_doppler += noise[2] * self.rng.standard_normal()
                    phase = (rho + C * (bias - clk) + tropo - iono - gd * C) * f / C + amb[(a, f)]
                    phase += noise[1] * self.rng.standard_normal()
                    rows.append((code, number, nominal, pr, -neg_doppler, phase, el, az))
            out.append(rows)
        return out

    def fields(self, tow, receiver, rows, with_broadcast):
        """Field lists (descriptor, payload), grouped so that each fits a packet."""
        week = self.week
        groups = []
        seen = list(dict.fromkeys((r[0], r[1], r[6], r[7]) for r in rows))
        status = [(0x20, struct.pack(">BBdHBBff?H", i + 1, len(seen), tow, week, c, n, math.degrees(e),
                                     math.degrees(z), True, 0x7F)) for i, (c, n, e, z) in enumerate(seen)]
        raws = []
        for i, (code, number, f, pr, doppler, phase, _, _) in enumerate(rows):
            signal = SIGNAL[(code, f != cons.F_L2)]
            raws.append((0x22, struct.pack(">BBdHHBBBBfBddfffffH", i + 1, len(rows), tow, week, receiver, i, code,
                                           number, signal, 45.0, 5, pr, phase, doppler, 0.5, 0.01, 0.05,
                                           tow - self.tow0 + 100.0, 0xFFFF)))
        clock = [(0x10, struct.pack(">ddddH", clock_bias(tow - self.tow0), CLOCK_DRIFT, 1e-8, 1e-10, 0x0F)),
                 (0x11, struct.pack(">BH", LEAP, 0x0002))]
        groups += [clock + status[:6]] + chunk(status[6:], 8) + chunk(raws, 3)
        if with_broadcast:
            groups.append([(0x71, struct.pack(">dH4d4dH", tow, week, *(cons.ALPHA + cons.BETA), 0x0F))])
            for kind, descriptor in ((1, 0x61), (3, 0x63), (2, 0x62)):
                mine = [s for s in self.sats if s[0] == kind]
                for i, (code, number, channel, v, _, _, _) in enumerate(mine):
                    groups.append([(descriptor, ephemeris(i + 1, len(mine), tow, week, code, number, channel, v))])
        return groups


def chunk(fields, n):
    return [fields[i:i + n] for i in range(0, len(fields), n)]


def ephemeris(index, count, tow, week, code, number, channel, v):
    if code == 2:
        tb = (int(round(v[0])) % 86400 + 10800 - LEAP) % 86400
        return struct.pack(">BBdHBbIIBdd3d3f3fBBBfBBBBBBH", index, count, tow, week, number, channel, 0, tb, 1,
                           v[11], v[10], *v[1:4], *v[4:7], *v[7:10], 0, 0, 0, 0.0, 0, 0, 0, 0, 0, 0, 0x0001)
    # toc af0 af1 af2 toe A Adot M0 dn dndot e omega Omega0 Omegadot i0 idot cic cis cuc cus crc crs tgd isc1 isc2
    k = v[:22]
    tgd, isc1, isc2 = v[22:25]
    return struct.pack(">BBdHBBBB25dH", index, count, tow, week, number, 0, 1, 1,
                       k[0], k[1], k[2], k[3], tgd, isc1, isc2, k[4], k[5], k[6], k[7], k[8], k[9], k[10], k[11],
                       k[12], k[13], k[14], k[15], k[16], k[17], k[18], k[19], k[20], k[21], 0x0003)
