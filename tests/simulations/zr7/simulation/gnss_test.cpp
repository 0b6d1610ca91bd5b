// Signals, timestamps, observables and broadcast orbits; the orbits against
// an independent peer (orbit_peer.py).
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <string>
#include <unistd.h>

#include <gtest/gtest.h>

#include "simulations/zr7/simulation/gnss.h"
#include "simulations/zr7/simulation/gnss_fixtures.h"

// The folder's test files compile as one unit: this file's names stay its own.
namespace gnss_test {

namespace {

using zr7gnss::at;
using zr7gnss::gps_ephemeris;
using norv::data_gnss::GnssSignalId;
using Navigation::Time;

// Checks the GNSS building blocks from the bottom up: signal tables, timestamps, differences of
// observables, and satellite coordinates computed from an ephemeris. The orbit tests start from
// the shared GPS-like ephemeris and change only the terms they are about. Positions and clocks are
// compared with a separate program over a day, velocities and accelerations with numerical
// derivatives of the same code, and the week change with an equivalent orbit that does not cross
// it.
constexpr int64_t kWeekNs = 604800LL * 1000000000LL;

TEST(Gnss, FrequenciesWavelengthsAndBands)
{
    struct Case
    {
        int      id;
        double   hz;
        uint16_t band;
    };
    // An id without a carrier gives -1 Hz and band 0. Several ids share a band, as 1227.6 MHz does
    // for 4 and 9, and the same frequency can belong to different bands, as 1575.42 MHz does for 1
    // and 64.
    const Case cases[] = {{1, 1575420000, 0x0008}, {4, 1227600000, 0x0010}, {9, 1227600000, 0x0010},
                          {12, 1176450000, 0x0020}, {13, -1, 0},            {15, -1, 0},
                          {33, 1602000000, 0x0040}, {35, 1246000000, 0x0080}, {64, 1575420000, 0x0100},
                          {71, -1, 0},              {74, 1207140000, 0x0200}, {78, 1176450000, 0x0200},
                          {81, 1176450000, 0x0200}, {0, -1, 0},             {83, -1, 0},
                          {200, -1, 0}};
    for (const auto& c : cases) {
        const auto id = static_cast<GnssSignalId>(c.id);
        EXPECT_EQ(Gnss::frequency(id), c.hz) << c.id;
        Gnss::UniqueSignal s;
        s.signal = static_cast<uint8_t>(c.id);
        EXPECT_EQ(s.band(), c.band) << c.id;
    }
    EXPECT_NEAR(Gnss::wavelength(static_cast<GnssSignalId>(1)), 0.190293673, 1e-9);
    // The missing frequency carries through as a negative wavelength, so a caller can test the
    // sign before using it.
    EXPECT_LT(Gnss::wavelength(static_cast<GnssSignalId>(71)), 0);

    // Constellation, signal and satellite take one byte each from the low end, here 0x070103.
    // Packing the fields again must give back the same value.
    const Gnss::UniqueSignal packed(uint32_t{3} | 1u << 8 | 7u << 16);
    EXPECT_EQ(packed.constellation, 3);
    EXPECT_EQ(packed.signal, 1);
    EXPECT_EQ(packed.satellite, 7);
    EXPECT_EQ(Gnss::UniqueSignal(packed.packed()), packed);
}

Gnss::Timestamp stamp(uint16_t week, double tow)
{
    Gnss::Timestamp t;
    t.week_number = week;
    t.tow         = tow;
    return t;
}

TEST(Gnss, TimestampsOrderByWeekAndEpochsSpanUnderOneSecond)
{
    using namespace Gnss;
    // The earlier stamp has the larger time of week, so comparing tow alone would get the order
    // wrong. 10 s are left in week 2299 and 10 s have passed in 2300, which makes 20.
    const auto a = stamp(2300, 10), b = stamp(2299, 604790);
    EXPECT_DOUBLE_EQ(a - b, 20.0);
    EXPECT_DOUBLE_EQ(b - a, -20.0);
    EXPECT_TRUE(a > b);
    EXPECT_TRUE(b < a);
    EXPECT_TRUE(a >= stamp(2300, 10));
    // NaN is not equal to itself, so a stamp without a usable time matches nothing.
    EXPECT_FALSE(stamp(1, NAN) == stamp(1, NAN));

    const auto epoch = stamp(2300, 100);
    struct Case
    {
        double offset;
        bool   belongs;
    };
    // The limit is strict and works in both directions: 0.9 s before or after belongs, exactly 1 s
    // does not.
    for (const Case c : {Case{0.9, true}, Case{-0.9, true}, Case{1.0, false}, Case{0, true}}) {
        Raw raw;
        raw.week_number  = 2300;
        raw.time_of_week = 100 + c.offset;
        EXPECT_EQ(Epoch{&epoch}.belongs_to_epoch(&raw), c.belongs) << c.offset;
    }
    Raw raw;
    // An epoch without a start time takes in no raw, and the null pointer must not be followed.
    EXPECT_FALSE(Epoch{}.belongs_to_epoch(&raw));
}

TEST(Gnss, DifferencesNeedMatchingSignalListsAndTimes)
{
    Gnss::UniqueSignal s1, s2;
    s1.signal = 1;
    s2.signal = 7;
    auto obs  = [](std::vector<Gnss::UniqueSignal> l, double v, double sigma, bool valid) {
        Gnss::Observable o;
        o.signals = std::move(l);
        o.time    = 5;
        o.value   = v;
        o.sigma   = sigma;
        o.aux[0]  = v;
        o.valid   = valid;
        return o;
    };
    // Values and aux subtract while sigmas add in quadrature, so 3 and 4 give 5.
    const auto d = Gnss::Observable::Difference(obs({s1, s2}, 3, 3, true), obs({s1, s2}, 1, 4, true));
    EXPECT_TRUE(d.valid);
    EXPECT_EQ(d.value, 2);
    EXPECT_EQ(d.sigma, 5);
    EXPECT_EQ(d.aux[0], 2);
    // The same two signals in another order do not match: the lists are compared position by
    // position. In the next check one invalid operand is enough to spoil the difference.
    EXPECT_FALSE(Gnss::Observable::Difference(obs({s1, s2}, 3, 1, true), obs({s2, s1}, 1, 1, true)).valid);
    EXPECT_FALSE(Gnss::Observable::Difference(obs({s1}, 3, 1, true), obs({s1}, 1, 1, false)).valid);

    // The valid flags are not consulted by the double difference.
    const auto dd = Gnss::Observable::DoubleDifference(obs({s1}, 9, 1, false), obs({s1}, 4, 1, false),
                                                       obs({s2}, 2, 1, false), obs({s2}, 1, 1, false));
    EXPECT_TRUE(dd.valid);
    EXPECT_EQ(dd.value, 9 - 4 - 2 + 1);
    EXPECT_EQ(dd.sigma, 2);
    EXPECT_EQ(dd.aux[0], (9 + 4 - 2 - 1) * 0.5);
    // Here the first two operands carry different signals, so the result is invalid although every
    // operand is valid.
    EXPECT_FALSE(Gnss::Observable::DoubleDifference(obs({s1}, 9, 1, true), obs({s2}, 4, 1, true),
                                                    obs({s2}, 2, 1, true), obs({s2}, 1, 1, true))
                     .valid);
}

TEST(Gnss, EphemerisAcceptanceByFlagsHealthAndAge)
{
    struct Case
    {
        const char* name;
        uint8_t     constellation;
        uint8_t     health;
        uint16_t    flags;
        double      age_s;
        bool        valid;
    };
    // Bit 0x1 is required. GPS health 1 is accepted when 0x2 is set as well, but health 2 is not,
    // and Galileo has no such exception. The age limit lies between 7200.5 and 7201 s and also
    // applies to times before the ephemeris.
    const Case cases[] = {
        {"gps healthy", 1, 0, 0x1, 0, true},          {"no ephemeris bit", 1, 0, 0x2, 0, false},
        {"gps health 1", 1, 1, 0x1, 0, false},         {"gps health 1 modern", 1, 1, 0x3, 0, true},
        {"gps health 2 modern", 1, 2, 0x3, 0, false},  {"galileo health 1", 3, 1, 0x3, 0, false},
        {"galileo healthy", 3, 0, 0x1, 0, true},        {"7200.5 s later", 1, 0, 0x1, 7200.5, true},
        {"7201 s later", 1, 0, 0x1, 7201, false},      {"7201 s earlier", 1, 0, 0x1, -7201, false},
    };
    for (const auto& c : cases) {
        auto e        = gps_ephemeris();
        e.health      = c.health;
        e.valid_flags = c.flags;
        const Gnss::SatCoord s(e, at(2300, 345600 + c.age_s), c.constellation);
        EXPECT_EQ(s.valid, c.valid) << c.name;
        // A refused ephemeris leaves the satellite id at its default, so the coordinate cannot be
        // mistaken for a real satellite.
        EXPECT_EQ(s.sv.constellation, c.valid ? c.constellation : 0) << c.name;
    }
    // Galileo records of their own kind follow the Galileo rule.
    norv::data_gnss::GalileoEphemeris g;
    const auto src = gps_ephemeris();
    // Only the fields that decide acceptance are copied, along with an axis that gives a
    // computable orbit.
    g.week_number = src.week_number, g.time_of_week = src.time_of_week, g.a = src.a, g.valid_flags = 0x3;
    g.health = 1;
    EXPECT_FALSE(Gnss::SatCoord(g, at(2300, 345600)).valid);
    g.health = 0;
    EXPECT_TRUE(Gnss::SatCoord(g, at(2300, 345600)).valid);

    // Broken orbits give no coordinate rather than NaN.
    for (double a : {0.0, double(NAN), -1.0}) {
        auto e = gps_ephemeris();
        e.a    = a;
        EXPECT_FALSE(Gnss::SatCoord(e, at(2300, 345600)).valid) << a;
    }
}

TEST(Gnss, OrbitsMatchThePeerOverADay)
{
    const std::string peer = std::string(TL_PYTHON_PATH) + " " + TL_ORBIT_PEER;
    char              path[] = "/tmp/tl_orbit_peer_XXXXXX";
    const int         fd     = mkstemp(path);
    ASSERT_GE(fd, 0);
    // Only the unique name is needed; the stream below opens the file again by its path.
    close(fd);
    for (uint8_t constellation : {1, 3}) {
        auto e = gps_ephemeris();
        if (constellation == 3) {
            e.a            = 29600000.0;
            e.eccentricity = 0.0004;
            // The Galileo message carries neither of these rates, so they are zero for both sides.
            e.a_dot = e.delta_mean_motion_dot = 0;
        }
        std::vector<double> times;
        // Steps of 1234.5 s give 70 times across the day, on both sides of the reference time.
        for (double t = 345600 - 43200; t <= 345600 + 43200; t += 1234.5)
            times.push_back(t);
        {
            // The inner scope closes the stream, so the whole input is on disk before the peer
            // starts reading.
            std::ofstream in(path);
            // 17 significant digits bring a double back unchanged, so the two sides do not differ
            // through the text.
            in.precision(17);
            // The order of these values is the peer's input format and has to change on both sides
            // together.
            for (double v : {e.t_oc, e.af0, e.af1, e.af2, e.t_oe, e.a, e.a_dot, e.mean_anomaly, e.delta_mean_motion,
                             e.delta_mean_motion_dot, e.eccentricity, e.argument_of_perigee, e.omega, e.omega_dot,
                             e.inclination, e.inclination_dot, e.c_ic, e.c_is, e.c_uc, e.c_us, e.c_rc, e.c_rs})
                in << v << ' ';
            in << '\n';
            for (double t : times)
                in << t << '\n';
        }
        FILE* out = popen((peer + " < " + path).c_str(), "r");
        ASSERT_NE(out, nullptr);
        for (double t : times) {
            double x, y, z, clock;
            // The peer answers with one line of position and clock per time, in the order the
            // times were written.
            ASSERT_EQ(fscanf(out, "%lf %lf %lf %lf", &x, &y, &z, &clock), 4);
            e.time_of_week = t;  // keep the ephemeris fresh at every time
            const Gnss::SatCoord s(e, at(2300, t), constellation);
            ASSERT_TRUE(s.valid);
            // Agreement to a millimetre in position, and to 1e-12 s in the clock, which is about
            // 0.3 mm of light travel.
            EXPECT_NEAR(s.pos.value[0], x, 1e-3) << t;
            EXPECT_NEAR(s.pos.value[1], y, 1e-3) << t;
            EXPECT_NEAR(s.pos.value[2], z, 1e-3) << t;
            EXPECT_NEAR(s.clock.value, clock, 1e-12) << t;
        }
        pclose(out);
    }
    unlink(path);
}

TEST(Gnss, VelocityAndAccelerationAreTheDerivativesAndPropagationStartsExactly)
{
    // The velocity is the exact rate of the corrected orbit, also at perigee.
    auto e                  = gps_ephemeris();
    e.delta_mean_motion_dot = 0;
    const double h          = 0.05;
    // Central difference over 0.1 s, of the velocity when `of_vel` is set and of the position
    // otherwise. Each side is a full evaluation of the orbit, so the rate of every correction term
    // is included.
    auto fd = [h](const norv::data_gnss::GpsEphemeris& eph, double t, unsigned k, bool of_vel) {
        const Gnss::SatCoord p(eph, at(2300, t + h)), m(eph, at(2300, t - h));
        return of_vel ? (p.vel.value[k] - m.vel.value[k]) / (2 * h) : (p.pos.value[k] - m.pos.value[k]) / (2 * h);
    };
    // At perigee the sine of the anomaly vanishes, so a velocity formula that divides by it would
    // give NaN there.
    for (double anomaly : {1.1, 0.0}) {  // 0: the satellite at perigee
        e.mean_anomaly = anomaly;
        for (double t : {345600.0 - 3000, 345600.0, 345600.0 + 5000}) {
            const Gnss::SatCoord s(e, at(2300, t));
            ASSERT_TRUE(s.valid);
            for (unsigned k = 0; k < 3; ++k) {
                ASSERT_TRUE(std::isfinite(s.vel.value[k]));
                EXPECT_NEAR(fd(e, t, k, false), s.vel.value[k], 1e-3) << t;
            }
            // At its own time the coordinate must come back bit for bit. One second later it
            // follows p + v + a/2, and the velocity v + a.
            const auto same  = s.pos_at(s.time);
            const auto later = s.pos_at(Time{s.time.ns + 1000000000, 0, true});
            for (unsigned k = 0; k < 3; ++k) {
                EXPECT_EQ(same.value[k], s.pos.value[k]);
                EXPECT_DOUBLE_EQ(later.value[k], s.pos.value[k] + s.vel.value[k] + 0.5 * s.acc.value[k]);
                EXPECT_DOUBLE_EQ(s.vel_at(Time{s.time.ns + 1000000000, 0, true}).value[k],
                                 s.vel.value[k] + s.acc.value[k]);
            }
        }
    }

    // On a plain Kepler orbit the rate of the velocity is the acceleration
    // less its J2 share (gravity and the rotating frame remain).
    auto k = gps_ephemeris();
    // Without rates and harmonic corrections the satellite moves on a fixed ellipse, whose
    // acceleration comes from central gravity and the rotating frame alone.
    k.a_dot = k.delta_mean_motion = k.delta_mean_motion_dot = k.omega_dot = k.inclination_dot = 0;
    k.c_ic = k.c_is = k.c_uc = k.c_us = k.c_rc = k.c_rs = 0;
    for (double t : {345600.0 - 3000, 345600.0, 345600.0 + 5000}) {
        const Gnss::SatCoord s(k, at(2300, t));
        const auto&          p   = s.pos.value;
        const double         rho = norm(p);
        const double         F   = -0.0016239393 * 3.986005e14 * 40680631590769.0 / std::pow(rho, 4);
        const double         w   = 5 * p[2] * p[2] / (rho * rho);
        // The acceleration caused by the earth's flattening, in earth-fixed axes. The polar
        // component has 3 where the other two have 1, and w grows from 0 over the equator with the
        // square of z.
        const double j2[3] = {F * (1 - w) * p[0] / rho, F * (1 - w) * p[1] / rho, F * (3 - w) * p[2] / rho};
        for (unsigned i = 0; i < 3; ++i)
            EXPECT_NEAR(fd(k, t, i, true), s.acc.value[i] - j2[i], 1e-5) << t;
    }
}

TEST(Gnss, WeekCrossoverWrapsTheOrbitTime)
{
    // 200 s into week 2301 against t_oe 604700 of week 2300: t_k = 300 s - clock.
    auto e         = gps_ephemeris();
    // The reference time is 100 s before the end of the week, so the ephemeris is only 300 s old
    // at the requested time although the time of week has dropped from 604700 to 200.
    e.t_oe         = 604700;
    e.t_oc         = 604700;
    e.time_of_week = 604700;
    const Gnss::SatCoord late(e, at(2301, 200));
    // The same orbit 300 s after t_oe inside one week.
    auto same         = e;
    same.t_oe         = 100;
    same.t_oc         = 100;
    same.time_of_week = 100;
    same.week_number  = 2301;
    // Moving t_oe back by 604600 s would turn the node by the earth's rotation over that time, so
    // omega takes up the same angle and both orbits coincide.
    same.omega        = e.omega - 7.2921151467e-5 * (604700 - 100);  // the node term uses t_oe
    // 400 - 100 is again 300 s, this time without a week change.
    const Gnss::SatCoord ref(same, at(2301, 400));
    ASSERT_TRUE(late.valid && ref.valid);
    for (unsigned k = 0; k < 3; ++k)
        EXPECT_NEAR(late.pos.value[k], ref.pos.value[k], 1e-3);
    // The clock polynomial runs from t_oc, which was moved in the same way, so it must wrap as the
    // orbit does.
    EXPECT_NEAR(late.clock.value, ref.clock.value, 1e-15);
}

}  // namespace

} // namespace gnss_test
