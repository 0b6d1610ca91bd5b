// generated from protocol/definitions/commands_base.toml by protocol/definitions/generate.py — do not edit
#include "protocol/generated/commands_base_metadata.h"

namespace norv {
namespace metadata {

const ParameterInfo MetadataFor<commands_base::BaseDeviceInfo>::parameters[6] = {
    {"firmware_version", "Firmware version.", 5, nullptr, nullptr, 0x00, 1, 0, 0, 0, 0},
    {"model_name", "Model name, 16 bytes as stored.", 1, nullptr, nullptr, 0x00, 16, 0, 0, 0, 0},
    {"model_number", "Model number, 16 bytes as stored.", 1, nullptr, nullptr, 0x00, 16, 0, 0, 0, 0},
    {"serial_number", "Serial number, 16 bytes as stored.", 1, nullptr, nullptr, 0x00, 16, 0, 0, 0, 0},
    {"lot_number", "Lot number, 16 bytes as stored.", 1, nullptr, nullptr, 0x00, 16, 0, 0, 0, 0},
    {"device_options", "Device options, 16 bytes as stored.", 1, nullptr, nullptr, 0x00, 16, 0, 0, 0, 0},
};
const StructInfo MetadataFor<commands_base::BaseDeviceInfo>::value = {"BaseDeviceInfo", "Base Device Info", "The device's identity: firmware version and five fixed 16-byte texts.", {6, parameters}};

const EnumInfo::Entry MetadataFor<commands_base::GpsTimeUpdate::FieldId>::entries[2] = {
    {0x1u, "WEEK_NUMBER", "GPS week number."},
    {0x2u, "TIME_OF_WEEK", "GPS time of week in seconds."},
};
const EnumInfo MetadataFor<commands_base::GpsTimeUpdate::FieldId>::value = {"field_id", "Which part of GPS time the value carries.", 3, {2, entries}};

const EnumInfo::Entry MetadataFor<commands_base::BinaryConfigHeader::SectionID>::entries[2] = {
    {0x1u, "CONFIG", "Configuration section."},
    {0x2u, "DATA", "Data section."},
};
const EnumInfo MetadataFor<commands_base::BinaryConfigHeader::SectionID>::value = {"SectionID", "What a binary configuration image holds.", 3, {2, entries}};

const FieldInfo MetadataFor<commands_base::Ping>::value = {
    {"commands_base::Ping", "Ping", "Tests communication: a present, operating device acknowledges.", {0, nullptr}},
    {0x01, 0x01}, 0x00, nullptr};

const FieldInfo MetadataFor<commands_base::SetIdle>::value = {
    {"commands_base::SetIdle", "Set to idle", "Stops every data stream so that the device answers setup commands.", {0, nullptr}},
    {0x01, 0x02}, 0x00, nullptr};

const FieldInfo MetadataFor<commands_base::GetDeviceInfo>::value = {
    {"commands_base::GetDeviceInfo", "Get device information", "Reads the device's identity.", {0, nullptr}},
    {0x01, 0x03}, 0x00, &MetadataFor<commands_base::GetDeviceInfo::Response>::value};

const FieldInfo MetadataFor<commands_base::GetDeviceDescriptors>::value = {
    {"commands_base::GetDeviceDescriptors", "Get device descriptors", "Lists the command and data descriptors the device supports.", {0, nullptr}},
    {0x01, 0x04}, 0x00, &MetadataFor<commands_base::GetDeviceDescriptors::Response>::value};

const FieldInfo MetadataFor<commands_base::BuiltInTest>::value = {
    {"commands_base::BuiltInTest", "Built in test", "Runs the device's built-in test.", {0, nullptr}},
    {0x01, 0x05}, 0x00, &MetadataFor<commands_base::BuiltInTest::Response>::value};

const FieldInfo MetadataFor<commands_base::Resume>::value = {
    {"commands_base::Resume", "Resume", "Returns the device to the mode it had before Set to idle.", {0, nullptr}},
    {0x01, 0x06}, 0x00, nullptr};

const FieldInfo MetadataFor<commands_base::GetExtendedDescriptors>::value = {
    {"commands_base::GetExtendedDescriptors", "Get device descriptors (extended)", "Lists further descriptors the device supports.", {0, nullptr}},
    {0x01, 0x07}, 0x00, &MetadataFor<commands_base::GetExtendedDescriptors::Response>::value};

const FieldInfo MetadataFor<commands_base::ContinuousBit>::value = {
    {"commands_base::ContinuousBit", "Continuous built-in test", "Reads the result of the continuous built-in test.", {0, nullptr}},
    {0x01, 0x08}, 0x00, &MetadataFor<commands_base::ContinuousBit::Response>::value};

const ParameterInfo MetadataFor<commands_base::CommSpeed>::parameters[3] = {
    {"function", "Function selector: what the command does with the setting.", 13, &MetadataFor<FunctionSelector>::value, &accessFunctionSelector, 0x1F, 1, 0, 0, 0, 0},
    {"port", "Port number from 1; 0 with SAVE, LOAD or DEFAULT addresses all ports.", 3, nullptr, nullptr, 0x9F, 1, 0, 0, 0, 0},
    {"baud", "Baud rate.", 7, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_base::CommSpeed>::value = {
    {"commands_base::CommSpeed", "Comm Port Speed", "Baud rate of a communication port; the device switches after up to 250 ms.", {3, parameters}},
    {0x01, 0x09}, 0x1F, &MetadataFor<commands_base::CommSpeed::Response>::value};

const ParameterInfo MetadataFor<commands_base::GpsTimeUpdate>::parameters[3] = {
    {"function", "Function selector: what the command does with the setting.", 13, &MetadataFor<FunctionSelector>::value, &accessFunctionSelector, 0x1F, 1, 0, 0, 0, 0},
    {"field_id", "Which part of GPS time the value carries.", 13, &MetadataFor<commands_base::GpsTimeUpdate::FieldId>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"value", "Week number or time of week in seconds.", 7, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_base::GpsTimeUpdate>::value = {
    {"commands_base::GpsTimeUpdate", "GPS Time Update Command", "Gives the device the whole seconds of GPS time once it is locked to an external PPS.", {3, parameters}},
    {0x01, 0x72}, 0x01, nullptr};

const ParameterInfo MetadataFor<commands_base::BinaryConfigHeader>::parameters[7] = {
    {"reserved", "Written as the caller gives it.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"section", "Kind of section the image holds.", 13, &MetadataFor<commands_base::BinaryConfigHeader::SectionID>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"version", "Image format version.", 5, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"timestamp", "When the image was made.", 7, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"device_info", "Identity of the device the image belongs to.", 15, &MetadataFor<commands_base::BaseDeviceInfo>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"text", "Free text up to the end of the field.", 1, nullptr, nullptr, 0x01, 0, 7, 0, 0, 0},
    {"text_count", "Characters of text.", 3, nullptr, nullptr, 0x40, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_base::BinaryConfigHeader>::value = {
    {"commands_base::BinaryConfigHeader", "Binary configuration header", "Identifies the header packet of a binary configuration image; devices do not answer it.", {7, parameters}},
    {0x01, 0x7A}, 0x80, nullptr};

const ParameterInfo MetadataFor<commands_base::GetFirmwareInfo>::parameters[2] = {
    {"target", "Target constant or memory address (0xFFFFFFFF: current firmware).", 7, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"index", "Reserved; set to 1.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_base::GetFirmwareInfo>::value = {
    {"commands_base::GetFirmwareInfo", "Get firmware information", "Extended information on the exact firmware build.", {2, parameters}},
    {0x01, 0x7B}, 0x80, &MetadataFor<commands_base::GetFirmwareInfo::Response>::value};

const ParameterInfo MetadataFor<commands_base::HilTestMode>::parameters[3] = {
    {"enable", "Passed to the device as given.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"security_key", "Access code the device checks; supplied by the caller's setting.", 7, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"test_param", "Passed to the device as given.", 7, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_base::HilTestMode>::value = {
    {"commands_base::HilTestMode", "Enter hardware-in-the-loop test mode", "Switches hardware-in-the-loop test mode.", {3, parameters}},
    {0x01, 0x7C}, 0x80, nullptr};

const ParameterInfo MetadataFor<commands_base::EnterBootloader>::parameters[1] = {
    {"security_key", "Access code the device checks; supplied by the caller's setting.", 7, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_base::EnterBootloader>::value = {
    {"commands_base::EnterBootloader", "Enter bootloader", "Switches the device to its firmware update mode.", {1, parameters}},
    {0x01, 0x7D}, 0x80, nullptr};

const FieldInfo MetadataFor<commands_base::SoftReset>::value = {
    {"commands_base::SoftReset", "Reset device", "The device acknowledges and restarts at once.", {0, nullptr}},
    {0x01, 0x7E}, 0x00, nullptr};

const ParameterInfo MetadataFor<commands_base::EnterProductionTest>::parameters[1] = {
    {"security_key", "Access code the device checks; supplied by the caller's setting.", 7, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_base::EnterProductionTest>::value = {
    {"commands_base::EnterProductionTest", "Enter production test mode", "Switches the device to production test mode.", {1, parameters}},
    {0x01, 0x7F}, 0x80, nullptr};

const ParameterInfo MetadataFor<commands_base::GetDeviceInfo::Response>::parameters[1] = {
    {"device_info", "The device's identity.", 15, &MetadataFor<commands_base::BaseDeviceInfo>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_base::GetDeviceInfo::Response>::value = {
    {"commands_base::GetDeviceInfo::Response", "response", "", {1, parameters}},
    {0x01, 0x81}, 0x00, nullptr};

const ParameterInfo MetadataFor<commands_base::GetDeviceDescriptors::Response>::parameters[2] = {
    {"descriptors", "Supported descriptors: set in the high byte, field in the low byte.", 5, nullptr, nullptr, 0x01, 0, 2, 0, 0, 0},
    {"descriptors_count", "Number of descriptors in the reply.", 3, nullptr, nullptr, 0x40, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_base::GetDeviceDescriptors::Response>::value = {
    {"commands_base::GetDeviceDescriptors::Response", "response", "", {2, parameters}},
    {0x01, 0x82}, 0x00, nullptr};

const ParameterInfo MetadataFor<commands_base::BuiltInTest::Response>::parameters[1] = {
    {"result", "0 when every test passed; other bits mark failures in a device-specific way.", 7, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_base::BuiltInTest::Response>::value = {
    {"commands_base::BuiltInTest::Response", "response", "", {1, parameters}},
    {0x01, 0x83}, 0x00, nullptr};

const ParameterInfo MetadataFor<commands_base::GetExtendedDescriptors::Response>::parameters[2] = {
    {"descriptors", "Supported descriptors: set in the high byte, field in the low byte.", 5, nullptr, nullptr, 0x01, 0, 2, 0, 0, 0},
    {"descriptors_count", "Number of descriptors in the reply.", 3, nullptr, nullptr, 0x40, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_base::GetExtendedDescriptors::Response>::value = {
    {"commands_base::GetExtendedDescriptors::Response", "response", "", {2, parameters}},
    {0x01, 0x86}, 0x00, nullptr};

const ParameterInfo MetadataFor<commands_base::GetFirmwareInfo::Response>::parameters[3] = {
    {"format", "Layout of info.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"info", "Information bytes up to the end of the field.", 3, nullptr, nullptr, 0x01, 0, 3, 0, 0, 0},
    {"info_count", "Information bytes in the reply.", 3, nullptr, nullptr, 0x40, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_base::GetFirmwareInfo::Response>::value = {
    {"commands_base::GetFirmwareInfo::Response", "response", "", {3, parameters}},
    {0x01, 0x87}, 0x80, nullptr};

const ParameterInfo MetadataFor<commands_base::ContinuousBit::Response>::parameters[1] = {
    {"result", "Device-specific 128-bit field, least significant byte first.", 3, nullptr, nullptr, 0x01, 16, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_base::ContinuousBit::Response>::value = {
    {"commands_base::ContinuousBit::Response", "response", "", {1, parameters}},
    {0x01, 0x88}, 0x00, nullptr};

const ParameterInfo MetadataFor<commands_base::CommSpeed::Response>::parameters[2] = {
    {"port", "Port number from 1; 0 with SAVE, LOAD or DEFAULT addresses all ports.", 3, nullptr, nullptr, 0x9F, 1, 0, 0, 0, 0},
    {"baud", "Baud rate.", 7, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_base::CommSpeed::Response>::value = {
    {"commands_base::CommSpeed::Response", "response", "", {2, parameters}},
    {0x01, 0x89}, 0x00, nullptr};

static const FieldInfo* const COMMANDS_BASE_FIELDS[17] = {
    &MetadataFor<commands_base::Ping>::value,
    &MetadataFor<commands_base::SetIdle>::value,
    &MetadataFor<commands_base::GetDeviceInfo>::value,
    &MetadataFor<commands_base::GetDeviceDescriptors>::value,
    &MetadataFor<commands_base::BuiltInTest>::value,
    &MetadataFor<commands_base::Resume>::value,
    &MetadataFor<commands_base::GetExtendedDescriptors>::value,
    &MetadataFor<commands_base::ContinuousBit>::value,
    &MetadataFor<commands_base::CommSpeed>::value,
    &MetadataFor<commands_base::GpsTimeUpdate>::value,
    &MetadataFor<commands_base::SoftReset>::value,
    &MetadataFor<commands_base::GetDeviceInfo::Response>::value,
    &MetadataFor<commands_base::GetDeviceDescriptors::Response>::value,
    &MetadataFor<commands_base::BuiltInTest::Response>::value,
    &MetadataFor<commands_base::GetExtendedDescriptors::Response>::value,
    &MetadataFor<commands_base::ContinuousBit::Response>::value,
    &MetadataFor<commands_base::CommSpeed::Response>::value,
};
const DescriptorSetInfo COMMANDS_BASE = {0x01, "Base Commands", {17, COMMANDS_BASE_FIELDS}};
static const FieldInfo* const FULL_COMMANDS_BASE_FIELDS[23] = {
    &MetadataFor<commands_base::Ping>::value,
    &MetadataFor<commands_base::SetIdle>::value,
    &MetadataFor<commands_base::GetDeviceInfo>::value,
    &MetadataFor<commands_base::GetDeviceDescriptors>::value,
    &MetadataFor<commands_base::BuiltInTest>::value,
    &MetadataFor<commands_base::Resume>::value,
    &MetadataFor<commands_base::GetExtendedDescriptors>::value,
    &MetadataFor<commands_base::ContinuousBit>::value,
    &MetadataFor<commands_base::CommSpeed>::value,
    &MetadataFor<commands_base::GpsTimeUpdate>::value,
    &MetadataFor<commands_base::BinaryConfigHeader>::value,
    &MetadataFor<commands_base::GetFirmwareInfo>::value,
    &MetadataFor<commands_base::HilTestMode>::value,
    &MetadataFor<commands_base::EnterBootloader>::value,
    &MetadataFor<commands_base::SoftReset>::value,
    &MetadataFor<commands_base::EnterProductionTest>::value,
    &MetadataFor<commands_base::GetDeviceInfo::Response>::value,
    &MetadataFor<commands_base::GetDeviceDescriptors::Response>::value,
    &MetadataFor<commands_base::BuiltInTest::Response>::value,
    &MetadataFor<commands_base::GetExtendedDescriptors::Response>::value,
    &MetadataFor<commands_base::GetFirmwareInfo::Response>::value,
    &MetadataFor<commands_base::ContinuousBit::Response>::value,
    &MetadataFor<commands_base::CommSpeed::Response>::value,
};
const DescriptorSetInfo FULL_COMMANDS_BASE = {0x01, "Base Commands", {23, FULL_COMMANDS_BASE_FIELDS}};

} // namespace metadata
} // namespace norv
