// Rotations against Eigen (Hamilton quaternions, active rotations).
#include <gtest/gtest.h>

#include <Eigen/Geometry>
#include <cmath>
#include <cstring>

#include "simulations/navmath/so3.h"

namespace {

using V3 = vec<double, 3u>;
using M3 = vec<double, 9u>;

// Copies a vector component by component into Eigen's type, so that the reference norms and
// rotations in these tests are computed by Eigen and not by the code under test.
Eigen::Vector3d E(const V3& v)
{
    return {v[0], v[1], v[2]};
}

// Same rotation with a non-negative scalar part.
Eigen::Quaterniond canonical(Eigen::Quaterniond q)
{
    // q and -q are the same rotation, so all four components flip together; flipping w alone would
    // give the inverse rotation. For 3pi/2 about z, w = cos(3pi/4) = -0.707 and z = 0.707 become
    // 0.707 and -0.707, a turn of -pi/2.
    if (q.w() < 0)
        q.coeffs() = -q.coeffs();
    return q;
}

// Reference exponential: the vector's length is the angle and its direction the axis, with the
// sign made canonical for expect_quat.
Eigen::Quaterniond eigen_exp(const V3& r)
{
    const double theta = E(r).norm();
    // A zero vector has no direction; the division by theta below would give NaN.
    if (theta == 0)
        return Eigen::Quaterniond::Identity();
    return canonical(Eigen::Quaterniond(Eigen::AngleAxisd(theta, E(r) / theta)));
}

// Compares signed components, so `e` must already be canonical: the right rotation with the
// opposite sign would fail. vector_norm is a field stored next to x, y and z, and is checked here
// so that it cannot drift from them.
void expect_quat(const SO3<double>& q, const Eigen::Quaterniond& e, double tol, const char* what)
{
    SCOPED_TRACE(what);
    EXPECT_NEAR(q.w, e.w(), tol);
    EXPECT_NEAR(q.x, e.x(), tol);
    EXPECT_NEAR(q.y, e.y(), tol);
    EXPECT_NEAR(q.z, e.z(), tol);
    EXPECT_NEAR(q.vector_norm, e.vec().norm(), tol);
    EXPECT_GE(q.w, 0.0);
}

void expect_matrix(const M3& m, const Eigen::Matrix3d& e, double tol)
{
    // Element k is row k % 3, column k / 3, so the storage is column-major: k = 5 is row 2, column
    // 1. Swapping the two would compare against the inverse rotation.
    for (int k = 0; k < 9; ++k)
        EXPECT_NEAR(m[k], e(k % 3, k / 3), tol) << "element " << k;
}

// Shared by the exponential and product tests. Lengths 0.0999 and 0.1 lie at the limit up to which
// the small-angle test sweeps, 3pi/2 needs the sign flip, and pi leaves a scalar part of almost
// zero.
const V3 kRotationVectors[] = {
    {0.0, 0.0, 0.0},       {0.05, 0.0, 0.0},        {0.1, 0.0, 0.0},   {1e-9, 2e-9, -3e-9},
    {0.03, -0.04, 0.05},   {0.3, -0.2, 0.9},        {0.0, 0.0, 3 * M_PI / 2}, {M_PI, 0.0, 0.0},
    {2.0, -1.0, 0.5},      {-0.0999, 0.0, 0.0},
};

TEST(Rotations, RotationVectorsMatrixTransformAndLogAgainstEigen)
{
    const V3 v{0.7, -1.3, 2.1};
    for (const V3& r : kRotationVectors) {
        SCOPED_TRACE(testing::Message() << "r = " << r[0] << " " << r[1] << " " << r[2]);
        const SO3<double>        q(r);
        const Eigen::Quaterniond e = eigen_exp(r);
        expect_quat(q, e, 1e-15, "exp");
        expect_matrix(q.matrix(), e.toRotationMatrix(), 1e-15);
        const Eigen::Vector3d ev = e * E(v);
        const V3              tv = q.transform(v);
        const V3              iv = q.inverse_transform(v);
        // For a unit quaternion the conjugate is the inverse rotation.
        const Eigen::Vector3d ei = e.conjugate() * E(v);
        for (int i = 0; i < 3; ++i) {
            EXPECT_NEAR(tv[i], ev[i], 1e-15 * 4);
            EXPECT_NEAR(iv[i], ei[i], 1e-15 * 4);
        }
        // log then exp gives the rotation back; the log's angle lies in [0, pi].
        const V3 back = q.axis_angle();
        EXPECT_LE(norm(back), M_PI + 1e-15);
        // The rotations are compared, not the vectors: an input longer than pi comes back as the
        // shorter turn the other way, so `back` need not equal `r`.
        expect_quat(SO3<double>(back), e, 1e-15, "exp(log)");
    }
    // 3pi/2 about z is -pi/2 about z.
    const V3 log = SO3<double>(V3{0.0, 0.0, 3 * M_PI / 2}).axis_angle();
    EXPECT_NEAR(log[2], -M_PI / 2, 1e-15);
    // The identity is exact; 180 deg about x logs to (pi, 0, 0).
    const SO3<double> id(V3{0.0, 0.0, 0.0});
    EXPECT_EQ(id.w, 1.0);
    EXPECT_EQ(id.vector_norm, 0.0);
    EXPECT_EQ(id.axis_angle(), (V3{0.0, 0.0, 0.0}));
    const V3 half_turn = SO3<double>(V3{M_PI, 0.0, 0.0}).axis_angle();
    EXPECT_NEAR(half_turn[0], M_PI, 1e-15);
}

TEST(Rotations, SmallAngleBranchMatchesExponentialToDoublePrecision)
{
    // A geometric sweep, since the error of a series depends on the magnitude of the angle: 44
    // lengths from 1e-6 to about 0.079.
    for (double theta = 1e-6; theta < 0.1; theta *= 1.3) {
        // The direction has unit length (0.2304 + 0.36 + 0.4096 = 1), so |r| is theta. No
        // component is zero, which the division by r[0] below relies on.
        const V3                 r{theta * 0.48, -theta * 0.6, theta * 0.64};
        const SO3<double>        q(r);
        const Eigen::Quaterniond e = eigen_exp(r);
        // sin(theta/2)/theta, the factor the small-angle form replaces.
        const double k = std::sin(theta / 2) / theta;
        EXPECT_NEAR(q.x / r[0], k, 2.5e-16) << theta;  // two ulp of 0.5
        expect_quat(q, e, 2e-16, "small angle");
    }
    // Single precision agrees with double to float resolution.
    const SO3<float> f(vec<float, 3u>{0.05f, -0.02f, 0.3f});
    // The float literals are widened to double, so both rotations start from identical inputs and
    // differ only by the precision of the arithmetic.
    const SO3<double> d(V3{0.05f, -0.02f, 0.3f});
    EXPECT_NEAR(f.w, d.w, 1e-7);
    EXPECT_NEAR(f.z, d.z, 1e-7);
}

TEST(Rotations, QuaternionConstructorFixesSignAndNormalises)
{
    // The sign is fixed even when normalisation is off.
    const SO3<double> a(quat<double>{-1, 0, 0, 0}, false);
    EXPECT_EQ(a.w, 1.0);
    EXPECT_EQ(a.x, 0.0);
    const SO3<double> b(quat<double>{-0.5, 0.5, 0.5, 0.5}, true);
    EXPECT_EQ(b.w, 0.5);
    EXPECT_EQ(b.x, -0.5);
    EXPECT_EQ(b.y, -0.5);
    EXPECT_EQ(b.z, -0.5);
    // A zero quaternion has no direction to normalise; the result is the identity, not NaN.
    const SO3<double> zero(quat<double>{0, 0, 0, 0}, true);
    EXPECT_EQ(zero.w, 1.0);
    EXPECT_EQ(zero.vector_norm, 0.0);
    // The length is sqrt(8), so w and z both become 0.7071, a quarter turn about z.
    const SO3<double> scaled(quat<double>{2, 0, 0, 2}, true);
    expect_quat(scaled, canonical(Eigen::Quaterniond(2, 0, 0, 2).normalized()), 1e-16, "normalised");
    // Without normalisation the length stays: transform scales by |q|^2.
    const SO3<double> raw(quat<double>{2, 0, 0, 0}, false);
    EXPECT_EQ(raw.transform(V3{1.0, 0.0, 0.0})[0], 4.0);
}

// The trace is 1 + 2 cos(angle). The first case turns by 0.374 rad and has trace 2.86; the near
// half turns have length 3.102 and trace about -1. There w is only about 0.02, too small to divide
// by without losing digits, so the largest diagonal element has to lead instead.
TEST(Rotations, MatrixConstructorCoversEveryBranch)
{
    // Near-identity (trace > 0) and near half turns about x, y and z select the
    // four branches of the construction.
    const V3 cases[] = {{0.1, 0.2, 0.3}, {3.1, 0.1, 0.05}, {0.1, 3.1, -0.05}, {0.05, -0.1, 3.1}, {0.0, 0.0, 0.0}};
    for (const V3& r : cases) {
        const Eigen::Quaterniond e = eigen_exp(r);
        const Eigen::Matrix3d    m = e.toRotationMatrix();
        M3                       cm;
        for (int k = 0; k < 9; ++k)
            cm[k] = m(k % 3, k / 3);
        expect_quat(SO3<double>(cm), canonical(Eigen::Quaterniond(m)), 1e-15, "matrix");
    }
    // +90 deg about z maps x to y: column-major (0, 1, 0, -1, 0, 0, 0, 0, 1).
    const M3 rz = SO3<double>(V3{0.0, 0.0, M_PI / 2}).matrix();
    const M3 expected{0.0, 1.0, 0.0, -1.0, 0.0, 0.0, 0.0, 0.0, 1.0};
    for (int k = 0; k < 9; ++k)
        EXPECT_NEAR(rz[k], expected[k], 3e-16);
}

// Runs all 100 ordered pairs, because the order of the factors matters: p.rmult_in_place(b) makes
// p the product p * b, which applies b first.
TEST(Rotations, ProductsAgainstEigen)
{
    for (const V3& ra : kRotationVectors) {
        for (const V3& rb : kRotationVectors) {
            SO3<double>       p(ra);
            const SO3<double> b(rb);
            p.rmult_in_place(b);
            // Two factors with non-negative w can have a product with negative w: (2, -1, 0.5) has
            // length 2.291, and applied twice gives w = cos(2.291) = -0.66. The reference
            // therefore takes its sign after the multiplication.
            const Eigen::Quaterniond e = canonical((eigen_exp(ra) * eigen_exp(rb)).normalized());
            expect_quat(p, e, 1e-15, "product");
            // Matrix product in column-major storage.
            const M3              m  = SO3<double>(ra).matrix() * b.matrix();
            const Eigen::Matrix3d em = eigen_exp(ra).toRotationMatrix() * eigen_exp(rb).toRotationMatrix();
            expect_matrix(m, em, 1e-15);
        }
    }
    // The identity on either side returns the other factor bit for bit.
    const SO3<double> q(V3{0.3, -0.2, 0.9});
    SO3<double>       left = q;
    left.rmult_in_place(SO3<double>());
    SO3<double> right;
    right.rmult_in_place(q);
    // A bytewise comparison is stricter than ==: it also tells -0.0 from 0.0 and covers
    // vector_norm.
    EXPECT_EQ(std::memcmp(&left, &q, sizeof q), 0);
    EXPECT_EQ(std::memcmp(&right, &q, sizeof q), 0);
}

TEST(Rotations, EulerAnglesRoundTripAndClampAtTheVertical)
{
    const double angles[][3] = {{0.1, 0.2, 0.3},   {-3.0, 1.5, 3.1},  {M_PI, 0.0, -0.5},
                                {0.4, -1.55, -2.9}, {1.0, 1.5707, 0.0}, {0.0, -0.7, M_PI}};
    for (const auto& a : angles) {
        // The arguments are roll, pitch and yaw; the reference shows the order, roll about x
        // applied first, then pitch about y, then yaw about z.
        const SO3<double>        q(a[0], a[1], a[2]);
        const Eigen::Quaterniond e = canonical(Eigen::Quaterniond(Eigen::AngleAxisd(a[2], Eigen::Vector3d::UnitZ())
                                                                  * Eigen::AngleAxisd(a[1], Eigen::Vector3d::UnitY())
                                                                  * Eigen::AngleAxisd(a[0], Eigen::Vector3d::UnitX())));
        expect_quat(q, e, 1e-15, "euler constructor");
        const V3 back = q.euler();
        // asin loses digits towards the vertical.
        const double tol = std::fabs(a[1]) > 1.5 ? 1e-10 : 1e-14;
        EXPECT_NEAR(back[1], a[1], tol);
        // Roll and yaw are compared modulo a full turn, since an input of pi may come back as -pi.
        EXPECT_NEAR(std::remainder(back[0] - a[0], 2 * M_PI), 0.0, tol);
        EXPECT_NEAR(std::remainder(back[2] - a[2], 2 * M_PI), 0.0, tol);
    }
    // A sine of pitch at or past +-1 gives exactly +-pi/2, never NaN.
    const SO3<double> up(quat<double>{0.7072, 0.0, 0.7072, 0.0}, false);
    const SO3<double> down(quat<double>{0.7072, 0.0, -0.7072, 0.0}, false);
    // The sine of pitch is 2 * 0.7072 * 0.7072 = 1.00026 here, because the quaternions were left
    // unnormalised. Without the clamp asin would return NaN.
    EXPECT_EQ(up.euler()[1], M_PI / 2);
    EXPECT_EQ(down.euler()[1], -M_PI / 2);
    EXPECT_FALSE(std::isnan(up.euler()[0]) || std::isnan(up.euler()[2]));
}

TEST(Rotations, TransformJacobians)
{
    const SO3<double> q(V3{0.3, -0.2, 0.9});
    const V3          v{0.7, -1.3, 2.1};
    M3                d_rot;
    M3                untouched{1.0, 2.0, 3.0, 4.0, 5.0, 6.0, 7.0, 8.0, 9.0};
    const M3          before = untouched;
    q.transform(v, &d_rot, nullptr);
    EXPECT_EQ(untouched, before);
    // d_rot is the derivative for a small rotation applied on the left.
    const double h = 1e-6;
    for (int j = 0; j < 3; ++j) {
        V3 delta;
        delta[j] = h;
        // Central difference: its truncation error is of order h^2 = 1e-12 and rounding adds about
        // 1e-16 / h = 1e-10, both under the 1e-9 allowed below.
        SO3<double> plus(delta), minus(-delta);
        // The small rotation must be the left factor, applied after q. On the right it would give
        // the derivative for a turn in the unrotated frame, a different matrix.
        plus.rmult_in_place(q);
        minus.rmult_in_place(q);
        const V3 col = (plus.transform(v) - minus.transform(v)) / (2 * h);
        // Column j of the Jacobian, stored from element 3 * j on, is the change of the result for
        // a turn about axis j.
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(d_rot[3 * j + i], col[i], 1e-9);
    }
    M3 d_vec;
    q.transform(v, nullptr, &d_vec);
    // The rotated vector is linear in v, so its derivative is the rotation matrix itself and exact
    // equality holds.
    EXPECT_EQ(d_vec, q.matrix());
    // Cross-product matrix layout.
    const V3 a{1.0, 2.0, 3.0};
    // Column j is a crossed with unit vector j: the first is (0, a[2], -a[1]) = (0, 3, -2).
    // Transposed storage would flip the sign of the product checked next.
    EXPECT_EQ(Navigation::cross_matrix(a), (M3{0.0, 3.0, -2.0, -3.0, 0.0, 1.0, 2.0, -1.0, 0.0}));
    EXPECT_EQ(Navigation::cross_matrix(a) * v, cross(a, v));
}

}  // namespace
