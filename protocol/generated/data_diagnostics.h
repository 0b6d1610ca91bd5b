// generated from protocol/definitions/data_diagnostics.toml by protocol/definitions/generate.py — do not edit
// Records of descriptor set 0xE0 (Diagnostics Data).
#pragma once

#include <cstddef>
#include <cstdint>

#include "protocol/norv_records.h"

namespace norv {
namespace data_diagnostics {

// BufferStats: Statistics of one internal buffer.
struct BufferStats
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0xE0;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x02;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    uint16_t buffer_id = {};
    uint16_t overruns = {};
    uint32_t capacity = {};
    uint32_t current = {};
    uint32_t highest = {};
    uint32_t count = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);
};

// Internal Timing Statistics: Execution or cycle time of one internal task.
struct TimingStats
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0xE0;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x03;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    // What a timer measures and where.
    struct Info
    {
        static constexpr uint8_t IS_CYCLE = 0x80;
        static constexpr uint8_t RESERVED = 0x78;
        static constexpr uint8_t SYSTEM = 0x07;
    
        uint8_t value = 0;
    
        constexpr Info() = default;
        constexpr Info(uint8_t bits) : value(bits) {}
        constexpr operator uint8_t() const { return value; }
        constexpr bool isSet(uint8_t mask) const { return (value & mask) == mask; }
        void insert(velmora::Serializer& serializer) const { serializer.insert(value); }
        void extract(velmora::Serializer& serializer) { serializer.extract(value); }
    };

    uint8_t timer_id = {};
    uint8_t parent_id = {};
    TimingStats::Info info = {};
    uint8_t overruns = {};
    uint32_t total_count = {};
    float min_time = {};
    float max_time = {};
    float avg_time = {};
    float variance = {};
    float limit = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);
};

// ParserStats: Statistics of one protocol parser.
struct ParserStats
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0xE0;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x04;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    uint16_t parser_id = {};
    uint32_t bytes_input = {};
    uint32_t valid_packets = {};
    uint32_t invalid_packets = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);
};


} // namespace data_diagnostics
} // namespace norv
