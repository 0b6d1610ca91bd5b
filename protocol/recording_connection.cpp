/*
 * Puts a Connection in front of another one that it owns, and forwards each call and its result
 * unchanged. The wrapped connection may be null; the object then acts as a closed link that sends
 * and receives nothing.
 */
#include "protocol/recording_connection.h"

namespace velmora {
namespace connections {

RecordingConnection::RecordingConnection(std::unique_ptr<Connection> wrapped)
    : m_wrapped(std::move(wrapped))
{
}

bool RecordingConnection::sendToDevice(const uint8_t* data, size_t length)
{
    return m_wrapped && m_wrapped->sendToDevice(data, length);
}

bool RecordingConnection::recvFromDevice(uint8_t* buffer, size_t bufferSize, unsigned int waitTime,
                                         size_t* bytesReadOut, uint64_t* timestampOut)
{
    // The count is zeroed so that a caller reading it after the failure does not see an old value.
    if (!m_wrapped)
    {
        if (bytesReadOut)
            *bytesReadOut = 0;
        return false;
    }
    return m_wrapped->recvFromDevice(buffer, bufferSize, waitTime, bytesReadOut, timestampOut);
}

bool RecordingConnection::isConnected() const
{
    return m_wrapped && m_wrapped->isConnected();
}

bool RecordingConnection::connect()
{
    return m_wrapped && m_wrapped->connect();
}

bool RecordingConnection::disconnect()
{
    // With nothing wrapped there is nothing to close, so this counts as success, unlike connect.
    return !m_wrapped || m_wrapped->disconnect();
}

std::string RecordingConnection::interfaceName() const
{
    return m_wrapped ? m_wrapped->interfaceName() : std::string();
}

uint32_t RecordingConnection::parameter() const
{
    return m_wrapped ? m_wrapped->parameter() : 0;
}

} // namespace connections
} // namespace velmora
