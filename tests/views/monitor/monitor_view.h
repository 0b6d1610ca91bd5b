// The Monitor drawn against the demo device, and finding tabs and windows
// of the current ImGui context by their labels, for tests that drive the
// real views.
#pragma once

#include "views/monitor/filter.h"
#include "views/monitor/gnss.h"
#include "views/monitor/monitor.h"
#include "views/monitor/monitor_fixture.h"
#include "views/monitor/realtime_map.h"
#include "views/monitor/sensor.h"
#include "views/monitor/summary.h"
#include "views/monitor/tab_select.h"
#include "widgets/gl_fixture.h"

#include <imgui.h>
#include <imgui_internal.h>

#include <cmath>
#include <cstdlib>
#include <cstring>
#include <string>
#include <functional>
#include <vector>

namespace monitortest {

inline ImGuiWindow* windowNamed(const char* part)
{
    for (ImGuiWindow* w : GImGui->Windows)
        if (std::strstr(w->Name, part))
            return w;
    return nullptr;
}

// The Monitor bound to the demo device that was made current after it existed.
struct MonitorOnDemo
{
    explicit MonitorOnDemo(DemoDevice& demo) : demo(demo)
    {
        Backend::installPlotDeviceHooks();
        Application::Preferences prefs = demo.app.state->preferences();
        prefs.plottingDuration = 5;
        demo.app.state->setPreferences(prefs);
        monitor = std::make_unique<View::Monitor>();
        sensors = dynamic_cast<View::Tab::SensorState*>(monitor->sections().findSection("Sensors"));
        filter = dynamic_cast<View::Tab::FilterState*>(monitor->sections().findSection("Filter"));
        gnss = dynamic_cast<View::Tab::GNSSState*>(monitor->sections().findSection("GNSS"));
        summary = dynamic_cast<View::Tab::SummaryState*>(monitor->sections().findSection("Summary"));
        map = dynamic_cast<View::Tab::RealtimeMapState*>(monitor->sections().findSection("Realtime Map"));
        const std::string model = std::string(TL_BINARY_DIR) + "/bin/data/models/device.obj";
        sensors->orientation().loadModel(model);
        filter->orientation().loadModel(model);
        Application::DeviceManager& manager = demo.app.state->deviceManager();
        manager.setCurrentDevice(-1);
        manager.setCurrentDevice(demo.device);
    }
    ~MonitorOnDemo() { monitor.reset(); }

    DemoDevice& demo;
    std::unique_ptr<View::Monitor> monitor;
    View::Tab::SensorState* sensors = nullptr;
    View::Tab::FilterState* filter = nullptr;
    View::Tab::GNSSState* gnss = nullptr;
    View::Tab::SummaryState* summary = nullptr;
    View::Tab::RealtimeMapState* map = nullptr;
};

// Yaw in degrees of the latest stored T (an Euler-angles record); NaN when none.
template<class T>
double latestYawDeg(Device::NorvDevice& device)
{
    T e;
    double t = 0;
    if (!device.dataBuffer()->getStoredData(e, t))
        return NAN;
    return e.yaw * 180.0 / M_PI;
}

// A left click at `at`: mouse up, down and up over three frames.
inline void click(const std::function<void()>& frame, ImVec2 at)
{
    ImGuiIO& io = ImGui::GetIO();
    io.MousePos = at;
    for (bool down : {false, true, false})
    {
        io.MouseDown[0] = down;
        frame();
    }
}

// Saves the frame as <TL_MONITOR_SHOTS or /tmp>/<name> when the test failed
// or TL_MONITOR_SHOTS is set.
inline void saveShot(TestSupport::GlFixture& gl, bool failed, const char* name)
{
    const char* folder = std::getenv("TL_MONITOR_SHOTS");
    if (failed || folder)
        gl.savePng(std::string(folder ? folder : "/tmp") + "/" + name);
}

struct PlotLines
{
    int red = 0, green = 0, blue = 0;
};

// Pixels of the three series colours in the plot area of the Monitor's
// detail pane: its lower half below the tabs, left of the legend.
inline PlotLines countPlotLines(const std::vector<uint8_t>& pixels, int W, int H)
{
    using TestSupport::Rgba;
    const float left = View::Split::m_split_percent / 100.0f;
    const int x0 = int(W * (left + 0.01f)), x1 = W - 80, y0 = H / 2 + 110, y1 = H - 10;
    PlotLines out;
    out.red = TestSupport::countColor(pixels, W, x0, y0, x1, y1, Rgba{232, 70, 70, 255}, 30);
    // The green is darker than the others: a smoothed edge pixel strays further from it.
    out.green = TestSupport::countColor(pixels, W, x0, y0, x1, y1, Rgba{46, 139, 87, 255}, 45);
    // A flat blue line may fall between two pixel rows, each half blended with white.
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
        {
            const uint8_t* p = &pixels[(size_t(y) * W + x) * 4];
            out.blue += p[2] > p[0] + 60 && p[2] > p[1] + 20;
        }
    return out;
}

// Pixels of the model view (the upper right quarter of the detail pane)
// that differ between two frames drawn about a quarter turn apart, drawing
// frames until both came; -1 when they did not within 8 s. The first frame
// drawn is taken, whatever its yaw: a loaded machine draws too few frames
// to meet given attitudes of a turning device. A frame's yaw is only known
// to lie between the readings before and after it, so the second is taken
// when the whole span of their difference lies between 45 and 135 degrees.
inline long modelTurnDifference(const std::function<void()>& frame, const std::function<double()>& yawDeg,
                                TestSupport::GlFixture& gl, int W, int H)
{
    const float left = View::Split::m_split_percent / 100.0f;
    const int mx0 = int(W * left + W * (1 - left) * 0.5f) + 10, mx1 = W - 10, my0 = 80, my1 = H / 2 - 20;
    auto region = [&] {
        std::vector<uint8_t> out;
        const std::vector<uint8_t> all = gl.readPixels();
        for (int y = my0; y < my1; ++y)
            out.insert(out.end(), all.begin() + (size_t(y) * W + mx0) * 4, all.begin() + (size_t(y) * W + mx1) * 4);
        return out;
    };
    std::vector<uint8_t> first, second;
    double firstFrom = 0, firstTo = 0; // the first frame's yaw span
    if (!devtest::waitFor(
            [&] {
                const double before = yawDeg();
                frame();
                const double after = yawDeg();
                if (std::isnan(before) || std::isnan(after))
                    return false;
                const double to = before + std::remainder(after - before, 360.0);
                if (first.empty())
                {
                    first = region();
                    firstFrom = std::min(before, to), firstTo = std::max(before, to);
                    return false;
                }
                // The span of the turn between the two frames, on one side of the first.
                const double from = std::min(before, to), upto = std::max(before, to);
                const double centre = std::remainder((from + upto) / 2 - (firstFrom + firstTo) / 2, 360.0);
                const double half = (upto - from) / 2 + (firstTo - firstFrom) / 2;
                const double low = std::abs(centre) - half, high = std::abs(centre) + half;
                if (low < 45.0 || high > 135.0)
                    return false;
                second = region();
                return true;
            },
            8000))
        return -1;
    long differing = 0;
    for (size_t i = 0; i + 3 < first.size(); i += 4)
        if (std::abs(int(first[i]) - int(second[i])) + std::abs(int(first[i + 1]) - int(second[i + 1])) +
                std::abs(int(first[i + 2]) - int(second[i + 2])) > 60)
            ++differing;
    return differing;
}

} // namespace monitortest
