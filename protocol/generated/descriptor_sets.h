// generated from protocol/definitions (commands_base.toml, commands_tnv.toml, commands_filter.toml, commands_gnss.toml, commands_aiding.toml, commands_system.toml) by protocol/definitions/generate.py — do not edit
// The set records and the two set lists of the message metadata.
#pragma once

namespace norv {
namespace metadata {

extern const DescriptorSetInfo COMMANDS_BASE;
extern const DescriptorSetInfo COMMANDS_TNV;
extern const DescriptorSetInfo COMMANDS_FILTER;
extern const DescriptorSetInfo COMMANDS_GNSS;
extern const DescriptorSetInfo COMMANDS_AIDING;
extern const DescriptorSetInfo COMMANDS_SYSTEM;

// The public sets.
extern const DescriptorSetList ALL_DESCRIPTOR_SETS;
// Every set, public and internal.
extern const DescriptorSetList FULL_DESCRIPTOR_SETS;

} // namespace metadata
} // namespace norv
