// A connection that wraps another, owned one and forwards every operation.
#pragma once

#include "protocol/connection.h"

#include <memory>

namespace velmora {
namespace connections {

class RecordingConnection : public Connection
{
public:
    explicit RecordingConnection(std::unique_ptr<Connection> wrapped);

    bool sendToDevice(const uint8_t* data, size_t length) override;
    bool recvFromDevice(uint8_t* buffer, size_t bufferSize, unsigned int waitTime,
                        size_t* bytesReadOut, uint64_t* timestampOut) override;
    // False when nothing is wrapped.
    bool isConnected() const override;
    bool connect() override;
    bool disconnect() override;

    std::string interfaceName() const override;
    uint32_t parameter() const override;

private:
    std::unique_ptr<Connection> m_wrapped;
};

} // namespace connections
} // namespace velmora
