// Image transfer through the two bootloaders of the emulator over a
// pseudo-terminal, on the product's own classes.
//
// Device protocol: 1 MiB as 248-byte Filedata segments, one outstanding at a
// time. Bound: one 261-byte packet and its ACK per round trip, at the Ping
// round trip measured on the same link. The polling thread's CPU time should
// stay under 10% of the wall time (it waits in poll, it does not spin).
//
// YModem: 100 KiB through the menu and lrzsz's rz. Bound: 1029 bytes (1024 of
// image) per exchange, each exchange at least the 25 ms pause plus the
// measured round trip.
#include "support/emulator_process.h"
#include "support/temp_dir.h"
#include "protocol/commands_base.h"
#include "protocol/norv_interface.h"
#include "protocol/serial_connection.h"
#include "updater/norv_bootloader.h"
#include "updater/ymodem_bootloader.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <ctime>
#include <fstream>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double threadCpuSeconds()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

double since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

struct Peer
{
    tltest::TempDir                                          dir;
    tltest::Emulator                                         emulator;
    std::unique_ptr<velmora::connections::SerialConnection> connection;
    norv::Interface                                          device;

    bool start(const nlohmann::json& bootloader, std::string& error)
    {
        const std::string path = dir.file("profile.json");
        std::ofstream(path) << nlohmann::json{{"name", "bench"},
                                              {"device_info",
                                               {{"firmware", 1205},
                                                {"model_name", "TNV-BENCH"},
                                                {"model_number", "6284-0001"},
                                                {"serial_number", "6284.00001"}}},
                                              {"bootloader", bootloader}}
                                   .dump();
        if(!emulator.start(tltest::Emulator::Link::Pty, {"--profile", path}))
        {
            error = emulator.error();
            return false;
        }
        connection = std::make_unique<velmora::connections::SerialConnection>(emulator.ptyPath(), 115200);
        if(!connection->connect())
        {
            error = "cannot open the emulator's pseudo-terminal";
            return false;
        }
        norv::connect_interface(device, *connection);
        return true;
    }
};

std::vector<uint8_t> image(size_t size)
{
    std::vector<uint8_t> bytes(size);
    for(size_t i = 0; i < size; ++i)
        bytes[i] = uint8_t(i * 131 + (i >> 9));
    return bytes;
}

void BM_NorvBootloaderTransfer(benchmark::State& state)
{
    Peer        peer;
    std::string error;
    if(!peer.start({{"mode", "bootloader"}, {"erase_ms", 0}}, error))
        return state.SkipWithError(error.c_str());
    const std::vector<uint8_t> bytes = image(1 << 20);

    // Round trip of one small command on this link (Ping: NACK 4 in the bootloader).
    const auto pingStart = Clock::now();
    constexpr int PINGS  = 50;
    for(int i = 0; i < PINGS; ++i)
        norv::commands_base::ping(peer.device);
    const double roundTrip = since(pingStart) / PINGS;

    double wall = 0, cpu = 0;
    bool   ok   = true;
    for(auto _ : state)
    {
        NorvBootloader boot(peer.device);
        const auto     start    = Clock::now();
        const double   cpuStart = threadCpuSeconds();
        ok = boot.beginDownloadAsync("app.bin", bytes.data(), bytes.size());
        norv::CmdResult r;
        while(ok && (r = boot.checkPendingCmd()) != norv::CmdResult::STATUS_NONE)
            ok = !r.isFinished() || r.isAck();
        uint32_t offset = 0;
        while(ok && offset < bytes.size())
        {
            if(boot.isReadyForNextSegment())
                ok = boot.sendSegmentAsync(offset, bytes.data(), bytes.size());
            r  = boot.checkPendingCmd();
            ok = ok && (!r.isFinished() || r.isAck());
        }
        ok = ok && boot.finishDownload();
        cpu += threadCpuSeconds() - cpuStart;
        wall += since(start);
    }
    if(!ok)
        return state.SkipWithError("the transfer failed");
    const double iterations         = double(state.iterations());
    state.counters["bytes_per_s"]   = double(bytes.size()) * iterations / wall;
    state.counters["bound_bytes_per_s"] = NorvBootloader::SEGMENT_SIZE / roundTrip;
    state.counters["round_trip_ms"] = roundTrip * 1e3;
    state.counters["io_cpu_fraction"] = cpu / wall; // target < 0.10
}
BENCHMARK(BM_NorvBootloaderTransfer)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

void BM_YModemTransfer(benchmark::State& state)
{
    Peer        peer;
    std::string error;
    if(!peer.start({{"mode", "ymodem"}}, error))
        return state.SkipWithError(error.c_str());
    const std::vector<uint8_t> bytes = image(100 << 10);
    for(int i = 0; i < 300; ++i) // rz takes over a second to ask for a header
    {
        nlohmann::json s;
        if(peer.emulator.controlOk({{"cmd", "bootloader_state"}}, &s) && s["rz_ready"].get<bool>())
            break;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }

    YModemBootloader boot(peer.device);
    // Round trip of one menu exchange, without the pause.
    const auto    pingStart = Clock::now();
    constexpr int PINGS     = 10;
    for(int i = 0; i < PINGS; ++i)
        boot.readBootloaderInfo(0);
    const double roundTrip = since(pingStart) / PINGS;

    double wall = 0;
    bool   ok   = true;
    for(auto _ : state)
    {
        const auto start = Clock::now();
        ok               = boot.initializeTransfer() && boot.beginDownloadAsync("bench.bin", bytes.data(), bytes.size());
        uint32_t offset  = 0;
        while(ok && offset < bytes.size())
            ok = boot.sendSegmentAsync(offset, bytes.data(), bytes.size());
        wall += since(start); // the data blocks; the end of file waits on rz's quiet second
        ok = ok && boot.finishDownload() && boot.endTransfer();
    }
    if(!ok)
        return state.SkipWithError("the transfer failed");
    state.counters["bytes_per_s"]       = double(bytes.size()) * double(state.iterations()) / wall;
    state.counters["bound_bytes_per_s"] = double(YModemBootloader::BLOCK_SIZE) /
                                          (YModemBootloader::STEP_WAIT_MS / 1000.0 + roundTrip);
    state.counters["round_trip_ms"]     = roundTrip * 1e3;
}
BENCHMARK(BM_YModemTransfer)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
