// Satellite positions against numpy/scipy models written from IS-GPS-200
// and the GLONASS ICD, the integrator's step rules, the coordinate tables
// (Sagnac rotation, elevation mask, Galileo 33-36) and GLONASS FDMA
// frequencies.
#include <cmath>
#include <cstring>
#include <limits>

#include <gtest/gtest.h>

#include "gnss_fixture.h"
#include "simulations/zk7/gnss/satellite_positions.h"

using namespace zk7gnss;
using namespace zk7gnss_test;

namespace {

// Position and clock are compared with the peer, while velocity is compared with the change of the
// tested position itself, so an inconsistent pair fails even without a reference velocity.
TEST(Zk7GnssOrbit, BroadcastOrbitMatchesTheIcdModelAndItsVelocityTheDerivative)
{
    gpsEphemerisArrayBus eph{};
    setSlot(eph, 5, gpsOrbit(345600.0, 0.7, 2.1));
    setSlot(eph, 36, galileoOrbit(345600.0, -2.4, -0.6));
    setSlot(eph, 12, gpsOrbit(604000.0, 3.0, 1.0));  // week wrap: t 100 s is 900 s after toe
    // Satellite 5 is tried at its reference time, 7200 s to either side, and 14399.5 s after it.
    // The half-second step of the velocity check then ends at exactly 14400 s, four hours from
    // toe.
    struct Case {
        int    sat;
        double t;
    } const cases[] = {{5, 345600.0}, {5, 352800.0}, {5, 338400.0}, {5, 359999.5},
                       {36, 345600.0}, {36, 350000.0}, {36, 340000.0}, {12, 100.0}};
    std::vector<std::vector<double>> in;
    for (const Case& c : cases) {
        std::vector<double> row{c.t};
        const int           s = c.sat - 1;
        // The terms are read back from the bus, so both sides use the stored values. Their order
        // must stay that of the Kepler list, after the time.
        for (double v : {eph.toc[s], eph.af0[s], eph.af1[s], eph.af2[s], eph.toe[s], eph.semiMajorAxis[s],
                         eph.semiMajorAxisRate[s], eph.meanAnomaly[s], eph.deltaMeanMotion[s],
                         eph.deltaMeanMotionRate[s], eph.eccentricity[s], eph.argumentOfPerigee[s],
                         eph.rightAscension[s], eph.rightAscensionRate[s], eph.inclination[s],
                         eph.inclinationRate[s], eph.cic[s], eph.cis[s], eph.cuc[s], eph.cus[s], eph.crc[s],
                         eph.crs[s]})
            row.push_back(v);
        in.push_back(row);
    }
    bool       ok   = false;
    const auto refs = peer("orbit", in, ok);
    ASSERT_TRUE(ok);
    for (size_t n = 0; n < std::size(cases); ++n) {
        const Case& c = cases[n];
        double      p[3], v[3], clock;
        lumaris_gnss_process_2_gpsSatellitePosition(c.t, eph, c.sat, p, v, &clock);
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(p[i], refs[n][i], 1e-3) << "case " << n << " axis " << i;
        // An error of 1e-12 s is about 0.3 mm of range, in line with the 1 mm allowed per axis.
        EXPECT_NEAR(clock, refs[n][3], 1e-12) << "case " << n;

        // The two positions lie exactly 1 s apart, so their difference is already metres per
        // second and needs no division. The velocities and clocks from these two calls are not
        // used.
        double pa[3], pb[3], va[3], ca;
        lumaris_gnss_process_2_gpsSatellitePosition(c.t + 0.5, eph, c.sat, pa, va, &ca);
        lumaris_gnss_process_2_gpsSatellitePosition(c.t - 0.5, eph, c.sat, pb, va, &ca);
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(v[i], pa[i] - pb[i], 1e-3) << "case " << n << " axis " << i;
    }
    // The wrapped case is the same instant as 900 s after toe in the old week.
    double p100[3], p900[3], v[3], clock;
    // Both times reduce to 900 s: 100 - 604000 + 604800, and 604900 - 604000. These whole numbers
    // are exact in a double, which is why the positions must match to the last bit.
    lumaris_gnss_process_2_gpsSatellitePosition(100.0, eph, 12, p100, v, &clock);
    lumaris_gnss_process_2_gpsSatellitePosition(604900.0, eph, 12, p900, v, &clock);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(p100[i], p900[i]);
}

// Two filled slots with everything else zero. Channels -7 and 6 are the ends of the GLONASS
// channel range, and the reference time of 900 s lets satellite 2 be integrated back across the
// start of the week.
gloEphemerisArrayBus glonassSlots()
{
    gloEphemerisArrayBus eph{};
    const double         states[2][9] = {
        {-14500000.0, 8200000.0, 19400000.0, -1250.0, -2900.0, 300.0, 1e-7, -2e-7, 3e-7},
        {19826986.0, -8312210.0, 16736999.0, 1263.0, -540.0, 2793.0, 0.0, 9e-7, -3e-7}};
    for (int s = 0; s < 2; ++s) {
        eph.satellite[s]        = static_cast<uint8_t>(s + 1);
        eph.frequencyChannel[s] = static_cast<int8_t>(s == 0 ? -7 : 6);
        eph.referenceTime[s]    = s == 0 ? 345600.0 : 900.0;
        eph.x[s]                = states[s][0];
        eph.y[s]                = states[s][1];
        eph.z[s]                = states[s][2];
        eph.vx[s]               = states[s][3];
        eph.vy[s]               = states[s][4];
        eph.vz[s]               = states[s][5];
        eph.ax[s]               = states[s][6];
        eph.ay[s]               = states[s][7];
        eph.az[s]               = states[s][8];
        eph.tauN[s]             = s == 0 ? 2.5e-5 : -1.2e-4;
        eph.gammaN[s]           = s == 0 ? 1.8e-12 : -9.1e-13;
        eph.valid[s]            = 1.0;
    }
    return eph;
}

// The position routine takes each ephemeris column as a separate array; sat counts from 1 and
// picks the row.
void gloPosition(const gloEphemerisArrayBus& e, double t, int sat, double p[3], double v[3], double* clock)
{
    lumaris_gnss_process_2_gloSatellitePosition(t, e.referenceTime, e.x, e.y, e.z, e.vx, e.vy, e.vz, e.ax, e.ay,
                                                e.az, e.tauN, e.gammaN, sat, p, v, clock);
}

TEST(Zk7GnssOrbit, GlonassIntegrationMatchesDop853WithinACentimetre)
{
    const gloEphemerisArrayBus eph = glonassSlots();
    // Satellite 1 is integrated forwards and backwards by 900 s, plus a short 37.5 s span. For
    // satellite 2, time 604700 is 603800 s after the reference as it stands; taking off one week
    // leaves 1000 s backwards.
    struct Case {
        int    sat;
        double t;
    } const cases[] = {{1, 345600.0 + 900.0}, {1, 345600.0 - 900.0}, {1, 345600.0 + 37.5},
                       {2, 0.0},              {2, 604700.0}};  // 2: tb 900 s, across the week
    std::vector<std::vector<double>> in;
    for (const Case& c : cases) {
        const int s = c.sat - 1;
        in.push_back({c.t, eph.referenceTime[s], eph.x[s], eph.y[s], eph.z[s], eph.vx[s], eph.vy[s], eph.vz[s],
                      eph.ax[s], eph.ay[s], eph.az[s], eph.tauN[s], eph.gammaN[s]});
    }
    bool       ok   = false;
    const auto refs = peer("glonass", in, ok);
    ASSERT_TRUE(ok);
    for (size_t n = 0; n < std::size(cases); ++n) {
        double p[3], v[3], clock;
        gloPosition(eph, cases[n].t, cases[n].sat, p, v, &clock);
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(p[i], refs[n][i], 1e-2) << "case " << n << " axis " << i;
            // The peer's row holds three positions, three velocities, then the clock at index 6.
            EXPECT_NEAR(v[i], refs[n][3 + i], 1e-4) << "case " << n << " axis " << i;
        }
        EXPECT_NEAR(clock, refs[n][6], 1e-15) << "case " << n;
    }
}

