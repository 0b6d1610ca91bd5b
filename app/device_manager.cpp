#include "app/device_manager.h"

#include "app/application_log.h"
#include "app/main_thread_queue.h"

#include <algorithm>

namespace Application {

DeviceManager::DeviceManager(MainThreadQueue* mainQueue) : m_mainQueue(mainQueue) {}

DeviceManager::~DeviceManager()
{
    std::vector<Entry> entries;
    {
        std::lock_guard<std::mutex> lock(m_listLock);
        entries.swap(m_entries);
        m_current = nullptr;
    }
    for (Entry& e : entries)
        if (e.device->isRunning())
            e.device->stop();
}

void DeviceManager::post(Widget::Message message)
{
    if (m_post)
        m_post(std::move(message));
    else
        addNotification(std::move(message));
}

ManagedDevice* DeviceManager::addDevice(std::unique_ptr<ManagedDevice> device)
{
    if (!device)
        return nullptr;
    std::lock_guard<std::mutex> lock(m_listLock);
    m_entries.push_back(Entry{std::move(device), false});
    return m_entries.back().device.get();
}

bool DeviceManager::connect(ManagedDevice* device, bool makeCurrent, bool reportFailure)
{
    if (indexOf(device) < 0)
        return false;
    if (device->isRunning())
        return true;

    // Frame thread only: status callbacks may disconnect or remove devices,
    // which joins their threads; run on a device thread, that thread would
    // wait for the callback lock while the frame thread waits to join it.
    auto announce = [this, makeCurrent](ManagedDevice* d) {
        if (indexOf(d) < 0)
            return; // removed before the announcement came round
        notify(d, CallbackReason::Connected);
        if (makeCurrent || !getCurrentDevice())
            setCurrentDevice(d);
        d->reconnectAllowed = true;
    };

    if (!device->start())
    {
        logError("Failed to connect %s", device->displayName().c_str());
        if (reportFailure)
            post(Widget::Message::error("Failed to connect", "Failed to connect device"));
        return false;
    }
    if (passiveConnections)
    {
        announce(device);
        return true;
    }
    device->queueWork([this, announce, reportFailure](ManagedDevice& d) {
        if (d.detect())
        {
            ManagedDevice* detected = &d;
            if (m_mainQueue)
                m_mainQueue->post([announce, detected]() { announce(detected); });
            else
                announce(detected);
        }
        else
        {
            logError("Failed to detect a device on %s", d.displayName().c_str());
            if (reportFailure)
                post(Widget::Message::error("Failed to connect", "Failed to connect device"));
        }
    });
    return true;
}

void DeviceManager::disconnect(ManagedDevice* device, bool allowReconnect, bool clearCurrent)
{
    if (!device || indexOf(device) < 0)
        return;
    if (device->isOnDeviceThread())
    {
        // A thread cannot join itself: the main thread finishes the job.
        if (m_mainQueue)
        {
            m_mainQueue->post([this, device, allowReconnect, clearCurrent]() {
                disconnect(device, allowReconnect, clearCurrent);
            });
            return;
        }
        logError("disconnect of %s from its own thread without a main-thread queue", device->displayName().c_str());
        return;
    }
    device->reconnectAllowed = allowReconnect;
    device->stop();
    if (clearCurrent && getCurrentDevice() == device)
        setCurrentDevice(nullptr);
    notify(device, CallbackReason::Disconnected);
}

bool DeviceManager::removeDevice(ManagedDevice* device)
{
    if (indexOf(device) < 0)
        return false;
    if (device->isOnDeviceThread())
    {
        requestRemoval(device);
        return true;
    }

    if (getCurrentDevice() == device)
    {
        ManagedDevice* next = nullptr;
        {
            std::lock_guard<std::mutex> lock(m_listLock);
            for (const Entry& e : m_entries)
                if (e.device.get() != device && e.device->isActive())
                {
                    next = e.device.get();
                    break;
                }
            if (!next)
                for (const Entry& e : m_entries)
                    if (e.device.get() != device)
                    {
                        next = e.device.get();
                        break;
                    }
        }
        setCurrentDevice(next);
    }
    if (device->isRunning())
        disconnect(device, false, false);
    notify(device, CallbackReason::Removed);

    std::unique_ptr<ManagedDevice> owned;
    {
        std::lock_guard<std::mutex> lock(m_listLock);
        auto it = std::find_if(m_entries.begin(), m_entries.end(), [&](const Entry& e) { return e.device.get() == device; });
        if (it == m_entries.end())
            return false;
        owned = std::move(it->device);
        m_entries.erase(it);
        if (m_current == device) // made current again by a callback
            m_current = nullptr;
    }
    if (owned->isRunning())
        owned->stop();
    owned.reset();
    return true;
}

void DeviceManager::requestRemoval(ManagedDevice* device)
{
    if (m_mainQueue)
        m_mainQueue->post([this, device]() { removeDevice(device); });
    else
        removeDevice(device);
}

void DeviceManager::notify(ManagedDevice* device, CallbackReason reason)
{
    if (reason == CallbackReason::Connected || reason == CallbackReason::Disconnected)
    {
        const bool connected = reason == CallbackReason::Connected;
        {
            std::lock_guard<std::mutex> lock(m_listLock);
            for (Entry& e : m_entries)
                if (e.device.get() == device)
                    e.connected = connected;
        }
        if (device)
            post(Widget::Message(Widget::Message::Plain, connected ? "Connected" : "Disconnected",
                                 device->displayName() + (connected ? " connected" : " disconnected")));
    }

    std::lock_guard<std::recursive_mutex> lock(m_callbackLock);
    ++m_notifyDepth;
    // By index: a callback may add callbacks (they run too) or remove some
    // (they are only marked, and skipped, until the outermost call ends).
    for (size_t i = 0; i < m_callbacks.size(); ++i)
    {
        if (m_callbacks[i].removed || !m_callbacks[i].callback)
            continue;
        StatusCallback callback = m_callbacks[i].callback;
        try
        {
            callback(device, reason);
        }
        catch (const std::exception& e)
        {
            logError("Device status callback failed: %s", e.what());
        }
    }
    if (--m_notifyDepth == 0)
        compactCallbacks();
}

void DeviceManager::compactCallbacks()
{
    m_callbacks.erase(std::remove_if(m_callbacks.begin(), m_callbacks.end(), [](const Callback& c) { return c.removed; }),
                      m_callbacks.end());
}

void DeviceManager::addStatusChangeCallback(StatusCallback callback, const void* owner)
{
    std::lock_guard<std::recursive_mutex> lock(m_callbackLock);
    m_callbacks.push_back(Callback{owner, std::move(callback), false});
}

void DeviceManager::removeStatusChangeCallback(const void* owner)
{
    std::lock_guard<std::recursive_mutex> lock(m_callbackLock);
    for (Callback& c : m_callbacks)
        if (c.owner == owner)
            c.removed = true;
    if (m_notifyDepth == 0)
        compactCallbacks();
}

bool DeviceManager::connectionExists(const std::string& interfaceName, uint32_t value, int32_t* index) const
{
    if (index)
        *index = -1;
    if (interfaceName.empty())
        return false;
    std::lock_guard<std::mutex> lock(m_listLock);
    for (size_t i = 0; i < m_entries.size(); ++i)
    {
        const velmora::Connection* c = m_entries[i].device->connection();
        if (c && c->interfaceName() == interfaceName && (value == 0 || c->parameter() == value))
        {
            if (index)
                *index = static_cast<int32_t>(i);
            return true;
        }
    }
    return false;
}

bool DeviceManager::connectionOpen(const std::string& interfaceName, uint32_t value) const
{
    if (interfaceName.empty())
        return false;
    std::lock_guard<std::mutex> lock(m_listLock);
    for (const Entry& e : m_entries)
    {
        const velmora::Connection* c = e.device->connection();
        if (c && c->interfaceName() == interfaceName && (value == 0 || c->parameter() == value) && c->isConnected())
            return true;
    }
    return false;
}

size_t DeviceManager::size() const
{
    std::lock_guard<std::mutex> lock(m_listLock);
    return m_entries.size();
}

ManagedDevice* DeviceManager::getDevice(uint32_t index) const
{
    std::lock_guard<std::mutex> lock(m_listLock);
    return index < m_entries.size() ? m_entries[index].device.get() : nullptr;
}

int32_t DeviceManager::indexOf(const ManagedDevice* device) const
{
    if (!device)
        return -1;
    std::lock_guard<std::mutex> lock(m_listLock);
    for (size_t i = 0; i < m_entries.size(); ++i)
        if (m_entries[i].device.get() == device)
            return static_cast<int32_t>(i);
    return -1;
}

std::vector<ManagedDevice*> DeviceManager::devices() const
{
    std::lock_guard<std::mutex> lock(m_listLock);
    std::vector<ManagedDevice*> out;
    for (const Entry& e : m_entries)
        out.push_back(e.device.get());
    return out;
}

ManagedDevice* DeviceManager::getCurrentDevice() const
{
    std::lock_guard<std::mutex> lock(m_listLock);
    return m_current;
}

int32_t DeviceManager::getCurrentDeviceIndex() const
{
    std::lock_guard<std::mutex> lock(m_listLock);
    for (size_t i = 0; i < m_entries.size(); ++i)
        if (m_entries[i].device.get() == m_current)
            return static_cast<int32_t>(i);
    return -1;
}

bool DeviceManager::isCurrentDevice(uint32_t index) const
{
    std::lock_guard<std::mutex> lock(m_listLock);
    return m_current && index < m_entries.size() && m_entries[index].device.get() == m_current;
}

void DeviceManager::setCurrentDevice(int32_t index)
{
    ManagedDevice* device = nullptr;
    {
        std::lock_guard<std::mutex> lock(m_listLock);
        if (index >= 0 && static_cast<size_t>(index) < m_entries.size())
            device = m_entries[static_cast<size_t>(index)].device.get();
    }
    setCurrentDevice(device);
}

void DeviceManager::setCurrentDevice(ManagedDevice* device)
{
    {
        std::lock_guard<std::mutex> lock(m_listLock);
        if (device)
        {
            bool listed = false;
            for (const Entry& e : m_entries)
                listed = listed || e.device.get() == device;
            if (!listed)
                return;
        }
        if (m_current == device)
            return;
        m_current = device;
    }
    notify(device, CallbackReason::CurrentChanged);
}

int32_t DeviceManager::connectedCount() const
{
    std::lock_guard<std::mutex> lock(m_listLock);
    int32_t n = 0;
    for (const Entry& e : m_entries)
        n += e.connected ? 1 : 0;
    return n;
}

void DeviceManager::forEachDevice(const std::function<void(ManagedDevice&)>& fn) const
{
    std::lock_guard<std::mutex> lock(m_listLock);
    for (const Entry& e : m_entries)
        fn(*e.device);
}

} // namespace Application
