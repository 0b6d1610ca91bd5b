// IMU preintegration: the one-sample increment, splitting, inverting,
// concatenation with overlap, and a constant-rate interval against its
// closed form.
#include <gtest/gtest.h>

#include <Eigen/Geometry>
#include <cmath>
#include <limits>

#include "simulations/navmath/preintegration.h"

namespace {

using namespace Navigation;

constexpr int64_t kStepNs = 10000000;  // 100 Hz
constexpr double  kDt     = 0.01;

ImuSample sample(int64_t end_ns, const Vec3& accel, const Vec3& gyro, double dt = kDt)
{
    ImuSample s;
    s.time.ns     = end_ns;
    s.time.valid  = true;
    s.accel.value = accel;
    s.accel.valid = true;
    s.gyro.value  = gyro;
    s.gyro.valid  = true;
    s.dt          = dt;
    return s;
}

Time at(int64_t ns)
{
    Time t;
    t.ns    = ns;
    t.valid = true;
    return t;
}

void expect_near(const Vec3& a, const Vec3& b, double tol, const char* what)
{
    for (int i = 0; i < 3; ++i)
        EXPECT_NEAR(a[i], b[i], tol) << what << " [" << i << "]";
}

void expect_same_increment(const Preintegration& a, const Preintegration& b, double tol)
{
    EXPECT_NEAR(a.delta_q.w, b.delta_q.w, tol);
    expect_near({a.delta_q.x, a.delta_q.y, a.delta_q.z}, {b.delta_q.x, b.delta_q.y, b.delta_q.z}, tol, "delta_q");
    expect_near(a.delta_v, b.delta_v, tol, "delta_v");
    expect_near(a.delta_p, b.delta_p, tol, "delta_p");
    EXPECT_NEAR(a.dt, b.dt, tol);
}

TEST(Preintegration, OneSample)
{
    const Preintegration p(sample(5 * kStepNs, {1.0, 0.0, 0.0}, {0.0, 0.0, 1.0}));
    const SO3<double>    rz(Vec3{0.0, 0.0, 0.01});
    EXPECT_EQ(p.time.ns, 5 * kStepNs);
    EXPECT_TRUE(p.time.valid);
    EXPECT_NEAR(p.delta_q.z, std::sin(0.005), 1e-17);
    EXPECT_NEAR(p.delta_q.w, std::cos(0.005), 1e-17);
    EXPECT_EQ(p.delta_v, (Vec3{0.01, 0.0, 0.0}));
    EXPECT_NEAR(p.delta_p[0], 0.00005, 1e-20);
    const Mat3 mean = 0.5 * (identity_matrix<double>() + rz.matrix());
    for (int k = 0; k < 9; ++k)
        EXPECT_NEAR(p.mean_rotation[k], mean[k], 1e-17);
    EXPECT_EQ(p.dt, kDt);

    // Bad samples give the empty increment, never NaN behind a valid flag.
    const double nan = std::numeric_limits<double>::quiet_NaN();
    for (const ImuSample& bad : {sample(kStepNs, {nan, 0.0, 0.0}, {}), sample(kStepNs, {}, {0.0, 0.0, INFINITY}),
                                 sample(kStepNs, {}, {}, 0.0), sample(kStepNs, {}, {}, -0.01),
                                 sample(kStepNs, {}, {}, nan)}) {
        const Preintegration e(bad);
        EXPECT_FALSE(e.time.valid);
        EXPECT_EQ(e.dt, 0.0);
        EXPECT_EQ(e.delta_v, Vec3());
    }
}

// Constant angular rate w and a specific force f that is constant in the
// frame of the first sample's start: each sample's mean specific force in its
// own start frame is R_start^T f, so the increments have closed forms:
// delta_q = exp(w T), delta_v = f T, delta_p = f T^2 / 2.
struct ConstantMotion
{
    Vec3 w{0.4, -0.9, 1.3};
    Vec3 f{2.0, -1.0, 9.0};

