// Minor and major cycle: arming, the major cycle's order of work and the
// folding of its corrections into the running INS state.
#include <algorithm>
#include <cmath>

#include "simulations/zr7/nav_filter_zy7_gnss_ins.h"

using Navigation::Time;
using Optimization::Key;
using Optimization::KeyType;
using Optimization::Value;
using Vec3 = NavFilterZy7GnssIns::Vec3;

void NavFilterZy7GnssIns::init(Navigation::GpsClockModel& clock)
{
    clock_model = &clock;
    magnetic_declination.init();
    input.live.imu.bind(&accel_history, &gyro_history);
    execute_reset();
    populate_default_settings();
    settings.live = default_settings;
}

bool NavFilterZy7GnssIns::gps_time_known() const
{
    return clock_model && clock_model->has_tow_fractional_seconds() && clock_model->has_tow_seconds()
           && clock_model->has_week_number();
}

int64_t NavFilterZy7GnssIns::gps_ns(int64_t internal_ns) const
{
    return clock_model ? clock_model->internal_ns_to_gps_ns(internal_ns) : internal_ns;
}

void NavFilterZy7GnssIns::step(int64_t t)
{
    states.live.state_time = Time{t, 0, true};
    ++step_count;
    if (reset_requested && !in_major_cycle) {
        execute_reset();
        states.live.state_time = Time{t, 0, true};
    }
    if (!is_running) {
        set_status();
        return;
    }
    initialize_states();
    if (major_cycle_done && !in_major_cycle)
        incorporate_major_cycle_updates();
    integrate_ins();
    if (step_count % 5 == 0) {
        pending_preintegrations.push_back(states.live.ins.preint);
        states.live.ins.preint.reset();
    }
    if (!major_cycle_armed && !in_major_cycle) {
        bool arm = false;
        if (gps_time_known() && step_count > 10) {
            const int64_t g      = gps_ns(t);
            const int64_t g_back = gps_ns(t - step_count * kStepNs);
            // The major cycle keeps to GPS time: it arms on the last step of
            // each 200 ms period once 100 ms have passed since it last armed,
            // and three steps after a period's length whatever the phase.
            const bool period_end = (g / kStepNs) % kMajorPeriodSteps == kMajorPeriodSteps - 1;
            arm = (period_end && g - g_back >= kMajorPeriodSteps / 2 * kStepNs) || step_count >= kMajorPeriodSteps + 3;
        } else {
            arm = step_count >= kMajorPeriodSteps;
        }
        if (arm) {
            arm_major_cycle();
            step_count = 0;
        }
    }
    set_status();
}

void NavFilterZy7GnssIns::arm_major_cycle()
{
    if (major_cycle_armed || in_major_cycle)
        return;
    States::Ins& ins = states.live.ins;
    if (ins.preint.dt > 0)
        pending_preintegrations.push_back(ins.preint);
    for (uint64_t i = 0; i < pending_preintegrations.count; ++i)
        cached_preintegrations.push_back(pending_preintegrations[static_cast<int64_t>(i)]);
    pending_preintegrations.clear();

    const Time t = states.live.state_time;
    settings.take_snapshot(t);
    states.take_snapshot(t);
    // The snapshot's propagation takes the variance held rates added.
    states.live.ins.held_velocity_var = states.live.ins.held_angle_var = 0;
    input.take_snapshot(t);
    if (states.snapshot.filter_state != 4)
        settings.snapshot.vertical_gyro = true;

    arm_time_ns                    = t;
    const int64_t interval         = arm_time_ns.ns - previous_arm_time_ns.ns;
    negated_major_cycle_interval_s = interval > 0 ? -Navigation::ns_to_seconds(interval) : -0.2;
    previous_arm_time_ns           = arm_time_ns;
    if (gps_time_known())
        arm_gps_time_ns = gps_ns(arm_time_ns.ns);
    major_cycle_armed = true;
}

