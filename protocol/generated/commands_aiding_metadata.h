// generated from protocol/definitions/commands_aiding.toml by protocol/definitions/generate.py — do not edit
#pragma once

#include "protocol/norv_definitions.h"
#include "protocol/generated/commands_aiding.h"
#include "protocol/generated/shared_metadata.h"

namespace norv {
namespace metadata {

template<>
struct MetadataFor<commands_aiding::Time>
{
    static const StructInfo    value;
    static const ParameterInfo parameters[3];
};
template<>
struct MetadataFor<commands_aiding::Time::Timebase>
{
    static const EnumInfo                 value;
    static const EnumInfo::Entry entries[3];
};
template<>
struct MetadataFor<commands_aiding::FrameConfig::Format>
{
    static const EnumInfo                 value;
    static const EnumInfo::Entry entries[2];
};
template<>
struct MetadataFor<commands_aiding::FrameConfig::Rotation>
{
    static const StructInfo    value;
    static const ParameterInfo parameters[2];
};
template<>
struct MetadataFor<commands_aiding::EchoControl::Mode>
{
    static const EnumInfo                 value;
    static const EnumInfo::Entry entries[3];
};
template<>
struct MetadataFor<commands_aiding::PosEcef::ValidFlags>
{
    static const BitfieldInfo                 value;
    static const EnumInfo::Entry entries[3];
};
template<>
struct MetadataFor<commands_aiding::PosLlh::ValidFlags>
{
    static const BitfieldInfo                 value;
    static const EnumInfo::Entry entries[3];
};
template<>
struct MetadataFor<commands_aiding::VelEcef::ValidFlags>
{
    static const BitfieldInfo                 value;
    static const EnumInfo::Entry entries[3];
};
template<>
struct MetadataFor<commands_aiding::VelNed::ValidFlags>
{
    static const BitfieldInfo                 value;
    static const EnumInfo::Entry entries[3];
};
template<>
struct MetadataFor<commands_aiding::VelBodyFrame::ValidFlags>
{
    static const BitfieldInfo                 value;
    static const EnumInfo::Entry entries[3];
};
template<>
struct MetadataFor<commands_aiding::MagneticField::ValidFlags>
{
    static const BitfieldInfo                 value;
    static const EnumInfo::Entry entries[3];
};
template<>
struct MetadataFor<commands_aiding::FrameConfig>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[6];
};
template<>
struct MetadataFor<commands_aiding::EchoControl>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[2];
};
template<>
struct MetadataFor<commands_aiding::PosEcef>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[5];
};
template<>
struct MetadataFor<commands_aiding::PosLlh>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[7];
};
template<>
struct MetadataFor<commands_aiding::HeightAboveEllipsoid>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[5];
};
template<>
struct MetadataFor<commands_aiding::VelEcef>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[5];
};
template<>
struct MetadataFor<commands_aiding::VelNed>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[5];
};
template<>
struct MetadataFor<commands_aiding::VelBodyFrame>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[5];
};
template<>
struct MetadataFor<commands_aiding::HeadingTrue>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[5];
};
template<>
struct MetadataFor<commands_aiding::MagneticField>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[5];
};
template<>
struct MetadataFor<commands_aiding::Pressure>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[5];
};
template<>
struct MetadataFor<commands_aiding::FrameConfig::Response>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[5];
};
template<>
struct MetadataFor<commands_aiding::EchoControl::Response>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[1];
};
extern const DescriptorSetInfo COMMANDS_AIDING;

} // namespace metadata
} // namespace norv
