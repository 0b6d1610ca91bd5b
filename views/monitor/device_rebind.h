// How a Monitor section follows the current device: its status callback may
// run on a device thread, so the rebinding is posted to the frame thread and
// made there against whatever device is current by then.
#pragma once

#include "app/device_manager.h"

#include <functional>
#include <memory>

namespace Device {
class NorvDevice;
}

namespace View::Tab {

// (device current when the work runs, whether the current device changed
// rather than reconnected)
using Rebind = std::function<void(Device::NorvDevice* current, bool currentChanged)>;

// Registers `callback` as `owner`'s status callback with the application's
// device manager (nothing without one); unwatchDevices removes it.
void watchDevices(const void* owner, Application::DeviceManager::StatusCallback callback);
void unwatchDevices(const void* owner);

// For a status callback: on CurrentChanged with a device, or Connected of the
// device that is current, posts `rebind` to the frame thread; it runs there
// unless `alive` has expired or no device is current any more.
void postRebind(const std::weak_ptr<char>& alive, Application::ManagedDevice* device,
                Application::DeviceManager::CallbackReason reason, Rebind rebind);

} // namespace View::Tab
