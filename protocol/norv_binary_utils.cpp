// Buffer views, byte counts, packet classification and image recognition.
//
// Every length byte taken from an image is checked against the bytes that
// are really there before anything behind it is read: a corrupt or hostile
// image gives "not a packet", never a read past the view.
#include "protocol/norv_binary_utils.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include "protocol/norv_descriptors.h"
#include "protocol/norv_packet.h"
#include "protocol/norv_user_file.h"

namespace norv {
namespace C {

namespace {

constexpr size_t PACKET_OVERHEAD = NORV_HEADER_LENGTH + NORV_CHECKSUM_LENGTH; // 6

// RAII for the recognisers: the file is closed on every return path.
struct FileCloser
{
    FILE* file;
    ~FileCloser()
    {
        if(file)
            std::fclose(file);
    }
};

// Length of an open file, clipped to u32; the position goes back to the start.
uint32_t fileSize(FILE* file)
{
    if(std::fseek(file, 0, SEEK_END) != 0)
        return 0;
    const long end = std::ftell(file);
    std::rewind(file);
    if(end <= 0)
        return 0;
    return uint32_t(std::min<unsigned long>(static_cast<unsigned long>(end), UINT32_MAX));
}

} // namespace

bool norv_binary_buffer_valid(const norv_binary_buffer_view* view)
{
    return view && view->_buffer && view->_size;
}

bool norv_binary_buffer_readonly_valid(const norv_binary_readonly_view* view)
{
    return view && view->_buffer && view->_size;
}

norv_binary_readonly_view norv_binary_buffer_readonly(const norv_binary_buffer_view* view)
{
    if(!view)
        return {nullptr, 0};
    return {view->_buffer, view->_size};
}

bool norv_binary_bytes_packet_valid(const norv_binary_bytes_packet* counts)
{
    return counts && unsigned(counts->good) + counts->bad == counts->total && !(counts->good && counts->bad);
}

bool norv_binary_bytes_aggregate_valid(const norv_binary_bytes_aggregate* counts)
{
    return counts && uint64_t(counts->good) + counts->bad == counts->total;
}

void norv_binary_bytes_aggregate_add_packet(norv_binary_bytes_aggregate* sum, const norv_binary_bytes_packet* counts)
{
    sum->total += counts->total;
    sum->good += counts->good;
    sum->bad += counts->bad;
}

void norv_binary_bytes_aggregate_add(norv_binary_bytes_aggregate* sum, const norv_binary_bytes_aggregate* counts)
{
    sum->total += counts->total;
    sum->good += counts->good;
    sum->bad += counts->bad;
    sum->commands_sent += counts->commands_sent;
    sum->commands_nacked += counts->commands_nacked;
    sum->commands_failed += counts->commands_failed;
}

bool norv_binary_internal_buffer_command_read(const norv_binary_readonly_view* view, uint8_t* descriptor_set,
                                              uint8_t* field_descriptor, norv_binary_bytes_packet* counts)
{
    *descriptor_set   = 0;
    *field_descriptor = 0;
    *counts           = {0, 0, 0};
    if(!norv_binary_buffer_readonly_valid(view))
        return false;

    const uint8_t* p     = view->_buffer;
    const size_t   avail = std::min<size_t>(view->_size, NORV_PACKET_LENGTH_MAX);
    const norv_binary_bytes_packet oneBadByte{1, 0, 1};

    // The length byte is read only once the four header bytes are known to be there.
    if(avail < PACKET_OVERHEAD || p[0] != NORV_SYNC1 || p[1] != NORV_SYNC2 ||
       !norv_is_valid_descriptor_set(p[NORV_INDEX_DESCRIPTOR_SET]))
    {
        *counts = oneBadByte;
        return false;
    }
    const size_t payloadLength = p[NORV_INDEX_PAYLOAD_LENGTH];
    const size_t total         = payloadLength + PACKET_OVERHEAD;
    // Per-packet counts are u8: a packet above 255 bytes belongs to no image.
    if(total > avail || total > NORV_BINARY_PACKET_MAX)
    {
        *counts = oneBadByte;
        return false;
    }
    const uint16_t checksum = uint16_t(p[total - 2] << 8 | p[total - 1]);
    if(norv_checksum(p, total - NORV_CHECKSUM_LENGTH) != checksum)
    {
        *counts = oneBadByte;
        return false;
    }
    // First field: its length byte and descriptor must lie inside the payload.
    const uint8_t* field = p + NORV_INDEX_PAYLOAD;
    if(payloadLength < NORV_FIELD_HEADER_LENGTH || field[0] < NORV_FIELD_HEADER_LENGTH || field[0] > payloadLength ||
       !norv_is_valid_field_descriptor(field[1]))
    {
        *counts = oneBadByte;
        return false;
    }

    // A command packet: a command set and field, one field filling the
    // payload, at least one byte after the field header, and a selector that
    // is not the headers' reserved 0. A data packet is never good, so it is
    // neither handed out nor sent to a device.
    const bool good = norv_is_cmd_descriptor_set(p[NORV_INDEX_DESCRIPTOR_SET]) &&
                      norv_is_cmd_field_descriptor(field[1]) && field[0] == payloadLength &&
                      payloadLength > NORV_FIELD_HEADER_LENGTH && field[2] != 0;
    counts->total   = uint8_t(total);
    counts->good    = good ? uint8_t(total) : 0;
    counts->bad     = good ? 0 : uint8_t(total);
    *descriptor_set   = p[NORV_INDEX_DESCRIPTOR_SET];
    *field_descriptor = field[1];
    return true;
}

bool norv_internal_is_binary_packet_header(const norv_binary_readonly_view* view, uint8_t* length)
{
    *length = 0;
    uint8_t                  set = 0, field = 0;
    norv_binary_bytes_packet counts;
    if(!norv_binary_internal_buffer_command_read(view, &set, &field, &counts))
        return false;
    *length = counts.total;
    const uint8_t* p = view->_buffer;
    // The reserved byte must be inside the first field, not its checksum.
    return counts.bad == counts.total && counts.total <= view->_size && norv_binary_bytes_packet_valid(&counts) &&
           p[NORV_INDEX_DESCRIPTOR_SET] == set && p[5] == field && p[NORV_INDEX_PAYLOAD] > NORV_FIELD_HEADER_LENGTH &&
           p[6] == 0 && set == NORV_BINARY_HEADER_SET && field == NORV_BINARY_HEADER_FIELD;
}

size_t norv_binary_internal_stream_read_packet(FILE* file, uint8_t* buffer, bool* complete)
{
    *complete   = false;
    size_t read = std::fread(buffer, 1, NORV_HEADER_LENGTH, file);
    if(read < NORV_HEADER_LENGTH)
        return read;
    const size_t rest = size_t(buffer[NORV_INDEX_PAYLOAD_LENGTH]) + NORV_CHECKSUM_LENGTH;
    if(NORV_HEADER_LENGTH + rest > NORV_BINARY_PACKET_MAX)
        return read;
    read += std::fread(buffer + NORV_HEADER_LENGTH, 1, rest, file);
    *complete = read == NORV_HEADER_LENGTH + rest;
    return read;
}

bool norv_is_binary_buffer(const uint8_t* bytes, size_t size)
{
    if(!bytes)
        return false;
    const norv_binary_readonly_view view{bytes, size == 0 ? NORV_BINARY_PACKET_MAX
                                                          : std::min(size, NORV_BINARY_PACKET_MAX)};
    uint8_t                  set = 0, field = 0;
    norv_binary_bytes_packet counts;
    if(!norv_binary_internal_buffer_command_read(&view, &set, &field, &counts) || !norv_binary_bytes_packet_valid(&counts))
        return false;
    if(norv_is_cmd_descriptor_set(set))
        return norv_is_cmd_field_descriptor(field);
    return norv_is_data_descriptor_set(set) && field != 0;
}

bool norv_is_binary_config_buffer(const uint8_t* bytes, size_t size, uint32_t* image_length)
{
    if(image_length)
        *image_length = 0;
    if(!norv_is_binary_buffer(bytes, size))
        return false;
    const bool   unknownSize = size == 0;
    const size_t viewSize    = unknownSize ? NORV_PACKET_LENGTH_MAX : size;
    norv_binary_readonly_view view{bytes, viewSize};
    uint8_t                   first = 0;
    if(!norv_internal_is_binary_packet_header(&view, &first))
        return false;
    if(!image_length)
        return true;

    // Packet by packet to the next header; bytes that are no packet are
    // stepped over one at a time, and nothing beyond size is read.
    size_t offset = first;
    while(unknownSize || offset < size)
    {
        view = {bytes + offset, unknownSize ? NORV_PACKET_LENGTH_MAX : size - offset};
        uint8_t length = 0;
        if(norv_internal_is_binary_packet_header(&view, &length))
        {
            if(offset + length <= UINT32_MAX)
                *image_length = uint32_t(offset + length);
            break;
        }
        offset += length ? length : 1;
    }
    return true;
}

bool norv_is_binary_file(const char* path, uint32_t* file_size)
{
    if(file_size)
        *file_size = 0;
    FileCloser closer{norv_user_file_fopen(path, nullptr)};
    if(!closer.file)
        return false;
    const uint32_t size = fileSize(closer.file);
    if(file_size)
        *file_size = size;
    uint8_t      head[NORV_BINARY_PACKET_MAX];
    const size_t want = std::min<size_t>(size, sizeof head);
    // An empty file must not reach the "size 0 = unknown" form of the buffer test.
    if(want == 0 || std::fread(head, 1, want, closer.file) != want)
        return false;
    return norv_is_binary_buffer(head, want);
}

bool norv_find_binary_config_file(const char* path, uint64_t scan_limit, uint32_t* file_size, uint32_t* image_length,
                                  int* error)
{
    int  unused = 0;
    int& why    = error ? *error : unused;
    why         = 0;
    if(file_size)
        *file_size = 0;
    if(image_length)
        *image_length = 0;
    const int fd = norv_user_file_open(path, &why);
    if(fd < 0)
        return false;
    struct DescriptorCloser
    {
        int fd;
        ~DescriptorCloser() { ::close(fd); }
    } closer{fd};
    struct stat status {};
    if(::fstat(fd, &status) != 0)
    {
        why = errno;
        return false;
    }
    if(file_size)
        *file_size = uint32_t(std::min<uint64_t>(uint64_t(status.st_size), UINT32_MAX));

    // The file passes through a window that always holds the longest packet
    // ahead of the position (or the rest of the file), so every test sees
    // the bytes the memory search would see and steps as it steps.
    uint8_t  window[16384];
    size_t   held  = 0; // bytes in the window
    uint64_t base  = 0; // file offset of window[0]
    bool     ended = false;
    const auto fill = [&](uint64_t offset) {
        const size_t skip = size_t(offset - base);
        if(ended || held - skip >= NORV_BINARY_PACKET_MAX)
            return true;
        std::memmove(window, window + skip, held - skip);
        held -= skip;
        base = offset;
        while(held < sizeof window)
        {
            const ssize_t n = ::read(fd, window + held, sizeof window - held);
            if(n < 0 && errno == EINTR)
                continue;
            if(n < 0)
            {
                why = errno;
                return false;
            }
            if(n == 0)
            {
                ended = true;
                break;
            }
            held += size_t(n);
        }
        return true;
    };
    if(!fill(0))
        return false;
    norv_binary_readonly_view view{window, held};
    uint8_t                   first = 0;
    if(held == 0 || !norv_is_binary_buffer(window, held) || !norv_internal_is_binary_packet_header(&view, &first))
    {
        why = NORV_BINARY_FILE_NOT_IMAGE;
        return false;
    }
    if(!image_length)
        return true;
    uint64_t offset = first;
    for(;;)
    {
        if(scan_limit && offset >= scan_limit)
            break;
        if(!fill(offset))
            return false;
        const size_t at = size_t(offset - base);
        if(at >= held)
            break;
        view           = {window + at, held - at};
        uint8_t length = 0;
        if(norv_internal_is_binary_packet_header(&view, &length))
        {
            if(offset + length <= UINT32_MAX)
                *image_length = uint32_t(offset + length);
            break;
        }
        offset += length ? length : 1;
    }
    return true;
}

bool norv_is_binary_config_file(const char* path, uint32_t* file_size, uint32_t* image_length)
{
    return norv_find_binary_config_file(path, 0, file_size, image_length, nullptr);
}

} // namespace C
} // namespace norv
