// The ZK7 major cycle's rules: path choice, newest slot, discarded
// non-finite cycles, reset and limits, status hysteresis, compensation,
// reference position, and no heap use per step.
#include <gtest/gtest.h>

#include "../navmath/counting_new.h"
#include "major_cycle_fixture.h"

using namespace zk7test;

namespace {

// A cycle fed with a resting navigating solution at 45 N whose ring always
// ends at the step time, and nothing to aid it.
struct Scenario : MajorCycleIo {
    std::unique_ptr<lumaris_major_cycle_class> major = makeMajor();
    configurationBus                           config = defaultConfiguration();
    // The ring has no values until fillRing runs, so a step without refill needs an earlier
    // fillRing.
    navigationSolutionBus                      ring[30];

    // Writes the entries in slot order, the oldest (t - 1.45) in slot 0 and the newest (t) in slot
    // 29. Velocity stays zero, and the attitude is the north-east-down frame itself: level and
    // facing north.
    void fillRing(double t)
    {
        for (int k = 0; k < 30; ++k) {
            navigationSolutionBus& s = ring[k];
            s                        = navigationSolutionBus{};
            s.time                   = t - 0.05 * (29 - k);
            llh2ecef_jSDPPtxT(45.0, 10.0, 100.0, s.positionEcef);
            double R[9];
            zk7::m3::nedToEcef(45.0, 10.0, R);
            std::memcpy(s.bodyToEcef, R, sizeof R);
            s.initState = 3;
            s.active    = 1;
        }
    }

    // refill = false keeps the ring as the caller left it; otherwise slots changed by a test would
    // be overwritten before the cycle sees them.
    void step(double t, uint8_t reset = 0, bool refill = true)
    {
        if (refill)
            fillRing(t);
        // The qualified name is required: this step hides the inherited one, whose parameters
        // differ.
        MajorCycleIo::step(*major, ring, config, t, reset);
    }
};

bool finite(const double* v, int n)
{
    for (int i = 0; i < n; ++i)
        if (!std::isfinite(v[i]))
            return false;
    return true;
}

TEST(Zk7MajorCycle, PathTable)
{
    enum Path { normal, reset, disabled };
    struct Row {
        double  t;
        bool    enabled;
        uint8_t resetRequest;
        Path    path;
    };
    // The first enabled call resets; a gap of exactly 10 s is normal, a longer
    // one resets; the disabled path keeps S; a request resets.
    const Row rows[] = {
        {0.5, true, 0, reset},      {1.0, true, 0, normal},   {11.0, true, 0, normal},
        {21.0 + 1e-9, true, 0, reset}, {21.5, false, 0, disabled}, {22.0, true, 1, reset},
        {22.5, true, 0, normal},
    };
    // One scenario runs through all rows, so their order matters: each gap is measured from the
    // rows before. From 1.0 to 11.0 is exactly 10 s, and from 11.0 to 21.0 + 1e-9 is just over it.
    Scenario s;
    for (const Row& row : rows) {
        SCOPED_TRACE(row.t);
        s.config.kalmanFilterEnabled           = row.enabled ? 1 : 0;
        // Cleared by hand before the step, so that a 1.0 found afterwards comes from this row and
        // not from an earlier reset.
        s.major->filterStatus.resetIndicator   = 0.0;
        const uint32_t cycles                  = s.major->measInfo.cyclesSinceGnss;
        std::vector<double> before(s.major->sqrtCov, s.major->sqrtCov + 1369);
        s.step(row.t, row.resetRequest);
        EXPECT_EQ(s.major->filterStatus.resetIndicator, row.path == reset ? 1.0 : 0.0);
        // A reset sets the counter to 999. A normal cycle without GNSS adds one, giving 1000 and
        // then 1001 after the first reset, and a disabled cycle leaves it as it was.
        EXPECT_EQ(s.major->measInfo.cyclesSinceGnss, row.path == normal ? cycles + 1 : row.path == reset ? 999u : cycles);
        if (row.path == disabled) {
            EXPECT_EQ(0, std::memcmp(before.data(), s.major->sqrtCov, sizeof s.major->sqrtCov));
        }
        // The time of the error record is written on every path, the disabled one included.
        EXPECT_EQ(s.error.time, row.t);
        EXPECT_TRUE(finite(s.major->sqrtCov, 1369));
    }
    // Disabled from the start: nothing is initialised.
    Scenario off;
    off.config.kalmanFilterEnabled = 0;
    off.step(0.5);
    EXPECT_EQ(off.major->filterInitialised, 0);
    EXPECT_EQ(off.major->sqrtCov[0], 0.0);
    // The filter state still follows the init state of the newest solution, 3 here, although the
    // filter itself has not started.
    EXPECT_EQ(off.status.filterState, 3);
}

TEST(Zk7MajorCycle, NewestSlotBreaksTiesTowardsTheLowerSlot)
{
    struct Case {
        const char* name;
        double      times[3];  // slots 3, 7, 12; all others 0
        int         expected;  // slot whose position the earth model uses
    };
    // On a tie at 5.0 slot 3 wins over slot 7. Without a positive time the search falls back to
    // slot 0, which shares its time of 0 with most other slots and is the lowest of them.
    const Case cases[] = {{"tie", {5.0, 5.0, 4.0}, 3}, {"later", {4.0, 5.0, 4.5}, 7}, {"no time", {0, -1, 0}, 0}};
    const int  slots[] = {3, 7, 12};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scenario s;
        // Supplies attitude and init state; the loop below then replaces time and position in each
        // slot.
        s.fillRing(0.0);
        for (int k = 0; k < 30; ++k) {
            s.ring[k].time = 0.0;
            // Each slot gets its own latitude, 10 + k degrees, so the resulting ecefToNed shows
            // which slot was used: 13 degrees for slot 3, 17 for slot 7.
            llh2ecef_jSDPPtxT(10.0 + k, 20.0, 0.0, s.ring[k].positionEcef);
        }
        for (int i = 0; i < 3; ++i)
            s.ring[slots[i]].time = c.times[i];
        s.step(5.0, 0, false);
        worldModelBus   expected{};
        zk7::EarthModel earth;
        earth.evaluate(s.ring[c.expected], s.config, &expected);
        // Exact equality is right here, since both sides run the same earth model on the same
        // input.
        for (int i = 0; i < 9; ++i)
            EXPECT_EQ(s.world.ecefToNed[i], expected.ecefToNed[i]) << i;
    }
}

