#include "config-files/write_config_task.h"

#include "config-files/import_export_state.h"
#include "device/config_bulk.h"
#include "device/norv_device.h"

namespace Widget {

const char* const WRITE_CONFIG_TASK_NAME = "Write Config";

namespace {

Utility::TaskBase::Id writeTaskId(const void* owner)
{
    return Utility::TaskBase::Id(owner, static_cast<const void*>(WRITE_CONFIG_TASK_NAME));
}

} // namespace

std::vector<norv::DescriptorId> invalidEntries(Device::Config& config)
{
    std::vector<norv::DescriptorId> ids;
    std::lock_guard<std::mutex>     lock(config.mutex());
    for (const auto& [id, state] : config.entries())
        if (!state.isValid())
            ids.push_back(id);
    return ids;
}

norv::CompositeResult writeConfig(Device::NorvDevice& device, bool leaveOutInvalid)
{
    norv::CompositeResult                 result;
    Device::Config&                       config  = device.config();
    const std::vector<norv::DescriptorId> invalid = invalidEntries(config);
    for (const norv::DescriptorId& id : invalid)
        result.append(ImportExportResult::STATUS_USER_WRITE_FAILED, id);
    if (invalid.empty())
    {
        Device::bulkWrite(config, result);
        return result;
    }
    if (!leaveOutInvalid)
        return result;
    // The invalid entries sit out the write unchanged-marked, and get their
    // mark back after it: their pending values stay pending, unsent.
    std::vector<norv::DescriptorId> heldBack;
    {
        std::lock_guard<std::mutex> lock(config.mutex());
        for (const norv::DescriptorId& id : invalid)
        {
            const auto found = config.entries().find(id);
            if (found != config.entries().end() && found->second.hasChanges())
            {
                found->second.setChanged(false);
                heldBack.push_back(id);
            }
        }
    }
    Device::bulkWrite(config, result);
    std::lock_guard<std::mutex> lock(config.mutex());
    for (const norv::DescriptorId& id : heldBack)
    {
        const auto found = config.entries().find(id);
        if (found != config.entries().end())
            found->second.setChanged(true);
    }
    return result;
}

void queueWriteTask(const void* owner, Device::NorvDevice* device)
{
    if (!device)
        return;
    Device::TaskHandle<> handle(writeTaskId(owner), device);
    if (handle.task())
        return;
    handle.queueNoDataInit([](Device::NorvDevice& d) { return writeConfig(d); });
}

norv::CompositeResult resolveWriteTask(const void* owner, Device::NorvDevice* device)
{
    if (!device)
        return {};
    Device::TaskHandle<> handle(writeTaskId(owner), device);
    if (!handle.resolveIfComplete())
        return {};
    return handle.task()->result;
}

bool writeTaskActive(const void* owner, Device::NorvDevice* device)
{
    if (!device)
        return false;
    Device::TaskHandle<> handle(writeTaskId(owner), device);
    return handle.task() && handle.task()->isBusy();
}

void cancelWriteTask(const void* owner, Device::NorvDevice* device)
{
    if (!device)
        return;
    Device::TaskHandle<> handle(writeTaskId(owner), device);
    if (Device::Task* task = handle.task())
        if (Device::taskQueueOf(*device).cancelTask(task, true))
            handle.setTask(nullptr); // deleted by the queue
}

} // namespace Widget
