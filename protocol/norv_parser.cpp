// Packet parser. The state between calls is the buffered partial packet; how
// many bytes it still needs follows from what is buffered (sync byte, header,
// payload length). Every packet is assembled in the parser's own buffer, so
// the callback's view never points into the caller's input.
#include "protocol/norv_parser.h"

#include <cstring>
#include <limits>

namespace norv {
namespace C {
namespace {

void add_saturating(uint32_t& counter, uint64_t amount)
{
    const uint64_t sum = uint64_t(counter) + amount;
    counter            = sum > std::numeric_limits<uint32_t>::max() ? std::numeric_limits<uint32_t>::max() : uint32_t(sum);
}

// A time-out of 0 means a partial packet is never given up: it is then
// resolved only by more bytes (a wrong checksum re-synchronises), flush or
// reset. Times before the start (a caller whose clock stepped back) never
// make a packet stale either.
bool is_stale(const norv_parser* p, uint64_t now)
{
    return p->_timeout != 0 && now >= p->_start_time && now - p->_start_time >= p->_timeout;
}

// A stale partial packet is given up only for a whole valid packet that
// starts inside it: waiting alone never loses a packet whose rest is still
// on its way. True when one was found and moved to the front.
bool give_up_for_later_packet(norv_parser* p, uint64_t now)
{
    const size_t n = p->_buffered_count;
    for(size_t j = 1; j + 4 <= n; ++j)
    {
        if(p->_buffer[j] != NORV_SYNC1 || p->_buffer[j + 1] != NORV_SYNC2)
            continue;
        const size_t need = size_t(p->_buffer[j + NORV_INDEX_PAYLOAD_LENGTH]) + 6;
        if(j + need > n)
            continue;
        norv_packet_view packet{p->_buffer + j, uint16_t(need)};
        if(norv_packet_checksum_value(&packet) != norv_packet_compute_checksum(&packet))
            continue;
        add_saturating(p->_timeouts, 1);
        add_saturating(p->_bytes_skipped, j);
        std::memmove(p->_buffer, p->_buffer + j, n - j);
        p->_buffered_count = uint16_t(n - j);
        p->_start_time     = now;
        return true;
    }
    return false;
}

// Moves the first 0x75 at or after index that is followed by 0x65 (or is the
// last buffered byte) to the front; empties the buffer when there is none.
// Bytes dropped from kept on (those before it were a valid packet) count as skipped.
void resync(norv_parser* p, size_t index, size_t kept, uint64_t now)
{
    const size_t n = p->_buffered_count;
    p->_start_time = now;
    while(index < n)
    {
        const void* hit = std::memchr(p->_buffer + index, NORV_SYNC1, n - index);
        if(!hit)
            break;
        const size_t j = size_t(static_cast<const uint8_t*>(hit) - p->_buffer);
        if(j + 1 == n || p->_buffer[j + 1] == NORV_SYNC2)
        {
            std::memmove(p->_buffer, p->_buffer + j, n - j);
            p->_buffered_count = uint16_t(n - j);
            add_saturating(p->_bytes_skipped, j - kept);
            return;
        }
        index = j + 1;
    }
    add_saturating(p->_bytes_skipped, n - kept);
    p->_buffered_count = 0;
}

// Index of the first 0x75 in [pos, len) that is followed by 0x65 or is the
// last byte; len when there is none.
size_t find_sync(const uint8_t* input, size_t pos, size_t len)
{
    while(pos < len)
    {
        const void* hit = std::memchr(input + pos, NORV_SYNC1, len - pos);
        if(!hit)
            return len;
        const size_t j = size_t(static_cast<const uint8_t*>(hit) - input);
        if(j + 1 == len || input[j + 1] == NORV_SYNC2)
            return j;
        pos = j + 1;
    }
    return len;
}

} // namespace

void norv_parser_init(norv_parser* parser, norv_packet_callback callback, void* callback_object, uint64_t timeout)
{
    parser->_callback        = callback;
    parser->_callback_object = callback_object;
    parser->_timeout         = timeout;
    norv_parser_reset(parser);
}

void norv_parser_reset(norv_parser* parser)
{
    parser->_start_time      = 0;
    parser->_bytes_read      = 0;
    parser->_bytes_skipped   = 0;
    parser->_packet_bytes    = 0;
    parser->_valid_packets   = 0;
    parser->_invalid_packets = 0;
    parser->_timeouts        = 0;
    parser->_buffered_count  = 0;
}

void norv_parser_parse(norv_parser* p, const uint8_t* input, size_t length, uint64_t now)
{
    const size_t read_length = input ? length : 0;
    if(!input)
    {
        // Bytes written through the write pointer; never more than the buffer holds.
        const size_t total = size_t(p->_buffered_count) + length;
        p->_buffered_count = uint16_t(total > NORV_PACKET_LENGTH_MAX ? NORV_PACKET_LENGTH_MAX : total);
        length             = 0;
    }

    size_t pos = 0;
    for(;;)
    {
        const size_t n     = p->_buffered_count;
        size_t       avail = length - pos;
        size_t       need;

        if(n == 0)
        {
            if(avail == 0)
                break;
            const size_t j = find_sync(input, pos, length);
            add_saturating(p->_bytes_skipped, j - pos);
            p->_start_time = now;
            pos            = j;
            if(j == length)
                break;
            if(j + 1 == length)
            {
                p->_buffer[0]      = NORV_SYNC1;
                p->_buffered_count = 1;
                pos                = length;
                break;
            }
            // A sync pair at pos: its length byte is input[pos + 3] when present.
            avail = length - pos;
            need  = pos + 3 < length ? size_t(input[pos + 3]) + 6 : 4;
        }
        else if(n == 1)
        {
            need = 2;
            if(avail > 0)
            {
                if(input[pos] == NORV_SYNC2)
                {
                    p->_buffer[1]      = NORV_SYNC2;
                    p->_buffered_count = 2;
                    ++pos;
                }
                else
                {
                    add_saturating(p->_bytes_skipped, 1);
                    p->_buffered_count = 0; // search again from this byte, which is not consumed
                }
                continue;
            }
        }
        else if(n < 4)
        {
            const size_t k = 3 - n; // where the length byte lands in the input
            need           = k < avail ? size_t(input[pos + k]) + 6 : 4;
        }
        else
            need = size_t(p->_buffer[NORV_INDEX_PAYLOAD_LENGTH]) + 6;

        if(n < need && need - n > avail)
        {
            if(avail)
                std::memcpy(p->_buffer + n, input + pos, avail);
            p->_buffered_count = uint16_t(n + avail);
            pos                = length;
            if(is_stale(p, now) && give_up_for_later_packet(p, now))
                continue;
            break;
        }

        if(n < need)
        {
            std::memcpy(p->_buffer + n, input + pos, need - n);
            pos += need - n;
            p->_buffered_count = uint16_t(need);
        }

        norv_packet_view packet{p->_buffer, uint16_t(need)};
        if(norv_packet_checksum_value(&packet) == norv_packet_compute_checksum(&packet))
        {
            add_saturating(p->_valid_packets, 1);
            add_saturating(p->_packet_bytes, need);
            if(p->_callback)
                p->_callback(p->_callback_object, &packet, p->_start_time);
            resync(p, need, need, now);
        }
        else
        {
            // Only the first sync byte goes, so a packet hidden inside is still found.
            add_saturating(p->_invalid_packets, 1);
            resync(p, 1, 0, now);
        }
    }

    add_saturating(p->_bytes_read, read_length);
}

void norv_parser_flush(norv_parser* p)
{
    while(p->_buffered_count > 0)
    {
        norv_parser_parse(p, nullptr, 0, p->_start_time);
        if(p->_buffered_count == 0)
            break;
        resync(p, 1, 0, p->_start_time);
    }
}

size_t norv_parser_get_write_ptr(norv_parser* parser, uint8_t** write_ptr_out)
{
    *write_ptr_out = parser->_buffer + parser->_buffered_count;
    return NORV_PACKET_LENGTH_MAX - parser->_buffered_count;
}

uint64_t             norv_parser_timeout(const norv_parser* parser) { return parser->_timeout; }
void                 norv_parser_set_timeout(norv_parser* parser, uint64_t timeout) { parser->_timeout = timeout; }
norv_packet_callback norv_parser_callback(const norv_parser* parser) { return parser->_callback; }
void*                norv_parser_callback_object(const norv_parser* parser) { return parser->_callback_object; }
void norv_parser_set_callback(norv_parser* parser, norv_packet_callback callback, void* callback_object)
{
    parser->_callback        = callback;
    parser->_callback_object = callback_object;
}
uint64_t norv_parser_current_timestamp(const norv_parser* parser) { return parser->_start_time; }

uint32_t norv_parser_diagnostic_bytes_read(const norv_parser* p) { return p->_bytes_read; }
uint32_t norv_parser_diagnostic_packet_bytes(const norv_parser* p) { return p->_packet_bytes; }
uint32_t norv_parser_diagnostic_bytes_skipped(const norv_parser* p) { return p->_bytes_skipped; }
uint32_t norv_parser_diagnostic_valid_packets(const norv_parser* p) { return p->_valid_packets; }
uint32_t norv_parser_diagnostic_invalid_packets(const norv_parser* p) { return p->_invalid_packets; }
uint32_t norv_parser_diagnostic_timeouts(const norv_parser* p) { return p->_timeouts; }

} // namespace C
} // namespace norv
