// Whole drives through the driver harness: accuracy against the synthetic
// truth, the solver's capacity, outages and bad input.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>

#include "simulations/zr7/drive.h"

// The folder's test files compile as one unit: this file's names stay its own.
namespace drive_test {

using namespace zr7test;

namespace {

// Runs whole simulated drives and holds the filter's live state against the known trajectory. Each
// test fills a DriveConfig, builds a Drive from it and steps it to a chosen time, either with
// run(), which also gathers root mean square errors and the solver's peak size, or with
// run_until() when only the state at the end matters. Noise comes from the configuration's fixed
// seed, so the limits apply to repeatable draws. The last test corrupts input through the hook
// that runs between queueing the samples and the filter's step.
constexpr double kDeg = M_PI / 180;

// Root mean squares over the sampled steps, and the solver's peak use.
struct Stats
{
    double   pos2 = 0, vel2 = 0, rp2 = 0, head2 = 0;
    int      n    = 0;
    uint64_t max_columns = 0, max_rows = 0;

    // Position is pooled over three dimensions: 0.3 m horizontal and 0.4 m vertical add 0.25, so
    // pos() would give 0.5 m for that sample alone.
    void add(const Drive& d)
    {
        const Errors e = d.errors();
        pos2 += e.horizontal * e.horizontal + e.vertical * e.vertical;
        vel2 += e.velocity * e.velocity;
        rp2 += e.roll_pitch * e.roll_pitch;
        head2 += e.heading * e.heading;
        ++n;
    }
    void watch(const Drive& d)
    {
        max_columns = std::max<uint64_t>(max_columns, d.filter->system.matrix.count);
        max_rows    = std::max<uint64_t>(max_rows, d.filter->system.matrix.rows);
    }
    // With no sample taken this is 0/0, a NaN, and the EXPECT_LE on it fails, so an empty sampling
    // window can't pass unnoticed.
    double pos() const { return std::sqrt(pos2 / n); }
    double vel() const { return std::sqrt(vel2 / n); }
    double rp() const { return std::sqrt(rp2 / n); }
    double head() const { return std::sqrt(head2 / n); }
};

// Runs to `end`, sampling the errors every 0.1 s from `from` on.
Stats run(Drive& d, double from, double end)
{
    Stats s;
    // The slack absorbs rounding in steps * 0.01; a product just below `end` would otherwise cost
    // one extra step.
    while (d.time_s() < end - 1e-9) {
        d.step();
        // Watched on every step, unlike the errors, because a peak may last for a single step.
        s.watch(d);
        if (d.time_s() >= from && d.steps() % 10 == 0)
            s.add(d);
    }
    return s;
}

// Finite is not the same as right: a wrong but finite state passes here, so the callers add a
// position limit where accuracy is expected to hold.
bool finite_state(const Drive& d)
{
    const auto& ins = d.filter->states.live.ins;
    return all_finite(ins.p_local.value) && all_finite(ins.v_local.value)
           && std::isfinite(ins.q_veh_to_local.q.w) && all_finite(ins.accel_bias.value)
           && all_finite(ins.gyro_bias.value);
}

// The bias matters for more than its own estimate: 0.05 m/s² taken for tilt is 0.05 / 9.81, about
// 0.0051 rad or 0.29 degrees, well over the 0.1 degree roll and pitch limit below.
DriveConfig noisy_config()
{
    DriveConfig c;
    c.noisy          = true;
    c.gnss_pos_sigma = 1.0;
    c.gnss_vel_sigma = 0.05;
    c.accel_bias     = {0.05, -0.05, 0.05};
    return c;
}

}  // namespace

TEST(Zr7Drive, NoiseFreeFigureEightConverges)
{
    Drive       d{DriveConfig()};
    // Without noise the remaining error is the filter's own, hence limits far tighter than in the
    // noisy drives.
    const Stats s = run(d, 0, 120);
    const Errors e = d.errors();
    EXPECT_EQ(d.filter->states.live.filter_state, 4);
    EXPECT_LT(std::hypot(e.horizontal, e.vertical), 0.05);
    EXPECT_LT(e.velocity, 0.005);
    EXPECT_LT(e.roll_pitch, 0.01 * kDeg);
    EXPECT_LT(e.heading, 0.05 * kDeg);
    EXPECT_EQ(d.filter->refused_merges, 0u);
    EXPECT_LE(s.max_columns, 64u);
    EXPECT_LE(s.max_rows, 80u);
}

TEST(Zr7Drive, NoisyFigureEightRecoversTheAccelerometerBias)
{
    DriveConfig cfg = noisy_config();
    Drive       d(cfg);
    // The first minute is left out so that convergence doesn't count; 60 to 300 s at 10 Hz gives
    // 2401 samples.
    const Stats s = run(d, 60, 300);
    EXPECT_LE(s.pos(), 0.7);
    EXPECT_LE(s.vel(), 0.05);
    EXPECT_LE(s.rp(), 0.1 * kDeg);
    EXPECT_LE(s.head(), 0.5 * kDeg);
    const Vec3 bias = d.filter->states.live.ins.accel_bias.value;
    for (unsigned i = 0; i < 3; ++i)
        EXPECT_NEAR(bias[i], cfg.accel_bias[i], 0.01) << "axis " << i;
    EXPECT_EQ(d.filter->refused_merges, 0u);
    EXPECT_LE(s.max_columns, 64u);
    EXPECT_LE(s.max_rows, 80u);
}

TEST(Zr7Drive, RotatingEarthStaysBounded)
{
    DriveConfig cfg    = noisy_config();
    cfg.rotating_earth = true;
    Drive       d(cfg);
    const Stats s = run(d, 60, 300);
    EXPECT_TRUE(finite_state(d));
    EXPECT_LE(s.pos(), 1.0);
    EXPECT_EQ(d.filter->refused_merges, 0u);
}

TEST(Zr7Drive, StaticStartWithUserHeadingReachesFullNavigation)
{
    DriveConfig cfg;
    cfg.path             = Path::Static;
    // A vehicle at rest has no course to derive a heading from, so the user's value has to supply
    // it.
    cfg.use_user_heading = true;
    cfg.user_heading_deg = 37;
    Drive d(cfg);
    d.run_until(5);
    EXPECT_EQ(d.filter->states.live.filter_state, 4);
    EXPECT_NEAR(d.filter->states.live.ins.heading().heading, 37 * kDeg, 0.5 * kDeg);
    EXPECT_LT(d.errors().horizontal, 0.5);
}

TEST(Zr7Drive, GnssOutageInATurn)
{
    DriveConfig cfg    = noisy_config();
    cfg.outage_start_s = 100;  // the lemniscate's end loop
    cfg.outage_end_s   = 130;
    Drive d(cfg);
    d.run_until(130);
    EXPECT_LE(d.errors().horizontal, 10.0);
    // A small error is not enough: after 30 s without fixes the filter must also report that its
    // position is uncertain.
    EXPECT_TRUE(d.filter->states.live.status_flags & NavFilterZy7GnssIns::kPositionWarning);
    d.run_until(140);
    EXPECT_LT(d.errors().horizontal, 1.0);
}

// Bad input never crashes the filter nor makes its states non-finite.
TEST(Zr7Drive, BadInputKeepsTheStatesFinite)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    struct Case
    {
        std::string                 name;
        std::function<void(Drive&)> hook;
        bool                        gps_time  = true;
        double                      gap_start = -1;
        bool                        keeps_accuracy = true;
    };
    // Every 7th step from 20 s on (IMU faults: every 97th, each loses 10 ms).
    auto every = [](std::function<void(Drive&)> f, int period = 7) {
        // Captures by copy, since the hook outlives this call. A period of 7 shares no factor with
        // the 20 steps between 5 Hz fixes, so the trigger drifts through the fix cycle instead of
        // missing it for good.
        return [f, period](Drive& d) {
            if (d.time_s() >= 20 && d.steps() % period == 0)
                f(d);
        };
    };
    // A GNSS sample queued in this very step (every third one or so).
    auto fresh = [](const auto& q, const Drive& d) {
        // The hook runs before the step counter advances, so the step being fed lies 10 ms after
        // internal_ns().
        return q.count && q[0].time.ns == d.internal_ns() + 10000000;
    };
    const Case cases[] = {
        {"NaN accelerometer flagged valid",
         every([nan](Drive& d) { d.filter->input.live.imu.last_sample.accel.value[1] = nan; }, 97)},
        {"infinite gyro flagged valid",
         every([inf](Drive& d) { d.filter->input.live.imu.last_sample.gyro.value[2] = inf; }, 97)},
        {"zero interval", every([](Drive& d) { d.filter->input.live.imu.last_sample.dt = 0; }, 97)},
        {"negative interval", every([](Drive& d) { d.filter->input.live.imu.last_sample.dt = -0.01; }, 97)},
        {"GNSS position NaN flagged valid", every([nan, fresh](Drive& d) {
             auto& q = d.filter->input.live.gnss_pos_llh_queue;
             if (fresh(q, d))
                 q[0].value.value.lat = nan;
         })},
        {"GNSS velocity NaN sigma", every([nan, fresh](Drive& d) {
             auto& q = d.filter->input.live.gnss_vel_ned_queue;
             if (fresh(q, d))
                 q[0].value.value.sigma = {nan, nan, nan};
         })},
        {"GNSS position zero sigma", every([fresh](Drive& d) {
             auto& q = d.filter->input.live.gnss_pos_llh_queue;
             if (fresh(q, d))
                 q[0].value.value.sigma = {0.0, 0.0, 0.0};
         })},
        {"GNSS samples outside the time window", every([fresh](Drive& d) {
             // Only the measurement's own time moves, by 60 s ahead for velocity and 60 s back for
             // position, which tries both ends of the window. The freshness test also keeps the
             // shift from being added twice to one sample.
             auto& q = d.filter->input.live.gnss_vel_ned_queue;
             if (fresh(q, d))
                 q[0].value.time.ns += 60000000000;
             auto& p = d.filter->input.live.gnss_pos_llh_queue;
             if (fresh(p, d))
                 p[0].value.time.ns -= 60000000000;
         })},
        {"clock model never reports GPS time", nullptr, false},
        {"20 s without IMU samples", nullptr, true, 30, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        DriveConfig cfg        = noisy_config();
        cfg.before_filter_step = c.hook;
        cfg.gps_time           = c.gps_time;
        cfg.imu_gap_start_s    = c.gap_start;
        // A gap from 30 s ends at 50 s, leaving 30 s of normal input before the checks at 80 s; -1
        // at both ends means no gap.
        cfg.imu_gap_end_s      = c.gap_start < 0 ? -1 : c.gap_start + 20;
        Drive d(cfg);
        d.run_until(80);
        EXPECT_TRUE(finite_state(d));
        EXPECT_EQ(d.filter->states.live.filter_state, 4);
        if (c.keeps_accuracy) {
            EXPECT_LT(d.errors().horizontal, 3.0);
        }
    }
}

} // namespace drive_test
