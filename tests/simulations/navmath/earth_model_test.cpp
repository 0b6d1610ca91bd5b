// Earth model against GeographicLib's CartConvert, normal gravity, the
// barometric model, levelling and course over ground.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "peer.h"
#include "simulations/navmath/earth_model.h"

namespace {

using namespace Navigation;

// Llh takes latitude and longitude in degrees in its constructor, but its lat and lon members read
// back in radians. Peer output, which is in degrees, has to be scaled by this before it is
// compared with them.
constexpr double kDeg = M_PI / 180;

// Runs the CartConvert binary with the given options, hands it the input text and returns the
// numbers it prints as one flat list, three per input line. A failed run does not stop the test
// here, so callers have to check the size of the result before they index it.
std::vector<double> cart_convert(const std::string& args, const std::string& input)
{
    bool                      ok = false;
    const std::vector<double> v =
        navmath_test::numbers(navmath_test::run_peer(std::string(TL_CARTCONVERT_PATH) + " " + args, input, ok));
    // A fatal ASSERT needs a function returning void, so this one records the failure and goes on.
    EXPECT_TRUE(ok);
    return v;
}

// Builds a valid estimate from three plain numbers. The velocity and accelerometer tests below use
// it too, so the values need not be an ECEF position.
VectorEstimate<double, 3> ecef(double x, double y, double z)
{
    VectorEstimate<double, 3> e;
    e.value = {x, y, z};
    e.valid = true;
    return e;
}

// Latitude, longitude (deg), height (m): around the ellipsoid, 10 km above
// and below it, and at 400 km.
const double kPositions[][3] = {
    {45, 10, 100},      {89.9, 20, 1000},  {-33, 151, 50},    {0, 0, 0},          {80, 0, 400000},
    {12.5, -70, -100},  {-60, -120, 10000}, {30, 100, -10000}, {-89.99, 45, 400000}, {0.001, 179.999, 10000},
};

// Checks both directions against the peer. Its forward output is compared with llh2ecef, then
// serves as the common input of the peer's reverse run and of ecef2llh, so an error in llh2ecef
// cannot leak into the second comparison.
TEST(EarthModel, GeodeticAndEcefAgainstCartConvert)
{
    std::string input;
    // std::to_string writes six decimals, enough to carry every position in the table unchanged:
    // 179.999 becomes 179.999000. A position with more decimals would be rounded for the peer but
    // not for llh2ecef.
    for (const auto& p : kPositions)
        input += std::to_string(p[0]) + " " + std::to_string(p[1]) + " " + std::to_string(p[2]) + "\n";
    const std::vector<double> forward = cart_convert("-p 9", input);
    // Fatal, because the loops below read up to index 3 * i + 2.
    ASSERT_EQ(forward.size(), 3 * std::size(kPositions));

    std::string reverse_input;
    for (size_t i = 0; i < std::size(kPositions); ++i) {
        const auto& p = kPositions[i];
        SCOPED_TRACE(testing::Message() << p[0] << " " << p[1] << " " << p[2]);
        const VectorEstimate<double, 3> x = llh2ecef(Llh(p[0], p[1], p[2], 0, 0, 0, true));
        EXPECT_TRUE(x.valid);
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(x.value[k], forward[3 * i + k], 1e-8);
        char line[128];
        // Nine decimals are needed here. With the six of std::to_string the peer would start up to
        // 0.5 micrometres away from the point given to ecef2llh, far beyond the 1e-8 m allowed for
        // the height.
        std::snprintf(line, sizeof line, "%.9f %.9f %.9f\n", forward[3 * i], forward[3 * i + 1], forward[3 * i + 2]);
        reverse_input += line;
    }
    const std::vector<double> reverse = cart_convert("-r -p 9", reverse_input);
    ASSERT_EQ(reverse.size(), 3 * std::size(kPositions));
    for (size_t i = 0; i < std::size(kPositions); ++i) {
        SCOPED_TRACE(reverse_input.substr(0, 0) + std::to_string(i));
        const Llh l = ecef2llh(ecef(forward[3 * i], forward[3 * i + 1], forward[3 * i + 2]));
        EXPECT_TRUE(l.valid);
        EXPECT_NEAR(l.lat, reverse[3 * i] * kDeg, 1e-12);
        EXPECT_NEAR(l.lon, reverse[3 * i + 1] * kDeg, 1e-12);
        EXPECT_NEAR(l.height, reverse[3 * i + 2], 1e-8);
    }
}

TEST(EarthModel, RoundTripsAndTheEarthCentre)
{
    for (const auto& p : kPositions) {
        SCOPED_TRACE(testing::Message() << p[0] << " " << p[1] << " " << p[2]);
        const Llh in(p[0], p[1], p[2], 1.0, 2.0, 3.0, true);
        const Llh out = ecef2llh(llh2ecef(in));
        // The forward and inverse conversions carry e^2 to different digits
        // (1e-15 apart): a few nanometres.
        EXPECT_NEAR(out.height, in.height, 5e-9);
        EXPECT_NEAR(out.lat, in.lat, 1e-12);
        // Longitudes of +180 and -180 degrees are the same meridian. The remainder turns a
        // difference of a whole turn into 0, which matters for positions such as 179.999.
        EXPECT_NEAR(std::remainder(out.lon - in.lon, 2 * M_PI), 0.0, 1e-12);
        // Standard deviations go to ECEF and back unchanged.
        for (int k = 0; k < 3; ++k)
            EXPECT_NEAR(out.sigma[k], in.sigma[k], 1e-12);
    }
    const Llh centre = ecef2llh(ecef(0, 0, 0));
    EXPECT_FALSE(centre.valid);
    // The centre is flagged invalid but still carries numbers: latitude 0 and a height of minus
    // the equatorial radius. Bad input, below, gives a height of 0 instead.
    EXPECT_EQ(centre.height, -6378137.0);
    EXPECT_EQ(centre.lat, 0.0);
    // Invalid or non-finite input: all zeros and invalid.
    VectorEstimate<double, 3> invalid = ecef(6378137, 0, 0);
    // The coordinates describe a proper point on the equator, so the flag alone has to cause the
    // rejection.
    invalid.valid                     = false;
    EXPECT_FALSE(ecef2llh(invalid).valid);
    EXPECT_FALSE(ecef2llh(ecef(std::nan(""), 0, 0)).valid);
    EXPECT_EQ(ecef2llh(ecef(INFINITY, 0, 0)).height, 0.0);
    // llh2ecef computes for an invalid position but keeps the flag.
    EXPECT_FALSE(llh2ecef(Llh(45, 10, 0, 0, 0, 0, false)).valid);
}

TEST(EarthModel, EcefToNedAgainstCartConvertLocalFrame)
{
    // The same origin is written out again in the -l option of the peer call below; change both
    // together.
    const Llh origin(47.3, 8.5, 420.0, 0, 0, 0, true);
    // The third point lies straight above the origin, 10420 - 420 = 10000 m up, so its north and
    // east parts are 0 and its down part is -10000.
    const double points[][3] = {{47.31, 8.52, 600.0}, {47.2, 8.4, 100.0}, {47.3, 8.5, 10420.0}, {47.35, 8.45, -50.0}};
    std::string  input;
    for (const auto& p : points)
        input += std::to_string(p[0]) + " " + std::to_string(p[1]) + " " + std::to_string(p[2]) + "\n";
    // Local east, north, up at the origin.
    const std::vector<double> enu = cart_convert("-l 47.3 8.5 420 -p 9", input);
    ASSERT_EQ(enu.size(), 3 * std::size(points));
    const Attitude ned = ecef2ned(origin);
    ASSERT_TRUE(ned.valid);
    const Vec3 o = llh2ecef(origin).value;
    for (size_t i = 0; i < std::size(points); ++i) {
        const auto& p = points[i];
        // The quaternion rotates but does not shift, so the origin is subtracted in ECEF first.
        const Vec3  d = ned.q.transform(llh2ecef(Llh(p[0], p[1], p[2], 0, 0, 0, true)).value - o);
        // The peer prints east, north, up: north is its second number, east its first, and down is
        // its third with the sign changed.
        EXPECT_NEAR(d[0], enu[3 * i + 1], 1e-8);
        EXPECT_NEAR(d[1], enu[3 * i], 1e-8);
        EXPECT_NEAR(d[2], -enu[3 * i + 2], 1e-8);
    }
    // The ECEF form goes through ecef2llh.
    const Attitude from_ecef = ecef2ned(llh2ecef(origin));
    // Comparing components is stricter than comparing rotations: q and -q turn vectors alike, but
    // would fail here.
    EXPECT_NEAR(from_ecef.q.w, ned.q.w, 1e-15);
    EXPECT_NEAR(from_ecef.q.z, ned.q.z, 1e-15);

    // At (0, 0): ECEF x is up, ECEF z is north.
    const Attitude zero = ecef2ned(Llh(0, 0, 0, 0, 0, 0, true));
    const Vec3     x    = zero.q.transform(Vec3{1.0, 0.0, 0.0});
    const Vec3     z    = zero.q.transform(Vec3{0.0, 0.0, 1.0});
    EXPECT_NEAR(x[2], -1.0, 1e-15);
    EXPECT_NEAR(z[0], 1.0, 1e-15);
    const Attitude none = ecef2ned(Llh(0, 0, 0, 0, 0, 0, false));
    EXPECT_FALSE(none.valid);
    // An invalid position gives the identity rotation, so a caller that ignores the flag still
    // gets a unit quaternion.
    EXPECT_EQ(none.q.w, 1.0);
}

TEST(EarthModel, RadiiAndNormalGravity)
{
    EXPECT_NEAR(wgs84_normal_gravity(Llh(0, 0, 0, 0, 0, 0, true)), 9.7803253359, 1e-9);
    EXPECT_NEAR(wgs84_normal_gravity(Llh(90, 0, 0, 0, 0, 0, true)), 9.8321849378, 1e-9);
    // Without a valid position the result is the standard gravity constant, hence the exact
    // comparison.
    EXPECT_EQ(wgs84_normal_gravity(Llh(0, 0, 0, 0, 0, 0, false)), 9.80665);
    // About 3.086e-6 m/s^2 less per metre of height.
    const double g0 = wgs84_normal_gravity(Llh(45, 0, 0, 0, 0, 0, true));
    EXPECT_NEAR(g0 - wgs84_normal_gravity(Llh(45, 0, 1000, 0, 0, 0, true)), 3.086e-3, 1e-5);
    // Radii of curvature at the equator and the pole.
    EXPECT_NEAR(east_radius(Llh(0, 0, 0, 0, 0, 0, true)), 6378137.0, 1e-6);
    // Along the meridian the radius at the equator is b^2 / a, about 6335439 m, some 42.7 km less
    // than the radius to the east.
    EXPECT_NEAR(north_radius(Llh(0, 0, 0, 0, 0, 0, true)), 6356752.3142 * 6356752.3142 / 6378137.0, 1e-4);
    // At the pole every direction runs along a meridian, so the two radii have to agree.
    EXPECT_NEAR(north_radius(Llh(90, 0, 0, 0, 0, 0, true)), east_radius(Llh(90, 0, 0, 0, 0, 0, true)), 1e-4);
}

// Checks pressure and height as inverse functions, and their derivatives against closed forms or
// central differences. The derivative pointers may be null.
TEST(EarthModel, BarometricModelAndDerivatives)
{
    EXPECT_EQ(pressure_from_height(0, 0, 0, nullptr, nullptr, nullptr), 1013.25);
    const struct
    {
        double h, bias, offset;
    } cases[] = {{0, 0, 0}, {1500, 2.5, 0}, {-300, -4, 120}, {8000, 0, -500}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.h);
        double       dh, db, doff;
        const double p = pressure_from_height(c.h, c.bias, c.offset, &dh, &db, &doff);
        // The offset adds to the scale height and the bias to the reference pressure. The second
        // case gives H = 8431 and P0 = 1015.75, so p is about 850.2 at 1500 m.
        const double H = 8431 + c.offset, P0 = 1013.25 + c.bias;
        EXPECT_NEAR(p, P0 * std::exp(-c.h / H), 1e-12);
        // A much smaller step would drown the difference in rounding: doubles near 1013 are
        // 1.1e-13 apart, which divided by 2e-4 is already 6e-10 against a tolerance of 1e-8.
        const double e = 1e-4;
        EXPECT_NEAR(dh, (pressure_from_height(c.h + e, c.bias, c.offset, nullptr, nullptr, nullptr)
                         - pressure_from_height(c.h - e, c.bias, c.offset, nullptr, nullptr, nullptr)) / (2 * e), 1e-8);
        EXPECT_NEAR(db, (pressure_from_height(c.h, c.bias + e, c.offset, nullptr, nullptr, nullptr)
                         - pressure_from_height(c.h, c.bias - e, c.offset, nullptr, nullptr, nullptr)) / (2 * e), 1e-8);
        EXPECT_NEAR(doff, (pressure_from_height(c.h, c.bias, c.offset + e, nullptr, nullptr, nullptr)
                           - pressure_from_height(c.h, c.bias, c.offset - e, nullptr, nullptr, nullptr)) / (2 * e), 1e-8);

        double       dp, dhb, dho;
        const double h = height_from_pressure(p, c.bias, c.offset, &dp, &dhb, &dho);
        EXPECT_NEAR(h, c.h, 1e-9);
        EXPECT_NEAR(dp, -H / p, 1e-12);
        EXPECT_NEAR(dp * dh, 1.0, 1e-12);  // inverse functions
        // This equals h / H, for example 1500 / 8431, about 0.178.
        EXPECT_NEAR(dho, -std::log(p / P0), 1e-12);
        EXPECT_NEAR(dhb, (height_from_pressure(p, c.bias + e, c.offset, nullptr, nullptr, nullptr)
                          - height_from_pressure(p, c.bias - e, c.offset, nullptr, nullptr, nullptr)) / (2 * e), 1e-6);
    }
    // Non-positive scale height, pressure or reference pressure: 0, outputs untouched.
    double untouched = 42;
    // An offset of -8431 brings the scale height to exactly 0, the edge of the rejected range.
    EXPECT_EQ(pressure_from_height(0, 0, -8431, &untouched, &untouched, &untouched), 0.0);
    EXPECT_EQ(height_from_pressure(0, 0, 0, &untouched, &untouched, &untouched), 0.0);
    EXPECT_EQ(height_from_pressure(-1, 0, 0, &untouched, &untouched, &untouched), 0.0);
    // Here the pressure is fine, but the bias cancels the reference pressure of 1013.25.
    EXPECT_EQ(height_from_pressure(900, -1013.25, 0, &untouched, &untouched, &untouched), 0.0);
    // All four calls share this variable, so one check at the end catches a write by any of them.
    EXPECT_EQ(untouched, 42.0);
}

