// "Write Config" after a full import, against the emulator answering every
// command 2 ms late: the device's own JSON file read into the selection
// tree, checked against the device, imported into its cache (every selected
// entry marked changed), then written. Timed: the write alone.
//
// Counters: entries (stored by the import and written), round_trips (the
// commands the emulator received during the write: idle, one per changed
// entry, the linked read-backs and resume), rtt_ms (one round trip: the
// median Ping on the same link), entries_per_s (measured) and
// bound_entries_per_s: entries / (round_trips x rtt), the rate if the write
// cost nothing beyond its round trips.
#include "app/file_system.h"
#include "config-files/export_config.h"
#include "config-files/import_selection.h"
#include "config-files/write_config_task.h"
#include "device/config_bulk_fixture.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <vector>

namespace {

constexpr int REPLY_DELAY_MS = 2;

void BM_ImportWriteConfig(benchmark::State& state)
{
    cfgtest::ConfigDevice d;
    std::string           error;
    const auto folder = Utility::FileSystem::executableDirectory().parent_path() / "bin/data/descriptors";
    // The RTK dongle's enable counts the reserved bytes a file carries (at most 3).
    if (!d.app.state->norvDefinitions().loadFolder(folder, &error) || !d.start() || !d.seedStore() ||
        !d.emulator.controlOk({{"cmd", "set_setting"}, {"set", 0x0E}, {"field", 0x10}, {"hex", "02a1b2c3"}}) ||
        !d.emulator.controlOk({{"cmd", "delay"}, {"ms", REPLY_DELAY_MS}}) || !d.bulkRead().allAck())
    {
        state.SkipWithError(("emulator set-up failed: " + error + d.emulator.error() + d.seedError).c_str());
        return;
    }
    // The device's own file.
    Device::Config standalone;
    standalone.mergeFrom(d.config(), true);
    Widget::ImportConfig::Document document;
    norv::CompositeResult          written;
    Widget::ExportConfig::startExport(Widget::ConfigFileTable{}, &standalone, written, document);
    document["Device"] = {{"Name", "bench"}};

    Widget::ImportSelection selection;
    if (!selection.readFromJson(document) ||
        !d.run([&](Device::NorvDevice& dev) { return selection.updateCommandStates(&dev.features()); }).allAck())
    {
        state.SkipWithError("the file could not be checked against the device");
        return;
    }

    // One round trip on the same link: the median of a run of Pings.
    std::vector<double> pings;
    d.run([&](Device::NorvDevice& dev) {
        norv::CompositeResult r;
        for (int i = 0; i < 51; ++i)
        {
            const auto start = std::chrono::steady_clock::now();
            r.append(norv::commands_base::ping(dev));
            pings.push_back(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
        }
        return r;
    });
    std::sort(pings.begin(), pings.end());
    const double rtt = pings[pings.size() / 2];

    size_t entries = 0, roundTrips = 0;
    for (auto _ : state)
    {
        state.PauseTiming();
        const norv::CompositeResult imported = d.run([&](Device::NorvDevice& dev) { return selection.beginImport(dev); });
        entries = 0;
        for (const norv::CompositeResult::Entry& e : imported)
            entries += int(e.cmdResult) == -10 ? 1 : 0;
        d.clearLog();
        state.ResumeTiming();

        const norv::CompositeResult result = d.run([](Device::NorvDevice& dev) { return Widget::writeConfig(dev); });

        state.PauseTiming();
        if (!result.allAck())
            state.SkipWithError("the write was not acknowledged throughout");
        roundTrips = d.commandLog().size();
        state.ResumeTiming();
    }
    state.counters["entries"]      = double(entries);
    state.counters["round_trips"]  = double(roundTrips);
    state.counters["rtt_ms"]       = rtt * 1000.0;
    state.counters["entries_per_s"] =
        benchmark::Counter(double(entries), benchmark::Counter::kIsIterationInvariantRate);
    state.counters["bound_entries_per_s"] = roundTrips ? double(entries) / (double(roundTrips) * rtt) : 0.0;
}
BENCHMARK(BM_ImportWriteConfig)->Unit(benchmark::kMillisecond)->UseRealTime()->Iterations(3);

} // namespace

BENCHMARK_MAIN();
