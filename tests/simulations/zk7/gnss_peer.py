"""Reference GNSS models for the ZK7 GNSS tests, written from the standards.

Usage: gnss_peer.py <model>; one case per input line, one result line each.
  orbit      IS-GPS-200 table 20-IV (with the CNAV A-dot and delta-n-dot
             terms): t toc af0 af1 af2 toe A Adot M0 dn dndot e omega
             Omega0 Omegadot i0 idot cic cis cuc cus crc crs
             -> x y z clock (Kepler's equation solved to convergence)
  glonass    GLONASS ICD A.3.1.2 equations of motion (inertial frame at tb,
             J2, lunisolar terms constant) by scipy DOP853, rtol 1e-12:
             t tb x y z vx vy vz ax ay az tauN gammaN -> x y z vx vy vz clock
  tropo      RTCA DO-229 A.4.2.4 with the average meteorological table
             A-2 (no seasonal terms): lat_deg height elevation_rad -> the
             correction added to the pseudorange (m, negative)
  klobuchar  IS-GPS-200 figure 20-4: a0..a3 b0..b3 lat lon (rad)
             elevation azimuth (rad) tow -> the correction added to the
             pseudorange (m, negative)
  udre       RTCA DO-229 table A-6 sigma^2_UDRE for UDREI 0-13
"""
import argparse
import functools
import math
import sys

import numpy as np
from scipy.integrate import solve_ivp

MU = 3.986005e14
OMEGA_E = 7.2921151467e-5
C = 299792458.0
F_REL = -2.0 * math.sqrt(MU) / C ** 2

# DO-229 table A-2: latitude, P0 (mbar), T0 (K), e0 (mbar), beta0 (K/m), lambda0
MET = np.array([
    [15.0, 1013.25, 299.65, 26.31, 6.30e-3, 2.77],
    [30.0, 1017.25, 294.15, 21.79, 6.05e-3, 3.15],
    [45.0, 1015.75, 283.15, 11.66, 5.58e-3, 2.57],
    [60.0, 1011.75, 272.15, 6.78, 5.39e-3, 1.81],
    [75.0, 1013.00, 263.65, 4.11, 4.53e-3, 1.55],
])
# DO-229 table A-6
UDRE_VAR = [0.0520, 0.0924, 0.1444, 0.2830, 0.4678, 0.8315, 1.2992, 1.8709,
            2.5465, 3.3260, 5.1968, 20.7870, 230.9661, 2078.695]


def week_wrap(dt):
    if dt > 302400.0:
        dt -= 604800.0
    elif dt < -302400.0:
        dt += 604800.0
    return dt


def orbit(v):
    (t, toc, af0, af1, af2, toe, A0, Adot, M0, dn, dndot, e, omega, Omega0,
     Omegadot, i0, idot, cic, cis, cuc, cus, crc, crs) = v
    dtc = week_wrap(t - toc)
    dtsv = af0 + af1 * dtc + af2 * dtc ** 2
    tk = week_wrap(t - dtsv - toe)
    A = A0 + Adot * tk
    n = math.sqrt(MU / A0 ** 3) + dn + 0.5 * dndot * tk
    M = M0 + n * tk
    E = M
    for _ in range(50):
        E_next = M + e * math.sin(E)
        if abs(E_next - E) < 1e-15:
            E = E_next
            break
        E = E_next
    nu = math.atan2(math.sqrt(1 - e * e) * math.sin(E), math.cos(E) - e)
    phi = nu + omega
    du = cus * math.sin(2 * phi) + cuc * math.cos(2 * phi)
    dr = crs * math.sin(2 * phi) + crc * math.cos(2 * phi)
    di = cic * math.cos(2 * phi) + cis * math.sin(2 * phi)
    u = phi + du
    r = A * (1 - e * math.cos(E)) + dr
    inc = i0 + idot * tk + di
    Om = Omega0 + (Omegadot - OMEGA_E) * tk - OMEGA_E * toe
    xp, yp = r * math.cos(u), r * math.sin(u)
    pos = [xp * math.cos(Om) - yp * math.cos(inc) * math.sin(Om),
           xp * math.sin(Om) + yp * math.cos(inc) * math.cos(Om),
           yp * math.sin(inc)]
    clock = dtsv + F_REL * e * math.sqrt(A0) * math.sin(E)
    return pos + [clock]


