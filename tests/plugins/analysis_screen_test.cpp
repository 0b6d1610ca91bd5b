// What the Analyze tab shows, read from the rendered frames under Xvfb: every
// view of a loaded recording, its plots, the Configurations and Simulations
// controls and their pop-ups are read back from the draw lists, and none
// holds text cut off, too faint to read, or a button nobody can see.
#include "standing_recording.h"

#include "support/packet_bytes.h"

#include "app/async_task.h"
#include "config-files/import_config.h"
#include "plugins/analysis/DataPlot.h"
#include "plugins/analysis/DataSummary.h"
#include "protocol/generated/descriptor_sets.h"
#include "plugins/analysis/FilterConfig.h"

#include <dlfcn.h>

#include <cmath>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <future>
#include <set>
#include <sstream>
#include <stdexcept>

// The folder's test files compile as one unit: this file's names stay its own.
namespace analysis_screen_test {

namespace {

using View::Analysis;
using analyzetest::writeStandingRecording;
using State = Analysis::EntryState;

class AnalyzeScreen : public analyzetest::AnalyzeWindow
{
protected:
    // The faults of the frame after `settle` more, headed by `where`.
    std::string faultsOf(const std::string& where, const std::vector<std::string>& buttons = {}, int settle = 3)
    {
        frames(settle);
        const std::string found = drawFaults(buttons);
        if (!found.empty())
            backend->saveScreenshot(std::string(TL_BINARY_DIR) + "/analyze_screen_" + std::to_string(++shots) + ".png");
        return found.empty() ? "" : "[" + where + " #" + std::to_string(shots) + "]\n" + found;
    }
    // Every word of `text` is drawn, in runs that are not cut.
    static bool wordsShown(const std::string& text)
    {
        std::string all;
        for (const TestSupport::TextRun& r : TestSupport::drawnText())
            if (!r.cut)
                all += r.text + " ";
        std::istringstream words(text);
        std::string word;
        while (words >> word)
            if (all.find(word) == std::string::npos)
                return false;
        return true;
    }
    // Tabs of a plot group and, for stacked plots, their expand buttons.
    std::string visitGroup(const std::string& where, Widget::PlottableGroupState& group)
    {
        std::string faults;
        for (Widget::PlottableGroupEntry& e : group.entries)
        {
            if (!clickTab(e.name.c_str()))
            {
                faults += "[" + where + "] no tab " + e.name + "\n";
                continue;
            }
            // The expand buttons of the stacked plots drawn now.
            View::enableItemLocator(true);
            frames(3);
            std::vector<std::string> buttons;
            if (auto* multi = dynamic_cast<Widget::MultiDataPlotState*>(e.plot.get()))
                for (const auto& p : multi->plots)
                {
                    ImVec2 at;
                    if (View::findItem("Expand " + p.title, &at))
                        buttons.push_back("Expand " + p.title);
                }
            faults += faultsOf(where + " / " + e.name, buttons, 1);
        }
        return faults;
    }
    // Its row `row` clicked in the left tab `list`, every right tab of
    // `shown` and every plot of its groups; the labels of the tabs read join `tabsRead`.
    std::string readEntry(const char* list, const std::string& row, const Analysis::Entry& shown,
                          const std::string& which, std::set<std::string>* tabsRead = nullptr)
    {
        Analysis& tab = analysis();
        if (!clickTab(list) || !click(row))
            return "[" + which + "] no row " + row + "\n";
        // Its plots may be built again on a worker first: no data tabs until then.
        if (!waitFor([&] { return Analysis::isCollected(*shown) && !tab.rightTabs().empty(); }, 20000))
            return "[" + which + "] no data tabs\n";
        std::string faults = faultsOf(std::string(list) + ", " + which);
        for (Analysis::RightTab right : tab.rightTabs())
        {
            const std::string label = Analysis::rightTabLabel(right);
            if (!clickTab(label.c_str()))
                continue; // not a tab of this entry
            if (tabsRead)
                tabsRead->insert(label);
            faults += faultsOf(label + ", " + which);
            Widget::PlottableGroupState* group = right == Analysis::RightTab::Sensor   ? &shown->sensorPlots
                                                 : right == Analysis::RightTab::GNSS   ? &shown->gnssPlots
                                                 : right == Analysis::RightTab::Filter ? &shown->filterPlots
                                                 : right == Analysis::RightTab::System ? &shown->systemPlots
                                                 : right == Analysis::RightTab::RTK    ? &shown->rtkPlots
                                                                                       : nullptr;
            if (group)
                faults += visitGroup(label + ", " + which, *group);
        }
        return faults;
    }
    // Simulations: recording, library and configuration picked, Run Sim
    // pressed and its questions answered yes; the result once collected.
    Analysis::Entry run(const Analysis::Entry& file, size_t filter, size_t config)
    {
        Analysis& tab = analysis();
        const size_t before = tab.simulationResults.size();
        if (!clickTab("Simulations") || !pick("Analysis Sim File", size_t(file->uid))
            || !pick("Analysis Sim Filter", filter) || !pick("Analysis Sim Config", config))
            return nullptr;
        frames(2);
        if (!click("Analysis Run Sim"))
            return nullptr;
        for (int asked = 0; asked < 3 && tab.simulationResults.size() == before; ++asked)
        {
            frames(3);
            if (headerPane(tab.simulationPopup.popupId().c_str()))
            {
                tab.simulationPopup.button1.onClick();
                Widget::CloseModalPopup(tab.simulationPopup);
            }
        }
        if (tab.simulationResults.size() != before + 1)
            return nullptr;
        const Analysis::Entry result = tab.simulationResults.back();
        return waitFor([&] { return Analysis::isCollected(*result); }, 180000) ? result : nullptr;
    }
    int shots = 0;
};

TEST_F(AnalyzeScreen, EveryViewOfARecordingReadsWell)
{
    Analysis& tab = analysis();
    frames(3);
    ASSERT_TRUE(openTopTab("Analyze"));
    std::string faults = faultsOf("Files, empty");
    // With a second antenna and an RTK modem: the Dual Antenna and RTK plots hold data.
    const Analysis::Entry file = load(writeStandingRecording(dir.file("standing.bin"), 345600.0, true, true));
    ASSERT_TRUE(file);
    ASSERT_EQ(file->state, State::Done);
    // A second recording, later by a minute, and a comparison of the two.
    const Analysis::Entry later = load(writeStandingRecording(dir.file("later.bin"), 345660.0, true));
    ASSERT_TRUE(later);
    ASSERT_EQ(later->state, State::Done);
    file->selected = later->selected = true; // as a user's Ctrl-clicks leave them
    tab.compareSelectedDataFiles();
    // Their times do not overlap: the user is asked first, and goes on.
    frames(3);
    ASSERT_TRUE(headerPane(tab.compareDataPopup.popupId().c_str())) << "no question before the comparison";
    faults += faultsOf("Compare Data question");
    tab.compareDataPopup.button1.onClick();
    Widget::CloseModalPopup(tab.compareDataPopup);
    frames(2);
    const Analysis::Entry comparison = tab.dataFiles.back();
    ASSERT_EQ(comparison->kind, Analysis::EntryKind::Comparison);
    ASSERT_TRUE(waitFor([&] { return Analysis::isCollected(*comparison); }, 20000));
    ASSERT_EQ(comparison->state, State::Done);
    // And a file that is no recording: its row shows it failed.
    {
        std::ofstream(dir.file("not a recording.bin")) << "not a recording";
    }
    const Analysis::Entry failed = load(dir.file("not a recording.bin"));
    ASSERT_TRUE(failed);
    faults += faultsOf("Files, a load failed");
    // The notices read, they go: as one expires the next takes its window and
    // is drawn for a frame at the size of the one before (a toast fault of its own).
    Widget::toasts().clear();
    std::set<std::string> tabsRead;
    for (const auto& [width, height] : wstest::WINDOW_SIZES)
    {
        resize(width, height);
        const std::string size = " at " + std::to_string(width) + "x" + std::to_string(height);
        for (const Analysis::Entry& shown : {file, comparison})
            faults += readEntry("Files", "Analysis File " + std::to_string(shown->uid), shown,
                                (shown == comparison ? "comparison" : "recording") + size,
                                shown == file ? &tabsRead : nullptr);
    }
    // The plots of the antennas were among those read, filled.
    const auto entryNamed = [](Widget::PlottableGroupState& group, const std::string& name) {
        for (Widget::PlottableGroupEntry& e : group.entries)
            if (e.name == name)
                return true;
        return false;
    };
    EXPECT_TRUE(tabsRead.count("RTK") && tabsRead.count("Filter") && tabsRead.count("GNSS"));
    EXPECT_TRUE(entryNamed(file->filterPlots, "Dual Antenna"));
    EXPECT_TRUE(entryNamed(file->gnssPlots, "Ant Distance"));
    EXPECT_TRUE(entryNamed(file->rtkPlots, "RTK Modem State"));
    EXPECT_TRUE(entryNamed(file->rtkPlots, "RTK Modem Signal Info"));
    EXPECT_EQ(faults, "");
}

// Big-endian bytes of a field: length, descriptor, then the values.
struct FieldBytes
{
    std::vector<uint8_t> bytes;
    explicit FieldBytes(uint8_t descriptor) : bytes{0, descriptor} {}
    template<class T>
    FieldBytes& put(T value)
    {
        uint8_t raw[sizeof(T)];
        std::memcpy(raw, &value, sizeof(T));
        for (size_t i = sizeof(T); i-- > 0;)
            bytes.push_back(raw[i]);
        return *this;
    }
    std::vector<uint8_t> done()
    {
        bytes[0] = uint8_t(bytes.size());
        return bytes;
    }
};

// A recording holding, beside the standing unit's data, the complementary
// filter's Euler angles (0x80/0x0C), the filter's relative position
// (0x82/0x42) and its gravity vector (0x82/0x13), which no plot shows.
std::string recordingWithMoreFields(const std::string& path)
{
    writeStandingRecording(path, 1000.0, true);
    std::ofstream out(path, std::ios::binary | std::ios::app);
    for (int k = 0; k < 50; ++k)
    {
        const double tow = 1020.2 + k * 0.2; // after the standing unit's twenty seconds
        std::vector<uint8_t> stamp = FieldBytes(0xD3).put(tow).put(analyzetest::WEEK).put(uint16_t(3)).done();
        std::vector<uint8_t> imu = stamp;
        const std::vector<uint8_t> euler = FieldBytes(0x0C).put(0.1f).put(-0.05f).put(float(k) * 0.01f).done();
        imu.insert(imu.end(), euler.begin(), euler.end());
        std::vector<uint8_t> filter = stamp;
        const std::vector<uint8_t> rel = FieldBytes(0x42).put(double(k)).put(0.5 * k).put(-1.0).put(uint16_t(1)).done();
        const std::vector<uint8_t> gravity = FieldBytes(0x13).put(0.0f).put(0.0f).put(9.81f).put(uint16_t(1)).done();
        filter.insert(filter.end(), rel.begin(), rel.end());
        filter.insert(filter.end(), gravity.begin(), gravity.end());
        for (const std::vector<uint8_t>& packet : {tltest::packetBytes(0x80, imu), tltest::packetBytes(0x82, filter)})
            out.write(reinterpret_cast<const char*>(packet.data()), std::streamsize(packet.size()));
    }
    return path;
}

// A field the recording holds is plotted where a user looks for it, and the
// one no plot shows is named in the data summary.
TEST_F(AnalyzeScreen, RecordedFieldsArePlottedOrNamedAsNotPlotted)
{
    frames(3);
    ASSERT_TRUE(openTopTab("Analyze"));
    const Analysis::Entry file = load(recordingWithMoreFields(dir.file("fields.bin")));
    ASSERT_TRUE(file);
    ASSERT_EQ(file->state, State::Done);
    ASSERT_TRUE(clickTab("Files") && click("Analysis File " + std::to_string(file->uid)));
    ASSERT_TRUE(waitFor([&] { return Analysis::isCollected(*file) && !analysis().rightTabs().empty(); }, 20000));
    std::string faults;
    const struct
    {
        const char* rightTab;
        const char* plotTab;
        const char* title; // of its first plot
    } plots[] = {
        {"Sensor", "Euler Angles", "Roll (Complementary Filter)"},
        {"Filter", "Rel Pos NED", "North Relative Position"},
    };
    for (const auto& p : plots)
    {
        SCOPED_TRACE(p.plotTab);
        Widget::PlottableGroupState& group =
            std::string(p.rightTab) == "Sensor" ? file->sensorPlots : file->filterPlots;
        const Widget::PlottableGroupEntry* entry = group.find(p.plotTab);
        ASSERT_NE(entry, nullptr);
        Widget::toasts().clear(); // they would take the clicks
        EXPECT_TRUE(waitFor(
            [&] {
                clickTab(p.rightTab);
                frames(2);
                clickTab(entry->name.c_str());
                return TestSupport::textShown(p.title);
            },
            5000));
        const auto* multi = dynamic_cast<const Widget::MultiDataPlotState*>(entry->plot.get());
        ASSERT_NE(multi, nullptr);
        EXPECT_EQ(multi->plots[0].axisSetups.at(0).yValues.size(), 50u);
        faults += faultsOf(p.plotTab);
    }
    ASSERT_TRUE(waitFor([&] { return clickTab("Data Summary") && TestSupport::textShown("Packet Counts"); }, 5000));
    // Named, with its count, below the packet counts: scrolled to as a user would.
    for (const TestSupport::TextRun& r : TestSupport::drawnText(nullptr, false))
        if (r.text == "Packet Counts")
            if (ImGuiWindow* w = ImGui::FindWindowByName(r.window.c_str()))
                ImGui::SetScrollY(w, w->ScrollMax.y + 1000.0f);
    frames(3);
    EXPECT_TRUE(waitFor([&] { return TestSupport::textShown("Gravity Vector (0x82, 0x13)"); }, 3000));
    EXPECT_TRUE(TestSupport::textShown("50 records, no plot shows them"));
    EXPECT_FALSE(TestSupport::textShown("Rel Pos Ned"));
    EXPECT_FALSE(TestSupport::textShown("Comp Euler Angles"));
    faults += faultsOf("Data Summary");
    EXPECT_EQ(faults, "");
}

// A recording that also holds a packet of every set of the definition
// table, three of the diagnostics set: the Data Summary names, below the
// packet counts, each set no section counts, as a user scrolls to it.
TEST_F(AnalyzeScreen, PacketsOfEverySetAreShownOrNamed)
{
    const std::string path = dir.file("sets.bin");
    writeStandingRecording(path);
    {
        std::ofstream out(path, std::ios::binary | std::ios::app);
        for (const norv::metadata::DescriptorSetInfo* set : norv::metadata::FULL_DESCRIPTOR_SETS)
            for (int k = 0; k < (set->descriptorSet == 0xE0 ? 3 : 1); ++k)
            {
                std::vector<uint8_t> payload = {10, set->fields[0]->descriptor.fieldDescriptor};
                payload.resize(10, 0);
                const std::vector<uint8_t> packet = tltest::packetBytes(set->descriptorSet, payload);
                out.write(reinterpret_cast<const char*>(packet.data()), std::streamsize(packet.size()));
            }
    }
    frames(3);
    ASSERT_TRUE(openTopTab("Analyze"));
    const Analysis::Entry file = load(path);
    ASSERT_TRUE(file);
    ASSERT_EQ(file->state, State::Done) << file->loadDetail;
    ASSERT_TRUE(clickTab("Files") && click("Analysis File " + std::to_string(file->uid)));
    ASSERT_TRUE(waitFor([&] { return clickTab("Data Summary") && TestSupport::textShown("Packet Counts"); }, 5000));
    for (const TestSupport::TextRun& r : TestSupport::drawnText(nullptr, false))
        if (r.text == "Packet Counts")
            if (ImGuiWindow* w = ImGui::FindWindowByName(r.window.c_str()))
                ImGui::SetScrollY(w, w->ScrollMax.y + 1000.0f);
    frames(3);
    EXPECT_TRUE(waitFor([&] { return TestSupport::textShown("Diagnostics Data (set 0xE0)"); }, 3000));
    EXPECT_TRUE(TestSupport::textShown("3 packets, no plot shows them"));
    // Every set the summary names is read in the window.
    size_t named = 0;
    for (const View::Summary::Section& section : *file->summary)
        for (const View::Summary::Row& row : section.rows)
            if (row.label.find("(set 0x") != std::string::npos)
            {
                ++named;
                EXPECT_TRUE(TestSupport::textShown(row.label)) << row.label;
            }
    EXPECT_GE(named, 7u);
    EXPECT_EQ(faultsOf("Data Summary"), "");
}

} // namespace

namespace {

// Configurations: the Create pop-up and its list of libraries read well;
// Simulations: both Run Sim questions are shown whole, and a recording whose
// name holds "##" and format directives shows that name in the pickers.
TEST_F(AnalyzeScreen, ConfigurationsAndSimulationsReadWell)
{
    Analysis& tab = analysis();
    ASSERT_GE(tab.filters.size(), 2u) << "the shipped simulation libraries of " << TL_FILTER_DIR;
    frames(3);
    ASSERT_TRUE(openTopTab("Analyze"));
    const std::string oddName = "odd ##1 %s %n.bin";
    const Analysis::Entry file = load(writeStandingRecording(dir.file(oddName), 345600.0, true));
    ASSERT_TRUE(file);
    ASSERT_EQ(file->state, State::Done);
    // Its row's tooltip holds the whole path, name and all.
    ImVec2 at;
    ASSERT_TRUE(View::findItem("Analysis File " + std::to_string(file->uid), &at));
    mouse = at;
    EXPECT_TRUE(waitFor([&] { return TestSupport::textShown(dir.file(oddName)); }, 10000)) << "the row's tooltip";
    mouse = ImVec2(-FLT_MAX, -FLT_MAX);

    // At each size, a configuration from each library's defaults, created and previewed.
    std::string faults;
    for (const auto& [width, height] : wstest::WINDOW_SIZES)
    {
        resize(width, height);
        // A file that is no configuration: the notice of the failed import.
        {
            const std::string broken = dir.file("broken.json");
            std::ofstream(broken) << "{ \"not\": a configuration";
            tab.pickConfigFile = [broken](Utility::FileSystem::DialogAnswer answer) {
                answer(broken);
                return true;
            };
            const size_t before = tab.configurations.size();
            Widget::toasts().clear();
            ASSERT_TRUE(clickTab("Configurations"));
            ASSERT_TRUE(click("Analysis Config Import"));
            EXPECT_TRUE(waitFor(
                [&] { return !Widget::toasts().messages().empty() && tab.configurations.size() == before; }, 5000))
                << noticeTitles();
            faults += faultsOf("Configurations, import failed at " + std::to_string(width) + "x"
                               + std::to_string(height));
            Widget::toasts().clear(); // not over the pop-ups read next
        }
        for (size_t library = 0; library < tab.filters.size(); ++library)
        {
            const std::string size = " at " + std::to_string(width) + "x" + std::to_string(height) + ", "
                                     + tab.filters[library]->sim_name();
            const size_t made = tab.configurations.size();
            ASSERT_TRUE(clickTab("Configurations"));
            faults += faultsOf("Configurations" + size);
            ASSERT_TRUE(click("Analysis Config Create"));
            faults += faultsOf("Create" + size);
            EXPECT_TRUE(TestSupport::textShown("Select Config Type"));
            EXPECT_TRUE(TestSupport::textShown("Create from Default"));
            ASSERT_TRUE(View::findItem("Analysis Create Default", &at));
            mouse = at; // the list of libraries opens on hover
            faults += faultsOf("Create from Default" + size, {}, 10);
            for (const auto& filter : tab.filters)
                EXPECT_TRUE(TestSupport::textShown(filter->sim_name())) << filter->sim_name();
            ASSERT_TRUE(click("Analysis Create Default " + std::to_string(library)));
            frames(2);
            ASSERT_EQ(tab.configurations.size(), made + 1);
            faults += faultsOf("Configurations with " + std::to_string(made + 1) + size);
            // Picked, it is previewed: the right pane shows its settings.
            ASSERT_TRUE(click("Analysis Config " + std::to_string(made)));
            ASSERT_TRUE(clickTab("Config Preview"));
            frames(3);
            // The installation's 3D view: an image drawn right of the left pane.
            const auto images = [&] {
                const ImGuiWindow* left = headerPane("Analyze_left");
                const float rightPane = left ? left->Rect().Max.x : FLT_MAX;
                size_t drawnImages = 0;
                const ImDrawData* drawn = ImGui::GetDrawData();
                for (int l = 0; l < drawn->CmdListsCount; ++l)
                    for (const ImDrawCmd& cmd : drawn->CmdLists[l]->CmdBuffer)
                        drawnImages += cmd.TextureId != ImGui::GetIO().Fonts->TexID && cmd.ElemCount > 0
                                       && cmd.ClipRect.x >= rightPane;
                return drawnImages;
            };
            // Its Installation section opened, as a user opens it (it stays open for the next).
            bool opened = images() > 0;
            for (const TestSupport::TextRun& r : TestSupport::drawnText())
                if (!opened && r.text == "Installation")
                {
                    clickAt(ImVec2((r.bounds.min.x + r.bounds.max.x) / 2, (r.bounds.min.y + r.bounds.max.y) / 2));
                    opened = true;
                }
            ASSERT_TRUE(opened);
            faults += faultsOf("Config Preview" + size, {}, 8);
            EXPECT_GT(images(), 0u) << "an empty preview" << size;
        }
    }

    // A configuration of the first library run by the second one: the question is asked whole.
    ASSERT_TRUE(clickTab("Simulations"));
    faults += faultsOf("Simulations");
    ASSERT_TRUE(pick("Analysis Sim File", size_t(file->uid)));
    ASSERT_TRUE(pick("Analysis Sim Filter", 1));
    ASSERT_TRUE(pick("Analysis Sim Config", 0));
    frames(2);
    bool named = false;
    for (const TestSupport::TextRun& r : TestSupport::drawnText())
        named = named || r.text.find("odd ##1 %s") != std::string::npos;
    EXPECT_TRUE(named) << "the picked recording's name as it is";
    // Read at each size; only at the last does the user go on past the last question.
    int asked = 0;
    for (size_t shown = 0; shown < std::size(wstest::WINDOW_SIZES); ++shown)
    {
        const auto [width, height] = wstest::WINDOW_SIZES[shown];
        resize(width, height);
        const std::string size = " at " + std::to_string(width) + "x" + std::to_string(height);
        const bool lastSize = shown + 1 == std::size(wstest::WINDOW_SIZES);
        ASSERT_TRUE(click("Analysis Run Sim"));
        for (int question = 0; question < 2; ++question)
        {
            frames(3);
            if (!headerPane(tab.simulationPopup.popupId().c_str()))
                break; // the data were enough for it
            ++asked;
            const std::string text = tab.simulationPopup.content.text;
            faults += faultsOf("Run Sim question " + std::to_string(question) + size);
            EXPECT_TRUE(wordsShown(text)) << text;
            if (lastSize || text.find("incompatible") != std::string::npos)
                tab.simulationPopup.button1.onClick();
            Widget::CloseModalPopup(tab.simulationPopup);
            frames(2);
        }
    }
    EXPECT_GE(asked, 1) << "no question for a configuration of another library";
    // Run by its own library: the result's row while it runs and once it is done, at both sizes.
    ASSERT_TRUE(pick("Analysis Sim Filter", 0));
    frames(2);
    ASSERT_TRUE(click("Analysis Run Sim"));
    for (int question = 0; question < 3 && tab.simulationResults.empty(); ++question)
    {
        frames(3);
        if (headerPane(tab.simulationPopup.popupId().c_str()))
        {
            tab.simulationPopup.button1.onClick();
            Widget::CloseModalPopup(tab.simulationPopup);
        }
    }
    faults += faultsOf("Simulations, started", {}, 1);
    ASSERT_FALSE(tab.simulationResults.empty()) << "the run was not started";
    EXPECT_TRUE(waitFor([&] { return Analysis::isCollected(*tab.simulationResults.back()); }, 60000));
    for (const auto& [width, height] : wstest::WINDOW_SIZES)
    {
        resize(width, height);
        faults += faultsOf("Simulations, done at " + std::to_string(width) + "x" + std::to_string(height));
    }
    EXPECT_EQ(faults, "");
}

} // namespace

namespace {

// Results of real runs: a ZK7 and a ZR7 run of one recording with two
// antennas and an RTK modem, each result through every right tab and plot,
// the comparison of the two results, and that of a result (exported and
// loaded again) with its recording; read at each size, a test of its own
// per size (reading every plot of four entries is most of the work).
class AnalyzeScreenAtSize : public AnalyzeScreen, public ::testing::WithParamInterface<size_t>
{
};

TEST_P(AnalyzeScreenAtSize, SimulationResultsAndTheirComparisonsReadWell)
{
    Analysis& tab = analysis();
    const size_t zk7 = filterNamed("ZK7"), zr7 = filterNamed("ZR7");
    ASSERT_LT(zk7, tab.filters.size()) << "no ZK7 library in " << TL_FILTER_DIR;
    ASSERT_LT(zr7, tab.filters.size()) << "no ZR7 library in " << TL_FILTER_DIR;
    frames(3);
    ASSERT_TRUE(openTopTab("Analyze"));
    const Analysis::Entry file = load(writeStandingRecording(dir.file("standing.bin"), 345600.0, true, true));
    ASSERT_TRUE(file);
    ASSERT_EQ(file->state, State::Done);
    // A configuration from each library's defaults, each run by its own library.
    for (size_t library : {zk7, zr7})
    {
        ASSERT_TRUE(clickTab("Configurations"));
        frames(2);
        ASSERT_TRUE(click("Analysis Config Create") && click("Analysis Create Default")
                    && click("Analysis Create Default " + std::to_string(library)));
        frames(2);
    }
    ASSERT_EQ(tab.configurations.size(), 2u);
    // ZR7's defaults leave GNSS aiding off, a run that navigates nothing: on here.
    {
        namespace nf = norv::commands_filter;
        nf::AidingMeasurementEnable on{};
        on.aiding_source = nf::AidingMeasurementEnable::AidingSource::GNSS_POS_VEL;
        on.enable        = true;
        ASSERT_TRUE(tab.configurations[1]->deviceConfig->setConfig(on, uint16_t(on.aiding_source)));
    }
    const Analysis::Entry zk7Result = run(file, zk7, 0);
    ASSERT_TRUE(zk7Result);
    ASSERT_EQ(zk7Result->state, State::Done) << noticeTitles();
    const Analysis::Entry zr7Result = run(file, zr7, 1);
    ASSERT_TRUE(zr7Result);
    ASSERT_EQ(zr7Result->state, State::Done) << noticeTitles();

    // The two results compared: they share their recording, so nothing is asked.
    zk7Result->selected = zr7Result->selected = true; // as a user's Ctrl-clicks leave them
    ASSERT_FALSE(tab.compareSelectedResults());
    const Analysis::Entry results = tab.simulationResults.back();
    ASSERT_EQ(results->kind, Analysis::EntryKind::Comparison);
    ASSERT_TRUE(waitFor([&] { return Analysis::isCollected(*results); }, 20000));
    ASSERT_EQ(results->state, State::Done);

    // The ZK7 result exported, loaded as a recording and compared with its own.
    ASSERT_TRUE(clickTab("Simulations") && click("Analysis Result " + std::to_string(zk7Result->uid)));
    const std::string exported = dir.file("zk7 result.bin");
    tab.pickExportPath = [&](Utility::FileSystem::DialogAnswer answer) {
        answer(exported);
        return true;
    };
    ASSERT_TRUE(click("Analysis Export Results"));
    ASSERT_TRUE(waitFor([&] { return noticeSeen("Success", "Simulation results exported"); })) << noticeTitles();
    const Analysis::Entry again = load(exported);
    ASSERT_TRUE(again);
    ASSERT_EQ(again->state, State::Done);
    Analysis::deselectAllData(tab.dataFiles);
    file->selected = again->selected = true;
    ASSERT_FALSE(tab.compareSelectedDataFiles()) << "one run of the same time asked before the comparison";
    const Analysis::Entry withRecording = tab.dataFiles.back();
    ASSERT_EQ(withRecording->kind, Analysis::EntryKind::Comparison);
    ASSERT_TRUE(waitFor([&] { return Analysis::isCollected(*withRecording); }, 20000));
    ASSERT_EQ(withRecording->state, State::Done);

    Widget::toasts().clear(); // the notices read, they go (see above)
    std::string faults;
    std::set<std::string> tabsRead;
    const auto [width, height] = wstest::WINDOW_SIZES[GetParam()];
    resize(width, height);
    const std::string size = " at " + std::to_string(width) + "x" + std::to_string(height);
    for (const auto& [shown, which] : {std::pair(zk7Result, "ZK7 result"), std::pair(zr7Result, "ZR7 result"),
                                       std::pair(results, "comparison of the results")})
        faults += readEntry("Simulations", "Analysis Result " + std::to_string(shown->uid), shown, which + size,
                            shown == zr7Result ? &tabsRead : nullptr);
    faults += readEntry("Files", "Analysis File " + std::to_string(withRecording->uid), withRecording,
                        "a result with its recording" + size);
    // The result's own filter is among what was read.
    EXPECT_TRUE(tabsRead.count("Filter") && tabsRead.count("GNSS") && tabsRead.count("RTK")) << tabsRead.size();
    EXPECT_EQ(faults, "");
}

std::string sizeName(const ::testing::TestParamInfo<size_t>& info)
{
    const std::pair<int, int> size = wstest::WINDOW_SIZES[info.param];
    return std::to_string(size.first) + "x" + std::to_string(size.second);
}

INSTANTIATE_TEST_SUITE_P(Sizes, AnalyzeScreenAtSize, ::testing::Range<size_t>(0, std::size(wstest::WINDOW_SIZES)),
                         sizeName);

} // namespace

namespace {

// Rows held in the state a user waits through: a recording and a
// configuration still loading and a simulation still running, each with its
// progress tooltip (and the loading configuration's preview), then a
// run that failed and the notice saying so; read at both sizes.
TEST_F(AnalyzeScreen, LoadingRunningAndFailedRowsReadWell)
{
    Analysis& tab = analysis();
    size_t probeIndex = 0;
    void*  library    = nullptr;
    ASSERT_NO_FATAL_FAILURE(loadProbe(probeIndex, library));
    auto configure = reinterpret_cast<void (*)(int, int, double, double, int, int, bool)>(
        ::dlsym(library, "probe_configure_run"));
    auto hold = reinterpret_cast<void (*)(bool)>(::dlsym(library, "probe_hold_runs"));
    ASSERT_TRUE(configure && hold);
    // Let go whatever happens, so the run's worker ends before the window does.
    struct Release
    {
        void (*hold)(bool);
        ~Release() { hold(false); }
    } release{hold};
    frames(3);
    ASSERT_TRUE(openTopTab("Analyze"));
    const Analysis::Entry file = load(writeStandingRecording(dir.file("standing.bin"), 345600.0, true));
    ASSERT_TRUE(file);
    ASSERT_EQ(file->state, State::Done);

    // A load whose worker has not answered yet, as a slow disk leaves it.
    tab.queueDataFile(dir.file("slow disk.bin"));
    const Analysis::Entry loading = tab.dataFiles.back();
    std::promise<norv::CompositeResult> loaded;
    loading->state = State::Running;
    loading->progress = 40.0f;
    loading->task = new Utility::AsyncTask();
    loading->task->setStatus(Utility::TaskBase::STATUS_RUNNING);
    loading->task->future = loaded.get_future();

    // A configuration of the probe and a run of it that is held at 40 %.
    ASSERT_TRUE(clickTab("Configurations"));
    frames(2);
    ASSERT_TRUE(click("Analysis Config Create") && click("Analysis Create Default")
                && click("Analysis Create Default " + std::to_string(probeIndex)));
    frames(2);
    ASSERT_EQ(tab.configurations.size(), 1u);
    // A configuration import whose worker has not answered yet.
    Widget::ImportExportState::FileDetails slowConfig;
    slowConfig.fileName = "field test settings, slow disk.json";
    slowConfig.filePath = dir.file(slowConfig.fileName);
    tab.importConfiguration(slowConfig);
    const std::shared_ptr<Analysis::FilterConfig> importing = tab.configurations.back();
    std::promise<norv::CompositeResult> imported;
    importing->state = State::Running;
    importing->progress = 40.0f;
    importing->task = new Utility::AsyncTask();
    importing->task->setStatus(Utility::TaskBase::STATUS_RUNNING);
    importing->task->future = imported.get_future();
    configure(0, 1, 40.0, 40.0, 0, 0, true);
    hold(true);
    const auto run = [&] {
        if (!clickTab("Simulations") || !pick("Analysis Sim File", size_t(file->uid))
            || !pick("Analysis Sim Filter", probeIndex) || !pick("Analysis Sim Config", 0))
            return Analysis::Entry();
        frames(2);
        const size_t before = tab.simulationResults.size();
        if (!click("Analysis Run Sim") || tab.simulationResults.size() != before + 1)
            return Analysis::Entry();
        return tab.simulationResults.back();
    };
    const Analysis::Entry running = run();
    ASSERT_TRUE(running);
    ASSERT_TRUE(waitFor([&] { return running->state == State::Running && running->progress > 0.0f; }, 5000));

    std::string faults;
    // Each row, then its progress tooltip, in the tab that lists it.
    const auto readRow = [&](const char* list, const std::string& key, const std::string& where) {
        if (!clickTab(list))
            return "[" + where + "] no tab " + list + "\n";
        mouse = ImVec2(-FLT_MAX, -FLT_MAX);
        std::string found = faultsOf(where);
        ImVec2 row;
        if (!View::findItem(key, &row))
            return found + "[" + where + "] no row " + key + "\n";
        mouse = row;
        if (!waitFor([&] { return tooltipShown(); }, 3000))
            found += "[" + where + "] no tooltip\n";
        found += faultsOf(where + ", tooltip", {}, 1);
        mouse = ImVec2(-FLT_MAX, -FLT_MAX);
        return found;
    };
    for (const auto& [width, height] : wstest::WINDOW_SIZES)
    {
        resize(width, height);
        const std::string size = " at " + std::to_string(width) + "x" + std::to_string(height);
        faults += readRow("Files", "Analysis File " + std::to_string(loading->uid), "Files, loading" + size);
        faults += readRow("Simulations", "Analysis Result " + std::to_string(running->uid),
                          "Simulations, running" + size);
        faults += readRow("Configurations", "Analysis Config 1", "Configurations, loading" + size);
        // Picked while it loads: the preview has no settings to show yet.
        if (click("Analysis Config 1") && clickTab("Config Preview"))
            faults += faultsOf("Config Preview, loading" + size);
        else
            faults += "[Configurations, loading" + size + "] the row or its preview cannot be picked\n";
    }
    EXPECT_EQ(importing->state, State::Running) << "the import was not held";
    imported.set_exception(std::make_exception_ptr(std::runtime_error("the disk went away")));
    EXPECT_EQ(loading->state, State::Running) << "the load was not held";
    EXPECT_EQ(running->state, State::Running) << "the run was not held";
    loaded.set_exception(std::make_exception_ptr(std::runtime_error("the disk went away")));
    hold(false);
    ASSERT_TRUE(waitFor([&] { return Analysis::isCollected(*running); }, 10000));
    EXPECT_EQ(running->state, State::Done);

    // A run the library reports as failed: its row and the notice.
    configure(0, 1, 60.0, 60.0, 1, 0, true);
    const Analysis::Entry failed = run();
    ASSERT_TRUE(failed);
    ASSERT_TRUE(waitFor([&] { return Analysis::isCollected(*failed); }, 10000));
    ASSERT_EQ(failed->state, State::Failed);
    EXPECT_TRUE(noticeSeen("Error")) << noticeTitles();
    for (const auto& [width, height] : wstest::WINDOW_SIZES)
    {
        resize(width, height);
        const std::string size = " at " + std::to_string(width) + "x" + std::to_string(height);
        faults += faultsOf("Simulations, failed" + size);
        faults += readRow("Simulations", "Analysis Result " + std::to_string(failed->uid), "Simulations, failed row" + size);
    }
    EXPECT_EQ(faults, "");
}

} // namespace

} // namespace analysis_screen_test