// With no time to integrate over, position and z velocity must come back bit for bit, while x and
// y velocity are given room for rounding. The clock correction is minus tauN, so 2.5e-5 s gives
// -2.5e-5 s.
TEST(Zk7GnssOrbit, GlonassAtTheReferenceTimeIsTheBroadcastState)
{
    const gloEphemerisArrayBus eph = glonassSlots();
    double                     p[3], v[3], clock;
    gloPosition(eph, eph.referenceTime[0], 1, p, v, &clock);
    EXPECT_EQ(p[0], eph.x[0]);
    EXPECT_EQ(p[1], eph.y[0]);
    EXPECT_EQ(p[2], eph.z[0]);
    EXPECT_NEAR(v[0], eph.vx[0], 1e-9);
    EXPECT_NEAR(v[1], eph.vy[0], 1e-9);
    EXPECT_EQ(v[2], eph.vz[0]);
    EXPECT_EQ(clock, -eph.tauN[0]);
}

TEST(Zk7GnssOrbit, IntegratorStepRules)
{
    const double hmin = 16.0 * 2.220446049250313e-16;
    const double y[6] = {2e7, 0, 0, 0, 3000.0, 0};
    // In the 1/rh case this ratio gives a limit of 0.20095 / 1.5e-4, about 1340 s. That is below
    // the 9000 s used for both the gap and hmax, so the limit decides.
    const double f[6]    = {3000.0, 0, 0, 0, 0, 0};  // ratio 3000/2e7 = 1.5e-4 per second
    // A ratio of 5e-11 per second pushes the rate limit to about 4e9 s, leaving the gap and hmax
    // to decide the first two cases.
    const double slow[6] = {1e-3, 0, 0, 0, 0, 0};
    // The expected factors follow from a tolerance of 1e-3. An error of 32e-3 is 32 times that,
    // with fifth root 2, hence the 0.5 in the first failure. An error of 31.25e-6 is 1/32 of it,
    // with fifth root 0.5, so the step grows from 100 to 160.
    struct Case {
        const char* rule;
        double      got, expected;
    } const cases[] = {
        // Initial step: the first output gap, capped by hmax, then by 1/rh.
        {"gap below hmax", ode45InitialStep(90.0, 60.0, slow, y, hmin), 60.0},
        {"hmax below gap", ode45InitialStep(90.0, 450.0, slow, y, hmin), 90.0},
        {"1/rh", ode45InitialStep(9000.0, 9000.0, f, y, hmin), 0.2009509145207664 / (3000.0 / 2e7)},
        {"never below hmin", ode45InitialStep(0.0, 0.0, f, y, hmin), hmin},
        // First failure scales by 0.8 (tol/err)^(1/5), at least 0.1; later ones halve.
        {"first failure", ode45ShrinkStep(100.0, 32e-3, hmin, true), 100.0 * 0.8 * 0.5},
        {"first failure floor", ode45ShrinkStep(100.0, 1e3, hmin, true), 10.0},
        {"later failure", ode45ShrinkStep(100.0, 32e-3, hmin, false), 50.0},
        {"failure at hmin", ode45ShrinkStep(hmin, 1.0, hmin, false), hmin},
        // Growth: divided by 1.25 (err/tol)^(1/5), at most five times.
        {"growth", ode45GrowStep(100.0, 31.25e-6), 100.0 / (1.25 * 0.5)},
        {"growth cap", ode45GrowStep(100.0, 0.0), 500.0},
    };
    // The margin scales with the expected value because hmin is only about 3.6e-15; a fixed 1e-12
    // would accept nearly anything there.
    for (const Case& c : cases)
        EXPECT_NEAR(c.got, c.expected, 1e-12 * std::fabs(c.expected)) << c.rule;

    // A step that cannot meet the tolerance stops with the points produced so far.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // A NaN acceleration spoils every error estimate, so no step can be accepted. Three output
    // times with six states each need the 18 values of yout.
    const double acc[3] = {nan, 0, 0}, tspan[3] = {0.0, 50.0, 100.0};
    double       tout[3], yout[18];
    int          count = -1, rows = -1;
    lumaris_gnss_process_2_ode45(acc, tspan, y, tout, &count, yout, &rows);
    // The one point produced is the starting state. Starting count at -1 exposes a call that never
    // writes it.
    EXPECT_EQ(count, 1);
    EXPECT_EQ(yout[0], y[0]);
}

