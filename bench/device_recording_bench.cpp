// A pty flood from the emulator through the device's receive hook, parser
// and raw recording: bytes per second handled, and proof that nothing was
// lost (byte and packet counts, and the file against the emulator's log).
//
// The flood lasts --flood_seconds (3 by default, so CTest stays short); the
// figure for the record is taken by hand with --flood_seconds=60.
#include "device/norv_device.h"
#include "protocol/serial_connection.h"
#include "support/emulator_process.h"
#include "support/temp_dir.h"

#include <benchmark/benchmark.h>

#include <time.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <thread>
#include <vector>

namespace {

// 261-byte packets (one field of 253 payload bytes) at 4000 Hz: 1.04 MB/s.
constexpr int    PACKET_RATE_HZ = 4000;
constexpr size_t FIELD_PAYLOAD = 253;
constexpr size_t PACKET_BYTES = 6 + 2 + FIELD_PAYLOAD;

double processCpuSeconds()
{
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
}

bool waitFor(const std::function<bool()>& done, int timeoutMs)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
    while (!done())
    {
        if (std::chrono::steady_clock::now() > deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

std::vector<char> readFile(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::vector<char>((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
}

// Runs `op` as a task on the device thread and waits for it.
bool onDeviceThread(Device::NorvDevice& device, bool (Device::NorvDevice::*op)())
{
    std::atomic<int> outcome{-1};
    device.taskQueue().addTask(Utility::TaskBase::Id(), [&](Device::NorvDevice& d) {
        outcome = (d.*op)() ? 1 : 0;
        return norv::CompositeResult();
    });
    waitFor([&] { return outcome >= 0; }, 10000);
    return outcome == 1;
}

void BM_RecordingFlood(benchmark::State& state)
{
    const int seconds = static_cast<int>(state.range(0));
    for (auto _ : state)
    {
        tltest::TempDir  dir;
        tltest::Emulator emulator;
        const std::string txLog = dir.file("tx.bin");
        if (!emulator.start(tltest::Emulator::Link::Pty, {"--log-tx", txLog}))
        {
            state.SkipWithError(("emulator: " + emulator.error()).c_str());
            return;
        }
        Device::NorvDevice device(
            std::make_unique<velmora::connections::SerialConnection>(emulator.ptyPath(), 921600));
        if (!device.start())
        {
            state.SkipWithError("device did not connect");
            return;
        }
        const std::string path = dir.file("flood.bin");
        device.setRecordingPending(path);
        if (!onDeviceThread(device, &Device::NorvDevice::startRecording))
        {
            state.SkipWithError("recording did not start");
            return;
        }

        std::string payload;
        for (size_t i = 0; i < FIELD_PAYLOAD; ++i)
        {
            char hex[3];
            std::snprintf(hex, sizeof(hex), "%02x", static_cast<unsigned>(i * 13 + 1) & 0xFF);
            payload += hex;
        }
        const double cpuStart = processCpuSeconds();
        const auto   start = std::chrono::steady_clock::now();
        emulator.controlOk({{"cmd", "stream"},
                            {"id", "flood"},
                            {"set", 0x80},
                            {"fields", nlohmann::json::array({nlohmann::json::array({0x04, payload})})},
                            {"rate_hz", PACKET_RATE_HZ}});
        std::this_thread::sleep_for(std::chrono::seconds(seconds));
        nlohmann::json stopped;
        emulator.controlOk({{"cmd", "stop_stream"}, {"id", "flood"}}, &stopped);
        nlohmann::json stats;
        emulator.controlOk({{"cmd", "stats"}}, &stats);
        const uint64_t sentBytes = stats.value("tx_bytes", uint64_t(0));
        const uint64_t sentPackets = stopped.value("sent", uint64_t(0));
        waitFor([&] { return device.getDiagnostics()->bytesRead >= sentBytes; }, 10000);
        const double elapsed = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        const double cpu = processCpuSeconds() - cpuStart;
        const uint64_t recorded = device.getRecordingSize();
        onDeviceThread(device, &Device::NorvDevice::stopRecording);

        const Device::NorvDevice::Diagnostics diag = device.getDiagnostics();
        const std::vector<char> log = readFile(txLog);
        const std::vector<char> file = readFile(path);
        const bool sameBytes = file == log;

        state.counters["sent_MB"] = static_cast<double>(sentBytes) / 1e6;
        state.counters["lost_bytes"] = static_cast<double>(sentBytes - std::min<uint64_t>(sentBytes, diag->bytesRead));
        state.counters["lost_packets"] =
            static_cast<double>(sentPackets - std::min<uint64_t>(sentPackets, diag->dataPackets));
        state.counters["invalid_packets"] = diag->invalidPackets;
        state.counters["file_equals_log"] = sameBytes ? 1 : 0;
        state.counters["cpu_share"] = elapsed > 0 ? cpu / elapsed : 0;
        state.counters["bytes_per_s"] = static_cast<double>(diag->bytesRead) / elapsed;
        state.SetBytesProcessed(static_cast<int64_t>(diag->bytesRead));

        if (diag->bytesRead != sentBytes || recorded != sentBytes || diag->dataPackets != sentPackets ||
            diag->invalidPackets != 0 || !sameBytes || sentBytes < PACKET_BYTES)
            state.SkipWithError("bytes or packets lost, or the recording differs from what was sent");
    }
}

} // namespace

int main(int argc, char** argv)
{
    int seconds = 3;
    std::vector<char*> rest;
    for (int i = 0; i < argc; ++i)
    {
        if (std::strncmp(argv[i], "--flood_seconds=", 16) == 0)
            seconds = std::max(1, std::atoi(argv[i] + 16));
        else
            rest.push_back(argv[i]);
    }
    benchmark::RegisterBenchmark("BM_RecordingFlood", BM_RecordingFlood)
        ->Arg(seconds)
        ->Iterations(1)
        ->UseRealTime()
        ->Unit(benchmark::kSecond);
    int count = static_cast<int>(rest.size());
    benchmark::Initialize(&count, rest.data());
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
