// Serial and USB serial links to a device, over the procedural serial layer.
#pragma once

#include "protocol/link_connection.h"
#include "protocol/serial_port.h"

namespace velmora {
namespace connections {

// A hang-up seen by a read (adapter unplugged) closes the port, so
// isConnected turns false.
class SerialConnection : public LinkConnection<serial_port, serial_port_init, serial_port_is_open, serial_port_close,
                                               serial_port_write, serial_port_read>
{
public:
    SerialConnection(const std::string& portName, uint32_t baudrate) : SerialConnection("Serial", portName, baudrate) {}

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

    bool openLink() override { return serial_port_open(&m_link, m_name.c_str(), m_parameter); }
};

// Behaves as a serial link; the distinct type keeps the device layer from
// reopening it on baud-rate changes.
class UsbSerialConnection : public SerialConnection
{
public:
    UsbSerialConnection(const std::string& portName, uint32_t baudrate) : SerialConnection("USB", portName, baudrate) {}
};

} // namespace connections
} // namespace velmora
