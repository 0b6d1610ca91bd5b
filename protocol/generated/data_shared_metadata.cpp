// generated from protocol/definitions/data_shared.toml by protocol/definitions/generate.py — do not edit
#include "protocol/generated/data_shared_metadata.h"

namespace norv {
namespace metadata {

const EnumInfo::Entry MetadataFor<data_shared::GpsTimestamp::ValidFlags>::entries[3] = {
    {0x1u, "tow", "Time of week is valid."},
    {0x2u, "week_number", "Week number is valid."},
    {0x3u, "time_valid", "Both are valid."},
};
const BitfieldInfo MetadataFor<data_shared::GpsTimestamp::ValidFlags>::value = {"ValidFlags", "Which parts of the GPS timestamp are valid.", 5, {3, entries}};

const EnumInfo::Entry MetadataFor<data_shared::ExternalTimestamp::ValidFlags>::entries[1] = {
    {0x1u, "nanoseconds", "The timestamp is valid."},
};
const BitfieldInfo MetadataFor<data_shared::ExternalTimestamp::ValidFlags>::value = {"ValidFlags", "Whether the external timestamp is valid.", 5, {1, entries}};

const EnumInfo::Entry MetadataFor<data_shared::ExternalTimeDelta::ValidFlags>::entries[1] = {
    {0x1u, "dt_nanos", "The delta is valid."},
};
const BitfieldInfo MetadataFor<data_shared::ExternalTimeDelta::ValidFlags>::value = {"ValidFlags", "Whether the external time delta is valid.", 5, {1, entries}};

const ParameterInfo MetadataFor<data_shared::EventSource>::parameters[1] = {
    {"trigger_id", "Trigger that caused the packet; 0 for scheduled streaming.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<data_shared::EventSource>::value = {
    {"data_shared::EventSource", "event_source", "The event trigger that caused this packet.", {1, parameters}},
    {0xFF, 0xD0}, 0x00, nullptr};

const ParameterInfo MetadataFor<data_shared::Ticks>::parameters[1] = {
    {"ticks", "Base-rate periods since power-up.", 7, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<data_shared::Ticks>::value = {
    {"data_shared::Ticks", "ticks", "Base-rate periods since power-up.", {1, parameters}},
    {0xFF, 0xD1}, 0x00, nullptr};

const ParameterInfo MetadataFor<data_shared::DeltaTicks>::parameters[1] = {
    {"ticks", "Base-rate periods since the last output of this field.", 7, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<data_shared::DeltaTicks>::value = {
    {"data_shared::DeltaTicks", "delta_ticks", "Base-rate periods since this field was last sent.", {1, parameters}},
    {0xFF, 0xD2}, 0x00, nullptr};

const ParameterInfo MetadataFor<data_shared::GpsTimestamp>::parameters[3] = {
    {"tow", "GPS time of week [seconds].", 12, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"week_number", "GPS week number [weeks since 1980].", 5, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"valid_flags", "Which parts are valid.", 14, &MetadataFor<data_shared::GpsTimestamp::ValidFlags>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<data_shared::GpsTimestamp>::value = {
    {"data_shared::GpsTimestamp", "gps_timestamp", "GPS time of the packet's data.", {3, parameters}},
    {0xFF, 0xD3}, 0x00, nullptr};

const ParameterInfo MetadataFor<data_shared::DeltaTime>::parameters[1] = {
    {"seconds", "Seconds since the last output of this field.", 12, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<data_shared::DeltaTime>::value = {
    {"data_shared::DeltaTime", "delta_time", "Time since this field was last sent in the same set and event instance.", {1, parameters}},
    {0xFF, 0xD4}, 0x00, nullptr};

const ParameterInfo MetadataFor<data_shared::ReferenceTimestamp>::parameters[1] = {
    {"nanoseconds", "Nanoseconds since initialisation.", 9, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<data_shared::ReferenceTimestamp>::value = {
    {"data_shared::ReferenceTimestamp", "reference_timestamp", "Internal monotonic reference clock.", {1, parameters}},
    {0xFF, 0xD5}, 0x00, nullptr};

const ParameterInfo MetadataFor<data_shared::ReferenceTimeDelta>::parameters[1] = {
    {"dt_nanos", "Nanoseconds since the last output.", 9, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<data_shared::ReferenceTimeDelta>::value = {
    {"data_shared::ReferenceTimeDelta", "reference_time_delta", "Reference-clock time since the last occurrence in the same set and event source.", {1, parameters}},
    {0xFF, 0xD6}, 0x00, nullptr};

const ParameterInfo MetadataFor<data_shared::ExternalTimestamp>::parameters[2] = {
    {"nanoseconds", "External clock [nanoseconds].", 9, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"valid_flags", "Whether the timestamp is valid.", 14, &MetadataFor<data_shared::ExternalTimestamp::ValidFlags>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<data_shared::ExternalTimestamp>::value = {
    {"data_shared::ExternalTimestamp", "external_timestamp", "Time in an external clock domain.", {2, parameters}},
    {0xFF, 0xD7}, 0x00, nullptr};

const ParameterInfo MetadataFor<data_shared::ExternalTimeDelta>::parameters[2] = {
    {"dt_nanos", "External clock delta [nanoseconds].", 9, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"valid_flags", "Whether the delta is valid.", 14, &MetadataFor<data_shared::ExternalTimeDelta::ValidFlags>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<data_shared::ExternalTimeDelta>::value = {
    {"data_shared::ExternalTimeDelta", "external_time_delta", "External-clock time since the last output of this field.", {2, parameters}},
    {0xFF, 0xD8}, 0x00, nullptr};

static const FieldInfo* const DATA_SHARED_FIELDS[9] = {
    &MetadataFor<data_shared::EventSource>::value,
    &MetadataFor<data_shared::Ticks>::value,
    &MetadataFor<data_shared::DeltaTicks>::value,
    &MetadataFor<data_shared::GpsTimestamp>::value,
    &MetadataFor<data_shared::DeltaTime>::value,
    &MetadataFor<data_shared::ReferenceTimestamp>::value,
    &MetadataFor<data_shared::ReferenceTimeDelta>::value,
    &MetadataFor<data_shared::ExternalTimestamp>::value,
    &MetadataFor<data_shared::ExternalTimeDelta>::value,
};
const DescriptorSetInfo DATA_SHARED = {0xFF, "Shared Data", {9, DATA_SHARED_FIELDS}};

} // namespace metadata
} // namespace norv
