// TCP client link to a device (network-attached units, the test emulator).
#pragma once

#include "protocol/connection.h"
#include "protocol/tcp_socket.h"

#include <string>

namespace velmora {
namespace connections {

class TcpConnection : public Connection
{
public:
    // Bounds connecting, each send and each receive.
    static constexpr unsigned int SOCKET_TIMEOUT_MS = 3000;

    // Nothing is opened until connect.
    TcpConnection(const std::string& host, uint16_t port);
    ~TcpConnection() override;

    TcpConnection(const TcpConnection&) = delete;
    TcpConnection& operator=(const TcpConnection&) = delete;

    bool sendToDevice(const uint8_t* data, size_t length) override;
    // Waits at most waitTime ms (and never beyond the socket time-out). A peer
    // that closed gives false, but the link stays connected until disconnect.
    bool recvFromDevice(uint8_t* buffer, size_t bufferSize, unsigned int waitTime,
                        size_t* bytesReadOut, uint64_t* timestampOut) override;
    bool isConnected() const override;
    bool connect() override;
    bool disconnect() override; // always true

    std::string interfaceName() const override { return m_host; }
    uint32_t parameter() const override { return m_port; }

private:
    tcp_socket m_socket;
    std::string m_host;
    uint16_t m_port;
};

} // namespace connections
} // namespace velmora
