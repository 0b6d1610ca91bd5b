// The built plug-ins in the real window under Xvfb, loaded from their folder
// as at start-up, with the emulated GNSS/INS unit connected from the Manage
// tab: the Debug tab shows its traffic, the Analyze tab opens on "Files".
#include "views/debug/debug_workspace.h"

#include "app/plugin_loader.h"
#include "plugins/analysis/Analysis.h"
#include "plugins/drawn_tab_bars.h"
#include "views/debug/debug.h"
#include "widgets/plot/plot.h"
#include "widgets/web/manual.h"

#include <algorithm>

namespace {

class PluginTabs : public wstest::DebugWorkspace
{
protected:
    Plugins::ViewTabPlugin* pluginTab(const char* name) { return tab<Plugins::ViewTabPlugin>(name); }

    tltest::Emulator demo;
};

TEST_F(PluginTabs, DebugAndAnalyzeTabsAgainstTheEmulator)
{
    // The backend made the plot layer's context and published it for the plug-ins.
    ASSERT_NE(state->implotContext, nullptr);
    EXPECT_EQ(state->implotContext, Plot::GetCurrentContext());
    ASSERT_EQ(state->plugins().size(), 2u); // the window's own, from the shipped folder
    Plugins::ViewTabPlugin* debugTab = pluginTab("Debug");
    Plugins::ViewTabPlugin* analyzeTab = pluginTab("Analyze");
    ASSERT_TRUE(debugTab && analyzeTab);
    auto* debug = static_cast<View::Debug*>(debugTab->record()->userData);
    auto* analysis = static_cast<View::Analysis*>(analyzeTab->record()->userData);
    ASSERT_TRUE(debug && analysis);

    // Connect the unit as a user does.
    ASSERT_TRUE(demo.start(tltest::Emulator::Link::Tcp, {"--demo"})) << demo.error();
    ASSERT_TRUE(openTopTab("Manage"));
    openTcp("127.0.0.1", demo.tcpPort());
    ASSERT_TRUE(waitFor([&] { return state->deviceManager().connectedCount() == 1; }, 15000)) << noticeTitles();
    ASSERT_TRUE(waitFor([&] { return Application::getCurrentDevice() == device(0); }, 5000));

    // Debug: the packet view follows the unit's stream.
    ASSERT_TRUE(openTopTab("Debug"));
    EXPECT_EQ(debug->view.device(), device(0));
    // Sensor packets (set 0x80) whose first field is the 14-byte acceleration (0x04).
    size_t line = 0;
    ASSERT_TRUE(waitFor([&] { return logHas(debug->view.display, "75 65 80", &line); }, 5000));
    {
        std::lock_guard<std::mutex> lock(debug->view.display.mutex);
        const std::string text = debug->view.display.log.lineText(line);
        EXPECT_EQ(text.rfind("75 65 80", 0), 0u) << text;
        EXPECT_EQ(text.find("  0E 04"), 11u) << text;
    }
    frames(2);
    // On screen each byte reads apart from the next.
    EXPECT_TRUE(TestSupport::textShown("75 65"));
    EXPECT_TRUE(backend->saveScreenshot(std::string(TL_BINARY_DIR) + "/plugins_debug_tab.png"));

    // Leaving Debug changes nothing in it.
    const bool leftHidden = debug->left_panel_hidden;
    ASSERT_TRUE(openTopTab("Analyze"));
    frames(2);
    EXPECT_EQ(debug->left_panel_hidden, leftHidden);
    EXPECT_EQ(debug->view.device(), device(0));
    EXPECT_TRUE(logHas(debug->view.display, "75 65"));

    // Analyze: the shipped simulation libraries add "Configurations" and
    // "Simulations" to the left; "Files" stays selected, nothing on the
    // right, no web view shown.
    using Labels = std::vector<std::string>;
    const auto bars = tltest::drawnTabBars();
    EXPECT_NE(std::find(bars.begin(), bars.end(), Labels{"Files", "Configurations", "Simulations"}), bars.end());
    EXPECT_NE(std::find(bars.begin(), bars.end(), Labels{}), bars.end());
    EXPECT_EQ(analysis->leftTab, View::Analysis::FILES);
    for (Widget::WebEngineState* view : {&analysis->rtkMapView, &analysis->interactiveMap.webEngine()})
        EXPECT_TRUE(!view->created() || view->isHidden());
    EXPECT_TRUE(backend->saveScreenshot(std::string(TL_BINARY_DIR) + "/plugins_analyze_tab.png"));

    // With both maps and the manual shown, the host's hide of the Analyze
    // tab parks all three.
    Widget::WebEngineState* views[] = {&analysis->rtkMapView, &analysis->interactiveMap.webEngine(),
                                       &Application::getManual().view()};
    ASSERT_TRUE(backend->frame([&] {
        int i = 0;
        for (Widget::WebEngineState* view : views)
        {
            if (Widget::BeginChildWebEngine(("view " + std::to_string(i++)).c_str(), ImVec2(200, 100)))
                Widget::WebEngine(*view);
            ImGui::EndChild();
        }
    }));
    for (Widget::WebEngineState* view : views)
        ASSERT_TRUE(view->created() && !view->isHidden());
    analyzeTab->hide();
    for (Widget::WebEngineState* view : views)
        EXPECT_TRUE(view->isHidden());
    // Hiding Debug touches none of them.
    for (Widget::WebEngineState* view : views)
        view->hide(false);
    debugTab->hide();
    for (Widget::WebEngineState* view : views)
        EXPECT_FALSE(view->isHidden());
    Application::hideManualView();
}

} // namespace
