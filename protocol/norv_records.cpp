/*
 * Sends one command as a single packet field and returns its result, taking a direct route or
 * building the packet itself when extra waiting time is asked for. Payloads that cannot be sent
 * end in one shared refusal, which logs and returns an error status.
 */
#include "protocol/norv_records.h"

#include "protocol/logging.h"

namespace norv {
namespace detail {

CmdResult runPayload(C::norv_interface& device, uint8_t descriptorSet, uint8_t fieldDescriptor, const uint8_t* payload,
                     size_t payloadLength, uint8_t responseDescriptor, uint8_t* responseBuffer, uint8_t* responseLength,
                     uint64_t additionalTime)
{
    // Must come before the casts to uint8_t below: a length of 256 would wrap to 0 and send an
    // empty field.
    if(payloadLength > FIELD_PAYLOAD_MAX)
        return refuseRecord(__func__, descriptorSet, fieldDescriptor);

    if(additionalTime == 0)
        return norv_interface_run_command_with_response(&device, descriptorSet, fieldDescriptor, payload,
                                                        uint8_t(payloadLength), responseDescriptor, responseBuffer,
                                                        responseLength);

    // Commands whose device work outlasts the base reply time (a gyro-bias
    // capture) wait that much longer.
    SizedPacketBuf<NORV_PACKET_LENGTH_MAX> packet(descriptorSet);
    if(!packet.addField(fieldDescriptor, payload, uint8_t(payloadLength)))
        return refuseRecord(__func__, descriptorSet, fieldDescriptor);
    packet.finalize();
    norv_pending_cmd pending;
    // responseLength is read here as the room in responseBuffer, before the received length
    // overwrites it below; a null pointer counts as no room.
    norv_pending_cmd_init_full(&pending, descriptorSet, fieldDescriptor, responseDescriptor, responseBuffer,
                               responseLength ? *responseLength : 0, additionalTime);
    const norv_cmd_result result = norv_interface_run_command_packet(&device, &packet, &pending);
    if(responseLength)
        *responseLength = norv_pending_cmd_response_length(&pending);
    return result;
}

// Callers pass their own __func__, so the log names the function that refused.
CmdResult refuseRecord(const char* function, uint8_t descriptorSet, uint8_t fieldDescriptor)
{
    VELMORA_LOG_ERROR("%s: command 0x%02X/0x%02X not sent: its parameters do not fit one field or a list count "
                      "exceeds its capacity\n",
                      function, descriptorSet, fieldDescriptor);
    return CmdResult::STATUS_ERROR;
}

} // namespace detail
} // namespace norv
