// Carrier-phase updates (time-differenced phases of one receiver, double
// differences between two antennas) and the non-GNSS aiding: magnetometer,
// external heading, barometric pressure, source velocity and odometer.
#include <algorithm>
#include <cmath>

#include "simulations/zr7/nav_filter_zy7_gnss_ins.h"

using Navigation::Preintegration;
using Navigation::Time;
using Optimization::Key;
using Optimization::Keys;
using Optimization::KeyType;
using Vec3 = NavFilterZy7GnssIns::Vec3;
using Mat3 = NavFilterZy7GnssIns::Mat3;

namespace {

// In m/s. Times the clock drift and an interval in seconds it gives metres, which the inverse
// wavelength then turns into cycles.
constexpr double kSpeedOfLight = 299792458.0;

// The device's adaptive settings per update: the magnetometer and an external
// heading, the least trusted, feed back hardest (0.2); pressure and vehicle
// speed feed nothing back.
constexpr NavFilterZy7GnssIns::UpdateKnobs kTimeDiffKnobs    = {{10, 4, 2}, {10000, 80, 10}, {1, 1, 1}, 5};
constexpr NavFilterZy7GnssIns::UpdateKnobs kDualAntennaKnobs = {{10, 4, 2}, {10000, 80, 10}, {0.01, 0.01, 0.01}, 6};
constexpr NavFilterZy7GnssIns::UpdateKnobs kMagKnobs         = {{1, 1, 1}, {1e6, 10, 2}, {0.2, 0.2, 0.2}, 10};
constexpr NavFilterZy7GnssIns::UpdateKnobs kHeadingKnobs     = {{6, 4, 1}, {1e6, 10, 2}, {0.2, 0.2, 0.2}, 14};
constexpr NavFilterZy7GnssIns::UpdateKnobs kPressureKnobs    = {{10, 4, 2}, {10000, 80, 10}, {0, 0, 0}, 9};
constexpr NavFilterZy7GnssIns::UpdateKnobs kVelSrcKnobs      = {{6, 4, 1}, {1e6, 10, 2}, {0, 0, 0}, 12};

// The product is formed on a copy because rmult_in_place overwrites its left operand. The result
// applies b first and then a, so local-to-NED composed with vehicle-to-local gives vehicle-to-NED.
SO3<double> compose(const SO3<double>& a, const SO3<double>& b)
{
    SO3<double> r = a;
    r.rmult_in_place(b);
    return r;
}

// A range the preprocessing marked usable, with finite numbers throughout.
bool usable_range(const Navigation::DirectedRange& g)
{
    // Sigma is not tested here: the time-difference update checks it itself, and the dual antenna
    // update weights its rows with ones.
    return g.valid && std::isfinite(g.value) && std::isfinite(g.inv_wavelength) && all_finite(g.los);
}

// The row comes back as a column vector whose component j is a dotted with column j of M, that is,
// the coefficient for unknown j.
Vec3 row_times(const Vec3& a, const Mat3& M)  // a^T M
{
    return transpose(M) * a;
}

// One row on the heading and the gyro biases, their priors in place.
struct HeadingRow
{
    Keys<1> head;
    Keys<3> gb;
};

// Leaves meas_system with one row and four columns (heading, three gyro biases) for the caller to
// fill. Callers run their rejection tests first, so a dropped sample adds no priors and leaves the
// system as it was.
HeadingRow heading_row(NavFilterZy7GnssIns& f)
{
    const int64_t k1 = f.major_cycle_count + 1;
    HeadingRow    r{Keys<1>(KeyType::Heading, k1, 0), Keys<3>(KeyType::GyroBias, k1, 0)};
    f.add_missing_priors({KeyType::Heading, KeyType::GyroBias});
    auto& m = f.meas_system;
    m.clear();
    m.resize_rows(1);
    m.push_keys(r.head);
    m.push_keys(r.gb);
    return r;
}

}  // namespace

