// Every Monitor page, every tab of it, in the real window against the demo
// unit: with every stream off, a value that never came reads as not
// received, never as data; streamed and then idled, every value, the models
// and the satellite plots read stale.
#include "workspace_fixture.h"

#include "app/ui-style/colors.h"
#include "support/draw_check.h"
#include "views/monitor/monitor.h"
#include "views/monitor/monitor_fixture.h"

#include <imgui_internal.h>

#include <algorithm>
#include <chrono>
#include <regex>
#include <set>

namespace {

using MonitorPanels = wstest::Workspace;

// The tab names of the Monitor's bars drawn in the last frame.
std::vector<std::string> drawnTabs()
{
    std::vector<std::string> names;
    ImGuiContext& g = *ImGui::GetCurrentContext();
    for (int i = 0; i < g.TabBars.GetMapSize(); ++i)
        if (ImGuiTabBar* bar = g.TabBars.TryGetMapData(i); bar && bar->CurrFrameVisible >= g.FrameCount - 1)
        {
            std::vector<std::string> tabs;
            for (ImGuiTabItem& t : bar->Tabs)
                if (t.NameOffset >= 0)
                    tabs.push_back(bar->GetTabName(&t));
            // The workspace's own bar is not the Monitor's.
            if (std::find(tabs.begin(), tabs.end(), "Monitor") == tabs.end())
                names.insert(names.end(), tabs.begin(), tabs.end());
        }
    return names;
}

// A value as a read-out shows one: digits with two decimals or more.
bool looksLikeAValue(const std::string& text)
{
    static const std::regex value(R"(-?[0-9]+\.[0-9]{2,})");
    return std::regex_search(text, value);
}

// Opens every Monitor section and every tab drawn in it, and calls `look`
// with the page's name once each is drawn.
void everyPage(wstest::Workspace& w, View::Monitor& monitor, const std::function<void(const std::string&)>& look)
{
    // A tab seen once is not looked at again (the detail pane keeps a tab per open section).
    std::set<std::string> seen;
    for (const auto& section : monitor.sections().sections())
    {
        monitor.sections().open(section.get());
        w.waitFor([] { return false; }, 100);
        std::vector<std::string> pending = drawnTabs();
        for (size_t i = 0; i < pending.size(); ++i)
        {
            if (!seen.insert(pending[i]).second)
                continue;
            w.clickTab(pending[i].c_str());
            w.waitFor([] { return false; }, 100);
            for (const std::string& t : drawnTabs())
                pending.push_back(t);
            look(std::string(section->name) + " / " + pending[i]);
        }
    }
}

// The texts of the Monitor's pane, plots' axes left out.
std::vector<TestSupport::TextRun> paneText()
{
    std::vector<TestSupport::TextRun> out;
    for (const TestSupport::TextRun& r : TestSupport::drawnText(nullptr, false))
        if (!r.icon && r.window.find("Monitor_right") != std::string::npos && r.window.find("Plottable") == std::string::npos)
            out.push_back(r);
    return out;
}

TEST_F(MonitorPanels, NothingReceivedReadsAsNotReceivedOnEveryPanel)
{
    tltest::Emulator emulator;
    ASSERT_TRUE(emulator.start(tltest::Emulator::Link::Tcp, monitortest::demoArgs(dir.file("tx.bin"))))
        << emulator.error();
    // The demo's unit with every stream control off: nothing ever comes.
    for (const char* set : {"80", "82", "91", "92", "93", "A0", "E0"})
        ASSERT_TRUE(emulator.controlOk({{"cmd", "set_setting"}, {"set", 0x0C}, {"field", 0x11},
                                        {"hex", std::string(set) + "00"}}))
            << emulator.error();
    openTcp("127.0.0.1", emulator.tcpPort());
    ASSERT_TRUE(waitFor([&] { return device(0) && device(0)->isActive() && state->deviceManager().connectedCount() == 1; }))
        << noticeTitles();
    ASSERT_TRUE(openTopTab("Monitor"));
    auto* monitor = tab<View::Monitor>("Monitor");
    ASSERT_NE(monitor, nullptr);
    Widget::toasts().clear();
    int notReceived = 0, pages = 0;
    everyPage(*this, *monitor, [&](const std::string& page) {
        ++pages;
        for (const TestSupport::TextRun& r : paneText())
        {
            EXPECT_FALSE(looksLikeAValue(r.text)) << page << ": \"" << r.text << "\" shown though nothing came";
            notReceived += r.text == "Not received" || r.text == "received";
        }
        Widget::toasts().clear();
        EXPECT_EQ(drawFaults(), "") << page;
    });
    EXPECT_GE(pages, 10);
    EXPECT_GE(notReceived, 20);
}

TEST_F(MonitorPanels, IdledEveryValueModelAndSatellitePlotReadsStale)
{
    tltest::Emulator emulator;
    ASSERT_TRUE(emulator.start(tltest::Emulator::Link::Tcp, monitortest::demoArgs(dir.file("tx.bin"))))
        << emulator.error();
    openTcp("127.0.0.1", emulator.tcpPort());
    ASSERT_TRUE(waitFor([&] { return device(0) && device(0)->isActive() && state->deviceManager().connectedCount() == 1; }))
        << noticeTitles();
    ASSERT_TRUE(openTopTab("Monitor"));
    auto* monitor = tab<View::Monitor>("Monitor");
    ASSERT_NE(monitor, nullptr);
    // Live first: values drawn in the text colour somewhere.
    int live = 0;
    everyPage(*this, *monitor, [&](const std::string&) {
        for (const TestSupport::TextRun& r : paneText())
            live += looksLikeAValue(r.text) && TestSupport::deltaE(r.color, DARK_GREY) > 5;
    });
    ASSERT_GT(live, 10);

    ASSERT_TRUE(click("Idle"));
    ASSERT_TRUE(waitFor([&] { return noticeSeen("Idle", "Ok"); }, 5000)) << noticeTitles();
    const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(3000);
    waitFor([&] { return std::chrono::steady_clock::now() > until; }, 5000);
    int values = 0;
    std::set<std::string> marks;
    // At both window sizes: a stale mark takes room, and what follows it
    // (a unit, the next value) stays inside the panel.
    for (const auto& [width, height] : wstest::WINDOW_SIZES)
    {
    resize(width, height);
    everyPage(*this, *monitor, [&](const std::string& page) {
        for (const TestSupport::TextRun& r : paneText())
        {
            if (looksLikeAValue(r.text))
            {
                ++values;
                EXPECT_LT(TestSupport::deltaE(r.color, DARK_GREY), 5) << page << ": \"" << r.text << "\" drawn as live";
            }
        }
        // Over models and in plots too.
        for (const TestSupport::TextRun& r : TestSupport::drawnText(nullptr, false))
            if (r.window.find("Monitor_right") != std::string::npos && r.text.rfind("Data is stale", 0) == 0)
                marks.insert(r.text);
        Widget::toasts().clear();
        EXPECT_EQ(drawFaults(), "") << width << "x" << height << " " << page;
    });
    }
    EXPECT_GT(values, 10);
    // The Sensors model, the signal strengths and the sky plot say so.
    const std::string all = [&] {
        std::string s;
        for (const std::string& m : marks)
            s += m + "\n";
        return s;
    }();
    // (the model's mark wraps after its first words)
    for (const char* mark : {"Data is stale: the model holds", "Data is stale: no signal in the last 2 s"})
        EXPECT_EQ(marks.count(mark), 1u) << mark << " not among:\n" << all;
}

} // namespace
