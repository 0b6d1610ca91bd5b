// Image transfer through the two bootloaders of the emulator over a
// pseudo-terminal, on the product's own classes.
//
// Device protocol: 1 MiB as 248-byte Filedata segments, one outstanding at a
// time. Bound: one 261-byte packet and its ACK per round trip, at the Ping
// round trip measured on the same link. The polling thread's CPU time (its own
// CPU clock) should stay under 10% of the wall time (it waits in poll, it does
// not spin). Its cost per segment is one write, one poll that sleeps once
// (sleeps_per_segment) and one read. The floor beside it: the same packets,
// built beforehand, each written and its ACK read whole straight through the
// link with no parser, queue or bootloader object in between (raw_*). Any
// transfer that keeps one packet in flight pays the floor on this link; the
// difference is the program's share.
//
// YModem: 100 KiB through the menu and lrzsz's rz. Bound: 1029 bytes (1024 of
// image) per exchange, each exchange at least the 25 ms pause plus the
// measured round trip.
#include "support/emulator_process.h"
#include "support/temp_dir.h"
#include "protocol/commands_base.h"
#include "protocol/commands_bootloader.h"
#include "protocol/norv_interface.h"
#include "protocol/serial_connection.h"
#include "updater/norv_bootloader.h"
#include "updater/ymodem_bootloader.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <sys/resource.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <ctime>
#include <fstream>
#include <thread>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

// CPU time of the calling thread from its own CPU clock; the kernel's
// sampled split of it into the thread's code and the kernel's work for it;
// and how often the thread went to sleep.
struct ThreadUsage
{
    double cpu = 0, user = 0, system = 0;
    long   sleeps = 0;

    static ThreadUsage now()
    {
        timespec    clock{};
        rusage      u{};
        ThreadUsage t;
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &clock);
        getrusage(RUSAGE_THREAD, &u);
        t.cpu    = double(clock.tv_sec) + double(clock.tv_nsec) * 1e-9;
        t.user   = double(u.ru_utime.tv_sec) + double(u.ru_utime.tv_usec) * 1e-6;
        t.system = double(u.ru_stime.tv_sec) + double(u.ru_stime.tv_usec) * 1e-6;
        t.sleeps = u.ru_nvcsw;
        return t;
    }
    ThreadUsage operator-(const ThreadUsage& o) const
    {
        return {cpu - o.cpu, user - o.user, system - o.system, sleeps - o.sleeps};
    }
    ThreadUsage& operator+=(const ThreadUsage& o)
    {
        cpu += o.cpu, user += o.user, system += o.system, sleeps += o.sleeps;
        return *this;
    }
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

// Begins a download of the image and waits for its ACK (after the erase).
bool beginDownload(NorvBootloader& boot, const std::vector<uint8_t>& bytes)
{
    bool ok = boot.beginDownloadAsync("app.bin", bytes.data(), bytes.size());
    norv::CmdResult r;
    while(ok && (r = boot.checkPendingCmd()) != norv::CmdResult::STATUS_NONE)
        ok = !r.isFinished() || r.isAck();
    return ok;
}

// The image's Filedata packets, as the bootloader object builds them.
std::vector<std::vector<uint8_t>> segmentPackets(const std::vector<uint8_t>& bytes)
{
    std::vector<std::vector<uint8_t>> packets;
    for(size_t offset = 0; offset < bytes.size(); offset += NorvBootloader::SEGMENT_SIZE)
    {
        norv::commands_bootloader::Filedata command;
        command.offset     = uint32_t(offset);
        command.reserved   = 0xFF;
        command.data_count = uint8_t(std::min<size_t>(bytes.size() - offset, NorvBootloader::SEGMENT_SIZE));
        std::memcpy(command.data, bytes.data() + offset, command.data_count);
        norv::SizedPacketBuf<NORV_PACKET_LENGTH_MAX> packet;
        if(!norv::detail::buildCommandPacket(packet, command))
            return {};
        packets.emplace_back(packet.pointer(), packet.pointer() + packet.totalLength());
    }
    return packets;
}

