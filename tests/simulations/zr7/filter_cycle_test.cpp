// The two rates of the filter: arming, one execution per arming, folding
// the corrections back, the held filter, alignment and status.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "simulations/zr7/drive.h"

// The folder's test files compile as one unit: this file's names stay its own.
namespace filter_cycle_test {

using namespace zr7test;
using F       = NavFilterZy7GnssIns;
using KeyType = Optimization::KeyType;

namespace {

// Checks how the filter's fast step and its slower major cycle fit together, and the start-up and
// status logic around them. Some tests run a complete Drive and read the arming flag and cycle
// count; others build a bare filter, set its states by hand and call a single stage such as
// initialize_states() or set_status(). The correction tests combine both: a short drive brings up
// navigation, then solve_as() plants a solution that incorporate_major_cycle_updates() folds into
// the live state.
constexpr double kDeg = M_PI / 180;

// Solved values of the epoch that the next step folds in.
void solve_as(F& f, std::initializer_list<std::pair<Optimization::Key, double>> values)
{
    // Values left by the drive's last real cycle would otherwise be folded in along with the
    // planted ones.
    f.system.solution.clear();
    for (const auto& [key, v] : values)
        f.system.solution.push_back(Optimization::Value(v, 0.01, key, true));
    f.major_cycle_done = true;
}

// A solution belongs to the epoch after the last counted one: with a count of 5 the keys carry 6.
// The last argument is the axis for vector states; for source offsets it is (source - 1) * 3 +
// axis, so source 9 uses 24 to 26.
Optimization::Key next_key(const F& f, KeyType type, uint16_t source)
{
    return Optimization::Key(type, f.major_cycle_count + 1, source);
}

}  // namespace

TEST(Zr7FilterCycle, ArmsEveryTwentyStepsWithoutGpsTime)
{
    DriveConfig cfg;
    cfg.gps_time = false;
    Drive                d(cfg);
    std::vector<int64_t> arms;
    for (int i = 0; i < 100; ++i) {
        d.step();
        if (d.armed_last_step)
            arms.push_back(d.steps());
    }
    // Twenty 10 ms steps make a 200 ms period. The count is read after the step, so the first arm
    // shows as 20, not 19.
    EXPECT_EQ(arms, (std::vector<int64_t>{20, 40, 60, 80, 100}));
    EXPECT_EQ(d.filter->major_cycle_count, 5);
    d.filter->execute_major_cycle();  // nothing armed: nothing happens
    EXPECT_EQ(d.filter->major_cycle_count, 5);
}

TEST(Zr7FilterCycle, ArmsOnTheLastTenMillisecondsOfAGpsPeriod)
{
    Drive d{DriveConfig()};
    int64_t last_arm = 0, arms = 0, executed_before = 0, on_phase = 0;
    while (d.time_s() < 30) {
        // Taken just before the step, so the check after it proves that this one step added
        // exactly one cycle.
        const int64_t cycles = d.filter->major_cycle_count;
        d.step();
        if (!d.armed_last_step)
            continue;
        EXPECT_EQ(d.filter->major_cycle_count, cycles + 1);  // one execution per arming
        const int64_t interval = d.steps() - last_arm;
        last_arm               = d.steps();
        // Until GPS time is known the plain 20-step rhythm holds; the first interval counts from
        // step 0.
        if (!d.filter->gps_time_known()) {
            EXPECT_EQ(interval, 20);
            continue;
        }
        ++arms;
        EXPECT_GE(interval, 11);
        EXPECT_LE(interval, 23);
        const int64_t g = d.filter->arm_gps_time_ns;
        // Numbers the 10 ms slots of a 200 ms GPS period from 0 to 19: 190 ms past a period's
        // start gives slot 19. An arm elsewhere is allowed only when the wait reached its 23-step
        // cap. With the phase 10 steps away, too near for the 11-step minimum, capped arms leave
        // it 7, 4 and then 1 step away, and the next arm hits it after 21.
        if ((g / 10000000) % 20 == 19)
            ++on_phase;
        else
            EXPECT_EQ(interval, 23);
        executed_before = d.filter->major_cycle_count;
    }
    // Guards against an empty pass: if GPS time never became known, the phase checks in the loop
    // would not run at all.
    EXPECT_GT(arms, 100);
    // Catching the phase after GPS time arrives takes at most three 23-step arms.
    EXPECT_GE(on_phase, arms - 3);
    // Catches a cycle executed in an unarmed step after the last arm.
    EXPECT_EQ(d.filter->major_cycle_count, executed_before);
}

TEST(Zr7FilterCycle, CorrectionsAreClamped)
{
    Drive d{DriveConfig()};
    d.run_until(3);
    F& f = *d.filter;
    ASSERT_EQ(f.states.live.filter_state, 4);
    f.states.live.clock_drift.valid = true;
    d.filter->major_cycle_armed     = false;
    // Each axis gets its own case: beyond the upper limit, beyond the lower one, and within range.
    solve_as(f, {{next_key(f, KeyType::AccelBias, 0), 2.0},
                 {next_key(f, KeyType::AccelBias, 1), -2.0},
                 {next_key(f, KeyType::AccelBias, 2), 0.1},
                 {next_key(f, KeyType::GyroBias, 0), 1.0},
                 {next_key(f, KeyType::GyroBias, 1), -1.0},
                 {next_key(f, KeyType::GyroBias, 2), 0.0},
                 {next_key(f, KeyType::ClockDrift, 0), 1.0},
                 {next_key(f, KeyType::SourceOffset, 24), 3.0},  // source 9, tracked by default
                 {next_key(f, KeyType::SourceOffset, 25), -3.0},
                 {next_key(f, KeyType::SourceOffset, 26), 0.1}});
    // Copied before the fold, because the axis that stays within range is expected at its old
    // value plus the correction.
    const Vec3 ab = f.states.live.ins.accel_bias.value;
    const Vec3 gb = f.states.live.ins.gyro_bias.value;
    f.incorporate_major_cycle_updates();
    const auto& st = f.states.live;
    // The limit applies to the resulting state, not to the correction: 2.0 ends at exactly 0.5,
    // whatever the bias was before, while 0.1 is added in full.
    EXPECT_EQ(st.ins.accel_bias.value, (Vec3{0.5, -0.5, ab[2] + 0.1}));
    EXPECT_EQ(st.ins.gyro_bias.value, (Vec3{0.01, -0.01, gb[2]}));
    EXPECT_EQ(st.clock_drift.value, 1e-5);
    EXPECT_EQ(st.source_errors[8].offset_error, (Vec3{0.25, -0.25, 0.1}));
}

TEST(Zr7FilterCycle, NonFiniteSolutionsAreNotFoldedIn)
{
    Drive d{DriveConfig()};
    d.run_until(3);
    F&           f   = *d.filter;
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // A copy, not a reference, so it still holds the values from before the fold.
    const auto   ins = f.states.live.ins;
    // One bad axis must discard its whole group. Position axes 1 and 2 carry a finite 1.0, yet
    // p_local is expected to stay unchanged in all three.
    solve_as(f, {{next_key(f, KeyType::Position, 0), nan},
                 {next_key(f, KeyType::Position, 1), 1.0},
                 {next_key(f, KeyType::Position, 2), 1.0},
                 {next_key(f, KeyType::Attitude, 0), std::numeric_limits<double>::infinity()},
                 {next_key(f, KeyType::Attitude, 1), 0.0},
                 {next_key(f, KeyType::AccelBias, 0), nan},
                 {next_key(f, KeyType::AccelBias, 1), 0.0},
                 {next_key(f, KeyType::AccelBias, 2), 0.0}});
    f.incorporate_major_cycle_updates();
    EXPECT_EQ(f.states.live.ins.p_local.value, ins.p_local.value);
    EXPECT_EQ(f.states.live.ins.accel_bias.value, ins.accel_bias.value);
    EXPECT_EQ(f.states.live.ins.q_veh_to_local.q.w, ins.q_veh_to_local.q.w);
}

// Zero process noise must not stop the error states from being carried.
TEST(Zr7FilterCycle, ZeroProcessNoiseStillCarriesTheStates)
{
    DriveConfig cfg;
    // Set through the hook so that the zeros are in place ahead of every filter step, the first
    // included.
    cfg.before_filter_step = [](Drive& d) {
        auto& s                    = d.filter->settings.live;
        s.ins.angle_random_walk    = 0;
        s.ins.gyro_bias_random_walk = 0;
        s.ins.position_random_walk = 0;
        s.ins.velocity_random_walk = 0;
        s.ins.accel_bias_random_walk = 0;
    };
    Drive d(cfg);
    d.run_until(60);
    EXPECT_TRUE(d.filter->system.solved);
    const Errors e = d.errors();
    // The same position and heading limits as the noise-free drive with default settings, reached
    // here in half the time.
    EXPECT_LT(std::hypot(e.horizontal, e.vertical), 0.05);
    EXPECT_LT(e.heading, 0.05 * kDeg);
}

TEST(Zr7FilterCycle, AHeldFilterOnlySetsItsStatus)
{
    Drive d{DriveConfig()};
    d.run_until(1);
    d.filter->settings.live.ins.filter_disabled = true;
    // The first second has already started the filter and run cycles. The reset has to drop that
    // progress, and the disabled setting has to keep it from building up again over the next two
    // seconds.
    d.filter->reset_requested                   = true;
    d.run_until(3);
    const F& f = *d.filter;
    EXPECT_FALSE(f.is_running);
    EXPECT_FALSE(f.states.live.ins.time.valid);
    EXPECT_EQ(f.major_cycle_count, 0);
    EXPECT_EQ(f.states.live.filter_state, 1);
    EXPECT_EQ(f.states.live.dynamics_mode, 1);
}

// The heading alignments in their order of preference, the user heading,
// and the position and velocity alignments that follow the heading.
TEST(Zr7FilterCycle, Alignments)
{
    auto levelled = [] {
        auto f = std::make_unique<F>();
        // Static, so the clock model handed to init() still exists after the lambda has returned
        // the filter.
        static Navigation::QuadraticGpsClockModel<8> clock;
        f->init(clock);
        // Marks levelling as done without running it, which leaves heading as the missing piece.
        auto& ins                = f->states.live.ins;
        ins.time                 = Navigation::Time{1000000000, 0, true};
        ins.q_veh_to_local.valid = true;
        ins.q_local_to_ned.valid = true;
        return f;
    };
    auto heading = [](double h) {
        TimestampedRingBufferElement<Navigation::Sampled<Navigation::Heading>> e{};
        e.value.value = Navigation::Heading{h, 0.01, true};
        return e;
    };
    // Gives the four sources clearly different headings, so the result alone tells which one was
    // used.
    auto fill = [&](F& f) {
        Navigation::Sampled<Navigation::Heading> da;
        da.value = Navigation::Heading{0.2 - M_PI / 2, 0.01, true};
        f.input.live.heading_queue.push_back(heading(0.1));
        f.input.live.dual_antenna_heading_queue.push_back({{}, da});
        F::VecSample v;
        v.value.value = {3.0, 3.0, 0.0};  // 45 degrees
        v.value.valid = true;
        f.input.live.gnss_vel_ned_queue.push_back({{}, v});
        F::VecSample m;
        m.value.value = {0.0, -0.2, 0.4};  // magnetic north along the vehicle's -y: heading +90 degrees
        m.value.valid = true;
        f.input.live.mag_queues[0].push_back({{}, m});
    };
    struct Case
    {
        uint8_t method, selector;
        double  expected;
    };
    // Each of the first four rows drops the bit of the previous winner: 0x08 external, 0x01 dual
    // antenna, 0x02 GNSS kinematic, 0x04 magnetic. The preference therefore doesn't follow the
    // order of the bits.
    const Case cases[] = {
        {0, 0x0F, 0.1},              // external heading first
        {0, 0x07, 0.2 - M_PI / 2},   // then dual antenna
        {0, 0x06, M_PI / 4},         // then GNSS kinematic
        {0, 0x04, M_PI / 2},         // then magnetic
        {1, 0x0F, 30 * kDeg},        // a user heading overrides the selector
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(static_cast<int>(c.selector));
        // A new filter for each case, so that a heading aligned earlier can't decide the result.
        auto f = levelled();
        f->settings.live.ins.heading_alignment_method   = c.method;
        f->settings.live.ins.heading_alignment_selector = c.selector;
        // Set in every case, which also shows that method 0 ignores it.
        f->settings.live.ins.user_initial_heading_deg   = 30;
        fill(*f);
        f->initialize_states();
        EXPECT_TRUE(f->states.live.ins.heading_valid);
        EXPECT_NEAR(f->states.live.ins.heading().heading, c.expected, 1e-9);
    }

    // No selector bit: no heading, hence no position or velocity.
    auto f = levelled();
    fill(*f);
    F::LlhSample p;
    p.value = Navigation::Llh(47.4, 8.5, 400, 1, 1, 1, true);
    f->input.live.gnss_pos_llh_queue.push_back({{}, p});
    f->settings.live.gnss_vel_meas = true;
    f->initialize_states();
    EXPECT_FALSE(f->states.live.ins.heading_valid);
    EXPECT_FALSE(f->states.live.ins.p_local.valid);
    // Kinematic heading, then position and velocity in the same step; the
    // kinematic alignment needs more than the minimum speed.
    f->settings.live.ins.heading_alignment_selector = 0x02;
    // The speed is hypot(3, 3), about 4.243 m/s. A minimum equal to it must refuse the alignment,
    // as the comparison is strict; 4.2 below lets the same sample through.
    f->settings.live.kinematic_alignment_min_speed  = std::hypot(3.0, 3.0);
    f->initialize_states();
    EXPECT_FALSE(f->states.live.ins.heading_valid);
    f->settings.live.kinematic_alignment_min_speed = 4.2;
    f->initialize_states();
    const auto& ins = f->states.live.ins;
    ASSERT_TRUE(ins.heading_valid);
    ASSERT_TRUE(ins.p_local.valid);
    ASSERT_TRUE(ins.v_local.valid);
    // Goes back from the local frame through ECEF to latitude and height, so the check covers the
    // frame's origin as well as the position in it. The fix was given in degrees, but the result
    // is in radians.
    const Navigation::Llh got = Navigation::ecef2llh(ins.p_local_to_ecef(ins.p_local));
    EXPECT_NEAR(got.lat, 47.4 * kDeg, 1e-9);
    EXPECT_NEAR(got.height, 400, 1e-6);
    // Rotated back to NED first, since the local axes need not point north and east; index 1 is
    // the east component.
    EXPECT_NEAR(ins.q_local_to_ned.q.transform(ins.v_local.value)[1], 3.0, 1e-9);
}

TEST(Zr7FilterCycle, StatusHysteresis)
{
    Navigation::QuadraticGpsClockModel<8> clock;
    auto                                  f = std::make_unique<F>();
    f->init(clock);
    f->set_status();
    EXPECT_EQ(f->states.live.filter_state, 1);
    EXPECT_EQ(f->states.live.status_flags, 1);

    // With every validity flag set, filter_state can reach 4 and the sigmas alone decide the
    // warnings.
    auto& ins                 = f->states.live.ins;
    ins.q_veh_to_local.valid  = true;
    ins.q_local_to_ned.valid  = true;
    ins.q_local_to_ecef.valid = true;
    ins.heading_valid         = true;
    ins.p_local.valid         = true;
    ins.v_local.valid         = true;
    struct Case
    {
        const char* name;
        uint16_t    bit;
        // A plain function pointer is enough because the lambdas below capture nothing.
        void (*set)(F::States::Ins&, double);
        double between, above;  // between the two thresholds, above the raising one
    };
    const Case cases[] = {
        {"roll/pitch", F::kRollPitchWarning, [](F::States::Ins& i, double s) { i.q_local_to_ned.sigma[1] = s; }, 0.03,
         0.036},
        {"heading", F::kHeadingWarning, [](F::States::Ins& i, double s) { i.heading_sigma = s; }, 0.06, 0.066},
        {"position down", F::kPositionWarning, [](F::States::Ins& i, double s) { i.p_local.sigma[2] = s; }, 3.5, 4.1},
        {"velocity", F::kVelocityWarning, [](F::States::Ins& i, double s) { i.v_local.sigma[0] = s; }, 0.6, 0.8},
        {"accelerometer bias", F::kImuBiasWarning, [](F::States::Ins& i, double s) { i.accel_bias.sigma[1] = s; },
         0.25, 0.31},
    };
    // The cases share one filter, so each must end with its sigma at zero and the status clear
    // before the next begins.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        c.set(ins, c.between);  // from clear: stays clear
        f->set_status();
        EXPECT_EQ(f->states.live.filter_state, 4);
        EXPECT_EQ(f->states.live.status_flags, 1);
        EXPECT_EQ(f->states.live.status_timer_ns, 0);
        c.set(ins, c.above);  // raised, condition 2 in the first step
        f->set_status();
        // The low bits hold the condition, which changes from 1 to 2; it replaces the 1 rather
        // than adding to it.
        EXPECT_EQ(f->states.live.status_flags, c.bit | 2);
        // The same sigma that raised nothing a moment ago now keeps the warning, so the outcome
        // depends on the previous status as well as on the value.
        c.set(ins, c.between);  // kept while above the clearing threshold
        f->set_status();
        EXPECT_EQ(f->states.live.status_flags, c.bit | 2);
        // Two calls with the warning up, at 10 ms each, make 20 ms; clearing it puts the timer
        // back to zero.
        EXPECT_EQ(f->states.live.status_timer_ns, 20000000);
        c.set(ins, 0);
        f->set_status();
        EXPECT_EQ(f->states.live.status_flags, 1);
        EXPECT_EQ(f->states.live.status_timer_ns, 0);
    }
}

} // namespace filter_cycle_test
