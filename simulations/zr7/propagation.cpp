// Priors that start a kind of error state, and the backward process models
// that tie each error state of the previous epoch to the new one.
#include <algorithm>
#include <cmath>

#include "simulations/zr7/nav_filter_zy7_gnss_ins.h"

using Navigation::Preintegration;
using Navigation::Time;
using Optimization::Key;
using Optimization::Keys;
using Optimization::KeyType;
using Optimization::Value;
using Optimization::Values;
using Vec3 = NavFilterZy7GnssIns::Vec3;
using Mat3 = NavFilterZy7GnssIns::Mat3;

// ---- Priors ----

template<uint64_t K>
void NavFilterZy7GnssIns::add_prior(KeyType kind, uint16_t source, double sigma)
{
    // The prior is placed on the new epoch, major_cycle_count + 1, the same epoch the propagation
    // rows use for their next state.
    const Keys<K> keys(kind, major_cycle_count + 1, source);
    Values<K>     values;
    // An error state starts at zero, with the same sigma on each of its K components. The sigma
    // goes in with the values, so the merge below uses a weight of 1.0.
    for (uint64_t i = 0; i < K; ++i)
        values.push_back(Value(0.0, sigma, keys[static_cast<int64_t>(i)], true));
    const Optimization::LinearSystem<static_cast<unsigned>(K), static_cast<unsigned>(K)> prior(values);
    note_room(prior);
    system.merge_refactor(prior, 1.0);
}

void NavFilterZy7GnssIns::add_pos_ned_prior()
{
    add_prior<3>(KeyType::Position, 0, settings.snapshot.ins.initial_position_sigma);
}
void NavFilterZy7GnssIns::add_vel_ned_prior()
{
    add_prior<3>(KeyType::Velocity, 0, settings.snapshot.ins.initial_velocity_sigma);
}
// Covers roll and pitch only. Heading is a separate kind with its own one-row prior, drawn from
// the same sigma setting.
void NavFilterZy7GnssIns::add_att_prior()
{
    add_prior<2>(KeyType::Attitude, 0, settings.snapshot.ins.initial_attitude_sigma);
}
void NavFilterZy7GnssIns::add_head_prior()
{
    add_prior<1>(KeyType::Heading, 0, settings.snapshot.ins.initial_attitude_sigma);
}
void NavFilterZy7GnssIns::add_accel_bias_prior()
{
    add_prior<3>(KeyType::AccelBias, 0, settings.snapshot.ins.initial_accel_bias_sigma);
}
void NavFilterZy7GnssIns::add_gyro_bias_prior()
{
    add_prior<3>(KeyType::GyroBias, 0, settings.snapshot.ins.initial_gyro_bias_sigma);
}
// Sources count from 1 and key indices from 0, so source 1 maps to index 0. A source of 0 would
// wrap to index 65535 in the cast.
void NavFilterZy7GnssIns::add_clk_drift_prior(uint8_t source)
{
    add_prior<1>(KeyType::ClockDrift, static_cast<uint16_t>(source - 1), settings.snapshot.clock_drift_init_sigma);
}
void NavFilterZy7GnssIns::add_pressure_bias_prior()
{
    add_prior<1>(KeyType::PressureBias, 0, settings.snapshot.pressure_bias_init_sigma);
}
void NavFilterZy7GnssIns::add_odom_sf_error_prior()
{
    add_prior<1>(KeyType::OdomScaleFactor, 0, settings.snapshot.odometer_sf_init_sigma);
}
// Each source takes three key indices: source 2 reads settings entry 1 and starts at index 3. The
// angle prior and propagate_source_kind use the same layout, and the three must agree for a prior
// and its link to meet on one state.
void NavFilterZy7GnssIns::add_src_offset_prior(uint8_t source)
{
    const double sigma = settings.snapshot.sources.at(static_cast<size_t>(source) - 1).offset_init_sigma;
    add_prior<3>(KeyType::SourceOffset, static_cast<uint16_t>(3 * (source - 1)), sigma);
}
void NavFilterZy7GnssIns::add_src_angle_prior(uint8_t source)
{
    const double sigma = settings.snapshot.sources.at(static_cast<size_t>(source) - 1).angle_init_sigma;
    add_prior<3>(KeyType::SourceAngle, static_cast<uint16_t>(3 * (source - 1)), sigma);
}

