// generated from protocol/definitions/data_shared.toml by protocol/definitions/generate.py — do not edit
#pragma once

#include "protocol/norv_definitions.h"
#include "protocol/generated/data_shared.h"
#include "protocol/generated/shared_metadata.h"

namespace norv {
namespace metadata {

template<>
struct MetadataFor<data_shared::GpsTimestamp::ValidFlags>
{
    static const BitfieldInfo                 value;
    static const EnumInfo::Entry entries[3];
};
template<>
struct MetadataFor<data_shared::ExternalTimestamp::ValidFlags>
{
    static const BitfieldInfo                 value;
    static const EnumInfo::Entry entries[1];
};
template<>
struct MetadataFor<data_shared::ExternalTimeDelta::ValidFlags>
{
    static const BitfieldInfo                 value;
    static const EnumInfo::Entry entries[1];
};
template<>
struct MetadataFor<data_shared::EventSource>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[1];
};
template<>
struct MetadataFor<data_shared::Ticks>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[1];
};
template<>
struct MetadataFor<data_shared::DeltaTicks>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[1];
};
template<>
struct MetadataFor<data_shared::GpsTimestamp>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[3];
};
template<>
struct MetadataFor<data_shared::DeltaTime>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[1];
};
template<>
struct MetadataFor<data_shared::ReferenceTimestamp>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[1];
};
template<>
struct MetadataFor<data_shared::ReferenceTimeDelta>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[1];
};
template<>
struct MetadataFor<data_shared::ExternalTimestamp>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[2];
};
template<>
struct MetadataFor<data_shared::ExternalTimeDelta>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[2];
};
extern const DescriptorSetInfo DATA_SHARED;

} // namespace metadata
} // namespace norv
