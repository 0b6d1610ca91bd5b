// Cost of the ZR7 keyed square-root solver on the filter's paths:
// - one 3-row measurement merge into a main system of 55 keys, on keys of
//   the newest epoch (the usual case) and on keys reaching back to the
//   oldest column (every column re-triangularised);
// - one marginalisation of the oldest key;
// - one solve with marginal sigmas at 64 keys;
// - one major cycle: 60 merges of 3 rows plus one solve.
// Target: a major cycle at most 0.6 ms, so its five per simulated second
// take at most 3 ms of the 5 ms that 200x real-time replay allows.
#include <benchmark/benchmark.h>

#include <chrono>
#include <memory>
#include <random>

#include "simulations/navmath/linear_system.h"

namespace {

using namespace Optimization;
using Main   = LinearSystem<80, 64>;
using Update = LinearSystem<16, 64>;

Key key_of(int i)
{
    // Nine error states per epoch, as position, velocity and attitude.
    return Key(static_cast<KeyType>(2 + (i % 9) / 3), i / 9, static_cast<uint16_t>(i % 3));
}

// A square, well-determined main system of the given number of keys.
std::unique_ptr<Main> main_system(int keys)
{
    auto                             main = std::make_unique<Main>();
    Update                           u;
    std::mt19937_64                  rng(7);
    std::normal_distribution<double> gauss;
    for (int first = 0; first < keys; first += 3) {
        u.clear();
        const int n = std::min(3, keys - first);
        u.resize_rows(static_cast<uint64_t>(n + 2));
        for (int k = 0; k < n; ++k)
            u.matrix.push_back_key(key_of(first + k));
        if (first >= 3)
            u.matrix.push_back_key(key_of(first - 3));
        for (uint64_t j = 0; j < u.matrix.count; ++j)
            for (uint64_t r = 0; r < u.matrix.rows; ++r)
                u.matrix[static_cast<int64_t>(j)].data[r] = gauss(rng);
        for (uint64_t r = 0; r < u.matrix.rows; ++r)
            u.rhs.data[r] = gauss(rng);
        main->merge_refactor(u, 1.0);
    }
    return main;
}

// A whitened 3-row update on three keys (Jacobian blocks and residuals).
void measurement(Update& u, const Key (&keys)[3], double phase)
{
    u.clear();
    u.resize_rows(3);
    for (const Key& k : keys)
        u.matrix.push_back_key(k);
    for (int j = 0; j < 3; ++j)
        for (int r = 0; r < 3; ++r)
            u.matrix[j].data[r] = (r == j ? 1.0 : 0.1) + 0.01 * phase;
    for (int r = 0; r < 3; ++r)
        u.rhs.data[r] = 0.3 * r - phase;
    u.inv_scale_rows(vec<double, 3>{0.5, 0.5, 1.0});
}

// Argument 0: keys of the newest epoch; 1: keys reaching back to the oldest column.
void BM_Merge3Rows55Keys(benchmark::State& state)
{
    auto      main   = main_system(55);
    Update    u;
    const int oldest = state.range(0) ? 0 : 47;
    const Key keys[3] = {key_of(54), key_of((54 + oldest) / 2), key_of(oldest)};
    double    phase   = 0;
    for (auto _ : state) {
        measurement(u, keys, phase);
        phase = phase > 1 ? 0 : phase + 1e-3;
        benchmark::DoNotOptimize(main->merge_refactor(u, 1.0));
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_Merge3Rows55Keys)->ArgName("from_oldest")->Arg(0)->Arg(1);

// Only the removal is timed; a prior of a new key refills the system.
void BM_MarginaliseOldestKey64Keys(benchmark::State& state)
{
    auto main = main_system(64);
    int  next = 64;
    for (auto _ : state) {
        const auto start = std::chrono::steady_clock::now();
        main->remove_oldest();
        const auto end = std::chrono::steady_clock::now();
        state.SetIterationTime(std::chrono::duration<double>(end - start).count());
        Values<1> v;
        v.push_back(Value(0.1, 1.0, key_of(next++), true));
        main->merge_refactor(LinearSystem<1, 1>(v), 1.0);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_MarginaliseOldestKey64Keys)->UseManualTime();

void BM_SolveWithSigmas64Keys(benchmark::State& state)
{
    auto main = main_system(64);
    for (auto _ : state) {
        main->solved = false;  // solve again, not the stored solution
        benchmark::DoNotOptimize(main->solve());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_SolveWithSigmas64Keys);

// Target 0.6 ms per iteration.
void BM_MajorCycle60MergesAndSolve55Keys(benchmark::State& state)
{
    auto   main  = main_system(55);
    Update u;
    double phase = 0;
    for (auto _ : state) {
        for (int i = 0; i < 60; ++i) {
            // Mostly the newest epochs, now and then a key further back.
            const int older   = i % 10 == 0 ? 20 : 45 - (i % 9);
            const Key keys[3] = {key_of(54 - (i % 9)), key_of(older), key_of(30 + (i % 3))};
            measurement(u, keys, phase);
            phase = phase > 1 ? 0 : phase + 1e-3;
            benchmark::DoNotOptimize(main->merge_refactor(u, 1.0));
        }
        benchmark::DoNotOptimize(main->solve());
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_MajorCycle60MergesAndSolve55Keys)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
