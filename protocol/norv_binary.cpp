// Binary configuration images: the walk, the read pass and the facade.
//
// Sections:
//   [walk]      packets of an image to a callback and/or a device
//   [sink]      where a read pass puts its packets (buffer, file, nowhere)
//   [reading]   reading one command, storing its reply, index lists
//   [handlers]  per-command rules (which form of a setting, which indices)
//   [pass]      one pass over the device's descriptors; public reads
//   [facade]    norv::NorvBinary
#include "protocol/norv_binary.h"

#include <algorithm>
#include <cstring>
#include <ctime>
#include <typeinfo>

#include "protocol/commands_aiding.h"
#include "protocol/commands_filter.h"
#include "protocol/commands_gnss.h"
#include "protocol/commands_system.h"
#include "protocol/generated/set_numbers.h"
#include "protocol/logging.h"
#include "protocol/norv_packet.h"
#include "protocol/norv_procedural_base.h"
#include "protocol/norv_procedural_tnv.h"

namespace norv {
namespace C {

namespace {

// Runs a prepared command packet, again while it times out.
norv_cmd_result runWithRetries(norv_interface* device, const norv_packet_view* packet, uint8_t set, uint8_t field)
{
    // Starting as timed out lets the loop run its first attempt. An acknowledgement, a refusal or
    // another error ends it at once; a time-out alone earns another attempt, so a command the
    // device refuses is not repeated.
    norv_cmd_result result = NORV_STATUS_TIMEDOUT;
    for(int attempt = 0; attempt < NORV_BINARY_COMMAND_ATTEMPTS && result == NORV_STATUS_TIMEDOUT; ++attempt)
    {
        // Declared inside the loop, so an attempt starts with a fresh pending record instead of
        // one that has already ended in a time-out.
        norv_pending_cmd pending;
        norv_pending_cmd_init(&pending, set, field);
        result = norv_interface_run_command_packet(device, packet, &pending);
    }
    return result;
}

// Sends one image packet (already classified as a command packet).
norv_cmd_result sendImagePacket(norv_interface* device, const uint8_t* bytes, uint8_t length)
{
    // The view is laid directly over the image bytes, so nothing is copied and the packet is not
    // rebuilt here. The const_cast serves the view's non-const parameter; the caller's storage
    // must stay alive until the command has finished.
    norv_packet_view packet;
    norv_packet_from_buffer(&packet, const_cast<uint8_t*>(bytes), length);
    // The pending command is keyed by the packet's own set and its first field. That is how the
    // device's acknowledgement is matched to this packet.
    norv_field_view field = norv_field_first_from_packet(&packet);
    return runWithRetries(device, &packet, norv_field_descriptor_set(&field), norv_field_field_descriptor(&field));
}

// Sends the packet it is handed and accepts it when the device acknowledged. Image-reading passes
// call callbacks with a null device, and then it returns false without sending. A walk that has a
// device swaps it for null and sends the packet itself.
bool defaultCallback(void*, norv_interface* device, const uint8_t* bytes, uint8_t length, bool)
{
    if(!device || !bytes)
        return false;
    // The bytes are classified again here because a callback can be called from outside the walk.
    // The length sent is the classified packet's total, not the length argument, so bytes trailing
    // behind the first packet do not go out.
    const norv_binary_readonly_view view{bytes, length};
    uint8_t                         set = 0, field = 0;
    norv_binary_bytes_packet        counts;
    if(!norv_binary_internal_buffer_command_read(&view, &set, &field, &counts))
        return false;
    return sendImagePacket(device, bytes, counts.total) == NORV_ACK_OK;
}

// Restores the base reply time-out on every way out of a walk.
class ReplyTimeoutScope
{
public:
    // A null device is accepted and makes both constructor and destructor do nothing, so walks
    // that merely inspect an image can use the same scope.
    ReplyTimeoutScope(norv_interface* device, uint64_t timeout) : m_device(device)
    {
        if(m_device)
        {
            // The old value must be read before the new one is set, otherwise the destructor would
            // restore the walk's own time-out.
            m_saved = norv_cmd_queue_base_reply_timeout(&m_device->_queue);
            norv_cmd_queue_set_base_reply_timeout(&m_device->_queue, timeout);
        }
    }
    ~ReplyTimeoutScope()
    {
        if(m_device)
            norv_cmd_queue_set_base_reply_timeout(&m_device->_queue, m_saved);
    }
    // A copy would restore the time-out a second time, possibly after someone else had changed it.
    ReplyTimeoutScope(const ReplyTimeoutScope&)            = delete;
    ReplyTimeoutScope& operator=(const ReplyTimeoutScope&) = delete;

private:
    norv_interface* m_device;
    uint64_t        m_saved = 0;
};

// Gives the optional outputs a defined value before the first check that can return early. Null
// pointers are skipped.
void zero(uint32_t* a, uint32_t* b)
{
    if(a)
        *a = 0;
    if(b)
        *b = 0;
}

// Writes an optional output; callers that do not want the number pass null.
void put(uint32_t* out, uint32_t value)
{
    if(out)
        *out = value;
}

} // namespace

//============================================================================
// [walk]
//============================================================================

bool norv_binary_internal_device_config_from_storage(norv_interface* device, FILE* file,
                                                     const norv_binary_readonly_view* view,
                                                     norv_binary_bytes_aggregate* counts,
                                                     norv_binary_packet_callback callback, void* user)
{
    // The counts are the walk's report even on failure, so they are required and are cleared
    // before the remaining checks.
    if(!counts)
        return false;
    *counts = {};
    // The file takes precedence: the view is neither checked nor read when a file is given, and
    // may then be null.
    if(!file && !norv_binary_buffer_readonly_valid(view))
        return false;

    // The default callback sends the packet itself; letting the walk send it
    // again would apply every acknowledged setting twice.
    if(device && callback == norv_binary_packet_callback_default())
        callback = nullptr;

    // Constructed after the argument checks and held to the end of the function, so the returns
    // inside the loop restore the time-out as well.
    ReplyTimeoutScope timeoutScope(device, NORV_BINARY_WALK_REPLY_TIMEOUT_MS);

    // Holds one packet in file mode and is overwritten by the next read. A callback that wants the
    // bytes later has to copy them.
    uint8_t        streamBuffer[NORV_BINARY_PACKET_MAX];
    size_t         offset     = 0;
    // False until the first header packet. What comes before that header is counted where it
    // classifies, but neither sent nor shown to the callback.
    bool           inImage    = false;
    // Each round takes one packet, or one stray byte of a buffer, from the input. The first header
    // opens the image, command packets after it are offered to the callback and the device, and
    // the next header ends the walk with true. Input that ends earlier gives false, with the
    // counts up to that point kept.
    for(;;)
    {
        const uint8_t*           bytes = nullptr;
        uint8_t                  set = 0, field = 0;
        norv_binary_bytes_packet packetCounts;
        if(file)
        {
            // An incomplete read has two meanings, told apart by its length and the stream's
            // flags: the input ended or failed, or the packet is too long for streamBuffer.
            bool         complete = false;
            const size_t read     = norv_binary_internal_stream_read_packet(file, streamBuffer, &complete);
            if(!complete)
            {
                if(read < NORV_HEADER_LENGTH || std::feof(file) || std::ferror(file))
                    return false; // the file ended before a closing header
                // Longer than any image packet: skip it whole and go on.
                for(size_t skip = size_t(streamBuffer[NORV_INDEX_PAYLOAD_LENGTH]) + NORV_CHECKSUM_LENGTH; skip; --skip)
                    if(std::fgetc(file) == EOF)
                        return false;
                // The skipped packet is not added to the counts, so the totals of a file holding
                // one are smaller than the bytes consumed.
                continue;
            }
            // The classified length must equal the bytes read. A shorter packet recognised at the
            // front would leave bytes of this read unaccounted for.
            const norv_binary_readonly_view packetView{streamBuffer, read};
            if(!norv_binary_internal_buffer_command_read(&packetView, &set, &field, &packetCounts) ||
               packetCounts.total != read)
                continue; // not a packet: dropped uncounted
            bytes = streamBuffer;
        }
        else
        {
            // Reached when the last packet or stray byte has been consumed. An empty remainder is
            // a failure here because success returns from inside the loop, at the closing header.
            if(offset >= view->_size)
                return false; // the buffer ended before a closing header
            const norv_binary_readonly_view packetView{view->_buffer + offset, view->_size - offset};
            if(!norv_binary_internal_buffer_command_read(&packetView, &set, &field, &packetCounts))
            {
                // Moving on by a single byte finds the next packet again after damage. With three
                // stray bytes before a header, three rounds fail, offset grows by 3, and the
                // fourth round starts exactly on the header.
                norv_binary_bytes_aggregate_add_packet(counts, &packetCounts); // one bad byte
                ++offset;
                continue;
            }
            bytes = packetView._buffer;
            // The whole packet is stepped over, so its payload is not searched for further
            // packets.
            offset += packetCounts.total;
        }

        // Counting comes before the inImage test, so packets ahead of the opening header are part
        // of the totals too.
        norv_binary_bytes_aggregate_add_packet(counts, &packetCounts);
        // A header is known by its descriptors alone. The section stored in it is not looked at,
        // so whichever header comes first opens the image and the next one closes it.
        const bool isHeaderDescriptor = set == NORV_BINARY_HEADER_SET && field == NORV_BINARY_HEADER_FIELD;
        if(!inImage)
        {
            inImage = isHeaderDescriptor;
            continue;
        }
        // Packets that classify without good bytes are no settings. Headers belong here, which
        // matches writeHeader counting its own packet as bad.
        if(packetCounts.good == 0)
        {
            if(isHeaderDescriptor)
                return true; // closing header
            continue;        // a data packet or anything else inside the image
        }

        // Without a device the walk still counts and calls the callback, which is how the
        // callback-from-buffer and length functions use it.
        bool send = device != nullptr;
        if(callback)
        {
            // The callback runs before the packet is sent and can hold it back by returning false.
            // It cannot cause a send when there is no device, and a refused packet does not end
            // the walk.
            const bool accepted = callback(user, device, bytes, packetCounts.total, true);
            send                = send && accepted;
        }
        if(send)
        {
            const norv_cmd_result result = sendImagePacket(device, bytes, packetCounts.total);
            // Counts packets, not attempts: a packet acknowledged on a repeat adds 1 here and
            // nothing to the two failure counters.
            ++counts->commands_sent;
            // Results above NORV_ACK_OK count as refused and other results that are not OK as
            // failed, so a packet lands in at most one of the two. The walk goes on either way,
            // and the remaining settings are still applied.
            if(result > NORV_ACK_OK)
                ++counts->commands_nacked;
            else if(result != NORV_ACK_OK)
                ++counts->commands_failed;
            if(result != NORV_ACK_OK)
                VELMORA_LOG_WARN("%s: device answered %d to image packet %02X/%02X\n", __func__, int(result), set,
                                 field);
        }
    }
}

namespace {

// A walk with a device is only a success when every packet sent was acknowledged.
bool walkSucceeded(bool reachedEnd, const norv_binary_bytes_aggregate& counts)
{
    // Reaching the closing header is not enough when packets were sent. Without a device both
    // failure counters stay 0 and the verdict rests on the walk and the byte counts.
    return reachedEnd && norv_binary_bytes_aggregate_valid(&counts) && counts.commands_nacked == 0 &&
           counts.commands_failed == 0;
}

} // namespace

// The device may be null, in which case the image is walked for the callback alone. False does not
// mean that nothing was applied: settings acknowledged before or after a failure stay in the
// device.
bool norv_binary_config_write_to_device_from_buffer(norv_interface* device, const uint8_t* bytes, size_t size,
                                                    uint32_t* total, uint32_t* good,
                                                    norv_binary_packet_callback callback, void* user)
{
    zero(total, good);
    const norv_binary_readonly_view view{bytes, size};
    if(!norv_binary_buffer_readonly_valid(&view))
        return false;
    norv_binary_bytes_aggregate counts{};
    const bool reached = norv_binary_internal_device_config_from_storage(device, nullptr, &view, &counts, callback, user);
    // The counts are handed out before the verdict, so a caller can see how far a failed walk
    // came.
    put(total, counts.total);
    put(good, counts.good);
    return walkSucceeded(reached, counts);
}

// The same walk with no device: nothing is sent, and the callback's return value has no effect on
// the result.
bool norv_binary_config_callback_from_buffer(const uint8_t* bytes, size_t size, uint32_t* total, uint32_t* good,
                                             norv_binary_packet_callback callback, void* user)
{
    return norv_binary_config_write_to_device_from_buffer(nullptr, bytes, size, total, good, callback, user);
}

// Reading starts at the file's current position and stops behind the closing header. The file is
// neither rewound nor closed here.
bool norv_binary_config_write_to_device_from_stream(norv_interface* device, FILE* file, uint32_t* total,
                                                    uint32_t* good, norv_binary_packet_callback callback, void* user)
{
    zero(total, good);
    if(!file)
        return false;
    norv_binary_bytes_aggregate counts{};
    const bool reached = norv_binary_internal_device_config_from_storage(device, file, nullptr, &counts, callback, user);
    put(total, counts.total);
    put(good, counts.good);
    return walkSucceeded(reached, counts);
}

// The stream counterpart of the buffer walk without a device. It consumes the file up to the
// closing header.
bool norv_binary_config_callback_from_stream(FILE* file, uint32_t* total, uint32_t* good,
                                             norv_binary_packet_callback callback, void* user)
{
    return norv_binary_config_write_to_device_from_stream(nullptr, file, total, good, callback, user);
}

// Finds the image's length by walking it without device or callback, then puts the file back where
// it was, so the caller can go on to read the same image.
bool norv_binary_config_read_stream_length(FILE* file, uint32_t* length)
{
    if(length)
        *length = 0;
    if(!file || !length)
        return false;
    // A stream that cannot tell its position, such as a pipe, is refused here before the walk
    // consumes something that could not be given back.
    const long start = std::ftell(file);
    if(start < 0)
        return false;
    norv_binary_bytes_aggregate counts{};
    const bool reached = norv_binary_internal_device_config_from_storage(nullptr, file, nullptr, &counts, nullptr, nullptr);
    // The walk may have run into the end of the file or an error. The walk tests these flags, so
    // an error flag left standing could end the caller's next one early.
    std::clearerr(file);
    // The position is restored even after a failed walk. The length is set in that case as well,
    // so it means something only together with a true result.
    const bool restored = std::fseek(file, start, SEEK_SET) == 0;
    *length             = counts.total;
    return reached && restored && norv_binary_bytes_aggregate_valid(&counts);
}

// The walk compares its callback with this pointer to recognise the default one.
norv_binary_packet_callback norv_binary_packet_callback_default()
{
    return &defaultCallback;
}

//============================================================================
// [sink]
//============================================================================

namespace {

// The same pass serves three destinations, so measuring an image takes the same reads and
// decisions as storing it.
enum class SinkMode
{
    // Packets are built, checked and counted but kept nowhere, which yields the size an image
    // needs.
    Measure,
    Buffer,
    File,
};

// Where one pass puts its packets. Each packet is built in the scratch area,
// checked, then appended to the buffer or written to the file at once, so a
// command storing many packets (up to one per event instance) needs no
// larger scratch.
struct Sink
{
    // Chosen once per pass; it decides which of the buffer and file members below are in use.
    SinkMode                     mode;
    norv_binary_buffer_view      buffer;
    // Stays at or below buffer._size, because commitPacket checks the room before it moves this
    // on.
    size_t                       end;         // buffer mode: bytes used
    // Borrowed from the caller; the pass writes to it but does not close it.
    FILE*                        file;
    // Set on the first refused write and not cleared during the pass, so no further setting is
    // begun behind a gap in the file.
    bool                         writeFailed;
    // Points at the caller's counts, which headers and settings both add to.
    norv_binary_bytes_aggregate* counts;
    norv_binary_packet_callback  callback;
    void*                        user;
    // Reused for the next packet. In measure and file mode the callback is given a pointer into
    // it, so those bytes hold only for the duration of the call.
    uint8_t                      scratch[NORV_PACKET_LENGTH_MAX];

