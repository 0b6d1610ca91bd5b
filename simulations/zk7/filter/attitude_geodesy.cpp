// Attitude and WGS-84 conversions of the ZK7 filter. 3 x 3 matrices are
// column-major: element (row r, column c) at 3c + r.
#include <cmath>

#include "simulations/zk7/filter/mat3.h"
#include "simulations/zk7/filter/navigation_helpers.h"
#include "simulations/zk7/kernels/kernel_core.h"

using namespace zk7;

namespace {

inline double& at(double* R, int r, int c) { return R[3 * c + r]; }
inline double at(const double* R, int r, int c) { return R[3 * c + r]; }

void ecef_to_geodetic(const double* ecef, double* lat, double* lon, double* height)
{
    constexpr double kInvA2      = 2.458172257647332e-14;
    constexpr double kE2         = 0.006694379990141;
    constexpr double kOneMinusE2 = 0.993305620009859;
    constexpr double kHalfE2     = 0.0033471899950705;
    constexpr double kE4         = 4.4814723452400215e-05;
    constexpr double kHalfE4     = 2.2407361726200108e-05;
    constexpr double kQuarterE4  = 1.1203680863100054e-05;
    const double x = ecef[0], y = ecef[1], z = ecef[2];

    const double rho2 = x * x + y * y;
    const double p    = rho2 * kInvA2;
    const double q    = z * z * kOneMinusE2 * kInvA2;
    const double r    = (p + q - kE4) / 6.0;
    const double s    = p * q * kQuarterE4;
    const double u    = 2.0 * power(r, 3.0) + s;
    if (u < 2e-14) {
        *lat    = 0.0;
        *lon    = 0.0;
        *height = -6378137.0;
        return;
    }
    const double v = std::sqrt(s * u);
    const double w = power((u + s + 2.0 * v) / 2.0, 0.3333333333333333);
    const double A = -(kHalfE4 + p + q) / 2.0;
    const double B = kQuarterE4 * (kQuarterE4 - p - q);
    const double C = A / 3.0 - w - r * r / w;
    double       k = std::sqrt(std::sqrt(C * C - B) - (A + C) / 2.0);
    const double F = std::sqrt(std::fabs(C - A) / 2.0);
    k              = p > q ? k - F : k + F;
    const double d = (p - q) * kE2;
    k = k - (2.0 * A * (k * k) + power(k, 4.0) + k * d + B) / (d + 4.0 * power(k, 3.0) + 4.0 * A * k);
    const double J   = k + kHalfE2;
    const double K   = k - kHalfE2;
    const double rho = std::sqrt(rho2);
    *lat             = zk7::atan2(J * z, K * rho);
    *lon             = zk7::atan2(y, x);
    const double hr  = (1.0 - 1.0 / J) * rho;
    const double hz  = (1.0 - kOneMinusE2 / K) * z;
    const double h   = std::sqrt(hr * hr + hz * hz);
    *height          = J - 1.0 < 0.0 ? -h : h;
}

double quadratic_through(double t, double t1, double t2, double y0, double y1, double y2)
{
    const bool   second = std::fabs(t2) > std::fabs(t1);
    const double tp = second ? t2 : t1, yp = second ? y2 : y1;
    const double to = second ? t1 : t2, yo = second ? y1 : y2;
    const double ratio     = to / tp;
    const double curvature = (yo - y0 - ratio * (yp - y0)) / (to * to - ratio * (tp * tp));
    const double slope     = (yp - y0 - tp * tp * curvature) / tp;
    return curvature * (t * t) + slope * t + y0;
}

}  // namespace

