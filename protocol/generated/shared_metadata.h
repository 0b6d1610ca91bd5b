// generated from protocol/definitions/shared.toml by protocol/definitions/generate.py — do not edit
#pragma once

#include "protocol/norv_definitions.h"
#include "protocol/generated/shared_metadata.h"

namespace norv {
namespace metadata {

template<>
struct MetadataFor<norv::DescriptorRate>
{
    static const StructInfo    value;
    static const ParameterInfo parameters[2];
};

} // namespace metadata
} // namespace norv