    // The pass stops when the buffer is full or the file refused bytes.
    bool exhausted() const
    {
        // A buffer counts as exhausted when its last byte is used, not when a packet failed to
        // fit. With 100 bytes and end at 90, a 12-byte packet is refused but the pass goes on,
        // since a shorter one may still fit. Measure mode is not exhausted by size.
        return (mode == SinkMode::Buffer && end >= buffer._size) || (mode == SinkMode::File && writeFailed);
    }
};

// Builds one single-field packet in the scratch area; its length, or 0 when
// the payload does not fit a field.
size_t buildPacket(Sink& sink, uint8_t set, uint8_t field, const uint8_t* payload, size_t length)
{
    // Has to come before the cast to uint8_t below, which would otherwise cut a longer length down
    // to a wrong but plausible one.
    if(length > NORV_FIELD_PAYLOAD_LENGTH_MAX)
        return 0;
    norv_packet_view packet;
    norv_packet_create(&packet, sink.scratch, sizeof sink.scratch, set);
    if(!norv_packet_add_field(&packet, field, payload, uint8_t(length)))
        return 0;
    // The length is taken after finalizing so that it describes the finished packet.
    norv_packet_finalize(&packet);
    return norv_packet_total_length(&packet);
}

// Appends the packet in the scratch area to the destination; false when it
// does not fit or the file refused it.
bool commitPacket(Sink& sink, size_t total, const uint8_t** stored)
{
    *stored = sink.scratch;
    // On success the stored pointer names the packet's place: the copy inside the caller's buffer
    // in buffer mode, the scratch area in the other two modes.
    switch(sink.mode)
    {
    case SinkMode::Measure:
        return true;
    case SinkMode::Buffer:
        // Comparing with the remaining room cannot wrap, since end does not exceed the size. With
        // 100 bytes and end at 90, 12 is more than 10 and nothing is copied, so a packet is never
        // stored in part.
        if(total > sink.buffer._size - sink.end)
            return false;
        std::memcpy(sink.buffer._buffer + sink.end, sink.scratch, total);
        *stored = sink.buffer._buffer + sink.end;
        sink.end += total;
        return true;
    case SinkMode::File:
        // Success here means the C library took the bytes, not that they reached the disk; the
        // public stream read flushes for that reason.
        if(std::fwrite(sink.scratch, 1, total, sink.file) != total || std::ferror(sink.file))
        {
            VELMORA_LOG_ERROR("%s: writing the configuration image failed\n", __func__);
            sink.writeFailed = true;
            return false;
        }
        return true;
    }
    return false;
}

// Stores one command packet (WRITE selector and the reply), the step every
// handler ends in. The callback hears of it whether or not it was stored.
bool storeCommand(Sink& sink, uint8_t set, uint8_t field, const uint8_t* payload, size_t length)
{
    // Zero when the payload does not fit a field. The callback is then told of a refused packet of
    // length 0.
    const size_t total = buildPacket(sink, set, field, payload, length);
    // NORV_BINARY_PACKET_MAX is also the size of the walk's stream buffer. A longer packet would
    // be skipped when the image is read back from a file, so it is not stored in the first place.
    bool         ok    = total != 0 && total <= NORV_BINARY_PACKET_MAX;
    if(ok)
    {
        // Read it back as the walk will: it must classify as a command packet.
        const norv_binary_readonly_view view{sink.scratch, total};
        uint8_t                         s = 0, f = 0;
        norv_binary_bytes_packet        counts;
        ok = norv_binary_internal_buffer_command_read(&view, &s, &f, &counts) && counts.good == total;
    }
    // Preset so that the callback gets a usable pointer even when the packet was refused before
    // the commit.
    const uint8_t* stored = sink.scratch;
    if(ok)
        ok = commitPacket(sink, total, &stored);
    if(ok)
    {
        // Counted after the commit, so refused packets do not enter the totals. The cast is
        // harmless to the value because the total has passed the NORV_BINARY_PACKET_MAX check, and
        // the whole packet counts as good.
        const norv_binary_bytes_packet counts{uint8_t(total), uint8_t(total), 0};
        norv_binary_bytes_aggregate_add_packet(sink.counts, &counts);
    }
    // In buffer mode a packet refused because the buffer is already full is not reported. The last
    // term covers the packet that fills it exactly: with 100 bytes and end at 88, a 12-byte packet
    // moves end to 100 and is still announced.
    const bool destinationValid = sink.mode != SinkMode::Buffer || sink.end < sink.buffer._size || ok;
    // The device argument is null and the return value is ignored: while an image is being read,
    // the callback observes and cannot veto. The length is clamped before it is narrowed to one
    // byte.
    if(sink.callback && destinationValid)
        sink.callback(sink.user, nullptr, stored, uint8_t(std::min<size_t>(total, NORV_BINARY_PACKET_MAX)), ok);
    return ok;
}

//============================================================================
// [reading]
//============================================================================

struct CommandKey
{
    // The pair set and field names the command both when it is read and when it is stored.
    uint8_t set;
    uint8_t field;
    // Field descriptor under which the device returns the data, which differs from the command's
    // own field.
    uint8_t reply;
};

// Up to two index parameters per read, each 1 or 2 bytes wide.
struct IndexList
{
    // Both pointers are borrowed, so the arrays must outlive the reads made with the list.
    const uint16_t* first;
    // Runs parallel to first: entry i of one goes with entry i of the other, and both need count
    // entries.
    const uint16_t* second; // may be null
    // Applies to both parameters. Width 1 sends the low byte alone, so values above 255 need width
    // 2.
    uint8_t         width;
    size_t          count;
};

// Together with the selector in front, the longest stored payload is 255 bytes. buildPacket still
// refuses it if it exceeds what a field can carry.
constexpr size_t REPLY_CAPACITY = 254;

// A read reply, stored behind the WRITE selector so that it is the stored
// packet's payload as it stands.
struct Reply
{
    // Byte 0 is kept free for the selector and the reply starts at byte 1, so turning a reply into
    // a command needs no move.
    uint8_t bytes[1 + REPLY_CAPACITY + 1];
    uint8_t length; // reply bytes after the selector

