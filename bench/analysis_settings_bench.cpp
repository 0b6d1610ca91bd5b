// Simulation libraries and the settings document of the Analyze tab.
//
// BM_TranslateSettingsFullConfiguration: the settings document of a run
// whose configuration holds the defaults of the ZK7 GNSS/INS model and of the
// ZR7 GNSS/INS model together (every command the builder reads), queued as a
// run queues it. Limit: under 1 ms per document.
//
// BM_DiscoveryPerLibrary: scanning the build's data/Filters as the tab does
// at start-up, per library file found. Limit: under 100 ms per library.
#include "analysis_full_config.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <filesystem>

namespace {

using View::Analysis;

void BM_TranslateSettingsFullConfiguration(benchmark::State& state)
{
    Analysis tab;
    auto     config = fullAnalysisConfig();
    auto input = std::make_shared<Analysis::NorvAnalysisData>(Analysis::EntryState::Done, Analysis::EntryKind::Recording);
    input->data.push_back(std::make_shared<NORV_Data>());
    input->validTimeEnd = 100.0;
    auto run = std::make_shared<Analysis::NorvAnalysisData>(Analysis::EntryState::StartRequested,
                                                           Analysis::EntryKind::SimulationResult);
    run->data = {input->data.front(), std::make_shared<NORV_Data>()};
    tab.fixRunInputs(run, input, config);
    size_t keys = 0;
    for (auto _ : state)
    {
        nlohmann::json document = tab.translateSettings(run);
        keys = 0;
        for (const auto& section : document)
            keys += section.size();
        benchmark::DoNotOptimize(document);
    }
    state.counters["entries"] = double(config->deviceConfig->entries().size());
    state.counters["keys"] = double(keys);
    state.counters["limit_ms"] = 1.0;
}
BENCHMARK(BM_TranslateSettingsFullConfiguration)->Unit(benchmark::kMicrosecond);

void BM_DiscoveryPerLibrary(benchmark::State& state)
{
    size_t libraries = 0;
    for (const auto& file : std::filesystem::directory_iterator(TL_FILTER_DIR))
        libraries += file.path().extension() == ".so";
    if (libraries == 0)
        return state.SkipWithError("no library in " TL_FILTER_DIR);
    double scanning = 0.0;
    for (auto _ : state)
    {
        state.PauseTiming();
        {
            Analysis tab;
            state.ResumeTiming();
            const auto start = std::chrono::steady_clock::now();
            tab.loadFiltersFromDirectory(TL_FILTER_DIR);
            scanning += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            state.PauseTiming();
        }
        state.ResumeTiming();
    }
    state.counters["libraries"] = double(libraries);
    state.counters["per_library_ms"] = scanning / double(state.iterations()) / double(libraries);
    state.counters["limit_ms"] = 100.0;
}
BENCHMARK(BM_DiscoveryPerLibrary)->Unit(benchmark::kMillisecond);

} // namespace
BENCHMARK_MAIN();
