"""Synthetic inertial trajectories with analytic truth, for filter tests.

A trajectory is a list of segments (static, acceleration, straight,
constant-rate turn, figure-eight) driven in the local tangent plane at a start
point. Two earth modes:

- "ecef": rotating WGS-84 earth; the gyros see the earth rate and the
  accelerometers normal gravity at the true position;
- "ned": flat, non-rotating north-east-down frame at the start point, with
  normal gravity at the current position.

Increments over [t_k, t_k+1] are exact: the angular increment is the rotation
vector between the two inertial attitudes; the velocity increment is the
specific force integrated in the start-of-interval body frame by
Gauss-Legendre quadrature. This module shares no code with any filter.

Command line: trajectory.py --case NAME --rate HZ --out FILE [error and GNSS
options, see --help] writes rows of
little-endian doubles: t, dtheta(3), dv(3), dt, then the truth at t: ECEF
position(3), velocity(3) and the body-to-frame matrix (9, column-major).
The first row is the truth at the start with zero increments.
"""
import argparse
import sys

import numpy as np

A = 6378137.0
E2 = 0.0066943799901413165
OMEGA = 7.292115e-5
ROW = 23


def normal_gravity(lat, h):
    s2 = np.sin(lat) ** 2
    return (9.7803253359 * (1 + 0.00193185265241 * s2) / np.sqrt(1 - 0.00669437999014 * s2)
            * (1 - 2 * (1.006802597171564 - 2 * s2 / 298.257223563) * h / A + 3 * h * h / 40680631590769.0))


def llh_to_ecef(lat, lon, h):
    n = A / np.sqrt(1 - E2 * np.sin(lat) ** 2)
    return np.stack([(n + h) * np.cos(lat) * np.cos(lon), (n + h) * np.cos(lat) * np.sin(lon),
                     (n * (1 - E2) + h) * np.sin(lat)], axis=-1)


def ecef_to_llh(p):
    """Geodetic latitude, longitude and height by fixed-point iteration."""
    x, y, z = p[..., 0], p[..., 1], p[..., 2]
    rho = np.hypot(x, y)
    lat = np.arctan2(z, rho * (1 - E2))
    for _ in range(8):
        n = A / np.sqrt(1 - E2 * np.sin(lat) ** 2)
        h = rho / np.cos(lat) - n
        lat = np.arctan2(z, rho * (1 - E2 * n / (n + h)))
    n = A / np.sqrt(1 - E2 * np.sin(lat) ** 2)
    h = rho * np.cos(lat) + z * np.sin(lat) - n * (1 - E2 * np.sin(lat) ** 2)
    return lat, np.arctan2(y, x), h


def ned_to_ecef_matrix(lat, lon):
    sl, cl, so, co = np.sin(lat), np.cos(lat), np.sin(lon), np.cos(lon)
    return np.array([[-sl * co, -so, -cl * co], [-sl * so, co, -cl * so], [cl, 0.0, -sl]])


def rot_z(angle):
    c, s = np.cos(angle), np.sin(angle)
    out = np.zeros(np.shape(angle) + (3, 3))
    out[..., 0, 0], out[..., 0, 1], out[..., 1, 0], out[..., 1, 1], out[..., 2, 2] = c, -s, s, c, 1.0
    return out


def rotation_vector(R):
    """Rotation vectors of a stack of rotation matrices (small or moderate angles)."""
    w = np.stack([R[..., 2, 1] - R[..., 1, 2], R[..., 0, 2] - R[..., 2, 0], R[..., 1, 0] - R[..., 0, 1]], axis=-1)
    s = 0.5 * np.linalg.norm(w, axis=-1)
    c = 0.5 * (np.trace(R, axis1=-2, axis2=-1) - 1)
    angle = np.arctan2(s, c)
    scale = np.where(s > 1e-12, angle / np.where(s > 1e-12, 2 * s, 1.0), 0.5 + angle ** 2 / 12)
    return w * scale[..., None]


def rodrigues(v):
    angle = np.linalg.norm(v, axis=-1)
    small = angle < 1e-8
    safe = np.where(small, 1.0, angle)
    a = np.where(small, 1 - angle ** 2 / 6, np.sin(angle) / safe)
    b = np.where(small, 0.5 - angle ** 2 / 24, (1 - np.cos(angle)) / safe ** 2)
    K = np.zeros(v.shape[:-1] + (3, 3))
    K[..., 0, 1], K[..., 0, 2], K[..., 1, 2] = -v[..., 2], v[..., 1], -v[..., 0]
    K[..., 1, 0], K[..., 2, 0], K[..., 2, 1] = v[..., 2], -v[..., 1], v[..., 0]
    return np.eye(3) + a[..., None, None] * K + b[..., None, None] * (K @ K)


