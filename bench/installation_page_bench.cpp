// CPU time of one frame of the Configure tab's Installation page editors
// with every installation command cached (rotation in three forms, two
// antennas, reference point, speed lever arm, two aiding frames): support
// tests, cache copies, editors and the scene updates, through ImGui's frame
// and draw-list build (no GPU). Limit: 1 ms (6 % of a 60 Hz frame).

#include "page_frame_support.h"
#include "device/norv_device.h"
#include "protocol/generated/commands_tnv.h"
#include "widgets/calibration/installation_page.h"

#include <benchmark/benchmark.h>
#include <imgui.h>

#include <memory>

namespace {

namespace filter = norv::commands_filter;
namespace tnv    = norv::commands_tnv;
using Frame      = norv::commands_aiding::FrameConfig;

std::unique_ptr<Device::NorvDevice> installationDevice()
{
    auto device = std::make_unique<Device::NorvDevice>(nullptr, "Unit", "6284-4220", "6284.000123");
    Device::Config& c = device->config();
    c.setConfig(tnv::Sensor2VehicleTransformEuler{});
    tnv::Sensor2VehicleTransformQuaternion q{};
    q.q[0] = 1;
    c.setConfig(q);
    c.setConfig(tnv::Sensor2VehicleTransformDcm{});
    filter::MultiAntennaOffset a1{}, a2{};
    a1.antenna_offset[0] = 1;
    a2.antenna_offset[0] = -1;
    c.setConfig(a1, 1);
    c.setConfig(a2, 2);
    filter::RefPointLeverArm point{};
    point.lever_arm_offset[0] = 0.5f;
    c.setConfig(point);
    filter::SpeedLeverArm speed{};
    speed.lever_arm_offset[1] = 0.3f;
    c.setConfig(speed, 1);
    for (uint8_t id : {1, 2})
    {
        Frame f{};
        f.frame_id = id;
        f.format   = Frame::Format::QUATERNION;
        f.translation[0] = id;
        f.rotation.quaternion[0] = 1;
        c.setConfig(f, id);
    }
    for (norv::CompositeDescriptor d :
         {tnv::Sensor2VehicleTransformEuler::DESCRIPTOR, filter::MultiAntennaOffset::DESCRIPTOR,
          filter::RefPointLeverArm::DESCRIPTOR, filter::SpeedLeverArm::DESCRIPTOR, Frame::DESCRIPTOR})
        device->features().supportedDescriptors.insert(d);
    device->features().frameConfigIds = {1, 2};
    device->publishFeatures();
    return device;
}

void BM_InstallationPageFrame(benchmark::State& state)
{
    tltest::PageBenchContext context;
    auto device = installationDevice();
    Widget::InstallationSection page;
    for (int i = 0; i < 5; ++i)
        tltest::pageFrame(page, *device, "Installation");
    for (auto _ : state)
        tltest::pageFrame(page, *device, "Installation");
    state.counters["vertices"] = double(ImGui::GetDrawData()->TotalVtxCount); // the page was drawn
    state.counters["limit_ms"] = 1.0;
}
BENCHMARK(BM_InstallationPageFrame)->Unit(benchmark::kMicrosecond);

} // namespace

BENCHMARK_MAIN();