// Position and velocity are left to the caller because a propagation row may itself be what
// determines them. Attitude, heading and accelerometer bias are requested on each call.
void NavFilterZy7GnssIns::add_missing_ins_priors(bool position, bool velocity)
{
    if (position)
        add_missing_priors({KeyType::Position});
    if (velocity)
        add_missing_priors({KeyType::Velocity});
    add_missing_priors({KeyType::Attitude, KeyType::Heading, KeyType::AccelBias});
}

void NavFilterZy7GnssIns::add_missing_priors(std::initializer_list<KeyType> kinds)
{
    for (const KeyType kind : kinds) {
        // A kind that is already present keeps the information it has; a second prior would pull
        // it towards zero again.
        if (main_has_kind(kind))
            continue;
        switch (kind) {
        case KeyType::Position: add_pos_ned_prior(); break;
        case KeyType::Velocity: add_vel_ned_prior(); break;
        case KeyType::Attitude: add_att_prior(); break;
        case KeyType::Heading: add_head_prior(); break;
        case KeyType::AccelBias: add_accel_bias_prior(); break;
        case KeyType::GyroBias: add_gyro_bias_prior(); break;
        case KeyType::ClockDrift: add_clk_drift_prior(1); break;
        case KeyType::PressureBias: add_pressure_bias_prior(); break;
        case KeyType::OdomScaleFactor: add_odom_sf_error_prior(); break;
        // Kinds without a case, such as SourceOffset and SourceAngle, get no prior here, since
        // theirs need a source number that this list does not carry.
        default: break;
        }
    }
}

// ---- Propagation ----

namespace {

// A zero process-noise setting would give a zero link row: the state would
// forget its past every epoch and, unobserved, leave a zero pivot.
double noise_sigma(double q, double abs_delta, double beta)
{
    // The walk grows with the square root of time: q = 0.01 over 4 s gives 0.02. With q = 0 and
    // beta = 0.1 the floor gives 1e-10, which keeps the callers' 1 / sigma finite.
    return std::max(q * std::sqrt(abs_delta), 1e-9 * beta);
}

}  // namespace

// Links K components of one kind across the epoch with rows -prev + c * next = -v, where v is the
// solved previous value. If prev equals v, next is zero, so the new error is counted from the
// value already solved. An early return adds no row.
template<uint64_t K>
void NavFilterZy7GnssIns::propagate_bounded_walk(KeyType kind, uint16_t source, double q, double beta)
{
    const int64_t k = major_cycle_count;
    const Keys<K> prev(kind, k, source), next(kind, k + 1, source);
    const Values<K> v = system.solution.subset(prev);
    // Clock drift is linked whenever its old column is in the system. For the other kinds a single
    // invalid component drops the link for all K.
    if (kind == KeyType::ClockDrift) {
        if (!system.matrix.contains_key(prev[0]))
            return;
    } else {
        for (uint64_t i = 0; i < K; ++i)
            if (!v[static_cast<int64_t>(i)].valid)
                return;
    }
    // meas_system is scratch space shared by the propagation methods, so each must clear and size
    // it before filling it.
    meas_system.clear();
    meas_system.resize_rows(K);
    meas_system.push_keys(prev);
    meas_system.push_keys(next);
    const double sigma = noise_sigma(q, std::fabs(negated_major_cycle_interval_s), beta);
    // The factor c keeps the walk within about beta. With beta = 0.1 and sigma = 0.001, c is 1.01:
    // a deviation of 0.1 plus a one-sigma step makes 0.101, and dividing by 1.01 returns 0.1.
    const double c     = 1 + sigma / beta;
    for (uint64_t i = 0; i < K; ++i) {
        meas_system.rhs.data[i] = -v[static_cast<int64_t>(i)].value;
        if (auto* col = meas_system.matrix.find(prev[static_cast<int64_t>(i)]))
            col->data[i] = -1;
        if (auto* col = meas_system.matrix.find(next[static_cast<int64_t>(i)]))
            col->data[i] = c;
    }
    note_room(meas_system);
    // Dividing by sigma scales the rows to unit variance, so a quieter state is tied more tightly
    // to its past.
    system.merge_refactor(meas_system, 1 / sigma);
}