// Predicts how far the antenna moved between the start and end of the phase interval, then
// compares that with each range's phase change. The ranges go through finish_update one at a time,
// as single rows. The displacement, lever arm and keys are formed once from the first sample, so
// the samples in G must share its time, interval and receiver.
void NavFilterZy7GnssIns::apply_time_difference_phase_meas(const RingBufferBase<RangeSample>& G)
{
    const Settings& set       = settings.snapshot;
    // Both settings must be on for a normal update; with either off the rows are still built and
    // passed on as look-only.
    const bool      look_only = !(set.gnss_vel_meas && set.gnss_carrier_meas);
    if (G.count == 0)
        return;
    const RangeSample& f   = G[0];
    MeasurementRecord* rec = common_sample_handling(f).second;
    // Set before the tests that can drop the sample, so the record shows the measurement as
    // enabled even when nothing is merged.
    rec->indicator |= kIndicatorEnabled;
    const int64_t tau_f = f.interval.ns;
    if (tau_f <= 0)
        return;
    const Time t1 = f.time;
    // The start of the interval counts as valid only if both the sample time and the interval are.
    const Time ts{t1.ns - tau_f, t1.spare, t1.valid && f.interval.valid};
    const uint8_t n       = f.source;
    const bool    tracked = source_tracked(n);

    const States::Ins&   ins = states.snapshot.ins;
    // Both ends are preintegrated from the same INS time, so their difference is the motion within
    // the interval.
    const Preintegration P1  = preint_from_cached(ins.time, t1);
    const Preintegration P0  = preint_from_cached(ins.time, ts);
    const Vec3           dp  = ins.p_local_at(P1).value - ins.p_local_at(P0).value;
    const SO3<double>&   R_ln  = ins.q_local_to_ned.q;
    const SO3<double>    R_vn0 = compose(R_ln, ins.q_veh_to_local.q);
    const Vec3           l     = corrected_source_offset(n);
    // How much the lever arm's end moves because the vehicle turned between the two ends; without
    // a turn it is zero and S is the INS displacement alone.
    const Vec3 lever = R_vn0.transform(P1.delta_q.transform(l) - P0.delta_q.transform(l));
    const Vec3 S     = R_ln.transform(dp) + lever;
    // The attitude error turns the whole displacement the preintegrations
    // carry, not only the lever arm's change.
    const Vec3 turned = lever + R_vn0.transform(P1.delta_p - P0.delta_p);
    const Mat3 C      = Navigation::cross_matrix(turned);
    // Derivative of the displacement with respect to the lever arm. It vanishes when the attitude
    // is the same at both ends, so a drive without turns says nothing about the offset.
    const Mat3 D      = R_vn0.matrix() * (P1.delta_q.matrix() - P0.delta_q.matrix());
    // The accelerometer bias moves each end by half its squared interval.
    const Mat3 dS_dab = R_vn0.matrix() * ((0.5 * P0.dt * P0.dt) * P0.mean_rotation - (0.5 * P1.dt * P1.dt) * P1.mean_rotation);

    const int64_t k1 = major_cycle_count + 1;
    const Keys<3> vel(KeyType::Velocity, k1, 0), ab(KeyType::AccelBias, k1, 0);
    // Sources count from 1 and take three components each: source 6 starts at component 15 and
    // source 7 at 18, the starts the dual antenna update writes out.
    const Keys<3> off(KeyType::SourceOffset, k1, static_cast<uint16_t>(3 * (n - 1)));
    const Keys<2> att(KeyType::Attitude, k1, 0);
    const Keys<1> head(KeyType::Heading, k1, 0);
    // The clock drift and its propagation live on component 0, whichever
    // receiver measured: a prior on another component would start an
    // unknown nothing updates.
    const Keys<1> clk(KeyType::ClockDrift, k1, 0);

    add_missing_priors({KeyType::Velocity, KeyType::ClockDrift, KeyType::Attitude, KeyType::Heading,
                        KeyType::AccelBias, KeyType::GyroBias});
    if (tracked && lacks_any(off))
        add_src_offset_prior(n);

    const Key feedback[4] = {vel[0], vel[1], vel[2], clk[0]};
    // Copied before the loop, as S is computed before it, so the rows share one linearisation
    // point although finish_update runs between them.
    const double d = states.snapshot.clock_drift.value;
    auto& m = meas_system;
    for (uint64_t i = 0; i < G.count; ++i) {
        const RangeSample& g = G[static_cast<int64_t>(i)];
        const auto&        r = g.value;
        // Written as !(sigma > 0) so that a NaN is rejected along with zero and negative values;
        // infinity passes that comparison and needs its own test. A bad range is skipped without
        // giving up the rest.
        if (!usable_range(r) || !(r.sigma > 0) || !std::isfinite(r.sigma))
            continue;
        // The system is rebuilt for each range because finish_update takes this one row before the
        // next is formed.
        m.clear();
        m.push_keys(vel);
        m.push_keys(clk);
        m.push_keys(att);
        m.push_keys(head);
        m.push_keys(ab);
        if (tracked)
            m.push_keys(off);
        m.resize_rows(1);
        const double iota = r.inv_wavelength;
        const double tau  = Navigation::ns_to_seconds(g.interval.ns);
        // Measured phase change minus the model, in cycles: the range grows with clock drift and
        // shrinks as the antenna moves along the line of sight. With iota 5, tau 0.2 s, a drift of
        // 1e-9 and 1 m of motion along it, the model gives 5 * (0.06 - 1) = -4.7.
        m.rhs.data[0]     = r.value - iota * (kSpeedOfLight * d * tau - dot(r.los, S));
        // A small NED rotation phi changes the turned vector by phi x turned, which is -C * phi.
        // The model already has a minus before the line-of-sight term, so the two cancel and this
        // coefficient is positive, unlike the two below.
        const Vec3 c_att  = iota * row_times(r.los, C);
        const Vec3 c_ab   = -iota * row_times(r.los, dS_dab);
        const Vec3 c_off  = -iota * row_times(r.los, D);
        for (int64_t j = 0; j < 3; ++j) {
            // A velocity error acts over the whole interval and shifts the displacement by tau
            // times itself.
            m.matrix.col(vel[j]).data[0] = -iota * tau * r.los[static_cast<unsigned>(j)];
            m.matrix.col(ab[j]).data[0]  = c_ab[static_cast<unsigned>(j)];
            if (tracked)
                m.matrix.col(off[j]).data[0] = c_off[static_cast<unsigned>(j)];
        }
        m.matrix.col(clk[0]).data[0]  = kSpeedOfLight * iota * tau;
        // The attitude error is a rotation about the NED axes: its first two components are the
        // Attitude unknowns and the third, about down, is Heading.
        m.matrix.col(att[0]).data[0]  = c_att[0];
        m.matrix.col(att[1]).data[0]  = c_att[1];
        m.matrix.col(head[0]).data[0] = c_att[2];
        MergeStyle style;
        style.log_index = r.signal;
        finish_update(g.source, rec, vec<double, 1u>{r.sigma}, kTimeDiffKnobs, feedback, 4, look_only, style);
    }
}

