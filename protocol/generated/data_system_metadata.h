// generated from protocol/definitions/data_system.toml by protocol/definitions/generate.py — do not edit
#pragma once

#include "protocol/norv_definitions.h"
#include "protocol/generated/data_system.h"
#include "protocol/generated/shared_metadata.h"

namespace norv {
namespace metadata {

template<>
struct MetadataFor<data_system::BuiltInTest>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[1];
};
template<>
struct MetadataFor<data_system::TimeSyncStatus>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[2];
};
template<>
struct MetadataFor<data_system::GpioState>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[1];
};
template<>
struct MetadataFor<data_system::GpioAnalogValue>
{
    static const FieldInfo     value;
    static const ParameterInfo parameters[2];
};
extern const DescriptorSetInfo DATA_SYSTEM;

} // namespace metadata
} // namespace norv