class Trajectory:
    """Horizontal motion in the tangent plane: segments of (kind, duration, value)."""

    def __init__(self, segments, lat_deg=45.0, lon_deg=10.0, height=100.0, heading_deg=0.0, mode="ecef"):
        self.mode = mode
        self.lat0, self.lon0, self.h0 = np.radians(lat_deg), np.radians(lon_deg), height
        self.origin = llh_to_ecef(self.lat0, self.lon0, height)
        self.frame = ned_to_ecef_matrix(self.lat0, self.lon0)
        self.omega = np.array([0.0, 0.0, OMEGA]) if mode == "ecef" else np.zeros(3)
        self.pieces = []
        t, pos, speed, yaw = 0.0, np.zeros(2), 0.0, np.radians(heading_deg)
        for kind, duration, value in segments:
            piece = (t, kind, duration, value, pos.copy(), speed, yaw)
            self.pieces.append(piece)
            p, v, _, yaw = self._local(piece, np.array([duration]))
            # Signed along the heading: a drive braked into reverse goes on reversing.
            yaw = float(yaw[0])
            pos, speed = p[0, :2], float(v[0, 0] * np.cos(yaw) + v[0, 1] * np.sin(yaw))
            t += duration
        self.duration = t

    @staticmethod
    def _local(piece, tau):
        """Tangent-plane position, velocity, acceleration (n x 3) and yaw at tau."""
        _, kind, _, value, p0, s0, y0 = piece
        n = len(tau)
        pos, vel, acc = np.zeros((n, 3)), np.zeros((n, 3)), np.zeros((n, 3))
        u = np.array([np.cos(y0), np.sin(y0)])
        yaw = np.full(n, y0)
        if kind in ("static", "straight", "accel"):
            a = value if kind == "accel" else 0.0
            s0 = 0.0 if kind == "static" else s0
            pos[:, :2] = p0 + np.outer(s0 * tau + 0.5 * a * tau ** 2, u)
            vel[:, :2] = np.outer(s0 + a * tau, u)
            acc[:, :2] = np.outer(np.full(n, a), u)
        elif kind == "turn":
            r = value
            yaw = y0 + r * tau
            pos[:, 0] = p0[0] + s0 / r * (np.sin(yaw) - np.sin(y0))
            pos[:, 1] = p0[1] - s0 / r * (np.cos(yaw) - np.cos(y0))
            vel[:, 0], vel[:, 1] = s0 * np.cos(yaw), s0 * np.sin(yaw)
            acc[:, 0], acc[:, 1] = -s0 * r * np.sin(yaw), s0 * r * np.cos(yaw)
        elif kind == "eight":
            # Lissajous eight of period value entered at the incoming speed and
            # heading: x = b sin(w t), y = b/2 sin(2 w t), turned to the heading.
            w = 2 * np.pi / value
            b = s0 / (np.sqrt(2.0) * w)
            x, y = b * np.sin(w * tau), 0.5 * b * np.sin(2 * w * tau)
            dx, dy = b * w * np.cos(w * tau), b * w * np.cos(2 * w * tau)
            ddx, ddy = -b * w * w * np.sin(w * tau), -2 * b * w * w * np.sin(2 * w * tau)
            turn = rot_z(np.array(y0 - np.pi / 4))[:2, :2]
            pos[:, :2] = p0 + np.stack([x, y], -1) @ turn.T
            vel[:, :2] = np.stack([dx, dy], -1) @ turn.T
            acc[:, :2] = np.stack([ddx, ddy], -1) @ turn.T
            # Exact heading, on the branch of a coarse unwrapped reference.
            phase = np.linspace(0.0, 2 * np.pi, 4097)
            reference = np.unwrap(np.arctan2(np.cos(2 * phase), np.cos(phase)))
            principal = np.arctan2(dy, dx)
            near = np.interp(np.mod(w * tau, 2 * np.pi), phase, reference) + 2 * np.pi * np.floor(w * tau / (2 * np.pi))
            yaw = principal + 2 * np.pi * np.round((near - principal) / (2 * np.pi)) - np.pi / 4 + y0
        else:
            raise ValueError("unknown segment kind %r" % kind)
        return pos, vel, acc, yaw

    def _yaw_rate(self, piece, tau, vel, acc):
        kind, value = piece[1], piece[3]
        if kind == "turn":
            return np.full(len(tau), value)
        if kind == "eight":
            s2 = vel[:, 0] ** 2 + vel[:, 1] ** 2
            return (vel[:, 0] * acc[:, 1] - vel[:, 1] * acc[:, 0]) / s2
        return np.zeros(len(tau))

    def state(self, t):
        """Truth at times t: frame position, velocity, acceleration, body-to-frame matrices."""
        t = np.asarray(t, dtype=float)
        pos, vel, acc = np.zeros((len(t), 3)), np.zeros((len(t), 3)), np.zeros((len(t), 3))
        yaw = np.zeros(len(t))
        starts = np.array([p[0] for p in self.pieces])
        which = np.clip(np.searchsorted(starts, t, side="right") - 1, 0, len(self.pieces) - 1)
        for i, piece in enumerate(self.pieces):
            sel = which == i
            if np.any(sel):
                pos[sel], vel[sel], acc[sel], yaw[sel] = self._local(piece, t[sel] - piece[0])
        C = rot_z(yaw)
        if self.mode == "ecef":
            F = self.frame
            return self.origin + pos @ F.T, vel @ F.T, acc @ F.T, F @ C
        return pos, vel, acc, C

    def gravity(self, p):
        """Normal gravity vector in the frame at frame positions p."""
        e = p if self.mode == "ecef" else self.origin + p @ self.frame.T
        lat, lon, h = ecef_to_llh(e)
        g = normal_gravity(lat, h)
        if self.mode == "ecef":
            down = np.stack([-np.cos(lat) * np.cos(lon), -np.cos(lat) * np.sin(lon), -np.sin(lat)], -1)
            return g[:, None] * down
        out = np.zeros_like(p)
        out[:, 2] = g
        return out

    def specific_force_frame(self, t):
        """Specific force in frame axes: a + 2 w x v - gamma."""
        p, v, a, _ = self.state(t)
        return a + 2 * np.cross(self.omega, v) - self.gravity(p)

    def increments(self, times, nodes=4):
        """Exact angular and velocity increments between consecutive times."""
        t0, t1 = times[:-1], times[1:]
        dt = t1 - t0
        _, _, _, C = self.state(times)
        Ck, Ck1 = C[:-1], C[1:]
        earth = rot_z(OMEGA * dt) if self.mode == "ecef" else np.broadcast_to(np.eye(3), (len(dt), 3, 3))
        dtheta = rotation_vector(np.transpose(Ck, (0, 2, 1)) @ earth @ Ck1)
        x, w = np.polynomial.legendre.leggauss(nodes)
        dv_frame = np.zeros((len(dt), 3))
        for xj, wj in zip(x, w):
            tau = 0.5 * dt * (1 + xj)
            f = self.specific_force_frame(t0 + tau)
            if self.mode == "ecef":
                f = np.einsum("nij,nj->ni", rot_z(OMEGA * tau), f)
            dv_frame += 0.5 * dt[:, None] * wj * f
        dv = np.einsum("nji,nj->ni", Ck, dv_frame)
        return dtheta, dv


