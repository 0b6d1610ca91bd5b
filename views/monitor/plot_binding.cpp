/*
 * Turns the device manager's notices into calls of the section's rebind function through
 * postRebind. A mutex guards the bound store, so store() hands out a shared reference that stays
 * valid even if setStore replaces the store right afterwards.
 */
#include "views/monitor/plot_binding.h"

#include "views/monitor/device_rebind.h"

namespace View::Tab {

PlotStoreBinding::PlotStoreBinding(Rebind rebind) : m_rebind(std::move(rebind))
{
    watchDevices(this, [this](Application::ManagedDevice* device, Application::DeviceManager::CallbackReason reason) {
        deviceChanged(device, reason);
    });
}

PlotStoreBinding::~PlotStoreBinding() { unwatchDevices(this); }

void PlotStoreBinding::deviceChanged(Application::ManagedDevice* device,
                                     Application::DeviceManager::CallbackReason reason)
{
    // The callback captures this, so m_alive travels with it to let the posted work notice a
    // destroyed binding.
    postRebind(m_alive, device, reason, [this](Device::NorvDevice* current, bool) { m_rebind(current); });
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
