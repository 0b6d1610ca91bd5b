// The main road as a user sees it, in the real application under Xvfb with
// the demo emulator: what the Manage, Status and Monitor pages draw is read
// back from the rendered frames (text inside its clip and window, readable
// against what is under it) and the device row follows the link.
#include "views/workspace_fixture.h"

#include "support/draw_check.h"
#include "views/configure/configuration.h"
#include "views/monitor/monitor.h"
#include "widgets/toolkit/preferences_window.h"
#include "views/monitor/monitor_fixture.h"

#include <signal.h>

#include <algorithm>

namespace {

using TestSupport::DrawFault;

class MainRoad : public wstest::Workspace
{
protected:
    void connectDemo(tltest::Emulator::Link link = tltest::Emulator::Link::Tcp)
    {
        ASSERT_TRUE(emulator.start(link, monitortest::demoArgs(dir.file("tx.bin")))) << emulator.error();
        if (link == tltest::Emulator::Link::Tcp)
            openTcp("127.0.0.1", emulator.tcpPort());
        else
            openSerial(emulator.ptyPath());
        ASSERT_TRUE(waitFor([&] { return device(0) && state->deviceManager().connectedCount() == 1
                                         && state->deviceManager().getCurrentDevice() == device(0); },
                            15000))
            << noticeTitles();
    }

    // The faults of the last frame, described one a line.
    std::string faultsOf() { return drawFaults(); }

    // The first run whose text contains `part`, drawn in the last frame.
    static bool runOf(const std::string& part, TestSupport::TextRun* out)
    {
        for (const TestSupport::TextRun& r : TestSupport::drawnText())
            if (r.text.find(part) != std::string::npos)
            {
                *out = r;
                return true;
            }
        return false;
    }

    void shot(const char* name)
    {
        if (const char* folder = std::getenv("TL_MAIN_ROAD_SHOTS"))
            backend->saveScreenshot(std::string(folder) + "/" + name);
    }