void NavFilterZy7GnssIns::execute_major_cycle()
{
    if (!major_cycle_armed)
        return;
    major_cycle_armed = false;
    in_major_cycle    = true;
    ++major_cycle_count;
    major_cycle_time_ns = states.live.state_time;
    if (gps_time_known())
        major_cycle_gps_time_ns = gps_ns(major_cycle_time_ns.ns);
    if (clear_records_requested) {
        states.snapshot.measurement_records.clear();
        clear_records_requested = false;
    }
    compute_low_priority_states();
    propagate_error_states();
    process_measurements();
    extract_error_state_estimates();
    major_cycle_done = true;
    in_major_cycle   = false;
}

void NavFilterZy7GnssIns::extract_error_state_estimates()
{
    system.solve();
}

void NavFilterZy7GnssIns::propagate_error_states()
{
    bool kind_done[16] = {};
    bool offset_done[kSources] = {};
    bool angle_done[kSources]  = {};
    while (system.matrix.columns() > 0) {
        const Key key = system.matrix[0].key;
        if (key.time > major_cycle_count)
            break;
        const auto kind  = static_cast<uint32_t>(key.type);
        const bool first = kind < 16 && !kind_done[kind];
        if (kind < 16)
            kind_done[kind] = true;
        const int n = key.source / 3 + 1;
        switch (key.type) {
        case KeyType::Position:
            if (first)
                propagate_position_error_states();
            break;
        case KeyType::Velocity:
            if (first)
                propagate_velocity_error_states();
            break;
        case KeyType::Attitude:
            if (first)
                propagate_attitude_error_states();
            break;
        case KeyType::Heading:
            if (first)
                propagate_heading_error_states();
            break;
        case KeyType::AccelBias:
            if (first)
                propagate_accel_bias_error_states();
            break;
        case KeyType::GyroBias:
            if (first)
                propagate_gyro_bias_error_states();
            break;
        case KeyType::ClockDrift:
            if (first)
                propagate_clock_drift_error_states();
            break;
        case KeyType::PressureBias:
            if (first)
                propagate_pressure_bias_states();
            break;
        case KeyType::OdomScaleFactor:
            if (first)
                propagate_odom_sf_error_states();
            break;
        case KeyType::SourceAngle:
            if (n <= kSources && !angle_done[n - 1]) {
                angle_done[n - 1] = true;
                propagate_src_angle_err_states(static_cast<uint8_t>(n));
            }
            break;
        case KeyType::SourceOffset:
            if (n <= kSources && !offset_done[n - 1]) {
                offset_done[n - 1] = true;
                propagate_src_offset_err_states(static_cast<uint8_t>(n));
            }
            break;
        default:
            break;
        }
        system.remove_oldest();
    }
}

