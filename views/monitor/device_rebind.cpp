/*
 * Registers status callbacks with the device manager under an owner key and turns a status change
 * into work on the main thread. That work checks again, when it runs, that the section still
 * exists and which device is current, since both can change after posting.
 */
#include "views/monitor/device_rebind.h"

#include "app/state.h"
#include "device/norv_device.h"

namespace View::Tab {

void watchDevices(const void* owner, Application::DeviceManager::StatusCallback callback)
{
    if (Application::DeviceManager* manager = Application::getDeviceList())
        manager->addStatusChangeCallback(std::move(callback), owner);
}

void unwatchDevices(const void* owner)
{
    if (Application::DeviceManager* manager = Application::getDeviceList())
        manager->removeStatusChangeCallback(owner);
}

void postRebind(const std::weak_ptr<char>& alive, Application::ManagedDevice* device,
                Application::DeviceManager::CallbackReason reason, Rebind rebind)
{
    using Reason = Application::DeviceManager::CallbackReason;
    if (!device || (reason != Reason::CurrentChanged && reason != Reason::Connected))
        return;
    // The pointer is only compared: it may be gone by the time this runs.
    Application::postToMainThread([alive, device, reason, rebind = std::move(rebind)] {
        if (!alive.lock())
            return;
        Application::ManagedDevice* current = Application::getCurrentDevice();
        // A reconnect is dropped if its device is no longer current; a CurrentChanged binds to
        // whichever device is current now.
        if (!current || (reason == Reason::Connected && current != device))
            return;
        rebind(dynamic_cast<Device::NorvDevice*>(current), reason == Reason::CurrentChanged);
    });
}

} // namespace View::Tab
