// The Analyze tab's road through a long recording in the real window, timing
// every frame: Load (the worker reads the file and builds the plots), the
// file shown on the Sensor, GNSS and Filter tabs, a simulation run on it (the
// contract-test library) shown on the Filter tab, and "Export Bin" of the
// result. Reported: the worst frame of each step and of the whole road.
// Limit: no frame over 100 ms. Beside it, the median frame of the same
// window drawing the loaded file's Filter tab (what a frame costs at all).
//
// Length: one hour of a typical device (1 kHz sensor, 100 Hz filter, 4 Hz
// GNSS) by default; TL_ROAD_BENCH_SECONDS sets another.
#include "app/backend/backend.h"
#include "app/plugin_loader.h"
#include "app/state.h"
#include "analysis_full_config.h"
#include "recording_file.h"
#include "widgets/toolkit/item_locator.h"

#include <benchmark/benchmark.h>
#include <dlfcn.h>
#include <imgui_internal.h>

#include <algorithm>
#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

using View::Analysis;
using Clock = std::chrono::steady_clock;

struct Road
{
    Backend::GlfwBackend* backend = nullptr;
    ImVec2 mouse{-FLT_MAX, -FLT_MAX};
    bool down = false;
    std::vector<double> frameMs;
    double worst = 0.0;

    void frame()
    {
        const auto start = Clock::now();
        backend->frame();
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        frameMs.push_back(ms);
        worst = std::max(worst, ms);
    }
    bool until(const std::function<bool()>& done, double seconds)
    {
        const auto end = Clock::now() + std::chrono::duration<double>(seconds);
        while (Clock::now() < end)
        {
            if (done())
                return true;
            frame();
        }
        return done();
    }
    void clickAt(ImVec2 at)
    {
        mouse = at;
        for (bool d : {false, true, false})
        {
            down = d;
            frame();
        }
    }
    bool clickItem(const std::string& key)
    {
        ImVec2 at;
        if (!until([&] { return View::findItem(key, &at); }, 5))
            return false;
        clickAt(at);
        return true;
    }
    // A tab of a bar drawn in the last frame.
    bool clickTab(const char* name)
    {
        ImGuiContext& g = *ImGui::GetCurrentContext();
        for (int i = 0; i < g.TabBars.GetMapSize(); ++i)
            if (ImGuiTabBar* bar = g.TabBars.TryGetMapData(i); bar && bar->CurrFrameVisible >= g.FrameCount - 1)
                for (ImGuiTabItem& t : bar->Tabs)
                    if (t.NameOffset >= 0 && std::string(bar->GetTabName(&t)) == name)
                    {
                        clickAt(ImVec2(bar->BarRect.Min.x + t.Offset + t.Width / 2,
                                       (bar->BarRect.Min.y + bar->BarRect.Max.y) / 2));
                        return true;
                    }
        return false;
    }
    // Worst frame from `first` on.
    double worstSince(size_t first) const
    {
        double w = 0;
        for (size_t i = first; i < frameMs.size(); ++i)
            w = std::max(w, frameMs[i]);
        return w;
    }
};

