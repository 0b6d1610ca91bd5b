// Simulation runs of the Analyze tab, on the frame thread's side.
//
// BM_QueueRun: "Run Sim" with every pick set and nothing to ask: the result
// entry with its settings snapshot (a configuration holding the defaults of
// the ZK7 and ZR7 GNSS/INS models together). Limit: at most 2 ms per queue.
//
// BM_DriverPassWhileRunning: one pass of the simulation driver while a run of
// the contract-test library goes on and ten more wait. Limit: under 50 us.
//
// BM_ExportOneHourResult: "Export Bin" of a result holding one hour of
// filter output at 100 Hz (fifteen records per epoch). Limit: at least
// 100 MB/s ("MBps").
#include "app/state.h"
#include "analysis_full_config.h"
#include "support/temp_dir.h"

#include <benchmark/benchmark.h>

#include <dlfcn.h>

#include <chrono>
#include <filesystem>
#include <thread>

namespace {

using View::Analysis;
using State = Analysis::EntryState;
using Kind = Analysis::EntryKind;
namespace fs = std::filesystem;

std::shared_ptr<Analysis::FilterConfig> fullConfig()
{
    auto config = fullAnalysisConfig();
    config->name = "full";
    config->fileDetails.deviceModel = "Unknown";
    return config;
}

Analysis::Entry loadedRecording(Analysis& tab)
{
    auto entry = std::make_shared<Analysis::NorvAnalysisData>(State::Done, Kind::Recording);
    entry->name = "File 1";
    auto model = std::make_shared<NORV_Data>();
    model->origin = 1;
    model->file_path = "file.bin";
    norv::data_shared::GpsTimestamp stamp;
    stamp.week_number = 2200;
    stamp.valid_flags.value = 3;
    for (int i = 0; i < 100; ++i)
    {
        stamp.tow = 1000.0 + i * 0.01;
        model->sensor_shared_gps_timestamp.add_entry(2200 * 604800.0 + stamp.tow, stamp);
    }
    entry->data.push_back(model);
    tab.dataFiles.push_back(entry);
    return entry;
}

// The contract-test library of the build, as the tab finds one.
struct ProbeTab
{
    tltest::TempDir                  dir;
    Application::State               app{dir.file("settings.json")};
    std::unique_ptr<Analysis>        tab;
    void*                            library = nullptr;
    ProbeTab()
    {
        g_application_state = &app;
        std::error_code error;
        fs::create_directories(dir.file("Filters"), error);
        fs::copy_file(TL_ZK7_PROBE_PATH, dir.file("Filters/probe.so"), error);
        tab = std::make_unique<Analysis>();
        tab->loadFiltersFromDirectory(dir.file("Filters"));
        library = ::dlopen(dir.file("Filters/probe.so").c_str(), RTLD_NOW | RTLD_LOCAL);
    }
    ~ProbeTab()
    {
        tab.reset();
        if (library)
            ::dlclose(library);
        app.notifications().take();
        g_application_state = nullptr;
    }
    void configure(int durationMs, int reports)
    {
        using Configure = void (*)(int, int, double, double, int, int, bool);
        auto configure = reinterpret_cast<Configure>(::dlsym(library, "probe_configure_run"));
        if (configure)
            configure(durationMs, reports, 0.0, 100.0, 0, 0, true);
    }
};

void BM_QueueRun(benchmark::State& state)
{
    ProbeTab probe;
    Analysis& tab = *probe.tab;
    if (tab.filters.empty())
        return state.SkipWithError("no simulation library");
    probe.configure(0, 1);
    tab.simulationFilter = tab.filters[0];
    tab.simulationConfig = fullConfig();
    tab.simulationData = loadedRecording(tab);
    for (auto _ : state)
    {
        tab.validateAndRunSimulation();
        state.PauseTiming();
        if (tab.simulationResults.size() != 1 || !tab.simulationResults[0]->configSnapshot)
            return state.SkipWithError("nothing queued");
        tab.simulationResults.clear();
        state.ResumeTiming();
    }
    state.counters["entries"] = double(tab.simulationConfig->deviceConfig->entries().size());
    state.counters["limit_ms"] = 2.0;
}
BENCHMARK(BM_QueueRun)->Unit(benchmark::kMicrosecond);

void BM_DriverPassWhileRunning(benchmark::State& state)
{
    ProbeTab probe;
    Analysis& tab = *probe.tab;
    if (tab.filters.empty())
        return state.SkipWithError("no simulation library");
    probe.configure(600000, 60000); // ten minutes, a report every 10 ms
    tab.simulationFilter = tab.filters[0];
    tab.simulationConfig = fullConfig();
    tab.simulationData = loadedRecording(tab);
    for (int i = 0; i < 11; ++i)
        tab.validateAndRunSimulation();
    tab.simulationFileStateMachine();
    if (tab.simulationResults[0]->state != State::Running)
        return state.SkipWithError("no run going");
    for (auto _ : state)
        tab.simulationFileStateMachine();
    if (tab.simulationResults[0]->state != State::Running || tab.simulationResults[1]->state != State::StartRequested)
        state.SkipWithError("the run ended during the measurement");
    state.counters["limit_us"] = 50.0;
}
BENCHMARK(BM_DriverPassWhileRunning)->Unit(benchmark::kMicrosecond);

void BM_ExportOneHourResult(benchmark::State& state)
{
    tltest::TempDir    dir;
    Application::State app{dir.file("settings.json")};
    g_application_state = &app;
    {
        Analysis tab;
        auto     result = std::make_shared<Analysis::NorvAnalysisData>(State::Done, Kind::SimulationResult);
        auto     output = std::make_shared<NORV_Data>();
        output->origin = 2;
        norv::data_shared::GpsTimestamp stamp;
        stamp.week_number = 2200;
        stamp.valid_flags.value = 3;
        constexpr size_t EPOCHS = 3600 * 100;
        for (size_t i = 0; i < EPOCHS; ++i)
        {
            stamp.tow = 1000.0 + double(i) * 0.01;
            const double t = 2200 * 604800.0 + stamp.tow;
            output->filter_shared_gps_timestamp.add_entry(t, stamp);
            output->filter_status.add_entry(t, {});
            output->filter_position_llh.add_entry(t, {46.5 + i * 1e-7, 6.6, 400.0, 1});
            output->filter_velocity_ned.add_entry(t, {});
            output->filter_attitude_quaternion.add_entry(t, {});
            output->filter_euler_angles.add_entry(t, {});
            output->filter_gyro_bias.add_entry(t, {});
            output->filter_accel_bias.add_entry(t, {});
            output->filter_position_llh_uncertainty.add_entry(t, {});
            output->filter_velocity_ned_uncertainty.add_entry(t, {});
            output->filter_euler_angles_uncertainty.add_entry(t, {});
            output->filter_gyro_bias_uncertainty.add_entry(t, {});
            output->filter_accel_bias_uncertainty.add_entry(t, {});
            output->filter_linear_accel.add_entry(t, {});
            output->filter_comp_angular_rate.add_entry(t, {});
        }
        result->data = {std::make_shared<NORV_Data>(), output};
        result->selected = true;
        tab.simulationResults.push_back(result);
        const std::string path = dir.file("result.bin");
        tab.pickExportPath = [&](Utility::FileSystem::DialogAnswer answer) {
            answer(path);
            return true;
        };
        double bytes = 0.0;
        double seconds = 0.0;
        for (auto _ : state)
        {
            const auto start = std::chrono::steady_clock::now();
            tab.exportSelectedResults();
            // The file is written on a worker: the round ends once it is on disk.
            while (tab.busy())
                std::this_thread::sleep_for(std::chrono::milliseconds(1));
            seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            bytes += double(fs::file_size(path));
        }
        state.counters["MB"] = double(fs::file_size(path)) / 1e6;
        state.counters["MBps"] = bytes / 1e6 / seconds;
        state.counters["limit_MBps"] = 100.0;
        app.notifications().take();
    }
    g_application_state = nullptr;
}
BENCHMARK(BM_ExportOneHourResult)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace

BENCHMARK_MAIN();
