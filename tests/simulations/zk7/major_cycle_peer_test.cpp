// The ZK7 major cycle's square-root prediction, batch update and uncertainty
// output against numpy's covariance forms computed from the routines' own
// inputs and returned F.
#include <gtest/gtest.h>

#include "major_cycle_fixture.h"

using namespace zk7test;

namespace {

// The checks share one ring and run in order: sampling, increments and carry-over read the
// generator's truth, and the stale check comes after them because it clears entries in that same
// ring. The velocity unwrapping has a ring of its own.
TEST(Zk7MajorCyclePeer, RingOperationsOnTheGeneratorsTruth)
{
    const auto& rows = trajectory("turn");
    ASSERT_GT(rows.size(), 20000u);
    const size_t last = 15000;
    const double t    = rows[last].t;
    auto         major = makeMajor();
    navigationSolutionBus ring[30];
    // With a write index of 11 the oldest entry (t - 1.45 s) lands in slot 11 and the newest (t)
    // in slot 10, so the time order crosses from slot 29 to slot 0. Code that walked the slots as
    // if they were sorted would fail here.
    ringFromTruth(rows, last, 11, ring);

    // Sampling: between entries, at an entry, and 0.2 s past the newest
    // (three intervals at most). Position and velocity against numpy's
    // interpolation of the ring's truth; attitude against the truth row.
    std::ostringstream request;
    request.precision(17);
    // Multiples of 0.01 s, so that each sample time is also a 100 Hz truth row whose attitude can
    // be compared. -0.37 falls between the entries at -0.40 and -0.35, -0.01 falls in the newest
    // interval, and -0.25 and -1.2 are entry times.
    const double offsets[] = {-0.37, -0.01, -0.25, -1.2};
    std::string  script    = "import numpy as np, sys\nv = np.array(sys.stdin.read().split(), float)\n"
                             "t, P, q = v[:30], v[30:210].reshape(30, 6), v[210:]\n"
                             "for x in q: print(' '.join(repr(float(np.interp(x, t, P[:, k]))) for k in range(6)))\n";
    // Times and states go out oldest first, not in slot order, because np.interp needs increasing
    // abscissae.
    for (int k = 0; k < 30; ++k)
        request << ' ' << rows[last - 5 * (29 - k)].t;
    for (int k = 0; k < 30; ++k) {
        const TrajectoryRow& r = rows[last - 5 * (29 - k)];
        for (int c = 0; c < 3; ++c)
            request << ' ' << r.p[c];
        for (int c = 0; c < 3; ++c)
            request << ' ' << r.v[c];
    }
    for (double o : offsets)
        request << ' ' << t + o;
    bool                      ok  = false;
    const std::vector<double> ref = navmath_test::numbers(navmath_test::run_python(script, request.str(), ok));
    ASSERT_TRUE(ok);
    // Four query times with six interpolated columns each; query i starts at 6 * i, position first
    // and velocity after it.
    ASSERT_EQ(ref.size(), 24u);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(offsets[i]);
        // lround keeps a product such as -0.37 * 100 from being truncated to the wrong row. The
        // negative count wraps when cast to size_t, and the unsigned addition wraps back, giving
        // last - 37.
        const size_t row = last + static_cast<size_t>(std::lround(offsets[i] * 100));
        double time, C[9], p[3], v[3], w[3], acc[3], rate[3];
        uint8_t init;
        major->lumaris_major_cycle_sampleFromNavSolBuffer(rows[row].t, ring, &time, C, p, v, w, &init, acc, rate);
        for (int c = 0; c < 3; ++c) {
            EXPECT_NEAR(p[c], ref[6 * i + c], 1e-6);
            EXPECT_NEAR(v[c], ref[6 * i + 3 + c], 1e-9);
        }
        // Between entries 0.05 s apart a turn of 0.1 rad/s covers 0.005 rad. Interpolating the
        // matrix elements linearly would be off by up to about 0.005^2 / 8 = 3e-6, so the 1e-9
        // limit demands an interpolation that follows the rotation.
        for (int k = 0; k < 9; ++k)
            EXPECT_NEAR(C[k], rows[row].C[k], 1e-9) << k;
        EXPECT_EQ(time, rows[row].t);
        EXPECT_EQ(init, 3);
    }
    {
        double time, C[9], p[3], v[3], w[3], acc[3], rate[3];
        uint8_t init;
        // Slots 9 and 10 hold the two newest entries, the pair from which a time beyond the ring
        // is extrapolated.
        const navigationSolutionBus& A = ring[9];
        const navigationSolutionBus& B = ring[10];
        major->lumaris_major_cycle_sampleFromNavSolBuffer(t + 0.2, ring, &time, C, p, v, w, &init, acc, rate);
        for (int c = 0; c < 3; ++c) {
            // t + 0.2 lies 0.25 s after A, which is five intervals; the limit of three gives A + 3
            // (B - A). The acceleration is the plain velocity difference over the 0.05 s between
            // the pair.
            EXPECT_NEAR(p[c], A.positionEcef[c] + 3.0 * (B.positionEcef[c] - A.positionEcef[c]), 1e-6);
            EXPECT_NEAR(acc[c], (B.velocityEcef[c] - A.velocityEcef[c]) / 0.05, 1e-6);
        }
        // Exactly at an entry that is the earlier of the pair: its values.
        major->lumaris_major_cycle_sampleFromNavSolBuffer(ring[3].time, ring, &time, C, p, v, w, &init, acc, rate);
        // Compared bit by bit: with no time past the entry, interpolation must not leave even a
        // rounding error on its position.
        EXPECT_EQ(0, std::memcmp(p, ring[3].positionEcef, sizeof p));
    }

