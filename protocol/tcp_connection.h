// TCP client link to a device (network-attached units, the test emulator).
#pragma once

#include "protocol/link_connection.h"
#include "protocol/tcp_socket.h"

namespace velmora {
namespace connections {

// A read waits at most its wait time, never beyond the socket time-out. A
// peer that closed gives false, but the link stays connected until disconnect.
class TcpConnection : public LinkConnection<tcp_socket, tcp_socket_init, tcp_socket_is_open, tcp_socket_close,
                                            tcp_socket_send, tcp_socket_recv>
{
public:
    // Bounds connecting, each send and each receive.
    static constexpr unsigned int SOCKET_TIMEOUT_MS = 3000;

    TcpConnection(const std::string& host, uint16_t port) : LinkConnection("TCP", host, port) {}

protected:
    bool openLink() override
    {
        return tcp_socket_open(&m_link, m_name.c_str(), uint16_t(m_parameter), SOCKET_TIMEOUT_MS);
    }
};

} // namespace connections
} // namespace velmora
