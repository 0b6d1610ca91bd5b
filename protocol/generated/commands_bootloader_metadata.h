// generated from protocol/definitions/commands_bootloader.toml by protocol/definitions/generate.py — do not edit
#pragma once

#include "protocol/norv_definitions.h"
#include "protocol/generated/commands_bootloader.h"
#include "protocol/generated/shared_metadata.h"

namespace norv {
namespace metadata {

template<>
struct MetadataFor<commands_bootloader::Unlock::Mode>
{
    static const EnumInfo                 value;
    static const EnumInfo::Entry entries[2];
};
template<>
struct MetadataFor<commands_bootloader::Info::Type>
{
    static const EnumInfo                 value;
    static const EnumInfo::Entry entries[3];
};
template<>
struct MetadataFor<commands_bootloader::Info::Target>
{
    static const BitfieldInfo                 value;
    static const EnumInfo::Entry entries[3];
};
template<>
struct MetadataFor<commands_bootloader::Info::Interface>
{
    static const BitfieldInfo                 value;
    static const EnumInfo::Entry entries[3];
};
template<>
struct MetadataFor<commands_bootloader::Info::Protocol>
{
    static const BitfieldInfo                 value;
    static const EnumInfo::Entry entries[2];
};
template<>
struct MetadataFor<commands_bootloader::Info::InfoStr>
{
    static const StructInfo    value;
    static const ParameterInfo parameters[1];
};
template<>
struct MetadataFor<commands_bootloader::Unlock>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[2];
};
template<>
struct MetadataFor<commands_bootloader::Info>
{
    static const FieldInfo     value;
};
template<>
struct MetadataFor<commands_bootloader::Reset>
{
    static const FieldInfo     value;
};
template<>
struct MetadataFor<commands_bootloader::Run>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[1];
};
template<>
struct MetadataFor<commands_bootloader::Baudrate>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[1];
};
template<>
struct MetadataFor<commands_bootloader::Status>
{
    static const FieldInfo     value;
};
template<>
struct MetadataFor<commands_bootloader::Download>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[3];
};
template<>
struct MetadataFor<commands_bootloader::Filedata>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[4];
};
template<>
struct MetadataFor<commands_bootloader::Info::Response>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[7];
};
template<>
struct MetadataFor<commands_bootloader::Status::Response>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[6];
};
extern const DescriptorSetInfo FULL_COMMANDS_BOOTLOADER;

} // namespace metadata
} // namespace norv
