// generated from protocol/definitions/commands_system.toml by protocol/definitions/generate.py — do not edit
#pragma once

#include "protocol/norv_definitions.h"
#include "protocol/generated/commands_system.h"
#include "protocol/generated/shared_metadata.h"

namespace norv {
namespace metadata {

template<>
struct MetadataFor<commands_system::CommsInterface>
{
    static const EnumInfo                 value;
    static const EnumInfo::Entry entries[7];
};
template<>
struct MetadataFor<commands_system::CommsProtocol>
{
    static const BitfieldInfo                 value;
    static const EnumInfo::Entry entries[4];
};
template<>
struct MetadataFor<commands_system::InterfaceControl>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[4];
};
template<>
struct MetadataFor<commands_system::CommMode>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[2];
};
template<>
struct MetadataFor<commands_system::InterfaceControl::Response>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[3];
};
template<>
struct MetadataFor<commands_system::CommMode::Response>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[1];
};
extern const DescriptorSetInfo COMMANDS_SYSTEM;

} // namespace metadata
} // namespace norv