// Compares double-differenced phases with the baseline expected between sources 6 and 7. In
// contrast to the time-difference update, the usable ranges are stacked into one system and merged
// by a single finish_update, with heading as the one feedback key.
void NavFilterZy7GnssIns::apply_gnss_dual_antenna_phase_meas(const RingBufferBase<RangeSample>& G)
{
    if (G.count == 0)
        return;
    const bool         look_only = !settings.snapshot.dual_antenna_meas;
    const RangeSample& f         = G[0];
    MeasurementRecord* rec       = common_sample_handling(f).second;
    rec->indicator |= kIndicatorEnabled;
    // The settings array counts from 0, so entries 5 and 6 belong to sources 6 and 7.
    const bool t6 = settings.snapshot.sources[5].config.tracking_enabled;
    const bool t7 = settings.snapshot.sources[6].config.tracking_enabled;

    const int64_t k1 = major_cycle_count + 1;
    const Keys<2> att(KeyType::Attitude, k1, 0);
    const Keys<1> head(KeyType::Heading, k1, 0);
    const Keys<3> off6(KeyType::SourceOffset, k1, 15), off7(KeyType::SourceOffset, k1, 18);
    add_missing_priors({KeyType::Attitude, KeyType::Heading});
    if (t6 && lacks_any(off6))
        add_src_offset_prior(6);
    if (t7 && lacks_any(off7))
        add_src_offset_prior(7);

    Mat3       J_att, J_off6, J_off7;
    const Vec3 b = expected_diff_pos_ned(f.time, 6, 7, &J_att, &J_off6, &J_off7);
    auto&      m = meas_system;
    m.clear();
    m.push_keys(att);
    m.push_keys(head);
    if (t6)
        m.push_keys(off6);
    if (t7)
        m.push_keys(off7);
    // Matrices are stored by column, so elements 6 to 8 are the third column: the baseline's
    // derivative with respect to heading.
    const Vec3 head_col{J_att[6], J_att[7], J_att[8]};
    unsigned   j = 0;
    uint32_t   signals[16];
    // The cap counts ranges read, not ranges accepted, so a rejected one is not replaced by an
    // eleventh. It also keeps j within the 16 places of signals and ones.
    const uint64_t used = std::min<uint64_t>(G.count, 10);
    for (uint64_t i = 0; i < used; ++i) {
        const auto& r = G[static_cast<int64_t>(i)].value;
        // A range the preprocessing rejected (or a non-finite one) would
        // enter with full unit weight.
        if (!usable_range(r))
            continue;
        // Rows grow only for accepted ranges, which keeps the system free of empty rows. If the
        // second of three ranges is rejected, the third lands in row 1, and its signal in
        // signals[1].
        m.resize_rows(j + 1);
        const double iota              = r.inv_wavelength;
        m.rhs.data[j]                  = r.value + iota * dot(r.los, b);
        m.matrix.col(head[0]).data[j]  = -iota * dot(r.los, head_col);
        const Vec3 c6 = -iota * row_times(r.los, J_off6), c7 = -iota * row_times(r.los, J_off7);
        for (int64_t c = 0; c < 3; ++c) {
            if (t6)
                m.matrix.col(off6[c]).data[j] = c6[static_cast<unsigned>(c)];
            if (t7)
                m.matrix.col(off7[c]).data[j] = c7[static_cast<unsigned>(c)];
        }
        signals[j] = r.signal;
        ++j;
    }
    // With no usable range there is nothing to merge; priors added above stay in place.
    if (j == 0)
        return;
    vec<double, 16u> ones;
    for (unsigned i = 0; i < 16; ++i)
        ones[i] = 1;
    MergeStyle style;
    // Points at the local array, which has one entry per accepted row in the same order as the
    // rows.
    style.row_signals = signals;
    finish_update(f.source, rec, ones, kDualAntennaKnobs, &head[0], 1, look_only, style);
}

