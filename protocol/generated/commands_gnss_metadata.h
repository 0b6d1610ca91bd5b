// generated from protocol/definitions/commands_gnss.toml by protocol/definitions/generate.py — do not edit
#pragma once

#include "protocol/norv_definitions.h"
#include "protocol/generated/commands_gnss.h"
#include "protocol/generated/shared_metadata.h"

namespace norv {
namespace metadata {

template<>
struct MetadataFor<commands_gnss::ReceiverInfo::Info>
{
    static const StructInfo    value;
    static const ParameterInfo parameters[3];
};
template<>
struct MetadataFor<commands_gnss::ReceiverInfo>
{
    static const FieldInfo     value;
};
template<>
struct MetadataFor<commands_gnss::SignalConfiguration>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[6];
};
template<>
struct MetadataFor<commands_gnss::RtkDongleConfiguration>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[3];
};
template<>
struct MetadataFor<commands_gnss::SpartnConfiguration>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[9];
};
template<>
struct MetadataFor<commands_gnss::ReceiverInfo::Response>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[2];
};
template<>
struct MetadataFor<commands_gnss::SignalConfiguration::Response>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[5];
};
template<>
struct MetadataFor<commands_gnss::RtkDongleConfiguration::Response>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[2];
};
template<>
struct MetadataFor<commands_gnss::SpartnConfiguration::Response>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[8];
};
extern const DescriptorSetInfo COMMANDS_GNSS;
extern const DescriptorSetInfo FULL_COMMANDS_GNSS;

} // namespace metadata
} // namespace norv
