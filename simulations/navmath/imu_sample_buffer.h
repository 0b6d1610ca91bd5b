// IMU front end of the ZR7 filter: keeps the last N accelerometer and gyro
// vectors, low-passes them with sliding DFTs (mean plus first harmonic over a
// window) and estimates the accelerometer vibration level. Constant time and
// no allocation per sample.
#pragma once

#include <cmath>
#include <cstdint>
#include <initializer_list>

#include "simulations/navmath/preintegration.h"
#include "simulations/navmath/ring_buffer.h"

namespace Navigation {

// Each accepted sample runs from push through four sliding filters, an output and a vibration one
// per sensor, and ends in filtered_sample and, at intervals, in vibration. The filters keep only
// running sums and fetch the leaving sample from histories that the caller binds; both filters of
// a sensor share one history. Sums and histories must describe the same samples, so configure
// restarts them together, and a history has to hold at least as many vectors as the longest
// window. While no valid configuration is in force, push hands samples on unfiltered.
template<unsigned N>
class ImuSampleBuffer
{
public:
    using History = RingBufferBase<vec<double, 3u>>;

    // Three-axis sliding DFT over a window of the last `window` samples.
    struct FourierLowPass
    {
        vec<double, 3u> sum;
        // First-harmonic sum, stored after the turn in update, so the newest sample already sits
        // one step past phase zero.
        vec<double, 3u> re;
        vec<double, 3u> im;
        vec<double, 3u> output;
        vec<double, 3u> sum_sq;
        vec<double, 3u> low_band_power;
        uint16_t        fill = 0;
        uint64_t        window   = 0;  // 0: disabled
        double          dc_gain  = 0;
        double          h1_gain  = 0;
        double          cos_step = 1;
        double          sin_step = 0;

        void reset()
        {
            sum = re = im = output = sum_sq = low_band_power = vec<double, 3u>();
            fill = 0;
        }

        void set_window(uint64_t n)
        {
            window   = n;
            dc_gain  = 1.0 / static_cast<double>(n);
            // Negative because the middle of the window lies half a turn from the newest sample,
            // where the cosine is -1. For n = 4, y is x0 - x2 (x0 newest), so the output weights
            // from newest to oldest are -1/4, 1/4, 3/4, 1/4; they add up to 1 and a constant
            // passes unchanged.
            h1_gain  = -2.0 / static_cast<double>(n);
            cos_step = std::cos(2 * M_PI / static_cast<double>(n));
            sin_step = std::sin(2 * M_PI / static_cast<double>(n));
        }

        // x enters the window, x_old leaves it (zero while the window fills).
        void update(const vec<double, 3u>& x, const vec<double, 3u>& x_old)
        {
            // Counting before the test lets the sample that completes the window give the first
            // filtered output: with window 4, the first three outputs are the raw x.
            if (fill < window)
                ++fill;
            // A sample turns by 2*pi/window per update, so after window updates it is back at
            // phase zero and one real difference both adds x and removes x_old.
            const vec<double, 3u> d = x - x_old;
            sum += d;
            const vec<double, 3u> y = re + d;
            // Mean plus first harmonic at the middle of the window.
            output = fill < window ? x : dc_gain * sum + h1_gain * y;
            for (unsigned a = 0; a < 3; ++a) {
                const double im_old = im[a];
                re[a]               = cos_step * y[a] - sin_step * im_old;
                im[a]               = sin_step * y[a] + cos_step * im_old;
                sum_sq[a] += x[a] * x[a] - x_old[a] * x_old[a];
                // By Parseval, the part of sum_sq that belongs to the mean and the first harmonic;
                // the 2 counts the harmonic's mirror image.
                low_band_power[a] = (sum[a] * sum[a] + 2 * (re[a] * re[a] + im[a] * im[a])) / static_cast<double>(window);
            }
        }
    };

    VectorEstimate<double, 3> vibration;
    // Time constant of the vibration level in the unit of dt; zero or less freezes the level.
    double                    vibration_tau = 0;
    ImuSample                 last_sample;
    History*                  accel_history = nullptr;
    History*                  gyro_history  = nullptr;
    FourierLowPass            accel_output_lp;
    FourierLowPass            gyro_output_lp;
    FourierLowPass            accel_vibration_lp;
    FourierLowPass            gyro_vibration_lp;
    ImuSample                 filtered_sample;
    double                    configured_rate_hz             = 0;
    double                    configured_output_cutoff_hz    = 0;
    double                    configured_vibration_cutoff_hz = 0;
    double                    vibration_elapsed              = 0;
    bool                      filters_ready                  = false;

    ImuSampleBuffer() = default;
    // A copy starts unbound; assignment keeps the target's bindings.
    ImuSampleBuffer(const ImuSampleBuffer& other) { copy_values(other); }
    ImuSampleBuffer& operator=(const ImuSampleBuffer& other)
    {
        if (this != &other)
            copy_values(other);
        return *this;
    }

    void bind(History* accel, History* gyro)
    {
        accel_history = accel;
        gyro_history  = gyro;
    }

