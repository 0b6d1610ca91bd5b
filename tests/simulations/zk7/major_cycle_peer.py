"""Covariance-form references for the ZK7 major-cycle tests, from numpy.

Reads one request from stdin, whitespace-separated numbers after a keyword;
matrices are column-major. Prints the results, column-major, one line each.
  predict S(37x37) F(37x37) beta(37) dt noise(37)
      P' = Phi P Phi^T + dt diag(noise), Phi = I + dt (F - diag(beta)),
      P = S^T S
  update n x(37) S(37x37) H(n x 37) R(n x n) y(n) enabled(37)
      K = P H^T (H P H^T + R)^-1; x' = x + D K y with D clearing the rows of
      disabled states; P' = P - K W K^T + (I - D) K W K^T (I - D) with
      W = H P H^T + R (disabled states keep their block, the consider form);
      then y^T W^-1 y
  mapped S(37x37) k C(k x 37)
      sqrt(diag(C P C^T))
"""
import argparse
import sys

import numpy as np


def main():
    argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter).parse_args()
    words = sys.stdin.read().split()
    kind, values = words[0], [float(w) for w in words[1:]]
    pos = 0

    def take(count, shape=None):
        nonlocal pos
        v = np.array(values[pos:pos + count])
        pos += count
        return v.reshape(shape, order="F") if shape else v

    def out(a):
        print(" ".join(repr(float(v)) for v in np.asarray(a).ravel(order="F")))

    if kind == "predict":
        S = take(1369, (37, 37))
        F = take(1369, (37, 37))
        beta = take(37)
        dt = take(1)[0]
        noise = take(37)
        Phi = np.eye(37) + dt * (F - np.diag(beta))
        out(Phi @ (S.T @ S) @ Phi.T + dt * np.diag(noise))
    elif kind == "update":
        n = int(take(1)[0])
        x = take(37)
        S = take(1369, (37, 37))
        H = take(n * 37, (n, 37))
        R = take(n * n, (n, n))
        y = take(n)
        enabled = take(37)
        P = S.T @ S
        innovation = H @ P @ H.T + R
        K = np.linalg.solve(innovation, H @ P).T
        kept = K * (1.0 - enabled)[:, None]
        out(x + (K * enabled[:, None]) @ y)
        out(P - K @ innovation @ K.T + kept @ innovation @ kept.T)
        out([y @ np.linalg.solve(innovation, y)])
    elif kind == "mapped":
        S = take(1369, (37, 37))
        k = int(take(1)[0])
        C = take(k * 37, (k, 37))
        out(np.sqrt(np.diag(C @ (S.T @ S) @ C.T)))


if __name__ == "__main__":
    main()
