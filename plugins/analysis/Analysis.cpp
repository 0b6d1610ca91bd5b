#include "plugins/analysis/Analysis.h"

#include "app/ui-style/colors.h"
#include "app/frame_pacing.h"
#include "plugins/analysis/FilterConfig.h"
#include "plugins/analysis/SimulationLibraries.h"

#include "app/file_system.h"

#include "widgets/calibration/installation_page.h"
#include "widgets/config/config_pages.h"
#include "widgets/web/manual.h"

#include <algorithm>
#include <chrono>

namespace View {

namespace {

constexpr float byte(int v) { return static_cast<float>(v) / 255.0f; }

struct GroupTab
{
    Analysis::RightTab                                 tab;
    Widget::PlottableGroupState Analysis::NorvAnalysisData::*group;
};

// The plot-group tabs in the order the right pane shows them.
constexpr GroupTab GROUP_TABS[] = {
    {Analysis::RightTab::System, &Analysis::NorvAnalysisData::systemPlots},
    {Analysis::RightTab::Sensor, &Analysis::NorvAnalysisData::sensorPlots},
    {Analysis::RightTab::GNSS, &Analysis::NorvAnalysisData::gnssPlots},
    {Analysis::RightTab::Filter, &Analysis::NorvAnalysisData::filterPlots},
    {Analysis::RightTab::RTK, &Analysis::NorvAnalysisData::rtkPlots},
};

bool hasCommandLog(const Analysis::NorvAnalysisData& entry)
{
    if (entry.data.empty() || !entry.data.front())
        return false;
    const NORV_Data& model = *entry.data.front();
    return !model.other_command_packets.entries.empty() || !model.other_command_response_packets.entries.empty();
}

} // namespace

// Each 3:1 or more on white and 25 or more apart in CIELAB from every other:
// lines of one plot are told apart and from the page.
const ImVec4 Analysis::PLOT_COLORS[11] = {
    {byte(232), byte(70), byte(70), 1.0f},  {byte(46), byte(139), byte(87), 1.0f},
    {byte(46), byte(141), byte(209), 1.0f}, {byte(0), byte(128), byte(128), 1.0f},
    {byte(200), byte(0), byte(200), 1.0f},  {byte(0), byte(69), byte(92), 1.0f},
    {byte(85), byte(107), byte(47), 1.0f},  {byte(139), byte(0), byte(0), 1.0f},
    {byte(110), byte(60), byte(190), 1.0f}, {byte(150), byte(90), byte(20), 1.0f},
    {byte(120), byte(120), byte(120), 1.0f},
};

const char* Analysis::rightTabLabel(RightTab tab)
{
    switch (tab)
    {
    case RightTab::DataSummary: return "Data Summary";
    case RightTab::Map: return "Map";
    case RightTab::System: return "System";
    case RightTab::Sensor: return "Sensor";
    case RightTab::GNSS: return "GNSS";
    case RightTab::Filter: return "Filter";
    case RightTab::RTK: return "RTK";
    case RightTab::RTKMap: return "RTK Map";
    case RightTab::CommandsResponses: return "Commands/Responses";
    case RightTab::ConfigPreview: return "Config Preview";
    case RightTab::Manual: return "Manual";
    }
    return "";
}

Analysis::Analysis()
{
    // The RTK map runs the map service's script with the key: it stays ours.
    rtkMapView.keepToGivenPage();
    imuTransformEditor.setupInputs();
    setupFileTab();
    setupConfigurationTab();
    setupSimulationTab();
    // Only the application's own folder: never relative to the working directory.
    if (const auto data = Utility::FileSystem::applicationDataDirectory(); !data.empty())
        loadFiltersFromDirectory((data / "Filters").string());
    configMenu.addSection(std::make_unique<Widget::InstallationSection>());
    configMenu.addSection(std::make_unique<Widget::FilterConfig>());
}

Analysis::~Analysis()
{
    // No worker outlives the tab; a load stops at its next progress report.
    stopAllWorkers();
}

void Analysis::hideMaps()
{
    interactiveMap.webEngine().hide(true);
    rtkMapView.hide(true);
}

void Analysis::hide()
{
    hideMaps();
    Application::hideManualView();
}

Analysis::Entry Analysis::shownEntry() const
{
    switch (leftTab)
    {
    case FILES: return currentDataFile;
    case SIMULATIONS: return currentResult;
    default: return nullptr;
    }
}

std::vector<Analysis::RightTab> Analysis::rightTabs() const
{
    if (leftTab == CONFIGURATIONS)
        return {RightTab::ConfigPreview, RightTab::Manual};
    const Entry entry = shownEntry();
    // A model that a worker may still be filling is not read: no data tabs.
    if (!entry || !isCollected(*entry))
        return {};
    std::vector<RightTab> tabs;
    if (leftTab == FILES && entry->kind != EntryKind::Comparison)
        tabs.push_back(RightTab::DataSummary);
    if (interactiveMap.has_data())
        tabs.push_back(RightTab::Map);
    for (const GroupTab& g : GROUP_TABS)
        if (!((*entry).*g.group).entries.empty())
            tabs.push_back(g.tab);
    if (!entry->rtkMapHtml.empty())
        tabs.push_back(RightTab::RTKMap);
    if (hasCommandLog(*entry))
        tabs.push_back(RightTab::CommandsResponses);
    return tabs;
}

bool Analysis::busy() const
{
    auto working = [](EntryState s) { return s == EntryState::StartRequested || s == EntryState::Running; };
    for (const auto* list : {&dataFiles, &simulationResults})
        for (const Entry& e : *list)
            if (e && working(e->state))
                return true;
    for (const auto& c : configurations)
        if (c && working(c->state))
            return true;
    for (const auto* jobs : {&m_resultExports, &m_rebuilds})
        for (const auto& job : *jobs)
            if (job.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
                return true;
    return m_exportTask && m_exportTask->getStatus() == Utility::TaskBase::STATUS_RUNNING;
}

void Analysis::drawLeftContents()
{
    dataFileStateMachine();
    simulationFileStateMachine();
    configurationFileStateMachine();
    for (auto* jobs : {&m_resultExports, &m_rebuilds})
        jobs->erase(std::remove_if(jobs->begin(), jobs->end(),
                                   [](const std::future<void>& job) {
                                       return job.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
                                   }),
                    jobs->end());
    // A few frames a second turn the spinners; a worker's end asks for its
    // own frame, so it is still seen at once.
    if (busy())
        Application::requestFrameAt(Application::FrameClock::now() + SPINNER_FRAME);
    if (!ImGui::BeginTabBar("AnalysisControlTabBar"))
        return;
    const uint8_t previous = leftTab;
    auto tab = [this](const char* label, LeftTab value) {
        if (!ImGui::BeginTabItem(label))
            return false;
        leftTab = value;
        ImGui::BeginChild("AnalysisControlTabBarChild");
        if (value == FILES)
            drawFileTab();
        if (value == CONFIGURATIONS)
            drawConfigurationTab();
        if (value == SIMULATIONS)
            drawSimulationTab();
        ImGui::EndChild();
        ImGui::EndTabItem();
        return true;
    };
    tab("Files", FILES);
    if (offersSimulation())
    {
        // The manual belongs to Configurations: it goes in the frame that tab is left.
        if (!tab("Configurations", CONFIGURATIONS) && previous == CONFIGURATIONS)
            Application::hideManualView();
        tab("Simulations", SIMULATIONS);
    }
    ImGui::EndTabBar();
}

void Analysis::drawRightContents()
{
    // Held for the frame: a list change while drawing cannot free it.
    const Entry entry = shownEntry();
    // A failed run has no result to show but its reason, never another entry's map.
    if (entry && entry->state == EntryState::Failed && isCollected(*entry))
    {
        hideMaps();
        ImGui::PushStyleColor(ImGuiCol_Text, COLOR_ERROR);
        ImGui::TextWrapped("%s", (entry->name + " failed: " +
                                  (entry->loadDetail.empty() ? std::string("no reason was given") : entry->loadDetail))
                                     .c_str());
        ImGui::PopStyleColor();
        return;
    }
    if (!ImGui::BeginTabBar("Analysis View Right Panel Child"))
        return;
    if (entry && entry != mapEntry && isCollected(*entry))
    {
        // The map follows the shown entry; it is rebuilt only when that changes.
        mapEntry = entry;
        plotMap(entry);
        rtkMapView.setContents(entry->rtkMapHtml);
    }
    bool mapShown = false;
    bool rtkMapShown = false;
    const std::vector<RightTab> tabs = rightTabs();
    if (tabs.empty())
        rightTabsGone = true;
    else if (rightTabsGone && std::find(tabs.begin(), tabs.end(), shownRightTab) == tabs.end())
        rightTabsGone = false; // that tab is not offered now: the bar's own choice holds
    for (RightTab tab : tabs)
    {
        if (tab == RightTab::Manual)
        {
            Application::getManual().draw(); // adds its own "Manual" tab
            continue;
        }
        const bool restore = rightTabsGone && tab == shownRightTab;
        if (!ImGui::BeginTabItem(rightTabLabel(tab), nullptr, restore ? ImGuiTabItemFlags_SetSelected : 0))
            continue;
        // Until the tab asked back for is drawn, the bar's first pick is no choice of the user's.
        if (!rightTabsGone || restore)
        {
            shownRightTab = tab;
            rightTabsGone = false;
        }
        mapShown = mapShown || tab == RightTab::Map;
        rtkMapShown = rtkMapShown || tab == RightTab::RTKMap;
        drawRightTab(tab, entry);
        ImGui::EndTabItem();
    }
    // A native view whose tab is not the selected one is hidden in every frame.
    if (!mapShown)
        interactiveMap.webEngine().hide(true);
    if (!rtkMapShown)
        rtkMapView.hide(true);
    ImGui::EndTabBar();
}

void Analysis::drawRightTab(RightTab tab, const Entry& entry)
{
    switch (tab)
    {
    case RightTab::ConfigPreview:
        Widget::CollapsingMenuDetailPanel(configMenu, &mockDevice);
        break;
    case RightTab::DataSummary:
        ImGui::BeginChild("Data Summary Child");
        drawDataSummary(entry);
        ImGui::EndChild();
        break;
    case RightTab::Map:
        drawMapTab(entry);
        break;
    case RightTab::RTKMap:
        drawRTKMapTab(entry);
        break;
    case RightTab::CommandsResponses:
        drawCommandsAndResponses(entry);
        break;
    default:
        for (const GroupTab& g : GROUP_TABS)
            if (g.tab == tab)
                Widget::PlottableGroup((*entry).*g.group);
        break;
    }
}

} // namespace View
