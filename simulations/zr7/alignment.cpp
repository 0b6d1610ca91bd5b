// Reset, one-shot initialisation of the INS state from user values and the
// newest samples, the filter status and the low-priority outputs.
#include <cmath>

#include "simulations/zr7/nav_filter_zy7_gnss_ins.h"

using Navigation::Llh;
using Navigation::Preintegration;
using Vec3   = NavFilterZy7GnssIns::Vec3;
using VecEst = NavFilterZy7GnssIns::VecEst;

namespace {

double sigma_norm(const Vec3& s)
{
    return norm(s);
}

bool finite_llh(const Llh& p)
{
    return std::isfinite(p.lat) && std::isfinite(p.lon) && std::isfinite(p.height);
}

// A sample flagged valid whose numbers are not finite counts as invalid.
bool usable(const VecEst& v)
{
    return v.valid && all_finite(v.value);
}

}  // namespace

void NavFilterZy7GnssIns::execute_reset()
{
    step_count        = 0;
    major_cycle_count = 0;
    major_cycle_armed = false;
    in_major_cycle    = false;
    reset_requested   = false;
    major_cycle_done  = false;
    states.reset();
    input.reset();
    accel_history.clear();
    gyro_history.clear();
    for (auto* lp : {&input.live.imu.accel_output_lp, &input.live.imu.gyro_output_lp,
                     &input.live.imu.accel_vibration_lp, &input.live.imu.gyro_vibration_lp})
        lp->reset();
    pending_preintegrations.clear();
    cached_preintegrations.clear();
    system.clear();
    states.live.ins.reset();
    states.live.clock_drift = ScalarEstimate();
    is_running              = !settings.live.ins.filter_disabled;
}

void NavFilterZy7GnssIns::initialize_states()
{
    const Settings& set = settings.live;
    States&         st  = states.live;
    States::Ins&    ins = st.ins;
    Input&          in  = input.live;
    const Navigation::ImuSample& S = set.ins.use_filtered_imu ? in.imu.filtered_sample : in.imu.last_sample;

    if (!ins.time.valid && S.time.valid && S.accel.valid && S.gyro.valid)
        ins.time = S.time;

    if (!ins.q_veh_to_local.valid && ins.time.valid) {
        bool levelled = false;
        if (set.ins.user_initial_attitude.valid) {
            ins.q_veh_to_local = set.ins.user_initial_attitude;
            levelled           = true;
        } else if (set.ins.accel_leveling && pending_preintegrations.count > 0) {
            Preintegration sum;
            bool           first = true;
            for (uint64_t i = 0; i < pending_preintegrations.count; ++i) {
                const Preintegration& p = pending_preintegrations[static_cast<int64_t>(i)];
                if (!p.time.valid)
                    continue;
                if (first)
                    sum = p;
                else
                    sum += p;
                first = false;
            }
            sum += ins.preint;
            if (sum.dt > 0.15 && ins.gravity_ned.valid) {
                VecEst dv;
                dv.value = sum.delta_v;
                dv.valid = true;
                const Navigation::Attitude a = Navigation::compute_pitch_and_roll_from_accelerometers(dv);
                if (a.valid) {
                    ins.q_veh_to_local       = a;
                    ins.q_veh_to_local.sigma = Vec3();
                    levelled                 = true;
                }
            }
        }
        if (levelled) {
            ins.q_local_to_ned       = Navigation::Attitude();
            ins.q_local_to_ned.valid = true;
        }
    }

    const bool attitudes = ins.q_local_to_ned.valid && ins.q_veh_to_local.valid;
    if (heading_reset_requested) {
        if (attitudes) {
            ins.set_heading(set.ins.requested_heading);
            heading_reset_requested = false;
        }
    } else if (!ins.heading_valid && attitudes) {
        if (set.ins.heading_alignment_method == 0) {
            const uint8_t sel = set.ins.heading_alignment_selector;
            if ((sel & 0x08) && !ins.heading_valid)
                execute_external_heading_alignment();
            if ((sel & 0x01) && !ins.heading_valid)
                execute_dual_antenna_alignment();
            if ((sel & 0x02) && !ins.heading_valid)
                execute_gnss_kinematic_alignment();
            if ((sel & 0x04) && !ins.heading_valid)
                execute_magnetic_alignment();
        } else {
            ins.set_heading(static_cast<double>(set.ins.user_initial_heading_deg) * 0.017453292519943295);
        }
    }

    if (ins.heading_valid && (!ins.p_local.valid || !ins.q_local_to_ecef.valid)) {
        if (set.ins.heading_alignment_method == 3) {
            const Llh llh = set.ins.user_initial_pos_llh();
            if (llh.valid) {
                ins.set_pos_llh(llh);
            } else {
                const VecEst ecef = set.ins.user_initial_pos_ecef();
                if (ecef.valid)
                    ins.set_pos_ecef(ecef);
            }
        } else {
            execute_gnss_position_alignment();
        }
    }

    if (ins.p_local.valid && ins.q_local_to_ecef.valid && ins.heading_valid && !ins.v_local.valid) {
        const VecEst ned  = set.ins.user_initial_vel_ned();
        const VecEst ecef = set.ins.user_initial_vel_ecef();
        if (ned.valid)
            ins.set_vel_ned(ned);
        else if (ecef.valid)
            ins.set_vel_ecef(ecef);
        else if (set.gnss_vel_meas)
            execute_gnss_velocity_alignment();
    }

    if (!ins.gyro_bias.valid && !ins.q_veh_to_local.valid)
        ins.gyro_bias.valid = true;
    if (!ins.accel_bias.valid && !ins.v_local.valid)
        ins.accel_bias.valid = true;
    if (!st.clock_drift.valid && in.gnss_clock_queue.count > 0) {
        const auto& c = in.gnss_clock_queue[static_cast<int64_t>(in.gnss_clock_queue.count - 1)].value.value;
        if (std::isfinite(c.drift)) {
            st.clock_drift.value = c.drift;
            st.clock_drift.valid = c.valid;
        }
    }
    if (!st.pressure_bias.valid && ins.p_local.valid && ins.q_local_to_ecef.valid && ins.heading_valid)
        execute_pressure_bias_initialization();
    if (!st.odom_sf_error.valid && ins.v_local.valid) {
        st.odom_sf_error.value = 0;
        st.odom_sf_error.valid = true;
    }
    for (int i = 0; i < kSources; ++i)
        if (set.sources[static_cast<size_t>(i)].config.tracking_enabled && !st.source_errors[static_cast<size_t>(i)].active)
            st.source_errors[static_cast<size_t>(i)].active = true;
}

