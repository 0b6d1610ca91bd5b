// The main road as a user sees it, in the real application under Xvfb with
// the demo emulator: what the Manage, Status and Monitor pages draw is read
// back from the rendered frames (text inside its clip and window, readable
// against what is under it) and the device row follows the link.
#include "support/packet_bytes.h"
#include "views/workspace_fixture.h"

#include "app/ui-style/colors.h"
#include "support/draw_check.h"
#include "views/configure/configuration.h"
#include "views/monitor/monitor.h"
#include "widgets/toolkit/preferences_window.h"
#include "views/monitor/monitor_fixture.h"

#include <signal.h>

#include <algorithm>
#include <iterator>
#include <regex>
#include <set>
#include <cstdio>
#include <cstring>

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

    // Text of the last frame in a window whose name holds `panel`, cut at its
    // left or right, also where the panel scrolls sideways: a panel's names,
    // values and glyphs are read without scrolling.
    static std::string sidewaysCuts(const std::string& panel)
    {
        std::string found;
        for (const TestSupport::TextRun& r : TestSupport::drawnText(nullptr, false))
            if (r.window.find(panel) != std::string::npos && r.cut && r.bounds.min.y >= r.clip.min.y - 1 &&
                r.bounds.max.y <= r.clip.max.y + 1)
                found += "needs a sideways scroll: \"" + r.text + "\" in " + r.window + "\n";
        return found;
    }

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
            // The GNSS pages' fix tables, the RTK, built-in tests', filter status,
            // sensor data and estimation filter panels read without scrolling sideways.
            std::string found = faultsOf();
            for (const char* panel : {"/GNSS_", "/Summary_", "/RTK", "/##Continuous BIT", "/Filter Status",
                                      "/Sensor Data_", "/Estimation Filter_"})
                found += sidewaysCuts(panel);
            if (!found.empty())
                faults += name + " at " + size + ":\n" + found;
        }
    }
    EXPECT_EQ(faults, "");
}