    // Inertial increments over the last half second: entries t - 0.45 to t.
    double mid, dTheta[3], dV[3], u, A[9];
    const double zeros[3] = {};
    major->lumaris_major_cycle_computeInertialDataFromBuffer(t - 0.5, t, ring, 30, 0.0, zeros, zeros, 0.0, &mid,
                                                             dTheta, dV, &u, A);
    // The entry at t - 0.5 does not count towards the period. The ten entries from t - 0.45 to t
    // leave nine intervals, so u is 9 * 0.05 = 0.45 and the midpoint is t - 0.225.
    const TrajectoryRow& first = rows[last - 45];
    EXPECT_NEAR(u, 0.45, 1e-12);
    EXPECT_NEAR(mid, t - 0.225, 1e-12);
    for (int c = 0; c < 3; ++c)
        EXPECT_NEAR(dV[c], rows[last].v[c] - first.v[c], 1e-12);
    // The turn is 0.1 rad/s about the local vertical (plus the earth rate).
    const double turned = std::sqrt(dTheta[0] * dTheta[0] + dTheta[1] * dTheta[1] + dTheta[2] * dTheta[2]);
    // 0.1 rad/s over 0.45 s is 0.045 rad. The earth rate adds at most about 7.3e-5 * 0.45 = 3.3e-5
    // rad, which the tolerance covers.
    EXPECT_NEAR(turned, 0.045, 2e-4);
    // A is expected to be the mean attitude matrix of the ten entries times the 0.45 s they span,
    // each entry with the same weight.
    double mean[9] = {};
    for (int k = 0; k < 10; ++k)
        for (int i = 0; i < 9; ++i)
            mean[i] += rows[last - 5 * k].C[i] / 10.0;
    for (int i = 0; i < 9; ++i)
        EXPECT_NEAR(A[i], mean[i] * 0.45, 1e-12) << i;
    // One entry in the period: the defaults.
    major->lumaris_major_cycle_computeInertialDataFromBuffer(t - 0.03, t, ring, 30, 0.0, zeros, zeros, 0.0, &mid,
                                                             dTheta, dV, &u, A);
    // An increment needs two entries. The variables still hold the results of the previous call,
    // so these zeros also show that the defaults are written and not just left out.
    EXPECT_EQ(u, 0.0);
    EXPECT_EQ(dV[0], 0.0);

