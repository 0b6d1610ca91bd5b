// The list of devices, the current device and the status callbacks.
//
// Locks: the list lock guards the list, the current device and the connected
// marks; the callback lock (recursive) guards the callbacks and is held while
// they run. A thread may take the list lock while holding the callback lock
// (callbacks query the manager), never the other way round: notifications
// are always sent with the list lock released. Devices are stopped and
// destroyed outside both locks.
#pragma once

#include "app/managed_device.h"
#include "app/notifications.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

namespace Application {

class MainThreadQueue;

class DeviceManager
{
public:
    enum class CallbackReason : int { Connected = 0, Disconnected = 1, Removed = 2, CurrentChanged = 3 };
    using StatusCallback = std::function<void(ManagedDevice*, CallbackReason)>;
    using Poster = std::function<void(Widget::Message)>;

    // `mainQueue` receives work that must not run on a device thread
    // (a device disconnecting itself). Null: such work runs at once.
    explicit DeviceManager(MainThreadQueue* mainQueue = nullptr);
    // Stops every device (outside the locks) and destroys them.
    ~DeviceManager();

    DeviceManager(const DeviceManager&) = delete;
    DeviceManager& operator=(const DeviceManager&) = delete;

    // Where notifications go (Application::addNotification by default).
    void setPoster(Poster poster) { m_post = std::move(poster); }

    // Appends a device; returns it (null for a null device).
    ManagedDevice* addDevice(std::unique_ptr<ManagedDevice> device);

    // Starts the device's I/O thread and, unless passive, queues detection;
    // a detected device is announced Connected, made current when asked or
    // when there is no current device, and may reconnect. The announcement
    // runs on the main-thread queue (at once when there is none), skipped
    // when the device was removed meanwhile. False when the device is not
    // in the list or cannot be started.
    bool connect(ManagedDevice* device, bool makeCurrent, bool reportFailure);

    // Stores `allowReconnect`, stops the device, clears the current device
    // when `clearCurrent` and it is this one, and notifies Disconnected. On
    // the device's own thread the work is handed to the main-thread queue.
    void disconnect(ManagedDevice* device, bool allowReconnect, bool clearCurrent);

    // Main thread: makes another device current if this one was, disconnects
    // it when running, notifies Removed, then stops and destroys it.
    bool removeDevice(ManagedDevice* device);
    // Any thread: removal through the main-thread queue.
    void requestRemoval(ManagedDevice* device);

    // Posts "Connected"/"Disconnected" for those reasons and calls every
    // callback with (device, reason) under the callback lock.
    void notify(ManagedDevice* device, CallbackReason reason);

    void addStatusChangeCallback(StatusCallback callback, const void* owner);
    void removeStatusChangeCallback(const void* owner);

    // First device whose link has this interface name and, for a non-zero
    // value, this baud rate or TCP port. False (index -1) for "" or no match.
    bool connectionExists(const std::string& interfaceName, uint32_t value, int32_t* index = nullptr) const;
    // Whether such a device has an open link.
    bool connectionOpen(const std::string& interfaceName, uint32_t value) const;

    size_t         size() const;
    ManagedDevice* getDevice(uint32_t index) const;
    int32_t        indexOf(const ManagedDevice* device) const;
    std::vector<ManagedDevice*> devices() const;

    ManagedDevice* getCurrentDevice() const;
    int32_t        getCurrentDeviceIndex() const; // -1 when none
    bool           isCurrentDevice(uint32_t index) const;
    // Makes the device at `index` current (-1 or out of range: none) and
    // notifies CurrentChanged when that changes the current device.
    void           setCurrentDevice(int32_t index);
    void           setCurrentDevice(ManagedDevice* device);

    // Devices announced Connected and not Disconnected since.
    int32_t connectedCount() const;

    // When set, connecting does not interrogate devices.
    std::atomic<bool> passiveConnections{false};

    // Calls `fn` for every device under the list lock (keep it short).
    void forEachDevice(const std::function<void(ManagedDevice&)>& fn) const;

private:
    struct Entry
    {
        std::unique_ptr<ManagedDevice> device;
        bool                           connected = false; // announced Connected
    };
    struct Callback
    {
        const void*    owner;
        StatusCallback callback;
        bool           removed = false;
    };

    void post(Widget::Message message);
    void compactCallbacks();

    MainThreadQueue* m_mainQueue;
    Poster           m_post;

    mutable std::mutex m_listLock;
    std::vector<Entry> m_entries;
    ManagedDevice*     m_current = nullptr;

    std::recursive_mutex  m_callbackLock;
    std::vector<Callback> m_callbacks;
    int                   m_notifyDepth = 0;
};

} // namespace Application
