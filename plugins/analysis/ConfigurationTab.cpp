// The Configurations tab: the named settings caches a simulation can run
// with (imported, created from a simulation's defaults or copied), their
// preview and editing through the offline device, the IMU data transform
// with the GNSS outage window, and the advanced simulation options.
#include "app/file_dialog.h"
#include "app/file_system.h"
#include "app/notifications.h"
#include "app/threads.h"
#include "app/ui-style/colors.h"
#include "app/ui-style/font_manager.h"
#include "app/ui-style/icons.h"
#include "app/ui-style/style_class.h"
#include "app/ui-style/theme.h"
#include "config-files/export_config.h"
#include "config-files/import_config.h"
#include "device/config_defaults.h"
#include "plugins/analysis/FilterConfig.h"
#include "plugins/analysis/SimulationLibraries.h"
#include "simulations/zk7/norv_simulation.h"
#include "widgets/toolkit/item_locator.h"
#include "widgets/toolkit/slider.h"
#include "widgets/toolkit/controls.h"
#include "widgets/toolkit/device_file_name.h"
#include "widgets/toolkit/number_input.h"
#include "widgets/toolkit/top_most.h"

#include <algorithm>
#include <cmath>
#include <cfloat>
#include <mutex>

namespace View {

namespace {

constexpr float BUTTON_WIDTH = 90.0f;
constexpr const char* EXPORT_TITLE = "Export Config";

using FileDetails = Widget::ImportExportState::FileDetails;

// The entries alone: each cache keeps its own device pointer and mutex.
void copyEntries(const Device::Config& from, Device::Config& to)
{
    if (&from == &to)
        return;
    // Copying into a local first means the two mutexes are never held together, so copies running
    // in opposite directions cannot wait on each other.
    Device::Config copy(from); // taken under the source's lock
    std::lock_guard<std::mutex> lock(to.mutex());
    to.entries() = std::move(copy.entries());
}

bool nativeConfigPick(Utility::FileSystem::DialogAnswer answer)
{
    return Widget::ImportConfig::handleFileLoader(false, std::move(answer));
}

// Only the suggested name gets its ".json" here; exportConfiguration settles the extension again
// on the path that comes back.
bool nativeExportPick(const std::string& defaultName, Utility::FileSystem::DialogAnswer answer)
{
    return Utility::FileSystem::fileSaveDialog(defaultName + ".json", {{"JSON files", "json"}}, std::move(answer));
}

void notify(int level, const char* title, std::string text)
{
    Application::addNotification(Widget::Message(level, title, std::move(text)));
}

} // namespace

// Sets the stock file pickers and the delete popup. The buttons test both pickers before calling
// them, so an empty one makes its button do nothing.
void Analysis::setupConfigurationTab()
{
    pickConfigFile = nativeConfigPick;
    pickConfigExportPath = nativeExportPick;
    deleteConfigPopup.title.text = "Delete Configuration##Analysis";
    deleteConfigPopup.content.text = "Are you sure you want to delete this configuration file?";
    // Acts on whatever configuration is current when the button is pressed, not on the one that
    // was current when the popup opened.
    deleteConfigPopup.button1.onClick = [this] { deleteCurrentConfig(); };
}

// Runs with the dialog's answer; an empty path writes nothing. What is exported comes from two
// places: the header from the preview device, the settings from the current configuration's own
// cache, which startConfigExport copies.
void Analysis::exportConfiguration(const std::string& path)
{
    // The configuration shown when the dialog answered is the one written.
    if (path.empty() || !currentConfig || !currentConfig->deviceConfig)
        return;
    FileDetails details;
    // The extension is settled before the file name is taken from the path, so the name in the
    // details matches the file that is written.
    details.filePath = Utility::FileSystem::withExtension(path, "json");
    details.fileName = std::filesystem::path(details.filePath).filename().string();
    Widget::ExportConfig::writeDetailsToFile(mockDevice, details.fileContent);
    startConfigExport(details);
}

// Only queues the import. The next pass of configurationFileStateMachine sees StartRequested and
// runs importConfigFile on a worker, which fills deviceConfig; a failed import is taken off the
// list again with an error notice.
void Analysis::importConfiguration(const FileDetails& details)
{
    auto config = std::make_shared<FilterConfig>();
    config->state = EntryState::StartRequested;
    config->fileDetails = details;
    // The file name is the row's text only: rows are told apart by address.
    config->name = details.fileName;
    configurations.push_back(std::move(config));
    // Counts requests at the time they are queued, before it is known whether the import succeeds.
    ++importedConfigCounter;
}

// Makes a configuration current and loads it into the preview device. The menu edits the preview's
// copy, never the configuration directly; propagateConfigEdits carries the edits back. The change
// mark is therefore cleared last, or the next call there would flag the configuration as modified
// though nobody touched it.
void Analysis::clickConfiguration(const std::shared_ptr<FilterConfig>& config)
{
    currentConfig = config;
    mockDevice.setModelNumber(config->fileDetails.deviceModel);
    // The sections and the export header read the published identity.
    mockDevice.publishFeatures();
    // The import worker stores deviceConfig before it sets Done. Testing the state first means the
    // pointer is looked at only when the worker has finished with it.
    const bool ready = config->state == EntryState::Done && config->deviceConfig;
    if (ready)
        copyEntries(*config->deviceConfig, mockDevice.config());
    // The pages draw a device's settings only once they count as read.
    mockDevice.config().configLoaded.store(ready, std::memory_order_release);
    // What the preview shows now is the configuration itself, not an edit.
    mockDevice.config().clearChanges();
}

// Builds a configuration from the default settings of the simulation at filterIndex. Every failure
// returns before the list or the name counter is touched, so a failed attempt leaves no row and no
// gap in the numbering.
bool Analysis::createConfigFromDefault(size_t filterIndex)
{
    if (filterIndex >= filters.size())
    {
        notify(Widget::Message::Error, "Error", "Could Not Create Filter Config, Internal Error!");
        return false;
    }
    const std::shared_ptr<NorvSimulation>& simulation = filters[filterIndex];
    // A temporary device supplies the model that the defaults are looked up for, so the preview
    // device and what it shows stay as they are.
    Device::MockNorvDevice device;
    device.setModelNumber(getSimModelNumber(simulation));
    auto cache = std::make_shared<Device::Config>();
    if (!Device::getDefaultConfigForDevice(device, *cache))
    {
        notify(Widget::Message::Error, "Error", "Could Not Create Default Filter Config!");
        return false;
    }
    auto config = std::make_shared<FilterConfig>();
    // Done from the start: there is nothing to load, and drivePass passes over an item that
    // requests no start and has no task.
    config->state = EntryState::Done;
    config->deviceConfig = std::move(cache);
    const char* simName = simulation->sim_name();
    // The number is used first and raised after: with the counter at 3 and a simulation called
    // "A", the row reads "User Created Config #3 [A]" and the counter moves to 4. A null
    // simulation name leaves the brackets empty.
    config->fileDetails.fileName =
        "User Created Config #" + std::to_string(createdConfigCounter++) + " [" + (simName ? simName : "") + "]";
    // Kept with the row because clickConfiguration gives this model to the preview device.
    config->fileDetails.deviceModel = device.features().deviceInfo.modelNumber();
    config->name = config->fileDetails.fileName;
    // Remembering the simulation lets drawConfigurationLacks repeat the check below on later
    // frames; rows without it are not checked there.
    config->madeFor = simulation;
    // Has to come before the push_back, which moves config away and leaves it null.
    const std::string lacks = configurationLacks(simulation, *config->deviceConfig);
    configurations.push_back(std::move(config));
    if (lacks.empty())
        notify(Widget::Message::Success, "Success", "New Default Filter Config Created");
    else
        notify(Widget::Message::Warning, "Warning", "New Default Filter Config Created\n" + lacks);
    // Missing settings are only a warning: the configuration has been added, so this still counts
    // as success.
    return true;
}

// Adds an independent copy of the current configuration, with its own cache, so later edits to
// either do not reach the other. The source stays the current one.
bool Analysis::createConfigFromCurrent()
{
    const std::shared_ptr<FilterConfig> source = currentConfig;
    if (!source || source->state != EntryState::Done || !source->deviceConfig)
        return false;
    // The counter belongs to the source and is raised before use: from 0, the first copy of "A" is
    // named "Copy 1 of A" and the next "Copy 2 of A".
    ++source->copyCounter;
    auto config = std::make_shared<FilterConfig>();
    config->state = EntryState::Done;
    config->deviceConfig = std::make_shared<Device::Config>(*source->deviceConfig);
    config->fileDetails = source->fileDetails;
    config->name = "Copy " + std::to_string(source->copyCounter) + " of " + source->name;
    config->modified = source->modified; // the edits came along
    configurations.push_back(std::move(config));
    notify(Widget::Message::Success, "Success", "Copy of " + source->name + " Config Created");
    return true;
}

// Takes the current configuration off the list. If its import is still running, m_stoppingConfigs
// keeps a share until releaseFinished sees the worker end, so the worker's share is not the last
// one and the object is not destroyed on the import thread.
void Analysis::deleteCurrentConfig()
{
    // With no current configuration this search could match a null row, which is why the test
    // below checks currentConfig as well as the iterator.
    const auto found = std::find(configurations.begin(), configurations.end(), currentConfig);
    if (!currentConfig || found == configurations.end())
        return;
    // An import still running finishes apart from the list.
    if (currentConfig->task && currentConfig->state == EntryState::Running)
        m_stoppingConfigs.push_back(currentConfig);
    configurations.erase(found);
    // The preview device keeps the settings it was showing. With no current configuration,
    // propagateConfigEdits drops whatever is edited there.
    currentConfig.reset();
}

// Starts writing the current configuration on a worker and returns at once; collectConfigExport
// reports the outcome. Returns false without a notice when no finished configuration is current or
// when an earlier export has not been collected.
bool Analysis::startConfigExport(const FileDetails& details)
{
    const std::shared_ptr<FilterConfig> config = currentConfig;
    if (!config || config->state != EntryState::Done || !config->deviceConfig)
        return false;
    // One export at a time. Replacing a task whose std::async future is still pending would block
    // this thread until that export ended, because such a future waits in its destructor.
    if (m_exportTask && (m_exportTask->getStatus() != Utility::TaskBase::STATUS_IDLE || m_exportTask->future.valid()))
        return false;
    // The task's own copy: edits made meanwhile do not reach it, and the
    // values it writes are the configuration's current ones.
    auto cache = std::make_shared<Device::Config>(*config->deviceConfig);
    // No lock is needed for this loop: the copy is local and nothing else can reach it until the
    // task below starts.
    for (auto& [key, state] : cache->entries())
        state.updateDeviceData();
    // Kept for the notice in collectConfigExport, which needs the path after the task has gone off
    // with its own copy of the details.
    m_exportDetails = details;
    m_exportTask = std::make_unique<Utility::AsyncTask>(Utility::TaskBase::Id(this, "Export Analysis Config"));
    // Must be set for the outcome to be collected: collectConfigExport ignores a task that is not
    // marked as running.
    m_exportTask->setStatus(Utility::TaskBase::STATUS_RUNNING);
    // The lambda captures the details by value and a share of the cache, not this object, so the
    // raw pointer it passes on stays valid until the export returns.
    m_exportTask->future = std::async(std::launch::async, [details = details, cache]() mutable {
        Utility::Threads::SetName("TL Config Export");
        return Widget::ExportConfig::beginJsonExport(details, cache.get());
    });
    return true;
}

// Polls the export without waiting and turns its result into one notice. drawConfigurationTab
// calls it on each draw, so it has to return quickly while the worker is busy.
void Analysis::collectConfigExport()
{
    if (!m_exportTask || m_exportTask->getStatus() != Utility::TaskBase::STATUS_RUNNING)
        return;
    norv::CompositeResult result;
    try
    {
        if (m_exportTask->updateStatus() != Utility::TaskBase::STATUS_COMPLETE)
            return;
        result = m_exportTask->result;
    }
    catch (...)
    {
        // An exception that escaped the worker comes out of the poll; it is treated as a failed
        // export, so the user still gets an error notice.
        result = norv::CompositeResult(norv::CmdResult::STATUS_ERROR);
    }
    // Reset before the result is judged, so that the early return for an empty result also leaves
    // the slot free for the next export.
    m_exportTask->setStatus(Utility::TaskBase::STATUS_IDLE);
    if (result.empty())
        return;
    // Three outcomes: errors beside successes say "One or more settings" failed, errors alone say
    // "The settings" failed, and no errors report success.
    if (Widget::ImportExportResult::anyErrors(result))
        notify(Widget::Message::Error, EXPORT_TITLE,
               std::string(Widget::ImportExportResult::anySuccess(result) ? "One or more settings" : "The settings") +
                   " could not be exported to\n" + m_exportDetails.filePath);
    else
        notify(Widget::Message::Success, EXPORT_TITLE, "Exported to\n" + m_exportDetails.filePath);
}

// Carries edits made in the preview back to the current configuration. The preview has to hold
// that configuration's settings, which clickConfiguration sees to, because all entries are
// replaced and not just the changed ones.
void Analysis::propagateConfigEdits()
{
    Device::Config& preview = mockDevice.config();
    if (!preview.hasChanges())
        return;
    // Cleared before the copy, so a change that arrives while copying raises the mark again and is
    // carried over on the next call instead of being lost.
    preview.clearChanges();
    const std::shared_ptr<FilterConfig> config = currentConfig;
    if (!config || config->state != EntryState::Done || !config->deviceConfig)
        return;
    copyEntries(preview, *config->deviceConfig);
    config->modified = true;
}

void Analysis::drawConfigurationTab()
{
    {
        auto bold = Application::FontManager::useVariant(Application::FontManager::Bold);
        ImGui::TextUnformatted("Available Configurations");
    }
    if (ImGui::BeginListBox("##ConfigList", ImVec2(-FLT_MIN, 0.0f)))
    {
        // The copy holds a share of every row, so the references taken in the loop stay valid even
        // if the list itself changes meanwhile.
        const auto rows = configurations;
        for (size_t row = 0; row < rows.size(); ++row)
        {
            const std::shared_ptr<FilterConfig>& config = rows[row];
            if (!config)
                continue;
            // Read once, because an import worker can change it at any moment; spinner, row and
            // tooltip then agree within the frame.
            const EntryState state = config->state;
            const bool       current = config == currentConfig;
            // Two rows may show the same name and all use the label "##ConfigRow", so the object's
            // address is what gives each its own ImGui identifier.
            ImGui::PushID(config.get());
            if (state == EntryState::Running)
            {
                const int tick = spinnerTick();
                ++config->spinnerTicks;
                float margin = 0.0f;
                {
                    RotatoPotato spin(tick, -0.05f, 20);
                    // Room on each side for the glyph's corners as it turns, as in
                    // the Files list: at the list's left edge they were clipped.
                    const ImVec2 glyph = ImGui::CalcTextSize(icon_spinner3);
                    // Half of what the glyph's diagonal exceeds its width by. A glyph 12 wide and
                    // 16 high has a diagonal of 20, so the margin is 0.5 * (20 - 12) = 4 on each
                    // side.
                    margin = 0.5f * (std::sqrt(glyph.x * glyph.x + glyph.y * glyph.y) - glyph.x);
                    ImGui::SetCursorPosX(ImGui::GetCursorPosX() + margin);
                    ImGui::TextUnformatted(icon_spinner3);
                }
                ImGui::SameLine(0.0f, ImGui::GetStyle().ItemSpacing.x + margin);
            }
            // Measured after the spinner and before the row, while the cursor is still on this
            // line. A file name wider than this is shown in full as a tooltip.
            const float available = ImGui::GetContentRegionAvail().x;
            const bool  clicked = selectableRow("##ConfigRow", config->shownName(), current, state != EntryState::Done);
            const bool  hovered = ImGui::IsItemHovered();
            View::noteItem(("Analysis Config " + std::to_string(row)).c_str());
            if (clicked)
                clickConfiguration(config);
            if (hovered)
            {
                ImGui::PushStyleColor(ImGuiCol_Text, BLACK);
                const std::string& file = config->fileDetails.fileName;
                if (state == EntryState::Running)
                {
                    if (Widget::BeginTopMostTooltip())
                    {
                        // Progress is kept as a percentage while ImGui expects a fraction: 45
                        // becomes 0.45.
                        ImGui::ProgressBar(config->progress / 100.0f, ImVec2(200.0f, 30.0f));
                        ImGui::EndTooltip();
                    }
                }
                else if (ImGui::CalcTextSize(file.c_str()).x > available && Widget::BeginTopMostTooltip())
                {
                    ImGui::TextUnformatted(file.c_str());
                    ImGui::EndTooltip();
                }
                ImGui::PopStyleColor();
            }
            ImGui::PopID();
        }
        ImGui::EndListBox();
    }

    // Collected before the Export button is drawn, so a finished export no longer blocks a new one
    // requested in the same frame.
    collectConfigExport();
    theme()[Application::Theme::BUTTON].push();
    const ImVec2 size(BUTTON_WIDTH, 0.0f);
    const bool   import = ImGui::Button("Import##Config", size);
    View::noteItem("Analysis Config Import");
    if (import)
    {
        if (pickConfigFile)
            pickConfigFile(dialogOwner.guard([this](const std::string& path) {
                FileDetails details;
                // An empty path or a file that fails to load adds no row.
                if (!path.empty() && Widget::ImportConfig::loadChosenFile(path, details))
                    importConfiguration(details);
            }));
    }
    ImGui::SameLine();
    // ImGui builds popup identifiers from the current ID stack. This call and the BeginPopup in
    // drawCreateConfigPopup must stay at the same level, or the popup would not open.
    if (ImGui::Button("Create##Config", size))
        ImGui::OpenPopup("Create Config Popup");
    View::noteItem("Analysis Config Create");
    ImGui::SameLine();
    {
        ConditionalDisable disable(!currentConfig);
        if (ImGui::Button("Delete##Config", size))
            Widget::OpenModalPopup(deleteConfigPopup);
        View::noteItem("Analysis Config Delete");
        ImGui::SameLine();
        const bool exportPressed = ImGui::Button("Export##Config", size);
        View::noteItem("Analysis Config Export");
        // The disabling above covers only the case of nothing selected; a configuration that has
        // no cache yet must not open a dialog either.
        if (exportPressed && currentConfig && currentConfig->deviceConfig)
        {
            if (pickConfigExportPath)
                pickConfigExportPath(Widget::deviceFileName(mockDevice),
                                     dialogOwner.guard([this](const std::string& path) { exportConfiguration(path); }));
        }
    }
    Widget::ModalPopup(deleteConfigPopup, nullptr, true);
    theme()[Application::Theme::BUTTON].pop();
    drawConfigurationLacks();
    // Outside the buttons' style, whose white text it would take on.
    drawCreateConfigPopup();

    auto font = Application::FontManager::useSize(24);
    if (ImGui::CollapsingHeader("Data Config"))
        drawDataConfig();
    // The second condition keeps the menu visible after the current configuration is deleted,
    // since the preview still counts as loaded.
    if (currentConfig || mockDevice.config().configLoaded)
        Widget::CollapsingMenu(configMenu, mockDevice);
    if (ImGui::CollapsingHeader("Advanced Simulation Options"))
        drawAdvancedOptions(advancedSettings);
    // Runs after the menu, so this frame's edits reach the configuration they were made on before
    // a click in the next frame can switch to another.
    propagateConfigEdits();
}

void Analysis::drawConfigurationLacks()
{
    // Read again every frame: an edit that supplies what was missing clears it.
    const std::vector<std::shared_ptr<FilterConfig>> rows = configurations;
    for (const auto& config : rows)
    {
        if (!config || !config->madeFor || config->state != EntryState::Done || !config->deviceConfig)
            continue;
        // Checks the configuration's cache, not the preview. Edits reach that cache at the end of
        // the frame, so a warning they settle disappears on the following one.
        const std::string lacks = configurationLacks(config->madeFor, *config->deviceConfig);
        if (lacks.empty())
            continue;
        ImGui::PushStyleColor(ImGuiCol_Text, COLOR_WARNING_TEXT);
        ImGui::TextWrapped("%s", (config->shownName() + ": " + lacks).c_str());
        ImGui::PopStyleColor();
    }
}

void Analysis::drawCreateConfigPopup()
{
    if (!ImGui::BeginPopup("Create Config Popup"))
        return;
    ImGui::TextUnformatted("Select Config Type");
    ImGui::Separator();
    // One past the last index stands for no choice. With three simulations 0 to 2 are choices and
    // 3 is none; with an empty list the value is 0 and the range test below still rejects it.
    size_t chosen = filters.size();
    const bool defaults = Widget::BeginTopMostMenu("Create from Default", true);
    View::noteItem("Analysis Create Default");
    if (defaults)
    {
        for (size_t i = 0; i < filters.size(); ++i)
        {
            ImGui::PushID(static_cast<int>(i));
            const char* name = filters[i] ? filters[i]->sim_name() : nullptr;
            // A library's name is shown, never used as an identifier.
            const bool picked = ImGui::MenuItem("##Sim", nullptr, false);
            View::noteItem(("Analysis Create Default " + std::to_string(i)).c_str());
            // Returns to the start of the menu item's line, so the name is drawn over the item
            // whose own label is hidden.
            ImGui::SameLine(ImGui::GetStyle().ItemSpacing.x);
            ImGui::TextUnformatted(name ? name : "");
            if (picked)
                chosen = i;
            ImGui::PopID();
        }
        ImGui::EndMenu();
    }
    bool fromCurrent = false;
    if (currentConfig)
    {
        fromCurrent = ImGui::Selectable("Create from Current");
        View::noteItem("Analysis Create Current");
    }
    ImGui::EndPopup();
    // Acted on only after EndPopup, so adding a configuration and raising its notice happen
    // outside the popup's drawing.
    if (chosen < filters.size())
        createConfigFromDefault(chosen);
    else if (fromCurrent)
        createConfigFromCurrent();
}

// Edits the IMU transform, which belongs to the whole analysis, and the outage window, which is
// stored with the chosen recording. A finished configuration import that holds a sensor to vehicle
// rotation overwrites imuRotation.
void Analysis::drawDataConfig()
{
    ImGui::PushStyleColor(ImGuiCol_Text, BLACK);
    ImGui::TextWrapped("%s", "Note: This must match the transform used in the recorded data. The inverse of this "
                             "transform is applied the recorded IMU data in the simulation, allowing you to test "
                             "different transformations in the Installation Configuration section below.");
    ImGui::PopStyleColor();
    Widget::Sensor2VehicleTransformation(imuTransformEditor, imuRotation, nullptr, nullptr);
    const Entry data = simulationData;
    if (!data)
        return;
    Widget::SectionHeading("GNSS Outage");
    Widget::checkbox("Enable GNSS Outage", &data->gnssOutageEnabled);
    // Placed after the checkbox and in force to the end of the function, so both sliders are
    // disabled while the checkbox stays usable.
    ConditionalDisable disable(!data->gnssOutageEnabled);
    // Subtracted before narrowing: near 1,000,000,000 s neighbouring float values lie 64 s apart,
    // so converting each time first would ruin a short span.
    const float span = static_cast<float>(data->validTimeEnd - data->validTimeStart);
    Widget::Slider("Outage Start (Runtime, s)", &data->gnssOutageStart, 0.0f, span, "%.3f");
    // A start beyond a shorter recording leaves no room, never a negative duration.
    const float left = std::max(0.0f, span - data->gnssOutageStart);
    // Shortened before the slider is drawn, so its value never lies outside its range. With a span
    // of 600 and a start of 580, 20 is left and a duration of 45 becomes 20; a start of 700 leaves
    // 0.
    if (data->gnssOutageDuration > left)
        data->gnssOutageDuration = left;
    Widget::Slider("Outage Duration (s)", &data->gnssOutageDuration, 0.0f, left, "%.3f");
}

void Analysis::drawAdvancedOptions(SimAdvancedSettings& s)
{
    // Raised for each table, because labels such as "X" and "Init Uncertainty" occur in more than
    // one. The numbers follow the order of the calls, so a table drawn only under a condition
    // would shift the identifiers of those after it.
    int  tableId = 0;
    auto table = [&tableId](std::initializer_list<std::pair<const char*, double*>> rows) {
        ImGui::PushID(++tableId);
        std::vector<Widget::NumberInputState> inputs;
        // Inputs are made in the order of the rows, which lets the loop below pair them by index.
        for (const auto& row : rows)
            inputs.emplace_back(row.first);
        if (Widget::initializeNumberInputTable(inputs.data(), static_cast<int>(inputs.size()), 1, true))
        {
            size_t i = 0;
            for (const auto& row : rows)
                Widget::NumberInput(inputs[i++], *row.second, {}, true, true);
            ImGui::EndTable();
        }
        ImGui::PopID();
    };
    // Sets no identifier scope of its own, unlike the tables, so labels must differ; the repeated
    // "Enabled" boxes carry a ## suffix for this.
    auto checkboxes = [](std::initializer_list<std::pair<const char*, bool*>> boxes) {
        for (const auto& box : boxes)
            Widget::checkbox(box.first, box.second);
    };

    Widget::SectionHeading("Advanced IMU Options");
    Widget::SubSectionHeading("IMU Delay");
    table({{"s", &s.imuDelay}});
    Widget::SubSectionHeading("Gyro Scale Factor");
    table({{"X", &s.gyroScaleFactor[0]}, {"Y", &s.gyroScaleFactor[1]}, {"Z", &s.gyroScaleFactor[2]}});
    Widget::SubSectionHeading("Accel Scale Factor");
    table({{"X", &s.accelScaleFactor[0]}, {"Y", &s.accelScaleFactor[1]}, {"Z", &s.accelScaleFactor[2]}});

    Widget::SectionHeading("Advanced GNSS Options");
    Widget::SubSectionHeading("GNSS Coupling");
    // The order must match the values of GnssCoupling, because the index is cast to and from that
    // type.
    static constexpr const char* COUPLINGS[] = {"Tight", "Hybrid", "Loose"};
    // As unsigned, a negative value becomes a very large one, so the single test against 3 catches
    // both ends and the combo shows an empty text.
    const unsigned current = static_cast<unsigned>(s.gnssCoupling);
    if (Widget::BeginTopMostCombo("##InclinationSource", current < 3 ? COUPLINGS[current] : ""))
    {
        for (unsigned i = 0; i < 3; ++i)
        {
            const bool selected = i == current;
            if (ImGui::Selectable(COUPLINGS[i], selected))
                s.gnssCoupling = static_cast<GnssCoupling>(i);
            if (selected)
                ImGui::SetItemDefaultFocus();
        }
        ImGui::EndCombo();
    }
    Widget::SubSectionHeading("Receiver Options");
    checkboxes({{"Exclude RCV 1", &s.excludeReceiver1}, {"Exclude RCV 2", &s.excludeReceiver2},
                {"Exclude RTK", &s.excludeRtk}});
    Widget::SubSectionHeading("Constellation Options");
    checkboxes({{"Exclude GPS", &s.excludeGps}, {"Exclude GLO", &s.excludeGlonass}, {"Exclude GAL", &s.excludeGalileo}});
    Widget::SubSectionHeading("Misc Options");
    checkboxes({{"Force Autonomous", &s.forceAutonomous}, {"Disable SBAS", &s.disableSbas}});

    Widget::SectionHeading("Advanced Filter Options");
    Widget::SubSectionHeading("Manual Filter Initialization");
    checkboxes({{"Enabled##ManualFilterInit", &s.manualInitEnabled}});
    table({{"Initial Heading", &s.manualInitialHeading}, {"Initialization Time", &s.manualInitTime}});
    Widget::SubSectionHeading("Gyro Scale Factor Tracking");
    checkboxes({{"Enabled##GyroSFTracking", &s.gyroScaleFactorTracking}});
    table({{"Init Uncertainty", &s.gyroScaleFactorInitUncertainty}, {"Process Noise", &s.gyroScaleFactorProcessNoise}});
    Widget::SubSectionHeading("Accel Scale Factor Tracking");
    checkboxes({{"Enabled##AccelSFTracking", &s.accelScaleFactorTracking}});
    table({{"Init Uncertainty", &s.accelScaleFactorInitUncertainty}, {"Process Noise", &s.accelScaleFactorProcessNoise}});
}

} // namespace View