void BM_LoadPlotSimulateExport(benchmark::State& state)
{
    if (!std::getenv("DISPLAY"))
        return state.SkipWithError("no display: run under xvfb-run");
    const char* env = std::getenv("TL_ROAD_BENCH_SECONDS");
    const uint64_t seconds = env ? std::max<uint64_t>(1, std::strtoull(env, nullptr, 10)) : 3600;
    benchrec::Recording recording;
    benchrec::generate(recording, UINT64_MAX, seconds * 1000);

    const auto home = std::filesystem::temp_directory_path() / ("tl_road_bench_" + std::to_string(::getpid()));
    std::filesystem::create_directories(home);
    setenv("HOME", home.c_str(), 1);
    auto* app = new Application::State(home / "settings.json");
    g_application_state = app;
    Backend::Options options;
    options.redirectLogs = false;
    options.loadPlugins = false;
    options.useSettings = false;
    options.visible = false;
    {
        Backend::GlfwBackend backend(options);
        std::string error;
        if (!backend.init(&error))
            state.SkipWithError(error.c_str());
        else
        {
            backend.loadAssets(backend.defaultAssetSteps());
            std::string pluginError;
            auto plugin = app->plugins().load(std::filesystem::path(TL_PLUGIN_DIR) / "Analysis.so", app, &pluginError);
            if (!plugin)
                state.SkipWithError(pluginError.c_str());
            else
            {
                app->plugins().adopt(std::move(plugin));
                auto* view = dynamic_cast<Plugins::ViewTabPlugin*>(app->tabs().find("Analyze"));
                Analysis* tab = view ? static_cast<Analysis*>(view->record()->userData) : nullptr;
                Road road;
                road.backend = &backend;
                backend.beforeNewFrame = [&] {
                    ImGuiIO& io = ImGui::GetIO();
                    io.MousePos = road.mouse;
                    io.MouseDown[0] = road.down;
                };
                View::enableItemLocator(true);
                std::string failure;
                for (auto _ : state)
                {
                    if (!tab)
                    {
                        failure = "no Analyze tab";
                        break;
                    }
                    for (int i = 0; i < 5; ++i)
                        road.frame();
                    // Load, and the file shown on the plot tabs.
                    const size_t loadStart = road.frameMs.size();
                    tab->queueDataFile(recording.path);
                    const Analysis::Entry file = tab->dataFiles.back();
                    if (!road.until([&] { return Analysis::isCollected(*file); }, 600) ||
                        file->state != Analysis::EntryState::Done)
                    {
                        failure = "the recording did not load";
                        break;
                    }
                    road.frame();
                    const double loadWorst = road.worstSince(loadStart);
                    const size_t plotStart = road.frameMs.size();
                    if (!road.clickItem("Analysis File " + std::to_string(file->uid)))
                    {
                        failure = "no file row";
                        break;
                    }
                    for (const char* right : {"Sensor", "GNSS", "Filter"})
                    {
                        road.until([&] { return road.clickTab(right); }, 5);
                        for (int i = 0; i < 10; ++i)
                            road.frame();
                    }
                    const double plotWorst = road.worstSince(plotStart);
                    // Steady frames of the Filter tab: the median is the plain cost of a frame.
                    std::vector<double> steady(road.frameMs.end() - 8, road.frameMs.end());
                    std::sort(steady.begin(), steady.end());
                    // A run of the contract-test library over it.
                    const size_t runStart = road.frameMs.size();
                    const std::string filters = recording.dir.file("Filters");
                    std::error_code copied;
                    std::filesystem::create_directories(filters, copied);
                    std::filesystem::copy_file(TL_ZK7_PROBE_PATH, filters + "/probe.so", copied);
                    tab->loadFiltersFromDirectory(filters);
                    void* probe = ::dlopen((filters + "/probe.so").c_str(), RTLD_NOW | RTLD_LOCAL);
                    using Configure = void (*)(int, int, double, double, int, int, bool);
                    auto configure = probe ? reinterpret_cast<Configure>(::dlsym(probe, "probe_configure_run")) : nullptr;
                    if (tab->filters.empty() || !configure)
                    {
                        failure = "no simulation library";
                        break;
                    }
                    configure(0, 100, 0.0, 100.0, 0, 0, true); // as fast as it goes, a hundred reports
                    tab->simulationFilter = tab->filters.back();
                    tab->simulationConfig = fullAnalysisConfig();
                    tab->simulationConfig->name = "road";
                    tab->simulationData = file;
                    tab->validateAndRunSimulation();
                    if (tab->simulationResults.empty() && tab->simulationPopup.button1.onClick)
                        tab->simulationPopup.button1.onClick();
                    if (tab->simulationResults.empty())
                    {
                        failure = "no run queued";
                        break;
                    }
                    const Analysis::Entry result = tab->simulationResults.back();
                    if (!road.until([&] { return Analysis::isCollected(*result); }, 1200) ||
                        result->state != Analysis::EntryState::Done)
                    {
                        failure = "the run did not complete";
                        break;
                    }
                    for (int i = 0; i < 10; ++i)
                        road.frame();
                    const double runWorst = road.worstSince(runStart);
                    // Export Bin of the result.
                    const size_t exportStart = road.frameMs.size();
                    const std::string out = recording.dir.file("result.bin");
                    tab->pickExportPath = [&](std::string& path) {
                        path = out;
                        return true;
                    };
                    for (const auto& r : tab->simulationResults)
                        r->selected = r == result;
                    tab->exportSelectedResults();
                    road.frame();
                    road.until([&] { return !tab->busy(); }, 600);
                    road.frame();
                    const double exportWorst = road.worstSince(exportStart);
                    std::error_code ignored;
                    state.counters["worst_load_ms"] = loadWorst;
                    state.counters["worst_plots_ms"] = plotWorst;
                    state.counters["worst_run_ms"] = runWorst;
                    state.counters["worst_export_ms"] = exportWorst;
                    state.counters["worst_frame_ms"] = road.worst;
                    state.counters["median_filter_frame_ms"] = steady[steady.size() / 2];
                    state.counters["recording_MB"] = double(recording.bytes) / 1e6;
                    state.counters["result_MB"] = double(std::filesystem::file_size(out, ignored)) / 1e6;
                    state.counters["seconds"] = double(seconds);
                    state.counters["limit_ms"] = 100.0;
                }
                View::enableItemLocator(false);
                if (!failure.empty())
                    state.SkipWithError(failure.c_str());
            }
        }
        backend.shutdown();
    }
    g_application_state = nullptr;
    delete app;
    std::filesystem::remove_all(home);
}
BENCHMARK(BM_LoadPlotSimulateExport)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
