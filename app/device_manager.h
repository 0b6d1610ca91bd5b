// The list of devices, the current device and the status callbacks.
//
// Locks: the list lock guards the list, the current device and the connected
// marks; the callback lock (recursive) guards the callbacks and is held while
// they run. A thread may take the list lock while holding the callback lock
// (callbacks query the manager), never the other way round: notifications
// are always sent with the list lock released. Devices are stopped and
// destroyed outside both locks, and off the frame thread: connect,
// disconnect and removal return at once; opening, detection, joins and
// destruction run on device threads or the manager's removal thread, and
// outcomes come back through the main-thread queue.
#pragma once

#include "app/managed_device.h"
#include "app/notifications.h"

#include <atomic>
#include <cstdint>
#include <functional>
#include <memory>
#include <mutex>
#include <condition_variable>
#include <deque>
#include <string>
#include <thread>
#include <vector>

namespace Application {

class MainThreadQueue;

// How a link is named to the user: "127.0.0.1:5000" for TCP, "/dev/ttyUSB0
// (115200 baud)" for serial ports.
std::string linkName(const velmora::Connection& link);
// The link as a device's row names it: the port, or the address and TCP
// port; "" before the device has a link.
std::string deviceLinkName(const ManagedDevice& device);
// "<name> on <link>", as a notice names a device: two units of one model and
// serial read alike by name alone. The name alone while there is no link, or
// when the name holds the link already.
std::string deviceNameOnLink(const ManagedDevice& device);
// "<link name>: <reason>", the reason as the system gave it.
std::string linkFailureText(const velmora::Connection& link, const std::string& reason);

// Title of the notice of a link that went down on its own.
inline constexpr const char LINK_LOST_TITLE[] = "Connection lost";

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
    // Stops and joins every device thread and the removal thread; the
    // devices stay listed. For the application's end, before the objects
    // those threads use go.
    void stopAll();

    DeviceManager(const DeviceManager&) = delete;
    DeviceManager& operator=(const DeviceManager&) = delete;

    // Where notifications go (Application::addNotification by default).
    void setPoster(Poster poster) { m_post = std::move(poster); }

    // Appends a device; returns it (null for a null device).
    ManagedDevice* addDevice(std::unique_ptr<ManagedDevice> device);

    // Returns at once: true when the request was accepted (or the device
    // already runs). The device thread opens the link and, unless passive,
    // runs detection; a detected device is announced Connected, made current
    // when asked or when there is no current device, and may reconnect. A
    // failed open or detection is logged and, when `reportFailure`, posted
    // as "Failed to connect". Outcomes run on the main-thread queue (at once,
    // on the device thread, when there is none) and are dropped when the
    // device was disconnected or removed meanwhile. False when the device is
    // not in the list.
    bool connect(ManagedDevice* device, bool makeCurrent, bool reportFailure);
    // Between an accepted connect and its outcome.
    bool isConnecting(const ManagedDevice* device) const;

    // Stores `allowReconnect`, asks the device to stop (without waiting for
    // its thread), cancels a pending connect, clears the current device when
    // `clearCurrent` and it is this one, and notifies Disconnected. On the
    // device's own thread the work is handed to the main-thread queue.
    void disconnect(ManagedDevice* device, bool allowReconnect, bool clearCurrent);

    // Main thread: makes another device current if this one was, disconnects
    // it when running, notifies Removed and takes it off the list; the
    // removal thread then joins its I/O thread and destroys it.
    bool removeDevice(ManagedDevice* device);
    // Any thread: removal through the main-thread queue.
    void requestRemoval(ManagedDevice* device);

    // Posts "Connected"/"Disconnected" for those reasons and calls every
    // callback with (device, reason) under the callback lock.
    void notify(ManagedDevice* device, CallbackReason reason);
    // A link that went down without a disconnect being asked for (the
    // device killed, the cable pulled): "Connection lost" instead of the
    // "Disconnected" a user's disconnect gets, then the Disconnected callbacks.
    void notifyLinkLost(ManagedDevice* device);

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
    // The device's name as a picker, a heading or a table row shows it: with
    // " on <link>" when another listed device shows the same name.
    std::string distinctName(const ManagedDevice& device, const char* separator = " on ") const;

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
        bool                           connected = false;  // announced Connected
        bool                           connecting = false; // connect accepted, no outcome yet
        uint64_t                       attempt = 0;        // of the pending connect
    };
    struct Callback
    {
        const void*    owner;
        StatusCallback callback;
        bool           removed = false;
    };

    void post(Widget::Message message);
    // notify, with or without its "Connected"/"Disconnected" notice.
    void notifyAs(ManagedDevice* device, CallbackReason reason, bool announce);
    void compactCallbacks();
    // Runs `work` on the main-thread queue, or at once without one.
    void toMainThread(std::function<void()> work);
    // Main thread: ends the pending connect `attempt`; false when it was
    // cancelled or the device left the list.
    bool finishConnect(ManagedDevice* device, uint64_t attempt);
    // Stops, joins and destroys on the removal thread.
    void retire(std::unique_ptr<ManagedDevice> device);
    void removalLoop();

    MainThreadQueue* m_mainQueue;
    Poster           m_post;

    mutable std::mutex m_listLock;
    std::vector<Entry> m_entries;
    ManagedDevice*     m_current = nullptr;
    uint64_t           m_attempts = 0;

    std::mutex                                 m_retireLock;
    std::condition_variable                    m_retireCv;
    std::deque<std::unique_ptr<ManagedDevice>> m_retiring;
    bool                                       m_retireStop = false;
    std::thread                                m_removalThread;

    std::recursive_mutex  m_callbackLock;
    std::vector<Callback> m_callbacks;
    int                   m_notifyDepth = 0;
};

} // namespace Application
