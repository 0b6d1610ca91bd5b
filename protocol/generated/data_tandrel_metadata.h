// generated from protocol/definitions/data_tandrel.toml by protocol/definitions/generate.py — do not edit
#pragma once

#include "protocol/norv_definitions.h"
#include "protocol/generated/shared_metadata.h"

namespace norv {
namespace metadata {

// Set 0xE4 exists only as metadata: no records, only its set record.
extern const DescriptorSetInfo FULL_DATA_TANDREL;

} // namespace metadata
} // namespace norv
