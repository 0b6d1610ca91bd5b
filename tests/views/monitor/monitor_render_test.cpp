// The Monitor drawn with the demo emulator as the current device: the
// Sensors plots in three colours and the model turning with the device's
// yaw (pixels read back under Xvfb), and the "Update Message Format" offer
// clicked with injected mouse input.
#include "views/monitor/monitor.h"
#include "views/monitor/sensor.h"
#include "views/monitor/monitor_fixture.h"
#include "views/monitor/tab_select.h"
#include "widgets/gl_fixture.h"

#include "device/config_message_format.h"
#include "protocol/data_sensor.h"

#include <gtest/gtest.h>
#include <imgui_internal.h>

#include <cmath>
#include <cstring>

namespace {

using monitortest::DemoDevice;
using monitortest::Link;
using monitortest::findTab;
using monitortest::selectTab;
using TestSupport::Rgba;

constexpr int W = 1280;
constexpr int H = 720;

ImGuiWindow* windowNamed(const char* part)
{
    for (ImGuiWindow* w : GImGui->Windows)
        if (std::strstr(w->Name, part))
            return w;
    return nullptr;
}

double latestYawDeg(Device::NorvDevice& device)
{
    norv::data_sensor::CompEulerAngles e;
    double t = 0;
    if (!device.dataBuffer()->getStoredData(e, t))
        return NAN;
    return e.yaw * 180.0 / M_PI;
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
        sensors->orientation().loadModel(std::string(TL_BINARY_DIR) + "/bin/data/models/device.obj");
        Application::DeviceManager& manager = demo.app.state->deviceManager();
        manager.setCurrentDevice(-1);
        manager.setCurrentDevice(demo.device);
    }
    ~MonitorOnDemo() { monitor.reset(); }

    DemoDevice& demo;
    std::unique_ptr<View::Monitor> monitor;
    View::Tab::SensorState* sensors = nullptr;
};

class MonitorRenderTest : public ::testing::TestWithParam<Link>
{
};

TEST_P(MonitorRenderTest, SensorsPlotInThreeColoursAndTheModelTurns)
{
    if (!TestSupport::GlFixture::available())
        GTEST_SKIP() << "no display";
    DemoDevice demo;
    ASSERT_TRUE(demo.start(GetParam(), "90")) << demo.error;
    TestSupport::GlFixture gl(W, H);
    ASSERT_TRUE(gl.ok());
    MonitorOnDemo m(demo);
    auto frame = [&] {
        demo.app.state->drainMainThreadQueue();
        gl.frame([&] { m.monitor->draw(); });
    };

    // The formats are read by the tab itself; then the first plot fills.
    ASSERT_TRUE(devtest::waitFor(
        [&] {
            selectTab("Sensors"); // the Summary comes first
            frame();
            return demo.device->config().formatsLoaded.load() && m.sensors->plots()[0]->pointCount() > 100;
        },
        10000));
    ASSERT_TRUE(selectTab("Scaled Mag"));
    // Three seconds of data (more than half a turn) over a five-second window.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (std::chrono::steady_clock::now() < until)
        frame();
    std::vector<uint8_t> pixels = gl.readPixels();
    // The plot area: the lower half of the right pane below the tabs, left of the legend.
    const float left = View::Split::m_split_percent / 100.0f;
    const int x0 = int(W * (left + 0.01f)), x1 = W - 80, y0 = H / 2 + 110, y1 = H - 10;
    const int red = TestSupport::countColor(pixels, W, x0, y0, x1, y1, Rgba{232, 70, 70, 255}, 30);
    const int green = TestSupport::countColor(pixels, W, x0, y0, x1, y1, Rgba{90, 191, 107, 255}, 30);
    // The flat blue line may fall between two pixel rows, each half blended with white.
    int blue = 0;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x)
        {
            const uint8_t* p = &pixels[(size_t(y) * W + x) * 4];
            blue += p[2] > p[0] + 60 && p[2] > p[1] + 20;
        }
    EXPECT_GT(red, 150);
    EXPECT_GT(green, 150);
    EXPECT_GT(blue, 150);
    if (HasFailure() || std::getenv("TL_MONITOR_SHOTS"))
        gl.savePng(std::string(std::getenv("TL_MONITOR_SHOTS") ? std::getenv("TL_MONITOR_SHOTS") : "/tmp") +
                   "/monitor_lines.png");

    // The model, in the upper right quarter, at yaw 0 and at yaw 90.
    const int mx0 = int(W * left + W * (1 - left) * 0.5f) + 10, mx1 = W - 10, my0 = 80, my1 = H / 2 - 20;
    auto region = [&] {
        std::vector<uint8_t> out;
        const std::vector<uint8_t> all = gl.readPixels();
        for (int y = my0; y < my1; ++y)
            out.insert(out.end(), all.begin() + (size_t(y) * W + mx0) * 4, all.begin() + (size_t(y) * W + mx1) * 4);
        return out;
    };
    // Whichever of the two attitudes comes first is taken first.
    std::vector<uint8_t> at0, at90;
    ASSERT_TRUE(devtest::waitFor(
        [&] {
            frame();
            const double yaw = latestYawDeg(*demo.device);
            for (auto [target, out] : {std::pair{0.0, &at0}, std::pair{90.0, &at90}})
                if (out->empty() && std::abs(std::remainder(yaw - target, 360.0)) < 6.0)
                    *out = region();
            return !at0.empty() && !at90.empty();
        },
        8000));
    size_t differing = 0;
    for (size_t i = 0; i + 3 < at0.size(); i += 4)
        if (std::abs(int(at0[i]) - int(at90[i])) + std::abs(int(at0[i + 1]) - int(at90[i + 1])) +
                std::abs(int(at0[i + 2]) - int(at90[i + 2])) > 60)
            ++differing;
    EXPECT_GT(differing, 1000u);
}

