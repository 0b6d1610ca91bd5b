// The low-pass previews against python3-scipy, the automatic and dragged
// cutoffs, and the capture's duration rules.
#include "simulations/navmath/peer.h"
#include "widgets/calibration/low_pass_filter.h"
#include "widgets/calibration/low_pass_math.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <random>
#include <sstream>

namespace {

using Widget::LowPassFilterState;
namespace LowPass = Widget::LowPass;

// The inputs are set before recalculatePlots, which derives the sample and Bode vectors from them.
// Changing a field on the returned copy needs another recalculation.
LowPassFilterState::FilterConfig filterAt(float sampleRate, float cutoff)
{
    LowPassFilterState::FilterConfig f;
    f.found      = true;
    f.sampleRate = sampleRate;
    f.cutoff     = cutoff;
    f.recalculatePlots();
    return f;
}

// Reads the rate, the cutoff, 1000 raw samples, 1000 filtered ones, 40 frequencies and 40
// magnitudes, in that order. It prints five numbers: alpha, the largest sample error, the largest
// dB error and the gains at 2 and 4 Hz. The initial state (1 - a) * x[0] makes the first output a
// * x[0] + (1 - a) * x[0] = x[0], as the preview starts.
const char* const SCIPY_PEER = R"(
import sys
import numpy as np
from scipy import signal
v = [float(w) for w in sys.stdin.read().split()]
fs, fc = v[0], v[1]
n = 1000
x = np.array(v[2:2 + n])
y = np.array(v[2 + n:2 + 2 * n])
f = np.array(v[2 + 2 * n:2 + 2 * n + 40])
m = np.array(v[2 + 2 * n + 40:2 + 2 * n + 80])
dt = 1.0 / fs
a = dt / (1.0 / (2 * np.pi * fc) + dt)
ref = signal.lfilter([a], [1.0, a - 1.0], x, zi=[(1.0 - a) * x[0]])[0]
_, h = signal.freqz([a], [1.0, a - 1.0], worN=[2.0, 4.0], fs=fs)
print(a, np.max(np.abs(ref - y)), np.max(np.abs(m - (-10 * np.log10(f ** 2 / fc ** 2 + 1)))), abs(h[0]), abs(h[1]))
)";

TEST(LowPassPreview, FilteredSamplesAndBodePointsMatchScipy)
{
    const auto f = filterAt(100, 2);
    // The script slices its input by these fixed sizes; another size would shift the later arrays,
    // so the test stops here.
    ASSERT_EQ(f.unfiltered.size(), 1000u);
    ASSERT_EQ(f.bodeFrequencies.size(), 40u);
    EXPECT_FLOAT_EQ(f.filtered[0], f.unfiltered[0]);
    std::ostringstream in;
    // Nine significant digits carry a float through text without loss, so the errors the script
    // measures are not made by printing.
    in.precision(9);
    in << f.sampleRate << ' ' << f.cutoff << '\n';
    // The order of the four vectors must match the slices in the script.
    for (const auto* v : {&f.unfiltered, &f.filtered, &f.bodeFrequencies, &f.bodeMagnitudes})
        for (float x : *v)
            in << x << '\n';
    bool       ok  = false;
    const auto out = navmath_test::numbers(navmath_test::run_python(SCIPY_PEER, in.str(), ok));
    ASSERT_TRUE(ok && out.size() == 5) << "python3-scipy did not answer";
    // With dt = 0.01 and 1 / (2 * pi * 2) = 0.079577, alpha is 0.01 / 0.089577 = 0.111635.
    EXPECT_NEAR(out[0], 0.111635, 1e-6);          // alpha
    EXPECT_LT(out[1], 2e-5);                      // single precision recursion
    EXPECT_LT(out[2], 1e-5);                      // dB
    EXPECT_NEAR(out[3], 0.6861, 1e-4);            // gain at 2 Hz
    EXPECT_NEAR(out[4], 0.4272, 1e-4);            // gain at 4 Hz
    // The first argument is the sample interval in seconds, 1 / 100 here, and not the rate.
    EXPECT_NEAR(LowPass::smoothingFactor(0.01f, 2), out[0], 1e-6);
}

TEST(LowPassPreview, BodeGridAndLandmarks)
{
    const auto f = filterAt(1000, 1);
    // Four decades of ten points each, from 0.1 to 1000. A decade ends on the value the next one
    // starts with, so 1, 10 and 100 occur twice, for instance at points 9 and 10.
    const float expected[] = {0.1f, 0.2f, 1.0f, 1.0f, 2.0f, 10.0f, 10.0f, 100.0f, 100.0f, 1000.0f};
    const int   at[]       = {0, 1, 9, 10, 11, 19, 20, 29, 30, 39};
    for (size_t k = 0; k < std::size(at); ++k)
        EXPECT_NEAR(f.bodeFrequencies[at[k]], expected[k], expected[k] * 1e-6) << "point " << at[k];
    // From -10 * log10(f^2 / fc^2 + 1): 0.1 fc gives -10 * log10(1.01), and fc gives -10 *
    // log10(2).
    EXPECT_NEAR(f.bodeMagnitudes[0], -0.0432, 1e-4);  // 0.1 fc
    EXPECT_NEAR(f.bodeMagnitudes[9], -3.0103, 1e-4);  // fc
}

