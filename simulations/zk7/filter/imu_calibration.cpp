// The IMU calibration model, in single precision throughout.
#include "simulations/zk7/filter/imu_calibration.h"

#include <cmath>
#include <utility>

namespace {

using Model = Lumaris_ZK7_IMU_Calibration;

// Starting scale for xnrm2_n. Being above zero, it lets an all-zero vector compute 0 / scale and
// return 0 without a special case.
constexpr float kNormScale      = 1.29246971e-26f;  // 2^-86
// Relative to the first pivoted diagonal of R, so the rank decision in invert_gyro_model does not
// depend on the scale of the coefficients.
constexpr float kRankTolerance  = 1.4305115e-05f;   // 15 * 2^-20
constexpr float kNormRecompute  = 3.45266983e-04f;  // sqrt of single-precision eps

// Newton steps from zero on model(x) = raw; then nothing else.
void invert_model(const float raw[3], const float coefficients[30], float x[3])
{
    // At x = 0 each exponential is 1, so the first Jacobian is just the sum of coefficient columns
    // k and 6 + k. That first step is therefore the same linear solve for any raw input; the
    // second adds the curvature.
    x[0] = x[1] = x[2] = 0.0f;
    // The step count is fixed and there is no convergence test, so the result is whatever the
    // second step reaches.
    for (int iteration = 0; iteration < 2; ++iteration) {
        float value[3], jacobian[9];
        Model::lumaris_ZK7_imu_calibration_3_accel_12_gyro_3_m_ZK7_accel_model(x, coefficients, value, jacobian);
        float d[3] = {raw[0] - value[0], raw[1] - value[1], raw[2] - value[2]};
        // d goes in as the residual raw - model(x) and comes back as the step, which is why it is
        // added to x below.
        Model::lumaris_ZK7_imu_calibration_3_accel_12_gyro_3_mag_mldivide(jacobian, d);
        for (int k = 0; k < 3; ++k)
            x[k] = x[k] + d[k];
    }
}

// out = M (x - bias) - offset, M row-major.
void output_correction(const float M[9], const float x[3], const float bias[3], const float* offset, float out[3])
{
    // The bias comes off before the matrix is applied and the offset after it, so the two are in
    // different frames and cannot be merged or exchanged.
    const float v[3] = {x[0] - bias[0], x[1] - bias[1], x[2] - bias[2]};
    for (int i = 0; i < 3; ++i) {
        float s = 0.0f;
        for (int j = 0; j < 3; ++j)
            s = s + M[3 * i + j] * v[j];
        out[i] = offset ? s - offset[i] : s;
    }
}

// Gauss-Newton steps from zero on the 12-channel gyro model.
void invert_gyro_model(const float raw[12], const float G[156], const float force[3], float w[3])
{
    w[0] = w[1] = w[2] = 0.0f;
    for (int iteration = 0; iteration < 2; ++iteration) {
        // The order must match the 13 columns of G: cubes, squares, linear terms, constant, force.
        // G is 12 x 13 column-major, so G[12 * k + c] weighs basis k in channel c.
        const float basis[13] = {w[0] * w[0] * w[0], w[1] * w[1] * w[1], w[2] * w[2] * w[2], w[0] * w[0],
                                 w[1] * w[1], w[2] * w[2], w[0], w[1], w[2], 1.0f, force[0], force[1], force[2]};
        float r[12], J[36];
        for (int c = 0; c < 12; ++c) {
            float s = 0.0f;
            for (int k = 0; k < 13; ++k)
                s = s + G[12 * k + c] * basis[k];
            r[c] = raw[c] - s;
            // Derivative of the cubic in w[a]. The constant and force columns do not depend on w,
            // so they add to the residual but not to J.
            for (int a = 0; a < 3; ++a)
                J[c + 12 * a] = 3.0f * (w[a] * w[a]) * G[12 * a + c] + 2.0f * w[a] * G[12 * (3 + a) + c] +
                                G[12 * (6 + a) + c];
        }
        float tau[3];
        int   jpvt[3];
        // J no longer holds the Jacobian after this call: R is on and above the diagonal, the
        // reflector tails are below it.
        Model::lumaris_ZK7_imu_calibration_3_accel_12_gyro_3_mag_xgeqp3(J, tau, jpvt);
        int rank = 0;
        // Pivoting puts the largest column norm first, so J[0] sets the scale. If J is all zero,
        // tol is 0, the strict test fails at once, rank is 0 and w keeps its value.
        const float tol = kRankTolerance * std::fabs(J[0]);
        while (rank < 3 && std::fabs(J[rank + 12 * rank]) > tol)
            ++rank;
        // r := Q^T r.
        for (int i = 0; i < 3; ++i) {
            if (tau[i] == 0.0f)
                continue;
            // The reflector's leading 1 is not stored, so r[i] enters the sum without a factor.
            float s = r[i];
            for (int k = i + 1; k < 12; ++k)
                s = s + J[k + 12 * i] * r[k];
            s    = tau[i] * s;
            r[i] = r[i] - s;
            for (int k = i + 1; k < 12; ++k)
                r[k] = r[k] - J[k + 12 * i] * s;
        }
        // Entries past the rank stay zero, so an axis that the channels cannot resolve gets no
        // step.
        float y[3] = {0.0f, 0.0f, 0.0f};
        for (int j = 0; j < rank; ++j)
            y[j] = r[j];
        // Back substitution by columns: once y[j] is known, its share is taken out of the rows
        // above.
        for (int j = rank - 1; j >= 0; --j) {
            y[j] = y[j] / J[j + 12 * j];
            for (int i = 0; i < j; ++i)
                y[i] = y[i] - y[j] * J[i + 12 * j];
        }
        // Undoes the column pivoting. jpvt counts from 1: with jpvt = {3, 1, 2}, y[0] is the step
        // for w[2].
        for (int j = 0; j < 3; ++j)
            w[jpvt[j] - 1] = w[jpvt[j] - 1] + y[j];
    }
}

}  // namespace

