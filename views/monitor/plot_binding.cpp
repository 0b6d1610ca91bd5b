#include "views/monitor/plot_binding.h"

#include "app/state.h"
#include "device/norv_device.h"

namespace View::Tab {

PlotStoreBinding::PlotStoreBinding(Rebind rebind) : m_rebind(std::move(rebind))
{
    if (Application::DeviceManager* manager = Application::getDeviceList())
        manager->addStatusChangeCallback(
            [this](Application::ManagedDevice* device, Application::DeviceManager::CallbackReason reason) {
                deviceChanged(device, reason);
            },
            this);
}

PlotStoreBinding::~PlotStoreBinding()
{
    if (Application::DeviceManager* manager = Application::getDeviceList())
        manager->removeStatusChangeCallback(this);
}

void PlotStoreBinding::deviceChanged(Application::ManagedDevice* device,
                                     Application::DeviceManager::CallbackReason reason)
{
    using Reason = Application::DeviceManager::CallbackReason;
    if (!device || (reason != Reason::CurrentChanged && reason != Reason::Connected))
        return;
    // May run on a device thread: the pointer is only compared here.
    std::weak_ptr<char> alive = m_alive;
    Application::postToMainThread([this, alive, device, reason] {
        if (!alive.lock())
            return;
        Application::ManagedDevice* current = Application::getCurrentDevice();
        if (!current || (reason == Reason::Connected && current != device))
            return;
        m_rebind(dynamic_cast<Device::NorvDevice*>(current));
    });
}

void PlotStoreBinding::setStore(std::shared_ptr<Device::DataStore> store)
{
    std::lock_guard<std::mutex> lock(m_lock);
    m_store = std::move(store);
}

std::shared_ptr<Device::DataStore> PlotStoreBinding::store() const
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_store;
}

} // namespace View::Tab
