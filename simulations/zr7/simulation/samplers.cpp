#include <cmath>

#include "simulations/zk7/replay/imu_validity.h"
#include "simulations/zr7/simulation/series_lookup.h"
#include "simulations/zr7/simulation/zr7_simulation.h"

using Navigation::Time;
using Timebase = norv::commands_aiding::Time::Timebase;

namespace {

constexpr double kG = 9.80665;

Time entry_ns(double entry_time)
{
    Time t;
    t.valid = Gnss::seconds_ns(entry_time, t.ns);
    return t;
}

template<class V>
Navigation::Vec3 to_vec(const V& v)
{
    return {static_cast<double>(v[0]), static_cast<double>(v[1]), static_cast<double>(v[2])};
}

constexpr double kLongestBridge = 10.0;  // s

// One deviation of how far the specific force and the turn rate may be
// from the held ones while no record measures them (a car that stops
// speeding up, brakes or starts a turn): the filter grows the velocity's and
// the heading's deviations by these times the time held. The rate's is
// small: a wider heading lets the held force's error turn it (at 0.02 rad/s
// a 5 s gap in a steady turn left the heading 4 deg off).
constexpr double kHeldForceChange = 1.0;   // m/s^2
constexpr double kHeldRateChange  = 0.01;  // rad/s

// The mean rate over the step (a, b] of the increment records whose own
// intervals overlap it and that pass the validity rule (imu_validity.h),
// `scale` turning a record into SI units; the mean is over the time they
// cover. False when none does.
template<class T, class Value>
bool mean_rate(const Timeseries<T>& series, size_t& cursor, double a, double b, double scale,
               const zk7_replay::SampleLimits& limits, Navigation::Vec3& rate, uint64_t& rejected, Value value)
{
    Navigation::Vec3 sum;
    double           covered = 0;
    zk7_replay::screened_shares(series, cursor, a, b, scale, limits, value, rejected,
                                [&](const T& d, double share, double length) {
                                    sum = sum + to_vec(value(d)) * (scale * share);
                                    covered += share * length;
                                });
    if (!(covered > 0))
        return false;
    rate = sum * (1.0 / covered);
    return true;
}

}  // namespace

