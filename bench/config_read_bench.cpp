// Reading a whole device configuration into an image from the emulator,
// which answers every command 2 ms late (a device on a slow link). Reported:
// the wall time and the commands each pass sends. A buffer read is a measure
// pass and a buffer pass over the same commands, so its count is exactly
// twice the measure pass's; more would mean a pass reads something twice.
#include "protocol/norv_binary.h"
#include "protocol/serial_connection.h"
#include "support/emulator_process.h"

#include <benchmark/benchmark.h>
#include <nlohmann/json.hpp>

#include <cstdio>
#include <fstream>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr int REPLY_DELAY_MS = 2;

// The source tree, from the emulator's path (<source>/tests/emulator/norv_emulator.py).
std::string sourceDir()
{
    std::string path = TL_EMULATOR_PATH;
    return path.substr(0, path.rfind("/tests/emulator/"));
}

// The image tests' device with every setting answering.
struct ConfigEmulator
{
    tltest::Emulator                                        emulator;
    std::unique_ptr<velmora::connections::SerialConnection> connection;
    norv::Interface                                         interface;
    std::string                                             settingsPath;

    bool start(benchmark::State& state)
    {
        std::ifstream in(sourceDir() + "/protocol/generated/emulator_settings.json");
        if(!in)
            return state.SkipWithError("no settings profile"), false;
        nlohmann::json settings = nlohmann::json::parse(in);
        for(auto& command : settings["commands"])
            command["default"] = std::string(size_t(command.value("key_bytes", 0)) * 2, '0') + "0102030405a6";
        settingsPath = "/tmp/config_read_bench_" + std::to_string(getpid()) + ".json";
        std::ofstream(settingsPath) << settings.dump();
        if(!emulator.start(tltest::Emulator::Link::Pty,
                           {"--profile", sourceDir() + "/tests/protocol/binary/full_config_device.json", "--settings",
                            settingsPath, "--delay-ms", std::to_string(REPLY_DELAY_MS)}))
            return state.SkipWithError(emulator.error().c_str()), false;
        connection = std::make_unique<velmora::connections::SerialConnection>(emulator.ptyPath(), 115200);
        if(!connection->connect())
            return state.SkipWithError("cannot open the emulator's pseudo-terminal"), false;
        norv::connect_interface(interface, *connection);
        return true;
    }
    ~ConfigEmulator()
    {
        if(!settingsPath.empty())
            std::remove(settingsPath.c_str());
    }

    uint32_t commandsQueued() { return norv_cmd_queue_diagnostic_cmds_queued(&interface.cmdQueue()); }
};

void BM_MeasurePass(benchmark::State& state)
{
    ConfigEmulator device;
    if(!device.start(state))
        return;
    uint32_t size = 0, commands = 0;
    for(auto _ : state)
    {
        const uint32_t before = device.commandsQueued();
        if(!norv_binary_config_read_buffer_size(&device.interface, &size))
            return state.SkipWithError("measure pass failed");
        commands = uint16_t(device.commandsQueued() - before);
    }
    state.counters["commands_per_pass"] = commands;
    state.counters["image_bytes"]       = size;
}

void BM_BufferRead(benchmark::State& state)
{
    ConfigEmulator device;
    if(!device.start(state))
        return;
    std::vector<uint8_t> buffer(64 * 1024);
    uint32_t             total = 0, good = 0, commands = 0;
    for(auto _ : state)
    {
        const uint32_t before = device.commandsQueued();
        if(!norv_binary_config_read_from_device_to_buffer(&device.interface, buffer.data(), buffer.size(), &total,
                                                          &good, nullptr, nullptr))
            return state.SkipWithError("buffer read failed");
        commands = uint16_t(device.commandsQueued() - before);
    }
    state.counters["commands_per_read"] = commands;
    state.counters["image_bytes"]       = total;
}

BENCHMARK(BM_MeasurePass)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);
BENCHMARK(BM_BufferRead)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

} // namespace

BENCHMARK_MAIN();
