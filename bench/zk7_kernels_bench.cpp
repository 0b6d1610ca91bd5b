// Cost of the ZK7 factorisations the filter calls most: the SVD core with U
// and V at 8 x 8 and at 48 x 48, the pivoted QR of the measurement update
// (37 x 48), and the 8 x 8 pseudo-inverse.
// Target: a 48 x 48 SVD at most 1 ms on one core, so that two per simulated
// second stay within the 5 ms that a replay at 200x real time allows.
#include <benchmark/benchmark.h>

#include <cstring>
#include <random>
#include <vector>

#include "simulations/zk7/kernels/kernel_core.h"
#include "simulations/zk7/kernels/zk7_kernels.h"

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

}  // namespace

BENCHMARK_MAIN();