Lumaris_ZK7_IMU_Calibration::Lumaris_ZK7_IMU_Calibration() = default;
Lumaris_ZK7_IMU_Calibration::~Lumaris_ZK7_IMU_Calibration() = default;
void Lumaris_ZK7_IMU_Calibration::initialize() {}

void Lumaris_ZK7_IMU_Calibration::step(const float raw_force[3], const float raw_rates[12], const float raw_field[3],
                                       const float accel_model[30], const float gyro_model[156],
                                       const float mag_model[30], const float accel_matrix[9],
                                       const float accel_bias[3], const float gyro_matrix[9], const float gyro_bias[3],
                                       const float accel_offset[3], const float gyro_offset[3],
                                       const float mag_bias[3], const float mag_matrix[9], float force[3],
                                       float rate[3], float field[3])
{
    float a[3], w[3], m[3];
    invert_model(raw_force, accel_model, a);
    // Needs a from the line above, because the gyro model has force terms. It takes the inverted
    // force before matrix, bias and offset are applied, not the corrected output.
    invert_gyro_model(raw_rates, gyro_model, a, w);
    invert_model(raw_field, mag_model, m);
    output_correction(accel_matrix, a, accel_bias, accel_offset, force);
    output_correction(gyro_matrix, w, gyro_bias, gyro_offset, rate);
    output_correction(mag_matrix, m, mag_bias, nullptr, field);
}

void Lumaris_ZK7_IMU_Calibration::lumaris_ZK7_imu_calibration_3_accel_12_gyro_3_m_ZK7_accel_model(
    const float x[3], const float W[30], float value[3], float* jacobian)
{
    float e[3], basis[10];
    for (int k = 0; k < 3; ++k) {
        // Computed once per axis and shared by the value and the Jacobian. Each basis function
        // depends on a single axis; coupling between axes comes from W alone.
        e[k]         = std::exp(-(x[k] * x[k]));
        basis[k]     = x[k] * e[k];
        basis[3 + k] = e[k];
        basis[6 + k] = x[k];
    }
    basis[9] = 1.0f;
    for (int i = 0; i < 3; ++i) {
        float s = 0.0f;
        for (int j = 0; j < 10; ++j)
            s = s + W[i + 3 * j] * basis[j];
        value[i] = s;
    }
    if (!jacobian)
        return;
    // Column k needs only the three bases of axis k, with derivatives (1 - 2x^2)e, -2xe and 1. At
    // x = 1, where e is 0.368, the first two are -0.368 and -0.736.
    for (int k = 0; k < 3; ++k)
        for (int i = 0; i < 3; ++i)
            jacobian[3 * k + i] = W[i + 3 * k] * ((1.0f - 2.0f * (x[k] * x[k])) * e[k]) +
                                  W[i + 3 * (3 + k)] * (-2.0f * x[k] * e[k]) + W[i + 3 * (6 + k)];
}

