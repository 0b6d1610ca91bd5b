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


{"qr": qr_cases, "svd": svd_cases, "norm": norm_cases}[sys.argv[1]]()
