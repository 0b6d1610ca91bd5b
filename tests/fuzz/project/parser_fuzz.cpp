// Fuzz target: parser, command queue, dispatcher and field walk on arbitrary
// bytes. Every delivered packet must re-validate and every field cursor must
// stay inside its packet.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "protocol/norv_interface.h"

namespace {

void check(bool condition)
{
    if(!condition)
        std::abort();
}

// The count is read first because it tells the second call how many values to take. The limit of 4
// has to match the length of the array.
struct Record
{
    uint8_t  count = 0;
    uint16_t values[4] = {};
    void extract(velmora::Serializer& s)
    {
        s.extractCount(count, 4);
        s.extract(values, count);
    }
};

void checkFields(const norv_packet_view* packet)
{
    const uint8_t* begin = norv_packet_payload(packet);
    const uint8_t* end   = begin + norv_packet_payload_length(packet);
    norv_field_view cursor;
    norv_field_init_empty(&cursor);
    int visited = 0;
    // A cursor that stopped advancing would loop here for good; the visit count turns that into an
    // abort.
    while(norv_field_next_in_packet(&cursor, packet))
    {
        check(++visited <= 128); // a field has at least 2 bytes
        // The cursor points past the field's two header bytes, so even the first field's payload
        // starts no earlier than begin + 2.
        check(cursor._payload >= begin + 2 && cursor._payload + cursor._payload_length <= end);
        // Nothing may be lost between fields: in a 10-byte payload, a first field with 4 data
        // bytes must leave 10 - 2 - 4 = 4 remaining.
        check(cursor._payload + cursor._payload_length + cursor._remaining_length == end);
        Record record;
        // The record is read from each field whatever its descriptor, so extraction also meets
        // lengths that do not fit it.
        norv::FieldView(cursor).extract(record);
    }
}

void onPacket(void*, const norv_packet_view* packet, uint64_t)
{
    check(norv_packet_is_sane(packet));
    check(norv_packet_checksum_value(packet) == norv_packet_compute_checksum(packet));
    // Descriptor set 0 is the one case where a delivered packet may fail the full validity test;
    // the sanity and checksum tests above still hold for it.
    check(norv_packet_is_valid(packet) || norv_packet_descriptor_set(packet) == 0);
    checkFields(packet);
}

void onField(void*, const norv_field_view* field, uint64_t) { check(field->_field_descriptor != 0); }

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if(size == 0)
        return 0;
    // One byte steers the run, and its bits overlap. 0x86 picks the 0x81 reply (bit 0 clear), a
    // step of 150 (bit 1 set), chunks of 1 + 33 = 34 bytes, and the direct write path (bit 7) at
    // offsets divisible by 3: 0, 102 and so on.
    const uint8_t steer = data[0];
    ++data;
    --size;

    norv::Interface       device(100, 1000);
    norv_dispatch_handler packetHandler, fieldHandler;
    norv_interface_register_packet_callback(&device, &packetHandler, 0x00, false, onPacket, nullptr);
    norv_interface_register_field_callback(&device, &fieldHandler, 0x00, 0x00, onField, nullptr);

    uint8_t          response[8];
    norv_pending_cmd cmd;
    norv_pending_cmd_init_with_response(&cmd, 0x01, 0x01, (steer & 1) ? 0xF1 : 0x81, response, sizeof response);
    norv_cmd_queue_enqueue(&device._queue, &cmd);

    // Chunk sizes and time steps follow the first byte, so inputs reach the
    // split, late and timed-out paths.
    const size_t   chunk = 1 + (steer >> 2) % 64;
    const uint64_t step  = (steer & 2) ? 150 : 7;
    uint64_t       now   = 1000;
    for(size_t at = 0; at < size; at += chunk)
    {
        const size_t n = size - at < chunk ? size - at : chunk;
        if((steer & 0x80) && at % 3 == 0)
        {
            uint8_t* write = nullptr;
            size_t   room  = norv_parser_get_write_ptr(&device._parser, &write);
            size_t   m     = n < room ? n : room;
            std::memcpy(write, data + at, m);
            // The bytes already lie in the parser's own buffer, hence the null input; only their
            // count is passed.
            norv_parser_parse(&device._parser, nullptr, m, now);
        }
        else
            norv_interface_input_bytes_andor_time(&device, data + at, n, now);
        check(device._parser._buffered_count <= NORV_PACKET_LENGTH_MAX);
        check(cmd._response_size <= sizeof response);
        now += step;
    }
    norv_parser_flush(&device._parser);
    check(device._parser._buffered_count == 0);
    return 0;
}