// Two receivers, one epoch: signals as in a raw record.
struct TwoReceivers {
    gnssRawBus     raw[2]{};
    gnssStatusList status[2]{};
    int            n[2] = {0, 0};

    // Appends one signal for receiver index r, 0 or 1, at its next free entry. The default
    // frequency is that of GPS L1 and Galileo E1.
    void signal(int r, uint8_t constellation, uint8_t sat, double range, double frequency = 1575.42e6)
    {
        gnssRawBus& w          = raw[r];
        w.constellation[n[r]]  = constellation;
        w.satellite[n[r]]      = sat;
        w.pseudorange[n[r]]    = range;
        w.frequency[n[r]]      = frequency;
        w.signalValid[n[r]]    = 3;
        ++n[r];
    }
};

TEST(Zk7GnssCoordinates, TablesRotateForTheTravelTimeAndMaskLowSatellitesForBoth)
{
    gpsEphemerisArrayBus gps{}, gal{};
    setSlot(gps, 3, gpsOrbit(345600.0, 0.7, 2.1));
    setSlot(gps, 7, gpsOrbit(345600.0, 1.7, 0.1));
    for (int sat = 30; sat <= 36; ++sat)
        setSlot(gal, sat, galileoOrbit(345600.0, 0.1 * sat, 0.2));
    // The slot gets a complete, healthy ephemeris, so the satellite number is what has to keep it
    // out of the table.
    setSlot(gps, 33, gpsOrbit(345600.0, 0.7, 2.1));  // GPS has no satellite 33
    const gloEphemerisArrayBus glo = glonassSlots();

    TwoReceivers rx;
    rx.raw[0].timeOfWeek = rx.raw[1].timeOfWeek = 345700.0004;  // frac 0.0004 s
    rx.signal(0, kGps, 3, 2.2e7);
    rx.signal(0, kGps, 33, 2.2e7);
    for (int sat = 30; sat <= 36; ++sat)
        rx.signal(1, kGalileo, static_cast<uint8_t>(sat), 2.5e7);
    rx.signal(1, kGlonass, 1, 2.1e7);
    rx.signal(1, kGps, 7, 2.3e7);
    // Receiver 1 sees satellite 7 high, receiver 2 at 0.16 rad.
    rx.status[0].constellation[0] = kGps, rx.status[0].satellite[0] = 7, rx.status[0].elevation[0] = 0.5;
    // Only receiver 2 tracks satellite 7, at about 9 degrees, while receiver 1 lists it at about
    // 29 degrees. One low view is enough to drop it.
    rx.status[1].constellation[0] = kGps, rx.status[1].satellite[0] = 7, rx.status[1].elevation[0] = 0.16;
    // The other tracked satellites have no status entry at all and are still expected to be valid.
    for (int j = 1; j < kStatus; ++j)
        rx.status[0].elevation[j] = rx.status[1].elevation[j] = 1.0;

    // The biases differ in sign and size, so mixing up the receivers shows: 1.7e-4 s of Earth
    // rotation moves a satellite by up to about 0.3 m, against a tolerance of 1e-6 m.
    const double              bias1 = 1.5e-4, bias2 = -2e-5;
    const ReceiverView        r1{&rx.raw[0], &rx.status[0], bias1}, r2{&rx.raw[1], &rx.status[1], bias2};
    satelliteCoordinatesBus   gt, rt, et;
    // Bytes of 0xff turn the doubles into NaN and the flags non-zero, so the zero flags expected
    // below must have been written.
    std::memset(&gt, 0xff, sizeof gt);  // cleared by the call
    lumaris_gnss_process_2_computeSatelliteCoordinates(gps, glo, gal, r1, r2, gt, rt, et);

    // Satellite 3 of receiver 1: the orbit at transmission, turned by the
    // Earth's rotation over travel time minus clock bias and epoch fraction.
    const double tau = 2.2e7 / kSpeedOfLight;
    double       p[3], v[3], clock;
    lumaris_gnss_process_2_gpsSatellitePosition(345700.0004 - tau, gps, 3, p, v, &clock);
    // The travel time is about 0.0734 s and the corrected angle about 5.3e-6 rad, which shifts the
    // satellite by roughly 80 to 140 m depending on its distance from the Earth's axis.
    const double th = kEarthRate * (tau - bias1 - 0.0004 + clock);
    EXPECT_EQ(gt.valid[2], 1);
    EXPECT_NEAR(gt.x[2], std::cos(th) * p[0] + std::sin(th) * p[1], 1e-6);
    EXPECT_NEAR(gt.y[2], -std::sin(th) * p[0] + std::cos(th) * p[1], 1e-6);
    // Turning about the z axis leaves z untouched, so equality is exact here.
    EXPECT_EQ(gt.z[2], p[2]);
    EXPECT_NEAR(gt.vx[2], std::cos(th) * v[0] + std::sin(th) * v[1], 1e-9);
    EXPECT_EQ(gt.clockCorrection[2], clock);
    // For so small an angle the chord equals the arc, which checks the size of the turn separately
    // from its direction.
    EXPECT_NEAR(std::hypot(gt.x[2] - p[0], gt.y[2] - p[1]), th * std::hypot(p[0], p[1]), 1e-3);

    EXPECT_EQ(gt.valid[32], 0) << "GPS satellite 33";
    EXPECT_EQ(gt.valid[6], 0) << "masked by receiver 2's low elevation";
    for (int sat = 30; sat <= 36; ++sat)
        EXPECT_EQ(et.valid[sat - 1], 1) << "Galileo satellite " << sat;
    EXPECT_EQ(rt.valid[0], 1);
    // A valid flag over an empty row would fail here; the broadcast state of slot 1 lies about
    // 1.67e7 m from the axis.
    EXPECT_GT(std::hypot(rt.x[0], rt.y[0]), 1e7);
}

