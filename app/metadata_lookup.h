// Look-ups in the compiled-in message metadata that follow the developer
// mode: the internal sets are searched only in the Internal mode.
#pragma once

#include "protocol/norv_definitions.h"

#include <cstdint>

namespace Utility {

const norv::metadata::DescriptorSetInfo* findDescriptorSet(uint8_t descriptorSet);
const norv::metadata::FieldInfo*         findField(uint8_t descriptorSet, uint8_t fieldDescriptor);

} // namespace Utility
