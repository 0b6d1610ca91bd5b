// Every number a user reads on the Configure tab's Filter and Installation
// pages and on every Monitor page is followed by its unit, as the real
// application draws them under Xvfb against the demo emulator, and a range
// message names the unit of its field.
#include "configure_fixture.h"

#include "views/monitor/monitor.h"

#include "tests/support/draw_check.h"
#include "views/monitor/monitor_fixture.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
#include <cstring>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

// What a reader takes for a unit after a number.
const std::set<std::string> UNITS = {"m",   "m/s", "m/s\u00b2", "rad", "rad/s", "deg", "gauss", "Hz",
                                     "ms",  "s",   "1/s",       "g",   "g\u00b7s", "mbar"};

class UnitsShown : public wstest::ConfigurePage
{
protected:
    // Each line drawn in windows named with `pane`: its runs' texts from
    // left to right, "|" between runs.
    std::vector<std::string> lines(const std::string& pane)
    {
        std::vector<TestSupport::TextRun> runs;
        for (const TestSupport::TextRun& r : TestSupport::drawnText(nullptr, false))
            if (r.window.find(pane) != std::string::npos && !r.icon && !r.cut) // a cut run is read in full elsewhere
                runs.push_back(r);
        std::sort(runs.begin(), runs.end(), [](const auto& a, const auto& b) {
            return std::fabs(a.bounds.min.y - b.bounds.min.y) > 4 ? a.bounds.min.y < b.bounds.min.y
                                                                  : a.bounds.min.x < b.bounds.min.x;
        });
        std::vector<std::string> out;
        float y = -FLT_MAX;
        for (const auto& r : runs)
        {
            if (out.empty() || std::fabs(r.bounds.min.y - y) > 4)
                out.emplace_back(), y = r.bounds.min.y;
            out.back() += r.text + "|";
        }
        return out;
    }

    // The active window named with `pane` that holds the others so named.
    ImGuiWindow* window(const std::string& pane)
    {
        ImGuiWindow* found = nullptr;
        for (ImGuiWindow* w : ImGui::GetCurrentContext()->Windows)
            if (w->Active && std::string(w->Name).find(pane) != std::string::npos &&
                (!found || std::strlen(w->Name) < std::strlen(found->Name)))
                found = w;
        return found;
    }

    // Each line of the window `pane`, scrolled through top to bottom by
    // half its height; "" begins each view. What a view shows that cannot
    // be read is added to `faults`.
    std::vector<std::string> pageLines(const std::string& pane, std::string& faults)
    {
        std::vector<std::string> seen;
        frames(3);
        ImGuiWindow* list = window(pane);
        if (list)
            ImGui::SetScrollY(list, 0), frames(3);
        for (int step = 0; step < 200; ++step)
        {
            seen.emplace_back();
            faults += drawFaults();
            for (const std::string& line : lines(pane))
                seen.push_back(line);
            if (!list || list->Scroll.y >= list->ScrollMax.y)
                break;
            ImGui::SetScrollY(list, list->Scroll.y + (list->InnerRect.GetHeight() / 2));
            frames(2);
        }
        return seen;
    }
};

// Values whose numbers have no unit: dimensionless ones (matrices,
// quaternions) and counts.
const char* const UNITLESS[] = {"M[", "W", "Week #:"};
// What stands where the device's documentation gives no unit (gravity
// noise, the dip angle's limits): a value that says so has its unit.
const std::string UNIT_NOT_STATED = "(unit not stated)";

