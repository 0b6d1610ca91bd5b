/*
 * Turns the live filter state into output records for the current epoch, either as the estimates
 * themselves or as estimate minus reference. The builders in NorvOutput each make one record from
 * the filter and decide its validity from the quantities they use; the two translate methods put
 * current_time on those records and append them to output series. Shared helpers move the
 * geodetic, ECEF and velocity outputs from the filter's own point to the output lever arm. The
 * difference path calls the same builders and finds the reference through cursors kept in the
 * simulation, so its look-ups carry state from epoch to epoch.
 */
#include <cmath>

#include "simulations/navmath/earth_model.h"
#include "simulations/zr7/simulation/series_lookup.h"
#include "simulations/zr7/simulation/zr7_simulation.h"

namespace df = norv::data_filter;
using Vec3   = Navigation::Vec3;

namespace AidedNavigator {
namespace NorvOutput {

namespace {

// Position and velocity records need filter state 4. translate_filter_output_data repeats this
// test for the uncertainties, so a change here must be made there too.
template<class F>
bool full_nav(const F& f)
{
    return f.states.live.filter_state == 4;
}

// Multiplies on the right, so the result applies b first and then a: q_local_to_ned with
// q_veh_to_local takes a vehicle vector to NED. F appears in no argument, so callers must name it.
template<class F>
SO3<double> compose(const SO3<double>& a, const SO3<double>& b)
{
    SO3<double> r = a;
    r.rmult_in_place(b);
    return r;
}

// The offset is in vehicle axes, since callers rotate it with q_veh_to_local.
template<class F>
Vec3 lever_arm(const F& f)
{
    const float* L = f.settings.live.output_lever_arm;
    return {static_cast<double>(L[0]), static_cast<double>(L[1]), static_cast<double>(L[2])};
}

// ECEF position of the reference point and whether its parts are valid.
template<class F>
Vec3 reference_ecef(const F& f, bool& valid)
{
    // The sum is the local origin, the local position turned into ECEF, and the lever arm turned
    // from vehicle to local to ECEF. It is computed even when valid comes back false, so a caller
    // must test valid before using it.
    const auto& s = f.states.live.ins;
    valid         = s.q_local_to_ecef.valid && s.p_local.valid && s.origin_ecef.valid && full_nav(f);
    return s.origin_ecef.value + s.q_local_to_ecef.q.transform(s.p_local.value)
           + compose<F>(s.q_local_to_ecef.q, s.q_veh_to_local.q).transform(lever_arm(f));
}

// The output point moves relative to the filter's own by turn rate cross arm, formed in vehicle
// axes and then rotated. A rate of (0, 0, 0.5) and an arm of (2, 0, 0) give (0, 1, 0) before the
// rotation.
template<class F>
Vec3 lever_velocity(const F& f, const SO3<double>& to_frame)
{
    const auto& s = f.states.live.ins;
    return compose<F>(to_frame, s.q_veh_to_local.q).transform(cross(s.angular_rate.value, lever_arm(f)));
}

}  // namespace

// Converts the ECEF point and scales the angles from radians to degrees. Without a valid point the
// record is returned as constructed and no conversion is tried.
template<class F>
df::PositionLlh pos_llh(const F& f)
{
    df::PositionLlh r;
    bool            valid = false;
    Navigation::VectorEstimate<double, 3> e;
    e.value = reference_ecef(f, valid);
    e.valid = valid;
    if (!valid)
        return r;
    const Navigation::Llh llh = Navigation::ecef2llh(e);
    r.latitude         = llh.lat * 57.29577951308232;
    r.longitude        = llh.lon * 57.29577951308232;
    r.ellipsoid_height = llh.height;
    r.valid_flags      = 1;
    return r;
}

// Shares reference_ecef with pos_llh, so both describe the same point and become valid together.
template<class F>
df::EcefPos pos_ecef(const F& f)
{
    df::EcefPos r;
    bool        valid = false;
    const Vec3  e     = reference_ecef(f, valid);
    if (!valid)
        return r;
    for (unsigned k = 0; k < 3; ++k)
        r.position_ecef[k] = e[k];
    r.valid_flags = 1;
    return r;
}

// to_frame rotates both the local velocity and the lever-arm part, so the two can be added. set
// stores the sum under the record's own field names, which differ between NED and ECEF. R appears
// in no argument, so callers must name it.
template<class F, class R, class Set>
R velocity(const F& f, const Navigation::Attitude& to_frame, Set&& set)
{
    R           r;
    const auto& s = f.states.live.ins;
    if (!(to_frame.valid && s.v_local.valid && full_nav(f)))
        return r;
    const Vec3 v = to_frame.q.transform(s.v_local.value) + lever_velocity(f, to_frame.q);
    set(r, v);
    r.valid_flags = 1;
    return r;
}

template<class F>
df::VelocityNed vel_ned(const F& f)
{
    return velocity<F, df::VelocityNed>(f, f.states.live.ins.q_local_to_ned, [](df::VelocityNed& r, const Vec3& v) {
        r.north = static_cast<float>(v[0]);
        r.east  = static_cast<float>(v[1]);
        r.down  = static_cast<float>(v[2]);
    });
}

template<class F>
df::EcefVel vel_ecef(const F& f)
{
    return velocity<F, df::EcefVel>(f, f.states.live.ins.q_local_to_ecef, [](df::EcefVel& r, const Vec3& v) {
        for (unsigned k = 0; k < 3; ++k)
            r.velocity_ecef[k] = static_cast<float>(v[k]);
    });
}

// Turns the local position into ECEF axes and then into the NED axes at the local origin, so the
// result is relative to that origin. The output lever arm is not part of it, unlike in pos_llh and
// pos_ecef.
template<class F>
df::RelPosNed rel_pos_ned(const F& f)
{
    df::RelPosNed r;
    const auto&   s = f.states.live.ins;
    const Navigation::Attitude N = Navigation::ecef2ned(s.origin_ecef);
    if (!(N.valid && s.q_local_to_ecef.valid && s.p_local.valid && s.origin_ecef.valid && full_nav(f)))
        return r;
    const Vec3 d = N.q.transform((s.origin_ecef.value + s.q_local_to_ecef.q.transform(s.p_local.value)) - s.origin_ecef.value);
    for (unsigned k = 0; k < 3; ++k)
        r.relative_position[k] = d[k];
    r.valid_flags = 1;
    return r;
}

// Gives roll, pitch and yaw in radians for the rotation from vehicle to NED. A quarter turn about
// z (w = z = 0.7071) gives yaw = atan2(1, 0), about 1.5708, with roll and pitch 0. The angles are
// filled in whether or not the attitude is valid, so valid_flags must be checked.
template<class F>
df::EulerAngles euler(const F& f)
{
    const auto&       s = f.states.live.ins;
    const SO3<double> q = compose<F>(s.q_local_to_ned.q, s.q_veh_to_local.q);
    const double      x = q.x, y = q.y, z = q.z, w = q.w;
    df::EulerAngles   r;
    r.roll             = static_cast<float>(std::atan2(2 * (w * x + y * z), 1 - 2 * (x * x + y * y)));
    const double sp    = 2 * (w * y - x * z);
    // Rounding can push sp slightly past 1, where asin returns NaN. trunc(sp) is nonzero exactly
    // when sp is at least 1 in size, so 1.0000001 gives pi/2 and -1.0000001 gives -pi/2.
    r.pitch            = static_cast<float>(std::trunc(sp) != 0 ? std::copysign(M_PI / 2, sp) : std::asin(sp));
    r.yaw              = static_cast<float>(std::atan2(2 * (w * z + x * y), 1 - 2 * (y * y + z * z)));
    r.valid_flags      = s.q_local_to_ned.valid && s.q_veh_to_local.valid ? 1 : 0;
    return r;
}

}  // namespace NorvOutput
}  // namespace AidedNavigator

