/*
 * Converts positions between geodetic and ECEF form and derives the local frame, radii, gravity,
 * pressure height, tilt and course from simple inputs. Both position conversions and ecef2ned
 * build their rotation from the same matrix helper, so sigmas and attitudes share one axis
 * convention. Failure is reported through a valid flag where the result has one, and through a
 * fallback number in the gravity and pressure functions. Angles are in radians.
 */
#include "simulations/navmath/earth_model.h"

#include <cmath>

namespace Navigation {

namespace {

constexpr double kA       = 6378137.0;
constexpr double kB       = 6356752.3142;
// (kA * kB) squared, the numerator of north_radius.
constexpr double kAB2     = 1.6438351648619225e27;
constexpr double kA2      = 40680631590769.0;
constexpr double kInvA2   = 2.458172257647332e-14;
constexpr double kSeaLevelPressure = 1013.25;
constexpr double kScaleHeight      = 8431.0;

// At lat 0, lon 0 the rows reduce to north = +Z, east = +Y, down = -X.
Mat3 ecef_to_ned_matrix(double lat, double lon)
{
    const double sp = std::sin(lat), cp = std::cos(lat), sl = std::sin(lon), cl = std::cos(lon);
    // Rows north, east, down in ECEF; stored column-major.
    return {-sp * cl, -sl, -cp * cl, -sp * sl, cl, -cp * sl, cp, 0.0, -sp};
}

Attitude invalid_attitude()
{
    return Attitude();
}

}  // namespace

Attitude ecef2ned(const Llh& llh)
{
    if (!llh.valid)
        return invalid_attitude();
    Attitude a;
    a.q     = SO3<double>(ecef_to_ned_matrix(llh.lat, llh.lon));
    // A position flagged valid can still hold a NaN angle, which would surface here in the
    // quaternion.
    a.valid = all_finite(vec<double, 4u>{a.q.x, a.q.y, a.q.z, a.q.w});
    if (!a.valid)
        return invalid_attitude();
    return a;
}

Attitude ecef2ned(const VectorEstimate<double, 3>& ecef)
{
    return ecef2ned(ecef2llh(ecef));
}

VectorEstimate<double, 3> llh2ecef(const Llh& llh)
{
    constexpr double e2 = 0.00669437999014, one_minus_e2 = 0.99330562000986;
    const double     sp = std::sin(llh.lat), cp = std::cos(llh.lat);
    // Radius of curvature in the east-west plane: kA at the equator, about 6399594 m at the poles.
    const double     N = kA / std::sqrt(1 - e2 * sp * sp);
    VectorEstimate<double, 3> out;
    out.value = {(N + llh.height) * cp * std::cos(llh.lon), (N + llh.height) * cp * std::sin(llh.lon),
                 (N * one_minus_e2 + llh.height) * sp};
    // The NED sigma is rotated as a plain vector; ecef2llh applies the forward rotation.
    out.sigma = SO3<double>(ecef_to_ned_matrix(llh.lat, llh.lon)).inverse_transform(llh.sigma);
    // Value and sigma are filled in even for invalid input, so callers must check valid.
    out.valid = llh.valid && all_finite(out.value);
    return out;
}

Llh ecef2llh(const VectorEstimate<double, 3>& ecef)
{
    constexpr double e2 = 0.006694379990141, one_minus_e2 = 0.993305620009859, half_e2 = 0.0033471899950705;
    constexpr double e4 = 4.4814723452400215e-05, half_e4 = 2.2407361726200108e-05,
                     quarter_e4 = 1.1203680863100054e-05;
    Llh out;
    if (!ecef.valid || !all_finite(ecef.value))
        return out;
    const double X = ecef.value[0], Y = ecef.value[1], Z = ecef.value[2];
    const double rho2 = X * X + Y * Y;
    const double p    = rho2 * kInvA2;
    const double q    = one_minus_e2 * Z * Z * kInvA2;
    const double r    = (p + q - e4) / 6;
    const double l    = p * q * quarter_e4;
    const double m    = 2 * r * r * r + l;
    // This also keeps t above zero for the division by t below. In the equatorial plane the cut
    // lies about 84 km from the centre.
    if (m < 2e-14) {
        // Near the earth's centre the closed form has no answer.
        out.height = -kA;
        return out;
    }
    const double t = std::cbrt((2 * std::sqrt(m * l) + l + m) / 2);
    const double F = -(half_e4 + p + q) / 2;
    const double A = F / 3 - t - r * r / t;
    const double D = (quarter_e4 - p - q) * quarter_e4;
    double       G = std::sqrt(std::sqrt(A * A - D) - (F + A) / 2);
    const double c = std::sqrt(std::fabs(A - F) / 2);
    // The root depends on which side dominates. For X = kA, Y = Z = 0: p = 1, q = 0, G = 1 -
    // 0.003347, so k1 = 1 and the height is 0.
    G              = p > q ? G - c : G + c;
    const double H = (p - q) * e2;
    // One Newton step on G^4 + 2FG^2 + HG + D = 0 removes rounding error left by the nested roots.
    G -= (G * G * G * G + 2 * F * G * G + H * G + D) / (4 * G * G * G + 4 * F * G + H);
    const double k1  = G + half_e2;
    const double k2  = G - half_e2;
    const double rho = std::sqrt(rho2);
    out.lon          = std::atan2(Y, X);
    // atan2 also covers the poles, where rho is 0 and the latitude becomes +-90 deg.
    out.lat          = std::atan2(Z * k1, rho * k2);
    const double hr  = (1 - 1 / k1) * rho;
    const double hz  = (1 - one_minus_e2 / k2) * Z;
    out.height       = std::sqrt(hr * hr + hz * hz);
    // The square root loses the sign; k1 below 1 means the point is under the ellipsoid.
    if (k1 < 1)
        out.height = -out.height;
    out.sigma = SO3<double>(ecef_to_ned_matrix(out.lat, out.lon)).transform(ecef.sigma);
    out.valid = std::isfinite(out.lat) && std::isfinite(out.lon) && std::isfinite(out.height);
    if (!out.valid)
        return Llh();
    return out;
}

// Meridian radius at the ellipsoid surface, height not added: about 6335439 m at the equator,
// 6399594 m at the poles.
double north_radius(const Llh& llh)
{
    const double c = std::cos(llh.lat), s = std::sin(llh.lat);
    return kAB2 / std::pow(kA2 * c * c + kB * kB * s * s, 1.5);
}

// Equals kA at the equator and meets north_radius at the poles.
double east_radius(const Llh& llh)
{
    const double c = std::cos(llh.lat), s = std::sin(llh.lat);
    return kA2 / std::sqrt(kA2 * c * c + kB * kB * s * s);
}

double wgs84_normal_gravity(const Llh& llh)
{
    if (!llh.valid)
        return 9.80665;
    const double s  = std::sin(llh.lat) * std::sin(llh.lat);
    const double h  = llh.height;
    // Gravity on the ellipsoid, from 9.7803 at the equator to about 9.8322 at the poles; the
    // return line scales it with a second-order series in height.
    const double g0 = 9.7803253359 * (1 + 0.0019318526 * s) / std::sqrt(1 - 0.00669438 * s);
    return g0 * (1 - (3.15704e-7 - 2.10269e-9 * s) * h + 7.37452e-14 * h * h);
}

double pressure_from_height(double h, double bias, double offset, double* d_height, double* d_bias,
                            double* d_offset)
{
    const double H = kScaleHeight + offset;
    // Written as a negation so that NaN is caught too; the derivative outputs stay unwritten on
    // this path.
    if (!(H > 0))
        return 0;
    const double P0 = kSeaLevelPressure + bias;
    // With zero bias and offset, h = 8431 gives 1013.25 / e, about 372.75 hPa.
    const double E  = std::exp(-h / H);
    if (d_height)
        *d_height = -P0 * E / H;
    if (d_bias)
        *d_bias = E;
    if (d_offset)
        *d_offset = P0 * E * h / (H * H);
    return P0 * E;
}

double height_from_pressure(double p, double bias, double offset, double* d_pressure, double* d_bias,
                            double* d_offset)
{
    const double P0 = kSeaLevelPressure + bias;
    if (!(p > 0) || !(P0 > 0))
        return 0;
    const double H   = kScaleHeight + offset;
    // Negative when p is below P0, which makes the height positive; 372.75 hPa gives -1 and so
    // about 8431 m.
    const double lnr = std::log(p / P0);
    if (d_pressure)
        *d_pressure = -H / p;
    if (d_bias)
        *d_bias = H / P0;
    if (d_offset)
        *d_offset = -lnr;
    return -H * lnr;
}

Attitude compute_pitch_and_roll_from_accelerometers(const VectorEstimate<double, 3>& accel)
{
    const double n = norm(accel.value);
    // Rejects NaN as well as a near-zero norm, which has no direction.
    if (!accel.valid || !(n >= 0x1p-52) || !std::isfinite(n))
        return invalid_attitude();
    // At rest the specific force points up, so its negative is down in body axes.
    const Vec3   d   = -accel.value / n;
    const double eyz = d[1] * d[1] + d[2] * d[2];
    Attitude     a;
    // eyz is the squared sine of the angle between down and the body x axis; below about 0.06 deg
    // the division by e is ill-conditioned.
    if (eyz > 1e-6) {
        const double e = std::sqrt(eyz);
        // Down crossed with body x, normalised: no x component means zero yaw. A level body has d
        // = (0, 0, 1), giving east = (0, 1, 0) and the identity attitude.
        const Vec3   east{0.0, d[2] / e, -d[1] / e};
        const Vec3   north = cross(east, d);
        // Rows north, east, down, stored column-major.
        a.q = SO3<double>(Mat3{north[0], east[0], d[0], north[1], east[1], d[1], north[2], east[2], d[2]});
    } else {
        // Gravity along the body x axis: pitch +-90 deg, roll 0 (roll and yaw
        // are one angle there).
        a.q = SO3<double>(0.0, d[0] < 0 ? M_PI / 2 : -M_PI / 2, 0.0);
    }
    a.valid = true;
    return a;
}

ScalarEstimate course_over_ground(const VectorEstimate<double, 3>& v, double threshold)
{
    ScalarEstimate out;
    // The threshold is compared with squared horizontal speed, so 0.25 stands for 0.5 in velocity
    // units. NaN fails the test and leaves the estimate invalid with value 0.
    if (v.valid && v.value[0] * v.value[0] + v.value[1] * v.value[1] > std::fabs(threshold)) {
        out.value = std::atan2(v.value[1], v.value[0]);
        out.sigma = 0.05;
        out.valid = true;
    }
    double c = std::fmod(out.value, 2 * M_PI);
    if (c < -M_PI)
        c += 2 * M_PI;
    else if (c > M_PI)
        c -= 2 * M_PI;
    out.value = c;
    return out;
}

}  // namespace Navigation
