// The import half of the Import/Export page.
#include "config-files/import_page.h"

#include "app/file_dialog.h"
#include "app/main_thread_queue.h"
#include "app/notifications.h"
#include "app/state.h"
#include "app/ui-style/font_manager.h"
#include "app/ui-style/icons.h"
#include "app/ui-style/placement.h"
#include "app/ui-style/style_class.h"
#include "app/ui-style/theme.h"
#include "config-files/page_device_events.h"
#include "config-files/write_config_task.h"
#include "device/norv_device.h"
#include "widgets/toolkit/item_locator.h"
#include "widgets/toolkit/controls.h"
#include "widgets/toolkit/top_most.h"

#include <imgui.h>

#include <algorithm>
#include <chrono>
#include <filesystem>

namespace Widget {

namespace {

constexpr const char* TITLE = "Import Config";

const char* const UPDATE_TASK_NAME = "Import UI Update";
const char* const IMPORT_TASK_NAME = "Import Config";

using Reason = Application::DeviceManager::CallbackReason;

Utility::TaskBase::Id updateTaskId(const void* owner)
{
    return Utility::TaskBase::Id(owner, static_cast<const void*>(UPDATE_TASK_NAME));
}

Utility::TaskBase::Id importTaskId(const void* owner)
{
    return Utility::TaskBase::Id(owner, static_cast<const void*>(IMPORT_TASK_NAME));
}

Utility::TaskBase::Id writeTaskId(const void* owner)
{
    return Utility::TaskBase::Id(owner, static_cast<const void*>(WRITE_CONFIG_TASK_NAME));
}

bool taskBusy(const Utility::TaskBase::Id& id, Device::NorvDevice* device)
{
    if (!device)
        return false;
    Device::TaskHandle<> handle(id, device);
    return handle.task() && handle.task()->isBusy();
}

bool taskExists(const Utility::TaskBase::Id& id, Device::NorvDevice* device)
{
    return device && Device::TaskHandle<>(id, device).task() != nullptr;
}

void notify(int level, const std::string& text)
{
    Application::addNotification(Message(level, TITLE, text));
}

// The idle and resume commands of a write frame the settings it sends.
bool framingEntry(const norv::DescriptorId& id)
{
    return id.descriptorSet() == 0x01 && (id.fieldDescriptor() == 0x02 || id.fieldDescriptor() == 0x06);
}

} // namespace

const ImVec2 ImportConfigPage::BUTTON_SIZE = ImVec2(80, 0);

ImportConfigPage::ImportConfigPage() : m_frameThread(std::this_thread::get_id()) {}

ImportConfigPage::~ImportConfigPage()
{
    *m_alive = false;
    std::vector<Device::NorvDevice*> devices;
    if (deviceListed(device))
        devices.push_back(device);
    for (const Orphan& o : m_orphans)
        if (deviceListed(o.device) && std::find(devices.begin(), devices.end(), o.device) == devices.end())
            devices.push_back(o.device);
    for (Device::NorvDevice* d : devices)
    {
        // The check and the import hold the selection they work on: a
        // running one finishes on its own and is then discarded.
        for (const auto& id : {updateTaskId(this), importTaskId(this), writeTaskId(this)})
            releaseTask(id, d);
    }
}

//============================================================================
// Device events
//============================================================================

void ImportConfigPage::deviceStateCallback(Application::ManagedDevice* eventDevice, Reason reason)
{
    onFrameThread(m_frameThread, m_alive, [this, eventDevice, reason] { applyDeviceState(eventDevice, reason); });
}

void ImportConfigPage::applyDeviceState(Application::ManagedDevice* eventDevice, Reason reason)
{
    const auto names = [eventDevice](const Device::NorvDevice* mine) { return namesDevice(eventDevice, mine); };
    switch (reason)
    {
    case Reason::Connected:
    case Reason::CurrentChanged: {
        Device::NorvDevice* norvDevice = listedNorvDevice(eventDevice);
        if (!norvDevice)
            break;
        // The page follows the current device only; a device that connects
        // while another one is current is not taken.
        if (Application::DeviceManager* manager = Application::getDeviceList())
            if (Application::ManagedDevice* current = manager->getCurrentDevice(); current && current != eventDevice)
                break;
        retarget(norvDevice, "another device became current");
        break;
    }
    case Reason::Disconnected:
        if (names(device))
        {
            selection.state.clearAllIssues();
            retarget(nullptr, "the device was disconnected");
        }
        break;
    case Reason::Removed: {
        bool unfinished = false;
        if (names(device))
        {
            // Its queue goes with it.
            unfinished = !m_run.stored.empty() || !m_run.rows.empty();
            device     = nullptr;
            m_run      = {};
            selection.state.clearAllIssues();
        }
        for (auto it = m_orphans.begin(); it != m_orphans.end();)
        {
            if (!names(it->device))
            {
                ++it;
                continue;
            }
            unfinished = unfinished || it->kind != Kind::Update;
            it         = m_orphans.erase(it);
        }
        if (unfinished)
            notify(Message::Warning, "The device was removed before the import finished; what it stored or wrote "
                                     "cannot be reported");
        break;
    }
    default: break;
    }
}

void ImportConfigPage::retarget(Device::NorvDevice* next, const char* why)
{
    Device::NorvDevice* previous = device;
    device                       = next;
    // Any Connected or CurrentChanged of the followed device checks the tree
    // against it again.
    m_checkWanted = next && !selection.state.empty();
    if (!previous || previous == next || !deviceListed(previous))
        return;

    // Work still on the previous device is removed with a word, or followed
    // until it finishes and then reported.
    if (!cancelQueued(updateTaskId(this), previous) && taskExists(updateTaskId(this), previous))
        m_orphans.push_back({previous, Kind::Update, {}});
    if (cancelQueued(importTaskId(this), previous))
    {
        notify(Message::Warning, std::string("The import was cancelled: ") + why);
        m_run = {};
    }
    else if (taskExists(importTaskId(this), previous))
        m_orphans.push_back({previous, Kind::Import, std::move(m_run)});
    if (cancelQueued(writeTaskId(this), previous))
    {
        notify(Message::Warning, std::string("Writing the imported configuration was cancelled: ") + why +
                                     ". The imported values stay pending on that device.");
        m_run = {};
    }
    else if (taskExists(writeTaskId(this), previous))
        m_orphans.push_back({previous, Kind::Write, std::move(m_run)});
    m_run = {};
}

void ImportConfigPage::pollOrphans()
{
    for (auto it = m_orphans.begin(); it != m_orphans.end();)
    {
        Device::NorvDevice* d = it->device;
        if (!deviceListed(d))
        {
            it = m_orphans.erase(it);
            continue;
        }
        if (d == device)
        {
            // Its device is followed again: the page collects it itself.
            if (it->kind != Kind::Update)
                m_run = std::move(it->run);
            it = m_orphans.erase(it);
            continue;
        }
        // Reporting reads the tree: not while a task of the followed device
        // uses it.
        if (it->kind != Kind::Update && (updateTaskActive() || importTaskActive()))
        {
            ++it;
            continue;
        }
        bool done = false;
        switch (it->kind)
        {
        case Kind::Update: {
            Device::TaskHandle<> handle(updateTaskId(this), d);
            done = !handle.task() || handle.resolveIfComplete(); // its result is the old device's
            break;
        }
        case Kind::Import: {
            Device::TaskHandle<> handle(importTaskId(this), d);
            if (!handle.task())
                done = reportVanished(d, it->run) || true;
            else if (handle.resolveIfComplete())
            {
                // The user asked for this device: its write goes on and is
                // reported when it ends.
                if (handleImportResults(handle.task()->result, d, it->run))
                    it->kind = Kind::Write;
                else
                    done = true;
            }
            break;
        }
        case Kind::Write: {
            const norv::CompositeResult results = resolveWriteTask(this, d);
            if (!results.empty())
            {
                report(results, it->run);
                done = true;
            }
            else
                done = reportVanished(d, it->run) || !taskExists(writeTaskId(this), d);
            break;
        }
        }
        it = done ? m_orphans.erase(it) : it + 1;
    }
}

bool ImportConfigPage::orphanTreeBusy() const
{
    for (const Orphan& o : m_orphans)
    {
        if (o.kind == Kind::Write || !deviceListed(o.device))
            continue;
        if (taskBusy(o.kind == Kind::Update ? updateTaskId(this) : importTaskId(this), o.device))
            return true;
    }
    return false;
}

//============================================================================
// Tasks
//============================================================================

void ImportConfigPage::queueUpdateTask()
{
    if (!device || selection.state.empty())
        return;
    // The tree has one user at a time: a check or import still running on a
    // previous device finishes first.
    if (orphanTreeBusy())
    {
        m_checkWanted = true;
        return;
    }
    m_checkWanted = false;
    Device::TaskHandle<> handle(updateTaskId(this), device);
    if (handle.task() && handle.task()->isBusy())
        return;
    selection.state.clearAllIssues();
    handle.queueNoDataInit([work = m_selection](Device::NorvDevice& d) { return work->updateCommandStates(d); });
}

void ImportConfigPage::resolveUpdateTask()
{
    if (!device)
        return;
    Device::TaskHandle<> handle(updateTaskId(this), device);
    if (!handle.resolveIfComplete())
        return;
    requested = true;
    // Nothing the device can take: the tree is emptied, Import stays off.
    if (!handle.task()->result.allAck())
        selection.state.clearTree();
}

bool ImportConfigPage::updateTaskActive() const
{
    return taskBusy(updateTaskId(this), device);
}

void ImportConfigPage::queueImportTask()
{
    if (!importEnabled())
        return;
    Device::TaskHandle<> handle(importTaskId(this), device);
    if (handle.task() && handle.task()->getStatus() != Utility::TaskBase::STATUS_IDLE)
        return;
    selection.state.clearErrors();
    m_run      = {};
    m_run.rows = selection.readFailures();
    m_run.importQueued =
        handle.queueNoDataInit([work = m_selection](Device::NorvDevice& d) { return work->beginImport(d); }) != nullptr;
}

void ImportConfigPage::resolveImportTask()
{
    if (!device)
        return;
    Device::TaskHandle<> handle(importTaskId(this), device);
    if (!handle.resolveIfComplete())
        return;
    requested = true;
    if (!handleImportResults(handle.task()->result, device, m_run))
        m_run = {};
}

bool ImportConfigPage::importTaskActive() const
{
    return taskBusy(importTaskId(this), device);
}

bool ImportConfigPage::writeTaskActive() const
{
    return Widget::writeTaskActive(this, device);
}

bool ImportConfigPage::busy() const
{
    return updateTaskActive() || importTaskActive() || writeTaskActive() || orphanTreeBusy();
}

bool ImportConfigPage::cacheTaskBusy(const Device::NorvDevice& target) const
{
    // The task queue is the device's own and thread-safe; only looked up here.
    auto* d = const_cast<Device::NorvDevice*>(&target);
    return taskBusy(importTaskId(this), d) || Widget::writeTaskActive(this, d);
}

bool ImportConfigPage::importEnabled() const
{
    return device && !busy() && !selection.state.fileDetails.fileName.empty() && selection.importable();
}

//============================================================================
// Results
//============================================================================

bool ImportConfigPage::handleImportResults(const norv::CompositeResult& results, Device::NorvDevice* target, Run& run)
{
    bool notStored = false;
    for (const norv::CompositeResult::Entry& e : results)
    {
        const int code = int(e.cmdResult);
        if (code == int(ImportExportResult::STATUS_USER_STORED))
            run.stored.push_back(e.descriptor);
        else if (code == int(ImportExportResult::STATUS_USER_NOT_STORED) ||
                 code == int(ImportExportResult::STATUS_USER_STORE_FAILED))
        {
            notStored = notStored || code == int(ImportExportResult::STATUS_USER_NOT_STORED);
            run.rows.emplace_back(selection.entryName(e.descriptor), ImportSelection::reasonText(e.cmdResult));
        }
    }
    run.importQueued = false;
    if (!run.stored.empty())
    {
        // The "Write Config" task of this owner, its results also kept
        // beside it.
        auto                 outcome = std::make_shared<Run::Outcome>();
        Device::TaskHandle<> handle(writeTaskId(this), target);
        if (handle.queueNoDataInit([outcome](Device::NorvDevice& d) {
                // An unrelated invalid edit fails itself, not the import.
                norv::CompositeResult results = writeConfig(d, true);
                std::lock_guard<std::mutex> lock(outcome->lock);
                outcome->results = results;
                outcome->done    = true;
                return results;
            }))
            run.write = outcome;
        return true;
    }
    // Nothing stored: nothing to write. An empty tree was named by the import.
    const bool nothingToImport = results.size() == 1 && results[0].cmdResult == norv::CmdResult::STATUS_ERROR &&
                                 results[0].descriptor.value == 0;
    if (!nothingToImport)
    {
        if (notStored)
            notify(Message::Plain, "Some configurations were not imported");
        else
            notify(Message::Error, "Failed to import the configuration from the file");
    }
    auto& rows = selection.state.errorRows;
    rows.insert(rows.end(), run.rows.begin(), run.rows.end());
    return false;
}

bool ImportConfigPage::reportVanished(Device::NorvDevice* target, Run& run)
{
    if (run.importQueued && !taskExists(importTaskId(this), target))
    {
        notify(Message::Warning, "The import did not finish: the device's tasks ended before it ran");
        run = {};
        return true;
    }
    if (!run.write || taskExists(writeTaskId(this), target))
        return false;
    norv::CompositeResult results;
    {
        std::lock_guard<std::mutex> lock(run.write->lock);
        results = run.write->results; // empty when the write never ran
    }
    report(results, run);
    run = {};
    return true;
}

void ImportConfigPage::parseWriteResults(const norv::CompositeResult& results)
{
    if (results.empty())
        return;
    report(results, m_run);
    m_run = {};
}

void ImportConfigPage::report(const norv::CompositeResult& results, const Run& run)
{
    std::vector<Row> rows = run.rows;
    bool             anyStoredAcked = false;
    bool             allAcked       = run.rows.empty();
    for (const norv::CompositeResult::Entry& e : results)
    {
        if (e.isAck())
        {
            anyStoredAcked = anyStoredAcked || !framingEntry(e.descriptor);
            continue;
        }
        allAcked = false;
        // The reason of the first entry of the same id.
        norv::CmdResult first = e.cmdResult;
        for (const norv::CompositeResult::Entry& f : results)
            if (f.descriptor == e.descriptor)
            {
                first = f.cmdResult;
                break;
            }
        rows.emplace_back(selection.entryName(e.descriptor), ImportSelection::reasonText(first));
    }
    // Stored entries the write never reached (the link dropped, or a
    // command that never answered ended its list).
    for (const norv::DescriptorId& id : run.stored)
    {
        const bool sent = results.anyMatch([&](const norv::CompositeResult::Entry& e) { return e.descriptor == id; });
        if (!sent)
        {
            allAcked = false;
            rows.emplace_back(selection.entryName(id), "Not written");
        }
    }
    if (!anyStoredAcked)
        notify(Message::Error, "All selected configurations failed to import");
    else if (!allAcked)
        notify(Message::Plain, "Some selected configurations did not import successfully. Check the detail panel "
                               "for more information");
    else
        notify(Message::Success, "All selected configurations imported successfully");
    auto& errorRows = selection.state.errorRows;
    errorRows.insert(errorRows.end(), rows.begin(), rows.end());
    requested = true;
}

//============================================================================
// Files
//============================================================================

bool ImportConfigPage::chooseFile()
{
    if (busy())
        return false;
    const std::vector<std::pair<std::string, std::string>> filters = {
        m_binary ? std::pair<std::string, std::string>{"Binary files", "bin"}
                 : std::pair<std::string, std::string>{"JSON files", "json"}};
    // The file loads when the dialog answers, if the page is still there.
    return (openDialog ? openDialog : &Utility::FileSystem::fileOpenDialog)(
        "", filters, m_dialogOwner.guard([this](const std::string& path) {
            if (!path.empty())
                loadFile(path);
        }));
}

bool ImportConfigPage::loadFile(const std::string& path)
{
    if (busy())
        return false;
    ImportExportState::FileDetails& details = selection.state.fileDetails;
    if (!ImportConfig::loadChosenFile(path, details))
    {
        // Import never acts on a file other than the one the user sees chosen.
        selection.state.reset();
        selection.readResults = {};
        return false;
    }
    // The loader went by the extension; the format follows it.
    m_binary = std::filesystem::path(path).extension().string().find(".json") == std::string::npos;
    if (!m_binary && details.contentEmpty(true, TITLE))
    {
        selection.state.clearTree();
        return false;
    }
    selection.state.clearAllIssues();
    if (!selection.buildTree(m_binary))
        return false;
    queueUpdateTask();
    return true;
}

bool ImportConfigPage::reloadFile()
{
    const std::string path = selection.state.fileDetails.filePath;
    return !path.empty() && loadFile(path);
}

void ImportConfigPage::setBinaryFormat(bool binary)
{
    if (binary == m_binary)
        return;
    m_binary = binary;
    selection.state.reset();
    selection.readResults = {};
}

//============================================================================
// Drawing
//============================================================================

void ImportConfigPage::advance(Device::NorvDevice* current)
{
    if (device && !deviceListed(device))
        device = nullptr;
    // A device that was current before the page listened for events.
    if (!device && current && current->isConnected() && deviceListed(current))
    {
        Application::DeviceManager* manager = Application::getDeviceList();
        if (!manager || !manager->getCurrentDevice() || manager->getCurrentDevice() == current)
            retarget(current, "");
    }
    pollOrphans();
    // A check waits until nothing of this page uses the tree or writes.
    if (m_checkWanted && device && !busy())
        queueUpdateTask();
    resolveUpdateTask();
    resolveImportTask();
    parseWriteResults(resolveWriteTask(this, device));
    if (device)
        reportVanished(device, m_run);
}

void ImportConfigPage::draw(Device::NorvDevice* current)
{
    advance(current);
    drawControls(current);
}

void ImportConfigPage::drawControls(Device::NorvDevice* current)
{
    SectionHeading("Import Config", "");
    ImGui::AlignTextToFramePadding();
    ImGui::TextUnformatted("Import File: ");
    ImGui::SameLine(0, -1);
    std::string name = selection.state.fileDetails.fileName;
    ImGui::InputText("##Import File Input", name.data(), name.size() + 1, ImGuiInputTextFlags_ReadOnly);
    View::noteItem("Import Config: File");

    const auto font   = Application::FontManager::useSize(Application::FontManager::Size20);
    const bool isBusy = busy();

    ImGui::BeginDisabled(isBusy);
    bool open = false;
    {
        Icon icon(20);
        open = ImGui::Button(icon_folder_open_o);
    }
    View::noteItem("Import Config: Open");
    SetItemTopMostTooltip("Choose a configuration file to import");
    ImGui::EndDisabled();
    if (open)
        chooseFile();

    ImGui::BeginDisabled(isBusy || !device);
    ImGui::SameLine(0, -1);
    theme()[Application::Theme::BUTTON].push();
    ImGui::BeginDisabled(!importEnabled());
    const bool importClicked = ImGui::Button("Import", BUTTON_SIZE);
    ImGui::EndDisabled();
    theme()[Application::Theme::BUTTON].pop();
    View::noteItem("Import Config: Import");
    if (importClicked && current)
        queueImportTask();

    if (!selection.state.fileDetails.fileName.empty())
    {
        ImGui::SameLine(0, -1);
        bool reload = false;
        {
            Icon icon(20);
            reload = ImGui::Button(icon_reload);
        }
        View::noteItem("Import Config: Reload");
        SetItemTopMostTooltip("Reload the selected file");
        if (reload)
            reloadFile();
    }

    ImGui::SameLine(0, -1);
    setCursorToCenterItemY(0, ImGui::GetFontSize());
    theme()[Application::Theme::CHECKBOX].push();
    const bool jsonClicked = ImGui::RadioButton("JSON##ImportOptions", !m_binary);
    View::noteItem("Import Config: JSON");
    SetItemTopMostTooltip("Import .json configuration format");
    ImGui::SameLine(0, -1);
    setCursorToCenterItemY(0, ImGui::GetFontSize());
    const bool binaryClicked = ImGui::RadioButton("Binary##ImportOptions", m_binary);
    View::noteItem("Import Config: Binary");
    SetItemTopMostTooltip("Import .bin configuration format");
    theme()[Application::Theme::CHECKBOX].pop();
    ImGui::EndDisabled();
    if (jsonClicked)
        setBinaryFormat(false);
    if (binaryClicked)
        setBinaryFormat(true);
}

void drawFileDetailsRow(std::string label, const std::string& value)
{
    ImGui::TableNextRow();
    ImGui::TableSetColumnIndex(0);
    if (!label.empty() && label.back() != ':')
        label += ":";
    {
        const auto  bold  = Application::FontManager::useSize(Application::FontManager::Size24,
                                                               Application::FontManager::Bold);
        const float shift = ImGui::GetContentRegionAvail().x - ImGui::CalcTextSize(label.c_str()).x;
        if (shift != 0.0f)
            ImGui::Indent(shift);
        ImGui::TextUnformatted(label.c_str());
        if (shift != 0.0f)
            ImGui::Unindent(shift);
    }
    ImGui::TableSetColumnIndex(1);
    ImGui::AlignTextToFramePadding();
    ImGui::TextUnformatted(value.empty() ? "UNKNOWN" : value.c_str());
}

bool ImportConfigPage::drawDetail()
{
    const ImportExportState::FileDetails& details = selection.state.fileDetails;
    if (details.fileName.empty() || !device)
        return false;
    if (busy())
    {
        static int ticks = 0;
        {
            const auto font = Application::FontManager::useSize(Application::FontManager::Size30);
            ImGui::TextUnformatted("Loading ");
        }
        ImGui::SameLine(0, -1);
        RotatoPotato spin(++ticks, -0.1f, 20);
        ImGui::TextUnformatted(icon_spinner2);
        return true;
    }
    SubSectionHeading("File Details", "");
    const auto font = Application::FontManager::useSize(Application::FontManager::Size24);
    if (ImGui::BeginTable("File Details", 2, ImGuiTableFlags_SizingFixedFit | ImGuiTableFlags_NoHostExtendX))
    {
        float width = 0;
        {
            const auto bold = Application::FontManager::useSize(Application::FontManager::Size24,
                                                                Application::FontManager::Bold);
            for (const char* label : {"Device", "Model", "Serial", "Firmware"})
                width = std::max(width, ImGui::CalcTextSize(label).x);
            width += ImGui::CalcTextSize(":").x;
        }
        ImGui::TableSetupColumn("##File Details", ImGuiTableColumnFlags_WidthFixed, width);
        ImGui::TableSetupColumn("##File Details Value");
        const uint32_t firmware = details.deviceFirmware.asU16();
        drawFileDetailsRow("Device", details.deviceName);
        drawFileDetailsRow("Model", details.deviceModel);
        drawFileDetailsRow("Serial", details.deviceSerial);
        drawFileDetailsRow("Firmware", firmware >= 1 && firmware <= 9999 ? details.deviceFirmware.toString() : "");
        ImGui::EndTable();
    }
    // Repeated keys or entries and damaged packets: the file as a whole.
    const std::vector<std::string> warnings = selection.fileWarnings();
    if (!warnings.empty())
    {
        theme()[Application::Theme::WARNING_TEXT].push();
        for (const std::string& line : warnings)
            ImGui::TextWrapped("%s", line.c_str());
        theme()[Application::Theme::WARNING_TEXT].pop();
    }
    selection.state.drawWarnings("File Warnings:");
    selection.state.drawErrors("Import Errors:");
    selection.state.drawOptions();
    return true;
}

} // namespace Widget
