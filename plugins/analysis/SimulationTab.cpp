// The Simulations tab's control section: the recording, simulation and
// configuration pickers, "Run Sim" with its two warnings, and one run of a
// simulation object on the run's worker.
#include "app/application_log.h"
#include "app/file_dialog.h"
#include "app/notifications.h"
#include "app/ui-style/colors.h"
#include "app/ui-style/font_manager.h"
#include "app/ui-style/placement.h"
#include "app/ui-style/style_class.h"
#include "app/ui-style/theme.h"
#include "plugins/analysis/Analysis.h"
#include "plugins/analysis/FilterConfig.h"
#include "plugins/analysis/SimulationLibraries.h"
#include "simulations/zk7/norv_simulation.h"
#include "widgets/toolkit/item_locator.h"
#include "widgets/toolkit/controls.h"
#include "widgets/toolkit/top_most.h"

#include <algorithm>
#include <cfloat>
#include <cmath>

namespace View {

namespace {

void notify(int level, const char* title, std::string text)
{
    Application::addNotification(Widget::Message(level, title, std::move(text)));
}

std::string recordingLabel(const Analysis::NorvAnalysisData& entry)
{
    const std::string path = entry.data.empty() || !entry.data.front() ? std::string() : entry.data.front()->file_path;
    return entry.name + ": " + path;
}

// One item of a picker list: drawn as plain text (names and paths come from
// files), white and selected when it is the pick.
bool pickerItem(int index, const std::string& text, bool chosen)
{
    ImGui::PushID(index);
    const bool clicked = Analysis::selectableRow("##PickerItem", text, chosen);
    View::noteItem(("Analysis Pick " + std::to_string(index)).c_str());
    ImGui::PopID();
    return clicked;
}

// The hover text of a picker, only while something is picked.
void pickerHover(bool picked, const std::string& text)
{
    if (picked && Widget::isItemHoveredFor(Widget::HOVER_DELAY_NORMAL))
        Widget::SetTopMostTooltip("%s", text.c_str());
}

// A library may report anything: the bar and the entry keep 0 to 100.
float clampPercent(double percent)
{
    if (!(percent > 0.0))
        return 0.0f;
    return percent > 100.0 ? 100.0f : static_cast<float>(percent);
}

// Asks before going on; `next` runs only when the user continues.
void warn(Widget::ModalPopupState& popup, const char* text, std::function<void()> next)
{
    popup.title.text = "Warning";
    popup.content.text = text;
    popup.button1.onClick = std::move(next);
    Widget::OpenModalPopup(popup);
}

} // namespace

void Analysis::setupSimulationTab()
{
    pickExportPath = [](Utility::FileSystem::DialogAnswer answer) {
        return Utility::FileSystem::fileSaveDialog("", {{"Binary files", "bin"}}, std::move(answer));
    };
    deleteResultsPopup.title.text = "Delete Results##Analysis";
    deleteResultsPopup.content.text = "Are you sure you want to delete the selected simulation results?";
    deleteResultsPopup.button1.onClick = [this] { removeSelectedResults(); };
    compareResultsPopup.title.text = "Compare Results##Analysis";
    compareResultsPopup.content.text =
        "These results appear to have different reference data.  Are you sure you want to compare them?";
    compareResultsPopup.button1.onClick = [this] { buildResultComparison(); };
}

bool Analysis::usableRecording(const Entry& entry)
{
    return entry && entry->kind == EntryKind::Recording && entry->state == EntryState::Done && isCollected(*entry) &&
           !entry->data.empty() && entry->data.front();
}

void Analysis::drawSimulationTab()
{
    {
        auto bold = Application::FontManager::useVariant(Application::FontManager::Bold);
        ImGui::TextUnformatted("Simulation Results");
    }
    drawSimulationResults();
    bool open = false;
    {
        auto font = Application::FontManager::useSize(24);
        open = ImGui::CollapsingHeader("Simulation Control", ImGuiTreeNodeFlags_DefaultOpen);
    }
    if (!open)
        return;
    drawSimulationControlDataSelector();
    drawSimulationControlFilterSelector();
    drawSimulationControlConfigSelector();
    Widget::ModalPopup(simulationPopup, nullptr, true);
    // A disabled button says what it waits for, each missing pick on its line.
    std::vector<const char*> missing;
    if (!simulationData)
        missing.push_back(std::none_of(dataFiles.begin(), dataFiles.end(),
                                       [](const Entry& e) { return usableRecording(e); })
                              ? "Load a recording in the Files tab first."
                              : "Select a file above.");
    if (!simulationFilter)
        missing.push_back(filters.empty() ? "No simulation library was found in data/Filters."
                                          : "Select a filter above.");
    if (!simulationConfig)
        missing.push_back(configurations.empty() ? "Create or import a configuration in the Configurations tab first."
                                                 : "Select a configuration above.");
    if (missing.empty())
        ImGui::TextUnformatted(" ");
    // Above the button, where it is seen with it.
    ImGui::PushStyleColor(ImGuiCol_Text, COLOR_WARNING_TEXT);
    for (const char* line : missing)
        ImGui::TextWrapped("%s", line);
    ImGui::PopStyleColor();
    theme()[Application::Theme::BUTTON].push();
    setCursorToCenterItemX(200.0f, ImGui::GetContentRegionAvail().x);
    {
        ConditionalDisable disable(!simulationData || !simulationConfig || !simulationFilter);
        if (ImGui::Button("Run Sim", ImVec2(200.0f, 0.0f)))
            validateAndRunSimulation();
        View::noteItem("Analysis Run Sim");
    }
    theme()[Application::Theme::BUTTON].pop();
}

void Analysis::drawSimulationControlDataSelector()
{
    Widget::SectionHeading("Select File");
    const Entry pick = simulationData;
    std::string preview = dataFiles.empty() ? "None Available" : "Select File...";
    // Shortened to the combo's width: its whole text is in the hover text.
    if (pick)
        preview = Widget::fitToWidth(recordingLabel(*pick), ImGui::GetContentRegionAvail().x -
                                                                ImGui::GetFrameHeight() -
                                                                2 * ImGui::GetStyle().FramePadding.x);
    ImGui::SetNextItemWidth(-FLT_MIN);
    if (Widget::BeginTopMostCombo("##SimFileSelector", preview.c_str()))
    {
        // Only recordings that finished loading: a model being read is not offered.
        for (const Entry& entry : dataFiles)
            if (usableRecording(entry) && pickerItem(entry->uid, recordingLabel(*entry), entry == pick))
                simulationData = entry;
        ImGui::EndCombo();
    }
    View::noteItem("Analysis Sim File");
    pickerHover(pick != nullptr, pick ? recordingLabel(*pick) : std::string());
}

void Analysis::drawSimulationControlFilterSelector()
{
    Widget::SectionHeading("Select Filter");
    const std::shared_ptr<NorvSimulation> pick = simulationFilter;
    auto simName = [](NorvSimulation& s) {
        const char* name = s.sim_name();
        return std::string(name ? name : "");
    };
    const std::string preview = pick ? simName(*pick) : filters.empty() ? "None Available" : "Select Filter...";
    ImGui::SetNextItemWidth(-FLT_MIN);
    if (Widget::BeginTopMostCombo("##FilterSelector", preview.c_str()))
    {
        for (size_t i = 0; i < filters.size(); ++i)
            if (pickerItem(static_cast<int>(i), simName(*filters[i]), filters[i] == pick))
                simulationFilter = filters[i];
        ImGui::EndCombo();
    }
    View::noteItem("Analysis Sim Filter");
}

void Analysis::drawSimulationControlConfigSelector()
{
    Widget::SectionHeading("Select Configuration");
    const std::shared_ptr<FilterConfig> pick = simulationConfig;
    const std::string preview = pick ? pick->name : configurations.empty() ? "None Available" : "Select Config...";
    ImGui::SetNextItemWidth(-FLT_MIN);
    if (Widget::BeginTopMostCombo("##SimConfigFiles", preview.c_str()))
    {
        for (size_t i = 0; i < configurations.size(); ++i)
            if (pickerItem(static_cast<int>(i), configurations[i]->name, configurations[i] == pick))
                simulationConfig = configurations[i];
        ImGui::EndCombo();
    }
    View::noteItem("Analysis Sim Config");
    pickerHover(pick != nullptr, pick ? pick->name.substr(0, pick->name.find('#')) : std::string());
}

bool Analysis::pickedDataUsable()
{
    if (usableRecording(simulationData))
        return true;
    // A pick whose load failed has no model any more; one still loading is not read.
    notify(Widget::Message::Error, "Error",
           "The selected data file is not loaded.\n" + (simulationData ? simulationData->name : std::string()));
    return false;
}

void Analysis::validateAndRunSimulation()
{
    if (!simulationData || !simulationFilter || !simulationConfig || !pickedDataUsable())
        return;
    if (filterCompatibleWithSettings(simulationFilter, simulationConfig))
        return checkSimulationData();
    warn(simulationPopup,
         "The selected configuration is incompatible with the selected simulation. Are you sure you want to continue?",
         [this] { checkSimulationData(); });
}

void Analysis::checkSimulationData()
{
    if (!simulationData || !simulationFilter || !simulationConfig || !pickedDataUsable())
        return;
    if (simulationFilter->is_data_sufficient(*simulationData->data.front()))
        return queueSimulation();
    const char* name = simulationFilter->sim_name();
    const std::string needs = simulationNeeds(simulationFilter);
    std::string text = "The selected data may be insufficient for " + std::string(name && *name ? name : "this simulation");
    text += needs.empty() ? ": its library does not say what is missing." : ". A run needs " + needs + ".";
    text += " Are you sure you want to continue?";
    warn(simulationPopup, text.c_str(), [this] { queueSimulation(); });
}

void Analysis::queueSimulation()
{
    if (!simulationData || !simulationFilter || !simulationConfig || !pickedDataUsable())
        return;
    auto entry = std::make_shared<NorvAnalysisData>(EntryState::StartRequested, EntryKind::SimulationResult);
    entry->uid = m_nextEntryUid++;
    const std::string number = std::to_string(simulationCounter);
    entry->name = "Simulation #" + number;
    entry->data.push_back(simulationData->data.front());
    auto output = std::make_shared<NORV_Data>();
    output->file_path = entry->name;
    output->display_name = "SIM " + number;
    output->origin = 2;
    entry->data.push_back(std::move(output));
    entry->filter = simulationFilter;
    entry->config = simulationConfig;
    // What the worker's settings document needs, fixed now on this thread.
    fixRunInputs(entry, simulationData, simulationConfig);
    simulationResults.push_back(std::move(entry));
    ++simulationCounter;
}

bool Analysis::runSimulation(const Entry& entry)
{
    if (!entry || entry->data.size() < 2 || !entry->data[0] || !entry->data[1])
        return false;
    NorvAnalysisData& e = *entry;
    if (!e.filter)
    {
        e.loadDetail = "No Filter Attached to Simulation";
        notify(Widget::Message::Error, "Error", e.loadDetail);
        return false;
    }
    NORV_Data& input = *e.data[0];
    if (input.sensor_shared_gps_timestamp.entries.empty() && input.sensor_gps_timestamp.entries.empty())
    {
        e.loadDetail = "No IMU Data found in data file";
        notify(Widget::Message::Error, "Error", e.loadDetail);
        return false;
    }
    if (e.stopRequested)
        throw RunStopped();
    (void)e.filter->reset();
    // Lives until run has returned.
    const nlohmann::json document = translateSettings(entry);
    (void)e.filter->init_settings(&document);
    NORV_Data& output = *e.data[1];
    // A run clears its output, and clearing a model forgets its origin: the
    // output keeps its identity as a simulation output whatever the run did.
    struct KeepIdentity
    {
        NORV_Data&  model;
        std::string path = model.file_path;
        std::string label = model.display_name;
        uint8_t     origin = model.origin;
        ~KeepIdentity()
        {
            model.file_path = path;
            model.display_name = label;
            model.origin = origin;
        }
    } keep{output};
    return e.filter->run(input, output, [&e](double percent) {
        if (e.stopRequested)
            throw RunStopped();
        e.progress = clampPercent(percent);
    });
}

} // namespace View
