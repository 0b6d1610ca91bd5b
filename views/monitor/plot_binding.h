// Keeps a Monitor section's plots bound to the current device: the device
// manager's notices (from any thread) become a rebinding on the frame
// thread, against whatever device is current by then, when the current
// device changes or the current device reconnects (a reconnect makes new
// stores, so the old bindings would stay empty).
#pragma once

#include "app/device_manager.h"
#include "device/data_store.h"

#include <functional>
#include <memory>
#include <mutex>

namespace Device {
class NorvDevice;
}

namespace View::Tab {

class PlotStoreBinding
{
public:
    using Rebind = std::function<void(Device::NorvDevice* current)>;

    // Registers with the application's device manager, owner this object.
    explicit PlotStoreBinding(Rebind rebind);
    ~PlotStoreBinding();
    PlotStoreBinding(const PlotStoreBinding&) = delete;
    PlotStoreBinding& operator=(const PlotStoreBinding&) = delete;

    void deviceChanged(Application::ManagedDevice* device, Application::DeviceManager::CallbackReason reason);

    // The store the plots are bound to (null before the first binding).
    void setStore(std::shared_ptr<Device::DataStore> store);
    std::shared_ptr<Device::DataStore> store() const;

private:
    Rebind m_rebind;
    mutable std::mutex m_lock;
    std::shared_ptr<Device::DataStore> m_store;
    // Work posted to the frame thread checks this before touching the section.
    std::shared_ptr<char> m_alive = std::make_shared<char>(0);
};

} // namespace View::Tab
