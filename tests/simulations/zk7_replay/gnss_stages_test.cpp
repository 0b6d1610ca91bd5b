// The GNSS step with every stage: a generated two-antenna epoch through the
// process-wide input records gives both receivers' ranges and, over a few
// half-second steps, a fixed dual-antenna heading; a short baseline and a
// repeated epoch give no measurements.
#include <cmath>
#include <cstring>

#include <gtest/gtest.h>

#include "../navmath/counting_new.h"
#include "../zk7/gnss_fixture.h"
#include "simulations/zk7/filter/navigation_helpers.h"
#include "simulations/zk7/replay/gnss_process.h"

// The folder's test files compile as one unit: this file's names stay its own.
namespace gnss_stages_test {

using namespace zk7gnss_test;

namespace {

constexpr double kDeg = 0.017453292519943295;

// The process takes its inputs from global records, so they outlive a fixture and are shared by
// the tests. The order is load, then fill, then step: load writes the ephemerides and ionosphere
// terms, fill the receiver and navigation records.
struct StepFixture {
    GeneratedEpoch     g;
    LumarisGnssProcess process{};
    // Absolute seconds, with the week folded in; fill subtracts this value again to get back to a
    // time of week.
    double             epoch = GeneratedEpoch::kWeekNumber * 604800.0 + GeneratedEpoch::kTow;

    bool load(double azimuthDeg)
    {
        // Generation comes first, so a failure returns before the process or a shared input is
        // touched; the tests assert on the result and stop there.
        if (!generateEpoch(g, true, azimuthDeg))
            return false;
        process.initialize();
        LumarisGnssProcess_input_gpsEphemeris      = g.gps;
        LumarisGnssProcess_input_galEphemeris      = g.gal;
        LumarisGnssProcess_input_gloEphemeris      = g.glo;
        LumarisGnssProcess_input_gpsIonoCorrections = {};
        std::memcpy(LumarisGnssProcess_input_gpsIonoCorrections.alpha, g.iono.alpha, sizeof g.iono.alpha);
        std::memcpy(LumarisGnssProcess_input_gpsIonoCorrections.beta, g.iono.beta, sizeof g.iono.beta);
        return true;
    }

