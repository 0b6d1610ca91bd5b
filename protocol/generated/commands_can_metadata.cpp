// generated from protocol/definitions/commands_can.toml by protocol/definitions/generate.py — do not edit
#include "protocol/generated/commands_can_metadata.h"

namespace norv {
namespace metadata {

namespace {
extern const FieldInfo F_commands_can_Bitrate;
extern const FieldInfo F_commands_can_Id;
extern const FieldInfo F_commands_can_J1939Name;
extern const FieldInfo F_commands_can_Bitrate_Response;
extern const FieldInfo F_commands_can_Id_Response;
extern const FieldInfo F_commands_can_J1939Name_Response;
} // namespace

namespace {
const ParameterInfo F_commands_can_Bitrate_parameters[2] = {
    {"function", "Function selector: what the command does with the setting.", 13, &MetadataFor<FunctionSelector>::value, &accessFunctionSelector, 0x1F, 1, 0, 0, 0, 0},
    {"bitrate", "[bits/second]", 7, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo F_commands_can_Bitrate = {
    {"commands_can::Bitrate", "bitrate", "CAN bit rate.", {2, F_commands_can_Bitrate_parameters}},
    {0x10, 0x01}, 0x9F, &F_commands_can_Bitrate_Response};

const ParameterInfo F_commands_can_Id_parameters[3] = {
    {"function", "Function selector: what the command does with the setting.", 13, &MetadataFor<FunctionSelector>::value, &accessFunctionSelector, 0x1F, 1, 0, 0, 0, 0},
    {"idType", "1 11-bit id, 2 29-bit id, 3 J1939 address.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"address", "Identifier, zero-padded.", 7, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo F_commands_can_Id = {
    {"commands_can::Id", "id", "The device's CAN identifier.", {3, F_commands_can_Id_parameters}},
    {0x10, 0x02}, 0x9F, &F_commands_can_Id_Response};

const ParameterInfo F_commands_can_J1939Name_parameters[2] = {
    {"function", "Function selector: what the command does with the setting.", 13, &MetadataFor<FunctionSelector>::value, &accessFunctionSelector, 0x1F, 1, 0, 0, 0, 0},
    {"name", "J1939 NAME.", 9, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo F_commands_can_J1939Name = {
    {"commands_can::J1939Name", "j1939_name", "The 64-bit J1939 NAME; the device refuses to change some bits.", {2, F_commands_can_J1939Name_parameters}},
    {0x10, 0x30}, 0x9F, &F_commands_can_J1939Name_Response};

const ParameterInfo F_commands_can_Bitrate_Response_parameters[1] = {
    {"bitrate", "[bits/second]", 7, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo F_commands_can_Bitrate_Response = {
    {"commands_can::Bitrate::Response", "response", "", {1, F_commands_can_Bitrate_Response_parameters}},
    {0x10, 0x81}, 0x80, nullptr};

const ParameterInfo F_commands_can_Id_Response_parameters[2] = {
    {"idType", "1 11-bit id, 2 29-bit id, 3 J1939 address.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"address", "Identifier, zero-padded.", 7, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo F_commands_can_Id_Response = {
    {"commands_can::Id::Response", "response", "", {2, F_commands_can_Id_Response_parameters}},
    {0x10, 0x82}, 0x80, nullptr};

const ParameterInfo F_commands_can_J1939Name_Response_parameters[1] = {
    {"name", "J1939 NAME.", 9, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo F_commands_can_J1939Name_Response = {
    {"commands_can::J1939Name::Response", "response", "", {1, F_commands_can_J1939Name_Response_parameters}},
    {0x10, 0xB0}, 0x80, nullptr};

} // namespace

static const FieldInfo* const FULL_COMMANDS_CAN_FIELDS[6] = {
    &F_commands_can_Bitrate,
    &F_commands_can_Id,
    &F_commands_can_J1939Name,
    &F_commands_can_Bitrate_Response,
    &F_commands_can_Id_Response,
    &F_commands_can_J1939Name_Response,
};
const DescriptorSetInfo FULL_COMMANDS_CAN = {0x10, "Can Commands", {6, FULL_COMMANDS_CAN_FIELDS}};

} // namespace metadata
} // namespace norv
