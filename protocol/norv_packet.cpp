// Packet writer and reader over caller-owned buffers.
#include "protocol/norv_packet.h"

#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace norv {
namespace C {

uint16_t norv_checksum(const uint8_t* data, size_t length)
{
    // Both sums are taken modulo 256; B accumulates A after each byte. Over a
    // block of n bytes x0..x(n-1): A' = A + sum(x), B' = B + n*A + sum((n-i)*x_i),
    // so blocks can be summed independently; 32-bit sums only wrap far beyond
    // the longest packet, and only their low bytes matter.
    uint32_t a = 0, b = 0;
    size_t   i = 0;
#if defined(__SSE2__)
    {
        const __m128i zero    = _mm_setzero_si128();
        const __m128i weightL = _mm_setr_epi16(16, 15, 14, 13, 12, 11, 10, 9);
        const __m128i weightH = _mm_setr_epi16(8, 7, 6, 5, 4, 3, 2, 1);
        __m128i       prefix  = zero; // sum of all earlier blocks (64-bit lanes)
        __m128i       carried = zero; // sum over blocks of the prefix before each
        __m128i       weighed = zero; // in-block weighted sums (32-bit lanes)
        size_t        blocks  = 0;
        for(; i + 16 <= length; i += 16, ++blocks)
        {
            const __m128i v = _mm_loadu_si128(reinterpret_cast<const __m128i*>(data + i));
            carried         = _mm_add_epi64(carried, prefix);
            prefix          = _mm_add_epi64(prefix, _mm_sad_epu8(v, zero));
            weighed         = _mm_add_epi32(weighed, _mm_madd_epi16(_mm_unpacklo_epi8(v, zero), weightL));
            weighed         = _mm_add_epi32(weighed, _mm_madd_epi16(_mm_unpackhi_epi8(v, zero), weightH));
        }
        if(blocks)
        {
            alignas(16) uint64_t p[2], c[2];
            alignas(16) uint32_t w[4];
            _mm_store_si128(reinterpret_cast<__m128i*>(p), prefix);
            _mm_store_si128(reinterpret_cast<__m128i*>(c), carried);
            _mm_store_si128(reinterpret_cast<__m128i*>(w), weighed);
            a = uint32_t(p[0] + p[1]);
            b = uint32_t(16 * (c[0] + c[1])) + w[0] + w[1] + w[2] + w[3];
        }
    }
#endif
    for(; i < length; ++i)
    {
        a += data[i];
        b += a;
    }
    return uint16_t((a & 0xFF) << 8 | (b & 0xFF));
}

void norv_packet_from_buffer(norv_packet_view* packet, uint8_t* buffer, size_t buffer_length)
{
    packet->_buffer        = buffer;
    packet->_buffer_length = uint16_t(buffer_length > NORV_PACKET_LENGTH_MAX ? NORV_PACKET_LENGTH_MAX : buffer_length);
}

void norv_packet_create(norv_packet_view* packet, uint8_t* buffer, size_t buffer_length, uint8_t descriptor_set)
{
    norv_packet_from_buffer(packet, buffer, buffer_length);
    if(buffer && buffer_length >= NORV_HEADER_LENGTH + NORV_CHECKSUM_LENGTH)
    {
        buffer[0]                         = NORV_SYNC1;
        buffer[1]                         = NORV_SYNC2;
        buffer[NORV_INDEX_DESCRIPTOR_SET] = descriptor_set;
        buffer[NORV_INDEX_PAYLOAD_LENGTH] = 0;
    }
}

void norv_packet_reset(norv_packet_view* packet, uint8_t descriptor_set)
{
    norv_packet_create(packet, packet->_buffer, packet->_buffer_length, descriptor_set);
}

uint16_t norv_packet_checksum_value(const norv_packet_view* packet)
{
    const uint8_t* p = packet->_buffer + norv_packet_total_length(packet) - NORV_CHECKSUM_LENGTH;
    return uint16_t(p[0] << 8 | p[1]);
}

uint16_t norv_packet_compute_checksum(const norv_packet_view* packet)
{
    return norv_checksum(packet->_buffer, norv_packet_total_length(packet) - NORV_CHECKSUM_LENGTH);
}

bool norv_packet_is_sane(const norv_packet_view* packet)
{
    return packet->_buffer && packet->_buffer_length > 5 && norv_packet_total_length(packet) <= packet->_buffer_length;
}

bool norv_packet_is_valid(const norv_packet_view* packet)
{
    return norv_packet_is_sane(packet) && norv_is_valid_descriptor_set(norv_packet_descriptor_set(packet)) &&
           norv_packet_checksum_value(packet) == norv_packet_compute_checksum(packet);
}

bool norv_packet_is_empty(const norv_packet_view* packet)
{
    return !norv_packet_is_sane(packet) || norv_packet_payload_length(packet) == 0;
}

bool norv_packet_is_data(const norv_packet_view* packet)
{
    return norv_is_data_descriptor_set(norv_packet_descriptor_set(packet));
}

int norv_packet_create_field(norv_packet_view* packet, uint8_t field_descriptor, uint8_t payload_length,
                             uint8_t** payload_out)
{
    *payload_out           = nullptr;
    const int field_length = payload_length + NORV_FIELD_HEADER_LENGTH;
    const int remaining    = norv_packet_remaining_space(packet);
    // Larger payloads fail like a lack of space: the length byte cannot hold them.
    if(payload_length > NORV_FIELD_PAYLOAD_LENGTH_MAX || remaining < field_length)
        return remaining - field_length;

    uint8_t* header = packet->_buffer + NORV_INDEX_PAYLOAD + norv_packet_payload_length(packet);
    header[0]       = uint8_t(field_length);
    header[1]       = field_descriptor;
    packet->_buffer[NORV_INDEX_PAYLOAD_LENGTH] += uint8_t(field_length);
    *payload_out = header + NORV_FIELD_HEADER_LENGTH;
    return remaining - field_length;
}

bool norv_packet_add_field(norv_packet_view* packet, uint8_t field_descriptor, const uint8_t* payload,
                           uint8_t payload_length)
{
    uint8_t* out = nullptr;
    if(norv_packet_create_field(packet, field_descriptor, payload_length, &out) < 0)
        return false;
    if(payload_length)
        std::memcpy(out, payload, payload_length);
    return true;
}

int norv_packet_update_last_field_length(norv_packet_view* packet, uint8_t* payload, uint8_t new_payload_length)
{
    const int old_length = payload[-2];
    const int new_length = new_payload_length + NORV_FIELD_HEADER_LENGTH;
    const int result     = norv_packet_remaining_space(packet) - (new_length - old_length);
    if(result < 0 || new_payload_length > NORV_FIELD_PAYLOAD_LENGTH_MAX)
        return result < 0 ? result : -1;
    payload[-2] = uint8_t(new_length);
    packet->_buffer[NORV_INDEX_PAYLOAD_LENGTH] += uint8_t(new_length - old_length);
    return result;
}

int norv_packet_cancel_last_field(norv_packet_view* packet, uint8_t* payload)
{
    const uint8_t field_length = payload[-2];
    packet->_buffer[NORV_INDEX_PAYLOAD_LENGTH] -= field_length;
    return norv_packet_remaining_space(packet);
}

void norv_packet_finalize(norv_packet_view* packet)
{
    const uint16_t checksum = norv_packet_compute_checksum(packet);
    uint8_t*       p        = packet->_buffer + norv_packet_total_length(packet) - NORV_CHECKSUM_LENGTH;
    p[0]                    = uint8_t(checksum >> 8);
    p[1]                    = uint8_t(checksum);
}

} // namespace C
} // namespace norv
