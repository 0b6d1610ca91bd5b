// TCP client link to a device (network-attached units, the test emulator).
#pragma once

#include "protocol/link_connection.h"
#include "protocol/tcp_socket.h"

namespace velmora {
namespace connections {

struct TcpLink
{
    // Bounds connecting, each send and each receive.
    static constexpr unsigned int SOCKET_TIMEOUT_MS = 3000;

    using Handle = tcp_socket;
    static void init(tcp_socket* socket) { tcp_socket_init(socket); }
    static bool is_open(const tcp_socket* socket) { return tcp_socket_is_open(socket); }
    static bool open(tcp_socket* socket, const char* host, uint32_t port)
    {
        return tcp_socket_open(socket, host, uint16_t(port), SOCKET_TIMEOUT_MS);
    }
    static void close(tcp_socket* socket) { tcp_socket_close(socket); }
    static bool write(tcp_socket* socket, const uint8_t* data, size_t length, size_t* sent)
    {
        return tcp_socket_send(socket, data, length, sent);
    }
    // Waits at most waitTime ms (never beyond the socket time-out). A peer that
    // closed gives false, but the link stays connected until disconnect.
    static bool read(tcp_socket* socket, uint8_t* buffer, size_t size, unsigned int waitTime, size_t* read)
    {
        return tcp_socket_recv(socket, buffer, size, waitTime, read);
    }
};

class TcpConnection : public LinkConnection<TcpLink>
{
public:
    static constexpr unsigned int SOCKET_TIMEOUT_MS = TcpLink::SOCKET_TIMEOUT_MS;

    TcpConnection(const std::string& host, uint16_t port) : LinkConnection("TCP", host, port) {}
};

} // namespace connections
} // namespace velmora