VectorEstimate<double, 3> accel(double x, double y, double z, bool valid = true)
{
    VectorEstimate<double, 3> a = ecef(x, y, z);
    a.valid                     = valid;
    return a;
}

// Returns the largest deviation of an entry of M^T M from the identity. Indices 0, 4 and 8 are the
// diagonal, whether the storage is by rows or by columns.
double orthonormality_error(const Mat3& m)
{
    const Mat3 p = transpose(m) * m;
    double     e = 0;
    for (int k = 0; k < 9; ++k)
        e = std::max(e, std::fabs(p[k] - (k % 4 == 0 ? 1.0 : 0.0)));
    return e;
}

TEST(EarthModel, LevellingFromAccelerometers)
{
    const struct
    {
        // A level sensor at rest reads (0, 0, -9.81), so down is the negated reading. Roll is
        // atan2(-ay, -az) and pitch is asin(ax / |a|): the fourth case, (-4, 3, 8), is upside down
        // with a roll of about -2.78 rad.
        double ax, ay, az;
        double roll, pitch;
    } cases[] = {
        {0, 0, -9.81, 0, 0},
        {0, -9.81, 0, M_PI / 2, 0},
        {1.2, -0.7, -9.7, std::atan2(0.7, 9.7), std::asin(1.2 / std::sqrt(1.44 + 0.49 + 94.09))},
        {-4, 3, 8, std::atan2(-3, -8), std::asin(-4 / std::sqrt(89.0))},
        // Gravity along the body x axis: pitch -+90 deg, roll 0, orthonormal.
        {9.81, 0, 0, 0, M_PI / 2},
        {-9.81, 0, 0, 0, -M_PI / 2},
        {9.81, 1e-4, -2e-4, 0, M_PI / 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.ax << " " << c.ay << " " << c.az);
        const Attitude a = compute_pitch_and_roll_from_accelerometers(accel(c.ax, c.ay, c.az));
        ASSERT_TRUE(a.valid);
        EXPECT_LT(orthonormality_error(a.q.matrix()), 1e-15);
        EXPECT_NEAR(std::hypot(a.q.w, a.q.vector_norm), 1.0, 1e-15);
        const Vec3 e = a.q.euler();
        // The last case is 2.3e-5 rad away from vertical, and atan2 would give it a roll of about
        // -0.46. It has to read back as roll 0 and pitch 90 degrees: so close to vertical, roll
        // and heading turn about nearly the same axis.
        EXPECT_NEAR(e[0], c.roll, 1e-12);
        EXPECT_NEAR(e[1], c.pitch, 1e-7);
        // Gravity says nothing about heading, so it is left at 0.
        EXPECT_NEAR(e[2], 0.0, 1e-12);
        // The attitude maps the measured down direction to NED down.
        const Vec3 down = a.q.transform(Vec3{-c.ax, -c.ay, -c.az} / std::sqrt(c.ax * c.ax + c.ay * c.ay + c.az * c.az));
        EXPECT_NEAR(down[2], 1.0, 1e-7);
    }
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // The last entry is not zero, but its square, 1e-600, underflows to 0 in a double, so a length
    // computed from squares vanishes.
    for (const auto& bad : {accel(0, 0, 0), accel(0, 0, -9.81, false), accel(nan, 0, -9.81), accel(0, INFINITY, 0),
                            accel(1e-300, 0, 0)}) {
        const Attitude a = compute_pitch_and_roll_from_accelerometers(bad);
        EXPECT_FALSE(a.valid);
        EXPECT_EQ(a.q.w, 1.0);
    }
}

