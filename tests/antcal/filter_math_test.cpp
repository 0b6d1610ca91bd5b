// Navigation arithmetic, filter limits and initialisation steps, each as a
// table against values fixed outside the code.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

#include "antcal/ant_lever_cal_internal.h"
#include "antcal/ant_lever_cal_nav.h"

using namespace AntCal;
using Settings = AntLeverCal::Settings;

namespace {

// Geodetic coordinates from GeographicLib's converter for the same points.
bool referenceLlh(const double* ecef, double* llh)
{
    // The shell pipes one line of x, y and z in metres into the converter, which must be on the
    // PATH. Six decimals round the text to a micrometre, far below the 1 mm the caller tests for.
    char command[256];
    std::snprintf(command, sizeof command, "echo '%.6f %.6f %.6f' | CartConvert -r -p 9", ecef[0], ecef[1], ecef[2]);
    FILE* pipe = ::popen(command, "r");
    if(!pipe)
        return false;
    const int n = std::fscanf(pipe, "%lf %lf %lf", &llh[0], &llh[1], &llh[2]);
    // pclose comes first in the condition, so the child is reaped even when fewer than three
    // numbers were read. A missing converter gives a non-zero exit status and therefore false.
    return ::pclose(pipe) == 0 && n == 3;
}

TEST(CalibrationMath, GeodeticCoordinatesMatchAnIndependentConverter)
{
    const double points[][3] = {{6378137.0, 0.0, 0.0},       {0.0, 6378137.0, 0.0},   {4177000.0, 808000.0, 4727000.0},
                                {-2700000.0, -4300000.0, 3850000.0}, {1000.0, 2000.0, -6356000.0}, {4e6, 1e6, -4.9e6},
                                {6378137.0 + 8800.0, 3.0, 5.0}};
    for(const auto& p : points)
    {
        double ours[3], ref[3];
        ekf_ecef2llh(ours, p);
        ASSERT_TRUE(referenceLlh(p, ref));
        const double lat = ref[0] * nav::PI / 180.0;
        // 1 mm on the ground in each coordinate.
        EXPECT_NEAR(ours[0], ref[0], 1e-3 / 6.4e6 * 180.0 / nav::PI) << p[0] << " " << p[1] << " " << p[2];
        // A degree of longitude shrinks with cos(lat), so the tolerance widens towards the poles,
        // and the floor of 1e-3 keeps it bounded. The point (1000, 2000, -6356000) has a cosine
        // near 3.5e-4, so the floor applies and the limit is about 9e-6 degrees.
        EXPECT_NEAR(ours[1], ref[1], 1e-3 / (6.4e6 * std::max(std::cos(lat), 1e-3)) * 180.0 / nav::PI);
        EXPECT_NEAR(ours[2], ref[2], 1e-3);
    }
    double llh[3];
    const double equator[3] = {6378137.0, 0.0, 0.0};
    ekf_ecef2llh(llh, equator);
    EXPECT_NEAR(llh[0], 0.0, 1e-12);
    EXPECT_EQ(llh[1], 0.0);
    EXPECT_NEAR(llh[2], 0.0, 1e-3);
}

TEST(CalibrationMath, ConstantsRefreshOnlyAfterMovingAThousandMetres)
{
    // A point on the ellipsoid at 48 N 11 E, moved straight east.
    const double lat = 48.0 * nav::PI / 180.0, lon = 11.0 * nav::PI / 180.0;
    // n0 is the ellipsoid's radius of curvature in the prime vertical. The z component of p0 is
    // scaled by one minus the squared eccentricity, which puts p0 at height zero.
    const double n0  = 6378137.0 / std::sqrt(1.0 - 0.00669437999014 * std::sin(lat) * std::sin(lat));
    const double p0[3] = {n0 * std::cos(lat) * std::cos(lon), n0 * std::cos(lat) * std::sin(lon),
                          n0 * 0.99330562000986 * std::sin(lat)};
    const double v[3]  = {1.0, 2.0, 0.0};
    // This unit vector is tangent to the ellipsoid at p0. After about 1 km along it the height has
    // risen by some 8 cm, so the cases test horizontal distance.
    const double east[3] = {-std::sin(lon), std::cos(lon), 0.0};
    struct Case
    {
        double move;
        bool   refresh;
    };
    for(const Case c : {Case{999.0, false}, Case{1000.5, true}})
    {
        // k starts zeroed in each case, so the first call must refresh and the second measures the
        // move from p0.
        ekf_estimate_const_t k{};
        EXPECT_TRUE(ekf_estimate_const_update_ecef_ground(k, 1e6, p0, v, 0.01, true, false));
        const double p1[3] = {p0[0] + c.move * east[0], p0[1] + c.move * east[1], p0[2]};
        EXPECT_EQ(ekf_estimate_const_update_ecef_ground(k, 1e6, p1, v, 0.01, true, false), c.refresh) << c.move;
        // Gravity points down with the normal-gravity magnitude; no earth rate with rotation off.
        const double* g = k.values + nav::K_GRAVITY;
        EXPECT_NEAR(std::sqrt(g[0] * g[0] + g[1] * g[1] + g[2] * g[2]), k.values[nav::K_GAMMA], 1e-12);
        EXPECT_EQ(k.values[nav::K_EARTH_RATE + 2], 0.0);
        // The earth's rotation rate times the 0.01 s step: 7.292115e-5 * 0.01 = 7.292115e-7. It is
        // filled in even though the rotation vector above is zero.
        EXPECT_NEAR(k.values[nav::K_WE_DT], 7.292115e-7, 1e-20);
    }
}

TEST(CalibrationMath, NormalisationAndRotations)
{
    // A rotation stays; a skewed one iterates back to a rotation.
    double rot[9];
    const double phi[3] = {0.3, -0.2, 1.1};
    matRot3d(rot, phi);
    double same[9];
    std::memcpy(same, rot, sizeof rot);
    EXPECT_TRUE(ekf_mat_normalize(same, false, true));
    for(int k = 0; k < 9; ++k)
        EXPECT_NEAR(same[k], rot[k], 1e-15);
    // The elements are scaled by 1.00, 1.01 and 1.02 in turn, with 0.003 added at odd indices. The
    // result must be orthonormal again, checked against its own transpose; it need not equal rot.
    double skew[9];
    for(int k = 0; k < 9; ++k)
        skew[k] = rot[k] * (1.0 + 0.01 * (k % 3)) + 0.003 * (k % 2);
    EXPECT_TRUE(ekf_mat_normalize(skew, false, true));
    double ct[9];
    matMulTrans3d(ct, skew, skew);
    for(int r = 0; r < 3; ++r)
        for(int c = 0; c < 3; ++c)
            EXPECT_NEAR(ct[3 * c + r], r == c ? 1.0 : 0.0, 1e-7);
    // A matrix that can never converge stops after the bounded steps, keeping the last matrix.
    double bad[9] = {std::nan(""), 0, 0, 0, 1, 0, 0, 0, 1};
    EXPECT_FALSE(ekf_mat_normalize(bad, false, true));

    // |phi|^2 at or below 2^-46 gives the identity; just above it does not.
    struct Case
    {
        double angle;
        bool   identity;
    };
    // The root of 2^-46 is exactly 2^-23, about 1.19e-7 rad, and squaring it gives the threshold
    // back without rounding, so the first row tests equality. The last row doubles the angle,
    // which is four times the threshold once squared.
    for(const Case c : {Case{std::sqrt(nav::EPS_SQ), true}, Case{0.0, true}, Case{2.0 * std::sqrt(nav::EPS_SQ), false}})
    {
        const double small[3] = {0.0, 0.0, c.angle};
        double       m[9];
        matRot3d(m, small);
        // For a turn about z, elements 1 and 3 hold plus and minus the sine in either storage
        // order, so they vanish for the identity.
        EXPECT_EQ(m[1] == 0.0 && m[3] == 0.0, c.identity) << c.angle;
    }
}

// An engine with no data source, for driving the filter and the
// initialisation steps directly.
class Bare : public AntLeverCal_Internal
{
public:
    explicit Bare(Settings* s) : AntLeverCal_Internal(s) {}
    bool stream_active() override { return false; }
    bool stream_buffer_init() override { return false; }
    bool stream_buffer_cal() override { return false; }
};

// A filter with every block, one receiver and a seeded minor-cycle ring.
struct FilterFixture
{
    // settings is declared before engine because members are constructed in that order and the
    // engine receives its address; on destruction the engine goes first.
    Settings settings{};
    Bare     engine{&settings};
    FilterFixture()
    {
        engine.gnss1_enabled                  = 1;
        engine.buffer.minor_buffer.count      = 1;
        engine.buffer.minor_buffer.times[0]   = {99.99, 100.0, 0.0};
        // Elements 6, 10 and 14 are the diagonal of the 3 by 3 matrix that begins at 6, and the
        // ones make it the identity. Elements 0 to 2 hold a position on the equator.
        engine.init_state[6] = engine.init_state[10] = engine.init_state[14] = 1.0;
        engine.init_state[0]                  = 6378137.0;
        EXPECT_TRUE(engine.filter_init());
    }
    double* state() { return engine.buffer.minor_samples[0].state.values; }
};

TEST(CalibrationFilter, BiasClampAndArmLimits)
{
    struct Case
    {
        const char* name;
        double      acc_bias;  // x component before the clamp
        double      arm1[3];
        double      arm2[3];
        double      acc_after;
        double      excess;
        double      arm_scale; // applied to both arms
        bool        inflated;
    };
    // Excess is the value before the clamp minus the value after it: 0.1 becomes 0.098 and leaves
    // 0.002. Arms 3 and -3 lie 6 m apart and are both scaled by 5/6 to 2.5 and -2.5, which brings
    // them to 5 m. The last row sits on the 10 m length limit, which still passes.
    const Case cases[] = {
        {"bias at the limit", 0.098, {1, 0, 0}, {-1, 0, 0}, 0.098, 0.0, 1.0, false},
        {"bias above", 0.1, {1, 0, 0}, {-1, 0, 0}, 0.098, 0.1 - 0.098, 1.0, false},
        {"bias below", -0.1, {1, 0, 0}, {-1, 0, 0}, -0.098, -0.1 + 0.098, 1.0, false},
        {"arms 6 m apart", 0.0, {3, 0, 0}, {-3, 0, 0}, 0.0, 0.0, 5.0 / 6.0, true},
        {"arm of exactly 10 m", 0.0, {10, 0, 0}, {6, 0, 0}, 0.0, 0.0, 1.0, false},
    };
    for(const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        FilterFixture f;
        double*       s = f.state();
        s[nav::S_BA]    = c.acc_bias;
        std::memcpy(s + nav::S_ARM1, c.arm1, sizeof c.arm1);
        std::memcpy(s + nav::S_ARM2, c.arm2, sizeof c.arm2);
        AntLeverCal_Internal& e = f.engine;
        const uint32_t n = e.P.rows;
        std::vector<double> before(e.P.data, e.P.data + n * n);
        std::copy(before.begin(), before.end(), e.P_post.data);
        // Index 0 is the minor sample that state() points into; the clamp and the scaling change
        // it in place, so s shows the result.
        e.filter_apply_correction(0);
        EXPECT_DOUBLE_EQ(s[nav::S_BA], c.acc_after);
        EXPECT_NEAR(e.excess.data[3 * e.state_block[AntLeverCal_Internal::BLK_ACC_BIAS]], c.excess, 1e-15);
        for(int k = 0; k < 3; ++k)
        {
            EXPECT_NEAR(s[nav::S_ARM1 + k], c.arm1[k] * c.arm_scale, 1e-12);
            EXPECT_NEAR(s[nav::S_ARM2 + k], c.arm2[k] * c.arm_scale, 1e-12);
        }
        // P grows by e e^T exactly when an arm was scaled.
        bool changed = false;
        for(uint32_t i = 0; i < n * n; ++i)
        {
            const double ei = e.excess.data[i / n], ej = e.excess.data[i % n];
            // A clamped bias leaves a non-zero excess as well, but that must not reach P: without
            // a scaled arm the expected growth is zero. The division and remainder turn the flat
            // index into row and column.
            const double expected = before[i] + (c.inflated ? ei * ej : 0.0);
            EXPECT_NEAR(e.P.data[i], expected, 1e-15);
            changed |= e.P.data[i] != before[i];
        }
        EXPECT_EQ(changed, c.inflated);
    }
}

TEST(CalibrationFilter, BlocksOutOfRangeAreRefused)
{
    FilterFixture f;
    AntLeverCal_Internal& e = f.engine;
    const double v[3] = {1, 2, 3}, m[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    double out[3];
    // There are seven blocks, so index 6 is the last one accepted and 7 the first refused. Row and
    // column are tried separately in the calls below.
    EXPECT_EQ(e.state_blocks, 7);
    EXPECT_TRUE(e.ekf_err_set_state_jacobian_mat3(6, 6, m));
    EXPECT_FALSE(e.ekf_err_set_state_jacobian_mat3(7, 0, m));
    EXPECT_FALSE(e.ekf_err_set_state_jacobian_mat3(0, 7, m));
    EXPECT_FALSE(e.ekf_err_get_state_vec(7, out));
    EXPECT_FALSE(e.ekf_err_set_state_vec(7, v));
    // One receiver: measurement blocks 0 and 1 only.
    EXPECT_TRUE(e.ekf_err_set_meas_obs_vec(1, v));
    EXPECT_FALSE(e.ekf_err_set_meas_obs_vec(2, v));
    // Process noise has its own block limit: 2 is already refused here, though state blocks run to
    // 6.
    EXPECT_FALSE(e.ekf_err_set_process_noise_covariance_diag3(2, 1.0));
}

TEST(CalibrationFilter, InnovationInverseIsSymmetricAndRefusesBadPivots)
{
    FilterFixture f;
    AntLeverCal_Internal& e = f.engine;
    const uint32_t m = e.S.rows;
    ASSERT_EQ(m, 6u);
    // A well-conditioned symmetric positive definite S.
    for(uint32_t i = 0; i < m; ++i)
        for(uint32_t j = 0; j < m; ++j)
            e.S.at(i, j) = (i == j ? 4.0 + i : 0.0) + 1.0 / (1.0 + i + j);
    // The diagonal outweighs the rest of its row, which makes S positive definite: row 0 has 5.0
    // against off-diagonal terms that sum to 1.45. S must also survive the call unchanged, since
    // the product below reuses it.
    ASSERT_TRUE(e.ekf_invert_innovation());
    for(uint32_t i = 0; i < m; ++i)
        for(uint32_t j = 0; j < m; ++j)
        {
            EXPECT_EQ(e.S_inv.at(i, j), e.S_inv.at(j, i));
            double sum = 0.0;
            for(uint32_t k = 0; k < m; ++k)
                sum += e.S.at(i, k) * e.S_inv.at(k, j);
            EXPECT_NEAR(sum, i == j ? 1.0 : 0.0, 1e-12);
        }
    // A zero, negative or non-finite pivot is refused.
    for(double bad : {0.0, -1.0, std::nan("")})
    {
        e.S.at(3, 3) = bad;
        e.S.at(3, 0) = e.S.at(0, 3) = 0.0;
        EXPECT_FALSE(e.ekf_invert_innovation()) << bad;
    }
}

TEST(CalibrationFilter, EpochWindowAndRefusedUpdateKeepsThePropagation)
{
    FilterFixture f;
    AntLeverCal_Internal& e = f.engine;
    AntCalBuffer&         b = e.buffer;
    // Minor cycles 100.00 .. 100.50, GNSS epochs at t_last and at t_end.
    for(int k = 1; k <= 50; ++k)
    {
        // The fixture already holds one cycle ending at 100.0, so k = 1 fills slot 1 with 100.00
        // to 100.01 and k = 50 fills slot 50 with 100.49 to 100.50. Slot 50 is the index handed to
        // filter_major below.
        const uint64_t s = b.minor_buffer.count++;
        b.minor_buffer.times[s] = {100.0 + 0.01 * (k - 1), 100.0 + 0.01 * k, 0.0};
        b.minor_samples[s]      = b.minor_samples[0];
    }
    AntCalStatAdd(b.cal_dt_stat, 0.01);
    e.processed_time    = 100.0;
    e.major_sample_time = 100.5;
    struct Case
    {
        double epoch;
        bool   accepted;
    };
    // The window leaves out its start and includes its end, so an epoch on the border of two
    // intervals is used in the earlier one and not again in the later.
    for(const Case c : {Case{100.0, false}, Case{100.5, true}})
    {
        b.gnss1_buffer.count    = 1;
        b.gnss1_buffer.times[0] = {c.epoch, c.epoch, 0.0};
        b.gnss1_samples[0]      = {};
        b.gnss1_samples[0].ecef_position[0] = 6378137.0 + 1.0;
        b.gnss1_samples[0].ecef_position_accuracy = b.gnss1_samples[0].ecef_velocity_accuracy = 0.02;
        const double p00 = e.P.at(0, 0);
        const bool   ok  = e.filter_major(50, 0, 0);
        EXPECT_EQ(ok, c.accepted) << c.epoch;
        // Either way the interval's propagation is held (position grows with the velocity term).
        EXPECT_GT(e.P_prior.at(0, 0), p00);
        if(!ok)
        {
            // After a refusal P has to equal the propagated covariance; keeping the old P would
            // lose the uncertainty that built up over the interval.
            EXPECT_EQ(e.P.at(0, 0), e.P_prior.at(0, 0));
        }
        for(uint32_t i = 0; i < e.x.rows; ++i)
            EXPECT_TRUE(std::isfinite(e.x.data[i]));
    }
}

TEST(CalibrationFilter, TurnBalanceGuidance)
{
    struct Case
    {
        double right, left;
        bool   balance;
        float  quality;
    };
    // The sums carry signs: 10 and -10 cancel and count as balanced. The limit of pi/2 is
    // included, and 0.999 of it stays silent. The expected quality is the limit over the
    // imbalance, so pi gives 0.5.
    for(const Case c : {Case{1.5707963267948966, 0.0, true, 1.0f}, Case{1.5707963267948966 * 0.999, 0.0, false, 1.0f},
                        Case{3.141592653589793, 0.0, true, 0.5f}, Case{10.0, -10.0, false, 1.0f}})
    {
        FilterFixture f;
        AntLeverCal_Internal& e = f.engine;
        e.feedback_turn_count = e.feedback_turn_rate = 0; // the balance test alone
        e.turn_sum_right      = c.right;
        e.turn_sum_left       = c.left;
        e.guidance_text.clear();
        bool unused = false;
        e.filter_feedback(0, false, unused);
        EXPECT_EQ(e.guidance_text == "Try to balance left and right turns.", c.balance) << c.right;
        EXPECT_FLOAT_EQ(e.cal_quality_target, c.quality);
    }
}

TEST(CalibrationInit, AttitudeHeadingAndLocationSteps)
{
    using Mode = Settings::InitMode;
    Settings s{};
    Bare     e(&s);
    // Levelling: a mean of (0, 0, -1) g with no spread.
    for(int k = 0; k < 3; ++k)
        for(int n = 0; n < 10; ++n)
            AntCalStatAdd(e.buffer.imu_accel_stat[k], k == 2 ? -1.0 : 0.0);
    double pitch = 9, roll = 9, ps = 0, rs = 0;
    EXPECT_TRUE(e.filter_init_attitude_pitch_roll(pitch, roll, ps, rs, 0.0));
    EXPECT_NEAR(roll, 0.0, 1e-12);
    EXPECT_NEAR(pitch, 0.0, 1e-12);
    EXPECT_EQ(ps, 2.0);

    struct Heading
    {
        double      speed, sigma, north, east;
        bool        found;
        double      heading;
        float       quality;
        const char* guidance;
    };
    // The first row is refused for its speed, the third for its velocity sigma, although both
    // point due north. The second goes due east with north 0 and east 5, hence 90 degrees.
    const Heading headings[] = {
        {1.5, 0.2, 1.5, 0.0, false, 0.0, 0.75f, "Drive a little faster."},
        {5.0, 0.1, 0.0, 5.0, true, 90.0, 1.0f, ""},
        {5.0, 1.0, 5.0, 0.0, false, 0.0, 0.5f, "Drive in a straight line."},
    };
    for(const Heading& h : headings)
    {
        e.guidance_text.clear();
        double heading = 0.0, sigma = 0.0;
        EXPECT_EQ(e.filter_init_attitude_heading(heading, sigma, h.speed, h.sigma, h.north, h.east), h.found);
        if(h.found)
        {
            EXPECT_DOUBLE_EQ(heading, h.heading);
        }
        EXPECT_FLOAT_EQ(e.init_quality_target, h.quality);
        EXPECT_EQ(e.guidance_text, h.guidance);
    }

    // A full given attitude completes in one call, with sigmas raised to 2 degrees.
    double att[3] = {}, sig[3] = {}, given[3] = {1.0, -2.0, 45.0}, given_sigma[3] = {0.5, 0.5, 0.5};
    bool   heading_found = false, level_found = false;
    EXPECT_TRUE(e.filter_init_attitude(att, sig, heading_found, level_found, uint8_t(Mode::USER_ATTITUDE), given,
                                       given_sigma, true));
    EXPECT_EQ(att[2], 45.0);
    EXPECT_EQ(sig[0], 2.0);

    // The device-filter mode waits for a first record instead of reading the zeroed slot.
    heading_found = level_found = false;
    EXPECT_FALSE(e.filter_init_attitude(att, sig, heading_found, level_found, uint8_t(Mode::DEVICE_FILTER), given,
                                        given_sigma, false));
    EXPECT_FALSE(heading_found || level_found);

    // Location: position sigma 5 m, velocity sigma 0.25 m/s -> quality 0.5.
    e.buffer.minor_buffer.count    = 2;
    e.buffer.minor_buffer.times[0] = {99.99, 99.99, 0};
    e.buffer.minor_buffer.times[1] = {99.99, 100.0, 0};
    AntCalSampleGNSS gnss{};
    gnss.ecef_position[0]        = 6378137.0;
    gnss.ecef_position_accuracy  = 5.0;
    gnss.ecef_velocity_accuracy  = 0.25;
    const AntCalSampleTime time  = {99.5, 100.0, 0};
    const double cm[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1}, zero[3] = {0, 0, 0};
    double pos[3], vel[3], pos_sigma = 0, vel_sigma = 0;
    e.guidance_text.clear();
    EXPECT_FALSE(e.filter_init_location_corr(pos, vel, pos_sigma, vel_sigma, gnss, time, cm, zero, zero, zero, zero));
    EXPECT_EQ(e.guidance_text, "Waiting for higher positioning certainty.");
    EXPECT_FLOAT_EQ(e.init_quality_target, 0.5f);
}

} // namespace
