/*
 * Passes each scanner call on to one shared platform implementation and hands its answer back
 * unchanged; with none, a call returns false and the caller's list stays as it was.
 */
#include "device/serial_port_scanner.h"

namespace Utility {

// The one place that picks the platform implementation.
SerialPortScanner::SerialPortScanner() : m_impl(std::make_shared<SerialPortScannerLinux>()) {}

// A null pointer is kept as given; the operations test for it on each call.
SerialPortScanner::SerialPortScanner(std::shared_ptr<SerialPortScannerImpl> impl) : m_impl(std::move(impl)) {}

SerialPortScanner::~SerialPortScanner() = default;

bool SerialPortScanner::scanUsb(const std::string& vendorId, const std::string& productId,
                                std::vector<UsbScanResult>* results)
{
    return m_impl && m_impl->scanUsb(vendorId, productId, results);
}

bool SerialPortScanner::enumerateSerialPorts(std::vector<SerialPort>* ports)
{
    return m_impl && m_impl->enumerateSerialPorts(ports);
}

bool SerialPortScanner::registerUsbConnectedCallback(Callback callback)
{
    // Without an implementation the callback is dropped, not kept for later.
    return m_impl && m_impl->registerUsbConnectedCallback(std::move(callback));
}

bool SerialPortScanner::registerUsbDisconnectedCallback(Callback callback)
{
    return m_impl && m_impl->registerUsbDisconnectedCallback(std::move(callback));
}

} // namespace Utility