void NavFilterZy7GnssIns::propagate_gyro_bias_error_states()
{
    // The last argument is beta, the bound on the walk, in the state's own units. It is fixed in
    // code here and in the methods below, while the noise comes from settings.
    propagate_bounded_walk<3>(KeyType::GyroBias, 0, settings.snapshot.ins.gyro_bias_random_walk, 0.002);
}
void NavFilterZy7GnssIns::propagate_accel_bias_error_states()
{
    propagate_bounded_walk<3>(KeyType::AccelBias, 0, settings.snapshot.ins.accel_bias_random_walk, 0.1);
}
void NavFilterZy7GnssIns::propagate_clock_drift_error_states()
{
    propagate_bounded_walk<1>(KeyType::ClockDrift, 0, settings.snapshot.clock_drift_random_walk, 1e-9);
}
void NavFilterZy7GnssIns::propagate_pressure_bias_states()
{
    propagate_bounded_walk<1>(KeyType::PressureBias, 0, settings.snapshot.pressure_bias_random_walk, 0.05);
}
void NavFilterZy7GnssIns::propagate_odom_sf_error_states()
{
    propagate_bounded_walk<1>(KeyType::OdomScaleFactor, 0, settings.snapshot.odometer_sf_random_walk, 0.05);
}

// Does for one source's three axes what propagate_bounded_walk does for other kinds, but merges
// axis by axis, so an invalid axis is skipped without losing the other two.
void NavFilterZy7GnssIns::propagate_source_kind(KeyType kind, uint8_t n, bool angle)
{
    // This check must come before the n - 1 lookup below.
    if (n < 1 || n > kSources)
        return;
    const Settings::SourceSettings& src = settings.snapshot.sources[n - 1];
    const double                    q   = angle ? src.angle_random_walk : src.offset_random_walk;
    // Written as !(q > 0), the test also rejects NaN. Zero noise means no link at all here, so
    // sigma needs no floor from noise_sigma.
    if (!src.config.transform().valid || !src.config.tracking_enabled || !(q > 0))
        return;
    const int64_t  k    = major_cycle_count;
    const auto     base = static_cast<uint16_t>(3 * (n - 1));
    const Keys<3>  prev(kind, k, base), next(kind, k + 1, base);
    const double   sigma = q * std::sqrt(std::fabs(negated_major_cycle_interval_s));
    const double   c     = 1 + sigma / 0.05;
    for (int64_t i = 0; i < 3; ++i) {
        const Value v = system.solution.at_key(prev[i]);
        if (!v.valid)
            continue;
        meas_system.clear();
        meas_system.resize_rows(1);
        meas_system.matrix.push_back_key(prev[i]);
        meas_system.matrix.push_back_key(next[i]);
        meas_system.rhs.data[0]         = -v.value;
        // Column 0 is prev and column 1 is next, following the push order above.
        meas_system.matrix[0].data[0]   = -1;
        meas_system.matrix[1].data[0]   = c;
        note_room(meas_system);
    system.merge_refactor(meas_system, 1 / sigma);
    }
}

void NavFilterZy7GnssIns::propagate_src_offset_err_states(uint8_t n)
{
    propagate_source_kind(KeyType::SourceOffset, n, false);
}
void NavFilterZy7GnssIns::propagate_src_angle_err_states(uint8_t n)
{
    propagate_source_kind(KeyType::SourceAngle, n, true);
}

// Copies chosen columns of J, stored column by column, into the columns of the given keys. For
// heading, one key with column 2 reads J[6] to J[8]. Existing entries are overwritten, and keys
// without a column are skipped.
void NavFilterZy7GnssIns::write_block(const Key* keys, unsigned count, const Mat3& J, const unsigned* columns,
                                      unsigned rows)
{
    for (unsigned j = 0; j < count; ++j) {
        auto* col = meas_system.matrix.find(keys[j]);
        if (!col)
            continue;
        for (unsigned r = 0; r < rows; ++r)
            col->data[r] = J[3 * columns[j] + r];
    }
}

