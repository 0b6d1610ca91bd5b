// What a command costs the host while it waits for a slow device: 100 Pings
// over a pseudo-terminal to the emulator, which answers each after 50 ms.
// The waiting command should sleep in the link's poll, so the process's CPU
// time must stay a small fraction of the wall time.
#include "protocol/norv_interface.h"
#include "protocol/serial_connection.h"
#include "support/emulator_process.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <ctime>
#include <string>

namespace {

constexpr int REPLY_DELAY_MS = 50;
constexpr int COMMANDS       = 100;

double processCpuSeconds()
{
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

void BM_CommandWait(benchmark::State& state)
{
    tltest::Emulator emulator;
    if(!emulator.start(tltest::Emulator::Link::Pty, {"--delay-ms", std::to_string(REPLY_DELAY_MS)})) {
        state.SkipWithError(emulator.error().c_str());
        return;
    }
    velmora::connections::SerialConnection connection(emulator.ptyPath(), 115200);
    if(!connection.connect()) {
        state.SkipWithError("cannot open the emulator's pseudo-terminal");
        return;
    }
    norv::Interface interface;
    norv::connect_interface(interface, connection);

    int    failed = 0;
    double wall   = 0;
    double cpu    = 0;
    for(auto _ : state) {
        const auto   wallStart = std::chrono::steady_clock::now();
        const double cpuStart  = processCpuSeconds();
        for(int i = 0; i < COMMANDS; ++i) {
            if(interface.runCommand(0x01, 0x01, nullptr, 0) != norv::CmdResult::ACK_OK)
                ++failed;
        }
        cpu += processCpuSeconds() - cpuStart;
        wall += std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
    }
    state.counters["wall_s"]       = wall;
    state.counters["cpu_s"]        = cpu;
    state.counters["cpu_fraction"] = wall > 0 ? cpu / wall : 0;
    state.counters["failed"]       = failed;
    if(failed)
        state.SkipWithError("some Pings were not acknowledged");
    else if(wall > 0 && cpu / wall > 0.1)
        state.SkipWithError("the waiting command burns CPU instead of blocking in the link's poll");
}

} // namespace

BENCHMARK(BM_CommandWait)->Iterations(1)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
