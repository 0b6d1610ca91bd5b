// CPU time of one frame of the Configure tab's Filter page with every
// filter command it edits cached: every editor's support test, cache
// look-up, copy and controls, through ImGui's frame and draw-list build (no
// GPU). Limit: 1 ms (6 % of a 60 Hz frame). Also reported: heap allocations
// per frame of the whole page and of the editors' support tests and cache
// look-ups alone (target 0). The Hardware page (port speeds of three UARTs,
// PPS source, odometer with its inputs, the interface tables of six ports)
// is measured against the same limit.

#include "page_frame_support.h"
#include "device/alloc_counter.h"
#include "device/norv_device.h"
#include "protocol/zr7.h"
#include "widgets/config/config_pages.h"
#include "widgets/config/hardware_editors.h"
#include "widgets/config/setting_editors.h"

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
             filter::HardIronOffsetNoise, filter::SoftIronMatrixNoise, filter::InitializationConfiguration,
             filter::AdaptiveFilterOptions, filter::RelPosConfiguration,
             filter::AccelMagnitudeErrorAdaptiveMeasurement, filter::MagDipAngleErrorAdaptiveMeasurement,
             filter::MagMagnitudeErrorAdaptiveMeasurement>(*device);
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

std::unique_ptr<Device::NorvDevice> hardwareDevice()
{
    namespace tnv = norv::commands_tnv;
    namespace sys = norv::commands_system;
    auto device = std::make_unique<Device::NorvDevice>(nullptr, "Unit", "6292-4220", "6292.000123");
    auto& features = device->features();
    features.staticCapabilities.gpio       = &norv::Capabilities::ZR7_GPIO;
    features.staticCapabilities.interfaces = &norv::Capabilities::ZR7_INTERFACES;
    features.refreshSupportedPpsSources();
    for (norv::CompositeDescriptor d : {norv::commands_base::CommSpeed::DESCRIPTOR, tnv::PpsSource::DESCRIPTOR,
                                        tnv::Odometer::DESCRIPTOR, sys::InterfaceControl::DESCRIPTOR})
        features.supportedDescriptors.insert(d);
    for (uint8_t port : {0x11, 0x12, 0x13})
    {
        norv::commands_base::CommSpeed speed{};
        speed.port = port;
        speed.baud = 115200;
        device->config().setConfig(speed, port);
    }
    for (uint8_t port : norv::Capabilities::ZR7_INTERFACES.interfaces)
    {
        sys::InterfaceControl control{};
        control.port               = sys::CommsInterface(port);
        control.protocols_incoming = port == 1 ? sys::CommsProtocol::NORV : sys::CommsProtocol::NMEA;
        control.protocols_outgoing = sys::CommsProtocol::NORV;
        device->config().setConfig(control, port);
    }
    device->config().setConfig(tnv::PpsSource{});
    tnv::Odometer odometer{};
    odometer.mode        = tnv::Odometer::Mode::QUADRATURE;
    odometer.scaling     = 1000;
    odometer.uncertainty = 0.01f;
    device->config().setConfig(odometer);
    device->publishFeatures();
    return device;
}

// Frames of a page after five to settle, with heap allocations counted.
void measureFrames(benchmark::State& state, Widget::EditorListPage& page, Device::NorvDevice& device)
{
    for (int i = 0; i < 5; ++i)
        tltest::pageFrame(page, device, "Filter");
    long allocations = 0;
    for (auto _ : state)
    {
        tltest::AllocCounter counter;
        tltest::pageFrame(page, device, "Filter");
        allocations += counter.count();
    }
    state.counters["allocs_per_frame"] = double(allocations) / double(state.iterations());
    state.counters["vertices"] = double(ImGui::GetDrawData()->TotalVtxCount); // the page was drawn
    state.counters["limit_ms"] = 1.0;
}

void BM_FilterPageFrame(benchmark::State& state)
{
    tltest::PageBenchContext context;
    auto device = filterDevice();
    Widget::FilterConfig page;
    measureFrames(state, page, *device);
}
BENCHMARK(BM_FilterPageFrame)->Unit(benchmark::kMicrosecond);

void BM_HardwarePageFrame(benchmark::State& state)
{
    tltest::PageBenchContext context;
    auto device = hardwareDevice();
    Widget::HardwareConfig page;
    measureFrames(state, page, *device);
}
BENCHMARK(BM_HardwarePageFrame)->Unit(benchmark::kMicrosecond);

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
