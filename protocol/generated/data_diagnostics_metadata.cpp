// generated from protocol/definitions/data_diagnostics.toml by protocol/definitions/generate.py — do not edit
#include "protocol/generated/data_diagnostics_metadata.h"

namespace norv {
namespace metadata {

const EnumInfo::Entry MetadataFor<data_diagnostics::TimingStats::Info>::entries[3] = {
    {0x80u, "is_cycle", "Cycle time between invocations instead of execution time."},
    {0x78u, "reserved", "Four bits, always 0."},
    {0x7u, "system", "Subsystem or processor number."},
};
const BitfieldInfo MetadataFor<data_diagnostics::TimingStats::Info>::value = {"Info", "What a timer measures and where.", 3, {3, entries}};

const ParameterInfo MetadataFor<data_diagnostics::BufferStats>::parameters[6] = {
    {"buffer_id", "Low byte: port id; bit 8: 1 transmit; bits 9-15: device-specific buffers.", 5, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"overruns", "Bytes that did not fit.", 5, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"capacity", "Size of the buffer [bytes].", 7, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"current", "Bytes now held.", 7, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"highest", "High-water mark [bytes].", 7, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"count", "Bytes ever written.", 7, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<data_diagnostics::BufferStats>::value = {
    {"data_diagnostics::BufferStats", "BufferStats", "Statistics of one internal buffer.", {6, parameters}},
    {0xE0, 0x02}, 0x80, nullptr};

const ParameterInfo MetadataFor<data_diagnostics::TimingStats>::parameters[10] = {
    {"timer_id", "Timer, unique within its system.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"parent_id", "Parent timer of the same system; 0 for a root process.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"info", "Cycle flag and system number.", 14, &MetadataFor<data_diagnostics::TimingStats::Info>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"overruns", "Times over the time limit.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"total_count", "Executions.", 7, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"min_time", "Shortest time.", 11, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"max_time", "Longest time.", 11, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"avg_time", "Running average.", 11, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"variance", "Standard deviation about the average.", 11, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"limit", "Time limit; NaN when none.", 11, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<data_diagnostics::TimingStats>::value = {
    {"data_diagnostics::TimingStats", "Internal Timing Statistics", "Execution or cycle time of one internal task.", {10, parameters}},
    {0xE0, 0x03}, 0x80, nullptr};

const ParameterInfo MetadataFor<data_diagnostics::ParserStats>::parameters[4] = {
    {"parser_id", "Protocol in the upper byte, instance in the lower.", 5, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"bytes_input", "Bytes parsed.", 7, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"valid_packets", "Valid packets.", 7, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"invalid_packets", "Invalid packets.", 7, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<data_diagnostics::ParserStats>::value = {
    {"data_diagnostics::ParserStats", "ParserStats", "Statistics of one protocol parser.", {4, parameters}},
    {0xE0, 0x04}, 0x80, nullptr};

static const FieldInfo* const FULL_DATA_DIAGNOSTICS_FIELDS[3] = {
    &MetadataFor<data_diagnostics::BufferStats>::value,
    &MetadataFor<data_diagnostics::TimingStats>::value,
    &MetadataFor<data_diagnostics::ParserStats>::value,
};
const DescriptorSetInfo FULL_DATA_DIAGNOSTICS = {0xE0, "Diagnostics Data", {3, FULL_DATA_DIAGNOSTICS_FIELDS}};

} // namespace metadata
} // namespace norv
