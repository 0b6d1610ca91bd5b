// Monitor -> Filter and Filter Control against the demo emulator streaming
// its filter: the tabs it supports, the velocity lines and the turning
// model (pixels under Xvfb), the expanded status panel, a double click on
// "Reset Filter" while the emulator delays its answer, and the plots after
// the current device reconnects.
#include "widgets/toolkit/item_locator.h"
#include "views/monitor/filter_control.h"
#include "views/monitor/monitor_view.h"

#include "protocol/data_filter.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using monitortest::DemoDevice;
using monitortest::findTab;
using monitortest::Link;
using monitortest::MonitorOnDemo;
using monitortest::selectTab;

constexpr int W = 1280;
constexpr int H = 720;

// The filter format of the demo (tests/emulator/emulator_demo_filter.py FORMAT_HEX):
// states at 50 Hz, the rest at 10 Hz.
const nlohmann::json STREAM_FILTER = {
    {"cmd", "set_setting"},
    {"set", 12},
    {"field", 15},
    {"hex", "821201000a02000a05000a08000a09000a0a000a10000a11000a42000ad3000a0600320700320e00321c0032320032430032"
            "460032490032"}};


TEST(FilterRender, TabsVelocityLinesModelAndExpandedStatus)
{
    if (!TestSupport::GlFixture::available())
        GTEST_SKIP() << "no display";
    DemoDevice demo;
    ASSERT_TRUE(demo.start(Link::Tcp, "90", {STREAM_FILTER})) << demo.error;
    TestSupport::GlFixture gl(W, H);
    ASSERT_TRUE(gl.ok());
    MonitorOnDemo m(demo);
    View::enableItemLocator(true);
    auto frame = [&] {
        demo.app.state->drainMainThreadQueue();
        gl.frame([&] { m.monitor->draw(); });
    };
    ASSERT_TRUE(devtest::waitFor(
        [&] {
            frame();
            return demo.device->config().formatsLoaded.load() && m.filter->plotStore() && findTab("Filter", nullptr);
        },
        10000));
    ASSERT_TRUE(selectTab("Filter"));
    ASSERT_TRUE(devtest::waitFor([&] {
        frame();
        return findTab("Velocity NED", nullptr);
    }));
    // Only what the device lists is offered.
    for (const char* shown : {"NED Relative Position", "Euler Angles", "Clock Correction Bias GNSS 1",
                              "Clock Correction Bias Drift GNSS 2", "Compensated Acceleration"})
        EXPECT_TRUE(findTab(shown, nullptr)) << shown;
    for (const char* hidden : {"Antenna Offset Correction", "Multi Antenna Offset Correction GNSS 1",
                               "Odometer Scale Factor Error"})
        EXPECT_FALSE(findTab(hidden, nullptr)) << hidden;

    ASSERT_TRUE(selectTab("Velocity NED"));
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    while (std::chrono::steady_clock::now() < until)
        frame();
    EXPECT_GT(m.filter->plots()[2]->pointCount(), 100);
    const monitortest::PlotLines lines = monitortest::countPlotLines(gl.readPixels(), W, H);
    EXPECT_GT(lines.red, 150);
    EXPECT_GT(lines.green, 150);
    EXPECT_GT(lines.blue, 150);
    monitortest::saveShot(gl, HasFailure(), "filter_lines.png");

    auto yaw = [&] { return monitortest::latestYawDeg<norv::data_filter::EulerAngles>(*demo.device); };
    EXPECT_GT(monitortest::modelTurnDifference(frame, yaw, gl, W, H), 1000);

    // Expanded, the status panel adds the dual-antenna and aiding tables.
    // (The Summary, drawn before the Filter tab was chosen, noted its own.)
    View::enableItemLocator(true);
    frame();
    ImVec2 at;
    EXPECT_TRUE(View::findItem("Status:", &at));
    EXPECT_TRUE(View::findItem("Estimated State:", &at));
    EXPECT_FALSE(View::findItem("Dual Antenna Status", &at));
    EXPECT_FALSE(View::findItem("Aiding Measurements", &at));
    m.filter->rows()[0][0]->expanded = true;
    frame();
    frame();
    EXPECT_TRUE(View::findItem("Dual Antenna Status", &at));
    EXPECT_TRUE(View::findItem("Aiding Measurements", &at));
    monitortest::saveShot(gl, HasFailure(), "filter_status.png");
    View::enableItemLocator(false);
}

