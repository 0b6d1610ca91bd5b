"""Reference results for the ZK7 kernel tests, from numpy and scipy.

Prints one record per line: a tag, the matrix shape and column-major values.
  matrix <kind> <m> <n> <A>    starts a case; the lines after it belong to it
  qr_r <m> <n> <R>             R of scipy.linalg.qr (same sign convention)
  qr_p <n> <pivots from 1>     column pivots of the pivoted factorisation
  svd_u <m> <n> <U>, svd_s <n> <s>, svd_v <n> <n> <V>   numpy.linalg.svd
  pinv <n> <m> <X>             numpy.linalg.pinv with rcond = 8 eps(s1) / s1
  norm <n> <reference> <x>     math.hypot of the elements
Matrix kinds: random, ill (U diag(logspace(0, -12)) V^T), rank (rank
deficient), big (scaled by 1e300), small (scaled by 1e-300 for QR; by
1e-270 for the decomposition, whose absolute negligibility threshold 2^-970
would otherwise dominate the error).
Further families (each case a "matrix" record followed by tagged
references "<tag> <rows> <columns> <values>"):
  chol      kind up3 / down37 / inplace<n>: A is R (upper factor) with x
            appended as a last column; chol: scipy.linalg.cholesky (upper) of
            R^T R + x x^T (- for down37) over the leading block
  sort      kind sort: the vector; argsort: numpy.argsort(kind="stable") + 1
  interp    kind interp: xb, yb and queries as three columns; interp:
            numpy.interp of the queries
  roll      kind roll: the 720 values; roll<n> numpy.roll by n
  lu        kind lu: A with B appended (8 x 11); solve: numpy.linalg.solve,
            piv: scipy.linalg.lu_factor pivots + 1, cond: numpy.linalg.cond
  attitude  kind rotvec (quarter: near a quarter turn, see below): the rotation vector; rot (the matrix), euler (ZYX reversed:
            roll, pitch, yaw) and quat (scalar last) from
            scipy.spatial.transform.Rotation
  search    kind search: columns W (8 x 8, lower, n x n block), a, n;
            best: the four lowest squared distances and their vectors by
            brute force over +-3 around the rounded a (+-2 from n = 7)
  imu       kind imu: the model inputs of one calibration; truth: the force,
            rate and field the raw readings were made from (float64)
"""
import math
import sys

import numpy as np
import scipy.linalg as sl

rng = np.random.default_rng(48)


def line(*parts):
    words = []
    for p in parts:
        if isinstance(p, np.ndarray):
            words.extend(repr(float(v)) for v in p.ravel(order="F"))
        else:
            words.append(str(p))
    print(" ".join(words))


def orthogonal(k):
    q, r = np.linalg.qr(rng.standard_normal((k, k)))
    return q * np.sign(np.diag(r))


def matrices(m, n, small_scale):
    yield "random", rng.standard_normal((m, n))
    s = np.zeros((m, n))
    np.fill_diagonal(s, np.logspace(0, -12, n))
    yield "ill", orthogonal(m) @ s @ orthogonal(n).T
    r = n // 2 if n > 3 else n - 1
    yield "rank", rng.standard_normal((m, r)) @ rng.standard_normal((r, n))
    yield "big", rng.standard_normal((m, n)) * 1e300
    yield "small", rng.standard_normal((m, n)) * small_scale


def qr_cases():
    for m, n in [(2, 2), (3, 3), (8, 7), (11, 8), (16, 8), (32, 8)]:
        for kind, a in matrices(m, n, 1e-300):
            line("matrix", kind, m, n, a)
            line("qr_r", m, n, sl.qr(a, mode="r")[0])
    for m, n in [(8, 8), (37, 48)]:
        for kind, a in matrices(m, n, 1e-300):
            line("matrix", kind, m, n, a)
            r, p = sl.qr(a, mode="r", pivoting=True)
            line("qr_r", m, n, r)
            line("qr_p", n, np.asarray(p + 1, dtype=float))


def svd_cases():
    for m, n in [(2, 2), (3, 3), (8, 3), (8, 8)]:
        for kind, a in matrices(m, n, 1e-270):
            line("matrix", kind, m, n, a)
            u, s, vt = np.linalg.svd(a, full_matrices=False)
            line("svd_u", m, n, u)
            line("svd_s", n, s)
            line("svd_v", n, n, vt.T)
            if m == 8:
                rcond = 8 * np.spacing(s[0]) / s[0]
                line("pinv", n, m, np.linalg.pinv(a, rcond=rcond))


