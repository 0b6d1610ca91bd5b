// Field cursor over a packet payload.
#include "protocol/norv_field.h"

#include "protocol/norv_packet.h"

namespace norv {
namespace C {

void norv_field_init(norv_field_view* field, uint8_t descriptor_set, uint8_t field_descriptor, const uint8_t* payload,
                     size_t payload_length)
{
    field->_payload          = payload;
    field->_payload_length   = uint8_t(payload_length > NORV_FIELD_PAYLOAD_LENGTH_MAX ? NORV_FIELD_PAYLOAD_LENGTH_MAX
                                                                                      : payload_length);
    field->_field_descriptor = field_descriptor;
    field->_descriptor_set   = descriptor_set;
    field->_remaining_length = 0;
}

void norv_field_init_empty(norv_field_view* field) { norv_field_init(field, 0, 0, nullptr, 0); }

norv_field_view norv_field_from_header_ptr(const uint8_t* header, size_t remaining, uint8_t descriptor_set)
{
    norv_field_view field;
    norv_field_init_empty(&field);
    field._descriptor_set = descriptor_set;
    if(remaining < NORV_FIELD_HEADER_LENGTH)
        return field;
    size_t length = header[0];
    // A field claiming more than the payload holds is shortened to its end.
    if(length > remaining)
        length = remaining;
    if(length < NORV_FIELD_HEADER_LENGTH)
        return field; // a length byte of 0 or 1 ends the walk
    field._payload          = header + NORV_FIELD_HEADER_LENGTH;
    field._field_descriptor = header[1];
    field._payload_length   = uint8_t(length - NORV_FIELD_HEADER_LENGTH);
    field._remaining_length = uint8_t(remaining - length);
    return field;
}

norv_field_view norv_field_first_from_packet(const norv_packet_view* packet)
{
    return norv_field_from_header_ptr(norv_packet_payload(packet), norv_packet_payload_length(packet),
                                      norv_packet_descriptor_set(packet));
}

norv_field_view norv_field_next_after(const norv_field_view* field)
{
    if(!norv_field_is_valid(field))
    {
        norv_field_view end;
        norv_field_init_empty(&end);
        end._descriptor_set = field->_descriptor_set;
        return end;
    }
    return norv_field_from_header_ptr(field->_payload + field->_payload_length, field->_remaining_length,
                                      field->_descriptor_set);
}

bool norv_field_next(norv_field_view* field)
{
    *field = norv_field_next_after(field);
    return norv_field_is_valid(field);
}

bool norv_field_next_in_packet(norv_field_view* field, const norv_packet_view* packet)
{
    // A fresh cursor also has no payload: testing the set alone would restart
    // the walk forever on a packet of set 0 (which the parser does deliver).
    if(field->_descriptor_set == 0 && field->_payload == nullptr)
        *field = norv_field_first_from_packet(packet);
    else
        *field = norv_field_next_after(field);
    return norv_field_is_valid(field);
}

} // namespace C
} // namespace norv
