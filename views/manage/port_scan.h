// Serial ports for the Manage tab: the natural order of device nodes, the
// background enumeration, and the rows of the port-scan pop-up (written by
// probe threads, read by the frame).
#pragma once

#include "device/serial_port_monitor.h"
#include "protocol/norv_result.h"

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <vector>

namespace View {

using SerialPort = Utility::SerialPortScannerImpl::SerialPort;

// Natural order of device nodes, case-insensitive: ttyACM2 before ttyACM10.
// When the text before the first digit run differs, or a run does not fit
// 32 bits, the lower-cased nodes compare byte by byte.
bool portLess(SerialPort a, SerialPort b);
void sortPorts(std::vector<SerialPort>& ports);

// The machine's serial ports through the application's port monitor, as a
// background task's body: one entry, ACK or Error.
norv::CompositeResult enumeratePorts(std::vector<SerialPort>& ports);

// One row of the scan pop-up. The flags are written by the probe's thread
// and read by the frame.
struct ScannableSerialPort
{
    explicit ScannableSerialPort(SerialPort p) : port(std::move(p)) {}

    std::atomic<bool> selected{false};
    std::atomic<bool> probing{false};
    std::atomic<bool> done{false};
    std::atomic<bool> resultKnown{false};
    std::atomic<bool> found{false};
    // Why the last probe found nothing ("<port>: <reason>"); the probe's
    // thread writes it, the frame reads it.
    void setFailure(std::string text)
    {
        std::lock_guard<std::mutex> lock(m_failureLock);
        m_failure = std::move(text);
    }
    std::string failure() const
    {
        std::lock_guard<std::mutex> lock(m_failureLock);
        return m_failure;
    }
    int32_t           spinnerCounter = 0; // frame thread only
    const SerialPort  port;

private:
    mutable std::mutex m_failureLock;
    std::string        m_failure;
};

} // namespace View