    tltest::Emulator emulator;
};

TEST_F(MainRoad, ManageRowAndStatusReadWell)
{
    connectDemo();
    frames(5);
    // The selected row: its name is readable on the selection colour.
    const std::string name = device(0)->displayName();
    EXPECT_TRUE(TestSupport::textShown(name)) << name;
    EXPECT_EQ(faultsOf(), "");

    // The toggle's tooltip is words, not icon glyphs.
    ImVec2 at;
    ASSERT_TRUE(View::findItem("device 0 toggle on", &at));
    mouse = at;
    EXPECT_TRUE(waitFor([&] { return TestSupport::textShown("Disconnect"); }, 3000)) << "no tooltip";
    mouse = ImVec2(-FLT_MAX, -FLT_MAX);

    // No empty picture box: the Status tab's title (the name again, right
    // of the list) starts at the top of the tab, not under 250 px of nothing.
    float titleTop = 0;
    ASSERT_TRUE(waitFor([&] {
        for (const TestSupport::TextRun& r : TestSupport::drawnText())
            if (r.text == name && r.bounds.min.x > 400)
                titleTop = r.bounds.min.y;
        return titleTop > 0;
    }));
    EXPECT_LT(titleTop, 200.0f);
    frames(2);
    shot("status.png");
    EXPECT_EQ(faultsOf(), "");

    // The pop-ups and the Cal Report tab, in the default window and a larger one.
    std::string faults;
    for (const auto& [width, height] : wstest::WINDOW_SIZES)
    {
        resize(width, height);
        const std::string size = " at " + std::to_string(width) + "x" + std::to_string(height);
        const auto read = [&](const std::string& where) {
            const std::string found = faultsOf();
            if (!found.empty())
                faults += where + size + ":\n" + found;
        };
        ASSERT_TRUE(clickTab("Status"));
        frames(2);
        read("Status");
        // The reboot question is shown whole, wrapped to the pop-up.
        ASSERT_TRUE(click("Status Reboot"));
        ASSERT_TRUE(waitFor([&] { return TestSupport::textShown("Rebooting the device"); }, 3000));
        frames(2);
        shot(("reboot" + size + ".png").c_str());
        EXPECT_TRUE(TestSupport::textShown("startup state.")) << "the sentence is cut" << size;
        read("Reboot");
        TestSupport::TextRun cancel;
        ASSERT_TRUE(runOf("Cancel", &cancel));
        clickAt(ImVec2((cancel.bounds.min.x + cancel.bounds.max.x) / 2, (cancel.bounds.min.y + cancel.bounds.max.y) / 2));
        frames(3);

        // Scan with no ports to offer: its text and empty table fit.
        ASSERT_TRUE(click("Scan"));
        ASSERT_TRUE(waitFor([&] { return TestSupport::textShown("Please select the ports"); }, 3000));
        frames(2);
        shot(("scan" + size + ".png").c_str());
        EXPECT_TRUE(TestSupport::textShown("NORV"));
        read("Scan");
        TestSupport::TextRun cancelScan;
        ASSERT_TRUE(runOf("Cancel", &cancelScan));
        clickAt(ImVec2((cancelScan.bounds.min.x + cancelScan.bounds.max.x) / 2,
                       (cancelScan.bounds.min.y + cancelScan.bounds.max.y) / 2));
        frames(3);

        // No report address is set: the Cal Report tab says so instead of
        // showing a blank white page.
        ASSERT_TRUE(clickTab("Cal Report"));
        EXPECT_TRUE(waitFor([&] { return TestSupport::textShown("No calibration report address"); }, 3000));
        shot(("cal_report" + size + ".png").c_str());
        read("Cal Report");
    }
    EXPECT_EQ(faults, "");
}

// The Monitor's left list navigates: a click on an entry brings its page
// forward on the right; each page's text fits and reads.
TEST_F(MainRoad, MonitorListNavigatesAndPagesReadWell)
{
    connectDemo();
    ASSERT_TRUE(openTopTab("Monitor"));
    auto* monitor = tab<View::Monitor>("Monitor");
    ASSERT_NE(monitor, nullptr);
    std::string faults;
    for (const char* entry : {"Sensors", "GNSS", "Filter", "Summary"})
    {
        // The entry as drawn in the left pane.
        TestSupport::TextRun run;
        ASSERT_TRUE(waitFor([&] {
            for (const TestSupport::TextRun& r : TestSupport::drawnText())
                if (r.text == entry && r.window.find("Monitor_left") != std::string::npos)
                {
                    run = r;
                    return true;
                }
            return false;
        })) << entry;
        clickAt(ImVec2((run.bounds.min.x + run.bounds.max.x) / 2, (run.bounds.min.y + run.bounds.max.y) / 2));
        mouse = ImVec2(-FLT_MAX, -FLT_MAX);
        ASSERT_TRUE(waitFor([&] {
            const Widget::SplitViewContent* shown = monitor->sections().detailTabSection();
            return shown && std::string(shown->name) == entry;
        }, 3000)) << entry << " not shown";
        // A second of live data, then what the page shows.
        waitFor([] { return false; }, 1000);
        shot((std::string("monitor_") + entry + ".png").c_str());
        const std::string found = faultsOf();
        if (!found.empty())
            faults += std::string(entry) + ":\n" + found;
    }
    // Every section, opened as the list opens them, in the default window and a larger one.
    for (const auto& [width, height] : wstest::WINDOW_SIZES)
    {
        resize(width, height);
        const std::string size = std::to_string(width) + "x" + std::to_string(height);
        for (const auto& section : monitor->sections().sections())
        {
            const std::string name = section->name;
            if (!section->isSupported(*device(0)))
                continue;
            monitor->sections().open(section.get());
            waitFor([] { return false; }, 500);
            std::string file = "monitor_" + name + "_" + size + ".png";
            std::replace(file.begin(), file.end(), '/', '_');
            shot(file.c_str());
            const std::string found = faultsOf();
            if (!found.empty())
                faults += name + " at " + size + ":\n" + found;
        }
    }
    EXPECT_EQ(faults, "");
}

// A device that falls silent (its emulator stopped) stays connected, as
// nothing says otherwise, but its row stops showing it streaming and shows
// it again when data comes back; a link that closes ends as disconnected.
TEST_F(MainRoad, SilentAndLostLinksShowOnTheDeviceRow)
{
    connectDemo();
    ImVec2 at;
    auto streamingShown = [&] { return View::findItem("device 0 streaming", &at); };
    ASSERT_TRUE(waitFor(streamingShown, 5000));

    ASSERT_EQ(kill(emulator.pid(), SIGSTOP), 0);
    EXPECT_TRUE(waitFor([&] {
        View::enableItemLocator(true); // forget what earlier frames drew
        frames(1);
        return !streamingShown();
    }, 3000)) << "still shown as streaming";
    EXPECT_TRUE(device(0)->isRunning());
    EXPECT_TRUE(View::findItem("device 0 toggle on", &at));

    ASSERT_EQ(kill(emulator.pid(), SIGCONT), 0);
    EXPECT_TRUE(waitFor(streamingShown, 5000)) << "streaming not shown again";

    ASSERT_TRUE(emulator.controlOk({{"cmd", "hangup"}})) << emulator.error();
    EXPECT_TRUE(waitFor([&] {
        View::enableItemLocator(true);
        frames(1);
        return View::findItem("device 0 toggle off", &at);
    }, 5000)) << noticeTitles();
    EXPECT_FALSE(device(0)->isRunning());
}

// Every page of the Configure tab, with the unit's settings read, and the
// Preferences window: their text fits and reads.
TEST_F(MainRoad, ConfigurePagesAndPreferencesReadWell)
{
    connectDemo();
    ASSERT_TRUE(openTopTab("Configure"));
    auto* configure = tab<View::Configuration>("Configure");
    ASSERT_NE(configure, nullptr);
    ASSERT_TRUE(waitFor([&] { return device(0)->config().configLoaded.load(); }, 15000)) << noticeTitles();
    Widget::toasts().clear();
    std::string faults;
    for (const auto& [width, height] : wstest::WINDOW_SIZES)
    {
        resize(width, height);
        const std::string size = std::to_string(width) + "x" + std::to_string(height);
        for (const auto& section : configure->sections().sections())
        {
            if (!section->isSupported(*device(0)))
                continue;
            configure->sections().open(section.get());
            waitFor([] { return false; }, 300);
            shot((std::string("configure_") + section->name + "_" + size + ".png").c_str());
            const std::string found = faultsOf();
            if (!found.empty())
                faults += std::string(section->name) + " at " + size + ":\n" + found;
        }
    }
    for (const auto& [width, height] : wstest::WINDOW_SIZES)
    {
        resize(width, height);
        const std::string size = std::to_string(width) + "x" + std::to_string(height);
        Widget::preferencesState().openWindow();
        frames(5);
        shot(("preferences_" + size + ".png").c_str());
        EXPECT_TRUE(TestSupport::textShown("Preferences")) << size;
        const std::string found = faultsOf();
        if (!found.empty())
            faults += "Preferences at " + size + ":\n" + found;
    }
    EXPECT_EQ(faults, "");
}

} // namespace
