// CPU time of one frame of the Configure tab's Filter page with every
// filter command it edits cached: every editor's support test, cache
// look-up, copy and controls, through ImGui's frame and draw-list build (no
// GPU). Limit: 1 ms (6 % of a 60 Hz frame). Also reported: heap allocations
// per frame of the whole page and of the editors' support tests and cache
// look-ups alone (target 0).

#include "device/alloc_counter.h"
#include "device/norv_device.h"
#include "widgets/config/config_pages.h"
#include "widgets/config/setting_editors.h"

#include "headless_frame.h"

#include <benchmark/benchmark.h>
#include <imgui.h>

#include <memory>

namespace {

namespace filter = norv::commands_filter;

const uint8_t MAG_SOURCES[] = {1, 2, 3};
const norv::Capabilities::Filter FILTER_CAPS{{}, MAG_SOURCES};

template<class... T>
void cacheAll(Device::NorvDevice& device)
{
    (device.config().setConfig(T{}), ...);
    (device.features().supportedDescriptors.insert(T::DESCRIPTOR), ...);
}

std::unique_ptr<Device::NorvDevice> filterDevice()
{
    auto device = std::make_unique<Device::NorvDevice>(nullptr, "Unit", "6284-4220", "6284.000123");
    cacheAll<filter::AutoInitControl, filter::GnssSource, filter::HeadingSource, filter::PitchRollAiding,
             filter::VerticalGyroConstraintControl, filter::WheeledVehicleConstraintControl,
             filter::GnssAntennaCalControl, filter::EstimationControl, filter::AltitudeAiding, filter::AutoZupt,
             filter::AutoAngularZupt, filter::MagneticDeclinationSource, filter::InclinationSource,
             filter::MagFieldMagnitudeSource, filter::AccelBiasModel, filter::AccelNoise, filter::GyroBiasModel,
             filter::GyroNoise, filter::MagNoise, filter::PressureAltitudeNoise, filter::GravityNoise,
             filter::HardIronOffsetNoise, filter::SoftIronMatrixNoise>(*device);
    device->features().supportedDescriptors.insert(filter::AidingMeasurementEnable::DESCRIPTOR);
    for (uint16_t source = 0; source < 9; ++source)
    {
        filter::AidingMeasurementEnable a{};
        a.aiding_source = filter::AidingMeasurementEnable::AidingSource(source);
        device->config().setConfig(a, source);
    }
    device->features().staticCapabilities.filter = &FILTER_CAPS;
    device->publishFeatures();
    return device;
}

using Context = tlbench::HeadlessContext;

void frame(Widget::FilterConfig& page, Device::NorvDevice& device)
{
    ImGui::NewFrame();
    ImGui::SetNextWindowPos(ImVec2(0, 0));
    ImGui::SetNextWindowSize(ImVec2(600, 4000));
    ImGui::Begin("Filter", nullptr, ImGuiWindowFlags_NoDecoration);
    page.drawMenuPanel(device);
    ImGui::End();
    ImGui::Render();
}

void BM_FilterPageFrame(benchmark::State& state)
{
    Context context;
    auto device = filterDevice();
    Widget::FilterConfig page;
    for (int i = 0; i < 5; ++i)
        frame(page, *device);
    long allocations = 0;
    for (auto _ : state)
    {
        tltest::AllocCounter counter;
        frame(page, *device);
        allocations += counter.count();
    }
    state.counters["allocs_per_frame"] = double(allocations) / double(state.iterations());
    state.counters["vertices"] = double(ImGui::GetDrawData()->TotalVtxCount); // the page was drawn
    state.counters["limit_ms"] = 1.0;
}
BENCHMARK(BM_FilterPageFrame)->Unit(benchmark::kMicrosecond);

// The editors' support tests and cache look-ups of one frame, without drawing.
void BM_FilterPageLookups(benchmark::State& state)
{
    auto device = filterDevice();
    Widget::FilterConfig page;
    long allocations = 0;
    size_t found = 0;
    for (auto _ : state)
    {
        tltest::AllocCounter counter;
        for (const auto& widget : page.widgets)
            found += widget->isSupported(*device);
        found += page.isSupported(*device);
        allocations += counter.count();
    }
    benchmark::DoNotOptimize(found);
    state.counters["allocs_per_frame"] = double(allocations) / double(state.iterations());
}
BENCHMARK(BM_FilterPageLookups)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
