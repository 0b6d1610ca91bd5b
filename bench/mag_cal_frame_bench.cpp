// The magnetometer calibration page's 3D view with 5,000 collected points
// and the calibration sphere, drawn as whole presented frames (ImGui, clear,
// GL draw and swap; under Xvfb Mesa's software rasterizer). Limit: 16.7 ms per frame (60 Hz).
#include "bench/gl_frames.h"
#include "device/device_fixture.h"
#include "widgets/calibration/mag_cal_device.h"
#include "widgets/calibration/mag_cal_page.h"

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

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
            }
            window.frame([&] { page.drawDetailPanel(device); }); // makes the renderer
            page.scene3D.renderer->batching = state.range(0) != 0;
            for (auto _ : state)
                window.frame([&] { page.drawDetailPanel(device); });
            state.counters["points"]     = double(store->points.size());
            state.counters["draw_calls"] = double(page.scene3D.renderer->drawCalls());
            page.scene3D.renderer.reset(); // its GL objects go with the context current
        }
        g_application_state = nullptr;
    }
}

} // namespace

// Argument 1: points drawn together in one instanced call (the product's
// way); 0: one draw call per object, for comparison.
BENCHMARK(viewFrame)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