    // Receivers and navigation at `time`; the observations stay those of the
    // generated epoch (double differences barely change in a few seconds).
    void fill(double time, double baselineLength = 1.0)
    {
        // Index r ties each input record to the same antenna's entry in g.truth, g.status and
        // g.raw.
        gnssReceiverInputBus* inputs[2] = {&LumarisGnssProcess_input_rcv_1, &LumarisGnssProcess_input_rcv_2};
        for (int r = 0; r < 2; ++r) {
            gnssReceiverInputBus& in = *inputs[r];
            in                       = {};
            in.positionTime = in.velocityTime = in.clock.time = time;
            std::memcpy(in.position, g.truth[r], sizeof in.position);
            in.positionSigma[0] = in.positionSigma[1] = in.positionSigma[2] = 1.0;
            in.fixType                                                      = 1;
            in.velocityValid                                                = 1;
            in.clock.bias                                                   = GeneratedEpoch::kBias;
            in.clock.valid                                                  = 1;
            std::memcpy(in.statusConstellation, g.status[r].constellation, sizeof in.statusConstellation);
            std::memcpy(in.statusSatellite, g.status[r].satellite, sizeof in.statusSatellite);
            std::memcpy(in.statusElevation, g.status[r].elevation, sizeof in.statusElevation);
            std::memcpy(in.statusAzimuth, g.status[r].azimuth, sizeof in.statusAzimuth);
            in.rawObservations            = g.raw[r];
            // This has to follow the whole-record copy above, which would overwrite it. At the
            // third half-second step, time - epoch is 1.5, so the observations are stamped kTow +
            // 1.5.
            in.rawObservations.timeOfWeek = GeneratedEpoch::kTow + (time - epoch);
        }
        navInfoForGnssBus& nav = LumarisGnssProcess_input_navInfo;
        nav                    = {};
        nav.navSolution.time   = time;
        nav.navSolution.active = 1;
        std::memcpy(nav.navSolution.positionEcef, g.truth[0], sizeof g.truth[0]);
        double lat, lon, h;
        ecef2llh_ZlVsTQzp(g.truth[0], &lat, &lon, &h);
        const double sl = std::sin(lat), cl = std::cos(lat), so = std::sin(lon), co = std::cos(lon);
        // Unit north, east and down vectors in ECEF. At latitude 0 and longitude 0 they are (0, 0,
        // 1), (0, 1, 0) and (-1, 0, 0).
        const double n[3] = {-sl * co, -sl * so, cl}, e[3] = {-so, co, 0.0}, d[3] = {-cl * co, -cl * so, -sl};
        // The filter's yaw is 37 deg; the antennas lie along body x.
        const double cy = std::cos(37.0 * kDeg), sy = std::sin(37.0 * kDeg);
        for (int a = 0; a < 3; ++a) {
            // Each group of three elements holds one body axis in ECEF: x, then y, then z. The z
            // axis is straight down, so the attitude is level and only yaw turns it.
            nav.navSolution.bodyToEcef[a]     = cy * n[a] + sy * e[a];
            nav.navSolution.bodyToEcef[3 + a] = -sy * n[a] + cy * e[a];
            nav.navSolution.bodyToEcef[6 + a] = d[a];
            // Uses the x axis written just above. The baseline therefore points to 37 deg, while
            // the tests generate the antennas at 40 deg.
            nav.antennaBaselineEcef[a]        = baselineLength * nav.navSolution.bodyToEcef[a];
        }
    }
};

TEST(Zk7GnssStages, GeneratedDualAntennaEpochGivesRangesAndAFixedHeading)
{
    StepFixture f;
    ASSERT_TRUE(f.load(40.0));
    f.fill(f.epoch);
    f.process.step();
    for (const gnssReceiverMeasurementBus* m : {&f.process.receiver1Measurement, &f.process.receiver2Measurement}) {
        const double* p = m == &f.process.receiver1Measurement ? f.g.truth[0] : f.g.truth[1];
        for (int k = 0; k < 8; ++k) {
            ASSERT_EQ(m->range.channelValid[k], 1) << k;
            // Projects this antenna's true position onto the line of sight. Subtracting it from
            // the range should leave the same clock term on each channel, the bias times the speed
            // of light, within 5 cm.
            const double up = m->range.lineOfSightX[k] * p[0] + m->range.lineOfSightY[k] * p[1] +
                              m->range.lineOfSightZ[k] * p[2];
            EXPECT_NEAR(m->range.range[k] - up, 299792458.0 * GeneratedEpoch::kBias, 0.05) << k;
        }
        EXPECT_EQ(m->position.fixType, 1);
        EXPECT_EQ(m->position.positionStdDev[0], 1.0);
    }

    // Half-second steps: the grid sharpens and the integers fix, with no
    // allocation in any stage.
    for (int step = 1; step < 4; ++step) {
        f.fill(f.epoch + 0.5 * step);
        // Read after fill, so only allocations made inside step count. The first step, before this
        // loop, is not held to this rule.
        const long before = g_allocations.load();
        f.process.step();
        EXPECT_EQ(g_allocations.load(), before) << "step " << step;
    }
    const gnssReceiverMeasurementBus& d = f.process.differentialMeasurement;
    EXPECT_EQ(d.position.fixType, 3);
    EXPECT_EQ(f.process.rtkInfo.l1Fixed, 1);
    ASSERT_EQ(d.heading.valid, 1);
    // The remainder wraps the difference to within half a turn, so a heading of -320 deg also
    // matches 40 deg. Merely returning the navigation yaw of 37 deg would miss by 3 deg and fail
    // the 0.05 deg limit.
    EXPECT_LE(std::fabs(std::remainder(d.heading.heading - 40.0 * kDeg, 2.0 * M_PI)), 0.05 * kDeg);
    EXPECT_EQ(d.heading.time, f.epoch + 1.5);
    // Here the element is compared as a number of at least 4, unlike the receivers' records, where
    // it is checked against 0 or 1.
    EXPECT_GE(d.range.channelValid[0], 4);

    // The same inputs again are stale: no fix, no ranges.
    f.process.step();
    // With no fill before this step, the input times are still epoch + 1.5. The outputs must drop
    // to zero instead of keeping the previous step's results.
    EXPECT_EQ(f.process.receiver1Measurement.position.fixType, 0);
    EXPECT_EQ(f.process.receiver1Measurement.range.channelValid[0], 0);
    EXPECT_EQ(f.process.differentialMeasurement.position.fixType, 0);
}

TEST(Zk7GnssStages, ShortBaselineSkipsTheDifferentialStage)
{
    StepFixture f;
    ASSERT_TRUE(f.load(40.0));
    // Only the baseline in the navigation record shrinks to 0.2; the observations are generated
    // exactly as in the test above, so that record alone makes the difference.
    f.fill(f.epoch, 0.2);
    f.process.step();
    const gnssReceiverMeasurementBus& d = f.process.differentialMeasurement;
    EXPECT_EQ(d.position.flags, 16);
    EXPECT_EQ(d.position.fixType, 0);
    EXPECT_EQ(d.heading.valid, 0);
    // The single-receiver stage still has to deliver ranges when the differential one is skipped.
    EXPECT_EQ(f.process.receiver1Measurement.range.channelValid[0], 1);
}

}  // namespace

} // namespace gnss_stages_test
