// ZR7 filter over one synthetic hour through the driver harness: 1 kHz IMU
// increments averaged to 100 Hz, 5 Hz GNSS, the clock model's owner duties.
// The whole drive (generator included) must run at 400 times real time or
// more on one core: half of the 200-times replay budget, the rest is the
// driver's. With every aiding kind on (carrier phases, magnetometer,
// pressure, odometer, heading, constraints) the limit is 300 times. Reported:
// the real-time factor, whether it meets its limit (meets_limit), ns per
// step, and us per major cycle with its phases (mean and p99); per update
// kind, us per call on a major cycle's snapshot.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <vector>

#include "simulations/zr7/drive.h"

namespace {

using Clock = std::chrono::steady_clock;

constexpr double kHourS          = 3600;
constexpr double kLimitRealtime       = 400;
constexpr double kLimitRealtimeAiding = 300;

// CPU seconds of this thread: the machine may be shared, the limit is per core.
double thread_cpu_s()
{
    timespec t{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
    return static_cast<double>(t.tv_sec) + 1e-9 * static_cast<double>(t.tv_nsec);
}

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

// Every aiding kind of the drive harness, and the constraints that act.
zr7test::DriveConfig all_aiding(zr7test::DriveConfig cfg)
{
    cfg.aiding = zr7test::every_aiding();
    return cfg;
}

void enable_constraints(NavFilterZy7GnssIns& f)
{
    auto& s                      = f.settings.live;
    s.wheeled_vehicle_constraint = true;
    s.vehicle_velocity_meas      = true;
    s.angular_zupt               = true;
    s.angular_zupt_threshold     = 0.01;
}

void hour(benchmark::State& state, bool aiding)
{
    const double limit = aiding ? kLimitRealtimeAiding : kLimitRealtime;
    for (auto _ : state) {
        zr7test::DriveConfig cfg;
        cfg.noisy          = true;
        cfg.gnss_pos_sigma = 1.0;
        cfg.gnss_vel_sigma = 0.05;
        cfg.accel_bias     = {0.05, -0.05, 0.05};
        zr7test::Drive d(aiding ? all_aiding(cfg) : cfg);
        if (aiding)
            enable_constraints(*d.filter);
        Series         cycle, propagation, updates, solve;
        cycle.v.reserve(20000);
        propagation.v.reserve(20000);
        updates.v.reserve(20000);
        solve.v.reserve(20000);
        Clock::duration in_step{};
        int64_t         steps = 0;

        const auto   start     = Clock::now();
        const double cpu_start = thread_cpu_s();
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
        const double cpu     = thread_cpu_s() - cpu_start;

        state.counters["realtime_factor"]       = kHourS / elapsed;
        state.counters["realtime_factor_cpu"]   = kHourS / cpu;
        state.counters["limit_realtime_factor"] = limit;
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
        // Said beside the figure, not failed: the factor follows the machine
        // the run gets, and a test of speed has no place in the test run.
        state.counters["meets_limit"] = kHourS / cpu >= limit ? 1.0 : 0.0;
    }
}

void BM_Zr7FilterHour(benchmark::State& state)
{
    hour(state, false);
}
BENCHMARK(BM_Zr7FilterHour)->Unit(benchmark::kSecond)->Iterations(1);

void BM_Zr7FilterHourAllAiding(benchmark::State& state)
{
    hour(state, true);
}
BENCHMARK(BM_Zr7FilterHourAllAiding)->Unit(benchmark::kSecond)->Iterations(1);

// A drive with every aiding kind 30 s in, stopped in a major cycle after the
// propagation: the snapshot holds one sample or group of each kind.
struct Snapshot
{
    zr7test::Drive                     drive{all_aiding([] {
        zr7test::DriveConfig c;
        c.noisy = true;
        return c;
    }())};
    Optimization::LinearSystem<80, 64> system;

    Snapshot()
    {
        enable_constraints(*drive.filter);
        drive.run_until(30);
        NavFilterZy7GnssIns& f = *drive.filter;
        while (!f.major_cycle_armed) {
            drive.queue_inputs();
            drive.advance();
            f.step(drive.internal_ns());
        }
        f.major_cycle_armed = false;
        f.in_major_cycle    = true;
        ++f.major_cycle_count;
        f.compute_low_priority_states();
        f.propagate_error_states();
        system = f.system;
    }
};

Snapshot& snapshot()
{
    static Snapshot s;
    return s;
}

// us per call of one update kind, the main system restored before each.
template<class Call>
void update_kind(benchmark::State& state, Call call)
{
    Snapshot&            s = snapshot();
    NavFilterZy7GnssIns& f = *s.drive.filter;
    for (auto _ : state) {
        f.system      = s.system;
        const auto t0 = Clock::now();
        call(f);
        state.SetIterationTime(std::chrono::duration<double>(Clock::now() - t0).count());
    }
    state.counters["refused_merges"] = static_cast<double>(f.refused_merges);
}

template<class Q>
const auto& first(const Q& q)
{
    return q[0].value;
}

void BM_Zr7TimeDifferenceGroup32(benchmark::State& state)
{
    update_kind(state, [](NavFilterZy7GnssIns& f) {
        f.apply_time_difference_phase_meas(first(f.input.snapshot.time_difference_phase_queue));
    });
}
void BM_Zr7DualAntennaGroup10(benchmark::State& state)
{
    update_kind(state, [](NavFilterZy7GnssIns& f) {
        f.apply_gnss_dual_antenna_phase_meas(first(f.input.snapshot.dual_antenna_phase_queue));
    });
}
void BM_Zr7Magnetometer(benchmark::State& state)
{
    update_kind(state, [](NavFilterZy7GnssIns& f) { f.apply_mag_vector_meas(first(f.input.snapshot.mag_queues[0])); });
}
void BM_Zr7Heading(benchmark::State& state)
{
    update_kind(state, [](NavFilterZy7GnssIns& f) { f.apply_heading_meas(first(f.input.snapshot.heading_queue)); });
}
void BM_Zr7Pressure(benchmark::State& state)
{
    update_kind(state,
                [](NavFilterZy7GnssIns& f) { f.apply_pressure_meas(first(f.input.snapshot.pressure_queues[0])); });
}
void BM_Zr7Odometer(benchmark::State& state)
{
    update_kind(state,
                [](NavFilterZy7GnssIns& f) { f.apply_odom_speed_meas(first(f.input.snapshot.odom_speed_queue)); });
}
void BM_Zr7Constraints(benchmark::State& state)
{
    update_kind(state, [](NavFilterZy7GnssIns& f) {
        f.apply_source_frame_error_constraints();
        f.apply_zero_accel_constraint();
        f.apply_angular_zupt_constraint();
        f.apply_veh_velocity_alignment_constraint();
    });
}
BENCHMARK(BM_Zr7TimeDifferenceGroup32)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Zr7DualAntennaGroup10)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Zr7Magnetometer)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Zr7Heading)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Zr7Pressure)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Zr7Odometer)->UseManualTime()->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Zr7Constraints)->UseManualTime()->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
