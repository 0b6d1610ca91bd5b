// CPU and GPU time of one frame of the empty main window (tab bar, band,
// preferences button, no tabs, no toasts), on the display of the run (Xvfb and
// Mesa's software renderer in CI). Without a display there is nothing to time.
// Beside it, the same window with the shipped plug-ins and their empty
// Analyze tab shown; limit: within 10 % of the empty window.
#include "backend/backend.h"
#include "app/plugin_loader.h"
#include "app/state.h"
#include "support/window_driver.h"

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

    // The Analyze frame's window loads the shipped plug-ins through the
    // program's own step; the empty window has none to load.
    TestSupport::useShippedProgramDirectory();
    Backend::Options options;
    options.redirectLogs = false;
    options.loadPlugins = analyze;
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
            std::string pluginError;
            if (analyze && !TestSupport::shippedPluginsLoaded(&pluginError))
                state.SkipWithError(pluginError.c_str());
            for (auto _ : state)
                benchmark::DoNotOptimize(backend.frame());
        }
    }
    g_application_state = nullptr;
    delete appState;
    Utility::FileSystem::setProgramDirectory({});
    std::filesystem::remove_all(home);
}

// Without tabs and plug-ins: the backend's own cost, the floor the Analyze frame is held to.
static void BM_EmptyMainWindowFrame(benchmark::State& state) { runFrames(state, false); }
BENCHMARK(BM_EmptyMainWindowFrame)->Unit(benchmark::kMillisecond);

// The shipped plug-ins' tabs alone: without the built-in tabs, which come
// first, Analyze is the selected tab with no click.
static void BM_EmptyAnalyzeFrameWithoutBuiltInTabs(benchmark::State& state) { runFrames(state, true); }
BENCHMARK(BM_EmptyAnalyzeFrameWithoutBuiltInTabs)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