    // Carry-over: entries before t0 + 0.3 get x + (time - t0) xdot.
    navigationSolutionBus carried[30];
    // The routine edits its ring in place; working on a copy keeps the original as the reference
    // for every slot.
    std::memcpy(carried, ring, sizeof ring);
    double x[37] = {}, xdot[37] = {};
    // x[3] and xdot[3] act on ECEF x position, x[7] on ECEF y velocity and x[2] on the attitude
    // about z. The expected values below have no term for xdot[9].
    x[3] = 1.0, xdot[3] = 2.0, x[7] = -0.5, x[2] = 1e-3, xdot[9] = 0.01;
    const double t0 = t - 0.6;
    major->lumaris_major_cycle_updateBufferWithCarryoverError(carried, x, xdot, t0, 0.3, zk7::major::kIndexEps,
                                                              zk7::major::kIndexPos, zk7::major::kIndexVel,
                                                              zk7::major::kIndexBa, zk7::major::kIndexBw);
    for (int k = 0; k < 30; ++k) {
        // m is negative for entries older than t0, and the correction is run backwards for them
        // too. The oldest has m = -1.45 + 0.6 = -0.85, so its position moves by 1 + 2 * (-0.85) =
        // -0.7 m.
        const double m = ring[k].time - t0;
        if (ring[k].time < t0 + 0.3) {
            EXPECT_DOUBLE_EQ(carried[k].positionEcef[0], ring[k].positionEcef[0] + 1.0 + 2.0 * m) << k;
            EXPECT_DOUBLE_EQ(carried[k].velocityEcef[1], ring[k].velocityEcef[1] - 0.5) << k;
            // The attitude turns by 1e-3 rad about ECEF z.
            EXPECT_NEAR(carried[k].bodyToEcef[1], ring[k].bodyToEcef[1] + 1e-3 * ring[k].bodyToEcef[0], 1e-15);
        } else {
            EXPECT_EQ(0, std::memcmp(&carried[k], &ring[k], sizeof ring[k])) << k;
        }
    }

    // Stale check: 0.2 s after the newest, entries more than 1.5 s old go.
    major->lumaris_major_cycle_checkBufferTimeStamps(ring, t + 0.2, 0.05);
    // Entry k is 0.2 + 0.05 * (29 - k) seconds old: 1.65, 1.60 and 1.55 for k = 0 to 2, which are
    // dropped, and 1.50 for k = 3, which stays because the limit itself is still accepted.
    for (int k = 0; k < 30; ++k)
        EXPECT_EQ(ring[(11 + k) % 30].active, k < 3 ? 0 : 1) << k;

    // Velocity unwrapping, from the newest pair backwards.
    navigationSolutionBus wrapped[30] = {};
    for (int k = 0; k < 30; ++k)
        wrapped[k].time = 1.0 + k;
    wrapped[10].velocityEcef[0] = 150000.0;   // newer than slot 9 by 150000
    wrapped[20].velocityEcef[1] = 100000.0;   // exactly the threshold
    wrapped[25].velocityEcef[2] = -150000.0;
    major->lumaris_major_cycle_unwrapVelocity(wrapped);
    // A jump of more than 100000 is taken back by 200000: 150000 becomes -50000 and -150000
    // becomes 50000. The corrected values differ from their neighbours by 50000, so the older
    // slots are not changed in turn.
    EXPECT_EQ(wrapped[10].velocityEcef[0], -50000.0);
    EXPECT_EQ(wrapped[20].velocityEcef[1], 100000.0);
    EXPECT_EQ(wrapped[25].velocityEcef[2], 50000.0);
}