namespace NO = AidedNavigator::NorvOutput;

// Splits a nanosecond count into GPS week and seconds of the week. Two weeks and 1.5 s is
// 1209601500000000, which gives week_number 2 and tow 1.5.
norv::data_shared::GpsTimestamp Zr7Simulation::output_timestamp() const
{
    constexpr int64_t kWeekNs = 604800000000000;
    const Navigation::Time& state = filter.states.live.state_time;
    const bool known = clock_model.has_tow_fractional_seconds() && clock_model.has_tow_seconds() && clock_model.has_week_number();
    // Until the clock model knows GPS time its conversion is time since the
    // start: the epoch is then stamped with the replay's own GPS time, so
    // that every epoch of a run has one time base, and flagged not valid.
    int64_t g = 0;
    // The other branch shifts the replay time by the state's distance from the internal clock: a
    // state at 4990000000 with internal_time_ns at 5000000000 is stamped 10 ms before
    // replay_time_ns. A state that is not valid, or not above zero, causes no shift.
    if (known)
        g = clock_model.internal_ns_to_gps_ns(state.ns);
    else
        g = replay_time_ns + (state.valid && state.ns > 0 ? state.ns - internal_time_ns : 0);
    // A negative count would give a negative tow, and a week of -1 would wrap to 65535 in the
    // unsigned field.
    if (g < 0)
        g = 0;
    norv::data_shared::GpsTimestamp r;
    r.week_number = static_cast<uint16_t>(g / kWeekNs);
    r.tow         = static_cast<double>(g % kWeekNs) * 1e-9;
    r.valid_flags = known ? 3 : 0;
    return r;
}

