#include "app/metadata_lookup.h"

#include "app/state.h"
#include "protocol/generated/descriptor_sets.h"

namespace Utility {

namespace {
norv::metadata::DescriptorSetList currentSets()
{
    return Application::isFullDevModeEnabled() ? norv::metadata::FULL_DESCRIPTOR_SETS
                                               : norv::metadata::ALL_DESCRIPTOR_SETS;
}
} // namespace

const norv::metadata::DescriptorSetInfo* findDescriptorSet(uint8_t descriptorSet)
{
    return norv::metadata::findDescriptorSet(currentSets(), descriptorSet);
}

const norv::metadata::FieldInfo* findField(uint8_t descriptorSet, uint8_t fieldDescriptor)
{
    return norv::metadata::findField(currentSets(), norv::CompositeDescriptor(descriptorSet, fieldDescriptor));
}

} // namespace Utility