// Two clicks while the first reset waits for its answer: one reset, one notice.
TEST(FilterControlInput, DoubleClickResetsOnce)
{
    DemoDevice demo;
    const nlohmann::json delay = {{"cmd", "delay"}, {"set", 13}, {"field", 1}, {"ms", 500}}; // within the 1 s reply time-out
    ASSERT_TRUE(demo.start(Link::Tcp, "10", {delay})) << demo.error;
    TestSupport::HeadlessImGui gui(W, H);
    MonitorOnDemo m(demo);
    View::enableItemLocator(true);
    auto frame = [&] {
        demo.app.state->drainMainThreadQueue();
        gui.frame([&] { m.monitor->draw(); });
    };
    auto click = [&](ImVec2 at) { monitortest::click(frame, at); };
    Widget::SplitViewContent* control = m.monitor->sections().findSection("Filter Control");
    ASSERT_NE(control, nullptr);
    m.monitor->sections().open(control);
    ImVec2 button;
    ASSERT_TRUE(devtest::waitFor([&] {
        frame();
        return View::findItem("Reset Filter", &button);
    }));
    // The demo lists the ECEF position, so the frame choice is offered.
    ImVec2 combo;
    EXPECT_TRUE(View::findItem("Filter Reference Frame", &combo));

    click(button);
    click(button);
    int ok = 0, others = 0;
    auto collect = [&] {
        for (const Widget::Message& message : demo.app.notifications())
            if (message.title != "Connected")
                (message.level == Widget::Message::Success && message.text == "Ok" ? ok : others)++;
    };
    ASSERT_TRUE(devtest::waitFor(
        [&] {
            frame();
            collect();
            return ok > 0;
        },
        5000));
    // A second reset would have been answered by now.
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(2000);
    while (std::chrono::steady_clock::now() < until)
    {
        frame();
        collect();
    }
    EXPECT_EQ(ok, 1);
    EXPECT_EQ(others, 0);
    int resets = 0;
    const nlohmann::json stats = demo.emulator.control({{"cmd", "stats"}});
    for (const auto& c : stats["commands"])
        if (c["set"] == 13 && c["field"] == 1)
            resets += c["count"].get<int>();
    EXPECT_EQ(resets, 1);
    View::enableItemLocator(false);
}

// After the current device reconnects, the plots follow its new filter store.
TEST(FilterSection, RebindsWhenTheCurrentDeviceReconnects)
{
    DemoDevice demo;
    ASSERT_TRUE(demo.start(Link::Tcp, "10", {STREAM_FILTER})) << demo.error;
    View::Tab::FilterState filter;
    Application::DeviceManager& manager = demo.app.state->deviceManager();
    manager.setCurrentDevice(-1);
    manager.setCurrentDevice(demo.device);
    ASSERT_TRUE(demo.pump([&] { return filter.plotStore() != nullptr; }));
    const auto first = filter.plotStore();

    manager.disconnect(demo.device, true, false);
    ASSERT_TRUE(demo.pump([&] { return !demo.device->isRunning(); }));
    ASSERT_TRUE(demo.emulator.waitForEvent("client_closed").is_object());
    ASSERT_TRUE(manager.connect(demo.device, false, false));
    ASSERT_TRUE(demo.pump([&] { return filter.plotStore() && filter.plotStore() != first; }, 10000));
    auto buffer = filter.plotStore()->getBuffer(norv::DescriptorId(0x82, 0x02, 0));
    ASSERT_NE(buffer, nullptr);
    EXPECT_TRUE(demo.pump([&] { return buffer->count() > 10; }));
    EXPECT_TRUE(filter.plots()[2]->hasBuffers());
    // Receiver 1 is listed, receiver 2 is not.
    EXPECT_TRUE(filter.plots()[13]->hasBuffers());
    EXPECT_FALSE(filter.plots()[14]->hasBuffers());
}

} // namespace
