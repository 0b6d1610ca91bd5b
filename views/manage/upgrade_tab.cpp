/*
 * Draws the upgrade page: choosing a firmware package, the update options, and a table with one
 * row per device and its processors below it. A package is opened on a worker thread, and a later
 * frame takes it over and queues a refresh of each idle, connected device of a supported model.
 * The rows read the processor snapshots under the entry's mutex, and the options and checkboxes
 * write their selection there. The Update button queues the run, which copies that selection when
 * it starts. Errors stay on the device's row until another update is started.
 */
#include "views/manage/upgrade_tab.h"

#include "app/async_task.h"
#include "app/file_dialog.h"
#include "app/frame_pacing.h"
#include "app/notifications.h"
#include "app/state.h"
#include "app/threads.h"
#include "app/ui-style/colors.h"
#include "app/ui-style/style_class.h"
#include "app/ui-style/theme.h"
#include "protocol/norv_device_models.h"
#include "widgets/toolkit/item_locator.h"
#include "widgets/toolkit/top_most.h"
#include "widgets/toolkit/controls.h"
#include "widgets/toolkit/top_most.h"

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <optional>

namespace View::Tab {
namespace {

using Updater::ProcessStep;
using VersionStatus = Updater::Processor::VersionStatus;
using UpgradeDetails::DeviceEntry;
using UpgradeDetails::EntryPtr;
using UpgradeDetails::Handle;
using UpgradeDetails::ProcessorSnapshot;

constexpr float SELECT_BUTTON_WIDTH = 80.0f;
constexpr float CANCEL_WIDTH        = 80.0f;
constexpr float ROW_HEIGHT          = 30.0f;

// The model as a row names it: a unit of the same model and serial as
// another row names its link too.
std::string rowModelName(const Device::NorvDevice& device)
{
    const std::string model = device.deviceInfoSnapshot().modelName();
    Application::DeviceManager* manager = Application::getDeviceList();
    // The distinct name differs from the display name only when the manager had to tell two
    // devices apart. Model "M" on link "L" then reads "M on L"; without a manager or a link name
    // the model stands alone.
    const bool shared = manager && manager->distinctName(device) != device.displayName();
    const std::string link = shared ? Application::deviceLinkName(device) : std::string();
    return link.empty() ? model : model + " on " + link;
}

// Returns an empty list before the application state exists and leaves out devices of other kinds.
// The pointers are borrowed from the device manager, so callers fetch the list again each time.
std::vector<Device::NorvDevice*> norvDevices()
{
    std::vector<Device::NorvDevice*> out;
    if(!g_application_state)
        return out;
    for(Application::ManagedDevice* d : g_application_state->deviceManager().devices())
        if(auto* n = dynamic_cast<Device::NorvDevice*>(d))
            out.push_back(n);
    return out;
}

// Both parts must be non-zero; an id with only one of them counts as not reported.
bool validHardwareId(norv::HardwareId id)
{
    return norv::hardwareIdGeneration(id) != 0 && norv::hardwareIdVariants(id) != 0;
}

// Versions outside 1 to 9999 are not printed: the row shows "?" or a blank instead.
bool inRange(norv::FirmwareVersion v) { return v.asU16() >= 1 && v.asU16() <= 9999; }

void errorNotification(const std::string& text) { Application::addNotification(Widget::Message::error("Error", text)); }

// A package's member names and messages are as long as its maker made them:
// a toast shows the first bytes, cut at a character's start.
std::string shown(const std::string& text)
{
    constexpr size_t MAX_SHOWN = 200;
    if(text.size() <= MAX_SHOWN)
        return text;
    size_t end = MAX_SHOWN;
    // Steps back over UTF-8 continuation bytes (binary 10xxxxxx). If a three-byte character fills
    // bytes 199 to 201, text[200] is a continuation byte, so end becomes 199 and the character is
    // left out whole.
    while(end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end;
    return text.substr(0, end) + "… (" + std::to_string(text.size()) + " bytes)";
}

// The reason is passed as an argument and not as the format, so a percent sign in it is printed as
// it is.
void drawFailure(const std::string& reason) { ImGui::TextColored(COLOR_ERROR, "Update Failed: %s", reason.c_str()); }

} // namespace

// Both ends count: 6286 and 6292 are supported, 6293 is not. A device outside the range gets no
// entry, and so no refresh or update.
bool isUpgradeSupportedModel(norv_model_number model) { return model >= 6286 && model <= 6292; }

// Picks what a device's row shows; the order of the tests decides. A pending error wins over
// everything, then a run that has not reported a step yet. For example, step Scanning with a
// complete task, a selected processor and a package gives UpdateButton, while the same step with a
// queued or running task gives Progress.
UpgradeStatusLine upgradeStatusLine(bool errorPending, ProcessStep step, uint32_t taskStatus, bool anySelected,
                                    bool hasPackage, bool anyAck)
{
    const bool complete = taskStatus == Utility::TaskBase::STATUS_COMPLETE;
    if(errorPending)
        return UpgradeStatusLine::Error;
    // resetStatus puts the step back to None when a run starts. A task queued again still carries
    // the step of its last run, so it shows as Progress and not as Waiting.
    if(step == ProcessStep::None)
        return taskStatus == Utility::TaskBase::STATUS_QUEUED ? UpgradeStatusLine::Waiting : UpgradeStatusLine::Nothing;
    // A refresh leaves one of these two steps behind, so a complete task in this state means the
    // device is ready for the user's choice, not that an update has finished.
    if(step == ProcessStep::Scanning || step == ProcessStep::Identifying)
    {
        if(!complete)
            return UpgradeStatusLine::Progress;
        return anySelected && hasPackage ? UpgradeStatusLine::UpdateButton : UpgradeStatusLine::NoPackage;
    }
    if(!complete)
        return UpgradeStatusLine::Progress;
    // A single ack among the entries is enough for Completed.
    return anyAck ? UpgradeStatusLine::Completed : UpgradeStatusLine::Failed;
}

// An empty result, with a null text, means there is nothing to say; drawProcessorStatus tests for
// it.
VersionStatusText versionStatusText(VersionStatus status, norv::FirmwareVersion available)
{
    switch(status)
    {
    case VersionStatus::Unknown: return {};
    case VersionStatus::NoFirmware: return {"No firmware in package", DARK_GREY, true};
    case VersionStatus::Downgrade: return {"Downgrade available", COLOR_WARNING_TEXT, true};
    case VersionStatus::Same: return {"Same Version", COLOR_GOOD_TEXT, true};
    case VersionStatus::Upgrade: return {"Upgrade Available", COLOR_GOOD_TEXT, true};
    case VersionStatus::Development:
        // The wording follows the package's version, not the device's: available 1200 reads
        // "Release Version", available 45 "Development Version".
        return {available.asU16() > 999 ? "Release Version" : "Development Version", COLOR_GOOD_TEXT, true};
    case VersionStatus::SpecialMismatch: return {"Special Release Mismatch", COLOR_WARNING_TEXT, true};
    case VersionStatus::NeedsFirmware: return {"Needs firmware", COLOR_ERROR, true};
    case VersionStatus::NotInPackage: return {"Firmware not in package", COLOR_ERROR, true};
    }
    return {};
}

// Returns the option that governs a status, or null when none does, as for Unknown, NoFirmware and
// SpecialMismatch. The pointer leads into the caller's options and lives only as long as they do.
const bool* coveringOption(const Updater::UpdateOptions& options, VersionStatus status, norv::FirmwareVersion current)
{
    switch(status)
    {
    case VersionStatus::Downgrade: return &options.downgrade;
    case VersionStatus::Same: return &options.same;
    case VersionStatus::Upgrade:
    case VersionStatus::NeedsFirmware:
    case VersionStatus::NotInPackage: return &options.upgrade;
    // Leaving a release (say current 1200) for a development version counts as a downgrade; from a
    // development version such as 45 it is an upgrade.
    case VersionStatus::Development: return current.asU16() > 999 ? &options.downgrade : &options.upgrade;
    default: return nullptr;
    }
}

// Returns true when the options decide the selection, which the caller uses to lock the
// processor's own checkbox.
bool updateProcessorSelectedOption(const Updater::UpdateOptions& options, ProcessorSnapshot& p)
{
    // With all three options on, every processor passed in is selected, even one whose status no
    // single option covers.
    if(options.upgrade && options.same && options.downgrade)
    {
        p.selected = true;
        return true;
    }
    const bool* option = coveringOption(options, p.versionStatus, p.currentVersion);
    if(!option)
        return false;
    // This only adds to the selection, so a processor ticked by hand keeps its tick while the
    // option is off. Taking ticks away when an option is switched off is the work of
    // updateProcessorOptions.
    p.selected = p.selected || *option;
    return *option;
}

// Sets the selection when the changed option applies to this processor. For a Development status
// the versions decide: current 45 with available 1200 follows Upgrade and ignores Downgrade,
// current 1200 with available 45 follows Downgrade and ignores Upgrade.
void applyProcessorOption(ProcessorSnapshot& p, bool value, VersionStatus status, bool all)
{
    if(all || p.versionStatus == status)
    {
        p.selected = value;
        return;
    }
    // Development to release is an upgrade, release to development a downgrade.
    if(p.versionStatus == VersionStatus::Development &&
       (p.currentVersion.asU16() > 999 || status == VersionStatus::Upgrade) &&
       (p.availableVersion.asU16() > 999 || status == VersionStatus::Downgrade))
        p.selected = value;
}

// Carries a changed option into the snapshots of each connected, idle device that has an entry.
// With `all` set the status is ignored.
void updateProcessorOptions(bool value, VersionStatus status, bool all)
{
    for(Device::NorvDevice* device : norvDevices())
    {
        if(!device->isConnected())
            continue;
        Handle handle(UpgradeDetails::taskId(), device);
        // A running update has copied its selection already, so a change made now would not reach
        // it.
        if(!handle.task() || handle.task()->isBusy())
            continue;
        if(EntryPtr entry = UpgradeDetails::entryOf(handle))
        {
            std::lock_guard<std::mutex> lock(entry->status.mutex);
            for(ProcessorSnapshot& p : entry->snapshots)
                applyProcessorOption(p, value, status, all);
        }
    }
}

// The caller holds the entry's status.mutex, which is why the status can be read here and notify
// called directly.
void drawProgress(DeviceEntry& entry)
{
    // Leaves room for the button on the same line: with 400 available and a spacing of 8 the bar
    // is 400 - 8 - 80 = 312 wide.
    const float width = ImGui::GetContentRegionAvail().x - ImGui::GetStyle().ItemSpacing.x - CANCEL_WIDTH;
    ImGui::ProgressBar(entry.status.totalProgress, ImVec2(width, 0), entry.status.text.c_str());
    ImGui::SameLine();
    theme()[Application::Theme::BUTTON_RED].push();
    const bool clicked = ImGui::SmallButton("Cancel");
    View::noteItem("Cancel");
    // This only raises the cancel flag. The run ends when the updater next reports, and the bar
    // stays until then.
    if(clicked)
        entry.status.notify(false);
    theme()[Application::Theme::BUTTON_RED].pop();
}

// --- package ------------------------------------------------------------------

void UpgradeTab::draw(Device::NorvDevice&)
{
    // The selection comes first, so that a package taken over in this frame is already in
    // m_package when the table makes new entries with it.
    drawFirmwareSelection();
    drawOptions();
    drawUpgradeTable();
}

void UpgradeTab::drawFirmwareSelection()
{
    Widget::SectionHeading("Select Firmware Package");
    // Taken before anything is drawn, so the file name and the button's label match the outcome
    // within the same frame.
    collectLoad();
    ImGui::AlignTextToFramePadding();
    ImGui::Text("Upgrade File: %s", m_fileName.c_str());
    ImGui::SameLine(ImGui::GetContentRegionAvail().x - SELECT_BUTTON_WIDTH - ImGui::GetStyle().ItemSpacing.x);
    theme()[Application::Theme::BUTTON].push();
    // While a package opens the button cancels it: the package shown stays.
    const char* label   = isLoading() ? "Cancel" : "Select...";
    const bool  clicked = ImGui::Button(label, ImVec2(SELECT_BUTTON_WIDTH, 0));
    View::noteItem(label);
    theme()[Application::Theme::BUTTON].pop();
    if(isLoading())
    {
        ImGui::TextUnformatted(("Loading " + m_loadingName + "...").c_str());
        View::noteItem("Loading");
    }
    if(clicked && isLoading())
        cancelLoad();
    else if(clicked)
        selectFile();
}

void UpgradeTab::selectFile()
{
    Utility::FileSystem::fileOpenDialog("", {{"Firmware packages", "zhex"}, {"Binary files", "bin"}},
                                        m_dialogOwner.guard([this](const std::string& path) {
                                            // An empty path starts no load, and the current
                                            // package stays.
                                            if(!path.empty())
                                                startLoad(path);
                                        }));
}

// The destructor of a future from std::async waits for its worker. Handing the future on keeps
// closing the tab from stalling the frame until the package has been read.
UpgradeTab::~UpgradeTab() { Utility::letFinishUnobserved(std::move(m_loading)); }

// Allows one load at a time: it refuses while an earlier one is running or has finished without
// being collected. True means only that the worker was started. The path is captured by value,
// since the worker outlives this call.
bool UpgradeTab::startLoad(const std::string& path)
{
    if(m_loading.valid())
        return false;
    m_loadingName = std::filesystem::path(path).filename().string();
    // The worker reads into a tab of its own: nothing of this one is touched
    // off the frame thread, and the tab may go before it ends. What it says
    // is told by the frame that takes it, so a cancelled load says nothing.
    m_loading = std::async(std::launch::async, [path] {
        Utility::Threads::SetName("TL Open Package");
        UpgradeTab scratch;
        Opened     opened;
        // On failure only the reason matters: collectLoad then leaves the package and the file
        // name of the result unused.
        opened.ok       = scratch.readPackage(path);
        opened.fileName = scratch.m_fileName;
        opened.package  = scratch.m_package;
        opened.failure  = scratch.m_failure;
        Application::requestFrame(); // the frame that takes it
        return opened;
    });
    return true;
}

void UpgradeTab::cancelLoad()
{
    // The worker ends on its own; its outcome is dropped.
    Utility::letFinishUnobserved(std::move(m_loading));
    // An empty future is no longer valid(), so a new load can start at once even while the
    // cancelled worker is still reading.
    m_loading = {};
    m_loadingName.clear();
}

// Returns true when an outcome was taken, a failure included, and false while there is none.
bool UpgradeTab::collectLoad()
{
    // A wait of zero seconds merely asks whether the worker is done, so the frame does not block.
    if(!m_loading.valid() || m_loading.wait_for(std::chrono::seconds(0)) != std::future_status::ready)
        return false;
    // get() also empties the future, which ends the loading state and lets the next startLoad
    // through.
    Opened opened = m_loading.get();
    m_loadingName.clear();
    // A package that failed leaves the one loaded before it in place.
    if(!opened.ok)
    {
        errorNotification(opened.failure);
        return true;
    }
    m_package  = std::move(opened.package);
    m_fileName = std::move(opened.fileName);
    Application::addNotification(Widget::Message(Widget::Message::Success, "Success", "Loaded " + m_fileName, 5.0f));
    // Comes after m_package is set, because the refresh hands that member to the entries.
    refreshDeviceUpdates();
    return true;
}

// The direct way to load: it reads on the calling thread into this tab and returns when the
// package is open or has failed. A failed read leaves the previous package and name in place, as
// both are set only on success.
bool UpgradeTab::loadPath(const std::string& path)
{
    if(!readPackage(path))
    {
        errorNotification(m_failure);
        return false;
    }
    Application::addNotification(Widget::Message(Widget::Message::Success, "Success", "Loaded " + m_fileName, 5.0f));
    refreshDeviceUpdates();
    return true;
}

// Chooses the reader by the extension, compared exactly and with its dot. On false, m_failure
// holds the text for the user; it is cleared first so that no earlier reason remains.
bool UpgradeTab::readPackage(const std::string& path)
{
    m_failure.clear();
    const std::string extension = std::filesystem::path(path).extension().string();
    if(extension == ".zhex")
        return loadZhex(path);
    if(extension == ".bin")
        return loadBin(path);
    m_failure = "Not a firmware package: the file name must end in \".zhex\" or \".bin\".\n  File: " +
                std::filesystem::path(path).filename().string() + "\n";
    return false;
}

bool UpgradeTab::loadZhex(const std::string& path)
{
    const std::string heading =
        "Failed to extract firmware from the zhex archive.\n  Package: " + shown(std::filesystem::path(path).filename().string());
    try
    {
        // The reader's constructor throws when the archive cannot be used. Building it in a local
        // first keeps m_package and m_fileName unchanged in that case.
        auto package = std::make_shared<Updater::ZHexReader>(path.c_str());
        m_package    = std::move(package);
        m_fileName   = std::filesystem::path(path).filename().string();
        return true;
    }
    catch(const Updater::ZHexZipError& e)
    {
        // A member's name is told apart from the package's own path.
        m_failure = heading + "\n  " + shown(e.what()) + (e.file.empty() || e.file == path ? "" : "\n  File: " + shown(e.file)) +
                    "\n  Reason: " + e.reason() + "\n  Code: " + std::to_string(e.code) +
                    "\n";
    }
    catch(const Updater::ZHexXmlError& e)
    {
        m_failure = heading + "\n  " + shown(e.what()) + "\n  Reason: " + e.reason() +
                    (e.detail.empty() ? "" : "\n  Detail: " + shown(e.detail)) + "\n  Code: " + std::to_string(e.code) +
                    "\n";
    }
    catch(const Updater::ZHexError& e)
    {
        m_failure = heading + "\n  " + shown(e.what()) + "\n";
    }
    return false;
}

bool UpgradeTab::loadBin(const std::string& path)
{
    // Read into a local object and adopted only after success, as in loadZhex.
    auto firmware = std::make_shared<Updater::BinaryFirmware>();
    if(!firmware->read(path))
    {
        m_failure = "Failed to read the firmware image.\n  File: " + std::filesystem::path(path).filename().string() +
                    "\n  Reason: " + firmware->failure + "\n";
        return false;
    }
    m_package  = std::move(firmware);
    m_fileName = std::filesystem::path(path).filename().string();
    return true;
}

// Offers the current package to each connected device of a supported model, making an entry where
// there is none. Busy devices are passed over, so a running update is not disturbed.
void UpgradeTab::refreshDeviceUpdates()
{
    for(Device::NorvDevice* device : norvDevices())
    {
        if(!isUpgradeSupportedModel(device->deviceInfoSnapshot().model()) || !device->isConnected())
            continue;
        Handle handle(UpgradeDetails::taskId(), device);
        if(handle.task() && handle.task()->isBusy())
            continue;
        UpgradeDetails::createOrRefreshEntry(handle, m_package);
    }
}

// --- options ------------------------------------------------------------------

void UpgradeTab::drawOptions()
{
    Widget::SectionHeading("Update Options");
    // Ties each checkbox to its flag in m_options and to the version status it governs. The flags
    // are pointers, so the checkbox writes the option itself.
    const struct
    {
        const char*   label;
        bool*         flag;
        const char*   tooltip;
        VersionStatus status;
    } rows[] = {
        {"Apply Upgrades", &m_options.upgrade, "Applies newer versions of firmware.", VersionStatus::Upgrade},
        {"Apply Downgrades", &m_options.downgrade, "Applies older versions of firmware.", VersionStatus::Downgrade},
        {"Reapply Same Versions", &m_options.same, "Reapplies firmware even if the version hasn't changed.",
         VersionStatus::Same},
    };
    for(size_t i = 0; i < std::size(rows); ++i)
    {
        if(i > 0)
            ImGui::SameLine();
        const bool changed = Widget::checkbox(rows[i].label, rows[i].flag, rows[i].tooltip);
        View::noteItem(rows[i].label);
        // Runs only on the frame of the change. Applied every frame, it would overwrite the ticks
        // the user sets on single processors.
        if(changed)
            updateProcessorOptions(*rows[i].flag, rows[i].status, false);
    }
    ImGui::SameLine(0.0f, 20.0f);
    // Worked out from the three flags each frame and not stored, so it cannot drift from them:
    // clearing any one of them clears "All" too.
    bool all = m_options.upgrade && m_options.same && m_options.downgrade;
    if(Widget::checkbox("All", &all, all ? "Deselect all" : "Update everything"))
    {
        m_options.upgrade = m_options.same = m_options.downgrade = all;
        // The status is a filler here, since applyProcessorOption does not look at it when `all`
        // is true.
        updateProcessorOptions(all, VersionStatus::Unknown, true);
    }
    // Measured once before the two boxes, so both are placed from the same width: at 900, "Dry
    // run" starts at 700 and "Force" at 800, whether or not the other is shown.
    const float width = ImGui::GetContentRegionAvail().x;
    if(Application::isFullDevModeEnabled())
    {
        ImGui::SameLine(width - 200.0f);
        Widget::checkbox("Dry run", &m_options.dry, "Runs through the process but doesn't apply new firmware.");
    }
    if(Application::isDevModeEnabled())
    {
        ImGui::SameLine(width - 100.0f);
        Widget::checkbox("Force", &m_options.force, "Updates the firmware even if it might be incompatible.");
    }
}

// --- table --------------------------------------------------------------------

void UpgradeTab::drawUpgradeTable()
{
    Widget::SectionHeading("Upgrade Status");
    const bool full = Application::isFullDevModeEnabled();
    ImGui::PushStyleColor(ImGuiCol_PlotHistogram, LIGHT_BLUE);
    const std::vector<Device::NorvDevice*> devices = norvDevices();
    // A fixed column is at least as wide as its heading and what it shows
    // (a model's name is what the device reports): nothing is cut.
    float serialWidth = 0.0f, modelWidth = 0.0f;
    for(Device::NorvDevice* device : devices)
    {
        const norv::DeviceInfo info = device->deviceInfoSnapshot();
        serialWidth = std::max(serialWidth, ImGui::CalcTextSize(info.serialNumber().c_str()).x);
        modelWidth = std::max(modelWidth, ImGui::CalcTextSize(rowModelName(*device).c_str()).x);
    }
    auto column = [](const char* heading, float width, float content = 0.0f) {
        // The widest of the three wins: a minimum of 50, a heading of 60 and a content of 75 give
        // a column of 75.
        width = std::max({width, ImGui::CalcTextSize(heading).x, content});
        ImGui::TableSetupColumn(heading, ImGuiTableColumnFlags_WidthFixed, width);
    };
    // The count must match the columns set up below and the cells each row fills: five, plus Comm
    // Mode, HWID and Type in full developer mode.
    if(ImGui::BeginTable("Upgrade Status", full ? 8 : 5, 0))
    {
        column("Serial #", 70, serialWidth);
        column("Model Name", 100, modelWidth);
        if(full)
        {
            column("Comm Mode", 80);
            column("HWID", 70);
            column("Type", 80);
        }
        column("Curr FW", 50, ImGui::CalcTextSize("9.9.99").x);
        column("Avail FW", 50);
        ImGui::TableSetupColumn("Status", ImGuiTableColumnFlags_WidthStretch);
        ImGui::TableHeadersRow();
        // The keys are device addresses. Dropping those no longer listed keeps an old reason from
        // turning up on a later device that gets the same address.
        for(auto it = m_failures.begin(); it != m_failures.end();)
            it = std::find(devices.begin(), devices.end(), it->first) == devices.end() ? m_failures.erase(it)
                                                                                        : std::next(it);
        for(Device::NorvDevice* device : devices)
        {
            // The rows use the same labels, such as "Update" and "Cancel"; the device's address
            // keeps their ImGui ids apart.
            ImGui::PushID(device);
            drawTopLevelDeviceEntry(*device);
            ImGui::PopID();
        }
        ImGui::EndTable();
    }
    ImGui::PopStyleColor();
}

void UpgradeTab::drawTopLevelDeviceEntry(Device::NorvDevice& device)
{
    Handle         handle(UpgradeDetails::taskId(), &device);
    const EntryPtr entry     = UpgradeDetails::entryOf(handle); // ours for the frame
    const bool     busy      = handle.task() && handle.task()->isBusy();
    const bool     connected = device.isConnected();
    const bool     full      = Application::isFullDevModeEnabled();
    std::optional<ConditionalDisable> disabled;
    // Greys the row, and the processor rows below it, for a device that is neither connected nor
    // busy. It sits in an optional so that it can be ended early for a failure text.
    disabled.emplace(!connected && !busy);

    // A failure stays on the row after the entry that saw it has gone with
    // the device's thread, and reaches the entry made on reconnecting.
    std::shared_ptr<UpgradeDetails::UpdateFailure>& failure = m_failures[&device];
    // An entry made after a reconnect starts without a reason and takes over the one the row kept;
    // an entry with a reason of its own keeps it. From then on both share one object, so a reason
    // set on the device thread shows here at once.
    if(entry && failure != entry->failure)
    {
        if(failure && entry->failure->reason().empty())
            entry->failure->set(failure->reason());
        failure = entry->failure;
    }

    ImGui::TableNextRow(0, ROW_HEIGHT);
    // The last refresh's identity is read only while no task writes it.
    const norv::DeviceInfo info = (busy || !entry) ? device.deviceInfoSnapshot() : entry->updater.detector.deviceInfo();
    ImGui::TableNextColumn();
    ImGui::AlignTextToFramePadding();
    ImGui::TextUnformatted(info.serialNumber().c_str());
    ImGui::TableNextColumn();
    ImGui::TextUnformatted(rowModelName(device).c_str());
    if(full)
    {
        ImGui::TableNextColumn();
        ImGui::TableNextColumn();
        ImGui::TableNextColumn();
        ImGui::TextUnformatted("Device");
    }
    ImGui::TableNextColumn();
    // Blank for a device that never reported a version (its status says so).
    ImGui::TextUnformatted(info.firmwareVersion.isValid() ? info.firmwareVersion.toString().c_str() : "");
    // The first step leaves "Avail FW" blank on the device's own row, the second enters the Status
    // column, where the code below goes on drawing.
    ImGui::TableNextColumn();
    ImGui::TableNextColumn();

    if(entry)
    {
        // Held for the device's status and all its processor rows, so they show one consistent
        // state. Nothing called under it may lock this mutex again: beginUpdate does not,
        // createOrRefreshEntry does.
        std::lock_guard<std::mutex> lock(entry->status.mutex);
        drawTopLevelDeviceStatus(handle, *entry);
        for(size_t i = 0; i < entry->snapshots.size(); ++i)
            drawProcessorEntry(*entry, entry->snapshots[i], i);
        return;
    }
    // Reached on the first frame a supported device is seen connected. An entry is made even
    // without a package, so that the processors are identified.
    if(connected && isUpgradeSupportedModel(device.deviceInfoSnapshot().model()))
        UpgradeDetails::createOrRefreshEntry(handle, m_package);
    else if(connected)
    {
        // Short in the row (the model column is as wide as its names), the
        // reason in the tooltip.
        ImGui::TextColored(DARK_GREY, "Not supported");
        Widget::SetItemTopMostTooltip("Firmware upgrades are not supported for the %s model.",
                                      device.deviceInfoSnapshot().modelName().c_str());
    }
    else if(const std::string reason = failure ? failure->reason() : std::string(); !reason.empty())
    {
        disabled.reset(); // read in full, not greyed
        drawFailure(reason);
        ImGui::SameLine();
        ImGui::TextUnformatted("(device not connected)");
    }
    else
        ImGui::TextUnformatted("Device not connected");
}

// Called with status.mutex held. Draws the one line upgradeStatusLine picks and, when no run is in
// progress, the stored failure next to it.
void UpgradeTab::drawTopLevelDeviceStatus(Handle& handle, DeviceEntry& entry)
{
    UpgradeDetails::Status& status = entry.status;
    bool                    anySelected = false;
    for(const ProcessorSnapshot& p : entry.snapshots)
        anySelected = anySelected || p.selected;
    // A device without a task counts as idle.
    const uint32_t taskStatus = handle.task() ? handle.task()->getStatus() : uint32_t(Utility::TaskBase::STATUS_IDLE);
    bool           anyAck     = false;
    if(taskStatus == Utility::TaskBase::STATUS_COMPLETE) // the result is the device thread's until then
        for(const auto& r : handle.task()->result)
            anyAck = anyAck || r.cmdResult.isAck();
    const UpgradeStatusLine line = upgradeStatusLine(status.errorPending, status.step, taskStatus, anySelected,
                                                     entry.package != nullptr, anyAck);
    const std::string       failed = entry.failure->reason();
    switch(line)
    {
    case UpgradeStatusLine::Error:
        Widget::IconError(true);
        ImGui::SameLine();
        ImGui::TextUnformatted(status.text.c_str());
        // The tab answers an error with stop by itself, on the first frame that shows it.
        // onProgress then returns false, and the task stores the reason that stays on the row. A
        // set cancelRequested means the answer was given already.
        if(!status.cancelRequested)
            status.notify(false);
        break;
    case UpgradeStatusLine::Waiting: ImGui::TextUnformatted("Waiting for device to be free..."); break;
    case UpgradeStatusLine::Nothing: break;
    case UpgradeStatusLine::UpdateButton:
    {
        const bool clicked = ImGui::SmallButton("Update");
        View::noteItem("Update");
        if(clicked)
            UpgradeDetails::beginUpdate(handle, m_options);
        break;
    }
    case UpgradeStatusLine::NoPackage: ImGui::TextColored(DARK_GREY, "No firmware package selected"); break;
    case UpgradeStatusLine::Progress: drawProgress(entry); break;
    case UpgradeStatusLine::Completed: ImGui::TextUnformatted("Update Completed!"); break;
    case UpgradeStatusLine::Failed:
        // The stored reason is drawn below; this text stands in when there is none, so the failure
        // is not shown twice.
        if(failed.empty())
            drawFailure(status.text);
        break;
    }
    // Until the user starts another update, beside what the row offers now.
    const bool running = line == UpgradeStatusLine::Error || line == UpgradeStatusLine::Progress ||
                         line == UpgradeStatusLine::Waiting;
    if(!failed.empty() && !running)
    {
        // In these two cases nothing has been drawn in the cell yet, so there is no item to
        // continue the line from.
        if(line != UpgradeStatusLine::Nothing && line != UpgradeStatusLine::Failed)
            ImGui::SameLine();
        drawFailure(failed);
    }
}

// Draws one processor below its device. The caller holds status.mutex, and `p` is the entry's own
// snapshot and not a copy, because the checkbox writes its `selected`.
void UpgradeTab::drawProcessorEntry(DeviceEntry& entry, ProcessorSnapshot& p, size_t index)
{
    const bool full     = Application::isFullDevModeEnabled();
    const bool external = p.type == Updater::ProcessorType::External;
    // Each processor's checkbox has the same hidden label, so the index keeps their ids apart.
    ImGui::PushID(int(index));
    ImGui::TableNextRow();
    ImGui::TableNextColumn();
    ImGui::TableNextColumn();
    const char* model = get_model_name_from_number(p.modelNumber);
    ImGui::TextUnformatted(model ? model : "");
    if(full)
    {
        ImGui::TableNextColumn();
        if(p.commMode == norv::COMM_MODE_NOT_SUPPORTED)
            ImGui::TextUnformatted("-");
        else if(p.commMode == norv::COMM_MODE_NOT_KNOWN)
            ImGui::TextUnformatted("?");
        else
            ImGui::Text("%d %s", int(p.commMode), norv::getCommModeName(p.commMode));
        ImGui::TableNextColumn();
        if(validHardwareId(p.expectedHardwareId))
            ImGui::Text("%08X", p.expectedHardwareId);
        else if(!external)
            ImGui::TextUnformatted("?");
        ImGui::TableNextColumn();
        switch(p.type)
        {
        case Updater::ProcessorType::Standard: ImGui::TextUnformatted("Standard"); break;
        case Updater::ProcessorType::GnssReceiver: ImGui::TextUnformatted("GNSS Recv"); break;
        case Updater::ProcessorType::External: ImGui::TextUnformatted("External"); break;
        default: ImGui::TextColored(COLOR_ERROR, "Unknown"); break;
        }
    }
    ImGui::TableNextColumn();
    if(inRange(p.currentVersion))
        ImGui::TextUnformatted(p.currentVersion.toString().c_str());
    else if(!external)
        ImGui::TextUnformatted("?");
    ImGui::TableNextColumn();
    if(inRange(p.availableVersion))
        ImGui::TextUnformatted(p.availableVersion.toString().c_str());
    ImGui::TableNextColumn();
    drawProcessorStatus(p, entry.status, entry.package != nullptr);
    ImGui::PopID();
}

void UpgradeTab::drawProcessorStatus(ProcessorSnapshot& p, const UpgradeDetails::Status& status, bool hasPackage)
{
    // This processor is the one being worked on: its cell shows the progress of the current step,
    // while the device's row shows the total.
    if(status.activeCommMode == uint8_t(p.commMode))
    {
        ImGui::ProgressBar(status.stepProgress, ImVec2(-FLT_MIN, 20), status.text.c_str());
        return;
    }
    // Another processor of the device is being worked on, so this cell stays empty until the run
    // is over.
    if(status.activeCommMode != Updater::Status::NO_COMM_MODE)
        return;
    // A valid hardware id or a readable version is each enough to show that the processor
    // answered.
    const bool reachable = validHardwareId(p.reportedHardwareId) || inRange(p.currentVersion);
    const bool updatable = p.type == Updater::ProcessorType::Standard || p.type == Updater::ProcessorType::GnssReceiver;
    if(reachable)
    {
        if(updatable && p.versionStatus != VersionStatus::NoFirmware && p.versionStatus != VersionStatus::NotInPackage)
        {
            ImGui::PushStyleVar(ImGuiStyleVar_FramePadding, ImVec2(0, 0));
            // Called outside developer mode too, where no checkbox is drawn and the options alone
            // make the selection.
            const bool covered = updateProcessorSelectedOption(m_options, p);
            if(Application::isDevModeEnabled())
            {
                {
                    // The inner block ends the disabling right after the checkbox, so the tooltip
                    // and the icons that follow are not greyed.
                    ConditionalDisable disable(covered);
                    ImGui::Checkbox("##do_update", &p.selected);
                }
                // ImGui does not report a disabled item as hovered unless asked to, and the
                // tooltip is there for exactly that state.
                if(covered && ImGui::IsItemHovered(ImGuiHoveredFlags_AllowWhenDisabled))
                    Widget::SetTopMostTooltip("%s", "Deselect the corresponding update option to modify this");
                ImGui::SameLine();
            }
            ImGui::PopStyleVar();
        }
        if(p.inBootloader)
        {
            Widget::IconWarning(true, p.norvBootloader ? "Processor is in bootloader mode"
                                                       : "Processor is in YModem bootloader");
            ImGui::SameLine();
        }
    }
    else if(p.inBootloader)
    {
        Widget::IconWarning(true, p.norvBootloader ? "Processor is in bootloader mode" : "Processor is in YModem bootloader");
        ImGui::SameLine();
    }
    else if(p.type != Updater::ProcessorType::External)
    {
        // Shown for a processor that gave neither id nor version and is not in its bootloader;
        // External ones are exempt.
        Widget::IconError(true, "Unable to communicate with this processor");
        ImGui::SameLine();
    }
    if(!hasPackage)
    {
        ImGui::TextColored(DARK_GREY, "No firmware package selected");
        return;
    }
    const VersionStatusText text = versionStatusText(p.versionStatus, p.availableVersion);
    // The text is null for Unknown. The NewLine in the other branch then ends the line that an
    // icon or checkbox left open with SameLine.
    if(text.text)
    {
        ImGui::TextColored(text.colour, "%s", text.text);
        View::noteItem(text.text);
    }
    else
        ImGui::NewLine();
}

} // namespace View::Tab