void Lumaris_ZK7_IMU_Calibration::lumaris_ZK7_imu_calibration_3_accel_12_gyro_3_mag_mldivide(const float Ain[9],
                                                                                             float b[3])
{
    // Elimination destroys the matrix, so it works on a copy and the caller's A survives. A must
    // be nonsingular, since the pivots are used as divisors.
    float A[9];
    for (int k = 0; k < 9; ++k)
        A[k] = Ain[k];
    for (int k = 0; k < 3; ++k) {
        // Turns a position counted from 1 within the remaining column into a row index. For k = 1
        // the scan starts at position 5, and an answer of 2 gives p = 2.
        int p = k - 1 + lumaris_ZK7_imu_calibration_3_accel_12_gyro_3_mag_ixamax(3 - k, A, k + 3 * k + 1);
        if (p != k) {
            for (int j = 0; j < 3; ++j)
                std::swap(A[p + 3 * j], A[k + 3 * j]);
            std::swap(b[p], b[k]);
        }
        for (int i = k + 1; i < 3; ++i) {
            // l is not stored because b is updated in the same pass. The old entries left below
            // the diagonal are not read again.
            const float l = A[i + 3 * k] / A[k + 3 * k];
            for (int j = k + 1; j < 3; ++j)
                A[i + 3 * j] = A[i + 3 * j] - l * A[k + 3 * j];
            b[i] = b[i] - l * b[k];
        }
    }
    for (int k = 2; k >= 0; --k) {
        float s = b[k];
        for (int j = k + 1; j < 3; ++j)
            s = s - A[k + 3 * j] * b[j];
        b[k] = s / A[k + 3 * k];
    }
}