TEST(Zk7GnssCoordinates, GlonassFdmaFrequencies)
{
    const gloEphemerisArrayBus glo = glonassSlots();  // slot 1 channel -7, slot 2 channel 6
    gnssRawBus                 raw{};
    // The channel shifts the carrier by 562.5 kHz in the upper band and 437.5 kHz in the lower:
    // 1602 MHz - 7 * 0.5625 MHz = 1598.0625 MHz. The last five rows must pass through unchanged,
    // each for a different reason: a frequency in neither band, zero, an invalid signal, another
    // constellation, and a satellite number out of range.
    struct Case {
        uint8_t constellation, sat, valid;
        double  in, out;
    } const cases[] = {
        {kGlonass, 1, 3, 1602000000.0, 1598062500.0},
        {kGlonass, 1, 1, 1246000000.0, 1242937500.0},
        {kGlonass, 2, 3, 1602000000.0, 1605375000.0},
        {kGlonass, 2, 3, 1.5e9, 1.5e9},
        {kGlonass, 2, 3, 0.0, 0.0},  // an unlisted signal is not an L2 one
        {kGlonass, 2, 0, 1602000000.0, 1602000000.0},
        {kGps, 1, 3, 1575420000.0, 1575420000.0},
        {kGlonass, 33, 3, 1602000000.0, 1602000000.0},
    };
    for (size_t i = 0; i < std::size(cases); ++i) {
        raw.constellation[i] = cases[i].constellation;
        raw.satellite[i]     = cases[i].sat;
        raw.signalValid[i]   = cases[i].valid;
        raw.frequency[i]     = cases[i].in;
    }
    lumaris_gnss_process_2_assignGlonassFrequencies(raw, glo);
    // These frequencies are whole hertz and exact in a double, so no tolerance is needed.
    for (size_t i = 0; i < std::size(cases); ++i)
        EXPECT_EQ(raw.frequency[i], cases[i].out) << "case " << i;
}

}  // namespace
