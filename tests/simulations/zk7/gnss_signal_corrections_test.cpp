// Signal corrections against numpy models of RTCA DO-229 (troposphere,
// UDRE) and IS-GPS-200 (Klobuchar), the noise model, SBAS rules and the
// carrier-phase resampling offset.
#include <cmath>
#include <cstring>
#include <limits>

#include <gtest/gtest.h>

#include "gnss_fixture.h"
#include "simulations/zk7/filter/navigation_helpers.h"
#include "simulations/zk7/gnss/signal_corrections.h"

// The folder's test files compile as one unit: this file's names stay its own.
namespace gnss_signal_corrections_test {

using namespace zk7gnss;
using namespace zk7gnss_test;

namespace {

constexpr double kDeg = 0.017453292519943295;

// One receiver epoch with one GPS L1 signal per status entry.
struct Epoch {
    gnssRawBus               raw{};
    gnssStatusList           status{};
    gnssSbasInput            sbas{};
    gnssSignalCorrectionsBus corr{};
    gpsIonoCorrectionBus     iono{};
    gpsEphemerisArrayBus     gps{}, gal{};
    double                   position[3]{};

    Epoch(double latDeg, double lonDeg, double height)
    {
        llh2ecef_jSDPPtxT(latDeg, lonDeg, height, position);
        raw.timeOfWeek = 345600.0 + 3600.0 * 5.5;
        const double alpha[4] = {1.1176e-8, 7.4506e-9, -5.9605e-8, -1.1921e-7};
        const double beta[4]  = {90112.0, 0.0, -196610.0, -65536.0};
        std::memcpy(iono.alpha, alpha, sizeof alpha);
        std::memcpy(iono.beta, beta, sizeof beta);
    }
    int add(uint8_t sat, double elevation, double azimuth, double sigma = 1.0)
    {
        int i = 0;
        while (raw.signalValid[i])
            ++i;
        raw.constellation[i] = status.constellation[i] = kGps;
        raw.satellite[i] = status.satellite[i] = sat;
        raw.frequency[i]                       = 1575.42e6;
        raw.pseudorangeSigma[i]                = sigma;
        raw.signalValid[i]                     = 3;
        status.elevation[i]                    = elevation;
        status.azimuth[i]                      = azimuth;
        return i;
    }
    void run()
    {
        lumaris_gnss_process_2_signalCorrection(raw, position, status, sbas, corr, iono, gps, gal);
    }
};

TEST(Zk7GnssCorrections, TroposphereAndKlobucharMatchThePublishedModels)
{
    struct Site {
        double lat, lon, h;
    } const sites[] = {{10.0, 20.0, 0.0}, {15.0, -60.0, 300.0}, {52.5, 13.4, 40.0}, {-30.0, 150.0, 1200.0},
                       {80.0, -100.0, 2500.0}, {45.0, 5.0, 0.0}};
    const double elevations[] = {0.17, 10.0 * kDeg, 0.7, 1.5};
    const double azimuths[]   = {0.0, 2.0, -2.5, 4.0};
    std::vector<std::vector<double>> tropoIn, klobIn;
    std::vector<double>              tropoGot, klobGot;
    for (const Site& s : sites) {
        Epoch e(s.lat, s.lon, s.h);
        for (int k = 0; k < 4; ++k)
            e.add(static_cast<uint8_t>(k + 1), elevations[k], azimuths[k]);
        e.run();
        double lat, lon, h;
        ecef2llh_ZlVsTQzp(e.position, &lat, &lon, &h);
        for (int k = 0; k < 4; ++k) {
            tropoIn.push_back({s.lat, h, elevations[k]});
            tropoGot.push_back(e.corr.troposphere[k]);
            std::vector<double> row(e.iono.alpha, e.iono.alpha + 4);
            row.insert(row.end(), e.iono.beta, e.iono.beta + 4);
            row.insert(row.end(), {lat, lon, elevations[k], azimuths[k], e.raw.timeOfWeek});
            klobIn.push_back(row);
            klobGot.push_back(e.corr.klobucharIono[k]);
        }
    }
    bool       ok    = false;
    const auto tropo = peer("tropo", tropoIn, ok);
    ASSERT_TRUE(ok);
    const auto klob = peer("klobuchar", klobIn, ok);
    ASSERT_TRUE(ok);
    for (size_t n = 0; n < tropoGot.size(); ++n) {
        EXPECT_NEAR(tropoGot[n], tropo[n][0], 1e-3) << "site/elevation " << n;
        EXPECT_NEAR(klobGot[n], klob[n][0], 1e-6) << "site/elevation " << n;
        EXPECT_LT(tropoGot[n], 0.0);
        EXPECT_LT(klobGot[n], 0.0);
    }
    // 10 deg uses the 15 deg row: same delay as at 15 deg (heights equal).
    Epoch a(10.0, 0.0, 0.0), b(15.0, 0.0, 0.0);
    a.add(1, 0.5, 0.0);
    b.add(1, 0.5, 0.0);
    a.run();
    b.run();
    EXPECT_NEAR(a.corr.troposphere[0], b.corr.troposphere[0], 1e-9);
}

TEST(Zk7GnssCorrections, NoiseModelSbasRulesAndGroupDelay)
{
    bool       ok  = false;
    const auto var = peer("udre", {}, ok);
    ASSERT_TRUE(ok);
    ASSERT_EQ(var[0].size(), 14u);
    for (int k = 0; k < 14; ++k)
        EXPECT_EQ(kUdreVariance[k], var[0][k]) << "UDREI " << k;

    Epoch e(48.0, 11.0, 500.0);
    const int low   = e.add(3, 10.0 * kDeg, 1.0);  // sigma 1 m at 10 deg
    const int udre5 = e.add(5, 0.8, 1.0);
    const int udre11 = e.add(11, 0.8, 1.0);
    const int stale  = e.add(12, 0.8, 1.0);
    const int lost   = e.add(20, 0.8, 1.0);
    e.status.satellite[lost] = 21;  // not in the status list
    e.sbas.time              = e.raw.timeOfWeek - 4.9;
    const struct {
        uint8_t sat, udrei, flags;
    } sbas[] = {{5, 5, 7}, {11, 11, 7}, {3, 2, 1}};
    for (int j = 0; j < 3; ++j) {
        e.sbas.constellation[j]   = kGps;
        e.sbas.satellite[j]       = sbas[j].sat;
        e.sbas.udrei[j]           = sbas[j].udrei;
        e.sbas.flags[j]           = sbas[j].flags;
        e.sbas.rangeCorrection[j] = 1.5;
        e.sbas.ionoCorrection[j]  = -2.5;
    }
    e.gps.tgd[2]     = 5e-9;
    e.gps.iscL1ca[2] = 1e-9;
    e.run();

    EXPECT_NEAR(e.raw.pseudorangeSigma[low], 6.98, 0.005);
    EXPECT_NEAR(e.raw.pseudorangeSigma[low], 3.0 * (1.0 + 0.04 / std::pow(std::sin(10.0 * kDeg), 2)), 1e-12);
    EXPECT_NEAR(e.corr.sbasSigma[udre5] * e.corr.sbasSigma[udre5], 0.8315, 1e-12);
    EXPECT_EQ(e.corr.sbasRangeCorrection[udre5], 1.5);
    EXPECT_EQ(e.corr.sbasIono[udre5], -2.5);
    EXPECT_EQ(e.corr.sbasRangeCorrection[udre11], 0.0);
    EXPECT_EQ(e.corr.sbasIono[udre11], 0.0);
    EXPECT_EQ(e.corr.sbasSigma[udre11], 0.0);
    EXPECT_EQ(e.corr.sbasSigma[low], 0.0) << "flag bit 1 unset";
    EXPECT_EQ(e.corr.sbasRangeCorrection[stale], 0.0);
    EXPECT_EQ(e.raw.signalValid[lost], 0);
    EXPECT_EQ(e.raw.signalValid[low], 3);
    EXPECT_NEAR(e.corr.groupDelay[low], -4e-9 * kSpeedOfLight, 1e-9);

    // SBAS data 5 s old is not used.
    Epoch f(48.0, 11.0, 500.0);
    f.add(5, 0.8, 1.0);
    f.sbas = e.sbas;
    f.sbas.time = f.raw.timeOfWeek - 5.0;
    f.run();
    EXPECT_EQ(f.corr.sbasRangeCorrection[0], 0.0);
}

TEST(Zk7GnssCorrections, CarrierPhasesMoveToTheMillisecondClock)
{
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        double bias, delta;
    } cases[] = {{0.0012, 0.0002}, {0.0008, -0.0002}, {-0.0012, -0.0002}, {0.003, 0.0}, {0.0005, 0.0005},
                 {-0.0004, -0.0004}};
    for (const auto& c : cases)
        EXPECT_NEAR(resampleOffset(c.bias), c.delta, 1e-15) << c.bias;
    EXPECT_TRUE(std::isnan(resampleOffset(nan)));

