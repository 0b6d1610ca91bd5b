// Each aiding kind against the synthetic truth: the error it observes is
// corrected, its calibration state converges, and with every aiding on the
// main system keeps its size and the filter allocates nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "simulations/navmath/counting_new.h"
#include "simulations/zr7/drive.h"

using namespace zr7test;

namespace {

constexpr double kDeg = M_PI / 180.0;

DriveConfig noisy_drive()
{
    DriveConfig cfg;
    cfg.noisy      = true;
    cfg.accel_bias = {0.03, -0.02, 0.04};
    return cfg;
}

// At rest GNSS says nothing about the heading; the user's initial heading
// is 2 degrees off. The heading error after t_s with the given aiding.
DriveConfig at_rest(const AidingConfig& aiding)
{
    DriveConfig cfg            = noisy_drive();
    cfg.path                   = Path::Static;
    cfg.use_user_heading       = true;
    cfg.user_heading_deg       = 30;
    cfg.user_heading_error_deg = 2;
    cfg.aiding                 = aiding;
    return cfg;
}

double heading_error_at_rest(const AidingConfig& aiding, double t_s)
{
    Drive d(at_rest(aiding));
    d.run_until(t_s);
    EXPECT_EQ(d.filter->states.live.filter_state, 4);
    return d.errors().heading;
}

}  // namespace

// Every double difference enters the update with unit weight in cycles,
// whatever its noise, so the heading is corrected at the rate that
// information allows: with n groups, each range j weighing
// h_j = (cycles per metre) x (line of sight . d baseline / d heading), the
// error left of e0 is e0 / (1 + s0^2 n S) and the deviation
// 1 / sqrt(1 / s0^2 + n S), S = sum of h_j^2. On this sky S is 56 per rad^2
// and the groups come at 5 Hz: from a 2 degree error the filter holds about
// 1.45 degrees after 5 s, 1.12 after 10 s and 0.2 after 60 s (its heading
// process noise speeds the later part a little). A 0.1 degree heading
// within 10 s would need the phases weighed at their true 0.01 cycle.
TEST(Zr7AidingDrive, DualAntennaRemovesAHeadingError)
{
    EXPECT_GT(heading_error_at_rest(AidingConfig(), 30), 1.5 * kDeg);

    AidingConfig antennas;
    antennas.dual_antenna_signals = 10;
    DriveConfig  cfg           = at_rest(antennas);
    const double heading       = cfg.user_heading_deg * kDeg;
    double       S             = 0;
    for (int j = 0; j < 10; ++j) {
        const double h = inv_wavelength(j) * dot(line_of_sight(j), Vec3{-std::sin(heading), std::cos(heading), 0});
        S += h * h;
    }
    for (uint64_t seed = 1; seed <= 5; ++seed) {
        SCOPED_TRACE(seed);
        cfg.seed = seed;
        Drive        d(cfg);
        const double t0 = 1.0;
        d.run_until(t0);
        ASSERT_EQ(d.filter->states.live.filter_state, 4);
        const double e0 = d.errors().heading, s0 = d.filter->states.live.ins.heading_sigma;
        ASSERT_GT(e0, 1.8 * kDeg);
        ASSERT_GT(s0, 0.5 * kDeg);
        for (double t : {5.0, 10.0}) {
            d.run_until(t);
            const double n     = 5 * (t - t0);
            const double error = e0 / (1 + s0 * s0 * n * S), sigma = 1 / std::sqrt(1 / (s0 * s0) + n * S);
            std::printf("seed %d, after %.0f s: heading error %.3f deg (closed form %.3f), deviation %.3f deg "
                        "(closed form %.3f)\n",
                        int(seed), t, d.errors().heading / kDeg, error / kDeg,
                        d.filter->states.live.ins.heading_sigma / kDeg, sigma / kDeg);
            EXPECT_NEAR(d.errors().heading, error, 0.05 * kDeg) << t;
            EXPECT_NEAR(d.filter->states.live.ins.heading_sigma, sigma, 0.03 * sigma) << t;
        }
        d.run_until(60);
        std::printf("seed %d, after 60 s: heading error %.3f deg\n", int(seed), d.errors().heading / kDeg);
        EXPECT_LT(d.errors().heading, 0.3 * kDeg);
    }
}

