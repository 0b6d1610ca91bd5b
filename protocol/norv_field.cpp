// Field cursor over a packet payload.
#include "protocol/norv_field.h"

#include "protocol/norv_packet.h"

namespace norv {
namespace C {

norv_field_view norv_field_first_from_packet(const norv_packet_view* packet)
{
    return norv_field_from_header_ptr(norv_packet_payload(packet), norv_packet_payload_length(packet),
                                      norv_packet_descriptor_set(packet));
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