    const uint8_t* data() const { return bytes + 1; }
    // Adds the selector to the reply: 13 reply bytes make a payload of 14. The sum is done in
    // size_t, so it cannot wrap at 255.
    size_t         storedLength() const { return size_t(length) + 1; }
};

// Reads one command with optional index values; true when the device
// acknowledged, answered and echoed the index values as sent.
bool readCommand(norv_interface* device, const CommandKey& key, const uint16_t* index1, const uint16_t* index2,
                 uint8_t width, Reply* reply)
{
    // Large enough for the selector and two parameters of two bytes: 1 + 2 + 2.
    uint8_t payload[5];
    size_t  length = 0;
    payload[length++] = uint8_t(FunctionSelector::READ);
    // A null parameter is left out altogether rather than sent as zero. The first goes before the
    // second, and the echo check below relies on that order.
    for(const uint16_t* index : {index1, index2})
    {
        if(!index)
            continue;
        // High byte first. The value 8 goes out as 00 08 with width 2 and as 08 with width 1.
        if(width == 2)
            payload[length++] = uint8_t(*index >> 8);
        payload[length++] = uint8_t(*index);
    }

    norv_cmd_result result = NORV_STATUS_TIMEDOUT;
    for(int attempt = 0; attempt < NORV_BINARY_COMMAND_ATTEMPTS && result == NORV_STATUS_TIMEDOUT; ++attempt)
    {
        // The length is the capacity on the way in and the received size on the way out. It is set
        // again per attempt, because an earlier attempt may have changed it.
        reply->length = REPLY_CAPACITY;
        result = norv_interface_run_command_with_response(device, key.set, key.field, payload, uint8_t(length),
                                                          key.reply, reply->bytes + 1, &reply->length);
    }
    if(result != NORV_ACK_OK)
        return false;
    // The reply echoes the index parameters first; another instance's
    // answer must not be stored under this one.
    const size_t echo = length - 1;
    // The length test comes first so that a short reply is not compared beyond its end. Without
    // index values echo is 0 and the check passes. A read for port 0x12 answered with 0x13 in
    // front is rejected.
    if(reply->length < echo || std::memcmp(reply->bytes + 1, payload + 1, echo) != 0)
        return false;
    // Swapping READ for WRITE turns the answer into the command that sets the same values again.
    // It relies on the reply having the layout of the write parameters.
    reply->bytes[0] = uint8_t(FunctionSelector::WRITE);
    return true;
}

// What a handler needs to work: where to read from and where to store. Both are borrowed for the
// length of one pass.
struct Pass
{
    norv_interface* device;
    Sink*           sink;
};

// False covers both a setting that did not read and one that read but was not stored. Handlers
// that must tell these apart call the two steps themselves.
bool readAndStore(Pass& pass, const CommandKey& key, const uint16_t* index1, const uint16_t* index2, uint8_t width)
{
    Reply reply;
    if(!readCommand(pass.device, key, index1, index2, width, &reply))
        return false;
    return storeCommand(*pass.sink, key.set, key.field, reply.bytes, reply.storedLength());
}

// norv_binary_internal_buffer_command_default
bool commandDefault(Pass& pass, const CommandKey& key)
{
    // With both indices null the width is not used.
    return readAndStore(pass, key, nullptr, nullptr, 1);
}

// norv_binary_internal_buffer_command_multiple
bool commandMultiple(Pass& pass, const CommandKey& key, const IndexList& list)
{
    // True when at least one entry was stored. An entry the device refuses does not stop the
    // others, so a list may name instances that a given device lacks.
    bool stored = false;
    for(size_t i = 0; i < list.count && !pass.sink->exhausted(); ++i)
        stored |= readAndStore(pass, key, &list.first[i], list.second ? &list.second[i] : nullptr, list.width);
    return stored;
}

// Probe: true when the command reads for any entry of the list (nothing stored).
bool probeAny(Pass& pass, const CommandKey& key, const IndexList* list)
{
    // Receives the answer and is then dropped; a probe asks whether the command works, not what it
    // returns.
    Reply reply;
    if(!list)
        return readCommand(pass.device, key, nullptr, nullptr, 1, &reply);
    // Stops at the first entry that answers. A device without the command costs one read per
    // entry, repeated where reads time out.
    for(size_t i = 0; i < list->count; ++i)
        if(readCommand(pass.device, key, &list->first[i], list->second ? &list->second[i] : nullptr, list->width,
                       &reply))
            return true;
    return false;
}

//============================================================================
// [handlers]
//============================================================================

constexpr uint8_t BASE = 0x01, TNV = 0x0C, FILTER = 0x0D, GNSS = 0x0E, RTK = 0x0F, AIDING = 0x13, SYSTEM = 0x7F;

// Message-format sets, in the order they are read.
constexpr uint16_t M_SETS[] = {0x01, 0x02, 0x03, sets::DATA_SYSTEM, sets::DATA_SHARED, sets::DATA_SENSOR,
                               sets::DATA_FILTER, sets::DATA_GNSS, sets::DATA_GNSS1, sets::DATA_GNSS2,
                               sets::DATA_GNSS3, sets::DATA_GNSS4, sets::DATA_GNSS5};
// Makes a change to the set list a deliberate one, since the legacy, message-format and
// data-stream handlers all depend on it.
static_assert(std::size(M_SETS) == 13, "message-format sets");
// The sets are held as uint16_t to suit IndexList but go out as one byte.
constexpr IndexList M_LIST{M_SETS, nullptr, 1, std::size(M_SETS)};

// Low-pass filter targets: (data set, field).
constexpr uint16_t L_SETS[]   = {sets::DATA_SENSOR, sets::DATA_SENSOR, sets::DATA_SENSOR, sets::DATA_SENSOR,
                                 sets::DATA_FILTER, sets::DATA_FILTER, sets::DATA_FILTER};
// Paired with L_SETS by position: the first four fields belong to the sensor set, the last three
// to the filter set. Inserting a value in one array alone would shift the pairs behind it.
constexpr uint16_t L_FIELDS[] = {0x04, 0x05, 0x06, 0x17, 0x1C, 0x0E, 0x0D};
// Guards the lengths only; the right order within the two arrays is up to whoever edits them.
static_assert(std::size(L_SETS) == std::size(L_FIELDS), "low-pass pairs");
constexpr IndexList L_LIST{L_SETS, L_FIELDS, 1, std::size(L_SETS)};

// The same four fields as the sensor pairs above, sent without a set because this older command
// takes one parameter.
constexpr uint16_t IMU_LOWPASS_FIELDS[] = {0x04, 0x05, 0x06, 0x17};
// These lists name candidates, not what a device has. An instance that is refused or does not
// answer is left out of the image.
constexpr uint16_t GPIO_PINS[]          = {1, 2, 3, 4};
constexpr uint16_t SENSOR_TYPES[]       = {1, 2, 3, 4};
// Sent two bytes wide, unlike the other single-index lists here.
constexpr uint16_t AIDING_SOURCES[]     = {0, 1, 2, 3, 4, 5, 6, 7, 8};
constexpr uint16_t RECEIVERS[]          = {1, 2, 3};
constexpr uint16_t SPEED_SOURCES[]      = {1};
constexpr uint16_t INTERFACE_PORTS[]    = {0x01, 0x11, 0x12, 0x13, 0x21, 0x22};
constexpr uint16_t FRAME_IDS[]          = {1, 2, 3, 4, 5};
// Named objects rather than literals, because readCommand takes its index values by pointer.
constexpr uint16_t FRAME_FORMAT_QUATERNION = 2, FRAME_FORMAT_EULER = 1;

// The count comes from the array's type, so it cannot drift from the contents. The list keeps a
// pointer to the array, which must therefore live longer than the list.
template<size_t N>
constexpr IndexList list1(const uint16_t (&values)[N], uint8_t width = 1)
{
    return IndexList{values, nullptr, width, N};
}

using Handler = bool (*)(Pass&, const CommandKey&);

// One row of the table below: how a setting is named, how it is read and when its turn comes. A
// descriptor without a row is not stored.
struct StoredCommand
{
    uint8_t set;
    uint8_t field;
    uint8_t reply;
    Handler handler;  // null: read once without index
    bool    deferred; // moved to the end so that the link changes last
};

// Declared ahead because of a circle: the table names the handlers, and the handlers look up other
// commands in the table.
const StoredCommand* findStored(uint8_t set, uint8_t field);

// For a command missing from the table the reply field is the command field with its top bit set:
// 0x0F gives 0x8F.
CommandKey keyOf(uint8_t set, uint8_t field)
{
    const StoredCommand* command = findStored(set, field);
    return {set, field, command ? command->reply : uint8_t(field | 0x80)};
}

// Lets a handler ask whether a competing command works before it stores its own form. Nothing is
// stored by the question.
bool readsFor(Pass& pass, uint8_t set, uint8_t field, const IndexList* list = nullptr)
{
    return probeAny(pass, keyOf(set, field), list);
}

// CommSpeed: the secondary ports first, then the port the host may be on,
// else the form without a port.
bool handleCommSpeed(Pass& pass, const CommandKey& key)
{
    // Answered and stored are kept apart because a port can answer while its packet finds no room;
    // the later steps depend on the answer. If neither 0x13 nor 0x12 answers, the handler stops
    // and stores nothing.
    bool stored = false, answered = false;
    for(uint16_t port : {uint16_t(0x13), uint16_t(0x12)})
    {
        Reply reply;
        if(readCommand(pass.device, key, &port, nullptr, 1, &reply))
        {
            answered = true;
            stored |= storeCommand(*pass.sink, key.set, key.field, reply.bytes, reply.storedLength());
        }
    }
    if(!answered)
        return false;
    // The first of these that answers is stored and ends the handler. If 0x13, 0x12 and 0x11
    // answer, the image holds those three in that order and 0x01 is not asked.
    for(uint16_t port : {uint16_t(0x11), uint16_t(0x01)})
    {
        Reply reply;
        if(readCommand(pass.device, key, &port, nullptr, 1, &reply))
            return storeCommand(*pass.sink, key.set, key.field, reply.bytes, reply.storedLength()) || stored;
    }
    // Reached when a secondary port answered but neither 0x11 nor 0x01 did. A secondary port
    // already stored still makes the result true.
    return commandDefault(pass, key) || stored;
}

// The legacy per-set message formats only when the general form is absent.
bool handleLegacyMessageFormat(Pass& pass, const CommandKey& key)
{
    // One answer for any of the 13 sets is enough to drop the legacy form, which would otherwise
    // put the same kind of setting into the image twice.
    if(readsFor(pass, TNV, 0x0F, &M_LIST))
        return false;
    return commandDefault(pass, key);
}

bool handleMessageFormat(Pass& pass, const CommandKey& key)
{
    return commandMultiple(pass, key, M_LIST);
}

// Data streams only for the sets whose message format reads.
bool handleDatastreamControl(Pass& pass, const CommandKey& key)
{
    // Has one slot per entry of M_SETS, so the loop below cannot overrun it. Inside this function
    // the name hides the sets namespace.
    uint16_t         sets[std::size(M_SETS)];
    size_t           count  = 0;
    const CommandKey format = keyOf(TNV, 0x0F);
    // The message format serves purely as a question here; its answer is dropped, and the sets
    // that gave one are collected in their original order.
    for(uint16_t set : M_SETS)
    {
        Reply reply;
        if(readCommand(pass.device, format, &set, nullptr, 1, &reply))
            sets[count++] = set;
    }
    if(count == 0)
        return false;
    // The list points into the local array, which is fine because the reads finish before this
    // function returns.
    return commandMultiple(pass, key, IndexList{sets, nullptr, 1, count});
}

// Asks the device how many event instances it supports for the given query, then reads the command
// for instance 1 up to that number. If the question fails, nothing is stored.
bool handleEvents(Pass& pass, const CommandKey& key, uint8_t query)
{
    // Built from the record's constants, since the support query is no setting and so has no row
    // in the table.
    const CommandKey support{TNV, norv::commands_tnv::GetEventSupport::FIELD_DESCRIPTOR,
                             norv::commands_tnv::GetEventSupport::Response::FIELD_DESCRIPTOR};
    uint8_t          reply[REPLY_CAPACITY + 1];
    uint8_t          replyLength = 0;
    norv_cmd_result  result      = NORV_STATUS_TIMEDOUT;
    for(int attempt = 0; attempt < NORV_BINARY_COMMAND_ATTEMPTS && result == NORV_STATUS_TIMEDOUT; ++attempt)
    {
        replyLength = REPLY_CAPACITY;
        result      = norv_interface_run_command_with_response(pass.device, support.set, support.field, &query, 1,
                                                               support.reply, reply, &replyLength);
    }
    // The reply must hold at least two bytes and begin with the query that was sent, so an answer
    // about triggers is not used for actions.
    if(result != NORV_ACK_OK || replyLength < 2 || reply[0] != query)
        return false;
    norv_tnv_get_event_support_response decoded{};
    velmora_serializer                  serializer;
    velmora_serializer_init_extraction(&serializer, reply, replyLength);
    extract_norv_tnv_get_event_support_response(&serializer, &decoded);
    uint16_t instances[255];
    // Instances are numbered from 1: a maximum of 3 gives 1, 2, 3. A maximum of 0 gives an empty
    // list, and the handler returns false.
    for(uint16_t i = 0; i < decoded.max_instances; ++i)
        instances[i] = uint16_t(i + 1);
    return commandMultiple(pass, key, IndexList{instances, nullptr, 1, decoded.max_instances});
}

// Query 1 asks about triggers and 2, below, about actions. The table uses this handler for event
// control as well, so control entries follow the trigger count.
bool handleEventTriggers(Pass& pass, const CommandKey& key) { return handleEvents(pass, key, 1); }
bool handleEventActions(Pass& pass, const CommandKey& key) { return handleEvents(pass, key, 2); }

// Of the three sensor-to-vehicle forms the quaternion wins, then Euler
// angles, then the matrix: the image holds the setting once.
bool handleTnvS2vEuler(Pass& pass, const CommandKey& key)
{
    // The probe runs first and && stops there when the quaternion form (0x32) reads. A false
    // result then means the setting is left to the other form, not that something failed.
    return !readsFor(pass, TNV, 0x32) && commandDefault(pass, key);
}
bool handleTnvS2vDcm(Pass& pass, const CommandKey& key)
{
    // Least preferred form: both the quaternion (0x32) and the Euler form (0x31) must fail to read
    // before the matrix is asked for.
    return !readsFor(pass, TNV, 0x32) && !readsFor(pass, TNV, 0x31) && commandDefault(pass, key);
}
bool handleFilterS2vEuler(Pass& pass, const CommandKey& key)
{
    // The filter set follows the same preference under its own fields: 0x4F for the quaternion and
    // 0x11 for Euler angles.
    return !readsFor(pass, FILTER, 0x4F) && commandDefault(pass, key);
}
bool handleFilterS2vDcm(Pass& pass, const CommandKey& key)
{
    return !readsFor(pass, FILTER, 0x4F) && !readsFor(pass, FILTER, 0x11) && commandDefault(pass, key);
}

bool handleUartBaudrate(Pass& pass, const CommandKey& key)
{
    // Static, so the array outlives the list that points at it.
    static constexpr uint16_t MAIN_PORT[] = {0x01};
    const IndexList           port        = list1(MAIN_PORT);
    // Stored only when the base command 0x09 does not read for port 0x01; otherwise the speed of
    // that port is left to the newer command.
    return !readsFor(pass, BASE, 0x09, &port) && commandDefault(pass, key);
}

bool handleGpioConfig(Pass& pass, const CommandKey& key) { return commandMultiple(pass, key, list1(GPIO_PINS)); }
bool handleImuLowpass(Pass& pass, const CommandKey& key)
{
    // Any one of the seven low-pass pairs answering under 0x54 makes this older command redundant,
    // and it is then not read at all.
    return !readsFor(pass, TNV, 0x54, &L_LIST) && commandMultiple(pass, key, list1(IMU_LOWPASS_FIELDS));
}
bool handleSensorRange(Pass& pass, const CommandKey& key) { return commandMultiple(pass, key, list1(SENSOR_TYPES)); }
bool handleLowpass(Pass& pass, const CommandKey& key) { return commandMultiple(pass, key, L_LIST); }
bool handleAntennaOffset(Pass& pass, const CommandKey& key)
{
    const IndexList receivers = list1(RECEIVERS);
    // The single offset is stored only when the per-receiver command 0x54 of the filter set reads
    // for none of the receivers 1 to 3.
    return !readsFor(pass, FILTER, 0x54, &receivers) && commandDefault(pass, key);
}
bool handleAidingEnable(Pass& pass, const CommandKey& key)
{
    // Width 2 matters for the echo check too: source 5 is sent as 00 05, and the reply must begin
    // with both bytes.
    return commandMultiple(pass, key, list1(AIDING_SOURCES, 2));
}
bool handleMultiAntenna(Pass& pass, const CommandKey& key) { return commandMultiple(pass, key, list1(RECEIVERS)); }
bool handleSpeedLeverArm(Pass& pass, const CommandKey& key) { return commandMultiple(pass, key, list1(SPEED_SOURCES)); }
bool handleInterfaceControl(Pass& pass, const CommandKey& key)
{
    return commandMultiple(pass, key, list1(INTERFACE_PORTS));
}

// Aiding frames: quaternion form first; the frames that did not answer it
// are tried in Euler form.
bool handleFrameConfig(Pass& pass, const CommandKey& key)
{
    // One slot per frame, enough for the case that no frame answers in quaternion form.
    uint16_t missing[std::size(FRAME_IDS)];
    size_t   missingCount = 0;
    bool     stored       = false;
    for(uint16_t frame : FRAME_IDS)
    {
        Reply reply;
        // The format is the second index value, so the reply must echo frame and format. A frame
        // that read but could not be stored is not listed as missing, and its Euler form is not
        // tried.
        if(readCommand(pass.device, key, &frame, &FRAME_FORMAT_QUATERNION, 1, &reply))
            stored |= storeCommand(*pass.sink, key.set, key.field, reply.bytes, reply.storedLength());
        else
            missing[missingCount++] = frame;
    }
    // If frames 1 and 2 answer as quaternions and 3 only in Euler form, the image holds 1 and 2 as
    // quaternions, then 3 as Euler angles, and nothing for 4 and 5.
    for(size_t i = 0; i < missingCount && !pass.sink->exhausted(); ++i)
        stored |= readAndStore(pass, key, &missing[i], &FRAME_FORMAT_EULER, 1);
    return stored;
}

// Takes set, field and reply from the generated record, so a row cannot mix the descriptors of two
// commands. Without arguments the row is read once, in the device's order.
template<class R>
constexpr StoredCommand stored(Handler handler = nullptr, bool deferred = false)
{
    return {R::DESCRIPTOR_SET, R::FIELD_DESCRIPTOR, R::Response::FIELD_DESCRIPTOR, handler, deferred};
}

namespace tnv    = norv::commands_tnv;
namespace filter = norv::commands_filter;
namespace gnss   = norv::commands_gnss;
namespace aiding = norv::commands_aiding;
namespace sys    = norv::commands_system;

// Every setting an image holds; all other descriptors are skipped.
const StoredCommand STORED_COMMANDS[] = {
    stored<norv::commands_base::CommSpeed>(handleCommSpeed, true),
    stored<tnv::ImuMessageFormat>(handleLegacyMessageFormat),
    stored<tnv::GnssMessageFormat>(handleLegacyMessageFormat),
    stored<tnv::FilterMessageFormat>(handleLegacyMessageFormat),
    stored<tnv::NmeaMessageFormat>(),
    stored<tnv::MessageFormat>(handleMessageFormat),
    stored<tnv::DatastreamControl>(handleDatastreamControl),
    stored<tnv::ConstellationSettings>(),
    stored<tnv::GnssSbasSettings>(),
    stored<tnv::GnssAssistedFix>(),
    stored<tnv::GnssTimeAssistance>(),
    stored<tnv::PpsSource>(),
    stored<tnv::EventControl>(handleEventTriggers),
    stored<tnv::EventTrigger>(handleEventTriggers),
    stored<tnv::EventAction>(handleEventActions),
    stored<tnv::Sensor2VehicleTransformEuler>(handleTnvS2vEuler),
    stored<tnv::Sensor2VehicleTransformQuaternion>(),
    stored<tnv::Sensor2VehicleTransformDcm>(handleTnvS2vDcm),
    stored<tnv::AccelBias>(),
    stored<tnv::GyroBias>(),
    stored<tnv::MagHardIronOffset>(),
    stored<tnv::MagSoftIronMatrix>(),
    stored<tnv::ConingScullingEnable>(),
    stored<tnv::UartBaudrate>(handleUartBaudrate, true),
    stored<tnv::GpioConfig>(handleGpioConfig),
    stored<tnv::Odometer>(),
    stored<tnv::ImuLowpassFilter>(handleImuLowpass),
    stored<tnv::ComplementaryFilter>(),
    stored<tnv::SensorRange>(handleSensorRange),
    stored<tnv::LowpassFilter>(handleLowpass),
    stored<filter::VehicleDynamicsMode>(),
    stored<filter::SensorToVehicleRotationEuler>(handleFilterS2vEuler),
    stored<filter::SensorToVehicleOffset>(),
    stored<filter::AntennaOffset>(handleAntennaOffset),
    stored<filter::EstimationControl>(),
    stored<filter::GnssSource>(),
    stored<filter::HeadingSource>(),
    stored<filter::AutoInitControl>(),
    stored<filter::AccelNoise>(),
    stored<filter::GyroNoise>(),
    stored<filter::AccelBiasModel>(),
    stored<filter::GyroBiasModel>(),
    stored<filter::AutoZupt>(),
    stored<filter::AutoAngularZupt>(),
    stored<filter::TareOrientation>(),
    stored<filter::ReferencePosition>(),
    stored<filter::GravityNoise>(),
    stored<filter::PressureAltitudeNoise>(),
    stored<filter::HardIronOffsetNoise>(),
    stored<filter::SoftIronMatrixNoise>(),
    stored<filter::MagNoise>(),
    stored<filter::MagneticDeclinationSource>(),
    stored<filter::AccelMagnitudeErrorAdaptiveMeasurement>(),
    stored<filter::MagMagnitudeErrorAdaptiveMeasurement>(),
    stored<filter::MagDipAngleErrorAdaptiveMeasurement>(),
    stored<filter::AltitudeAiding>(),
    stored<filter::PitchRollAiding>(),
    stored<filter::InclinationSource>(),
    stored<filter::MagFieldMagnitudeSource>(),
    stored<filter::SensorToVehicleRotationDcm>(handleFilterS2vDcm),
    stored<filter::SensorToVehicleRotationQuaternion>(),
    stored<filter::AidingMeasurementEnable>(handleAidingEnable),
    stored<filter::KinematicConstraint>(),
    stored<filter::InitializationConfiguration>(),
    stored<filter::AdaptiveFilterOptions>(),
    stored<filter::MultiAntennaOffset>(handleMultiAntenna),
    stored<filter::RelPosConfiguration>(),
    stored<filter::RefPointLeverArm>(),
    stored<filter::SpeedLeverArm>(handleSpeedLeverArm),
    stored<filter::VerticalGyroConstraintControl>(),
    stored<filter::WheeledVehicleConstraintControl>(),
    stored<filter::GnssAntennaCalControl>(),
    stored<gnss::SignalConfiguration>(),
    stored<gnss::RtkDongleConfiguration>(),
    stored<gnss::SpartnConfiguration>(),
    // ConnectedDeviceType of the RTK modem set (reply 0x86); the set has no
    // generated records yet.
    {RTK, 0x06, 0x86, nullptr, false},
    stored<aiding::FrameConfig>(handleFrameConfig),
    stored<aiding::EchoControl>(),
    stored<sys::InterfaceControl>(handleInterfaceControl),
    stored<sys::CommMode>(),
};
// Has to be changed together with the table, which makes an accidentally lost or doubled row fail
// to compile.
static_assert(std::size(STORED_COMMANDS) == 80, "the image holds 80 settings commands");

// A plain search that returns the first match or null. The order of rows does not set the order of
// the image; that follows the device's descriptor list.
const StoredCommand* findStored(uint8_t set, uint8_t field)
{
    for(const StoredCommand& command : STORED_COMMANDS)
        if(command.set == set && command.field == field)
            return &command;
    return nullptr;
}

//============================================================================
// [pass]
//============================================================================

struct HeaderTime
{
    // Taken once per pass and used for both headers, so they carry the same time even though
    // reading the settings takes a while.
    uint32_t timestamp;
    char     text[64];
    // Length without terminator; 0 when the local time could not be determined.
    uint8_t  textLength;
};

HeaderTime takeHeaderTime()
{
    HeaderTime  stamp{};
    std::time_t now = std::time(nullptr);
    stamp.timestamp = uint32_t(now);
    std::tm local{};
    // On failure the text stays empty and the header is still written with its numeric timestamp.
    if(localtime_r(&now, &local))
    {
        // %Y, the calendar year: the ISO week-based year (%G) names the wrong
        // year for a few days around the new year.
        const size_t length = std::strftime(stamp.text, sizeof stamp.text, "%b %d %Y %T %Z", &local);
        stamp.textLength    = uint8_t(std::min<size_t>(length, sizeof stamp.text - 1));
    }
    return stamp;
}

// norv_binary_internal_buffer_device_info: one header packet with the
// identity read now; false when it cannot be read or stored.
bool writeHeader(Pass& pass, norv_base_binary_config_section section, const HeaderTime& stamp)
{
    norv_base_binary_config_header_command header{};
    norv_cmd_result                        result = NORV_STATUS_TIMEDOUT;
    // Device information is read through its own call, so the repeat on time-out is written out
    // here instead of going through runWithRetries.
    for(int attempt = 0; attempt < NORV_BINARY_COMMAND_ATTEMPTS && result == NORV_STATUS_TIMEDOUT; ++attempt)
        result = norv_base_get_device_info(pass.device, &header.device_info);
    if(result != NORV_ACK_OK)
    {
        VELMORA_LOG_ERROR("%s: device information unreadable (%d): no image header\n", __func__, int(result));
        return false;
    }
    header.reserved  = 0;
    header.section   = section;
    header.version   = NORV_BINARY_HEADER_VERSION;
    header.timestamp = stamp.timestamp;
    // Copies the characters without a terminator; text_count on the next line tells how many there
    // are.
    std::memcpy(header.text, stamp.text, stamp.textLength);
    header.text_count = stamp.textLength;

    uint8_t            payload[NORV_FIELD_PAYLOAD_LENGTH_MAX];
    velmora_serializer serializer;
    velmora_serializer_init_insertion(&serializer, payload, sizeof payload);
    insert_norv_base_binary_config_header_command(&serializer, &header);
    // Checked once after the insertion: a header that did not fit the payload array shows up here,
    // before a packet is built from it.
    if(!velmora_serializer_is_ok(&serializer))
        return false;

    Sink&        sink  = *pass.sink;
    // Headers bypass storeCommand, which demands a packet that classifies as a command. As a
    // consequence the callback is not told about headers.
    const size_t total = buildPacket(sink, NORV_BINARY_HEADER_SET, NORV_BINARY_HEADER_FIELD, payload,
                                     velmora_serializer_length(&serializer));
    const uint8_t* stored = nullptr;
    if(total == 0 || total > NORV_BINARY_PACKET_MAX || !commitPacket(sink, total, &stored))
    {
        VELMORA_LOG_ERROR("%s: no room for the image header\n", __func__);
        return false;
    }
    // The header's bytes go to the bad count, so that good stands for the bytes of settings alone.
    // A finished image therefore has a total larger than its good count.
    const norv_binary_bytes_packet counts{uint8_t(total), 0, uint8_t(total)};
    norv_binary_bytes_aggregate_add_packet(sink.counts, &counts);
    return true;
}

} // namespace

bool norv_binary_internal_device_config_to_storage(norv_interface* device, FILE* file,
                                                   const norv_binary_buffer_view* buffer,
                                                   norv_binary_bytes_aggregate* counts,
                                                   norv_binary_packet_callback callback, void* user)
{
    if(!counts || !device)
        return false;
    *counts = {};

    Sink sink{};
    // A file wins over a buffer, and with neither the pass measures. An unusable buffer also ends
    // up measuring, which is why the public buffer function checks its view beforehand.
    sink.mode     = file ? SinkMode::File : norv_binary_buffer_valid(buffer) ? SinkMode::Buffer : SinkMode::Measure;
    sink.buffer   = sink.mode == SinkMode::Buffer ? *buffer : norv_binary_buffer_view{nullptr, 0};
    sink.file     = file;
    sink.counts   = counts;
    sink.callback = callback;
    sink.user     = user;
    Pass pass{device, &sink};

    // The device's list, then the deferred descriptors appended behind it.
    uint16_t descriptors[NORV_BINARY_DESCRIPTOR_CAPACITY + NORV_BINARY_DESCRIPTOR_CAPACITY];
    uint8_t  listed = 0, extended = 0;
    size_t   count  = 0;
    // If the list cannot be read, count stays 0 and the image consists of its two headers.
    if(norv_base_get_device_descriptors(device, descriptors, NORV_BINARY_DESCRIPTOR_CAPACITY, &listed) ==
       NORV_ACK_OK)
    {
        count = listed;
        // Appended behind the basic list and limited to what is left of the first half of the
        // array; the second half is room for deferred entries. A device that refuses this command
        // is still read with its basic list.
        if(norv_base_get_extended_descriptors(device, descriptors + count, NORV_BINARY_DESCRIPTOR_CAPACITY - count,
                                              &extended) == NORV_ACK_OK)
            count += extended;
    }
    // Marks where the device's own entries end. An index at or beyond it is a deferred entry whose
    // turn has come.
    const size_t deviceCount = count;

    const HeaderTime stamp = takeHeaderTime();
    // Written before any setting, because a walk ignores what precedes the first header.
    if(!writeHeader(pass, NORV_BINARY_CONFIG_SECTION_CONFIG, stamp))
        return false;

    // The bound grows while the loop runs, as deferred descriptors are appended. It cannot run
    // forever, since entries at or beyond deviceCount are not deferred again.
    for(size_t i = 0; i < count && !sink.exhausted(); ++i)
    {
        const uint16_t descriptor = descriptors[i];
        // The high byte is the set and the low byte the field: 0x0C0F is field 0x0F of set 0x0C.
        const uint8_t  set        = uint8_t(descriptor >> 8);
        const uint8_t  field      = uint8_t(descriptor);
        if(descriptor == 0 || !norv_is_cmd_descriptor_set(set) || !norv_is_cmd_field_descriptor(field))
            continue;
        const StoredCommand* command = findStored(set, field);
        if(!command)
            continue;
        // Port speeds go last so that applying the image changes the link last.
        if(command->deferred && i < deviceCount && count < std::size(descriptors))
        {
            // With three listed entries and the first one deferred, it moves to slot 3 and the
            // loop handles 1, 2 and then 3. If the array had no room left, the command would be
            // read in its original place.
            descriptors[count++] = descriptor;
            continue;
        }
        const CommandKey key{set, field, command->reply};
        // The result is not looked at: a setting that does not read is simply missing from the
        // image and does not fail the pass.
        if(command->handler)
            command->handler(pass, key);
        else
            commandDefault(pass, key);
    }

    // After a refused write no closing header is attempted, so a walk over the partial file does
    // not take it for a complete image.
    if(sink.mode == SinkMode::File && sink.writeFailed)
        return false;
    // This second header is what a walk recognises as the end. A buffer filled to the last byte
    // has no room for it, and the pass then reports failure.
    if(!writeHeader(pass, NORV_BINARY_CONFIG_SECTION_DATA, stamp))
        return false;
    // Nothing was stored, so no byte may count as good; the total still tells the size. With 300
    // good and 120 bad bytes, the result is 0 good and 420 bad.
    if(sink.mode == SinkMode::Measure)
        counts->good = 0, counts->bad = counts->total;
    return true;
}

bool norv_binary_config_read_callback(norv_interface* device, uint32_t* total, uint32_t* good,
                                      norv_binary_packet_callback callback, void* user)
{
    zero(total, good);
    if(!device)
        return false;
    norv_binary_bytes_aggregate counts{};
    // Neither file nor buffer selects measuring. The callback sees the settings with pointers into
    // the scratch area, valid during the call.
    const bool ok = norv_binary_internal_device_config_to_storage(device, nullptr, nullptr, &counts, callback, user);
    put(total, counts.total);
    put(good, counts.good);
    // The good count must be 0 here, the mark of a pass that only measured.
    return ok && norv_binary_bytes_aggregate_valid(&counts) && counts.good == 0;
}

bool norv_binary_config_read_buffer_size(norv_interface* device, uint32_t* size)
{
    if(!size)
        return false;
    // The size is that of an image read now. A later read can differ if settings change in
    // between, which is why the buffer read measures again.
    return norv_binary_config_read_callback(device, size, nullptr, nullptr, nullptr);
}

bool norv_binary_config_read_from_device_to_buffer(norv_interface* device, uint8_t* buffer, size_t size,
                                                   uint32_t* total, uint32_t* good,
                                                   norv_binary_packet_callback callback, void* user)
{
    zero(total, good);
    const norv_binary_buffer_view view{buffer, size};
    if(!device || !norv_binary_buffer_valid(&view))
        return false;

    // A first pass without the callback, so that the caller hears of the packets once. An image
    // that is too large is refused before the buffer is touched, at the price of reading the
    // device twice.
    norv_binary_bytes_aggregate measured{};
    if(!norv_binary_internal_device_config_to_storage(device, nullptr, nullptr, &measured, nullptr, nullptr) ||
       measured.total > size)
        return false;

    norv_binary_bytes_aggregate written{};
    const bool stored = norv_binary_internal_device_config_to_storage(device, nullptr, &view, &written, callback, user);
    put(total, written.total);
    put(good, written.good);

    // Walk what was written: only a complete image counts.
    const norv_binary_readonly_view readback = norv_binary_buffer_readonly(&view);
    // The view spans the caller's whole buffer, but the walk stops at the closing header, so bytes
    // behind the image do not matter.
    norv_binary_bytes_aggregate     walked{};
    const bool reached = norv_binary_internal_device_config_from_storage(nullptr, nullptr, &readback, &walked, nullptr,
                                                                         nullptr);
    // The walk must reach the closing header after exactly the number of bytes written; a
    // different total means the stored image does not read back as it was built.
    return stored && norv_binary_bytes_aggregate_valid(&written) && reached &&
           norv_binary_bytes_aggregate_valid(&walked) && walked.total == written.total;
}

bool norv_binary_config_read_from_device_to_stream(norv_interface* device, FILE* file, uint32_t* total,
                                                   uint32_t* good, norv_binary_packet_callback callback, void* user)
{
    zero(total, good);
    if(!device || !file)
        return false;
    norv_binary_bytes_aggregate measured{};
    const bool measuredOk =
        norv_binary_internal_device_config_to_storage(device, nullptr, nullptr, &measured, nullptr, nullptr);
    // Returns before the first byte is written, so an unreadable device leaves the file as it was.
    if(!measuredOk)
        return false;
    norv_binary_bytes_aggregate written{};
    const bool stored = norv_binary_internal_device_config_to_storage(device, file, nullptr, &written, callback, user);
    put(total, written.total);
    put(good, written.good);
    // Buffered bytes that cannot reach the disk (full disk, closed stream)
    // show only when flushed.
    const bool flushed = std::fflush(file) == 0 && !std::ferror(file);
    if(!flushed)
        VELMORA_LOG_ERROR("%s: flushing the configuration image failed\n", __func__);
    // Both passes must agree on the total. A setting that read in one pass and not in the other
    // makes this false although the file has been written, so the caller must discard it on false.
    return stored && flushed && norv_binary_bytes_aggregate_valid(&measured) &&
           norv_binary_bytes_aggregate_valid(&written) && measured.total == written.total;
}

} // namespace C
} // namespace norv

