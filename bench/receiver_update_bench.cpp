// The GNSS receiver update on the product's own classes.
//
// Transfer: a 1 MiB receiver image through the emulator's receiver model over
// a pseudo-terminal (chip erase, 512-byte writes one outstanding at a time,
// receiver-side check). Bound: one 528-byte frame per acknowledgement round
// trip, at the MON-VER poll round trip measured on the same link.
//
// Receive loop: 64 KiB of noise held in the link while nothing new arrives.
// A pass searches only the bytes not yet ruled out, so its CPU time stays
// at that of a pass over an empty link, far below one search over the whole
// 64 KiB (both shown beside it).
#include "support/emulator_process.h"
#include "support/temp_dir.h"
#include "protocol/norv_interface.h"
#include "protocol/serial_connection.h"
#include "updater/ublox_bootloader.h"
#include "updater/ubx_flash.h"
#include "updater/ubx_link.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <chrono>
#include <ctime>
#include <fstream>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double since(Clock::time_point start) { return std::chrono::duration<double>(Clock::now() - start).count(); }

double threadCpuSeconds()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

// A receiver image of the footer form, `size` bytes in all.
std::vector<uint8_t> receiverImage(size_t size)
{
    std::vector<uint8_t> image(size);
    for(size_t i = 0; i < size; ++i)
        image[i] = uint8_t(i * 131 + (i >> 9));
    uint8_t* footer = image.data() + size - 24;
    ubxPutU4(footer + 4, uint32_t(size - 24)); // size of image 0
    ubxPutU4(footer + 8, 1);                   // one image
    ubxPutU4(footer + 12, 0);                  // configuration size
    ubxPutU4(footer + 16, 0);
    std::memcpy(footer + 20, "UBFL", 4);
    ubxPutU4(footer, lib_crc_crc32(0x0F5D4C69, footer + 4, 20));
    return image;
}

void BM_ReceiverTransfer(benchmark::State& state)
{
    tltest::TempDir  dir;
    tltest::Emulator emulator;
    const std::string path = dir.file("profile.json");
    std::ofstream(path) << nlohmann::json{{"name", "bench"},
                                          {"device_info",
                                           {{"firmware", 1205},
                                            {"model_name", "TNV-BENCH"},
                                            {"model_number", "6284-0001"},
                                            {"serial_number", "6284.00001"}}},
                                          {"comm_mode", 5},
                                          {"receiver", {{"cerase_ms", 0}}}}
                               .dump();
    if(!emulator.start(tltest::Emulator::Link::Pty, {"--profile", path}))
        return state.SkipWithError(emulator.error().c_str());
    velmora::connections::SerialConnection connection(emulator.ptyPath(), 115200);
    if(!connection.connect())
        return state.SkipWithError("cannot open the emulator's pseudo-terminal");
    norv::Interface device;
    norv::connect_interface(device, connection);

    const std::vector<uint8_t> image = receiverImage(1 << 20);
    UbloxBootloader            boot(device);
    if(boot.enterBootloader() != norv::CmdResult::ACK_OK)
        return state.SkipWithError("the receiver model did not answer");
    const auto    pingStart = Clock::now();
    constexpr int PINGS     = 20;
    for(int i = 0; i < PINGS; ++i)
        boot.ping();
    const double roundTrip = since(pingStart) / PINGS;

    double wall = 0;
    bool   ok   = true;
    for(auto _ : state)
    {
        const auto start = Clock::now();
        ok               = boot.beginDownloadAsync("firmware.bin", image.data(), image.size());
        norv::CmdResult r;
        while(ok && (r = boot.checkPendingCmd()) != norv::CmdResult::STATUS_NONE)
            ok = !r.isFinished() || r.isAck();
        uint32_t offset = 0;
        while(ok && (offset < image.size() || !boot.isReadyForNextSegment()))
        {
            if(boot.isReadyForNextSegment() && offset < image.size())
                ok = boot.sendSegmentAsync(offset, image.data(), image.size());
            r  = boot.checkPendingCmd();
            ok = ok && (!r.isFinished() || r.isAck());
        }
        ok = ok && boot.verifyWrite();
        wall += since(start);
    }
    if(!ok)
        return state.SkipWithError("the transfer failed");
    state.counters["bytes_per_s"]       = double(image.size()) * double(state.iterations()) / wall;
    state.counters["bound_bytes_per_s"] = UbloxBootloader::SEGMENT_SIZE / roundTrip;
    state.counters["round_trip_ms"]     = roundTrip * 1e3;
}
BENCHMARK(BM_ReceiverTransfer)->Unit(benchmark::kMillisecond)->Iterations(1)->UseRealTime();

bool quietRead(norv::C::norv_interface*, uint8_t*, size_t, uint32_t, bool, size_t* length, uint64_t*)
{
    *length = 0;
    return true;
}

struct NoiseOnce
{
    std::vector<uint8_t> noise;
    bool                 given = false;
    static bool read(norv::C::norv_interface* d, uint8_t* buffer, size_t max, uint32_t, bool, size_t* length, uint64_t*)
    {
        auto* self = static_cast<NoiseOnce*>(static_cast<norv::Interface*>(d)->userPointer());
        *length    = 0;
        if(!self->given)
        {
            *length = std::min(max, self->noise.size());
            std::memcpy(buffer, self->noise.data(), *length);
            self->given = true;
        }
        return true;
    }
};

void BM_ReceiveWithNoiseHeld(benchmark::State& state)
{
    NoiseOnce source;
    source.noise.resize(RCV_BUFFER_SIZE - 16);
    for(size_t i = 0; i < source.noise.size(); ++i)
        source.noise[i] = i % 3 ? uint8_t(i) : UBX_SYNC1; // many false starts
    norv::Interface device;
    device.setUserPointer(&source);
    device.setRecvFunction(&NoiseOnce::read);
    auto    link = std::make_unique<RcvLink>();
    SerPort port;
    rcvAttach(link.get(), &port, device);
    std::free(rcvReceiveMessage(link.get(), 0, -1, -1)); // the noise is held from here on
    device.setRecvFunction(&quietRead);

    double cpu = 0;
    for(auto _ : state)
    {
        const double start = threadCpuSeconds();
        std::free(rcvReceiveMessage(link.get(), 0, -1, -1));
        cpu += threadCpuSeconds() - start;
    }
    // The same pass over an empty link: what the read, the clock and the
    // 1 ms sleep cost without any search.
    auto empty = std::make_unique<RcvLink>();
    rcvAttach(empty.get(), &port, device);
    double emptyCpu = 0;
    for(int i = 0; i < 200; ++i)
    {
        const double start = threadCpuSeconds();
        std::free(rcvReceiveMessage(empty.get(), 0, -1, -1));
        emptyCpu += threadCpuSeconds() - start;
    }
    state.counters["empty_cpu_us_per_pass"] = emptyCpu / 200 * 1e6;
    const auto fullStart = Clock::now();
    size_t     position  = 0;
    for(int i = 0; i < 100; ++i)
        benchmark::DoNotOptimize(UbxSearchMsg(link->buffer, link->end, &position));
    state.counters["held_bytes"]            = double(link->end);
    state.counters["ruled_out"]             = double(link->ruledOut);
    state.counters["cpu_us_per_pass"]       = cpu / double(state.iterations()) * 1e6;
    state.counters["full_search_us"]        = since(fullStart) / 100 * 1e6;
}
BENCHMARK(BM_ReceiveWithNoiseHeld)->Unit(benchmark::kMicrosecond)->Iterations(200)->UseRealTime();

} // namespace

BENCHMARK_MAIN();