void Lumaris_ZK7_IMU_Calibration::lumaris_ZK7_imu_calibration_3_accel_12_gyro_3_mag_xgeqp3(float A[36], float tau[3],
                                                                                           int jpvt[3])
{
    float vn1[3], vn2[3];
    for (int j = 0; j < 3; ++j) {
        jpvt[j] = j + 1;
        // vn1 is the running norm of what is left of a column, vn2 its value when last computed in
        // full. Their ratio shows how much has been subtracted since.
        vn1[j] = vn2[j] = lumaris_ZK7_imu_calibration_3_accel_12_gyro_3_mag_xnrm2(A, 12 * j + 1);
    }
    for (int i = 0; i < 3; ++i) {
        const int pvt = i - 1 + lumaris_ZK7_imu_calibration_3_accel_12_gyro_3_mag_ixamax(3 - i, vn1, i + 1);
        if (pvt != i) {
            for (int r = 0; r < 12; ++r)
                std::swap(A[r + 12 * pvt], A[r + 12 * i]);
            std::swap(jpvt[pvt], jpvt[i]);
            // Copied one way only: column i is finished after this pass, so its own norm is not
            // needed again.
            vn1[pvt] = vn1[i];
            vn2[pvt] = vn2[i];
        }
        // Reflector of column i below the diagonal.
        float*      column = A + 12 * i;
        const float alpha  = column[i];
        const float xnorm  = lumaris_ZK7_imu_calibration_3_accel_12_gyro_3_mag_xnrm2_n(11 - i, column, i + 2);
        tau[i]             = 0.0f;
        // With nothing below the diagonal to remove, tau stays 0, which stands for the identity
        // reflector.
        if (xnorm != 0.0f) {
            float beta = std::hypot(alpha, xnorm);
            // beta takes the sign opposite to alpha so that alpha - beta cannot cancel. For alpha
            // = 3 and xnorm = 4, beta is -5, tau 1.6 and factor 1/8.
            if (alpha >= 0.0f)
                beta = -beta;
            tau[i]             = (beta - alpha) / beta;
            const float factor = 1.0f / (alpha - beta);
            for (int r = i + 1; r < 12; ++r)
                column[r] = factor * column[r];
            column[i] = beta;
        }
        // Applied to the columns after it.
        if (tau[i] != 0.0f) {
            // The leading 1 of the reflector is written in place for the loops below, then the
            // diagonal of R is put back.
            const float diagonal = column[i];
            column[i]            = 1.0f;
            for (int j = i + 1; j < 3; ++j) {
                float* other = A + 12 * j;
                float  s     = 0.0f;
                for (int r = i; r < 12; ++r)
                    s = s + column[r] * other[r];
                s = -tau[i] * s;
                for (int r = i; r < 12; ++r)
                    other[r] = other[r] + column[r] * s;
            }
            column[i] = diagonal;
        }
        for (int j = i + 1; j < 3; ++j) {
            if (vn1[j] == 0.0f)
                continue;
            // Row i of column j now belongs to R, so its square leaves the remaining norm. With
            // vn1 = 5 and an entry of 3, temp is 0.64 and the new norm 4.
            const float ratio = std::fabs(A[i + 12 * j]) / vn1[j];
            float       temp  = 1.0f - ratio * ratio;
            if (temp < 0.0f)
                temp = 0.0f;
            const float r2 = vn1[j] / vn2[j];
            // When little is left of the last full norm, the subtraction has lost too many digits
            // to choose a pivot by, so the norm is computed afresh.
            if (temp * (r2 * r2) <= kNormRecompute) {
                vn1[j] = vn2[j] = lumaris_ZK7_imu_calibration_3_accel_12_gyro_3_mag_xnrm2_n(11 - i, A, i + 2 + 12 * j);
            } else {
                vn1[j] = vn1[j] * std::sqrt(temp);
            }
        }
    }
}

float Lumaris_ZK7_IMU_Calibration::lumaris_ZK7_imu_calibration_3_accel_12_gyro_3_mag_xnrm2(const float* x, int ix0)
{
    return lumaris_ZK7_imu_calibration_3_accel_12_gyro_3_mag_xnrm2_n(12, x, ix0);
}

float Lumaris_ZK7_IMU_Calibration::lumaris_ZK7_imu_calibration_3_accel_12_gyro_3_mag_xnrm2_n(int n, const float* x,
                                                                                             int ix0)
{
    if (n < 1)
        return 0.0f;
    if (n == 1)
        return std::fabs(x[ix0 - 1]);
    // scale is the largest magnitude so far and scale^2 * s the sum of squares, which avoids
    // overflow in the squares. For 3, 4: s = 1 at scale 3, then 1 + 0.75^2 = 1.5625 at scale 4,
    // giving 4 * 1.25 = 5.
    float scale = kNormScale, s = 0.0f;
    for (int k = ix0 - 1; k < ix0 - 1 + n; ++k) {
        const float a = std::fabs(x[k]);
        if (a > scale) {
            const float t = scale / a;
            s             = 1.0f + s * t * t;
            scale         = a;
        } else {
            const float t = a / scale;
            s             = s + t * t;
        }
    }
    return scale * std::sqrt(s);
}

int Lumaris_ZK7_IMU_Calibration::lumaris_ZK7_imu_calibration_3_accel_12_gyro_3_mag_ixamax(int n, const float* x,
                                                                                         int ix0)
{
    if (n < 1)
        return 0;
    int   best  = 1;
    float value = std::fabs(x[ix0 - 1]);
    // The strict comparison keeps the earliest of equal magnitudes, so ties cause no exchange in
    // the callers.
    for (int k = 2; k <= n; ++k)
        if (std::fabs(x[ix0 + k - 2]) > value) {
            best  = k;
            value = std::fabs(x[ix0 + k - 2]);
        }
    return best;
}
