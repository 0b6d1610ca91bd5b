// Cost of the ZK7 factorisations the filter calls most: the SVD core with U
// and V at 8 x 8 and at 48 x 48, the pivoted QR of the measurement update
// (37 x 48), the 8 x 8 pseudo-inverse, the two Cholesky changes of the
// measurement update and the integer fix of the GNSS processing.
// Target: a 48 x 48 SVD at most 1 ms on one core, so that two per simulated
// second stay within the 5 ms that a replay at 200x real time allows. An
// integer fix (reduction and search, 8 ambiguities) at most 50 us.
#include <benchmark/benchmark.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <random>
#include <vector>

#include "simulations/zk7/filter/navigation_helpers.h"
#include "simulations/zk7/kernels/kernel_core.h"
#include "simulations/zk7/kernels/zk7_kernels.h"
#include "tests/simulations/zk7/search_weight.h"

namespace {

std::vector<double> random_matrix(size_t elements)
{
    std::mt19937_64                  rng(48);
    std::normal_distribution<double> gauss;
    std::vector<double>              a(elements);
    for (double& v : a)
        v = gauss(rng);
    return a;
}

void BM_Svd8x8WithVectors(benchmark::State& state)
{
    const auto A = random_matrix(64);
    double     U[64], s[8], V[64];
    for (auto _ : state) {
        svd_Pq8kiyIN(A.data(), U, s, V);
        benchmark::DoNotOptimize(s);
    }
}
BENCHMARK(BM_Svd8x8WithVectors);

void BM_Svd48x48WithVectors(benchmark::State& state)
{
    const auto          A = random_matrix(48 * 48);
    std::vector<double> U(48 * 48), s(48), V(48 * 48);
    for (auto _ : state) {
        zk7::svd<48, 48, true>(A.data(), U.data(), s.data(), V.data());
        benchmark::DoNotOptimize(s.data());
    }
    state.counters["limit_us"] = 1000;
}
BENCHMARK(BM_Svd48x48WithVectors)->Unit(benchmark::kMicrosecond);

void BM_PivotedQr37x48(benchmark::State& state)
{
    const auto          A = random_matrix(37 * 48);
    std::vector<double> work(37 * 48), tau(37);
    int                 jpvt[48];
    for (auto _ : state) {
        std::memcpy(work.data(), A.data(), sizeof(double) * work.size());
        xgeqp3_PvzUiLQK(work.data(), tau.data(), jpvt);
        benchmark::DoNotOptimize(work.data());
    }
}
BENCHMARK(BM_PivotedQr37x48)->Unit(benchmark::kMicrosecond);

void BM_Pinv8x8(benchmark::State& state)
{
    const auto A = random_matrix(64);
    double     X[64];
    for (auto _ : state) {
        pinv_aNkzRWeJ(A.data(), X);
        benchmark::DoNotOptimize(X);
    }
}
BENCHMARK(BM_Pinv8x8);

// An upper-triangular factor of order n with leading dimension ld.
std::vector<double> random_factor(int n, int ld)
{
    auto factor = random_matrix(static_cast<size_t>(ld) * ld);
    for (int j = 0; j < ld; ++j)
        for (int i = 0; i < ld; ++i) {
            double& v = factor[i + j * ld];
            if (i > j || j >= n)
                v = 0.0;
            else if (i == j)
                v = 2.0 + std::fabs(v);
        }
    return factor;
}

void BM_CholeskyDowndate37(benchmark::State& state)
{
    const auto          R = random_factor(37, 37);
    std::vector<double> x(37), R1(37 * 37);
    for (int i = 0; i < 37; ++i)
        x[i] = 0.01 * (i % 5);
    double status = 0;
    for (auto _ : state) {
        cholupdate_jlMiDhtn(R.data(), x.data(), R1.data(), &status);
        benchmark::DoNotOptimize(R1.data());
    }
    if (status != 0.0)
        state.SkipWithError("downdate refused");
}
BENCHMARK(BM_CholeskyDowndate37);

void BM_CholeskyUpdateInPlace48(benchmark::State& state)
{
    const auto          R = random_factor(48, 48);
    std::vector<double> work(48 * 48), x(48);
    for (auto _ : state) {
        std::memcpy(work.data(), R.data(), sizeof(double) * work.size());
        for (int i = 0; i < 48; ++i)
            x[i] = 0.5 - 0.01 * i;
        rankOneCholeskyUpdateInPlace_Mk22W0qN(work.data(), x.data(), 48);
        benchmark::DoNotOptimize(work.data());
    }
}
BENCHMARK(BM_CholeskyUpdateInPlace48);

// Reduction of an 8 x 8 covariance factor with strongly correlated columns,
// the weight (D L)^-T and the search for the three best integer vectors.
void BM_IntegerFix8(benchmark::State& state)
{
    auto A = random_factor(8, 8);
    for (int j = 1; j < 8; ++j)
        for (int i = 0; i < j; ++i)
            A[i + j * 8] += 3.0 * A[i + (j - 1) * 8];
    double a[8];
    for (int i = 0; i < 8; ++i)
        a[i] = 10.3 * i - 17.45;
    bool found = true;
    for (auto _ : state) {
        double D[64], L[64], Z[64], passes, W[64];
        reduceMatrix_cRiv6lZm(A.data(), D, L, Z, &passes);
        zk7test::reduced_weight(D, L, W);
        double candidates[24] = {}, chi2[3] = {DBL_MAX, DBL_MAX, DBL_MAX};
        found = found && integerSearch4_0gP3jIKI(D, Z, W, a, candidates, chi2);
        benchmark::DoNotOptimize(candidates);
    }
    if (!found)
        state.SkipWithError("search did not finish");
    state.counters["limit_us"] = 50;
}
BENCHMARK(BM_IntegerFix8)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