def norm_cases():
    for n in (2, 3, 37, 48):
        for scale in (1.0, 1e300, 1e-300, 1e-310):
            x = rng.standard_normal(n) * scale
            line("norm", n, repr(math.hypot(*x)), x)


def spd_factor(n, cond):
    """Upper Cholesky factor of a random SPD matrix with the given condition."""
    q = orthogonal(n)
    a = q @ np.diag(np.logspace(0, -math.log10(cond), n)) @ q.T
    a = (a + a.T) / 2
    return sl.cholesky(a)


def chol_cases():
    for cond in (1.0, 1e3, 1e6):
        r = spd_factor(3, cond)
        x = rng.standard_normal(3)
        line("matrix", "up3", 3, 4, np.column_stack([r, x]))
        line("chol", 3, 3, sl.cholesky(r.T @ r + np.outer(x, x)))
        r = spd_factor(37, cond)
        q = rng.standard_normal(37)
        q *= 0.9 / np.linalg.norm(q)
        x = r.T @ q
        line("matrix", "down37", 37, 38, np.column_stack([r, x]))
        line("chol", 37, 37, sl.cholesky(r.T @ r - np.outer(x, x)))
    for n in (0, 1, 7, 48):
        r = np.zeros((48, 48))
        if n:
            r[:n, :n] = spd_factor(n, 1e4)
        x = rng.standard_normal(48)
        line("matrix", f"inplace{n}", 48, 49, np.column_stack([r, x]))
        if n:
            b = r[:n, :n]
            line("chol", n, n, sl.cholesky(b.T @ b + np.outer(x[:n], x[:n])))


def sort_cases():
    specials = [np.nan, np.inf, -np.inf, 0.0, -0.0, 1.0, -1.0]
    for trial in range(3000):
        n = 80 if trial % 4 else 100
        x = np.round(rng.standard_normal(n) * 3) if trial % 2 else rng.standard_normal(n)
        picks = rng.random(n) < (trial % 5) * 0.1
        x[picks] = rng.choice(specials, picks.sum())
        if trial == 0:
            x[:] = np.nan
        line("matrix", "sort", n, 1, x)
        line("argsort", n, 1, np.argsort(x, kind="stable").astype(float) + 1)


def interp_cases():
    for trial in range(200):
        xb = np.sort(rng.uniform(-math.pi / 2, math.pi / 2, 7))
        if trial % 3 == 0:
            xb[-1] = math.pi / 2
        yb = rng.standard_normal(7) * 10
        xi = np.concatenate([rng.uniform(xb[0], xb[-1], 6), xb[:1]])
        line("matrix", "interp", 7, 3, np.column_stack([xb, yb, xi]))
        line("interp", 7, 1, np.interp(xi, xb, yb))


def roll_cases():
    x = rng.standard_normal(720)
    line("matrix", "roll", 720, 1, x)
    for n in (1, -1, 7, -359, 360, 361, -500, 719, 720, 721, 1441, -2000):
        line(f"roll{n}", 720, 1, np.roll(x, n))


def lu_cases():
    for trial in range(60):
        a = orthogonal(8) @ np.diag(np.logspace(0, -(trial % 13), 8)) @ orthogonal(8).T
        if trial % 4 == 1:
            a = rng.standard_normal((8, 8))
        if trial % 4 == 2:
            a *= 1e200
        b = rng.standard_normal((8, 3))
        line("matrix", "lu", 8, 11, np.column_stack([a, b]))
        line("solve", 8, 3, np.linalg.solve(a, b))
        line("piv", 8, 1, sl.lu_factor(a)[1].astype(float) + 1)
        line("cond", 1, 1, np.array([np.linalg.cond(a)]))