// The cap and the added warnings go into the returned record alone; filter.states.live stays as it
// is. Both translate methods call this, so their status series follow one rule.
df::Status Zr7Simulation::output_status() const
{
    const auto& s = filter.states.live;
    df::Status  r;
    // Unaided, attitude and heading at most: the position is never updated.
    r.filter_state  = static_cast<df::FilterMode>(unaided && s.filter_state > 3 ? 3 : s.filter_state);
    r.dynamics_mode = static_cast<df::FilterDynamicsMode>(s.dynamics_mode);
    uint16_t flags  = s.status_flags;
    // Degraded by an IMU gap: every navigation quantity warns.
    if (heading_degraded)
        flags |= NavFilterZy7GnssIns::kRollPitchWarning | NavFilterZy7GnssIns::kHeadingWarning |
                 NavFilterZy7GnssIns::kPositionWarning | NavFilterZy7GnssIns::kVelocityWarning;
    r.status_flags = flags;
    return r;
}

namespace {

// Fits records whose vector member is named bias. The callers pass a bool as flags, which is
// stored as 0 or 1.
template<class R, class V>
R vec3_record(const V& v, uint16_t flags)
{
    R r;
    for (unsigned k = 0; k < 3; ++k)
        r.bias[k] = static_cast<float>(v[k]);
    r.valid_flags = flags;
    return r;
}

// When valid is false the values are not copied and the record stays as constructed; the caller
// still appends it.
template<class R>
R ned3(const Vec3& v, bool valid)
{
    R r;
    if (!valid)
        return r;
    r.north       = static_cast<float>(v[0]);
    r.east        = static_cast<float>(v[1]);
    r.down        = static_cast<float>(v[2]);
    r.valid_flags = 1;
    return r;
}

}  // namespace