Navigation::ImuSample Zr7Simulation::get_imu_sample(const NORV_Data& in, double t)
{
    const double d0 = step_dt > 0 ? step_dt : 0.01;
    const double e  = previous_imu_time != 0 ? std::round(1000.0 * (t - previous_imu_time)) * 0.001 : d0;
    // The step covers (previous step, t]. Each increment record counts in
    // the steps its own interval overlaps, by its share, and the sum over the
    // step is divided by the time it covers: at any IMU rate each increment
    // counts once, at its own rate.
    const double after = previous_imu_time != 0 ? previous_imu_time : t - d0;
    previous_imu_time  = t;

    const double* M = imu_transform;
    auto transformed = [M](const Vec3& v) {
        return Vec3{M[0] * v[0] + M[1] * v[1] + M[2] * v[2], M[3] * v[0] + M[4] * v[1] + M[5] * v[2],
                    M[6] * v[0] + M[7] * v[1] + M[8] * v[2]};
    };

    // A scaled sample older than one interval is a gap in the data, bridged
    // below, not a measurement of this step.
    auto fresh = [t](double when) { return t - when <= zk7_replay::kLongestIncrementInterval; };

    Navigation::ImuSample s;
    // Shares of increments stand for the whole step: stamped at its end
    // (the replay restamps every sample on its internal clock).
    double                angular_time = 0, accel_time = 0, when = 0;
    bool                  have_accel = false;
    Navigation::Vec3      sum;
    if (mean_rate(in.sensor_delta_theta, cursors.delta_theta, after, t, 1.0, zk7_replay::kAngularLimits, sum,
                  imu_records_rejected, [](const auto& d) { return d.delta_theta; })) {
        s.gyro.value = transformed(sum);
        s.gyro.valid = true;
        angular_time = t;
    } else if (const auto* g = zk7_replay::screened_rate(in.sensor_scaled_gyro, cursors.gyro, t, 1.0,
                                                         zk7_replay::kAngularLimits,
                                                         [](const auto& x) { return x.scaled_gyro; }, when);
               g && fresh(when)) {
        s.gyro.value = transformed(to_vec(g->scaled_gyro) * (d0 / e));
        s.gyro.valid = true;
        angular_time = when;
    }
    if (mean_rate(in.sensor_delta_velocity, cursors.delta_velocity, after, t, kG, zk7_replay::kLinearLimits, sum,
                  imu_records_rejected, [](const auto& d) { return d.delta_velocity; })) {
        s.accel.value = transformed(sum);
        s.accel.valid = have_accel = true;
        accel_time    = t;
    } else if (const auto* a = zk7_replay::screened_rate(in.sensor_scaled_accel, cursors.accel, t, kG,
                                                         zk7_replay::kLinearLimits,
                                                         [](const auto& x) { return x.scaled_accel; }, when);
               a && fresh(when)) {
        s.accel.value = transformed(to_vec(a->scaled_accel) * (kG * d0 / e));
        s.accel.valid = have_accel = true;
        accel_time                 = when;
    }
    // A step no usable record covers (a gap, or records left out) holds the
    // last rates, each quantity on its own, where a step without a sample
    // stopped the solution in place (attitude, velocity and position) with
    // its uncertainty unchanged, and one whose delta angle alone was left
    // out did the same. The held sample carries the doubt of its rates, so
    // the uncertainty also covers a change of motion inside the gap. Past
    // kLongestBridge (increments that stop while the stamps go on) nothing
    // is held.
    const bool measured = s.gyro.valid && s.accel.valid;
    if (measured) {
        held    = true;
        held_at = t;
    }
    if (s.gyro.valid)
        held_gyro = s.gyro.value;
    if (s.accel.valid)
        held_accel = s.accel.value;
    const bool bridge = held && t - held_at <= kLongestBridge;
    if (bridge && !s.gyro.valid) {
        s.gyro.value = held_gyro;
        s.gyro.valid = true;
        s.gyro.sigma = {kHeldRateChange, kHeldRateChange, kHeldRateChange};
        angular_time = t;
    }
    if (bridge && !s.accel.valid) {
        s.accel.value = held_accel;
        s.accel.valid = have_accel = true;
        s.accel.sigma = {kHeldForceChange, kHeldForceChange, kHeldForceChange};
        accel_time    = t;
    }
    if (bridge && !measured)
        ++imu_steps_bridged;
    s.time = entry_ns(have_accel ? accel_time : angular_time);
    s.dt   = e;
    for (unsigned k = 0; k < 3; ++k) {
        s.accel.value[k] -= user_accel_bias[k];
        s.gyro.value[k] -= user_gyro_bias[k];
    }
    return s;
}

NavFilterZy7GnssIns::VecSample Zr7Simulation::get_magnetometer_sample(const NORV_Data& in, double t)
{
    NavFilterZy7GnssIns::VecSample s;
    double                         when = 0;
    if (const auto* m = zr7::most_recent(in.sensor_scaled_mag, cursors.mag, t, when)) {
        s.time        = entry_ns(when);
        s.value.value = to_vec(m->scaled_mag);
        s.value.sigma = {0.001, 0.001, 0.001};
        s.value.valid = true;
    }
    return s;
}

NavFilterZy7GnssIns::ScalarSample Zr7Simulation::get_pressure_sample(const NORV_Data& in, double t)
{
    NavFilterZy7GnssIns::ScalarSample s;
    s.type      = 4;
    double when = 0;
    if (const auto* p = zr7::most_recent(in.sensor_scaled_pressure, cursors.pressure, t, when)) {
        s.time        = entry_ns(when);
        s.value.value = p->scaled_pressure;
        s.value.sigma = 0.1;
        s.value.valid = true;
    }
    return s;
}

