// generated from protocol/definitions/commands_rtk.toml by protocol/definitions/generate.py — do not edit
#pragma once

#include "protocol/norv_definitions.h"
#include "protocol/generated/shared_metadata.h"

namespace norv {
namespace metadata {

// Set 0x0F exists only as metadata: no records, only its set record.
extern const DescriptorSetInfo COMMANDS_RTK;

} // namespace metadata
} // namespace norv
