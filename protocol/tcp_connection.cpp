#include "protocol/tcp_connection.h"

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

TcpConnection::TcpConnection(const std::string& host, uint16_t port)
    : m_host(host), m_port(port)
{
    m_type = "TCP";
    tcp_socket_init(&m_socket);
}

TcpConnection::~TcpConnection()
{
    if (isConnected())
        disconnect();
}

bool TcpConnection::sendToDevice(const uint8_t* data, size_t length)
{
    size_t sent = 0;
    return tcp_socket_send(&m_socket, data, length, &sent);
}

bool TcpConnection::recvFromDevice(uint8_t* buffer, size_t bufferSize, unsigned int waitTime,
                                   size_t* bytesReadOut, uint64_t* timestampOut)
{
    // Taken before waiting: the parser times packets from when the read began.
    if (timestampOut)
        *timestampOut = steadyMs();
    return tcp_socket_recv(&m_socket, buffer, bufferSize, waitTime, bytesReadOut);
}

bool TcpConnection::isConnected() const
{
    return tcp_socket_is_open(&m_socket);
}

bool TcpConnection::connect()
{
    if (tcp_socket_is_open(&m_socket))
        return true;
    if (tcp_socket_open(&m_socket, m_host.c_str(), m_port, SOCKET_TIMEOUT_MS))
        return true;
    // A socket whose time-outs could not be set would block reads without limit.
    tcp_socket_close(&m_socket);
    return false;
}

bool TcpConnection::disconnect()
{
    tcp_socket_close(&m_socket);
    return true;
}

} // namespace connections
} // namespace velmora
