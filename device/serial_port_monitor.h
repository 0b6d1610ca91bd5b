// The application's one watcher of device ports. It keeps the list of USB
// serial ports of the known vendor:product pairs, rescans it periodically
// (thread "TL Port Monitor") and at once on a tty hot-plug event (the
// scanner's thread "TL Net Link"), and hands new and vanished ports to the
// registered callbacks. It also lists every serial port of the machine and
// probes one port for a device at each baud rate of the probe table, now or
// on a thread of its own ("TL Enum Device", "TL Port Scan").
//
// Locks: the scan lock serialises every USB scan, comparison with the known
// ports and call of the port callbacks (which run with it held and must not
// call back into the monitor); the task lock guards the background task
// handles and is only ever tried by the asynchronous starts and the monitor
// thread; the wait lock guards only the monitor thread's timed wait. No two
// of them are held together. On the port path the scanner's callback-list
// lock comes first, then the scan lock.
//
// Sections:
//   [record]   NorvSerialPort
//   [monitor]  NorvSerialPortMonitor
#pragma once

#include "device/serial_port_scanner.h"

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <future>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <thread>
#include <vector>

namespace Device {

class NorvSerialPortMonitor
{
public:
    using SerialPort = Utility::SerialPortScannerImpl::SerialPort;
    using UsbScanResult = Utility::SerialPortScannerImpl::UsbScanResult;

    //========================================================================
    // [record]
    //========================================================================

    // A device port, made by the USB scan or by a probe.
    struct NorvSerialPort
    {
        static constexpr uint32_t DEFAULT_BAUDRATE = 115200;

        std::string modelName;
        std::string modelNumber;   // empty in records of the USB scan
        std::string serialNumber;
        std::string interfaceName; // device path of the port
        uint32_t    baudRate = DEFAULT_BAUDRATE;
        const char* interfaceType = "Serial";
        // Form of the text the record came from: 0 "dddd.ddddd" (and every
        // probed record), 1 holds "2-00", 2 neither.
        int32_t     serialKind = 0;
        // A probe that found nothing: why, naming the port ("/dev/ttyUSB0:
        // Permission denied").
        std::string failure;

        // Empty texts, 115200 baud, "Serial": what a probe fills in.
        NorvSerialPort() = default;
        // From a USB serial text: kind from the untrimmed text, then the
        // serial number trimmed out of it and the model named from it.
        NorvSerialPort(const std::string& serialText, const std::string& interfaceName, const char* interfaceType);
        explicit NorvSerialPort(const UsbScanResult& result);

        // Same port: serial number, interface name and kind are equal.
        bool isSamePort(const NorvSerialPort& other) const;
    };

    //========================================================================
    // [monitor]
    //========================================================================

    using PortListCallback = std::function<void(const std::vector<NorvSerialPort>&)>;
    using EnumerateCallback = std::function<void(bool, const std::vector<SerialPort>&)>;
    using ProbeCallback = std::function<void(bool found, const NorvSerialPort&)>;
    // The maker's USB vendor id (four lower-case hex digits, "" for none).
    using VendorIdSource = std::function<std::string()>;

    // Product ids scanned with the maker's vendor id, and the one other
    // vendor's USB serial bridge.
    static constexpr const char* MAKER_PRODUCT_IDS[] = {"3a65", "0001"};
    static constexpr const char* BRIDGE_VENDOR_ID = "0483";
    static constexpr const char* BRIDGE_PRODUCT_ID = "5740";

    // Durations in seconds. Makes the platform scanner (its hot-plug thread
    // starts at once); the vendor id is the application's setting.
    NorvSerialPortMonitor(double pollWait, double rescanInterval, double probeTime);
    // The same over another scanner and vendor-id source (tests inject both).
    NorvSerialPortMonitor(double pollWait, double rescanInterval, double probeTime,
                          std::shared_ptr<Utility::SerialPortScanner> scanner, VendorIdSource vendorId);
    ~NorvSerialPortMonitor();

    NorvSerialPortMonitor(const NorvSerialPortMonitor&) = delete;
    NorvSerialPortMonitor& operator=(const NorvSerialPortMonitor&) = delete;

    // Starts "TL Port Monitor" unless it runs.
    void startScannerThread();

    void registerPortConnectedCallback(PortListCallback callback);
    void registerPortDisconnectedCallback(PortListCallback callback);

    // The USB scan into `ports` (replaced on success); false without a
    // scanner or when a scanner call failed (then `ports` is untouched).
    bool scanUsb(std::vector<NorvSerialPort>* ports);

    // Appends the machine's serial ports.
    bool enumerateSerialDevicesSync(std::vector<SerialPort>* ports) const;
    // On "TL Enum Device"; false when no task was started (try again later).
    bool enumerateSerialDevicesAsync(EnumerateCallback callback);

    // Probes the port at each rate of NorvDevice::BAUDRATES with a temporary
    // device; true and `record` filled when a device was detected. A port
    // that a connected device of the application uses is not touched.
    static bool isNorvPortSync(const SerialPort& port, NorvSerialPort* record);
    // On "TL Port Scan"; false when no task was started (try again later).
    bool isNorvPortAsync(const SerialPort& port, ProbeCallback callback);

    double probeTime() const { return m_probeTime; }

private:
    struct HotPlugHook;

    bool scanUsbInternal(std::vector<NorvSerialPort>* ports);
    void filterNewAndOldPorts(const std::vector<NorvSerialPort>& current, std::vector<NorvSerialPort>& added,
                              std::vector<NorvSerialPort>& removed);
    // Scan lock held: scan, compare, report vanished then new ports.
    void rescanAndReport();
    void monitorThreadFunc();
    void onUsbConnected();
    void onUsbDisconnected();
    // Starts `work` on a thread of its own; the task lock must be held.
    bool startTask(std::function<void()> work);

    const double m_pollWait;
    const double m_rescanInterval;
    const double m_probeTime; // stored for the callers; no operation reads it

    // Unset until the first successful scan: the steady clock's epoch is the
    // boot, so "long ago" cannot be told from it on a machine just started.
    std::optional<std::chrono::steady_clock::time_point> m_lastUsbScan;

    mutable std::mutex m_scanLock;
    // Cleared under the wait lock so that the wait never misses a stop.
    std::atomic<bool>  m_running{false};
    std::thread        m_monitorThread;

    std::mutex                     m_taskLock;
    std::vector<std::future<void>> m_tasks;

    std::mutex              m_waitLock;
    std::condition_variable m_wake;

    std::shared_ptr<Utility::SerialPortScanner> m_scanner;
    VendorIdSource                              m_vendorId;
    // Lets the scanner's callbacks outlive this monitor safely.
    std::shared_ptr<HotPlugHook>                m_hook;

    std::vector<PortListCallback> m_connectedCallbacks;
    std::vector<PortListCallback> m_disconnectedCallbacks;
    std::vector<NorvSerialPort>   m_knownPorts;
};

} // namespace Device