    void configure(double rate_hz, double output_cutoff_hz, double vibration_cutoff_hz)
    {
        if (rate_hz == configured_rate_hz && output_cutoff_hz == configured_output_cutoff_hz
            && vibration_cutoff_hz == configured_vibration_cutoff_hz)
            return;
        // Stored before the check, so repeating a rejected set returns early with filters_ready
        // still false.
        configured_rate_hz             = rate_hz;
        configured_output_cutoff_hz    = output_cutoff_hz;
        configured_vibration_cutoff_hz = vibration_cutoff_hz;
        // The negated comparison also rejects a NaN output cutoff. Past this check both ratios
        // below are at least 2 and the output window is no shorter than the vibration window.
        if (!std::isfinite(rate_hz) || !std::isfinite(vibration_cutoff_hz) || rate_hz < 2 * vibration_cutoff_hz
            || vibration_cutoff_hz < output_cutoff_hz || !(output_cutoff_hz > 0)) {
            filters_ready = false;
            return;
        }
        // The leaving sample comes from the history, so no window is longer.
        const uint64_t n1 = window_for(rate_hz / output_cutoff_hz);
        const uint64_t n2 = window_for(rate_hz / vibration_cutoff_hz);
        accel_output_lp.set_window(n1);
        gyro_output_lp.set_window(n1);
        accel_vibration_lp.set_window(n2);
        gyro_vibration_lp.set_window(n2);
        // The histories start again, so the sums must too: a sum would
        // otherwise keep samples whose leaving copies are gone.
        for (FourierLowPass* lp : {&accel_output_lp, &gyro_output_lp, &accel_vibration_lp, &gyro_vibration_lp})
            lp->reset();
        filters_ready = true;
        if (accel_history)
            accel_history->clear();
        if (gyro_history)
            gyro_history->clear();
    }

    // t: step time (not used). Samples with an invalid time, dt <= 0 or
    // non-finite values, and any sample while unbound, change nothing.
    void push(int64_t /*t*/, const ImuSample& sample)
    {
        if (!sample.time.valid || !(sample.dt > 0) || !std::isfinite(sample.dt) || !accel_history || !gyro_history
            || !all_finite(sample.accel.value) || !all_finite(sample.gyro.value))
            return;
        const vec<double, 3u>& a = sample.accel.value;
        const vec<double, 3u>& g = sample.gyro.value;
        // All four steps must come before the push_back calls: step counts back from the newest
        // stored sample and expects x not to be stored yet.
        step(accel_output_lp, *accel_history, a);
        step(gyro_output_lp, *gyro_history, g);
        step(accel_vibration_lp, *accel_history, a);
        step(gyro_vibration_lp, *gyro_history, g);
        accel_history->push_back(a);
        gyro_history->push_back(g);

        if (filters_ready) {
            vibration_elapsed += sample.dt;
            if (vibration_elapsed >= 0.0095) {
                // First-order smoothing gain for the time since the last refresh. With dt = 0.001
                // the tenth sample triggers it, and a vibration_tau of 1 gives k of about 0.063.
                const double k  = vibration_tau > 0 ? 2 * M_PI * vibration_elapsed / vibration_tau : 0.0;
                const auto&  lp = accel_vibration_lp;
                for (unsigned i = 0; i < 3; ++i) {
                    const double v = lp.window == 0 ? 0.0
                                                    : (lp.sum_sq[i] - lp.low_band_power[i]) / static_cast<double>(lp.window);
                    // The decay applies even when v is not positive, which rounding can cause; the
                    // test below keeps such a v out of the square root.
                    vibration.value[i] *= 1 - k;
                    if (v > 0)
                        vibration.value[i] += std::sqrt(v * sample.dt) * k;
                }
                vibration_elapsed = 0;
            }
            filtered_sample.accel.value = accel_output_lp.output;
            filtered_sample.accel.sigma = sample.accel.sigma;  // a held rate's doubt
            filtered_sample.accel.valid = true;
            filtered_sample.gyro.value  = gyro_output_lp.output;
            filtered_sample.gyro.sigma  = sample.gyro.sigma;
            filtered_sample.gyro.valid  = true;
        } else {
            filtered_sample.accel = sample.accel;
            filtered_sample.gyro  = sample.gyro;
        }
        filtered_sample.time = sample.time;
        filtered_sample.dt   = sample.dt;
        last_sample          = sample;
    }

private:
    static uint64_t window_for(double ratio)
    {
        // Rounding up keeps the first harmonic at or below the cutoff unless N caps the window:
        // 1000 Hz over 30 Hz gives 34 samples, a harmonic at 29.4 Hz. Comparing as double first
        // keeps a huge or infinite ratio out of the integer cast.
        const double n = std::ceil(ratio);
        return n >= N ? N : static_cast<uint64_t>(n);
    }

    static void step(FourierLowPass& lp, const History& history, const vec<double, 3u>& x)
    {
        if (lp.window == 0)
            return;
        // With 6 stored samples and a window of 4, samples 2 to 5 are in the sums, so index 2
        // leaves as x enters.
        const vec<double, 3u> x_old =
            history.count >= lp.window ? history[static_cast<int64_t>(history.count - lp.window)] : vec<double, 3u>();
        lp.update(x, x_old);
    }

    // Leaves out the two history pointers. The copied sums still stand for the source's samples,
    // so the histories used with them must hold those same samples.
    void copy_values(const ImuSampleBuffer& o)
    {
        vibration                      = o.vibration;
        vibration_tau                  = o.vibration_tau;
        last_sample                    = o.last_sample;
        accel_output_lp                = o.accel_output_lp;
        gyro_output_lp                 = o.gyro_output_lp;
        accel_vibration_lp             = o.accel_vibration_lp;
        gyro_vibration_lp              = o.gyro_vibration_lp;
        filtered_sample                = o.filtered_sample;
        configured_rate_hz             = o.configured_rate_hz;
        configured_output_cutoff_hz    = o.configured_output_cutoff_hz;
        configured_vibration_cutoff_hz = o.configured_vibration_cutoff_hz;
        vibration_elapsed              = o.vibration_elapsed;
        filters_ready                  = o.filters_ready;
    }
};

}  // namespace Navigation
