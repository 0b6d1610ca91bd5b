// Opening a recording: a generated file of a typical device (1 kHz sensor,
// 100 Hz filter, 4 Hz GNSS with satellite lists) read into a model, beside
// dd reading the same file to /dev/null in the same run. The reader should
// reach at least half of dd's MB/s.
//
// Size: 100 MB by default (CI); TL_RECORDING_BENCH_MB=1024 for the full
// 1 GB run. Figures: MB/s, packets/s, dd's MB/s and the ratio, peak resident
// memory and the model's own size.
#include "recording_file.h"

#include <benchmark/benchmark.h>

#include <malloc.h>
#include <sys/resource.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

namespace {

using namespace benchrec;

void BM_OpenRecording(benchmark::State& state)
{
    Recording& r = benchrec::recording();
    double     model = 0.0;
    uint32_t   valid = 0;
    double     seconds = 0.0;
    for(auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        auto       data  = std::make_unique<NORV_Data>();
        data->open(r.path, {});
        seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        valid = data->valid_packet_count;
        state.PauseTiming();
        model = modelMB(*data);
        data.reset();
        // Every open starts from memory fresh from the system, as the first
        // open of a program does, not from the last model's pages.
        malloc_trim(0);
        state.ResumeTiming();
    }
    if(valid != r.packets)
        state.SkipWithError("the model does not hold every packet written");
    const double iterations = double(state.iterations());
    state.SetBytesProcessed(int64_t(double(r.bytes) * iterations));
    state.counters["packets/s"] = benchmark::Counter(double(r.packets) * iterations, benchmark::Counter::kIsRate);
    state.counters["MB/s"]      = benchmark::Counter(double(r.bytes) / 1e6 * iterations, benchmark::Counter::kIsRate);
    state.counters["dd_MB/s"]   = r.ddMBps;
    // At least 0.5 is the aim.
    const double readMBps   = seconds > 0.0 ? double(r.bytes) / 1e6 * iterations / seconds : 0.0;
    state.counters["vs_dd"] = r.ddMBps > 0.0 ? readMBps / r.ddMBps : 0.0;
    state.counters["file_MB"]   = double(r.bytes) / 1e6;
    state.counters["model_MB"]  = model;
    state.counters["peak_RSS_MB"] = peakResidentMB();
}
// One read of the file per iteration; seconds, not microseconds.
BENCHMARK(BM_OpenRecording)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_DdSameFile(benchmark::State& state)
{
    Recording& r = benchrec::recording();
    for(auto _ : state)
        benchmark::DoNotOptimize(ddMegabytesPerSecond(r.path, r.bytes));
    state.SetBytesProcessed(int64_t(double(r.bytes) * double(state.iterations())));
    state.counters["MB/s"] = benchmark::Counter(double(r.bytes) / 1e6 * double(state.iterations()),
                                                benchmark::Counter::kIsRate);
}
BENCHMARK(BM_DdSameFile)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
