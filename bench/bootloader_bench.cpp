// Image transfer through the two bootloaders of the emulator over a
// pseudo-terminal, on the product's own classes.
//
// Device protocol: 1 MiB as 248-byte Filedata segments, one outstanding at a
// time. Bound: one 261-byte packet and its ACK per round trip, at the Ping
// round trip measured on the same link. The polling thread's CPU time should
// stay under 10% of the wall time (it waits in poll, it does not spin). Its
// cost per segment is one write, one poll that sleeps once (sleeps_per_segment)
// and one read; the split into the program's code and the kernel's, and the
// same figures for plain Pings (the floor of any exchange with one packet in
// flight on this link), tell the program's share from the link's.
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

#include <sys/resource.h>

#include <chrono>
#include <cmath>
#include <ctime>
#include <fstream>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// CPU time of the calling thread, split into its own code and the kernel's
// work for it, and how often it went to sleep.
struct ThreadUsage
{
    double user = 0, system = 0;
    long   sleeps = 0;

    static ThreadUsage now()
    {
        rusage      u{};
        ThreadUsage t;
        getrusage(RUSAGE_THREAD, &u);
        t.user   = double(u.ru_utime.tv_sec) + double(u.ru_utime.tv_usec) * 1e-6;
        t.system = double(u.ru_stime.tv_sec) + double(u.ru_stime.tv_usec) * 1e-6;
        t.sleeps = u.ru_nvcsw;
        return t;
    }
    ThreadUsage operator-(const ThreadUsage& o) const { return {user - o.user, system - o.system, sleeps - o.sleeps}; }
};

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

    // Round trip of one small command on this link (Ping: NACK 4 in the
    // bootloader), and what the thread spends on it: the floor of a transfer
    // that keeps one packet in flight.
    constexpr int     PINGS     = 500;
    const ThreadUsage pingUsage = ThreadUsage::now();
    const auto        pingStart = Clock::now();
    for(int i = 0; i < PINGS; ++i)
        norv::commands_base::ping(peer.device);
    const double      roundTrip = since(pingStart) / PINGS;
    const ThreadUsage pinged    = ThreadUsage::now() - pingUsage;

    double      wall = 0;
    ThreadUsage used;
    bool        ok = true;
    for(auto _ : state)
    {
        NorvBootloader    boot(peer.device);
        const auto        start = Clock::now();
        const ThreadUsage from  = ThreadUsage::now();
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
        ok                    = ok && boot.finishDownload();
        const ThreadUsage got = ThreadUsage::now() - from;
        used                  = {used.user + got.user, used.system + got.system, used.sleeps + got.sleeps};
        wall += since(start);
    }
    if(!ok)
        return state.SkipWithError("the transfer failed");
    const double iterations = double(state.iterations());
    const double segments   = std::ceil(double(bytes.size()) / NorvBootloader::SEGMENT_SIZE) * iterations;
    state.counters["bytes_per_s"]       = double(bytes.size()) * iterations / wall;
    state.counters["bound_bytes_per_s"] = NorvBootloader::SEGMENT_SIZE / roundTrip;
    state.counters["round_trip_ms"]     = roundTrip * 1e3;
    // The polling thread: target < 0.10 of the wall time. Split into the
    // program's own code and the kernel's work for it (the link's writes,
    // reads and wake-ups), beside the same split for plain Pings.
    state.counters["io_cpu_fraction"]      = (used.user + used.system) / wall;
    state.counters["io_user_fraction"]     = used.user / wall;
    state.counters["io_kernel_fraction"]   = used.system / wall;
    state.counters["sleeps_per_segment"]   = double(used.sleeps) / segments;
    state.counters["us_cpu_per_segment"]   = (used.user + used.system) / segments * 1e6;
    state.counters["ping_cpu_fraction"]    = (pinged.user + pinged.system) / (roundTrip * PINGS);
    state.counters["us_cpu_per_ping"]      = (pinged.user + pinged.system) / PINGS * 1e6;
    state.counters["ping_kernel_fraction"] = pinged.system / (roundTrip * PINGS);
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
