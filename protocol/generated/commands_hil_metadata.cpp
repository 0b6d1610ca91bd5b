// generated from protocol/definitions/commands_hil.toml by protocol/definitions/generate.py — do not edit
#include "protocol/generated/commands_hil_metadata.h"

namespace norv {
namespace metadata {

namespace {
extern const EnumInfo T_Gpio_Port;
extern const BitfieldInfo T_Gpio_Mode;
extern const EnumInfo T_SensorInfo_SensorAxis;
extern const EnumInfo T_SensorInfo_ChannelType;
extern const StructInfo T_SensorInfo_SensorChannel;
extern const EnumInfo T_SignalGeneratorSetup_GeneratorType;
extern const StructInfo T_SignalGeneratorSetup_SensorChannel;
extern const EnumInfo T_SignalGeneratorControl_State;
extern const FieldInfo F_commands_hil_Led;
extern const FieldInfo F_commands_hil_Gpio;
extern const FieldInfo F_commands_hil_Power;
extern const FieldInfo F_commands_hil_SensorInfo;
extern const FieldInfo F_commands_hil_SensorData;
extern const FieldInfo F_commands_hil_SignalGeneratorSetup;
extern const FieldInfo F_commands_hil_SignalGeneratorControl;
extern const FieldInfo F_commands_hil_Gpio_Response;
extern const FieldInfo F_commands_hil_Power_Response;
extern const FieldInfo F_commands_hil_SensorInfo_Response;
} // namespace

namespace {
const EnumInfo::Entry T_Gpio_Port_items[11] = {
    {0x0u, "PORT_ALL", "All ports."},
    {0x1u, "PORT_A", "Port A."},
    {0x2u, "PORT_B", "Port B."},
    {0x3u, "PORT_C", "Port C."},
    {0x4u, "PORT_D", "Port D."},
    {0x5u, "PORT_E", "Port E."},
    {0x6u, "PORT_F", "Port F."},
    {0x7u, "PORT_G", "Port G."},
    {0x8u, "PORT_H", "Port H."},
    {0x9u, "PORT_I", "Port I."},
    {0xAu, "PORT_J", "Port J."},
};
const EnumInfo T_Gpio_Port = {"Port", "GPIO port.", 3, {11, T_Gpio_Port_items}};

const EnumInfo::Entry T_Gpio_Mode_items[5] = {
    {0x1u, "output", "Output."},
    {0x4u, "state", "Level."},
    {0x8u, "pullup", "Pull-up."},
    {0x10u, "pulldown", "Pull-down."},
    {0x20u, "opendrain", "Open drain."},
};
const BitfieldInfo T_Gpio_Mode = {"Mode", "Pin configuration.", 3, {5, T_Gpio_Mode_items}};

const EnumInfo::Entry T_SensorInfo_SensorAxis_items[4] = {
    {0x0u, "NO_AXIS", "No axis."},
    {0x1u, "X_AXIS", "X."},
    {0x2u, "Y_AXIS", "Y."},
    {0x3u, "Z_AXIS", "Z."},
};
const EnumInfo T_SensorInfo_SensorAxis = {"SensorAxis", "Axis of a sensor channel.", 3, {4, T_SensorInfo_SensorAxis_items}};

const EnumInfo::Entry T_SensorInfo_ChannelType_items[10] = {
    {0x0u, "UNKNOWN", "Unknown."},
    {0x1u, "BOARD_TEMPERATURE", "Board temperature."},
    {0x2u, "ACCELEROMETER", "Accelerometer."},
    {0x3u, "GYROSCOPE", "Gyroscope."},
    {0x4u, "MAGNETOMETER", "Magnetometer."},
    {0x5u, "PRESSURE_SENSOR", "Pressure sensor."},
    {0x6u, "ACCELEROMETER_TEMPERATURE", "Accelerometer temperature."},
    {0x7u, "GYROSCOPE_TEMPERATURE", "Gyroscope temperature."},
    {0x8u, "MAGNETOMETER_TEMPERATURE", "Magnetometer temperature."},
    {0x9u, "PRESSURE_SENSOR_TEMPERATURE", "Pressure sensor temperature."},
};
const EnumInfo T_SensorInfo_ChannelType = {"ChannelType", "What a sensor channel emulates.", 3, {10, T_SensorInfo_ChannelType_items}};

const ParameterInfo T_SensorInfo_SensorChannel_items[4] = {
    {"sensor_id", "Sensor.", 3, nullptr, nullptr, 0x00, 1, 0, 0, 0, 0},
    {"channel_id", "Channel.", 3, nullptr, nullptr, 0x00, 1, 0, 0, 0, 0},
    {"axis", "Axis.", 13, &T_SensorInfo_SensorAxis, nullptr, 0x00, 1, 0, 0, 0, 0},
    {"type", "Kind.", 13, &T_SensorInfo_ChannelType, nullptr, 0x00, 1, 0, 0, 0, 0},
};
const StructInfo T_SensorInfo_SensorChannel = {"SensorChannel", "Sensorchannel", "One emulated sensor channel.", {4, T_SensorInfo_SensorChannel_items}};

const EnumInfo::Entry T_SignalGeneratorSetup_GeneratorType_items[4] = {
    {0x0u, "NONE", "None."},
    {0x1u, "SQUARE_WAVE", "Square wave."},
    {0x2u, "SINE_WAVE", "Sine wave."},
    {0x3u, "COUNTER", "Counter."},
};
const EnumInfo T_SignalGeneratorSetup_GeneratorType = {"GeneratorType", "Waveform.", 3, {4, T_SignalGeneratorSetup_GeneratorType_items}};

const ParameterInfo T_SignalGeneratorSetup_SensorChannel_items[2] = {
    {"sensor_id", "Sensor.", 3, nullptr, nullptr, 0x00, 1, 0, 0, 0, 0},
    {"channel_id", "Channel.", 3, nullptr, nullptr, 0x00, 1, 0, 0, 0, 0},
};
const StructInfo T_SignalGeneratorSetup_SensorChannel = {"SensorChannel", "Sensorchannel", "A sensor channel the generator drives.", {2, T_SignalGeneratorSetup_SensorChannel_items}};

const EnumInfo::Entry T_SignalGeneratorControl_State_items[5] = {
    {0x0u, "STOP", "Stop."},
    {0x1u, "RUN", "Run."},
    {0x2u, "PAUSE", "Pause."},
    {0x3u, "RESET", "Reset."},
    {0x4u, "RESTART", "Restart."},
};
const EnumInfo T_SignalGeneratorControl_State = {"State", "Generator state.", 3, {5, T_SignalGeneratorControl_State_items}};

const ParameterInfo F_commands_hil_Led_parameters[11] = {
    {"function", "Function selector: what the command does with the setting.", 13, &MetadataFor<FunctionSelector>::value, &accessFunctionSelector, 0x1F, 1, 0, 0, 0, 0},
    {"state1_red", "Colour 1.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"state1_green", "Colour 1.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"state1_blue", "Colour 1.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"state2_red", "Colour 2.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"state2_green", "Colour 2.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"state2_blue", "Colour 2.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"blink_period", "[ms]; 0 no blinking.", 5, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"on_time", "[ms]", 5, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"fade", "Fade.", 2, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"blink_cnt", "Blinks; 0 endless.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo F_commands_hil_Led = {
    {"commands_hil::Led", "led", "The board's tricolour LED.", {11, F_commands_hil_Led_parameters}},
    {0x65, 0x01}, 0x91, nullptr};

const ParameterInfo F_commands_hil_Gpio_parameters[4] = {
    {"function", "Function selector: what the command does with the setting.", 13, &MetadataFor<FunctionSelector>::value, &accessFunctionSelector, 0x1F, 1, 0, 0, 0, 0},
    {"port", "Port.", 13, &T_Gpio_Port, nullptr, 0x93, 1, 0, 0, 0, 0},
    {"pin", "Pin.", 3, nullptr, nullptr, 0x93, 1, 0, 0, 0, 0},
    {"mode", "Configuration.", 14, &T_Gpio_Mode, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo F_commands_hil_Gpio = {
    {"commands_hil::Gpio", "gpio", "One GPIO pin of the board.", {4, F_commands_hil_Gpio_parameters}},
    {0x65, 0x02}, 0x93, &F_commands_hil_Gpio_Response};

const ParameterInfo F_commands_hil_Power_parameters[2] = {
    {"function", "Function selector: what the command does with the setting.", 13, &MetadataFor<FunctionSelector>::value, &accessFunctionSelector, 0x1F, 1, 0, 0, 0, 0},
    {"enable", "Power on.", 2, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo F_commands_hil_Power = {
    {"commands_hil::Power", "power", "Power of the unit under test.", {2, F_commands_hil_Power_parameters}},
    {0x65, 0x03}, 0x83, &F_commands_hil_Power_Response};

const FieldInfo F_commands_hil_SensorInfo = {
    {"commands_hil::SensorInfo", "sensor_info", "The emulated sensor channels.", {0, nullptr}},
    {0x65, 0x10}, 0x80, &F_commands_hil_SensorInfo_Response};

const ParameterInfo F_commands_hil_SensorData_parameters[3] = {
    {"sensor_id", "Sensor.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"channel", "Channel.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"data", "Value.", 12, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo F_commands_hil_SensorData = {
    {"commands_hil::SensorData", "sensor_data", "One value for a sensor channel of the unit under test.", {3, F_commands_hil_SensorData_parameters}},
    {0x65, 0x11}, 0x80, nullptr};

const ParameterInfo F_commands_hil_SignalGeneratorSetup_parameters[6] = {
    {"id", "Generator 1 to 10.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"type", "Waveform.", 13, &T_SignalGeneratorSetup_GeneratorType, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"num_params", "Parameters that follow.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"params", "Waveform parameters.", 12, nullptr, nullptr, 0x01, 10, 3, 0, 0, 0},
    {"num_sensor_channels", "Channels that follow.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"channel_config", "Channels driven.", 15, &T_SignalGeneratorSetup_SensorChannel, nullptr, 0x01, 63, 5, 0, 0, 0},
};
const FieldInfo F_commands_hil_SignalGeneratorSetup = {
    {"commands_hil::SignalGeneratorSetup", "signal_generator_setup", "Configures one signal generator and the channels it drives.", {6, F_commands_hil_SignalGeneratorSetup_parameters}},
    {0x65, 0x20}, 0x80, nullptr};

const ParameterInfo F_commands_hil_SignalGeneratorControl_parameters[2] = {
    {"id", "Generator 1 to 10.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"state", "New state.", 13, &T_SignalGeneratorControl_State, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo F_commands_hil_SignalGeneratorControl = {
    {"commands_hil::SignalGeneratorControl", "signal_generator_control", "Starts, pauses, stops, resets or restarts a generator.", {2, F_commands_hil_SignalGeneratorControl_parameters}},
    {0x65, 0x21}, 0x80, nullptr};

const ParameterInfo F_commands_hil_Gpio_Response_parameters[4] = {
    {"port", "Port.", 13, &T_Gpio_Port, nullptr, 0x81, 1, 0, 0, 0, 0},
    {"pin", "Pin.", 3, nullptr, nullptr, 0x81, 1, 0, 0, 0, 0},
    {"mode", "Configuration.", 14, &T_Gpio_Mode, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"state", "Level.", 2, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo F_commands_hil_Gpio_Response = {
    {"commands_hil::Gpio::Response", "response", "", {4, F_commands_hil_Gpio_Response_parameters}},
    {0x65, 0x82}, 0x80, nullptr};

const ParameterInfo F_commands_hil_Power_Response_parameters[3] = {
    {"enabled", "Power on.", 2, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"voltage", "[V]", 11, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"current", "Current.", 11, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo F_commands_hil_Power_Response = {
    {"commands_hil::Power::Response", "response", "", {3, F_commands_hil_Power_Response_parameters}},
    {0x65, 0x83}, 0x80, nullptr};

const ParameterInfo F_commands_hil_SensorInfo_Response_parameters[2] = {
    {"num_sensor_channels", "Channels that follow.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"sensor_info", "Channels.", 15, &T_SensorInfo_SensorChannel, nullptr, 0x01, 63, 1, 0, 0, 0},
};
const FieldInfo F_commands_hil_SensorInfo_Response = {
    {"commands_hil::SensorInfo::Response", "response", "", {2, F_commands_hil_SensorInfo_Response_parameters}},
    {0x65, 0x90}, 0x80, nullptr};

} // namespace

static const FieldInfo* const FULL_COMMANDS_HIL_FIELDS[10] = {
    &F_commands_hil_Led,
    &F_commands_hil_Gpio,
    &F_commands_hil_Power,
    &F_commands_hil_SensorInfo,
    &F_commands_hil_SensorData,
    &F_commands_hil_SignalGeneratorSetup,
    &F_commands_hil_SignalGeneratorControl,
    &F_commands_hil_Gpio_Response,
    &F_commands_hil_Power_Response,
    &F_commands_hil_SensorInfo_Response,
};
const DescriptorSetInfo FULL_COMMANDS_HIL = {0x65, "Hil Commands", {10, FULL_COMMANDS_HIL_FIELDS}};

} // namespace metadata
} // namespace norv
