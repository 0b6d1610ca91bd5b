// generated from protocol/definitions/commands_system.toml by protocol/definitions/generate.py — do not edit
#include "protocol/generated/commands_system_metadata.h"

namespace norv {
namespace metadata {

const EnumInfo::Entry MetadataFor<commands_system::CommsInterface>::entries[7] = {
    {0x0u, "ALL", "Every port."},
    {0x1u, "MAIN", "The main USB port when connected, else the main UART."},
    {0x11u, "UART_1", ""},
    {0x12u, "UART_2", ""},
    {0x13u, "UART_3", ""},
    {0x21u, "USB_1", "First virtual serial port over USB."},
    {0x22u, "USB_2", "Second virtual serial port over USB (GNSS/INS devices; NMEA and RTCM)."},
};
const EnumInfo MetadataFor<commands_system::CommsInterface>::value = {"CommsInterface", "A communication port of the device.", 3, {7, entries}};

const EnumInfo::Entry MetadataFor<commands_system::CommsProtocol>::entries[4] = {
    {0x1u, "NORV", ""},
    {0x100u, "NMEA", ""},
    {0x200u, "RTCM", ""},
    {0x1000000u, "SPARTN", ""},
};
const BitfieldInfo MetadataFor<commands_system::CommsProtocol>::value = {"CommsProtocol", "Protocols of a port.", 7, {4, entries}};

const ParameterInfo MetadataFor<commands_system::InterfaceControl>::parameters[4] = {
    {"function", "Function selector: what the command does with the setting.", 13, &MetadataFor<FunctionSelector>::value, &accessFunctionSelector, 0x1F, 1, 0, 0, 0, 0},
    {"port", "Port.", 13, &MetadataFor<commands_system::CommsInterface>::value, nullptr, 0x9F, 1, 0, 0, 0, 0},
    {"protocols_incoming", "Protocols whose input the port accepts.", 14, &MetadataFor<commands_system::CommsProtocol>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"protocols_outgoing", "Data protocols the port sends.", 14, &MetadataFor<commands_system::CommsProtocol>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_system::InterfaceControl>::value = {
    {"commands_system::InterfaceControl", "Interface Control", "Which protocols a port accepts and sends.", {4, parameters}},
    {0x7F, 0x02}, 0x1F, &MetadataFor<commands_system::InterfaceControl::Response>::value};

const ParameterInfo MetadataFor<commands_system::CommMode>::parameters[2] = {
    {"function", "Function selector: what the command does with the setting.", 13, &MetadataFor<FunctionSelector>::value, &accessFunctionSelector, 0x1F, 1, 0, 0, 0, 0},
    {"mode", "Communication mode.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_system::CommMode>::value = {
    {"commands_system::CommMode", "comm_mode", "Which processor of the device the host talks to; acknowledged just before the switch.", {2, parameters}},
    {0x7F, 0x10}, 0x13, &MetadataFor<commands_system::CommMode::Response>::value};

const ParameterInfo MetadataFor<commands_system::InterfaceControl::Response>::parameters[3] = {
    {"port", "Port.", 13, &MetadataFor<commands_system::CommsInterface>::value, nullptr, 0x9F, 1, 0, 0, 0, 0},
    {"protocols_incoming", "Protocols whose input the port accepts.", 14, &MetadataFor<commands_system::CommsProtocol>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"protocols_outgoing", "Data protocols the port sends.", 14, &MetadataFor<commands_system::CommsProtocol>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_system::InterfaceControl::Response>::value = {
    {"commands_system::InterfaceControl::Response", "response", "", {3, parameters}},
    {0x7F, 0x82}, 0x00, nullptr};

const ParameterInfo MetadataFor<commands_system::CommMode::Response>::parameters[1] = {
    {"mode", "Communication mode.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_system::CommMode::Response>::value = {
    {"commands_system::CommMode::Response", "response", "", {1, parameters}},
    {0x7F, 0x90}, 0x00, nullptr};

static const FieldInfo* const COMMANDS_SYSTEM_FIELDS[4] = {
    &MetadataFor<commands_system::InterfaceControl>::value,
    &MetadataFor<commands_system::CommMode>::value,
    &MetadataFor<commands_system::InterfaceControl::Response>::value,
    &MetadataFor<commands_system::CommMode::Response>::value,
};
const DescriptorSetInfo COMMANDS_SYSTEM = {0x7F, "System Commands", {4, COMMANDS_SYSTEM_FIELDS}};

} // namespace metadata
} // namespace norv
