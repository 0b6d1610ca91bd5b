// The "Upgrade" sub-tab of the Manage tab: choose a firmware package, see
// every device with its processors, their firmware and what the package
// offers, choose options and processors, and start and follow one update
// per device. Everything here runs on the frame thread; the work runs as
// each device's upgrade task (upgrade_details.h).
#pragma once

#include "app/file_dialog.h"
#include "views/manage/upgrade_details.h"

#include <imgui.h>

#include <future>
#include <map>
#include <memory>
#include <string>

namespace View::Tab {

// Devices of these models get an entry.
bool isUpgradeSupportedModel(norv_model_number model);

// What the device's status cell shows (the first matching row applies).
enum class UpgradeStatusLine
{
    Error,          // icon and the status text; the updater is answered with stop
    Waiting,        // "Waiting for device to be free..."
    Nothing,
    UpdateButton,   // "Update"
    NoPackage,      // "No firmware package selected"
    Progress,       // the progress line with "Cancel"
    Completed,      // "Update Completed!"
    Failed,         // "Update Failed: %s"
};
UpgradeStatusLine upgradeStatusLine(bool errorPending, Updater::ProcessStep step, uint32_t taskStatus,
                                    bool anySelected, bool hasPackage, bool anyAck);

// Text and colour of a processor's version status (text null: nothing).
struct VersionStatusText
{
    const char* text = nullptr;
    ImVec4      colour{1, 1, 1, 1};
    bool        coloured = false;
};
VersionStatusText versionStatusText(Updater::Processor::VersionStatus status, norv::FirmwareVersion available);

// The option that covers a processor of this version status (null: none).
const bool* coveringOption(const Updater::UpdateOptions& options, Updater::Processor::VersionStatus status,
                           norv::FirmwareVersion current);
// Every frame: an option that covers the processor selects it. True when
// an option covers it.
bool updateProcessorSelectedOption(const Updater::UpdateOptions& options, UpgradeDetails::ProcessorSnapshot& p);
// After the user turned an option: the processors it covers (every one with
// `all`) take its value.
void applyProcessorOption(UpgradeDetails::ProcessorSnapshot& p, bool value, Updater::Processor::VersionStatus status,
                          bool all);

// Over every connected device whose upgrade task exists and is idle.
void updateProcessorOptions(bool value, Updater::Processor::VersionStatus status, bool all);
void drawProgress(UpgradeDetails::DeviceEntry& entry);

class UpgradeTab
{
public:
    void draw(Device::NorvDevice& device);

    UpgradeTab() = default;
    // A package still being opened ends on its own.
    ~UpgradeTab();
    UpgradeTab(const UpgradeTab&) = delete;
    UpgradeTab& operator=(const UpgradeTab&) = delete;

    bool loadZhex(const std::string& path);
    bool loadBin(const std::string& path);
    // The package from a chosen path, by its extension; true when loaded.
    bool loadPath(const std::string& path);
    // The same on a worker (inflating and checking a package takes seconds):
    // the frame that finds it done takes the result. False while one runs.
    bool startLoad(const std::string& path);
    bool isLoading() const { return m_loading.valid(); }
    // Drops the load under way; the package loaded before it stays.
    void cancelLoad();
    // The package being opened ("" when none).
    const std::string& loadingName() const { return m_loadingName; }
    // Frame thread: takes a finished load (as loadPath ends); false while
    // none has finished.
    bool collectLoad();
    void refreshDeviceUpdates();

    const std::string&                               fileName() const { return m_fileName; }
    const std::shared_ptr<Updater::FirmwarePackage>& package() const { return m_package; }
    Updater::UpdateOptions&                          options() { return m_options; }

private:
    void drawFirmwareSelection();
    void selectFile();
    // Reads the package into m_package and m_fileName; false with the reason in m_failure.
    bool readPackage(const std::string& path);
    void drawOptions();
    void drawUpgradeTable();
    void drawTopLevelDeviceEntry(Device::NorvDevice& device);
    void drawTopLevelDeviceStatus(UpgradeDetails::Handle& handle, UpgradeDetails::DeviceEntry& entry);
    void drawProcessorEntry(UpgradeDetails::DeviceEntry& entry, UpgradeDetails::ProcessorSnapshot& p, size_t index);
    void drawProcessorStatus(UpgradeDetails::ProcessorSnapshot& p, const UpgradeDetails::Status& status,
                             bool hasPackage);

    // The last update failure of each listed device (see drawTopLevelDeviceEntry).
    std::map<const Device::NorvDevice*, std::shared_ptr<UpgradeDetails::UpdateFailure>> m_failures;
    std::string                               m_fileName;
    std::string                               m_loadingName;
    std::string                               m_failure; // why the last read failed, as notified
    std::shared_ptr<Updater::FirmwarePackage> m_package;
    Updater::UpdateOptions                    m_options;
    struct Opened
    {
        bool                                      ok = false;
        std::string                               fileName;
        std::shared_ptr<Updater::FirmwarePackage> package;
        std::string                               failure;
    };
    std::future<Opened> m_loading;
    Utility::FileSystem::DialogOwner m_dialogOwner;
};

} // namespace View::Tab