void NavFilterZy7GnssIns::execute_external_heading_alignment()
{
    const auto& q = input.live.heading_queue;
    if (q.count == 0)
        return;
    const auto& h = q[static_cast<int64_t>(q.count - 1)].value.value;
    if (h.valid && std::isfinite(h.heading))
        states.live.ins.set_heading(h.heading);
}

void NavFilterZy7GnssIns::execute_dual_antenna_alignment()
{
    const auto& q = input.live.dual_antenna_heading_queue;
    if (q.count == 0)
        return;
    const auto& h = q[static_cast<int64_t>(q.count - 1)].value.value;
    if (h.valid && std::isfinite(h.heading))
        states.live.ins.set_heading(h.heading);
}

void NavFilterZy7GnssIns::execute_gnss_kinematic_alignment()
{
    const Input& in  = input.live;
    States::Ins& ins = states.live.ins;
    Vec3         v;
    const auto&  ned  = in.gnss_vel_ned_queue;
    const auto&  ecef = in.gnss_vel_ecef_queue;
    if (ned.count > 0 && usable(ned[static_cast<int64_t>(ned.count - 1)].value.value))
        v = ned[static_cast<int64_t>(ned.count - 1)].value.value.value;
    else if (ecef.count > 0 && usable(ecef[static_cast<int64_t>(ecef.count - 1)].value.value)
             && ins.q_ecef_to_ned.valid)
        v = ins.q_ecef_to_ned.q.transform(ecef[static_cast<int64_t>(ecef.count - 1)].value.value.value);
    if (norm(v) > settings.live.kinematic_alignment_min_speed)
        ins.set_heading(std::atan2(v[1], v[0]));
}

