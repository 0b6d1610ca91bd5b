// Binary configuration images, the parts every image function shares: buffer
// views, byte counts, classifying one packet and recognising images in
// buffers and files.
//
// An image is a run of complete packets: an opening header (set 0x01, field
// 0x7A, reserved byte 0, section 1), one WRITE command packet per stored
// setting, and a closing header (section 2). A recording may follow the
// closing header with data packets. Every packet is at most 255 bytes, so
// per-packet counts are u8.
//
// Nothing here allocates; a file is never read whole.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>

namespace norv {
namespace C {

constexpr uint8_t  NORV_BINARY_HEADER_SET        = 0x01;
constexpr uint8_t  NORV_BINARY_HEADER_FIELD      = 0x7A;
constexpr uint16_t NORV_BINARY_HEADER_VERSION    = 1;
constexpr size_t   NORV_BINARY_PACKET_MAX        = 255; // longest packet an image holds
constexpr size_t   NORV_BINARY_HEADER_FIXED_SIZE = 90;  // header payload before the text
// Packet bytes that are not the stored reply: 4 header, 2 field header, the
// WRITE selector, 2 checksum.
constexpr size_t   NORV_BINARY_COMMAND_OVERHEAD  = 9;

struct norv_binary_buffer_view
{
    uint8_t* _buffer;
    size_t   _size;
};

struct norv_binary_readonly_view
{
    const uint8_t* _buffer;
    size_t         _size;
};

bool                      norv_binary_buffer_valid(const norv_binary_buffer_view* view);
bool                      norv_binary_buffer_readonly_valid(const norv_binary_readonly_view* view);
norv_binary_readonly_view norv_binary_buffer_readonly(const norv_binary_buffer_view* view);

// One packet: good (a well-formed command packet) or bad (anything else).
struct norv_binary_bytes_packet
{
    uint8_t total;
    uint8_t good;
    uint8_t bad;
};

// A run of packets. The command counters are filled only by walks that send
// to a device: every command sent, and of those the ones NACKed (any code
// 1-255) and the ones never answered (timed out after every attempt, or the
// link failed).
struct norv_binary_bytes_aggregate
{
    uint32_t total;
    uint32_t good;
    uint32_t bad;
    uint32_t commands_sent;
    uint32_t commands_nacked;
    uint32_t commands_failed;
};

// total = good + bad, and not both good and bad non-zero.
bool norv_binary_bytes_packet_valid(const norv_binary_bytes_packet* counts);
// good + bad = total.
bool norv_binary_bytes_aggregate_valid(const norv_binary_bytes_aggregate* counts);
void norv_binary_bytes_aggregate_add_packet(norv_binary_bytes_aggregate* sum, const norv_binary_bytes_packet* counts);
void norv_binary_bytes_aggregate_add(norv_binary_bytes_aggregate* sum, const norv_binary_bytes_aggregate* counts);

// Classifies the packet at the start of the view. False (counts {1, 0, 1}:
// one bad byte) when no valid packet with a valid first field starts there.
// Reads nothing beyond the view.
bool norv_binary_internal_buffer_command_read(const norv_binary_readonly_view* view, uint8_t* descriptor_set,
                                              uint8_t* field_descriptor, norv_binary_bytes_packet* counts);

// True when the packet at the start of the view is a header packet; *length
// is its length (0 when nothing classifies there).
bool norv_internal_is_binary_packet_header(const norv_binary_readonly_view* view, uint8_t* length);

// Reads one packet (header, then payload and checksum) from the file into
// buffer (at least 255 bytes). Returns the bytes read; *complete is false
// when the file ended first or the packet would not fit.
size_t norv_binary_internal_stream_read_packet(FILE* file, uint8_t* buffer, bool* complete);

// The bytes start with a packet of a command set and command field, or of a
// data set. size 0: unknown, and the caller guarantees 255 readable bytes.
bool norv_is_binary_buffer(const uint8_t* bytes, size_t size);
// The bytes start with a header packet. image_length (may be null): the bytes
// up to and including the next header; 0 when there is none within size.
// size 0: unknown, and the caller guarantees the image ends with a header.
bool norv_is_binary_config_buffer(const uint8_t* bytes, size_t size, uint32_t* image_length);
// The file forms open only a regular file, without blocking
// (norv_user_file.h), and refuse anything else.
bool norv_is_binary_file(const char* path, uint32_t* file_size);
// The same answer as norv_is_binary_config_buffer on the file's bytes.
bool norv_is_binary_config_file(const char* path, uint32_t* file_size, uint32_t* image_length);

// A refusal of norv_find_binary_config_file besides an errno value and the
// codes of norv_user_file.h: the file does not start with a header packet.
constexpr int NORV_BINARY_FILE_NOT_IMAGE = -3;
// norv_is_binary_config_file that looks for the closing header only in the
// first scan_limit bytes (0: the whole file; *image_length stays 0 when it
// is not there) and says why a file is refused (*error 0 on success; may be
// null). *file_size is clipped to u32.
bool norv_find_binary_config_file(const char* path, uint64_t scan_limit, uint32_t* file_size, uint32_t* image_length,
                                  int* error);

} // namespace C
} // namespace norv

using namespace norv::C;
