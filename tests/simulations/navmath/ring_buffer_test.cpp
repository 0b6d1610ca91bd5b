// Fixed-capacity rings and the IMU sample buffer; the sliding DFT and the
// vibration level are checked against numpy.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <string>
#include <vector>

#include "peer.h"
#include "simulations/navmath/imu_sample_buffer.h"
#include "simulations/navmath/ring_buffer.h"

namespace {

using namespace Navigation;
using Buffer = ImuSampleBuffer<100>;

template<class T>
std::vector<T> contents(const RingBufferBase<T>& r)
{
    std::vector<T> v;
    for (uint64_t i = 0; i < r.count; ++i)
        v.push_back(r[static_cast<int64_t>(i)]);
    return v;
}

TEST(RingBuffer, CapacityWrapAssignmentAndCapacityOne)
{
    const struct
    {
        int              pushes;
        std::vector<int> expected;  // oldest first, capacity 3
        uint64_t         head;
    } cases[] = {
        {0, {}, 0}, {2, {1, 2}, 0}, {3, {1, 2, 3}, 0}, {4, {2, 3, 4}, 1}, {7, {5, 6, 7}, 1},
    };
    for (const auto& c : cases) {
        RingBuffer<int, 3> r;
        for (int i = 1; i <= c.pushes; ++i)
            r.push_back(i);
        EXPECT_EQ(contents<int>(r), c.expected) << c.pushes;
        EXPECT_EQ(r.count, c.expected.size());
        EXPECT_EQ(r.total, static_cast<uint64_t>(c.pushes));
        EXPECT_EQ(r.head, c.head);
        EXPECT_EQ(r.capacity, 3u);

        // Assignment: same elements, oldest first, from slot 0, total = count.
        RingBuffer<int, 3> copy;
        copy.push_back(99);
        copy = r;
        EXPECT_EQ(contents<int>(copy), c.expected);
        EXPECT_EQ(copy.head, 0u);
        EXPECT_EQ(copy.total, c.expected.size());
        EXPECT_EQ(copy.slots[0], copy.storage);
        // A copy-constructed ring owns its own slots.
        const RingBuffer<int, 3> constructed(r);
        EXPECT_EQ(contents<int>(constructed), c.expected);
        EXPECT_EQ(constructed.slots[0], constructed.storage);
        EXPECT_NE(constructed.storage, r.storage);
    }
    RingBuffer<int, 1> one;
    for (int i = 1; i <= 5; ++i) {
        one.push_back(i);
        EXPECT_EQ(one.count, 1u);
        EXPECT_EQ(one[0], i);
    }
    // Clearing keeps the slots; the values stay but are not counted.
    one.clear();
    EXPECT_EQ(one.count, 0u);
    EXPECT_EQ(one.total, 0u);
    EXPECT_EQ(one.storage[0], 5);

    // Rings inside rings (the grouped phase queues): copies stay independent.
    RingBuffer<RingBuffer<int, 2>, 2> outer;
    RingBuffer<int, 2>                inner;
    inner.push_back(1);
    outer.push_back(inner);
    inner.push_back(2);
    outer.push_back(inner);
    outer[0].push_back(7);
    EXPECT_EQ(contents<int>(outer[0]), (std::vector<int>{1, 7}));
    EXPECT_EQ(contents<int>(outer[1]), (std::vector<int>{1, 2}));
    EXPECT_EQ(outer[1].slots[0], outer[1].storage);

    TimestampedRingBufferElement<double> e;
    EXPECT_FALSE(e.time.valid);
}

ImuSample imu(int64_t k, const Vec3& accel, const Vec3& gyro, double dt = 0.01)
{
    ImuSample s;
    s.time.ns     = k * 10000000;
    s.time.valid  = true;
    s.accel.value = accel;
    s.accel.sigma = {0.1, 0.1, 0.1};
    s.accel.valid = true;
    s.gyro.value  = gyro;
    s.gyro.valid  = true;
    s.dt          = dt;
    return s;
}

struct BoundBuffer
{
    RingBuffer<Vec3, 100> accel_history;
    RingBuffer<Vec3, 100> gyro_history;
    Buffer                buffer;

    BoundBuffer() { buffer.bind(&accel_history, &gyro_history); }
};

// Deterministic test signal: two tones, one of them above the band edge,
// plus pseudo-random noise.
struct Signal
{
    uint64_t state = 0x9e3779b97f4a7c15ull;

