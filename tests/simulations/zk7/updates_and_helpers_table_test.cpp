// The special inputs of the Cholesky changes, sorts, lookups, circular
// shifts, LU solve, attitude and geodesy helpers, integer search and IMU
// calibration: statuses, exact results and the NaN rules.
#include <cfloat>
#include <cmath>
#include <algorithm>
#include <cstring>
#include <limits>
#include <vector>

#include <gtest/gtest.h>

#include "matrix_check.h"
#include "simulations/zk7/filter/navigation_helpers.h"
#include "simulations/zk7/filter/imu_calibration.h"
#include "simulations/zk7/kernels/kernel_core.h"

// The folder's test files compile as one unit: this file's names stay its own.
namespace updates_and_helpers_table_test {

using namespace zk7test;

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

TEST(Zk7UpdatesTable, CholeskyStatusesAndTrivialChanges)
{
    // Downdate: x = 0, refused (rho = 1) and a zero on the diagonal; the
    // output is triu(R) every time, here with markers below the diagonal.
    Matrix I37 = identity(37), R = I37;
    for (int j = 0; j < 37; ++j)
        for (int i = j + 1; i < 37; ++i)
            R[i + j * 37] = 7.0;
    Matrix zero_diagonal = I37;
    zero_diagonal[5 * 38] = 0.0;
    std::vector<double> zero(37, 0.0), e0(37, 0.0), nan(37, kNaN);
    e0[0] = 1.0;
    struct Case
    {
        const Matrix* R;
        const double* x;
        double        status;
        const Matrix* expected;
    } cases[] = {{&R, zero.data(), 0, &I37}, {&R, e0.data(), 1, &I37}, {&zero_diagonal, nan.data(), 2, &zero_diagonal}};
    for (const Case& c : cases) {
        Matrix R1(37 * 37, -1.0);
        double p = -1;
        cholupdate_jlMiDhtn(c.R->data(), c.x, R1.data(), &p);
        EXPECT_EQ(p, c.status);
        EXPECT_EQ(R1, *c.expected) << c.status;
    }

    // Update of order 3: x = 0 gives triu(R); R = 0 and x = (3, 0, 0).
    const double R3[9] = {2, 9, 9, 1, 3, 9, 4, 5, 6}, zero3[3] = {0, 0, 0}, x3[3] = {3, 0, 0}, O[9] = {};
    double       R1[9];
    cholupdate_XwLOo2m3(R3, zero3, R1);
    EXPECT_EQ(Matrix(R1, R1 + 9), (Matrix{2, 0, 0, 1, 3, 0, 4, 5, 6}));
    cholupdate_XwLOo2m3(O, x3, R1);
    EXPECT_EQ(Matrix(R1, R1 + 9), (Matrix{3, 0, 0, 0, 0, 0, 0, 0, 0}));
}

TEST(Zk7UpdatesTable, SortAndMergeEdges)
{
    // NaN at positions 3 and 7 come last in input order; +-0 keep theirs;
    // -Inf first, +Inf before NaN.
    double x[80];
    for (int k = 0; k < 80; ++k)
        x[k] = 80 - k;
    x[2] = kNaN, x[6] = kNaN, x[10] = -0.0, x[11] = 0.0, x[12] = kInf, x[13] = -kInf;
    int idx[80];
    sort_q5No1yIw(x, idx);
    EXPECT_EQ(idx[0], 14);
    EXPECT_EQ(idx[1], 11);
    EXPECT_EQ(idx[2], 12);
    EXPECT_EQ(idx[77], 13);
    EXPECT_EQ(idx[78], 3);
    EXPECT_EQ(idx[79], 7);
    EXPECT_TRUE(std::isnan(x[78]) && std::isnan(x[79]));

    // Already sorted: the identity permutation.
    double y[100];
    int    idy[100];
    for (int k = 0; k < 100; ++k)
        y[k] = k / 3;
    sort_uxmBKFq1(y, idy);
    for (int k = 0; k < 100; ++k)
        ASSERT_EQ(idy[k], k + 1);

    // Merge of two runs: ties from the left run first; an empty right run
    // changes nothing.
    using Merge = void (*)(int*, double*, int, int, int, int*, double*);
    for (Merge merge : {merge_CezbfBmT, merge_sN1wzGfH}) {
        double v[6] = {9, 1, 2, 1, 2, 3};
        int    p[6] = {0, 1, 2, 3, 4, 5}, iw[6];
        double xw[6];
        merge(p, v, 1, 2, 3, iw, xw);
        EXPECT_EQ(Matrix(v, v + 6), (Matrix{9, 1, 1, 2, 2, 3}));
        EXPECT_EQ(std::vector<int>(p, p + 6), (std::vector<int>{0, 1, 3, 2, 4, 5}));
        merge(p, v, 0, 6, 0, iw, xw);
        EXPECT_EQ(v[0], 9.0);
    }
}

TEST(Zk7UpdatesTable, LookupDenseOutputAndShifts)
{
    const double xb[7] = {0, 0.2, 0.5, 0.8, 1.0, 1.3, 1.5707963267948966};
    const double yb[7] = {1, 3, 3, -2, 4, 5, 6};
    const double xbad[7] = {0, 0.2, kNaN, 0.8, 1.0, 1.3, 1.5};
    struct
    {
        const double* xb;
        double        xi, expected;
    } lookups[] = {{xb, 0.5, 3},  {xb, 0.8, -2}, {xb, 1.5707963267948966, 6}, {xb, 0.35, 3}, {xb, -0.1, 0},
                   {xb, 0.1, 2},  {xb, 1.5707963267948968, kNaN}, {xb, kNaN, kNaN}, {xbad, 0.1, kNaN}};
    for (const auto& l : lookups) {
        const double got = interp1_ax531XZi(l.xb, yb, l.xi);
        if (std::isnan(l.expected))
            EXPECT_TRUE(std::isnan(got)) << l.xi;
        else
            EXPECT_EQ(got, l.expected) << l.xi;
    }

    // Dense output: exact on y = polynomial of degree 4 (stage derivatives
    // are y' at the stage times), y0 at s = 0, the fifth-order step at s = 1.
    const double c[7] = {0, 0.2, 0.3, 0.8, 8.0 / 9.0, 1, 1};
    const double t0 = 2.0, h = 0.5;
    auto poly  = [](int i, double t) { return 1 + i * t - 0.5 * t * t + 0.25 * t * t * t - 0.1 * (i + 1) * t * t * t * t; };
    auto slope = [](int i, double t) { return i - t + 0.75 * t * t - 0.4 * (i + 1) * t * t * t; };
    double y0[6], f[42], y[6];
    for (int i = 0; i < 6; ++i) {
        y0[i] = poly(i, t0);
        for (int j = 0; j < 7; ++j)
            f[i + 6 * j] = slope(i, t0 + c[j] * h);
    }
    // The weights reach about 10 in magnitude and are rounded themselves, so
    // the rounding error is measured against |y0| + 10 h max |f|.
    auto scale = [&](int i) {
        double m = 0;
        for (int j = 0; j < 7; ++j)
            m = std::max(m, std::fabs(f[i + 6 * j]));
        return 1e-15 * (std::fabs(y0[i]) + 10 * h * m);
    };
    for (double s : {0.0, 0.25, 0.6, 1.0}) {
        ntrp45_abNlVo49(t0 + s * h, t0, y0, h, f, y);
        for (int i = 0; i < 6; ++i) {
            if (s == 0.0) {
                EXPECT_EQ(y[i], y0[i]);
            }
            EXPECT_NEAR(y[i], poly(i, t0 + s * h), scale(i)) << s << " " << i;
        }
    }
    ntrp45_abNlVo49(t0 + h, t0, y0, h, f, y);
    for (int i = 0; i < 6; ++i) {
        const double fifth = y0[i] + h * (35.0 / 384 * f[i] + 500.0 / 1113 * f[i + 12] + 125.0 / 192 * f[i + 18] -
                                          2187.0 / 6784 * f[i + 24] + 11.0 / 84 * f[i + 30]);
        EXPECT_NEAR(y[i], fifth, scale(i));
    }
    f[6] = kInf;  // second stage
    ntrp45_abNlVo49(t0 + 0.3 * h, t0, y0, h, f, y);
    EXPECT_TRUE(std::isnan(y[0]));

    // Shifts: columns of an 8 x 8 one place to the front; each column of an
    // 8 x 7 one place up; a shift that is not a number leaves the array.
    double a[64], b[56], v[720];
    for (int k = 0; k < 64; ++k)
        a[k] = k;
    circshift_01ORSdpe(a);
    for (int k = 0; k < 64; ++k)
        ASSERT_EQ(a[k], (k + 8) % 64);
    for (int k = 0; k < 56; ++k)
        b[k] = k;
    circshift_Xtr2xgWd(b);
    for (int k = 0; k < 56; ++k)
        ASSERT_EQ(b[k], 8 * (k / 8) + (k % 8 + 1) % 8);
    for (int k = 0; k < 720; ++k)
        v[k] = k;
    circshift_vhOTyVLR(v, kNaN);
    circshift_vhOTyVLR(v, 1e12);
    for (int k = 0; k < 720; ++k)
        ASSERT_EQ(v[k], k);
}

TEST(Zk7UpdatesTable, LuSolveSpecialMatrices)
{
    Matrix B(24);
    for (int k = 0; k < 24; ++k)
        B[k] = k - 7.5;
    // Identity and a row permutation: exact.
    Matrix X = B;
    mldivide_Pstk5FR5(identity(8).data(), X.data());
    EXPECT_EQ(X, B);
    const int perm[8] = {3, 0, 7, 1, 6, 2, 5, 4};
    Matrix    P(64, 0.0);
    for (int i = 0; i < 8; ++i)
        P[i + perm[i] * 8] = 1.0;  // (P x)_i = x_perm[i]
    X = B;
    mldivide_Pstk5FR5(P.data(), X.data());
    for (int c = 0; c < 3; ++c)
        for (int i = 0; i < 8; ++i)
            EXPECT_EQ(X[perm[i] + 8 * c], B[i + 8 * c]);

    // Equal candidate pivots: the upper row stays.
    Matrix T = identity(8);
    T[1]     = -1.0;  // column 1 holds 1 and -1
    int ipiv[8];
    zk7::lu_factor<8>(T.data(), ipiv);
    EXPECT_EQ(ipiv[0], 0);

    // Singular (zero column 3): a zero right-hand side column stays zero,
    // the others become non-finite, without any report.
    Matrix S = identity(8);
    S[3 * 9] = 0.0;
    X        = B;
    for (int i = 0; i < 8; ++i)
        X[8 + i] = 0.0;
    mldivide_Pstk5FR5(S.data(), X.data());
    for (int i = 0; i < 8; ++i)
        EXPECT_EQ(X[8 + i], 0.0);
    EXPECT_FALSE(std::isfinite(X[3]));
}

TEST(Zk7HelpersTable, AttitudeAndGeodesyEdges)
{
    double R[9], v[3];
    const double zero[3] = {0, 0, 0}, quarter_z[3] = {0, 0, M_PI / 2};
    axis_angle_to_matrix_LWMKlBbk(zero, R);
    EXPECT_EQ(Matrix(R, R + 9), identity(3));
    axis_angle_to_matrix_LWMKlBbk(quarter_z, R);
    EXPECT_NEAR(R[1], 1.0, 1e-15);  // body x along navigation y
    EXPECT_NEAR(R[0], 0.0, 1e-15);
    const double nan_vector[3] = {kNaN, 0, 0};
    axis_angle_to_matrix_LWMKlBbk(nan_vector, R);
    for (double e : R)
        EXPECT_TRUE(std::isnan(e));

    // Rotation vector: identity, half turn about x, and a scaled identity
    // that comes back orthonormalised in the caller's array.
    struct
    {
        Matrix R, expected;
    } vectors[] = {{identity(3), {0, 0, 0}}, {{1, 0, 0, 0, -1, 0, 0, 0, -1}, {M_PI, 0, 0}}};
    for (auto& c : vectors) {
        matrix_to_axis_angle_ZeUsuXe2(c.R.data(), v);
        EXPECT_EQ(Matrix(v, v + 3), c.expected);
    }
    Matrix scaled = identity(3);
    for (double& e : scaled)
        e *= 1.01;
    matrix_to_axis_angle_ZeUsuXe2(scaled.data(), v);
    EXPECT_LT(distance(multiply(scaled, scaled, 3, 3, 3, true), identity(3)), 1e-3);

    // Quaternion (scalar first): identity and a half turn about x.
    double q[4];
    matrix_to_quaternion_inv_n8OEbxgf(identity(3).data(), q);
    EXPECT_EQ(Matrix(q, q + 4), (Matrix{1, 0, 0, 0}));
    const double half_x[9] = {1, 0, 0, 0, -1, 0, 0, 0, -1};
    matrix_to_quaternion_inv_n8OEbxgf(half_x, q);
    EXPECT_EQ(Matrix(q, q + 4), (Matrix{0, -1, 0, 0}));

    // Roll, pitch, yaw at the singular pitches.
    double rpy[3];
    const double down[9] = {0, 0, 0.9999995, 0, 1, 0, -1, 0, 0}, up[9] = {0, 0, -0.9999995, 0, 1, 0, 1, 0, 0};
    matrix_to_rpy_L2Y4fjxT(down, rpy);
    EXPECT_EQ(rpy[0], 0.0);
    EXPECT_EQ(rpy[1], -1.5707963267948966);
    matrix_to_rpy_L2Y4fjxT(up, rpy);
    EXPECT_EQ(rpy[1], 1.5707963267948966);

    // The earth's centre; NaN in gives NaN out.
    using Inverse = void (*)(const double*, double*, double*, double*);
    const double nan3[3] = {kNaN, 0, 0};
    for (Inverse inverse : {ecef2llh_e3FUK1I2, ecef2llh_ZlVsTQzp, ecef2llh_rQ3M1gTq}) {
        double lat = 1, lon = 1, h = 1;
        inverse(zero, &lat, &lon, &h);
        EXPECT_EQ(lat, 0.0);
        EXPECT_EQ(lon, 0.0);
        EXPECT_EQ(h, -6378137.0);
        inverse(nan3, &lat, &lon, &h);
        EXPECT_TRUE(std::isnan(lat) && std::isnan(h));
    }

    // Plane rotations and the quadratic extrapolation.
    struct
    {
        double a, b, c, s, r;
    } rotations[] = {{-3, 4, 0.6, -0.8, -5}, {2, 0, 1, 0, 2}, {0, -2, 0, 1, -2}, {3, 4, 0.6, 0.8, 5}};
    for (const auto& g : rotations) {
        double c, s, r;
        rotate_NfkehzUq(g.a, g.b, &c, &s, &r);
        EXPECT_NEAR(c, g.c, 1e-15);
        EXPECT_NEAR(s, g.s, 1e-15);
        EXPECT_NEAR(r, g.r, 1e-14);
    }
    EXPECT_NEAR(quadratic_extrap_5I1DUM1S(3, 1, 2, 1, 2, 5), 10.0, 1e-14);
    EXPECT_NEAR(quadratic_extrap_qMhHf1jh(3, 2, 1, 1, 5, 2), 10.0, 1e-14);
}

TEST(Zk7HelpersTable, IntegerSearchAndReductionCases)
{
    const Matrix I = identity(8);
    // Too few nonzero entries of D: false, nothing touched.
    Matrix D2(64, 0.0), candidates(24, 5.0), chi2(3, 7.0);
    D2[0] = D2[9] = 1.0;
    const double a[8] = {0.2, -0.6, 1.4, 0, 0, 0, 0, 0};
    EXPECT_FALSE(integerSearch4_0gP3jIKI(D2.data(), I.data(), I.data(), a, candidates.data(), chi2.data()));
    EXPECT_EQ(candidates, Matrix(24, 5.0));
    EXPECT_EQ(chi2, Matrix(3, 7.0));

    // The nearest integer vector under W = I.
    std::fill(candidates.begin(), candidates.end(), 0.0);
    std::fill(chi2.begin(), chi2.end(), DBL_MAX);
    EXPECT_TRUE(integerSearch4_PTl0eBYv(I.data(), I.data(), I.data(), a, candidates.data(), chi2.data()));
    EXPECT_EQ(Matrix(candidates.begin(), candidates.begin() + 8), (Matrix{0, -1, 1, 0, 0, 0, 0, 0}));
    EXPECT_NEAR(chi2[0], 0.36, 1e-15);

    // Three levels: 0.499 rounds to 0 (0.249001); 1 costs 0.251001, within
    // 1 % of the best, and is never kept, nor is any candidate within 1 % of
    // a kept one.
    const double b[8] = {0.499, 0, 0, 0, 0, 0, 0, 0};
    Matrix       D3   = D2;
    D3[18]            = 1.0;
    std::fill(candidates.begin(), candidates.end(), 0.0);
    std::fill(chi2.begin(), chi2.end(), DBL_MAX);
    EXPECT_TRUE(integerSearch4_0gP3jIKI(D3.data(), I.data(), I.data(), b, candidates.data(), chi2.data()));
    EXPECT_NEAR(chi2[0], 0.249001, 1e-15);
    EXPECT_NEAR(chi2[1], 1.249001, 1e-14);
    EXPECT_NEAR(chi2[2], 2.249001, 1e-14);
    for (int k = 0; k < 3; ++k)
        EXPECT_EQ(candidates[8 * k], 0.0) << k;

    // Reduction of I: nothing to do, seven passes; rank below 2 or a
    // non-finite factor: no pass.
    using Reduce = void (*)(const double*, double*, double*, double*, double*);
    Matrix rank_one(64, 0.0), with_nan = I;
    rank_one[0]  = 1.0;
    with_nan[10] = kNaN;
    for (Reduce reduce : {reduceMatrix_cRiv6lZm, reduceMatrix_9fQ3NHE1, reduceMatrix_YzVQ917h}) {
        Matrix D(64), L(64), Z(64);
        double passes = -1;
        reduce(I.data(), D.data(), L.data(), Z.data(), &passes);
        EXPECT_EQ(passes, 7.0);
        EXPECT_EQ(D, I);
        EXPECT_EQ(L, I);
        EXPECT_EQ(Z, I);
        reduce(rank_one.data(), D.data(), L.data(), Z.data(), &passes);
        EXPECT_EQ(passes, 0.0);
        reduce(with_nan.data(), D.data(), L.data(), Z.data(), &passes);
        EXPECT_EQ(passes, 0.0);
    }
}

TEST(Zk7HelpersTable, PartitionRowAndOutlierRejection)
{
    // An eight-measurement fit of three parameters: Q (8 x 8) and R.
    Matrix H(64, 0.0), y(8);
    for (int i = 0; i < 8; ++i) {
        H[i]      = 1.0;
        H[i + 8]  = i;
        H[i + 16] = i * i / 8.0;
        y[i]      = 0.01 * std::sin(3.0 * i);
    }
    Matrix Q = H, R(64), tau(8);
    zk7::geqr2<8>(3, Q.data(), tau.data());
    zk7::upper_triangle<8, 8>(Q.data(), R.data());
    zk7::org2r<8>(3, Q.data(), tau.data());

    // Partition: row k moves to the top, the first row of Q becomes
    // (rho, 0, ...), and Q R is kept.
    using Partition = void (*)(double*, double*, double*, double, double*);
    for (Partition partition : {partitionRow_mhvkR8sE, partitionRow_Ytg1ix73}) {
        Matrix Qp = Q, Rp = R, yp = y;
        double rotations[16];
        partition(yp.data(), Qp.data(), Rp.data(), 5, rotations);
        EXPECT_EQ(yp[0], y[4]);
        EXPECT_EQ(rotations[0], 0.0);
        for (int j = 1; j < 8; ++j)
            EXPECT_NEAR(Qp[8 * j], 0.0, 1e-15) << j;
        Matrix QR = multiply(Q, R, 8, 8, 8), QRp = multiply(Qp, Rp, 8, 8, 8);
        for (int j = 0; j < 8; ++j) {
            std::swap(QR[j * 8], QR[4 + j * 8]);
        }
        EXPECT_LE(distance(QR, QRp), 1e-14);
    }

    // Fewer than three nonzero leading rows of R: 0, nothing changed.
    using Reject = double (*)(double*, double*, double*);
    Matrix R2(64, 0.0);
    R2[0] = R2[9] = 1.0;
    for (Reject reject : {singleOutlierRejection_QEJmUQXz, singleOutlierRejection_tW4q2NOy}) {
        Matrix Qc = Q, Rc = R2, yc = y;
        EXPECT_EQ(reject(yc.data(), Qc.data(), Rc.data()), 0.0);
        EXPECT_EQ(Qc, Q);
        EXPECT_EQ(Rc, R2);
        EXPECT_EQ(yc, y);
    }
    // One gross outlier among small residuals is the one removed.
    Matrix yo = y;
    yo[5] += 5.0;
    Matrix Qc = Q, Rc = R;
    EXPECT_EQ(singleOutlierRejection_QEJmUQXz(yo.data(), Qc.data(), Rc.data()), 6.0);
    for (int j = 0; j < 7; ++j)
        EXPECT_EQ(Rc[7 + 8 * j], 0.0);
}

TEST(Zk7HelpersTable, ImuCalibrationIdentityAndRankCases)
{
    float accel[30] = {}, mag[30] = {}, gyro[156] = {};
    for (int i = 0; i < 3; ++i)
        accel[i + 3 * (6 + i)] = mag[i + 3 * (6 + i)] = 1.0f;
    const float I[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1}, zero[3] = {};
    const float raw_force[3] = {0.3f, -9.8f, 1.25f}, raw_field[3] = {0.2f, 0.1f, -0.4f};
    float       raw_rates[12];
    for (int axis = 0; axis < 3; ++axis)
        for (int t = 0; t < 4; ++t) {
            raw_rates[4 * axis + t]           = 0.1f * (axis + 1) + 0.01f * t;
            gyro[12 * (6 + axis) + 4 * axis + t] = 1.0f;  // omega_axis onto its channel of every triad
        }
    Lumaris_ZK7_IMU_Calibration model;
    float                       force[3], rate[3], field[3];
    model.step(raw_force, raw_rates, raw_field, accel, gyro, mag, I, zero, I, zero, zero, zero, zero, I, force, rate,
               field);
    for (int k = 0; k < 3; ++k) {
        EXPECT_EQ(force[k], raw_force[k]);
        EXPECT_EQ(field[k], raw_field[k]);
        const float mean = (raw_rates[4 * k] + raw_rates[4 * k + 1] + raw_rates[4 * k + 2] + raw_rates[4 * k + 3]) / 4;
        EXPECT_NEAR(rate[k], mean, 1e-7f);
    }
    // One Newton step from zero of the identity model lands on the reading.
    float x[3] = {}, value[3], jacobian[9];
    Lumaris_ZK7_IMU_Calibration::lumaris_ZK7_imu_calibration_3_accel_12_gyro_3_m_ZK7_accel_model(x, accel, value,
                                                                                               jacobian);
    float d[3] = {raw_force[0], raw_force[1], raw_force[2]};
    Lumaris_ZK7_IMU_Calibration::lumaris_ZK7_imu_calibration_3_accel_12_gyro_3_mag_mldivide(jacobian, d);
    EXPECT_EQ(std::vector<float>(d, d + 3), std::vector<float>(raw_force, raw_force + 3));

    // No z response in any channel: rank 2, the z rate stays 0.
    for (int t = 0; t < 4; ++t)
        gyro[12 * 8 + 8 + t] = 0.0f;
    model.step(raw_force, raw_rates, raw_field, accel, gyro, mag, I, zero, I, zero, zero, zero, zero, I, force, rate,
               field);
    EXPECT_NEAR(rate[0], 0.115f, 1e-6f);
    EXPECT_NEAR(rate[1], 0.215f, 1e-6f);
    EXPECT_EQ(rate[2], 0.0f);

    // All-zero gyro model: rank 0, the output is -M_g b_g - c_g.
    const float zeros[156] = {}, bias[3] = {1, 2, 3}, offset[3] = {0.5f, 0.25f, 0.125f};
    const float Mg[9] = {2, 0, 0, 0, 3, 0, 0, 0, 4};
    model.step(raw_force, raw_rates, raw_field, accel, zeros, mag, I, zero, Mg, bias, zero, offset, zero, I, force,
               rate, field);
    EXPECT_EQ(std::vector<float>(rate, rate + 3), (std::vector<float>{-2.5f, -6.25f, -12.125f}));

    // A singular accelerometer model gives non-finite force.
    const float none[30] = {};
    model.step(raw_force, raw_rates, raw_field, none, gyro, mag, I, zero, I, zero, zero, zero, zero, I, force, rate,
               field);
    EXPECT_FALSE(std::isfinite(force[0]));
}

}  // namespace

} // namespace updates_and_helpers_table_test
