// GNSS position, velocity and clock-drift updates, and the procedure every
// measurement update shares: record, window, priors, rows, adaptive merge.
#include <algorithm>
#include <cmath>

#include "simulations/zr7/nav_filter_zy7_gnss_ins.h"

using Navigation::Time;
using Optimization::Key;
using Optimization::Keys;
using Optimization::KeyType;
using Vec3 = NavFilterZy7GnssIns::Vec3;
using Mat3 = NavFilterZy7GnssIns::Mat3;

namespace {

// The device's whitened residuals summing their squares above this mark an
// update's record "residual high" (about nine sigma on a single row).
constexpr double kResidualHighSumOfSquares = 80;

// By VectorModel: position ECEF, position LLH, velocity ECEF, velocity NED.
// The geodetic forms feed back a hundred times harder than the ECEF ones, as
// the device does.
constexpr NavFilterZy7GnssIns::UpdateKnobs kKnobs[4] = {
    {{10, 4, 2}, {10000, 80, 10}, {0.01, 0.01, 0.01}, 1},
    {{10, 4, 2}, {10000, 80, 10}, {1, 1, 1}, 2},
    {{10, 4, 2}, {10000, 80, 10}, {0.01, 0.01, 0.01}, 3},
    {{10, 4, 2}, {10000, 80, 10}, {1, 1, 1}, 4},
};
// Each triple holds the values for filter levels 1, 2 and 3. The exponents are zero and the clock
// update passes no feedback keys, so this merge feeds back to no state.
constexpr NavFilterZy7GnssIns::UpdateKnobs kClockKnobs = {{6, 4, 1}, {1e6, 10, 2}, {0, 0, 0}, 7};

bool finite_llh(const Navigation::Llh& p)
{
    return std::isfinite(p.lat) && std::isfinite(p.lon) && std::isfinite(p.height);
}

}  // namespace

// Last stage of an update. It reads the rows the caller has already placed in meas_system, so
// keys, coefficients and rhs must be complete before the call. R sizes the sigma and innovation
// vectors; the matrix may hold fewer rows.
template<unsigned R>
void NavFilterZy7GnssIns::finish_update(uint8_t source, MeasurementRecord* record, const vec<double, R>& sigmas,
                                        const UpdateKnobs& knobs, const Key* feedback_keys, unsigned feedback_count,
                                        bool look_only, const MergeStyle& style)
{
    const unsigned rows = static_cast<unsigned>(std::min<uint64_t>(R, meas_system.matrix.rows));
    vec<double, R> innovations;
    // The innovations are copied before the whitening because the log wants them in the units of
    // the measurement, and add_row does its own division by sigma.
    for (unsigned i = 0; i < rows; ++i)
        innovations[i] = meas_system.rhs.data[i];
    if (style.whiten)
        meas_system.inv_scale_rows(sigmas);
    const Vec3 p = select_k_p_q(knobs.first_threshold[0], knobs.first_threshold[1], knobs.first_threshold[2],
                                knobs.second_threshold[0], knobs.second_threshold[1], knobs.second_threshold[2],
                                knobs.exponent[0], knobs.exponent[1], knobs.exponent[2]);
    // The helper returns its three picks in the reverse order of its arguments: the exponent
    // first, then the second threshold, then the first.
    const double exponent = p[0], second_threshold = p[1], first_threshold = p[2];
    Optimization::FeedbackKey list[4];
    // The list has four slots; without the cap further keys would be written past its end.
    feedback_count = std::min(feedback_count, 4u);
    for (unsigned i = 0; i < feedback_count; ++i)
        list[i] = Optimization::FeedbackKey{feedback_keys[i], exponent};
    // Has to precede the merge: it compares the rows and keys already in system with those about
    // to come, and the merge can change both.
    note_room(meas_system);
    const auto r = system.adaptive_merge_refactor(meas_system, style.weight, std::min(first_threshold, style.first_cap),
                                                  std::min(second_threshold, style.second_cap), list, feedback_count,
                                                  look_only);
    if (record) {
        // The sum runs over the rows together, so an update can be marked with no single row near
        // nine: residuals of 5, 5 and 6 give 86, which is above 80.
        if (style.residual_test && squared_norm(r[0]) > kResidualHighSumOfSquares)
            record->indicator |= kIndicatorResidualHigh;
        record->indicator |= kIndicatorUsed;
    }
    if (!record_residuals)
        return;
    Optimization::Residual::DataElement e;
    e.time     = states.snapshot.state_time.ns;
    e.gps_time = clock_model ? clock_model->internal_ns_to_gps_ns(e.time) : e.time;
    e.applied  = !look_only;
    // A sigma of zero or below logs a normalised innovation of 0 instead of dividing by it; an
    // innovation of 3 with a sigma of 1.5 logs 2.
    auto add_row = [&](Optimization::Residual::DataElement& to, unsigned i) {
        to.innovations.push_back(static_cast<float>(innovations[i]));
        to.normalized_innovations.push_back(sigmas[i] > 0 ? static_cast<float>(innovations[i] / sigmas[i]) : 0.0f);
        to.residuals_before.push_back(static_cast<float>(r[0][i]));
        to.residuals_after.push_back(static_cast<float>(r[1][i]));
    };
    Optimization::Residual::ChannelInfo channel;
    channel.source = source;
    channel.kind   = knobs.log_kind;
    channel.index  = style.log_index;
    if (style.row_signals) {
        // Rows of different signals go to their own channels.
        for (unsigned i = 0; i < rows; ++i) {
            Optimization::Residual::DataElement one = e;
            add_row(one, i);
            channel.index = style.row_signals[i];
            residuals.append(channel, one);
        }
        return;
    }
    for (unsigned i = 0; i < rows; ++i)
        add_row(e, i);
    residuals.append(channel, e);
}

