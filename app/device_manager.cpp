/*
 * Keeps the list of devices and carries connect, disconnect and removal from request to
 * announcement without making the caller wait for a device thread to end. A connect marks its list
 * entry, lets the device thread open the link and detect the device, and sends the outcome back
 * through the main-thread queue, where the mark and the attempt number decide whether it still
 * counts. A removal takes the entry off the list and hands the device to a separate thread that
 * joins and destroys it. Status callbacks run with the list lock released, so they can query the
 * list or start further changes.
 */
#include "app/device_manager.h"

#include "app/application_log.h"
#include "app/main_thread_queue.h"
#include "app/threads.h"

#include <algorithm>

namespace Application {

std::string linkName(const velmora::Connection& link)
{
    if (link.type() == "TCP")
        return link.interfaceName() + ":" + std::to_string(link.parameter());
    return link.interfaceName() + " (" + std::to_string(link.parameter()) + " baud)";
}

std::string deviceLinkName(const ManagedDevice& device)
{
    const auto link = device.connectionSnapshot();
    if (!link)
        return {};
    return link->type() == "TCP" ? link->interfaceName() + ":" + std::to_string(link->parameter())
                                 : link->interfaceName();
}

std::string deviceNameOnLink(const ManagedDevice& device)
{
    const std::string name = device.displayName();
    const std::string link = deviceLinkName(device);
    // A link called "None" counts as no link. The search avoids doubling: a name that already
    // reads "Unit on /dev/ttyUSB0" is returned as it is.
    if (link.empty() || link == "None" || name.find(link) != std::string::npos)
        return name;
    return name + " on " + link;
}

std::string DeviceManager::distinctName(const ManagedDevice& device, const char* separator) const
{
    const std::string name = device.displayName();
    const std::string link = deviceLinkName(device);
    if (link.empty() || link == "None" || name.find(link) != std::string::npos)
        return name;
    // Two devices named "Unit" on /dev/ttyUSB0 and /dev/ttyUSB1 become "Unit on /dev/ttyUSB0" and
    // "Unit on /dev/ttyUSB1"; a single "Unit" keeps its short name.
    for (const ManagedDevice* other : devices())
        if (other != &device && other->displayName() == name)
            return name + separator + link;
    return name;
}

std::string linkFailureText(const velmora::Connection& link, const std::string& reason)
{
    return linkName(link) + ": " + (reason.empty() ? std::string("the link could not be opened") : reason);
}

DeviceManager::DeviceManager(MainThreadQueue* mainQueue) : m_mainQueue(mainQueue) {}

void DeviceManager::stopAll()
{
    const std::vector<ManagedDevice*> all = devices();
    // All at once, then each joined: the waits overlap.
    for (ManagedDevice* device : all)
        device->requestStop();
    for (ManagedDevice* device : all)
        device->stop();
    {
        std::lock_guard<std::mutex> lock(m_retireLock);
        // Set under the lock the removal loop waits with, so the loop cannot miss it between
        // testing its condition and going to sleep.
        m_retireStop = true;
    }
    m_retireCv.notify_all();
    // The thread exists only once a device has been retired. The destructor calls stopAll again,
    // and after an earlier call there may be nothing left to join.
    if (m_removalThread.joinable())
        m_removalThread.join();
}

DeviceManager::~DeviceManager()
{
    stopAll();
    std::vector<Entry> entries;
    {
        std::lock_guard<std::mutex> lock(m_listLock);
        entries.swap(m_entries);
        // Cleared in the same locked step that empties the list, so the current device never
        // points at one that is no longer listed.
        m_current = nullptr;
    }
    entries.clear(); // destroyed outside the locks
}

void DeviceManager::toMainThread(std::function<void()> work)
{
    // Without a queue the work runs on the calling thread, which for connect outcomes is the
    // device thread.
    if (m_mainQueue)
        m_mainQueue->post(std::move(work));
    else
        work();
}

void DeviceManager::retire(std::unique_ptr<ManagedDevice> device)
{
    // Asked to stop before it is queued, so the device can wind down while the removal thread is
    // still joining an earlier one.
    device->requestStop();
    std::lock_guard<std::mutex> lock(m_retireLock);
    m_retiring.push_back(std::move(device));
    // Started on first use. The check is made under the retire lock, so two callers cannot both
    // start a thread.
    if (!m_removalThread.joinable())
        m_removalThread = std::thread(&DeviceManager::removalLoop, this);
    m_retireCv.notify_all();
}

void DeviceManager::removalLoop()
{
    Utility::Threads::SetName("TL Device Stop");
    std::unique_lock<std::mutex> lock(m_retireLock);
    for (;;)
    {
        m_retireCv.wait(lock, [this] { return m_retireStop || !m_retiring.empty(); });
        // Tests the queue and not the stop flag: with two devices still queued when the stop
        // comes, both are joined and destroyed before the thread returns.
        if (m_retiring.empty())
            return; // asked to stop and nothing left
        std::unique_ptr<ManagedDevice> device = std::move(m_retiring.front());
        m_retiring.pop_front();
        // Released for the join and the destruction, which may take long; retire() would otherwise
        // block its caller on this lock for that time.
        lock.unlock();
        device->stop(); // joins whatever the I/O thread is still doing
        device.reset();
        lock.lock();
    }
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
    // The entry owns the device through a pointer, so this address stays valid when the vector
    // grows and moves its entries.
    return m_entries.back().device.get();
}

bool DeviceManager::connect(ManagedDevice* device, bool makeCurrent, bool reportFailure)
{
    uint64_t attempt = 0;
    {
        std::lock_guard<std::mutex> lock(m_listLock);
        // The search compares addresses only, so the device is not dereferenced before it is known
        // to be listed.
        auto it = std::find_if(m_entries.begin(), m_entries.end(), [&](const Entry& e) { return e.device.get() == device; });
        if (!device || it == m_entries.end())
            return false;
        // A pending connect, or a thread running with no stop asked for, already serves this
        // request. A device that is still winding down after a disconnect passes on and gets a new
        // attempt.
        if (it->connecting || (device->isRunning() && !device->isStopRequested()))
            return true;
        it->connecting = true;
        // The number tells a late outcome from the current one. If attempt 1 is disconnected and
        // attempt 2 begins, the entry is connecting again, but an outcome carrying 1 does not
        // match 2 and is dropped.
        attempt = it->attempt = ++m_attempts;
    }

    // Outcomes run on the main thread: status callbacks may disconnect or
    // remove devices; on a device thread that would wait for the callback
    // lock the frame thread holds while it hands that very device on.
    auto announce = [this, device, attempt, makeCurrent]() {
        // Must come before any use of the device: it may have been destroyed since the outcome was
        // queued, and finishConnect only compares its address with those in the list.
        if (!finishConnect(device, attempt))
            return; // disconnected or removed before the outcome came round
        notify(device, CallbackReason::Connected);
        // Connected goes out before CurrentChanged, so callbacks learn that the device is
        // connected before they see it become current.
        if (makeCurrent || !getCurrentDevice())
            setCurrentDevice(device);
        device->reconnectAllowed = true;
    };
    auto fail = [this, device, attempt, reportFailure](bool opened, const std::string& why) {
        // A failed attempt ends with a log line and perhaps a message. No status callback runs,
        // because Connected was never announced for it.
        if (!finishConnect(device, attempt))
            return;
        if (opened)
            logError("Failed to detect a device on %s", why.c_str());
        else
            logError("Failed to connect %s", why.c_str());
        if (reportFailure)
            post(Widget::Message::error("Failed to connect", "Failed to connect device\n" + why));
    };
    // On the device thread, once the link opened or failed to: the reason is
    // the link's, read by the thread that owns it.
    auto opened = [this, device, announce, fail](bool ok) {
        if (!ok)
        {
            const auto link = device->connectionSnapshot();
            const std::string why = link ? linkFailureText(*link, link->lastError()) : device->displayName();
            // The finished text is copied into the queued work, so the main thread does not have
            // to read the link's error itself.
            toMainThread([fail, why] { fail(false, why); });
        }
        else if (passiveConnections)
            toMainThread(announce);
        else
            device->queueWork([this, announce, fail](ManagedDevice& d) {
                // Detection is queued as device work, so it runs on the thread that owns the link.
                // Connected is announced only after it succeeds; a link that merely opened is not
                // enough.
                if (d.detect())
                    toMainThread(announce);
                else
                {
                    const auto link = d.connectionSnapshot();
                    const std::string reason = d.detectFailure();
                    // With a link the text reads like "/dev/ttyUSB0 (115200 baud): reason";
                    // without one the device's display name takes the place of the link.
                    const std::string why = link ? linkFailureText(*link, reason) : d.displayName() + ": " + reason;
                    toMainThread([fail, why] { fail(true, why); });
                }
            });
    };
    if (!device->startAsync(opened))
    {
        // Its thread already runs or opens: nothing new to wait for.
        std::lock_guard<std::mutex> lock(m_listLock);
        // Takes back the mark set above, as no outcome will come to clear it. The attempt is
        // compared so that a newer connect of the same device keeps its own mark.
        for (Entry& e : m_entries)
            if (e.device.get() == device && e.attempt == attempt)
                e.connecting = false;
    }
    return true;
}

bool DeviceManager::finishConnect(ManagedDevice* device, uint64_t attempt)
{
    std::lock_guard<std::mutex> lock(m_listLock);
    for (Entry& e : m_entries)
        if (e.device.get() == device)
        {
            // Test and clear happen under one lock, so an attempt can be finished once only; a
            // second outcome with the same number finds the mark gone.
            if (!e.connecting || e.attempt != attempt)
                return false;
            e.connecting = false;
            return true;
        }
    return false;
}

bool DeviceManager::isConnecting(const ManagedDevice* device) const
{
    std::lock_guard<std::mutex> lock(m_listLock);
    for (const Entry& e : m_entries)
        if (e.device.get() == device)
            return e.connecting;
    return false;
}

void DeviceManager::disconnect(ManagedDevice* device, bool allowReconnect, bool clearCurrent)
{
    if (!device || indexOf(device) < 0)
        return;
    if (device->isOnDeviceThread())
    {
        // Finished by the main thread, like every status change.
        if (m_mainQueue)
        {
            m_mainQueue->post([this, device, allowReconnect, clearCurrent]() {
                // Looked up again because the device may have been removed while this work was
                // queued. The address alone is compared, so a device already destroyed is not
                // touched.
                if (indexOf(device) >= 0)
                    disconnect(device, allowReconnect, clearCurrent);
            });
            return;
        }
        logError("disconnect of %s from its own thread without a main-thread queue", device->displayName().c_str());
        return;
    }
    device->reconnectAllowed = allowReconnect;
    {
        std::lock_guard<std::mutex> lock(m_listLock);
        for (Entry& e : m_entries)
            if (e.device.get() == device)
                e.connecting = false; // a pending outcome is dropped
    }
    // No join here: the thread may be inside a command or a reboot's pause.
    // It closes the link and ends by itself; the next connect or the
    // removal thread joins it.
    device->requestStop();
    // Clearing the current device notifies CurrentChanged with null, so callbacks get that before
    // Disconnected.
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
        // The successor is the first other device that is active, or else the first other one.
        // With A idle, B current and C active, removing B picks C; were C idle too, it would be A,
        // and with B alone it is none.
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
        // Called after the block above has released the list lock, which setCurrentDevice takes
        // itself and which is not recursive.
        setCurrentDevice(next);
    }
    // A pending connect counts as well, so that its outcome is cancelled. The current device has
    // already been moved on, hence no request to clear it.
    if (device->isRunning() || isConnecting(device))
        disconnect(device, false, false);
    // Sent while the device is still listed and alive, so callbacks can look it up and read from
    // it one last time.
    notify(device, CallbackReason::Removed);