    double noise()
    {
        state = state * 6364136223846793005ull + 1442695040888963407ull;
        return static_cast<double>(state >> 11) / 9007199254740992.0 - 0.5;
    }
    Vec3 at(int64_t k)
    {
        const double t = k * 0.01;
        return {std::sin(2 * M_PI * 0.7 * t) + 0.3 * std::sin(2 * M_PI * 40 * t) + noise(),
                -9.81 + 0.5 * noise(), 0.2 * std::cos(2 * M_PI * 3 * t) + noise()};
    }
};

std::string format(const Vec3& v)
{
    char line[128];
    std::snprintf(line, sizeof line, "%.17g %.17g %.17g\n", v[0], v[1], v[2]);
    return line;
}

TEST(ImuSampleBuffer, SlidingDftEqualsDirectReconstructionAfterAMillionSamples)
{
    BoundBuffer b;
    b.buffer.configure(100, 1, 25);  // output window 100, vibration window 4
    ASSERT_TRUE(b.buffer.filters_ready);
    ASSERT_EQ(b.buffer.accel_output_lp.window, 100u);
    ASSERT_EQ(b.buffer.accel_vibration_lp.window, 4u);
    Signal    s;
    const int n = 1000000;
    for (int64_t k = 1; k <= n; ++k) {
        const Vec3 a = s.at(k);
        b.buffer.push(k, imu(k, a, a * 0.1));
    }
    // The numpy reference: mean plus the first harmonic evaluated at the
    // middle of each window (lag N/2 from the newest sample).
    const std::string script = R"(
import sys, numpy as np
rows = np.loadtxt(sys.stdin)
out = []
for N in (100, 4):
    w = rows[::-1][:N]                 # newest first: lag 0..N-1
    X = np.fft.fft(w, axis=0)
    rec = X[0].real / N + 2.0 / N * (X[1] * np.exp(-2j * np.pi * (N / 2) / N)).real
    out.extend(rec)
print(' '.join('%.17g' % v for v in out))
)";
    std::string input;
    for (int64_t i = 0; i < 100; ++i)
        input += format(b.accel_history[i]);
    bool                      ok  = false;
    const std::vector<double> ref = navmath_test::numbers(navmath_test::run_python(script, input, ok));
    ASSERT_TRUE(ok);
    ASSERT_EQ(ref.size(), 6u);
    // 1e-12 per unit of signal: the running sums carry the rounding of a
    // million updates (the y axis sits at -9.81).
    for (int i = 0; i < 3; ++i) {
        EXPECT_NEAR(b.buffer.accel_output_lp.output[i], ref[i], 1e-12 * std::max(1.0, std::fabs(ref[i])));
        EXPECT_NEAR(b.buffer.accel_vibration_lp.output[i], ref[3 + i], 1e-12 * std::max(1.0, std::fabs(ref[3 + i])));
        EXPECT_EQ(b.buffer.filtered_sample.accel.value[i], b.buffer.accel_output_lp.output[i]);
    }
    EXPECT_EQ(b.buffer.accel_output_lp.fill, 100);
}

TEST(ImuSampleBuffer, VibrationLevelIsALowPassOfTheHighBandPower)
{
    BoundBuffer b;
    b.buffer.vibration_tau = 0.5;
    b.buffer.configure(100, 10, 20);  // vibration window 5
    Signal      s;
    std::string input;
    std::string levels;
    for (int64_t k = 1; k <= 3000; ++k) {
        const Vec3 a = s.at(k);
        input += format(a);
        b.buffer.push(k, imu(k, a, Vec3()));
        levels += format(b.buffer.vibration.value);
    }
    const std::string script = R"(
import sys, numpy as np
x = np.loadtxt(sys.stdin)
N, dt, tau = 5, 0.01, 0.5
k = 2 * np.pi * dt / tau
vib = np.zeros(3)
out = []
for i in range(len(x)):
    w = x[max(0, i - N + 1):i + 1]
    X = np.fft.fft(np.vstack([np.zeros((N - len(w), 3)), w]), axis=0)
    total = (np.abs(X) ** 2).sum(axis=0) / N        # sum of squares (Parseval)
    low = (np.abs(X[0]) ** 2 + 2 * np.abs(X[1]) ** 2) / N
    v = (total - low) / N
    vib = vib * (1 - k) + np.where(v > 0, np.sqrt(np.maximum(v, 0) * dt) * k, 0)
    out.append(vib.copy())
np.savetxt(sys.stdout, np.array(out), fmt='%.17g')
)";
    bool                      ok  = false;
    const std::vector<double> ref = navmath_test::numbers(navmath_test::run_python(script, input, ok));
    ASSERT_TRUE(ok);
    const std::vector<double> got = navmath_test::numbers(levels);
    ASSERT_EQ(ref.size(), got.size());
    double worst = 0;
    for (size_t i = 0; i < ref.size(); ++i)
        worst = std::max(worst, std::fabs(ref[i] - got[i]));
    // The high-band power is the difference of two sums that both hold the
    // gravity offset (about 96 m^2/s^4 per sample): a few 1e-12 remain.
    EXPECT_LT(worst, 1e-11);
    EXPECT_GT(got.back(), 0.01);  // the 40 Hz tone and the noise are above the band edge

    // A time constant of zero freezes the level.
    const Vec3 frozen      = b.buffer.vibration.value;
    b.buffer.vibration_tau = 0;
    for (int64_t k = 3001; k <= 3100; ++k)
        b.buffer.push(k, imu(k, s.at(k), Vec3()));
    EXPECT_EQ(b.buffer.vibration.value, frozen);
}

