/*
 * Finds serial ports of supported devices by scanning USB vendor and product pairs, compares each
 * successful rescan with the last known list, and passes the differences to registered callbacks.
 * Rescans are started by the scanner's hot-plug events and by a polling thread; both take
 * m_scanLock, which guards the known list, the callback lists and the last scan time, and is still
 * held while callbacks run. Enumerating all serial ports and probing one for a device are separate
 * jobs, run directly or as background tasks kept under m_taskLock. Callbacks should be registered
 * before the thread starts, because its first pass already reports the ports present.
 */
#include "device/serial_port_monitor.h"

#include "app/application_log.h"
#include "app/state.h"
#include "app/threads.h"
#include "device/device_detection.h"
#include "device/device_idle.h"
#include "device/norv_device.h"
#include "protocol/norv_device_models.h"

#include <algorithm>
#include <regex>
#include <system_error>

namespace Device {

namespace {

// Opening a port can make a device send a burst (a boot banner, the end of
// a stream); the probe lets it arrive before looking.
constexpr auto PROBE_SETTLE_TIME = std::chrono::milliseconds(100);

constexpr uint8_t ANY_SET = 0x00;

// Default vendor id source, asked again at each scan, so a changed preference takes effect at the
// next one. Without an application state the result is empty and scanUsbInternal leaves out the
// maker's pairs.
std::string applicationVendorId()
{
    return g_application_state ? g_application_state->preferences().usbVendorId : std::string();
}

} // namespace

//============================================================================
// [record]
//============================================================================

NorvSerialPortMonitor::NorvSerialPort::NorvSerialPort(const std::string& serialText, const std::string& interfaceName_,
                                                      const char* interfaceType_)
    : serialNumber(serialText), interfaceName(interfaceName_), interfaceType(interfaceType_)
{
    // Four digits, a dot and five digits, found anywhere in the text. Being static, the pattern is
    // compiled once.
    static const std::regex SERIAL_PATTERN(R"(\d{4}\.\d{5})", std::regex::ECMAScript);
    // The kind is judged on the untrimmed text, and "2-00" is tested first, so a text that also
    // matches the pattern still gets kind 1.
    if (serialText.find("2-00") != std::string::npos)
        serialKind = 1;
    else if (std::regex_search(serialText, SERIAL_PATTERN))
        serialKind = 0;
    else
        serialKind = 2;

    // USB serial texts carry a product prefix ("AB CD_6284.12345") or a
    // trailing marker ("6284_"); keep the unit's part.
    if (const size_t space = serialNumber.rfind(' '); space != std::string::npos)
        serialNumber.erase(0, space + 1);
    // After the cut at the space, "AB CD_6284.12345" is "CD_6284.12345" and the second branch
    // leaves "6284.12345". A trailing marker must be tested first: for "6284_" the second branch
    // would erase everything up to and including the underscore and leave nothing.
    if (!serialNumber.empty() && serialNumber.back() == '_')
        serialNumber.erase(serialNumber.find('_'));
    else if (const size_t underscore = serialNumber.rfind('_'); underscore != std::string::npos)
        serialNumber.erase(0, underscore + 1);

    // Needs the trimmed serial number, so it comes after the cuts above.
    modelName = norv::getModelNameFromSerial(serialNumber);
}

NorvSerialPortMonitor::NorvSerialPort::NorvSerialPort(const UsbScanResult& result)
    : NorvSerialPort(result.serial, result.port, "USB")
{
}

// The interface name is part of the identity: a unit that comes back under another name counts as
// one port removed and one added. Baud rate and model are not compared.
bool NorvSerialPortMonitor::NorvSerialPort::isSamePort(const NorvSerialPort& other) const
{
    return serialNumber == other.serialNumber && interfaceName == other.interfaceName &&
           serialKind == other.serialKind;
}

//============================================================================
// [monitor] construction
//============================================================================

// The scanner may outlive the monitor (it is shared); its callbacks reach
// the monitor only through this hook, which the destructor empties.
struct NorvSerialPortMonitor::HotPlugHook
{
    // Held for the whole of a hot-plug handler, so whoever empties the monitor pointer under it
    // knows that no handler is still using the monitor.
    std::mutex             lock;
    NorvSerialPortMonitor* monitor = nullptr;
};

NorvSerialPortMonitor::NorvSerialPortMonitor(double pollWait, double rescanInterval, double probeTime)
    : NorvSerialPortMonitor(pollWait, rescanInterval, probeTime, std::make_shared<Utility::SerialPortScanner>(),
                            applicationVendorId)
{
}

// Both waits are in seconds. A null scanner is accepted: no hooks are registered, and scans and
// enumerations then return false.
NorvSerialPortMonitor::NorvSerialPortMonitor(double pollWait, double rescanInterval, double probeTime,
                                             std::shared_ptr<Utility::SerialPortScanner> scanner,
                                             VendorIdSource vendorId)
    : m_pollWait(pollWait), m_rescanInterval(rescanInterval), m_probeTime(probeTime), m_scanner(std::move(scanner)),
      m_vendorId(std::move(vendorId)), m_hook(std::make_shared<HotPlugHook>())
{
    m_hook->monitor = this;
    if (!m_scanner)
        return;
    // The scanner's callbacks hold the hook weakly, so they do not keep it alive; once the monitor
    // has released it, lock() gives null and the event is ignored.
    std::weak_ptr<HotPlugHook> hook = m_hook;
    m_scanner->registerUsbConnectedCallback([hook]() {
        if (auto h = hook.lock())
        {
            std::lock_guard<std::mutex> lock(h->lock);
            if (h->monitor)
                h->monitor->onUsbConnected();
        }
    });
    m_scanner->registerUsbDisconnectedCallback([hook]() {
        if (auto h = hook.lock())
        {
            std::lock_guard<std::mutex> lock(h->lock);
            if (h->monitor)
                h->monitor->onUsbDisconnected();
        }
    });
}

// The order matters: hot-plug events are cut off first, then the polling thread is joined, then
// tasks are waited for, and the lists go last, when none of these can use them any more. No two of
// the locks are held together here, so a handler or thread that needs m_scanLock can still finish.
NorvSerialPortMonitor::~NorvSerialPortMonitor()
{
    {
        // Waits for a hot-plug handler that is running.
        std::lock_guard<std::mutex> lock(m_hook->lock);
        m_hook->monitor = nullptr;
    }
    {
        // Changed under the lock the thread waits with; otherwise the thread could test the flag,
        // miss the notification and sleep out its full poll wait.
        std::lock_guard<std::mutex> lock(m_waitLock);
        m_running = false;
    }
    m_wake.notify_all();
    if (m_monitorThread.joinable())
        m_monitorThread.join();
    {
        // Waits for background tasks that still run.
        std::lock_guard<std::mutex> lock(m_taskLock);
        // Destroying a future from std::async blocks until its task ends. A task that tries to
        // start another one meanwhile fails its try_lock and gets false instead of deadlocking.
        m_tasks.clear();
    }
    m_scanner.reset();
    std::lock_guard<std::mutex> lock(m_scanLock);
    m_connectedCallbacks.clear();
    m_disconnectedCallbacks.clear();
    m_knownPorts.clear();
}

// A second call while the thread runs does nothing.
void NorvSerialPortMonitor::startScannerThread()
{
    std::lock_guard<std::mutex> lock(m_waitLock);
    if (m_running)
        return;
    if (m_monitorThread.joinable())
        m_monitorThread.join(); // cannot happen while running; kept for safety
    m_running = true;
    m_monitorThread = std::thread(&NorvSerialPortMonitor::monitorThreadFunc, this);
}

// Must not be called from inside a port callback: m_scanLock is held there and is not recursive.
// The same holds for scanUsb. A callback added late is not told of ports that are already known.
void NorvSerialPortMonitor::registerPortConnectedCallback(PortListCallback callback)
{
    std::lock_guard<std::mutex> lock(m_scanLock);
    m_connectedCallbacks.push_back(std::move(callback));
}

void NorvSerialPortMonitor::registerPortDisconnectedCallback(PortListCallback callback)
{
    std::lock_guard<std::mutex> lock(m_scanLock);
    m_disconnectedCallbacks.push_back(std::move(callback));
}

//============================================================================
// [monitor] USB scan and comparison
//============================================================================

bool NorvSerialPortMonitor::scanUsb(std::vector<NorvSerialPort>* ports)
{
    // Leaves the known list alone, so changes seen here are still reported by the next rescan. It
    // does renew the last scan time, which puts off the periodic one.
    std::lock_guard<std::mutex> lock(m_scanLock);
    return scanUsbInternal(ports);
}

// The caller holds m_scanLock. On failure neither the output list nor the last scan time changes,
// so the polling thread tries again on its next pass if a rescan was due.
bool NorvSerialPortMonitor::scanUsbInternal(std::vector<NorvSerialPort>* ports)
{
    if (!m_scanner || !ports)
        return false;
    const std::string vendor = m_vendorId ? m_vendorId() : std::string();
    std::vector<UsbScanResult> results;
    // Without the maker's vendor id its pairs are not scanned: an empty id
    // would match nothing useful.
    if (!vendor.empty())
        for (const char* product : MAKER_PRODUCT_IDS)
            if (!m_scanner->scanUsb(vendor, product, &results))
                return false;
    if (!m_scanner->scanUsb(BRIDGE_VENDOR_ID, BRIDGE_PRODUCT_ID, &results))
        return false;

    ports->clear();
    ports->reserve(results.size());
    for (const UsbScanResult& result : results)
        ports->emplace_back(result);
    m_lastUsbScan = std::chrono::steady_clock::now();
    return true;
}

// With A on port X known and A on Y plus B on Z current, removed gets A on X, and added gets A on
// Y and B on Z. The known list is replaced last, since both comparisons need the old one.
void NorvSerialPortMonitor::filterNewAndOldPorts(const std::vector<NorvSerialPort>& current,
                                                 std::vector<NorvSerialPort>& added,
                                                 std::vector<NorvSerialPort>& removed)
{
    auto contains = [](const std::vector<NorvSerialPort>& list, const NorvSerialPort& port) {
        for (const NorvSerialPort& p : list)
            if (p.isSamePort(port))
                return true;
        return false;
    };
    for (const NorvSerialPort& known : m_knownPorts)
        if (!contains(current, known))
            removed.push_back(known);
    for (const NorvSerialPort& port : current)
        if (!contains(m_knownPorts, port))
            added.push_back(port);
    m_knownPorts = current;
}

// The caller holds m_scanLock. A failed scan returns before the comparison, so it is not mistaken
// for all ports having vanished.
void NorvSerialPortMonitor::rescanAndReport()
{
    std::vector<NorvSerialPort> current;
    if (!scanUsbInternal(&current))
        return;
    std::vector<NorvSerialPort> added;
    std::vector<NorvSerialPort> removed;
    // The known list is already updated when the callbacks run, so a change is reported once,
    // whatever they do with it.
    filterNewAndOldPorts(current, added, removed);
    // Every change is reported, whichever event caused the scan: a port that
    // went away is never left connected, and a port that came back under
    // another node (re-enumerated) is connected again. Vanished ports go
    // first so that a device leaves its old port before it takes the new one.
    if (!removed.empty())
        for (const PortListCallback& callback : m_disconnectedCallbacks)
            if (callback)
                callback(removed);
    if (!added.empty())
        for (const PortListCallback& callback : m_connectedCallbacks)
            if (callback)
                callback(added);
}

// Called with the hook's lock held, so the lock order is hook first, then m_scanLock. Code holding
// m_scanLock must not take the hook's lock.
void NorvSerialPortMonitor::onUsbConnected()
{
    std::lock_guard<std::mutex> lock(m_scanLock);
    rescanAndReport();
}

void NorvSerialPortMonitor::onUsbDisconnected()
{
    std::lock_guard<std::mutex> lock(m_scanLock);
    rescanAndReport();
}

//============================================================================
// [monitor] thread
//============================================================================

void NorvSerialPortMonitor::monitorThreadFunc()
{
    Utility::Threads::SetName("TL Port Monitor");
    const auto rescanInterval = std::chrono::duration<double>(m_rescanInterval);
    // Rounded up so that a tiny positive wait does not become zero and turn the loop into a busy
    // one.
    const auto pollWait = std::chrono::ceil<std::chrono::nanoseconds>(std::chrono::duration<double>(m_pollWait));

    while (m_running)
    {
        {
            std::lock_guard<std::mutex> lock(m_scanLock);
            // Empty until a scan has succeeded, which makes the first pass scan at once. Hot-plug
            // scans renew the time too, so the interval counts from the last successful scan of
            // any origin.
            if (!m_lastUsbScan || std::chrono::steady_clock::now() - *m_lastUsbScan > rescanInterval)
                rescanAndReport();
        }
        {
            // Only finished tasks are dropped: waiting here for a probe that
            // runs for a minute would stall the rescans and refuse every new
            // task start meanwhile.
            std::unique_lock<std::mutex> lock(m_taskLock, std::try_to_lock);
            // When a task is just being started the cleanup is skipped and left to a later pass.
            if (lock.owns_lock())
            {
                // A zero wait only asks for the state. Erasing a future that is ready does not
                // block.
                auto finished = [](const std::future<void>& task) {
                    return !task.valid() ||
                           task.wait_for(std::chrono::seconds(0)) == std::future_status::ready;
                };
                m_tasks.erase(std::remove_if(m_tasks.begin(), m_tasks.end(), finished), m_tasks.end());
            }
        }
        std::unique_lock<std::mutex> lock(m_waitLock);
        m_wake.wait_until(lock, std::chrono::steady_clock::now() + pollWait, [this] { return !m_running; });
    }
}

//============================================================================
// [monitor] enumeration and probing
//============================================================================

bool NorvSerialPortMonitor::startTask(std::function<void()> work)
{
    // The caller holds m_taskLock. The future has to be stored: a discarded one from std::async
    // would wait for the work right here. If no thread can be created, std::system_error is turned
    // into a false return and the callback is never called.
    try
    {
        m_tasks.push_back(std::async(std::launch::async, std::move(work)));
        return true;
    }
    catch (const std::system_error& error)
    {
        Application::logError("Port task not started: %s", error.what());
        return false;
    }
}

bool NorvSerialPortMonitor::enumerateSerialDevicesSync(std::vector<SerialPort>* ports) const
{
    return m_scanner && m_scanner->enumerateSerialPorts(ports);
}

// False means that nothing was started, and the callback will not come. After true it runs on the
// task's thread, with ok false if the enumeration failed.
bool NorvSerialPortMonitor::enumerateSerialDevicesAsync(EnumerateCallback callback)
{
    std::unique_lock<std::mutex> lock(m_taskLock, std::try_to_lock);
    if (!lock.owns_lock())
        return false;
    // The scanner is shared so that a task never outlives it.
    std::shared_ptr<Utility::SerialPortScanner> scanner = m_scanner;
    return startTask([scanner, callback = std::move(callback)]() {
        Utility::Threads::SetName("TL Enum Device");
        std::vector<SerialPort> ports;
        const bool ok = scanner && scanner->enumerateSerialPorts(&ports);
        if (callback)
            callback(ok, ports);
    });
}

bool NorvSerialPortMonitor::isNorvPortAsync(const SerialPort& port, ProbeCallback callback)
{
    std::unique_lock<std::mutex> lock(m_taskLock, std::try_to_lock);
    if (!lock.owns_lock())
        return false;
    // The task works on its own copy of the port and a local record and captures nothing of the
    // monitor.
    return startTask([port, callback = std::move(callback)]() {
        Utility::Threads::SetName("TL Port Scan");
        NorvSerialPort record;
        const bool found = isNorvPortSync(port, &record);
        if (callback)
            callback(found, record);
    });
}

// Tries the baud rates in order and stops at the first where detection is fully acknowledged,
// filling the record from the device info. Blocks the caller for at least the settle time at each
// rate that opens. With a null record or an empty port name it returns false without a failure
// text.
bool NorvSerialPortMonitor::isNorvPortSync(const SerialPort& port, NorvSerialPort* record)
{
    if (!record || port.port.empty())
        return false;
    // Reopening a port at other rates under a live device would cut its
    // link and mix the probe's commands into its traffic.
    if (Application::DeviceManager* manager = Application::getDeviceList();
        manager && manager->connectionOpen(port.port, 0))
    {
        Application::logWarning("Probe of %s skipped: a connected device uses it", port.port.c_str());
        record->failure = port.port + ": a connected device uses it";
        return false;
    }
    const char* type = port.type ? port.type : "Serial";

    // Declared before the device, which must go first.
    bool                  packetSeen = false;
    norv_dispatch_handler packetHandler{};
    NorvDevice            device(nullptr);
    // The lambda captures nothing, so it reports through the pointer to packetSeen. The flag is
    // not cleared between rates: once a packet has been seen, later rates are quieted first as
    // well.
    norv_interface_register_packet_callback(
        &device, &packetHandler, ANY_SET, true,
        [](void* seen, const norv_packet_view*, uint64_t) { *static_cast<bool*>(seen) = true; }, &packetSeen);

    std::string openError; // the last rate's, when no rate opened
    bool anyOpened = false;
    for (const uint32_t rate : NorvDevice::BAUDRATES)
    {
        std::unique_ptr<velmora::Connection> connection =
            NorvDevice::connectionFromInterfaceName(port.port, rate, type);
        if (!connection || !connection->connect())
        {
            if (connection)
                openError = Application::linkFailureText(*connection, connection->lastError());
            // A rate that cannot be opened does not end the probe; the next one is still tried.
            continue;
        }
        anyOpened = true;
        device.setConnection(std::move(connection));
        // Parser state left from the previous rate is dropped before this rate's bytes are read.
        // The update and flush then have to precede the packetSeen test, which depends on what
        // they parse.
        device.parser().reset();
        std::this_thread::sleep_for(PROBE_SETTLE_TIME);
        device.update(0, false);
        device.parser().flush();

        // A streaming device is quieted first, so that detection's replies
        // are not buried in data.
        if (packetSeen)
            forceIdle(device, false);

        if (detectDevice(device).allAck())
        {
            const norv::DeviceInfo& info = device.features().deviceInfo;
            record->interfaceName = port.port;
            record->baudRate = rate;
            record->interfaceType = type;
            record->modelName = info.modelName();
            record->modelNumber = info.modelNumber();
            record->serialNumber = info.serialNumber();
            record->serialKind = 0;
            return true;
        }
    }
    // The condition groups as (anyOpened || openError.empty()). The open error is given only if no
    // rate opened; if one opened and another failed, the text says that no device answered.
    record->failure = anyOpened || openError.empty() ? port.port + ": no device answered at any baud rate" : openError;
    return false;
}

} // namespace Device
