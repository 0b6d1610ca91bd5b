// generated from protocol/definitions/commands_gnss.toml by protocol/definitions/generate.py — do not edit
#include "protocol/generated/commands_gnss_metadata.h"

namespace norv {
namespace metadata {

namespace {
extern const FieldInfo F_commands_gnss_ReceiverSafeMode;
} // namespace

const ParameterInfo MetadataFor<commands_gnss::ReceiverInfo::Info>::parameters[3] = {
    {"receiver_id", "Receiver number: 1, 2, ...", 3, nullptr, nullptr, 0x00, 1, 0, 0, 0, 0},
    {"norv_data_descriptor_set", "Data set carrying this receiver's data.", 3, nullptr, nullptr, 0x00, 1, 0, 0, 0, 0},
    {"description", "Module name or model, then firmware version, comma separated.", 1, nullptr, nullptr, 0x00, 32, 0, 0, 0, 0},
};
const StructInfo MetadataFor<commands_gnss::ReceiverInfo::Info>::value = {"Info", "Info", "One GNSS receiver.", {3, parameters}};

const FieldInfo MetadataFor<commands_gnss::ReceiverInfo>::value = {
    {"commands_gnss::ReceiverInfo", "receiver_info", "The GNSS receivers the device holds.", {0, nullptr}},
    {0x0E, 0x01}, 0x00, &MetadataFor<commands_gnss::ReceiverInfo::Response>::value};

const ParameterInfo MetadataFor<commands_gnss::SignalConfiguration>::parameters[6] = {
    {"function", "Function selector: what the command does with the setting.", 13, &MetadataFor<FunctionSelector>::value, &accessFunctionSelector, 0x1F, 1, 0, 0, 0, 0},
    {"gps_enable", "Bit 0 L1CA, bit 1 L2C, bit 2 L5.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"glonass_enable", "Bit 0 L1OF, bit 1 L2OF.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"galileo_enable", "Bit 0 E1, bit 1 E5B, bit 2 E5A.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"beidou_enable", "Bit 0 B1, bit 1 B2, bit 2 B2A.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"reserved", "Carried as given.", 3, nullptr, nullptr, 0x01, 4, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_gnss::SignalConfiguration>::value = {
    {"commands_gnss::SignalConfiguration", "signal_configuration", "Signals tracked per constellation.", {6, parameters}},
    {0x0E, 0x02}, 0x1F, &MetadataFor<commands_gnss::SignalConfiguration::Response>::value};

const ParameterInfo MetadataFor<commands_gnss::RtkDongleConfiguration>::parameters[3] = {
    {"function", "Function selector: what the command does with the setting.", 13, &MetadataFor<FunctionSelector>::value, &accessFunctionSelector, 0x1F, 1, 0, 0, 0, 0},
    {"enable", "0 off, 1 on.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"reserved", "Carried as given.", 3, nullptr, nullptr, 0x01, 3, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_gnss::RtkDongleConfiguration>::value = {
    {"commands_gnss::RtkDongleConfiguration", "rtk_dongle_configuration", "Communication with an RTK dongle connected to the device.", {3, parameters}},
    {0x0E, 0x10}, 0x1F, &MetadataFor<commands_gnss::RtkDongleConfiguration::Response>::value};

const ParameterInfo MetadataFor<commands_gnss::SpartnConfiguration>::parameters[9] = {
    {"function", "Function selector: what the command does with the setting.", 13, &MetadataFor<FunctionSelector>::value, &accessFunctionSelector, 0x1F, 1, 0, 0, 0, 0},
    {"enable", "0 off, 1 on.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"type", "0 none, 1 network, 2 L-band.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"current_key_tow", "GPS time of week until which the current key is valid.", 7, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"current_key_week", "GPS week until which the current key is valid.", 5, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"current_key", "Current key, 32 ASCII hexadecimal characters.", 3, nullptr, nullptr, 0x01, 32, 0, 0, 0, 0},
    {"next_key_tow", "GPS time of week until which the next key is valid.", 7, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"next_key_week", "GPS week until which the next key is valid.", 5, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"next_key", "Next key, 32 ASCII hexadecimal characters.", 3, nullptr, nullptr, 0x01, 32, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_gnss::SpartnConfiguration>::value = {
    {"commands_gnss::SpartnConfiguration", "spartn_configuration", "SPARTN corrections; enable and type take effect after a power cycle. Keys are the user's.", {9, parameters}},
    {0x0E, 0x20}, 0x1F, &MetadataFor<commands_gnss::SpartnConfiguration::Response>::value};

namespace {
const ParameterInfo F_commands_gnss_ReceiverSafeMode_parameters[2] = {
    {"receiver_id", "Receiver.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"enable", "0 off, 1 on.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo F_commands_gnss_ReceiverSafeMode = {
    {"commands_gnss::ReceiverSafeMode", "GNSS Receiver Safe Mode", "Puts a GNSS receiver into or out of its safe mode (factory use).", {2, F_commands_gnss_ReceiverSafeMode_parameters}},
    {0x0E, 0x60}, 0x80, nullptr};
} // namespace

const ParameterInfo MetadataFor<commands_gnss::ReceiverInfo::Response>::parameters[2] = {
    {"num_receivers", "Receivers listed.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"receiver_info", "Receivers.", 15, &MetadataFor<commands_gnss::ReceiverInfo::Info>::value, nullptr, 0x01, 5, 1, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_gnss::ReceiverInfo::Response>::value = {
    {"commands_gnss::ReceiverInfo::Response", "response", "", {2, parameters}},
    {0x0E, 0x81}, 0x00, nullptr};

const ParameterInfo MetadataFor<commands_gnss::SignalConfiguration::Response>::parameters[5] = {
    {"gps_enable", "Bit 0 L1CA, bit 1 L2C, bit 2 L5.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"glonass_enable", "Bit 0 L1OF, bit 1 L2OF.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"galileo_enable", "Bit 0 E1, bit 1 E5B, bit 2 E5A.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"beidou_enable", "Bit 0 B1, bit 1 B2, bit 2 B2A.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"reserved", "Carried as given.", 3, nullptr, nullptr, 0x01, 4, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_gnss::SignalConfiguration::Response>::value = {
    {"commands_gnss::SignalConfiguration::Response", "response", "", {5, parameters}},
    {0x0E, 0x82}, 0x00, nullptr};

const ParameterInfo MetadataFor<commands_gnss::RtkDongleConfiguration::Response>::parameters[2] = {
    {"enable", "0 off, 1 on.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"reserved", "Carried as given.", 3, nullptr, nullptr, 0x01, 3, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_gnss::RtkDongleConfiguration::Response>::value = {
    {"commands_gnss::RtkDongleConfiguration::Response", "response", "", {2, parameters}},
    {0x0E, 0x90}, 0x00, nullptr};

const ParameterInfo MetadataFor<commands_gnss::SpartnConfiguration::Response>::parameters[8] = {
    {"enable", "0 off, 1 on.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"type", "0 none, 1 network, 2 L-band.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"current_key_tow", "GPS time of week until which the current key is valid.", 7, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"current_key_week", "GPS week until which the current key is valid.", 5, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"current_key", "Current key, 32 ASCII hexadecimal characters.", 3, nullptr, nullptr, 0x01, 32, 0, 0, 0, 0},
    {"next_key_tow", "GPS time of week until which the next key is valid.", 7, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"next_key_week", "GPS week until which the next key is valid.", 5, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"next_key", "Next key, 32 ASCII hexadecimal characters.", 3, nullptr, nullptr, 0x01, 32, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_gnss::SpartnConfiguration::Response>::value = {
    {"commands_gnss::SpartnConfiguration::Response", "response", "", {8, parameters}},
    {0x0E, 0xA0}, 0x00, nullptr};

static const FieldInfo* const COMMANDS_GNSS_FIELDS[8] = {
    &MetadataFor<commands_gnss::ReceiverInfo>::value,
    &MetadataFor<commands_gnss::SignalConfiguration>::value,
    &MetadataFor<commands_gnss::RtkDongleConfiguration>::value,
    &MetadataFor<commands_gnss::SpartnConfiguration>::value,
    &MetadataFor<commands_gnss::ReceiverInfo::Response>::value,
    &MetadataFor<commands_gnss::SignalConfiguration::Response>::value,
    &MetadataFor<commands_gnss::RtkDongleConfiguration::Response>::value,
    &MetadataFor<commands_gnss::SpartnConfiguration::Response>::value,
};
const DescriptorSetInfo COMMANDS_GNSS = {0x0E, "Gnss Commands", {8, COMMANDS_GNSS_FIELDS}};
static const FieldInfo* const FULL_COMMANDS_GNSS_FIELDS[9] = {
    &MetadataFor<commands_gnss::ReceiverInfo>::value,
    &MetadataFor<commands_gnss::SignalConfiguration>::value,
    &MetadataFor<commands_gnss::RtkDongleConfiguration>::value,
    &MetadataFor<commands_gnss::SpartnConfiguration>::value,
    &F_commands_gnss_ReceiverSafeMode,
    &MetadataFor<commands_gnss::ReceiverInfo::Response>::value,
    &MetadataFor<commands_gnss::SignalConfiguration::Response>::value,
    &MetadataFor<commands_gnss::RtkDongleConfiguration::Response>::value,
    &MetadataFor<commands_gnss::SpartnConfiguration::Response>::value,
};
const DescriptorSetInfo FULL_COMMANDS_GNSS = {0x0E, "Gnss Commands", {9, FULL_COMMANDS_GNSS_FIELDS}};

} // namespace metadata
} // namespace norv