//============================================================================
// [facade]
//============================================================================

namespace norv {

// Extracts the plain function pointer from the wrapper. The stored type must be exactly Callback:
// a lambda, even one without captures, has its own type and gives null, as does an empty wrapper.
NorvBinary::Callback NorvBinary::plainCallback(const CallbackWrapper& callback)
{
    if(!callback || callback.target_type() != typeid(Callback))
        return nullptr;
    const Callback* target = callback.target<Callback>();
    return target ? *target : nullptr;
}

bool NorvBinary::configReadBufferSize(Interface& device, uint32_t& size)
{
    // The facade takes references where the C functions take pointers, so these calls pass no null
    // device and no null outputs.
    return norv_binary_config_read_buffer_size(&device, &size);
}

bool NorvBinary::configReadCallback(Interface& device, uint32_t& total, uint32_t& good, Callback callback, void* user)
{
    // The plain overloads hand a null callback on, and it means no callback; the wrapper overloads
    // below treat an empty callback as a failure.
    return norv_binary_config_read_callback(&device, &total, &good, callback, user);
}

bool NorvBinary::configReadFromDeviceToBuffer(Interface& device, uint8_t* buffer, size_t size, uint32_t& total,
                                              uint32_t& good, Callback callback, void* user)
{
    return norv_binary_config_read_from_device_to_buffer(&device, buffer, size, &total, &good, callback, user);
}

bool NorvBinary::configWriteToDeviceFromBuffer(Interface& device, const uint8_t* bytes, size_t size, uint32_t& total,
                                               uint32_t& good, Callback callback, void* user)
{
    return norv_binary_config_write_to_device_from_buffer(&device, bytes, size, &total, &good, callback, user);
}

bool NorvBinary::configReadFromDeviceToStream(Interface& device, FILE* file, uint32_t& total, uint32_t& good,
                                              Callback callback, void* user)
{
    return norv_binary_config_read_from_device_to_stream(&device, file, &total, &good, callback, user);
}

bool NorvBinary::configWriteToDeviceFromStream(Interface& device, FILE* file, uint32_t& total, uint32_t& good,
                                               Callback callback, void* user)
{
    return norv_binary_config_write_to_device_from_stream(&device, file, &total, &good, callback, user);
}

bool NorvBinary::configReadCallback(Interface& device, uint32_t& total, uint32_t& good, const CallbackWrapper& callback,
                                    void* user)
{
    const Callback plain = plainCallback(callback);
    // Passing plain selects the function-pointer overload as the exact match, so this does not
    // call itself. When no pointer could be extracted, && skips the call: the device is not
    // contacted, and total and good keep their old values.
    return plain && configReadCallback(device, total, good, plain, user);
}

bool NorvBinary::configReadFromDeviceToBuffer(Interface& device, uint8_t* buffer, size_t size, uint32_t& total,
                                              uint32_t& good, const CallbackWrapper& callback, void* user)
{
    const Callback plain = plainCallback(callback);
    return plain && configReadFromDeviceToBuffer(device, buffer, size, total, good, plain, user);
}

bool NorvBinary::configWriteToDeviceFromBuffer(Interface& device, const uint8_t* bytes, size_t size, uint32_t& total,
                                               uint32_t& good, const CallbackWrapper& callback, void* user)
{
    const Callback plain = plainCallback(callback);
    // An unusable wrapper is refused before the first packet is sent, so the device's settings
    // stay unchanged.
    return plain && configWriteToDeviceFromBuffer(device, bytes, size, total, good, plain, user);
}

bool NorvBinary::configCallbackFromBuffer(const uint8_t* bytes, size_t size, uint32_t& total, uint32_t& good,
                                          const CallbackWrapper& callback, void* user)
{
    const Callback plain = plainCallback(callback);
    return plain && configCallbackFromBuffer(bytes, size, total, good, plain, user);
}

bool NorvBinary::configReadFromDeviceToStream(Interface& device, FILE* file, uint32_t& total, uint32_t& good,
                                              const CallbackWrapper& callback, void* user)
{
    const Callback plain = plainCallback(callback);
    return plain && configReadFromDeviceToStream(device, file, total, good, plain, user);
}

bool NorvBinary::configWriteToDeviceFromStream(Interface& device, FILE* file, uint32_t& total, uint32_t& good,
                                               const CallbackWrapper& callback, void* user)
{
    const Callback plain = plainCallback(callback);
    // Likewise the file position does not move when the wrapper holds no plain function.
    return plain && configWriteToDeviceFromStream(device, file, total, good, plain, user);
}

bool NorvBinary::configCallbackFromStream(FILE* file, uint32_t& total, uint32_t& good, const CallbackWrapper& callback,
                                          void* user)
{
    const Callback plain = plainCallback(callback);
    return plain && configCallbackFromStream(file, total, good, plain, user);
}

} // namespace norv