// Writes each packet and reads its reply whole from the link, as the
// bootloader object polls (5 ms waits, as much as is there per read); true
// when every reply was an ACK.
bool rawTransfer(velmora::Connection& link, const std::vector<std::vector<uint8_t>>& packets)
{
    uint8_t reply[NORV_PACKET_LENGTH_MAX];
    for(const std::vector<uint8_t>& packet : packets)
    {
        if(!link.sendToDevice(packet.data(), packet.size()))
            return false;
        size_t have = 0, need = NORV_HEADER_LENGTH;
        while(have < need)
        {
            size_t   got  = 0;
            uint64_t time = 0;
            if(!link.recvFromDevice(reply + have, sizeof reply - have, NorvBootloader::POLL_WAIT_MS, &got, &time))
                return false;
            have += got;
            if(have >= NORV_HEADER_LENGTH)
                need = NORV_HEADER_LENGTH + reply[NORV_INDEX_PAYLOAD_LENGTH] + NORV_CHECKSUM_LENGTH;
        }
        // ACK field: length, 0xF1, the command's field descriptor, error code 0.
        if(need < NORV_HEADER_LENGTH + 4 + NORV_CHECKSUM_LENGTH || reply[NORV_INDEX_PAYLOAD + 1] != 0xF1 ||
           reply[NORV_INDEX_PAYLOAD + 3] != 0)
            return false;
    }
    return true;
}

void BM_NorvBootloaderTransfer(benchmark::State& state)
{
    Peer        peer;
    std::string error;
    if(!peer.start({{"mode", "bootloader"}, {"erase_ms", 0}}, error))
        return state.SkipWithError(error.c_str());
    const std::vector<uint8_t> bytes = image(1 << 20);

    // Round trip of one small command on this link (Ping: NACK 4 in the
    // bootloader), and what the thread spends on it.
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
        ok                      = beginDownload(boot, bytes);
        uint32_t        offset  = 0;
        norv::CmdResult r;
        while(ok && offset < bytes.size())
        {
            if(boot.isReadyForNextSegment())
                ok = boot.sendSegmentAsync(offset, bytes.data(), bytes.size());
            r  = boot.checkPendingCmd();
            ok = ok && (!r.isFinished() || r.isAck());
        }
        ok = ok && boot.finishDownload();
        used += ThreadUsage::now() - from;
        wall += since(start);
    }
    if(!ok)
        return state.SkipWithError("the transfer failed");

    // The floor: the same segments with no program between link and bytes.
    const std::vector<std::vector<uint8_t>> packets = segmentPackets(bytes);
    NorvBootloader                          boot(peer.device);
    if(packets.empty() || !beginDownload(boot, bytes))
        return state.SkipWithError("the raw transfer could not begin");
    const auto        rawStart = Clock::now();
    const ThreadUsage rawFrom  = ThreadUsage::now();
    const bool        rawOk    = rawTransfer(*peer.connection, packets);
    const ThreadUsage raw      = ThreadUsage::now() - rawFrom;
    const double      rawWall  = since(rawStart);
    if(!rawOk || !boot.finishDownload())
        return state.SkipWithError("the raw transfer failed");

    const double iterations = double(state.iterations());
    const double segments   = double(packets.size()) * iterations;
    state.counters["bytes_per_s"]       = double(bytes.size()) * iterations / wall;
    state.counters["bound_bytes_per_s"] = NorvBootloader::SEGMENT_SIZE / roundTrip;
    state.counters["round_trip_ms"]     = roundTrip * 1e3;
    // The polling thread: target < 0.10 of the wall time; the kernel's sampled
    // split into the program's own code and its work for the thread.
    state.counters["io_cpu_fraction"]    = used.cpu / wall;
    state.counters["io_user_fraction"]   = used.user / wall;
    state.counters["io_kernel_fraction"] = used.system / wall;
    state.counters["sleeps_per_segment"] = double(used.sleeps) / segments;
    state.counters["us_cpu_per_segment"] = used.cpu / segments * 1e6;
    state.counters["ping_cpu_fraction"]  = pinged.cpu / (roundTrip * PINGS);
    state.counters["us_cpu_per_ping"]    = pinged.cpu / PINGS * 1e6;
    // The floor on this link.
    state.counters["raw_bytes_per_s"]        = double(bytes.size()) / rawWall;
    state.counters["raw_cpu_fraction"]       = raw.cpu / rawWall;
    state.counters["raw_us_cpu_per_segment"] = raw.cpu / double(packets.size()) * 1e6;
    state.counters["raw_sleeps_per_segment"] = double(raw.sleeps) / double(packets.size());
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
