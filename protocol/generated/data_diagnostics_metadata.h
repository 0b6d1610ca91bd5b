// generated from protocol/definitions/data_diagnostics.toml by protocol/definitions/generate.py — do not edit
#pragma once

#include "protocol/norv_definitions.h"
#include "protocol/generated/data_diagnostics.h"
#include "protocol/generated/shared_metadata.h"

namespace norv {
namespace metadata {

template<>
struct MetadataFor<data_diagnostics::TimingStats::Info>
{
    static const BitfieldInfo                 value;
    static const EnumInfo::Entry entries[3];
};
template<>
struct MetadataFor<data_diagnostics::BufferStats>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[6];
};
template<>
struct MetadataFor<data_diagnostics::TimingStats>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[10];
};
template<>
struct MetadataFor<data_diagnostics::ParserStats>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[4];
};
extern const DescriptorSetInfo FULL_DATA_DIAGNOSTICS;

} // namespace metadata
} // namespace norv
