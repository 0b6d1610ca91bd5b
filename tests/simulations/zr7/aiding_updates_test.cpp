// The carrier-phase and other aiding updates and the constraints on a fixed
// snapshot: every coefficient an update writes is the derivative of its own
// expectation (minus the derivative of its right-hand side, by central
// differences), the worked cases, the indicator bits and bad input.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <string>
#include <vector>

#include "simulations/zr7/model_fixture.h"

// The folder's test files compile as one unit: this file's names stay its own.
namespace aiding_updates_test {

using namespace zr7model;
using Optimization::Key;
using Optimization::KeyType;

namespace {

constexpr double kDeg = M_PI / 180.0;

// Starting point shared by the tests below. check_coefficients builds one instance per
// perturbation and compares them, so construction must stay deterministic: two instances may
// differ only by what a test changes in them afterwards.
struct UpdateFixture : Fixture
{
    UpdateFixture()
    {
        // Source n sits at index n - 1, so these two are sources 6 and 7, whose offset keys start
        // at 3 * 5 = 15 and 3 * 6 = 18.
        F::Settings& set = f->settings.snapshot;
        set.sources[5].config.tracking_enabled = true;
        set.sources[6].config.tracking_enabled = true;
        for (auto& s : set.sources) {
            s.offset_init_sigma = 0.1;
            s.angle_init_sigma  = 0.05;
        }
        set.clock_drift_init_sigma  = 1e-6;
        set.pressure_bias_init_sigma = 5;
        F::States& st = f->states.snapshot;
        // Nonzero drift and scale-factor error keep the terms that are multiplied by them present
        // in the right-hand sides. At zero, a coefficient that lacked such a term would still
        // agree with its derivative.
        st.clock_drift         = {2e-7, 1e-7, true};
        st.odom_sf_error       = {0.01, 0.01, true};
        st.state_time          = at(kT0);
        st.ins.gravity_ned     = {};
        st.ins.gravity_ned.value = {0, 0, 9.806};
        st.ins.gravity_ned.valid = true;
        st.ins.q_local_to_ned.valid = true;
        // Minus 0.2 s, the same length as the 200000000 ns interval that range() writes into its
        // samples.
        f->negated_major_cycle_interval_s = -0.2;
    }

