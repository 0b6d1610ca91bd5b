// Cuts a received byte stream into checksum-verified packets. Fed chunks of
// any size with the time they arrived; holds at most one partial packet
// between calls and re-synchronises on 75 65 after garbage or a bad packet.
// A partial packet is never dropped for waiting alone: once it is older than
// its time-out it is given up only for a whole valid packet that starts
// inside it, so a packet whose rest arrives intact, however late and in
// however many pieces, is kept, and a false header cannot hold back the
// packets behind it. No clock of its own: time stamps are caller-supplied
// monotonic milliseconds.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>

#include "protocol/norv_packet.h"

namespace norv {
namespace C {

using norv_packet_callback = void (*)(void* callback_object, const norv_packet_view* packet, uint64_t timestamp);

struct norv_parser
{
    uint64_t             _start_time;
    uint64_t             _timeout;
    norv_packet_callback _callback;
    void*                _callback_object;
    uint32_t             _bytes_read;
    uint32_t             _bytes_skipped;
    uint32_t             _packet_bytes;
    uint32_t             _valid_packets;
    uint32_t             _invalid_packets;
    uint32_t             _timeouts;
    uint16_t             _buffered_count;
    uint8_t              _buffer[NORV_PACKET_LENGTH_MAX];
};

void norv_parser_init(norv_parser* parser, norv_packet_callback callback, void* callback_object, uint64_t timeout);
// Empties the buffer and clears the counters; callback and time-out are kept.
void norv_parser_reset(norv_parser* parser);
// input may be null: then length bytes were written through get_write_ptr.
void norv_parser_parse(norv_parser* parser, const uint8_t* input, size_t length, uint64_t timestamp);
// Delivers every complete packet still in the buffer and drops the rest.
void norv_parser_flush(norv_parser* parser);
// Free bytes at the end of the buffer, for writing received bytes in place.
size_t norv_parser_get_write_ptr(norv_parser* parser, uint8_t** write_ptr_out);

uint64_t             norv_parser_timeout(const norv_parser* parser);
void                 norv_parser_set_timeout(norv_parser* parser, uint64_t timeout);
norv_packet_callback norv_parser_callback(const norv_parser* parser);
void*                norv_parser_callback_object(const norv_parser* parser);
void                 norv_parser_set_callback(norv_parser* parser, norv_packet_callback callback, void* callback_object);
uint64_t             norv_parser_current_timestamp(const norv_parser* parser);

uint32_t norv_parser_diagnostic_bytes_read(const norv_parser* parser);
uint32_t norv_parser_diagnostic_packet_bytes(const norv_parser* parser);
uint32_t norv_parser_diagnostic_bytes_skipped(const norv_parser* parser);
uint32_t norv_parser_diagnostic_valid_packets(const norv_parser* parser);
uint32_t norv_parser_diagnostic_invalid_packets(const norv_parser* parser);
uint32_t norv_parser_diagnostic_timeouts(const norv_parser* parser);

// 1.5 times the ms a 261-byte packet takes at 10 bits per byte. baudrate must not be 0.
inline uint64_t norv_timeout_from_baudrate(uint32_t baudrate) { return 3915000u / baudrate; }

// Partial-packet time-out for a serial link: never shorter than the line needs
// to carry a whole packet (baudrate 0: the fixed value).
inline uint64_t norv_parser_link_timeout(uint64_t fixed_ms, uint32_t baudrate)
{
    if(baudrate == 0)
        return fixed_ms;
    const uint64_t needed = norv_timeout_from_baudrate(baudrate);
    return needed > fixed_ms ? needed : fixed_ms;
}

} // namespace C
} // namespace norv

using namespace norv::C;

namespace norv {

// Exactly the layout of norv_parser.
class Parser : public norv_parser
{
public:
    Parser() { norv_parser_init(this, nullptr, nullptr, 100); }
    Parser(norv_packet_callback callback, void* object, uint64_t timeout) { norv_parser_init(this, callback, object, timeout); }

    void   reset() { norv_parser_reset(this); }
    void   parse(const uint8_t* input, size_t length, uint64_t timestamp) { norv_parser_parse(this, input, length, timestamp); }
    void   flush() { norv_parser_flush(this); }
    size_t getWritePtr(uint8_t** out) { return norv_parser_get_write_ptr(this, out); }

    uint64_t timeout() const { return norv_parser_timeout(this); }
    void     setTimeout(uint64_t ms) { norv_parser_set_timeout(this, ms); }
    uint64_t currentTimestamp() const { return norv_parser_current_timestamp(this); }

    void setCallback(norv_packet_callback callback, void* object) { norv_parser_set_callback(this, callback, object); }

    // Binds object.M(const PacketView&, uint64_t timestamp); M's result is ignored.
    template<class T, auto M>
    void setCallback(T& object)
    {
        norv_parser_set_callback(
            this,
            [](void* obj, const norv_packet_view* packet, uint64_t timestamp) {
                (static_cast<T*>(obj)->*M)(PacketView(*packet), timestamp);
            },
            &object);
    }

    uint32_t bytesRead() const { return _bytes_read; }
    uint32_t packetBytes() const { return _packet_bytes; }
    uint32_t bytesSkipped() const { return _bytes_skipped; }
    uint32_t validPackets() const { return _valid_packets; }
    uint32_t invalidPackets() const { return _invalid_packets; }
    uint32_t timeouts() const { return _timeouts; }
};

} // namespace norv
