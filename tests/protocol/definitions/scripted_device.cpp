#include "scripted_device.h"

#include <cctype>
#include <cstring>

#include "protocol/norv_packet.h"

namespace tltest {

std::vector<uint8_t> fromHex(const std::string& hex)
{
    std::vector<uint8_t> out;
    std::string          digits;
    for(char c : hex)
        if(std::isxdigit(static_cast<unsigned char>(c)))
            digits += c;
    for(size_t i = 0; i + 1 < digits.size(); i += 2)
        out.push_back(uint8_t(std::stoul(digits.substr(i, 2), nullptr, 16)));
    return out;
}

std::string toHex(const uint8_t* data, size_t length)
{
    static const char* DIGITS = "0123456789abcdef";
    std::string        out;
    for(size_t i = 0; i < length; ++i)
    {
        out += DIGITS[data[i] >> 4];
        out += DIGITS[data[i] & 15];
    }
    return out;
}

ScriptedDevice::ScriptedDevice() : norv::Interface(100, 1000)
{
    setSendFunction(&ScriptedDevice::send);
    setRecvFunction(&ScriptedDevice::recv);
}

void ScriptedDevice::answer(uint8_t replyDescriptor, const std::string& replyHex)
{
    m_code            = 0;
    m_hasReply        = true;
    m_replyDescriptor = replyDescriptor;
    m_reply           = fromHex(replyHex);
}

bool ScriptedDevice::send(norv_interface* device, const uint8_t* data, size_t length)
{
    auto* self = static_cast<ScriptedDevice*>(device);
    norv::PacketView packet(data, length);
    norv::FieldView  field = packet.firstField();
    self->m_sent++;
    self->m_set      = packet.descriptorSet();
    self->m_field    = field.fieldDescriptor();
    self->m_payload  = toHex(field.payload(), field.payloadLength());
    self->m_sendTime = self->m_now;
    if(self->m_quiet)
        return true;

    norv::SizedPacketBuf<NORV_PACKET_LENGTH_MAX> answer(self->m_set);
    const uint8_t ack[2] = {self->m_field, self->m_code};
    answer.addField(NORV_REPLY_FIELD_DESCRIPTOR, ack, 2);
    if(self->m_hasReply)
        answer.addField(self->m_replyDescriptor, self->m_reply.data(), uint8_t(self->m_reply.size()));
    answer.finalize();
    self->m_pending.assign(answer.data(), answer.data() + answer.totalLength());
    return true;
}

// Each receive advances the clock by the wait asked (at least 10 ms), so a
// command without answer times out after its deadline in simulated time.
bool ScriptedDevice::recv(norv_interface* device, uint8_t* buffer, size_t maxLength, uint32_t wait, bool, size_t* lengthOut,
                          uint64_t* timestampOut)
{
    auto* self    = static_cast<ScriptedDevice*>(device);
    *timestampOut = self->m_now;
    const size_t n = std::min(maxLength, self->m_pending.size());
    if (n > 0) // an empty vector's data() may be null
        std::memcpy(buffer, self->m_pending.data(), n);
    self->m_pending.erase(self->m_pending.begin(), self->m_pending.begin() + long(n));
    *lengthOut = n;
    self->m_now += wait < 10 ? 10 : wait;
    return true;
}

} // namespace tltest
