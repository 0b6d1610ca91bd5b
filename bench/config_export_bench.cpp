// Exporting a device's configuration against the emulator answering every
// command 2 ms late: the JSON export with the bulk read it follows, and the
// binary export, which reads the device's image itself. Counters: commands
// the device received per export, and for the binary export the ratio to one
// bulk read. The image read is a measure pass and a buffer pass after the
// size query's own measure pass, so three passes' worth is its budget.
#include "config-files/export_config.h"
#include "device/config_bulk_fixture.h"

#include "app/file_system.h"

#include <benchmark/benchmark.h>

namespace {

constexpr int REPLY_DELAY_MS = 2;

bool startDevice(cfgtest::ConfigDevice& d, benchmark::State& state)
{
    std::string error;
    const auto  folder = Utility::FileSystem::executableDirectory().parent_path() / "bin/data/descriptors";
    if (!d.app.state->norvDefinitions().loadFolder(folder, &error) || !d.start() || !d.seedStore() ||
        !d.emulator.controlOk(
            {{"cmd", "set_setting"}, {"set", 0x0E}, {"field", 0x10}, {"hex", "02a1b2c3"}}) ||
        !d.emulator.controlOk({{"cmd", "delay"}, {"ms", REPLY_DELAY_MS}}))
    {
        state.SkipWithError(("set-up failed: " + error + d.emulator.error() + d.seedError).c_str());
        return false;
    }
    return true;
}

void exportWith(benchmark::State& state, bool binary)
{
    cfgtest::ConfigDevice d;
    if (!startDevice(d, state))
        return;
    Widget::ExportConfig page;
    page.binaryFormat                = binary;
    page.state.fileDetails.filePath  = d.app.dir.file(binary ? "bench.bin" : "bench.json");
    page.state.fileDetails.fileName  = binary ? "bench.bin" : "bench.json";
    // One bulk read's commands, the measure of the binary export.
    d.clearLog();
    const bool firstRead    = d.bulkRead().allAck();
    const size_t readCommands = d.commandLog().size();
    size_t       exportCommands = 0;
    for (auto _ : state)
    {
        d.clearLog();
        const bool read = binary ? firstRead : d.bulkRead().allAck();
        const norv::CompositeResult result = d.run([&](Device::NorvDevice& device) { return page.beginExport(device); });
        exportCommands = d.commandLog().size() - (binary ? 0 : readCommands);
        bool success = false;
        for (const Widget::Message& m : d.app.notifications())
            // Whole, or written without what the file leaves out (named in the toast).
            success = success || m.text.rfind("All settings exported successfully", 0) == 0
                || m.text.rfind("Settings exported", 0) == 0;
        if (!read || result.size() != 1 || !result[0].isAck() || !success)
            state.SkipWithError("export failed");
    }
    state.counters["commands"] = double(exportCommands);
    if (binary)
        state.counters["ratio_to_bulk_read"] = readCommands ? double(exportCommands) / double(readCommands) : 0.0;
    else
        state.counters["bulk_read_commands"] = double(readCommands);
}

void BM_JsonExportAfterBulkRead(benchmark::State& state)
{
    exportWith(state, false);
}
BENCHMARK(BM_JsonExportAfterBulkRead)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

void BM_BinaryExport(benchmark::State& state)
{
    exportWith(state, true);
}
BENCHMARK(BM_BinaryExport)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(2);

} // namespace

BENCHMARK_MAIN();
