// What the Analyze tab shows, read from the rendered frames under Xvfb: every
// view of a loaded recording, its plots, the Configurations and Simulations
// controls and their pop-ups are read back from the draw lists, and none
// holds text cut off, too faint to read, or a button nobody can see.
#include "standing_recording.h"

#include "plugins/analysis/DataPlot.h"

#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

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
    int shots = 0;
};

TEST_F(AnalyzeScreen, EveryViewOfARecordingReadsWell)
{
    ASSERT_NO_FATAL_FAILURE(loadPlugins());
    Analysis& tab = analysis();
    frames(3);
    ASSERT_TRUE(openTopTab("Analyze"));
    std::string faults = faultsOf("Files, empty");
    const Analysis::Entry file = load(writeStandingRecording(dir.file("standing.bin"), 345600.0, true));
    ASSERT_TRUE(file);
    ASSERT_EQ(file->state, State::Done);
    // A second recording, later by a minute, and a comparison of the two.
    const Analysis::Entry later = load(writeStandingRecording(dir.file("later.bin"), 345660.0, true));
    ASSERT_TRUE(later);
    ASSERT_EQ(later->state, State::Done);
    file->selected = later->selected = true; // as a user's Ctrl-clicks leave them
    tab.compareSelectedDataFiles();
    const Analysis::Entry comparison = tab.dataFiles.back();
    ASSERT_TRUE(waitFor([&] { return Analysis::isCollected(*comparison); }, 20000));
    ASSERT_EQ(comparison->state, State::Done);
    // And a file that is no recording: its row shows it failed.
    {
        std::ofstream(dir.file("not a recording.bin")) << "not a recording";
    }
    const Analysis::Entry failed = load(dir.file("not a recording.bin"));
    ASSERT_TRUE(failed);
    for (const auto& [width, height] : wstest::WINDOW_SIZES)
    {
        resize(width, height);
        const std::string size = " at " + std::to_string(width) + "x" + std::to_string(height);
        for (const Analysis::Entry& shown : {file, comparison})
        {
            const std::string which = (shown == comparison ? "comparison" : "recording") + size;
            ASSERT_TRUE(clickTab("Files"));
            ASSERT_TRUE(click("Analysis File " + std::to_string(shown->uid))) << which;
            faults += faultsOf("Files, " + which);
            for (Analysis::RightTab right : tab.rightTabs())
            {
                const std::string label = Analysis::rightTabLabel(right);
                if (!clickTab(label.c_str()))
                    continue; // not a tab of this entry
                faults += faultsOf(label + ", " + which);
                Widget::PlottableGroupState* group = right == Analysis::RightTab::Sensor   ? &shown->sensorPlots
                                                     : right == Analysis::RightTab::GNSS   ? &shown->gnssPlots
                                                     : right == Analysis::RightTab::Filter ? &shown->filterPlots
                                                     : right == Analysis::RightTab::System ? &shown->systemPlots
                                                                                           : nullptr;
                if (group)
                    faults += visitGroup(label + ", " + which, *group);
            }
        }
    }
    EXPECT_EQ(faults, "");
}

} // namespace

namespace {

// Configurations: the Create pop-up and its list of libraries read well;
// Simulations: both Run Sim questions are shown whole, and a recording whose
// name holds "##" and format directives shows that name in the pickers.
TEST_F(AnalyzeScreen, ConfigurationsAndSimulationsReadWell)
{
    ASSERT_NO_FATAL_FAILURE(loadPlugins());
    Analysis& tab = analysis();
    tab.loadFiltersFromDirectory(TL_FILTER_DIR);
    ASSERT_GE(tab.filters.size(), 2u) << "the simulation libraries of " << TL_FILTER_DIR;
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
    EXPECT_TRUE(waitFor([&] { return TestSupport::textShown(dir.file(oddName)); }, 3000)) << "the row's tooltip";
    mouse = ImVec2(-FLT_MAX, -FLT_MAX);

    ASSERT_TRUE(clickTab("Configurations"));
    std::string faults = faultsOf("Configurations");
    ASSERT_TRUE(click("Analysis Config Create"));
    faults += faultsOf("Create");
    EXPECT_TRUE(TestSupport::textShown("Select Config Type"));
    EXPECT_TRUE(TestSupport::textShown("Create from Default"));
    ASSERT_TRUE(View::findItem("Analysis Create Default", &at));
    mouse = at; // the list of libraries opens on hover
    faults += faultsOf("Create from Default", {}, 10);
    for (const auto& filter : tab.filters)
        EXPECT_TRUE(TestSupport::textShown(filter->sim_name())) << filter->sim_name();
    ASSERT_TRUE(click("Analysis Create Default 0"));
    frames(2);
    ASSERT_EQ(tab.configurations.size(), 1u);
    faults += faultsOf("Configurations with one");
    // Picked, it is previewed: the right pane shows its settings.
    ASSERT_TRUE(click("Analysis Config 0"));
    ASSERT_TRUE(clickTab("Config Preview"));
    frames(3);
    // Its Installation section opened, as a user opens it.
    bool opened = false;
    for (const TestSupport::TextRun& r : TestSupport::drawnText())
        if (!opened && r.text == "Installation")
        {
            clickAt(ImVec2((r.bounds.min.x + r.bounds.max.x) / 2, (r.bounds.min.y + r.bounds.max.y) / 2));
            opened = true;
        }
    ASSERT_TRUE(opened);
    faults += faultsOf("Config Preview", {}, 8);
    // The installation's 3D view: an image drawn in the right pane.
    size_t images = 0;
    const ImDrawData* drawn = ImGui::GetDrawData();
    for (int l = 0; l < drawn->CmdListsCount; ++l)
        for (const ImDrawCmd& cmd : drawn->CmdLists[l]->CmdBuffer)
            images += cmd.TextureId != ImGui::GetIO().Fonts->TexID && cmd.ElemCount > 0 && cmd.ClipRect.x > 455;
    EXPECT_GT(images, 0u) << "an empty preview";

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
    ASSERT_TRUE(click("Analysis Run Sim"));
    int asked = 0;
    for (; asked < 2 && tab.simulationResults.empty(); ++asked)
    {
        frames(3);
        if (!headerPane(tab.simulationPopup.popupId().c_str()))
            break; // the data were enough for it
        const std::string question = tab.simulationPopup.content.text;
        faults += faultsOf("Run Sim question " + std::to_string(asked));
        EXPECT_TRUE(wordsShown(question)) << question;
        tab.simulationPopup.button1.onClick();
        Widget::CloseModalPopup(tab.simulationPopup);
        frames(2);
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

} // namespace analysis_screen_test
