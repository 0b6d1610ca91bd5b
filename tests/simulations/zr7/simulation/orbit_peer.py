#!/usr/bin/python3
"""Broadcast-orbit peer: satellite ECEF position and clock offset by the
IS-GPS-200 user algorithm (Kepler's equation solved to convergence).

Input on stdin, one line: the ephemeris as 22 numbers
  t_oc af0 af1 af2 t_oe a a_dot M0 dn dn_dot e w omega0 omega_dot i0 i_dot
  c_ic c_is c_uc c_us c_rc c_rs
followed by lines of times of week in seconds. Output: x y z clock per time.
"""
import argparse
import sys

import numpy as np

MU = 3.986005e14
OMEGA_E = 7.2921151467e-5
F_REL = -4.442807633e-10


def wrap(t):
    return t - 604800.0 if t > 302400.0 else (t + 604800.0 if t < -302400.0 else t)


def orbit(p, tow):
    (t_oc, af0, af1, af2, t_oe, a0, a_dot, m0, dn, dn_dot, e, w, omega0, omega_dot, i0, i_dot,
     c_ic, c_is, c_uc, c_us, c_rc, c_rs) = p
    dt = wrap(tow - t_oc)
    dt_sv = af0 + af1 * dt + af2 * dt * dt
    tk = wrap(tow - dt_sv - t_oe)
    ak = a0 + a_dot * tk
    n = np.sqrt(MU / a0 ** 3) + dn + 0.5 * dn_dot * tk
    mk = m0 + n * tk
    ek = mk
    for _ in range(50):
        step = (ek - e * np.sin(ek) - mk) / (1.0 - e * np.cos(ek))
        ek -= step
        if abs(step) < 1e-15:
            break
    nu = np.arctan2(np.sqrt(1 - e * e) * np.sin(ek), np.cos(ek) - e)
    phi = nu + w
    du = c_us * np.sin(2 * phi) + c_uc * np.cos(2 * phi)
    dr = c_rs * np.sin(2 * phi) + c_rc * np.cos(2 * phi)
    di = c_is * np.sin(2 * phi) + c_ic * np.cos(2 * phi)
    u = phi + du
    r = ak * (1 - e * np.cos(ek)) + dr
    inc = i0 + i_dot * tk + di
    om = omega0 + (omega_dot - OMEGA_E) * tk - OMEGA_E * t_oe
    orbital = np.array([r * np.cos(u), r * np.sin(u), 0.0])
    rot_i = np.array([[1, 0, 0], [0, np.cos(inc), -np.sin(inc)], [0, np.sin(inc), np.cos(inc)]])
    rot_o = np.array([[np.cos(om), -np.sin(om), 0], [np.sin(om), np.cos(om), 0], [0, 0, 1]])
    pos = rot_o @ rot_i @ orbital
    clock = dt_sv + F_REL * e * np.sqrt(a0) * np.sin(ek)
    return pos, clock


def main():
    argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter).parse_args()
    lines = [l.split() for l in sys.stdin if l.strip()]
    params = [float(x) for x in lines[0]]
    for line in lines[1:]:
        pos, clock = orbit(params, float(line[0]))
        print("%.6f %.6f %.6f %.18e" % (pos[0], pos[1], pos[2], clock))


if __name__ == "__main__":
    main()
