// The byte link to one device: serial, USB serial or TCP. Owned by the device
// object through a unique pointer; driven from the device's I/O thread only.
#pragma once

#include <cstddef>
#include <cstdint>
#include <string>

namespace velmora {

class Connection
{
public:
    virtual ~Connection() = default;

    virtual bool sendToDevice(const uint8_t* data, size_t length) = 0;
    // Reads what is available within waitTime ms. timestampOut is the
    // monotonic time in ms taken before waiting; it is set whenever true is returned.
    virtual bool recvFromDevice(uint8_t* buffer, size_t bufferSize, unsigned int waitTime,
                                size_t* bytesReadOut, uint64_t* timestampOut) = 0;
    virtual bool isConnected() const = 0;
    virtual bool connect() = 0;
    virtual bool disconnect() = 0;

    virtual std::string interfaceName() const = 0; // port path or host
    virtual uint32_t parameter() const = 0;         // baud rate or TCP port

    const std::string& type() const { return m_type; }
    // Why the last connect failed, in the system's words ("Connection
    // refused"); "" after one that worked. The owning thread's.
    const std::string& lastError() const { return m_lastError; }

protected:
    std::string m_type = "None"; // "Serial", "USB" or "TCP" in the concrete classes
    std::string m_lastError;
};

} // namespace velmora
