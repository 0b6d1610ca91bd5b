// Pseudo-measurements that state assumptions rather than data: mounting
// errors stay small, the vehicle does not accelerate horizontally, it does
// not turn when it hardly rotated, and a wheeled vehicle moves forward only.
#include <cmath>

#include "simulations/zr7/nav_filter_zy7_gnss_ins.h"

using Navigation::Preintegration;
using Navigation::Time;
using Optimization::Key;
using Optimization::Keys;
using Optimization::KeyType;
using Vec3 = NavFilterZy7GnssIns::Vec3;

namespace {

// Thresholds of the levelling and zero-rate constraints, capped at 4 and 3.
constexpr NavFilterZy7GnssIns::UpdateKnobs kZeroAccelKnobs = {{4, 2, 1}, {6, 3, 1.5}, {0.01, 0.02, 0.03}, 11};
constexpr NavFilterZy7GnssIns::UpdateKnobs kZuptKnobs      = {{4, 2, 1}, {6, 3, 1.5}, {0.01, 0.02, 0.03}, 13};

SO3<double> vehicle_to_ned(const NavFilterZy7GnssIns::States::Ins& ins)
{
    SO3<double> r = ins.q_local_to_ned.q;
    r.rmult_in_place(ins.q_veh_to_local.q);
    return r;
}

}  // namespace

Preintegration NavFilterZy7GnssIns::last_interval_preint() const
{
    const Time& t0 = states.snapshot.ins.time;
    Time        t  = t0;
    t.ns += static_cast<int64_t>(std::trunc(negated_major_cycle_interval_s * 1e9));
    return preint_from_cached(t0, t);
}

void NavFilterZy7GnssIns::apply_source_frame_error_constraints()
{
    constexpr double kOffsetSigma = 0.05, kAngleSigma = 0.1;
    const int64_t    k1           = major_cycle_count + 1;
    auto&            m            = meas_system;
    for (uint8_t n = 1; n <= kSources; ++n) {
        if (!source_tracked(n))
            continue;
        const SourceErrorState& e     = states.snapshot.source_errors[n - 1];
        const Vec3              theta = e.angle_error.axis_angle();
        const auto              first = static_cast<uint16_t>(3 * (n - 1));
        const Keys<3>           off(KeyType::SourceOffset, k1, first), ang(KeyType::SourceAngle, k1, first);
        m.clear();
        unsigned row = 0;
        auto     add = [&](const Key& key, double x, double sigma) {
            if (!system.matrix.contains_key(key))
                return;
            m.matrix.push_back_key(key);
            m.resize_rows(row + 1);
            m.matrix.col(key).data[row] = 1 / sigma;
            m.rhs.data[row]             = -x / sigma;
            ++row;
        };
        for (int64_t c = 0; c < 3; ++c)
            add(off[c], e.offset_error[static_cast<unsigned>(c)], kOffsetSigma);
        for (int64_t c = 0; c < 3; ++c)
            add(ang[c], theta[static_cast<unsigned>(c)], kAngleSigma);
        if (row == 0)
            continue;
        note_room(m);
        system.merge_refactor(m, 1.0);
    }
}

void NavFilterZy7GnssIns::apply_zero_accel_constraint()
{
    const States::Ins& ins = states.snapshot.ins;
    if (!ins.q_local_to_ned.valid || !ins.q_veh_to_local.valid || !ins.gravity_ned.valid)
        return;
    const Preintegration I = last_interval_preint();
    if (I.dt == 0)
        return;
    const Vec3    f = vehicle_to_ned(ins).transform(I.delta_v / I.dt);
    const Keys<2> att(KeyType::Attitude, major_cycle_count + 1, 0);
    add_missing_priors({KeyType::Attitude});
    auto& m = meas_system;
    m.clear();
    m.push_keys(att);
    m.resize_rows(2);
    m.rhs.data[0]                = -f[0];
    m.rhs.data[1]                = -f[1];
    m.matrix.col(att[0]).data[1] = -f[2];
    m.matrix.col(att[1]).data[0] = f[2];
    const double sigma = std::fabs(I.dt) * settings.snapshot.zero_accel_sigma;
    MergeStyle   style;
    style.first_cap  = 4;
    style.second_cap = 3;
    const Key feedback[2] = {att[0], att[1]};
    finish_update(0, nullptr, vec<double, 2u>{sigma, sigma}, kZeroAccelKnobs, feedback, 2,
                  !settings.snapshot.vertical_gyro, style);
}

void NavFilterZy7GnssIns::apply_angular_zupt_constraint()
{
    const Preintegration I = last_interval_preint();
    if (I.dt == 0)
        return;
    const Vec3 omega = I.delta_q.axis_angle() / I.dt;
    if (!(norm(omega) < settings.snapshot.angular_zupt_threshold))
        return;
    const int64_t k1 = major_cycle_count + 1;
    const Keys<2> att(KeyType::Attitude, k1, 0);
    const Keys<1> head(KeyType::Heading, k1, 0);
    add_missing_priors({KeyType::Attitude, KeyType::Heading});
    const SO3<double> R     = vehicle_to_ned(states.snapshot.ins);
    SO3<double>       turn  = R;
    turn.rmult_in_place(I.delta_q);
    turn.rmult_in_place(R.conjugate());
    const Vec3 theta = turn.axis_angle();
    auto&      m     = meas_system;
    m.clear();
    m.push_keys(att);
    m.push_keys(head);
    m.resize_rows(3);
    const Key keys[3] = {att[0], att[1], head[0]};
    for (unsigned i = 0; i < 3; ++i) {
        m.matrix.col(keys[i]).data[i] = 1;
        m.rhs.data[i]                 = theta[i];
    }
    MergeStyle style;
    style.whiten     = false;
    style.weight     = 10;
    style.first_cap  = 4;
    style.second_cap = 3;
    finish_update(0, nullptr, vec<double, 3u>{0.1, 0.1, 0.1}, kZuptKnobs, nullptr, 0,
                  !settings.snapshot.angular_zupt, style);
}

void NavFilterZy7GnssIns::apply_veh_velocity_alignment_constraint()
{
    VecSample s;
    s.source      = 9;
    s.type        = 6;
    s.time        = Time{states.snapshot.state_time.ns, 0, true};
    s.value.value = {norm(states.snapshot.ins.v_local.value), 0.0, 0.0};
    s.value.sigma = {10.0, 0.1, 0.1};
    s.value.valid = true;
    apply_vel_src_meas(s, false, !settings.snapshot.wheeled_vehicle_constraint);
}