NavFilterZy7GnssIns::ScalarSample Zr7Simulation::get_odom_sample(const NORV_Data& in, double t)
{
    NavFilterZy7GnssIns::ScalarSample s;
    s.source    = 10;
    s.type      = 6;
    double when = 0;
    if (const auto* o = zr7::most_recent(in.sensor_odometer_data, cursors.odometer, t, when)) {
        const Time at = entry_ns(when);
        s.time        = Time{clock_model.gps_ns_to_internal_ns(at.ns), 0, true};
        s.value.value = o->speed;
        s.value.sigma = o->uncertainty;
        s.value.valid = o->valid_flags != 0 && at.valid;
    }
    return s;
}

Time Zr7Simulation::aiding_time(const norv::commands_aiding::Time& time, uint16_t valid_flags, bool keep_internal)
{
    const auto ns = static_cast<int64_t>(time.nanoseconds);
    switch (time.timebase) {
    case Timebase::EXTERNAL_TIME:
        return Time{clock_model.gps_ns_to_internal_ns(ns), 0, valid_flags != 0 && preprocessor.clock_complete()};
    case Timebase::TIME_OF_ARRIVAL:
        return Time{filter.states.live.state_time.ns - ns, 0, valid_flags != 0};
    case Timebase::INTERNAL_REFERENCE:
        return Time{keep_internal ? ns : 0, 0, false};
    }
    return Time{0, 0, false};
}

template<class Record>
NavFilterZy7GnssIns::VecSample Zr7Simulation::aiding_velocity(const Timeseries<Record>& series, size_t& cursor, double t,
                                                              bool keep_internal)
{
    NavFilterZy7GnssIns::VecSample s;
    if (const auto* v = zr7::most_recent(series, cursor, t)) {
        s.source      = v->frame_id;
        s.time        = aiding_time(v->time, v->valid_flags, keep_internal);
        s.value.value = to_vec(v->velocity);
        s.value.sigma = to_vec(v->uncertainty);
        s.value.valid = s.time.valid;
    }
    return s;
}

NavFilterZy7GnssIns::VecSample Zr7Simulation::get_veh_vel_sample(const NORV_Data& in, double t)
{
    return aiding_velocity(in.aiding_vel_body_frame, cursors.vel_body, t, true);
}

Zr7Simulation::Sampled<Navigation::Heading> Zr7Simulation::get_head_sample(const NORV_Data& in, double t)
{
    Sampled<Navigation::Heading> s;
    if (const auto* h = zr7::most_recent(in.aiding_heading_true, cursors.heading, t)) {
        s.source        = h->frame_id;
        s.time          = aiding_time(h->time, h->valid_flags, true);
        s.value.heading = h->heading;
        s.value.sigma   = h->uncertainty;
        s.value.valid   = s.time.valid;
    }
    return s;
}

NavFilterZy7GnssIns::LlhSample Zr7Simulation::get_aiding_llh_pos_sample(const NORV_Data& in, double t)
{
    NavFilterZy7GnssIns::LlhSample s;
    if (const auto* p = zr7::most_recent(in.aiding_pos_llh, cursors.aiding_llh, t)) {
        s.source         = p->frame_id;
        s.time           = aiding_time(p->time, p->valid_flags, false);
        s.value.lat      = p->latitude * 0.017453292519943295;
        s.value.lon      = p->longitude * 0.017453292519943295;
        s.value.height   = p->height;
        s.value.sigma    = to_vec(p->uncertainty);
        s.value.valid    = s.time.valid;
    }
    return s;
}

NavFilterZy7GnssIns::VecSample Zr7Simulation::get_aiding_ned_vel_sample(const NORV_Data& in, double t)
{
    return aiding_velocity(in.aiding_vel_ned, cursors.aiding_vel, t, false);
}

int64_t Zr7Simulation::get_external_time(const NORV_Data& in, double t)
{
    const auto* g = zr7::most_recent(in.sensor_shared_gps_timestamp, cursors.sensor_time, t);
    return g ? gps_week_tow_ns(g->week_number, g->tow) : 0;
}
