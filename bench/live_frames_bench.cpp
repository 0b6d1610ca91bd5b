// The program's frame loop (waiting for events and frame requests as the
// program does), built as the executable is (the plug-ins of its Plugins
// folder, the data folder, default settings), with the demo device streaming
// at 100 Hz over TCP, while each top-level tab is open, Monitor with its
// Sensors section, and Sensors again with the stream stopped. Reported: the
// share of one core the whole process used ("core_pct", with whatever else
// loads the machine) and the frames drawn per second. Limit: at most 5 % of a
// core on a tab that shows nothing of the stream (Manage, Configure, Analyze
// with nothing loaded, Sensors stopped); live views (Monitor, the Debug tab's
// packet log) draw at most at the display's rate. Beside it, the same window
// with no device: the idle floor. Needs a display (Xvfb and Mesa will do).
#include "backend/backend.h"
#include "app/state.h"
#include "device/norv_device.h"
#include "protocol/commands_base.h"
#include "views/views.h"

#include "support/emulator_process.h"
#include "support/frame_loop_cpu.h"
#include "support/temp_dir.h"
#include "support/window_driver.h"
#include "views/monitor/tab_select.h"
#include "widgets/toolkit/toasts.h"

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr double SECONDS_PER_ITERATION = 2.0;

struct Program
{
    tltest::TempDir                        home;
    Application::State*                    state = nullptr;
    std::unique_ptr<Backend::GlfwBackend>  backend;
    tltest::Emulator                       emulator;
    std::string                            error;
    bool                                   streaming = false;

    bool start()
    {
        setenv("HOME", home.path().c_str(), 1);
        state = new Application::State(home.file("settings.json"));
        g_application_state = state;
        Device::NorvDevice::installDeviceFactory(*state);
        View::registerBuiltInTabs();
        TestSupport::useShippedProgramDirectory();
        Backend::Options options;
        options.redirectLogs = false;
        options.useSettings = false;
        backend = std::make_unique<Backend::GlfwBackend>(options);
        if (!backend->init(&error) || !backend->loadAssets(backend->defaultAssetSteps()))
            return false;
        return TestSupport::shippedPluginsLoaded(&error);
    }

    // Set to Idle from the frame thread's side, as the Monitor's button does.
    bool stopStream()
    {
        auto* d = dynamic_cast<Device::NorvDevice*>(state->deviceManager().getCurrentDevice());
        if (!d)
            return false;
        d->taskQueue().addTask(Utility::TaskBase::Id(), [](Device::NorvDevice& device) {
            return norv::CompositeResult(norv::commands_base::setIdle(device));
        });
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        while (std::chrono::steady_clock::now() < end)
        {
            backend->frame();
            if (!d->isStreaming())
                return true;
        }
        error = "the stream did not stop";
        return false;
    }

    bool connect()
    {
        if (!emulator.start(tltest::Emulator::Link::Tcp, {"--demo"}))
        {
            error = "emulator: " + emulator.error();
            return false;
        }
        if (!state->addAndConnectDevice("127.0.0.1", emulator.tcpPort(), "TCP", "", "", "", true, true))
        {
            error = "no device";
            return false;
        }
        const auto end = std::chrono::steady_clock::now() + std::chrono::seconds(15);
        while (std::chrono::steady_clock::now() < end)
        {
            backend->frame();
            auto* d = dynamic_cast<Device::NorvDevice*>(state->deviceManager().getCurrentDevice());
            if (d && d->isActive() && d->isStreaming())
                return true;
        }
        error = "the device did not stream";
        return false;
    }

    // Selects the tab (a click's effect), lets it settle (reads, notices).
    bool open(const char* tab, const char* section)
    {
        for (const char* label : {tab, section})
        {
            if (!label)
                continue;
            bool found = false;
            for (int i = 0; i < 50 && !found; ++i)
            {
                found = monitortest::selectTab(label);
                backend->frame();
            }
            if (!found)
            {
                error = std::string("no tab ") + label;
                return false;
            }
        }
        tltest::runFrameLoop(*backend, 2.0);
        Widget::toasts().clear();
        state->notifications().take();
        return true;
    }

    ~Program()
    {
        emulator.stop();
        if (backend)
            backend->shutdown();
        backend.reset();
        Application::shutdownState(state);
    }
};

Program* g_program = nullptr;

void measure(benchmark::State& bench, const char* tab, const char* section, bool streaming, bool stop)
{
    bool ready = g_program && g_program->error.empty();
    if (ready && streaming && !g_program->streaming)
        ready = g_program->streaming = g_program->connect();
    if (ready && stop)
        ready = g_program->stopStream();
    if (ready)
        ready = g_program->open(tab, section);
    if (!ready)
    {
        bench.SkipWithError(g_program ? g_program->error.c_str() : "no display: run under xvfb-run");
        for (auto _ : bench)
        {
        }
        return;
    }
    double cpu = 0, frames = 0;
    for (auto _ : bench)
    {
        const tltest::FrameLoopLoad load = tltest::runFrameLoop(*g_program->backend, SECONDS_PER_ITERATION);
        cpu += load.coreShare;
        frames += load.framesPerSecond;
    }
    bench.counters["core_pct"] = 100 * cpu / double(bench.iterations());
    bench.counters["frames_per_s"] = frames / double(bench.iterations());
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    std::unique_ptr<Program> program;
    if (std::getenv("DISPLAY"))
    {
        program = std::make_unique<Program>();
        if (!program->start() && program->error.empty())
            program->error = "the window did not come up";
        g_program = program.get();
    }
    struct Case
    {
        const char* name;
        const char* tab;
        const char* section;
        bool        streaming;
        bool        stop = false; // Set to Idle first
    };
    // In this order: the idle floor first, before the device comes.
    for (const Case& c : {Case{"BM_NoDevice/Manage", "Manage", nullptr, false},
                          Case{"BM_Streaming100Hz/Manage", "Manage", nullptr, true},
                          Case{"BM_Streaming100Hz/Configure", "Configure", nullptr, true},
                          Case{"BM_Streaming100Hz/Analyze", "Analyze", nullptr, true},
                          Case{"BM_Streaming100Hz/Monitor", "Monitor", nullptr, true},
                          Case{"BM_Streaming100Hz/Monitor_Sensors", "Monitor", "Sensors", true},
                          Case{"BM_Streaming100Hz/Debug", "Debug", nullptr, true},
                          Case{"BM_Streaming100Hz/Manage_AfterDebug", "Manage", nullptr, true},
                          Case{"BM_StreamStopped/Monitor_Sensors", "Monitor", "Sensors", true, true}})
        benchmark::RegisterBenchmark(c.name, measure, c.tab, c.section, c.streaming, c.stop)
            ->Iterations(1)
            ->UseRealTime()
            ->Unit(benchmark::kSecond);
    benchmark::RunSpecifiedBenchmarks();
    g_program = nullptr;
    program.reset();
    benchmark::Shutdown();
    return 0;
}
