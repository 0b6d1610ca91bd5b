/*
 * Runs the refresh and the firmware update of one device on that device's thread and hands the
 * frame thread copies it may draw. createOrRefreshEntry and beginUpdate queue the work. The
 * updater reports through onProgress, which copies each report into the status and, on an error,
 * holds the device thread until notify or a stop of the device answers. Results reach the tab as
 * snapshots published under status.mutex. A failed update stores its reason first and then looks
 * at the processors again.
 */
#include "views/manage/upgrade_details.h"

#include "app/application_log.h"

#include <chrono>

namespace View::Tab::UpgradeDetails {
namespace {

using Updater::ErrorCode;
using Updater::ProcessStep;

constexpr uint32_t BOOTLOADER_CACHE_WAIT_MS = 50;
// How often a callback waiting for an answer looks at the device's stop.
constexpr auto STOP_CHECK = std::chrono::milliseconds(100);

// Turns a local yes or no into a result entry, because the tab tells a completed run from a failed
// one by looking for an ack among the task's entries.
norv::CompositeResult::Entry resultEntry(bool ok)
{
    return norv::CompositeResult::Entry{ok ? norv::CmdResult::ACK_OK : norv::CmdResult::STATUS_ERROR, {}};
}

// The caller holds status.mutex. Clearing firstError matters: onProgress fills it only while it is
// empty, so a leftover would be reported as the next run's reason.
void resetStatus(Status& status)
{
    status.step            = ProcessStep::None;
    status.errorPending    = false;
    status.cancelRequested = false;
    status.activeCommMode  = Updater::Status::NO_COMM_MODE;
    status.stepProgress    = 0.0f;
    status.totalProgress   = 0.0f;
    status.text.clear();
    status.firstError.clear();
}

} // namespace

const char UPDATE_TASK[] = "update";

Utility::TaskBase::Id taskId() { return Utility::TaskBase::Id(static_cast<const void*>(UPDATE_TASK), 1); }

// Both flags are set before the wake-up, because onProgress tests them again when it wakes.
// notify(true) makes it return true (go on), notify(false) makes it return false. With no error
// pending, notify(false) is a cancel that the next progress report picks up.
void Status::notify(bool resume)
{
    errorPending    = false;
    cancelRequested = !resume;
    condition.notify_one();
}

std::string UpdateFailure::reason() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_reason;
}

// An empty string clears the failure. This takes no lock but its own, so it may be called with
// status.mutex held, as runFirmwareUpdateTask does.
void UpdateFailure::set(std::string reason)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_reason = std::move(reason);
}

ProcessorSnapshot snapshotOf(const Updater::Processor& p)
{
    ProcessorSnapshot s;
    s.type               = p.type;
    s.modelNumber        = p.modelNumber;
    s.commMode           = p.commMode;
    s.expectedHardwareId = p.expectedHardwareId;
    s.reportedHardwareId = p.reportedHardwareId;
    s.currentVersion     = p.currentVersion;
    s.availableVersion   = p.availableVersion;
    s.versionStatus      = p.determineVersionStatus(); // cached bootloader information only
    s.selected           = p.selected;
    if(p.bootloader)
    {
        const ::Bootloader::BootloaderInfo& info = p.bootloader->bootloaderInfo(false, BOOTLOADER_CACHE_WAIT_MS);
        s.inBootloader   = info.inBootloader;
        s.norvBootloader = info.norvProtocol || info.coreType == ::Bootloader::CoreType::Receiver;
    }
    return s;
}

Updater::UpdaterLink linkFor(Device::NorvDevice& device)
{
    Updater::UpdaterLink link = Updater::UpdaterLink::forDevice(device);
    Device::NorvDevice*  d    = &device;
    link.disconnect           = [d] {
        // Marked before the link drops, so the device is at no moment down without the mark.
        d->setConnecting(true);
        velmora::Connection* c = d->connection();
        return c && c->disconnect();
    };
    link.connect = [d] {
        velmora::Connection* c = d->connection();
        // A connection that is already open counts as success. On failure the connecting mark
        // stays up for another try; onProgress takes it down on an error, and
        // runFirmwareUpdateTask when the run ends.
        const bool           ok = c && (c->isConnected() || c->connect());
        if(ok)
            d->setConnecting(false);
        return ok;
    };
    link.pause = [d](uint32_t ms) { return d->waitUnlessStopped(std::chrono::milliseconds(ms)); };
    return link;
}

DeviceEntry::DeviceEntry(Device::NorvDevice& device_, std::shared_ptr<Updater::FirmwarePackage> package_)
    : updater(device_), package(std::move(package_)), device(&device_)
{
    updater.link = linkFor(device_);
}

bool DeviceEntry::stopRequested() const { return device && device->isStopRequested(); }

