/*
 * Evaluates a spherical-harmonic model of the earth's magnetic field. update() picks a time inside
 * the validity span, converts the geodetic position to geocentric latitude and radius, and has
 * compute_legendre() refill the legendre member before the sums read it. The sums run over the
 * coefficient rows in geocentric axes, and the result is then turned into geodetic north, east and
 * down. The Legendre table is shared state of the object: it holds the values of the latest call.
 */
#include "simulations/navmath/magnetic_declination.h"

#include <array>
#include <cmath>

namespace Navigation {

namespace {

namespace WmmCoefficients {

struct Row
{
    double g, h, g_dot, h_dot;
};

// Rows must run n = 1..12 and within each n m = 0..n, because update() walks them with a plain
// counter. That gives 2 + 3 + ... + 13 = 90 rows.
constexpr Row data[] = {
#include "simulations/navmath/wmm_coefficients.inc"
};
static_assert(sizeof(data) / sizeof(data[0]) == 90, "WMM2025 has 90 rows up to degree 12");

// 1 for m = 0, sqrt(2 (n-m)! / (n+m)!) otherwise, n = 1..13.
std::array<double, MagneticDeclination::kLegendreSize> make_schmidt_norms()
{
    std::array<double, MagneticDeclination::kLegendreSize> norms{};
    for (int n = 1; n <= 13; ++n) {
        for (int m = 0; m <= n; ++m) {
            double ratio = 1;  // (n-m)! / (n+m)!
            // Dividing factor by factor avoids forming factorials up to 26!. For n = 2, m = 1 the
            // factors are 2 and 3, so the ratio is 1/6 and the norm sqrt(1/3).
            for (int k = n - m + 1; k <= n + m; ++k)
                ratio /= k;
            norms[MagneticDeclination::index(n, m)] = m == 0 ? 1.0 : std::sqrt(2 * ratio);
        }
    }
    return norms;
}

const std::array<double, MagneticDeclination::kLegendreSize> schmidt_norms = make_schmidt_norms();

}  // namespace WmmCoefficients

constexpr double kA           = 6378137.0;
constexpr double kE2          = 0.0066943799901413165;
constexpr double kOneMinusE2  = 0.9933056200098587;
// The model's own reference radius: its coefficients are stated for it.
constexpr double kReferenceRadius = 6371200.0;
constexpr double kPolarCos        = 0.01;
constexpr int64_t kEpochNs        = 1419724818LL * 1000000000LL;

Time make_time(int64_t ns)
{
    Time t;
    t.ns    = ns;
    t.valid = true;
    return t;
}

}  // namespace

MagneticDeclination::MagneticDeclination()
    : epoch(make_time(kEpochNs)),
      valid_from(make_time(kEpochNs - kModelYearNs)),
      valid_until(make_time(kEpochNs + 6 * kModelYearNs))
{
}

void MagneticDeclination::compute_legendre(double x, double y)
{
    double* P  = legendre;
    auto    at = [P](int n, int m) -> double& { return P[index(n, m)]; };
    // Column by column: the sectoral P(m, m) = -(2m - 1) y P(m-1, m-1), then
    // upwards in n. Unlike a recursion across m that divides by y, this loses
    // no digits near the poles, where P(n, m) shrinks like y^m.
    double sectoral = 1;  // P(0, 0)
    for (int m = 0; m <= 13; ++m) {
        if (m > 0) {
            sectoral *= -(2 * m - 1) * y;
            at(m, m) = sectoral;
        }
        double before = 0;         // P(n-2, m)
        double last   = sectoral;  // P(n-1, m)
        // P(0, 0) is held in sectoral alone, since index(0, 0) would be -1. With before = 0 the
        // first step of a column reduces to (2m + 1) x P(m, m).
        for (int n = m + 1; n <= 13; ++n) {
            const double next = ((2 * n - 1) * x * last - (n + m - 1) * before) / (n - m);
            at(n, m)          = next;
            before            = last;
            last              = next;
        }
    }
    // Remove the Condon-Shortley sign and normalise.
    for (int n = 1; n <= 13; ++n)
        for (int m = 0; m <= n; ++m)
            at(n, m) *= (m % 2 ? -1.0 : 1.0) * WmmCoefficients::schmidt_norms[index(n, m)];
}

void MagneticDeclination::update(const Time& t, const Llh& pos)
{
    if (!pos.valid)
        return;
    // From here on T is valid and within the span, so dyear stays between -1 and 6, and the stored
    // time may differ from the one requested.
    Time T = t.valid ? t : epoch;
    if (valid_until.ns < T.ns)
        T = valid_until;
    else if (T.ns < valid_from.ns)
        T = valid_from;
    time     = T;
    position = pos;

    const double phi    = pos.lat;
    const double h      = pos.height;
    const double sphi   = std::sin(phi);
    // N is the ellipsoid's prime vertical radius of curvature; z and rho are the distances from
    // the equatorial plane and from the axis.
    const double N      = kA / std::sqrt(1 - kE2 * sphi * sphi);
    const double z      = (kOneMinusE2 * N + h) * sphi;
    const double rho    = (N + h) * std::cos(phi);
    const double r      = std::sqrt(z * z + rho * rho);
    const double s      = z / r;
    const double psi    = std::asin(s);
    const double c      = std::sqrt(1 - s * s);
    compute_legendre(s, c);

    const double dyear = ns_to_seconds(T.ns - epoch.ns) / 31449600.0;
    // Closer than about 0.57 degrees to the axis the divisions by c are skipped, X stays zero and
    // the field is marked invalid.
    const bool   polar = c < kPolarCos;
    const double sec   = polar ? 0.0 : 1 / c;
    const double tan   = polar ? 0.0 : s / c;
    const double lambda = pos.lon;

    double X = 0, Y = 0, Z = 0;
    int    row = 0;
    const double ratio = kReferenceRadius / r;
    double       k     = ratio * ratio;  // (R/r)^(n+2) from n = 1 on
    for (int n = 1; n <= kMaxDegree; ++n) {
        k *= ratio;
        for (int m = 0; m <= n; ++m, ++row) {
            const WmmCoefficients::Row& cf = WmmCoefficients::data[row];
            const double g   = cf.g + cf.g_dot * dyear;
            const double hh  = cf.h + cf.h_dot * dyear;
            const double cml = std::cos(m * lambda);
            const double sml = std::sin(m * lambda);
            const double B   = g * cml + hh * sml;
            const double P   = legendre[index(n, m)];
            if (!polar) {
                // Derivative of P by latitude. It needs degree n + 1, which is why the table
                // reaches 13 while the model stops at 12.
                const double dP = (n + 1) * tan * P
                                  - std::sqrt(double((n + 1) * (n + 1) - m * m)) * sec * legendre[index(n + 1, m)];
                X -= k * dP * B;
            }
            double Q;
            if (!polar)
                Q = P / c;
            else
                Q = m == 1 ? std::sqrt(n * (n + 1) / 2.0) : 0.0;
            Y += k * m * (g * sml - hh * cml) * Q;
            Z -= (n + 1) * k * B * P;
        }
    }
    // Geocentric and geodetic latitude differ, so north and down are rotated by the difference
    // about the east axis; Y is unaffected.
    const double delta = psi - phi;
    field.value        = {X * std::cos(delta) - Z * std::sin(delta), Y, X * std::sin(delta) + Z * std::cos(delta)};
    field.sigma        = {};
    // A NaN input compares false in the polar test and is caught here by the finite check.
    field.valid        = !polar && all_finite(field.value);
}

}  // namespace Navigation
