// No input hangs or crashes a kernel: many random matrices with subnormals,
// zeros, huge values, NaN and infinities run through the factorisations and
// come out by the NaN rules (the test's time limit catches a hang).
#include <cfloat>
#include <cmath>
#include <limits>
#include <random>

#include <gtest/gtest.h>

#include "search_weight.h"

#include "simulations/zk7/filter/navigation_helpers.h"
#include "simulations/zk7/kernels/zk7_kernels.h"

namespace {

TEST(Zk7KernelsBadInput, RandomMatricesCompleteAndFollowTheNanRules)
{
    std::mt19937_64                        rng(48);
    std::uniform_real_distribution<double> u(0.0, 1.0);
    std::normal_distribution<double>       normal;
    const double nasty[] = {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                            -std::numeric_limits<double>::infinity()};
    int finite_matrices = 0, unconverged = 0;
    for (int trial = 0; trial < 100000; ++trial) {
        double A[256];
        for (double& a : A) {
            const double r = u(rng);
            a = r < 0.1 ? normal(rng) * 1e-310 : r < 0.15 ? 0.0 : r < 0.2 ? normal(rng) * 1e300 : normal(rng);
        }
        const int kind = trial % 3;  // finite, with NaN or infinity in the 8 x 8 block
        if (kind != 0)
            for (int k = 0; k <= trial % 4; ++k)
                A[rng() % 64] = nasty[rng() % 3];

        double U[64], s[8], V[64], S[64], X[64], Q[64], R[64], E[8], X32[256];
        svd_Pq8kiyIN(A, U, s, V);
        svd_HPlct22K(A, U, S, V);
        pinv_aNkzRWeJ(A, X);
        qr_dysx2wco(A, Q, R, E);
        qr_SXCe0K6c(A, X32);
        double U3[24], s3[3], V3[9], X3[24];
        svd_Svd6jblg(A, U3, s3, V3);
        pinv_rO2cDoWT(A, X3);

        if (kind != 0) {
            for (int k = 0; k < 64; ++k) {
                ASSERT_TRUE(std::isnan(X[k])) << trial;
                ASSERT_TRUE(std::isnan(U[k]) && std::isnan(V[k])) << trial;
                ASSERT_TRUE(k % 9 == 0 ? std::isnan(S[k]) : S[k] == 0.0) << trial;
            }
            continue;
        }
        ++finite_matrices;
        // Finite input: a permutation, finite factors, and singular values
        // that are finite, non-negative and descending once converged.
        int seen = 0;
        for (int j = 0; j < 8; ++j)
            seen |= 1 << (static_cast<int>(E[j]) - 1);
        ASSERT_EQ(seen, 255) << trial;
        for (int k = 0; k < 64; ++k)
            ASSERT_TRUE(std::isfinite(R[k]) && std::isfinite(Q[k])) << trial;
        bool ordered = true;
        for (int k = 0; k < 8; ++k) {
            ASSERT_TRUE(std::isfinite(s[k])) << trial;
            ASSERT_EQ(S[k * 9], s[k]) << trial;
            ordered = ordered && s[k] >= 0 && (k == 0 || s[k - 1] >= s[k]);
        }
        unconverged += ordered ? 0 : 1;
    }
    EXPECT_GT(finite_matrices, 30000);
    EXPECT_EQ(unconverged, 0);
}

// The integer fix stops at its bounds: 4000 search iterations, offsets of
// +-20 and 1000 reduction passes, whatever the factor and the ambiguities.
TEST(Zk7KernelsBadInput, IntegerFixProblemsCompleteWithinTheirBounds)
{
    std::mt19937_64                        rng(49);
    std::uniform_real_distribution<double> u(0.0, 1.0);
    std::normal_distribution<double>       normal;
    const double nasty[] = {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(),
                            -std::numeric_limits<double>::infinity(), 1e300, 1e-310};
    using Reduce = void (*)(const double*, double*, double*, double*, double*);
    using Search = bool (*)(const double*, const double*, const double*, const double*, double*, double*);
    const Reduce reductions[] = {reduceMatrix_cRiv6lZm, reduceMatrix_9fQ3NHE1, reduceMatrix_YzVQ917h};
    const Search searches[]   = {integerSearch4_0gP3jIKI, integerSearch4_PTl0eBYv};
    int          found = 0;
    for (int trial = 0; trial < 10000; ++trial) {
        const int kind = trial % 4;  // well posed, singular, non-finite, badly scaled
        double    A[64], a[8];
        for (int k = 0; k < 64; ++k)
            A[k] = normal(rng) * (kind == 3 ? std::pow(10.0, 600 * u(rng) - 300) : 1.0);
        if (kind == 1) {
            const int rank = static_cast<int>(rng() % 8);
            for (int j = rank; j < 8; ++j)
                for (int i = 0; i < 8; ++i)
                    A[i + 8 * j] = j > 0 ? A[i + 8 * (j - 1)] * 2.0 : 0.0;
        }
        if (kind == 2)
            A[rng() % 64] = nasty[rng() % 3];
        for (double& v : a)
            v = u(rng) < 0.05 ? nasty[rng() % 5] : normal(rng) * 30.0;

        double D[64], L[64], Z[64], passes = -1;
        reductions[trial % 3](A, D, L, Z, &passes);
        ASSERT_GE(passes, 0.0) << trial;
        ASSERT_LE(passes, 1000.0) << trial;
        if (kind == 2) {
            ASSERT_EQ(passes, 0.0) << trial;
        }

        // The weight: the inverse transposed reduced factor, or noise.
        double W[64];
        if (trial % 2 == 0) {
            zk7test::reduced_weight(D, L, W);
        } else {
            for (int k = 0; k < 64; ++k)
                W[k] = k % 8 >= k / 8 ? normal(rng) : 0.0;
        }
        double candidates[24] = {}, chi2[3] = {DBL_MAX, DBL_MAX, DBL_MAX};
        if (searches[trial % 2](D, Z, W, a, candidates, chi2)) {
            ++found;
            ASSERT_TRUE(chi2[0] <= chi2[1] && chi2[1] <= chi2[2]) << trial;
        }
    }
    EXPECT_GT(found, 1000);
}

}  // namespace
