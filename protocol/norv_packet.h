// Packet wire format: 75 65, descriptor set, payload length, payload (fields
// back to back), checksum A B. The writer builds a packet field by field in a
// caller's buffer; the reader checks and walks one. Nothing here allocates.
//
// Sections:
//   [procedural]  norv_packet_view and the norv_packet_* functions
//   [typed]       norv::PacketView, AllocatedField, SizedPacketBuf
#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <type_traits>

#include "protocol/norv_descriptors.h"
#include "protocol/norv_field.h"
#include "protocol/serialization.h"

//============================================================================
// [procedural]
//============================================================================

namespace norv {
namespace C {

constexpr uint8_t  NORV_SYNC1                  = 0x75;
constexpr uint8_t  NORV_SYNC2                  = 0x65;
constexpr uint8_t  NORV_HEADER_LENGTH          = 4;
constexpr uint8_t  NORV_CHECKSUM_LENGTH        = 2;
constexpr uint8_t  NORV_PAYLOAD_LENGTH_MAX     = 255;
constexpr uint16_t NORV_PACKET_LENGTH_MAX      = NORV_HEADER_LENGTH + NORV_PAYLOAD_LENGTH_MAX + NORV_CHECKSUM_LENGTH; // 261
constexpr uint8_t  NORV_INDEX_DESCRIPTOR_SET   = 2;
constexpr uint8_t  NORV_INDEX_PAYLOAD_LENGTH   = 3;
constexpr uint8_t  NORV_INDEX_PAYLOAD          = 4;

struct norv_packet_view
{
    uint8_t* _buffer;        // first sync byte
    uint16_t _buffer_length; // usable bytes, at most 261
};

// Fletcher-style sums A += byte, B += A, both modulo 256; A is the high byte.
uint16_t norv_checksum(const uint8_t* data, size_t length);

void norv_packet_from_buffer(norv_packet_view* packet, uint8_t* buffer, size_t buffer_length);
// Writes the header only when the buffer holds at least 6 bytes.
void norv_packet_create(norv_packet_view* packet, uint8_t* buffer, size_t buffer_length, uint8_t descriptor_set);
void norv_packet_reset(norv_packet_view* packet, uint8_t descriptor_set);

inline uint8_t norv_packet_descriptor_set(const norv_packet_view* p) { return p->_buffer[NORV_INDEX_DESCRIPTOR_SET]; }
inline uint8_t norv_packet_payload_length(const norv_packet_view* p) { return p->_buffer[NORV_INDEX_PAYLOAD_LENGTH]; }
inline uint16_t norv_packet_total_length(const norv_packet_view* p) { return uint16_t(norv_packet_payload_length(p) + 6); }
inline uint8_t* norv_packet_buffer(norv_packet_view* p) { return p->_buffer; }
inline const uint8_t* norv_packet_pointer(const norv_packet_view* p) { return p->_buffer; }
inline uint8_t* norv_packet_payload(const norv_packet_view* p) { return p->_buffer + NORV_INDEX_PAYLOAD; }
inline uint16_t norv_packet_buffer_size(const norv_packet_view* p) { return p->_buffer_length; }
inline int norv_packet_remaining_space(const norv_packet_view* p)
{
    return int(p->_buffer_length) - int(norv_packet_total_length(p));
}

uint16_t norv_packet_checksum_value(const norv_packet_view* packet);
uint16_t norv_packet_compute_checksum(const norv_packet_view* packet);

bool norv_packet_is_sane(const norv_packet_view* packet);
bool norv_packet_is_valid(const norv_packet_view* packet);
bool norv_packet_is_empty(const norv_packet_view* packet);
bool norv_packet_is_data(const norv_packet_view* packet);

// Reserves a field at the end of the payload. Returns the space left after it
// (0 or more) with *payload_out at the field's payload, or the negative
// shortfall with *payload_out null and nothing changed.
int  norv_packet_create_field(norv_packet_view* packet, uint8_t field_descriptor, uint8_t payload_length,
                              uint8_t** payload_out);
bool norv_packet_add_field(norv_packet_view* packet, uint8_t field_descriptor, const uint8_t* payload,
                           uint8_t payload_length);
// Resizes the last field (the one whose payload starts at payload); negative
// result: it does not fit and nothing changed.
int  norv_packet_update_last_field_length(norv_packet_view* packet, uint8_t* payload, uint8_t new_payload_length);
// Removes the last field; returns the remaining space after removal.
int  norv_packet_cancel_last_field(norv_packet_view* packet, uint8_t* payload);
void norv_packet_finalize(norv_packet_view* packet);

} // namespace C
} // namespace norv

