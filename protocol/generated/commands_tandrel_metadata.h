// generated from protocol/definitions/commands_tandrel.toml by protocol/definitions/generate.py — do not edit
#pragma once

#include "protocol/norv_definitions.h"
#include "protocol/generated/shared_metadata.h"

namespace norv {
namespace metadata {

// Set 0x64 exists only as metadata: no records, only its set record.
extern const DescriptorSetInfo FULL_COMMANDS_TANDREL;

} // namespace metadata
} // namespace norv
