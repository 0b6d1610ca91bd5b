// Descriptor sets and field descriptors: their classes, the composite and
// indexed identifiers built from them, the function selector of settings
// commands and the descriptor-rate entry of message-format lists.
#pragma once

#include <cstdint>
#include <functional>

#include "protocol/serialization.h"

namespace norv {
namespace C {

constexpr uint8_t NORV_INVALID_DESCRIPTOR_SET      = 0x00;
constexpr uint8_t NORV_WILDCARD_DESCRIPTOR_SET_ANY  = 0x00; // dispatcher: any set
constexpr uint8_t NORV_WILDCARD_DATA_SET            = 0xFF; // dispatcher: any data set
constexpr uint8_t NORV_INVALID_FIELD_DESCRIPTOR     = 0x00;
constexpr uint8_t NORV_WILDCARD_FIELD_DESCRIPTOR    = 0x00;
constexpr uint8_t NORV_REPLY_FIELD_DESCRIPTOR       = 0xF1; // the ACK/NACK field
constexpr uint8_t NORV_RESPONSE_DESCRIPTOR_ANY      = 0xF1; // pending command: take whatever follows the ACK

inline constexpr bool norv_is_valid_descriptor_set(uint8_t set) { return set != 0x00; }
inline constexpr bool norv_is_data_descriptor_set(uint8_t set) { return set >= 0x80 && set <= 0xEF; }
inline constexpr bool norv_is_cmd_descriptor_set(uint8_t set) { return !norv_is_data_descriptor_set(set); }
inline constexpr bool norv_is_reserved_descriptor_set(uint8_t set) { return set >= 0xF0; }
inline constexpr bool norv_is_gnss_data_descriptor_set(uint8_t set) { return set == 0x81 || (set >= 0x91 && set <= 0x95); }

inline constexpr bool norv_is_valid_field_descriptor(uint8_t field) { return field != 0x00; }
inline constexpr bool norv_is_cmd_field_descriptor(uint8_t field) { return (field & 0x80) == 0; }
inline constexpr bool norv_is_reply_field_descriptor(uint8_t field) { return field == NORV_REPLY_FIELD_DESCRIPTOR; }
inline constexpr bool norv_is_reserved_cmd_field_descriptor(uint8_t field) { return (field | 0x80) >= 0xF0; }
inline constexpr bool norv_is_response_field_descriptor(uint8_t field) { return field >= 0x80 && field <= 0xEF; }
inline constexpr bool norv_is_shared_data_field_descriptor(uint8_t field) { return field >= 0xD0; }

} // namespace C
} // namespace norv

using namespace norv::C;

namespace norv {

// First payload byte of every settings command. The range is not checked:
// the device NACKs a selector it does not support.
enum class FunctionSelector : uint8_t
{
    WRITE   = 1, // apply a new setting
    READ    = 2, // read the current setting
    SAVE    = 3, // store the current setting as power-on setting
    LOAD    = 4, // load the power-on setting
    DEFAULT = 5, // reset to the factory default
};

// A descriptor set and a field descriptor, in that order; ordered as set * 256 + field.
struct CompositeDescriptor
{
    uint8_t descriptorSet   = 0;
    uint8_t fieldDescriptor = 0;

    constexpr CompositeDescriptor() = default;
    constexpr CompositeDescriptor(uint8_t set, uint8_t field) : descriptorSet(set), fieldDescriptor(field) {}
    // From the 16-bit form set << 8 | field.
    explicit constexpr CompositeDescriptor(uint16_t combined) : descriptorSet(uint8_t(combined >> 8)), fieldDescriptor(uint8_t(combined)) {}

    constexpr uint16_t as_u16() const { return uint16_t(descriptorSet << 8 | fieldDescriptor); }
    constexpr bool     isData() const { return norv_is_data_descriptor_set(descriptorSet); }
    constexpr bool     isCommand() const { return norv_is_cmd_descriptor_set(descriptorSet); }