// Uses the magnetometer for heading alone: the field has no component along magnetic east, so
// whatever the measured vector shows along the expected east direction is heading error. Neither
// the field's strength nor its dip has to be modelled.
void NavFilterZy7GnssIns::apply_mag_vector_meas(const VecSample& s)
{
    const Settings&    set       = settings.snapshot;
    const bool         look_only = !set.mag_meas[s.source == 0 ? 0 : 1];
    MeasurementRecord* rec       = common_sample_handling(s).second;
    rec->indicator |= kIndicatorEnabled;
    if (!s.value.valid || !all_finite(s.value.value) || !in_time_window(s.time))
        return;
    // Stays zero for settings other than 2 and 3, which makes heading relative to magnetic north.
    double decl = 0;
    if (set.declination_source == 3) {
        decl = set.manual_declination;
    } else if (set.declination_source == 2) {
        const auto& field = magnetic_declination.field;
        if (!field.valid) {
            // A missing model field is reported as a configuration error and the sample dropped,
            // rather than silently using zero declination.
            rec->indicator |= kIndicatorConfigError | kIndicatorEnabled;
            return;
        }
        // East over north component: a field of 20000 north and 2000 east gives atan2(0.1), about
        // 5.7 degrees east.
        decl = std::atan2(field.value[1], field.value[0]);
    }
    // Unit vector to magnetic east in NED, horizontal and at right angles to magnetic north (cos,
    // sin, 0). At zero declination it is (0, 1, 0), true east.
    const Vec3    x{-std::sin(decl), std::cos(decl), 0.0};
    const HeadingRow row = heading_row(*this);
    const auto&      head = row.head;
    const auto&      gb   = row.gb;
    auto&            m    = meas_system;
    Mat3       J_att, J_gb;
    const Vec3 y  = expected_ned_vector_transformed_to_veh(x, s.time, nullptr, &J_att, &J_gb);
    const Vec3 mv = s.value.value;
    // The measured quantity is the constant zero; the prediction is the field's component along
    // magnetic east, both taken in vehicle axes.
    m.rhs.data[0] = 0 - dot(mv, y);
    m.matrix.col(head[0]).data[0] = dot(mv, Vec3{J_att[6], J_att[7], J_att[8]});
    for (int64_t c = 0; c < 3; ++c)
        m.matrix.col(gb[c]).data[0] = mv[2] * J_gb[3 * static_cast<unsigned>(c) + 2];
    finish_update(s.source, rec, vec<double, 1u>{s.value.sigma[0]}, kMagKnobs, &head[0], 1, look_only);
}

