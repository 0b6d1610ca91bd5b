// Cursor over the fields of a packet: length byte (whole field), field
// descriptor, then length - 2 payload bytes. Every cursor stays inside the
// payload it was built from; a length byte that claims more is shortened.
#pragma once

#include <cstddef>
#include <cstdint>

#include "protocol/norv_descriptors.h"
#include "protocol/serialization.h"

namespace norv {
namespace C {

struct norv_packet_view;

constexpr uint8_t NORV_FIELD_HEADER_LENGTH      = 2;
constexpr uint8_t NORV_FIELD_PAYLOAD_LENGTH_MAX = 253;

struct norv_field_view
{
    const uint8_t* _payload;           // null when invalid
    uint8_t        _payload_length;    // field length - 2
    uint8_t        _field_descriptor;  // 0: no field (invalid cursor)
    uint8_t        _descriptor_set;    // set of the packet holding the field
    uint8_t        _remaining_length;  // packet payload bytes after this field
};

inline bool           norv_field_is_valid(const norv_field_view* f) { return f->_field_descriptor != 0; }
inline uint8_t        norv_field_descriptor_set(const norv_field_view* f) { return f->_descriptor_set; }
inline uint8_t        norv_field_field_descriptor(const norv_field_view* f) { return f->_field_descriptor; }
inline const uint8_t* norv_field_payload(const norv_field_view* f) { return f->_payload; }
inline uint8_t        norv_field_payload_length(const norv_field_view* f) { return f->_payload_length; }
inline uint8_t        norv_field_remaining_length(const norv_field_view* f) { return f->_remaining_length; }

// The walk is inline: out of line, every step of a packet's field loop took
// several calls, a large share of reading a recording.

// A payload length above 253 is stored as 253; remaining length 0.
inline void norv_field_init(norv_field_view* field, uint8_t descriptor_set, uint8_t field_descriptor,
                            const uint8_t* payload, size_t payload_length)
{
    field->_payload          = payload;
    field->_payload_length   = uint8_t(payload_length > NORV_FIELD_PAYLOAD_LENGTH_MAX ? NORV_FIELD_PAYLOAD_LENGTH_MAX
                                                                                      : payload_length);
    field->_field_descriptor = field_descriptor;
    field->_descriptor_set   = descriptor_set;
    field->_remaining_length = 0;
}

inline void norv_field_init_empty(norv_field_view* field) { norv_field_init(field, 0, 0, nullptr, 0); }

// remaining: packet payload bytes from the header on.
inline norv_field_view norv_field_from_header_ptr(const uint8_t* header, size_t remaining, uint8_t descriptor_set)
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

norv_field_view norv_field_first_from_packet(const norv_packet_view* packet);

inline norv_field_view norv_field_next_after(const norv_field_view* field)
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

inline bool norv_field_next(norv_field_view* field)
{
    *field = norv_field_next_after(field);
    return norv_field_is_valid(field);
}

// From init_empty (set 0) moves to the first field of the packet, else to the next.
bool norv_field_next_in_packet(norv_field_view* field, const norv_packet_view* packet);

} // namespace C
} // namespace norv

using namespace norv::C;

namespace norv {

// Typed view with exactly the layout of norv_field_view.
class FieldView : public norv_field_view
{
public:
    FieldView() { norv_field_init_empty(this); }
    FieldView(const norv_field_view& other) : norv_field_view(other) {}
    FieldView(uint8_t descriptorSet, uint8_t fieldDescriptor, const uint8_t* payload, size_t payloadLength)
    {
        norv_field_init(this, descriptorSet, fieldDescriptor, payload, payloadLength);
    }

    uint8_t             descriptorSet() const { return _descriptor_set; }
    uint8_t             fieldDescriptor() const { return _field_descriptor; }
    CompositeDescriptor descriptor() const { return {_descriptor_set, _field_descriptor}; }
    const uint8_t*      payload() const { return _payload; }
    uint8_t             payloadLength() const { return _payload_length; }
    uint8_t             remainingLength() const { return _remaining_length; }
    bool                isValid() const { return norv_field_is_valid(this); }
    bool                isData() const { return norv_is_data_descriptor_set(_descriptor_set); }
    bool                isCommand() const { return norv_is_cmd_descriptor_set(_descriptor_set); }
    bool                isReply() const { return norv_is_reply_field_descriptor(_field_descriptor); }
    bool                isResponse() const { return norv_is_response_field_descriptor(_field_descriptor); }

    FieldView nextAfter() const { return norv_field_next_after(this); }
    bool      next() { return norv_field_next(this); }

    // A serializer over the payload, for decoding by hand.
    velmora::Serializer serializer() const { return velmora::Serializer(_payload, _payload_length); }

    // Decodes a record; succeeds only when it used exactly the whole payload.
    template<class R>
    bool extract(R& record) const
    {
        velmora::Serializer serializer(_payload, _payload_length);
        serializer.extract(record);
        return serializer.isComplete();
    }
};

} // namespace norv
