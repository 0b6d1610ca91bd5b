// Times, geodetic positions, ranges, frame transformations and aiding-source
// frames; rotations checked against Eigen.
#include <gtest/gtest.h>

#include <Eigen/Geometry>
#include <cmath>
#include <cstring>
#include <limits>

#include "protocol/generated/commands_aiding.h"
#include "simulations/navmath/navigation_types.h"

namespace {

using namespace Navigation;
using Format = norv::commands_aiding::FrameConfig::Format;

// Pins the small value types that the navigation math passes around: rounding and conversion of
// times, range checks on positions, line-of-sight angles, rigid transformations and sensor frame
// settings. The helper make builds a transformation from a translation and a rotation vector, and
// eigen rebuilds it as an Eigen isometry, so that products can be compared with an independent
// result. The helper frame_config fills a message that SourceConfig stores in single precision and
// transform turns into a double-precision transformation. Validity flags run through all of this,
// and several cases pin what is returned when a flag is off.
TEST(NavigationTypes, TimeRoundingAndSeconds)
{
    const struct
    {
        // A positive half rounds up, so 15 becomes 20 at interval 10, while 4999999 is one short
        // of half of 10000000 and drops to 0.
        int64_t in, interval, out;
    } cases[] = {{14, 10, 10},   {15, 10, 20},   {16, 10, 20},  {-14, 10, -10}, {-15, 10, -10},
                 {-16, 10, -10}, {20, 10, 20},   {0, 10, 0},    {4999999, 10000000, 0},
                 {1419724818005000000, 10000000, 1419724818010000000}};
    for (const auto& c : cases) {
        Time t;
        t.ns    = c.in;
        // A nonzero marker, so that rounding is seen to touch ns alone.
        t.spare = 7;
        t.valid = true;
        t.round_to_nearest_interval_ns(c.interval);
        EXPECT_EQ(t.ns, c.out) << c.in;
        EXPECT_EQ(t.spare, 7u);
        EXPECT_TRUE(t.valid);
    }
    // Whole seconds and the remainder convert apart: no digits lost.
    EXPECT_EQ(ns_to_seconds(1500000000), 1.5);
    EXPECT_EQ(ns_to_seconds(-1500000000), -1.5);
    // Correctly rounded for a large count.
    const int64_t large = 1419724818123456789;
    const double  s     = ns_to_seconds(large);
    // Allows one spacing between neighbouring doubles, about 2.4e-7 s at this size. The long
    // double division serves as the finer reference where that type is wider than double.
    EXPECT_LE(std::fabs(static_cast<long double>(s) - static_cast<long double>(large) / 1e9L),
              std::nextafter(s, 2 * s) - s);
    EXPECT_EQ(ns_to_seconds(123), 123e-9);
}

TEST(NavigationTypes, LlhValidityRanges)
{
    const struct
    {
        double lat, lon;
        // flag is what the caller claims and valid is what must come out: the claim and both range
        // tests have to hold. The limits 90 and 360 themselves pass, and NaN or infinity fails
        // even with the flag set.
        bool   flag, valid;
    } cases[] = {{90, 360, true, true},        {-90, -360, true, true},  {90.000001, 0, true, false},
                 {0, -360.5, true, false},     {45, 10, false, false},   {std::nan(""), 0, true, false},
                 {0, std::numeric_limits<double>::infinity(), true, false}};
    for (const auto& c : cases) {
        const Llh p(c.lat, c.lon, 12.5, 1, 2, 3, c.flag);
        EXPECT_EQ(p.valid, c.valid) << c.lat << " " << c.lon;
    }
    const Llh p(45, -90, 12.5, 1, 2, 3, true);
    EXPECT_EQ(p.lat, 45 * 0.017453292519943295);
    EXPECT_EQ(p.lon, -90 * 0.017453292519943295);
    EXPECT_EQ(p.height, 12.5);
    // Sigma is stored as given; the degree-to-radian factor applies to the two angles only.
    EXPECT_EQ(p.sigma, (Vec3{1.0, 2.0, 3.0}));
    // Out of range keeps the converted values.
    EXPECT_EQ(Llh(91, 0, 0, 0, 0, 0, true).lat, 91 * 0.017453292519943295);
}

TEST(NavigationTypes, DirectedRangeAzimuthElevation)
{
    DirectedRange up;
    // The third axis points down, so straight up is -1 and gives an elevation of +90 degrees.
    up.los = {0.0, 0.0, -1.0};
    EXPECT_DOUBLE_EQ(up.elevation(), M_PI / 2);
    DirectedRange east;
    east.los = {0.0, 1.0, 0.0};
    EXPECT_DOUBLE_EQ(east.azimuth(), M_PI / 2);
    EXPECT_DOUBLE_EQ(east.elevation(), 0.0);
}

FrameTransformation make(const Vec3& p, const Vec3& r, bool valid)
{
    FrameTransformation t;
    t.p           = p;
    t.q           = SO3<double>(r);
    // Six distinct nonzero values, so that the tests can tell a copied uncertainty from a cleared
    // one.
    t.uncertainty = {1.0, 2.0, 3.0, 4.0, 5.0, 6.0};
    t.valid       = valid;
    return t;
}

Eigen::Isometry3d eigen(const FrameTransformation& t)
{
    Eigen::Isometry3d e = Eigen::Isometry3d::Identity();
    // This Eigen constructor takes w first, although coeffs() stores w last.
    e.linear()          = Eigen::Quaterniond(t.q.w, t.q.x, t.q.y, t.q.z).toRotationMatrix();
    e.translation()     = Eigen::Vector3d(t.p[0], t.p[1], t.p[2]);
    return e;
}

TEST(NavigationTypes, FrameTransformationCompositionAgainstEigen)
{
    const FrameTransformation a = make({1.0, -2.0, 3.0}, {0.3, -0.2, 0.9}, true);
    const FrameTransformation b = make({-0.5, 4.0, 0.25}, {-1.1, 0.4, 0.2}, true);
    const Vec3                v{0.7, -1.3, 2.1};

    // The product applies b first and then a, the same order as the isometry product below.
    const FrameTransformation ab = a * b;
    const Eigen::Isometry3d   e  = eigen(a) * eigen(b);
    const Eigen::Vector3d     ev = e * Eigen::Vector3d(v[0], v[1], v[2]);
    const Vec3                av = ab.apply(v);
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(av[i], ev[i], 1e-14);
    EXPECT_TRUE(ab.valid);
    // The product takes the left operand's uncertainty over unchanged; b's share is not combined
    // into it.
    EXPECT_EQ(ab.uncertainty, a.uncertainty);
    const Vec3 back = ab.apply_inverse(av);
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(back[i], v[i], 1e-14);
    // Rotation forms of apply and apply_inverse.
    const SO3<double> r = a.apply_inverse(a.apply(b.q));
    EXPECT_NEAR(r.w, b.q.w, 1e-15);
    EXPECT_NEAR(r.z, b.q.z, 1e-15);

    // a^-1 o (a o b) = b; a^-1 o a = identity.
    const FrameTransformation ib = a.inverse_product(ab);
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(ib.p[i], b.p[i], 1e-14);
    EXPECT_NEAR(ib.q.w, b.q.w, 1e-15);
    const FrameTransformation self = a.inverse_product(a);
    EXPECT_NEAR(norm(self.p), 0.0, 1e-15);
    EXPECT_NEAR(self.q.vector_norm, 0.0, 1e-15);
    // Unlike the product, inverse_product leaves the uncertainty at zero instead of copying an
    // operand's.
    EXPECT_EQ(self.uncertainty, (vec<double, 6u>()));

    // Invalid operands: the other one is returned bit for bit.
    const FrameTransformation bad = make({9.0, 9.0, 9.0}, {0.5, 0.5, 0.5}, false);
    const FrameTransformation r1  = bad * b;
    const FrameTransformation r2  = a * bad;
    const FrameTransformation r3  = bad * bad;
    // memcmp is stricter than ==, which would accept 0.0 for -0.0; a result rebuilt through a
    // multiplication or a normalisation could differ in the last bits.
    EXPECT_EQ(std::memcmp(&r1.p, &b.p, sizeof b.p), 0);
    EXPECT_EQ(std::memcmp(&r1.q, &b.q, sizeof b.q), 0);
    EXPECT_TRUE(r1.valid);
    EXPECT_EQ(std::memcmp(&r2.q, &a.q, sizeof a.q), 0);
    EXPECT_EQ(r2.p, a.p);
    // With no valid operand to hand back, the result is the invalid identity: zero translation, w
    // = 1 and zero uncertainty, with nothing left of the 9.0 values.
    EXPECT_FALSE(r3.valid);
    EXPECT_EQ(r3.p, Vec3());
    EXPECT_EQ(r3.q.w, 1.0);
    EXPECT_EQ(r3.uncertainty, (vec<double, 6u>()));
    // There is no fallback to the other operand here: an invalid argument makes the result
    // invalid.
    EXPECT_FALSE(a.inverse_product(bad).valid);
}

norv::commands_aiding::FrameConfig frame_config(Format format, float r0, float r1, float r2, float r3)
{
    norv::commands_aiding::FrameConfig f{};
    f.frame_id         = 3;
    f.format           = format;
    f.tracking_enabled = true;
    f.translation      = {0.5f, -0.25f, 1.5f};
    // EULER takes roll, pitch, yaw and ignores r3. Any other format, unknown ones included, fills
    // the quaternion as w, x, y, z.
    if (format == Format::EULER)
        f.rotation.euler = {r0, r1, r2};
    else
        f.rotation.quaternion = {r0, r1, r2, r3};
    return f;
}

TEST(NavigationTypes, SourceConfigInBothRotationFormats)
{
    // Euler angles: R = Rz(yaw) Ry(pitch) Rx(roll), built in single precision.
    const SourceConfig euler(frame_config(Format::EULER, 0.1f, -0.4f, 2.0f, 0.0f));
    EXPECT_EQ(euler.frame_id, 3);
    EXPECT_EQ(euler.format, 1);
    EXPECT_EQ(euler.rotation[3], 0.0f);
    const FrameTransformation te = euler.transform();
    ASSERT_TRUE(te.valid);
    const Eigen::Quaterniond ee(Eigen::AngleAxisd(2.0f, Eigen::Vector3d::UnitZ())
                                * Eigen::AngleAxisd(-0.4f, Eigen::Vector3d::UnitY())
                                * Eigen::AngleAxisd(0.1f, Eigen::Vector3d::UnitX()));
    // The angles pass through single precision, so agreement ends near 1e-7; the translation can
    // be compared exactly because 0.5, -0.25 and 1.5 have exact float values.
    EXPECT_NEAR(te.q.w, ee.w(), 1e-6);
    EXPECT_NEAR(te.q.x, ee.x(), 1e-6);
    EXPECT_NEAR(te.q.y, ee.y(), 1e-6);
    EXPECT_NEAR(te.q.z, ee.z(), 1e-6);
    EXPECT_EQ(te.p, (Vec3{0.5, -0.25, 1.5}));

    // Yaw of 90 deg maps the source x axis to the vehicle y axis.
    const FrameTransformation yaw = SourceConfig(frame_config(Format::EULER, 0, 0, float(M_PI / 2), 0)).transform();
    const Vec3                x   = yaw.q.transform(Vec3{1.0, 0.0, 0.0});
    EXPECT_NEAR(x[0], 0.0, 1e-7);
    EXPECT_NEAR(x[1], 1.0, 1e-7);

    // Quaternion: the stored rotation, normalised (not the identity).
    const SourceConfig quat_cfg(frame_config(Format::QUATERNION, -2.0f, 0.5f, 1.0f, -0.25f));
    EXPECT_EQ(quat_cfg.format, 2);
    const FrameTransformation tq = quat_cfg.transform();
    ASSERT_TRUE(tq.valid);
    Eigen::Quaterniond eq = Eigen::Quaterniond(-2.0, 0.5, 1.0, -0.25).normalized();
    eq.coeffs()           = -eq.coeffs();  // same rotation, w >= 0
    // The four inputs are exact as floats, so 1e-15 holds only if the normalisation runs in
    // double. The norm is sqrt(5.3125), about 2.305, which takes w from -2 to about 0.868 after
    // the sign change.
    EXPECT_NEAR(tq.q.w, eq.w(), 1e-15);
    EXPECT_NEAR(tq.q.x, eq.x(), 1e-15);
    EXPECT_NEAR(tq.q.y, eq.y(), 1e-15);
    EXPECT_NEAR(tq.q.z, eq.z(), 1e-15);
    const Eigen::Vector3d ev = eq * Eigen::Vector3d(1, 2, 3);
    const Vec3            v  = tq.apply(Vec3{1.0, 2.0, 3.0});
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(v[i], ev[i] + tq.p[i], 1e-14);

    // set_transform writes float values in (w, x, y, z) order, format kept.
    SourceConfig written = quat_cfg;
    FrameTransformation t = make({1.0, 2.0, 3.0}, {0.2, 0.0, 0.0}, true);
    written.set_transform(t);
    EXPECT_EQ(written.rotation[0], static_cast<float>(t.q.w));
    EXPECT_EQ(written.rotation[1], static_cast<float>(t.q.x));
    EXPECT_EQ(written.translation, (vec<float, 3u>{1.0f, 2.0f, 3.0f}));
    // The format has to stay 2, since it decides how transform reads the four numbers just
    // written.
    EXPECT_EQ(written.format, 2);
    EXPECT_NEAR(written.transform().q.x, t.q.x, 1e-7);

    // Invalid: a zero quaternion, non-finite numbers, unknown formats.
    const float nan = std::nanf("");
    EXPECT_FALSE(SourceConfig(frame_config(Format::QUATERNION, 0, 0, 0, 0)).transform().valid);
    EXPECT_FALSE(SourceConfig(frame_config(Format::QUATERNION, nan, 0, 0, 1)).transform().valid);
    EXPECT_FALSE(SourceConfig(frame_config(Format::EULER, 0, nan, 0, 0)).transform().valid);
    // These are the neighbours of the two known formats, 1 and 2. The inputs 1 to 4 are nonzero,
    // so the zero rotation checked below shows that the constructor did not store them.
    for (uint8_t format : {0, 3}) {
        const SourceConfig        other(frame_config(static_cast<Format>(format), 1, 2, 3, 4));
        const FrameTransformation r = other.transform();
        EXPECT_FALSE(r.valid);
        EXPECT_EQ(r.q.w, 1.0);
        EXPECT_EQ(r.p, Vec3());
        EXPECT_EQ(other.rotation, (vec<float, 4u>()));
    }
}

TEST(NavigationTypes, ScaledEstimateKeepsSigmaAndFlag)
{
    VectorEstimate<double, 3> e;
    e.value = {1.0, -2.0, 4.0};
    e.sigma = {0.1, 0.2, 0.3};
    e.valid = true;
    // Only the value is scaled: -2 becomes -5, while a sigma of 0.2 stays 0.2.
    const auto r = 2.5 * e;
    EXPECT_EQ(r.value, (Vec3{2.5, -5.0, 10.0}));
    EXPECT_EQ(r.sigma, e.sigma);
    EXPECT_TRUE(r.valid);
}

}  // namespace