    std::unique_ptr<ManagedDevice> owned;
    {
        std::lock_guard<std::mutex> lock(m_listLock);
        // Searched afresh: the callbacks above ran without the list lock and may have changed the
        // list or removed this very device.
        auto it = std::find_if(m_entries.begin(), m_entries.end(), [&](const Entry& e) { return e.device.get() == device; });
        if (it == m_entries.end())
            return false;
        owned = std::move(it->device);
        m_entries.erase(it);
        if (m_current == device) // made current again by a callback
            m_current = nullptr;
    }
    retire(std::move(owned));
    return true;
}

void DeviceManager::requestRemoval(ManagedDevice* device)
{
    if (m_mainQueue)
        m_mainQueue->post([this, device]() { removeDevice(device); });
    else
        removeDevice(device);
}

void DeviceManager::notify(ManagedDevice* device, CallbackReason reason) { notifyAs(device, reason, true); }

void DeviceManager::notifyLinkLost(ManagedDevice* device)
{
    if (device)
        post(Widget::Message(Widget::Message::Warning, LINK_LOST_TITLE,
                             deviceNameOnLink(*device) + ": the link went down without a disconnect being asked for."));
    // The warning replaces the usual "Disconnected" notice, so that one is switched off; the
    // connected mark and the callbacks are handled as for any disconnect.
    notifyAs(device, CallbackReason::Disconnected, false);
}

