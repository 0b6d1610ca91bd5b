/*
 * Lets a page react to device events that can arrive on another thread after their device is gone.
 * Events are moved to the frame thread first, then matched by address against the device manager's
 * list before a device is looked into. Two further helpers take a page's task, found by its id,
 * out of a device's queue.
 */
#include "config-files/page_device_events.h"

#include "app/state.h"
#include "device/device_task.h"
#include "device/norv_device.h"

namespace Widget {

void onFrameThread(std::thread::id frameThread, const std::shared_ptr<bool>& alive, std::function<void()> apply)
{
    if (std::this_thread::get_id() == frameThread)
    {
        apply();
        return;
    }
    // Other threads never touch the page: the event waits for the frame.
    std::weak_ptr<bool> weak = alive;
    Application::postToMainThread([weak, apply = std::move(apply)] {
        if (auto a = weak.lock(); a && *a)
            apply();
    });
}

bool deviceListed(const Device::NorvDevice* candidate)
{
    if (!candidate)
        return false;
    Application::DeviceManager* manager = Application::getDeviceList();
    return !manager || manager->indexOf(candidate) >= 0;
}

Device::NorvDevice* listedNorvDevice(Application::ManagedDevice* eventDevice)
{
    if (!eventDevice)
        return nullptr;
    Application::DeviceManager* manager = Application::getDeviceList();
    // The cast below reads the object's type information, which needs a live object, so the list
    // test must come first.
    if (manager && manager->indexOf(eventDevice) < 0)
        return nullptr;
    return dynamic_cast<Device::NorvDevice*>(eventDevice);
}

bool cancelQueued(const Utility::TaskBase::Id& id, Device::NorvDevice* device)
{
    Device::TaskHandle<> handle(id, device);
    Device::Task*        task = handle.task();
    // A task that is not found counts as not cancelled, the same as a running one.
    if (!task || task->getStatus() == Utility::TaskBase::STATUS_RUNNING)
        return false;
    if (!Device::taskQueueOf(*device).cancelTask(task, true))
        return false;
    handle.setTask(nullptr); // deleted by the queue
    return true;
}

void releaseTask(const Utility::TaskBase::Id& id, Device::NorvDevice* device)
{
    Device::TaskHandle<> handle(id, device);
    if (Device::Task* task = handle.task())
        Device::taskQueueOf(*device).detachTask(task);
}

bool namesDevice(const Application::ManagedDevice* eventDevice, const Device::NorvDevice* mine)
{
    // A null `mine` matches nothing, not even an event without a device.
    return mine && static_cast<const Application::ManagedDevice*>(mine) == eventDevice;
}

} // namespace Widget
