// generated from protocol/definitions/commands_debug.toml by protocol/definitions/generate.py — do not edit
#pragma once

#include "protocol/norv_definitions.h"
#include "protocol/generated/shared_metadata.h"

namespace norv {
namespace metadata {

// Set 0xFD exists only as metadata: no records, only its set record.
extern const DescriptorSetInfo FULL_COMMANDS_DEBUG;

} // namespace metadata
} // namespace norv