    friend constexpr bool operator==(CompositeDescriptor a, CompositeDescriptor b) { return a.as_u16() == b.as_u16(); }
    friend constexpr bool operator!=(CompositeDescriptor a, CompositeDescriptor b) { return a.as_u16() != b.as_u16(); }
    friend constexpr bool operator<(CompositeDescriptor a, CompositeDescriptor b) { return a.as_u16() < b.as_u16(); }
    friend constexpr bool operator>(CompositeDescriptor a, CompositeDescriptor b) { return a.as_u16() > b.as_u16(); }
    friend constexpr bool operator<=(CompositeDescriptor a, CompositeDescriptor b) { return a.as_u16() <= b.as_u16(); }
    friend constexpr bool operator>=(CompositeDescriptor a, CompositeDescriptor b) { return a.as_u16() >= b.as_u16(); }

    void insert(velmora::Serializer& serializer) const { serializer.insert(descriptorSet, fieldDescriptor); }
    void extract(velmora::Serializer& serializer) { serializer.extract(descriptorSet, fieldDescriptor); }
};

// One data item: set in bits 24-31, field in bits 16-23, a 16-bit index
// (instance or sub-selector) in bits 0-15; ordered as the unsigned word.
struct DescriptorId
{
    uint32_t value = 0;

    constexpr DescriptorId() = default;
    explicit constexpr DescriptorId(uint32_t word) : value(word) {}
    constexpr DescriptorId(uint8_t set, uint8_t field, uint16_t index = 0)
        : value(uint32_t(set) << 24 | uint32_t(field) << 16 | index)
    {}
    constexpr DescriptorId(CompositeDescriptor descriptor, uint16_t index = 0)
        : DescriptorId(descriptor.descriptorSet, descriptor.fieldDescriptor, index)
    {}

    constexpr uint8_t             descriptorSet() const { return uint8_t(value >> 24); }
    constexpr uint8_t             fieldDescriptor() const { return uint8_t(value >> 16); }
    constexpr uint16_t            index() const { return uint16_t(value); }
    constexpr CompositeDescriptor descriptor() const { return {descriptorSet(), fieldDescriptor()}; }
    constexpr uint32_t            as_u32() const { return value; }

    friend constexpr bool operator==(DescriptorId a, DescriptorId b) { return a.value == b.value; }
    friend constexpr bool operator!=(DescriptorId a, DescriptorId b) { return a.value != b.value; }
    friend constexpr bool operator<(DescriptorId a, DescriptorId b) { return a.value < b.value; }
    friend constexpr bool operator>(DescriptorId a, DescriptorId b) { return a.value > b.value; }
    friend constexpr bool operator<=(DescriptorId a, DescriptorId b) { return a.value <= b.value; }
    friend constexpr bool operator>=(DescriptorId a, DescriptorId b) { return a.value >= b.value; }
};

// Entry of message-format and poll lists: 3 bytes on the wire.
struct DescriptorRate
{
    uint8_t  descriptor = 0;
    uint16_t decimation = 0;

    void insert(velmora::Serializer& serializer) const { serializer.insert(descriptor, decimation); }
    void extract(velmora::Serializer& serializer) { serializer.extract(descriptor, decimation); }

    friend constexpr bool operator==(const DescriptorRate& a, const DescriptorRate& b)
    {
        return a.descriptor == b.descriptor && a.decimation == b.decimation;
    }
    friend constexpr bool operator!=(const DescriptorRate& a, const DescriptorRate& b) { return !(a == b); }
};

} // namespace norv

template<>
struct std::hash<norv::DescriptorId>
{
    size_t operator()(norv::DescriptorId id) const noexcept { return std::hash<uint32_t>()(id.value); }
};
template<>
struct std::hash<norv::CompositeDescriptor>
{
    size_t operator()(norv::CompositeDescriptor d) const noexcept { return std::hash<uint16_t>()(d.as_u16()); }
};