extern "C" {

void axis_angle_to_matrix_LWMKlBbk(const double v[3], double R[9])
{
    const double theta = scaled_norm(3, v);
    for (int k = 0; k < 9; ++k)
        R[k] = k % 4 == 0 ? 1.0 : 0.0;
    if (theta == 0.0)
        return;
    double K[9] = {};
    at(K, 0, 1) = -v[2];
    at(K, 0, 2) = v[1];
    at(K, 1, 0) = v[2];
    at(K, 1, 2) = -v[0];
    at(K, 2, 0) = -v[1];
    at(K, 2, 1) = v[0];
    double KK[9];
    zk7::m3::mul(K, K, KK);
    const double a = std::sin(theta) / theta;
    const double b = (1.0 - std::cos(theta)) / (theta * theta);
    for (int k = 0; k < 9; ++k)
        R[k] = R[k] + a * K[k] + b * KK[k];
}

void matrix_to_axis_angle_ZeUsuXe2(double R[9], double v[3])
{
    // One step towards the nearest rotation: R := (1.5 I - 0.5 R R^T) R.
    zk7::m3::orthonormalise(R);

    double       c = (at(R, 0, 0) + at(R, 1, 1) + at(R, 2, 2) - 1.0) * 0.5;
    double       angle;
    double       axis[3];
    bool         half_turn = false;
    if (c < -1.0 || std::isnan(c)) {
        angle     = M_PI;
        half_turn = true;
    } else if (c > 1.0) {
        v[0] = v[1] = v[2] = 0.0;
        return;
    } else {
        angle = std::acos(c);
        if (angle == 0.0) {
            v[0] = v[1] = v[2] = 0.0;
            return;
        }
        half_turn = angle == M_PI;
    }
    const double r00 = at(R, 0, 0), r11 = at(R, 1, 1), r22 = at(R, 2, 2);
    if (!half_turn) {
        axis[0] = at(R, 2, 1) - at(R, 1, 2);
        axis[1] = at(R, 0, 2) - at(R, 2, 0);
        axis[2] = at(R, 1, 0) - at(R, 0, 1);
    } else if (r00 >= r11 && r00 >= r22) {
        axis[0] = r00 + 1.0, axis[1] = at(R, 0, 1), axis[2] = at(R, 0, 2);
    } else if (r11 >= r00 && r11 >= r22) {
        axis[0] = at(R, 1, 0), axis[1] = r11 + 1.0, axis[2] = at(R, 1, 2);
    } else {
        axis[0] = at(R, 2, 0), axis[1] = at(R, 2, 1), axis[2] = r22 + 1.0;
    }
    const double n = scaled_norm(3, axis);
    for (int k = 0; k < 3; ++k)
        v[k] = n != 0.0 ? angle * axis[k] / n : axis[k];
}

void matrix_to_quaternion_inv_n8OEbxgf(const double R[9], double q[4])
{
    const double r00 = at(R, 0, 0), r11 = at(R, 1, 1), r22 = at(R, 2, 2);
    // The four pivots and raw vectors, in the order: trace, x, y, z.
    const double t[4] = {1.0 + r00 + r11 + r22, 1.0 + r00 - r11 - r22, 1.0 - r00 + r11 - r22,
                         1.0 - r00 - r11 + r22};
    const double w[4][4] = {
        {t[0], at(R, 1, 2) - at(R, 2, 1), at(R, 2, 0) - at(R, 0, 2), at(R, 0, 1) - at(R, 1, 0)},
        {at(R, 1, 2) - at(R, 2, 1), t[1], at(R, 0, 1) + at(R, 1, 0), at(R, 2, 0) + at(R, 0, 2)},
        {at(R, 2, 0) - at(R, 0, 2), at(R, 0, 1) + at(R, 1, 0), t[2], at(R, 1, 2) + at(R, 2, 1)},
        {at(R, 0, 1) - at(R, 1, 0), at(R, 2, 0) + at(R, 0, 2), at(R, 1, 2) + at(R, 2, 1), t[3]},
    };
    int branch = r22 < 0.0 ? (r00 > r11 ? 1 : 2) : (r00 < 0.0 ? 3 : 0);
    auto quaternion = [&](int b, double out[4]) {
        const double root = std::sqrt(t[b]);
        out[0]            = 0.5 * w[b][0] / root;
        for (int k = 1; k < 4; ++k)
            out[k] = -0.5 * w[b][k] / root;
    };
    // The z branch is chosen by the sign of R00 alone, so near a quarter turn
    // about y its pivot vanishes and every digit is lost. There the largest
    // pivot serves, signed like the quaternion the z branch stands for.
    constexpr double kTinyPivot = 0.01;
    if (!(t[branch] >= kTinyPivot)) {
        int best = 0;
        for (int b = 1; b < 4; ++b)
            if (t[b] > t[best])
                best = b;
        if (t[best] > t[branch]) {
            quaternion(best, q);
            double agreement = q[0] * w[branch][0];
            for (int k = 1; k < 4; ++k)
                agreement = agreement - q[k] * w[branch][k];
            if (agreement < 0.0)
                for (int k = 0; k < 4; ++k)
                    q[k] = -q[k];
            return;
        }
    }
    quaternion(branch, q);
}

void matrix_to_rpy_L2Y4fjxT(const double R[9], double rpy[3])
{
    const double r20 = at(R, 2, 0);
    if (r20 > 0.999999) {
        rpy[0] = 0.0;
        rpy[1] = -1.5707963267948966;
        rpy[2] = zk7::atan2(-at(R, 0, 1), -at(R, 0, 2));
    } else if (r20 < -0.999999) {
        rpy[0] = 0.0;
        rpy[1] = 1.5707963267948966;
        rpy[2] = zk7::atan2(at(R, 1, 2), at(R, 1, 1));
    } else {
        rpy[0] = zk7::atan2(at(R, 2, 1), at(R, 2, 2));
        rpy[1] = -std::asin(r20);
        rpy[2] = zk7::atan2(at(R, 1, 0), at(R, 0, 0));
    }
}

void ecef2llh_e3FUK1I2(const double ecef[3], double* lat, double* lon, double* height)
{
    ecef_to_geodetic(ecef, lat, lon, height);
}

void ecef2llh_ZlVsTQzp(const double ecef[3], double* lat, double* lon, double* height)
{
    ecef_to_geodetic(ecef, lat, lon, height);
}

void ecef2llh_rQ3M1gTq(const double ecef[3], double* lat, double* lon, double* height)
{
    ecef_to_geodetic(ecef, lat, lon, height);
}

void llh2ecef_jSDPPtxT(double lat_deg, double lon_deg, double height, double ecef[3])
{
    constexpr double kE2 = 0.0066943799901413165;
    double slat = lat_deg, clat = lat_deg, slon = lon_deg, clon = lon_deg;
    sind_qM6CUUWM(&slat);
    cosd_UVVlKP5g(&clat);
    sind_qM6CUUWM(&slon);
    cosd_UVVlKP5g(&clon);
    const double N = 6378137.0 / std::sqrt(1.0 - slat * slat * kE2);
    ecef[0]        = (N + height) * clat * clon;
    ecef[1]        = (N + height) * clat * slon;
    ecef[2]        = (N * 0.9933056200098587 + height) * slat;
}

void rotate_NfkehzUq(double a, double b, double* c, double* s, double* r)
{
    const PlaneRotation g = plane_rotation(a, b);
    *c                    = g.c;
    *s                    = g.s;
    *r                    = g.r;
}

double quadratic_extrap_5I1DUM1S(double t, double t1, double t2, double y0, double y1, double y2)
{
    return quadratic_through(t, t1, t2, y0, y1, y2);
}

double quadratic_extrap_qMhHf1jh(double t, double t1, double t2, double y0, double y1, double y2)
{
    return quadratic_through(t, t1, t2, y0, y1, y2);
}

}  // extern "C"