void NavFilterZy7GnssIns::process_measurements()
{
    const Settings& set = settings.snapshot;
    const Input&    in  = input.snapshot;
    const uint16_t  M   = states.snapshot.filter_state;
    auto each = [](const auto& queue, auto&& apply) {
        for (uint64_t i = 0; i < queue.count; ++i)
            apply(queue[static_cast<int64_t>(i)].value);
    };
    apply_source_frame_error_constraints();
    apply_zero_accel_constraint();
    apply_angular_zupt_constraint();
    if (M >= 3)
        each(in.heading_queue, [this](const auto& s) { apply_heading_meas(s); });
    if (M >= 4) {
        if (set.position_source == 3) {
            each(in.alt_pos_llh_queue, [this](const auto& s) { apply_gnss_pos_llh_meas(s); });
            each(in.alt_pos_ecef_queue, [this](const auto& s) { apply_gnss_pos_ecef_meas(s); });
            each(in.alt_vel_ecef_queue, [this](const auto& s) { apply_gnss_vel_ecef_meas(s); });
            each(in.alt_vel_ned_queue, [this](const auto& s) { apply_gnss_vel_ned_meas(s); });
        } else {
            each(in.time_difference_phase_queue, [this](const auto& g) { apply_time_difference_phase_meas(g); });
            if (set.prefer_gnss_pos_ecef)
                each(in.gnss_pos_ecef_queue, [this](const auto& s) { apply_gnss_pos_ecef_meas(s); });
            else
                each(in.gnss_pos_llh_queue, [this](const auto& s) { apply_gnss_pos_llh_meas(s); });
            if (set.prefer_gnss_vel_ecef)
                each(in.gnss_vel_ecef_queue, [this](const auto& s) { apply_gnss_vel_ecef_meas(s); });
            else
                each(in.gnss_vel_ned_queue, [this](const auto& s) { apply_gnss_vel_ned_meas(s); });
            each(in.gnss_clock_queue, [this](const auto& s) { apply_gnss_clock_drift_meas(s); });
        }
        apply_veh_velocity_alignment_constraint();
        const bool vel_look_only = !set.vehicle_velocity_meas;
        each(in.vel_src_queue, [this, vel_look_only](const auto& s) { apply_vel_src_meas(s, false, vel_look_only); });
        each(in.odom_speed_queue, [this](const auto& s) { apply_odom_speed_meas(s); });
        if (M == 4)
            each(in.dual_antenna_phase_queue, [this](const auto& g) { apply_gnss_dual_antenna_phase_meas(g); });
    }
    if (M >= 3) {
        const auto& mag = in.mag_queues[1].count > 0 ? in.mag_queues[1] : in.mag_queues[0];
        each(mag, [this](const auto& s) { apply_mag_vector_meas(s); });
    }
    if (M >= 4) {
        const auto& pressure = in.pressure_queues[1].count > 0 ? in.pressure_queues[1] : in.pressure_queues[0];
        each(pressure, [this](const auto& s) { apply_pressure_meas(s); });
    }
    const Optimization::Values<64> report = system.record_and_resolve_feedback();
    feedback_records.clear();
    for (uint64_t i = 0; i < report.count; ++i)
        feedback_records.push_back(report[static_cast<int64_t>(i)]);
}

namespace {

// A solved value usable as a correction: present and finite.
bool usable(const Value& v)
{
    return v.valid && std::isfinite(v.value) && std::isfinite(v.sigma);
}

}  // namespace

