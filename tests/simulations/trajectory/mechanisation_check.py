"""The generator checked against itself: a 10 kHz inertial-frame mechanisation
of its increments must reproduce its truth within 1 mm and 1 urad over 10 min.

Attitude is chained from the angular increments alone (a prefix product per
chunk); velocity and position integrate the velocity increments rotated by
that attitude plus gravitation, evaluated at the true position (its gradient
makes the difference negligible at this accuracy).
"""
import argparse
import sys
import os

import numpy as np

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import trajectory as tj  # noqa: E402

RATE = 10000.0
CHUNK = 200000


def prefix_product(R):
    """R[0] R[1] ... R[k] for every k (Hillis-Steele scan)."""
    out = R.copy()
    shift = 1
    while shift < len(out):
        out[shift:] = out[:-shift] @ out[shift:]
        shift *= 2
    return out


def gravitation_inertial(traj, t):
    p, _, _, _ = traj.state(t)
    w = traj.omega
    g = traj.gravity(p) + np.cross(w, np.cross(w, p))
    return np.einsum("nij,nj->ni", tj.rot_z(tj.OMEGA * t), g) if traj.mode == "ecef" else g


def check(case, mode):
    traj = tj.Trajectory(tj.CASES[case], mode=mode)
    n = int(round(traj.duration * RATE))
    p0, v0, _, C0 = traj.state(np.array([0.0]))
    C = C0[0]
    p = p0[0].copy()
    v = v0[0] + np.cross(traj.omega, p0[0])
    worst_p = worst_a = 0.0
    for start in range(0, n, CHUNK):
        stop = min(n, start + CHUNK)
        times = np.arange(start, stop + 1) / RATE
        dtheta, dv = traj.increments(times)
        dt = np.diff(times)
        attitude = np.einsum("ij,njk->nik", C, prefix_product(tj.rodrigues(dtheta)))
        before = np.concatenate([C[None], attitude[:-1]])
        G = gravitation_inertial(traj, times)
        dvel = np.einsum("nij,nj->ni", before, dv) + 0.5 * dt[:, None] * (G[:-1] + G[1:])
        vel = v + np.cumsum(dvel, axis=0)
        vel_before = np.concatenate([v[None], vel[:-1]])
        pos = p + np.cumsum(0.5 * dt[:, None] * (vel_before + vel), axis=0)
        tp, tv, _, tC = traj.state(times[1:])
        back = tj.rot_z(-tj.OMEGA * times[1:]) if mode == "ecef" else np.broadcast_to(np.eye(3), tC.shape)
        frame_pos = np.einsum("nij,nj->ni", back, pos)
        worst_p = max(worst_p, float(np.max(np.linalg.norm(frame_pos - tp, axis=1))))
        frame_att = back @ attitude
        err = tj.rotation_vector(np.transpose(tC, (0, 2, 1)) @ frame_att)
        worst_a = max(worst_a, float(np.max(np.linalg.norm(err, axis=1))))
        C, v, p = attitude[-1], vel[-1], pos[-1]
    return worst_p, worst_a


def check_errors_and_fixes():
    """Seeded errors repeat and show their size; fixes honour sigma and outages."""
    traj = tj.Trajectory(tj.CASES["static"])
    times = np.arange(0, 60001) / 100.0
    dtheta, dv = traj.increments(times)
    dt = np.diff(times)
    options = dict(seed=7, gyro_bias=1e-4, accel_bias=0.01, scale=1e-3, gyro_noise=1e-3, accel_noise=0.01)
    a = tj.imu_errors(dtheta, dv, dt, **options)
    b = tj.imu_errors(dtheta, dv, dt, **options)
    problems = []
    if not (np.array_equal(a[0], b[0]) and np.array_equal(a[1], b[1])):
        problems.append("seeded errors differ between runs")
    noise = tj.imu_errors(dtheta, dv, dt, seed=3, gyro_noise=1e-3)[0] - dtheta
    if abs(np.std(noise) / np.sqrt(0.01) / 1e-3 - 1) > 0.02:
        problems.append("angle random walk off by more than 2 %")
    fixes = tj.gnss_samples(traj, (2.0, 0.2), 5, outages=[(100.0, 30.0)])
    p, _, _, _ = traj.state(fixes[:, 0])
    inside = (fixes[:, 0] > 100.0) & (fixes[:, 0] < 130.0)
    if len(fixes) != 3026 or fixes[inside, 9].any() or not fixes[~inside, 9].all():
        problems.append("5 Hz fixes or their outage window wrong")
    if abs(np.std(fixes[:, 1:4] - p) / 2.0 - 1) > 0.05:
        problems.append("position sigma off by more than 5 %")
    for problem in problems:
        print("errors and fixes: " + problem)
    print("errors and fixes %s" % ("FAIL" if problems else "ok"))
    return len(problems)


def main():
    argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter).parse_args()
    failures = check_errors_and_fixes()
    for case, mode in (("turn", "ecef"), ("eight", "ecef"), ("straight", "ned")):
        worst_p, worst_a = check(case, mode)
        ok = worst_p <= 1e-3 and worst_a <= 1e-6
        failures += not ok
        print("%-8s %-4s position %.3g m, attitude %.3g rad %s" % (case, mode, worst_p, worst_a, "ok" if ok else "FAIL"))
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
