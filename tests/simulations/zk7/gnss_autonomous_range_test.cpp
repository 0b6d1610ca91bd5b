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

constexpr double kBias = 1.5e-4, kDrift = 2e-8, kTow = 345600.0;
// The range-rate model leaves out the satellite clock drift (af1 up to
// 1e-12 here, 0.3 mm/s) and the light-time factor of the Doppler (range
// rate squared over c, up to 2.5 mm/s).
constexpr double kRateTolerance = 3e-3;

struct Generated {
    gpsEphemerisArrayBus gps{}, gal{};
    gloEphemerisArrayBus glo{};
    gpsIonoCorrectionBus iono{};
    gnssRawBus           raw{};
    gnssStatusList       status{};
    double               truth[3]{};
    int                  signals = 0;
};

bool generate(Generated& g)
{
    std::string path = TL_TRAJECTORY_PATH;
    path             = path.substr(0, path.rfind('/')) + "/constellation.py";
    bool              ok  = false;
    const std::string out = navmath_test::run_peer(std::string(TL_PYTHON_PATH) + " '" + path +
                                                       "' 48.1 11.6 520 1.5e-4 2e-8 345600",
                                                   "", ok);
    if (!ok)
        return false;
    std::istringstream lines(out);
    std::string        line;
    g.raw.timeOfWeek = kTow;
    g.raw.week       = 2400;
    while (std::getline(lines, line)) {
        std::istringstream words(line);
        std::string        tag;
        words >> tag;
        const std::vector<double> v = navmath_test::numbers(line.substr(tag.size()));
        if (tag == "gps" || tag == "gal") {
            gpsEphemerisArrayBus& eph = tag == "gps" ? g.gps : g.gal;
            const int             sat = static_cast<int>(v[0]);
            setSlot(eph, sat, Kepler(v.begin() + 1, v.begin() + 23));
            eph.tgd[sat - 1]     = v[23];
            eph.iscL1ca[sat - 1] = v[24];
            eph.iscL2c[sat - 1]  = v[25];
        } else if (tag == "glo") {
            const int s = static_cast<int>(v[0]) - 1;
            g.glo.satellite[s]        = static_cast<uint8_t>(s + 1);
            g.glo.frequencyChannel[s] = static_cast<int8_t>(v[1]);
            double* cols[] = {g.glo.referenceTime, g.glo.x,  g.glo.y,  g.glo.z,  g.glo.vx,   g.glo.vy,
                              g.glo.vz,            g.glo.ax, g.glo.ay, g.glo.az, g.glo.tauN, g.glo.gammaN};
            for (int c = 0; c < 12; ++c)
                cols[c][s] = v[2 + c];
            g.glo.valid[s] = 1.0;
        } else if (tag == "iono") {
            std::memcpy(g.iono.alpha, v.data(), sizeof g.iono.alpha);
            std::memcpy(g.iono.beta, v.data() + 4, sizeof g.iono.beta);
        } else if (tag == "truth" && v[0] == 1.0) {
            std::memcpy(g.truth, v.data() + 1, sizeof g.truth);
        } else if (tag == "sig" && v[0] == 1.0) {
            const int i = g.signals++;
            g.raw.constellation[i] = static_cast<uint8_t>(v[1]);
            g.raw.satellite[i]     = static_cast<uint8_t>(v[2]);
            g.raw.frequency[i]     = v[3];
            g.raw.pseudorange[i]   = v[4];
            g.raw.negDoppler[i]    = v[5];
            g.raw.carrierPhase[i]  = v[6];
            // L2 gets the lowest sigma so that only the band keeps it out.
            g.raw.pseudorangeSigma[i] = v[3] < 1.5e9 ? 0.05 : 0.3 + 0.01 * i;
            g.raw.dopplerSigma[i]     = 0.05;
            g.raw.lockTime[i]         = 100.0f;
            g.raw.signalValid[i]      = 3;
            bool listed               = false;
            for (int j = 0; j < kStatus && !listed; ++j)
                listed = g.status.constellation[j] == g.raw.constellation[i] && g.status.satellite[j] == g.raw.satellite[i];
            for (int j = 0; j < kStatus && !listed; ++j)
                if (g.status.constellation[j] == 0) {
                    g.status.constellation[j] = g.raw.constellation[i];
                    g.status.satellite[j]     = g.raw.satellite[i];
                    g.status.elevation[j]     = v[7];
                    g.status.azimuth[j]       = v[8];
                    listed                    = true;
                }
        }
    }
    for (int j = 0; j < kStatus; ++j)
        if (g.status.constellation[j] == 0)
            g.status.elevation[j] = 1.0;
    return g.signals > 20;
}

// The stages of one receiver's autonomous record.
void process(Generated& g, gnssReceiverMeasurementBus& out, gnssRawBus& raw)
{
    raw = g.raw;
    gnssRawBus              none{};
    gnssStatusList          noStatus{};
    satelliteCoordinatesBus gt, rt, et;
    lumaris_gnss_process_2_computeSatelliteCoordinates(g.gps, g.glo, g.gal, {&raw, &g.status, kBias},
                                                        {&none, &noStatus, 0.0}, gt, rt, et);
    lumaris_gnss_process_2_assignGlonassFrequencies(raw, g.glo);
    gnssSbasInput            sbas{};
    gnssSignalCorrectionsBus corr{};
    lumaris_gnss_process_2_signalCorrection(raw, g.truth, g.status, sbas, corr, g.iono, g.gps, g.gal);
    const gnssRawBus rawConst = raw;
    std::memset(&out, 0, sizeof out);
    lumaris_gnss_process_2_computeAutonomousRange_i(raw, g.truth, rawConst, gt, rt, et, corr, out);
}