def glonass_rhs(acc):
    J2, AE = 1.0826257e-3, 6378136.0

    def f(_, y):
        r = np.linalg.norm(y[:3])
        z2 = (y[2] / r) ** 2
        k = 1.5 * J2 * MU * AE ** 2 / r ** 5
        a = -MU / r ** 3 * y[:3] - k * y[:3] * np.array([1 - 5 * z2, 1 - 5 * z2, 3 - 5 * z2]) + acc
        return np.concatenate([y[3:], a])
    return f


def glonass(v):
    t, tb, x, y, z, vx, vy, vz, ax, ay, az, tau, gamma = v
    t = tb + week_wrap(t - tb)
    y0 = np.array([x, y, z, vx - OMEGA_E * y, vy + OMEGA_E * x, vz])
    if t != tb:
        sol = solve_ivp(glonass_rhs(np.array([ax, ay, az])), (tb, t), y0,
                        method="DOP853", rtol=1e-12, atol=1e-6)
        s = sol.y[:, -1]
    else:
        s = y0
    th = OMEGA_E * (t - tb)
    rot = np.array([[math.cos(th), math.sin(th), 0], [-math.sin(th), math.cos(th), 0], [0, 0, 1]])
    p = rot @ s[:3]
    w = rot @ s[3:] + OMEGA_E * np.array([p[1], -p[0], 0.0])
    return list(p) + list(w) + [gamma * (t - tb) - tau]


@functools.lru_cache(maxsize=16)
def zenith_delay(lat, height):
    """Hydrostatic and wet zenith delays; kept for the satellites of one
    epoch, which share the receiver's place."""
    lat = abs(lat)
    row = np.array([np.interp(lat, MET[:, 0], MET[:, k]) for k in range(1, 6)])
    P, T, e, beta, lam = row
    k1, k2, Rd, gm, g = 77.604, 382000.0, 287.054, 9.784, 9.80665
    z_hyd = 1e-6 * k1 * Rd * P / gm
    z_wet = 1e-6 * k2 * Rd / (gm * (lam + 1) - beta * Rd) * e / T
    base = 1 - beta * height / T
    d_hyd = base ** (g / (Rd * beta)) * z_hyd
    d_wet = base ** ((lam + 1) * g / (Rd * beta) - 1) * z_wet
    return d_hyd + d_wet


def tropo(v):
    lat, height, el = v
    m = 1.001 / math.sqrt(0.002001 + math.sin(el) ** 2)
    return [-zenith_delay(lat, height) * m]


def klobuchar(v):
    alpha, beta = v[0:4], v[4:8]
    lat, lon, el, az, tow = v[8:13]
    E = el / math.pi
    psi = 0.0137 / (E + 0.11) - 0.022
    phi_i = lat / math.pi + psi * math.cos(az)
    phi_i = max(-0.416, min(0.416, phi_i))
    lam_i = lon / math.pi + psi * math.sin(az) / math.cos(phi_i * math.pi)
    phi_m = phi_i + 0.064 * math.cos((lam_i - 1.617) * math.pi)
    t = (4.32e4 * lam_i + tow) % 86400.0
    amp = max(0.0, sum(alpha[n] * phi_m ** n for n in range(4)))
    per = max(72000.0, sum(beta[n] * phi_m ** n for n in range(4)))
    x = 2 * math.pi * (t - 50400.0) / per
    F = 1.0 + 16.0 * (0.53 - E) ** 3
    if abs(x) < 1.57:
        T = F * (5e-9 + amp * (1 - x ** 2 / 2 + x ** 4 / 24))
    else:
        T = F * 5e-9
    return [-T * C]


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("model", choices=("orbit", "glonass", "tropo", "klobuchar", "udre"))
    model = parser.parse_args().model
    if model == "udre":
        print(" ".join(repr(v) for v in UDRE_VAR))
        return
    fn = {"orbit": orbit, "glonass": glonass, "tropo": tropo, "klobuchar": klobuchar}[model]
    for text in sys.stdin:
        if text.strip():
            print(" ".join(repr(float(v)) for v in fn([float(w) for w in text.split()])))


if __name__ == "__main__":
    main()
