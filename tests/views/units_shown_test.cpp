// Every number a user reads on the Configure tab's Filter and Installation
// pages and on Monitor's Sensor Data panel is followed by its unit, as the
// real application draws them under Xvfb against the demo emulator, and a
// range message names the unit of its field.
#include "configure_fixture.h"

#include "tests/support/draw_check.h"
#include "views/monitor/monitor_fixture.h"

#include <algorithm>
#include <cfloat>
#include <cmath>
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

    // Each line of the window `pane`, scrolled through top to bottom by
    // half its height; "" begins each view. What a view shows that cannot
    // be read is added to `faults`.
    std::vector<std::string> pageLines(const std::string& pane, std::string& faults)
    {
        std::vector<std::string> seen;
        frames(3);
        ImGuiWindow* list = headerPane(pane.c_str());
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
// no value.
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
                open = number;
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

} // namespace
