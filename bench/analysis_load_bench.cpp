// Loading recordings in the Analyze tab, without a window.
//
// BM_LoadThroughFilesTab: a generated recording (1 kHz sensor, 100 Hz
// filter, 4 Hz GNSS) queued as "Load" queues it and driven by the per-frame
// driver until collected, beside dd (1 MiB blocks) reading the same file in
// the same run.
// Aims: at least half of dd's MB/s; peak resident memory at most twice what
// stays resident once the recording is loaded (peak_vs_loaded <= 2).
// One hour of recording by default, TL_RECORDING_BENCH_MB=n for a file of n MB.
//
// BM_DriverPassWithTenLoads: one driver pass on the frame thread while ten
// loads run. Aim: under 50 us (max_pass_us too).
#include "app/state.h"
#include "plugins/analysis/Analysis.h"
#include "plugins/large_recording.h"
#include "recording_file.h"

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <fstream>
#include <thread>

namespace {

using namespace benchrec;
using View::Analysis;

double residentMB()
{
    std::ifstream statm("/proc/self/statm");
    long          size = 0;
    long          resident = 0;
    statm >> size >> resident;
    return double(resident) * double(sysconf(_SC_PAGESIZE)) / (1024.0 * 1024.0); // MiB, as peakResidentMB
}

// Notices go to a state of their own, not to the log.
struct Notices
{
    tltest::TempDir    dir;
    Application::State state{dir.file("settings.json")};
    Notices() { g_application_state = &state; }
    ~Notices() { g_application_state = nullptr; }
    void drop() { state.notifications().take(); }
};

void BM_LoadThroughFilesTab(benchmark::State& state)
{
    Recording& r = benchrec::recording();
    Notices    notices;
    double     seconds = 0.0;
    double     loadedMB = 0.0;
    uint32_t   valid = 0;
    for (auto _ : state)
    {
        Analysis tab;
        const auto start = std::chrono::steady_clock::now();
        tab.queueDataFile(r.path);
        // Frames: one driver pass, then the rest of a frame's time.
        while (!Analysis::isCollected(*tab.dataFiles.front()))
        {
            tab.dataFileStateMachine();
            std::this_thread::sleep_for(std::chrono::microseconds(200));
        }
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.PauseTiming();
        valid = tab.dataFiles.front()->data.front()->valid_packet_count;
        loadedMB = residentMB();
        notices.drop();
        state.ResumeTiming();
    }
    if (valid != r.packets)
        state.SkipWithError("the loaded model does not hold every packet written");
    const double mbps = seconds > 0.0 ? double(r.bytes) / 1e6 * double(state.iterations()) / seconds : 0.0;
    state.counters["MB/s"] = mbps;
    state.counters["dd_MB/s"] = r.ddMBps;
    state.counters["vs_dd"] = r.ddMBps > 0.0 ? mbps / r.ddMBps : 0.0;
    state.counters["file_MB"] = double(r.bytes) / 1e6;
    state.counters["loaded_RSS_MiB"] = loadedMB;
    state.counters["peak_RSS_MiB"] = peakResidentMB();
    state.counters["peak_vs_loaded"] = loadedMB > 0.0 ? peakResidentMB() / loadedMB : 0.0;
}
BENCHMARK(BM_LoadThroughFilesTab)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(1);

void BM_DriverPassWithTenLoads(benchmark::State& state)
{
    constexpr size_t LOADS = 10;
    tltest::TempDir  dir;
    // Packets with one repeated time: read at full speed, kept in a tiny model.
    const std::string path = tltest::largeRecording(dir.file("loads.bin"), 200);
    Notices           notices;
    Analysis          tab;
    auto running = [&tab] {
        return size_t(std::count_if(tab.dataFiles.begin(), tab.dataFiles.end(), [](const Analysis::Entry& e) {
            return e->state == Analysis::EntryState::Running;
        }));
    };
    auto topUp = [&] {
        // Starting workers is not what is measured: done between passes.
        while (tab.dataFiles.size() < LOADS || running() < LOADS)
        {
            tab.dataFileStateMachine();
            tab.dataFiles.erase(std::remove_if(tab.dataFiles.begin(), tab.dataFiles.end(),
                                               [](const Analysis::Entry& e) { return Analysis::isCollected(*e); }),
                                tab.dataFiles.end());
            while (tab.dataFiles.size() < LOADS)
                tab.queueDataFile(path);
            tab.dataFileStateMachine();
        }
        notices.drop();
    };
    topUp();
    double longest = 0.0;
    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        tab.dataFileStateMachine();
        const double us = std::chrono::duration<double, std::micro>(std::chrono::steady_clock::now() - start).count();
        state.PauseTiming();
        if (running() == LOADS)
            longest = std::max(longest, us);
        else
            topUp();
        state.ResumeTiming();
    }
    state.counters["max_pass_us"] = longest;
    state.counters["loads"] = double(LOADS);
}
BENCHMARK(BM_DriverPassWithTenLoads)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
