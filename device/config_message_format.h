// The message formats and data-stream controls of a setting cache as a
// group: read them all from the device, write the changed ones, ask whether
// a data field is in its set's format, add a field to a format and push it.
//
// A set's format is the generic MessageFormat entry (0x0C/0x0F, index = the
// set) when the cache has one; otherwise sets 0x80, 0x81 and 0x82 use the
// IMU, GNSS and filter formats (index 0) of older devices.
//
// The read, the write and addToMessageFormat send commands and run in device
// tasks on the device thread; hasFieldInMessageFormat only reads the cache.
#pragma once

#include "device/config_entry.h"
#include "protocol/norv_result.h"

#include <cstdint>

namespace Device {

// The most entries a format holds.
constexpr uint8_t MESSAGE_FORMAT_CAPACITY = 82;

// Reads the six format and control commands into the cache (appending one
// entry per command and instance). formatsLoaded follows whether every
// entry of `result` is an ACK; plot buffers are resized after any ACK.
// Inside a bulk read (`reading` set) the reading flag is left alone.
void readMessageFormatAndControl(Config& config, norv::CompositeResult& result);

// Writes the changed entries of the six commands. Alone it sets `writing`
// for its duration and `needsSave` after any ACK; inside a bulk write it
// leaves both to the bulk write.
void writeMessageFormatAndControl(Config& config, norv::CompositeResult& result);

// Whether the field is among the counted entries of its set's cached format;
// false while the formats are not loaded.
bool hasFieldInMessageFormat(Config& config, uint8_t descriptorSet, uint8_t fieldDescriptor);

// Appends the field to its set's format (decimation >= 0: its low 16 bits;
// negative: that of the first entry, or 1), marks the entry changed, writes
// the formats and reads them back. True when every command of that was
// acknowledged; false without sending anything when the formats are not
// loaded, the set has no format, the field is present or the format is full.
// A decimation that comes out as 0 is sent as 1: 0 would switch the field
// off while the device acknowledges it.
bool addToMessageFormat(Config& config, uint8_t descriptorSet, uint8_t fieldDescriptor, int decimation);

} // namespace Device
