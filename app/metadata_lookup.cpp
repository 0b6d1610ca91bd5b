#include "app/metadata_lookup.h"

#include "protocol/generated/descriptor_sets.h"

namespace Utility {

namespace {
// Every set the table defines, internal ones too: a packet the program
// received or recorded is named by what it is, whatever the developer mode.
norv::metadata::DescriptorSetList currentSets()
{
    return norv::metadata::FULL_DESCRIPTOR_SETS;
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
