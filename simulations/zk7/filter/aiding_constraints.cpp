// Motion constraints: zero horizontal acceleration, wheeled-vehicle
// velocity, zero velocity and zero angular rate.
#include <cmath>

#include "simulations/zk7/filter/aiding_residuals.h"
#include "simulations/zk7/filter/aiding_rows.h"
#include "simulations/zk7/filter/mat3.h"
#include "simulations/zk7/filter/navigation_helpers.h"

namespace zk7::aiding {

using namespace rows;

// Stacks constraints that claim some motion is zero, so each residual is minus the predicted value
// of that motion. Each routine fills the row at s.n, stores the residual and its deviation, and
// then raises s.n. None of them checks for free rows, so the caller must make sure that two or
// three fit. The zero-acceleration rows describe an inertial interval and are propagated to the
// cycle time, while the others use the state sampled at t.
void computeZeroAccelResidual(MeasurementStack& s, const double* F, double t1, const InertialInterval& interval,
                              const double gravity[3], const double ecefToNed[9])
{
    const double span = interval.span;
    // Written as a negation so that a NaN span is refused too.
    if (!(span > 0.0))
        return;
    // Taking gravity out leaves the part of the velocity change that turns with an attitude error.
    double f[3];
    for (int j = 0; j < 3; ++j)
        f[j] = interval.deltaVelocity[j] - gravity[j] * span;
    // Grows with the square root of time, as a sum of independent errors does: a span of 0.25
    // gives 0.04.
    const double sigma = 0.08 * std::sqrt(span);
    for (int r = 0; r < 2; ++r) {
        // Rows 0 and 1 of the matrix are the north and east axes; vertical acceleration stays
        // unconstrained.
        const double d[3] = {ecefToNed[r], ecefToNed[r + 3], ecefToNed[r + 6]};
        double* h = row(s, s.n);
        double fxd[3];
        m3::cross(f, d, fxd);
        for (int k = 0; k < 3; ++k) {
            const double* B = interval.attitudeIntegral + 3 * k;
            h[kAtt + k] = fxd[k];
            h[kAccel + k] = -(d[0] * B[0] + d[1] * B[1] + d[2] * B[2]);
        }
        propagate(h, F, interval.midTime - t1);
        put(s, -(d[0] * interval.deltaVelocity[0] + d[1] * interval.deltaVelocity[1] +
                 d[2] * interval.deltaVelocity[2]),
            sigma);
        s.n += 1;
    }
}

void computeWheeledVehicleVelocityConstraint(MeasurementStack& s, double t, const NavSource& nav,
                                             const double misalignment[2], const double referencePoint[3])
{
    NavSample x;
    sample(nav, t, x);
    // At low speed the velocity says little about where the vehicle points, so no row is formed.
    if (norm_PSKgm69o(x.v) < 0.5)
        return;
    const double theta[3] = {0.0, misalignment[0], misalignment[1]};
    double M[9], vb[3], wb[3], Mv[3], wxl[3];
    axis_angle_to_matrix_LWMKlBbk(theta, M);
    m3::applyTransposed(x.C, x.v, vb);
    m3::applyTransposed(x.C, x.meanRate, wb);
    m3::apply(M, vb, Mv);
    // Velocity of the reference point: v + w x l, as the odometer residual
    // and the strapdown lever arms have it.
    m3::cross(wb, referencePoint, wxl);
    // Turning weakens the no-slip assumption: a rate of 0.2 gives a deviation of 0.4 instead of
    // 0.1.
    const double sigma = 1.5 * norm_PSKgm69o(x.meanRate) + 0.1;
    // Axes 1 and 2 are sideways and vertical; axis 0, along the motion, stays free.
    for (int k = 1; k <= 2; ++k) {
        const double mk[3] = {M[k], M[k + 3], M[k + 6]};  // M^T e_k
        double ek[3] = {0.0, 0.0, 0.0}, exl[3], g[3], q[3], gxv[3], qxw[3];
        ek[k] = 1.0;
        m3::cross(ek, referencePoint, exl);
        m3::apply(x.C, mk, g);
        m3::apply(x.C, exl, q);
        m3::cross(g, x.v, gxv);
        m3::cross(q, x.meanRate, qxw);
        double* h = row(s, s.n);
        for (int j = 0; j < 3; ++j) {
            h[kVel + j] = g[j];
            h[kAtt + j] = gxv[j] - qxw[j];
        }
        // A small turn about z moves forward speed into the sideways axis, and one about y moves
        // it into the vertical axis with a minus sign.
        if (k == 1)
            h[kMisalign + 1] = vb[0];
        else
            h[kMisalign] = -vb[0];
        put(s, -(Mv[k] + wxl[k]), sigma);
        s.n += 1;
    }
}

void computeZeroVelocityConstraint(MeasurementStack& s, double t, const NavSource& nav)
{
    NavSample x;
    sample(nav, t, x);
    for (int i = 0; i < 3; ++i) {
        row(s, s.n)[kVel + i] = 1.0;
        put(s, -x.v[i], 0.1);
        s.n += 1;
    }
}

void computeAngularRateZuptConstraint(MeasurementStack& s, double t, const NavSource& nav, double threshold)
{
    // The threshold is also the rows' deviation: zero would be a singular
    // noise model.
    if (!(threshold > 0.0) || !std::isfinite(threshold))
        return;
    NavSample x;
    sample(nav, t, x);
    // A faster rotation is taken as real, so it is not pulled to zero.
    if (norm_PSKgm69o(x.omega) > threshold)
        return;
    for (int i = 0; i < 3; ++i) {
        double* h = row(s, s.n);
        // The rate is the measured one less C times the gyro bias, hence the minus sign.
        for (int j = 0; j < 3; ++j)
            h[kGyro + j] = -x.C[i + 3 * j];
        put(s, -x.omega[i], threshold);
        s.n += 1;
    }
}

}  // namespace zk7::aiding