TEST(EarthModel, CourseOverGround)
{
    const struct
    {
        // The speed has to exceed the threshold: 1 against 1.0 is rejected, while a negative
        // threshold lets it pass. Rejected cases return 0 for course and sigma.
        double vn, ve, threshold;
        bool   valid;
        double course, sigma;
    } cases[] = {
        {0, -1, 0.5, true, -M_PI / 2, 0.05}, {0, -1, 1.0, false, 0, 0},       {0, -1, -0.5, true, -M_PI / 2, 0.05},
        {-3, 0, 0, true, M_PI, 0.05},        {2, 2, 1, true, M_PI / 4, 0.05}, {std::nan(""), 1, 0, false, 0, 0},
    };
    for (const auto& c : cases) {
        // The down component of 7 must not count towards the speed. If it did, the second case
        // would reach 7.07 and pass its threshold of 1.0.
        VectorEstimate<double, 3> v = ecef(c.vn, c.ve, 7);
        const ScalarEstimate      r = course_over_ground(v, c.threshold);
        EXPECT_EQ(r.valid, c.valid) << c.vn << " " << c.ve;
        EXPECT_NEAR(r.value, c.course, 1e-15);
        EXPECT_EQ(r.sigma, c.sigma);
    }
    VectorEstimate<double, 3> invalid = ecef(5, 5, 0);
    invalid.valid                     = false;
    EXPECT_FALSE(course_over_ground(invalid, 0).valid);
}

}  // namespace