void NavFilterZy7GnssIns::apply_heading_meas(const Navigation::Sampled<Navigation::Heading>& s)
{
    const bool         look_only = !settings.snapshot.heading_meas;
    MeasurementRecord* rec       = common_sample_handling(s).second;
    rec->indicator |= kIndicatorEnabled;
    const double sigma = s.value.sigma;
    // Sigma must be positive and finite because its inverse becomes the row's weight below; the
    // negated comparison also catches NaN.
    if (!s.value.valid || !std::isfinite(s.value.heading) || !in_time_window(s.time) || !(sigma > 0)
        || !std::isfinite(sigma))
        return;
    const HeadingRow row = heading_row(*this);
    const auto&      head = row.head;
    const auto&      gb   = row.gb;
    auto&            m    = meas_system;
    double dh = 0;
    Vec3   dgb;
    double r  = s.value.heading - expected_heading(s.time, &dh, &dgb);
    constexpr double kPi = 3.141592653589793;
    // Brings the difference onto the short way round: 3.1 measured against -3.1 expected gives
    // 6.2, which becomes about -0.08. A single turn is enough as long as the raw difference stays
    // within 3 pi.
    if (r > kPi)
        r -= 2 * kPi;
    else if (r < -kPi)
        r += 2 * kPi;
    m.rhs.data[0]                 = r;
    m.matrix.col(head[0]).data[0] = dh;
    for (int64_t c = 0; c < 3; ++c)
        m.matrix.col(gb[c]).data[0] = dgb[static_cast<unsigned>(c)];
    MergeStyle style;
    style.whiten = false;
    style.weight = 1 / sigma;
    finish_update(s.source, rec, vec<double, 1u>{sigma}, kHeadingKnobs, &head[0], 1, look_only, style);
}

void NavFilterZy7GnssIns::apply_pressure_meas(const ScalarSample& s)
{
    const bool         look_only = !settings.snapshot.pressure_meas[s.source == 0 ? 0 : 1];
    MeasurementRecord* rec       = common_sample_handling(s).second;
    rec->indicator |= kIndicatorEnabled;
    if (!s.value.valid || !std::isfinite(s.value.value) || !in_time_window(s.time))
        return;
    const int64_t k1 = major_cycle_count + 1;
    // Component 2 of the NED position is down, the one position unknown this pressure row
    // involves.
    const Keys<1> down(KeyType::Position, k1, 2);
    const Keys<1> pb(KeyType::PressureBias, k1, 0);
    add_missing_priors({KeyType::Position, KeyType::PressureBias});
    auto& m = meas_system;
    m.clear();
    m.resize_rows(1);
    m.push_keys(down);
    m.push_keys(pb);
    double       dP_ddown = 0, dP_dbias = 0;
    // Returns the predicted pressure and fills both derivatives, so residual and coefficients
    // belong to the same linearisation point.
    const double e = expected_pressure(s.time, &dP_ddown, &dP_dbias);
    m.rhs.data[0]                 = s.value.value - e;
    m.matrix.col(down[0]).data[0] = dP_ddown;
    m.matrix.col(pb[0]).data[0]   = dP_dbias;
    finish_update(s.source, rec, vec<double, 1u>{s.value.sigma}, kPressureKnobs, nullptr, 0, look_only);
}

