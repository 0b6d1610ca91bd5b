// Opening a recording: one hour of a typical device (1 kHz sensor, 100 Hz
// filter, 4 Hz GNSS with satellite lists) read into a model, beside the true
// limits of reading the same file from the page cache in the same run: dd
// with 1 MiB blocks and a plain loop of 1 MiB reads.
//
// Aims: the reader at 0.25 of either limit or better (vs_dd, vs_read_loop);
// the model at most twice the file's bytes (model_vs_file), and the peak
// resident memory of the whole process as well (peak_vs_file). The reader
// reads, frames and handles a large file on several threads: least_cpu_s is
// the CPU time of the least costly open on all threads together, so that a
// run on a loaded machine shows what the work costs as well as how long it
// waited for cores. Each rate is given as the best and the median open
// (median_MB/s, median_vs_dd), and the CPU time per GB of file beside it
// (cpu_s_per_GB for the least costly open, median_cpu_s_per_GB): on a
// loaded machine the wall-time ratios fall while the CPU figures hold. No
// figure fails the run; only a model missing packets does.
// TL_RECORDING_BENCH_MB=n reads a file of n MB instead of one hour.
//
// BM_OpenTimeOrder opens sensor packets (with a filter packet every tenth
// and a GNSS packet every 250th) in time order and the same packets in a
// random order, at three sizes: cpu_vs_in_order is the random open's least
// CPU time over the in-order open's, measured in the same run. It should
// stay about the same at every size; one that grows with the size is a
// cost above n log n.
#include "recording_file.h"

#include <benchmark/benchmark.h>

#include <malloc.h>
#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

namespace {

using namespace benchrec;

double median(std::vector<double> values)
{
    if(values.empty())
        return 0.0;
    std::sort(values.begin(), values.end());
    const size_t n = values.size();
    return n % 2 ? values[n / 2] : (values[n / 2 - 1] + values[n / 2]) / 2.0;
}

double processCpuSeconds()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return double(usage.ru_utime.tv_sec) + double(usage.ru_utime.tv_usec) * 1e-6 + double(usage.ru_stime.tv_sec) +
           double(usage.ru_stime.tv_usec) * 1e-6;
}