// Attitude (roll and pitch rows) or heading (down row) linked through the
// new epoch's gyro-bias error integrated over the interval.
void NavFilterZy7GnssIns::propagate_ins_angle(bool heading)
{
    const int64_t k     = major_cycle_count;
    const KeyType kind  = heading ? KeyType::Heading : KeyType::Attitude;
    const unsigned R    = heading ? 1 : 2;
    const Keys<2> prev(kind, k, 0), next(kind, k + 1, 0);
    const Keys<3> gb(KeyType::GyroBias, k + 1, 0);
    Value         v[2];
    // Roll and pitch both need a valid old value. Heading is linked even when its value is not
    // marked valid.
    for (unsigned r = 0; r < R; ++r) {
        v[r] = system.solution.at_key(prev[r]);
        if (!heading && !v[r].valid)
            return;
    }
    // The rows below refer to the new gyro bias, so it needs some information of its own before
    // they are merged.
    if (!main_has_kind(KeyType::GyroBias))
        add_gyro_bias_prior();
    meas_system.clear();
    meas_system.resize_rows(R);
    for (unsigned r = 0; r < R; ++r)
        meas_system.matrix.push_back_key(prev[r]);
    for (unsigned r = 0; r < R; ++r)
        meas_system.matrix.push_back_key(next[r]);
    meas_system.push_keys(gb);

    const Time&  t0 = states.snapshot.ins.time;
    Time         ta = t0;
    // The stored interval is negative, so ta lies before t0: -0.01 s moves it back by 10,000,000
    // ns.
    ta.ns += static_cast<int64_t>(std::trunc(negated_major_cycle_interval_s * 1e9));
    const Preintegration P = preint_from_cached(ta, t0);
    // Without an integrated span there is no link, but a gyro-bias prior merged above stays in the
    // system.
    if (P.dt == 0)
        return;
    const States::Ins& ins = states.snapshot.ins;
    SO3<double>        Rvn = ins.q_local_to_ned.q;
    Rvn.rmult_in_place(ins.q_veh_to_local.q);
    // M turns a vehicle-axis bias, averaged over the interval's rotation, into north, east and
    // down.
    const Mat3   M     = Rvn.matrix() * P.mean_rotation;
    const double dt    = -negated_major_cycle_interval_s;
    const double sigma = noise_sigma(settings.snapshot.ins.angle_random_walk, dt, 0.1);
    const double c     = 1 + sigma / 0.1;
    // Rates held over an IMU gap widen the heading's link, not its bound on
    // the walk. Roll and pitch keep theirs: a vehicle's turns are what a
    // held rate misses, and a wider tilt would take up the held force's
    // error as a tilt.
    const double held   = heading ? states.snapshot.ins.held_angle_var : 0.0;
    // With sigma = 0.003 and held = 1.6e-5 the weight falls from about 333 to 200, while c stays
    // at 1.03.
    const double weight = 1 / std::sqrt(sigma * sigma + held);
    for (unsigned r = 0; r < R; ++r) {
        const unsigned row = heading ? 2 : r;
        meas_system.rhs.data[r] = -v[r].value;
        meas_system.matrix.col(prev[r]).data[r] = -1;
        meas_system.matrix.col(next[r]).data[r] = c;
        for (int64_t j = 0; j < 3; ++j)
            if (auto* col = meas_system.matrix.find(gb[j]))
                col->data[r] = c * dt * M[3 * static_cast<unsigned>(j) + row];
    }
    note_room(meas_system);
    system.merge_refactor(meas_system, weight);
}

void NavFilterZy7GnssIns::propagate_attitude_error_states()
{
    propagate_ins_angle(false);
}
void NavFilterZy7GnssIns::propagate_heading_error_states()
{
    propagate_ins_angle(true);
}

