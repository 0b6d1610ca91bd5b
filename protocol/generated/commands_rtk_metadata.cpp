// generated from protocol/definitions/commands_rtk.toml by protocol/definitions/generate.py — do not edit
#include "protocol/generated/commands_rtk_metadata.h"

namespace norv {
namespace metadata {

namespace {
extern const BitfieldInfo T_GetStatusFlags_StatusFlags;
extern const EnumInfo T_ConnectedDeviceType_Type;
extern const BitfieldInfo T_ServiceStatus_ServiceFlags;
extern const EnumInfo T_MediaSelector;
extern const EnumInfo T_LedAction;
extern const FieldInfo F_commands_rtk_GetStatusFlags;
extern const FieldInfo F_commands_rtk_GetImei;
extern const FieldInfo F_commands_rtk_GetImsi;
extern const FieldInfo F_commands_rtk_GetIccid;
extern const FieldInfo F_commands_rtk_GetRssi;
extern const FieldInfo F_commands_rtk_ConnectedDeviceType;
extern const FieldInfo F_commands_rtk_GetActCode;
extern const FieldInfo F_commands_rtk_GetModemFirmwareVersion;
extern const FieldInfo F_commands_rtk_ServiceStatus;
extern const FieldInfo F_commands_rtk_ProdEraseStorage;
extern const FieldInfo F_commands_rtk_LedControl;
extern const FieldInfo F_commands_rtk_ModemHardReset;
extern const FieldInfo F_commands_rtk_GetStatusFlags_Response;
extern const FieldInfo F_commands_rtk_GetImei_Response;
extern const FieldInfo F_commands_rtk_GetImsi_Response;
extern const FieldInfo F_commands_rtk_GetIccid_Response;
extern const FieldInfo F_commands_rtk_GetRssi_Response;
extern const FieldInfo F_commands_rtk_ConnectedDeviceType_Response;
extern const FieldInfo F_commands_rtk_GetActCode_Response;
extern const FieldInfo F_commands_rtk_GetModemFirmwareVersion_Response;
extern const FieldInfo F_commands_rtk_ServiceStatus_Response;
} // namespace

namespace {
const EnumInfo::Entry T_GetStatusFlags_StatusFlags_items[12] = {
    {0xFu, "modem_state", "Modem state."},
    {0xF0u, "connection_type", "Connection type."},
    {0xFF00u, "rssi", "Signal strength."},
    {0xF0000u, "signal_quality", "Signal quality."},
    {0xF00000u, "tower_change_indicator", "Tower changes."},
    {0x1000000u, "nmea_timeout", "NMEA timed out."},
    {0x2000000u, "server_timeout", "Server timed out."},
    {0x4000000u, "corrections_timeout", "Corrections timed out."},
    {0x8000000u, "device_out_of_range", "Out of range."},
    {0x10000000u, "corrections_unavailable", "No corrections."},
    {0x20000000u, "reserved", "Reserved."},
    {0xC0000000u, "version", "Format version."},
};
const BitfieldInfo T_GetStatusFlags_StatusFlags = {"StatusFlags", "State of the RTK modem; entries are masks of sub-fields.", 7, {12, T_GetStatusFlags_StatusFlags_items}};

const EnumInfo::Entry T_ConnectedDeviceType_Type_items[2] = {
    {0x0u, "GENERIC", "Generic."},
    {0x1u, "ZK7", "ZK7 family."},
};
const EnumInfo T_ConnectedDeviceType_Type = {"Type", "Kind of device connected to the modem.", 3, {2, T_ConnectedDeviceType_Type_items}};

const EnumInfo::Entry T_ServiceStatus_ServiceFlags_items[3] = {
    {0x1u, "throttle", "Throttled."},
    {0x2u, "corrections_unavailable", "No corrections."},
    {0xFCu, "reserved", "Reserved."},
};
const BitfieldInfo T_ServiceStatus_ServiceFlags = {"ServiceFlags", "State of the corrections service.", 3, {3, T_ServiceStatus_ServiceFlags_items}};

const EnumInfo::Entry T_MediaSelector_items[2] = {
    {0x0u, "MEDIA_ExternalFlash", "External flash."},
    {0x1u, "MEDIA_SD", "SD card."},
};
const EnumInfo T_MediaSelector = {"MediaSelector", "Storage medium.", 3, {2, T_MediaSelector_items}};

const EnumInfo::Entry T_LedAction_items[3] = {
    {0x0u, "LED_NONE", "Steady."},
    {0x1u, "LED_FLASH", "Flash."},
    {0x2u, "LED_PULSATE", "Pulsate."},
};
const EnumInfo T_LedAction = {"LedAction", "What the LED does.", 3, {3, T_LedAction_items}};

const FieldInfo F_commands_rtk_GetStatusFlags = {
    {"commands_rtk::GetStatusFlags", "Get RTK Device Status Flags", "State of the RTK modem.", {0, nullptr}},
    {0x0F, 0x01}, 0x00, &F_commands_rtk_GetStatusFlags_Response};

const FieldInfo F_commands_rtk_GetImei = {
    {"commands_rtk::GetImei", "Get RTK Device IMEI (International Mobile Equipment Identifier)", "The modem's IMEI.", {0, nullptr}},
    {0x0F, 0x02}, 0x00, &F_commands_rtk_GetImei_Response};

const FieldInfo F_commands_rtk_GetImsi = {
    {"commands_rtk::GetImsi", "Get RTK Device IMSI (International Mobile Subscriber Identifier)", "The SIM's IMSI.", {0, nullptr}},
    {0x0F, 0x03}, 0x00, &F_commands_rtk_GetImsi_Response};

const FieldInfo F_commands_rtk_GetIccid = {
    {"commands_rtk::GetIccid", "Get RTK Device ICCID (Integrated Circuit Card Identification [SIM Number])", "The SIM number.", {0, nullptr}},
    {0x0F, 0x04}, 0x00, &F_commands_rtk_GetIccid_Response};

const FieldInfo F_commands_rtk_GetRssi = {
    {"commands_rtk::GetRssi", "get_rssi", "Signal strength of the modem.", {0, nullptr}},
    {0x0F, 0x05}, 0x00, &F_commands_rtk_GetRssi_Response};

const ParameterInfo F_commands_rtk_ConnectedDeviceType_parameters[2] = {
    {"function", "Function selector: what the command does with the setting.", 13, &MetadataFor<FunctionSelector>::value, &accessFunctionSelector, 0x1F, 1, 0, 0, 0, 0},
    {"devType", "Device type.", 13, &T_ConnectedDeviceType_Type, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo F_commands_rtk_ConnectedDeviceType = {
    {"commands_rtk::ConnectedDeviceType", "Configure or read the type of the connected device", "Kind of device connected to the modem.", {2, F_commands_rtk_ConnectedDeviceType_parameters}},
    {0x0F, 0x06}, 0x1F, &F_commands_rtk_ConnectedDeviceType_Response};

const FieldInfo F_commands_rtk_GetActCode = {
    {"commands_rtk::GetActCode", "Get RTK Device Activation Code", "The modem's activation code.", {0, nullptr}},
    {0x0F, 0x07}, 0x00, &F_commands_rtk_GetActCode_Response};

const FieldInfo F_commands_rtk_GetModemFirmwareVersion = {
    {"commands_rtk::GetModemFirmwareVersion", "Get RTK Device's Cell Modem Firmware version number", "Firmware version of the cell modem.", {0, nullptr}},
    {0x0F, 0x08}, 0x00, &F_commands_rtk_GetModemFirmwareVersion_Response};

const ParameterInfo F_commands_rtk_ServiceStatus_parameters[2] = {
    {"reserved1", "Reserved.", 7, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"reserved2", "Reserved.", 7, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo F_commands_rtk_ServiceStatus = {
    {"commands_rtk::ServiceStatus", "service_status", "Keep-alive the modem sends to its corrections server.", {2, F_commands_rtk_ServiceStatus_parameters}},
    {0x0F, 0x0A}, 0x00, &F_commands_rtk_ServiceStatus_Response};

const ParameterInfo F_commands_rtk_ProdEraseStorage_parameters[1] = {
    {"media", "Medium.", 13, &T_MediaSelector, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo F_commands_rtk_ProdEraseStorage = {
    {"commands_rtk::ProdEraseStorage", "prod_erase_storage", "Erases a storage medium (calibration mode only).", {1, F_commands_rtk_ProdEraseStorage_parameters}},
    {0x0F, 0x20}, 0x00, nullptr};

const ParameterInfo F_commands_rtk_LedControl_parameters[4] = {
    {"primaryColor", "RGB.", 3, nullptr, nullptr, 0x01, 3, 0, 0, 0, 0},
    {"altColor", "RGB.", 3, nullptr, nullptr, 0x01, 3, 0, 0, 0, 0},
    {"act", "Action.", 13, &T_LedAction, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"period", "Period.", 7, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo F_commands_rtk_LedControl = {
    {"commands_rtk::LedControl", "led_control", "Sets the modem's LED (calibration or production-test mode).", {4, F_commands_rtk_LedControl_parameters}},
    {0x0F, 0x21}, 0x00, nullptr};

const FieldInfo F_commands_rtk_ModemHardReset = {
    {"commands_rtk::ModemHardReset", "modem_hard_reset", "Clears the modem's flash (calibration mode only).", {0, nullptr}},
    {0x0F, 0x22}, 0x00, nullptr};

const ParameterInfo F_commands_rtk_GetStatusFlags_Response_parameters[1] = {
    {"flags", "Status flags.", 14, &T_GetStatusFlags_StatusFlags, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo F_commands_rtk_GetStatusFlags_Response = {
    {"commands_rtk::GetStatusFlags::Response", "response", "", {1, F_commands_rtk_GetStatusFlags_Response_parameters}},
    {0x0F, 0x81}, 0x00, nullptr};

const ParameterInfo F_commands_rtk_GetImei_Response_parameters[1] = {
    {"IMEI", "IMEI text.", 1, nullptr, nullptr, 0x01, 32, 0, 0, 0, 0},
};
const FieldInfo F_commands_rtk_GetImei_Response = {
    {"commands_rtk::GetImei::Response", "response", "", {1, F_commands_rtk_GetImei_Response_parameters}},
    {0x0F, 0x82}, 0x00, nullptr};

const ParameterInfo F_commands_rtk_GetImsi_Response_parameters[1] = {
    {"IMSI", "IMSI text.", 1, nullptr, nullptr, 0x01, 32, 0, 0, 0, 0},
};
const FieldInfo F_commands_rtk_GetImsi_Response = {
    {"commands_rtk::GetImsi::Response", "response", "", {1, F_commands_rtk_GetImsi_Response_parameters}},
    {0x0F, 0x83}, 0x00, nullptr};

const ParameterInfo F_commands_rtk_GetIccid_Response_parameters[1] = {
    {"ICCID", "ICCID text.", 1, nullptr, nullptr, 0x01, 32, 0, 0, 0, 0},
};
const FieldInfo F_commands_rtk_GetIccid_Response = {
    {"commands_rtk::GetIccid::Response", "response", "", {1, F_commands_rtk_GetIccid_Response_parameters}},
    {0x0F, 0x84}, 0x00, nullptr};

const ParameterInfo F_commands_rtk_GetRssi_Response_parameters[3] = {
    {"valid", "Values are valid.", 2, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"rssi", "Signal strength.", 8, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"signalQuality", "Signal quality.", 8, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo F_commands_rtk_GetRssi_Response = {
    {"commands_rtk::GetRssi::Response", "response", "", {3, F_commands_rtk_GetRssi_Response_parameters}},
    {0x0F, 0x85}, 0x00, nullptr};

const ParameterInfo F_commands_rtk_ConnectedDeviceType_Response_parameters[1] = {
    {"devType", "Device type.", 13, &T_ConnectedDeviceType_Type, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo F_commands_rtk_ConnectedDeviceType_Response = {
    {"commands_rtk::ConnectedDeviceType::Response", "response", "", {1, F_commands_rtk_ConnectedDeviceType_Response_parameters}},
    {0x0F, 0x86}, 0x00, nullptr};

const ParameterInfo F_commands_rtk_GetActCode_Response_parameters[1] = {
    {"ActivationCode", "Activation code.", 1, nullptr, nullptr, 0x01, 32, 0, 0, 0, 0},
};
const FieldInfo F_commands_rtk_GetActCode_Response = {
    {"commands_rtk::GetActCode::Response", "response", "", {1, F_commands_rtk_GetActCode_Response_parameters}},
    {0x0F, 0x87}, 0x00, nullptr};

const ParameterInfo F_commands_rtk_GetModemFirmwareVersion_Response_parameters[1] = {
    {"ModemFirmwareVersion", "Version text.", 1, nullptr, nullptr, 0x01, 32, 0, 0, 0, 0},
};
const FieldInfo F_commands_rtk_GetModemFirmwareVersion_Response = {
    {"commands_rtk::GetModemFirmwareVersion::Response", "response", "", {1, F_commands_rtk_GetModemFirmwareVersion_Response_parameters}},
    {0x0F, 0x88}, 0x00, nullptr};

const ParameterInfo F_commands_rtk_ServiceStatus_Response_parameters[4] = {
    {"flags", "Service flags.", 14, &T_ServiceStatus_ServiceFlags, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"receivedBytes", "Bytes received.", 7, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"lastBytes", "Last byte count.", 7, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"lastBytesTime", "Time of the last byte count.", 9, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo F_commands_rtk_ServiceStatus_Response = {
    {"commands_rtk::ServiceStatus::Response", "response", "", {4, F_commands_rtk_ServiceStatus_Response_parameters}},
    {0x0F, 0x8A}, 0x00, nullptr};

} // namespace

static const FieldInfo* const COMMANDS_RTK_FIELDS[21] = {
    &F_commands_rtk_GetStatusFlags,
    &F_commands_rtk_GetImei,
    &F_commands_rtk_GetImsi,
    &F_commands_rtk_GetIccid,
    &F_commands_rtk_GetRssi,
    &F_commands_rtk_ConnectedDeviceType,
    &F_commands_rtk_GetActCode,
    &F_commands_rtk_GetModemFirmwareVersion,
    &F_commands_rtk_ServiceStatus,
    &F_commands_rtk_ProdEraseStorage,
    &F_commands_rtk_LedControl,
    &F_commands_rtk_ModemHardReset,
    &F_commands_rtk_GetStatusFlags_Response,
    &F_commands_rtk_GetImei_Response,
    &F_commands_rtk_GetImsi_Response,
    &F_commands_rtk_GetIccid_Response,
    &F_commands_rtk_GetRssi_Response,
    &F_commands_rtk_ConnectedDeviceType_Response,
    &F_commands_rtk_GetActCode_Response,
    &F_commands_rtk_GetModemFirmwareVersion_Response,
    &F_commands_rtk_ServiceStatus_Response,
};
const DescriptorSetInfo COMMANDS_RTK = {0x0F, "Rtk Commands", {21, COMMANDS_RTK_FIELDS}};

} // namespace metadata
} // namespace norv