using namespace norv::C;

//============================================================================
// [typed]
//============================================================================

namespace norv {

// Exactly the layout of norv_packet_view; never owns the buffer.
class PacketView : public norv_packet_view
{
public:
    class AllocatedField;
    class FieldIterator;

    PacketView() : norv_packet_view{nullptr, 0} {}
    PacketView(const norv_packet_view& other) : norv_packet_view(other) {}
    // Views an existing packet.
    PacketView(uint8_t* buffer, size_t bufferLength) : norv_packet_view{} { norv_packet_from_buffer(this, buffer, bufferLength); }
    PacketView(const uint8_t* buffer, size_t bufferLength) : PacketView(const_cast<uint8_t*>(buffer), bufferLength) {}
    // Starts an empty packet of the given set.
    PacketView(uint8_t* buffer, size_t bufferLength, uint8_t descriptorSet) : norv_packet_view{}
    {
        norv_packet_create(this, buffer, bufferLength, descriptorSet);
    }

    void reset(uint8_t descriptorSet) { norv_packet_reset(this, descriptorSet); }
    void reset() { reset(descriptorSet()); }

    uint8_t        descriptorSet() const { return norv_packet_descriptor_set(this); }
    uint8_t        payloadLength() const { return norv_packet_payload_length(this); }
    uint16_t       totalLength() const { return norv_packet_total_length(this); }
    uint8_t*       buffer() { return _buffer; }
    const uint8_t* pointer() const { return _buffer; }
    const uint8_t* data() const { return _buffer; }
    uint8_t*       payload() const { return norv_packet_payload(this); }
    uint16_t       bufferSize() const { return _buffer_length; }
    int            remainingSpace() const { return norv_packet_remaining_space(this); }
    uint16_t       checksumValue() const { return norv_packet_checksum_value(this); }
    uint16_t       computeChecksum() const { return norv_packet_compute_checksum(this); }
    bool           isSane() const { return norv_packet_is_sane(this); }
    bool           isValid() const { return norv_packet_is_valid(this); }
    bool           isEmpty() const { return norv_packet_is_empty(this); }
    bool           isData() const { return norv_packet_is_data(this); }

    int createField(uint8_t fieldDescriptor, uint8_t payloadLength, uint8_t** payloadOut)
    {
        return norv_packet_create_field(this, fieldDescriptor, payloadLength, payloadOut);
    }
    // Reserves an empty field and returns a serializer over all the room after it.
    AllocatedField createField(uint8_t fieldDescriptor);

    bool addField(uint8_t fieldDescriptor, const uint8_t* payload, uint8_t payloadLength)
    {
        return norv_packet_add_field(this, fieldDescriptor, payload, payloadLength);
    }
    // Serialises a record as one field; fieldDescriptor 0 takes the record's own.
    template<class Record, class = std::enable_if_t<!std::is_integral_v<Record>>>
    bool addField(const Record& record, uint8_t fieldDescriptor = 0);

    int updateLastFieldLength(uint8_t* payload, uint8_t newPayloadLength)
    {
        return norv_packet_update_last_field_length(this, payload, newPayloadLength);
    }
    int  cancelLastField(uint8_t* payload) { return norv_packet_cancel_last_field(this, payload); }
    void finalize() { norv_packet_finalize(this); }