// Gives all records of one epoch the same time t, so that entries of different series can be
// matched. Most are handed over even when their quantity is not valid; the clock and
// antenna-offset lists are held back unless t is newer than their last entry.
bool Zr7Simulation::translate_filter_output_data(NORV_Data& out)
{
    const double t    = current_time;
    const auto&  st   = filter.states.live;
    const auto&  ins  = st.ins;
    const bool   full = st.filter_state == 4;

    out.filter_shared_gps_timestamp.add_entry(t, output_timestamp());
    out.filter_status.add_entry(t, output_status());
    out.filter_euler_angles.add_entry(t, NO::euler(filter));

    // These are the conditions NO::euler uses, so the angles, their uncertainties and the matrix
    // become valid together.
    const uint16_t attitude_valid = ins.q_local_to_ned.valid && ins.q_veh_to_local.valid ? 1 : 0;
    df::EulerAnglesUncertainty eu;
    eu.roll        = static_cast<float>(ins.q_local_to_ned.sigma[0]);
    eu.pitch       = static_cast<float>(ins.q_local_to_ned.sigma[1]);
    // Yaw has its own deviation in heading_sigma; the third component of the attitude sigma is not
    // used.
    eu.yaw         = static_cast<float>(ins.heading_sigma);
    eu.valid_flags = attitude_valid;
    out.filter_euler_angles_uncertainty.add_entry(t, eu);

    // The same product as in NO::euler, so the matrix and the angles describe one rotation.
    SO3<double> q = ins.q_local_to_ned.q;
    q.rmult_in_place(ins.q_veh_to_local.q);
    const auto     m = q.matrix();
    df::AttitudeDcm dcm;
    for (unsigned k = 0; k < 9; ++k)
        dcm.dcm[k] = static_cast<float>(m[k]);
    dcm.valid_flags = attitude_valid;
    out.filter_attitude_dcm.add_entry(t, dcm);

    out.filter_accel_bias.add_entry(t, vec3_record<df::AccelBias>(ins.accel_bias.value, ins.accel_bias.valid));
    df::AccelBiasUncertainty abu;
    df::GyroBiasUncertainty  gbu;
    for (unsigned k = 0; k < 3; ++k) {
        abu.bias_uncert[k] = static_cast<float>(ins.accel_bias.sigma[k]);
        gbu.bias_uncert[k] = static_cast<float>(ins.gyro_bias.sigma[k]);
    }
    abu.valid_flags = ins.accel_bias.valid;
    gbu.valid_flags = ins.gyro_bias.valid;
    out.filter_accel_bias_uncertainty.add_entry(t, abu);
    out.filter_gyro_bias.add_entry(t, vec3_record<df::GyroBias>(ins.gyro_bias.value, ins.gyro_bias.valid));
    out.filter_gyro_bias_uncertainty.add_entry(t, gbu);

    const bool pos_ok = ins.p_local.valid && full;
    const bool vel_ok = ins.v_local.valid && full;
    out.filter_position_llh.add_entry(t, NO::pos_llh(filter));
    out.filter_position_llh_uncertainty.add_entry(t, ned3<df::PositionLlhUncertainty>(ins.p_local.sigma, pos_ok));
    out.filter_velocity_ned.add_entry(t, NO::vel_ned(filter));
    out.filter_velocity_ned_uncertainty.add_entry(t, ned3<df::VelocityNedUncertainty>(ins.v_local.sigma, vel_ok));
    out.filter_ecef_pos.add_entry(t, NO::pos_ecef(filter));
    df::EcefPosUncertainty epu;
    df::EcefVelUncertainty evu;
    if (pos_ok) {
        for (unsigned k = 0; k < 3; ++k)
            epu.pos_uncertainty[k] = static_cast<float>(ins.p_local.sigma[k]);
        epu.valid_flags = 1;
    }
    if (vel_ok) {
        for (unsigned k = 0; k < 3; ++k)
            evu.vel_uncertainty[k] = static_cast<float>(ins.v_local.sigma[k]);
        evu.valid_flags = 1;
    }
    out.filter_ecef_pos_uncertainty.add_entry(t, epu);
    out.filter_ecef_vel.add_entry(t, NO::vel_ecef(filter));
    out.filter_ecef_vel_uncertainty.add_entry(t, evu);

    // The list records are appended only when the time is new: building them
    // allocates.
    auto fresh = [t](const auto& series) { return series.entries.empty() || series.entries.back().first < t; };
    // After an entry at 12.0, a second call at t = 12.0 adds nothing here. Each list is tested
    // against its own last entry.
    if (fresh(out.filter_clock_correction)) {
        df::ClockCorrection c;
        c.receiver_id = 1;
        c.bias_drift  = static_cast<float>(st.clock_drift.value);
        out.filter_clock_correction.add_entry(t, {c, c});
    }
    if (fresh(out.filter_clock_correction_uncertainty)) {
        df::ClockCorrectionUncertainty c;
        c.receiver_id            = 0;
        c.bias_drift_uncertainty = static_cast<float>(st.clock_drift.sigma);
        c.valid_flags            = st.clock_drift.valid ? 1 : 0;
        out.filter_clock_correction_uncertainty.add_entry(t, {c, c});
    }
    if (fresh(out.filter_multi_antenna_offset_correction)) {
        // These are copies, so numbering the receivers 1 and 2 leaves the filter's stored
        // corrections untouched.
        auto a = st.antenna_offset_corrections[0], b = st.antenna_offset_corrections[1];
        a.receiver_id = 1;
        b.receiver_id = 2;
        out.filter_multi_antenna_offset_correction.add_entry(t, {a, b});
    }
    if (fresh(out.filter_multi_antenna_offset_correction_uncertainty)) {
        auto a = st.antenna_offset_uncertainties[0], b = st.antenna_offset_uncertainties[1];
        a.receiver_id = 1;
        b.receiver_id = 2;
        out.filter_multi_antenna_offset_correction_uncertainty.add_entry(t, {a, b});
    }
    df::OdometerScaleFactorError odo;
    odo.scale_factor_error = static_cast<float>(st.odom_sf_error.value);
    odo.valid_flags        = st.odom_sf_error.valid ? 1 : 0;
    out.filter_odometer_scale_factor_error.add_entry(t, odo);
    out.filter_rel_pos_ned.add_entry(t, NO::rel_pos_ned(filter));
    out.filter_gnss_dual_antenna_status.add_entry(t, preprocessor.dual_antenna_status);
    return true;
}

