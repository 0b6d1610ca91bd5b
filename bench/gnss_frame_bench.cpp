// CPU time of one Monitor frame with its GNSS section shown: five receivers
// (sets 0x81, 0x91, 0x92, 0x94, 0x95) each tracking 255 satellites, the sky
// chart and the signal-strength chart of the first drawn over all of them,
// beside the fix summary and the RTK panel. Limit: 3 ms of a 16.7 ms frame,
// the main thread's CPU: building the frame and handing it to OpenGL (clear,
// draw, swap, as the program's backend does). Vertices, indices and draw
// calls of the frame are shown beside the time, and an empty presented frame
// as the driver's floor.
// Needs a display with OpenGL 3.3 (Xvfb and Mesa will do).
//
// The device is a real NorvDevice with its real stores and setting cache,
// filled through its latest-value buffer as the device thread fills it; it
// has no link. The satellites are stored again (outside the timing) every
// half second so that none grows stale while frames are measured.

#include "backend/backend.h"
#include "app/state.h"
#include "device/norv_device.h"
#include "protocol/commands_tnv.h"
#include "protocol/data_gnss.h"
#include "protocol/tcp_connection.h"
#include "support/temp_dir.h"
#include "views/monitor/gnss.h"
#include "views/monitor/monitor.h"
#include "views/monitor/tab_select.h"

#include "gl_frames.h"

#include <benchmark/benchmark.h>
#include <imgui.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

namespace dg = norv::data_gnss;

const uint8_t SETS[] = {0x81, 0x91, 0x92, 0x94, 0x95};
const uint8_t FIELDS[] = {0x03, 0x05, 0x07, 0x0B, 0x20, 0x22};

void describeDevice(Device::NorvDevice& device)
{
    norv::DeviceFeatures& features = device.features();
    for (uint8_t set : SETS)
    {
        for (uint8_t field : FIELDS)
            features.supportedDescriptors.insert({set, field});
        features.baseRates[set] = 10;
        norv::commands_tnv::MessageFormat format;
        format.desc_set = set;
        for (uint8_t field : FIELDS)
            format.descriptors[format.num_descriptors++] = norv::DescriptorRate{field, 1};
        device.config().setConfig(format, set);
    }
    device.config().formatsLoaded = true;
    device.initializeDataStores();
    // With receiver sets present the single-receiver set gets no store of its own; add it.
    device.dataStores().initializeGnssDataStores(*device.dataBuffer(), features, 0x81);
}

// Every receiver sees GPS satellites 1 to 255 (one per data index), each on
// one signal of its own band.
void storeSatellites(Device::NorvDevice& device)
{
    Device::DataBuffer& buffer = *device.dataBuffer();
    const uint64_t now = uint64_t(Device::getCurrentTimestamp());
    const dg::GnssSignalId signals[3] = {dg::GnssSignalId::GPS_L1CA, dg::GnssSignalId::GPS_L2CL,
                                         dg::GnssSignalId::GPS_L5Q};
    for (uint8_t set : SETS)
        for (unsigned id = 1; id <= 255; ++id)
        {
            dg::SatelliteStatus status;
            status.gnss_id = dg::GnssConstellationId::GPS;
            status.satellite_id = uint8_t(id);
            status.elevation = float(id % 90);
            status.azimuth = float(id * 7 % 360);
            buffer.storeRecord(set, 0x20, status, now, uint16_t(id));
            dg::Raw raw;
            raw.gnss_id = dg::GnssConstellationId::GPS;
            raw.satellite_id = uint8_t(id);
            raw.signal_id = signals[id % 3];
            raw.signal_strength = float(25 + id % 30);
            buffer.storeRecord(set, 0x22, raw, now, uint16_t(id));
        }
}