void BM_OpenRecording(benchmark::State& state)
{
    Recording& r = benchrec::recording();
    double     model = 0.0;
    uint32_t   valid = 0;
    double     seconds = 0.0;
    // On a shared machine each figure is the best of the run, and the limits
    // are measured between the opens, so that both see the same load.
    double best = 0.0;
    double leastCpu = 0.0;
    double ddMBps = r.ddMBps;
    double readLoopMBps = r.readLoopMBps;
    std::vector<double> rates, cpus;
    for(auto _ : state)
    {
        const double cpuBefore = processCpuSeconds();
        const auto   start     = std::chrono::steady_clock::now();
        auto         data      = std::make_unique<NORV_Data>();
        data->open(r.path, {});
        const double took = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const double cpu  = processCpuSeconds() - cpuBefore;
        leastCpu          = leastCpu == 0.0 ? cpu : std::min(leastCpu, cpu);
        seconds += took;
        best  = std::max(best, double(r.bytes) / 1e6 / took);
        rates.push_back(double(r.bytes) / 1e6 / took);
        cpus.push_back(cpu);
        valid = data->valid_packet_count;
        state.PauseTiming();
        model = modelMB(*data);
        data.reset();
        // Every open starts from memory fresh from the system, as the first
        // open of a program does, not from the last model's pages.
        malloc_trim(0);
        ddMBps       = std::max(ddMBps, ddMegabytesPerSecond(r.path, r.bytes));
        readLoopMBps = std::max(readLoopMBps, readLoopMegabytesPerSecond(r.path));
        state.ResumeTiming();
    }
    if(valid != r.packets)
        state.SkipWithError("the model does not hold every packet written");
    const double iterations = double(state.iterations());
    state.SetBytesProcessed(int64_t(double(r.bytes) * iterations));
    state.counters["packets/s"] = benchmark::Counter(double(r.packets) * iterations, benchmark::Counter::kIsRate);
    state.counters["MB/s"]      = benchmark::Counter(double(r.bytes) / 1e6 * iterations, benchmark::Counter::kIsRate);
    state.counters["best_MB/s"]      = best;
    state.counters["dd_MB/s"]        = ddMBps;
    state.counters["read_loop_MB/s"] = readLoopMBps;
    state.counters["vs_dd"]          = ddMBps > 0.0 ? best / ddMBps : 0.0;
    state.counters["vs_read_loop"]   = readLoopMBps > 0.0 ? best / readLoopMBps : 0.0;
    state.counters["least_cpu_s"]    = leastCpu;
    const double medianMBps          = median(rates);
    state.counters["median_MB/s"]    = medianMBps;
    state.counters["median_vs_dd"]   = ddMBps > 0.0 ? medianMBps / ddMBps : 0.0;
    state.counters["median_vs_read_loop"] = readLoopMBps > 0.0 ? medianMBps / readLoopMBps : 0.0;
    const double fileGB                   = double(r.bytes) / 1e9;
    state.counters["cpu_s_per_GB"]        = fileGB > 0.0 ? leastCpu / fileGB : 0.0;
    state.counters["median_cpu_s_per_GB"] = fileGB > 0.0 ? median(cpus) / fileGB : 0.0;
    const double fileMB              = double(r.bytes) / 1e6;
    state.counters["file_MB"]        = fileMB;
    state.counters["model_MB"]       = model;
    state.counters["model_vs_file"]  = model / fileMB;
    // Peak resident memory in MB (10^6 bytes) like the file.
    const double peakMB              = peakResidentMB() * 1.048576;
    state.counters["peak_RSS_MB"]    = peakMB;
    state.counters["peak_vs_file"]   = peakMB / fileMB;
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

// The file of n sensor epochs in time order or shuffled, written once per run.
const std::string& timeOrderFile(size_t n, bool shuffled)
{
    static tltest::TempDir                               dir;
    static std::map<std::pair<size_t, bool>, std::string> files;
    auto& path = files[{n, shuffled}];
    if(path.empty())
    {
        std::vector<double> tows(n);
        for(size_t i = 0; i < n; ++i)
            tows[i] = 1000.0 + double(i) / 1000.0;
        if(shuffled)
            std::shuffle(tows.begin(), tows.end(), std::mt19937_64(7));
        path = dir.file(std::string(shuffled ? "random_" : "in_order_") + std::to_string(n) + ".bin");
        rectest::writeEpochs(path, tows);
    }
    return path;
}

// Least CPU time of opens of the file; false when a model missed packets.
bool leastOpenCpu(const std::string& path, size_t epochs, double& least)
{
    const double before = processCpuSeconds();
    auto         data   = std::make_unique<NORV_Data>();
    data->open(path, {});
    const double cpu = processCpuSeconds() - before;
    least            = least == 0.0 ? cpu : std::min(least, cpu);
    const bool whole = data->sensor_scaled_accel.entries.size() == epochs;
    data.reset();
    malloc_trim(0);
    return whole;
}

void BM_OpenTimeOrder(benchmark::State& state)
{
    const size_t       epochs   = size_t(state.range(0));
    const bool         shuffled = state.range(1) != 0;
    const std::string& path     = timeOrderFile(epochs, shuffled);
    double             least    = 0.0;
    bool               whole    = true;
    for(auto _ : state)
        whole &= leastOpenCpu(path, epochs, least);
    if(!whole)
        state.SkipWithError("the model does not hold every sensor packet written");
    state.SetLabel(shuffled ? "random order" : "time order");
    state.counters["least_cpu_s"] = least;
    if(shuffled)
    {
        // The in-order open of the same size, measured now under the same
        // load (the timed loop has ended).
        double inOrder = 0.0;
        for(int i = 0; i < 3; ++i)
            leastOpenCpu(timeOrderFile(epochs, false), epochs, inOrder);
        state.counters["in_order_cpu_s"]  = inOrder;
        state.counters["cpu_vs_in_order"] = inOrder > 0.0 ? least / inOrder : 0.0;
    }
}
BENCHMARK(BM_OpenTimeOrder)
    ->ArgsProduct({{160000, 640000, 2560000}, {0, 1}})
    ->ArgNames({"packets", "random"})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

} // namespace

BENCHMARK_MAIN();