void DeviceManager::notifyAs(ManagedDevice* device, CallbackReason reason, bool announce)
{
    if (reason == CallbackReason::Connected || reason == CallbackReason::Disconnected)
    {
        const bool connected = reason == CallbackReason::Connected;
        {
            std::lock_guard<std::mutex> lock(m_listLock);
            // The mark is updated before the callbacks run, so one that asks for connectedCount
            // gets the new number.
            for (Entry& e : m_entries)
                if (e.device.get() == device)
                    e.connected = connected;
        }
        if (device && announce)
            post(Widget::Message(Widget::Message::Plain, connected ? "Connected" : "Disconnected",
                                 deviceNameOnLink(*device) + (connected ? " connected" : " disconnected")));
    }

    // Recursive, because a callback may itself cause a notification on this thread. Other threads
    // wait here until the outermost round has ended.
    std::lock_guard<std::recursive_mutex> lock(m_callbackLock);
    ++m_notifyDepth;
    // By index: a callback may add callbacks (they run too) or remove some
    // (they are only marked, and skipped, until the outermost call ends).
    for (size_t i = 0; i < m_callbacks.size(); ++i)
    {
        if (m_callbacks[i].removed || !m_callbacks[i].callback)
            continue;
        // Called through a copy: a callback that adds another may make the vector reallocate,
        // which would destroy the function object while it runs.
        StatusCallback callback = m_callbacks[i].callback;
        try
        {
            callback(device, reason);
        }
        catch (const std::exception& e)
        {
            // Logged and left behind, so one failing callback does not keep the later ones from
            // being told.
            logError("Device status callback failed: %s", e.what());
        }
    }
    // Only the outermost round erases. If a nested one did, the indexes of the loops still running
    // further out would shift and entries would be skipped.
    if (--m_notifyDepth == 0)
        compactCallbacks();
}

