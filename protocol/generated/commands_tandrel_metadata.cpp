// generated from protocol/definitions/commands_tandrel.toml by protocol/definitions/generate.py — do not edit
#include "protocol/generated/commands_tandrel_metadata.h"

namespace norv {
namespace metadata {

namespace {
extern const EnumInfo T_BackplanePpsMode;
extern const BitfieldInfo T_ConfigPorts_PhyConfigBits;
extern const EnumInfo T_Config_BandwidthTestMode;
extern const BitfieldInfo T_Leds_PlateLedCommand;
extern const BitfieldInfo T_Leds_UutLedCommand;
extern const EnumInfo T_PpsControl_PlatePpsMode;
extern const FieldInfo F_commands_tandrel_backplane_Config;
extern const FieldInfo F_commands_tandrel_backplane_Led;
extern const FieldInfo F_commands_tandrel_backplane_PlatedetectControl;
extern const FieldInfo F_commands_tandrel_backplane_PpsControl;
extern const FieldInfo F_commands_tandrel_backplane_ConfigPorts;
extern const FieldInfo F_commands_tandrel_backplane_SniffPorts;
extern const FieldInfo F_commands_tandrel_backplane_SwitchConfig;
extern const FieldInfo F_commands_tandrel_plate_Config;
extern const FieldInfo F_commands_tandrel_plate_Leds;
extern const FieldInfo F_commands_tandrel_plate_Power;
extern const FieldInfo F_commands_tandrel_plate_UutPower;
extern const FieldInfo F_commands_tandrel_plate_PpsControl;
extern const FieldInfo F_commands_tandrel_plate_GpioControl;
extern const FieldInfo F_commands_tandrel_plate_UutBroadcast;
extern const FieldInfo F_commands_tandrel_plate_GpioConfig;
extern const FieldInfo F_commands_tandrel_plate_UartConfig;
extern const FieldInfo F_commands_tandrel_plate_I2cControl;
extern const FieldInfo F_commands_tandrel_plate_HardwareConfiguration;
extern const FieldInfo F_commands_tandrel_backplane_PlatedetectControl_Response;
extern const FieldInfo F_commands_tandrel_backplane_ConfigPorts_Response;
extern const FieldInfo F_commands_tandrel_backplane_SniffPorts_Response;
extern const FieldInfo F_commands_tandrel_backplane_SwitchConfig_Response;
extern const FieldInfo F_commands_tandrel_plate_Power_Response;
extern const FieldInfo F_commands_tandrel_plate_UutPower_Response;
extern const FieldInfo F_commands_tandrel_plate_GpioControl_Response;
extern const FieldInfo F_commands_tandrel_plate_UartConfig_Response;
extern const FieldInfo F_commands_tandrel_plate_I2cControl_Response;
extern const FieldInfo F_commands_tandrel_plate_HardwareConfiguration_Response;
} // namespace

namespace {
const EnumInfo::Entry T_BackplanePpsMode_items[5] = {
    {0x0u, "PPS_DISABLED", "Disabled."},
    {0x1u, "PPS_EXTERNAL", "External."},
    {0x2u, "PPS_GENERATE", "Generated."},
    {0x3u, "PPS_OVERRIDE_LOW", "Held low."},
    {0x4u, "PPS_OVERRIDE_HIGH", "Held high."},
};
const EnumInfo T_BackplanePpsMode = {"BackplanePpsMode", "PPS line of the backplane.", 3, {5, T_BackplanePpsMode_items}};

const EnumInfo::Entry T_ConfigPorts_PhyConfigBits_items[7] = {
    {0x1u, "enable", "Enable."},
    {0x2u, "isolate", "Isolate."},
    {0x4u, "loopback", "Loopback."},
    {0x8u, "no_autoneg", "No auto-negotiation."},
    {0x10u, "half_duplex", "Half duplex."},
    {0x60u, "speed", "Speed."},
    {0x80u, "reset", "Reset."},
};
const BitfieldInfo T_ConfigPorts_PhyConfigBits = {"PhyConfigBits", "Configuration of a switch port.", 3, {7, T_ConfigPorts_PhyConfigBits_items}};

const EnumInfo::Entry T_Config_BandwidthTestMode_items[3] = {
    {0x0u, "OFF", "Off."},
    {0x1u, "RAW", "Raw."},
    {0x2u, "NORV", "In packets of this protocol."},
};
const EnumInfo T_Config_BandwidthTestMode = {"BandwidthTestMode", "Bandwidth-test stream (diagnostic only).", 3, {3, T_Config_BandwidthTestMode_items}};

const EnumInfo::Entry T_Leds_PlateLedCommand_items[5] = {
    {0x1u, "colorIndex", "Colour index."},
    {0x2u, "colorSwap", "Swap colours."},
    {0x4u, "blink", "Blink."},
    {0x8u, "fade", "Fade."},
    {0xCu, "mode", "Mode."},
};
const BitfieldInfo T_Leds_PlateLedCommand = {"PlateLedCommand", "Mode of the plate LED.", 3, {5, T_Leds_PlateLedCommand_items}};

const EnumInfo::Entry T_Leds_UutLedCommand_items[4] = {
    {0x3u, "color1", "Colour 1."},
    {0xCu, "color2", "Colour 2."},
    {0x70u, "blink", "Blink."},
    {0x80u, "pulse", "Pulse."},
};
const BitfieldInfo T_Leds_UutLedCommand = {"UutLedCommand", "LED of one unit under test.", 3, {4, T_Leds_UutLedCommand_items}};

const EnumInfo::Entry T_PpsControl_PlatePpsMode_items[5] = {
    {0x0u, "DISABLED", "Disabled."},
    {0x1u, "EXTERNAL", "External."},
    {0x2u, "GENERATE", "Generated."},
    {0x3u, "OVERRIDE_LOW", "Held low."},
    {0x4u, "OVERRIDE_HIGH", "Held high."},
};
const EnumInfo T_PpsControl_PlatePpsMode = {"PlatePpsMode", "PPS line of a plate.", 3, {5, T_PpsControl_PlatePpsMode_items}};

const ParameterInfo F_commands_tandrel_backplane_Config_parameters[3] = {
    {"output_period", "Period.", 7, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"num_descriptors", "Descriptors that follow.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"descriptors", "Data descriptors.", 3, nullptr, nullptr, 0x01, 0, 2, 0, 0, 0},
};
const FieldInfo F_commands_tandrel_backplane_Config = {
    {"commands_tandrel_backplane::Config", "config", "Streaming period and the backplane data descriptors to stream.", {3, F_commands_tandrel_backplane_Config_parameters}},
    {0x64, 0x01}, 0x80, nullptr};

const ParameterInfo F_commands_tandrel_backplane_Led_parameters[6] = {
    {"color1_rgb", "Colour 1.", 3, nullptr, nullptr, 0x01, 3, 0, 0, 0, 0},
    {"color2_rgb", "Colour 2.", 3, nullptr, nullptr, 0x01, 3, 0, 0, 0, 0},
    {"blink_period", "[20 ms ticks]", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"blink_ontime", "[20 ms ticks]", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"blink_count", "Blinks; 0 endless.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"smooth_fade", "Fade.", 2, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo F_commands_tandrel_backplane_Led = {
    {"commands_tandrel_backplane::Led", "led", "The backplane LED.", {6, F_commands_tandrel_backplane_Led_parameters}},
    {0x64, 0x02}, 0x80, nullptr};

const ParameterInfo F_commands_tandrel_backplane_PlatedetectControl_parameters[3] = {
    {"function", "Function selector: what the command does with the setting.", 13, &MetadataFor<FunctionSelector>::value, &accessFunctionSelector, 0x1F, 1, 0, 0, 0, 0},
    {"topSides", "Top sides mask.", 5, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"bottomSides", "Bottom sides mask.", 5, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo F_commands_tandrel_backplane_PlatedetectControl = {
    {"commands_tandrel_backplane::PlatedetectControl", "platedetect_control", "Plate-detect lines: read, simulate installed plates, or restore detection.", {3, F_commands_tandrel_backplane_PlatedetectControl_parameters}},
    {0x64, 0x03}, 0x93, &F_commands_tandrel_backplane_PlatedetectControl_Response};

const ParameterInfo F_commands_tandrel_backplane_PpsControl_parameters[1] = {
    {"mode", "PPS mode.", 13, &T_BackplanePpsMode, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo F_commands_tandrel_backplane_PpsControl = {
    {"commands_tandrel_backplane::PpsControl", "pps_control", "Sets the backplane's PPS line.", {1, F_commands_tandrel_backplane_PpsControl_parameters}},
    {0x64, 0x06}, 0x80, nullptr};

const ParameterInfo F_commands_tandrel_backplane_ConfigPorts_parameters[4] = {
    {"function", "Function selector: what the command does with the setting.", 13, &MetadataFor<FunctionSelector>::value, &accessFunctionSelector, 0x1F, 1, 0, 0, 0, 0},
    {"switch_number", "Switch 1 to 4.", 3, nullptr, nullptr, 0x93, 1, 0, 0, 0, 0},
    {"port_number", "Port 1 to 7.", 3, nullptr, nullptr, 0x93, 1, 0, 0, 0, 0},
    {"phy_bits", "Configuration.", 14, &T_ConfigPorts_PhyConfigBits, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo F_commands_tandrel_backplane_ConfigPorts = {
    {"commands_tandrel_backplane::ConfigPorts", "config_ports", "Enables, disables or configures one switch port.", {4, F_commands_tandrel_backplane_ConfigPorts_parameters}},
    {0x64, 0x07}, 0x93, &F_commands_tandrel_backplane_ConfigPorts_Response};

const ParameterInfo F_commands_tandrel_backplane_SniffPorts_parameters[4] = {
    {"function", "Function selector: what the command does with the setting.", 13, &MetadataFor<FunctionSelector>::value, &accessFunctionSelector, 0x1F, 1, 0, 0, 0, 0},
    {"switch_number", "Switch.", 3, nullptr, nullptr, 0x93, 1, 0, 0, 0, 0},
    {"sniffer_port", "Port that receives the copy; 0 disables.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"sniffed_ports", "Ports copied (mask).", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo F_commands_tandrel_backplane_SniffPorts = {
    {"commands_tandrel_backplane::SniffPorts", "sniff_ports", "Forwards the traffic of some ports to one port.", {4, F_commands_tandrel_backplane_SniffPorts_parameters}},
    {0x64, 0x08}, 0x93, &F_commands_tandrel_backplane_SniffPorts_Response};

const ParameterInfo F_commands_tandrel_backplane_SwitchConfig_parameters[5] = {
    {"function", "Function selector: what the command does with the setting.", 13, &MetadataFor<FunctionSelector>::value, &accessFunctionSelector, 0x1F, 1, 0, 0, 0, 0},
    {"switch_number", "Switch.", 3, nullptr, nullptr, 0x83, 1, 0, 0, 0, 0},
    {"register_address", "Register.", 5, nullptr, nullptr, 0x83, 1, 0, 0, 0, 0},
    {"size", "1, 2 or 4 bytes.", 3, nullptr, nullptr, 0x83, 1, 0, 0, 0, 0},
    {"value", "Register bytes.", 3, nullptr, nullptr, 0x01, 4, 3, 0, 0, 0},
};
const FieldInfo F_commands_tandrel_backplane_SwitchConfig = {
    {"commands_tandrel_backplane::SwitchConfig", "switch_config", "Reads or writes a switch register.", {5, F_commands_tandrel_backplane_SwitchConfig_parameters}},
    {0x64, 0x09}, 0x83, &F_commands_tandrel_backplane_SwitchConfig_Response};

const ParameterInfo F_commands_tandrel_plate_Config_parameters[4] = {
    {"bandwidth_test", "Bandwidth test.", 13, &T_Config_BandwidthTestMode, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"output_period", "[ms]", 7, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"count", "Descriptors that follow.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"descriptors", "Data descriptors (0x40 to 0x6F of set 0xE4).", 3, nullptr, nullptr, 0x01, 0, 3, 0, 0, 0},
};
const FieldInfo F_commands_tandrel_plate_Config = {
    {"commands_tandrel_plate::Config", "config", "Bandwidth test, output period and the plate data descriptors to stream.", {4, F_commands_tandrel_plate_Config_parameters}},
    {0x64, 0x41}, 0x80, nullptr};

const ParameterInfo F_commands_tandrel_plate_Leds_parameters[9] = {
    {"plate_led_mode", "Mode.", 14, &T_Leds_PlateLedCommand, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"plate_led_red", "Red.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"plate_led_green", "Green.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"plate_led_blue", "Blue.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"plate_led_duration", "[20 ms ticks]", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"plate_led_on_time", "[20 ms ticks]", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"plate_led_blink_cnt", "Blinks.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"uut_led_mask", "Units addressed.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"uut_leds", "Per unit.", 14, &T_Leds_UutLedCommand, nullptr, 0x01, 8, 0, 0, 0, 0},
};
const FieldInfo F_commands_tandrel_plate_Leds = {
    {"commands_tandrel_plate::Leds", "leds", "The plate LED and the LEDs of up to eight units under test.", {9, F_commands_tandrel_plate_Leds_parameters}},
    {0x64, 0x42}, 0x80, nullptr};

const ParameterInfo F_commands_tandrel_plate_Power_parameters[3] = {
    {"function", "Function selector: what the command does with the setting.", 13, &MetadataFor<FunctionSelector>::value, &accessFunctionSelector, 0x1F, 1, 0, 0, 0, 0},
    {"enable", "On.", 2, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"voltage", "[V]; NaN leaves it.", 11, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo F_commands_tandrel_plate_Power = {
    {"commands_tandrel_plate::Power", "power", "Supply of the units under test.", {3, F_commands_tandrel_plate_Power_parameters}},
    {0x64, 0x44}, 0x93, &F_commands_tandrel_plate_Power_Response};

const ParameterInfo F_commands_tandrel_plate_UutPower_parameters[3] = {
    {"function", "Function selector: what the command does with the setting.", 13, &MetadataFor<FunctionSelector>::value, &accessFunctionSelector, 0x1F, 1, 0, 0, 0, 0},
    {"uut_mask", "Units.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"enable", "On.", 2, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo F_commands_tandrel_plate_UutPower = {
    {"commands_tandrel_plate::UutPower", "uut_power", "Switches the units selected by a mask.", {3, F_commands_tandrel_plate_UutPower_parameters}},
    {0x64, 0x45}, 0x83, &F_commands_tandrel_plate_UutPower_Response};

const ParameterInfo F_commands_tandrel_plate_PpsControl_parameters[1] = {
    {"mode", "PPS mode.", 13, &T_PpsControl_PlatePpsMode, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo F_commands_tandrel_plate_PpsControl = {
    {"commands_tandrel_plate::PpsControl", "pps_control", "Sets the plate's PPS line.", {1, F_commands_tandrel_plate_PpsControl_parameters}},
    {0x64, 0x46}, 0x80, nullptr};

const ParameterInfo F_commands_tandrel_plate_GpioControl_parameters[4] = {
    {"function", "Function selector: what the command does with the setting.", 13, &MetadataFor<FunctionSelector>::value, &accessFunctionSelector, 0x1F, 1, 0, 0, 0, 0},
    {"uutMask", "Units; 0 the plate.", 3, nullptr, nullptr, 0x83, 1, 0, 0, 0, 0},
    {"pinMask", "Pins.", 5, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"states", "States.", 5, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo F_commands_tandrel_plate_GpioControl = {
    {"commands_tandrel_plate::GpioControl", "gpio_control", "Pin states across the units of a mask.", {4, F_commands_tandrel_plate_GpioControl_parameters}},
    {0x64, 0x47}, 0x83, &F_commands_tandrel_plate_GpioControl_Response};

const ParameterInfo F_commands_tandrel_plate_UutBroadcast_parameters[4] = {
    {"reserved", "Reserved.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"uut_mask", "Units; 0xFF all.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"num_bytes", "Bytes that follow.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"data", "Up to 250 bytes.", 3, nullptr, nullptr, 0x01, 0, 3, 0, 0, 0},
};
const FieldInfo F_commands_tandrel_plate_UutBroadcast = {
    {"commands_tandrel_plate::UutBroadcast", "uut_broadcast", "Sends bytes to the units of a mask.", {4, F_commands_tandrel_plate_UutBroadcast_parameters}},
    {0x64, 0x5F}, 0x80, nullptr};

const ParameterInfo F_commands_tandrel_plate_GpioConfig_parameters[9] = {
    {"function", "Function selector: what the command does with the setting.", 13, &MetadataFor<FunctionSelector>::value, &accessFunctionSelector, 0x1F, 1, 0, 0, 0, 0},
    {"uutMask", "Units.", 3, nullptr, nullptr, 0x1F, 1, 0, 0, 0, 0},
    {"pinMask", "Pins.", 5, nullptr, nullptr, 0x1F, 1, 0, 0, 0, 0},
    {"mode", "0 in, 1 out, 2 alternate, 3 analog; 0x80 locks.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"opendrain", "Open drain.", 2, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"pull", "0 none, 1 up, 2 down.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"speed", "0 to 3.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"state", "Level.", 2, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"af", "Alternate-function number.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo F_commands_tandrel_plate_GpioConfig = {
    {"commands_tandrel_plate::GpioConfig", "gpio_config", "Configures the pins of a mask.", {9, F_commands_tandrel_plate_GpioConfig_parameters}},
    {0x64, 0x60}, 0x91, nullptr};

const ParameterInfo F_commands_tandrel_plate_UartConfig_parameters[3] = {
    {"function", "Function selector: what the command does with the setting.", 13, &MetadataFor<FunctionSelector>::value, &accessFunctionSelector, 0x1F, 1, 0, 0, 0, 0},
    {"index", "UART from 1; 0 all.", 3, nullptr, nullptr, 0x93, 1, 0, 0, 0, 0},
    {"baud", "Baud rate.", 7, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo F_commands_tandrel_plate_UartConfig = {
    {"commands_tandrel_plate::UartConfig", "uart_config", "Baud rate of one UART.", {3, F_commands_tandrel_plate_UartConfig_parameters}},
    {0x64, 0x61}, 0x93, &F_commands_tandrel_plate_UartConfig_Response};

const ParameterInfo F_commands_tandrel_plate_I2cControl_parameters[5] = {
    {"function", "Function selector: what the command does with the setting.", 13, &MetadataFor<FunctionSelector>::value, &accessFunctionSelector, 0x1F, 1, 0, 0, 0, 0},
    {"bus", "Bus.", 4, nullptr, nullptr, 0x83, 1, 0, 0, 0, 0},
    {"slave", "Slave address; 0xFFFF resets the bus.", 5, nullptr, nullptr, 0x83, 1, 0, 0, 0, 0},
    {"count", "Bytes.", 3, nullptr, nullptr, 0x83, 1, 0, 0, 0, 0},
    {"data", "Bytes.", 3, nullptr, nullptr, 0x01, 255, 3, 0, 0, 0},
};
const FieldInfo F_commands_tandrel_plate_I2cControl = {
    {"commands_tandrel_plate::I2cControl", "i2c_control", "Reads or writes bytes on an I2C bus.", {5, F_commands_tandrel_plate_I2cControl_parameters}},
    {0x64, 0x62}, 0x83, &F_commands_tandrel_plate_I2cControl_Response};

const ParameterInfo F_commands_tandrel_plate_HardwareConfiguration_parameters[7] = {
    {"function", "Function selector: what the command does with the setting.", 13, &MetadataFor<FunctionSelector>::value, &accessFunctionSelector, 0x1F, 1, 0, 0, 0, 0},
    {"security_key", "Access code the device compares with its own.", 7, nullptr, nullptr, 0x93, 1, 0, 0, 0, 0},
    {"section", "Section.", 3, nullptr, nullptr, 0x93, 1, 0, 0, 0, 0},
    {"subsection", "Subsection.", 3, nullptr, nullptr, 0x93, 1, 0, 0, 0, 0},
    {"size", "Bytes.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"reserved", "Reserved.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"data", "Raw section data, little-endian.", 3, nullptr, nullptr, 0x01, 0, 4, 0, 0, 0},
};
const FieldInfo F_commands_tandrel_plate_HardwareConfiguration = {
    {"commands_tandrel_plate::HardwareConfiguration", "Plate Hardware Configuration", "Reads, writes or erases one section of the plate's hardware configuration.", {7, F_commands_tandrel_plate_HardwareConfiguration_parameters}},
    {0x64, 0x6F}, 0x93, &F_commands_tandrel_plate_HardwareConfiguration_Response};

const ParameterInfo F_commands_tandrel_backplane_PlatedetectControl_Response_parameters[2] = {
    {"topSides", "Top sides mask.", 5, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"bottomSides", "Bottom sides mask.", 5, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo F_commands_tandrel_backplane_PlatedetectControl_Response = {
    {"commands_tandrel_backplane::PlatedetectControl::Response", "response", "", {2, F_commands_tandrel_backplane_PlatedetectControl_Response_parameters}},
    {0x64, 0x83}, 0x80, nullptr};

const ParameterInfo F_commands_tandrel_backplane_ConfigPorts_Response_parameters[3] = {
    {"switch_number", "Switch 1 to 4.", 3, nullptr, nullptr, 0x93, 1, 0, 0, 0, 0},
    {"port_number", "Port 1 to 7.", 3, nullptr, nullptr, 0x93, 1, 0, 0, 0, 0},
    {"phy_bits", "Configuration.", 14, &T_ConfigPorts_PhyConfigBits, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo F_commands_tandrel_backplane_ConfigPorts_Response = {
    {"commands_tandrel_backplane::ConfigPorts::Response", "response", "", {3, F_commands_tandrel_backplane_ConfigPorts_Response_parameters}},
    {0x64, 0x87}, 0x80, nullptr};

const ParameterInfo F_commands_tandrel_backplane_SniffPorts_Response_parameters[3] = {
    {"switch_number", "Switch.", 3, nullptr, nullptr, 0x93, 1, 0, 0, 0, 0},
    {"sniffer_port", "Port that receives the copy; 0 disables.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"sniffed_ports", "Ports copied (mask).", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo F_commands_tandrel_backplane_SniffPorts_Response = {
    {"commands_tandrel_backplane::SniffPorts::Response", "response", "", {3, F_commands_tandrel_backplane_SniffPorts_Response_parameters}},
    {0x64, 0x88}, 0x80, nullptr};

const ParameterInfo F_commands_tandrel_backplane_SwitchConfig_Response_parameters[4] = {
    {"switch_number", "Switch.", 3, nullptr, nullptr, 0x83, 1, 0, 0, 0, 0},
    {"register_address", "Register.", 5, nullptr, nullptr, 0x83, 1, 0, 0, 0, 0},
    {"size", "1, 2 or 4 bytes.", 3, nullptr, nullptr, 0x83, 1, 0, 0, 0, 0},
    {"value", "Register bytes.", 3, nullptr, nullptr, 0x01, 4, 3, 0, 0, 0},
};
const FieldInfo F_commands_tandrel_backplane_SwitchConfig_Response = {
    {"commands_tandrel_backplane::SwitchConfig::Response", "response", "", {4, F_commands_tandrel_backplane_SwitchConfig_Response_parameters}},
    {0x64, 0x89}, 0x80, nullptr};

const ParameterInfo F_commands_tandrel_plate_Power_Response_parameters[2] = {
    {"enable", "On.", 2, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"voltage", "[V]; NaN leaves it.", 11, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo F_commands_tandrel_plate_Power_Response = {
    {"commands_tandrel_plate::Power::Response", "response", "", {2, F_commands_tandrel_plate_Power_Response_parameters}},
    {0x64, 0xC4}, 0x80, nullptr};

const ParameterInfo F_commands_tandrel_plate_UutPower_Response_parameters[1] = {
    {"uut_mask", "Units powered.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo F_commands_tandrel_plate_UutPower_Response = {
    {"commands_tandrel_plate::UutPower::Response", "response", "", {1, F_commands_tandrel_plate_UutPower_Response_parameters}},
    {0x64, 0xC5}, 0x80, nullptr};

const ParameterInfo F_commands_tandrel_plate_GpioControl_Response_parameters[2] = {
    {"uutMask", "Units.", 3, nullptr, nullptr, 0x81, 1, 0, 0, 0, 0},
    {"states", "States.", 5, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo F_commands_tandrel_plate_GpioControl_Response = {
    {"commands_tandrel_plate::GpioControl::Response", "response", "", {2, F_commands_tandrel_plate_GpioControl_Response_parameters}},
    {0x64, 0xC7}, 0x80, nullptr};

const ParameterInfo F_commands_tandrel_plate_UartConfig_Response_parameters[2] = {
    {"index", "UART from 1; 0 all.", 3, nullptr, nullptr, 0x93, 1, 0, 0, 0, 0},
    {"baud", "Baud rate.", 7, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo F_commands_tandrel_plate_UartConfig_Response = {
    {"commands_tandrel_plate::UartConfig::Response", "response", "", {2, F_commands_tandrel_plate_UartConfig_Response_parameters}},
    {0x64, 0xE1}, 0x80, nullptr};

const ParameterInfo F_commands_tandrel_plate_I2cControl_Response_parameters[4] = {
    {"bus", "Bus.", 4, nullptr, nullptr, 0x83, 1, 0, 0, 0, 0},
    {"slave", "Slave address; 0xFFFF resets the bus.", 5, nullptr, nullptr, 0x83, 1, 0, 0, 0, 0},
    {"count", "Bytes.", 3, nullptr, nullptr, 0x83, 1, 0, 0, 0, 0},
    {"data", "Bytes.", 3, nullptr, nullptr, 0x01, 255, 3, 0, 0, 0},
};
const FieldInfo F_commands_tandrel_plate_I2cControl_Response = {
    {"commands_tandrel_plate::I2cControl::Response", "response", "", {4, F_commands_tandrel_plate_I2cControl_Response_parameters}},
    {0x64, 0xE2}, 0x80, nullptr};

const ParameterInfo F_commands_tandrel_plate_HardwareConfiguration_Response_parameters[6] = {
    {"security_key", "Access code the device compares with its own.", 7, nullptr, nullptr, 0x93, 1, 0, 0, 0, 0},
    {"section", "Section.", 3, nullptr, nullptr, 0x93, 1, 0, 0, 0, 0},
    {"subsection", "Subsection.", 3, nullptr, nullptr, 0x93, 1, 0, 0, 0, 0},
    {"size", "Bytes.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"reserved", "Reserved.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"data", "Raw section data, little-endian.", 3, nullptr, nullptr, 0x01, 0, 4, 0, 0, 0},
};
const FieldInfo F_commands_tandrel_plate_HardwareConfiguration_Response = {
    {"commands_tandrel_plate::HardwareConfiguration::Response", "response", "", {6, F_commands_tandrel_plate_HardwareConfiguration_Response_parameters}},
    {0x64, 0xEF}, 0x80, nullptr};

} // namespace

static const FieldInfo* const FULL_COMMANDS_TANDREL_FIELDS[28] = {
    &F_commands_tandrel_backplane_Config,
    &F_commands_tandrel_backplane_Led,
    &F_commands_tandrel_backplane_PlatedetectControl,
    &F_commands_tandrel_backplane_PpsControl,
    &F_commands_tandrel_backplane_ConfigPorts,
    &F_commands_tandrel_backplane_SniffPorts,
    &F_commands_tandrel_backplane_SwitchConfig,
    &F_commands_tandrel_plate_Config,
    &F_commands_tandrel_plate_Leds,
    &F_commands_tandrel_plate_Power,
    &F_commands_tandrel_plate_UutPower,
    &F_commands_tandrel_plate_PpsControl,
    &F_commands_tandrel_plate_GpioControl,
    &F_commands_tandrel_plate_UutBroadcast,
    &F_commands_tandrel_plate_GpioConfig,
    &F_commands_tandrel_plate_UartConfig,
    &F_commands_tandrel_plate_I2cControl,
    &F_commands_tandrel_plate_HardwareConfiguration,
    &F_commands_tandrel_backplane_PlatedetectControl_Response,
    &F_commands_tandrel_backplane_ConfigPorts_Response,
    &F_commands_tandrel_backplane_SniffPorts_Response,
    &F_commands_tandrel_backplane_SwitchConfig_Response,
    &F_commands_tandrel_plate_Power_Response,
    &F_commands_tandrel_plate_UutPower_Response,
    &F_commands_tandrel_plate_GpioControl_Response,
    &F_commands_tandrel_plate_UartConfig_Response,
    &F_commands_tandrel_plate_I2cControl_Response,
    &F_commands_tandrel_plate_HardwareConfiguration_Response,
};
const DescriptorSetInfo FULL_COMMANDS_TANDREL = {0x64, "TandrelPlate Commands", {28, FULL_COMMANDS_TANDREL_FIELDS}};

} // namespace metadata
} // namespace norv
