// The codec between command records and the entry objects of configuration
// files. One walk over the protocol metadata serves every command: a record
// is serialised to its WRITE payload and the payload is turned into members
// "0", "1", ... (each "Description" plus "Value" or "Values"); reading builds
// the payload back from the members and lets the record extract it, so a
// value only reaches a record when the whole entry was read and the payload
// decoded exactly. The row flags of config_file_table.h carry the few
// commands whose file form differs from the wire.
//
// Value forms: bool as a JSON boolean; integers and bit fields unsigned;
// enumerations as (signed) integers; float and double as floating-point
// numbers, and when not finite as the strings "NaN", "Infinity" and
// "-Infinity" (null, as earlier files hold, reads as NaN); vectors as {"0": .., "1": ..}; counted and
// fixed byte arrays as objects of plain integers ([] when empty); lists of
// records as arrays of element objects; unions as the object of the variant
// the selector parameter chooses, or null.
//
// Reading refuses numbers that do not fit the parameter (a negative or too
// large integer, a float beyond the float range) instead of wrapping them:
// a changed value must never reach a device.
//
// Sections:
//   [payload]   the metadata walk over one WRITE payload
//   [records]   the typed wrappers
//   [packets]   packet texts of the legacy layout
#pragma once

#include "app/norv_definitions.h"
#include "app/ordered_json.h"
#include "config-files/config_file_table.h"
#include "config-files/import_export_state.h"
#include "protocol/generated/commands_aiding_metadata.h"
#include "protocol/generated/commands_base_metadata.h"
#include "protocol/generated/commands_filter_metadata.h"
#include "protocol/generated/commands_gnss_metadata.h"
#include "protocol/generated/commands_system_metadata.h"
#include "protocol/generated/commands_tnv_metadata.h"
#include "protocol/norv_definitions.h"
#include "protocol/norv_packet.h"
#include "protocol/serialization.h"

#include <nlohmann/json.hpp>

#include <cstddef>
#include <cstdint>
#include <string>
#include <type_traits>
#include <vector>

