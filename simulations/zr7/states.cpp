// Settings defaults, the INS state's frame operations and the input queues.
#include <algorithm>
#include <cmath>

#include "simulations/zr7/nav_filter_zy7_gnss_ins.h"

using Navigation::Attitude;
using Navigation::Llh;
using Navigation::Preintegration;
using Vec3   = NavFilterZy7GnssIns::Vec3;
using VecEst = NavFilterZy7GnssIns::VecEst;

namespace {

Attitude identity_attitude(bool valid)
{
    Attitude a;
    a.valid = valid;
    return a;
}

// Reduced modulo 2 pi, then into [-pi, pi].
double wrap_angle(double a)
{
    // fmod keeps the sign and leaves less than one full turn either way, so adding or subtracting
    // one turn is enough: 3.5 becomes about -2.783 and -4 about 2.283.
    a = std::fmod(a, 2 * M_PI);
    if (a < -M_PI)
        a += 2 * M_PI;
    else if (a > M_PI)
        a -= 2 * M_PI;
    return a;
}

// The product applies b first: compose(q_local_to_ned.q, q_veh_to_local.q) takes vehicle axes to
// NED. rmult_in_place changes its left operand, hence the copy.
SO3<double> compose(const SO3<double>& a, const SO3<double>& b)
{
    SO3<double> r = a;
    r.rmult_in_place(b);
    return r;
}

}  // namespace

// ---- Settings ----

void NavFilterZy7GnssIns::populate_default_settings()
{
    Settings& d = default_settings;
    for (int k = 0; k < kSources; ++k) {
        Settings::SourceSettings& s = d.sources[static_cast<size_t>(k)];
        s.config.frame_id         = static_cast<uint8_t>(k + 1);
        s.config.format           = Navigation::SourceConfig::FORMAT_EULER;
        // Tracking starts enabled only for ids 9 and 10, which sit at indices 8 and 9.
        s.config.tracking_enabled = k + 1 == 9 || k + 1 == 10;
        s.offset_init_sigma       = 0.01;
        s.angle_init_sigma        = 0.04;
        s.offset_random_walk      = 0.0003;
        s.angle_random_walk       = 1e-5;
        s.offset_bound            = 0.25;
    }
    Settings::Ins& i                 = d.ins;
    i.accel_leveling                 = true;
    i.angle_random_walk              = 1e-4;
    i.gyro_bias_random_walk          = 3e-7;
    i.position_random_walk           = 0.03;
    i.velocity_random_walk           = 0.01;
    i.accel_bias_random_walk         = 3e-6;
    i.initial_position_sigma         = 10.0;
    i.initial_velocity_sigma         = 1.0;
    i.initial_attitude_sigma         = 0.017;
    i.initial_accel_bias_sigma       = 0.05;
    i.initial_gyro_bias_sigma        = 0.0002;
    i.vibration_noise                = true;
    i.imu_rate_hz                    = 100;
    i.imu_output_cutoff_hz           = 25;
    i.vibration_cutoff_hz            = 25;
    i.vibration_tau                  = 4.0;
    i.vibration_velocity_coefficient = 0.02;
    i.vibration_position_coefficient = 1.0;
    d.zero_accel_sigma               = 0.25;
    d.odometer_cross_axis_sigma      = 0.01;
    d.odometer_sf_init_sigma         = 0.05;
    d.odometer_sf_random_walk        = 1e-5;
    d.gnss_carrier_meas              = true;
    d.kinematic_alignment_min_speed  = 2.0;
    d.clock_drift_init_sigma         = 1e-7;
    d.clock_drift_random_walk        = 4e-9;
    d.dual_antenna_meas              = true;
    d.position_source                = 1;
    d.declination_source             = 1;
    d.pressure_bias_init_sigma       = 0.1;
    d.pressure_bias_random_walk      = 0.001;
    d.adaptive_filter_level          = 2;
    d.adaptive_filter_lockup_s       = 15.0;
}