// The reference is computed from the F that the routine returns. This tests how the factor is
// propagated, while the dynamics inside F get just the coarse checks on the turn and on disabled
// states.
TEST(Zk7MajorCyclePeer, PredictionMatchesThePropagatedCovariance)
{
    const auto& rows = trajectory("turn");
    ASSERT_GT(rows.size(), 20000u);
    navigationSolutionBus ring[30];
    ringFromTruth(rows, 15000, 7, ring);
    const double t1 = rows[15000].t;

    struct Case {
        const char* name;
        double      dt, effective;
    };
    // Longer gaps are predicted over 5 s; a backward step predicts nothing.
    const Case cases[] = {{"half second", 0.5, 0.5}, {"seven seconds", 7.0, 5.0}, {"backwards", -0.1, 0.0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto                   major  = makeMajor();
        configurationBus       config = defaultConfiguration();
        worldModelBus          world{};
        // A write index of 7 puts the newest entry in slot 6. The earth model is evaluated there
        // first because the prediction takes its result as an input.
        navigationSolutionBus  newest = ring[6];
        zk7::EarthModel        earth;
        earth.evaluate(newest, config, &world);
        instrumentCompensationBus comp{};
        comp.accelBias[1]          = 0.02;
        comp.vehicleMisalignment[0] = 0.1;
        config.stateEnabled[20]     = 0;  // a disabled clock term besides the scale factors
        double S[1369], before[1369], x[37], F[1369];
        randomFactor(11, S);
        std::memcpy(before, S, sizeof S);
        // x and F go in without values, so whatever is checked afterwards, including the zeros of
        // the backward step, must have been written by the call.
        major->lumaris_major_cycle_kalmanPredictionStep(x, S, t1 - c.dt, t1, ring, &world, &comp,
                                                        config.processNoiseDensity, config.stateLimit,
                                                        config.stateEnabled, F);
        if (c.dt < 0) {
            // A backward step must leave the factor untouched bit for bit and still return a zero
            // estimate and a zero F.
            EXPECT_EQ(0, std::memcmp(before, S, sizeof S));
            for (int i = 0; i < 1369; ++i)
                ASSERT_EQ(F[i], 0.0);
            for (int i = 0; i < 37; ++i)
                ASSERT_EQ(x[i], 0.0);
            continue;
        }
        // The dynamics see the turn: specific force and rates are not zero.
        EXPECT_GT(std::fabs(F[6 + 37 * 1]) + std::fabs(F[7 + 37 * 0]), 1.0);
        // A disabled state needs both its row and its column empty: it must neither be driven by
        // other states nor drive them.
        for (int i = 0; i < 37; ++i)
            for (int j = 0; j < 37; ++j)
                if (config.stateEnabled[i] == 0) {
                    ASSERT_TRUE(F[i + 37 * j] == 0.0 && F[j + 37 * i] == 0.0) << i << " " << j;
                }

        double beta[37], noise[37];
        for (int i = 0; i < 37; ++i) {
            const double root = std::sqrt(c.effective);
            const double q    = config.processNoiseDensity[i];
            // The decay rate of each state is 0.5 q / (limit * sqrt(dt)), with the shortened dt of
            // 5 s for the seven second gap. A state with a zero limit gets no decay instead of a
            // division by zero.
            beta[i]  = config.stateLimit[i] * root > 0 ? 0.5 * q / (config.stateLimit[i] * root) : 0.0;
            noise[i] = config.stateEnabled[i] ? q * q : 0.0;
        }
        std::ostringstream request;
        request << "predict";
        write(request, before, 1369);
        write(request, F, 1369);
        write(request, beta, 37);
        write(request, &c.effective, 1);
        write(request, noise, 37);
        bool         ok  = false;
        const Matrix ref = majorPeer(request.str(), ok);
        ASSERT_TRUE(ok);
        ASSERT_EQ(ref.size(), 1369u);
        EXPECT_LE(maxScaledDifference(covariance(S), ref, 37), 1e-12);
        // The factor has to stay strictly upper triangular, so the elements below the diagonal
        // must be exact zeros and not small remainders of the triangularisation.
        for (int j = 0; j < 37; ++j)
            for (int i = j + 1; i < 37; ++i)
                ASSERT_EQ(S[i + 37 * j], 0.0);
        for (int i = 0; i < 37; ++i)
            EXPECT_GE(S[i * 38], 0.0);
        // Only the accumulated compensation decays into the estimate.
        EXPECT_DOUBLE_EQ(x[10], -0.02 * beta[10] * c.effective);
        // State 10 belongs to accelBias[1] (9 + 1) and state 33 to vehicleMisalignment[0]. The
        // decay is first order, -value * beta * dt, not an exponential.
        EXPECT_DOUBLE_EQ(x[33], -0.1 * beta[33] * c.effective);
        EXPECT_EQ(x[0], 0.0);
    }
}

// A stack of n rows over all 37 states with a correlated noise factor.
void buildStack(int n, unsigned seed, zk7::MeasurementStack& stack, Matrix& H, Matrix& R)
{
    std::mt19937                     rng(seed);
    std::normal_distribution<double> normal;
    std::memset(&stack, 0, sizeof stack);
    stack.n = static_cast<uint32_t>(n);
    H.assign(static_cast<size_t>(n) * 37, 0.0);
    for (int r = 0; r < n; ++r) {
        stack.y[r] = normal(rng);
        // Each row sees a few states, as an aiding row does.
        for (int k = 0; k < 37; ++k)
            if ((k + r) % 5 == 0 || k == r % 37)
                H[r + n * k] = zk7::stackH(stack, r, k) = normal(rng);
    }
    Matrix Rs(static_cast<size_t>(n) * n, 0.0);
    for (int j = 0; j < n; ++j)
        for (int i = 0; i <= j; ++i) {
            // The noise factor is upper triangular with a diagonal of at least 0.5, which keeps R
            // invertible, and it correlates a row with at most the two rows before it.
            const double v = i == j ? 0.5 + std::fabs(normal(rng)) : (j - i < 3 ? 0.2 * normal(rng) : 0.0);
            Rs[i + n * j] = zk7::stackRs(stack, i, j) = v;
        }
    // The stack carries the factor Rs while numpy gets the full R = Rs^T Rs. H and Rs are filled
    // together with the stack so both sides see the same numbers.
    R = multiply(Rs, Rs, n, n, n, true);
}

TEST(Zk7MajorCyclePeer, BatchUpdateMatchesTheCovarianceForm)
{
    struct Case {
        int      n;
        unsigned seed;
        bool     disable;
    };
    // The sizes run from a single row to 48, more rows than the 37 states, and the 20 row case has
    // two states switched off.
    const Case cases[] = {{1, 1, false}, {6, 2, false}, {20, 3, true}, {48, 4, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE("n = " + std::to_string(c.n));
        auto             major  = makeMajor();
        configurationBus config = defaultConfiguration();
        // Level 0 switches residual compression off; with it on, the result would not be the plain
        // covariance form that numpy computes.
        config.adaptiveFilterLevel = 0;
        if (c.disable)
            config.stateEnabled[12] = config.stateEnabled[3] = 0;
        zk7::MeasurementStack& stack = major->work.stack;
        Matrix                 H, R;
        buildStack(c.n, c.seed, stack, H, R);
        const Matrix y(stack.y, stack.y + c.n);
        double S[1369], before[1369], x[37] = {};
        // Every state correlated with every other, the disabled ones too:
        // downdating by the cleared gains alone would fail here and leave S
        // unreduced.
        randomFactor(c.seed + 100, S);
        std::memcpy(before, S, sizeof S);
        x[5] = 0.25;
        // A nonzero start in state 5 tells an update that adds its correction to x from one that
        // overwrites it.
        const double x0[37] = {0, 0, 0, 0, 0, 0.25};
        stateInfoBus si{};
        measInfoBus  mi{};
        major->lumaris_major_cycle_batchUpdate(&stack, x, S, &si, &mi, 10.0, 10.5, before, &config);

        double enabled[37];
        for (int i = 0; i < 37; ++i)
            enabled[i] = config.stateEnabled[i];
        std::ostringstream request;
        request << "update " << c.n;
        write(request, x0, 37);
        write(request, before, 1369);
        write(request, H.data(), H.size());
        write(request, R.data(), R.size());
        write(request, y.data(), y.size());
        write(request, enabled, 37);
        bool         ok  = false;
        const Matrix ref = majorPeer(request.str(), ok);
        ASSERT_TRUE(ok);
        // The reply holds the 37 estimates, the full covariance and, as its last number, the
        // innovation test value.
        ASSERT_EQ(ref.size(), 37u + 1369u + 1u);
        // ref[37 + 38 * i] is the updated variance of state i. Adding its root to the tolerance
        // keeps the check meaningful for estimates close to zero.
        for (int i = 0; i < 37; ++i)
            EXPECT_NEAR(x[i], ref[i], 1e-10 * (std::fabs(ref[i]) + std::sqrt(ref[37 + 38 * i]))) << i;
        const Matrix P(ref.begin() + 37, ref.begin() + 37 + 1369);
        EXPECT_LE(maxScaledDifference(covariance(S), P, 37), 1e-10);
        // Disabled states keep their estimate and variance.
        for (int i = 0; i < 37; ++i)
            if (!config.stateEnabled[i]) {
                EXPECT_EQ(x[i], x0[i]) << i;
                // The estimate must be bitwise unchanged, but the variance is rebuilt from
                // products of a changed factor and so gets a rounding allowance.
                EXPECT_NEAR(covariance(S)[38 * i], covariance(before)[38 * i], 1e-12 * P[38 * i]) << i;
            }
        // Bookkeeping: the innovation test value, the row count, and no
        // compressed update without compression.
        EXPECT_NEAR(mi.normalizedInnovationSquared, ref.back(), 1e-9 * ref.back());
        EXPECT_EQ(mi.measurementCount, static_cast<uint32_t>(c.n));
        for (int i = 0; i < 37; ++i) {
            EXPECT_EQ(si.updateCompressed[i], 0) << i;
            EXPECT_EQ(si.inflationStdDev[i], 0.0) << i;
        }
    }
}

TEST(Zk7MajorCyclePeer, UncertaintySlotsMatchTheMappedCovariance)
{
    auto             major  = makeMajor();
    configurationBus config = defaultConfiguration();
    const auto&      rows   = trajectory("turn");
    ASSERT_GT(rows.size(), 20000u);
    navigationSolutionBus newest = truthSolution(rows[12345]);
    worldModelBus         world{};
    zk7::EarthModel       earth;
    earth.evaluate(newest, config, &world);
    double S[1369];
    randomFactor(5, S);
    // The state numbers in the index record count from 1, so state i of the arrays is entry i + 1.
    const tag_shYh0IC04K9bQpP6xb8lRgH index = [] {
        tag_shYh0IC04K9bQpP6xb8lRgH r;
        for (uint32_t i = 0; i < 37; ++i)
            r.stateNumber[i] = i + 1;
        return r;
    }();
    sensorOutputBus out{};
    major->lumaris_major_cycle_computeUncertaintyOutput_l(S, &newest, &world, &index, &out);

    // Maps from the error state, row-major k x 37: C_en on a block, the
    // rotation-matrix Jacobian on the attitude, unit rows elsewhere.
    const double* Cen = world.ecefToNed;
    // Builds a 3 x 37 map that is zero except for C_en at the three states from `first`. Element
    // (r, state) sits at r + 3 * state.
    auto block = [&](int first) {
        Matrix C(3 * 37, 0.0);
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 3; ++c)
                C[r + 3 * (first + c)] = Cen[r + 3 * c];
        return C;
    };
    Matrix N(9);
    for (int c = 0; c < 3; ++c)
        for (int r = 0; r < 3; ++r)
            for (int k = 0; k < 3; ++k)
                N[r + 3 * c] += Cen[r + 3 * k] * newest.bodyToEcef[k + 3 * c];
    // The rotation-matrix map: for each column of N = C_en C, the rows of
    // its cross-product matrix, applied to the attitude error as stored.
    Matrix Jd(9 * 37, 0.0);
    // Column c of N fills rows 3c to 3c + 2. With N the identity, column 0 is (1, 0, 0), so
    // element 1 changes by -1 times error 2 and element 2 by +1 times error 1.
    for (int c = 0; c < 3; ++c) {
        const double x = N[3 * c], y = N[3 * c + 1], z = N[3 * c + 2];
        const double skew[3][3] = {{0, -z, y}, {z, 0, -x}, {-y, x, 0}};
        for (int r = 0; r < 3; ++r)
            for (int k = 0; k < 3; ++k)
                Jd[(3 * c + r) + 9 * k] = skew[r][k];
    }
    struct Slot {
        const char* name;
        Matrix      C;
        int         rows;
        const double* ours;
        double      scale;
    };
    std::vector<Slot> slots = {
        {"eulerAngles", block(0), 3, out.eulerAngles, 1.0},
        {"bodyToNed", Jd, 9, out.bodyToNed, 1.0},
        {"positionLlh", block(3), 3, out.positionLlh, 3.0},
        {"relativePositionNed", block(3), 3, out.relativePositionNed, 3.0},
        {"velocityNed", block(6), 3, out.velocityNed, 1.0},
    };
    struct Scalars {
        const char* name;
        int         first, count;
        const double* ours;
        double      scale;
    };
    const Scalars scalars[] = {
        {"positionEcef", 3, 3, out.positionEcef, 3.0},       {"velocityEcef", 6, 3, out.velocityEcef, 1.0},
        {"accelBias", 9, 3, out.accelBias, 1.0},             {"gyroBias", 12, 3, out.gyroBias, 1.0},
        {"clockBias", 15, 2, out.clockBias, 1.0},            {"clockDrift", 17, 2, out.clockDrift, 1.0},
        {"interSystem", 19, 2, out.interSystemClockBias, 1.0}, {"antennas", 21, 6, out.antenna1OffsetCorrection, 1.0},
        {"scaleFactors", 27, 6, out.accelScaleFactor, 1.0},  {"misalignment", 33, 4, out.vehicleMisalignment, 1.0},
        {"odometer", 36, 1, &out.odometerScaleFactorError, 1.0},
    };
    for (const Scalars& s : scalars) {
        Matrix C(static_cast<size_t>(s.count) * 37, 0.0);
        for (int k = 0; k < s.count; ++k)
            C[k + s.count * (s.first + k)] = 1.0;
        // Position outputs are three times the reference value and the others one time, which
        // `scale` carries. `ours` points into `out`, so the slots read what the call above stored.
        slots.push_back({s.name, C, s.count, s.ours, s.scale});
    }
    for (const Slot& slot : slots) {
        SCOPED_TRACE(slot.name);
        std::ostringstream request;
        request << "mapped";
        write(request, S, 1369);
        request << ' ' << slot.rows;
        write(request, slot.C.data(), slot.C.size());
        bool         ok  = false;
        const Matrix ref = majorPeer(request.str(), ok);
        ASSERT_TRUE(ok);
        ASSERT_EQ(ref.size(), static_cast<size_t>(slot.rows));
        // The small constant keeps the tolerance above zero where the reference value is zero.
        for (int k = 0; k < slot.rows; ++k)
            EXPECT_NEAR(slot.ours[k], slot.scale * ref[k], 1e-12 * slot.scale * ref[k] + 1e-300) << k;
    }
    // Fields that are no state uncertainty keep the zeros they had before the call.
    EXPECT_EQ(out.initState, 0);
    EXPECT_EQ(out.time, 0.0);
    EXPECT_EQ(out.accelVibration, 0.0);
}

}  // namespace
