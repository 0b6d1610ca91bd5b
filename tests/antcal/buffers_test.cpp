// The engine's rings, windows, running statistics and time look-up.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "antcal/ant_lever_cal_buffers.h"

using namespace AntCal;

namespace {

AntCalDeviceGNSS gnssAt(double t)
{
    AntCalDeviceGNSS r{};
    r.time_gps = t;
    return r;
}

AntCalDeviceSensor sensorAt(double t)
{
    AntCalDeviceSensor r{};
    r.time_gps = t;
    return r;
}

// Seed plus n appends at a fixed spacing.
void fillGnss(AntCalBuffer& b, int appends, double dt)
{
    // The seed is counted by hand and written to slot 0, giving the first append a predecessor to
    // measure its interval from. The seed itself adds no interval to the statistics.
    b.gnss1_buffer.count = 1;
    AntCalBufferInsertGNSS1(b, gnssAt(1000.0), 0, 0);
    for(int i = 1; i <= appends; ++i)
        AntCalBufferAddGNSS1(b, gnssAt(1000.0 + i * dt));
}

void fillSensor(AntCalBuffer& b, int appends, double dt, double t0 = 1000.0)
{
    b.sensor_buffer.count = 1;
    AntCalBufferInsertSensor(b, sensorAt(t0), 0, 0);
    for(int i = 1; i <= appends; ++i)
        AntCalBufferAddSensor(b, sensorAt(t0 + i * dt));
}

TEST(CalibrationRings, WindowsLookupAndWrap)
{
    struct Case
    {
        const char*                         name;
        std::function<void(AntCalBuffer&)> check;
    };
    const Case cases[] = {
        {"GNSS ring: the interval window spans 8 s at 1 to 10 Hz, the ring 2 s at 100 Hz",
         [](AntCalBuffer& b) {
             for(double dt : {1.0, 0.5, 0.2, 0.1})
             {
                 // A new buffer for each rate, as intervals left from the previous one would
                 // distort both sums.
                 AntCalBuffer   fresh;
                 const int      appends = int(std::lround(20.0 / dt));
                 fillGnss(fresh, appends, dt);
                 EXPECT_GE(fresh.gnss1_buffer.window.stat.sum, 8.0 - 1e-6) << dt;
                 // The window may overshoot by the one interval that carries it past 8 s: at 1 Hz,
                 // 20 s of appends must leave between 8 and 9 s.
                 EXPECT_LE(fresh.gnss1_buffer.window.stat.sum, 8.0 + dt + 1e-6) << dt;
                 EXPECT_EQ(fresh.gnss1_buffer.stat.count, uint64_t(appends)) << dt;
             }
             // What initialisation needs, 2 s of epochs, fits at 100 Hz.
             fillGnss(b, 1000, 0.01);
             const AntCalSampleTimeBuffer& g = b.gnss1_buffer;
             // The 10 s written here overrun the ring. Its 256 slots at 0.01 s still hold about
             // 2.5 s.
             EXPECT_GE(g.times[AntCalSampleTimeBufferNewest(g)].time_end -
                           g.times[AntCalSampleTimeBufferOldest(g)].time_begin,
                       2.0);
         }},
        {"GNSS ring: seed + 5 keeps 5",
         [](AntCalBuffer& b) {
             fillGnss(b, 5, 0.5);
             // Five intervals of 0.5 s make 2.5 s, too short for the 8 s window to drop one.
             EXPECT_EQ(b.gnss1_buffer.window.stat.count, 5u);
         }},
        {"1 s window never exceeds its length by more than one interval",
         [](AntCalBuffer& b) {
             b.sensor_buffer.count = 1;
             AntCalBufferInsertSensor(b, sensorAt(1000.0), 0, 0);
             for(int i = 1; i <= 40; ++i)
             {
                 AntCalBufferAddSensor(b, sensorAt(1000.0 + i * 0.1));
                 // Checked after every append, since an overshoot along the way would not show in
                 // the final sum.
                 EXPECT_LE(b.sensor_buffer.window.stat.sum, 1.1 + 1e-9) << i;
             }
             EXPECT_GE(b.sensor_buffer.window.stat.sum, 1.0 - 1e-9);
         }},
        {"a repeated time enters only the all-time statistic",
         [](AntCalBuffer& b) {
             fillSensor(b, 3, 0.01);
             // The same time as the last append, so the interval is zero: the all-time count goes
             // from 3 to 4 while the window stays at 3.
             AntCalBufferAddSensor(b, sensorAt(1000.03));
             EXPECT_EQ(b.sensor_buffer.stat.count, 4u);
             EXPECT_EQ(b.sensor_buffer.window.stat.count, 3u);
             AntCalBufferAddSensor(b, sensorAt(1000.04)); // the ring keeps working
             EXPECT_EQ(b.sensor_buffer.window.stat.count, 4u);
         }},
        {"lookup at the newest end, 1 ms later and beyond a 2.5 s span",
         [](AntCalBuffer& b) {
             fillSensor(b, 500, 0.01); // 1000.00 .. 1005.00
             AntCalSampleTimeBufferInterpolateInfo info;
             ASSERT_TRUE(AntCalSampleTimeBufferInterpolate(info, b.sensor_buffer, 1005.0, 0.0));
             EXPECT_EQ(info.fraction, 1.0);
             // The seed has slot 0, so the 500th append has slot 500. A time at the very end of
             // its interval gives fraction 1.
             EXPECT_EQ(info.slot, 500u);
             EXPECT_FALSE(AntCalSampleTimeBufferInterpolate(info, b.sensor_buffer, 1005.001, 0.0));
             EXPECT_TRUE(AntCalSampleTimeBufferInterpolate(info, b.sensor_buffer, 1002.4, 0.0));
             // 1002.4 lies 2.6 s before the newest time, beyond the 2.5 s span, though the call
             // above finds it with a span of 0. 1002.505 lies 2.495 s before and is found, halfway
             // through its interval.
             EXPECT_FALSE(AntCalSampleTimeBufferInterpolate(info, b.sensor_buffer, 1002.4, 2.5));
             ASSERT_TRUE(AntCalSampleTimeBufferInterpolate(info, b.sensor_buffer, 1002.505, 2.5));
             EXPECT_NEAR(info.fraction, 0.5, 1e-6);
         }},
        {"the 4097th sensor and the 257th GNSS sample go to slot 0",
         [](AntCalBuffer& b) {
             fillSensor(b, 4095, 0.01);
             // Seed and 4095 appends fill slots 0 to 4095, so the next sample overwrites the
             // oldest one.
             EXPECT_EQ(AntCalBufferAddSensor(b, sensorAt(2000.0)), 0u);
             fillGnss(b, int(ANTCAL_GNSS_CAPACITY) - 1, 0.5);
             EXPECT_EQ(AntCalBufferAddGNSS1(b, gnssAt(2000.0)), 0u);
         }},
        {"seeding gives interval 0 and mid increments equal to the raw ones",
         [](AntCalBuffer& b) {
             AntCalDeviceSensor r = sensorAt(5.0);
             r.delta_velocity[0]  = 0.25f;
             AntCalBufferInsertSensor(b, r, 0, 0);
             EXPECT_EQ(b.sensor_buffer.times[0].time_begin, 5.0);
             // A seed has no earlier sample to combine with. 0.25 is exact in both float and
             // double, so plain equality holds.
             EXPECT_EQ(b.sensor_samples[0].delta_velocity_mid[0], 0.25);
         }},
    };
    for(const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        auto buffer = std::make_unique<AntCalBuffer>();
        c.check(*buffer);
    }
}

TEST(CalibrationRings, StatisticMatchesNumpyAndEmptiesExactly)
{
    std::vector<double> values;
    uint32_t            seed = 12345;
    for(int i = 0; i < 60; ++i)
    {
        seed = seed * 1664525u + 1013904223u;
        values.push_back(double(seed % 100000) / 1000.0 - 40.0);
    }
    AntCalStat stat;
    for(double v : values)
        AntCalStatAdd(stat, v);
    // Removed in the order they were added, as a sliding window does, leaving 35 values.
    for(int i = 0; i < 25; ++i)
        AntCalStatRem(stat, values[i]);

    std::ostringstream list;
    // Seventeen significant digits carry a double through text unchanged, so numpy gets the same
    // values.
    list.precision(17);
    for(size_t i = 25; i < values.size(); ++i)
        list << values[i] << ",";
    const std::string command = std::string(TL_PYTHON_PATH) +
                                " -c 'import numpy as n; a=n.array([" + list.str() +
                                "]); print(repr(a.mean()), repr(a.var()), repr(a.sum()))'";
    FILE* pipe = ::popen(command.c_str(), "r");
    ASSERT_NE(pipe, nullptr);
    double mean = 0, variance = 0, sum = 0;
    ASSERT_EQ(fscanf(pipe, "%lf %lf %lf", &mean, &variance, &sum), 3);
    ASSERT_EQ(::pclose(pipe), 0);
    EXPECT_EQ(stat.count, values.size() - 25);
    // numpy's var divides by the count, not the count less one, so the statistic must do the same.
    // The tolerances leave room for rounding gathered over 60 additions and 25 removals.
    EXPECT_NEAR(stat.mean, mean, 1e-9);
    EXPECT_NEAR(stat.variance, variance, 1e-7);
    EXPECT_NEAR(stat.sum, sum, 1e-9);

    AntCalStat one;
    AntCalStatAdd(one, 3.5);
    AntCalStatRem(one, 3.5);
    // Compared exactly: an emptied statistic must return to zero, or a residue would be carried
    // into whatever is added next.
    EXPECT_EQ(one.count, 0u);
    EXPECT_EQ(one.sum, 0.0);
    EXPECT_EQ(one.m2, 0.0);
    EXPECT_EQ(one.mean, 0.0);
    EXPECT_EQ(one.variance, 0.0);
}

} // namespace