TEST(Zk7MajorCycle, NonFiniteCycleIsDiscardedAndTheNextOneResets)
{
    // NaN attitude, NaN velocity and a NaN time in a slot inside the period,
    // and a backward time step of one slot.
    struct Case {
        const char* name;
        void (*spoil)(navigationSolutionBus*);
        // True where the bad value must mark the cycle as failed. The two cases with a spoiled
        // time must pass as ordinary cycles.
        bool flagged;
    };
    const Case cases[] = {
        {"attitude", [](navigationSolutionBus* r) { r[27].bodyToEcef[4] = NAN; }, true},
        {"velocity", [](navigationSolutionBus* r) { r[29].velocityEcef[0] = NAN; }, true},
        {"time", [](navigationSolutionBus* r) { r[26].time = NAN; }, false},
        {"backwards", [](navigationSolutionBus* r) { r[28].time = r[20].time; }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scenario s;
        // The first step resets and the second is a normal cycle, so the spoiled third step meets
        // a running filter rather than an initial reset.
        s.step(0.5);
        s.step(1.0);
        s.fillRing(1.5);
        // Spoiling must follow fillRing, and the step must not refill. The backward case gives
        // slot 28 the time of slot 20, 1.05 instead of 1.45, behind its predecessor at 1.40.
        c.spoil(s.ring);
        s.major->filterStatus.resetIndicator = 0.0;
        s.step(1.5, 0, false);
        // Bit 0 of the error flags reports the discarded cycle.
        EXPECT_EQ(s.status.solutionErrorFlags & 1, c.flagged ? 1 : 0);
        // Nothing non-finite leaves the cycle.
        EXPECT_TRUE(finite(s.major->errorState, 37));
        EXPECT_TRUE(finite(s.major->sqrtCov, 1369));
        EXPECT_TRUE(finite(s.error.attitudeError, 3) && finite(s.error.positionError, 3));
        EXPECT_TRUE(finite(s.sensor.eulerAngles, 3) && finite(s.sensor.positionEcef, 3));
        // This step refills the ring with good data, which separates the after-effect of the
        // failed cycle from the fault itself.
        s.step(2.0);
        // The indicator was last cleared before the spoiled step, so 0 means that neither step
        // reset. After a discarded cycle the reset both restarts the filter and removes the error
        // flag.
        EXPECT_EQ(s.major->filterStatus.resetIndicator, c.flagged ? 1.0 : 0.0);
        EXPECT_EQ(s.status.solutionErrorFlags, 0);
    }
}

TEST(Zk7MajorCycle, StackWithUnusableRows)
{
    auto major = makeMajor();
    configurationBus config = defaultConfiguration();
    // Compression is active, so a wrongly whitened residual from the empty row would also change
    // the weighting.
    config.adaptiveFilterLevel = 2;
    double S0[1369];
    randomFactor(3, S0);
    // One good row, alone and then beside a row with no noise on no state.
    auto run = [&](bool withEmptyRow, double spoil, double* x, double* S, measInfoBus& mi) {
        zk7::MeasurementStack& stack = major->work.stack;
        // All runs share the work stack of one object, so it is emptied first; rows left by an
        // earlier run would otherwise be used again.
        std::memset(&stack, 0, sizeof stack);
        double h[37] = {};
        h[4] = 1.0, h[7] = 0.5;
        // Residual 0.8 with noise 0.7, observing state 4 plus half of state 7.
        zk7::appendRow(stack, h, 0.8, 0.7);
        if (withEmptyRow) {
            double none[37] = {};
            // With no observed state and no noise the innovation variance of this row is 0, so
            // whitening its residual of 50 would divide by zero.
            zk7::appendRow(stack, none, 50.0, 0.0);
        }
        // NaN compares unequal to 0.0, so the NaN case adds its row here as well.
        if (spoil != 0.0)
            zk7::appendRow(stack, h, spoil, 1.0);
        std::memcpy(S, S0, sizeof S0);
        std::memset(x, 0, 37 * sizeof(double));
        stateInfoBus si{};
        mi = measInfoBus{};
        major->lumaris_major_cycle_batchUpdate(&stack, x, S, &si, &mi, 1.0, 1.5, S0, &config);
    };
    double      x1[37], S1[1369], x2[37], S2[1369];
    measInfoBus m1, m2;
    run(false, 0.0, x1, S1, m1);
    run(true, 0.0, x2, S2, m2);
    // The empty row neither weighs nor enters the innovation test.
    EXPECT_NEAR(m2.normalizedInnovationSquared, m1.normalizedInnovationSquared, 1e-12);
    for (int i = 0; i < 37; ++i)
        EXPECT_NEAR(x2[i], x1[i], 1e-12 * (1 + std::fabs(x1[i]))) << i;
    EXPECT_LE(maxScaledDifference(covariance(S2), covariance(S1), 37), 1e-12);
    // NaN and infinite residuals reach the estimate, which the step discards.
    for (double spoil : {static_cast<double>(NAN), static_cast<double>(INFINITY)}) {
        run(false, spoil, x2, S2, m2);
        // It is enough that the estimate or the factor is non-finite; either one lets the step
        // detect the bad cycle.
        EXPECT_FALSE(finite(x2, 37) && finite(S2, 1369)) << spoil;
    }
}

TEST(Zk7MajorCycle, ResetBuildsTheFactorFromTheConfiguredSigmas)
{
    struct Case {
        const char* name;
        double      sigma;  // all 37, or < 0 for the defaults
        double      diagonal;
    };
    // A sigma of 0 and one of 1e-323 both come out as 3.66e-322, so the factor does not get a zero
    // on its diagonal.
    const Case cases[] = {{"defaults", -1, 0}, {"zero", 0.0, 3.66e-322}, {"tiny", 1e-323, 3.66e-322}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto             major  = makeMajor();
        configurationBus config = defaultConfiguration();
        if (c.sigma >= 0)
            for (double& s : config.initialStateStdDev)
                s = c.sigma;
        worldModelBus         world{};
        navigationSolutionBus at{};
        // At this latitude and longitude C_en is far from the identity, so an attitude block that
        // was not rotated would show.
        llh2ecef_jSDPPtxT(-33.0, 151.0, 50.0, at.positionEcef);
        zk7::EarthModel earth;
        earth.evaluate(at, config, &world);
        double          S[1369];
        stateInfoBus    si{};
        measInfoBus     mi{};
        filterStatusBus fs{};
        // Flag and warning start out set, so that the zeros checked later prove that the reset
        // clears them.
        fs.solutionErrorFlags = 1;
        si.convergenceWarning[3] = 1;
        major->lumaris_major_cycle_resetKalmanFilter(S, &si, &mi, &fs, &world, &config, zk7::major::kIndexEps);
        // Starts at 3 because the attitude sigmas are given along north, east and down and are
        // rotated into ECEF; the other states go onto the diagonal unchanged.
        for (int i = 3; i < 37; ++i)
            EXPECT_EQ(S[38 * i], c.sigma < 0 ? config.initialStateStdDev[i] : c.diagonal) << i;
        // R^T R = C_en^T diag(sigma^2) C_en on the attitude block.
        Matrix R(9), D(9, 0.0), Cen(world.ecefToNed, world.ecefToNed + 9);
        for (int j = 0; j < 3; ++j) {
            for (int i = 0; i < 3; ++i)
                R[i + 3 * j] = S[i + 37 * j];
            const double sigma = c.sigma < 0 ? config.initialStateStdDev[j] : c.diagonal;
            // The square of 3.66e-322 underflows to 0. The expected block and its tolerance are
            // then both 0, and the comparison becomes exact.
            D[4 * j]           = sigma * sigma;
        }
        // The last argument of multiply transposes the first factor, so this is C_en^T D C_en.
        // Comparing products instead of factors leaves the signs of the factor's rows free.
        const Matrix expected = multiply(multiply(Cen, D, 3, 3, 3, true), Cen, 3, 3, 3);
        const Matrix ours     = multiply(R, R, 3, 3, 3, true);
        for (int i = 0; i < 9; ++i)
            EXPECT_NEAR(ours[i], expected[i], 1e-15 * expected[0]) << i;
        // The counter starts at 999, far from a recent GNSS update, and the reduction ratios at
        // 1.0, meaning no reduction yet.
        EXPECT_EQ(mi.cyclesSinceGnss, 999u);
        EXPECT_EQ(mi.uncertaintyReductionRatio[20], 1.0);
        EXPECT_EQ(fs.solutionErrorFlags, 0);
        EXPECT_EQ(fs.resetIndicator, 1.0);
        EXPECT_EQ(si.convergenceWarning[3], 0);
    }
}

TEST(Zk7MajorCycle, LimitsClampValuesAndColumns)
{
    auto   major = makeMajor();
    // States 0 to 2 are limited to 0.17, 3 to 5 to 1e6 and 6 to 8 to 100. The NaN values in states
    // 3 and 8 must come out as the lower limits, -1e6 and -100.
    double x[37] = {0.2, -0.3, 0.1, NAN, 2e6, 5.0, 150.0, -1.0, NAN};
    double S[1369] = {};
    S[0]             = 0.34;  // attitude sigma twice its limit
    S[1 + 37 * 1]    = 0.1;
    // The sigma of a state is the length of its column: sqrt(0.3^2 + 0.4^2) = 0.5. Testing the
    // diagonal element 0.4 alone would give the wrong scale.
    S[2 * 37 + 0]    = 0.3;   // correlated attitude column 3: sigma 0.5
    S[2 * 37 + 2]    = 0.4;
    S[3 * 38]        = 1e5;   // position within its limit
    major->lumaris_major_cycle_limitStates(x, S, 0.17, 1e6, 100, zk7::major::kIndexEps, zk7::major::kIndexPos,
                                           zk7::major::kIndexVel);
    const double clamped[9] = {0.17, -0.17, 0.1, -1e6, 1e6, 5.0, 100.0, -1.0, -100.0};
    for (int i = 0; i < 9; ++i)
        EXPECT_EQ(x[i], clamped[i]) << i;
    EXPECT_DOUBLE_EQ(S[0], 0.17);
    EXPECT_EQ(S[38], 0.1);
    // The whole column is multiplied by 0.17 / 0.5 = 0.34, so 0.3 becomes 0.102 and 0.4 becomes
    // 0.136. Shrinking the diagonal alone would change the correlation with state 0.
    EXPECT_DOUBLE_EQ(S[74], 0.3 * 0.17 / 0.5);  // the correlation is kept
    EXPECT_DOUBLE_EQ(S[76], 0.4 * 0.17 / 0.5);
    EXPECT_EQ(S[3 * 38], 1e5);
}

TEST(Zk7MajorCycle, StatusFlagsWithHysteresis)
{
    struct Row {
        const char* name;
        double      position3Sigma, yaw, roll;
        uint8_t     initState, wasPosition, wasRollPitch, compressed, extLarge;
        uint8_t     position, heading, rollPitch;
    };
    // At 3 m a position warning is kept but not raised. Yaw 0.09 warns when navigating (3) but not
    // at init state 1. Roll 0.06 raises its own warning and the heading warning with it, and roll
    // 0.03 keeps both.
    const Row rows[] = {
        {"3 m from clear", 3.0, 0, 0, 3, 0, 0, 1, 0, 0, 0, 0},
        {"3 m kept", 3.0, 0, 0, 3, 1, 0, 1, 0, 1, 0, 0},
        {"5 m not compressed", 5.0, 0, 0, 3, 0, 0, 0, 0, 0, 0, 0},
        {"5 m levelled only", 5.0, 0, 0, 2, 0, 0, 1, 0, 0, 0, 0},
        {"outlier", 0.1, 0, 0, 2, 0, 0, 0, 1, 1, 0, 0},
        {"yaw navigating", 0.1, 0.09, 0, 3, 0, 0, 1, 0, 0, 1, 0},
        {"yaw levelled", 0.1, 0.09, 0, 1, 0, 0, 1, 0, 0, 0, 0},
        {"roll forces heading", 0.1, 0, 0.06, 3, 0, 0, 1, 0, 0, 1, 1},
        {"roll kept", 0.1, 0, 0.03, 3, 0, 1, 1, 0, 0, 1, 1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        auto                  major = makeMajor();
        navigationSolutionBus ring[30] = {};
        // All other slots have time 0, so slot 4 is the newest and its init state is the one that
        // must appear as filterState.
        ring[4].time      = 1.0;
        ring[4].initState = r.initState;
        aidingMeasurementBus aiding{};
        aiding.externalPosition.flags = r.extLarge ? zk7::kFlagLargeResidual : 0;
        stateInfoBus si{};
        // Every state is marked or none, so the rows test whether compression matters and not
        // which states it must hit.
        for (int k = 0; k < 37; ++k)
            si.updateCompressed[k] = r.compressed;
        measInfoBus     mi{};
        filterStatusBus fs{};
        // The previous warnings are read from the same record that receives the new ones; the
        // hysteresis depends on the caller keeping it between cycles.
        fs.positionWarning  = r.wasPosition;
        fs.rollPitchWarning = r.wasRollPitch;
        const double euler[3] = {r.roll, 0.0, r.yaw}, pos[3] = {r.position3Sigma, 0, 0}, zero[6] = {};
        const tag_shYh0IC04K9bQpP6xb8lRgH index = zk7::major::stateIndexRecord();
        major->lumaris_major_cycle_setFilterStatus(euler, pos, zero, zero, zero, zero, zero, zero, zero, &fs, &si,
                                                   &mi, ring, &aiding, &index);
        EXPECT_EQ(fs.filterState, r.initState);
        EXPECT_EQ(fs.positionWarning, r.position);
        EXPECT_EQ(fs.headingWarning, r.heading);
        EXPECT_EQ(fs.rollPitchWarning, r.rollPitch);
    }

    // Condition: all ratios zero or just after a reset: converging; inside
    // the band: stable, which the wider band then keeps; a convergence
    // warning: unstable.
    struct Condition {
        double  ratio;
        uint8_t was, warning, expected;
    };
    // 0.04 turns a converging filter stable, while 0.08 does not but leaves a stable one stable,
    // as does -0.15. A ratio of exactly 0 counts as no information, not as lying inside the band.
    const Condition conditions[] = {{0.0, 0, 0, 2}, {1.0, 0, 0, 2}, {0.04, 2, 0, 1}, {0.08, 2, 0, 2},
                                    {0.08, 1, 0, 1}, {-0.15, 1, 0, 1}, {0.04, 1, 1, 3}};
    for (const Condition& c : conditions) {
        auto                  major    = makeMajor();
        navigationSolutionBus ring[30] = {};
        aidingMeasurementBus  aiding{};
        stateInfoBus          si{};
        // A warning on a single state is enough to make the filter unstable, even with ratios that
        // would count as stable.
        si.convergenceWarning[8] = c.warning;
        measInfoBus mi{};
        for (double& v : mi.uncertaintyReductionRatio)
            v = c.ratio;
        filterStatusBus fs{};
        fs.filterCondition = c.was;
        const double zero[6] = {};
        const tag_shYh0IC04K9bQpP6xb8lRgH index = zk7::major::stateIndexRecord();
        major->lumaris_major_cycle_setFilterStatus(zero, zero, zero, zero, zero, zero, zero, zero, zero, &fs, &si,
                                                   &mi, ring, &aiding, &index);
        EXPECT_EQ(fs.filterCondition, c.expected) << c.ratio << " after " << int(c.was);
    }
}

TEST(Zk7MajorCycle, CompensationWrapsClocksClampsAndWarns)
{
    struct Row {
        const char* name;
        double      clock, accel, misalignment;
        double      clockAfter, accelAfter;
        uint8_t     imu, mounting;
    };
    const configurationBus config = defaultConfiguration();
    const double           La     = config.stateLimit[9];  // 0.1
    // Each call takes at most one millisecond off the clock, and exactly 1 ms stays. Biases warn
    // above three quarters of their limit, so 0.076 warns and 0.075 does not. A NaN bias becomes
    // the lower limit and warns.
    const Row rows[] = {
        {"1.5 ms", 0.0015, 0, 0, 0.0005, 0, 0, 0},
        {"-1.5 ms", -0.0015, 0, 0, -0.0005, 0, 0, 0},
        {"2.5 ms loses one", 0.0025, 0, 0, 0.0015, 0, 0, 0},
        {"1 ms stays", 0.001, 0, 0, 0.001, 0, 0, 0},
        {"bias at 0.76 L", 0, 0.076, 0, 0, 0.076, 1, 0},
        {"bias at 0.75 L", 0, 0.075, 0, 0, 0.075, 0, 0},
        {"NaN bias", 0, NAN, 0, 0, -La, 1, 0},
        {"bias beyond", 0, 0.5, 0, 0, La, 1, 0},
        // The misalignment against its own limit (0.3), not the odometer's.
        {"misalignment at 2/3", 0, 0, 0.2, 0, 0, 0, 0},
        {"misalignment at 0.83", 0, 0, 0.25, 0, 0, 0, 1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        auto major                              = makeMajor();
        major->instComp.clockBias[1]            = r.clock;
        major->instComp.accelBias[2]            = r.accel;
        major->instComp.vehicleMisalignment[1]  = r.misalignment;
        // Equal to the time of the call, so no time has passed and the drift adds nothing; any
        // change comes from wrapping and clamping.
        major->lastCompensationTime             = 7.0;
        filterStatusBus out{};
        major->lumaris_major_cycle_updateCompensation(&config, 7.0, &out);
        // The wrapped clock is the result of a subtraction and gets a rounding allowance. The bias
        // below is either untouched or set to the limit, so it must match exactly.
        EXPECT_DOUBLE_EQ(major->instComp.clockBias[1], r.clockAfter);
        EXPECT_EQ(major->instComp.accelBias[2], r.accelAfter);
        EXPECT_EQ(out.imuBiasWarning, r.imu);
        EXPECT_EQ(out.mountingTransformWarning, r.mounting);
    }
    // Feedback adds the estimate; the drift runs the bias on.
    auto major                     = makeMajor();
    // States 12 and 17 are the first gyro bias and the first clock drift; the estimate is added to
    // the matching compensation value.
    major->errorState[12]          = 1e-4;
    major->errorState[17]          = 1e-6;
    major->instComp.clockDrift[0]  = 2e-6;
    major->lastCompensationTime    = 10.0;
    filterStatusBus out{};
    major->lumaris_major_cycle_updateCompensation(&config, 10.5, &out);
    EXPECT_EQ(major->instComp.gyroBias[0], 1e-4);
    EXPECT_DOUBLE_EQ(major->instComp.clockDrift[0], 3e-6);
    // 2e-6 * 0.5 s = 1e-6: the bias is run on with the drift from before the feedback. Adding the
    // estimate first would give 3e-6 * 0.5 = 1.5e-6.
    EXPECT_DOUBLE_EQ(major->instComp.clockBias[0], 1e-6);
}

TEST(Zk7MajorCycle, AutoInitialisationReference)
{
    struct Row {
        const char* name;
        double      speed;       // m/s east, of receiver `source`
        int         source;      // receiver with position and velocity, -1 none
        uint8_t     selector, baselineFix, filterState;
        uint8_t     positionValid, headingValid;
        double      bodyX;       // first body component of the pair
    };
    // Above 4 m/s the heading pair is written and valid, at exactly 4 written but not valid, below
    // that left at zero. Selector 3 uses the baseline when its fix type is 3 and falls back to
    // velocity at 2. Filter state 0 gives a position but no heading.
    const Row rows[] = {
        {"receiver 1 at 5 m/s", 5.0, 0, 2, 0, 3, 1, 1, 1.0},
        {"receiver 2 only", 5.0, 1, 2, 0, 3, 1, 1, 1.0},
        {"exactly 4 m/s writes, not valid", 4.0, 0, 2, 0, 3, 1, 0, 1.0},
        {"slow", 3.0, 0, 2, 0, 3, 1, 0, 0.0},
        {"no source", 0.0, -1, 2, 0, 3, 0, 0, 0.0},
        {"dual antenna", 5.0, 0, 3, 3, 3, 1, 1, 0.6},
        {"dual antenna without fix", 5.0, 0, 3, 2, 3, 1, 1, 1.0},
        {"not initialised", 5.0, 0, 2, 0, 0, 1, 0, 0.0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        auto             major  = makeMajor();
        configurationBus config = defaultConfiguration();
        config.headingAlignmentSelector = r.selector;
        // The arm (0.6, 0.8) has unit length, so its direction has a first component of 0.6. That
        // value marks the baseline as the source, where the velocity source gives 1.0.
        config.gnssAntenna1LeverArm[0]  = 0.6;
        config.gnssAntenna1LeverArm[1]  = 0.8;
        major->filterStatus.filterState = r.filterState;
        navigationSolutionBus newest{};
        newest.active = 1;
        aidingMeasurementBus aiding{};
        double               p[3], M[9];
        llh2ecef_jSDPPtxT(45.0, 10.0, 100.0, p);
        zk7::m3::nedToEcef(45.0, 10.0, M);  // columns north, east, down
        if (r.source >= 0) {
            gnssReceiverMeasurementBus& rx = aiding.gnssReceiver[r.source];
            rx.position.fixType = rx.velocity.fixType = 1;
            for (int c = 0; c < 3; ++c) {
                rx.position.position[c] = p[c];
                // M is stored by columns, so elements 3 to 5 are the east axis in ECEF.
                rx.velocity.velocity[c] = r.speed * M[3 + c];
            }
            // Scaling the east axis by 4 could leave a speed slightly off 4 through rounding. A
            // vector along one axis has exactly that length, which the boundary case needs.
            if (r.speed == 4.0) {  // exactly 4 m/s, along ECEF x
                rx.velocity.velocity[0] = 4.0;
                rx.velocity.velocity[1] = rx.velocity.velocity[2] = 0.0;
            }
            aiding.gnssReceiver[1 - r.source].position.fixType = 1;  // a position alone does not count
        }
        // The third receiver record carries the antenna baseline instead of a position.
        aiding.gnssReceiver[2].position.fixType = r.baselineFix;
        for (int c = 0; c < 3; ++c)
            aiding.gnssReceiver[2].position.position[c] = M[c];  // baseline pointing north
        autoInitBus out{};
        major->lumaris_major_cycle_autoInitReference(&newest, &aiding, &config, &out);
        EXPECT_EQ(out.positionValid, r.positionValid);
        // The position must come from the receiver that has both fixes. The other one has a
        // position fix with zero coordinates, so choosing it would show up as 0.
        EXPECT_EQ(out.positionEcef[0], r.source >= 0 ? p[0] : 0.0);
        EXPECT_EQ(out.headingReferenceValid, r.headingValid);
        EXPECT_NEAR(out.headingReferenceBody[0], r.bodyX, 1e-15);
        // The 4 m/s row is left out because its velocity points along ECEF x, which is not east at
        // this longitude.
        if (r.bodyX == 1.0 && r.speed != 4.0) {  // the velocity source: east
            EXPECT_NEAR(out.headingReferenceNed[1], 1.0, 1e-12);
            EXPECT_NEAR(out.headingReferenceNed[0], 0.0, 1e-12);
        } else if (r.bodyX > 0.0 && r.bodyX < 1.0) {  // the baseline: north
            EXPECT_NEAR(out.headingReferenceNed[0], 1.0, 1e-12);
        }
    }
}

TEST(Zk7MajorCycle, ResidualCompressionByLevel)
{
    // alpha = 1 / (t^2 / (90.1 - m + t) + 1), t = r - 1, capped at 1 / cap;
    // m = 0, 30, 90 for shapes 1, 4, 10. Hand values at r = 11 and r = 1e6.
    struct Row {
        int    level;
        double cap, shape, at11, far;
    };
    const Row rows[] = {{1, 10, 1, 1.0 / (100.0 / 100.1 + 1.0), 0.1},
                        {2, 1000, 4, 1.0 / (100.0 / 70.1 + 1.0), 1e-3},
                        {3, 1e6, 10, 1.0 / (100.0 / 10.1 + 1.0), 1e-6}};
    for (const Row& r : rows) {
        SCOPED_TRACE(r.level);
        double in[48] = {}, alpha[48];
        // Covers no excess (1), the two hand values, NaN, and a residual below 1. NaN must give a
        // coefficient of 1, so that it passes on undamped and is caught later by the finite check
        // of the step.
        in[0] = 1.0, in[1] = 11.0, in[2] = 1e6 + 1.0, in[3] = NAN, in[4] = 0.5;
        adaptiveCompressionCoefficients_SSGc3xT8(in, r.cap, r.shape, alpha);
        EXPECT_EQ(alpha[0], 1.0);
        EXPECT_NEAR(alpha[1], r.at11, 1e-15);
        // At t = 1e6 the formula alone gives about 1e-6 for all three shapes, so the limit 1 / cap
        // decides: 0.1, 1e-3 and 1e-6.
        EXPECT_NEAR(alpha[2], r.far, 1e-9 * r.far);
        EXPECT_EQ(alpha[3], 1.0);
        EXPECT_EQ(alpha[4], 1.0);
    }

    // In the update: one row whose whitened residual is 11 corrects by
    // alpha^2 of the plain correction, reduces the variance by alpha^4 of
    // the plain reduction and marks the observed states compressed.
    auto   major = makeMajor();
    double S0[1369] = {};
    for (int i = 0; i < 37; ++i)
        S0[38 * i] = 0.5;
    double h[37] = {};
    h[4]         = 1.0;
    // The innovation sigma: prior variance 0.5^2 = 0.25 plus noise 0.3^2 = 0.09, about 0.583. A
    // residual of 11 * s is therefore exactly 11 after whitening.
    const double s = std::sqrt(0.25 + 0.3 * 0.3);
    // Both runs start from the same factor and a zero estimate and differ in the level alone, so
    // the ratio of their results isolates the coefficient.
    auto run = [&](int level, double* x, double* S, stateInfoBus& si) {
        configurationBus config = defaultConfiguration();
        config.adaptiveFilterLevel = static_cast<uint8_t>(level);
        for (double& w : config.compressionInflationWeight)
            w = 0.0;  // no inflation, to see the coefficient alone
        zk7::MeasurementStack& stack = major->work.stack;
        std::memset(&stack, 0, sizeof stack);
        zk7::appendRow(stack, h, 11.0 * s, 0.3);
        std::memcpy(S, S0, sizeof S0);
        std::memset(x, 0, 37 * sizeof(double));
        si = stateInfoBus{};
        measInfoBus mi{};
        major->lumaris_major_cycle_batchUpdate(&stack, x, S, &si, &mi, 1.0, 1.5, S0, &config);
    };
    double       x0[37], S0out[1369], x2[37], S2[1369];
    stateInfoBus si0, si2;
    run(0, x0, S0out, si0);
    run(2, x2, S2, si2);
    const double alpha = 1.0 / (100.0 / 70.1 + 1.0);
    // alpha is about 0.412. The plain correction 0.25 / 0.34 * 11 * s = 4.716 shrinks by alpha^2 =
    // 0.170 to about 0.801.
    EXPECT_NEAR(x2[4], alpha * alpha * x0[4], 1e-12 * std::fabs(x0[4]));
    const double plain = 0.25 - S0out[4 * 38] * S0out[4 * 38];
    // The plain reduction is 0.25^2 / 0.34 = 0.184, and alpha^4 = 0.0288 leaves about 0.0053 of
    // it. A compressed row must not make the filter as confident as a full one.
    EXPECT_NEAR(0.25 - S2[4 * 38] * S2[4 * 38], std::pow(alpha, 4) * plain, 1e-12);
    EXPECT_EQ(si0.updateCompressed[4], 0);
    EXPECT_EQ(si2.updateCompressed[4], 1);
    // State 5 is not observed by the row, so it must not be marked although the update was
    // compressed.
    EXPECT_EQ(si2.updateCompressed[5], 0);
}

TEST(Zk7MajorCycle, ReferencePositionByFrame)
{
    const double llh[3] = {47.123456789, -122.5, 321.25};
    bool         ok     = false;
    std::ostringstream in;
    in.precision(17);
    in << llh[0] << ' ' << llh[1] << ' ' << llh[2] << '\n';
    // CartConvert supplies an independent geodetic to ECEF conversion; twelve extra digits keep
    // its output rounding far below the 1e-6 m tolerance.
    const std::vector<double> cart = navmath_test::numbers(navmath_test::run_peer("CartConvert -p 12", in.str(), ok));
    ASSERT_TRUE(ok);
    ASSERT_EQ(cart.size(), 3u);

    aidingMeasurementBus aiding{};
    const double         base[3] = {1e6, 2e6, 3e6};
    std::memcpy(aiding.gnssReceiver[1].baseStationPosition, base, sizeof base);
    aiding.gnssReceiver[1].baseStationCode = 5;
    struct Row {
        uint8_t       frame;
        bool          baseKnown;
        const double* expected;
        double        tolerance;
    };
    const double ecef[3] = {4e6, 5e5, 4.8e6}, zero[3] = {};
    // Frame 2 converts geodetic coordinates, frame 1 takes ECEF as given and frame 0 uses the base
    // station. Zero tolerance marks the values that must be copied without arithmetic.
    const Row rows[] = {{2, true, cart.data(), 1e-6}, {1, true, ecef, 0}, {0, true, base, 0},
                        {0, false, base, 0}, {3, true, zero, 0}};
    // One object serves all rows, so each starts with the reference left by the row before. The
    // row without a base code must still end at the base position, and frame 3 must replace it
    // with zeros.
    auto major = makeMajor();
    for (const Row& r : rows) {
        SCOPED_TRACE(int(r.frame));
        configurationBus config      = defaultConfiguration();
        config.relativePositionFrame = r.frame;
        std::memcpy(config.relativePositionCoordinates, r.frame == 2 ? llh : ecef, sizeof ecef);
        aiding.gnssReceiver[1].baseStationCode = r.baseKnown ? 5 : 0;
        major->lumaris_major_cycle_selectReferencePosition(&aiding, &config);
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(major->referencePosition[i], r.expected[i], r.tolerance) << i;
    }
}

TEST(Zk7MajorCycle, FreeInertialRunWithoutAiding)
{
    // Resting truth, both cycles, no aiding: the covariance grows as numpy
    // predicts it, the position uncertainty rises, the condition stays
    // "converging" (no update moves the ratios) and no warning rises without
    // compressed updates; no heap use per minor or major step.
    const auto& rows = trajectory("static");
    ASSERT_GT(rows.size(), 20000u);
    FilterHarness h;
    ASSERT_TRUE(flyFromTruth(h, rows, 1000));
    auto                      major  = makeMajor();
    const configurationBus    config = h.config;
    MajorCycleIo              io;
    double                    lastMajor = -1.0, previousSigma = 0.0;
    int                       cycles    = 0;
    long                      allocations = 0;
    // 12000 rows at 100 Hz are 120 s, or about 240 major cycles at 0.5 s each.
    for (size_t k = 1001; k < 13001; ++k) {
        const TrajectoryRow& row = rows[k];
        // Read just before the two steps and again after them, so the strings and vectors of the
        // numpy check are not counted.
        const long           before = g_allocations.load();
        h.step(row.t, row.dtheta, row.dv, row.dt);
        double dt = 0.0;
        // The margin of 2 ms absorbs rounding in the row times; without it a gap of just under 0.5
        // would delay the major cycle by a whole row.
        if (row.t - lastMajor >= 0.5 - 0.002) {
            io.step(*major, h.ring, config, row.t);
            // Taken before lastMajor moves on. It stays 0 on rows without a major step, which
            // keeps the check below from repeating on the rows that follow cycles 50 and 200.
            dt             = row.t - lastMajor;
            lastMajor      = row.t;
            ++cycles;
            // Closes the loop: the outputs of the major cycle become inputs of the next minor
            // steps, as in normal running.
            h.error        = io.error;
            h.world        = io.world;
            h.status       = io.status;
            h.autoInit     = io.autoInit;
            h.compensation = io.comp;
        }
        allocations += g_allocations.load() - before;
        if (dt > 0.0 && (cycles == 50 || cycles == 200)) {
            // Without rows the factor is the prediction of the prior one:
            // numpy's Phi P Phi^T + dt diag(q^2) from the step's own F.
            double beta[37], noise[37];
            for (int i = 0; i < 37; ++i) {
                const double q = config.processNoiseDensity[i], L = config.stateLimit[i];
                beta[i]        = L * std::sqrt(dt) > 0 ? 0.5 * q / (L * std::sqrt(dt)) : 0.0;
                noise[i]       = config.stateEnabled[i] ? q * q : 0.0;
            }
            std::ostringstream request;
            request << "predict";
            // The object keeps the factor from before the prediction and the F it used, so the
            // reference can be formed after the step has finished.
            write(request, major->sqrtCovPrior, 1369);
            write(request, major->dynamicsMatrix, 1369);
            write(request, beta, 37);
            write(request, &dt, 1);
            write(request, noise, 37);
            bool         ok  = false;
            const Matrix ref = majorPeer(request.str(), ok);
            ASSERT_TRUE(ok);
            ASSERT_EQ(ref.size(), 1369u);
            EXPECT_LE(maxScaledDifference(covariance(major->sqrtCov), ref, 37), 1e-12) << cycles;
        }
        // Compares copies of the same value, so equality picks out the rows on which a major step
        // ran. The first two cycles are skipped as start-up.
        if (cycles > 2 && row.t == lastMajor) {
            ASSERT_GE(io.sensor.positionEcef[0], previousSigma) << row.t;
            previousSigma = io.sensor.positionEcef[0];
            ASSERT_EQ(io.status.filterCondition, 2);
            ASSERT_EQ(io.status.positionWarning | io.status.rollPitchWarning | io.status.headingWarning, 0);
            ASSERT_EQ(io.status.solutionErrorFlags, 0);
        }
    }
    EXPECT_GT(cycles, 200);
    EXPECT_EQ(allocations, 0);
    // The position output is three sigma, so this asks for a one-sigma uncertainty above 20 m
    // after two minutes without aiding.
    EXPECT_GT(previousSigma, 3.0 * 20.0);
}

}  // namespace