    gnssRawBus raw{};
    const double freqs[] = {1575.42e6, 1227.6e6, 1598062500.0, 0.0};
    for (int i = 0; i < 4; ++i) {
        raw.frequency[i]    = freqs[i];
        raw.negDoppler[i]   = 1000.0;
        raw.carrierPhase[i] = 5.0;
        raw.signalValid[i]  = 2;
    }
    raw.signalValid[4] = 0, raw.carrierPhase[4] = 7.0, raw.frequency[4] = 1575.42e6;
    lumaris_gnss_process_2_resampleReceiverData(raw, 0.0012);
    EXPECT_NEAR(raw.carrierPhase[0], 5.0 + 1000.0 * 0.0002, 1e-9);
    EXPECT_NEAR(raw.carrierPhase[1], 5.0 + 1000.0 * 0.0002, 1e-9);
    EXPECT_NEAR(raw.carrierPhase[2], 5.0 + (1000.0 - 1598062500.0 + 1575420000.0) * 0.0002, 1e-6);
    EXPECT_EQ(raw.carrierPhase[3], 5.0);
    EXPECT_EQ(raw.carrierPhase[4], 7.0);
    lumaris_gnss_process_2_resampleReceiverData(raw, nan);
    EXPECT_TRUE(std::isnan(raw.carrierPhase[0]));
}

}  // namespace

} // namespace gnss_signal_corrections_test