namespace {

// Three single-precision settings as an estimate with one sigma.
VecEst float_estimate(const float (&v)[3], double sigma, bool valid)
{
    VecEst e;
    // When the settings are meant for another frame, the configured numbers are left out
    // altogether and a default VecEst is returned.
    if (!valid)
        return e;
    for (unsigned k = 0; k < 3; ++k) {
        e.value[k] = static_cast<double>(v[k]);
        e.sigma[k] = sigma;
    }
    e.valid = true;
    return e;
}

}  // namespace

// user_initial_frame decides how the same three numbers are read: 1 means ECEF, 2 means geodetic
// position and NED velocity. At most one of the two position getters therefore returns them, and
// for any other value neither does.
VecEst NavFilterZy7GnssIns::Settings::Ins::user_initial_pos_ecef() const
{
    return float_estimate(user_initial_position, initial_position_sigma, user_initial_frame == 1);
}

Llh NavFilterZy7GnssIns::Settings::Ins::user_initial_pos_llh() const
{
    if (user_initial_frame != 2)
        return Llh();
    return Llh(user_initial_position[0], user_initial_position[1], user_initial_position[2], initial_position_sigma,
               initial_position_sigma, initial_position_sigma, true);
}

VecEst NavFilterZy7GnssIns::Settings::Ins::user_initial_vel_ecef() const
{
    return float_estimate(user_initial_velocity, 0.0, user_initial_frame == 1);
}

VecEst NavFilterZy7GnssIns::Settings::Ins::user_initial_vel_ned() const
{
    return float_estimate(user_initial_velocity, 0.0, user_initial_frame == 2);
}

// ---- Input ----

void NavFilterZy7GnssIns::Input::clear_queues()
{
    heading_queue.clear();
    vel_src_queue.clear();
    odom_speed_queue.clear();
    gnss_pos_llh_queue.clear();
    gnss_pos_ecef_queue.clear();
    gnss_vel_ned_queue.clear();
    gnss_vel_ecef_queue.clear();
    dual_antenna_phase_queue.clear();
    time_difference_phase_queue.clear();
    dual_antenna_heading_queue.clear();
    gnss_clock_queue.clear();
    alt_pos_llh_queue.clear();
    alt_vel_ned_queue.clear();
    alt_pos_ecef_queue.clear();
    alt_vel_ecef_queue.clear();
    // Taken by reference, since clearing a copy would leave the queue full; the outer container
    // keeps its size.
    for (auto& q : mag_queues)
        q.clear();
    for (auto& q : pressure_queues)
        q.clear();
}

// ---- INS state ----

void NavFilterZy7GnssIns::States::Ins::reset()
{
    time = Navigation::Time();
    preint.reset();
    q_veh_to_local = identity_attitude(false);
    p_local        = VecEst();
    v_local        = VecEst();
    specific_force = VecEst();
    // Zero but valid, and copied to accel_veh and angular_rate below, so readers have a usable
    // value before the first IMU sample.
    specific_force.valid = true;
    accel_veh            = specific_force;
    angular_rate         = specific_force;
    q_ecef_to_ned        = identity_attitude(false);
    q_local_to_ned       = identity_attitude(false);
    gravity_ned          = VecEst();
    // The third NED axis points down, so gravity is positive. At rest the specific force there is
    // about -9.80665, and the sum in push_imu_sample cancels.
    gravity_ned.value    = {0.0, 0.0, 9.80665};
    gravity_ned.valid    = true;
    accel_bias           = VecEst();
    accel_bias.valid     = true;
    gyro_bias            = accel_bias;
    heading_sigma        = 0;
    heading_valid        = false;
    held_s = held_velocity_var = held_angle_var = 0;
}

// Corrects an already integrated interval to first order, without its samples: the biases are
// turned by the mean rotation and taken as constant over p.dt. With that rotation near identity,
// an accelerometer bias of 0.05 over 0.1 s takes 0.005 off delta_v and 0.00025 off delta_p.
Preintegration NavFilterZy7GnssIns::States::Ins::correct_preint_with_bias(const Preintegration& p) const
{
    Preintegration out = p;
    const Vec3     ca  = p.mean_rotation * accel_bias.value;
    const Vec3     cg  = p.mean_rotation * gyro_bias.value;
    out.delta_v -= ca * p.dt;
    out.delta_p -= (0.5 * p.dt * p.dt) * ca;
    out.delta_q = SO3<double>(p.delta_q.axis_angle() - cg * p.dt);
    return out;
}