INSTANTIATE_TEST_SUITE_P(Links, MonitorRenderTest, ::testing::Values(Link::Pty, Link::Tcp));

// A click on the Delta Theta tab, then on "Update Message Format": the
// emulator's 0x80 format gains 0x07 and the plot is drawn.
TEST(MonitorInput, UpdateMessageFormatAddsDeltaTheta)
{
    DemoDevice demo;
    ASSERT_TRUE(demo.start(Link::Tcp)) << demo.error;
    TestSupport::HeadlessImGui gui(W, H);
    MonitorOnDemo m(demo);
    auto frame = [&] {
        demo.app.state->drainMainThreadQueue();
        gui.frame([&] { m.monitor->draw(); });
    };
    ImGuiIO& io = ImGui::GetIO();
    auto click = [&](ImVec2 at) {
        io.MousePos = at;
        for (bool down : {false, true, false})
        {
            io.MouseDown[0] = down;
            frame();
        }
    };
    ASSERT_TRUE(devtest::waitFor(
        [&] {
            selectTab("Sensors"); // the Summary comes first
            frame();
            return demo.device->config().formatsLoaded.load() && m.sensors->plots()[0]->pointCount() > 0;
        },
        10000));
    ImVec2 tab;
    ASSERT_TRUE(findTab("Delta Theta", &tab));
    click(tab);
    frame();
    std::shared_ptr<Widget::RealTimePlotState> deltaTheta = m.sensors->plots()[6];
    EXPECT_EQ(deltaTheta->pointCount(), 0); // the offer is shown instead

    // The offer's button: the one item under the group's centre line.
    ImGuiWindow* group = windowNamed("Plottable Group Child");
    ASSERT_NE(group, nullptr);
    bool hovered = false;
    for (float y = group->Pos.y + 20; y < group->Pos.y + group->Size.y && !hovered; y += 4)
    {
        io.MousePos = ImVec2(group->Pos.x + group->Size.x / 2, y);
        frame();
        hovered = GImGui->HoveredId != 0;
    }
    ASSERT_TRUE(hovered);
    click(io.MousePos);

    ASSERT_TRUE(devtest::waitFor([&] {
        frame();
        return Device::hasFieldInMessageFormat(demo.device->config(), 0x80, 0x07);
    }));
    // The cache takes the field before the write reaches the device.
    nlohmann::json format;
    EXPECT_TRUE(devtest::waitFor([&] {
        frame();
        format = demo.emulator.control({{"cmd", "get_setting"}, {"set", 12}, {"field", 15}, {"key", "80"}});
        return format["hex"] != "800504000a05000a06000a0c000a12000a";
    }));
    EXPECT_EQ(format["hex"], "800604000a05000a06000a0c000a12000a07000a");
    EXPECT_TRUE(devtest::waitFor([&] {
        frame();
        return deltaTheta->pointCount() > 0;
    }));
    bool updated = false;
    EXPECT_TRUE(devtest::waitFor([&] {
        for (const Widget::Message& message : demo.app.notifications())
            updated |= message.level == Widget::Message::Success && message.text == "Message Format Updated";
        return updated;
    }));
}

} // namespace