// Compares a velocity measured in the source's own axes with the one the filter expects there, as
// three rows. The odometer update shares it, so the caller decides on look_only and on estimating
// the scale factor.
void NavFilterZy7GnssIns::apply_vel_src_meas(const VecSample& s, bool estimate_scale_factor, bool look_only)
{
    MeasurementRecord* rec = common_sample_handling(s).second;
    rec->indicator |= kIndicatorEnabled;
    if (!s.value.valid || !all_finite(s.value.value) || !in_time_window(s.time))
        return;
    const uint8_t n       = s.source;
    const bool    tracked = source_tracked(n);
    const int64_t k1      = major_cycle_count + 1;
    const Keys<2> att(KeyType::Attitude, k1, 0);
    const Keys<1> head(KeyType::Heading, k1, 0);
    const Keys<3> vel(KeyType::Velocity, k1, 0);
    const Keys<3> ang(KeyType::SourceAngle, k1, static_cast<uint16_t>(3 * (n - 1)));
    const Keys<1> sf(KeyType::OdomScaleFactor, k1, 0);
    add_missing_priors({KeyType::Attitude, KeyType::Heading, KeyType::Velocity});
    if (tracked && lacks_any(ang))
        add_src_angle_prior(n);
    // The prior is added once, when the system does not hold the unknown yet; callers without a
    // scale factor leave it out entirely.
    if (estimate_scale_factor && !system.matrix.contains_key(sf[0]))
        add_odom_sf_error_prior();

    auto& m = meas_system;
    m.clear();
    m.resize_rows(3);
    m.push_keys(att);
    m.push_keys(head);
    m.push_keys(vel);
    if (tracked)
        m.push_keys(ang);
    if (estimate_scale_factor)
        m.push_keys(sf);
    const ScalarEstimate& sfe   = states.snapshot.odom_sf_error;
    // Takes the current scale error out of the measurement: with an estimate of 0.02, a reading of
    // 10 m/s becomes 9.8. Without a valid estimate the reading is used as it is.
    const double          kappa = estimate_scale_factor && sfe.valid ? 1 - sfe.value : 1.0;
    Mat3       J_vel, J_att, J_ang;
    const Vec3 e   = expected_vel_src(s, &J_vel, &J_att, nullptr, &J_ang, nullptr);
    // The model leaves the mounting rotation off its velocity Jacobian.
    J_vel = corrected_source_attitude(n).conjugate().matrix() * J_vel;
    const Vec3 rhs = kappa * s.value.value - e;
    for (unsigned i = 0; i < 3; ++i) {
        m.rhs.data[i]                 = rhs[i];
        m.matrix.col(att[0]).data[i]  = J_att[i];
        // Column-major again: 3 * column + row, so offsets 0, 3 and 6 select the two attitude
        // columns and the heading column.
        m.matrix.col(att[1]).data[i]  = J_att[3 + i];
        m.matrix.col(head[0]).data[i] = J_att[6 + i];
        for (int64_t c = 0; c < 3; ++c) {
            const unsigned cc = static_cast<unsigned>(c);
            m.matrix.col(vel[c]).data[i] = J_vel[3 * cc + i];
            if (tracked)
                m.matrix.col(ang[c]).data[i] = J_ang[3 * cc + i];
        }
        // The corrected reading falls by the raw reading per unit of scale error, so the raw
        // value, not the one scaled by kappa, is the coefficient.
        if (estimate_scale_factor)
            m.matrix.col(sf[0]).data[i] = s.value.value[i];
    }
    MergeStyle style;
    style.whiten        = false;
    style.residual_test = false;
    finish_update(n, rec, s.value.sigma, kVelSrcKnobs, nullptr, 0, look_only, style);
}

// Turns a scalar speed into a velocity along the source's first axis with zero speed across it, so
// it also constrains sideways and vertical motion, as tightly as the cross-axis sigma says. A
// speed of 12 becomes (12, 0, 0), and the scale factor then acts on the first row only.
void NavFilterZy7GnssIns::apply_odom_speed_meas(const ScalarSample& s)
{
    VecSample v;
    // Copies the base part of the sample, including the time and source that apply_vel_src_meas
    // reads.
    static_cast<Navigation::SampledBase&>(v) = s;
    const double cross = settings.snapshot.odometer_cross_axis_sigma;
    v.value.value = {s.value.value, 0.0, 0.0};
    v.value.sigma = {s.value.sigma, cross, cross};
    // The sample's own flag is not consulted, but a non-finite speed is no
    // measurement.
    v.value.valid = std::isfinite(s.value.value);
    apply_vel_src_meas(v, true, !settings.snapshot.odometer_meas);
}
