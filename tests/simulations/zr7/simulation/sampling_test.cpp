// Reading the recording at a replay time: the look-up rule, the IMU sample
// and the aiding samples, and the ephemeris arrays.
#include <cmath>
#include <memory>

#include <gtest/gtest.h>

#include "simulations/zr7/simulation/series_lookup.h"
#include "simulations/zr7/simulation/zr7_simulation.h"

namespace {

TEST(Zr7Sampling, LookupGivesTheLatestEntryBoundedByALaterOne)
{
    Timeseries<int> s;
    s.add_entry(1.0, 10);
    s.add_entry(2.0, 20);
    s.add_entry(3.0, 30);
    const struct
    {
        double t;
        int    value;  // 0: none
        double entry_time;
    } cases[] = {{2.5, 20, 2.0}, {2.0, 20, 2.0}, {3.0, 0, -1}, {3.5, 0, -1}, {0.5, 0, 0.0}, {1.5, 10, 1.0}};
    size_t cursor = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.t);
        double     when  = -1;
        const int* found = zr7::most_recent(s, cursor, c.t, when);
        EXPECT_EQ(found ? *found : 0, c.value);
        EXPECT_EQ(when, c.entry_time);
        ASSERT_LT(cursor, 3u);
    }
    // A cursor past the end (another series' position) is clamped.
    cursor = 17;
    const int* found = zr7::most_recent(s, cursor, 1.2);
    ASSERT_NE(found, nullptr);
    EXPECT_EQ(*found, 10);
    EXPECT_EQ(cursor, 1u);

    Timeseries<int> empty;
    EXPECT_EQ(zr7::most_recent(empty, cursor, 1.0), nullptr);
}

struct Sampler
{
    std::unique_ptr<Zr7Simulation> sim = std::make_unique<Zr7Simulation>();
    NORV_Data                      in;
    Sampler()
    {
        sim->initialize();
        sim->step_dt = 0.01;
    }
};

TEST(Zr7Sampling, ImuSampleScalesTheRecordedIncrementsAndRates)
{
    Sampler s;
    for (double t : {1.0, 1.01, 1.02, 1.03}) {
        norv::data_sensor::ScaledAccel a;
        a.scaled_accel = {0.0f, 0.0f, -1.0f};
        s.in.sensor_scaled_accel.add_entry(t, a);
        norv::data_sensor::ScaledGyro g;
        g.scaled_gyro = {0.5f, 0.5f, 0.5f};
        s.in.sensor_scaled_gyro.add_entry(t, g);
        norv::data_sensor::DeltaTheta d;
        d.delta_theta = {0.001f, 0.0f, 0.0f};
        s.in.sensor_delta_theta.add_entry(t, d);
    }
    s.sim->user_accel_bias[0] = 0.25;

    Navigation::ImuSample first = s.sim->get_imu_sample(s.in, 1.0);
    EXPECT_EQ(first.dt, 0.01);
    EXPECT_TRUE(first.gyro.valid && first.accel.valid && first.time.valid);
    // Delta-theta wins over the rate; 0.001 rad over 0.01 s.
    EXPECT_NEAR(first.gyro.value[0], 0.1, 1e-7);  // recorded in single precision
    EXPECT_EQ(first.gyro.value[1], 0.0);
    EXPECT_DOUBLE_EQ(first.accel.value[2], -9.80665);
    EXPECT_EQ(first.accel.value[0], -0.25);
    EXPECT_EQ(first.time.ns, 1000000000);

    // A step off the recording's grid takes each increment's share of it:
    // the rate stays the recorded one.
    Navigation::ImuSample next = s.sim->get_imu_sample(s.in, 1.0104);
    EXPECT_EQ(next.dt, 0.010);
    EXPECT_NEAR(next.gyro.value[0], 0.1, 1e-6);

    // Once samples came, a step no record covers holds the last rates.
    NORV_Data             none;
    Navigation::ImuSample held = s.sim->get_imu_sample(none, 1.0204);
    EXPECT_TRUE(held.gyro.valid && held.accel.valid);
    EXPECT_NEAR(held.gyro.value[0], 0.1, 1e-6);
    EXPECT_EQ(s.sim->imu_steps_bridged, 1u);

    // No IMU series from the start: zero and invalid.
    Sampler               fresh;
    Navigation::ImuSample empty = fresh.sim->get_imu_sample(none, 1.02);
    EXPECT_FALSE(empty.gyro.valid || empty.accel.valid);
    EXPECT_EQ(empty.time.ns, 0);
}