TEST(Zk7GnssAutonomous, GeneratedEpochGivesRangesLinearInPositionAndClock)
{
    Generated g;
    ASSERT_TRUE(generate(g));
    gnssReceiverMeasurementBus out;
    gnssRawBus                 raw;
    process(g, out, raw);

    const gnssRangeBus&     r  = out.range;
    const gnssRangeRateBus& rr = out.rangeRate;
    double                  largestTaken = 0.0;
    for (int k = 0; k < kPairs; ++k) {
        ASSERT_EQ(r.channelValid[k], 1) << "slot " << k;
        const double up = r.lineOfSightX[k] * g.truth[0] + r.lineOfSightY[k] * g.truth[1] + r.lineOfSightZ[k] * g.truth[2];
        EXPECT_NEAR(r.range[k] - up, kSpeedOfLight * kBias, 0.05) << "slot " << k;
        EXPECT_NEAR(rr.rangeRate[k], kSpeedOfLight * kDrift, kRateTolerance) << "slot " << k;
        EXPECT_EQ(r.gpsClockCoefficient[k], kSpeedOfLight);
        EXPECT_EQ(rr.clockDriftCoefficient[k], kSpeedOfLight);
        largestTaken = std::fmax(largestTaken, r.rangeStdDev[k]);
    }
    EXPECT_EQ(r.time, 2400 * 604800.0 + kTow);
    EXPECT_TRUE(r.gpsUsed);
    // The eight lowest-sigma L1 signals; L2 (lowest sigma of all) never.
    int lowerL1 = 0;
    for (int i = 0; i < g.signals; ++i) {
        const bool l1 = raw.frequency[i] > 1.5e9;
        EXPECT_NE(raw.pseudorangeSigma[i], DBL_MAX) << "signal " << i << " usable";
        if (l1 && raw.pseudorangeSigma[i] <= largestTaken)
            ++lowerL1;
        for (int k = 0; k < kPairs; ++k)
            if (!l1)
                EXPECT_NE(r.rangeStdDev[k], raw.pseudorangeSigma[i]);
    }
    EXPECT_EQ(lowerL1, 8);

    // GLONASS and Galileo ranges hold their bias columns and are linear too,
    // whichever of them the sigmas select: check every usable signal's value
    // through a selection of that signal alone.
    for (int only = 0; only < g.signals; ++only) {
        if (g.raw.frequency[only] < 1.5e9)
            continue;
        Generated h = g;
        for (int i = 0; i < h.signals; ++i)
            if (i != only)
                h.raw.signalValid[i] = 0;
        process(h, out, raw);
        ASSERT_EQ(out.range.channelValid[0], 1) << "signal " << only;
        EXPECT_EQ(out.range.channelValid[1], 0);
        const double up = out.range.lineOfSightX[0] * g.truth[0] + out.range.lineOfSightY[0] * g.truth[1] +
                          out.range.lineOfSightZ[0] * g.truth[2];
        // GLONASS: the Klobuchar delay is the L1 one, while the generated
        // ionosphere scales with 1/f^2 (3 % less at G1).
        const double tolerance = g.raw.constellation[only] == kGlonass ? 0.25 : 0.05;
        EXPECT_NEAR(out.range.range[0] - up, kSpeedOfLight * kBias, tolerance) << "signal " << only;
        EXPECT_NEAR(out.rangeRate.rangeRate[0], kSpeedOfLight * kDrift, kRateTolerance) << "signal " << only;
        const uint8_t cons = g.raw.constellation[only];
        EXPECT_EQ(out.range.glonassClockCoefficient[0], cons == kGlonass ? kSpeedOfLight : 0.0);
        EXPECT_EQ(out.range.galileoClockCoefficient[0], cons == kGalileo ? kSpeedOfLight : 0.0);
    }
}

TEST(Zk7GnssAutonomous, NonFiniteInputsAreNeverSelected)
{
    Generated g;
    ASSERT_TRUE(generate(g));
    const double nan = std::nan(""), inf = HUGE_VAL;
    // Corrupt every L1 signal but two, each in a different way.
    int n = 0, kept = 0;
    for (int i = 0; i < g.signals; ++i) {
        if (g.raw.frequency[i] < 1.5e9)
            continue;
        switch (n++ % 6) {
        case 0: g.raw.pseudorange[i] = nan; break;
        case 1: g.raw.negDoppler[i] = inf; break;
        case 2: g.raw.pseudorangeSigma[i] = nan; break;
        case 3: g.raw.lockTime[i] = 0.0f; break;
        case 4: g.status.satellite[0] = 0, g.status.constellation[0] = 0; break;  // dropped from the list
        default: ++kept; break;
        }
    }
    g.gps.af0[g.raw.satellite[0] - 1] = nan;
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
