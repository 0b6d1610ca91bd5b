// Look-ups in the compiled-in message metadata: every set and field of the
// definition table, the internal ones included, in every developer mode.
#pragma once

#include "protocol/norv_definitions.h"

#include <cstdint>

namespace Utility {

const norv::metadata::DescriptorSetInfo* findDescriptorSet(uint8_t descriptorSet);
const norv::metadata::FieldInfo*         findField(uint8_t descriptorSet, uint8_t fieldDescriptor);

} // namespace Utility