void DeviceManager::compactCallbacks()
{
    // Needs the callback lock held and no notification in progress.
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
    // Waits for a round running on another thread. After the return no new call is made to this
    // owner's callbacks; within a callback, the mark alone ensures that.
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
        // A snapshot: the port-monitor thread asks while a device thread
        // may be swapping its link.
        const auto c = m_entries[i].device->connectionSnapshot();
        // A value of 0 accepts any parameter: "/dev/ttyUSB0" with 0 matches a link at 9600 or
        // 115200 baud, while with 9600 it matches only the first.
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
        const auto c = e.device->connectionSnapshot();
        // A match that is closed does not end the search, since a later entry may hold the same
        // link open.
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
    // Addresses are compared without reading through them, so this also answers -1 for a pointer
    // whose device is already gone.
    for (size_t i = 0; i < m_entries.size(); ++i)
        if (m_entries[i].device.get() == device)
            return static_cast<int32_t>(i);
    return -1;
}

std::vector<ManagedDevice*> DeviceManager::devices() const
{
    std::lock_guard<std::mutex> lock(m_listLock);
    std::vector<ManagedDevice*> out;
    // The copy lets callers loop and call back into the manager without holding the list lock.
    // Ownership stays with the list, so the pointers do not keep the devices alive.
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
            // Keeps the rule that the current device is null or a listed one; a request for an
            // unlisted device changes nothing.
            if (!listed)
                return;
        }
        if (m_current == device)
            return;
        m_current = device;
    }
    // Reached only after a real change and with the list lock released, so callbacks can ask for
    // the new current device.
    notify(device, CallbackReason::CurrentChanged);
}

int32_t DeviceManager::connectedCount() const
{
    std::lock_guard<std::mutex> lock(m_listLock);
    int32_t n = 0;
    // Counts announcements, not open links: a device whose link is open but whose detection is
    // still running is not included.
    for (const Entry& e : m_entries)
        n += e.connected ? 1 : 0;
    return n;
}

void DeviceManager::forEachDevice(const std::function<void(ManagedDevice&)>& fn) const
{
    std::lock_guard<std::mutex> lock(m_listLock);
    // The list lock is not recursive, so `fn` must not call manager methods that take it, such as
    // size() or indexOf().
    for (const Entry& e : m_entries)
        fn(*e.device);
}

} // namespace Application
