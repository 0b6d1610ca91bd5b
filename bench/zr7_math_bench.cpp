// Cost of the ZR7 navigation math on the filter's paths:
// - per IMU sample: ImuSampleBuffer<100>::push (four three-axis sliding DFTs,
//   the histories and the vibration level) plus building the sample's
//   preintegration and appending it, as the filter does at IMU rate.
//   Target: at most 1 us per sample, so 100 Hz costs 0.01 % of real time.
// - per evaluation of the WMM2025 field (the filter's low-priority step), in us.
#include <benchmark/benchmark.h>

#include <cmath>

#include "simulations/navmath/imu_sample_buffer.h"
#include "simulations/navmath/magnetic_declination.h"
#include "simulations/navmath/preintegration.h"

namespace {

using namespace Navigation;

void BM_ImuSamplePushAndPreintegrate(benchmark::State& state)
{
    RingBuffer<Vec3, 100> accel_history;
    RingBuffer<Vec3, 100> gyro_history;
    ImuSampleBuffer<100>  buffer;
    buffer.bind(&accel_history, &gyro_history);
    buffer.vibration_tau = 1.0;
    buffer.configure(100, 25, 25);

    // A second of motion, prepared outside the timed loop.
    constexpr int kSamples = 100;
    Vec3          accel[kSamples], gyro[kSamples];
    for (int i = 0; i < kSamples; ++i) {
        const double t = i * 0.01;
        accel[i]       = {0.2 * std::sin(7 * t), 0.1 * std::cos(3 * t), -9.81 + 0.05 * std::sin(40 * t)};
        gyro[i]        = {0.01 * std::cos(5 * t), 0.02, 0.3 * std::sin(t)};
    }
    ImuSample sample;
    sample.time.valid  = true;
    sample.dt          = 0.01;
    sample.accel.valid = sample.gyro.valid = true;
    Preintegration interval;
    int64_t        k = 0;
    for (auto _ : state) {
        ++k;
        sample.time.ns     = k * 10000000;
        sample.accel.value = accel[k % kSamples];
        sample.gyro.value  = gyro[k % kSamples];
        buffer.push(sample.time.ns, sample);
        interval += Preintegration(buffer.filtered_sample);
        // The filter hands an interval over every 20 samples.
        if (k % 20 == 0) {
            benchmark::DoNotOptimize(interval);
            interval.reset();
        }
    }
    benchmark::DoNotOptimize(buffer.vibration);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ImuSamplePushAndPreintegrate);

void BM_WmmEvaluation(benchmark::State& state)
{
    MagneticDeclination model;
    Time                t = model.epoch;
    double              lat = -80;
    for (auto _ : state) {
        lat = lat >= 80 ? -80 : lat + 1.7;
        t.ns += 3600LL * 1000000000LL;
        model.update(t, Llh(lat, lat * 2, 500, 0, 0, 0, true));
        benchmark::DoNotOptimize(model.field);
    }
}
BENCHMARK(BM_WmmEvaluation)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
