// The platform layer under the serial-port monitor: which serial ports the
// machine has, which USB serial devices of a vendor:product pair are attached
// (and their port), and when a tty is added or removed.
//
// `SerialPortScanner` is the facade the monitor holds; it forwards to one
// platform implementation. On Linux that is `SerialPortScannerLinux`:
// libudev for the enumerations and a kernel uevent netlink socket, read by
// the thread "TL Net Link", for hot-plug.
//
// Sections:
//   [base]    SerialPortScannerImpl (records and operations)
//   [facade]  SerialPortScanner
//   [linux]   SerialPortScannerLinux
#pragma once

#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace Utility {

//============================================================================
// [base]
//============================================================================

class SerialPortScannerImpl
{
public:
    // A serial port of the machine.
    struct SerialPort
    {
        std::string description; // shown as the port's name
        std::string port;        // device node ("DEVNAME")
        const char* type = "Serial";
    };

    // A USB serial device found by vendor and product id.
    struct UsbScanResult
    {
        std::string serial; // the USB device's "serial" attribute
        std::string port;   // device node of its serial port
    };

    using Callback = std::function<void()>;

    virtual ~SerialPortScannerImpl() = default;

    // Append what they find; neither clears the list.
    virtual bool scanUsb(const std::string& vendorId, const std::string& productId,
                         std::vector<UsbScanResult>* results) = 0;
    virtual bool enumerateSerialPorts(std::vector<SerialPort>* ports) = 0;

    virtual bool registerUsbConnectedCallback(Callback callback) = 0;
    virtual bool registerUsbDisconnectedCallback(Callback callback) = 0;
};

//============================================================================
// [facade]
//============================================================================

class SerialPortScanner : public SerialPortScannerImpl
{
public:
    // The platform implementation (its hot-plug thread starts at once).
    SerialPortScanner();
    // Another implementation (tests inject their port lists); may be null.
    explicit SerialPortScanner(std::shared_ptr<SerialPortScannerImpl> impl);
    ~SerialPortScanner() override;

    // Each returns false when there is no implementation.
    bool scanUsb(const std::string& vendorId, const std::string& productId,
                 std::vector<UsbScanResult>* results) override;
    bool enumerateSerialPorts(std::vector<SerialPort>* ports) override;
    bool registerUsbConnectedCallback(Callback callback) override;
    bool registerUsbDisconnectedCallback(Callback callback) override;

private:
    std::shared_ptr<SerialPortScannerImpl> m_impl;
};

//============================================================================
// [linux]
//============================================================================

class SerialPortScannerLinux : public SerialPortScannerImpl
{
public:
    // What a uevent message means to the scanner.
    enum class UeventKind { Ignored, TtyAdded, TtyRemoved };

    static constexpr size_t MAX_UEVENT_BYTES = 4096;
    static constexpr int    POLL_TIMEOUT_MS = 100;

    // Starts the hot-plug thread.
    SerialPortScannerLinux();
    // Stops and joins the hot-plug thread (within about one poll time-out).
    ~SerialPortScannerLinux() override;

    SerialPortScannerLinux(const SerialPortScannerLinux&) = delete;
    SerialPortScannerLinux& operator=(const SerialPortScannerLinux&) = delete;

    // Always true, with whatever udev lists (possibly nothing).
    bool scanUsb(const std::string& vendorId, const std::string& productId,
                 std::vector<UsbScanResult>* results) override;
    bool enumerateSerialPorts(std::vector<SerialPort>* ports) override;
    bool registerUsbConnectedCallback(Callback callback) override;
    bool registerUsbDisconnectedCallback(Callback callback) override;

    // True while the hot-plug socket is bound and read.
    bool isListening() const { return m_listening.load(); }

    // Plain substring search over the message bytes, NUL-separated parts
    // included: "SUBSYSTEM=tty" with "ACTION=add" is an addition, otherwise
    // "SUBSYSTEM=tty" with "remove" anywhere a removal.
    static UeventKind classifyUevent(const char* data, size_t length);

private:
    void netlinkThreadFunc();
    void callAll(const std::vector<Callback>& callbacks);

    std::atomic<bool> m_running{false};
    std::atomic<bool> m_listening{false};
    std::thread       m_hotPlugThread;

    // Held while a list is walked, so registration never changes a list
    // being called. Taken before any lock of the called handlers.
    std::mutex            m_callbackLock;
    std::vector<Callback> m_connectedCallbacks;
    std::vector<Callback> m_disconnectedCallbacks;
};

} // namespace Utility
