// The one connection shape over the procedural byte links. A transport
// supplies its handle record and open/close/read/write as a traits struct;
// timing, opening and identity are the same for every link.
#pragma once

#include "protocol/connection.h"
#include "protocol/link_wait.h"

#include <string>
#include <utility>

namespace velmora {
namespace connections {

template <class Link>
class LinkConnection : public Connection
{
public:
    ~LinkConnection() override { Link::close(&m_link); }

    LinkConnection(const LinkConnection&) = delete;
    LinkConnection& operator=(const LinkConnection&) = delete;

    bool sendToDevice(const uint8_t* data, size_t length) override
    {
        size_t sent = 0;
        return Link::write(&m_link, data, length, &sent);
    }

    bool recvFromDevice(uint8_t* buffer, size_t bufferSize, unsigned int waitTime,
                        size_t* bytesReadOut, uint64_t* timestampOut) override
    {
        // Taken before waiting: the parser times packets from when the read began.
        if (timestampOut)
            *timestampOut = uint64_t(link_steady_ms());
        return Link::read(&m_link, buffer, bufferSize, waitTime, bytesReadOut);
    }

    bool isConnected() const override { return Link::is_open(&m_link); }

    bool connect() override
    {
        if (Link::is_open(&m_link))
            return true;
        if (Link::open(&m_link, m_name.c_str(), m_parameter))
            return true;
        // A link left half set up (a socket without time-outs) would block reads without limit.
        Link::close(&m_link);
        return false;
    }

    bool disconnect() override // always true
    {
        Link::close(&m_link);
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
        Link::init(&m_link);
    }

    typename Link::Handle m_link;
    std::string m_name;
    uint32_t m_parameter;
};

} // namespace connections
} // namespace velmora