    // meas_system holds the rows of the update that ran last, so read it before running another
    // one. The row is not checked against the row count.
    double rhs(unsigned row) const { return f->meas_system.rhs.data[row]; }
    // A key without a column reads as 0. An update that leaves out an unknown it depends on
    // therefore fails the derivative check, while one that rightly leaves it out passes.
    double coeff(const Key& key, unsigned row)
    {
        const auto* c = f->meas_system.matrix.find(key);
        return c ? c->data[row] : 0.0;
    }
    // Looks at the accumulated system rather than the last update's rows, since a NaN merged there
    // would stay in the solution. A system without columns or rows counts as finite.
    bool system_finite() const
    {
        const auto& m = f->system.matrix;
        for (uint64_t j = 0; j < m.count; ++j)
            for (uint64_t i = 0; i < m.rows; ++i)
                if (!std::isfinite(m[static_cast<int64_t>(j)].data[i]))
                    return false;
        for (uint64_t i = 0; i < m.rows; ++i)
            if (!std::isfinite(f->system.rhs.data[i]))
                return false;
        return true;
    }
    // Without any record the result is 0, which differs from a rejected sample: that one leaves a
    // record with at least the enabled bit. The empty dual-antenna case relies on this difference.
    uint8_t last_bits() const
    {
        const auto& r = f->states.snapshot.measurement_records;
        return r.count ? r[static_cast<int64_t>(r.count - 1)].indicator : 0;
    }
};

// One unknown: how to move the snapshot along it, and its key.
struct Unknown
{
    std::string                        name;
    // Shifts the state by a signed amount. It is called with +eps and -eps on two separate
    // fixtures and so need not be undone.
    std::function<void(Fixture&, double)> move;
    // Has to be the column the updates write for this same unknown, in the same sign convention as
    // move; otherwise the comparison sets two unrelated numbers against each other.
    Key                                key;
    // Half the width of the central difference, in the unknown's own unit. A larger step adds
    // curvature error, a smaller one amplifies rounding.
    double                             eps;
    // Relative to the larger of the analytic and the numeric coefficient.
    double                             tolerance;
    double                             floor = 0;  // smallest scale of the tolerance
};

Key key(KeyType t, uint16_t c)
{
    return Key(t, 1, c);
}

// The three components of a vector error state of the shared fixture.
void add_vector(std::vector<Unknown>& out, const std::string& name, Error e, KeyType t, uint16_t first, double eps,
                double tolerance = 1e-6, double floor = 0)
{
    for (unsigned j = 0; j < 3; ++j) {
        // Relies on a new Vec3 being zero, so that the perturbation moves component j alone.
        Vec3 unit;
        unit[j] = 1;
        // e and unit are captured by value because the function is called long after this loop
        // iteration has ended.
        out.push_back({name + std::to_string(j), [e, unit](Fixture& fx, double d) { fx.perturb(e, d * unit); },
                       key(t, static_cast<uint16_t>(first + j)), eps, tolerance, floor});
    }
}

// Attitude components 0 and 1 go to the Attitude keys, 2 to Heading.
Unknown attitude(unsigned j)
{
    Vec3 unit;
    unit[j] = 1;
    return {"attitude" + std::to_string(j), [unit](Fixture& fx, double d) { fx.perturb(Error::Attitude, d * unit); },
            j < 2 ? key(KeyType::Attitude, static_cast<uint16_t>(j)) : key(KeyType::Heading, 0), 1e-6, 1e-6};
}


// Runs the update once at the unperturbed state for the analytic coefficients, then reruns it on a
// fresh pair of fixtures for each unknown and row. run must therefore build its own input and
// touch nothing but the fixture it is given. Keys in zero_keys must have coefficients of exactly
// 0; no derivative is taken for them.
void check_coefficients(const std::string& update, const std::function<void(UpdateFixture&)>& run,
                        const std::vector<Unknown>& unknowns, const std::vector<Key>& zero_keys = {})
{
    UpdateFixture fx;
    run(fx);
    const unsigned rows = static_cast<unsigned>(fx.f->meas_system.matrix.rows);
    // An update that wrote no rows would otherwise pass with nothing compared. A failure here
    // leaves this helper only; the calling test goes on to its next update.
    ASSERT_GT(rows, 0u) << update;
    for (const Unknown& u : unknowns) {
        for (unsigned i = 0; i < rows; ++i) {
            const double analytic = fx.coeff(u.key, i);
            UpdateFixture plus, minus;
            u.move(plus, u.eps);
            u.move(minus, -u.eps);
            run(plus);
            run(minus);
            // The right-hand side is measurement minus expectation, hence the leading minus. For
            // an expectation 3x and a measurement 5 the two sides are 5 - 3 eps and 5 + 3 eps;
            // their difference over 2 eps is -3, and the coefficient is 3.
            const double numeric = -(plus.rhs(i) - minus.rhs(i)) / (2 * u.eps);
            // Taking the larger of the two keeps a forgotten coefficient visible: analytic 0
            // against numeric 2 is a difference of 2 with an allowance near 2e-6. If both are 0
            // and there is no floor, only the rounding term remains.
            const double scale   = std::max({std::fabs(analytic), std::fabs(numeric), u.floor});
            // Rounding of the right-hand sides, amplified by the step.
            const double rounding = 1e-14 * (std::fabs(plus.rhs(i)) + std::fabs(minus.rhs(i))) / u.eps;
            EXPECT_LE(std::fabs(numeric - analytic), u.tolerance * scale + rounding)
                << update << " " << u.name << " row " << i << ": " << numeric << " vs " << analytic;
        }
    }
    for (const Key& k : zero_keys)
        for (unsigned i = 0; i < rows; ++i)
            EXPECT_EQ(fx.coeff(k, i), 0.0) << update << " key source " << k.source << " row " << i;
}

// The direction is normalized here, so callers can pass rough components, but not a zero vector.
// Sigma is fixed at 0.02; a test that needs another one overwrites it in the ring buffer.
F::RangeSample range(uint8_t source, int64_t t, double value, const Vec3& los, uint32_t signal)
{
    F::RangeSample r;
    r.source               = source;
    r.time                 = at(t);
    r.interval             = Navigation::Time{200000000, 0, true};
    r.value.value          = value;
    r.value.los            = los / norm(los);
    r.value.sigma          = 0.02;
    r.value.valid          = true;
    r.value.inv_wavelength = 1 / 0.1903;
    r.value.signal         = signal;
    return r;
}

// Marks the sample valid whatever the value is. The NaN and infinite cases below therefore
// exercise the updates' own checks of the numbers and not the validity flag.
template<class Sample, class V, class Sigma>
Sample sample(uint8_t source, int64_t t, const V& v, const Sigma& sigma)
{
    Sample s;
    s.source      = source;
    s.time        = at(t);
    s.value.value = v;
    s.value.sigma = sigma;
    s.value.valid = true;
    return s;
}

// The plain Vec3 parameters let callers write brace lists such as {0.2, -0.1, 0.43}, from which
// the template could not deduce its types.
F::VecSample vec_sample(uint8_t source, int64_t t, const Vec3& v, const Vec3& sigma)
{
    return sample<F::VecSample>(source, t, v, sigma);
}

F::ScalarSample scalar_sample(uint8_t source, int64_t t, double v, double sigma)
{
    return sample<F::ScalarSample>(source, t, v, sigma);
}

// Cannot go through sample(), because the measured number is in a member called heading instead of
// value.
Navigation::Sampled<Navigation::Heading> heading_sample(int64_t t, double h, double sigma)
{
    Navigation::Sampled<Navigation::Heading> s;
    s.source        = 1;
    s.time          = at(t);
    s.value.heading = h;
    s.value.sigma   = sigma;
    s.value.valid   = true;
    return s;
}

}  // namespace

TEST(Zr7AidingUpdates, CoefficientsAreDerivativesOfTheirOwnExpectation)
{
    // 60 ms before the state time, so the expectations have to account for the motion between the
    // sample and the state.
    const int64_t before = kT0 - 60000000;
    // A step of 1e-9 in drift is about 0.06 m of range over the 0.2 s interval at the speed of
    // light.
    auto clock = Unknown{"clock drift", [](Fixture& fx, double d) { fx.f->states.snapshot.clock_drift.value += d; },
                         key(KeyType::ClockDrift, 0), 1e-9, 1e-6};
    auto pressure_bias = Unknown{"pressure bias",
                                 [](Fixture& fx, double d) { fx.f->states.snapshot.pressure_bias.value += d; },
                                 key(KeyType::PressureBias, 0), 1e-3, 1e-6};
    auto scale_factor = Unknown{"scale factor",
                                [](Fixture& fx, double d) { fx.f->states.snapshot.odom_sf_error.value += d; },
                                key(KeyType::OdomScaleFactor, 0), 1e-6, 1e-6};

    {
        std::vector<Unknown> u{clock, attitude(0), attitude(1), attitude(2)};
        add_vector(u, "velocity", Error::Velocity, KeyType::Velocity, 0, 1e-4);
        add_vector(u, "accel bias", Error::AccelBias, KeyType::AccelBias, 0, 1e-4);
        add_vector(u, "offset6", Error::Offset, KeyType::SourceOffset, 15, 1e-4);
        check_coefficients("time difference",
                           [before](UpdateFixture& fx) {
                               // The buffer is built inside the function so that the analytic run
                               // and all perturbed runs see identical ranges.
                               RingBuffer<F::RangeSample, 32> g;
                               g.push_back(range(6, before, 0.7, Vec3{0.3, -0.5, -0.81}, 3));
                               fx.f->apply_time_difference_phase_meas(g);
                           },
                           u);
    }
    {
        // Attitude components 0 and 1 are not differentiated for this update. It is expected to
        // write no coefficient for them, which the list of zero keys checks instead. The
        // magnetometer check below treats the gyro bias in the same way.
        std::vector<Unknown> u{attitude(2)};
        add_vector(u, "offset6", Error::Offset, KeyType::SourceOffset, 15, 1e-4);
        add_vector(u, "offset7", Error::OffsetB, KeyType::SourceOffset, 18, 1e-4);
        check_coefficients("dual antenna",
                           [before](UpdateFixture& fx) {
                               RingBuffer<F::RangeSample, 10> g;
                               g.push_back(range(6, before, 0.2, Vec3{0.3, -0.5, -0.81}, 1));
                               g.push_back(range(6, before, -0.4, Vec3{-0.6, 0.2, -0.7}, 2));
                               g.push_back(range(6, before, 1.1, Vec3{0.1, 0.9, -0.4}, 3));
                               fx.f->apply_gnss_dual_antenna_phase_meas(g);
                           },
                           u, {key(KeyType::Attitude, 0), key(KeyType::Attitude, 1)});
    }
    check_coefficients("magnetometer",
                       [before](UpdateFixture& fx) {
                           fx.f->apply_mag_vector_meas(vec_sample(0, before, {0.2, -0.1, 0.43}, {0.005, 0.005, 0.005}));
                       },
                       {attitude(2)},
                       {key(KeyType::GyroBias, 0), key(KeyType::GyroBias, 1), key(KeyType::GyroBias, 2)});
    {
        // The gyro-bias coefficients are first-order in the interval's
        // rotation: checked to that order against the interval (0.06 s).
        std::vector<Unknown> u{attitude(2)};
        // The floor gives an allowance of at least 2e-2 * 0.06 = 0.0012 per coefficient. Without
        // it, a component with a tiny true coefficient would be held to a relative error that a
        // first-order form cannot meet.
        add_vector(u, "gyro bias", Error::GyroBias, KeyType::GyroBias, 0, 1e-6, 2e-2, 0.06);
        check_coefficients("heading",
                           [before](UpdateFixture& fx) { fx.f->apply_heading_meas(heading_sample(before, 1.0, 0.01)); },
                           u);
    }
    {
        Unknown down{"down", [](Fixture& fx, double d) { fx.perturb(Error::Position, Vec3{0, 0, d}); },
                     key(KeyType::Position, 2), 1e-2, 1e-6};
        check_coefficients("pressure",
                           [before](UpdateFixture& fx) {
                               fx.f->apply_pressure_meas(scalar_sample(0, before, 966.0, 0.1));
                           },
                           {down, pressure_bias});
    }
    {
        // At the epoch, where the models' attitude Jacobians are exact.
        std::vector<Unknown> u{attitude(0), attitude(1), attitude(2), scale_factor};
        add_vector(u, "velocity", Error::Velocity, KeyType::Velocity, 0, 1e-4);
        add_vector(u, "angle6", Error::Angle, KeyType::SourceAngle, 15, 1e-6);
        check_coefficients("source velocity",
                           [](UpdateFixture& fx) {
                               fx.f->apply_vel_src_meas(vec_sample(6, kT0, {9.1, 0.3, -0.2}, {0.1, 0.1, 0.1}), true,
                                                        false);
                           },
                           u);
    }
    check_coefficients("zero acceleration", [](UpdateFixture& fx) { fx.f->apply_zero_accel_constraint(); },
                       {attitude(0), attitude(1)});
}

// Each block builds its own fixture, so the cases do not depend on their order and a failed
// expectation in one does not disturb the next.
TEST(Zr7AidingUpdates, WorkedCases)
{
    const int64_t before = kT0 - 60000000;
    {
        // 179 degrees measured against an expected -179 degrees: -2 degrees.
        UpdateFixture fx;
        auto&         ins = fx.f->states.snapshot.ins;
        // The inverse of the local-to-NED rotation cancels that rotation in the product, leaving a
        // vehicle-to-NED attitude that is a pure yaw of -179 degrees with no roll or pitch.
        ins.q_veh_to_local.q = ins.q_local_to_ned.q.conjugate();
        ins.q_veh_to_local.q.rmult_in_place(SO3<double>(0.0, 0.0, -179 * kDeg));
        fx.f->apply_heading_meas(heading_sample(kT0, 179 * kDeg, 0.01));
        // The plain difference is 179 - (-179) = 358 degrees; wrapped into half a turn either way
        // it is -2. Unwrapped, the update would turn the heading almost a full circle.
        EXPECT_NEAR(fx.rhs(0), -2 * kDeg, 1e-9);
        // Compared for equality, so any further indicator bit, such as a configuration error,
        // would fail as well.
        EXPECT_EQ(fx.last_bits(), F::kIndicatorEnabled | F::kIndicatorUsed);
    }
    for (const bool east : {false, true}) {
        // A field along magnetic north (with dip) leaves nothing; one along
        // magnetic east leaves -|m|. Declination source 1: x = (0, 1, 0).
        UpdateFixture     fx;
        // Vehicle to NED. The fields below are chosen in NED and taken back into vehicle axes
        // through its inverse, which makes the expected result independent of the fixture's
        // attitude.
        SO3<double>       Rvn = fx.f->states.snapshot.ins.q_local_to_ned.q;
        Rvn.rmult_in_place(fx.f->states.snapshot.ins.q_veh_to_local.q);
        const Vec3 field = east ? Vec3{0, 48000, 0} : Vec3{21000, 0, 43000};
        fx.f->apply_mag_vector_meas(vec_sample(0, kT0, Rvn.inverse_transform(field), {1, 1, 1}));
        EXPECT_NEAR(fx.rhs(0), east ? -48000 : 0, 1e-6) << (east ? "east" : "north");
    }
    {
        // Declination from the model without a valid field: a configuration error.
        UpdateFixture fx;
        fx.f->settings.snapshot.declination_source = 2;
        fx.f->magnetic_declination.field.valid      = false;
        fx.f->apply_mag_vector_meas(vec_sample(0, before, {0.2, 0, 0.4}, {0.01, 0.01, 0.01}));
        EXPECT_EQ(fx.last_bits(), F::kIndicatorEnabled | F::kIndicatorConfigError);
        // The update has to stop before it brings in any key: even a prior column would make this
        // count nonzero.
        EXPECT_EQ(fx.f->system.matrix.count, 0u);
    }
    {
        // Source 9 at standstill with the INS at standstill: nothing to correct.
        UpdateFixture fx;
        fx.f->states.snapshot.ins.v_local.value = Vec3();
        fx.f->record_residuals                  = true;
        fx.f->apply_vel_src_meas(vec_sample(9, kT0, Vec3(), {0.5, 0.1, 0.1}), false, false);
        for (unsigned i = 0; i < 3; ++i)
            EXPECT_NEAR(fx.rhs(i), 0.0, 1e-9);
        EXPECT_EQ(fx.last_bits(), F::kIndicatorEnabled | F::kIndicatorUsed);
    }
    {
        // Scale-factor error 0.02: the speed is compared at 0.98 of its value;
        // the scale-factor coefficients are the unscaled measured vector.
        UpdateFixture fx;
        fx.f->states.snapshot.odom_sf_error = {0.02, 0.01, true};
        const F::ScalarSample s = scalar_sample(10, kT0, 9.0, 0.05);
        fx.f->apply_odom_speed_meas(s);
        // The same speed as a vehicle vector, (9, 0, 0), to get the model's forward expectation
        // e[0]. Row 0 then has to be 0.98 * 9 - e[0] = 8.82 - e[0].
        F::VecSample v = vec_sample(10, kT0, {9.0, 0, 0}, {0.05, 0.01, 0.01});
        const Vec3   e = fx.f->expected_vel_src(v, nullptr, nullptr, nullptr, nullptr, nullptr);
        EXPECT_NEAR(fx.rhs(0), 0.98 * 9.0 - e[0], 1e-9);
        // The forward row carries the measured 9.0, not 8.82. The next row has a measured 0, so
        // its scale-factor coefficient is 0 too.
        EXPECT_NEAR(fx.coeff(key(KeyType::OdomScaleFactor, 0), 0), 9.0, 0);
        EXPECT_EQ(fx.coeff(key(KeyType::OdomScaleFactor, 0), 1), 0.0);
        // A source velocity never reports high residuals, however far off.
        fx.f->apply_vel_src_meas(vec_sample(9, kT0, {500, 80, 0}, {0.1, 0.1, 0.1}), false, false);
        EXPECT_EQ(fx.last_bits(), F::kIndicatorEnabled | F::kIndicatorUsed);
    }
    {
        // A tracked source with all six keys: offset (0.01, 0, -0.02), no angle.
        UpdateFixture fx;
        auto&         set = fx.f->settings.snapshot;
        // The fixture tracks sources 6 and 7. Clearing all of them first leaves source 9, at index
        // 8, as the one source that can produce rows.
        for (auto& s : set.sources)
            s.config.tracking_enabled = false;
        set.sources[8].config.tracking_enabled = true;
        fx.f->states.snapshot.source_errors[8].offset_error = {0.01, 0, -0.02};
        fx.f->apply_source_frame_error_constraints();
        EXPECT_EQ(fx.f->system.matrix.count, 0u) << "no keys, no rows";
        // The priors bring the three offset and three angle keys into the system. The constraint
        // acts on keys that are already there, so the same call that did nothing above now writes
        // six rows.
        fx.f->add_src_offset_prior(9);
        fx.f->add_src_angle_prior(9);
        fx.f->apply_source_frame_error_constraints();
        // Each entry is minus the row's coefficient times the error: -20 * 0.01 = -0.2 and -20 *
        // -0.02 = 0.4. The angle errors are 0, so the last three rows are 0.
        const double expect_rhs[6] = {-0.2, 0, 0.4, 0, 0, 0};
        ASSERT_EQ(fx.f->meas_system.matrix.rows, 6u);
        for (unsigned i = 0; i < 6; ++i) {
            EXPECT_NEAR(fx.rhs(i), expect_rhs[i], 1e-12);
            // Three keys per source: offsets of source 9 start at 3 * 8 = 24. For the angles i
            // already begins at 3, so 21 + i starts at 24 as well.
            const Key k = i < 3 ? key(KeyType::SourceOffset, static_cast<uint16_t>(24 + i))
                                : key(KeyType::SourceAngle, static_cast<uint16_t>(21 + i));
            EXPECT_NEAR(fx.coeff(k, i), i < 3 ? 20 : 10, 1e-12);
        }
    }
    for (const bool vertical_gyro : {false, true}) {
        // Levelling is merged only with the vertical-gyro switch, which the
        // arming turns on below filter state 4; otherwise it only looks.
        UpdateFixture fx;
        fx.f->settings.snapshot.vertical_gyro = vertical_gyro;
        fx.f->add_att_prior();
        // A copy, taken after the prior so that the prior itself does not count as a change.
        // Inside this block the name hides the sample time declared at the top of the test.
        const auto before = fx.f->system.rhs;
        fx.f->apply_zero_accel_constraint();
        // Two rows are expected with the switch on or off: the constraint is evaluated either way,
        // and the switch decides only whether it is merged.
        ASSERT_EQ(fx.f->meas_system.matrix.rows, 2u);
        const bool changed = fx.f->system.rhs.data[0] != before.data[0] || fx.f->system.rhs.data[1] != before.data[1];
        EXPECT_EQ(changed, vertical_gyro);
    }
    {
        // Threshold 0: the angular zero-rate constraint never acts.
        UpdateFixture fx;
        fx.f->settings.snapshot.angular_zupt = true;
        fx.f->apply_angular_zupt_constraint();
        EXPECT_EQ(fx.f->system.matrix.count, 0u);
        fx.f->settings.snapshot.angular_zupt_threshold = 1.0;
        fx.f->apply_angular_zupt_constraint();
        EXPECT_EQ(fx.f->meas_system.matrix.rows, 3u);
    }
}

TEST(Zr7AidingUpdates, CarrierPhaseGroups)
{
    const int64_t before = kT0 - 60000000;
    const Vec3    los{0.3, -0.5, -0.81};
    {
        // Five valid ranges: five merges, each reporting to the three
        // velocity keys and the clock drift. A range of source 7 still starts
        // the drift on component 0, the one every update and propagation uses.
        UpdateFixture fx;
        fx.f->settings.snapshot.gnss_vel_meas     = true;
        fx.f->settings.snapshot.gnss_carrier_meas = true;
        fx.f->record_residuals = true;
        RingBuffer<F::RangeSample, 32> g;
        // The directions and signal numbers differ from range to range, which gives five separate
        // residual channels.
        for (uint32_t i = 0; i < 5; ++i)
            g.push_back(range(7, before, 0.1 * i, Vec3{0.3 - 0.1 * i, -0.5, -0.81}, i));
        fx.f->apply_time_difference_phase_meas(g);
        // One residual entry per range, on the channel of its signal.
        EXPECT_EQ(fx.f->residuals.channels.size(), 5u);
        for (const auto& c : fx.f->residuals.channels) {
            EXPECT_EQ(c.first.kind, 5);
            EXPECT_EQ(c.second.size(), 1u);
            EXPECT_EQ(c.second[0].innovations.size(), 1u);
        }
        // Three velocity components and the clock drift. The count of 5 for each shows that the
        // ranges are merged one after another; a single block of five rows would have reported
        // once.
        EXPECT_EQ(fx.f->system.feedback.count, 4u);
        for (uint64_t i = 0; i < fx.f->system.feedback.count; ++i)
            EXPECT_EQ(fx.f->system.feedback[static_cast<int64_t>(i)].count, 5u);
        EXPECT_TRUE(fx.f->system.matrix.contains_key(key(KeyType::ClockDrift, 0)));
        // Component 6 is where the drift would land if it were indexed by source, 7 - 1.
        EXPECT_FALSE(fx.f->system.matrix.contains_key(key(KeyType::ClockDrift, 6)));
        // The mask keeps the enabled and used bits; the other bits are left open here.
        EXPECT_EQ(fx.last_bits() & 0x03, F::kIndicatorEnabled | F::kIndicatorUsed);
    }
    {
        // Tight coupling off: the update evaluates but the system is unchanged.
        UpdateFixture fx;
        fx.f->settings.snapshot.gnss_vel_meas     = true;
        fx.f->settings.snapshot.gnss_carrier_meas = false;
        RingBuffer<F::RangeSample, 32> g;
        g.push_back(range(6, before, 0.5, los, 1));
        fx.f->apply_time_difference_phase_meas(g);  // priors come in
        // Taken after the first call, which adds the prior columns and their rows. The second call
        // then has nothing left to add, so the comparison can demand bit-for-bit equality.
        const auto rhs_before = fx.f->system.rhs;
        const auto rows       = fx.f->system.matrix.rows;
        fx.f->apply_time_difference_phase_meas(g);
        EXPECT_EQ(fx.f->system.matrix.rows, rows);
        for (uint64_t i = 0; i < rows; ++i)
            EXPECT_EQ(fx.f->system.rhs.data[i], rhs_before.data[i]);
        // The used bit tells that the range was accepted by the update, not that it was merged
        // into the system.
        EXPECT_EQ(fx.last_bits(), F::kIndicatorEnabled | F::kIndicatorUsed);
    }
    {
        // A rejected and a non-finite dual-antenna range are left out of the group.
        UpdateFixture fx;
        fx.f->settings.snapshot.dual_antenna_meas = true;
        RingBuffer<F::RangeSample, 10> g;
        g.push_back(range(6, before, 0.2, los, 1));
        g.push_back(range(6, before, 0.3, Vec3{0.1, 0.9, -0.4}, 2));
        g.push_back(range(6, before, NAN, Vec3{-0.6, 0.2, -0.7}, 3));
        g.push_back(range(6, before, -0.1, Vec3{-0.2, -0.3, -0.9}, 4));
        g[1].value.valid = false;
        fx.f->record_residuals = true;
        fx.f->apply_gnss_dual_antenna_phase_meas(g);
        // The group is evaluated as one block with a row per remaining range. Signal 2 is marked
        // invalid and signal 3 is NaN, which leaves signals 1 and 4.
        EXPECT_EQ(fx.f->meas_system.matrix.rows, 2u);
        ASSERT_EQ(fx.f->residuals.channels.size(), 2u);
        // The channels are ordered by key, so with two of them the first and the last are the
        // lowest and highest signal number.
        EXPECT_EQ(fx.f->residuals.channels.begin()->first.index, 1u);
        EXPECT_EQ(fx.f->residuals.channels.rbegin()->first.index, 4u);
        EXPECT_TRUE(fx.system_finite());
    }
}

TEST(Zr7AidingUpdates, BadInputNeverReachesTheSystem)
{
    const int64_t before = kT0 - 60000000;
    const Vec3    los{0.3, -0.5, -0.81};
    // none is a sample that was looked at and rejected; used is one that was accepted.
    const uint8_t none = F::kIndicatorEnabled, used = F::kIndicatorEnabled | F::kIndicatorUsed;
    struct Case
    {
        const char*                         name;
        std::function<void(UpdateFixture&)> run;
        uint8_t                             bits;  // enabled and used bits of the last record
    };
    auto td = [&](double value, double sigma) {
        // Captures by value: value and sigma are parameters of the outer function and are gone by
        // the time the case runs.
        return [=](UpdateFixture& fx) {
            RingBuffer<F::RangeSample, 32> g;
            g.push_back(range(6, before, value, los, 1));
            g[0].value.sigma = sigma;
            fx.f->apply_time_difference_phase_meas(g);
        };
    };
    // Non-finite values and sigmas that are not positive must be rejected. Finite but unusual
    // values, such as a zero field, a pressure of 0 or -5 or a speed of -3, are accepted and must
    // still leave the system finite. An empty group leaves no record at all.
    const Case cases[] = {
        {"NaN time-difference range", td(NAN, 0.02), none},
        {"infinite time-difference range", td(INFINITY, 0.02), none},
        {"zero sigma", td(0.3, 0), none},
        {"negative sigma", td(0.3, -1), none},
        {"empty dual-antenna group",
         [](UpdateFixture& fx) { fx.f->apply_gnss_dual_antenna_phase_meas(RingBuffer<F::RangeSample, 10>()); }, 0},
        {"infinite dual-antenna range",
         [&](UpdateFixture& fx) {
             RingBuffer<F::RangeSample, 10> g;
             g.push_back(range(6, before, INFINITY, los, 1));
             fx.f->apply_gnss_dual_antenna_phase_meas(g);
         },
         none},
        {"zero magnetometer vector",
         [&](UpdateFixture& fx) { fx.f->apply_mag_vector_meas(vec_sample(0, before, Vec3(), {0.01, 0.01, 0.01})); },
         used},
        {"NaN magnetometer vector",
         [&](UpdateFixture& fx) {
             fx.f->apply_mag_vector_meas(vec_sample(0, before, {NAN, 0.1, 0.4}, {0.01, 0.01, 0.01}));
         },
         none},
        {"NaN heading", [&](UpdateFixture& fx) { fx.f->apply_heading_meas(heading_sample(before, NAN, 0.01)); }, none},
        {"heading sigma 0", [&](UpdateFixture& fx) { fx.f->apply_heading_meas(heading_sample(before, 1, 0)); }, none},
        {"zero pressure",
         [&](UpdateFixture& fx) { fx.f->apply_pressure_meas(scalar_sample(0, before, 0, 0.1)); }, used},
        {"negative pressure",
         [&](UpdateFixture& fx) { fx.f->apply_pressure_meas(scalar_sample(0, before, -5, 0.1)); }, used},
        {"infinite pressure",
         [&](UpdateFixture& fx) { fx.f->apply_pressure_meas(scalar_sample(0, before, INFINITY, 0.1)); }, none},
        {"negative odometer speed",
         [&](UpdateFixture& fx) { fx.f->apply_odom_speed_meas(scalar_sample(10, before, -3, 0.05)); }, used},
        {"NaN odometer speed",
         [&](UpdateFixture& fx) { fx.f->apply_odom_speed_meas(scalar_sample(10, before, NAN, 0.05)); }, none},
        {"NaN source velocity",
         [&](UpdateFixture& fx) {
             // One NaN component is enough to reject the whole vector.
             fx.f->apply_vel_src_meas(vec_sample(9, before, {1, NAN, 0}, {0.1, 0.1, 0.1}), false, false);
         },
         none},
    };
    for (const Case& c : cases) {
        UpdateFixture fx;
        auto&         set = fx.f->settings.snapshot;
        // With the measurement switches off, the updates would not be merged and the check for a
        // finite system would prove nothing.
        set.gnss_vel_meas = set.gnss_carrier_meas = set.dual_antenna_meas = true;
        set.mag_meas[0] = set.heading_meas = set.pressure_meas[0] = set.odometer_meas = true;
        c.run(fx);
        EXPECT_TRUE(fx.system_finite()) << c.name;
        // Bits other than these two are masked out, since the table makes no statement about them.
        EXPECT_EQ(fx.last_bits() & (F::kIndicatorEnabled | F::kIndicatorUsed), c.bits) << c.name;
    }
}

} // namespace aiding_updates_test
