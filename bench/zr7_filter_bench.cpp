// ZR7 filter over one synthetic hour through the driver harness: 1 kHz IMU
// increments averaged to 100 Hz, 5 Hz GNSS, the clock model's owner duties.
// The whole drive (generator included) must run at 400 times real time or
// more on one core: half of the 200-times replay budget, the rest is the
// driver's. Reported: the real-time factor, ns per step, and us per major
// cycle with its phases (mean and p99).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

#include "simulations/zr7/drive.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr double kHourS          = 3600;
constexpr double kLimitRealtime  = 400;

double micros(Clock::duration d)
{
    return std::chrono::duration<double, std::micro>(d).count();
}

struct Series
{
    std::vector<double> v;
    double mean() const
    {
        double s = 0;
        for (double x : v)
            s += x;
        return v.empty() ? 0 : s / static_cast<double>(v.size());
    }
    double p99()
    {
        if (v.empty())
            return 0;
        auto k = v.begin() + static_cast<std::ptrdiff_t>(0.99 * static_cast<double>(v.size() - 1));
        std::nth_element(v.begin(), k, v.end());
        return *k;
    }
};

// execute_major_cycle, its phases timed one by one.
void timed_major_cycle(NavFilterZy7GnssIns& f, Series& total, Series& propagation, Series& updates, Series& solve)
{
    const auto t0 = Clock::now();
    f.major_cycle_armed = false;
    f.in_major_cycle    = true;
    ++f.major_cycle_count;
    f.major_cycle_time_ns = f.states.live.state_time;
    if (f.gps_time_known())
        f.major_cycle_gps_time_ns = f.gps_ns(f.major_cycle_time_ns.ns);
    f.compute_low_priority_states();
    const auto t1 = Clock::now();
    f.propagate_error_states();
    const auto t2 = Clock::now();
    f.process_measurements();
    const auto t3 = Clock::now();
    f.extract_error_state_estimates();
    const auto t4 = Clock::now();
    f.major_cycle_done = true;
    f.in_major_cycle   = false;
    total.v.push_back(micros(t4 - t0));
    propagation.v.push_back(micros(t2 - t1));
    updates.v.push_back(micros(t3 - t2));
    solve.v.push_back(micros(t4 - t3));
}

void BM_Zr7FilterHour(benchmark::State& state)
{
    for (auto _ : state) {
        zr7test::DriveConfig cfg;
        cfg.noisy          = true;
        cfg.gnss_pos_sigma = 1.0;
        cfg.gnss_vel_sigma = 0.05;
        cfg.accel_bias     = {0.05, -0.05, 0.05};
        zr7test::Drive d(cfg);
        Series         cycle, propagation, updates, solve;
        cycle.v.reserve(20000);
        propagation.v.reserve(20000);
        updates.v.reserve(20000);
        solve.v.reserve(20000);
        Clock::duration in_step{};
        int64_t         steps = 0;

        const auto start = Clock::now();
        while (d.time_s() < kHourS) {
            d.queue_inputs();
            d.advance();
            const auto s0 = Clock::now();
            d.filter->step(d.internal_ns());
            in_step += Clock::now() - s0;
            ++steps;
            if (d.filter->major_cycle_armed)
                timed_major_cycle(*d.filter, cycle, propagation, updates, solve);
        }
        const double elapsed = std::chrono::duration<double>(Clock::now() - start).count();

        state.counters["realtime_factor"]       = kHourS / elapsed;
        state.counters["limit_realtime_factor"] = kLimitRealtime;
        state.counters["step_ns"]               = micros(in_step) * 1000 / static_cast<double>(steps);
        state.counters["cycle_us_mean"]         = cycle.mean();
        state.counters["cycle_us_p99"]          = cycle.p99();
        state.counters["propagation_us_mean"]   = propagation.mean();
        state.counters["propagation_us_p99"]    = propagation.p99();
        state.counters["updates_us_mean"]       = updates.mean();
        state.counters["updates_us_p99"]        = updates.p99();
        state.counters["solve_us_mean"]         = solve.mean();
        state.counters["solve_us_p99"]          = solve.p99();
        state.counters["refused_merges"]        = static_cast<double>(d.filter->refused_merges);
        if (kHourS / elapsed < kLimitRealtime)
            state.SkipWithError("slower than 400 times real time");
    }
}
BENCHMARK(BM_Zr7FilterHour)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