// Predicts the position at the end of p and leaves the state unchanged. The start velocity and
// gravity are added here, gravity first being turned from NED into local axes. Sigma and valid are
// copied from p_local and do not grow with the interval.
VecEst NavFilterZy7GnssIns::States::Ins::p_local_at(const Preintegration& p) const
{
    const Vec3 g  = q_local_to_ned.q.inverse_transform(gravity_ned.value);
    VecEst     r  = p_local;
    r.value       = p_local.value + p.dt * v_local.value + q_veh_to_local.q.transform(p.delta_p)
              + (0.5 * p.dt * p.dt) * g;
    return r;
}

VecEst NavFilterZy7GnssIns::States::Ins::v_local_at(const Preintegration& p) const
{
    const Vec3 g = q_local_to_ned.q.inverse_transform(gravity_ned.value);
    VecEst     r = v_local;
    r.value      = v_local.value + p.dt * g + q_veh_to_local.q.transform(p.delta_v);
    return r;
}

// Multiplied on the right because delta_q is a turn in vehicle axes, counted from the attitude at
// the interval's start.
Attitude NavFilterZy7GnssIns::States::Ins::q_veh_to_local_at(const Preintegration& p) const
{
    Attitude a = q_veh_to_local;
    a.q.rmult_in_place(p.delta_q);
    return a;
}

Navigation::Heading NavFilterZy7GnssIns::States::Ins::heading() const
{
    const SO3<double> q = compose(q_local_to_ned.q, q_veh_to_local.q);
    const double      yaw = std::atan2(2 * (q.x * q.y + q.z * q.w), 1 - 2 * (q.y * q.y + q.z * q.z));
    Navigation::Heading h;
    h.heading = wrap_angle(yaw);
    h.sigma   = heading_sigma;
    h.valid   = heading_valid;
    return h;
}

void NavFilterZy7GnssIns::States::Ins::set_heading(double h)
{
    // Wrapping picks the shorter turn: from 3.1 to -3.1 the difference of -6.2 becomes about
    // 0.083.
    const double      delta = wrap_angle(h - heading().heading);
    const SO3<double> R(Vec3{0.0, 0.0, delta});
    // The turn about the down axis, expressed in local axes. Put to the left of q_veh_to_local, it
    // equals R times the old vehicle-to-NED rotation, so heading() then gives h while roll and
    // pitch stay.
    const SO3<double> B = compose(compose(q_local_to_ned.q.conjugate(), R), q_local_to_ned.q);
    const SO3<double> C = compose(compose(q_ecef_to_ned.q.conjugate(), R), q_ecef_to_ned.q);
    q_veh_to_local.q    = compose(B, q_veh_to_local.q);
    q_local_to_ecef.q   = compose(C, q_local_to_ecef.q);
    heading_valid       = true;
}

void NavFilterZy7GnssIns::States::Ins::set_pos_ecef(const VecEst& p)
{
    if (!p.valid)
        return;
    q_ecef_to_ned         = Navigation::ecef2ned(p);
    // The local frame is anchored anew at p with its axes along NED there, which is why p_local
    // restarts at zero. v_local and q_veh_to_local are not converted to the new axes, so a
    // velocity has to be set after the position.
    q_local_to_ned        = identity_attitude(true);
    q_local_to_ecef.q     = compose(q_ecef_to_ned.q.conjugate(), q_local_to_ned.q);
    q_local_to_ecef.sigma = q_ecef_to_ned.sigma;
    q_local_to_ecef.valid = q_ecef_to_ned.valid;
    origin_ecef           = p;
    p_local.value         = Vec3();
    p_local.sigma         = q_local_to_ecef.q.inverse_transform(p.sigma);
    p_local.valid         = true;
}

void NavFilterZy7GnssIns::States::Ins::set_pos_llh(const Llh& llh)
{
    set_pos_ecef(Navigation::llh2ecef(llh));
}

void NavFilterZy7GnssIns::States::Ins::set_vel_ned(const VecEst& v)
{
    v_local.value = q_local_to_ned.q.inverse_transform(v.value);
    v_local.sigma = v.sigma;
    // After reset() q_local_to_ned is invalid until a position is set; a velocity given earlier is
    // stored but marked invalid.
    v_local.valid = v.valid && q_local_to_ned.valid;
}

