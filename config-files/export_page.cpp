// The export half of the Import/Export page.
#include "config-files/export_config.h"

#include "app/file_dialog.h"
#include "app/file_system.h"
#include "app/notifications.h"
#include "app/state.h"
#include "device/config_support.h"
#include "app/ui-style/font_manager.h"
#include "app/ui-style/icons.h"
#include "app/ui-style/placement.h"
#include "app/ui-style/style_class.h"
#include "app/ui-style/theme.h"
#include "config-files/import_export_tables.h"
#include "config-files/page_device_events.h"
#include "config-files/selection_tree.h"
#include "config-files/write_config_task.h"
#include "device/norv_device.h"
#include "widgets/toolkit/item_locator.h"
#include "widgets/toolkit/controls.h"
#include "widgets/toolkit/device_file_name.h"
#include "widgets/toolkit/show_file.h"
#include "widgets/toolkit/top_most.h"

#include <imgui.h>

#include <algorithm>
#include <chrono>
#include <filesystem>

namespace Widget {

namespace {

// The address of this text goes into the export task's id, not its characters, so queueing, lookup
// and release all have to use this one constant; a second copy of the same words could give a
// different id.
const char* const EXPORT_CONFIG_TASK_NAME = "Export Config";
constexpr const char* WRITE_TITLE = "Write Config";
constexpr const char* EXPORT_TITLE = "Export Config";
constexpr const char* PENDING_PROMPT = "There are pending configuration changes. Exporting without writing will not "
                                       "clear these changes, but they will not be exported.";
// Starts with a full stop because both messages in notifyWriteResults append it to a finished
// sentence.
constexpr const char* PREVIOUS_CONFIG = ". The device's previous config will be exported for those that failed";

using Reason = Application::DeviceManager::CallbackReason;

std::string notHeldText(const std::string& notHeld)
{
    return "A JSON file cannot hold: " + notHeld + " (a binary export keeps them)";
}

// Pairs the page object with the task's name, so an export and a write by the same page on one
// device are told apart, and so are two pages working on the same device.
Utility::TaskBase::Id exportTaskId(const void* owner)
{
    return Utility::TaskBase::Id(owner, static_cast<const void*>(EXPORT_CONFIG_TASK_NAME));
}

Utility::TaskBase::Id writeTaskId(const void* owner)
{
    return Utility::TaskBase::Id(owner, static_cast<const void*>(WRITE_CONFIG_TASK_NAME));
}

// The notification of a finished write: none when every entry succeeded.
void notifyWriteResults(const norv::CompositeResult& results)
{
    // These starting values let one pass sort out three outcomes: one acknowledged and one refused
    // entry give any = true and all = false, the partial message. An empty list leaves any false
    // and so counts as a total failure; parseWriteResults returns before calling with one.
    bool any = false, all = true;
    for (const norv::CompositeResult::Entry& e : results)
    {
        any = any || e.isAck();
        all = all && e.isAck();
    }
    if (!any)
        Application::addNotification(
            Message::error(WRITE_TITLE, std::string("Failed to write the pending configurations to the device") +
                                            PREVIOUS_CONFIG));
    else if (!all)
        Application::addNotification(
            Message(Message::Plain, WRITE_TITLE,
                    std::string("Some pending configurations did not write successfully") + PREVIOUS_CONFIG));
}

} // namespace

const ImVec2 ExportConfig::BUTTON_SIZE = ImVec2(80, 0);

// The thread that builds the page is remembered as the frame thread, so the page has to be
// constructed on the thread that draws it. deviceStateCallback hands this id to onFrameThread.
ExportConfig::ExportConfig() : m_frameThread(std::this_thread::get_id())
{
    modal.title.text              = "Export Config";
    modal.content.text            = PENDING_PROMPT;
    modal.checkboxFlags           = 1;
    modal.checkbox1.label.text    = "Write the configuration before exporting";
    modal.checkbox1.value         = true;
    // handleModalContinueButton returns the box to this default once it has queued the work, so
    // unticking it holds for one export.
    modal.checkbox1.defaultValue  = true;
}

// The alive flag is lowered before anything else, because events passed to onFrameThread carry it
// together with a pointer to this page. The devices come from the current target and from
// m_orphans, since a page that has switched devices can have left work on several.
ExportConfig::~ExportConfig()
{
    *m_alive = false;
    // The export body holds what it works on: a queued task goes, a running
    // one finishes on its own and is then discarded, here and on the
    // devices it was left on.
    std::vector<Device::NorvDevice*> devices;
    // A stored pointer may outlive its device, so each one is checked against the device list
    // before a task is released through it.
    if (deviceListed(device))
        devices.push_back(device);
    // A device left with both an export and a write has two entries here and is then visited twice
    // below.
    for (const Orphan& o : m_orphans)
        if (deviceListed(o.device))
            devices.push_back(o.device);
    for (Device::NorvDevice* d : devices)
    {
        releaseTask(writeTaskId(this), d);
        releaseTask(exportTaskId(this), d);
    }
}

//============================================================================
// Device events
//============================================================================

void ExportConfig::deviceStateCallback(Application::ManagedDevice* eventDevice, Reason reason)
{
    // device and m_orphans are used without a lock, so an event is not applied on whatever thread
    // reports it but goes through onFrameThread, with its arguments captured by value.
    onFrameThread(m_frameThread, m_alive, [this, eventDevice, reason] { applyDeviceState(eventDevice, reason); });
}

void ExportConfig::applyDeviceState(Application::ManagedDevice* eventDevice, Reason reason)
{
    const auto names = [eventDevice](const Device::NorvDevice* mine) { return namesDevice(eventDevice, mine); };
    switch (reason)
    {
    case Reason::Connected:
    case Reason::CurrentChanged:
        // An event for something that is not a listed Norv device leaves the target alone; the
        // page goes on with the device it had.
        if (auto* norvDevice = listedNorvDevice(eventDevice))
            retarget(norvDevice);
        break;
    case Reason::Disconnected:
        // A disconnect drops the target but keeps m_orphans: pollOrphans goes on asking about
        // those entries for as long as their device is listed.
        if (names(device))
            device = nullptr;
        break;
    case Reason::Removed:
        if (names(device))
            device = nullptr;
        // Its queue goes with it.
        m_orphans.erase(std::remove_if(m_orphans.begin(), m_orphans.end(),
                                       [&](const Orphan& o) { return names(o.device); }),
                        m_orphans.end());
        break;
    default: break;
    }
}

// Switches the target first, then settles what the page left on the old device. If an export is
// running on A when B becomes current, m_orphans gets {A, false}; if it was still queued, it is
// cancelled and a warning is shown.
void ExportConfig::retarget(Device::NorvDevice* next)
{
    Device::NorvDevice* previous = device;
    device                       = next;
    // Connected and CurrentChanged can both arrive for the same device, and the second must not
    // cancel the page's own work. An unlisted previous device is not touched, as its pointer may
    // no longer be valid.
    if (!previous || previous == next || !deviceListed(previous))
        return;
    // Work still on the previous device is either removed, with a word, or
    // followed until it finishes.
    if (cancelQueued(exportTaskId(this), previous))
        Application::addNotification(
            Message(Message::Warning, EXPORT_TITLE, "The export was cancelled: another device became current"));
    else if (Device::TaskHandle<>(exportTaskId(this), previous).task())
        m_orphans.push_back({previous, false});
    if (cancelQueued(writeTaskId(this), previous))
        Application::addNotification(Message(Message::Warning, WRITE_TITLE,
                                             "Writing the pending configuration was cancelled: another device "
                                             "became current"));
    else if (Device::TaskHandle<>(writeTaskId(this), previous).task())
        m_orphans.push_back({previous, true});
}

// Runs on every draw and collects work from devices the page has left. An entry stays while its
// task is unfinished; it goes when the task is done, the device is no longer listed, or the device
// is the page's target again.
void ExportConfig::pollOrphans()
{
    // The loop header has no step: each path either advances the iterator to keep the entry or
    // takes the one that erase returns, because erase invalidates the old one.
    for (auto it = m_orphans.begin(); it != m_orphans.end();)
    {
        // This check has to come before the task lookups below, which work through the device
        // pointer.
        if (!deviceListed(it->device) || it->device == device)
        {
            // Gone with its device, or its device is ours again: the page
            // collects it itself.
            it = m_orphans.erase(it);
            continue;
        }
        if (it->write)
        {
            const norv::CompositeResult results = resolveWriteTask(this, it->device);
            // Empty results alone do not mean the end, since a write that is still queued or
            // running gives them too; the entry is kept while the task is active.
            if (results.empty() && writeTaskActive(this, it->device))
            {
                ++it;
                continue;
            }
            // The export it was to lead to is not run on a device that is
            // no longer current.
            notifyWriteResults(results);
        }
        else
        {
            Device::TaskHandle<> handle(exportTaskId(this), it->device);
            // An entry whose task has already gone is dropped as well; a task that exists but is
            // not complete keeps it for the next frame.
            if (handle.task() && !handle.resolveIfComplete())
            {
                ++it;
                continue;
            }
            // The body reported its outcome itself.
        }
        it = m_orphans.erase(it);
    }
}

// Counts exports but not writes: a write left behind on another device does not disable this
// page's controls.
bool ExportConfig::orphanExportBusy() const
{
    // Its body still fills this page's lists: nothing else may touch them.
    for (const Orphan& o : m_orphans)
        if (!o.write && deviceListed(o.device))
            if (Device::Task* task = Device::TaskHandle<>(exportTaskId(this), o.device).task(); task && task->isBusy())
                return true;
    return false;
}

//============================================================================
// Tasks
//============================================================================

void ExportConfig::queueExportTask()
{
    if (!device)
        return;
    Device::TaskHandle<> handle(exportTaskId(this), device);
    // A task still under this id, even one that has finished but not been collected, blocks a new
    // one until resolveExportTask has taken it.
    if (handle.task())
        return;
    // Cleared on queueing, so drawDetail does not go on showing the success of the previous
    // export.
    exportDone = false;
    // The body captures its own copy of the m_work pointer and not the page, so it can finish
    // after the page has been destroyed or has turned to another device.
    handle.queueNoDataInit([work = m_work](Device::NorvDevice& d) { return runExport(*work, d); });
}

void ExportConfig::resolveExportTask()
{
    if (!device)
        return;
    Device::TaskHandle<> handle(exportTaskId(this), device);
    // draw calls this each frame; until the task is complete nothing below runs, and past this
    // point handle.task() can be dereferenced.
    if (!handle.resolveIfComplete())
        return;
    requested = true;
    // Only an export that wrote every entry says so; a failed one keeps its
    // warnings or its failure toast.
    const norv::CompositeResult& result = handle.task()->result;
    // Two signs must agree: allWritten, which parseExportResults sets when every entry reached the
    // file, and a task result of exactly one ACK_OK. The size test also keeps result[0] in range
    // when the result is empty.
    exportDone = m_work->allWritten && result.size() == 1 && result[0].cmdResult == norv::CmdResult::ACK_OK;
}

bool ExportConfig::cacheTaskBusy(const Device::NorvDevice& target) const
{
    // The task queue is the device's own and thread-safe; only looked up here.
    return writeTaskActive(this, const_cast<Device::NorvDevice*>(&target));
}

bool ExportConfig::exportTaskActive()
{
    if (!device)
        return false;
    Device::TaskHandle<> handle(exportTaskId(this), device);
    return handle.task() && handle.task()->isBusy();
}

//============================================================================
// Results
//============================================================================

void ExportConfig::parseWriteResults(norv::CompositeResult results)
{
    // draw passes in whatever resolveWriteTask gives on each frame, so an empty list is the
    // ordinary case and must neither notify nor queue an export.
    if (results.empty())
        return;
    notifyWriteResults(results);
    const Utility::NorvDefinitions& definitions = Application::getNorvDefinitions();
    for (const norv::CompositeResult::Entry& e : results)
    {
        // Acknowledged entries get no row. Each refused one becomes a row in errorRows, which
        // drawDetail shows under "Write Errors:".
        if (e.isAck())
            continue;
        std::string reason = "Unknown";
        for (const norv::CompositeResult::Entry& first : results)
            if (first.descriptor == e.descriptor)
            {
                reason = norv_cmd_result_to_string(first.cmdResult);
                break;
            }
        state.errorRows.emplace_back(issueCommandName(e.descriptor, definitions), reason);
    }
    // The export follows even when some or all writes were refused; for those commands the file
    // gets the values the device still holds, as the notification says.
    queueExportTask();
}

void ExportConfig::parseExportResults(norv::CompositeResult& results)
{
    parseExportResults(*m_work, results);
}

// Works on the Work it is given and on nothing else of the page, so a caller needs no page object
// that is still alive. The overload above lends it the page's own m_work.
void ExportConfig::parseExportResults(Work& work, norv::CompositeResult& results)
{
    ImportExportState& state = work.state;
    const std::string& path  = state.fileDetails.filePath;
    // No entries at all is reported as a total failure, so the message names no setting and has no
    // button to open the file.
    if (results.empty())
    {
        showErrorNotification(false, path);
        return;
    }
    // cmdResult is compared with the import/export status codes here, not with a device
    // acknowledgement: it tells how writing the entry to the file went.
    const bool all = std::all_of(results.begin(), results.end(), [](const norv::CompositeResult::Entry& e) {
        return e.cmdResult == ImportExportResult::STATUS_USER_WRITE_SUCCESS;
    });
    if (all)
    {
        // resolveExportTask reads this flag to decide on exportDone. The return below leaves the
        // warning lists as they are, so drawDetail is not led into its warnings branch.
        work.allWritten = true;
        showSuccessNotification(path, "", work.leftOut, work.notHeld);
        return;
    }
    const Utility::NorvDefinitions& definitions = Application::getNorvDefinitions();
    // Becomes true as soon as one entry was written, which turns "All settings failed to export"
    // into "One or more settings failed to export" and allows the file to be opened.
    bool                            partial     = false;
    std::vector<std::string>        failed;
    for (const norv::CompositeResult::Entry& e : results)
    {
        if (e.cmdResult == ImportExportResult::STATUS_USER_WRITE_SUCCESS)
        {
            partial = true;
            continue;
        }
        const std::string name = issueCommandName(e.descriptor, definitions);
        if (e.cmdResult == ImportExportResult::STATUS_USER_NOT_SUPPORTED)
        {
            state.notSupportedWarnings.push_back(name);
            failed.push_back(name);
            continue;
        }
        const std::string label = getSelectorLabel(e.descriptor, definitions);
        // A label that starts with "0x" is a bare number with no readable name, so the command
        // name stands alone. With the name "Filter" the label "0x01" gives "Filter", while the
        // label "Main" gives "Filter: Main".
        state.notInFileWarnings.push_back(label.rfind("0x", 0) == 0 ? name : name + ": " + label);
        failed.push_back(state.notInFileWarnings.back());
    }
    showErrorNotification(partial, path, failed, work.notHeld);
}

void ExportConfig::showErrorNotification(bool partial, const std::string& path, const std::vector<std::string>& failed,
                                         const std::string& notHeld)
{
    std::string text = std::string(partial ? "One or more" : "All") + " settings failed to export";
    constexpr size_t NAMED = 5;
    // Names are listed for a partial failure alone. With seven failures the text names the first
    // five, the first after ": " and the rest after ", ", and the step below adds " and 2 more".
    for (size_t i = 0; partial && i < failed.size() && i < NAMED; ++i)
        text += (i ? ", " : ": ") + failed[i];
    if (partial && failed.size() > NAMED)
        text += " and " + std::to_string(failed.size() - NAMED) + " more";
    if (partial && !notHeld.empty())
        text += ". " + notHeldText(notHeld);
    Message message(partial ? Message::Plain : Message::Error, EXPORT_TITLE, text);
    if (partial && !path.empty())
        addOpenFileButtonToMessage(message, path);
    Application::addNotification(std::move(message));
}

std::string ExportConfig::leftOutOfJson(Device::Config& cache, const Definitions& definitions)
{
    // Held by the cache, but never written to a JSON file: the import-only
    // rows, and a command the device takes in a newer form.
    std::vector<std::string> parts;
    for (const ConfigFileCommand& c : CONFIG_FILE_COMMANDS)
    {
        bool replacedSupported = false;
        const bool importOnly  = (c.flags & CONFIG_IMPORT_ONLY) != 0;
        // Import-only rows skip the support test, and without a device in the cache nothing counts
        // as replaced. A command that is unsupported and has no supported newer form is not
        // reported here.
        const bool replaced    = !importOnly && cache.device() &&
                              !Device::isSupported(cache, c.descriptor, true, &replacedSupported) && replacedSupported;
        if (!importOnly && !replaced)
            continue;
        // Entries are matched on the descriptor alone, so one entry with any selector is enough.
        // The inner block releases the cache's lock before the names are looked up.
        bool held = false;
        {
            std::lock_guard<std::mutex> lock(cache.mutex());
            for (const auto& entry : cache.entries())
                held = held || entry.first.descriptor() == c.descriptor;
        }
        if (held)
            parts.push_back(issueCommandName(norv::DescriptorId(c.descriptor), definitions) +
                            (importOnly ? " (no JSON setting)" : " (the device takes its newer form)"));
    }
    std::string text;
    for (size_t i = 0; i < parts.size(); ++i)
        text += (i == 0 ? "" : ", ") + parts[i];
    return text;
}

std::vector<norv::DescriptorId> ExportConfig::entryIds(Device::Config& cache, norv::CompositeDescriptor descriptor)
{
    // The ids are copied out, so the caller can go through them without holding on to the cache's
    // range.
    std::vector<norv::DescriptorId> ids;
    for (const auto& entry : cache.getConfigRange(descriptor))
        ids.push_back(entry.first);
    return ids;
}

void ExportConfig::appendNotHeld(const norv::DescriptorId& id, const std::vector<std::string>& lost,
                                 const Definitions& definitions, std::string& text)
{
    std::string what;
    for (const std::string& part : lost)
        what += (what.empty() ? "" : ", ") + part;
    // Adds one entry to a running list: losses of the same entry are joined with ", " and entries
    // with "; ". Losses a and b of X followed by c of Y read "X: a, b; Y: c".
    text += (text.empty() ? "" : "; ") +
            entryWarningText(issueCommandName(id, definitions), getSelectorLabel(id, definitions)) + ": " + what;
}

void ExportConfig::showSuccessNotification(const std::string& path, const std::string& target,
                                           const std::string& leftOut, const std::string& notHeld)
{
    const std::string to = target.empty() ? "" : " to \"" + target + "\"";
    // What the file cannot hold is said here, so that an import of the file
    // need not name it missing; an export that left something out is no
    // unqualified success, nor is one whose file lost some of the device's bytes.
    const bool whole = leftOut.empty();
    std::string text = whole ? "All settings exported successfully" + to
                             : "Settings exported" + to + ", but not all. Left out: " + leftOut;
    if (!notHeld.empty())
        text += ". " + notHeldText(notHeld);
    // Settings left out make it a warning, whatever notHeld says. With nothing left out it is a
    // success if notHeld is empty, and a plain message if the file could not hold some values.
    Message message(!whole ? Message::Warning : notHeld.empty() ? Message::Success : Message::Plain, EXPORT_TITLE,
                    text);
    if (!path.empty())
        addOpenFileButtonToMessage(message, path);
    Application::addNotification(std::move(message));
}

//============================================================================
// Choosing the file
//============================================================================

bool ExportConfig::handleFileLoader(const std::string& defaultName, bool binary, SaveDialog dialog,
                                    std::function<void(const FileDetails& chosen)> chosen)
{
    const std::vector<Utility::FileSystem::FileFilter> filters = {
        binary ? Utility::FileSystem::FileFilter{"Binary files", "bin"}
               : Utility::FileSystem::FileFilter{"JSON files", "json"}};
    // Without a dialog from the caller the system's save dialog is used. The lambda captures the
    // format by value, because the answer may come after this function has returned.
    return (dialog ? dialog : &Utility::FileSystem::fileSaveDialog)(
        defaultName, filters, [binary, chosen = std::move(chosen)](const std::string& answer) {
            // An empty answer means that no file was chosen, so nothing is started and no message
            // is shown.
            if (answer.empty() || !chosen)
                return;
            // Import picks its loader by the extension.
            FileDetails details;
            details.filePath = Utility::FileSystem::withExtension(answer, binary ? "bin" : "json");
            // Taken from the completed path and not from the raw answer, so the name shown and the
            // file written have the same extension.
            details.fileName = std::filesystem::path(details.filePath).filename().string();
            chosen(details);
        });
}

void ExportConfig::preparePrompt()
{
    const std::vector<norv::DescriptorId> invalid = invalidEntries(device->config());
    // Text and checkbox flags are set afresh on each opening, because an earlier prompt may have
    // left the variant for invalid entries in the same modal. The caller makes sure that device is
    // not null.
    modal.content.text  = PENDING_PROMPT;
    modal.checkboxFlags = 1;
    if (invalid.empty())
        return;
    const Utility::NorvDefinitions& definitions = Application::getNorvDefinitions();
    std::string                     names;
    for (const norv::DescriptorId& id : invalid)
    {
        const std::string label = getSelectorLabel(id, definitions);
        names += "\n  " + issueCommandName(id, definitions) + (label.rfind("0x", 0) == 0 ? "" : ": " + label);
    }
    // The Configure tab's rule: nothing is written while an entry is invalid.
    modal.content.text = "There are pending configuration changes, and these are invalid:" + names +
                         "\nInvalid settings are never written. The export holds the device's current settings; "
                         "the pending changes stay and are not exported.";
    modal.checkboxFlags = 0;
}

// Runs from the prompt's button, or straight from draw when nothing is pending. With pending valid
// changes and the box ticked it queues only the write; parseWriteResults queues the export on a
// later frame. Otherwise the export is queued at once.
void ExportConfig::handleModalContinueButton()
{
    if (!deviceListed(device))
        return;
    // The device and the format are remembered at the time of asking, so that the answer can be
    // compared with what the page then shows.
    const Device::NorvDevice* asked = device;
    const bool                binary = binaryFormat;
    handleFileLoader(deviceFileName(*device) + (binary ? ".bin" : ".json"), binary, saveDialog,
                     m_dialogOwner.guard([this, asked, binary](const FileDetails& chosen) {
                         // The answer comes after the dialog: the page may follow another
                         // device by then, or another format.
                         if (device != asked || binaryFormat != binary || !deviceListed(device))
                             return;
                         state.fileDetails.fileName = chosen.fileName;
                         state.fileDetails.filePath = chosen.filePath;
                         // Rows and warnings of the previous run go before new work is queued;
                         // otherwise drawDetail would show them as belonging to this export.
                         state.clearErrors();
                         // Invalid entries are never sent: then nothing is written first.
                         if (device->config().hasChanges() && modal.checkbox1.value &&
                             invalidEntries(device->config()).empty())
                             queueWriteTask(this, device);
                         else
                             queueExportTask();
                         modal.checkbox1.value = modal.checkbox1.defaultValue;
                     }));
}

//============================================================================
// Drawing
//============================================================================

void ExportConfig::draw(Device::NorvDevice* current)
{
    // Comes before every other use of device in the frame: a pointer that is no longer listed must
    // not reach the task lookups below.
    if (device && !deviceListed(device))
        device = nullptr;
    // A device that was connected before the page listened for events.
    if (!device && current && current->isConnected() && deviceListed(current))
        device = current;
    // Runs once the target is settled, as it drops the entries of the device that is now the
    // page's own.
    pollOrphans();

    SectionHeading("Export Config", "");
    const auto font = Application::FontManager::useSize(Application::FontManager::Size20);

    // Read once, before the button, and applied to the format choice too, so the format cannot be
    // switched while a write or an export is under way.
    const bool busy = exportTaskActive() || writeTaskActive(this, device) || orphanExportBusy();
    ImGui::BeginDisabled(busy || !device);
    theme()[Application::Theme::BUTTON].push();
    const bool exportClicked = ImGui::Button("Export", BUTTON_SIZE);
    View::noteItem("Export Config: Export");
    if (exportClicked && device)
    {
        if (device->config().hasChanges())
        {
            preparePrompt();
            modal.button1.onClick = [this] { handleModalContinueButton(); };
            OpenModalPopup(modal);
        }
        else
            handleModalContinueButton();
    }
    theme()[Application::Theme::BUTTON].pop();

    ImGui::SameLine(0, -1);
    setCursorToCenterItemY(ImGui::GetFrameHeight(), ImGui::GetFontSize());
    theme()[Application::Theme::CHECKBOX].push();
    const bool jsonClicked = ImGui::RadioButton("JSON##ExportOptions", !binaryFormat);
    View::noteItem("Export Config: JSON");
    if (jsonClicked && device)
        binaryFormat = false;
    SetItemTopMostTooltip("Export .json configuration format");
    ImGui::SameLine(0, -1);
    const bool binaryClicked = ImGui::RadioButton("Binary##ExportOptions", binaryFormat);
    View::noteItem("Export Config: Binary");
    if (binaryClicked && device)
        binaryFormat = true;
    SetItemTopMostTooltip("Export .bin configuration format");
    theme()[Application::Theme::CHECKBOX].pop();
    ImGui::EndDisabled();

    // Finished work is collected after the controls are drawn. The write comes first because
    // parseWriteResults may queue the export that resolveExportTask then watches.
    parseWriteResults(resolveWriteTask(this, device));
    resolveExportTask();
    ModalPopup(modal, nullptr, true);
}

// Returns whether it drew anything, so the caller can fill the space otherwise. The order sets the
// priority: work in progress hides the warnings of a run, and warnings or errors hide the success
// text.
bool ExportConfig::drawDetail()
{
    if (exportTaskActive() || writeTaskActive(this, device) || orphanExportBusy())
    {
        {
            const auto font = Application::FontManager::useSize(Application::FontManager::Size30);
            ImGui::TextUnformatted("Loading ");
        }
        ImGui::SameLine(0, -1);
        ImGui::AlignTextToFramePadding();
        RotatoPotato spin(ImGui::GetFrameCount(), -0.1f, 20);
        ImGui::TextUnformatted(icon_spinner2);
        return true;
    }
    if (state.hasIssues())
    {
        state.drawWarnings("File Warnings:");
        state.drawErrors("Write Errors:");
        return true;
    }
    if (exportDone)
    {
        theme()[Application::Theme::HEADING].push();
        {
            const auto font = Application::FontManager::useSize(Application::FontManager::Size30);
            // As its toast says: an export that left something out is no unqualified success.
            ImGui::TextUnformatted(m_work->leftOut.empty() ? "Export completed successfully"
                                                           : "Settings exported, but not all");
        }
        theme()[Application::Theme::HEADING].pop();
        if (!m_work->leftOut.empty())
        {
            // What its toast said, where the details stay.
            ImGui::PushTextWrapPos(ImGui::GetContentRegionMax().x);
            // The joined string is a temporary that lives to the end of this statement, long
            // enough for the call that draws it.
            ImGui::TextUnformatted(("Left out: " + m_work->leftOut).c_str());
            ImGui::PopTextWrapPos();
        }
        theme()[Application::Theme::BUTTON].push();
        const bool open = ImGui::Button("Open Directory");
        View::noteItem("Export Config: Open Directory");
        if (open)
            showFileInDirectory(state.fileDetails.filePath);
        theme()[Application::Theme::BUTTON].pop();
        return true;
    }
    return false;
}

} // namespace Widget
