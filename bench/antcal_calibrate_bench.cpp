// Lever-arm calibration over the generated 360 s figure-8 drive (sensor
// 100 Hz, GNSS 2 Hz), begun and polled as a caller does: limit 3.6 s per run
// (100x real time, one worker core). And one major cycle of the filter
// (covariance propagation, antenna update with one receiver, correction):
// limit 50 us.
#include <benchmark/benchmark.h>

#include <chrono>
#include <thread>

#include "antcal/ant_lever_cal.h"
#include "antcal/ant_lever_cal_internal.h"
#include "antcal/drive.h"
#include "support/temp_dir.h"

namespace {

using Settings = AntCal::AntLeverCal::Settings;

const std::string& figureEight()
{
    static tltest::TempDir dir;
    static std::string     path = [] {
        const std::string p = dir.file("figure8.bin");
        antcaltest::writeDrive(p, antcaltest::DriveOptions{});
        return p;
    }();
    return path;
}

void BM_CalibrationRun(benchmark::State& state)
{
    figureEight();
    for(auto _ : state)
    {
        Settings s{};
        s.source        = figureEight().c_str();
        s.init_mode     = uint8_t(Settings::InitMode::MOTION);
        s.gnss1_present = 1;
        for(int k = 0; k < 3; ++k)
        {
            s.arm1_sigma[k]     = 1.0;
            s.acc_bias_sigma[k] = 0.05;
            s.gyr_bias_sigma[k] = 0.001;
        }
        AntCal::AntLeverCal calibrator;
        if(!calibrator.AntCalBegin(s))
        {
            state.SkipWithError("the run did not start");
            return;
        }
        int32_t status = 1;
        while(AntCal::AntLeverCal::AntCalEnd(s, &status))
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        AntCal::AntLeverCal::AntCalEnd(s, &status);
        if(status != 0 || !s.result_arm1_valid)
            state.SkipWithError("the run did not calibrate");
    }
    state.counters["limit_s"] = 3.6;
}
BENCHMARK(BM_CalibrationRun)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

class Bare : public AntCal::AntLeverCal_Internal
{
public:
    explicit Bare(Settings* s) : AntLeverCal_Internal(s) {}
    bool stream_active() override { return false; }
    bool stream_buffer_init() override { return false; }
    bool stream_buffer_cal() override { return false; }
};

void BM_MajorCycle(benchmark::State& state)
{
    Settings s{};
    Bare     e(&s);
    auto&    b = e.buffer;
    e.gnss1_enabled          = 1;
    b.minor_buffer.count     = 1;
    b.minor_buffer.times[0]  = {99.99, 100.0, 0.0};
    e.init_state[0]          = 6378137.0;
    e.init_state[6] = e.init_state[10] = e.init_state[14] = 1.0;
    e.filter_init();
    for(int k = 1; k <= 50; ++k)
    {
        const uint64_t slot       = b.minor_buffer.count++;
        b.minor_buffer.times[slot] = {100.0 + 0.01 * (k - 1), 100.0 + 0.01 * k, 0.0};
        b.minor_samples[slot]      = b.minor_samples[0];
    }
    AntCal::AntCalStatAdd(b.cal_dt_stat, 0.01);
    b.gnss1_buffer.count                      = 1;
    b.gnss1_buffer.times[0]                   = {100.5, 100.5, 0.0};
    b.gnss1_samples[0]                        = {};
    b.gnss1_samples[0].ecef_position[0]       = 6378137.0;
    b.gnss1_samples[0].ecef_position_accuracy = 0.02;
    b.gnss1_samples[0].ecef_velocity_accuracy = 0.02;
    e.processed_time                          = 100.0;
    e.major_sample_time                       = 100.5;
    for(auto _ : state)
    {
        if(!e.filter_major(50, 0, 0))
        {
            state.SkipWithError("the update was refused");
            return;
        }
        e.filter_apply_correction(50);
        benchmark::DoNotOptimize(e.P.data[0]);
    }
    state.counters["limit_us"] = 50.0;
}
BENCHMARK(BM_MajorCycle)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
