// CPU time of one frame of the Configure tab's Message Format page with all
// nine data sets listing 82 fields each: every selector's cache look-up,
// copy, table of names and rate combos, the add-field combo, through ImGui's
// frame and draw-list build (no GPU). Limit: 2 ms per frame.

#include "device/norv_device.h"
#include "widgets/config/message_format.h"

#include "page_frame_support.h"

#include <benchmark/benchmark.h>
#include <imgui.h>

#include <memory>

namespace {

namespace tnv = norv::commands_tnv;

const uint8_t SETS[] = {0x80, 0x82, 0x81, 0x91, 0x92, 0x93, 0x94, 0x95, 0xA0};

std::unique_ptr<Device::NorvDevice> fullDevice()
{
    auto device = std::make_unique<Device::NorvDevice>(nullptr, "Unit", "6284-4220", "6284.000123");
    norv::DeviceFeatures& features = device->features();
    features.supportedDescriptors.insert(tnv::MessageFormat::DESCRIPTOR);
    features.supportedDescriptors.insert(tnv::DatastreamControl::DESCRIPTOR);
    for (uint8_t set : SETS)
    {
        features.baseRates[set] = 1000;
        tnv::MessageFormat format{};
        format.desc_set = set;
        for (uint8_t i = 0; i < 82; ++i)
        {
            const uint8_t field = uint8_t(0x20 + i); // no time field among them
            features.supportedDescriptors.insert({set, field});
            format.descriptors[format.num_descriptors++] = norv::DescriptorRate{field, 10};
        }
        device->config().setConfig(format, set);
        tnv::DatastreamControl control{};
        control.desc_set = set;
        control.enable = true;
        device->config().setConfig(control, set);
    }
    device->publishFeatures();
    return device;
}

void BM_MessageFormatPageNineSetsOf82(benchmark::State& state)
{
    tltest::PageBenchContext context;
    auto device = fullDevice();
    Widget::MessageFormatConfig page;
    for (int i = 0; i < 5; ++i)
        tltest::pageFrame(page, *device, "Message Format");
    for (auto _ : state)
        tltest::pageFrame(page, *device, "Message Format");
    state.counters["vertices"] = double(ImGui::GetDrawData()->TotalVtxCount); // the page was drawn
    state.counters["limit_ms"] = 2.0;
}
BENCHMARK(BM_MessageFormatPageNineSetsOf82)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