def attitude_cases():
    import warnings

    from scipy.spatial.transform import Rotation

    warnings.simplefilter("ignore")  # scipy's notice at the quarter turns about y

    vectors = [rng.standard_normal(3) * rng.uniform(0, 3) for _ in range(300)]
    # Near a quarter turn about one axis, and small and near-half turns.
    for axis in np.eye(3):
        for angle in (math.pi / 2, -math.pi / 2, math.pi / 2 + 1e-9, math.pi / 2 - 1e-12, 1e-9, 3.0):
            vectors.append(axis * angle)
    # Just past a quarter turn about an axis tilted slightly from y towards z:
    # R00 < 0 <= R22 with 1 - R00 - R11 + R22 nearly 0.
    quarter = []
    for tilt, past in ((1e-2, 1e-5), (1e-4, 1e-9), (1e-6, 1e-13), (1e-7, 4e-15), (3e-8, 1e-16)):
        axis = np.array([0.0, 1.0, tilt]) / math.hypot(1.0, tilt)
        m = Rotation.from_rotvec(axis * (math.pi / 2 + past)).as_matrix()
        if m[0, 0] < 0 <= m[2, 2]:
            quarter.append(axis * (math.pi / 2 + past))
    for kind, v in [("rotvec", v) for v in vectors] + [("quarter", v) for v in quarter]:
        r = Rotation.from_rotvec(v)
        line("matrix", kind, 3, 1, v)
        line("rot", 3, 3, r.as_matrix())
        line("euler", 3, 1, r.as_euler("ZYX")[::-1])
        line("quat", 4, 1, r.as_quat())


def search_cases():
    for trial in range(200):
        n = 3 + trial % 6
        w = np.zeros((8, 8))
        w[:n, :n] = spd_factor(n, 10 ** rng.uniform(0, 4)).T * rng.uniform(1, 3)
        a = np.zeros(8)
        a[:n] = rng.uniform(-50, 50, n)
        base = np.round(a[:n])
        best = []
        half = 3 if n <= 6 else 2
        grid = np.indices((2 * half + 1,) * n, dtype=float).reshape(n, -1).T - half + base
        cost = np.einsum("ij,ij->i", *(2 * [(grid - a[:n]) @ w[:n, :n].T]))
        order = np.argsort(cost, kind="stable")[:4]
        best = np.zeros((9, 4))
        best[0] = cost[order]
        best[1 : n + 1] = grid[order].T
        best[n + 1 :] = 0.0
        line("matrix", "search", 8, 10, np.column_stack([w, a, np.full(8, float(n))]))
        line("best", 9, 4, best)


def imu_cases():
    def basis(x):
        e = np.exp(-x * x)
        return np.concatenate([x * e, e, x, [1.0]])

    for trial in range(50):
        accel = np.zeros((3, 10))
        accel[:, 6:9] = np.eye(3) + 0.01 * rng.standard_normal((3, 3))
        accel[:, 9] = 0.05 * rng.standard_normal(3)
        accel[:, 0:6] = 1e-3 * rng.standard_normal((3, 6))
        mag = np.zeros((3, 10))
        mag[:, 6:9] = np.eye(3) * 0.8 + 0.02 * rng.standard_normal((3, 3))
        mag[:, 9] = 0.1 * rng.standard_normal(3)
        mag[:, 0:6] = 1e-3 * rng.standard_normal((3, 6))
        gyro = np.zeros((13, 12))
        for axis in range(3):
            for triad in range(4):
                c = 4 * axis + triad
                gyro[6:9, c] = 0.01 * rng.standard_normal(3)
                gyro[6 + axis, c] = 1 + 0.01 * rng.standard_normal()
                gyro[0:6, c] = 1e-3 * rng.standard_normal(6)
                gyro[9, c] = 0.02 * rng.standard_normal()
                gyro[10:13, c] = 1e-3 * rng.standard_normal(3)
        force, rate, field = rng.uniform(-1.5, 1.5, (3, 3))
        raw_force = accel @ basis(force)
        raw_field = mag @ basis(field)
        phi = np.concatenate([rate**3, rate**2, rate, [1.0], force])
        raw_rates = gyro.T @ phi
        ma, mg, mm = (np.eye(3) + 0.05 * rng.standard_normal((3, 3)) for _ in range(3))
        ba, bg, ca, cg, bm = 0.01 * rng.standard_normal((5, 3))
        inputs = [raw_force, raw_rates, raw_field, accel.ravel(order="F"), gyro.ravel(), mag.ravel(order="F"),
                  ma.ravel(), ba, mg.ravel(), bg, ca, cg, bm, mm.ravel()]
        flat = np.concatenate(inputs)
        line("matrix", "imu", flat.size, 1, flat)
        truth = np.concatenate([ma @ (force - ba) - ca, mg @ (rate - bg) - cg, mm @ (field - bm)])
        line("truth", 9, 1, truth)


{"qr": qr_cases, "svd": svd_cases, "norm": norm_cases, "chol": chol_cases, "sort": sort_cases,
 "interp": interp_cases, "roll": roll_cases, "lu": lu_cases, "attitude": attitude_cases, "search": search_cases,
 "imu": imu_cases}[sys.argv[1]]()
