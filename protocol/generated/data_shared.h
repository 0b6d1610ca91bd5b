// generated from protocol/definitions/data_shared.toml by protocol/definitions/generate.py — do not edit
// Records of descriptor set 0xFF (Shared Data).
#pragma once

#include <cstddef>
#include <cstdint>

#include "protocol/norv_records.h"

namespace norv {
namespace data_shared {

// event_source: The event trigger that caused this packet.
struct EventSource
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0xFF;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0xD0;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    uint8_t trigger_id = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);
};

// ticks: Base-rate periods since power-up.
struct Ticks
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0xFF;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0xD1;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    uint32_t ticks = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);
};

// delta_ticks: Base-rate periods since this field was last sent.
struct DeltaTicks
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0xFF;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0xD2;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    uint32_t ticks = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);
};

// gps_timestamp: GPS time of the packet's data.
struct GpsTimestamp
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0xFF;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0xD3;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    // Which parts of the GPS timestamp are valid.
    struct ValidFlags
    {
        static constexpr uint16_t TOW = 0x0001;
        static constexpr uint16_t WEEK_NUMBER = 0x0002;
        static constexpr uint16_t TIME_VALID = 0x0003;
    
        uint16_t value = 0;
    
        constexpr ValidFlags() = default;
        constexpr ValidFlags(uint16_t bits) : value(bits) {}
        constexpr operator uint16_t() const { return value; }
        constexpr bool isSet(uint16_t mask) const { return (value & mask) == mask; }
        void insert(velmora::Serializer& serializer) const { serializer.insert(value); }
        void extract(velmora::Serializer& serializer) { serializer.extract(value); }
    };

    double tow = {};
    uint16_t week_number = {};
    GpsTimestamp::ValidFlags valid_flags = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);
};

// delta_time: Time since this field was last sent in the same set and event instance.
struct DeltaTime
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0xFF;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0xD4;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    double seconds = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);
};

// reference_timestamp: Internal monotonic reference clock.
struct ReferenceTimestamp
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0xFF;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0xD5;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    uint64_t nanoseconds = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);
};

// reference_time_delta: Reference-clock time since the last occurrence in the same set and event source.
struct ReferenceTimeDelta
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0xFF;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0xD6;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    uint64_t dt_nanos = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);
};

// external_timestamp: Time in an external clock domain.
struct ExternalTimestamp
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0xFF;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0xD7;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    // Whether the external timestamp is valid.
    struct ValidFlags
    {
        static constexpr uint16_t NANOSECONDS = 0x0001;
    
        uint16_t value = 0;
    
        constexpr ValidFlags() = default;
        constexpr ValidFlags(uint16_t bits) : value(bits) {}
        constexpr operator uint16_t() const { return value; }
        constexpr bool isSet(uint16_t mask) const { return (value & mask) == mask; }
        void insert(velmora::Serializer& serializer) const { serializer.insert(value); }
        void extract(velmora::Serializer& serializer) { serializer.extract(value); }
    };

    uint64_t nanoseconds = {};
    ExternalTimestamp::ValidFlags valid_flags = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);
};

// external_time_delta: External-clock time since the last output of this field.
struct ExternalTimeDelta
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0xFF;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0xD8;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    // Whether the external time delta is valid.
    struct ValidFlags
    {
        static constexpr uint16_t DT_NANOS = 0x0001;
    
        uint16_t value = 0;
    
        constexpr ValidFlags() = default;
        constexpr ValidFlags(uint16_t bits) : value(bits) {}
        constexpr operator uint16_t() const { return value; }
        constexpr bool isSet(uint16_t mask) const { return (value & mask) == mask; }
        void insert(velmora::Serializer& serializer) const { serializer.insert(value); }
        void extract(velmora::Serializer& serializer) { serializer.extract(value); }
    };

    uint64_t dt_nanos = {};
    ExternalTimeDelta::ValidFlags valid_flags = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);
};


} // namespace data_shared
} // namespace norv