void NavFilterZy7GnssIns::execute_magnetic_alignment()
{
    const Input& in  = input.live;
    States::Ins& ins = states.live.ins;
    Vec3         m;
    auto         newest_valid = [](const Queue<VecSample, 5>& q, Vec3& out) {
        if (q.count == 0)
            return false;
        const VecEst& e = q[static_cast<int64_t>(q.count - 1)].value.value;
        if (!usable(e))
            return false;
        out = e.value;
        return true;
    };
    if (!newest_valid(in.mag_queues[0], m))
        newest_valid(in.mag_queues[1], m);
    if (!(norm(m) > 0.1))
        return;
    SO3<double> q = ins.q_local_to_ned.q;
    q.rmult_in_place(ins.q_veh_to_local.q);
    const double roll = std::atan2(2 * (q.x * q.w + q.z * q.y), 1 - 2 * (q.x * q.x + q.y * q.y));
    const double a    = 2 * (q.y * q.w - q.z * q.x);
    const double pitch = std::fabs(a) >= 1 ? std::copysign(M_PI / 2, a) : std::asin(a);
    const Vec3   mh    = SO3<double>(roll, pitch, 0.0).transform(m);
    ins.set_heading(-std::atan2(mh[1], mh[0]));
}

void NavFilterZy7GnssIns::execute_gnss_position_alignment()
{
    const Input& in  = input.live;
    States::Ins& ins = states.live.ins;
    const bool   first_set = settings.live.position_source <= 2;
    const auto&  ecef      = first_set ? in.gnss_pos_ecef_queue : in.alt_pos_ecef_queue;
    const auto&  llh       = first_set ? in.gnss_pos_llh_queue : in.alt_pos_llh_queue;
    VecEst       p;
    uint8_t      source = 0;
    if (ecef.count > 0) {
        const VecSample& s = ecef[static_cast<int64_t>(ecef.count - 1)].value;
        if (usable(s.value) && sigma_norm(s.value.sigma) < 20.0) {
            p      = s.value;
            source = s.source;
        }
    }
    if (!p.valid && llh.count > 0) {
        const LlhSample& s = llh[static_cast<int64_t>(llh.count - 1)].value;
        if (s.value.valid && finite_llh(s.value) && sigma_norm(s.value.sigma) < 20.0) {
            p      = Navigation::llh2ecef(s.value);
            source = s.source;
        }
    }
    if (!p.valid)
        return;
    Vec3 L;
    if (source >= 1 && source <= kSources) {
        const Navigation::FrameTransformation t = settings.live.sources[source - 1].config.transform();
        if (t.valid)
            L = t.p;
    }
    SO3<double> R = ins.q_local_to_ecef.q;
    R.rmult_in_place(ins.q_veh_to_local.q);
    VecEst at_imu = p;
    at_imu.value  = p.value - R.transform(L);
    ins.set_pos_ecef(at_imu);
}

void NavFilterZy7GnssIns::execute_gnss_velocity_alignment()
{
    const Input& in  = input.live;
    States::Ins& ins = states.live.ins;
    const bool   first_set = settings.live.position_source <= 2;
    const auto&  ecef      = first_set ? in.gnss_vel_ecef_queue : in.alt_vel_ecef_queue;
    const auto&  ned       = first_set ? in.gnss_vel_ned_queue : in.alt_vel_ned_queue;
    auto         good      = [](const Queue<VecSample, 1>& q) -> const VecEst* {
        if (q.count == 0)
            return nullptr;
        const VecEst& v = q[static_cast<int64_t>(q.count - 1)].value.value;
        return usable(v) && squared_norm(v.sigma) < 1.0 ? &v : nullptr;
    };
    if (const VecEst* v = good(ecef)) {
        VecEst e = *v;
        e.sigma  = Vec3();
        ins.set_vel_ecef(e);
    } else if (const VecEst* v = good(ned)) {
        VecEst e = *v;
        e.sigma  = Vec3();
        ins.set_vel_ned(e);
    }
}

void NavFilterZy7GnssIns::execute_pressure_bias_initialization()
{
    const Input& in = input.live;
    const auto&  q  = in.pressure_queues[1].count > 0 ? in.pressure_queues[1] : in.pressure_queues[0];
    if (q.count == 0)
        return;
    const double P = q[static_cast<int64_t>(q.count - 1)].value.value.value;
    States&      st = states.live;
    st.pressure_scale_height_offset.value = 0;
    st.pressure_scale_height_offset.valid = true;
    const double h = Navigation::ecef2llh(st.ins.p_local_to_ecef(st.ins.p_local)).height;
    double       D  = 0;
    const double P0 = Navigation::pressure_from_height(h, 0, 0, nullptr, &D, nullptr);
    if (D != 0 && std::isfinite(P)) {
        st.pressure_bias.value = (P - P0) / D;
        st.pressure_bias.sigma = settings.live.pressure_bias_init_sigma;
        st.pressure_bias.valid = true;
    }
}

