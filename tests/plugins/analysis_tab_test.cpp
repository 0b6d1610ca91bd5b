// The Analyze tab's object without a window: what it is built with, which
// tabs each pane offers for the entry shown, and its frames drawn headless.
#include "app/ui-style/headless_imgui.h"
#include "plugins/analysis/Analysis.h"
#include "plugins/drawn_tab_bars.h"
#include "widgets/plot/plot.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using View::Analysis;
using Tab = Analysis::RightTab;

TEST(AnalysisTab, BuiltWithoutAWindow)
{
    Analysis tab;
    EXPECT_STREQ(tab.name(), "Analyze");
    EXPECT_EQ(tab.leftTab, Analysis::FILES);
    EXPECT_FALSE(tab.offersSimulation()); // no simulation library yet
    EXPECT_TRUE(tab.centerMapPending);
    EXPECT_FALSE(tab.simulationRunning);
    EXPECT_EQ(tab.fileCounter, 1);
    EXPECT_EQ(tab.importedConfigCounter, 0);
    EXPECT_EQ(tab.createdConfigCounter, 1);
    EXPECT_EQ(tab.simulationCounter, 1);
    EXPECT_EQ(tab.imuTransformEditor.euler[1].label, "Pitch##rad"); // shown "Pitch", in radians
    ASSERT_EQ(tab.configMenu.sections().size(), 2u);
    EXPECT_STREQ(tab.configMenu.sections()[0]->name, "Installation");
    EXPECT_STREQ(tab.configMenu.sections()[1]->name, "Filter");
    // The series palette, first and last entries as bytes.
    EXPECT_FLOAT_EQ(Analysis::PLOT_COLORS[0].x * 255.0f, 232.0f);
    EXPECT_FLOAT_EQ(Analysis::PLOT_COLORS[10].y * 255.0f, 120.0f);
    EXPECT_EQ(Analysis::PLOT_COLORS[10].w, 1.0f);
    // Nothing created, so hiding touches no native view.
    tab.hide();
    EXPECT_FALSE(tab.rtkMapView.created());
    EXPECT_FALSE(tab.interactiveMap.webViewExists());
}

Analysis::Entry entry(Analysis::EntryKind kind, bool plots, bool rtkPage, bool commands, bool responses)
{
    auto e = std::make_shared<Analysis::NorvAnalysisData>(Analysis::EntryState::Done, kind);
    e->data.push_back(std::make_shared<NORV_Data>());
    if (plots)
    {
        e->sensorPlots.entries.push_back({nullptr, "Accel"});
        e->rtkPlots.entries.push_back({nullptr, "Status"});
        e->aidingPlots.entries.push_back({nullptr, "Aiding"}); // no tab shows it
    }
    if (rtkPage)
        e->rtkMapHtml = "<html></html>";
    if (commands)
        e->data[0]->other_command_packets.entries.emplace_back();
    if (responses)
        e->data[0]->other_command_response_packets.entries.emplace_back();
    return e;
}

TEST(AnalysisTab, RightPaneTabsFollowTheLeftTabAndTheShownEntry)
{
    using K = Analysis::EntryKind;
    struct Case
    {
        const char*      what;
        uint8_t          leftTab;
        Analysis::Entry  shown;
        std::vector<Tab> tabs;
    };
    const Case cases[] = {
        {"files, nothing shown", Analysis::FILES, nullptr, {}},
        {"empty recording", Analysis::FILES, entry(K::Recording, false, false, false, false), {Tab::DataSummary}},
        {"recording with plots, page and commands", Analysis::FILES, entry(K::Recording, true, true, true, false),
         {Tab::DataSummary, Tab::Sensor, Tab::RTK, Tab::RTKMap, Tab::CommandsResponses}},
        {"comparison has no data summary", Analysis::FILES, entry(K::Comparison, false, false, false, true),
         {Tab::CommandsResponses}},
        {"simulation result", Analysis::SIMULATIONS, entry(K::SimulationResult, true, false, false, false),
         {Tab::Sensor, Tab::RTK}},
        {"configurations", Analysis::CONFIGURATIONS, entry(K::Recording, true, true, true, true),
         {Tab::ConfigPreview, Tab::Manual}},
        {"unknown left tab", 7, entry(K::Recording, true, true, true, true), {}},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        Analysis tab;
        tab.leftTab = c.leftTab;
        tab.currentDataFile = c.leftTab == Analysis::FILES || c.leftTab > 2 ? c.shown : nullptr;
        tab.currentResult = c.leftTab != Analysis::FILES ? c.shown : nullptr;
        EXPECT_EQ(tab.rightTabs(), c.tabs);
    }
    // A map with a path adds "Map" after the data summary.
    Analysis tab;
    tab.currentDataFile = entry(K::Recording, false, false, false, false);
    ASSERT_TRUE(tab.interactiveMap.addPath("p", "FILE 1", "#E84646"));
    EXPECT_EQ(tab.rightTabs(), (std::vector<Tab>{Tab::DataSummary, Tab::Map}));
}

// "File N" numbers what is listed: a load that failed (and left the list)
// gives its number back; a file that was listed keeps its number for good.
TEST(AnalysisTab, AFailedLoadLeavesNoGapInTheFileNumbers)
{
    Analysis tab;
    auto loadFails = [&](const std::string& path) {
        tab.queueDataFile(path);
        const Analysis::Entry queued = tab.dataFiles.back();
        for (const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
             !tab.dataFiles.empty() && tab.dataFiles.back() == queued && std::chrono::steady_clock::now() < until;)
        {
            tab.dataFileStateMachine();
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
        }
        return tab.dataFiles.empty() || tab.dataFiles.back() != queued;
    };
    ASSERT_TRUE(loadFails("/no/such/first.bin"));
    tab.queueDataFile("/no/such/second.bin");
    EXPECT_EQ(tab.dataFiles.back()->name, "File 1");
    EXPECT_EQ(tab.dataFiles.back()->data[0]->display_name, "FILE 1");
    tab.dataFiles.back()->state = Analysis::EntryState::Done; // listed for good
    ASSERT_TRUE(loadFails("/no/such/third.bin"));
    tab.queueDataFile("/no/such/fourth.bin");
    EXPECT_EQ(tab.dataFiles.back()->name, "File 2");
}

class AnalysisFrames : public HeadlessImGui
{
protected:
    void SetUp() override
    {
        HeadlessImGui::SetUp();
        plot = Plot::CreateContext();
    }
    void TearDown() override
    {
        HeadlessImGui::TearDown();
        Plot::DestroyContext(plot);
    }
    void frame(Analysis& tab)
    {
        newFrame();
        tab.draw();
        endFrame();
    }

    Plot::Context* plot = nullptr;
};

// Without a simulation library the left pane offers only "Files", and with
// no recording chosen the right pane shows no tab.
TEST_F(AnalysisFrames, EmptyTabShowsOnlyFiles)
{
    Analysis tab;
    for (int i = 0; i < 3; ++i)
        frame(tab);
    using Labels = std::vector<std::string>;
    EXPECT_EQ(tltest::drawnTabBars(), (std::vector<Labels>{Labels{}, Labels{"Files"}}));
    EXPECT_EQ(tab.leftTab, Analysis::FILES);
    EXPECT_EQ(tab.mapEntry, nullptr);
    EXPECT_FALSE(tab.rtkMapView.created());
    EXPECT_FALSE(tab.interactiveMap.webViewExists());
}

} // namespace
