// The one connection shape over the procedural byte links. A transport names
// its handle record and its procedural functions, and opens its link in
// openLink; timing, opening and identity are the same for every link.
#pragma once

#include "protocol/connection.h"
#include "protocol/link_wait.h"

#include <cerrno>
#include <cstring>
#include <string>
#include <utility>

namespace velmora {
namespace connections {

template <class Handle, void (*Init)(Handle*), bool (*IsOpen)(const Handle*), bool (*Close)(Handle*),
          bool (*Write)(Handle*, const void*, size_t, size_t*),
          bool (*Read)(Handle*, void*, size_t, uint32_t, size_t*)>
class LinkConnection : public Connection
{
public:
    ~LinkConnection() override { Close(&m_link); }

    LinkConnection(const LinkConnection&) = delete;
    LinkConnection& operator=(const LinkConnection&) = delete;

    bool sendToDevice(const uint8_t* data, size_t length) override
    {
        size_t sent = 0;
        return Write(&m_link, data, length, &sent);
    }

    bool recvFromDevice(uint8_t* buffer, size_t bufferSize, unsigned int waitTime,
                        size_t* bytesReadOut, uint64_t* timestampOut) override
    {
        // Taken before waiting: the parser times packets from when the read began.
        if (timestampOut)
            *timestampOut = uint64_t(link_steady_ms());
        return Read(&m_link, buffer, bufferSize, waitTime, bytesReadOut);
    }

    bool isConnected() const override { return IsOpen(&m_link); }

    bool connect() override
    {
        if (IsOpen(&m_link))
            return true;
        errno = 0;
        if (openLink())
        {
            m_lastError.clear();
            return true;
        }
        const int error = errno;
        // A link left half set up (a socket without time-outs) would block reads without limit.
        Close(&m_link);
        char text[128] = "the link could not be opened";
        if (error != 0)
            m_lastError = strerror_r(error, text, sizeof(text));
        else
            m_lastError = text;
        return false;
    }

    bool disconnect() override // always true
    {
        Close(&m_link);
        return true;
    }

    std::string interfaceName() const override { return m_name; } // port path or host
    uint32_t parameter() const override { return m_parameter; }   // baud rate or TCP port

protected:
    // Nothing is opened until connect.
    LinkConnection(const char* type, std::string name, uint32_t parameter)
        : m_name(std::move(name)), m_parameter(parameter)
    {
        m_type = type;
        Init(&m_link);
    }

    // Opens m_link to m_name with m_parameter; false on failure.
    virtual bool openLink() = 0;

    Handle m_link;
    std::string m_name;
    uint32_t m_parameter;
};

} // namespace connections
} // namespace velmora
