// generated from protocol/definitions (commands_base.toml, commands_tnv.toml, commands_filter.toml, commands_gnss.toml, commands_aiding.toml, commands_system.toml) by protocol/definitions/generate.py — do not edit
#include "protocol/norv_definitions.h"

#include "protocol/generated/commands_base_metadata.h"
#include "protocol/generated/commands_tnv_metadata.h"
#include "protocol/generated/commands_filter_metadata.h"
#include "protocol/generated/commands_gnss_metadata.h"
#include "protocol/generated/commands_aiding_metadata.h"
#include "protocol/generated/commands_system_metadata.h"

namespace norv {
namespace metadata {

static const DescriptorSetInfo* const ALL_SETS[6] = {
    &COMMANDS_BASE,
    &COMMANDS_TNV,
    &COMMANDS_FILTER,
    &COMMANDS_GNSS,
    &COMMANDS_AIDING,
    &COMMANDS_SYSTEM,
};
static const DescriptorSetInfo* const FULL_SETS[6] = {
    &COMMANDS_BASE,
    &COMMANDS_TNV,
    &COMMANDS_FILTER,
    &COMMANDS_GNSS,
    &COMMANDS_AIDING,
    &COMMANDS_SYSTEM,
};
const DescriptorSetList ALL_DESCRIPTOR_SETS  = {6, ALL_SETS};
const DescriptorSetList FULL_DESCRIPTOR_SETS = {6, FULL_SETS};

} // namespace metadata
} // namespace norv
