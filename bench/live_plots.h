// What the benchmarks draw: the Monitor's kind of real-time plots bound to
// a device's live data stores (20 series over 7 plots: accelerometer,
// gyro, magnetometer, delta theta, delta velocity, attitude and velocity),
// drawn in a headless ImGui context (draw lists built, no renderer).
#pragma once

#include "device/data_routing.h"
#include "device/data_store.h"
#include "protocol/data_filter.h"
#include "protocol/data_sensor.h"
#include "widgets/plot/plot.h"
#include "widgets/real_time_plot.h"

#include <imgui.h>

#include <array>
#include <ctime>
#include <memory>
#include <string>
#include <vector>

namespace tlbench {

// CPU time of the calling thread: figures that hold on a busy machine too.
inline double threadCpuSeconds()
{
    timespec ts{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &ts);
    return double(ts.tv_sec) + double(ts.tv_nsec) * 1e-9;
}

// One ImGui and plot context for the calling thread's frames.
class HeadlessFrames
{
public:
    HeadlessFrames(float width = 1600, float height = 900)
    {
        m_imgui = ImGui::CreateContext();
        ImGuiIO& io = ImGui::GetIO();
        io.IniFilename = nullptr;
        io.DisplaySize = ImVec2(width, height);
        io.BackendFlags |= ImGuiBackendFlags_RendererHasVtxOffset; // as with the GL3 backend
        unsigned char* pixels;
        int w, h;
        io.Fonts->GetTexDataAsRGBA32(&pixels, &w, &h);
        m_plot = Plot::CreateContext();
    }
    ~HeadlessFrames()
    {
        Plot::DestroyContext(m_plot);
        ImGui::DestroyContext(m_imgui);
    }
    template<class Body>
    int frame(Body body)
    {
        ImGuiIO& io = ImGui::GetIO();
        io.DeltaTime = 1.0f / 60.0f;
        ImGui::NewFrame();
        ImGui::SetNextWindowPos(ImVec2(0, 0));
        ImGui::SetNextWindowSize(io.DisplaySize);
        ImGui::Begin("bench", nullptr, ImGuiWindowFlags_NoDecoration);
        body();
        ImGui::End();
        ImGui::Render();
        return ImGui::GetDrawData()->TotalVtxCount;
    }

private:
    ImGuiContext*  m_imgui;
    Plot::Context* m_plot;
};

constexpr int   PLOT_COUNT   = 7;
constexpr int   SERIES_COUNT = 20;
constexpr float PLOT_HEIGHT  = 900.0f / PLOT_COUNT - 8;

// The plotted keys, in plot order, and how many series each draws.
struct PlottedField
{
    uint8_t set, field;
    int     series;
};
constexpr PlottedField PLOTTED[PLOT_COUNT] = {{0x80, 0x04, 3}, {0x80, 0x05, 3}, {0x80, 0x06, 3}, {0x80, 0x07, 3},
                                              {0x80, 0x08, 3}, {0x82, 0x05, 3}, {0x82, 0x02, 2}};

// The seven plots bound to the device's stores as a Monitor view binds them.
class LivePlots
{
public:
    LivePlots()
    {
        for(int i = 0; i < PLOT_COUNT; ++i)
        {
            auto plot = std::make_unique<Widget::RealTimePlotState>();
            plot->setPlotTitle("plot " + std::to_string(i));
            plot->setPlotHeight(PLOT_HEIGHT);
            for(int s = PLOTTED[i].series; s < 3; ++s)
                plot->disablePlotAxis(size_t(s), true);
            m_plots.push_back(std::move(plot));
        }
    }

    void bind(const Device::DataStores& stores)
    {
        using namespace norv;
        for(int i = 0; i < PLOT_COUNT; ++i)
        {
            Widget::RealTimePlotState& plot = *m_plots[size_t(i)];
            plot.clearPlotData();
            plot.setData(stores.getDataStore(PLOTTED[i].set), PLOTTED[i].set, PLOTTED[i].field, 0);
        }
        auto vec = [](const Vector3f& v, uint16_t axis) { return v[axis]; };
        m_plots[0]->setRecordAccess<data_sensor::ScaledAccel>([vec](auto& r, uint16_t a) { return vec(r.scaled_accel, a); });
        m_plots[1]->setRecordAccess<data_sensor::ScaledGyro>([vec](auto& r, uint16_t a) { return vec(r.scaled_gyro, a); });
        m_plots[2]->setRecordAccess<data_sensor::ScaledMag>([vec](auto& r, uint16_t a) { return vec(r.scaled_mag, a); });
        m_plots[3]->setRecordAccess<data_sensor::DeltaTheta>([vec](auto& r, uint16_t a) { return vec(r.delta_theta, a); });
        m_plots[4]->setRecordAccess<data_sensor::DeltaVelocity>(
            [vec](auto& r, uint16_t a) { return vec(r.delta_velocity, a); });
        m_plots[5]->setRecordAccess<data_filter::EulerAngles>(
            [](auto& r, uint16_t a) { return a == 0 ? r.roll : a == 1 ? r.pitch : r.yaw; });
        m_plots[6]->setRecordAccess<data_filter::VelocityNed>(
            [](auto& r, uint16_t a) { return a == 0 ? r.north : a == 1 ? r.east : r.down; });
    }

    void draw()
    {
        for(auto& plot : m_plots)
            Widget::RealTimePlot(*plot);
    }
    // Points of the last frame over all series.
    long points() const
    {
        long n = 0;
        for(int i = 0; i < PLOT_COUNT; ++i)
            n += long(m_plots[size_t(i)]->pointCount()) * PLOTTED[i].series;
        return n;
    }

private:
    std::vector<std::unique_ptr<Widget::RealTimePlotState>> m_plots;
};

// Features of an IMU with a filter: every routed field of both sets, 1 kHz base rates.
inline norv::DeviceFeatures imuFilterFeatures(const std::array<Device::DataRoute, Device::DATA_ROUTE_COUNT>& routes)
{
    norv::DeviceFeatures features;
    for(const Device::DataRoute& route : routes)
    {
        if(route.set == Device::DataRouteSet::Sensor || route.set == Device::DataRouteSet::Shared)
            features.supportedDescriptors.insert({0x80, route.field});
        if(route.set == Device::DataRouteSet::Filter || route.set == Device::DataRouteSet::Shared)
            features.supportedDescriptors.insert({0x82, route.field});
    }
    features.baseRates = {{0x80, 1000}, {0x82, 1000}};
    return features;
}

} // namespace tlbench