// The lines in which a number no unit follows. A line is its runs ("|"
// between them); runs of nothing but numbers and units are its values, read
// as one row ("Acceleration:|0.001  -0.002  1.000  g|", "Threshold|0.100|m/s|"),
// and a number ends a row only with a unit after it, or under a label
// that gives it ("Delta Theta (rad):"). A number in a label ("Frame 1") is
// no value; a whole number is a count ("SV Count", a row's "#"), which
// has none: a measure is shown with decimals.
std::string unitless(const std::vector<std::string>& lines, int* numbers)
{
    static const std::regex NUMBER(R"(-?[0-9]+(\.[0-9]+)?(e[-+]?[0-9]+)?)");
    auto words = [](const std::string& text) {
        std::istringstream in(text);
        std::vector<std::string> out;
        for (std::string w; in >> w;)
            out.push_back(w);
        return out;
    };
    static const std::regex UNIT_LABEL(R"(.*\((.+)\):\|)");
    std::string found;
    std::smatch unitAbove;
    for (size_t l = 0; l < lines.size(); ++l)
    {
        const std::string& line = lines[l];
        // The top line of a view may have lost its label to the edge: the
        // view before shows it whole.
        if (line.empty() || (l > 0 && lines[l - 1].empty()))
            continue;
        const bool labelled = l > 0 && std::regex_match(lines[l - 1], unitAbove, UNIT_LABEL) &&
                              UNITS.count(unitAbove[1].str());
        std::istringstream in(line);
        bool exempt = false, open = false;
        auto endRow = [&] {
            if (open && !exempt && !labelled)
                found += "\"" + line + "\"\n";
            open = false;
        };
        for (std::string run; std::getline(in, run, '|');)
        {
            if (open && run.find(UNIT_NOT_STATED) != std::string::npos)
            {
                open = false;
                continue;
            }
            const std::vector<std::string> w = words(run);
            for (const char* text : UNITLESS)
                exempt |= run.find(text) != std::string::npos && (std::string(text) != "W" || run == "W");
            const bool values = !w.empty() && std::all_of(w.begin(), w.end(), [](const std::string& x) {
                return std::regex_match(x, NUMBER) || UNITS.count(x);
            });
            if (!values)
            {
                endRow();
                continue;
            }
            for (const std::string& x : w)
            {
                const bool number = std::regex_match(x, NUMBER);
                *numbers += number;
                open = number && x.find('.') != std::string::npos;
            }
        }
        endRow();
    }
    return found;
}

TEST_F(UnitsShown, EveryNumberOnThePagesCarriesItsUnit)
{
    tltest::Emulator emulator;
    ASSERT_TRUE(emulator.start(tltest::Emulator::Link::Tcp, monitortest::demoArgs(dir.file("emulator-tx.bin"))))
        << emulator.error();
    // The magnetic sources MANUAL, so that their values are shown, the
    // inclination 4 rad, beyond its range; gravity noise 0.125, the dip
    // angle on with its high limit 0.375 and uncertainty 0.625 (values
    // whose unit the device's documentation does not give).
    for (const auto& [field, hex] : {std::pair{0x43, "033e800000"}, {0x4C, "0340800000"}, {0x4D, "033e800000"},
                                     {0x28, "3e0000003e0000003e000000"}, {0x46, "013f8000003ec000003f2000003f000000"}})
        ASSERT_TRUE(emulator.controlOk({{"cmd", "set_setting"}, {"set", 0x0D}, {"field", field}, {"hex", hex}}))
            << emulator.error();
    auto* configure = openPage(emulator, tltest::Emulator::Link::Tcp, "Filter");
    ASSERT_NE(configure, nullptr);

    const struct
    {
        const char* page;
        int least; // numbers the page shows at the least
    } pages[] = {{"Filter", 20}, {"Installation", 3}};
    for (const auto& p : pages)
    {
        SCOPED_TRACE(p.page);
        Widget::SplitViewContent* section = configure->sections().findSection(p.page);
        ASSERT_NE(section, nullptr);
        configure->sections().open(section);
        std::string faults;
        const std::vector<std::string> seen = pageLines("Config Section Headers", faults);
        int numbers = 0;
        EXPECT_EQ(unitless(seen, &numbers), "");
        EXPECT_GE(numbers, p.least);
        EXPECT_EQ(faults, "");
    }

    // The refused inclination's reason gives the range in radians.
    configure->sections().open(configure->sections().findSection("Filter"));
    ASSERT_TRUE(reveal("Inclination Source/source"));
    bool hovered = false;
    for (const TestSupport::TextRun& r : TestSupport::drawnText(nullptr, false))
        if (r.text == "4.000" && r.window.find("Config Section Headers") != std::string::npos)
        {
            mouse = ImVec2((r.bounds.min.x + r.bounds.max.x) / 2, (r.bounds.min.y + r.bounds.max.y) / 2);
            hovered = true;
        }
    ASSERT_TRUE(hovered) << "no inclination of 4.000 shown";
    frames(3);
    EXPECT_TRUE(TestSupport::textShown("Inclination value must be in range [-\u03c0, \u03c0] rad"));
    mouse = ImVec2(-FLT_MAX, -FLT_MAX);
    frames(1);

    ASSERT_TRUE(openTopTab("Monitor"));
    int numbers = 0;
    std::string found = "not drawn", faults;
    waitFor([&] {
        frames(1);
        numbers = 0;
        faults.clear();
        found = unitless(pageLines("/Sensor Data_", faults), &numbers);
        return numbers >= 12 && found.empty();
    }, 10000);
    EXPECT_EQ(found, "");
    EXPECT_GE(numbers, 12) << "acceleration, angular rate, magnetic field, time of week";
    // The panel as it opens: its units push nothing out of view.
    ImGui::SetScrollY(headerPane("/Sensor Data_"), 0);
    frames(3);
    EXPECT_EQ(drawFaults(), "");
}

