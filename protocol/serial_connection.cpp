#include "protocol/serial_connection.h"

#include <chrono>

namespace velmora {
namespace connections {

namespace {
uint64_t steadyMs()
{
    return uint64_t(std::chrono::duration_cast<std::chrono::milliseconds>(
                        std::chrono::steady_clock::now().time_since_epoch())
                        .count());
}
} // namespace

SerialConnection::SerialConnection(const std::string& portName, uint32_t baudrate)
    : m_portName(portName), m_baudrate(baudrate)
{
    m_type = "Serial";
    serial_port_init(&m_port);
}

SerialConnection::~SerialConnection()
{
    disconnect();
}

bool SerialConnection::sendToDevice(const uint8_t* data, size_t length)
{
    size_t written = 0;
    return serial_port_write(&m_port, data, length, &written);
}

bool SerialConnection::recvFromDevice(uint8_t* buffer, size_t bufferSize, unsigned int waitTime,
                                      size_t* bytesReadOut, uint64_t* timestampOut)
{
    // Taken before waiting: the parser times packets from when the read began.
    if (timestampOut)
        *timestampOut = steadyMs();
    return serial_port_read(&m_port, buffer, bufferSize, waitTime, bytesReadOut);
}

bool SerialConnection::isConnected() const
{
    return serial_port_is_open(&m_port);
}

bool SerialConnection::connect()
{
    if (serial_port_is_open(&m_port))
        return true;
    return serial_port_open(&m_port, m_portName.c_str(), m_baudrate);
}

bool SerialConnection::disconnect()
{
    serial_port_close(&m_port);
    return true;
}

bool SerialConnection::setBaudrate(uint32_t baudrate)
{
    if (!serial_port_set_baudrate(&m_port, baudrate))
        return false;
    m_baudrate = baudrate;
    return true;
}

UsbSerialConnection::UsbSerialConnection(const std::string& portName, uint32_t baudrate)
    : SerialConnection(portName, baudrate)
{
    m_type = "USB";
}

} // namespace connections
} // namespace velmora