TEST(LowPassPreview, NoiseIsTheSeededReferenceOnEveryRecalculation)
{
    // The reference: the minimal standard generator seeded 1, single precision normal samples.
    std::minstd_rand                rng(1);
    // The standard leaves the algorithm of normal_distribution to the library, so this reference
    // holds when test and preview use the same one. Samples must be drawn in order, one per index.
    std::normal_distribution<float> normal(0.0f, 1.0f);
    auto       f  = filterAt(100, 2);
    const auto first = f.unfiltered;
    for (int i = 0; i < 1000; ++i)
    {
        const float t     = float(i) * 0.01f;
        // The clean signal is a 2 Hz and a 4 Hz sine of amplitude 2.5; what remains after
        // subtracting it is the noise, scaled by 0.2.
        const float sines = 2.5f * std::sin(2.0f * float(M_PI) * 2.0f * t) + 2.5f * std::sin(2.0f * float(M_PI) * 4.0f * t);
        EXPECT_NEAR(f.unfiltered[i] - sines, 0.2f * normal(rng), 1e-5) << "sample " << i;
    }
    f.recalculatePlots();
    // A generator that went on from its last state instead of starting from the seed would give
    // other samples here.
    EXPECT_EQ(f.unfiltered, first); // bit for bit
}

TEST(LowPassPreview, DeviceValuesThatCannotBePlottedLeaveEmptyPlots)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    for (auto [rate, cutoff] : {std::pair{0.0f, 5.0f}, {100.0f, 0.0f}, {100.0f, -3.0f}, {100.0f, nan}})
    {
        const auto f = filterAt(rate, cutoff);
        // An empty plot means zeros here: whatever samples the vector holds must be 0, not NaN.
        for (float v : f.filtered)
            ASSERT_EQ(v, 0.0f) << rate << " Hz, cutoff " << cutoff;
        for (float v : f.bodeMagnitudes)
            ASSERT_EQ(v, 0.0f);
        std::vector<float> out;
        // A rate of 0 has no finite interval, so infinity is passed in its place; apply must
        // refuse it as well as the bad cutoffs.
        EXPECT_FALSE(f.apply(f.unfiltered, out, rate > 0 ? 1 / rate : std::numeric_limits<float>::infinity()));
    }
}

TEST(LowPassCutoff, AutomaticLegacyAndDragged)
{
    // The cutoff is half the decimated rate: 1000 / 10 / 2 = 50. Decimation 0 counts as 1, giving
    // 500. In legacy mode the result does not drop below 1, yet 500 / 4 / 2 = 62.5 keeps its
    // fraction.
    struct Auto { float rate; uint16_t decimation; bool legacy; float expected; };
    for (const Auto c : {Auto{1000, 10, false, 50}, Auto{1000, 0, false, 500}, Auto{1, 0, true, 1},
                         Auto{1, 0, false, 0.5f}, Auto{0, 0, true, 1}, Auto{500, 4, true, 62.5f}})
        EXPECT_FLOAT_EQ(LowPass::automaticCutoff(c.rate, c.decimation, c.legacy), c.expected)
            << c.rate << "/" << c.decimation << (c.legacy ? " legacy" : "");

    // A drag is held between 1 and half the rate, where 1001 gives 500 and not 500.5. Positions
    // inside the range keep their fraction, as 12.5 shows.
    struct Drag { double x; float rate; float expected; };
    for (const Drag c : {Drag{700, 1001, 500}, Drag{0.4, 100, 1}, Drag{1, 100, 1}, Drag{-5, 100, 1}, Drag{12.5, 100, 12.5f}})
        EXPECT_FLOAT_EQ(LowPass::draggedCutoff(c.x, c.rate), c.expected) << c.x;

    LowPassFilterState::FilterConfig legacy;
    legacy.legacy = true;
    // Legacy cutoffs are whole numbers with the fraction cut off, so 12.7 becomes 12 and is not
    // rounded to 13. Converting NaN to an integer is undefined in C++, hence the separate check
    // that it gives 0.
    legacy.setCutoffFrequency(12.7f);
    EXPECT_EQ(legacy.getCutoffFrequency(), 12.0f);
    legacy.setCutoffFrequency(std::numeric_limits<float>::quiet_NaN());
    EXPECT_EQ(legacy.getCutoffFrequency(), 0.0f);
}

TEST(BiasCaptureDuration, WholeSecondsLimitsAndText)
{
    namespace BC = Widget::BiasCapture;
    EXPECT_EQ(BC::averagingTimeMs(10), 10000);
    // The fraction of a second is dropped, and the text below names the same 2 seconds, so the
    // user reads the time that is really used.
    EXPECT_EQ(BC::averagingTimeMs(2.5), 2000);
    EXPECT_NE(BC::confirmText(2.5, "commands_tnv::CaptureGyroBias").find("unresponsive for 2 seconds."),
              std::string::npos);
    EXPECT_EQ(BC::confirmText(10, "commands_tnv::CaptureGyroBias"),
              "The device must be stationary while this command is running.\n\nChanges to Gyroscope Bias will be "
              "lost and the application will be unresponsive for 10 seconds.\n\nAre you sure you want to run "
              "commands_tnv::CaptureGyroBias?");
    // The limits 1 and 30 are themselves valid, as the next loop shows. NaN must fail too,
    // although it compares false with both limits.
    for (double d : {0.0, 0.99, 30.01, -1.0, std::nan("")})
        EXPECT_FALSE(BC::durationValid(d)) << d;
    for (double d : {1.0, 2.5, 30.0})
        EXPECT_TRUE(BC::durationValid(d)) << d;
}

} // namespace
