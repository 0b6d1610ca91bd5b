// Device events and task clean-up for the halves of the Import/Export page.
// An event may come
// from any thread and may wait for the frame, by when its device can be
// deleted: addresses are compared, and a device is looked into only while
// the device manager still lists it.
#pragma once

#include "app/device_manager.h"
#include "app/task.h"

#include <functional>
#include <memory>
#include <thread>
#include <utility>

namespace Device {
class NorvDevice;
}

namespace Widget {

// Runs `apply` now on the frame thread; from another thread it waits for the
// frame and is dropped once `alive` is false or gone.
void onFrameThread(std::thread::id frameThread, const std::shared_ptr<bool>& alive, std::function<void()> apply);

// True while the device manager lists the device (always, without a manager).
bool deviceListed(const Device::NorvDevice* candidate);

// The event's device while it is listed and a Norv device, else null.
Device::NorvDevice* listedNorvDevice(Application::ManagedDevice* eventDevice);

// Removes the owner's task from the device's queue unless it is running;
// true when it was removed.
bool cancelQueued(const Utility::TaskBase::Id& id, Device::NorvDevice* device);

// Lets go of the owner's task without waiting: a queued or finished one is
// deleted, a running one is deleted when it ends and no longer found by
// its id. Its body must hold what it works on.
void releaseTask(const Utility::TaskBase::Id& id, Device::NorvDevice* device);

// Whether the event names `mine`, by address only.
bool namesDevice(const Application::ManagedDevice* eventDevice, const Device::NorvDevice* mine);

} // namespace Widget