void NavFilterZy7GnssIns::States::Ins::set_vel_ecef(const VecEst& v)
{
    v_local.value = q_local_to_ecef.q.inverse_transform(v.value);
    v_local.sigma = v.sigma;
    v_local.valid = v.valid && q_local_to_ecef.valid;
}

void NavFilterZy7GnssIns::States::Ins::set_q_local_to_ecef(const Attitude& a)
{
    // Position and velocity go to ECEF with the old rotation, before it is replaced. Afterwards
    // the same local numbers would mean another place and velocity.
    const VecEst p_ecef = p_local_to_ecef(p_local);
    VecEst       v_ecef;
    v_ecef.value    = q_local_to_ecef.q.transform(v_local.value);
    v_ecef.sigma    = v_local.sigma;
    v_ecef.valid    = v_local.valid && q_local_to_ecef.valid;
    q_local_to_ecef = a;
    set_pos_ecef(p_ecef);
    // Comes last because set_pos_ecef also writes q_local_to_ecef, and the velocity must be
    // resolved in the axes that result.
    set_vel_ecef(v_ecef);
}

VecEst NavFilterZy7GnssIns::States::Ins::p_local_to_ecef(const VecEst& p) const
{
    VecEst r;
    r.value = q_local_to_ecef.q.transform(p.value) + origin_ecef.value;
    r.sigma = p.sigma;
    r.valid = p.valid && q_local_to_ecef.valid && origin_ecef.valid;
    return r;
}

void NavFilterZy7GnssIns::States::Ins::push_imu_sample(const Navigation::ImuSample& s)
{
    const double dt = s.dt;
    // preint takes the sample with its biases still in it, unlike the running state below;
    // correct_preint_with_bias takes them out of such an interval.
    preint += Preintegration(s);
    const Vec3 f  = s.accel.value - accel_bias.value;
    const Vec3 w  = s.gyro.value - gyro_bias.value;
    const Vec3 g  = gravity_ned.value;
    // Uses the attitude from the start of the sample, so q_veh_to_local may only be advanced after
    // this line.
    const Vec3 dv = dt * (q_veh_to_local.q.transform(f) + q_local_to_ned.q.inverse_transform(g));
    // v_local still holds the old velocity here, which makes this dt times the mean of old and
    // new. Updated first, dv would count one and a half times instead of half.
    p_local.value += dt * v_local.value + (0.5 * dt) * dv;
    v_local.value += dv;
    q_veh_to_local.q.rmult_in_place(SO3<double>(w * dt));
    specific_force.value = f;
    angular_rate.value   = w;
    accel_veh.value      = f + compose(q_local_to_ned.q, q_veh_to_local.q).inverse_transform(g);
    time                 = s.time;
    const double sa = std::max({s.accel.sigma[0], s.accel.sigma[1], s.accel.sigma[2]});
    const double sg = std::max({s.gyro.sigma[0], s.gyro.sigma[1], s.gyro.sigma[2]});
    if (sa > 0 || sg > 0) {
        // The sigma is treated as one constant error for the whole stretch, not as fresh noise per
        // sample, so with a steady sa the deviation grows as sa * held_s. Two steps of 0.01 s add
        // 1e-4 and 3e-4, together 0.02 squared.
        const double grown = (held_s + dt) * (held_s + dt) - held_s * held_s;
        held_velocity_var += sa * sa * grown;
        held_angle_var += sg * sg * grown;
        held_s += dt;
        // The output between two major cycles says so too.
        for (unsigned i = 0; i < 3; ++i)
            v_local.sigma[i] = std::sqrt(v_local.sigma[i] * v_local.sigma[i] + sa * sa * grown);
        heading_sigma           = std::sqrt(heading_sigma * heading_sigma + sg * sg * grown);
        q_local_to_ned.sigma[2] = heading_sigma;
    } else {
        // A sample with zero sigmas ends the stretch, and growth restarts from zero time; the
        // variances gathered so far are kept.
        held_s = 0;
    }
}