// Increments slower or faster than the 0.01 s step: every step a sample's
// interval overlaps gets its share, so each step carries the recorded rate
// and is valid (at 50 Hz every other step once had no valid sample and the
// rest twice the rate over half the time).
TEST(Zr7Sampling, EveryStepTakesItsShareOfTheIncrementsAtAnyRate)
{
    for (const double rate : {10.0, 50.0, 75.0, 100.0, 1000.0}) {
        SCOPED_TRACE(rate);
        Sampler s;
        for (int k = 0; k <= static_cast<int>(rate); ++k) {
            norv::data_sensor::DeltaTheta d;
            d.delta_theta = {static_cast<float>(0.2 / rate), 0.0f, 0.0f};  // 0.2 rad/s
            s.in.sensor_delta_theta.add_entry(1.0 + k / rate, d);
            norv::data_sensor::DeltaVelocity v;
            v.delta_velocity = {0.0f, 0.0f, static_cast<float>(-1.0 / rate)};  // -1 g
            s.in.sensor_delta_velocity.add_entry(1.0 + k / rate, v);
        }
        double turned = 0;
        for (int k = 0; k < 80; ++k) {
            const Navigation::ImuSample i = s.sim->get_imu_sample(s.in, 1.1 + 0.01 * k);
            ASSERT_TRUE(i.gyro.valid && i.accel.valid) << k;
            ASSERT_NEAR(i.gyro.value[0], 0.2, 1e-6) << k;
            ASSERT_NEAR(i.accel.value[2], -9.80665, 1e-5) << k;
            turned += i.gyro.value[0] * 0.01;
        }
        EXPECT_NEAR(turned, 0.2 * 0.8, 1e-6);
    }
}

TEST(Zr7Sampling, AidingTimesFollowTheirTimebase)
{
    Sampler s;
    s.sim->filter.states.live.state_time = Navigation::Time{2000000000, 0, true};
    using Timebase = norv::commands_aiding::Time::Timebase;
    const struct
    {
        Timebase base;
        uint16_t flags;
        int64_t  time_ns;
        bool     valid;
    } cases[] = {
        {Timebase::TIME_OF_ARRIVAL, 1, 2000000000 - 50000000, true},
        {Timebase::TIME_OF_ARRIVAL, 0, 2000000000 - 50000000, false},
        {Timebase::INTERNAL_REFERENCE, 1, 50000000, false},
        // No GPS time known to the clock model yet.
        {Timebase::EXTERNAL_TIME, 1, 50000000, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.base));
        NORV_Data                       in;
        norv::commands_aiding::HeadingTrue h;
        h.time.timebase    = c.base;
        h.time.nanoseconds = 50000000;
        h.frame_id         = 3;
        h.heading          = 1.25f;
        h.uncertainty      = 0.01f;
        h.valid_flags      = c.flags;
        in.aiding_heading_true.add_entry(5.0, h);
        in.aiding_heading_true.add_entry(6.0, h);
        s.sim->cursors = Zr7Simulation::Cursors();
        const auto sample = s.sim->get_head_sample(in, 5.5);
        EXPECT_EQ(sample.time.ns, c.time_ns);
        EXPECT_EQ(sample.value.valid, c.valid);
        EXPECT_EQ(sample.source, 3);
        EXPECT_EQ(sample.value.heading, 1.25);
    }
}

TEST(Zr7Sampling, EphemerisArrayKeepsThirtyTwoSatellitesReplacingInPlace)
{
    Zr7Simulation::GpsEphemerisArray a;
    for (int k = 1; k <= 32; ++k) {
        norv::data_gnss::GpsEphemeris e;
        e.satellite_id = static_cast<uint8_t>(k);
        a.insert_or_replace(e);
    }
    EXPECT_EQ(a.count, 32u);
    norv::data_gnss::GpsEphemeris known;
    known.satellite_id = 5;
    known.iode         = 77;
    a.insert_or_replace(known);
    EXPECT_EQ(a.count, 32u);
    EXPECT_EQ(a.total, 32u);
    EXPECT_EQ(a.store[4].iode, 77);

    norv::data_gnss::GpsEphemeris fresh;
    fresh.satellite_id = 40;
    a.insert_or_replace(fresh);
    EXPECT_EQ(a.count, 32u);
    EXPECT_EQ(a.total, 33u);
    EXPECT_EQ(a.store[0].satellite_id, 40);
    EXPECT_EQ(a.store[a.oldest].satellite_id, 2);
}

}  // namespace

namespace {

TEST(Zr7Sampling, GpsTimesBeyondWeek2047KeepSixtyFourBits)
{
    EXPECT_EQ(gps_week_tow_ns(2400, 345600.25), 2400LL * 604800 * 1000000000 + 345600250000000LL);
}

}  // namespace
