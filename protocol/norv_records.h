// What every message record builds on: the fixed-size vectors, the generic
// runCommand / startCommand templates and the send helpers the generated free
// command functions call. The records themselves are generated from the
// definition table (protocol/definitions) into protocol/generated/.
#pragma once

#include <cstddef>
#include <cstdint>

#include "protocol/norv_descriptors.h"
#include "protocol/norv_interface.h"
#include "protocol/norv_packet.h"
#include "protocol/norv_result.h"
#include "protocol/serialization.h"

namespace norv {

// N elements of T on the wire one after another. No member initialiser, so a
// vector can be a union alternative; records zero it with "= {}".
template<class T, size_t N>
struct Vector
{
    T m_data[N];

    static constexpr size_t size() { return N; }
    T*                      data() { return m_data; }
    const T*                data() const { return m_data; }
    T&                      operator[](size_t i) { return m_data[i]; }
    const T&                operator[](size_t i) const { return m_data[i]; }

    void insert(velmora::Serializer& serializer) const { serializer.insert(m_data, N); }
    void extract(velmora::Serializer& serializer) { serializer.extract(m_data, N); }
};

using Vector3f = Vector<float, 3>;
using Vector4f = Vector<float, 4>;
using Quatf    = Vector<float, 4>;  // w, i, j, k
using Matrix3f = Vector<float, 9>;  // row-major
using Vector3d = Vector<double, 3>;

namespace detail {

constexpr size_t FIELD_PAYLOAD_MAX = 253;

// Whether a parameter with this selector mask travels with the selector.
constexpr bool selectorIn(FunctionSelector function, uint8_t mask)
{
    const uint8_t f = static_cast<uint8_t>(function);
    return f >= 1 && f <= 5 && (mask >> (f - 1)) & 1;
}

// One command field with the given payload; responseDescriptor 0 expects no
// reply field. A non-zero additionalTime lengthens the wait for this command.
CmdResult runPayload(C::norv_interface& device, uint8_t descriptorSet, uint8_t fieldDescriptor, const uint8_t* payload,
                     size_t payloadLength, uint8_t responseDescriptor, uint8_t* responseBuffer, uint8_t* responseLength,
                     uint64_t additionalTime);

// Logs and returns -6 for a record that cannot be sent (too long for one field,
// or a list count above its capacity). Nothing is sent in that case.
CmdResult refuseRecord(const char* function, uint8_t descriptorSet, uint8_t fieldDescriptor);

template<class T>
CmdResult sendRecord(C::norv_interface& device, const T& command, uint64_t additionalTime = 0)
{
    uint8_t             payload[FIELD_PAYLOAD_MAX] = {}; // a record without parameters writes none of it
    velmora::Serializer serializer(payload, sizeof(payload));
    command.insert(serializer);
    if(!serializer.isOk())
        return refuseRecord(__func__, T::DESCRIPTOR_SET, T::FIELD_DESCRIPTOR);
    return runPayload(device, T::DESCRIPTOR_SET, T::FIELD_DESCRIPTOR, payload, serializer.usedLength(), 0, nullptr,
                      nullptr, additionalTime);
}

// As sendRecord, expecting the reply field; responseLength: in, the room in
// responseBuffer; out, the bytes received.
template<class T>
CmdResult queryRecord(C::norv_interface& device, const T& command, uint8_t responseDescriptor, uint8_t* responseBuffer,
                      uint8_t* responseLength, uint64_t additionalTime = 0)
{
    uint8_t             payload[FIELD_PAYLOAD_MAX] = {}; // a record without parameters writes none of it
    velmora::Serializer serializer(payload, sizeof(payload));
    command.insert(serializer);
    if(!serializer.isOk())
        return refuseRecord(__func__, T::DESCRIPTOR_SET, T::FIELD_DESCRIPTOR);
    return runPayload(device, T::DESCRIPTOR_SET, T::FIELD_DESCRIPTOR, payload, serializer.usedLength(),
                      responseDescriptor, responseBuffer, responseLength, additionalTime);
}

// Builds the one-field command packet; false when the record does not fit.
template<class T>
bool buildCommandPacket(SizedPacketBuf<NORV_PACKET_LENGTH_MAX>& packet, const T& command)
{
    packet.reset(T::DESCRIPTOR_SET);
    if(!packet.addField(command))
        return false;
    packet.finalize();
    return true;
}

} // namespace detail

// Runs any command record and waits for its acknowledgement. A record that
// does not fit one field is not sent: -6 at once.
template<class T>
CmdResult runCommand(C::norv_interface& device, const T& command, uint64_t additionalTime = 0)
{
    SizedPacketBuf<NORV_PACKET_LENGTH_MAX> packet(T::DESCRIPTOR_SET);
    if(!detail::buildCommandPacket(packet, command))
        return detail::refuseRecord(__func__, T::DESCRIPTOR_SET, T::FIELD_DESCRIPTOR);
    norv_pending_cmd pending;
    norv_pending_cmd_init_with_timeout(&pending, T::DESCRIPTOR_SET, T::FIELD_DESCRIPTOR, additionalTime);
    return norv_interface_run_command_packet(&device, &packet, &pending);
}

// Runs a command record and decodes its reply into response on ACK. A reply
// longer than the Response needs is accepted; a shorter one gives -6.
template<class T>
CmdResult runCommand(C::norv_interface& device, const T& command, typename T::Response& response,
                     uint64_t additionalTime = 0)
{
    SizedPacketBuf<NORV_PACKET_LENGTH_MAX> packet(T::DESCRIPTOR_SET);
    if(!detail::buildCommandPacket(packet, command))
        return detail::refuseRecord(__func__, T::DESCRIPTOR_SET, T::FIELD_DESCRIPTOR);
    uint8_t          responseBuffer[NORV_PAYLOAD_LENGTH_MAX];
    norv_pending_cmd pending;
    norv_pending_cmd_init_full(&pending, T::DESCRIPTOR_SET, T::FIELD_DESCRIPTOR, T::Response::FIELD_DESCRIPTOR,
                               responseBuffer, sizeof(responseBuffer), additionalTime);
    CmdResult result = norv_interface_run_command_packet(&device, &packet, &pending);
    if(result != CmdResult::ACK_OK)
        return result;
    velmora::Serializer deserializer(responseBuffer, norv_pending_cmd_response_length(&pending));
    response.extract(deserializer);
    return deserializer.isOk() ? result : CmdResult(CmdResult::STATUS_ERROR);
}

// Queues and sends a command record without waiting; the result arrives in
// pending while the interface is pumped. False when nothing was sent (then
// pending's status says why: -6 record too long, -5 slot busy).
template<class T>
bool startCommand(C::norv_interface& device, norv_pending_cmd& pending, const T& command, uint64_t additionalTime = 0)
{
    SizedPacketBuf<NORV_PACKET_LENGTH_MAX> packet(T::DESCRIPTOR_SET);
    norv_pending_cmd_init_with_timeout(&pending, T::DESCRIPTOR_SET, T::FIELD_DESCRIPTOR, additionalTime);
    if(!detail::buildCommandPacket(packet, command))
    {
        pending._status = detail::refuseRecord(__func__, T::DESCRIPTOR_SET, T::FIELD_DESCRIPTOR);
        return false;
    }
    return norv_interface_start_command_packet(&device, &packet, &pending);
}

} // namespace norv
