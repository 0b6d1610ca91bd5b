// The magnetometer calibration page's 3D view with 5,000 collected points
// and the calibration sphere, drawn as whole frames (ImGui and GL, cleared
// and swapped as the program's backend does, under Xvfb Mesa's software
// rasterizer). Limit: 16.7 ms per frame (60 Hz). Beside the real time, the
// CPU of every thread of the process per frame (the rasterizer's threads
// included), which other load on the machine changes less.
#include "bench/gl_frames.h"
#include "device/device_fixture.h"
#include "widgets/calibration/mag_cal_device.h"
#include "widgets/calibration/mag_cal_page.h"

#include <benchmark/benchmark.h>

#include <sys/resource.h>

#include <cmath>

namespace {

double processCpuMs()
{
    rusage r{};
    getrusage(RUSAGE_SELF, &r);
    return (r.ru_utime.tv_sec + r.ru_stime.tv_sec) * 1e3 + (r.ru_utime.tv_usec + r.ru_stime.tv_usec) / 1e3;
}

void viewFrame(benchmark::State& state)
{
    tlbench::GlFrames window;
    if (!window.error().empty())
    {
        state.SkipWithError(window.error().c_str());
        return;
    }
    {
        tltest::TempDir dir;
        Application::State app(dir.file("settings.json"));
        g_application_state = &app;
        Device::NorvDevice device(magcal_test::noLink());
        magcal_test::prepareOffline(device, true);
        {
            Widget::MagCalSection page;
            const auto            store = page.getStore(device);
            {
                std::lock_guard<std::mutex> lock(store->mutex);
                std::lock_guard<std::mutex> scene(page.sceneLock());
                const int n = 5000;
                for (int i = 0; i < n; ++i)
                {
                    const double z = 1 - (2.0 * i + 1) / n, r = std::sqrt(1 - z * z), a = 2.399963229728653 * i;
                    store->points.push_back(page.add3DPoint(
                        Three::Vector3(float(0.3 * r * std::cos(a)), float(0.3 * r * std::sin(a)), float(0.3 * z)),
                        Widget::MagCalSection::MAG_POINT));
                }
                store->calculateStatistics();
                page.calSphere->scale   = Three::Vector3(0.3f, 0.3f, 0.3f);
                page.calSphere->visible = true;
                for (const auto& point : store->points)
                    point->visible = state.range(1) != 0;
            }
            const auto frame = [&] { window.frame([&] { page.drawDetailPanel(device); }, true); };
            frame(); // makes the renderer
            page.scene3D.renderer->batching = state.range(0) != 0;
            const double cpu = processCpuMs();
            for (auto _ : state)
                frame();
            state.counters["all threads cpu ms"] = (processCpuMs() - cpu) / double(state.iterations());
            state.counters["limit ms"]           = 16.7;
            state.counters["points"]             = state.range(1) != 0 ? double(store->points.size()) : 0;
            state.counters["draw_calls"]         = double(page.scene3D.renderer->drawCalls());
            page.scene3D.renderer.reset(); // its GL objects go with the context current
        }
        g_application_state = nullptr;
    }
}

} // namespace

// First argument 1: points drawn together in one instanced call (the
// product's way); 0: one draw call per object, for comparison. Second: the
// points shown (1) or hidden (0, what the rest of the frame costs).
BENCHMARK(viewFrame)
    ->Args({1, 1})
    ->Args({0, 1})
    ->Args({1, 0})
    ->Unit(benchmark::kMillisecond)
    ->UseRealTime();

BENCHMARK_MAIN();
