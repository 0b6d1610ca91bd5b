// The error-state filter of the calibration engine: strapdown propagation of
// the nominal state per minor cycle, covariance propagation and the antenna
// position and velocity update per major cycle, correction feedback with the
// bias and lever-arm limits, and the driving guidance.
#include <algorithm>
#include <cmath>
#include <cstring>

#include <mutex>

#include "antcal/ant_lever_cal_internal.h"
#include "antcal/ant_lever_cal_shared.h"

namespace AntCal {

using namespace nav;

namespace {

// out = A * B (or with a transposed operand); out may not alias an input.
void mul(const ekf_mat_t& out, const ekf_mat_t& a, bool ta, const ekf_mat_t& b, bool tb)
{
    // Sizes are taken after the optional transposition: n rows and m columns in the result, k the
    // summed dimension. k is read from a alone, so the caller must pass operands whose inner sizes
    // agree. With a 6x15 and tb set on a 15x15 b, the result is 6x15.
    const uint32_t n = ta ? a.cols : a.rows, k = ta ? a.rows : a.cols, m = tb ? b.rows : b.cols;
    for(uint32_t i = 0; i < n; ++i)
        for(uint32_t j = 0; j < m; ++j)
        {
            double sum = 0.0;
            for(uint32_t q = 0; q < k; ++q)
                sum += (ta ? a.at(q, i) : a.at(i, q)) * (tb ? b.at(j, q) : b.at(q, j));
            out.at(i, j) = sum;
        }
}

// The amount copied follows the shape of in, so out needs storage for at least that many doubles,
// laid out contiguously in the same order.
void copy(const ekf_mat_t& out, const ekf_mat_t& in)
{
    std::memcpy(out.data, in.data, sizeof(double) * in.rows * in.cols);
}

// Scans the elements as one flat run and stops at the first NaN or infinity. A matrix with no
// elements counts as finite.
bool finite(const ekf_mat_t& m)
{
    for(uint32_t i = 0; i < m.rows * m.cols; ++i)
        if(!std::isfinite(m.data[i]))
            return false;
    return true;
}

// Writes a 3x3 (column layout) into m at block (rb, cb).
void put3(const ekf_mat_t& m, uint8_t rb, uint8_t cb, const double* v)
{
    // v is column-major, so v[3] is row 0, column 1. Block indices count in threes: rb = 1, cb = 2
    // puts that element at (3, 7).
    for(int r = 0; r < 3; ++r)
        for(int c = 0; c < 3; ++c)
            m.at(3u * rb + r, 3u * cb + c) = v[3 * c + r];
}

// Builds d times the identity. Indices 0, 4 and 8 are the diagonal in row and column layout alike.
void id3(double* m, double d)
{
    std::memset(m, 0, 9 * sizeof(double));
    m[0] = m[4] = m[8] = d;
}

// Squared length; callers take the root themselves, after testing for a near-zero vector where
// they divide by it.
double norm2(const double* v)
{
    return v[0] * v[0] + v[1] * v[1] + v[2] * v[2];
}

} // namespace

//============================================================================
// Accessors
//============================================================================

namespace {

// Bounds-checked gate for the Jacobian setters. A block index at or above its count means that the
// block is not part of the current configuration: nothing is written and the result is false, so
// callers can issue each write without first asking what is being estimated.
bool block2(const ekf_mat_t& m, uint8_t rb, uint8_t rows, uint8_t cb, uint8_t cols, const double* v)
{
    if(rb >= rows || cb >= cols || !m.data)
        return false;
    put3(m, rb, cb, v);
    return true;
}

// Vectors are single-column matrices, so block b starts at element 3 * b; b = 2 fills elements 6
// to 8.
bool vecSet(const ekf_mat_t& m, uint8_t b, uint8_t count, const double* v)
{
    if(b >= count || !m.data)
        return false;
    std::memcpy(m.data + 3u * b, v, 3 * sizeof(double));
    return true;
}

bool vecGet(const ekf_mat_t& m, uint8_t b, uint8_t count, double* v)
{
    if(b >= count || !m.data)
        return false;
    std::memcpy(v, m.data + 3u * b, 3 * sizeof(double));
    return true;
}

// Writes the three diagonal elements only. Off-diagonal terms of the block keep their values, so a
// full reset needs the matrix cleared beforehand.
bool diagSet(const ekf_mat_t& m, uint8_t b, uint8_t count, const double* v)
{
    if(b >= count || !m.data)
        return false;
    for(int i = 0; i < 3; ++i)
        m.at(3u * b + i, 3u * b + i) = v[i];
    return true;
}

// Returns standard deviations, the roots of the three diagonal variances; the diagonal must not be
// negative or the result is NaN.
bool diagSigma(const ekf_mat_t& m, uint8_t b, uint8_t count, double* v)
{
    if(b >= count || !m.data)
        return false;
    for(int i = 0; i < 3; ++i)
        v[i] = std::sqrt(m.at(3u * b + i, 3u * b + i));
    return true;
}

} // namespace

// Generates the identity, scaled-identity and full 3x3 setters for one Jacobian. The row and
// column counts given here become the bounds that block2 tests, so they must match the dimensions
// of mat.
#define TL_JAC_SET(prefix, mat, rows, cols)                                                                      \
    bool AntLeverCal_Internal::prefix##_id3(uint8_t r, uint8_t c) const                                         \
    {                                                                                                            \
        double m[9];                                                                                             \
        id3(m, 1.0);                                                                                             \
        return block2(mat, r, rows, c, cols, m);                                                                 \
    }                                                                                                            \
    bool AntLeverCal_Internal::prefix##_diag3(uint8_t r, uint8_t c, double v) const                            \
    {                                                                                                            \
        double m[9];                                                                                             \
        id3(m, v);                                                                                               \
        return block2(mat, r, rows, c, cols, m);                                                                 \
    }                                                                                                            \
    bool AntLeverCal_Internal::prefix##_mat3(uint8_t r, uint8_t c, const double* m) const                      \
    {                                                                                                            \
        return block2(mat, r, rows, c, cols, m);                                                                 \
    }

// F maps state to state, G noise to state and H state to measurement, which is why each line pairs
// different block counts.
TL_JAC_SET(ekf_err_set_state_jacobian, F, state_blocks, state_blocks)
TL_JAC_SET(ekf_err_set_process_noise_jacobian, G, state_blocks, noise_blocks)
TL_JAC_SET(ekf_err_set_measurement_jacobian, H, meas_blocks, state_blocks)
#undef TL_JAC_SET

bool AntLeverCal_Internal::ekf_err_set_state_jacobian_cross3(uint8_t r, uint8_t c, const double* w) const
{
    // The block is the cross-product matrix of w, so that multiplying it by an error vector d
    // gives w x d.
    double m[9];
    matCross3d(m, w);
    return block2(F, r, state_blocks, c, state_blocks, m);
}

// Identity plus cross matrix is the first-order form of a small rotation, used for errors that
// persist across the interval while the frame turns under them.
bool AntLeverCal_Internal::ekf_err_set_state_jacobian_crossPlusId3(uint8_t r, uint8_t c, const double* w) const
{
    double m[9];
    matCross3d(m, w);
    m[0] += 1.0, m[4] += 1.0, m[8] += 1.0;
    return block2(F, r, state_blocks, c, state_blocks, m);
}

bool AntLeverCal_Internal::ekf_err_set_measurement_jacobian_cross3(uint8_t r, uint8_t c, const double* w) const
{
    double m[9];
    matCross3d(m, w);
    return block2(H, r, meas_blocks, c, state_blocks, m);
}

bool AntLeverCal_Internal::ekf_err_set_measurement_jacobian_crossPlusId3(uint8_t r, uint8_t c,
                                                                         const double* w) const
{
    double m[9];
    matCross3d(m, w);
    m[0] += 1.0, m[4] += 1.0, m[8] += 1.0;
    return block2(H, r, meas_blocks, c, state_blocks, m);
}

// Takes a standard deviation and stores its square: 0.1 becomes a variance of 0.01 on all three
// axes. Correlations already in P are left alone.
bool AntLeverCal_Internal::ekf_err_set_state_covariance_diag3_sigma(uint8_t b, double s) const
{
    const double v[3] = {s * s, s * s, s * s};
    return diagSet(P, b, state_blocks, v);
}

bool AntLeverCal_Internal::ekf_err_set_state_covariance_diag3_sigma3(uint8_t b, const double* s) const
{
    const double v[3] = {s[0] * s[0], s[1] * s[1], s[2] * s[2]};
    return diagSet(P, b, state_blocks, v);
}

bool AntLeverCal_Internal::ekf_err_set_process_noise_covariance_diag(uint8_t b, const double* v) const
{
    return diagSet(Q, b, noise_blocks, v);
}

// Stores v unsquared, unlike the _sigma variant below, which squares its argument before calling
// this.
bool AntLeverCal_Internal::ekf_err_set_process_noise_covariance_diag3(uint8_t b, double v) const
{
    const double d[3] = {v, v, v};
    return diagSet(Q, b, noise_blocks, d);
}

bool AntLeverCal_Internal::ekf_err_set_process_noise_covariance_diag3_sigma(uint8_t b, double s) const
{
    return ekf_err_set_process_noise_covariance_diag3(b, s * s);
}

bool AntLeverCal_Internal::ekf_err_set_observation_noise_covariance_diag3_sigma(uint8_t b, double s) const
{
    const double d[3] = {s * s, s * s, s * s};
    return diagSet(R, b, meas_blocks, d);
}

// The getter reads x, the result of the update, while the setter below writes x_prior, which
// filter_major adds to the gain times the residual. A value set is therefore not what the getter
// returns until an update has run.
bool AntLeverCal_Internal::ekf_err_get_state_vec(uint8_t b, double* v) const { return vecGet(x, b, state_blocks, v); }
bool AntLeverCal_Internal::ekf_err_set_state_vec(uint8_t b, const double* v) const
{
    return vecSet(x_prior, b, state_blocks, v);
}
bool AntLeverCal_Internal::ekf_err_get_meas_obs_vec(uint8_t b, double* v) const { return vecGet(z, b, meas_blocks, v); }
bool AntLeverCal_Internal::ekf_err_set_meas_obs_vec(uint8_t b, const double* v) const
{
    return vecSet(z, b, meas_blocks, v);
}
bool AntLeverCal_Internal::ekf_err_get_meas_model_vec(uint8_t b, double* v) const
{
    return vecGet(h, b, meas_blocks, v);
}
bool AntLeverCal_Internal::ekf_err_set_meas_model_vec(uint8_t b, const double* v) const
{
    return vecSet(h, b, meas_blocks, v);
}
bool AntLeverCal_Internal::ekf_err_get_residual_vec(uint8_t b, double* v) const { return vecGet(r, b, meas_blocks, v); }
bool AntLeverCal_Internal::ekf_err_get_state_covariance_diag3_sigma3(uint8_t b, double* v) const
{
    return diagSigma(P, b, state_blocks, v);
}
bool AntLeverCal_Internal::ekf_err_get_meas_covariance_diag3_sigma3(uint8_t b, double* v) const
{
    return diagSigma(S, b, meas_blocks, v);
}
bool AntLeverCal_Internal::ekf_err_get_obs_noise_covariance_diag3_sigma3(uint8_t b, double* v) const
{
    return diagSigma(R, b, meas_blocks, v);
}

bool AntLeverCal_Internal::ekf_err_get_state_covariance_mat3(uint8_t b1, uint8_t b2, double* m) const
{
    // Testing the larger index covers both blocks at once. The result is column-major, like the
    // 3x3 inputs of the setters.
    if(std::max(b1, b2) >= state_blocks || !P.data)
        return false;
    for(int r0 = 0; r0 < 3; ++r0)
        for(int c0 = 0; c0 < 3; ++c0)
            m[3 * c0 + r0] = ekf_err_get_state_covariance_elem(uint8_t(3 * b1 + r0), uint8_t(3 * b2 + c0));
    return true;
}

// Averages the two mirrored elements because the covariance update does not force symmetry, and
// rounding can make them differ slightly. The indices are not checked here.
double AntLeverCal_Internal::ekf_err_get_state_covariance_elem(uint8_t i, uint8_t j) const
{
    return (P.at(i, j) + P.at(j, i)) / 2.0;
}

double AntLeverCal_Internal::ekf_err_get_state_covariance_elem_sigma(uint8_t i) const
{
    return std::sqrt(P.at(i, i));
}

double AntLeverCal_Internal::ekf_err_get_meas_covariance_elem_sigma(uint8_t i) const
{
    return std::sqrt(S.at(i, i));
}

double AntLeverCal_Internal::ekf_err_get_obs_noise_covariance_elem_sigma(uint8_t i) const
{
    return std::sqrt(R.at(i, i));
}

void AntLeverCal_Internal::ekf_err_zero_state() const
{
    // x may have no storage yet, in which case there is nothing to clear. It is a single column,
    // so rows is its full length.
    if(x.data)
        std::fill(x.data, x.data + x.rows, 0.0);
}

//============================================================================
// Minor cycle
//============================================================================

bool AntLeverCal_Internal::filter_minor(uint64_t i)
{
    // Advances the record's own state by one cycle, in place. The state must already hold the
    // previous cycle's result and the interval must be filled in, which filter_step does just
    // before the call.
    AntCalSampleMinorCycle& rec = buffer.minor_samples[i];
    const AntCalSampleTime& t   = buffer.minor_buffer.times[i];
    const double            dt  = t.time_end - t.time_begin;
    double*                 s   = rec.state.values;
    const double*           v   = rec.interval.values;
    const double*           g   = estimate_const.values + K_GRAVITY;
    const double*           om  = estimate_const.values + K_EARTH_RATE;
    // Rotation vector of the earth over the cycle, negated; it serves both the Coriolis term and
    // the attitude step.
    const double            a[3] = {-dt * om[0], -dt * om[1], -dt * om[2]};
    double                  av[3];
    cross3d(av, a, s + S_VEL);
    double dv[3];
    // The velocity change is the integrated specific force already in the navigation frame, plus
    // Coriolis, plus gravity. Since a is -dt times the earth rate, 2 * av equals -2 * dt * (om x
    // velocity).
    for(int k = 0; k < 3; ++k)
        dv[k] = v[I_CDV + k] + 2.0 * av[k] + g[k] * dt;
    for(int k = 0; k < 3; ++k)
    {
        // Position has to move before velocity, as it needs the velocity from the start of the
        // cycle plus half the change. With velocity 10, dv 0.2 and dt 0.01 it advances by 0.01 *
        // 10.1 = 0.101.
        s[S_POS + k] += dt * (s[S_VEL + k] + 0.5 * dv[k]);
        s[S_VEL + k] += dv[k];
    }
    // Second-order attitude increment.
    double th[9], ax[9], c_th[9], ax_c[9], d1[9], ipth[9], ipax[9], t1[9], t2[9];
    // d1 is the first-order change: body rotation applied on the right of the attitude matrix and
    // earth rotation on the left. Averaging d1 * (I + th) with (I + ax) * d1 then adds 0.5 * C *
    // th^2 + ax * C * th + 0.5 * ax^2 * C, the second-order terms of rotating on both sides.
    matCross3d(th, v + I_DTH);
    matCross3d(ax, a);
    matMul3d(c_th, s + S_C, th);
    matMul3d(ax_c, ax, s + S_C);
    matAdd3d(d1, c_th, ax_c);
    std::memcpy(ipth, th, sizeof th);
    std::memcpy(ipax, ax, sizeof ax);
    ipth[0] += 1.0, ipth[4] += 1.0, ipth[8] += 1.0;
    ipax[0] += 1.0, ipax[4] += 1.0, ipax[8] += 1.0;
    matMul3d(t1, d1, ipth);
    matMul3d(t2, ipax, d1);
    for(int k = 0; k < 9; ++k)
        s[S_C + k] += 0.5 * (t1[k] + t2[k]);
    // The truncated series leaves the matrix slightly off orthonormal, and the deviation would
    // build up from cycle to cycle without this step.
    ekf_mat_normalize(s + S_C, true, false);
    // Tells whether the chosen major target has reached the due time. It says nothing about this
    // cycle's own time, so filter_step also compares that before running the major cycle.
    return major_sample_time >= next_major_time;
}

//============================================================================
// Major cycle
//============================================================================

bool AntLeverCal_Internal::filter_update_state_jac(uint64_t i)
{
    // Fills F, G and Q for the whole stretch since the last major cycle, not for one minor cycle:
    // tau runs from processed_time, and the body integrals in the record were restarted at that
    // same moment.
    const AntCalSampleMinorCycle& rec = buffer.minor_samples[i];
    const double   tau = buffer.minor_buffer.times[i].time_end - processed_time;
    const double*  b   = rec.integral.body.values;
    const double*  om  = estimate_const.values + K_EARTH_RATE;
    const uint8_t* sb  = state_block;
    // Results are combined with OR, so blocks that are not estimated may fail; only when no block
    // at all was accepted does the function report false.
    bool           ok  = false;
    double         w[3], m[9];
    ok |= ekf_err_set_state_jacobian_id3(sb[BLK_POS], sb[BLK_POS]);
    ok |= ekf_err_set_state_jacobian_diag3(sb[BLK_POS], sb[BLK_VEL], tau);
    for(int k = 0; k < 3; ++k)
        w[k] = -2.0 * tau * om[k];
    ok |= ekf_err_set_state_jacobian_crossPlusId3(sb[BLK_VEL], sb[BLK_VEL], w);
    // The attitude error is a small rotation d applied on the left of the attitude matrix, which
    // changes the integrated force f by d x f, that is by -f x d. Hence the minus sign;
    // filter_apply_correction must use the same convention.
    for(int k = 0; k < 3; ++k)
        w[k] = -b[B_CDV + k];
    ok |= ekf_err_set_state_jacobian_cross3(sb[BLK_VEL], sb[BLK_ATT], w);
    // The integrated attitude matrix carries bias errors into the navigation frame. It is negative
    // because a larger bias means less measured force or rate, and the same m serves the
    // accelerometer row and the gyro row.
    for(int k = 0; k < 9; ++k)
        m[k] = -b[B_CDT + k];
    ok |= ekf_err_set_state_jacobian_mat3(sb[BLK_VEL], sb[BLK_ACC_BIAS], m);
    for(int k = 0; k < 3; ++k)
        w[k] = -tau * om[k];
    ok |= ekf_err_set_state_jacobian_crossPlusId3(sb[BLK_ATT], sb[BLK_ATT], w);
    ok |= ekf_err_set_state_jacobian_mat3(sb[BLK_ATT], sb[BLK_GYR_BIAS], m);
    // Biases and lever arms are modelled as constants: identity on the diagonal and no process
    // noise input, so propagation alone never widens their own variances.
    for(int blk : {BLK_ACC_BIAS, BLK_GYR_BIAS, BLK_ARM1, BLK_ARM2})
        ok |= ekf_err_set_state_jacobian_id3(sb[blk], sb[blk]);
    ok |= ekf_err_set_process_noise_jacobian_mat3(sb[BLK_VEL], noise_block[0], b + B_CDT);
    ok |= ekf_err_set_process_noise_jacobian_mat3(sb[BLK_ATT], noise_block[1], b + B_CDT);
    // The mean covers the minor cycles since the last major one, so filter_step has to add the
    // current cycle before calling filter_major. The densities enter unsquared, scaled by its
    // reciprocal: a mean of 0.01 gives a factor of 100. A mean of zero gives zero noise instead of
    // a division by zero.
    const double mean = buffer.cal_dt_stat.mean;
    const double f    = mean > 0.0 ? 1.0 / mean : 0.0;
    ekf_err_set_process_noise_covariance_diag3(noise_block[0], accel_noise_density * f);
    ekf_err_set_process_noise_covariance_diag3(noise_block[1], gyro_noise_density * f);
    return ok;
}

bool AntLeverCal_Internal::filter_update_meas_jac_arm(
    uint8_t arm_block, uint8_t pos_meas, uint8_t vel_meas, uint8_t pos_noise, uint8_t vel_noise,
    const AntCalSampleTime& time_g, const AntCalSampleMinorCycle::AntCalIntegral::Body& body_g,
    const AntCalSampleMinorCycle::AntCalIntegral::Arm&, const ekf_err_ins_meas_t& ins_g,
    const AntCalSampleTime& time_a, const AntCalSampleMinorCycle::AntCalIntegral::Body& body_a,
    const AntCalSampleMinorCycle::AntCalIntegral::Arm&, const ekf_err_ins_meas_t& ins_a,
    const AntCalSampleGNSS& gnss, const double* g, const double* om, const double* lever)
{
    // Predicts the antenna's position and velocity at the receiver epoch (suffix g) from the
    // filter state at the reference cycle (suffix a), and fills the matching rows of H, z, h and
    // R. An epoch before the reference gives a negative dtg, for example -0.02 when it lies 20 ms
    // earlier.
    const uint8_t* sb  = state_block;
    const double   dtg = time_g.time_end - time_a.time_end;
    const double*  bg  = body_g.values;
    const double*  ba  = body_a.values;
    double dTh[3], dV[3], dP[3], dA[9];
    // Both integrals run from the same restart, so their difference covers just the stretch
    // between reference and epoch. Its sign follows dtg, which lets the same formulas step
    // backwards in time.
    for(int k = 0; k < 3; ++k)
    {
        dTh[k] = bg[B_DTH + k] - ba[B_DTH + k];
        dV[k]  = bg[B_CDV + k] - ba[B_CDV + k];
        dP[k]  = bg[B_VDT + k] - ba[B_VDT + k];
    }
    for(int k = 0; k < 9; ++k)
        dA[k] = -(bg[B_CDT + k] - ba[B_CDT + k]);
    // As with the state Jacobian, a block outside the configuration is refused without a write,
    // and one accepted block is enough.
    bool jac = false;
    jac |= ekf_err_set_measurement_jacobian_id3(pos_meas, sb[BLK_POS]);
    jac |= ekf_err_set_measurement_jacobian_diag3(pos_meas, sb[BLK_VEL], dtg);
    double w[3] = {-2.0 * dtg * om[0], -2.0 * dtg * om[1], -2.0 * dtg * om[2]};
    jac |= ekf_err_set_measurement_jacobian_crossPlusId3(vel_meas, sb[BLK_VEL], w);
    jac |= ekf_err_set_measurement_jacobian_mat3(vel_meas, sb[BLK_ACC_BIAS], dA);

    // cg is the attitude at the epoch: the reference attitude turned by the earth's rotation on
    // the left and by the body's rotation between the two times on the right.
    double ro[9], rt[9], tmp[9], cg[9];
    const double phi[3] = {-dtg * om[0], -dtg * om[1], -dtg * om[2]};
    matRot3d(ro, phi);
    matRot3d(rt, dTh);
    matMul3d(tmp, ro, ins_a.att);
    matMul3d(cg, tmp, rt);
    const double* a = lever;
    double        ca[3], wa[3], cwa[3], wv[3];
    // The lever arm, fixed in the body, adds cg * a to the position and cg * (rate x a) to the
    // velocity. The second term is what makes the arm visible in velocity while the vehicle turns.
    matMulV3d(ca, cg, a);
    cross3d(wa, ins_g.rate, a);
    matMulV3d(cwa, cg, wa);
    cross3d(wv, om, ins_a.vel);
    double hp[3], hv[3];
    for(int k = 0; k < 3; ++k)
    {
        // Position uses the integrated velocity directly, while velocity is rebuilt from the
        // reference with gravity, Coriolis and the force integral over dtg.
        hp[k] = ins_a.pos[k] + dP[k] + ca[k];
        hv[k] = ins_a.vel[k] + g[k] * dtg - 2.0 * dtg * wv[k] + dV[k] + cwa[k];
    }
    // Turning the attitude by d moves the antenna offset by d x ca = -ca x d, so the cross matrix
    // is built from the negated vector.
    double v3[3] = {-ca[0], -ca[1], -ca[2]};
    jac |= ekf_err_set_measurement_jacobian_cross3(pos_meas, sb[BLK_ATT], v3);
    jac |= ekf_err_set_measurement_jacobian_mat3(pos_meas, arm_block, cg);
    // The force integral and the lever-arm velocity both rotate with the attitude error, so both
    // belong in this term; the reference velocity is a state of its own and does not.
    for(int k = 0; k < 3; ++k)
        v3[k] = -(dV[k] + cwa[k]);
    jac |= ekf_err_set_measurement_jacobian_cross3(vel_meas, sb[BLK_ATT], v3);
    double axm[9], m[9], wx[9];
    matCross3d(axm, a);
    // The true rate is the measured one minus the bias, and -(bias x a) equals a x bias, so the
    // gyro bias enters with a plus sign through the cross matrix of the arm.
    matMul3d(m, cg, axm);
    jac |= ekf_err_set_measurement_jacobian_mat3(vel_meas, sb[BLK_GYR_BIAS], m);
    matCross3d(wx, ins_g.rate);
    // Velocity depends on the arm through rate x a, which is linear in a. With no rotation this
    // block is zero and only position informs the arm.
    matMul3d(m, cg, wx);
    jac |= ekf_err_set_measurement_jacobian_mat3(vel_meas, arm_block, m);

    bool vec = false;
    vec |= ekf_err_set_meas_obs_vec(pos_meas, gnss.ecef_position) && ekf_err_set_meas_model_vec(pos_meas, hp);
    vec |= ekf_err_set_meas_obs_vec(vel_meas, gnss.ecef_velocity) && ekf_err_set_meas_model_vec(vel_meas, hv);
    bool noise = false;
    noise |= ekf_err_set_observation_noise_covariance_diag3_sigma(pos_noise, gnss.ecef_position_accuracy);
    noise |= ekf_err_set_observation_noise_covariance_diag3_sigma(vel_noise, gnss.ecef_velocity_accuracy);
    return vec && jac && noise;
}

namespace {

// Takes a copy of the values rather than pointers into the record, so the caller can replace the
// rate without touching the ring.
void snapshot(ekf_err_ins_meas_t& s, const AntCalSampleMinorCycle& rec)
{
    std::memcpy(s.rate, rec.interval.values + I_RATE, sizeof s.rate);
    std::memcpy(s.pos, rec.state.values + S_POS, sizeof s.pos);
    std::memcpy(s.vel, rec.state.values + S_VEL, sizeof s.vel);
    std::memcpy(s.att, rec.state.values + S_C, sizeof s.att);
}

// The body rate at the located time. A cycle's rate is its mean over the
// interval, which belongs to the interval's middle: taken as the rate at
// its end it lags by half a cycle, and the antenna's lever-arm velocity with
// it (a vertical arm off by about 1 % of the forward arm in a drive whose
// turn rate changes). Between the middles of two cycles the rate is
// interpolated; beyond the newest cycle's middle its mean stays.
void rate_at(double* rate, const AntCalSampleMinorCycle* records, const AntCalSampleTimeBuffer& ring,
             const AntCalSampleTimeBufferInterpolateInfo& info)
{
    // age counts how many cycles the slot lies behind the newest one, across the wrap: newest 2,
    // slot 9 and capacity 10 give (2 + 10 - 9) % 10 = 3.
    const uint64_t valid = std::min(ring.count, ring.capacity);
    const uint64_t age   = (AntCalSampleTimeBufferNewest(ring) + ring.capacity - info.slot) % ring.capacity;
    const double*  here  = records[info.slot].interval.values + I_RATE;
    const double*  other = nullptr;
    double         f     = 0.0;
    // In the second half of a cycle the next cycle is the neighbour, and it exists only when the
    // slot is not the newest. A fraction of 0.75 mixes in 0.25 of the next cycle's rate.
    if(info.fraction >= 0.5 && age > 0)
    {
        other = records[(info.slot + 1) % ring.capacity].interval.values + I_RATE;
        f     = info.fraction - 0.5;
    }
    else if(info.fraction < 0.5 && age + 2 < valid)
    {
        other = records[(info.slot + ring.capacity - 1) % ring.capacity].interval.values + I_RATE;
        f     = 0.5 - info.fraction;
    }
    for(int c = 0; c < 3; ++c)
        rate[c] = other ? here[c] + f * (other[c] - here[c]) : here[c];
}

} // namespace

bool AntLeverCal_Internal::filter_update_meas_jac(uint64_t i, uint64_t k1, uint64_t k2)
{
    const AntCalSampleTimeBuffer& ring   = buffer.minor_buffer;
    const double                  t_end  = major_sample_time;
    const double                  t_last = processed_time;
    // The larger of the two spans back to the last major cycle, so the interpolation may search
    // the whole stretch the target covers.
    const double                  window = std::max(t_end - t_last, ring.times[i].time_end - t_last);
    const AntCalSampleMinorCycle& ref    = buffer.minor_samples[i];
    ekf_err_ins_meas_t            ins_a;
    snapshot(ins_a, ref);
    const double* g  = estimate_const.values + K_GRAVITY;
    const double* om = estimate_const.values + K_EARTH_RATE;
    bool          result = gnss1_enabled ? true : gnss2_enabled != 0;
    auto one = [&](int rx, uint64_t k) -> bool {
        const AntCalSampleTimeBuffer& gring = rx == 0 ? buffer.gnss1_buffer : buffer.gnss2_buffer;
        const AntCalSampleGNSS&       gs    = (rx == 0 ? buffer.gnss1_samples : buffer.gnss2_samples)[k];
        const double                  tg    = gring.times[k].time_end;
        AntCalSampleTimeBufferInterpolateInfo info;
        // The range is open at the start and closed at the end, so an epoch on the boundary is
        // used by one major cycle only. With processed time 10 and target 11, an epoch at 10 is
        // refused and one at 11 accepted.
        if(!(t_last < tg && tg <= t_end) || !AntCalSampleTimeBufferInterpolate(info, ring, tg, window))
            return false;
        // A stated accuracy of zero (or not a number) would make the update
        // claim certainty it does not have; such an epoch is not used.
        if(!(gs.ecef_position_accuracy > 0.0) || !(gs.ecef_velocity_accuracy > 0.0) ||
           !std::isfinite(gs.ecef_position_accuracy) || !std::isfinite(gs.ecef_velocity_accuracy))
            return false;
        AntCalSampleMinorCycle epoch{};
        AntCalSampleTime       epoch_time;
        AntCalSampleMinorCycleInterpolate(epoch, epoch_time, buffer.minor_samples, ring, info, false, false);
        gnss_epoch[rx] = epoch_time.time_end;
        ekf_err_ins_meas_t ins_g;
        snapshot(ins_g, epoch);
        // Has to follow snapshot, which fills in the cycle's mean rate; this replaces it with the
        // rate at the epoch itself.
        rate_at(ins_g.rate, buffer.minor_samples, ring, info);
        const int arm = rx == 0 ? BLK_ARM1 : BLK_ARM2;
        // Each receiver owns two consecutive measurement blocks, position then velocity, so
        // receiver 2 uses entries 2 and 3. The same indices address the noise matrix because R
        // shares the layout of S.
        filter_update_meas_jac_arm(state_block[arm], meas_block[2 * rx], meas_block[2 * rx + 1],
                                   meas_block[2 * rx], meas_block[2 * rx + 1], epoch_time, epoch.integral.body,
                                   epoch.integral.arm[rx], ins_g, ring.times[i], ref.integral.body,
                                   ref.integral.arm[rx], ins_a, gs, g, om,
                                   ref.state.values + (rx == 0 ? S_ARM1 : S_ARM2));
        return true;
    };
    // One enabled receiver without a usable epoch refuses the whole update, since the measurement
    // matrices are sized for all enabled receivers and its rows would be left unfilled.
    if(gnss1_enabled && !one(0, k1))
        result = false;
    if(gnss2_enabled && !one(1, k2))
        return false;
    return result;
}

bool AntLeverCal_Internal::ekf_invert_innovation()
{
    const uint32_t m = S.rows;
    // S = L D L^T, unit lower L.
    std::fill(L.data, L.data + m * m, 0.0);
    // Dinv holds reciprocals of the pivots, so dividing by Dinv.data[k] below multiplies by pivot
    // k.
    std::fill(Dinv.data, Dinv.data + m, 0.0);
    for(uint32_t j = 0; j < m; ++j)
    {
        double d = S.at(j, j);
        for(uint32_t k = 0; k < j; ++k)
            d -= L.at(j, k) * L.at(j, k) / Dinv.data[k];
        // A pivot that is not positive and finite means S is not usable.
        if(!(d > 0.0) || !std::isfinite(d))
            return false;
        Dinv.data[j] = 1.0 / d;
        L.at(j, j)   = 1.0;
        for(uint32_t i = j + 1; i < m; ++i)
        {
            double v = S.at(i, j);
            for(uint32_t k = 0; k < j; ++k)
                v -= L.at(i, k) * L.at(j, k) / Dinv.data[k];
            L.at(i, j) = v * Dinv.data[j];
        }
    }
    // L^-1 by forward substitution.
    std::fill(Linv.data, Linv.data + m * m, 0.0);
    for(uint32_t c = 0; c < m; ++c)
    {
        // Each column is solved separately. The sum starts at k = c because the entries above the
        // diagonal are zero.
        Linv.at(c, c) = 1.0;
        for(uint32_t i = c + 1; i < m; ++i)
        {
            double v = 0.0;
            for(uint32_t k = c; k < i; ++k)
                v -= L.at(i, k) * Linv.at(k, c);
            Linv.at(i, c) = v;
        }
    }
    // S^-1 = L^-T D^-1 L^-1, lower triangle computed and mirrored.
    for(uint32_t i = 0; i < m; ++i)
        for(uint32_t j = 0; j <= i; ++j)
        {
            // Linv(k, i) is zero for k < i, and j never exceeds i, so starting at k = i leaves out
            // only zero products.
            double v = 0.0;
            for(uint32_t k = i; k < m; ++k)
                v += Linv.at(k, i) * Dinv.data[k] * Linv.at(k, j);
            S_inv.at(i, j) = S_inv.at(j, i) = v;
        }
    // Positive pivots can still be small enough for the products to overflow, hence this last look
    // at the result.
    return finite(S_inv);
}

bool AntLeverCal_Internal::filter_major(uint64_t i, uint64_t k1, uint64_t k2)
{
    // Propagates the covariance as F * P * F^T + G * Q * G^T into P_prior. P itself stays
    // untouched until the update is either refused here or committed by filter_apply_correction.
    if(filter_update_state_jac(i))
    {
        mul(FP, F, false, P, false);
        mul(P_prior, FP, false, F, true);
        mul(GQ, G, false, Q, false);
        mul(GQGt, GQ, false, G, true);
        for(uint32_t e = 0; e < P_prior.rows * P_prior.cols; ++e)
            P_prior.data[e] += GQGt.data[e];
    }
    // A refused update keeps the propagated covariance: dropping it would
    // leave the filter more confident than it is.
    auto refuse = [&] {
        copy(P, P_prior);
        return false;
    };
    if(!filter_update_meas_jac(i, k1, k2))
        return refuse();
    // Later of the two receiver epochs, recorded once both have been accepted.
    meas_time = std::max(gnss_epoch[0], gnss_epoch[1]);
    // The product of P_prior and H^T is kept because S, the gain and the covariance reduction all
    // need it.
    mul(PHt, P_prior, false, H, true);
    mul(S, H, false, PHt, false);
    for(uint32_t e = 0; e < S.rows * S.cols; ++e)
        S.data[e] += R.data[e];
    // The order matters: the inversion runs only on a finite S, and nothing from z or h reaches x
    // before it has been checked.
    if(!finite(S) || !finite(z) || !finite(h) || !ekf_invert_innovation())
        return refuse();
    mul(K, PHt, false, S_inv, false);
    for(uint32_t e = 0; e < r.rows; ++e)
        r.data[e] = z.data[e] - h.data[e];
    mul(x, K, false, r, false);
    for(uint32_t e = 0; e < x.rows; ++e)
        x.data[e] += x_prior.data[e];
    // P_prior is symmetric, so K * PHt^T equals K * H * P_prior; FP is free again by now and
    // serves as scratch. In one dimension, with P_prior 4, R 1 and H 1, K is 0.8 and P_post is 4 -
    // 0.8 * 4 = 0.8.
    mul(FP, K, false, PHt, true);
    for(uint32_t e = 0; e < P_post.rows * P_post.cols; ++e)
        P_post.data[e] = P_prior.data[e] - FP.data[e];
    // x has been overwritten by this point, so a failed result must be cleared before refusing;
    // otherwise the bad correction would remain readable.
    if(!finite(x) || !finite(P_post))
    {
        ekf_err_zero_state();
        return refuse();
    }
    // On success P still holds the old covariance, so the caller must follow up with
    // filter_apply_correction.
    return true;
}

//============================================================================
// Correction feedback
//============================================================================

void AntLeverCal_Internal::filter_apply_correction(uint64_t i)
{
    // x already holds x+ (computed in place by the update).
    copy(P, P_post);
    copy(z_copy, z);
    // Corrections go straight into the record, which filter_step copies forward as the start of
    // the next cycle.
    double* s = buffer.minor_samples[i].state.values;
    // Indexed by the BLK_ values, so the order of this table must stay in step with them.
    static const int offsets[7] = {S_POS, S_VEL, S_C, S_BA, S_BG, S_ARM1, S_ARM2};
    auto store = [&](int blk) {
        // The attitude is stored as a full 3x3 matrix but has only three error states, so its
        // sigma is still a 3-vector.
        std::memcpy(solution[blk], s + offsets[blk], (blk == BLK_ATT ? 9 : 3) * sizeof(double));
        ekf_err_get_state_covariance_diag3_sigma3(state_block[blk], solution_sigma[blk]);
    };
    for(int blk = 0; blk < 7; ++blk)
    {
        double d[3];
        // A block that is excluded from correction or not estimated keeps its nominal value and
        // its previously stored solution.
        if(!correct_block[blk] || !ekf_err_get_state_vec(state_block[blk], d))
            continue;
        if(blk == BLK_ATT)
        {
            double m[9], out[9];
            // The attitude error is not additive: the matrix is multiplied on the left by I + [d],
            // then normalized because that factor is a rotation only to first order.
            matCross3d(m, d);
            m[0] += 1.0, m[4] += 1.0, m[8] += 1.0;
            matMul3d(out, m, s + S_C);
            std::memcpy(s + S_C, out, sizeof out);
            ekf_mat_normalize(s + S_C, true, false);
        }
        else
            for(int k = 0; k < 3; ++k)
                s[offsets[blk] + k] += d[k];
        store(blk);
    }
    // Collects what the limits below remove from each error state, so it has to start from zero on
    // each correction.
    std::fill(excess.data, excess.data + excess.rows, 0.0);
    auto clamp = [&](int blk, double limit) {
        if(state_block[blk] >= state_blocks)
            return;
        // Biases are limited per axis with the sign kept: at a limit of 0.5, a value of -0.7
        // becomes -0.5 and -0.2 is noted as excess.
        for(int k = 0; k < 3; ++k)
        {
            double& b = s[offsets[blk] + k];
            if(std::fabs(b) > limit)
            {
                const double kept = std::copysign(limit, b);
                excess.data[3 * state_block[blk] + k] = b - kept;
                b = kept;
            }
        }
    };
    clamp(BLK_ACC_BIAS, acc_bias_limit);
    clamp(BLK_GYR_BIAS, gyr_bias_limit);
    const bool est1 = state_block[BLK_ARM1] < state_blocks, est2 = state_block[BLK_ARM2] < state_blocks;
    double     sc   = 1.0;
    if(est1 && est2)
    {
        // Only with both arms estimated is their separation limited. One common factor shrinks
        // both arms, and the vector between them shrinks with it: a separation of 4 against a
        // limit of 2 gives 0.5.
        const double d[3] = {s[S_ARM2] - s[S_ARM1], s[S_ARM2 + 1] - s[S_ARM1 + 1], s[S_ARM2 + 2] - s[S_ARM1 + 2]};
        const double len  = std::sqrt(norm2(d));
        if(len > arm_separation_limit)
            sc = arm_separation_limit / len;
    }
    bool scaled = false;
    auto limit  = [&](bool est, int off, int blk) {
        if(!est)
            return;
        double*      a   = s + off;
        const double n2  = norm2(a);
        // A near-zero arm is treated as length zero, so it cannot pass the length test and reach
        // the division.
        const double len = n2 <= EPS_SQ ? 0.0 : std::sqrt(n2);
        // The length limit is tested after the common factor. An arm of 6 with sc = 0.5 and a
        // limit of 2 would still be 3 long, so the factor becomes 2 / 6 and replaces sc.
        const double f   = len * sc > arm_limit ? arm_limit / len : sc;
        if(!(f < 1.0))
            return;
        for(int k = 0; k < 3; ++k)
        {
            const double old = a[k];
            a[k] *= f;
            excess.data[3 * state_block[blk] + k] = old - a[k];
        }
        scaled = true;
    };
    limit(est1, S_ARM1, BLK_ARM1);
    limit(est2, S_ARM2, BLK_ARM2);
    if(scaled)
    {
        // Moving the arm away from the filter's estimate adds uncertainty, so the outer product of
        // the excess is added to the covariance. A component shortened by 0.1 gains 0.01 in
        // variance, and components shortened together become correlated.
        const uint32_t n = P.rows;
        for(uint32_t a = 0; a < n; ++a)
            for(uint32_t b = 0; b < n; ++b)
                P_post.at(a, b) += excess.data[a] * excess.data[b];
        copy(P, P_post);
    }
    // Stored a second time because the limits may have changed both the values and the sigmas
    // since the loop above.
    for(int blk : {BLK_ACC_BIAS, BLK_GYR_BIAS, BLK_ARM1, BLK_ARM2})
        if(state_block[blk] < state_blocks)
            store(blk);
    for(int blk = 0; blk < 4; ++blk)
    {
        // estimate uses its own order: arm 1, arm 2, accelerometer bias, gyro bias, with the
        // sigmas in the same order from index 4. publish_estimates relies on these positions.
        static const int map[4] = {BLK_ARM1, BLK_ARM2, BLK_ACC_BIAS, BLK_GYR_BIAS};
        if(state_block[map[blk]] >= state_blocks)
            continue;
        std::memcpy(estimate[blk], solution[map[blk]], 3 * sizeof(double));
        std::memcpy(estimate[4 + blk], solution_sigma[map[blk]], 3 * sizeof(double));
    }
    // The correction now lives in the nominal state, so the error state returns to zero; leaving
    // it would let the same correction be read again.
    ekf_err_zero_state();
}

//============================================================================
// Driving guidance
//============================================================================

bool AntLeverCal_Internal::filter_feedback(uint64_t i, bool, bool&)
{
    // Rates how well the drive so far excites the filter. Quality starts at 1 and each enabled
    // check can only scale it down, while a later check that fails replaces the text of an earlier
    // one.
    const AntCalSampleTimeBuffer& ring = buffer.minor_buffer;
    const double                  t1   = ring.times[i].time_end;
    feedback_elapsed                   = t1 - filter_start_time;
    const double dpsi                  = buffer.minor_samples[i].interval.values[I_DTH + 2];
    // The two sums keep their signs, the left one staying at or below zero, so adding them gives
    // the net turn.
    if(dpsi >= 0.0)
        turn_sum_right += dpsi;
    else
        turn_sum_left += dpsi;
    float        quality = 1.0f;
    const double sum     = turn_sum_right + turn_sum_left;
    // Quality falls in proportion to the imbalance: with a limit of 2 and a net turn of 4 it drops
    // to 0.5.
    if(feedback_turn_balance && std::fabs(sum) >= turn_balance_limit)
    {
        quality       = float(turn_balance_limit / std::fabs(sum));
        guidance_text = "Try to balance left and right turns.";
    }
    if(feedback_turn_count)
    {
        const double right = turn_sum_right, left = -turn_sum_left;
        if(right < turn_target && left < turn_target)
        {
            // With both directions short the two shares multiply: a target of 10 with 5 to the
            // right and 2 to the left gives 0.5 * 0.2 = 0.1.
            quality *= float(left * right / (turn_target * turn_target));
            guidance_text = "Make more right and left turns.";
        }
        else if(right < turn_target)
        {
            quality *= float(right / turn_target);
            guidance_text = "Make more right turns.";
        }
        else if(left < turn_target)
        {
            quality *= float(left / turn_target);
            guidance_text = "Make more left turns.";
        }
    }
    AntCalSampleTimeBufferInterpolateInfo info;
    // The lookup finds the cycle that contains the start of the window and fails while the history
    // is too short. The slot must differ from i, because the loop below steps before it compares
    // and would otherwise run once around the whole ring.
    if(feedback_turn_rate && AntCalSampleTimeBufferInterpolate(info, ring, t1 - turn_rate_window, 0.0) &&
       info.slot != i)
    {
        double   d = 0.0, psi = 0.0;
        uint64_t k = info.slot;
        do
        {
            k = (k + 1) % ring.capacity;
            d += ring.times[k].time_end - ring.times[k].time_begin;
            psi += buffer.minor_samples[k].interval.values[I_DTH + 2];
        } while(k != i);
        // The net angle is used, so left and right turns inside the window cancel, and weaving
        // about a straight line counts as driving straight.
        const double rate = std::fabs(psi) / d;
        if(turn_rate_min > rate)
        {
            quality *= float(rate / turn_rate_min);
            guidance_text = "Try not to drive in a straight line or remain stationary.";
        }
    }
    cal_quality_target = quality;
    return true;
}

void AntLeverCal_Internal::filter_stationary_mode()
{
    stationary_gnss_vel = filter_is_stationary_gnss_vel();
    stationary_gnss_ang = filter_is_stationary_gnss_ang();
}

//============================================================================
// One calibration step
//============================================================================

void AntLeverCal_Internal::filter_step(bool& stalled, bool& end_phase)
{
    // One call completes at most one major cycle. It picks a target time, waits until each enabled
    // receiver has an epoch for it, then runs the minor cycles up to the target and the update at
    // its end. Until the epochs are there it returns with the state untouched.
    AntCalSampleTimeBuffer& ring   = buffer.minor_buffer;
    const uint64_t          newest = AntCalSampleTimeBufferNewest(ring);
    const double            T      = ring.times[newest].time_end;
    if(next_major_time > T)
        return;
    // Equal indices mean that no target is pending. While one is waiting for receiver data it
    // stays fixed, even though newer cycles keep arriving.
    if(done_index == major_index)
    {
        major_index       = newest;
        major_sample_time = T;
    }
    auto find = [&](const AntCalSampleTimeBuffer& g, uint64_t& index) {
        const uint64_t valid = std::min(g.count, g.capacity);
        // Searches from the newest epoch backwards, so the latest one within the target wins. With
        // count 12 and capacity 10 the first slot looked at is 11 % 10 = 1.
        for(uint64_t n = 0; n < valid; ++n)
        {
            const uint64_t k = (g.count - 1 - n) % g.capacity;
            const double   t = g.times[k].time_end;
            if(processed_time < t && t <= major_sample_time)
            {
                index = k;
                return true;
            }
        }
        return false;
    };
    // A disabled receiver counts as found and leaves its index alone.
    const bool ok1 = !gnss1_enabled || find(buffer.gnss1_buffer, gnss1_index);
    const bool ok2 = !gnss2_enabled || find(buffer.gnss2_buffer, gnss2_index);
    if(!ok1 || !ok2)
    {
        // A receiver slower than the major interval (1 Hz) or one that
        // dropped an epoch has already delivered past the target: the target
        // moves on by one interval rather than waiting until the ring runs
        // out and the run ends as stalled.
        auto past = [&](const AntCalSampleTimeBuffer& g) {
            return g.count > 0 && g.times[AntCalSampleTimeBufferNewest(g)].time_end > major_sample_time;
        };
        if((ok1 || past(buffer.gnss1_buffer)) && (ok2 || past(buffer.gnss2_buffer)))
        {
            // Dropping the target makes the next due call pick a fresh one. done_index and
            // processed_time stay, so the skipped stretch is still propagated, as part of a longer
            // major cycle.
            major_index = done_index;
            next_major_time += major_interval;
            return;
        }
        // Once the oldest record in the ring ends at or after the target, the cycles leading up to
        // it have been overwritten and the target can no longer be reached.
        if(ring.times[AntCalSampleTimeBufferOldest(ring)].time_end >= major_sample_time)
        {
            stalled   = true;
            end_phase = true;
        }
        return;
    }
    uint64_t i = done_index;
    while(i != major_index)
    {
        const uint64_t p = i;
        i                = (i + 1) % ring.capacity;
        AntCalSampleMinorCycle& rec = buffer.minor_samples[i];
        // State and integrals are carried over first, because the interval update takes the state
        // as an input and filter_minor advances it in place.
        rec.state                   = buffer.minor_samples[p].state;
        rec.integral                = buffer.minor_samples[p].integral;
        AntCalSampleMinorCycleUpdateInterval(rec.interval, ring.times[i], rec.state, nullptr, true, true, true);
        const bool due = filter_minor(i);
        AntCalSampleMinorCycleUpdateAntennaStates(rec.state, rec.interval.values + I_RATE);
        AntCalSampleMinorCycleIntegrateBody(rec.integral.body, rec);
        // Added before filter_major, which derives its process noise from this mean.
        AntCalStatAdd(buffer.cal_dt_stat, ring.times[i].time_end - ring.times[i].time_begin);
        for(int k = 0; k < 3; ++k)
        {
            AntCalStatAdd(buffer.cal_dv_stat[k], rec.interval.values[I_DV + k]);
            AntCalStatAdd(buffer.cal_dtheta_stat[k], rec.interval.values[I_DTH + k]);
        }
        bool unused = false;
        if(due && ring.times[i].time_end >= major_sample_time)
        {
            const bool ok = filter_major(major_index, gnss1_index, gnss2_index);
            // Advances by a fixed interval whether or not the update was accepted, so the due
            // times keep their spacing and a refused update is not retried.
            next_major_time += major_interval;
            if(ok)
            {
                filter_apply_correction(i);
                publish_estimates();
            }
            // The integrals and statistics restart only after the update has used them, and
            // together with processed_time below, so that the next major cycle measures all of
            // them from the same moment.
            rec.integral = {};
            buffer.cal_dt_stat = {};
            for(int k = 0; k < 3; ++k)
                buffer.cal_dv_stat[k] = buffer.cal_dtheta_stat[k] = {};
            // Runs after any correction, so it works on the corrected record.
            update_estimate_const(i);
            filter_write(i, ok);
            filter_feedback(i, ok, unused);
            // publish_estimates takes the same mutex, and std::mutex is not recursive, so the lock
            // may only be acquired after that call has returned.
            std::lock_guard<std::mutex> lock(antcal_block_mutex());
            antcal_copy_text(settings->guidance_message, guidance_text);
        }
        else
        {
            update_estimate_const(i);
            filter_write(i, false);
            filter_feedback(i, false, unused);
        }
    }
    // Also advanced after a refused update, since filter_major has by then carried P forward to
    // this time; the next transition must start from here.
    done_index     = major_index;
    processed_time = major_sample_time;
}

namespace {

// An axis the motion showed has its uncertainty at least halved from the
// initial one; one the drive left unseen stays near it (a level drive's
// vertical arm ends at about 0.8 of it, a drive with roll and pitch at a few
// hundredths).
void observed_axes(uint8_t* observed, const double* sigma, const double* initial)
{
    // With an initial sigma of 0.3 an axis counts as observed at 0.15 or below. A NaN sigma fails
    // the comparison and yields 0.
    for(int k = 0; k < 3; ++k)
        observed[k] = sigma[k] <= 0.5 * std::fabs(initial[k]) ? 1 : 0;
}

} // namespace

void AntLeverCal_Internal::publish_estimates()
{
    // Held for the whole copy, so a reader taking the same mutex sees values, sigmas and flags
    // from one and the same update.
    std::lock_guard<std::mutex> lock(antcal_block_mutex());
    AntLeverCal_Internal_Settings& s = *settings;
    std::memcpy(s.result_acc_bias, estimate[2], sizeof s.result_acc_bias);
    std::memcpy(s.result_gyr_bias, estimate[3], sizeof s.result_gyr_bias);
    std::memcpy(s.result_acc_bias_sigma, estimate[6], sizeof s.result_acc_bias_sigma);
    std::memcpy(s.result_gyr_bias_sigma, estimate[7], sizeof s.result_gyr_bias_sigma);
    // A disabled receiver's arm fields are not cleared, so a reader has to check the valid flag
    // before using them.
    s.result_arm1_valid = gnss1_enabled ? 1 : 0;
    if(gnss1_enabled)
    {
        std::memcpy(s.result_arm1, estimate[0], sizeof s.result_arm1);
        std::memcpy(s.result_arm1_sigma, estimate[4], sizeof s.result_arm1_sigma);
        // The config entry supplies the initial sigma against which the current one is judged.
        observed_axes(s.result_arm1_observed, estimate[4], config[4]);
    }
    s.result_arm2_valid = gnss2_enabled ? 1 : 0;
    if(gnss2_enabled)
    {
        std::memcpy(s.result_arm2, estimate[1], sizeof s.result_arm2);
        std::memcpy(s.result_arm2_sigma, estimate[5], sizeof s.result_arm2_sigma);
        observed_axes(s.result_arm2_observed, estimate[5], config[5]);
    }
}

} // namespace AntCal
