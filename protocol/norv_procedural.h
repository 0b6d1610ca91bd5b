// Procedural form of the base (0x01) and TNV (0x0C) command sets: record
// writers/readers over the procedural serializer and one sending function per
// command and selector, arguments as plain values and out-pointers.
//
// The plain records are the generated message records (aliased under
// norv_SET_CMD_command / _response names); the sending functions forward to
// the generated free command functions, so both forms put the same bytes on
// the wire. Pointers are not checked for null.
//
// Sections:
//   [bridge]  running a typed record through a procedural serializer
//   [shared]  records used by several commands
#pragma once

#include <cstddef>
#include <cstdint>

#include "protocol/commands_base.h"
#include "protocol/commands_tnv.h"
#include "protocol/norv_interface.h"
#include "protocol/norv_result.h"
#include "protocol/serialization.h"

//============================================================================
// [bridge]
//============================================================================

namespace norv {
namespace procedural_detail {

// The procedural and the typed serializer share one model (buffer, capacity,
// an offset that runs past the capacity on failure), so a record's own
// insert/extract can run on the procedural cursor and hand the offset back.
template<class R>
void insertRecord(velmora_serializer* serializer, const R& record)
{
    velmora::Serializer typed(serializer->_buffer, serializer->_buffer_size, serializer->_offset);
    record.insert(typed);
    serializer->_offset = typed.usedLength();
}

template<class R>
void extractRecord(velmora_serializer* serializer, R& record)
{
    velmora::Serializer typed(static_cast<const uint8_t*>(serializer->_buffer), serializer->_buffer_size,
                              serializer->_offset);
    record.extract(typed);
    serializer->_offset = typed.usedLength();
}

} // namespace procedural_detail
} // namespace norv

//============================================================================
// [shared]
//============================================================================

using norv_base_device_info = norv::commands_base::BaseDeviceInfo;
using norv_nmea_message     = norv::commands_tnv::NmeaMessage;

void insert_norv_base_device_info(velmora_serializer* serializer, const norv_base_device_info* record);
void extract_norv_base_device_info(velmora_serializer* serializer, norv_base_device_info* record);
void insert_norv_nmea_message(velmora_serializer* serializer, const norv_nmea_message* record);
void extract_norv_nmea_message(velmora_serializer* serializer, norv_nmea_message* record);