namespace Utility {

// Documents keep their members in insertion order, found by a hash index.
using ConfigJson = OrderedJson;

namespace ConfigCodec {

//============================================================================
// [payload]
//============================================================================

enum class Outcome
{
    Ok,
    Failed,    // the record or definitions do not fit the file form
    JsonError, // the JSON library refused (the entry is not an object, ...)
};

// Largest WRITE payload: function selector plus a field's 253 bytes, with room.
constexpr size_t PAYLOAD_CAPACITY = 256;

// Writes every parameter after the selector of a WRITE payload into the
// entry object (null or an object). The definitions name the members; their
// parameter list must hold one parameter more than is written (at least that
// many for CONFIG_OWN_READER). Failed: nothing is written when the
// definitions do not fit; members written before another failure stay.
// `notHeld`, when given, receives what of the payload the entry cannot
// carry (reserved bytes that are not zero, a NaN's payload), by the
// parameter's name.
Outcome encodePayload(const uint8_t* payload, size_t length, const norv::metadata::StructInfo& metadata,
                      const NorvDefinitions::StructInfo& definitions, uint16_t flags, ConfigJson& entry,
                      std::vector<std::string>* notHeld = nullptr);

// Builds a WRITE payload (selector first) from an entry object. `baseline`
// is the payload of the record being replaced, for parameters that a file
// never holds. False on any missing member, wrong JSON kind, count or value
// out of range; never throws.
bool decodePayload(const ConfigJson& entry, const norv::metadata::StructInfo& metadata, uint16_t flags,
                   const uint8_t* baseline, size_t baselineLength, uint8_t* payload, size_t capacity,
                   size_t& length);

//============================================================================
// [records]
//============================================================================

template<class T>
size_t writePayload(const T& record, uint8_t* payload, bool& ok)
{
    T copy        = record;
    copy.function = norv::FunctionSelector::WRITE;
    velmora::Serializer out(payload, PAYLOAD_CAPACITY);
    copy.insert(out);
    ok = out.isOk();
    return ok ? out.usedLength() : 0;
}

// A threshold trigger of a comparison the device does not define is written
// with the interval keys and its stored values, which its payload would drop.
template<class T>
bool prepareForFile(T& copy, int& thresholdType)
{
    thresholdType = -1;
    if constexpr (std::is_same_v<T, norv::commands_tnv::EventTrigger>)
    {
        using Trigger = norv::commands_tnv::EventTrigger;
        if (copy.type == Trigger::Type::THRESHOLD)
        {
            const auto t = static_cast<uint8_t>(copy.parameters.threshold.type);
            if (t != 1 && t != 2)
            {
                thresholdType                   = t;
                copy.parameters.threshold.type = Trigger::ThresholdParams::Type::INTERVAL;
            }
        }
    }
    return true;
}

void restoreThresholdType(ConfigJson& entry, int thresholdType);

// The cache index of a WRITE payload: its index parameters (those carried
// with every function selector) big-endian, so a data-set and field pair
// gives set x 256 + field; 0 for a command without one.
uint16_t entryIndex(const uint8_t* payload, size_t length, const norv::metadata::StructInfo& metadata);

// The index of an entry that does not decode, from the index parameters it
// holds before the first unreadable one; 0 when they cannot be read.
uint16_t failedEntryIndex(const ConfigJson& entry, const norv::metadata::StructInfo& metadata, uint16_t flags);

template<class T>
uint16_t entryIndexOf(const T& record)
{
    uint8_t    payload[PAYLOAD_CAPACITY];
    bool       ok     = false;
    const auto length = writePayload(record, payload, ok);
    return ok ? entryIndex(payload, length, norv::metadata::MetadataFor<T>::value) : 0;
}


} // namespace ConfigCodec

// Writes the record's entry object. `definitions` is the command's record in
// the descriptor definitions (its list starts with the function selector).
template<class T>
ConfigCodec::Outcome encodeConfigEntry(const T& record, const NorvDefinitions::StructInfo& definitions,
                                       ConfigJson& entry, std::vector<std::string>* notHeld = nullptr)
{
    T   copy          = record;
    int thresholdType = -1;
    ConfigCodec::prepareForFile(copy, thresholdType);
    uint8_t    payload[ConfigCodec::PAYLOAD_CAPACITY];
    bool       ok     = false;
    const auto length = ConfigCodec::writePayload(copy, payload, ok);
    if (!ok)
        return ConfigCodec::Outcome::Failed; // a stored count above its array
    const ConfigCodec::Outcome outcome =
        ConfigCodec::encodePayload(payload, length, norv::metadata::MetadataFor<T>::value, definitions,
                                   Widget::configFileFlags<T>(), entry, notHeld);
    if (outcome == ConfigCodec::Outcome::Ok && thresholdType >= 0)
        ConfigCodec::restoreThresholdType(entry, thresholdType);
    return outcome;
}

// Reads an entry object into the record. `metadata` must count the record's
// parameters (the selector included). On false the record is unchanged; on
// success every parameter is replaced except the function selector, and
// parameters a file never holds keep their values.
template<class T>
bool decodeConfigEntry(const ConfigJson& entry, T& record,
                       const norv::metadata::StructInfo& metadata = norv::metadata::MetadataFor<T>::value)
{
    const norv::metadata::StructInfo& own = norv::metadata::MetadataFor<T>::value;
    if (metadata.parameters.size() != own.parameters.size())
        return false;
    uint8_t    baseline[ConfigCodec::PAYLOAD_CAPACITY];
    bool       ok             = false;
    const auto baselineLength = ConfigCodec::writePayload(record, baseline, ok);
    uint8_t    payload[ConfigCodec::PAYLOAD_CAPACITY];
    size_t     length = 0;
    if (!ConfigCodec::decodePayload(entry, own, Widget::configFileFlags<T>(), baseline, ok ? baselineLength : 0,
                                    payload, sizeof(payload), length))
        return false;
    T                   decoded{};
    velmora::Serializer in(static_cast<const uint8_t*>(payload), length);
    decoded.extract(in);
    if (!in.isComplete())
        return false;
    decoded.function = record.function;
    record           = decoded;
    return true;
}

// The import's code for one entry: read (-12) or refused (-24).
template<class T>
norv::CmdResult readConfigEntry(const ConfigJson& entry, T& record)
{
    return decodeConfigEntry(entry, record) ? Widget::ImportExportResult::STATUS_USER_READ_SUCCESS
                                            : Widget::ImportExportResult::STATUS_USER_READ_FAILED;
}

//============================================================================
// [packets]
//============================================================================

// Fills the storage of a packet the caller has just started from a legacy
// packet text: raw ("ue..." one byte per character) or hexadecimal ("7565..."
// two digits per byte, an odd last character ignored). Any other text, or
// one of more than 261 bytes, writes nothing; the caller's validity check
// then refuses the packet. A two-character piece without a hexadecimal digit
// throws std::invalid_argument (nothing written).
void norvPacketFromString(norv::SizedPacketBuf<261>& packet, const std::string& text);

} // namespace Utility