TEST(ImuSampleBuffer, ConstantInputWindowsAndPassThrough)
{
    BoundBuffer b;
    // Before the first configuration samples pass through unchanged.
    const ImuSample first = imu(1, {0.1, 0.2, -9.8}, {0.01, 0.02, 0.03});
    b.buffer.push(1, first);
    EXPECT_EQ(b.buffer.filtered_sample.accel.value, first.accel.value);
    EXPECT_EQ(b.buffer.filtered_sample.accel.sigma, first.accel.sigma);
    EXPECT_EQ(b.buffer.last_sample.time.ns, first.time.ns);

    // Defaults: windows of 4; three samples pass through, then the window's
    // reconstruction, which keeps a constant exactly.
    b.buffer.configure(100, 25, 25);
    EXPECT_EQ(b.accel_history.count, 0u);  // configuring clears the histories
    const Vec3 c{0.3, -0.4, -9.81};
    for (int64_t k = 1; k <= 12; ++k) {
        b.buffer.push(k, imu(k, c, c));
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(b.buffer.filtered_sample.accel.value[i], c[i], 1e-15) << k;
        // The window's output keeps the latest sample's stated doubt (zero
        // for a measured increment, a held rate's otherwise).
        EXPECT_EQ(b.buffer.filtered_sample.accel.sigma, Vec3(0.1, 0.1, 0.1));
        EXPECT_EQ(b.buffer.filtered_sample.gyro.sigma, Vec3());
    }
    // A new window starts its sums afresh with the cleared histories: the
    // constant still passes unchanged.
    b.buffer.configure(100, 20, 25);
    ASSERT_EQ(b.buffer.accel_output_lp.window, 5u);
    for (int64_t k = 13; k <= 30; ++k) {
        b.buffer.push(k, imu(k, c, c));
        for (int i = 0; i < 3; ++i)
            EXPECT_NEAR(b.buffer.filtered_sample.accel.value[i], c[i], 1e-13) << k;
    }
    // Windows follow rate and cut-offs; one past 100 samples is clamped.
    const struct
    {
        double   rate, out, vib;
        bool     ready;
        uint64_t n1, n2;
    } windows[] = {
        {100, 25, 25, true, 4, 4},   {200, 30, 60, true, 7, 4},  {1000, 1, 100, true, 100, 10},
        {100, 0.5, 10, true, 100, 10}, {40, 10, 25, false, 100, 10}, {100, 30, 20, false, 100, 10},
        {100, 0, 25, false, 100, 10},  {std::nan(""), 1, 25, false, 100, 10},
    };
    for (const auto& w : windows) {
        b.buffer.configure(w.rate, w.out, w.vib);
        EXPECT_EQ(b.buffer.filters_ready, w.ready) << w.rate << " " << w.out << " " << w.vib;
        // A refused configuration keeps the previous windows.
        EXPECT_EQ(b.buffer.accel_output_lp.window, w.n1);
        EXPECT_EQ(b.buffer.gyro_output_lp.window, w.n1);
        EXPECT_EQ(b.buffer.accel_vibration_lp.window, w.n2);
    }
    // With a disabled output (rate below twice the vibration cut-off) samples
    // pass through again.
    const ImuSample raw = imu(20, {1.0, 2.0, 3.0}, {0.1, 0.2, 0.3});
    b.buffer.push(20, raw);
    EXPECT_EQ(b.buffer.filtered_sample.accel.value, raw.accel.value);
}

TEST(ImuSampleBuffer, BadSamplesAndUnboundHistoriesChangeNothing)
{
    BoundBuffer b;
    b.buffer.configure(100, 25, 25);
    b.buffer.push(1, imu(1, {1.0, 1.0, 1.0}, {}));
    const double nan = std::numeric_limits<double>::quiet_NaN();
    ImuSample    invalid_time = imu(2, {5.0, 5.0, 5.0}, {});
    invalid_time.time.valid   = false;
    for (const ImuSample& bad : {invalid_time, imu(2, {5.0, 5.0, 5.0}, {}, 0.0), imu(2, {5.0, 5.0, 5.0}, {}, -0.01),
                                 imu(2, {nan, 0.0, 0.0}, {}), imu(2, {}, {0.0, INFINITY, 0.0}),
                                 imu(2, {}, {}, nan)}) {
        b.buffer.push(2, bad);
        EXPECT_EQ(b.accel_history.count, 1u);
        EXPECT_EQ(b.buffer.accel_output_lp.fill, 1);
        EXPECT_EQ(b.buffer.last_sample.time.ns, 10000000);
        EXPECT_EQ(b.buffer.filtered_sample.accel.value, (Vec3{1.0, 1.0, 1.0}));
    }
    // A copy keeps every value but starts unbound; assignment keeps the
    // target's bindings.
    Buffer copy(b.buffer);
    EXPECT_EQ(copy.accel_history, nullptr);
    EXPECT_EQ(copy.accel_output_lp.fill, 1);
    copy.push(3, imu(3, {1.0, 1.0, 1.0}, {}));
    EXPECT_EQ(copy.accel_output_lp.fill, 1);
    BoundBuffer other;
    other.buffer = b.buffer;
    EXPECT_EQ(other.buffer.accel_history, &other.accel_history);
    EXPECT_TRUE(other.buffer.filters_ready);
}

}  // namespace
