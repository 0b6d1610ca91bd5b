// The INS state's frame operations, the cached preintegrations, the adaptive
// parameters, the per-sample record and the priors.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <stdexcept>

#include "simulations/navmath/earth_model.h"
#include "simulations/zr7/nav_filter_zy7_gnss_ins.h"

// The folder's test files compile as one unit: this file's names stay its own.
namespace shared_routines_test {

namespace {

using F    = NavFilterZy7GnssIns;
using Vec3 = F::Vec3;
using KeyType = Optimization::KeyType;

constexpr double kDeg = M_PI / 180;

// A filter after init with default settings. No cycle has run, so the constructor copies the live
// settings into the snapshot that the routines read.
struct Filter
{
    Navigation::QuadraticGpsClockModel<8> clock;
    std::unique_ptr<F>                    f = std::make_unique<F>();
    Filter()
    {
        f->init(clock);
        f->settings.snapshot = f->settings.live;
    }
};

}  // namespace

TEST(Zr7SharedRoutines, InsFrameOperations)
{
    F::States::Ins ins;
    ins.reset();
    // reset leaves this rotation invalid; it is marked valid by hand so that a heading can be
    // formed without setting a position first.
    ins.q_local_to_ned.valid = true;
    ins.q_veh_to_local.q     = SO3<double>(0.0, 0.0, 190 * kDeg);
    // Headings are wrapped to plus or minus pi: 190 degrees comes back as 190 - 360 = -170.
    EXPECT_NEAR(ins.heading().heading, -170 * kDeg, 1e-12);
    ins.set_heading(3.5);
    EXPECT_TRUE(ins.heading().valid);
    // The same wrap on the way in: 3.5 rad is above pi and reads back as about -2.783.
    EXPECT_NEAR(ins.heading().heading, 3.5 - 2 * M_PI, 1e-12);

    Navigation::VectorEstimate<double, 3> p = Navigation::llh2ecef(Navigation::Llh(47.4, 8.5, 400, 1, 2, 3, true));
    p.valid = false;
    ins.set_pos_ecef(p);  // an invalid position changes nothing
    EXPECT_FALSE(ins.p_local.valid);
    EXPECT_FALSE(ins.q_local_to_ecef.valid);
    p.valid = true;
    // The first valid position also sets up the local frame, which is why both flags had to be
    // false just before.
    ins.set_pos_ecef(p);
    const auto back = ins.p_local_to_ecef(ins.p_local);
    EXPECT_TRUE(back.valid);
    for (unsigned i = 0; i < 3; ++i)
        EXPECT_NEAR(back.value[i], p.value[i], 1e-6);
    // The local frame is NED at p.
    const Vec3 north = ins.q_local_to_ecef.q.transform(Vec3{1.0, 0.0, 0.0});
    // Takes the local x axis through ECEF into NED at p. The first component is a cosine, so 1e-12
    // still admits a tilt of about 1.4e-6 rad.
    const Vec3 n_ned = Navigation::ecef2ned(p).q.transform(north);
    EXPECT_NEAR(n_ned[0], 1.0, 1e-12);

    // Zero biases leave the increments as they are; an empty preintegration
    // leaves the position.
    Navigation::ImuSample s;
    s.time        = Navigation::Time{10000000, 0, true};
    s.dt          = 0.01;
    s.accel.value = {0.1, 0.2, -9.8};
    s.gyro.value  = {0.01, 0.02, 0.3};
    const Navigation::Preintegration raw(s);
    // The biases are zero after reset, so the velocity and position increments must match bit for
    // bit. The rotation is allowed rounding.
    const Navigation::Preintegration same = ins.correct_preint_with_bias(raw);
    EXPECT_EQ(same.delta_v, raw.delta_v);
    EXPECT_EQ(same.delta_p, raw.delta_p);
    EXPECT_NEAR(same.delta_q.w, raw.delta_q.w, 1e-15);
    EXPECT_EQ(ins.p_local_at(Navigation::Preintegration()).value, ins.p_local.value);
}

TEST(Zr7SharedRoutines, CachedPreintegrations)
{
    Filter fx;
    F&     f = *fx.f;
    // With nothing cached the answer is an empty preintegration, seen here by its zero duration,
    // and not a failure.
    EXPECT_EQ(f.preint_from_cached(Navigation::Time{0, 0, true}, Navigation::Time{100000000, 0, true}).dt, 0.0);
    for (int k = 1; k <= 6; ++k) {
        Navigation::Preintegration p;
        for (int i = 1; i <= 5; ++i) {
            Navigation::ImuSample s;
            // Six blocks of five samples, ending at 50, 100 and so on up to 300 ms. The first
            // sample ends at 10 ms.
            s.time        = Navigation::Time{(5 * (k - 1) + i) * 10000000LL, 0, true};
            s.dt          = 0.01;
            s.accel.value = {0.5, -0.2, -9.8};
            s.gyro.value  = {0.05, 0.0, 0.2};
            p += Navigation::Preintegration(s);
        }
        f.cached_preintegrations.push_back(p);
    }
    // 37 ms lies in the first block and 212 ms in the fifth, both between two samples. The
    // interval thus takes part of a block at each end and whole blocks in between, 175 ms in
    // total.
    const Navigation::Time a{37000000, 0, true}, b{212000000, 0, true};
    const Navigation::Preintegration fwd = f.preint_from_cached(a, b);
    EXPECT_NEAR(fwd.dt, 0.175, 1e-12);
    // With the times swapped the result runs backwards; inverting it must give the forward one
    // again, so both directions have to cut the end blocks in the same way.
    Navigation::Preintegration inv = f.preint_from_cached(b, a);
    inv.invert();
    EXPECT_NEAR(inv.dt, fwd.dt, 1e-12);
    for (unsigned i = 0; i < 3; ++i) {
        EXPECT_NEAR(inv.delta_v[i], fwd.delta_v[i], 1e-12);
        EXPECT_NEAR(inv.delta_p[i], fwd.delta_p[i], 1e-12);
    }
    // Beyond the newest element: served from it alone.
    EXPECT_NEAR(f.preint_from_cached(Navigation::Time{400000000, 0, true}, Navigation::Time{450000000, 0, true}).dt,
                0.05, 1e-12);
}

TEST(Zr7SharedRoutines, AdaptiveParametersAndSampleRecords)
{
    Filter fx;
    F&     f = *fx.f;
    // The arguments come as three triples. The default level takes the second of each, 4, 80 and
    // 0.02, and returns them in the order k, p, q with k divided by 15. Level 3 below takes the
    // third of each.
    EXPECT_EQ(f.select_k_p_q(10, 4, 2, 10000, 80, 10, 0.01, 0.02, 0.03), (Vec3{0.02 / 15, 80.0, 4.0}));
    f.settings.snapshot.adaptive_filter_level = 3;
    EXPECT_EQ(f.select_k_p_q(10, 4, 2, 10000, 80, 10, 0.01, 0.02, 0.03), (Vec3{0.03 / 15, 10.0, 2.0}));
    // A zero lockup time gives k = 0 and not a division by zero.
    f.settings.snapshot.adaptive_filter_lockup_s = 0;
    EXPECT_EQ(f.select_k_p_q(10, 4, 2, 10000, 80, 10, 0.01, 0.02, 0.03)[0], 0.0);
    // The lockup time is still 0 at this point, so k would be 0 on that account too; the two 1e9
    // values are what shows level 0.
    f.settings.snapshot.adaptive_filter_level = 0;
    EXPECT_EQ(f.select_k_p_q(10, 4, 2, 10000, 80, 10, 0.01, 0.02, 0.03), (Vec3{0.0, 1e9, 1e9}));

    // One source below the valid range 1 to 10, one inside and one above.
    for (uint8_t source : {0, 6, 11}) {
        Navigation::SampledBase s;
        s.source           = source;
        s.type             = 0x22;
        // An unknown source has no config, so callers must check the pointer, but it still gets a
        // record, marked 0x10 and carrying the sample's type.
        const auto [config, record] = f.common_sample_handling(s);
        const bool known            = source >= 1 && source <= 10;
        EXPECT_EQ(config != nullptr, known);
        EXPECT_EQ(record->indicator, known ? 0 : 0x10);
        EXPECT_EQ(record->type, 0x22);
    }
}

TEST(Zr7SharedRoutines, Priors)
{
    Filter fx;
    F&     f             = *fx.f;
    // The priors are keyed to the cycle after the count, so 7 here gives epoch 8 in the keys
    // below.
    f.major_cycle_count  = 7;
    f.add_gyro_bias_prior();
    ASSERT_EQ(f.system.matrix.count, 3u);
    for (uint16_t i = 0; i < 3; ++i) {
        const auto& c = f.system.matrix[i];
        EXPECT_EQ(c.key, Optimization::Key(KeyType::GyroBias, 8, i));
        // The diagonal entry is the weight, one over sigma, so 5000 stands for 2e-4. Its sign is
        // left open, since flipping a whole row does not change the least-squares problem.
        EXPECT_NEAR(std::fabs(c.data[i]), 5000, 1e-9);
    }
    f.add_src_offset_prior(7);
    // Each source owns three consecutive indices from 3 * (source - 1): source 7 has 18 to 20, and
    // source 10 has 27 to 29 for its angles.
    EXPECT_TRUE(f.system.matrix.contains_key(Optimization::Key(KeyType::SourceOffset, 8, 18)));
    EXPECT_TRUE(f.system.matrix.contains_key(Optimization::Key(KeyType::SourceOffset, 8, 20)));
    f.add_src_angle_prior(10);
    EXPECT_TRUE(f.system.matrix.contains_key(Optimization::Key(KeyType::SourceAngle, 8, 29)));
    // Taken before the rejected calls: a source outside 1 to 10 must throw before anything is
    // added, leaving the system as it was.
    const uint64_t columns = f.system.matrix.count, rows = f.system.matrix.rows;
    EXPECT_THROW(f.add_src_offset_prior(0), std::out_of_range);
    EXPECT_THROW(f.add_src_angle_prior(11), std::out_of_range);
    EXPECT_EQ(f.system.matrix.count, columns);
    EXPECT_EQ(f.system.matrix.rows, rows);
    f.add_clk_drift_prior(3);
    EXPECT_TRUE(f.system.matrix.contains_key(Optimization::Key(KeyType::ClockDrift, 8, 2)));
}

// The link rows of the propagation with the defaults over 0.2 s: the pull
// towards zero c = 1 + sigma / beta on the new epoch, -1 and the feedback of
// the solved value on the previous one.
TEST(Zr7SharedRoutines, PropagationLinkRows)
{
    Filter fx;
    F&     f                        = *fx.f;
    // The propagation links epoch 5, the current count, to epoch 6; the keys prev and next follow
    // from this.
    f.major_cycle_count             = 5;
    f.negated_major_cycle_interval_s = -0.2;
    struct Case
    {
        KeyType type;
        void (F::*propagate)();
        double  c;
        bool    needs_solution;
    };
    const Case cases[] = {
        {KeyType::GyroBias, &F::propagate_gyro_bias_error_states, 1.0000671, true},
        {KeyType::AccelBias, &F::propagate_accel_bias_error_states, 1.0000134, true},
        {KeyType::PressureBias, &F::propagate_pressure_bias_states, 1.0089443, true},
        {KeyType::ClockDrift, &F::propagate_clock_drift_error_states, 2.7888544, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.type));
        // Both the system and its solution are emptied, as columns or solved values of the case
        // before would mix with this one.
        f.system.clear();
        f.system.solution.clear();
        const Optimization::Key prev(c.type, 5, 0), next(c.type, 6, 0);
        Optimization::Values<1> v;
        // A single prior on component 0 gives the previous epoch a column, which the propagation
        // needs to have something to link from.
        v.push_back(Optimization::Value(0.0, 1e-3, prev, true));
        f.system.merge_refactor(Optimization::LinearSystem<1, 1>(v), 1.0);
        // The clock drift is carried on its column alone (no solved value: 0).
        if (c.needs_solution)
            for (uint16_t i = 0; i < 3; ++i)
                f.system.solution.push_back(Optimization::Value(0.25, 1e-3, Optimization::Key(c.type, 5, i), true));
        (f.*c.propagate)();
        // The link rows can still be read from meas_system after the call, although they have been
        // merged by then.
        ASSERT_TRUE(f.meas_system.matrix.contains_key(next));
        EXPECT_EQ(f.meas_system.matrix.col(prev).data[0], -1.0);
        EXPECT_NEAR(f.meas_system.matrix.col(next).data[0], c.c, 1e-7);
        // The right-hand side is the solved value negated: 0.25 gives -0.25. The clock drift got
        // no solved value, so its row stays at 0.
        EXPECT_EQ(f.meas_system.rhs.data[0], c.needs_solution ? -0.25 : 0.0);
        // The new epoch must also have reached the main system, not only the link rows.
        EXPECT_TRUE(f.system.matrix.contains_key(next));
    }
}

} // namespace shared_routines_test