// The filter format of the demo (tests/emulator/emulator_demo_filter.py
// FORMAT_HEX): its states and the rest streamed, as "Update Message
// Format" on the Filter page sets them.
const nlohmann::json STREAM_FILTER = {
    {"cmd", "set_setting"},
    {"set", 12},
    {"field", 15},
    {"hex", "821201000a02000a05000a08000a09000a0a000a10000a11000a42000ad3000a0600320700320e00321c0032320032430032"
            "460032490032"}};

// Every Monitor page with numbers (the Realtime Map shows none without a
// map key; plots give their units on their axes) while the demo streams
// its sensors, receivers, modem and filter: each panel read in every
// scrolled view at 1280x720, every view readable as drawn.
TEST_F(UnitsShown, EveryNumberOnTheMonitorPagesCarriesItsUnit)
{
    tltest::Emulator emulator;
    ASSERT_TRUE(emulator.start(tltest::Emulator::Link::Tcp, monitortest::demoArgs(dir.file("emulator-tx.bin"))))
        << emulator.error();
    ASSERT_TRUE(emulator.controlOk(STREAM_FILTER)) << emulator.error();
    openTcp("127.0.0.1", emulator.tcpPort());
    ASSERT_TRUE(waitFor([&] { return device(0) && device(0)->isActive(); })) << "not connected: " << noticeTitles();
    ASSERT_TRUE(openTopTab("Monitor"));
    auto* monitor = tab<View::Monitor>("Monitor");
    ASSERT_NE(monitor, nullptr);
    ASSERT_TRUE(waitFor([&] { return device(0)->config().formatsLoaded.load(); })) << "message formats not read";

    const struct
    {
        const char* page;
        std::vector<const char*> panes; // its panels, or the page as a whole
        int least;                      // numbers the page shows at the least
    } pages[] = {
        {"Summary", {"/Sensor Data_", "/GNSS_", "/RTK_", "/Estimation Filter_"}, 40},
        {"Sensors", {"/Sensor Data_", "/Complementary Filter_"}, 12},
        {"GNSS", {"/Summary_", "/RTK_"}, 10},
        {"Filter", {"/Filter Status_"}, 20},
        {"GPIO/Events", {"/Monitor_right_"}, 12},
        {"Diagnostics", {"/Monitor_right_", "##DiagnosticStatus"}, 20},
    };
    for (const auto& p : pages)
    {
        SCOPED_TRACE(p.page);
        Widget::SplitViewContent* section = monitor->sections().findSection(p.page);
        ASSERT_NE(section, nullptr);
        monitor->sections().open(section);
        if (std::string(p.page) == "Diagnostics")
        {
            // Developer mode adds the buffer and timing statistics.
            Application::Preferences prefs = state->preferences();
            prefs.devMode = Application::DevMode::Support;
            state->setPreferences(prefs);
            ASSERT_TRUE(click("Buffer Stats"));
            ASSERT_TRUE(click("Timing Stats"));
        }
        int numbers = 0;
        std::string found = "not drawn", faults;
        // Until every stream has come: a value not yet received may show
        // as a word ("Unknown").
        waitFor([&] {
            frames(1);
            numbers = 0;
            found.clear();
            faults.clear();
            for (const char* pane : p.panes)
            {
                if (!window(pane))
                    found += std::string("no panel ") + pane + "\n";
                found += unitless(pageLines(pane, faults), &numbers);
            }
            // A table refits its columns a frame after its panel's width
            // changes (a value wrapped, a scroll bar came): what stays is read.
            return numbers >= p.least && found.empty() && faults.empty();
        }, 15000);
        EXPECT_EQ(found, "");
        EXPECT_GE(numbers, p.least);
        EXPECT_EQ(faults, "");
    }
}

} // namespace
