// generated from protocol/definitions/commands_debug.toml by protocol/definitions/generate.py — do not edit
#include "protocol/generated/commands_debug_metadata.h"

namespace norv {
namespace metadata {

namespace {
extern const EnumInfo T_Unlock_UnlockLevel;
extern const EnumInfo T_AllocateMemory_Action;
extern const FieldInfo F_commands_debug_Unlock;
extern const FieldInfo F_commands_debug_AccessMemory;
extern const FieldInfo F_commands_debug_CallFunction;
extern const FieldInfo F_commands_debug_AllocateMemory;
extern const FieldInfo F_commands_debug_AccessMemory_Response;
extern const FieldInfo F_commands_debug_CallFunction_Response;
extern const FieldInfo F_commands_debug_AllocateMemory_Response;
} // namespace

namespace {
const EnumInfo::Entry T_Unlock_UnlockLevel_items[3] = {
    {0x0u, "LOCKED", "Locked."},
    {0x1u, "UNLOCKED", "Unlocked."},
    {0xFFu, "FULL_ACCESS", "Full access."},
};
const EnumInfo T_Unlock_UnlockLevel = {"UnlockLevel", "Access level.", 3, {3, T_Unlock_UnlockLevel_items}};

const EnumInfo::Entry T_AllocateMemory_Action_items[2] = {
    {0x1u, "ALLOCATE", "Allocate."},
    {0xFFFFFFFFu, "FREE", "Free."},
};
const EnumInfo T_AllocateMemory_Action = {"Action", "Allocate or free.", 4, {2, T_AllocateMemory_Action_items}};

const ParameterInfo F_commands_debug_Unlock_parameters[2] = {
    {"security_key", "Access code the device compares with its own.", 7, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"unlock_level", "Access level.", 13, &T_Unlock_UnlockLevel, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo F_commands_debug_Unlock = {
    {"commands_debug::Unlock", "Unlock Debug Mode", "Opens debug access.", {2, F_commands_debug_Unlock_parameters}},
    {0xFD, 0x01}, 0x80, nullptr};

const ParameterInfo F_commands_debug_AccessMemory_parameters[4] = {
    {"function", "Function selector: what the command does with the setting.", 13, &MetadataFor<FunctionSelector>::value, &accessFunctionSelector, 0x1F, 1, 0, 0, 0, 0},
    {"address", "Address.", 7, nullptr, nullptr, 0x83, 1, 0, 0, 0, 0},
    {"length", "Bytes.", 3, nullptr, nullptr, 0x83, 1, 0, 0, 0, 0},
    {"data", "Bytes to write.", 3, nullptr, nullptr, 0x01, 0, 2, 0, 0, 0},
};
const FieldInfo F_commands_debug_AccessMemory = {
    {"commands_debug::AccessMemory", "Debug Access Memory", "Reads or writes device memory.", {4, F_commands_debug_AccessMemory_parameters}},
    {0xFD, 0x02}, 0x83, &F_commands_debug_AccessMemory_Response};

const ParameterInfo F_commands_debug_CallFunction_parameters[5] = {
    {"address", "Function address.", 7, nullptr, nullptr, 0x81, 1, 0, 0, 0, 0},
    {"register_mask", "Registers.", 7, nullptr, nullptr, 0x81, 1, 0, 0, 0, 0},
    {"reserved", "Reserved.", 3, nullptr, nullptr, 0x81, 1, 0, 0, 0, 0},
    {"num_params", "Parameters that follow.", 3, nullptr, nullptr, 0x81, 1, 0, 0, 0, 0},
    {"parameters", "Parameters.", 7, nullptr, nullptr, 0x81, 0, 4, 0, 0, 0},
};
const FieldInfo F_commands_debug_CallFunction = {
    {"commands_debug::CallFunction", "Debug Call Function", "Calls a device function; the reply echoes every parameter.", {5, F_commands_debug_CallFunction_parameters}},
    {0xFD, 0x03}, 0x80, &F_commands_debug_CallFunction_Response};

const ParameterInfo F_commands_debug_AllocateMemory_parameters[2] = {
    {"action", "Allocate or free.", 13, &T_AllocateMemory_Action, nullptr, 0x81, 1, 0, 0, 0, 0},
    {"parameter", "Size to allocate or address to free.", 7, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo F_commands_debug_AllocateMemory = {
    {"commands_debug::AllocateMemory", "Debug Allocate Memory", "Allocates (size) or frees (address) device memory.", {2, F_commands_debug_AllocateMemory_parameters}},
    {0xFD, 0x04}, 0x80, &F_commands_debug_AllocateMemory_Response};

const ParameterInfo F_commands_debug_AccessMemory_Response_parameters[3] = {
    {"address", "Address.", 7, nullptr, nullptr, 0x81, 1, 0, 0, 0, 0},
    {"length", "Bytes.", 3, nullptr, nullptr, 0x81, 1, 0, 0, 0, 0},
    {"data", "Bytes read.", 3, nullptr, nullptr, 0x01, 0, 2, 0, 0, 0},
};
const FieldInfo F_commands_debug_AccessMemory_Response = {
    {"commands_debug::AccessMemory::Response", "response", "", {3, F_commands_debug_AccessMemory_Response_parameters}},
    {0xFD, 0x82}, 0x80, nullptr};

const ParameterInfo F_commands_debug_CallFunction_Response_parameters[5] = {
    {"address", "Function address.", 7, nullptr, nullptr, 0x81, 1, 0, 0, 0, 0},
    {"register_mask", "Registers.", 7, nullptr, nullptr, 0x81, 1, 0, 0, 0, 0},
    {"reserved", "Reserved.", 3, nullptr, nullptr, 0x81, 1, 0, 0, 0, 0},
    {"num_params", "Parameters that follow.", 3, nullptr, nullptr, 0x81, 1, 0, 0, 0, 0},
    {"parameters", "Parameters.", 7, nullptr, nullptr, 0x81, 0, 4, 0, 0, 0},
};
const FieldInfo F_commands_debug_CallFunction_Response = {
    {"commands_debug::CallFunction::Response", "response", "", {5, F_commands_debug_CallFunction_Response_parameters}},
    {0xFD, 0x83}, 0x80, nullptr};

const ParameterInfo F_commands_debug_AllocateMemory_Response_parameters[2] = {
    {"action", "Allocate or free.", 13, &T_AllocateMemory_Action, nullptr, 0x81, 1, 0, 0, 0, 0},
    {"address", "Address.", 7, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo F_commands_debug_AllocateMemory_Response = {
    {"commands_debug::AllocateMemory::Response", "response", "", {2, F_commands_debug_AllocateMemory_Response_parameters}},
    {0xFD, 0x84}, 0x80, nullptr};

} // namespace

static const FieldInfo* const FULL_COMMANDS_DEBUG_FIELDS[7] = {
    &F_commands_debug_Unlock,
    &F_commands_debug_AccessMemory,
    &F_commands_debug_CallFunction,
    &F_commands_debug_AllocateMemory,
    &F_commands_debug_AccessMemory_Response,
    &F_commands_debug_CallFunction_Response,
    &F_commands_debug_AllocateMemory_Response,
};
const DescriptorSetInfo FULL_COMMANDS_DEBUG = {0xFD, "Debug Commands", {7, FULL_COMMANDS_DEBUG_FIELDS}};

} // namespace metadata
} // namespace norv