// Builds three rows for either position or velocity. The old state is expressed through the new
// epoch's states, with D negative because the model runs backward in time.
void NavFilterZy7GnssIns::propagate_pos_vel(bool position)
{
    const int64_t k  = major_cycle_count;
    const KeyType kind = position ? KeyType::Position : KeyType::Velocity;
    const Keys<3> prev(kind, k, 0), pn(KeyType::Position, k + 1, 0), vn(KeyType::Velocity, k + 1, 0);
    const Keys<2> an(KeyType::Attitude, k + 1, 0);
    const Keys<1> hn(KeyType::Heading, k + 1, 0);
    const Keys<3> bn(KeyType::AccelBias, k + 1, 0);
    const Values<3> v = system.solution.subset(prev);
    for (int64_t i = 0; i < 3; ++i)
        if (!v[i].valid)
            return;
    // Only the position rows use the new velocity as an input, so only they request its prior. In
    // the velocity rows it is the state being linked.
    add_missing_ins_priors(false, position);

    const Time& t0 = states.snapshot.ins.time;
    Time        ta = t0;
    ta.ns += static_cast<int64_t>(std::trunc(negated_major_cycle_interval_s * 1e9));
    const Preintegration P = preint_from_cached(ta, t0);
    if (P.dt == 0)
        return;

    meas_system.clear();
    meas_system.resize_rows(3);
    meas_system.push_keys(prev);
    if (position)
        meas_system.push_keys(pn);
    meas_system.push_keys(vn);
    meas_system.matrix.push_back_key(an[0]);
    meas_system.matrix.push_back_key(an[1]);
    meas_system.push_keys(hn);
    meas_system.push_keys(bn);

    const States::Ins& ins = states.snapshot.ins;
    SO3<double>        Rvn = ins.q_local_to_ned.q;
    Rvn.rmult_in_place(ins.q_veh_to_local.q);
    const Mat3   M   = Rvn.matrix() * P.mean_rotation;
    // Mean sensed acceleration in north, east and down. Its cross matrix S gives the acceleration
    // error caused by a small tilt or heading error.
    const Vec3   f   = Rvn.transform(P.delta_v / P.dt);
    const Mat3   S   = Navigation::cross_matrix(f);
    const double D   = negated_major_cycle_interval_s;
    const double aD  = std::fabs(D);
    const Settings::Ins& set = settings.snapshot.ins;
    const double q    = position ? set.position_random_walk : set.velocity_random_walk;
    const double beta = position ? 10.0 : 1.0;
    const double sigma = noise_sigma(q, aD, beta);
    const double c     = 1 + sigma / beta;
    double       V     = sigma * sigma;
    const auto&  vib   = input.snapshot.imu.vibration;
    // Acceleration noise adds variance in proportion to time for velocity and to time cubed for
    // position: at 0.1 s the factors are 0.1 and 0.001. These terms change the weight only, since
    // c is already fixed from sigma.
    if (set.vibration_noise && vib.valid)
        V += (position ? set.vibration_position_coefficient * aD * aD * aD : set.vibration_velocity_coefficient * aD)
             * squared_norm(vib.value);
    if (!position)
        V += states.snapshot.ins.held_velocity_var;

    // Coupling to the angle and accelerometer-bias errors: -1/2 c D^2 for
    // position, -c D for velocity.
    const double g = position ? -0.5 * c * D * D : -c * D;
    const Mat3   I = identity_matrix<double>();
    const unsigned cols012[3] = {0, 1, 2};
    const unsigned col2[1]    = {2};
    for (unsigned r = 0; r < 3; ++r)
        meas_system.rhs.data[r] = -v[r].value;
    write_block(key_array(prev).data(), 3, -1.0 * I, cols012);
    if (position) {
        write_block(key_array(pn).data(), 3, c * I, cols012);
        write_block(key_array(vn).data(), 3, (c * D) * I, cols012);
    } else {
        write_block(key_array(vn).data(), 3, c * I, cols012);
    }
    const Key an_keys[2] = {an[0], an[1]};
    // S is split by column: 0 and 1 go to roll and pitch, and 2 goes to heading, because the two
    // kinds have separate keys.
    write_block(an_keys, 2, g * S, cols012);
    write_block(key_array(hn).data(), 1, g * S, col2);
    write_block(key_array(bn).data(), 3, g * M, cols012);
    note_room(meas_system);
    system.merge_refactor(meas_system, 1 / std::sqrt(V));
}

void NavFilterZy7GnssIns::propagate_position_error_states()
{
    propagate_pos_vel(true);
}
void NavFilterZy7GnssIns::propagate_velocity_error_states()
{
    propagate_pos_vel(false);
}