// The template's body is in this source file, so a row count used from another one needs an
// explicit instantiation here; without it the program fails to link.
template void NavFilterZy7GnssIns::finish_update<1>(uint8_t, MeasurementRecord*, const vec<double, 1>&,
                                                    const UpdateKnobs&, const Key*, unsigned, bool,
                                                    const MergeStyle&);
template void NavFilterZy7GnssIns::finish_update<2>(uint8_t, MeasurementRecord*, const vec<double, 2>&,
                                                    const UpdateKnobs&, const Key*, unsigned, bool,
                                                    const MergeStyle&);
template void NavFilterZy7GnssIns::finish_update<3>(uint8_t, MeasurementRecord*, const vec<double, 3>&,
                                                    const UpdateKnobs&, const Key*, unsigned, bool,
                                                    const MergeStyle&);
template void NavFilterZy7GnssIns::finish_update<16>(uint8_t, MeasurementRecord*, const vec<double, 16>&,
                                                     const UpdateKnobs&, const Key*, unsigned, bool,
                                                     const MergeStyle&);

// The position models take their measurement through ecef or llh, which must then be non-null, and
// ignore measured. The velocity models read measured and neither pointer.
void NavFilterZy7GnssIns::gnss_vector_update(const Navigation::SampledBase& s, VectorModel model, bool value_ok,
                                             const Vec3& measured, const VecEst* ecef, const Navigation::Llh* llh,
                                             const Vec3& sigmas, bool look_only)
{
    MeasurementRecord* rec = common_sample_handling(s).second;
    // A sample that returns early after this point leaves a record that is enabled but not used,
    // which is how an invalid value or a time outside the window shows.
    rec->indicator |= kIndicatorEnabled;
    if (!value_ok || !in_time_window(s.time))
        return;
    const bool    position = model == VectorModel::PosEcef || model == VectorModel::PosLlh;
    const uint8_t n        = s.source;
    const bool    tracked  = source_tracked(n);
    const int64_t k1       = major_cycle_count + 1;
    const Keys<3> pos(KeyType::Position, k1, 0), vel(KeyType::Velocity, k1, 0), ab(KeyType::AccelBias, k1, 0);
    const Keys<2> att(KeyType::Attitude, k1, 0);
    const Keys<1> head(KeyType::Heading, k1, 0);
    // Each source has its own run of three offset components: source 1 starts at 0, source 4 at 9.
    // For source 0 the cast wraps, but tracked is then false and the keys stay unused.
    const Keys<3> off(KeyType::SourceOffset, k1, static_cast<uint16_t>(3 * (n - 1)));

    // The columns that the rows will touch get their priors first. The position prior is asked for
    // only by the position models, since velocity rows have no position column.
    add_missing_ins_priors(position, true);
    if (tracked && lacks_any(off))
        add_src_offset_prior(n);

    auto& m = meas_system;
    m.clear();
    m.resize_rows(3);
    if (position)
        m.push_keys(pos);
    m.push_keys(vel);
    m.push_keys(att);
    m.push_keys(head);
    m.push_keys(ab);
    if (tracked)
        m.push_keys(off);

    Mat3 J_pos, J_vel, J_att, J_off, J_ab;
    Vec3 rhs;
    switch (model) {
    case VectorModel::PosEcef:
        // The position models return expected minus measured, the velocity models the expected
        // value alone; the minus sign brings both to measured minus expected. Expected 105 against
        // measured 103 returns 2 and gives a rhs of -2.
        rhs = -expected_rel_pos_ecef(*ecef, s, &J_pos, &J_vel, &J_att, &J_off, &J_ab);
        break;
    case VectorModel::PosLlh:
        rhs = -expected_rel_pos_ned(*llh, s, &J_pos, &J_vel, &J_att, &J_off, &J_ab);
        break;
    case VectorModel::VelEcef:
        rhs = measured - expected_vel_ecef(s, &J_vel, &J_att, &J_off, &J_ab);
        break;
    case VectorModel::VelNed:
        rhs = measured - expected_vel_ned(s, &J_vel, &J_att, &J_off, &J_ab);
        break;
    }
    for (unsigned i = 0; i < 3; ++i)
        m.rhs.data[i] = rhs[i];
    // The Jacobians are read column by column, so column 2 comes from J[6] to J[8]. A key without
    // a column in meas_system is passed over.
    auto write = [&m](const Key& key, const Mat3& J, unsigned column) {
        if (auto* col = m.matrix.find(key))
            for (unsigned r = 0; r < 3; ++r)
                col->data[r] = J[3 * column + r];
    };
    for (int64_t j = 0; j < 3; ++j) {
        if (position)
            write(pos[j], J_pos, static_cast<unsigned>(j));
        write(vel[j], J_vel, static_cast<unsigned>(j));
        write(ab[j], J_ab, static_cast<unsigned>(j));
        if (tracked)
            write(off[j], J_off, static_cast<unsigned>(j));
    }
    // The rotation error is split over two key kinds: columns 0 and 1, the tilts about north and
    // east, go to the attitude keys, and column 2, the turn about down, goes to the heading key.
    write(att[0], J_att, 0);
    write(att[1], J_att, 1);
    write(head[0], J_att, 2);

    const Keys<3>& fb      = position ? pos : vel;
    // Feedback goes to the state that was measured, position or velocity. kKnobs is indexed by the
    // enum's numeric value, so its rows must keep the enum's order.
    const Key      keys[3] = {fb[0], fb[1], fb[2]};
    finish_update(s.source, rec, sigmas, kKnobs[static_cast<int>(model)], keys, 3, look_only);
}