def _biases(rng, gyro_bias, accel_bias):
    gb = rng.normal(0.0, gyro_bias, 3) if gyro_bias else np.zeros(3)
    ab = rng.normal(0.0, accel_bias, 3) if accel_bias else np.zeros(3)
    return gb, ab


def seeded_biases(seed, gyro_bias=0.0, accel_bias=0.0, **_):
    """The constant gyro (rad/s) and accelerometer (m/s^2) biases imu_errors draws for the seed."""
    return _biases(np.random.default_rng(seed), gyro_bias, accel_bias)


def imu_errors(dtheta, dv, dt, seed, gyro_bias=0.0, accel_bias=0.0, scale=0.0, gyro_noise=0.0, accel_noise=0.0):
    """Seeded constant bias (per second), scale-factor error and white noise (per root second)."""
    rng = np.random.default_rng(seed)
    gb, ab = _biases(rng, gyro_bias, accel_bias)
    gs = rng.normal(0.0, scale, 3) if scale else np.zeros(3)
    as_ = rng.normal(0.0, scale, 3) if scale else np.zeros(3)
    root = np.sqrt(dt)[:, None]
    out_theta = (1 + gs) * dtheta + gb * dt[:, None] + gyro_noise * root * rng.standard_normal(dtheta.shape)
    out_v = (1 + as_) * dv + ab * dt[:, None] + accel_noise * root * rng.standard_normal(dv.shape)
    return out_theta, out_v


