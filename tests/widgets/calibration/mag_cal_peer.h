// The magnetometer calibration's outside reference: synthetic points with a
// known calibration, fitted by python3-scipy least_squares on the same
// residual B^2 - d^T A d and by a linear quadric fit, with numpy's fit error.
#pragma once

#include "simulations/navmath/peer.h"

#include <array>
#include <string>
#include <vector>

namespace magcal_test {

// Truth: raw = b0 + M0^-1 * B * u over Fibonacci directions u.
constexpr float TRUE_M[9] = {1.2f, 0.1f, 0.0f, 0.1f, 0.9f, 0.05f, 0.0f, 0.05f, 1.1f};
constexpr float TRUE_B[3] = {0.05f, -0.1f, 0.2f};
constexpr double FIELD    = 0.5;
constexpr int    COUNT    = 200;

struct Calibration
{
    std::array<double, 9> m{};
    std::array<double, 3> b{};
};

struct Reference
{
    std::vector<std::array<float, 3>> clean, noisy; // as float32, what a device sends
    Calibration scipyNoisy;                         // least squares over the noisy points
    Calibration quadricClean;                       // linear quadric fit over the clean points
    double      rmseScipyNoisy = 0;                 // numpy: RMS of B^2 - |M (p - b)|^2, float32 M, b
    bool        ok = false;
};

inline const char* PEER = R"PY(
import numpy as np
from scipy.optimize import least_squares
M0 = np.array([[1.2, 0.1, 0.0], [0.1, 0.9, 0.05], [0.0, 0.05, 1.1]])
b0 = np.array([0.05, -0.1, 0.2])
B, n = 0.5, 200
i = np.arange(n) + 0.5
phi = np.arccos(1 - 2 * i / n)
theta = np.pi * (1 + 5 ** 0.5) * i
u = np.stack([np.cos(theta) * np.sin(phi), np.sin(theta) * np.sin(phi), np.cos(phi)], 1)
clean = (b0 + (np.linalg.inv(M0) @ (B * u).T).T).astype(np.float32)
noisy = (clean + np.random.default_rng(7).normal(0.0, 0.002, clean.shape)).astype(np.float32)

def sqrtm(A):
    w, V = np.linalg.eigh(A)
    return V @ np.diag(np.sqrt(w)) @ V.T

def lsq(P):
    P = P.astype(np.float64)
    def res(x):
        A = np.array([[x[0], x[1], x[2]], [x[1], x[3], x[4]], [x[2], x[4], x[5]]])
        d = P - x[6:9]
        return B * B - np.einsum('ij,jk,ik->i', d, A, d)
    m = P.mean(0)
    x = least_squares(res, [1, 0, 0, 1, 0, 1, m[0], m[1], m[2]], xtol=1e-15, ftol=1e-15, gtol=1e-15).x
    A = np.array([[x[0], x[1], x[2]], [x[1], x[3], x[4]], [x[2], x[4], x[5]]])
    return sqrtm(A), x[6:9]

def quadric(P):
    P = P.astype(np.float64)
    x, y, z = P.T
    D = np.stack([x*x, y*y, z*z, 2*x*y, 2*x*z, 2*y*z, 2*x, 2*y, 2*z], 1)
    a, b, c, d, e, f, g, h, k = np.linalg.lstsq(D, np.ones(len(P)), rcond=None)[0]
    Q = np.array([[a, d, e], [d, b, f], [e, f, c]])
    c0 = -np.linalg.solve(Q, [g, h, k])
    A = Q * B * B / (1 + c0 @ Q @ c0)
    return sqrtm(A), c0

def rmse(P, M, b):
    M = M.astype(np.float32).astype(np.float64); b = b.astype(np.float32).astype(np.float64)
    d = P.astype(np.float64) - b
    q = np.einsum('ij,ij->i', d @ M.T, d @ M.T)
    return np.sqrt(np.mean((B * B - q) ** 2))

out = []
out += list(clean.ravel()) + list(noisy.ravel())
Ms, bs = lsq(noisy); out += list(Ms.ravel()) + list(bs)
Mq, bq = quadric(clean); out += list(Mq.ravel()) + list(bq)
out.append(rmse(noisy, Ms, bs))
print(' '.join(repr(float(v)) for v in out))
)PY";

inline Reference reference()
{
    Reference r;
    bool       ok  = false;
    const auto out = navmath_test::numbers(navmath_test::run_python(PEER, "", ok));
    if (!ok || out.size() != size_t(COUNT) * 6 + 12 + 12 + 1)
        return r;
    size_t at = 0;
    for (auto* list : {&r.clean, &r.noisy})
        for (int i = 0; i < COUNT; ++i, at += 3)
            list->push_back({float(out[at]), float(out[at + 1]), float(out[at + 2])});
    for (Calibration* c : {&r.scipyNoisy, &r.quadricClean})
    {
        for (double& v : c->m)
            v = out[at++];
        for (double& v : c->b)
            v = out[at++];
    }
    r.rmseScipyNoisy = out[at];
    r.ok             = true;
    return r;
}

} // namespace magcal_test
