/*
 * Turns plain arguments into plot samples, cutoffs and capture texts, keeping no state between
 * calls. The signal from testSignal can be fed to apply with the same dt, and apply takes its
 * weight from smoothingFactor. The capture functions share wholeSeconds, so the averaging time and
 * the time in the question agree.
 */
#include "widgets/calibration/low_pass_math.h"

#include <algorithm>
#include <cmath>
#include <random>

namespace Widget {
namespace LowPass {

namespace {
constexpr double PI = 3.14159265358979323846;
}

float bodeFrequency(int j)
{
    // Integer division picks the decade and the remainder the step: j = 25 gives 6 * 10^1 = 60 Hz,
    // while j = 9 and j = 10 both give 1 Hz.
    return float(((j % 10) + 1) * std::pow(10.0, j / 10 - 1));
}

float bodeMagnitude(float f, float fc)
{
    return -10.0f * std::log10(f * f / (fc * fc) + 1.0f);
}

float smoothingFactor(float dt, float fc)
{
    return dt / (1.0f / (2.0f * float(PI) * fc) + dt);
}

bool apply(const std::vector<float>& x, std::vector<float>& y, float dt, float fc)
{
    // A zero or NaN cutoff or rate from the device would give a NaN factor.
    if (x.empty() || !(dt > 0) || !std::isfinite(dt) || !(fc > 0) || !std::isfinite(fc))
        return false;
    // Filtering in place works too, since x[i] is read before y[i] is written.
    y.resize(x.size());
    y[0] = x[0];
    const float alpha = smoothingFactor(dt, fc);
    for (size_t i = 1; i < x.size(); ++i)
        y[i] = y[i - 1] + alpha * (x[i] - y[i - 1]);
    return true;
}

void testSignal(float dt, std::vector<float>& time, std::vector<float>& signal)
{
    std::minstd_rand                rng(1);
    std::normal_distribution<float> noise(0.0f, 1.0f);
    time.assign(SIGNAL_LENGTH, 0.0f);
    signal.assign(SIGNAL_LENGTH, 0.0f);
    const float w = 2.0f * float(PI);
    for (int i = 0; i < SIGNAL_LENGTH; ++i)
    {
        const float t = float(i) * dt;
        time[i]       = t;
        signal[i]     = 2.5f * std::sin(w * 2.0f * t) + 2.5f * std::sin(w * 4.0f * t) + 0.2f * noise(rng);
    }
}

bool plottable(float sampleRate, float cutoff)
{
    return sampleRate > 0 && std::isfinite(sampleRate) && cutoff > 0 && std::isfinite(cutoff);
}

float automaticCutoff(float sampleRate, uint16_t decimation, bool legacy)
{
    // A decimation of 0 counts as 1; 1000 Hz with decimation 10 gives 50 Hz.
    float target = decimation != 0 ? sampleRate / (2.0f * float(decimation)) : sampleRate * 0.5f;
    // Truncation to whole hertz would turn a smaller value into 0, which apply refuses.
    if (legacy && target < 1.0f)
        target = 1.0f;
    return target;
}

float draggedCutoff(double x, float sampleRate)
{
    const double top = std::floor(double(sampleRate) * 0.5);
    const double v   = std::min(x, top);
    return v > 1.0 ? float(v) : 1.0f;
}

} // namespace LowPass

namespace BiasCapture {

const char* const CAPTURING_TEXT =
    "Gyroscope Bias is being captured.\n\nPlease keep the device stationary during the capture period.";

int wholeSeconds(double seconds)
{
    return int(std::trunc(seconds));
}

bool durationValid(double seconds)
{
    return seconds >= MIN_SECONDS && seconds <= MAX_SECONDS;
}

uint16_t averagingTimeMs(double seconds)
{
    // Expects a duration that passed durationValid: 2.9 s gives 2000 ms, and the 30 s limit gives
    // 30000, which fits 16 bits.
    return uint16_t(wholeSeconds(seconds) * 1000);
}

std::string confirmText(double seconds, const std::string& title)
{
    return "The device must be stationary while this command is running.\n\nChanges to Gyroscope Bias will be lost "
           "and the application will be unresponsive for "
        + std::to_string(wholeSeconds(seconds)) + " seconds.\n\nAre you sure you want to run " + title + "?";
}

} // namespace BiasCapture
} // namespace Widget