// After Idle every value of the Monitor's panels turns stale (grey with a
// question mark): each panel that scrolls is read in steps from top to
// bottom, with the mouse on a row (hovered rows, headers and tooltips as a
// user meets them), on every page, in both window sizes.
TEST_F(MainRoad, StaleMonitorPanelsReadWellScrolledAndHovered)
{
    connectDemo();
    ASSERT_TRUE(openTopTab("Monitor"));
    auto* monitor = tab<View::Monitor>("Monitor");
    ASSERT_NE(monitor, nullptr);
    ImVec2 at;
    ASSERT_TRUE(waitFor([&] { return View::findItem("Idle", &at) && device(0)->isRunning(); }, 10000));
    waitFor([] { return false; }, 1000); // values stored
    ASSERT_TRUE(click("Idle"));
    ASSERT_TRUE(waitFor([&] { return noticeSeen("Idle", "Ok"); }, 5000)) << noticeTitles();
    waitFor([] { return false; }, 2500); // older than the panels' two seconds
    std::string faults;
    int views = 0, staleRuns = 0;
    for (const auto& [width, height] : wstest::WINDOW_SIZES)
    {
        resize(width, height);
        const std::string size = std::to_string(width) + "x" + std::to_string(height);
        for (const auto& section : monitor->sections().sections())
        {
            if (!section->isSupported(*device(0)))
                continue;
            monitor->sections().open(section.get());
            mouse = ImVec2(-FLT_MAX, -FLT_MAX);
            waitFor([] { return false; }, 500);
            // The page and its panels, plots aside (they do not scroll).
            std::vector<std::string> panes;
            for (ImGuiWindow* w : ImGui::GetCurrentContext()->Windows)
            {
                const std::string n = w->Name;
                if (w->Active && n.find("/Monitor_right_") != std::string::npos && n.find("Plottable") == std::string::npos)
                    panes.push_back(n);
            }
            for (const std::string& name : panes)
            {
                ImGuiWindow* pane = headerPane(name.c_str());
                if (!pane)
                    continue;
                ImGui::SetScrollY(pane, 0);
                frames(2);
                for (int step = 0; step < 100; ++step)
                {
                    // The mouse on the row in the middle of the view.
                    pane = headerPane(name.c_str());
                    if (!pane)
                        break;
                    const ImRect inner = pane->InnerRect;
                    const float middle = (inner.Min.y + inner.Max.y) / 2;
                    mouse = ImVec2(inner.Min.x + std::min(60.0f, inner.GetWidth() / 2), middle);
                    for (const TestSupport::TextRun& r : TestSupport::drawnText(nullptr, false))
                        if (r.window == name && !r.icon && r.bounds.min.y <= middle + 10 && r.bounds.max.y >= middle - 10)
                            mouse = ImVec2((r.bounds.min.x + r.bounds.max.x) / 2, (r.bounds.min.y + r.bounds.max.y) / 2);
                    frames(3);
                    ++views;
                    for (const TestSupport::TextRun& r : TestSupport::drawnText(nullptr, false))
                        staleRuns += r.window == name && TestSupport::deltaE(r.color, DARK_GREY) < 5;
                    const std::string found = faultsOf();
                    if (!found.empty())
                        faults += name + " at " + size + ", scrolled to " + std::to_string(int(pane->Scroll.y)) +
                                  ":\n" + found;
                    if (pane->Scroll.y >= pane->ScrollMax.y)
                        break;
                    ImGui::SetScrollY(pane, pane->Scroll.y + inner.GetHeight() / 2);
                    frames(2);
                }
            }
        }
    }
    mouse = ImVec2(-FLT_MAX, -FLT_MAX);
    EXPECT_GT(staleRuns, 20) << "too few stale values seen";
    EXPECT_GT(views, 20);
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

// The modem's corrections status (0x93/0x31) as the unit sends it: time,
// week, epoch status, modem status, four latencies, reserved words, flags.
std::string rtkStatusHex(uint32_t dongle, uint16_t epoch, uint16_t valid, const float (&latency)[4])
{
    std::vector<uint8_t> bytes;
    const auto put = [&](uint64_t v, int n) {
        for (int i = n - 1; i >= 0; --i)
            bytes.push_back(uint8_t(v >> (8 * i)));
    };
    const double tow = 345600.0;
    uint64_t towBits = 0;
    std::memcpy(&towBits, &tow, sizeof towBits);
    put(towBits, 8);
    put(2300, 2);
    put(epoch, 2);
    put(dongle, 4);
    for (float l : latency)
    {
        uint32_t bits = 0;
        std::memcpy(&bits, &l, sizeof bits);
        put(bits, 4);
    }
    put(0, 8); // 16 reserved bytes: a shift of 64 bits or more is undefined
    put(0, 8);
    put(valid, 2);
    return tltest::toHex(bytes);
}

// The RTK panel of the GNSS and Summary pages with the modem in each state a
// user meets, from off to streaming with every alarm raised, and in a state
// and link type past those it knows; on the GNSS page also the tooltip of
// each of its glyphs (corrections' latency, LED, status lines).
TEST_F(MainRoad, RtkModemStatesReadWell)
{
    connectDemo();
    ASSERT_TRUE(openTopTab("Monitor"));
    auto* monitor = tab<View::Monitor>("Monitor");
    ASSERT_NE(monitor, nullptr);
    // The demo's own modem is stopped: the test plays the modem.
    ASSERT_TRUE(emulator.controlOk({{"cmd", "set_setting"}, {"set", 0x0C}, {"field", 0x11}, {"hex", "9300"}}))
        << emulator.error();
    struct Modem
    {
        const char* state; // as the panel names it
        uint32_t dongle;   // state, link type, RSSI, quality, tower change, alarms
        uint16_t epoch;    // which constellations' corrections came
        uint16_t valid;    // which latencies hold
    };
    const Modem modems[] = {
        {"Modem Off", 0, 0, 0},
        {"No Network", 1u | 113u << 8, 0, 0},
        {"Configuring Context", 3u | 3u << 4 | 90u << 8 | 5u << 16, 0, 0},
        {"Connected, Idle", 7u | 4u << 4 | 75u << 8 | 10u << 16 | 2u << 20, 0x0004, 0x0010},
        {"Connected, Streaming", 8u | 5u << 4 | 51u << 8 | 15u << 16 | 15u << 20 | 0x1Fu << 24, 0x003C, 0x00F0},
        {"12", 12u | 9u << 4 | 255u << 8 | 0x10u << 24, 0x003C, 0x00F0},
    };
    const float latencies[4] = {0.5f, 1.25f, 12.75f, 100.0f};
    Widget::toasts().clear();
    std::string faults;
    for (const auto& [width, height] : wstest::WINDOW_SIZES)
    {
        resize(width, height);
        const std::string size = " at " + std::to_string(width) + "x" + std::to_string(height);
        for (const Modem& modem : modems)
        {
            ASSERT_TRUE(emulator.controlOk({{"cmd", "stream"},
                                            {"id", "rtk"},
                                            {"set", 0x93},
                                            {"fields", nlohmann::json::array({nlohmann::json::array(
                                                          {0x31, rtkStatusHex(modem.dongle, modem.epoch, modem.valid,
                                                                              latencies)})})},
                                            {"rate_hz", 5}}))
                << emulator.error();
            for (const char* page : {"Summary", "GNSS"})
            {
                // The page laid out, as the section test reads it: fitted
                // tables take their first frames to measure their columns.
                monitor->sections().open(monitor->sections().findSection(page));
                waitFor([] { return false; }, 500);
                const std::string where = std::string(page) + ", modem " + modem.state + size;
                // Read once the panel shows this state whole, its wrapped lines
                // joined, inside what the panel shows without scrolling sideways.
                mouse = ImVec2(-FLT_MAX, -FLT_MAX);
                const auto stateShown = [&] {
                    std::string lines = " ";
                    for (const TestSupport::TextRun& r : TestSupport::drawnText(nullptr, false))
                        if (r.window.find("/RTK") != std::string::npos && !r.icon && !r.cut && !r.outsideWindow)
                            lines += r.text + " ";
                    return lines.find(" " + std::string(modem.state) + " ") != std::string::npos;
                };
                if (!waitFor(stateShown, 5000))
                {
                    shot(("rtk_" + std::string(page) + "_" + std::to_string(width) + ".png").c_str());
                    faults += where + ": the state is not shown whole\n";
                    continue;
                }
                frames(2);
                std::string found = faultsOf() + sidewaysCuts("/RTK");
                if (std::string(page) == "GNSS")
                {
                    std::vector<TestSupport::DrawRect> glyphs;
                    for (const TestSupport::TextRun& r : TestSupport::drawnText())
                        if (r.icon && r.window.find("/RTK") != std::string::npos)
                            glyphs.push_back(r.bounds);
                    // Four constellations, the LED, the status.
                    if (glyphs.size() < 6u)
                        found += "only " + std::to_string(glyphs.size()) + " glyphs in the panel\n";
                    for (const TestSupport::DrawRect& g : glyphs)
                    {
                        mouse = ImVec2((g.min.x + g.max.x) / 2, (g.min.y + g.max.y) / 2);
                        frames(3);
                        found += faultsOf();
                    }
                    mouse = ImVec2(-FLT_MAX, -FLT_MAX);
                }
                if (!found.empty())
                {
                    shot(("rtk_" + std::string(page) + "_" + std::to_string(width) + ".png").c_str());
                    faults += where + ":\n" + found;
                }
            }
        }
    }
    EXPECT_EQ(faults, "");
}

// The headings a page's editors draw: those the device supports, a group's
// members, of a priority group the one it draws.
void editorTitles(Widget::ConfigWidget& widget, Device::NorvDevice& device, std::set<std::string>* out)
{
    if (!widget.isSupported(device))
        return;
    if (auto* priority = dynamic_cast<Widget::PriorityConfigWidget*>(&widget))
    {
        if (Widget::ConfigWidget* drawn = priority->selected(device))
            editorTitles(*drawn, device, out);
        return;
    }
    if (auto* group = dynamic_cast<Widget::MultiConfigWidget*>(&widget))
    {
        for (const auto& member : group->widgets)
            editorTitles(*member, device, out);
        return;
    }
    if (*widget.title())
        out->insert(widget.title());
}

// Every page of the Configure tab, with the unit's settings read, and the
// Preferences window: their text fits and reads. Each page is opened alone
// and its list scrolled from its header to its end, every view checked with
// the tooltips of its glyphs shown; a page whose header or editors never
// came on screen fails, and so does the count of pages reached.
TEST_F(MainRoad, ConfigurePagesAndPreferencesReadWell)
{
    connectDemo();
    ASSERT_TRUE(openTopTab("Configure"));
    auto* configure = tab<View::Configuration>("Configure");
    ASSERT_NE(configure, nullptr);
    ASSERT_TRUE(waitFor([&] { return device(0)->config().configLoaded.load(); }, 15000)) << noticeTitles();
    Widget::toasts().clear();
    // Before a page is opened its preview pane says what fills it.
    configure->sections().closeAll();
    frames(3);
    EXPECT_TRUE(TestSupport::textShown("Open a page in the list on the left")) << "a blank preview pane";
    std::string faults;
    size_t pages = 0;
    for (const auto& [width, height] : wstest::WINDOW_SIZES)
    {
        resize(width, height);
        const std::string size = std::to_string(width) + "x" + std::to_string(height);
        for (const auto& section : configure->sections().sections())
        {
            if (!section->isSupported(*device(0)))
                continue;
            const std::string name = section->name;
            configure->sections().closeAll();
            configure->sections().open(section.get());
            waitFor([] { return false; }, 300);
            std::set<std::string> headings;
            for (const auto& widget : section->widgets)
                editorTitles(*widget, *device(0), &headings);
            const std::set<std::string> titles = headings;
            ImGuiWindow* list = headerPane("Config Section Headers");
            ASSERT_NE(list, nullptr) << name;
            ImGui::SetScrollY(list, 0);
            frames(3);
            int views = 0;
            bool header = false;
            for (int view = 0;; ++view)
            {
                list = headerPane("Config Section Headers");
                ASSERT_NE(list, nullptr) << name;
                const ImRect inner = list->InnerRect;
                std::vector<TestSupport::DrawRect> glyphs;
                for (const TestSupport::TextRun& r : TestSupport::drawnText(nullptr, false))
                {
                    if (r.window.find("Config Section Headers") == std::string::npos || r.bounds.max.y < inner.Min.y ||
                        r.bounds.min.y > inner.Max.y)
                        continue;
                    if (r.text == name)
                        header = true;
                    if (!header)
                        continue;
                    for (auto h = headings.begin(); h != headings.end();)
                        h = !r.cut && r.text == *h ? headings.erase(h) : std::next(h);
                    if (r.icon && r.bounds.min.y >= inner.Min.y && r.bounds.max.y <= inner.Max.y)
                        glyphs.push_back(r.bounds);
                }
                if (header)
                {
                    ++views;
                    const std::string where = name + " at " + size + ", view " + std::to_string(views);
                    shot(("configure_" + name + "_" + size + "_" + std::to_string(views) + ".png").c_str());
                    std::string found = faultsOf();
                    // Each glyph's tooltip (a warning's reason, a heading's manual link).
                    for (const TestSupport::DrawRect& g : glyphs)
                    {
                        mouse = ImVec2((g.min.x + g.max.x) / 2, (g.min.y + g.max.y) / 2);
                        frames(3);
                        const std::string hovered = faultsOf();
                        if (!hovered.empty())
                            shot(("configure_" + name + "_" + size + "_" + std::to_string(views) + "_hover_" +
                                  std::to_string(int(g.min.y)) + ".png").c_str());
                        found += hovered;
                    }
                    mouse = ImVec2(-FLT_MAX, -FLT_MAX);
                    if (!found.empty())
                        faults += where + ":\n" + found;
                }
                const float max = list->ScrollMax.y;
                if (list->Scroll.y >= max - 0.5f)
                    break;
                ImGui::SetScrollY(list, std::min(max, list->Scroll.y + std::max(40.0f, inner.GetHeight() - 40.0f)));
                frames(3);
            }
            if (views == 0)
                faults += name + " at " + size + ": its header is never on screen\n";
            // A heading is words, not an identifier run together ("SignalConfiguration").
            for (const std::string& t : titles)
                if (headings.count(t) == 0 && std::regex_search(t, std::regex("[a-z][A-Z]")))
                    faults += name + " at " + size + ": the heading \"" + t + "\" reads as one word\n";
            // An editor draws nothing while the unit gave no value for it;
            // a page whose editors never came on screen was not reached.
            if (!titles.empty() && headings.size() == titles.size())
                faults += name + " at " + size + ": none of its editors is ever on screen whole\n";
            if (views > 0 && (titles.empty() || headings.size() < titles.size()))
                ++pages;
        }
    }
    // Every supported page at both sizes.
    size_t supported = 0;
    for (const auto& section : configure->sections().sections())
        supported += section->isSupported(*device(0)) ? 1 : 0;
    EXPECT_GE(supported, 8u);
    EXPECT_EQ(pages, supported * std::size(wstest::WINDOW_SIZES));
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
