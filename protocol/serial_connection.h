// Serial and USB serial links to a device, over the procedural serial layer.
#pragma once

#include "protocol/connection.h"
#include "protocol/serial_port.h"

#include <string>

namespace velmora {
namespace connections {

class SerialConnection : public Connection
{
public:
    // Nothing is opened until connect.
    SerialConnection(const std::string& portName, uint32_t baudrate);
    ~SerialConnection() override;

    SerialConnection(const SerialConnection&) = delete;
    SerialConnection& operator=(const SerialConnection&) = delete;

    bool sendToDevice(const uint8_t* data, size_t length) override;
    bool recvFromDevice(uint8_t* buffer, size_t bufferSize, unsigned int waitTime,
                        size_t* bytesReadOut, uint64_t* timestampOut) override;
    // Turns false when a read detects a hang-up (adapter unplugged).
    bool isConnected() const override;
    bool connect() override;
    bool disconnect() override; // always true

    std::string interfaceName() const override { return m_portName; }
    uint32_t parameter() const override { return m_baudrate; }

    // Changes the speed of the open port; the stored rate follows only on success.
    bool setBaudrate(uint32_t baudrate);

private:
    serial_port m_port;
    std::string m_portName;
    uint32_t m_baudrate;
};

// Behaves as a serial link; the distinct type keeps the device layer from
// reopening it on baud-rate changes.
class UsbSerialConnection : public SerialConnection
{
public:
    UsbSerialConnection(const std::string& portName, uint32_t baudrate);
};

} // namespace connections
} // namespace velmora