bool DeviceEntry::onProgress(const Updater::Status& report)
{
    std::unique_lock<std::mutex> lock(status.mutex);
    status.step           = report.step;
    // Set anew from each report, while cancelRequested is left alone: a cancel clicked between two
    // reports still makes this one return false.
    status.errorPending   = report.error.code != ErrorCode::None;
    status.activeCommMode = report.commMode;
    if(status.errorPending)
    {
        status.text = Updater::getErrorName(report.error.code);
        if(status.firstError.empty())
            status.firstError = status.text;
    }
    else if(const char* name = Updater::getProcessStepName(report.step))
        status.text = name;
    else
        status.text.clear();
    status.stepProgress  = report.progress;
    status.totalProgress = Updater::computeTotalProgress(report.step, report.progress, report.imageIndex,
                                                         report.imageCount);
    if(status.errorPending && device)
        device->setConnecting(false); // a reopening that failed is over
    // Returning false at once ends the run without a question; the error's name stays in
    // status.text.
    if(status.errorPending && quietErrors)
    {
        status.errorPending = false;
        return false;
    }
    // No time-out: the user answers. A stop of the device answers for them,
    // so that its thread (and the program's end) never hangs here.
    while(status.errorPending && !status.cancelRequested)
    {
        if(stopRequested())
        {
            status.cancelRequested = true;
            break;
        }
        // The wait releases status.mutex while it sleeps. Otherwise the frame thread could not
        // take the lock to draw the error and call notify.
        status.condition.wait_for(lock, STOP_CHECK);
    }
    if(!status.errorPending && !status.cancelRequested && stopRequested())
        status.cancelRequested = true;
    return !status.cancelRequested;
}

// Callers build this list before they lock status.mutex, so the frame thread is not held up by the
// bootloader queries in snapshotOf.
std::vector<ProcessorSnapshot> DeviceEntry::snapshotProcessors() const
{
    std::vector<ProcessorSnapshot> out;
    out.reserve(processors.size());
    for(const Updater::Processor& p : processors)
        out.push_back(snapshotOf(p));
    return out;
}

// The selection is the OR of old and fresh. An old selected Standard processor on mode 2 makes a
// fresh unselected Standard one on mode 2 selected, while one on mode 3 keeps its own value.
void DeviceEntry::publish(std::vector<ProcessorSnapshot> fresh)
{
    for(ProcessorSnapshot& s : fresh)
        for(const ProcessorSnapshot& old : snapshots)
            if(old.commMode == s.commMode && old.type == s.type)
                s.selected = s.selected || old.selected;
    snapshots = std::move(fresh);
}

EntryPtr entryOf(const Handle& handle)
{
    const EntryPtr* held = handle.data();
    return held ? *held : nullptr;
}

void createOrRefreshEntry(Handle& handle, std::shared_ptr<Updater::FirmwarePackage> package)
{
    Device::NorvDevice* device = handle.device();
    if(!device)
        return;
    auto refresh = [](Device::NorvDevice& d, EntryPtr& entry) {
        return entry ? refreshDeviceEntryTask(d, *entry) : norv::CompositeResult();
    };
    if(EntryPtr entry = entryOf(handle))
    {
        // While a task is queued or running the entry keeps its package, and the new one is not
        // stored.
        if(handle.task()->isBusy())
            return;
        {
            std::lock_guard<std::mutex> lock(entry->status.mutex);
            entry->package = std::move(package);
        }
        handle.queueNoDataInit(refresh);
        return;
    }
    auto entry = std::make_shared<DeviceEntry>(*device, std::move(package));
    DeviceEntry* raw = entry.get();
    // The callback holds a plain pointer: a shared one would make the entry own itself through its
    // updater, and it would not be freed.
    entry->updater.progressCallback = [raw](const Updater::Status& s) { return raw->onProgress(s); };
    handle.queue(refresh, std::move(entry));
}

void beginUpdate(Handle& handle, const Updater::UpdateOptions& options)
{
    if(handle.task() && handle.task()->isBusy())
        return;
    if(EntryPtr entry = entryOf(handle))
        entry->failure->set({}); // the user acted on it
    const Updater::UpdateOptions copy = options;
    handle.queueNoDataInit([copy](Device::NorvDevice& d, EntryPtr& entry) {
        return entry ? runFirmwareUpdateTask(d, *entry, copy) : norv::CompositeResult();
    });
}

