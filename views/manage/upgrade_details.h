// One device's upgrade entry: its processors as last identified, the package
// they were matched with, the state of the refresh or update that runs or
// ran last, and the updater. The entry is the user data of the device's one
// upgrade task; refresh and update run on the device's I/O thread, the
// Upgrade sub-tab reads the entry on the frame thread.
//
// Sharing: the task holds the entry through a shared pointer and the tab
// takes its own copy each frame, so the queue deleting the task (the device
// thread ended) never frees an entry being drawn. The running update works
// on `processors` alone; it publishes `snapshots` under `status.mutex`, and
// the tab draws and selects only those, never touching a bootloader.
#pragma once

#include "device/norv_device.h"
#include "updater/firmware_package.h"
#include "updater/inertial_updater.h"
#include "updater/processor.h"

#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace View::Tab::UpgradeDetails {

extern const char UPDATE_TASK[]; // "update"
Utility::TaskBase::Id taskId();

struct Status
{
    Updater::ProcessStep    step = Updater::ProcessStep::None;
    std::atomic<bool>       errorPending{false};
    std::atomic<bool>       cancelRequested{false};
    uint8_t                 activeCommMode = Updater::Status::NO_COMM_MODE;
    float                   stepProgress   = 0.0f;
    float                   totalProgress  = 0.0f;
    std::string             text;
    std::string             firstError; // name of the run's first error (later ones follow from it)
    std::mutex              mutex;
    std::condition_variable condition;

    // Answers an updater waiting on an error (go on or stop). No lock taken:
    // the tab calls it with `mutex` held.
    void notify(bool resume);
};

// Why the last update of a device failed; empty when it did not. It
// outlives the entry (the tab keeps it when a lost link ends the device's
// thread and its queue deletes the entry) until the user starts another.
class UpdateFailure
{
public:
    std::string reason() const;
    void        set(std::string reason);

private:
    mutable std::mutex m_mutex;
    std::string        m_reason;
};

// What the tab shows of one processor, copied under the entry's mutex.
struct ProcessorSnapshot
{
    Updater::ProcessorType                  type        = Updater::ProcessorType::Unknown;
    norv_model_number                       modelNumber = 0;
    norv::DeviceCommMode                    commMode    = norv::COMM_MODE_NOT_KNOWN;
    norv::HardwareId                        expectedHardwareId = 0;
    norv::HardwareId                        reportedHardwareId = 0;
    norv::FirmwareVersion                   currentVersion;
    norv::FirmwareVersion                   availableVersion;
    Updater::Processor::VersionStatus       versionStatus = Updater::Processor::VersionStatus::Unknown;
    bool                                    inBootloader  = false; // its bootloader holds it
    bool                                    norvBootloader = false; // ... and speaks the device protocol (or is a receiver's)
    bool                                    selected      = false; // the tab's choice
};

ProcessorSnapshot snapshotOf(const Updater::Processor& processor);

struct DeviceEntry
{
    DeviceEntry(Device::NorvDevice& device, std::shared_ptr<Updater::FirmwarePackage> package);

    Status                                    status;
    std::vector<Updater::Processor>           processors; // the device thread's
    std::vector<ProcessorSnapshot>            snapshots;  // under status.mutex
    Updater::InertialUpdater                  updater;
    std::shared_ptr<Updater::FirmwarePackage> package;    // under status.mutex
    Device::NorvDevice*                       device;
    const std::shared_ptr<UpdateFailure>      failure = std::make_shared<UpdateFailure>();
    bool quietErrors = false; // device thread: errors are shown, not asked about

    // The updater's callback: copies the report and, on an error, waits for
    // the tab's answer; a stop of the device (loss, removal, program end)
    // answers it with stop.
    bool onProgress(const Updater::Status& report);
    bool stopRequested() const;

    // Device thread: what the tab may show of the processor records.
    std::vector<ProcessorSnapshot> snapshotProcessors() const;
    // Under status.mutex: replaces the snapshots, keeping the tab's
    // selection of a processor of the same comm mode and type.
    void publish(std::vector<ProcessorSnapshot> fresh);
};

using EntryPtr = std::shared_ptr<DeviceEntry>;
using Handle   = Device::TaskHandle<EntryPtr>;

// The entry of a handle's task, or null.
EntryPtr entryOf(const Handle& handle);

// Main thread. Gives the device's entry `package` (making task and entry
// when there is none) and queues a refresh.
void createOrRefreshEntry(Handle& handle, std::shared_ptr<Updater::FirmwarePackage> package);
// Main thread. Queues the update with a copy of the options.
void beginUpdate(Handle& handle, const Updater::UpdateOptions& options);

// Device thread.
norv::CompositeResult refreshDeviceEntryTask(Device::NorvDevice& device, DeviceEntry& entry);
// After a failed update: the processors as the device is now (in its
// bootloader, say), or unknown when it cannot be asked.
void reevaluateAfterFailure(Device::NorvDevice& device, DeviceEntry& entry);
norv::CompositeResult runFirmwareUpdateTask(Device::NorvDevice& device, DeviceEntry& entry,
                                            Updater::UpdateOptions options);

// The link of an update on the application's device: reboot reopenings
// mark the device as connecting (so hot-plug leaves it), waits end when the
// device is stopped.
Updater::UpdaterLink linkFor(Device::NorvDevice& device);

} // namespace View::Tab::UpgradeDetails