// render: also hand the frame to OpenGL (under Xvfb that is Mesa's software
// rasterizer, whose CPU time depends on the machine's load more than on the
// frame); without it, the frame as the program builds it.
void frameBench(benchmark::State& state, bool render)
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
        Backend::installPlotDeviceHooks();

        auto owned = std::make_unique<Device::NorvDevice>(
            std::make_unique<velmora::connections::TcpConnection>("127.0.0.1", 9));
        Device::NorvDevice* device = owned.get();
        describeDevice(*device);
        storeSatellites(*device);
        app.deviceManager().addDevice(std::move(owned));

        auto monitor = std::make_unique<View::Monitor>();
        auto* gnss = dynamic_cast<View::Tab::GNSSState*>(monitor->sections().findSection("GNSS"));
        app.deviceManager().setCurrentDevice(device);
        app.drainMainThreadQueue(); // the section binds its plots here

        auto frame = [&] { window.frame([&] { monitor->draw(); }, render); };
        for (int i = 0; i < 4; ++i)
        {
            monitortest::selectTab("GNSS");
            frame(); // tabs settle
        }
        size_t bound = 0;
        for (const auto& sky : gnss->skyPlots())
            for (const auto& entry : sky->buffers)
                bound += entry.second && entry.second->count() > 0;
        if (bound != 5 * 255 || gnss->skyPlots()[0]->lastFrame().size.x <= 0)
            state.SkipWithError("the sky chart is not drawn over the filled buffers");

        double filled = Device::getCurrentTimestamp();
        for (auto _ : state)
        {
            if (Device::getCurrentTimestamp() - filled > 500)
            {
                state.PauseTiming();
                storeSatellites(*device);
                filled = Device::getCurrentTimestamp();
                state.ResumeTiming();
            }
            frame();
        }
        state.counters["satellites bound"] = double(bound);
        const ImDrawData* drawn = ImGui::GetDrawData();
        state.counters["vertices"] = double(drawn->TotalVtxCount);
        state.counters["indices"] = double(drawn->TotalIdxCount);
        double calls = 0;
        for (int l = 0; l < drawn->CmdListsCount; ++l)
            calls += drawn->CmdLists[l]->CmdBuffer.Size;
        state.counters["draw calls"] = calls;
        state.counters["draw lists"] = drawn->CmdListsCount;
        if (std::getenv("TL_BENCH_DUMP"))
            for (int l = 0; l < drawn->CmdListsCount; ++l)
            {
                const ImDrawList* list = drawn->CmdLists[l];
                std::fprintf(stderr, "list %s: %d cmds %d vtx\n", list->_OwnerName ? list->_OwnerName : "?",
                             list->CmdBuffer.Size, list->VtxBuffer.Size);
                for (const ImDrawCmd& cmd : list->CmdBuffer)
                    std::fprintf(stderr, "  %u idx clip %.0f %.0f %.0f %.0f tex %p\n", cmd.ElemCount, cmd.ClipRect.x,
                                 cmd.ClipRect.y, cmd.ClipRect.z, cmd.ClipRect.w, (void*)cmd.TextureId);
            }
        state.counters["limit ms"] = 3.0;

        monitor.reset();
        app.drainMainThreadQueue();
        g_application_state = nullptr;
    }
}

// The floor under the figure above: an empty frame of the same size cleared,
// handed to OpenGL and swapped, with no view in it.
void BM_EmptyFramePresented(benchmark::State& state)
{
    tlbench::GlFrames window;
    if (!window.error().empty())
    {
        state.SkipWithError(window.error().c_str());
        return;
    }
    for (auto _ : state)
        window.frame([] {});
    state.counters["limit ms"] = 3.0;
}

void BM_MonitorFrameGnss255SatellitesOn5Receivers(benchmark::State& state) { frameBench(state, true); }
void BM_MonitorFrameGnss255SatellitesOn5ReceiversBuildOnly(benchmark::State& state) { frameBench(state, false); }
BENCHMARK(BM_MonitorFrameGnss255SatellitesOn5Receivers)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_MonitorFrameGnss255SatellitesOn5ReceiversBuildOnly)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_EmptyFramePresented)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