// The result holds one entry for "has processors" and, if so, a second for their identification.
// When the device state cannot be read it returns early and the earlier snapshots stay.
norv::CompositeResult refreshDeviceEntryTask(Device::NorvDevice&, DeviceEntry& entry)
{
    std::shared_ptr<Updater::FirmwarePackage> package;
    {
        std::lock_guard<std::mutex> lock(entry.status.mutex);
        resetStatus(entry.status);
        package = entry.package;
    }
    Updater::InertialUpdater& updater = entry.updater;
    if(!updater.initializeDeviceState())
        return norv::CompositeResult(resultEntry(false));

    const norv_model_number         model = updater.detector.deviceInfo().model();
    std::vector<Updater::Processor> list  = Updater::populateProcessorsFromModel(model);
    if(package)
        Updater::updateProcessorListFromPackage(list, *package, model);
    norv::CompositeResult result(resultEntry(!list.empty()));
    if(!list.empty())
    {
        bool ok = false;
        // With a bootloader present, or a single processor, only the first record is identified;
        // otherwise the comm modes are scanned for the whole list.
        if(updater.detector.hasBootloader() || list.size() == 1)
            ok = updater.detector.identifyProcessor(list.front());
        else
            ok = updater.scanCommModes(list);
        result.append(resultEntry(ok));
    }
    entry.processors                       = std::move(list);
    std::vector<ProcessorSnapshot> fresh    = entry.snapshotProcessors();
    std::lock_guard<std::mutex>    lock(entry.status.mutex);
    entry.publish(std::move(fresh));
    // The last report may have left a comm mode here, and the tab would go on drawing a progress
    // bar in that processor's row.
    entry.status.activeCommMode = Updater::Status::NO_COMM_MODE;
    return result;
}

norv::CompositeResult runFirmwareUpdateTask(Device::NorvDevice& device, DeviceEntry& entry,
                                            Updater::UpdateOptions options)
{
    {
        // The choices are matched by index, which holds because snapshots are built from
        // processors in order; the loop stops at the shorter list.
        std::lock_guard<std::mutex> lock(entry.status.mutex);
        resetStatus(entry.status);
        entry.failure->set({});
        // The tab's choices, as they stand now.
        for(size_t i = 0; i < entry.processors.size() && i < entry.snapshots.size(); ++i)
            entry.processors[i].selected = entry.snapshots[i].selected;
    }
    // Called without status.mutex: the updater calls onProgress on this thread, and locking the
    // mutex twice would hang it.
    const bool ok = entry.updater.updateProcessors(entry.processors.data(), entry.processors.size(), options);
    device.setConnecting(false);
    norv::CompositeResult result(resultEntry(ok));
    if(!ok)
    {
        std::string reason;
        {
            std::lock_guard<std::mutex> lock(entry.status.mutex);
            // The first error wins, then the last text shown. A run cancelled during a step
            // without an error thus gives that step's name.
            reason = !entry.status.firstError.empty() ? entry.status.firstError
                     : !entry.status.text.empty()     ? entry.status.text
                                                      : "the update did not finish";
        }
        Application::logError("Firmware update of %s failed: %s", device.displayName().c_str(), reason.c_str());
        // Stored before reevaluateAfterFailure, whose refresh resets the status and with it
        // firstError.
        entry.failure->set(std::move(reason));
        reevaluateAfterFailure(device, entry);
        return result;
    }
    std::vector<ProcessorSnapshot> fresh = entry.snapshotProcessors();
    {
        std::lock_guard<std::mutex> lock(entry.status.mutex);
        entry.status.activeCommMode = Updater::Status::NO_COMM_MODE;
        entry.publish(std::move(fresh));
    }
    // The refresh counts as one entry, an ack only if all of its own entries are.
    if(!entry.status.errorPending && !entry.status.cancelRequested)
        result.append(resultEntry(refreshDeviceEntryTask(device, entry).allAck()));
    return result;
}

void reevaluateAfterFailure(Device::NorvDevice& device, DeviceEntry& entry)
{
    // What the processors said before the update no longer holds: a failed
    // transfer leaves one in its bootloader, and a bootloader object may
    // still sit with the detector.
    for(Updater::Processor& p : entry.processors)
    {
        p.currentVersion     = norv::FirmwareVersion();
        p.reportedHardwareId = 0;
        p.bootloader.reset();
    }
    {
        // The unknown state is published before the link is checked, so the tab drops the outdated
        // versions even when the device cannot be asked.
        std::vector<ProcessorSnapshot> unknown = entry.snapshotProcessors();
        std::lock_guard<std::mutex>    lock(entry.status.mutex);
        entry.status.activeCommMode = Updater::Status::NO_COMM_MODE;
        entry.publish(std::move(unknown));
    }
    velmora::Connection* link = device.connection();
    if(entry.stopRequested() || !link || !link->isConnected())
        return;
    // The update's error was answered already: this look needs no answer.
    entry.quietErrors = true;
    // The refresh's result is dropped: the task goes on to report the failed update.
    refreshDeviceEntryTask(device, entry);
    entry.quietErrors = false;
}

} // namespace View::Tab::UpgradeDetails
