// A record-only calibration run over the generated 360 s drive (sensor
// 100 Hz, GNSS 2 Hz, filter 10 Hz), begun and polled as a caller does.
// Limit: at most 3.6 s per run (100x real time). The second benchmark runs
// the engine directly and counts heap allocations after construction per
// sensor sample; the limit is no allocation per sample (the recording
// model's series grow geometrically, so a handful per series remain).
#include <benchmark/benchmark.h>

#include <atomic>
#include <chrono>
#include <cstdlib>
#include <new>
#include <thread>

#include "antcal/ant_lever_cal.h"
#include "antcal/ant_lever_cal_internal_post.h"
#include "antcal/scenario.h"
#include "support/temp_dir.h"

namespace {

std::atomic<uint64_t> g_allocations{0};

const std::string& drive()
{
    static tltest::TempDir dir;
    static std::string     path = [] {
        const std::string p = dir.file("drive.bin");
        antcaltest::writeScenario(p, 360);
        return p;
    }();
    return path;
}

AntCal::AntLeverCal::Settings recordOnly()
{
    AntCal::AntLeverCal::Settings s{};
    s.source        = drive().c_str();
    s.init_mode     = uint8_t(AntCal::AntLeverCal::Settings::InitMode::RECORD_ONLY);
    s.gnss1_present = 1;
    return s;
}

void BM_RecordOnlyRun(benchmark::State& state)
{
    drive();
    for(auto _ : state)
    {
        AntCal::AntLeverCal::Settings s = recordOnly();
        AntCal::AntLeverCal           calibrator;
        if(!calibrator.AntCalBegin(s))
        {
            state.SkipWithError("the run did not start");
            return;
        }
        while(AntCal::AntLeverCal::AntCalEnd(s))
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    state.counters["limit_s"] = 3.6;
}
BENCHMARK(BM_RecordOnlyRun)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

void BM_RecordOnlyAllocations(benchmark::State& state)
{
    drive();
    double perSample = 0.0;
    for(auto _ : state)
    {
        AntCal::AntLeverCal::Settings   s = recordOnly();
        AntCal::AntLeverCal_Internal_Post engine(&s);
        const uint64_t                  before = g_allocations.load();
        bool                            stop = false, lost = false;
        engine.init_devices(stop, lost);
        perSample = double(g_allocations.load() - before) / double(engine.sensor_count);
    }
    state.counters["allocations_per_sample"] = perSample;
    state.counters["limit"]                  = 0.05;
}
BENCHMARK(BM_RecordOnlyAllocations)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

// Counting replacements of the global allocation functions; GCC takes the
// free() in the matching delete for a mismatch.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
void* operator new(std::size_t size)
{
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if(void* p = std::malloc(size ? size : 1))
        return p;
    throw std::bad_alloc();
}

void operator delete(void* p) noexcept
{
    std::free(p);
}

void operator delete(void* p, std::size_t) noexcept
{
    std::free(p);
}
#pragma GCC diagnostic pop

BENCHMARK_MAIN();
