// Heading, pressure-altitude, forward-speed and magnetic-field residuals.
#include <cmath>

#include "simulations/zk7/filter/aiding_residuals.h"
#include "simulations/zk7/filter/aiding_rows.h"
#include "simulations/zk7/filter/mat3.h"
#include "simulations/zk7/filter/navigation_helpers.h"
#include "simulations/zk7/kernels/numeric_conventions.h"

namespace zk7::aiding {

using namespace rows;

namespace {

// Pressure altitude as the device computes it: h = kScaleHeight * (1 - (p / p0)^kExponent),
// the standard-atmosphere barometric formula (exponent R L / (g M) for a lapse
// rate of 6.5 K/km) with the device's scale height, a little below the
// standard T0 / L of 44,330.8 m.
constexpr double kSeaLevelPressure = 1013.25;  // p0, hPa
constexpr double kScaleHeight = 44307.69396;   // m
constexpr double kExponent = 0.190284;

// Common checks; true when the record is used and x holds the sample.
bool admitted(MeasurementStack& s, double t, double tm, uint8_t valid, uint8_t& flags, bool sound,
              const NavSource& nav, NavSample& x)
{
    flags |= kConsidered;
    if (!admit(s, t, tm, valid != 0, 1, sound, flags))
        return false;
    flags |= kUsed;
    sample(nav, tm, x);
    return true;
}

// Row n is complete: carry it to the cycle time, enter sigma, test, advance.
void finish(MeasurementStack& s, const double* F, double delta, double y, double sigma, uint8_t& flags)
{
    propagate(row(s, s.n), F, delta);
    put(s, y, sigma);
    if (std::fabs(y) > 3.0 * sigma)
        flags |= kLargeResidual;
    s.n += 1;
}

void nedRow(const double N[9], int r, double out[3])
{
    for (int j = 0; j < 3; ++j)
        out[j] = N[r + 3 * j];
}

}  // namespace

void computeHeadingResidual(MeasurementStack& s, const double* F, double t, headingBus& rec, const NavSource& nav,
                            const double ecefToNed[9])
{
    NavSample x;
    const bool sound = std::isfinite(rec.heading) && goodSigma(rec.headingStdDev);
    if (!admitted(s, t, rec.time, rec.valid, rec.flags, sound, nav, x) || x.initState < 2)
        return;
    const double c[3] = {x.C[0], x.C[1], x.C[2]};
    double a[3], cx[9], Q[9];
    m3::apply(ecefToNed, c, a);
    double y = rec.heading - zk7::atan2(a[1], a[0]);
    if (y > 3.141592653589793)
        y = y - 6.283185307179586;
    if (y < -3.141592653589793)
        y = y + 6.283185307179586;
    m3::skew(c, 1.0, cx);
    m3::mul(ecefToNed, cx, Q);
    const double D = a[0] * a[0] + a[1] * a[1];
    const double gN = -a[1] / D, gE = a[0] / D;
    double* h = row(s, s.n);
    for (int k = 0; k < 3; ++k)
        h[k] = -(gN * Q[0 + 3 * k] + gE * Q[1 + 3 * k]);
    finish(s, F, rec.time - t, y, rec.headingStdDev, rec.flags);
    rec.heading = y;
}

void computePressureAltResidual(MeasurementStack& s, const double* F, double t, const NavSource& nav,
                                const double ecefToNed[9], pressureBus& rec, double bias)
{
    NavSample x;
    // A pressure of 0 would give an infinite deviation.
    const bool sound = std::isfinite(rec.pressure) && rec.pressure > 0.0 && goodSigma(rec.pressureStdDev);
    if (!admitted(s, t, rec.time, rec.valid, rec.flags, sound, nav, x))
        return;
    const double ratio = rec.pressure / kSeaLevelPressure;
    // The pressure deviation carried through the formula's slope,
    // d(altitude)/d(ratio) = kScaleHeight * kExponent * ratio^(kExponent - 1).
    const double sigma = std::fabs((rec.pressureStdDev / kSeaLevelPressure) * (kScaleHeight * kExponent) *
                                   zk7::power(ratio, kExponent - 1.0));
    rec.altitudeStdDev = sigma;
    double lat, lon, height;
    ecef2llh_e3FUK1I2(x.p, &lat, &lon, &height);
    const double altitude = kScaleHeight * (1.0 - zk7::power(ratio, kExponent));
    const double y = altitude - (height + bias);
    double down[3];
    nedRow(ecefToNed, 2, down);
    double* h = row(s, s.n);
    for (int j = 0; j < 3; ++j)
        h[kPos + j] = -down[j];
    h[kBaroBias] = 1.0;
    finish(s, F, rec.time - t, y, sigma, rec.flags);
    rec.altitudeResidual = y;
}

void computeForwardSpeedResid(MeasurementStack& s, const double* F, double t, const NavSource& nav,
                              forwardSpeedBus& rec, const double misalignment[2], double scale,
                              const double leverArm[3])
{
    NavSample x;
    const bool sound = std::isfinite(rec.speed) && goodSigma(rec.speedStdDev);
    if (!admitted(s, t, rec.time, rec.valid, rec.flags, sound, nav, x) || !(norm_PSKgm69o(x.v) >= 0.01))
        return;
    const double theta[3] = {0.0, misalignment[0], misalignment[1]};
    double M[9], vb[3], wb[3], Mv[3], wxl[3];
    axis_angle_to_matrix_LWMKlBbk(theta, M);
    m3::applyTransposed(x.C, x.v, vb);
    m3::applyTransposed(x.C, x.omega, wb);
    m3::apply(M, vb, Mv);
    m3::cross(wb, leverArm, wxl);
    const double y = (1.0 + scale) * rec.speed - (Mv[0] + wxl[0]);
    const double mx[3] = {M[0], M[3], M[6]};  // M^T e_x
    const double exl[3] = {0.0, -leverArm[2], leverArm[1]};
    double g[3], k[3], gxv[3], kxw[3];
    m3::apply(x.C, mx, g);
    m3::apply(x.C, exl, k);
    m3::cross(g, x.v, gxv);
    m3::cross(k, x.omega, kxw);
    double* h = row(s, s.n);
    for (int j = 0; j < 3; ++j) {
        h[kVel + j] = g[j];
        h[kAtt + j] = gxv[j] - kxw[j];
    }
    h[kMisalign] = vb[2];
    h[kMisalign + 1] = -vb[1];
    h[kOdoScale] = -rec.speed;
    finish(s, F, rec.time - t, y, rec.speedStdDev, rec.flags);
    rec.speed = y;
}

void computeMagneticFieldResidual(MeasurementStack& s, const double* F, double t, magnetometerBus& rec,
                                  const NavSource& nav, const double ecefToNed[9], double declinationDeg)
{
    NavSample x;
    const bool sound = finite(rec.field, 3) && goodSigma(rec.fieldStdDev);
    if (!admitted(s, t, rec.time, rec.valid, rec.flags, sound, nav, x) || x.initState < 2)
        return;
    double sd = declinationDeg, cd = declinationDeg;
    sind_qM6CUUWM(&sd);
    cosd_UVVlKP5g(&cd);
    double north[3], east[3], e[3], b[3], bxe[3];
    nedRow(ecefToNed, 0, north);
    nedRow(ecefToNed, 1, east);
    for (int j = 0; j < 3; ++j)
        e[j] = cd * east[j] - sd * north[j];
    m3::apply(x.C, rec.field, b);
    // The field has no magnetic-east component.
    const double y = -(e[0] * b[0] + e[1] * b[1] + e[2] * b[2]);
    m3::cross(b, e, bxe);
    double* h = row(s, s.n);
    for (int j = 0; j < 3; ++j)
        h[j] = bxe[j];
    finish(s, F, rec.time - t, y, rec.fieldStdDev, rec.flags);
    rec.field[0] = y;
    rec.field[1] = 0.0;
    rec.field[2] = 0.0;
}

}  // namespace zk7::aiding