TEST(Zr7AidingDrive, TimeDifferencedPhasesGiveVelocityAndClockDrift)
{
    DriveConfig cfg                       = noisy_drive();
    cfg.aiding.time_difference_signals    = 32;
    cfg.aiding.clock_drift_reported_error = 5e-9;  // the receiver's own drift is 1.5 m/s off
    Drive d(cfg);
    d.run_until(20);
    ASSERT_EQ(d.filter->states.live.filter_state, 4);
    double sum = 0;
    int    n   = 0;
    while (d.time_s() < 60) {
        d.step();
        const double e = d.errors().velocity;
        sum += e * e;
        ++n;
    }
    EXPECT_LE(std::sqrt(sum / n), 0.01);
    const auto& drift = d.filter->states.live.clock_drift;
    ASSERT_TRUE(drift.valid);
    EXPECT_GT(drift.sigma, 0);
    EXPECT_LE(std::fabs(drift.value - cfg.aiding.clock_drift), 3 * drift.sigma)
        << drift.value << " sigma " << drift.sigma;
    EXPECT_EQ(d.filter->refused_merges, 0u);
}

TEST(Zr7AidingDrive, MagnetometerCorrectsTheHeadingAtRest)
{
    // Declination from the WMM at the position, field noise 1 % of |m|.
    AidingConfig magnetometer;
    magnetometer.magnetometer = true;
    EXPECT_GT(heading_error_at_rest(AidingConfig(), 60), 1.5 * kDeg);
    EXPECT_LE(heading_error_at_rest(magnetometer, 60), 0.5 * kDeg);
}

TEST(Zr7AidingDrive, PressureBiasConvergesAndHoldsHeightInAnOutage)
{
    DriveConfig cfg           = noisy_drive();
    cfg.aiding.pressure       = true;
    cfg.aiding.pressure_bias  = 2.0;
    cfg.outage_start_s        = 90;
    cfg.outage_end_s          = 150;
    Drive d(cfg);
    d.run_until(90);
    ASSERT_EQ(d.filter->states.live.filter_state, 4);
    const auto& bias = d.filter->states.live.pressure_bias;
    EXPECT_LE(std::fabs(bias.value - 2.0), 3 * bias.sigma) << bias.value << " sigma " << bias.sigma;
    double worst = 0;
    while (d.time_s() < 150) {
        d.step();
        worst = std::max(worst, d.errors().vertical);
    }
    EXPECT_LE(worst, 2.0);
}

TEST(Zr7AidingDrive, OdometerScaleFactor)
{
    DriveConfig cfg           = noisy_drive();
    cfg.aiding.odometer       = true;
    cfg.aiding.odometer_scale = 1.02;
    Drive d(cfg);
    d.run_until(120);
    ASSERT_EQ(d.filter->states.live.filter_state, 4);
    // kappa = 1 - SF brings 1.02 back to 1.
    EXPECT_NEAR(d.filter->states.live.odom_sf_error.value, 1 - 1 / 1.02, 0.002);
}

// The constraint keeps the outage's drift down on every seed (26-33 %
// measured); no bound that the drive without it would also meet.
TEST(Zr7AidingDrive, VehicleVelocityConstraintBridgesAnOutage)
{
    for (uint64_t seed = 1; seed <= 5; ++seed) {
        double horizontal[2] = {};
        for (const bool constrained : {false, true}) {
            DriveConfig cfg    = noisy_drive();
            cfg.seed           = seed;
            cfg.outage_start_s = 60;
            cfg.outage_end_s   = 90;
            Drive d(cfg);
            d.filter->settings.live.wheeled_vehicle_constraint = constrained;
            d.run_until(90);
            horizontal[constrained] = d.errors().horizontal;
        }
        std::printf("seed %d: outage end error %.3f m without the constraint, %.3f m with it\n", int(seed),
                    horizontal[0], horizontal[1]);
        EXPECT_LE(horizontal[1], 0.85 * horizontal[0]) << "seed " << seed;
    }
}

TEST(Zr7AidingDrive, EveryAidingFitsTheSystemAndAllocatesNothing)
{
    DriveConfig cfg = noisy_drive();
    cfg.aiding      = every_aiding();
    Drive d(cfg);
    auto& s = d.filter->settings.live;
    s.wheeled_vehicle_constraint = s.vehicle_velocity_meas = true;
    s.angular_zupt = true;
    s.angular_zupt_threshold = 0.01;
    d.run_until(10);
    ASSERT_EQ(d.filter->states.live.filter_state, 4);

    const long before = g_allocations.load();
    uint64_t   keys = 0, rows = 0;
    while (d.time_s() < 40) {
        d.step();
        keys = std::max<uint64_t>(keys, d.filter->system.matrix.count);
        rows = std::max<uint64_t>(rows, d.filter->system.matrix.rows);
    }
    EXPECT_EQ(g_allocations.load() - before, 0);
    EXPECT_LE(keys, 64u);
    EXPECT_LE(rows, 80u);
    EXPECT_EQ(d.filter->refused_merges, 0u);
    const auto e = d.errors();
    EXPECT_LT(e.horizontal, 0.5);
    EXPECT_LT(e.heading, 0.2 * kDeg);
}
