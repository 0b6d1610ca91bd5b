// One data field of a live calibration run, from the device's input bytes:
// parsing, dispatch to the live source's handler, decoding, grouping into
// the sensor record of its packet and the insert into the run's recording.
// Sensor packets (timestamp, delta velocity, delta theta) are fed as they
// come from a device; the engine's side is played by taking each complete
// record off the ring. Limit: at most 2 us per field (the "per field"
// counter; each iteration is one packet of three fields).
#include <benchmark/benchmark.h>

#include <cstring>
#include <filesystem>
#include <mutex>
#include <vector>

#include "antcal/ant_lever_cal_internal_live.h"
#include "support/packet_bytes.h"
#include "support/temp_dir.h"

namespace {

void put(std::vector<uint8_t>& out, const void* value, size_t n)
{
    const auto* b = static_cast<const uint8_t*>(value);
    for(size_t i = 0; i < n; ++i)
        out.push_back(b[n - 1 - i]); // big-endian
}

std::vector<uint8_t> sensorPacket(double tow)
{
    std::vector<uint8_t> payload = {14, 0xD3};
    put(payload, &tow, 8);
    const uint16_t week = 2300, flags = 3;
    put(payload, &week, 2);
    put(payload, &flags, 2);
    for(uint8_t field : {uint8_t(0x08), uint8_t(0x07)})
    {
        payload.push_back(14);
        payload.push_back(field);
        for(float v : {0.001f, -0.002f, -0.01f})
            put(payload, &v, 4);
    }
    return tltest::packetBytes(0x80, payload);
}

void BM_LiveFieldCallback(benchmark::State& state)
{
    tltest::TempDir dir;
    const std::string previous = std::filesystem::current_path();
    std::filesystem::current_path(dir.path()); // the source writes its ".live.bin" here

    AntCal::AntLeverCal::Settings settings{};
    settings.gnss1_present = 1;
    {
        AntCal::AntLeverCal_Internal_Live source(&settings);
        norv::Device                      device;
        source.hook_fields(device, false, false);

        std::vector<std::vector<uint8_t>> packets;
        for(int i = 0; i < 200000; ++i)
            packets.push_back(sensorPacket(1000.0 + 0.01 * i));
        auto&    store = source.data.store;
        uint64_t n = 0, timestamp = 0;
        for(auto _ : state)
        {
            const auto& p = packets[n++ % packets.size()];
            device.inputBytesFromDevice(p.data(), p.size(), ++timestamp);
            std::lock_guard<std::mutex> lock(source.data.lock);
            while(store.consumed[0] < store.written[0])
                store.sensor_devices[store.consumed[0]++ & 0xFFF] = AntCal::AntCalDeviceSensor{};
        }
        if(store.written[0] < uint64_t(state.iterations()))
            state.SkipWithError("the packets did not reach the source's records");
        state.counters["per field"] =
            benchmark::Counter(double(state.iterations()) * 3.0, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
        source.link->unhook(device);
    }
    std::filesystem::current_path(previous);
}
BENCHMARK(BM_LiveFieldCallback);

} // namespace

BENCHMARK_MAIN();
