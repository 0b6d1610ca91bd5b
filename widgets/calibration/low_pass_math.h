// The numbers behind the bias capture and the low-pass previews, kept apart
// from drawing: the capture's averaging time and question, the automatic
// cutoff, the dragged cutoff, and the first-order filter with its Bode
// magnitudes and test signal.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace Widget {
namespace LowPass {

constexpr int BODE_POINTS   = 40;
constexpr int SIGNAL_LENGTH = 1000;

// 0.1, 0.2 ... 1, 1, 2 ... 10, 10 ... 100, 100 ... 1000 Hz.
float bodeFrequency(int j);
// Magnitude in dB of a first-order low-pass at f for cutoff fc.
float bodeMagnitude(float f, float fc);
// alpha = dt / (1 / (2 pi fc) + dt).
float smoothingFactor(float dt, float fc);
// y0 = x0, y(i) = y(i-1) + alpha (x(i) - y(i-1)). False (y untouched) for an
// empty input or a cutoff or time step that is not a positive finite number.
bool apply(const std::vector<float>& x, std::vector<float>& y, float dt, float fc);
// 2.5 sin(2 pi 2 t) + 2.5 sin(2 pi 4 t) + 0.2 n(t) at t = i dt, with the
// same seeded noise on every call.
void testSignal(float dt, std::vector<float>& time, std::vector<float>& signal);

// A sample rate and cutoff that give finite plots.
bool plottable(float sampleRate, float cutoff);

// What the device tracks when the cutoff is automatic: half the output rate.
float automaticCutoff(float sampleRate, uint16_t decimation, bool legacy);
// The cutoff a drag of the line to `x` sets.
float draggedCutoff(double x, float sampleRate);

} // namespace LowPass

namespace BiasCapture {

constexpr double MIN_SECONDS = 1;
constexpr double MAX_SECONDS = 30;

// Whole seconds of a duration (toward zero).
int wholeSeconds(double seconds);
// averaging_time_ms of the command for a valid duration.
uint16_t averagingTimeMs(double seconds);
bool     durationValid(double seconds);
// The pop-up's question before a capture.
std::string confirmText(double seconds, const std::string& title);
extern const char* const CAPTURING_TEXT;

} // namespace BiasCapture
} // namespace Widget
