// The GNSS views drawn with the demo emulator as the current device: sky dots
// at their computed pixels in their colours, the receiver-suffixed tabs, the
// Summary's panels, and the Realtime Map's native view following the tabs.
#include "views/monitor/gnss.h"
#include "views/monitor/monitor.h"
#include "views/monitor/monitor_fixture.h"
#include "views/monitor/monitor_view.h"
#include "views/monitor/realtime_map.h"
#include "views/monitor/summary.h"
#include "views/monitor/tab_select.h"
#include "widgets/gl_fixture.h"
#include "widgets/web/web_settings.h"
#include "widgets/web/web_window.h"

#include "backend/backend.h"
#include "protocol/data_gnss.h"

#include "support/draw_check.h"

#include <gtest/gtest.h>

#include <cmath>

// The folder's test files compile as one unit: this file's names stay its own.
namespace gnss_render_test {

namespace {

using monitortest::DemoDevice;
using monitortest::Link;
using monitortest::findTab;
using monitortest::selectTab;
using TestSupport::Rgba;

constexpr int W = 1280;
constexpr int H = 800;

using monitortest::MonitorOnDemo;

bool near(Rgba p, Rgba c, int tol = 30)
{
    return std::abs(p.r - c.r) <= tol && std::abs(p.g - c.g) <= tol && std::abs(p.b - c.b) <= tol;
}

} // namespace

TEST(GnssUserPath, SkyDotsTabsAndSummaryPanels)
{
    if (!TestSupport::GlFixture::available())
        GTEST_SKIP() << "no display";
    DemoDevice demo;
    ASSERT_TRUE(demo.start(Link::Tcp)) << demo.error;
    TestSupport::GlFixture gl(W, H);
    ASSERT_TRUE(gl.ok());
    MonitorOnDemo m(demo);
    ASSERT_TRUE(m.gnss && m.summary && m.map);
    auto frame = [&] {
        demo.app.state->drainMainThreadQueue();
        gl.frame([&] { m.monitor->draw(); });
    };

    // The Summary comes first; the demo has every panel's data set.
    ASSERT_TRUE(devtest::waitFor(
        [&] {
            frame();
            return demo.device->config().formatsLoaded.load() && findTab("Summary");
        },
        10000));
    frame();
    for (const auto& panel : m.summary->panels())
        EXPECT_FALSE(panel->hidden) << panel->title;

    // The GNSS section: receiver-suffixed tabs, and the sky of receiver 1.
    const Widget::GnssSkyPlotState& sky = *m.gnss->skyPlots()[1];
    auto dotsIn = [&] {
        size_t n = 0;
        for (const auto& [index, buffer] : sky.buffers)
            n += buffer && buffer->count() > 0;
        return n;
    };
    norv::data_gnss::RtkCorrectionsStatus rtk;
    double rtkTime = 0;
    ASSERT_TRUE(devtest::waitFor(
        [&] {
            selectTab("GNSS");
            frame();
            return dotsIn() == 7 && sky.lastFrame().size.x > 0 &&
                   demo.device->dataBuffer()->getStoredData(rtk, rtkTime, 0x93);
        },
        10000))
        << dotsIn() << " satellites, chart width " << sky.lastFrame().size.x
        << (gl.savePng("/tmp/gnss_section_failed.png") ? ", frame in /tmp/gnss_section_failed.png" : "");
    EXPECT_TRUE(findTab("GNSS 1"));
    EXPECT_TRUE(findTab("GNSS 2"));
    EXPECT_FALSE(findTab("GNSS 3"));
    EXPECT_TRUE(findTab("Signal Strength (GNSS 1)"));
    EXPECT_TRUE(findTab("Height (GNSS 2)"));
    EXPECT_FALSE(findTab("Height (Ext GNSS 1)"));
    // The section's Pos/Vel table: its position to the receiver's 0.8 m,
    // degrees to six decimals (0.1 m), each with its unit.
    EXPECT_TRUE(devtest::waitFor(
        [&] {
            frame();
            return TestSupport::textShown("47.376900 deg") && TestSupport::textShown("8.541700 deg");
        },
        5000)) << [] {
            std::string shown;
            for (const auto& r : TestSupport::drawnText())
                if (r.text.find("LLH") != std::string::npos || r.text.find("47.") != std::string::npos)
                    shown += r.text + (r.cut ? " (cut)\n" : "\n");
            return shown;
        }();
    frame();
    const std::vector<uint8_t> px = gl.readPixels();
    if (std::getenv("TL_MONITOR_SHOTS"))
        gl.savePng(std::string(std::getenv("TL_MONITOR_SHOTS")) + "/gnss_section.png");

    // The emulator's fixed sky: G5 at (60, 45) red, R7 at (45, 90) green,
    // E11 at (20, 300) blue, S133 at (35, 160) black.
    const auto& f = sky.lastFrame();
    auto pixelAt = [&](double elevation, double azimuth) {
        const double r = 90 - elevation, az = azimuth * M_PI / 180;
        const double x = f.pos.x + (r * std::sin(az) + f.half_range) / (2 * f.half_range) * f.size.x;
        const double y = f.pos.y + (100 - r * std::cos(az)) / 200 * f.size.y;
        return gl.pixel(px, int(x), int(y) - 1);
    };
    EXPECT_TRUE(near(pixelAt(60, 45), Rgba{232, 70, 70, 255}));
    EXPECT_TRUE(near(pixelAt(45, 90), Rgba{46, 139, 87, 255}));
    EXPECT_TRUE(near(pixelAt(20, 300), Rgba{46, 141, 209, 255}));
    EXPECT_TRUE(near(pixelAt(35, 160), Rgba{0, 0, 0, 255}));
}

TEST(GnssUserPath, RealtimeMapViewFollowsTheTabsAndEmptiesOnDeviceChange)
{
    if (!TestSupport::WebWindow::available())
        GTEST_SKIP() << "no display";
    DemoDevice demo;
    ASSERT_TRUE(demo.start(Link::Tcp)) << demo.error;
    Widget::setWebDataDirectory(std::string(TL_BINARY_DIR) + "/bin/data/web");
    Widget::setMapServiceKeyOverride(std::string()); // the page's words for a machine without a key
    TestSupport::WebWindow window(W, H);
    ASSERT_TRUE(window.ok());
    Plot::Context* plots = Plot::CreateContext();
    MonitorOnDemo m(demo);
    ASSERT_TRUE(m.map);
    Widget::WebEngineState& view = m.map->map().webEngine();
    auto body = [&] {
        demo.app.state->drainMainThreadQueue();
        m.monitor->draw();
    };
    auto shot = [&](const char* name) {
        std::vector<uint8_t> rgba;
        if (std::getenv("TL_MONITOR_SHOTS") && window.grab(rgba))
            window.savePng(rgba, std::string(std::getenv("TL_MONITOR_SHOTS")) + "/" + name + ".png");
    };

    ASSERT_TRUE(window.frameUntil(
        [&] {
            selectTab("Realtime Map");
            body();
        },
        [&] { return view.created() && view.loadFinished() && view.nativeVisible(); }, 20));
    EXPECT_EQ(view.address().rfind("file://", 0), 0u) << view.address();
    shot("map_shown");
    // Without a key the page says so, and reads as the check asks.
    ASSERT_TRUE(window.frameUntil(
        [&] {
            selectTab("Realtime Map");
            body();
        },
        [&] { return !m.map->map().errorText().empty(); }, 20));
    const auto faults = window.checkPage(view, [&] {
        selectTab("Realtime Map");
        body();
    }, "Realtime Map", 20);
    EXPECT_TRUE(faults.empty()) << TestSupport::describe(faults);

    // Another section tab hides the native view; coming back shows it again.
    ASSERT_TRUE(window.frameUntil(
        [&] {
            selectTab("GNSS");
            body();
        },
        [&] { return !view.nativeVisible(); }, 5));
    shot("map_hidden_by_section");
    ASSERT_TRUE(window.frameUntil(
        [&] {
            selectTab("Realtime Map");
            body();
        },
        [&] { return view.nativeVisible(); }, 5));
    // Leaving the Monitor tab hides it too.
    m.monitor->hide();
    ASSERT_TRUE(window.frameUntil([] {}, [&] { return !view.nativeVisible(); }, 5));
    shot("map_hidden_by_tab");

    // The altitude plot binds to the receivers and the filter of the device.
    EXPECT_TRUE(m.map->altitudePlot().hasBuffers());

    // A new current device empties the map, on the frame thread.
    ASSERT_TRUE(m.map->map().addPath("GNSS1", "GNSS 1", "red"));
    Application::DeviceManager& manager = demo.app.state->deviceManager();
    manager.setCurrentDevice(-1);
    manager.setCurrentDevice(demo.device);
    EXPECT_TRUE(m.map->map().has_data()) << "not emptied on the changing thread";
    demo.app.state->drainMainThreadQueue();
    EXPECT_FALSE(m.map->map().has_data());

    m.monitor.reset();
    Plot::DestroyContext(plots);
    Widget::setMapServiceKeyOverride(std::nullopt);
}

// The charts share their buffers: a disconnect leaves the old ones valid, and
// the reconnect of the current device binds the new store's.
TEST(GnssSection, KeepsItsBuffersOverADisconnectAndRebindsOnReconnect)
{
    DemoDevice demo;
    ASSERT_TRUE(demo.start(Link::Tcp)) << demo.error;
    View::Tab::GNSSState gnss;
    Application::DeviceManager& manager = demo.app.state->deviceManager();
    manager.setCurrentDevice(-1);
    manager.setCurrentDevice(demo.device);
    auto g05 = [&] { return gnss.skyPlots()[1]->buffers[5]; }; // GPS 5 of receiver 1
    ASSERT_TRUE(demo.pump([&] { return g05() && g05()->count() > 0; }, 10000));
    const auto first = g05();
    const auto firstRaw = gnss.signalPlots()[1]->buffers[5];
    ASSERT_NE(firstRaw, nullptr);

    manager.disconnect(demo.device, true, false);
    ASSERT_TRUE(demo.pump([&] { return !demo.device->isRunning(); }));
    EXPECT_EQ(demo.device->dataStores().getGnssDataStore(0x91), nullptr);
    EXPECT_EQ(first->count(), 1u) << "the dropped store's buffer stays readable";
    ASSERT_TRUE(demo.emulator.waitForEvent("client_closed").is_object());
    ASSERT_TRUE(manager.connect(demo.device, false, false));
    ASSERT_TRUE(demo.pump([&] { return g05() && g05() != first && g05()->count() > 0; }, 10000));
    EXPECT_NE(gnss.signalPlots()[1]->buffers[5], firstRaw);
    EXPECT_TRUE(gnss.heightPlots()[2]->hasBuffers());
}

} // namespace gnss_render_test
