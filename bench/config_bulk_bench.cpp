// Full bulk read and bulk write of a device's settings against the emulator
// answering every command 2 ms late (about what a device at 115200 baud takes
// to turn a settings command around). Counters: the commands of one
// operation; the time is wall time per operation.
#include "device/config_bulk.h"
#include "device/config_bulk_fixture.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int REPLY_DELAY_MS = 2;

bool startDevice(cfgtest::ConfigDevice& d, benchmark::State& state)
{
    if (!d.start() || !d.seedStore() ||
        !d.emulator.controlOk({{"cmd", "delay"}, {"ms", REPLY_DELAY_MS}}))
    {
        state.SkipWithError(("emulator set-up failed: " + d.emulator.error() + d.seedError).c_str());
        return false;
    }
    return true;
}

void BM_BulkRead(benchmark::State& state)
{
    cfgtest::ConfigDevice d;
    if (!startDevice(d, state))
        return;
    size_t commands = 0;
    for (auto _ : state)
    {
        const norv::CompositeResult result = d.bulkRead();
        if (!result.allAck())
            state.SkipWithError("bulk read failed");
        commands = result.size();
    }
    state.counters["commands"] = double(commands);
}
BENCHMARK(BM_BulkRead)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_BulkWrite(benchmark::State& state)
{
    cfgtest::ConfigDevice d;
    if (!startDevice(d, state) || !d.bulkRead().allAck())
    {
        state.SkipWithError("initial read failed");
        return;
    }
    size_t commands = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        for (auto& entry : d.config().entries())
            entry.second.setChanged(true); // every setting, as after an import
        state.ResumeTiming();
        const norv::CompositeResult result = d.bulkWrite();
        if (!result.allAck())
            state.SkipWithError("bulk write failed");
        commands = result.size();
    }
    // Entries sent; the read-backs of multi-form settings come on top.
    state.counters["commands"] = double(commands);
}
BENCHMARK(BM_BulkWrite)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
