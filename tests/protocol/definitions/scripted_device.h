// A scripted peer on the interface hooks: it records the command packet and
// answers with exactly the reply bytes a test gives, including wrong lengths
// that the test emulator would never produce.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "protocol/norv_interface.h"

namespace tltest {

std::vector<uint8_t> fromHex(const std::string& hex); // spaces ignored
std::string          toHex(const uint8_t* data, size_t length); // lower case, no spaces

class ScriptedDevice : public norv::Interface
{
public:
    ScriptedDevice();

    // Answer the next command with ACK (or NACK code) and, when reply is set,
    // a reply field of that descriptor carrying these bytes.
    void answer(uint8_t code = 0) { m_code = code, m_hasReply = false; }
    void answer(uint8_t replyDescriptor, const std::string& replyHex);
    void stayQuiet() { m_quiet = true; }

    int      commandsSent() const { return m_sent; }
    uint8_t  sentSet() const { return m_set; }
    uint8_t  sentField() const { return m_field; }
    std::string sentPayload() const { return m_payload; } // hex
    uint64_t waitedMs() const { return m_now - m_sendTime; } // clock time from send to result

private:
    static bool send(norv_interface* device, const uint8_t* data, size_t length);
    static bool recv(norv_interface* device, uint8_t* buffer, size_t maxLength, uint32_t wait, bool fromCmd,
                     size_t* lengthOut, uint64_t* timestampOut);

    std::vector<uint8_t> m_pending;
    std::vector<uint8_t> m_reply;
    uint8_t              m_replyDescriptor = 0;
    bool                 m_hasReply        = false;
    bool                 m_quiet           = false;
    uint8_t              m_code            = 0;
    int                  m_sent            = 0;
    uint8_t              m_set = 0, m_field = 0;
    std::string          m_payload;
    uint64_t             m_now = 10000, m_sendTime = 10000;
};

} // namespace tltest