    // Samples k = first..last (k-th ends at k * step).
    Preintegration integrate(int first, int last) const
    {
        Preintegration p;
        for (int k = first; k <= last; ++k) {
            const SO3<double> start(w * ((k - first) * kDt));
            p += Preintegration(sample(k * kStepNs, start.inverse_transform(f), w));
        }
        return p;
    }
};

TEST(Preintegration, ConstantRateIntervalMatchesClosedForm)
{
    const ConstantMotion m;
    const int            n = 500;
    const Preintegration p = m.integrate(1, n);
    const double         T = n * kDt;
    const Eigen::Quaterniond e(Eigen::AngleAxisd(T * Eigen::Vector3d(m.w[0], m.w[1], m.w[2]).norm(),
                                                 Eigen::Vector3d(m.w[0], m.w[1], m.w[2]).normalized()));
    const double sign = e.w() < 0 ? -1 : 1;
    EXPECT_NEAR(p.delta_q.w, sign * e.w(), 1e-12);
    EXPECT_NEAR(p.delta_q.x, sign * e.x(), 1e-12);
    EXPECT_NEAR(p.delta_q.y, sign * e.y(), 1e-12);
    EXPECT_NEAR(p.delta_q.z, sign * e.z(), 1e-12);
    expect_near(p.delta_v, m.f * T, 1e-12, "delta_v");
    expect_near(p.delta_p, m.f * (T * T / 2), 1e-12, "delta_p");
    EXPECT_NEAR(p.dt, T, 1e-12);
    EXPECT_EQ(p.time.ns, n * kStepNs);
    // Mean rotation: the first sample's trapezoid, then each appended part
    // enters with the rotation at its end (the part after a cut carries the
    // matrix of its own rotation).
    const Eigen::Vector3d w(m.w[0], m.w[1], m.w[2]);
    auto rot = [&w](double t) { return Eigen::AngleAxisd(t * w.norm(), w.normalized()).toRotationMatrix(); };
    Eigen::Matrix3d mean = 0.5 * (Eigen::Matrix3d::Identity() + rot(kDt));
    for (int k = 2; k <= n; ++k)
        mean += rot(k * kDt);
    mean /= n;
    for (int k = 0; k < 9; ++k)
        EXPECT_NEAR(p.mean_rotation[k], mean(k % 3, k / 3), 1e-12);
}

TEST(Preintegration, SplitThenAddAndInvertTwiceRestore)
{
    const ConstantMotion m;
    // One long constant-rate increment, 200 ms.
    const Preintegration whole = m.integrate(1, 20);
    const Time           start = at(whole.time.ns - 20 * kStepNs);
    for (int64_t cut : {0LL, 37000000LL, 100000000LL, 200000000LL}) {
        SCOPED_TRACE(cut);
        Preintegration first  = whole.split_first(at(start.ns + cut));
        const auto     second = whole.split_second(at(start.ns + cut));
        EXPECT_NEAR(first.dt + second.dt, whole.dt, 1e-15);
        first += second;
        expect_same_increment(first, whole, 1e-12);
        const auto both = whole.split(at(start.ns + cut));
        EXPECT_EQ(both.first.dt, whole.split_first(at(start.ns + cut)).dt);
        EXPECT_EQ(both.second.dt, second.dt);
    }
    // At the end time: the first part is everything, the second is empty.
    const Preintegration all = whole.split_first(whole.time);
    expect_same_increment(all, whole, 1e-15);
    EXPECT_EQ(all.mean_rotation, all.delta_q.matrix());
    const Preintegration none = whole.split_second(whole.time);
    EXPECT_EQ(none.dt, 0.0);
    EXPECT_EQ(none.delta_q.vector_norm, 0.0);

    // resample over the whole interval is the increment with an identity mean.
    const Preintegration re = whole.resample(start, whole.time);
    expect_same_increment(re, whole, 1e-13);
    EXPECT_EQ(re.mean_rotation, identity_matrix<double>());
    // resample of a sub-window: the motion over 50..150 ms in the body frame
    // at 50 ms.
    const Preintegration window = whole.resample(at(start.ns + 50000000), at(start.ns + 150000000));
    const SO3<double>    at_a(m.w * 0.05);
    Preintegration       expected;
    expected.delta_q = SO3<double>(m.w * 0.1);
    expected.delta_v = at_a.inverse_transform(m.f * 0.1);
    expected.delta_p = at_a.inverse_transform(m.f * 0.005);
    expected.dt      = 0.1;
    expect_same_increment(window, expected, 1e-12);
    EXPECT_EQ(window.time.ns, start.ns + 150000000);

    // invert runs the motion backwards; twice restores it.
    Preintegration inv = whole;
    inv.invert();
    EXPECT_EQ(inv.time.ns, start.ns);
    EXPECT_EQ(inv.dt, -whole.dt);
    const Preintegration once = inv;
    inv.invert();
    expect_same_increment(inv, whole, 1e-15);
    EXPECT_EQ(inv.time.ns, whole.time.ns);
    for (int k = 0; k < 9; ++k)
        EXPECT_NEAR(inv.mean_rotation[k], whole.mean_rotation[k], 1e-15);
    // The inverted increment applied after the original leaves nothing.
    const SO3<double> R = whole.delta_q;
    expect_near(whole.delta_v + R.transform(once.delta_v), Vec3(), 1e-15, "v round trip");
}

TEST(Preintegration, AppendHandlesOverlapAndEmptyOperands)
{
    const ConstantMotion m;
    // Samples 1..10 and 6..15 (the second starting at 50 ms) overlap by five.
    Preintegration a = m.integrate(1, 10);
    Preintegration b;
    for (int k = 6; k <= 15; ++k) {
        const SO3<double> start(m.w * ((k - 1) * kDt));
        b += Preintegration(sample(k * kStepNs, start.inverse_transform(m.f), m.w));
    }
    a += b;
    expect_same_increment(a, m.integrate(1, 15), 1e-12);
    EXPECT_EQ(a.time.ns, 15 * kStepNs);

    // Appending an empty increment changes nothing; appending onto an empty
    // one copies the argument whole, its time included.
    Preintegration       c      = m.integrate(1, 4);
    const Preintegration before = c;
    c += Preintegration();
    expect_same_increment(c, before, 0.0);
    EXPECT_EQ(c.time.ns, before.time.ns);
    Preintegration empty;
    empty += before;
    expect_same_increment(empty, before, 0.0);
    EXPECT_EQ(empty.time.ns, before.time.ns);
    EXPECT_TRUE(empty.time.valid);
}

TEST(Preintegration, SampleSumCoversBothIntervals)
{
    const Vec3      w{0.2, -0.1, 0.5};
    const ImuSample a = sample(kStepNs, {1.0, 2.0, 3.0}, w);
    const ImuSample b = sample(3 * kStepNs, SO3<double>(w * kDt).inverse_transform({1.0, 2.0, 3.0}), w, 0.02);
    const ImuSample s = a + b;
    EXPECT_EQ(s.dt, 0.03);
    EXPECT_EQ(s.time.ns, 3 * kStepNs);
    expect_near(s.gyro.value, w, 1e-15, "rate");
    expect_near(s.accel.value, {1.0, 2.0, 3.0}, 1e-15, "accel");
    EXPECT_TRUE(s.accel.valid && s.gyro.valid);
    // A combined interval of zero is invalid rather than a division by zero.
    const ImuSample z = sample(kStepNs, {}, {}, 0.0) + sample(kStepNs, {}, {}, 0.0);
    EXPECT_FALSE(z.time.valid);
    EXPECT_FALSE(z.accel.valid);
}

}  // namespace
