// Binary configuration images: walking an image (measuring it, handing its
// command packets to a callback, sending them to a device) and reading a
// device's configuration into an image (a buffer, a file, or only measured),
// with the class facade norv::NorvBinary over all image functions.
//
// Format, views, counts and recognition: norv_binary_utils.h.
//
// Sections:
//   [walk]      reading an image back
//   [read]      producing an image from a device
//   [facade]    norv::NorvBinary
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <functional>

#include "protocol/norv_binary_utils.h"
#include "protocol/norv_interface.h"

namespace norv {
namespace C {

// Called once per command packet: (user pointer, the interface or null, the
// packet's bytes, its length, ok). While reading, ok says whether the packet
// was stored; while walking it is always true, and with an interface a
// false return keeps that packet from being sent.
using norv_binary_packet_callback = bool (*)(void* user, norv_interface* device, const uint8_t* packet, uint8_t length,
                                             bool ok);

//============================================================================
// [walk]
//============================================================================

// Base reply time-out while an image is applied: some settings take the
// device a while to apply.
constexpr uint64_t NORV_BINARY_WALK_REPLY_TIMEOUT_MS = 2000;
// Attempts per command, retried only on time-out.
constexpr int      NORV_BINARY_COMMAND_ATTEMPTS      = 4;

// Walks an image from the file (when given) or else the view: counts every
// packet, and after the opening header hands each command packet to the
// callback and/or sends it to the device. True when the closing header was
// reached; the aggregate's command counters tell how many packets the device
// refused or never answered.
bool norv_binary_internal_device_config_from_storage(norv_interface* device, FILE* file,
                                                     const norv_binary_readonly_view* view,
                                                     norv_binary_bytes_aggregate* counts,
                                                     norv_binary_packet_callback callback, void* user);

// The public walks: total and good (may be null) are the walk's byte counts.
// The sending forms are true only when the closing header was reached and
// every command sent was acknowledged.
bool norv_binary_config_write_to_device_from_buffer(norv_interface* device, const uint8_t* bytes, size_t size,
                                                    uint32_t* total, uint32_t* good,
                                                    norv_binary_packet_callback callback, void* user);
bool norv_binary_config_callback_from_buffer(const uint8_t* bytes, size_t size, uint32_t* total, uint32_t* good,
                                             norv_binary_packet_callback callback, void* user);
// From the file's position; left after the closing header, or at the end.
bool norv_binary_config_write_to_device_from_stream(norv_interface* device, FILE* file, uint32_t* total,
                                                    uint32_t* good, norv_binary_packet_callback callback, void* user);
bool norv_binary_config_callback_from_stream(FILE* file, uint32_t* total, uint32_t* good,
                                             norv_binary_packet_callback callback, void* user);
// Measures the image at the file's position and puts the position back.
bool norv_binary_config_read_stream_length(FILE* file, uint32_t* length);

// A callback that sends each packet to the interface it is given (4 attempts
// on time-out) and is true on ACK. Handed to a walk that has an interface,
// the walk lets it stand for its own sending, so each packet goes out once.
norv_binary_packet_callback norv_binary_packet_callback_default();

//============================================================================
// [read]
//============================================================================

// Room for the device's descriptor lists while reading.
constexpr size_t NORV_BINARY_DESCRIPTOR_CAPACITY = 640;

// One pass over the device's supported descriptors, storing every setting
// it answers: into the file when one is given, else into the buffer when the
// view is valid, else only counted (then good is 0 and bad the total). False
// when a header could not be made (device information unreadable, no room)
// or the file refused bytes.
bool norv_binary_internal_device_config_to_storage(norv_interface* device, FILE* file,
                                                   const norv_binary_buffer_view* buffer,
                                                   norv_binary_bytes_aggregate* counts,
                                                   norv_binary_packet_callback callback, void* user);

// A measure pass; total is the image size, good 0.
bool norv_binary_config_read_callback(norv_interface* device, uint32_t* total, uint32_t* good,
                                      norv_binary_packet_callback callback, void* user);
bool norv_binary_config_read_buffer_size(norv_interface* device, uint32_t* size);
// Measures, reads into the buffer, then walks the buffer to verify it.
bool norv_binary_config_read_from_device_to_buffer(norv_interface* device, uint8_t* buffer, size_t size,
                                                   uint32_t* total, uint32_t* good,
                                                   norv_binary_packet_callback callback, void* user);
// Measures, then writes the image at the file's position and flushes it.
bool norv_binary_config_read_from_device_to_stream(norv_interface* device, FILE* file, uint32_t* total,
                                                   uint32_t* good, norv_binary_packet_callback callback, void* user);

} // namespace C
} // namespace norv