    // Field walk (invalid when the packet is not sane).
    FieldView     firstField() const;
    FieldIterator begin() const;
    FieldIterator end() const;
};

class PacketView::FieldIterator
{
public:
    FieldIterator() = default;
    explicit FieldIterator(const FieldView& field) : m_field(field) {}
    const FieldView& operator*() const { return m_field; }
    const FieldView* operator->() const { return &m_field; }
    FieldIterator&   operator++()
    {
        m_field.next();
        return *this;
    }
    // Only "at end" is compared: iteration stops when the cursor turns invalid.
    bool operator==(const FieldIterator& other) const { return m_field.isValid() == other.m_field.isValid(); }
    bool operator!=(const FieldIterator& other) const { return !(*this == other); }

private:
    FieldView m_field;
};

// A reserved field being filled through a serializer; commit() sets its
// length or withdraws it.
class PacketView::AllocatedField : public velmora::Serializer
{
public:
    AllocatedField(PacketView& packet, uint8_t* payload, size_t capacity)
        : velmora::Serializer(payload, capacity), m_packet(packet), m_payload(payload)
    {}

    bool isReserved() const { return m_payload != nullptr; }

    // True when nothing overran and the written length fits; otherwise the
    // reserved field is cancelled.
    bool commit()
    {
        if(m_payload && isOk() && usedLength() <= NORV_FIELD_PAYLOAD_LENGTH_MAX &&
           m_packet.updateLastFieldLength(m_payload, uint8_t(usedLength())) >= 0)
            return true;
        if(m_payload)
            m_packet.cancelLastField(m_payload);
        m_payload = nullptr;
        return false;
    }

private:
    PacketView& m_packet;
    uint8_t*    m_payload;
};

inline PacketView::AllocatedField PacketView::createField(uint8_t fieldDescriptor)
{
    uint8_t* payload = nullptr;
    const int room   = norv_packet_create_field(this, fieldDescriptor, 0, &payload);
    return AllocatedField(*this, payload, payload ? size_t(std::min(room, int(NORV_FIELD_PAYLOAD_LENGTH_MAX))) : 0);
}

template<class Record, class>
bool PacketView::addField(const Record& record, uint8_t fieldDescriptor)
{
    AllocatedField field = createField(fieldDescriptor ? fieldDescriptor : uint8_t(Record::FIELD_DESCRIPTOR));
    field.insert(record);
    return field.commit();
}

inline FieldView PacketView::firstField() const
{
    if(!isSane())
        return FieldView();
    return norv_field_first_from_packet(this);
}
inline PacketView::FieldIterator PacketView::begin() const { return FieldIterator(firstField()); }
inline PacketView::FieldIterator PacketView::end() const { return FieldIterator(); }

// A packet view with its own N-byte buffer (261 for building commands, 262 to
// keep recorded packets).
template<size_t N>
class SizedPacketBuf : public PacketView
{
    static_assert(N >= 6, "a packet needs at least 6 bytes");

public:
    SizedPacketBuf() : PacketView() { norv_packet_create(this, m_buffer, N, 0); }
    explicit SizedPacketBuf(uint8_t descriptorSet) : PacketView() { norv_packet_create(this, m_buffer, N, descriptorSet); }
    // Copies a packet's bytes (its total length, clipped to the buffer).
    explicit SizedPacketBuf(const PacketView& packet) : SizedPacketBuf() { copyFrom(packet); }
    SizedPacketBuf(const SizedPacketBuf& other) : SizedPacketBuf() { copyFrom(other); }
    SizedPacketBuf& operator=(const SizedPacketBuf& other)
    {
        if(this != &other)
            copyFrom(other);
        return *this;
    }
    SizedPacketBuf& operator=(const PacketView& packet)
    {
        copyFrom(packet);
        return *this;
    }

    // Copies the bytes of another packet into the own buffer.
    void copyFrom(const PacketView& packet)
    {
        norv_packet_from_buffer(this, m_buffer, N);
        if(!packet.pointer() || packet.bufferSize() < NORV_HEADER_LENGTH)
        {
            norv_packet_create(this, m_buffer, N, 0);
            return;
        }
        size_t length = std::min<size_t>({packet.totalLength(), packet.bufferSize(), N});
        std::memmove(m_buffer, packet.pointer(), length);
    }

    uint8_t*       bufferData() { return m_buffer; }
    const uint8_t* bufferData() const { return m_buffer; }

private:
    uint8_t m_buffer[N] = {};
};

} // namespace norv