void NavFilterZy7GnssIns::incorporate_major_cycle_updates()
{
    major_cycle_done = false;
    const int64_t  k   = major_cycle_count + 1;
    const auto&    sol = system.solution;
    States&        cur = states.live;
    States::Ins&   ins = cur.ins;
    const States&  snap = states.snapshot;
    const SO3<double> Rs = snap.ins.q_local_to_ned.q;
    auto solved = [&](KeyType type, uint16_t source) { return sol.at_key(Key(type, k, source)); };

    cur.measurement_records = snap.measurement_records;
    if (snap.ins.gravity_ned.valid)
        ins.gravity_ned = snap.ins.gravity_ned;

    if (ins.q_local_to_ecef.valid) {
        if (ins.p_local.valid && ins.origin_ecef.valid) {
            const VecEst p_ecef = ins.p_local_to_ecef(ins.p_local);
            ins.q_ecef_to_ned   = Navigation::ecef2ned(p_ecef);
        }
        if (ins.q_ecef_to_ned.valid) {
            SO3<double> q = ins.q_ecef_to_ned.q;
            q.rmult_in_place(ins.q_local_to_ecef.q);
            ins.q_local_to_ned.q = q;
        }
    }

    Value d[3];
    auto  three = [&](KeyType type) {
        bool ok = true;
        for (uint16_t i = 0; i < 3; ++i) {
            d[i] = solved(type, i);
            ok   = ok && usable(d[i]);
        }
        return ok;
    };

    if (three(KeyType::Position) && ins.p_local.valid && ins.q_local_to_ecef.valid && ins.heading_valid) {
        ins.p_local.value += Rs.inverse_transform(Vec3{d[0].value, d[1].value, d[2].value});
        for (unsigned i = 0; i < 3; ++i)
            ins.p_local.sigma[i] = 3 * d[i].sigma;
    }
    if (three(KeyType::Velocity) && ins.v_local.valid && ins.q_local_to_ned.valid && ins.heading_valid) {
        ins.v_local.value += Rs.inverse_transform(Vec3{d[0].value, d[1].value, d[2].value});
        for (unsigned i = 0; i < 3; ++i)
            ins.v_local.sigma[i] = d[i].sigma;
    }
    {
        const Value roll    = solved(KeyType::Attitude, 0);
        const Value pitch   = solved(KeyType::Attitude, 1);
        const Value heading = solved(KeyType::Heading, 0);
        if (usable(roll) && usable(pitch) && ins.q_local_to_ned.valid) {
            const bool  use_heading = usable(heading);
            const Vec3  delta{roll.value, pitch.value, use_heading ? heading.value : 0.0};
            SO3<double> q = Rs.conjugate();
            q.rmult_in_place(SO3<double>(delta));
            q.rmult_in_place(Rs);
            q.rmult_in_place(ins.q_veh_to_local.q);
            ins.q_veh_to_local.q       = q;
            ins.q_local_to_ned.sigma[0] = roll.sigma;
            ins.q_local_to_ned.sigma[1] = pitch.sigma;
            if (use_heading) {
                ins.q_local_to_ned.sigma[2] = heading.sigma;
                ins.heading_sigma           = heading.sigma;
            }
        }
    }
    if (three(KeyType::GyroBias) && ins.gyro_bias.valid) {
        for (unsigned i = 0; i < 3; ++i) {
            ins.gyro_bias.value[i] = std::clamp(ins.gyro_bias.value[i] + d[i].value, -0.01, 0.01);
            ins.gyro_bias.sigma[i] = d[i].sigma;
        }
    }
    if (three(KeyType::AccelBias) && ins.accel_bias.valid) {
        for (unsigned i = 0; i < 3; ++i) {
            ins.accel_bias.value[i] = std::clamp(ins.accel_bias.value[i] + d[i].value, -0.5, 0.5);
            ins.accel_bias.sigma[i] = d[i].sigma;
        }
    }
    {
        const Value v = solved(KeyType::ClockDrift, 0);
        if (usable(v)) {
            cur.clock_drift.value = std::clamp(cur.clock_drift.value + v.value, -1e-5, 1e-5);
            cur.clock_drift.sigma = v.sigma;
        }
    }
    for (int i = 1; i <= kSources; ++i) {
        SourceErrorState& e = cur.source_errors[static_cast<size_t>(i - 1)];
        if (!e.active)
            continue;
        const double m    = settings.live.sources[static_cast<size_t>(i - 1)].offset_bound;
        const auto   base = static_cast<uint16_t>(3 * (i - 1));
        Vec3         theta;
        bool         any_angle = false;
        for (uint16_t c = 0; c < 3; ++c) {
            const Value off = solved(KeyType::SourceOffset, static_cast<uint16_t>(base + c));
            if (usable(off))
                e.offset_error[c] = std::clamp(e.offset_error[c] + off.value, -m, m);
            const Value ang = solved(KeyType::SourceAngle, static_cast<uint16_t>(base + c));
            if (usable(ang)) {
                theta[c]  = ang.value;
                any_angle = true;
            }
        }
        if (any_angle) {
            SO3<double> q(theta);
            q.rmult_in_place(e.angle_error);
            e.angle_error = q;
        }
        if (i == 6 || i == 7) {
            const int r = i - 6;
            auto&     o = cur.antenna_offset_corrections[r];
            auto&     u = cur.antenna_offset_uncertainties[r];
            o.receiver_id = u.receiver_id = static_cast<uint8_t>(r + 1);
            for (uint16_t c = 0; c < 3; ++c) {
                o.offset[c]        = static_cast<float>(e.offset_error[c]);
                const Value off    = solved(KeyType::SourceOffset, static_cast<uint16_t>(base + c));
                u.offset_uncert[c] = static_cast<float>(off.sigma);
            }
            o.valid_flags = u.valid_flags = 1;
        }
    }
    {
        const Value v = solved(KeyType::PressureBias, 0);
        if (usable(v)) {
            cur.pressure_bias.value += v.value;
            cur.pressure_bias.sigma = v.sigma;
        }
    }
    {
        const Value v = solved(KeyType::OdomScaleFactor, 0);
        if (usable(v)) {
            cur.odom_sf_error.value += v.value;
            cur.odom_sf_error.sigma = v.sigma;
        }
    }
}
