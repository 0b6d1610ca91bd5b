// Inverse transposes for the integer-search tests and benchmark: the weight
// of the search in the reduced space is (D L)^-T, and a covariance factor is
// the inverse transpose of a weight factor.
#pragma once

#include "simulations/zk7/kernels/kernel_core.h"

namespace zk7test {

// X = A^-T for 8 x 8 column-major A (X distinct from A).
inline void inverse_transpose8(const double* A, double* X)
{
    double inverse[64] = {};
    for (int i = 0; i < 8; ++i)
        inverse[i * 9] = 1.0;
    zk7::lu_solve<8, 8>(A, inverse);
    for (int j = 0; j < 8; ++j)
        for (int i = 0; i < 8; ++i)
            X[i + 8 * j] = inverse[j + 8 * i];
}

// W = (D L)^-T for the diagonal D and unit upper-triangular L of a reduction.
inline void reduced_weight(const double* D, const double* L, double* W)
{
    double DL[64];
    for (int j = 0; j < 8; ++j)
        for (int i = 0; i < 8; ++i)
            DL[i + 8 * j] = D[i * 9] * L[i + 8 * j];
    inverse_transpose8(DL, W);
}

}  // namespace zk7test
