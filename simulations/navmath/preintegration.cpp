/*
 * Builds motion increments from IMU samples, then cuts, reverses and joins them. Splitting treats
 * rate and specific force as constant over the interval: rotation angle and velocity scale with
 * the time fraction, position with its square. Each part is expressed in the body frame at its own
 * start, so later parts are rotated back by the motion before them. operator+= relies on
 * split_second() to drop what is already covered.
 */
#include "simulations/navmath/preintegration.h"

#include <cmath>

namespace Navigation {

namespace {

// Fraction of dt between two times (a - b).
double fraction(const Time& a, const Time& b, double dt)
{
    return ns_to_seconds(a.ns - b.ns) / dt;
}

int64_t truncated_ns(double seconds)
{
    return static_cast<int64_t>(std::trunc(seconds * 1e9));
}

}  // namespace

ImuSample ImuSample::operator+(const ImuSample& b) const
{
    ImuSample   out;
    const double T = dt + b.dt;
    out.time       = b.time;
    out.dt         = T;
    // Written as a negated comparison so that a NaN interval is caught too.
    if (!(T > 0) || !std::isfinite(T)) {
        out.time.valid = false;
        return out;
    }
    const SO3<double> q_a(gyro.value * dt);
    SO3<double>       q_ab = q_a;
    q_ab.rmult_in_place(SO3<double>(b.gyro.value * b.dt));
    // The velocity change of b is rotated into the axes at the start of a before averaging.
    // Without rotation, 1 m/s^2 over 0.01 s and 2 m/s^2 over 0.03 s give 1.75 m/s^2.
    out.accel.value = (dt * accel.value + q_a.transform(b.dt * b.accel.value)) / T;
    out.accel.valid = true;
    out.gyro.value  = q_ab.axis_angle() / T;
    out.gyro.valid  = true;
    return out;
}

Preintegration::Preintegration(const ImuSample& s)
{
    if (!(s.dt > 0) || !std::isfinite(s.dt) || !all_finite(s.accel.value) || !all_finite(s.gyro.value))
        return;
    time          = s.time;
    delta_q       = SO3<double>(s.gyro.value * s.dt);
    delta_v       = s.accel.value * s.dt;
    delta_p       = 0.5 * s.accel.value * (s.dt * s.dt);
    mean_rotation = 0.5 * (identity_matrix<double>() + delta_q.matrix());
    dt            = s.dt;
}

Preintegration Preintegration::split_first(const Time& t) const
{
    if (dt == 0)
        return Preintegration();
    // d is the share of the interval after t and e the share before it. At three quarters of the
    // interval e = 0.75, and the position factor is 0.5625.
    const double   d = fraction(time, t, dt);
    const double   e = 1 - d;
    Preintegration out;
    out.delta_q       = SO3<double>(e * delta_q.axis_angle());
    out.delta_p       = (e * e) * delta_p;
    out.delta_v       = e * delta_v;
    out.mean_rotation = out.delta_q.matrix();
    out.dt            = e * dt;
    out.time          = time;
    out.time.ns       = time.ns + truncated_ns(-d * dt);
    return out;
}

Preintegration Preintegration::split_second(const Time& t) const
{
    if (dt == 0)
        return Preintegration();
    const double      d  = fraction(time, t, dt);
    const Vec3        rv = delta_q.axis_angle();
    // Undoes the rotation up to t, taking vectors from the axes at the old start to those at t.
    const SO3<double> B(-(1 - d) * rv);
    Preintegration    out;
    out.delta_q       = SO3<double>(d * rv);
    out.delta_p       = B.transform((d * d) * delta_p);
    out.delta_v       = B.transform(d * delta_v);
    out.mean_rotation = out.delta_q.matrix();
    out.dt            = d * dt;
    out.time          = time;
    return out;
}

Preintegration Preintegration::resample(const Time& t_a, const Time& t_b) const
{
    if (dt == 0)
        return Preintegration();
    // For a 10 ms interval cut at 2 ms and 7 ms, e = 0.2, a = 0.5 and d = 0.3.
    const double      d  = fraction(time, t_b, dt);
    const double      a  = fraction(t_b, t_a, dt);
    const double      e  = 1 - d - a;
    const Vec3        rv = delta_q.axis_angle();
    const SO3<double> qe_inv = SO3<double>(e * rv).conjugate();
    const SO3<double> qd_inv = SO3<double>(d * rv).conjugate();
    Preintegration    out;
    out.delta_q = qe_inv;
    out.delta_q.rmult_in_place(delta_q);
    out.delta_q.rmult_in_place(qd_inv);
    out.delta_p = qe_inv.transform((a * a) * delta_p);
    out.delta_v = qe_inv.transform(a * delta_v);
    out.dt      = a * dt;
    out.time    = time;
    out.time.ns = time.ns + truncated_ns(-d * dt);
    return out;
}

void Preintegration::invert()
{
    const SO3<double> R = delta_q;
    // Moves time to the interval's start, so it must use dt before the sign changes.
    time.ns += truncated_ns(-dt);
    dt            = -dt;
    delta_q       = R.conjugate();
    delta_v       = R.inverse_transform(-delta_v);
    // Needs the new dt and the new delta_v. In one dimension with dt = 1, velocity 2 and position
    // 1 become -2 and -1 + (-1)(-2) = 1.
    delta_p       = R.inverse_transform(-delta_p) + dt * delta_v;
    mean_rotation = transpose(R.matrix()) * mean_rotation;
}

Preintegration& Preintegration::operator+=(const Preintegration& b)
{
    // If this ends at 100 ms and b covers 95 to 105 ms, only the last 5 ms are appended.
    const Preintegration tail = b.split_second(time);
    if (tail.dt == 0)
        return *this;
    // An empty increment has no meaningful end time to cut at, so b is taken whole.
    if (dt == 0) {
        *this = b;
        return *this;
    }
    const Mat3   R  = delta_q.matrix();
    const double a1 = std::fabs(dt);
    const double a2 = std::fabs(tail.dt);
    const double w1 = a1 / (a1 + a2);
    const double w2 = a2 / (a1 + a2);
    mean_rotation   = w1 * mean_rotation + w2 * (R * tail.mean_rotation);
    time            = tail.time;
    // Uses the velocity reached before the tail, so it has to precede the delta_v update.
    delta_p         = delta_p + tail.dt * delta_v + R * tail.delta_p;
    delta_v         = delta_v + R * tail.delta_v;
    delta_q.rmult_in_place(tail.delta_q);
    dt += tail.dt;
    return *this;
}

}  // namespace Navigation
