// One generated epoch (tests/simulations/trajectory/constellation.py: light
// time, Earth rotation, clocks, Klobuchar, troposphere, group delays) through
// satellite positions, corrections and the autonomous range selection: the
// selected ranges are linear in the true position and receiver clock.
#include <cfloat>
#include <cmath>
#include <cstring>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "gnss_fixture.h"
#include "simulations/zk7/gnss/satellite_positions.h"
#include "simulations/zk7/gnss/signal_corrections.h"

using namespace zk7gnss;
using namespace zk7gnss_test;

namespace {

constexpr double kBias = GeneratedEpoch::kBias, kDrift = GeneratedEpoch::kDrift, kTow = GeneratedEpoch::kTow;
// The range-rate model leaves out the satellite clock drift (af1 up to
// 1e-12 here, 0.3 mm/s) and the light-time factor of the Doppler (range
// rate squared over c, up to 2.5 mm/s).
constexpr double kRateTolerance = 3e-3;

// The stages of one receiver's autonomous record.
void process(GeneratedEpoch& g, gnssReceiverMeasurementBus& out, gnssRawBus& raw)
{
    raw = g.raw[0];
    gnssRawBus              none{};
    gnssStatusList          noStatus{};
    satelliteCoordinatesBus gt, rt, et;
    lumaris_gnss_process_2_computeSatelliteCoordinates(g.gps, g.glo, g.gal, {&raw, &g.status[0], kBias},
                                                        {&none, &noStatus, 0.0}, gt, rt, et);
    lumaris_gnss_process_2_assignGlonassFrequencies(raw, g.glo);
    gnssSbasInput            sbas{};
    gnssSignalCorrectionsBus corr{};
    lumaris_gnss_process_2_signalCorrection(raw, g.truth[0], g.status[0], sbas, corr, g.iono, g.gps, g.gal);
    const gnssRawBus rawConst = raw;
    std::memset(&out, 0, sizeof out);
    lumaris_gnss_process_2_computeAutonomousRange_i(raw, g.truth[0], rawConst, gt, rt, et, corr, out);
}

TEST(Zk7GnssAutonomous, GeneratedEpochGivesRangesLinearInPositionAndClock)
{
    GeneratedEpoch g;
    ASSERT_TRUE(generateEpoch(g));
    gnssReceiverMeasurementBus out;
    gnssRawBus                 raw;
    process(g, out, raw);

    const gnssRangeBus&     r  = out.range;
    const gnssRangeRateBus& rr = out.rangeRate;
    double                  largestTaken = 0.0;
    for (int k = 0; k < kPairs; ++k) {
        ASSERT_EQ(r.channelValid[k], 1) << "slot " << k;
        const double up = r.lineOfSightX[k] * g.truth[0][0] + r.lineOfSightY[k] * g.truth[0][1] + r.lineOfSightZ[k] * g.truth[0][2];
        EXPECT_NEAR(r.range[k] - up, kSpeedOfLight * kBias, 0.05) << "slot " << k;
        EXPECT_NEAR(rr.rangeRate[k], kSpeedOfLight * kDrift, kRateTolerance) << "slot " << k;
        EXPECT_EQ(r.gpsClockCoefficient[k], kSpeedOfLight);
        EXPECT_EQ(rr.clockDriftCoefficient[k], kSpeedOfLight);
        largestTaken = std::fmax(largestTaken, r.rangeStdDev[k]);
    }
    EXPECT_EQ(r.time, GeneratedEpoch::kWeekNumber * 604800.0 + kTow);
    EXPECT_TRUE(r.gpsUsed);
    // The eight lowest-sigma L1 signals; L2 (lowest sigma of all) never.
    int lowerL1 = 0;
    for (int i = 0; i < g.signals[0]; ++i) {
        const bool l1 = raw.frequency[i] > 1.5e9;
        EXPECT_NE(raw.pseudorangeSigma[i], DBL_MAX) << "signal " << i << " usable";
        if (l1 && raw.pseudorangeSigma[i] <= largestTaken)
            ++lowerL1;
        for (int k = 0; k < kPairs; ++k)
            if (!l1) {
                EXPECT_NE(r.rangeStdDev[k], raw.pseudorangeSigma[i]);
            }
    }
    EXPECT_EQ(lowerL1, 8);

    // GLONASS and Galileo ranges hold their bias columns and are linear too,
    // whichever of them the sigmas select: check every usable signal's value
    // through a selection of that signal alone.
    for (int only = 0; only < g.signals[0]; ++only) {
        if (g.raw[0].frequency[only] < 1.5e9)
            continue;
        GeneratedEpoch h = g;
        for (int i = 0; i < h.signals[0]; ++i)
            if (i != only)
                h.raw[0].signalValid[i] = 0;
        process(h, out, raw);
        ASSERT_EQ(out.range.channelValid[0], 1) << "signal " << only;
        EXPECT_EQ(out.range.channelValid[1], 0);
        const double up = out.range.lineOfSightX[0] * g.truth[0][0] + out.range.lineOfSightY[0] * g.truth[0][1] +
                          out.range.lineOfSightZ[0] * g.truth[0][2];
        // GLONASS: the Klobuchar delay is the L1 one, while the generated
        // ionosphere scales with 1/f^2 (3 % less at G1).
        const double tolerance = g.raw[0].constellation[only] == kGlonass ? 0.25 : 0.05;
        EXPECT_NEAR(out.range.range[0] - up, kSpeedOfLight * kBias, tolerance) << "signal " << only;
        EXPECT_NEAR(out.rangeRate.rangeRate[0], kSpeedOfLight * kDrift, kRateTolerance) << "signal " << only;
        const uint8_t cons = g.raw[0].constellation[only];
        EXPECT_EQ(out.range.glonassClockCoefficient[0], cons == kGlonass ? kSpeedOfLight : 0.0);
        EXPECT_EQ(out.range.galileoClockCoefficient[0], cons == kGalileo ? kSpeedOfLight : 0.0);
    }
}

TEST(Zk7GnssAutonomous, NonFiniteInputsAreNeverSelected)
{
    GeneratedEpoch g;
    ASSERT_TRUE(generateEpoch(g));
    const double nan = std::nan(""), inf = HUGE_VAL;
    // Corrupt every L1 signal but two, each in a different way.
    int n = 0, kept = 0;
    for (int i = 0; i < g.signals[0]; ++i) {
        if (g.raw[0].frequency[i] < 1.5e9)
            continue;
        switch (n++ % 6) {
        case 0: g.raw[0].pseudorange[i] = nan; break;
        case 1: g.raw[0].negDoppler[i] = inf; break;
        case 2: g.raw[0].pseudorangeSigma[i] = nan; break;
        case 3: g.raw[0].lockTime[i] = 0.0f; break;
        case 4: g.status[0].satellite[0] = 0, g.status[0].constellation[0] = 0; break;  // dropped from the list
        default: ++kept; break;
        }
    }
    g.gps.af0[g.raw[0].satellite[0] - 1] = nan;
    gnssReceiverMeasurementBus out;
    gnssRawBus                 raw;
    process(g, out, raw);
    for (int k = 0; k < kPairs; ++k) {
        if (!out.range.channelValid[k])
            continue;
        EXPECT_TRUE(std::isfinite(out.range.range[k]) && std::isfinite(out.range.rangeStdDev[k])) << k;
        EXPECT_TRUE(std::isfinite(out.rangeRate.rangeRate[k]) && std::isfinite(out.rangeRate.rangeRateStdDev[k])) << k;
    }
    EXPECT_GE(kept, 2);
    EXPECT_EQ(out.range.channelValid[0], 1);
}

}  // namespace
