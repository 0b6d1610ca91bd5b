// The Monitor drawn with the demo emulator as the current device: the
// Sensors plots in three colours and the model turning with the device's
// yaw (pixels read back under Xvfb), and the "Update Message Format" offer
// clicked with injected mouse input.
#include "views/monitor/monitor.h"
#include "views/monitor/sensor.h"
#include "views/monitor/monitor_view.h"
#include "views/monitor/monitor_fixture.h"
#include "views/monitor/tab_select.h"
#include "widgets/gl_fixture.h"

#include "device/config_message_format.h"
#include "widgets/data_stream_helper.h"
#include "protocol/data_sensor.h"

#include <gtest/gtest.h>
#include <imgui_internal.h>

#include <cmath>
#include <cstring>

// The folder's test files compile as one unit: this file's names stay its own.
namespace monitor_render_test {

namespace {

using monitortest::DemoDevice;
using monitortest::Link;
using monitortest::findTab;
using monitortest::selectTab;
using TestSupport::Rgba;

constexpr int W = 1280;
constexpr int H = 720;

using monitortest::MonitorOnDemo;
using monitortest::windowNamed;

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
    const monitortest::PlotLines lines = monitortest::countPlotLines(gl.readPixels(), W, H);
    EXPECT_GT(lines.red, 150);
    EXPECT_GT(lines.green, 150);
    EXPECT_GT(lines.blue, 150);
    monitortest::saveShot(gl, HasFailure(), "monitor_lines.png");

    auto yaw = [&] { return monitortest::latestYawDeg<norv::data_sensor::CompEulerAngles>(*demo.device); };
    EXPECT_GT(monitortest::modelTurnDifference(frame, yaw, gl, W, H), 1000);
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
    auto click = [&](ImVec2 at) { monitortest::click(frame, at); };
    ASSERT_TRUE(devtest::waitFor(
        [&] {
            selectTab("Sensors"); // the Summary comes first
            frame();
            return demo.device->config().formatsLoaded.load() && m.sensors->plots()[0]->pointCount() > 0;
        },
        10000));
    // Chosen as a click would choose it: an injected click on a tab does not
    // always switch it on a loaded machine, and then the offer is not shown.
    ASSERT_TRUE(selectTab("Delta Theta"));
    frame();
    frame();
    std::shared_ptr<Widget::RealTimePlotState> deltaTheta = m.sensors->plots()[6];
    EXPECT_EQ(deltaTheta->pointCount(), 0); // the offer is shown instead

    // The offer's button: the one item under the group's centre line. Under
    // load the hovered item can be another one on that frame (the layout is
    // still settling), so the button is looked for and clicked again while
    // the field has not arrived.
    bool added = false;
    for (int attempt = 0; attempt < 3 && !added; ++attempt)
    {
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
        added = devtest::waitFor(
            [&] {
                frame();
                return Device::hasFieldInMessageFormat(demo.device->config(), 0x80, 0x07);
            },
            3000);
    }
    ASSERT_TRUE(added);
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

// "Update Message Format" on a filter field: a recording made that way must
// hold filter packets with a time of their own, so the filter's timestamp
// comes along unless the format holds one already.
TEST(MonitorInput, UpdateMessageFormatOnAFilterFieldBringsTheFilterTimestamp)
{
    DemoDevice demo;
    ASSERT_TRUE(demo.start(Link::Tcp)) << demo.error;
    // The formats as the Monitor reads them when it opens.
    devtest::runTask(*demo.device, &demo, [](Device::NorvDevice& d) {
        norv::CompositeResult result;
        Device::readMessageFormatAndControl(d.config(), result);
        return result;
    });
    ASSERT_TRUE(demo.device->config().formatsLoaded.load());
    // The emulator's 0x82 format: count, then (field, decimation) entries.
    auto fields = [&] {
        const nlohmann::json format =
            demo.emulator.control({{"cmd", "get_setting"}, {"set", 12}, {"field", 15}, {"key", "82"}});
        const std::string hex = format.contains("hex") && format["hex"].is_string() ? format["hex"].get<std::string>() : "";
        std::vector<std::string> out;
        for (size_t i = 4; i + 2 <= hex.size(); i += 6)
            out.push_back(hex.substr(i, 2));
        return out;
    };
    const struct
    {
        uint8_t                  field;
        std::vector<std::string> after;
    } steps[] = {
        {0x01, {"01", "d3"}},       // position: its timestamp comes along
        {0x05, {"01", "d3", "05"}}, // a timestamp is there: nothing more
    };
    for (const auto& step : steps)
    {
        const uint8_t field = step.field;
        const norv::CompositeResult r = devtest::runTask(*demo.device, &steps, [field](Device::NorvDevice& d) {
            return Widget::updateMessageFormatTask(d, 0x82, field);
        });
        EXPECT_TRUE(r.allAck()) << int(field);
        EXPECT_EQ(fields(), step.after) << int(field);
    }
}

} // namespace

} // namespace monitor_render_test
