// Dual-antenna stage: a generated two-antenna epoch 1 m apart gives the
// float and the fixed heading; the ratio-test thresholds, the grid
// prediction, a bimodal grid, too few pairs and the pairing on the
// best-ranked reference.
#include <cmath>
#include <cstring>
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "gnss_fixture.h"
#include "simulations/zk7/filter/navigation_helpers.h"
#include "simulations/zk7/gnss/differential.h"
#include "simulations/zk7/gnss/satellite_positions.h"

// The folder's test files compile as one unit: this file's names stay its own.
namespace gnss_differential_test {

using namespace zk7gnss;
using namespace zk7gnss_test;

namespace {

struct HeadingGrid {
    double  p[720];
    uint8_t initialised;
};

constexpr double kDeg = 0.017453292519943295;

// Both antennas with their satellite tables; GLONASS phase never reaches
// the stage.
struct DualEpoch : GeneratedEpoch {
    satelliteCoordinatesBus gt{}, rt{}, et{};
};

bool generate(DualEpoch& g, double azimuthDeg)
{
    if (!generateEpoch(g, true, azimuthDeg))
        return false;
    for (gnssRawBus& r : g.raw)
        for (int i = 0; i < kSignals; ++i)
            if (r.constellation[i] == kGlonass)
                r.signalValid[i] = 1;
    lumaris_gnss_process_2_computeSatelliteCoordinates(g.gps, g.glo, g.gal, {&g.raw[0], &g.status[0], g.kBias},
                                                        {&g.raw[1], &g.status[1], g.kBias}, g.gt, g.rt, g.et);
    return true;
}

DifferentialNavInfo navInfo(const DualEpoch& g, double yawDeg)
{
    DifferentialNavInfo nav{};
    nav.time = 2400 * 604800.0 + 345600.0;
    std::memcpy(nav.position, g.truth[0], sizeof nav.position);
    double lat, lon, h;
    ecef2llh_ZlVsTQzp(nav.position, &lat, &lon, &h);
    const double sl = std::sin(lat), cl = std::cos(lat), so = std::sin(lon), co = std::cos(lon);
    // Columns north, east, down of the NED-to-ECEF matrix.
    const double n[3] = {-sl * co, -sl * so, cl}, e[3] = {-so, co, 0.0}, d[3] = {-cl * co, -cl * so, -sl};
    const double cy = std::cos(yawDeg * kDeg), sy = std::sin(yawDeg * kDeg);
    for (int a = 0; a < 3; ++a) {
        nav.attitude[a]     = cy * n[a] + sy * e[a];   // body x
        nav.attitude[3 + a] = -sy * n[a] + cy * e[a];  // body y
        nav.attitude[6 + a] = d[a];                     // body z
        nav.baseline[a]     = nav.attitude[a];          // antennas 1 m apart along body x
    }
    return nav;
}

double angleError(double a, double bDeg)
{
    double d = a - bDeg * kDeg;
    return std::fabs(std::remainder(d, 2.0 * M_PI)) / kDeg;
}

TEST(Zk7GnssDifferential, GeneratedDualAntennaEpochFixesTheHeading)
{
    DualEpoch g;
    ASSERT_TRUE(generate(g, 40.0));
    // The filter's attitude is 3 deg off; the grid finds the phases' heading.
    const DifferentialNavInfo nav = navInfo(g, 37.0);
    HeadingGrid               grid{};
    gnssReceiverMeasurementBus record{};
    double                    ambiguities[8];
    gnssRTKInfoBus            rtk{};
    for (int epoch = 0; epoch < 3; ++epoch) {
        std::memset(&record, 0, sizeof record);
        lumaris_gnss_proces_computeDifferentialRange_alternative_search(record, g.truth[0], g.raw[0], g.truth[1],
                                                                         g.raw[1], g.gt, g.rt, g.et, nav, grid.p, grid.initialised,
                                                                         ambiguities, rtk);
    }
    ASSERT_EQ(record.heading.valid, 1);
    EXPECT_EQ(record.position.fixType, 3);
    EXPECT_EQ(rtk.l1Fixed, 1);
    EXPECT_LE(angleError(record.heading.heading, 40.0), 0.05);
    int slots = 0;
    for (int k = 0; k < 8; ++k)
        slots += record.range.channelValid[k] == 5 ? 1 : 0;
    EXPECT_GE(slots, 3);
    EXPECT_TRUE(record.range.gpsUsed);
    EXPECT_FALSE(record.range.glonassUsed);
    EXPECT_EQ(record.heading.time, nav.time);

    // The float heading alone (the grid's circular mean) is within half a degree.
    HeadingGrid         fresh{};
    gnssRawBus          sd = g.raw[0];
    double              rank[80], ref[3];
    doubleDifferenceSet l1, wl;
    lumaris_gnss_process_2_rankedSingleDifference(sd, g.raw[1], g.gt.valid, g.rt.valid, g.et.valid, rank);
    for (int i = 0; i < 80; ++i)
        if (sd.signalValid[i])
            sd.carrierPhaseSigma[i] += 0.05;
    for (int a = 0; a < 3; ++a)
        ref[a] = 0.5 * (g.truth[0][a] + g.truth[1][a]);
    lumaris_gnss_process_2_singleFrequencyDoubleDifference(ref, sd, rank, g.gt, g.rt, g.et, l1);
    lumaris_gnss_process_2_wideLaneDoubleDifference(ref, sd, rank, g.gt, g.rt, g.et, wl);
    FloatSolution fl;
    for (int epoch = 0; epoch < 3; ++epoch)
        lumaris_gnss_process_2_updateDxFloat3(fresh.p, fresh.initialised, nav, l1, wl, fl);
    ASSERT_EQ(fl.valid, 1);
    EXPECT_LE(angleError(fl.heading, 40.0), 0.5);
    EXPECT_NEAR(fl.P[0], std::sqrt(fl.bFloat[0] * fl.bFloat[0] + fl.bFloat[1] * fl.bFloat[1] + fl.bFloat[2] * fl.bFloat[2]) * M_PI / 360.0, 1e-12);

    // Three GPS satellites (two pairs) never fix.
    DualEpoch few = g;
    int       kept = 0;
    for (int i = 0; i < 80; ++i)
        if (few.raw[0].constellation[i] != kGps || few.raw[0].satellite[i] > 3)
            few.raw[0].signalValid[i] = 0;
        else
            kept++;
    ASSERT_GT(kept, 0);
    HeadingGrid fewGrid{};
    for (int epoch = 0; epoch < 3; ++epoch) {
        std::memset(&record, 0, sizeof record);
        lumaris_gnss_proces_computeDifferentialRange_alternative_search(record, g.truth[0], few.raw[0], g.truth[1],
                                                                         few.raw[1], g.gt, g.rt, g.et, nav, fewGrid.p, fewGrid.initialised,
                                                                         ambiguities, rtk);
    }
    EXPECT_EQ(rtk.l1Fixed, 0);
    EXPECT_EQ(rtk.wideLaneFixed, 0);
    EXPECT_LT(record.position.fixType, 2);
}

TEST(Zk7GnssDifferential, RatioTestThresholds)
{
    EXPECT_NEAR(fixAcceptanceThreshold(1.0), 2.356, 5e-4);
    EXPECT_NEAR(fixAcceptanceThreshold(0.9), 0.0635, 5e-5);
    EXPECT_NEAR(fixAcceptanceThreshold(0.0), 0.2825, 5e-5);
    const double ratio = 2.0 * std::exp(-2.0);  // chi2 gaps of 4
    EXPECT_GT(fixAcceptanceThreshold(1.0), ratio);
    EXPECT_GT(fixAcceptanceThreshold(0.0), ratio);
    EXPECT_LT(fixAcceptanceThreshold(0.9), ratio);
}

TEST(Zk7GnssDifferential, GridPredictionAndBimodalRejection)
{
    double grid[720] = {};
    grid[100]        = 1.0;
    lumaris_gnss_process_2_heading_update_mNERcB4A(grid, 1.0 * kDeg);
    EXPECT_NEAR(grid[102], 0.5, 1e-9);
    EXPECT_NEAR(grid[101], 0.25, 1e-9);
    EXPECT_NEAR(grid[103], 0.25, 1e-9);
    double nanGrid[720] = {};
    nanGrid[5]          = 1.0;
    lumaris_gnss_process_2_heading_update_mNERcB4A(nanGrid, std::nan(""));
    EXPECT_NEAR(nanGrid[5], 0.5, 1e-12);

    // Two equal peaks 180 deg apart and no pairs: rejected. A uniform grid too.
    DualEpoch dummy;
    llh2ecef_jSDPPtxT(48.0, 11.0, 500.0, dummy.truth[0]);
    DifferentialNavInfo nav = navInfo(dummy, 10.0);
    doubleDifferenceSet empty{};
    HeadingGrid         g{};
    g.initialised = 1;
    g.p[60] = g.p[420] = 0.5;
    FloatSolution fl;
    lumaris_gnss_process_2_updateDxFloat3(g.p, g.initialised, nav, empty, empty, fl);
    EXPECT_EQ(fl.valid, 0);
    HeadingGrid uniform{};
    lumaris_gnss_process_2_updateDxFloat3(uniform.p, uniform.initialised, nav, empty, empty, fl);
    EXPECT_EQ(fl.valid, 0);
    EXPECT_NEAR(uniform.p[0], 1.0 / 720.0, 1e-15);
}

TEST(Zk7GnssDifferential, NineSatellitesPairWithTheBestRankedReference)
{
    DualEpoch g;
    ASSERT_TRUE(generate(g, 0.0));
    gnssRawBus r1{}, r2{};
    int        n = 0;
    for (int i = 0; i < 80 && n < 9; ++i) {
        if (g.raw[0].constellation[i] != kGps || g.raw[0].frequency[i] < 1.5e9)
            continue;
        r1.constellation[n] = r2.constellation[n] = kGps;
        r1.satellite[n] = r2.satellite[n] = g.raw[0].satellite[i];
        r1.frequency[n] = r2.frequency[n] = 1575.42e6;
        r1.carrierPhase[n]                = 1000.0 * (n + 1);
        r1.carrierPhaseSigma[n] = r2.carrierPhaseSigma[n] = n == 4 ? 0.001 : 0.01;  // signal 4 ranks first
        r1.lockTime[n] = r2.lockTime[n] = 5.0f;
        r1.signalValid[n] = r2.signalValid[n] = 3;
        ++n;
    }
    ASSERT_EQ(n, 9);
    double     rank[80];
    gnssRawBus other = r2, sdOther = r1;
    other.frequency[8] = 1575.0e6;  // a different signal: no difference
    lumaris_gnss_process_2_rankedSingleDifference(sdOther, other, g.gt.valid, g.rt.valid, g.et.valid, rank);
    EXPECT_EQ(sdOther.signalValid[8], 0);
    EXPECT_EQ(sdOther.signalValid[7], 3);

    gnssRawBus sd = r1;
    lumaris_gnss_process_2_rankedSingleDifference(sd, r2, g.gt.valid, g.rt.valid, g.et.valid, rank);
    // Empty entries (sigma 0) rank first; the signals follow in sigma order,
    // equal sigmas in index order.
    int order[9], m = 0;
    for (int k = 0; k < 80; ++k)
        if (rank[k] <= 9.0)
            order[m++] = static_cast<int>(rank[k]) - 1;
    ASSERT_EQ(m, 9);
    EXPECT_EQ(order[0], 4);
    EXPECT_EQ(order[1], 0);
    doubleDifferenceSet l1, wl;
    const double        ref[3] = {g.truth[0][0], g.truth[0][1], g.truth[0][2]};
    lumaris_gnss_process_2_singleFrequencyDoubleDifference(ref, sd, rank, g.gt, g.rt, g.et, l1);
    lumaris_gnss_process_2_wideLaneDoubleDifference(ref, sd, rank, g.gt, g.rt, g.et, wl);
    int pairs = 0;
    for (int k = 0; k < 8; ++k) {
        EXPECT_EQ(l1.freqRef[k], 1575.42e6) << k;
        // Reference is signal 4 (phase 5000); the others follow in rank order.
        EXPECT_EQ(l1.ddPhase[k], 5000.0 - 1000.0 * (order[k + 1] + 1)) << k;
        pairs += l1.freqRef[k] > 0 ? 1 : 0;
        EXPECT_EQ(wl.freqRef[k], -1.0) << "lock below 10 s";
    }
    EXPECT_EQ(pairs, 8);
    EXPECT_TRUE(l1.hasGps);
    // R^T R = D D^T for the difference matrix of the pairs.
    for (int a = 0; a < 8; ++a)
        for (int b = 0; b < 8; ++b) {
            double rr = 0.0;
            for (int k = 0; k < 8; ++k)
                rr += l1.phaseCovFactor[k + 8 * a] * l1.phaseCovFactor[k + 8 * b];
            const double sR = 0.001, sS = 0.01;
            // Both receivers carry the sigma, so each single difference has twice the variance.
            const double dd = 2.0 * (a == b ? sR * sR + sS * sS : sR * sR);
            EXPECT_NEAR(rr, dd, 1e-15) << a << "," << b;
        }
}

}  // namespace

} // namespace gnss_differential_test
