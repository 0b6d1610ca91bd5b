// CPU and GPU time of one frame of the empty main window (tab bar, band,
// preferences button, no tabs, no toasts), on the display of the run (Xvfb and
// Mesa's software renderer in CI). Without a display there is nothing to time.
// Beside it, the same window with the Analysis plug-in's empty Analyze tab
// shown; limit: within 10 % of the empty window.
#include "app/backend/backend.h"
#include "app/plugin_loader.h"
#include "app/state.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

static void runFrames(benchmark::State& state, bool analyze)
{
    if (!std::getenv("DISPLAY"))
    {
        state.SkipWithError("no display: run under xvfb-run");
        for (auto _ : state)
        {
        }
        return;
    }
    const auto home = std::filesystem::temp_directory_path() / ("tl_frame_bench_" + std::to_string(::getpid()));
    std::filesystem::create_directories(home);
    setenv("HOME", home.c_str(), 1);
    auto* appState = new Application::State(home / "settings.json");
    g_application_state = appState;

    Backend::Options options;
    options.redirectLogs = false;
    options.loadPlugins = false;
    options.useSettings = false;
    {
        Backend::GlfwBackend backend(options);
        std::string error;
        if (!backend.init(&error))
        {
            state.SkipWithError(error.c_str());
            for (auto _ : state)
            {
            }
        }
        else
        {
            backend.loadAssets(backend.defaultAssetSteps());
            if (analyze)
            {
                std::string pluginError;
                auto plugin = appState->plugins().load(std::filesystem::path(TL_PLUGIN_DIR) / "Analysis.so", appState,
                                                       &pluginError);
                if (plugin)
                    appState->plugins().adopt(std::move(plugin));
                else
                    state.SkipWithError(pluginError.c_str());
            }
            for (auto _ : state)
                benchmark::DoNotOptimize(backend.frame());
        }
    }
    g_application_state = nullptr;
    delete appState;
    std::filesystem::remove_all(home);
}

static void BM_EmptyMainWindowFrame(benchmark::State& state) { runFrames(state, false); }
BENCHMARK(BM_EmptyMainWindowFrame)->Unit(benchmark::kMillisecond);

// The only tab, so the selected one.
static void BM_EmptyAnalyzeFrame(benchmark::State& state) { runFrames(state, true); }
BENCHMARK(BM_EmptyAnalyzeFrame)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