namespace {

bool usable_vector(const NavFilterZy7GnssIns::VecSample& s)
{
    return s.value.valid && all_finite(s.value.value);
}

}  // namespace

void NavFilterZy7GnssIns::apply_gnss_pos_ecef_meas(const VecSample& s)
{
    // A switched-off position measurement still goes through the whole update as look-only, so its
    // residuals can still be logged.
    gnss_vector_update(s, VectorModel::PosEcef, usable_vector(s), s.value.value, &s.value, nullptr, s.value.sigma,
                       !settings.snapshot.gnss_pos_meas);
}

void NavFilterZy7GnssIns::apply_gnss_pos_llh_meas(const LlhSample& s)
{
    gnss_vector_update(s, VectorModel::PosLlh, s.value.valid && finite_llh(s.value), Vec3(), nullptr, &s.value,
                       s.value.sigma, !settings.snapshot.gnss_pos_meas);
}

bool NavFilterZy7GnssIns::velocity_look_only() const
{
    // Carrier phase takes precedence: with phase samples queued and a valid clock drift, velocity
    // and clock-drift samples only look, even when gnss_vel_meas is on.
    if (settings.snapshot.gnss_carrier_meas && input.snapshot.time_difference_phase_queue.count > 0
        && states.snapshot.clock_drift.valid)
        return true;
    return !settings.snapshot.gnss_vel_meas;
}

void NavFilterZy7GnssIns::apply_gnss_vel_ecef_meas(const VecSample& s)
{
    gnss_vector_update(s, VectorModel::VelEcef, usable_vector(s), s.value.value, nullptr, nullptr, s.value.sigma,
                       velocity_look_only());
}

void NavFilterZy7GnssIns::apply_gnss_vel_ned_meas(const VecSample& s)
{
    gnss_vector_update(s, VectorModel::VelNed, usable_vector(s), s.value.value, nullptr, nullptr, s.value.sigma,
                       velocity_look_only());
}

void NavFilterZy7GnssIns::apply_gnss_clock_drift_meas(const Navigation::Sampled<Navigation::Clk>& s)
{
    const bool         look_only = velocity_look_only();
    MeasurementRecord* rec       = common_sample_handling(s).second;
    rec->indicator |= kIndicatorEnabled;
    if (!s.value.valid || !std::isfinite(s.value.drift) || !in_time_window(s.time))
        return;
    const Key clk(KeyType::ClockDrift, major_cycle_count + 1, 0);
    if (!system.matrix.contains_key(clk))
        add_clk_drift_prior(1);
    meas_system.clear();
    meas_system.resize_rows(1);
    meas_system.matrix.push_back_key(clk);
    meas_system.matrix[0].data[0] = 1;
    // The unknown is the error of the snapshot's drift, so the coefficient is 1 and the rhs is
    // measured minus estimated: 0.5 against 0.3 gives 0.2. The estimate is used as it stands at
    // the snapshot, not carried to the sample time.
    meas_system.rhs.data[0]       = s.value.drift - states.snapshot.clock_drift.value;
    finish_update(s.source, rec, vec<double, 1u>{s.value.drift_sigma}, kClockKnobs, nullptr, 0, look_only);
}