def gnss_samples(traj, sigma, seed, outages=(), rate=5.0):
    """5 Hz ECEF position and velocity fixes: rows t, p(3), v(3), sigma_p, sigma_v, valid."""
    rng = np.random.default_rng(seed)
    t = np.arange(0.0, traj.duration + 1e-9, 1.0 / rate)
    p, v, _, _ = traj.state(t)
    if traj.mode == "ned":
        p, v = traj.origin + p @ traj.frame.T, v @ traj.frame.T
    valid = np.ones(len(t))
    for start, length in outages:
        valid[(t > start) & (t < start + length)] = 0.0
    noisy_p = p + sigma[0] * rng.standard_normal(p.shape)
    noisy_v = v + sigma[1] * rng.standard_normal(v.shape)
    return np.column_stack([t, noisy_p, noisy_v, np.full(len(t), sigma[0]), np.full(len(t), sigma[1]), valid])


# Named cases of the filter tests: a still start of 5 s for the alignment.
CASES = {
    "static": [("static", 605.0, 0.0)],
    "straight": [("static", 5.0, 0.0), ("accel", 10.0, 2.0), ("straight", 590.0, 0.0)],
    "turn": [("static", 5.0, 0.0), ("accel", 5.0, 2.0), ("turn", 595.0, 0.1)],
    "eight": [("static", 5.0, 0.0), ("accel", 5.0, 2.0), ("eight", 60.0, 60.0), ("straight", 10.0, 0.0)],
}


def segments(case, duration=None):
    """The case's segments; a duration stretches its last segment to that total length."""
    segs = list(CASES[case])
    if duration:
        kind, length, value = segs[-1]
        segs[-1] = (kind, length + duration - sum(seg[1] for seg in segs), value)
    return segs


def generate(case, rate, mode="ecef", lat=45.0, errors=None, duration=None):
    traj = Trajectory(segments(case, duration), lat_deg=lat, mode=mode)
    n = int(round(traj.duration * rate))
    times = np.arange(n + 1) / rate
    dtheta, dv = traj.increments(times)
    if errors:
        dtheta, dv = imu_errors(dtheta, dv, np.diff(times), **errors)
    p, v, _, C = traj.state(times)
    rows = np.zeros((n + 1, ROW))
    rows[:, 0] = times
    rows[1:, 1:4], rows[1:, 4:7], rows[1:, 7] = dtheta, dv, np.diff(times)
    rows[:, 8:11], rows[:, 11:14] = p, v
    rows[:, 14:23] = np.transpose(C, (0, 2, 1)).reshape(-1, 9)  # column-major
    return rows


def main(argv):
    parser = argparse.ArgumentParser()
    parser.add_argument("--case", choices=sorted(CASES), required=True)
    parser.add_argument("--rate", type=float, default=100.0)
    parser.add_argument("--mode", choices=("ecef", "ned"), default="ecef")
    parser.add_argument("--lat", type=float, default=45.0)
    parser.add_argument("--out", required=True)
    parser.add_argument("--seed", type=int, default=1)
    parser.add_argument("--gyro-bias", type=float, default=0.0, help="sigma of the constant gyro bias, rad/s")
    parser.add_argument("--accel-bias", type=float, default=0.0, help="sigma of the constant accelerometer bias, m/s^2")
    parser.add_argument("--scale", type=float, default=0.0, help="sigma of the scale-factor errors")
    parser.add_argument("--gyro-noise", type=float, default=0.0, help="angle random walk, rad/sqrt(s)")
    parser.add_argument("--accel-noise", type=float, default=0.0, help="velocity random walk, m/s/sqrt(s)")
    parser.add_argument("--gnss-out", help="also write 5 Hz fixes: t, p(3), v(3), sigma_p, sigma_v, valid")
    parser.add_argument("--gnss-sigma", type=float, nargs=2, default=(1.0, 0.1), metavar=("POSITION", "VELOCITY"))
    parser.add_argument("--duration", type=float, help="total length, s: the last segment is stretched")
    parser.add_argument("--biases-out", help="also write the seeded gyro (rad/s) and accelerometer (m/s^2) biases")
    parser.add_argument("--outage", type=float, nargs=2, action="append", default=[], metavar=("START", "LENGTH"))
    args = parser.parse_args(argv)
    errors = dict(seed=args.seed, gyro_bias=args.gyro_bias, accel_bias=args.accel_bias, scale=args.scale,
                  gyro_noise=args.gyro_noise, accel_noise=args.accel_noise)
    generate(args.case, args.rate, args.mode, args.lat, errors, args.duration).astype("<f8").tofile(args.out)
    if args.biases_out:
        np.concatenate(seeded_biases(**errors)).astype("<f8").tofile(args.biases_out)
    if args.gnss_out:
        traj = Trajectory(segments(args.case, args.duration), lat_deg=args.lat, mode=args.mode)
        gnss_samples(traj, args.gnss_sigma, args.seed + 1, args.outage).astype("<f8").tofile(args.gnss_out)
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv[1:]))