void NavFilterZy7GnssIns::set_status()
{
    States&            st  = states.live;
    const States::Ins& ins = st.ins;
    st.dynamics_mode       = 1;
    const bool attitude    = ins.q_local_to_ned.valid && ins.q_veh_to_local.valid;
    const bool navigation  = ins.p_local.valid && ins.q_local_to_ecef.valid && ins.heading_valid;
    st.filter_state        = !attitude ? 1 : navigation ? 4 : ins.heading_valid ? 3 : 2;

    uint16_t f = st.status_flags;
    auto     hysteresis = [&f](uint16_t bit, bool applicable, auto exceeds) {
        const bool set_now = (f & bit) != 0;
        if (applicable && exceeds(set_now))
            f = static_cast<uint16_t>(f | bit);
        else
            f = static_cast<uint16_t>(f & ~bit);
    };
    const Vec3& as = ins.q_local_to_ned.sigma;
    hysteresis(kRollPitchWarning, attitude, [&](bool on) {
        const double t = on ? 0.025 : 0.035;
        return as[0] > t || as[1] > t;
    });
    hysteresis(kHeadingWarning, ins.heading_valid, [&](bool on) { return ins.heading_sigma > (on ? 0.05 : 0.065); });
    hysteresis(kPositionWarning, ins.p_local.valid, [&](bool on) {
        const double h = on ? 2.0 : 3.0, v = on ? 3.0 : 4.0;
        return ins.p_local.sigma[0] > h || ins.p_local.sigma[1] > h || ins.p_local.sigma[2] > v;
    });
    hysteresis(kVelocityWarning, ins.v_local.valid, [&](bool on) {
        const double t = on ? 0.5 : 0.75;
        return ins.v_local.sigma[0] > t || ins.v_local.sigma[1] > t || ins.v_local.sigma[2] > t;
    });
    hysteresis(kImuBiasWarning, true, [&](bool on) {
        const double tg = on ? 0.05 : 0.075, ta = on ? 0.2 : 0.3;
        bool         w  = false;
        for (unsigned i = 0; i < 3; ++i) {
            w = w || (ins.gyro_bias.valid && ins.gyro_bias.sigma[i] > tg);
            w = w || (ins.accel_bias.valid && ins.accel_bias.sigma[i] > ta);
        }
        return w;
    });
    const uint16_t warnings =
        kRollPitchWarning | kHeadingWarning | kPositionWarning | kVelocityWarning | kImuBiasWarning;
    uint16_t condition = 1;
    if (f & warnings) {
        st.status_timer_ns += 10000000;
        condition = st.status_timer_ns > 5000000 ? 2 : 1;
    } else {
        st.status_timer_ns = 0;
    }
    st.status_flags = static_cast<uint16_t>((f & ~kConditionMask) | condition);
}

void NavFilterZy7GnssIns::compute_low_priority_states()
{
    States::Ins& ins = states.snapshot.ins;
    const Input& in  = input.snapshot;
    Llh          pos;
    if (ins.p_local.valid && ins.q_local_to_ecef.valid && ins.heading_valid) {
        const Llh p = Navigation::ecef2llh(ins.p_local_to_ecef(ins.p_local));
        if (p.valid && sigma_norm(ins.p_local.sigma) <= 40.0)
            pos = p;
    }
    if (!pos.valid) {
        const bool  first_set = settings.snapshot.position_source <= 2;
        const auto& llh       = first_set ? in.gnss_pos_llh_queue : in.alt_pos_llh_queue;
        const auto& ecef      = first_set ? in.gnss_pos_ecef_queue : in.alt_pos_ecef_queue;
        if (llh.count > 0) {
            const Llh& p = llh[static_cast<int64_t>(llh.count - 1)].value.value;
            if (p.valid && finite_llh(p) && sigma_norm(p.sigma) < 40.0) {
                pos       = p;
                pos.sigma = Vec3();
            }
        }
        if (!pos.valid && ecef.count > 0) {
            const VecEst& p = ecef[static_cast<int64_t>(ecef.count - 1)].value.value;
            if (usable(p) && sigma_norm(p.sigma) < 40.0)
                pos = Navigation::ecef2llh(p);
        }
    }
    if (!pos.valid)
        return;
    ins.gravity_ned.value = {0.0, 0.0, Navigation::wgs84_normal_gravity(pos)};
    ins.gravity_ned.sigma = Vec3();
    ins.gravity_ned.valid = true;
    Navigation::Time t;
    if (gps_time_known()) {
        t.ns    = gps_ns(ins.time.ns);
        t.valid = true;
    }
    magnetic_declination.update(t, pos);
}
