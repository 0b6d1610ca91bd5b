// Serial and USB serial links to a device, over the procedural serial layer.
#pragma once

#include "protocol/link_connection.h"
#include "protocol/serial_port.h"

namespace velmora {
namespace connections {

struct SerialLink
{
    using Handle = serial_port;
    static void init(serial_port* port) { serial_port_init(port); }
    static bool is_open(const serial_port* port) { return serial_port_is_open(port); }
    static bool open(serial_port* port, const char* path, uint32_t baudrate)
    {
        return serial_port_open(port, path, baudrate);
    }
    static void close(serial_port* port) { serial_port_close(port); }
    static bool write(serial_port* port, const uint8_t* data, size_t length, size_t* written)
    {
        return serial_port_write(port, data, length, written);
    }
    // A hang-up (adapter unplugged) closes the port, so isConnected turns false.
    static bool read(serial_port* port, uint8_t* buffer, size_t size, unsigned int waitTime, size_t* read)
    {
        return serial_port_read(port, buffer, size, waitTime, read);
    }
};

class SerialConnection : public LinkConnection<SerialLink>
{
public:
    SerialConnection(const std::string& portName, uint32_t baudrate)
        : LinkConnection("Serial", portName, baudrate)
    {
    }

    // Changes the speed of the open port; the stored rate follows only on success.
    bool setBaudrate(uint32_t baudrate)
    {
        if (!serial_port_set_baudrate(&m_link, baudrate))
            return false;
        m_parameter = baudrate;
        return true;
    }

protected:
    SerialConnection(const char* type, const std::string& portName, uint32_t baudrate)
        : LinkConnection(type, portName, baudrate)
    {
    }
};

// Behaves as a serial link; the distinct type keeps the device layer from
// reopening it on baud-rate changes.
class UsbSerialConnection : public SerialConnection
{
public:
    UsbSerialConnection(const std::string& portName, uint32_t baudrate)
        : SerialConnection("USB", portName, baudrate)
    {
    }
};

} // namespace connections
} // namespace velmora