using namespace norv::C;

//============================================================================
// [facade]
//============================================================================

namespace norv {

// Static forwards to the procedural functions. The overloads taking a
// std::function forward only a plain function pointer of exactly the
// callback type (not null); any other callable gives false and does nothing.
class NorvBinary
{
public:
    using Callback        = norv_binary_packet_callback;
    using CallbackWrapper = std::function<bool(void*, norv_interface*, const uint8_t*, uint8_t, bool)>;

    NorvBinary() = delete;

    static bool isBinaryBuffer(const uint8_t* bytes, size_t size) { return norv_is_binary_buffer(bytes, size); }
    static bool isBinaryConfigBuffer(const uint8_t* bytes, size_t size, uint32_t& imageLength)
    {
        return norv_is_binary_config_buffer(bytes, size, &imageLength);
    }
    static bool isBinaryFile(const char* path, uint32_t& fileSize) { return norv_is_binary_file(path, &fileSize); }
    static bool isBinaryConfigFile(const char* path, uint32_t& fileSize, uint32_t& imageLength)
    {
        return norv_is_binary_config_file(path, &fileSize, &imageLength);
    }
    static bool configReadBufferSize(Interface& device, uint32_t& size);
    static bool configReadStreamLength(FILE* file, uint32_t& length)
    {
        return norv_binary_config_read_stream_length(file, &length);
    }

    static bool configReadCallback(Interface& device, uint32_t& total, uint32_t& good, Callback callback, void* user);
    static bool configReadFromDeviceToBuffer(Interface& device, uint8_t* buffer, size_t size, uint32_t& total,
                                             uint32_t& good, Callback callback, void* user);
    static bool configWriteToDeviceFromBuffer(Interface& device, const uint8_t* bytes, size_t size, uint32_t& total,
                                              uint32_t& good, Callback callback, void* user);
    static bool configCallbackFromBuffer(const uint8_t* bytes, size_t size, uint32_t& total, uint32_t& good,
                                         Callback callback, void* user)
    {
        return norv_binary_config_callback_from_buffer(bytes, size, &total, &good, callback, user);
    }
    static bool configReadFromDeviceToStream(Interface& device, FILE* file, uint32_t& total, uint32_t& good,
                                             Callback callback, void* user);
    static bool configWriteToDeviceFromStream(Interface& device, FILE* file, uint32_t& total, uint32_t& good,
                                              Callback callback, void* user);
    static bool configCallbackFromStream(FILE* file, uint32_t& total, uint32_t& good, Callback callback, void* user)
    {
        return norv_binary_config_callback_from_stream(file, &total, &good, callback, user);
    }

    static bool configReadCallback(Interface& device, uint32_t& total, uint32_t& good, const CallbackWrapper& callback,
                                   void* user);
    static bool configReadFromDeviceToBuffer(Interface& device, uint8_t* buffer, size_t size, uint32_t& total,
                                             uint32_t& good, const CallbackWrapper& callback, void* user);
    static bool configWriteToDeviceFromBuffer(Interface& device, const uint8_t* bytes, size_t size, uint32_t& total,
                                              uint32_t& good, const CallbackWrapper& callback, void* user);
    static bool configCallbackFromBuffer(const uint8_t* bytes, size_t size, uint32_t& total, uint32_t& good,
                                         const CallbackWrapper& callback, void* user);
    static bool configReadFromDeviceToStream(Interface& device, FILE* file, uint32_t& total, uint32_t& good,
                                             const CallbackWrapper& callback, void* user);
    static bool configWriteToDeviceFromStream(Interface& device, FILE* file, uint32_t& total, uint32_t& good,
                                              const CallbackWrapper& callback, void* user);
    static bool configCallbackFromStream(FILE* file, uint32_t& total, uint32_t& good, const CallbackWrapper& callback,
                                         void* user);

    // The plain function pointer a wrapper holds, or null.
    static Callback plainCallback(const CallbackWrapper& callback);
};

} // namespace norv
