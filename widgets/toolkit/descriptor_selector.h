// Descriptor pickers: a descriptor-set combo, a field combo and (over the
// protocol metadata) a parameter combo sharing one selector state. Two
// catalogues back them: the descriptor definitions the application reads
// from XML, and the metadata compiled into the protocol library.
#pragma once

#include "app/norv_definitions.h"
#include "protocol/norv_definitions.h"
// (needs the metadata shapes above)
#include "protocol/generated/descriptor_sets.h"

#include <cstdint>
#include <string>
#include <vector>

namespace norv {
class Device;
}

namespace Widget {

// What both selector states share. Bound values belong to the caller.
struct DescriptorSelectorBase
{
    // Supported descriptors come from here; null lists every set.
    const norv::Device* device = nullptr;
    bool commandSets = true;
    bool dataSets = true;
    bool sharedDataFields = true; // the shared fields (0xD0..) under every data set
    bool customEntry = false;     // "<custom>": any number typed in
    bool removeEntry = false;     // "<Remove>": clears a bound field
    uint8_t* descriptorSet = nullptr;
    uint8_t* fieldDescriptor = nullptr;
};

// Over the application's descriptor definitions.
struct DescriptorSelectorState : DescriptorSelectorBase
{
    const Utility::NorvDefinitions* definitions = nullptr; // null: the application's
    // Resolved by the pickers; null when not found.
    const Utility::NorvDefinitions::DescriptorSetInfo* setInfo = nullptr;
    const Utility::NorvDefinitions::FieldInfo*         fieldInfo = nullptr;
};

// Over the protocol metadata; also binds a 1-based parameter position.
struct MetadataDescriptorSelectorState : DescriptorSelectorBase
{
    // Empty: the public sets, or every set in full developer mode.
    norv::metadata::DescriptorSetList sets{};
    uint8_t* parameter = nullptr;
    const norv::metadata::DescriptorSetInfo* setInfo = nullptr;
    const norv::metadata::FieldInfo*         fieldInfo = nullptr;
};

// One entry of a picker's list.
struct DescriptorChoice
{
    uint8_t     id;
    std::string name;
    bool        supported; // by the state's device (all when it has none)
};

// The lists the pickers show, after the support rule: outside developer
// mode only what the device supports, in developer mode everything.
std::vector<DescriptorChoice> descriptorSetChoices(DescriptorSelectorState& state, bool devMode);
std::vector<DescriptorChoice> descriptorSetChoices(MetadataDescriptorSelectorState& state, bool devMode);
std::vector<DescriptorChoice> fieldDescriptorChoices(DescriptorSelectorState& state, bool devMode);
std::vector<DescriptorChoice> fieldDescriptorChoices(MetadataDescriptorSelectorState& state, bool devMode);
// "(%d) %s": 1-based position and name of every parameter of the bound
// field, nested structures flattened ("velocity.x"). Empty without a field.
std::vector<std::string> parameterChoices(MetadataDescriptorSelectorState& state);

// Each returns true when a choice was made. A new set clears the bound
// field (and parameter); a new field clears the bound parameter.
bool descriptorSetCombo(const char* label, DescriptorSelectorState& state);
bool descriptorSetCombo(const char* label, MetadataDescriptorSelectorState& state);
bool fieldDescriptorCombo(const char* label, DescriptorSelectorState& state);
bool fieldDescriptorCombo(const char* label, MetadataDescriptorSelectorState& state);
bool parameterCombo(const char* label, MetadataDescriptorSelectorState& state);

} // namespace Widget
