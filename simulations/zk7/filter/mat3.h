// 3 x 3 column-major matrix and 3-vector arithmetic of the ZK7 filter cycles:
// sums in index order, no fused multiply-adds (the unit is built with
// -ffp-contract=off).
#pragma once

#include <cmath>

#include "simulations/zk7/kernels/zk7_kernels.h"

namespace zk7::m3 {

inline double at(const double* A, int r, int c) { return A[3 * c + r]; }

inline void identity(double* A)
{
    for (int i = 0; i < 9; ++i)
        A[i] = (i % 4 == 0) ? 1.0 : 0.0;
}

// C = A B (C may not alias A or B).
inline void mul(const double* A, const double* B, double* C)
{
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r) {
            double s = 0.0;
            for (int k = 0; k < 3; ++k)
                s = s + at(A, r, k) * at(B, k, c);
            C[3 * c + r] = s;
        }
}

// C = A B^T.
inline void mulTransposed(const double* A, const double* B, double* C)
{
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r) {
            double s = 0.0;
            for (int k = 0; k < 3; ++k)
                s = s + at(A, r, k) * at(B, c, k);
            C[3 * c + r] = s;
        }
}

// C = A^T B.
inline void transposedMul(const double* A, const double* B, double* C)
{
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r) {
            double s = 0.0;
            for (int k = 0; k < 3; ++k)
                s = s + at(A, k, r) * at(B, k, c);
            C[3 * c + r] = s;
        }
}

// y = A x.
inline void apply(const double* A, const double* x, double* y)
{
    for (int r = 0; r < 3; ++r)
        y[r] = at(A, r, 0) * x[0] + at(A, r, 1) * x[1] + at(A, r, 2) * x[2];
}

// y = A^T x.
inline void applyTransposed(const double* A, const double* x, double* y)
{
    for (int r = 0; r < 3; ++r)
        y[r] = at(A, 0, r) * x[0] + at(A, 1, r) * x[1] + at(A, 2, r) * x[2];
}

inline void cross(const double* a, const double* b, double* c)
{
    c[0] = a[1] * b[2] - a[2] * b[1];
    c[1] = a[2] * b[0] - a[0] * b[2];
    c[2] = a[0] * b[1] - a[1] * b[0];
}

// [w x] scaled by s.
inline void skew(const double* w, double s, double* S)
{
    S[0] = 0.0, S[1] = w[2] * s, S[2] = -w[1] * s;
    S[3] = -w[2] * s, S[4] = 0.0, S[5] = w[0] * s;
    S[6] = w[1] * s, S[7] = -w[0] * s, S[8] = 0.0;
}

// One pass of A := (1.5 I - 0.5 A A^T) A.
inline void orthonormalise(double* A)
{
    double AAt[9], K[9];
    mulTransposed(A, A, AAt);
    for (int i = 0; i < 9; ++i)
        K[i] = ((i % 4 == 0) ? 1.5 : 0.0) - 0.5 * AAt[i];
    double out[9];
    mul(K, A, out);
    for (int i = 0; i < 9; ++i)
        A[i] = out[i];
}

inline bool finite(const double* x, int n)
{
    for (int i = 0; i < n; ++i)
        if (!std::isfinite(x[i]))
            return false;
    return true;
}

// NED -> ECEF at latitude and longitude in degrees (degree sine and cosine);
// columns north, east, down. Its transpose is ECEF -> NED.
inline void nedToEcef(double latDeg, double lonDeg, double* M)
{
    double sp = latDeg, cp = latDeg, sl = lonDeg, cl = lonDeg;
    sind_qM6CUUWM(&sp);
    cosd_UVVlKP5g(&cp);
    sind_qM6CUUWM(&sl);
    cosd_UVVlKP5g(&cl);
    M[0] = -sp * cl, M[1] = -sp * sl, M[2] = cp;
    M[3] = -sl, M[4] = cl, M[5] = 0.0;
    M[6] = -cp * cl, M[7] = -cp * sl, M[8] = -sp;
}

}  // namespace zk7::m3
