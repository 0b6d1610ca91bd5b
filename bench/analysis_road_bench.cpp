// The Analyze tab's road through a long recording in the real window, timing
// every frame: Load (the worker reads the file and builds the plots and map
// tracks), the file shown on its Data Summary, System, Sensor, GNSS and Filter
// tabs, then on its Map tab, a simulation run on it (the contract-test
// library) whose result is then shown on its Map and Filter tabs, and "Export
// Bin" of the result. Reported: the worst frame of each step and of the whole road.
// Limit: no frame over 100 ms. Beside it, the median frame of the same
// window drawing the loaded file's Filter tab (what a frame costs at all).
//
// Length: one hour of a typical device (1 kHz sensor, 100 Hz filter, 4 Hz
// GNSS) by default; TL_ROAD_BENCH_SECONDS sets another. TL_ROAD_BENCH_TRACE=ms
// prints each frame longer than that with the step it belongs to.
#include "app/plugin_loader.h"
#include "app/state.h"
#include "analysis_full_config.h"
#include "recording_file.h"
#include "support/window_driver.h"
#include "widgets/web/web_settings.h"

#include <benchmark/benchmark.h>
#include <dlfcn.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

using View::Analysis;
using Clock = std::chrono::steady_clock;

// The window driven through the road, every frame timed.
struct Road : TestSupport::WindowDriver
{
    std::vector<double> frameMs;
    double worst = 0.0;
    // What the road is doing, for the frames TL_ROAD_BENCH_TRACE asks to see.
    std::string step;
    double traceMs = std::getenv("TL_ROAD_BENCH_TRACE") ? std::atof(std::getenv("TL_ROAD_BENCH_TRACE")) : 0.0;

    bool frame() override
    {
        const auto start = Clock::now();
        const bool open = backend->frame();
        const double ms = std::chrono::duration<double, std::milli>(Clock::now() - start).count();
        frameMs.push_back(ms);
        worst = std::max(worst, ms);
        if (traceMs > 0 && ms > traceMs)
            std::fprintf(stderr, "frame %zu (%s): %.1f ms\n", frameMs.size(), step.c_str(), ms);
        return open;
    }
    void frames(int n)
    {
        for (int i = 0; i < n; ++i)
            frame();
    }
    // Each right-pane tab of the list that the shown entry offers, a few frames each.
    void showTabs(std::initializer_list<const char*> tabs)
    {
        for (const char* name : tabs)
        {
            step = name;
            if (waitFor([&] { return clickTab(name); }, 1000))
                frames(10);
        }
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
    Road road;
    std::string failure;
    if (!road.openWindow(&failure))
        failure = "no window: " + failure;
    auto* view = failure.empty() ? dynamic_cast<Plugins::ViewTabPlugin*>(app->tabs().find("Analyze")) : nullptr;
    Analysis* tab = view ? static_cast<Analysis*>(view->record()->userData) : nullptr;
    if (failure.empty() && !tab)
        failure = "no Analyze tab";
    for (auto _ : state)
    {
        if (!failure.empty())
            break;
        road.frames(5);
        // Load, and the file shown on the right pane's tabs.
        road.step = "load";
        const size_t loadStart = road.frameMs.size();
        tab->queueDataFile(recording.path);
        const Analysis::Entry file = tab->dataFiles.back();
        if (!road.waitFor([&] { return Analysis::isCollected(*file); }, 600000) ||
            file->state != Analysis::EntryState::Done)
        {
            failure = "the recording did not load";
            break;
        }
        road.frame();
        const double loadWorst = road.worstSince(loadStart);
        const size_t plotStart = road.frameMs.size();
        road.step = "file row";
        if (!road.click("Analysis File " + std::to_string(file->uid)))
        {
            failure = "no file row";
            break;
        }
        road.showTabs({"Data Summary", "System", "Sensor", "GNSS", "Filter"});
        const double plotWorst = road.worstSince(plotStart);
        // Steady frames of the Filter tab: the median is the plain cost of a frame.
        std::vector<double> steady(road.frameMs.end() - 8, road.frameMs.end());
        std::sort(steady.begin(), steady.end());
        // The Map tab apart: its first display makes the native web view.
        const size_t mapStart = road.frameMs.size();
        road.showTabs({"Map"});
        const double mapWorst = road.worstSince(mapStart);
        // A run of the contract-test library over it, its result then shown.
        road.step = "run";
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
        // The question about the picks answered "yes", as its button does.
        if (tab->simulationResults.empty() && tab->simulationPopup.button1.onClick)
        {
            tab->simulationPopup.button1.onClick();
            Widget::CloseModalPopup(tab->simulationPopup);
        }
        if (tab->simulationResults.empty())
        {
            failure = "no run queued";
            break;
        }
        const Analysis::Entry result = tab->simulationResults.back();
        if (!road.waitFor([&] { return Analysis::isCollected(*result); }, 1200000) ||
            result->state != Analysis::EntryState::Done)
        {
            failure = "the run did not complete";
            break;
        }
        road.frames(10);
        road.step = "result row";
        if (!road.waitFor([&] { return road.clickTab("Simulations"); }, 1000) ||
            !road.click("Analysis Result " + std::to_string(result->uid)) || tab->currentResult != result)
        {
            failure = "no result row";
            break;
        }
        road.showTabs({"Map", "Filter"});
        const double runWorst = road.worstSince(runStart);
        // Export Bin of the result.
        road.step = "export";
        const size_t exportStart = road.frameMs.size();
        const std::string out = recording.dir.file("result.bin");
        tab->pickExportPath = [&](Utility::FileSystem::DialogAnswer answer) {
            answer(out);
            return true;
        };
        for (const auto& r : tab->simulationResults)
            r->selected = r == result;
        tab->exportSelectedResults();
        road.frame();
        road.waitFor([&] { return !tab->busy(); }, 600000);
        road.frame();
        const double exportWorst = road.worstSince(exportStart);
        std::error_code ignored;
        state.counters["worst_load_ms"] = loadWorst;
        state.counters["worst_plots_ms"] = plotWorst;
        state.counters["worst_map_ms"] = mapWorst;
        state.counters["worst_run_ms"] = runWorst;
        state.counters["worst_export_ms"] = exportWorst;
        state.counters["worst_frame_ms"] = road.worst;
        state.counters["median_filter_frame_ms"] = steady[steady.size() / 2];
        state.counters["recording_MB"] = double(recording.bytes) / 1e6;
        state.counters["result_MB"] = double(std::filesystem::file_size(out, ignored)) / 1e6;
        state.counters["seconds"] = double(seconds);
        state.counters["limit_ms"] = 100.0;
    }
    if (!failure.empty())
        state.SkipWithError(failure.c_str());
    road.closeWindow();
    g_application_state = nullptr;
    delete app;
    std::filesystem::remove_all(home);
}
BENCHMARK(BM_LoadPlotSimulateExport)->Unit(benchmark::kMillisecond)->Iterations(1);

} // namespace

BENCHMARK_MAIN();
