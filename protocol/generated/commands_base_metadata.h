// generated from protocol/definitions/commands_base.toml by protocol/definitions/generate.py — do not edit
#pragma once

#include "protocol/norv_definitions.h"
#include "protocol/generated/commands_base.h"
#include "protocol/generated/shared_metadata.h"

namespace norv {
namespace metadata {

template<>
struct MetadataFor<commands_base::BaseDeviceInfo>
{
    static const StructInfo    value;
    static const ParameterInfo parameters[6];
};
template<>
struct MetadataFor<commands_base::GpsTimeUpdate::FieldId>
{
    static const EnumInfo                 value;
    static const EnumInfo::Entry entries[2];
};
template<>
struct MetadataFor<commands_base::BinaryConfigHeader::SectionID>
{
    static const EnumInfo                 value;
    static const EnumInfo::Entry entries[2];
};
template<>
struct MetadataFor<commands_base::Ping>
{
    static const FieldInfo     value;
};
template<>
struct MetadataFor<commands_base::SetIdle>
{
    static const FieldInfo     value;
};
template<>
struct MetadataFor<commands_base::GetDeviceInfo>
{
    static const FieldInfo     value;
};
template<>
struct MetadataFor<commands_base::GetDeviceDescriptors>
{
    static const FieldInfo     value;
};
template<>
struct MetadataFor<commands_base::BuiltInTest>
{
    static const FieldInfo     value;
};
template<>
struct MetadataFor<commands_base::Resume>
{
    static const FieldInfo     value;
};
template<>
struct MetadataFor<commands_base::GetExtendedDescriptors>
{
    static const FieldInfo     value;
};
template<>
struct MetadataFor<commands_base::ContinuousBit>
{
    static const FieldInfo     value;
};
template<>
struct MetadataFor<commands_base::CommSpeed>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[3];
};
template<>
struct MetadataFor<commands_base::GpsTimeUpdate>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[3];
};
template<>
struct MetadataFor<commands_base::BinaryConfigHeader>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[7];
};
template<>
struct MetadataFor<commands_base::GetFirmwareInfo>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[2];
};
template<>
struct MetadataFor<commands_base::HilTestMode>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[3];
};
template<>
struct MetadataFor<commands_base::EnterBootloader>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[1];
};
template<>
struct MetadataFor<commands_base::SoftReset>
{
    static const FieldInfo     value;
};
template<>
struct MetadataFor<commands_base::EnterProductionTest>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[1];
};
template<>
struct MetadataFor<commands_base::GetDeviceInfo::Response>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[1];
};
template<>
struct MetadataFor<commands_base::GetDeviceDescriptors::Response>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[2];
};
template<>
struct MetadataFor<commands_base::BuiltInTest::Response>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[1];
};
template<>
struct MetadataFor<commands_base::GetExtendedDescriptors::Response>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[2];
};
template<>
struct MetadataFor<commands_base::GetFirmwareInfo::Response>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[3];
};
template<>
struct MetadataFor<commands_base::ContinuousBit::Response>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[1];
};
template<>
struct MetadataFor<commands_base::CommSpeed::Response>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[2];
};
extern const DescriptorSetInfo COMMANDS_BASE;
extern const DescriptorSetInfo FULL_COMMANDS_BASE;

} // namespace metadata
} // namespace norv