// A difference is added when the look-up finds a reference entry for t; otherwise that series has
// a gap at this epoch. Timestamp and status are written regardless and are the estimate's own, not
// differences.
bool Zr7Simulation::translate_differential_filter_output_data(NORV_Data& reference, NORV_Data& out)
{
    const double t = current_time;
    out.filter_shared_gps_timestamp.add_entry(t, output_timestamp());
    out.filter_status.add_entry(t, output_status());

    if (const auto* r = zr7::nearest_bracketed(reference.filter_euler_angles, cursors.ref_euler, t)) {
        df::EulerAngles e = NO::euler(filter);
        e.roll -= r->roll;
        e.pitch -= r->pitch;
        // Two headings either side of the jump at pi differ by nearly a full turn: 3.1 minus -3.1
        // is 6.2, which becomes about -0.083. One correction is enough while both angles lie
        // within pi of zero.
        double yaw = static_cast<double>(e.yaw) - static_cast<double>(r->yaw);
        if (yaw > M_PI)
            yaw -= 2 * M_PI;
        else if (yaw < -M_PI)
            yaw += 2 * M_PI;
        e.yaw = static_cast<float>(yaw);
        out.filter_euler_angles.add_entry(t, e);
    }
    // Estimate minus reference, component by component, for a record
    // holding one three-vector.
    auto difference = [&](auto& series, const auto& reference_series, size_t& cursor, auto estimate, auto member) {
        // Uses whichever neighbour of t is closer in time, without interpolating. member selects
        // the array to subtract; the rest of the record, valid_flags included, stays the
        // estimate's.
        if (const auto* r = zr7::nearest_bracketed(reference_series, cursor, t)) {
            auto e = estimate;
            for (unsigned k = 0; k < 3; ++k)
                (e.*member)[k] -= ((*r).*member)[k];
            series.add_entry(t, e);
        }
    };
    difference(out.filter_ecef_pos, reference.filter_ecef_pos, cursors.ref_pos_ecef, NO::pos_ecef(filter),
               &df::EcefPos::position_ecef);
    difference(out.filter_ecef_vel, reference.filter_ecef_vel, cursors.ref_vel_ecef, NO::vel_ecef(filter),
               &df::EcefVel::velocity_ecef);
    // This record has three named fields instead of an array, so difference cannot handle it.
    if (const auto* r = zr7::nearest_bracketed(reference.filter_velocity_ned, cursors.ref_vel_ned, t)) {
        df::VelocityNed e = NO::vel_ned(filter);
        e.north -= r->north;
        e.east -= r->east;
        e.down -= r->down;
        out.filter_velocity_ned.add_entry(t, e);
    }
    difference(out.filter_rel_pos_ned, reference.filter_rel_pos_ned, cursors.ref_rel_pos, NO::rel_pos_ned(filter),
               &df::RelPosNed::relative_position);
    return true;
}
