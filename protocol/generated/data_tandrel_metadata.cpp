// generated from protocol/definitions/data_tandrel.toml by protocol/definitions/generate.py — do not edit
#include "protocol/generated/data_tandrel_metadata.h"

namespace norv {
namespace metadata {

namespace {
extern const StructInfo T_TandrelSerialStats;
extern const StructInfo T_ProtocolLinkStats;
extern const FieldInfo F_data_tandrel_backplane_Status;
extern const FieldInfo F_data_tandrel_backplane_PlateDetect;
extern const FieldInfo F_data_tandrel_backplane_SwitchStats;
extern const FieldInfo F_data_tandrel_backplane_Power;
extern const FieldInfo F_data_tandrel_backplane_Temperatures;
extern const FieldInfo F_data_tandrel_backplane_Pps;
extern const FieldInfo F_data_tandrel_plate_BandwidthTest;
extern const FieldInfo F_data_tandrel_plate_PlateStatus;
extern const FieldInfo F_data_tandrel_plate_PlateUutStatus;
extern const FieldInfo F_data_tandrel_plate_PlateConnectionStats;
extern const FieldInfo F_data_tandrel_plate_PlatePower;
extern const FieldInfo F_data_tandrel_plate_PlateTemperature;
extern const FieldInfo F_data_tandrel_plate_PlatePpsStatus;
extern const FieldInfo F_data_tandrel_plate_PlateGpioStates;
extern const FieldInfo F_data_tandrel_plate_PlateNetworkStats;
} // namespace

namespace {
const ParameterInfo T_TandrelSerialStats_items[8] = {
    {"rx_buffered", "Bytes buffered for receive.", 5, nullptr, nullptr, 0x00, 1, 0, 0, 0, 0},
    {"tx_buffered", "Bytes buffered for transmit.", 5, nullptr, nullptr, 0x00, 1, 0, 0, 0, 0},
    {"rx_max_buffered", "Receive high-water mark.", 5, nullptr, nullptr, 0x00, 1, 0, 0, 0, 0},
    {"tx_max_buffered", "Transmit high-water mark.", 5, nullptr, nullptr, 0x00, 1, 0, 0, 0, 0},
    {"rx_bytes", "Bytes received.", 9, nullptr, nullptr, 0x00, 1, 0, 0, 0, 0},
    {"tx_bytes", "Bytes sent.", 9, nullptr, nullptr, 0x00, 1, 0, 0, 0, 0},
    {"rx_overruns", "Receive overruns.", 9, nullptr, nullptr, 0x00, 1, 0, 0, 0, 0},
    {"tx_overruns", "Transmit overruns.", 9, nullptr, nullptr, 0x00, 1, 0, 0, 0, 0},
};
const StructInfo T_TandrelSerialStats = {"TandrelSerialStats", "Tandrel Serial Stats", "Serial statistics of one unit under test.", {8, T_TandrelSerialStats_items}};

const ParameterInfo T_ProtocolLinkStats_items[6] = {
    {"rx_bytes", "Bytes received.", 9, nullptr, nullptr, 0x00, 1, 0, 0, 0, 0},
    {"tx_bytes", "Bytes sent.", 9, nullptr, nullptr, 0x00, 1, 0, 0, 0, 0},
    {"rx_units", "Units received.", 9, nullptr, nullptr, 0x00, 1, 0, 0, 0, 0},
    {"tx_units", "Units sent.", 9, nullptr, nullptr, 0x00, 1, 0, 0, 0, 0},
    {"rx_dropped", "Received units dropped.", 9, nullptr, nullptr, 0x00, 1, 0, 0, 0, 0},
    {"tx_dropped", "Sent units dropped.", 9, nullptr, nullptr, 0x00, 1, 0, 0, 0, 0},
};
const StructInfo T_ProtocolLinkStats = {"ProtocolLinkStats", "Protocollinkstats", "Statistics of one network link.", {6, T_ProtocolLinkStats_items}};

const ParameterInfo F_data_tandrel_backplane_Status_parameters[2] = {
    {"systick", "[ms]", 7, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"flags", "Diagnostic flags.", 7, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo F_data_tandrel_backplane_Status = {
    {"data_tandrel_backplane::Status", "status", "Backplane tick and diagnostic flags.", {2, F_data_tandrel_backplane_Status_parameters}},
    {0xE4, 0x01}, 0x80, nullptr};

const ParameterInfo F_data_tandrel_backplane_PlateDetect_parameters[2] = {
    {"topSides", "Mask.", 5, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"bottomSides", "Mask.", 5, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo F_data_tandrel_backplane_PlateDetect = {
    {"data_tandrel_backplane::PlateDetect", "plate_detect", "Detected plate sides.", {2, F_data_tandrel_backplane_PlateDetect_parameters}},
    {0xE4, 0x02}, 0x80, nullptr};

const ParameterInfo F_data_tandrel_backplane_SwitchStats_parameters[1] = {
    {"switch_id", "Switch.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo F_data_tandrel_backplane_SwitchStats = {
    {"data_tandrel_backplane::SwitchStats", "switch_stats", "Statistics of one switch.", {1, F_data_tandrel_backplane_SwitchStats_parameters}},
    {0xE4, 0x03}, 0x80, nullptr};

const ParameterInfo F_data_tandrel_backplane_Power_parameters[9] = {
    {"plate", "[V]", 11, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"backplane", "[V]", 11, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"vah", "[V]", 11, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"vdl", "[V]", 11, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"vmcu", "[V]", 11, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"power_on", "Power on.", 2, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"pgood_vah", "Power good.", 2, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"pgood_vdl", "Power good.", 2, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"pgood_vmcu", "Power good.", 2, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo F_data_tandrel_backplane_Power = {
    {"data_tandrel_backplane::Power", "power", "Backplane voltages and power-good states.", {9, F_data_tandrel_backplane_Power_parameters}},
    {0xE4, 0x04}, 0x80, nullptr};

const ParameterInfo F_data_tandrel_backplane_Temperatures_parameters[1] = {
    {"temp", "[degC]", 11, nullptr, nullptr, 0x01, 4, 0, 0, 0, 0},
};
const FieldInfo F_data_tandrel_backplane_Temperatures = {
    {"data_tandrel_backplane::Temperatures", "temperatures", "Four corner temperatures.", {1, F_data_tandrel_backplane_Temperatures_parameters}},
    {0xE4, 0x05}, 0x80, nullptr};

const ParameterInfo F_data_tandrel_backplane_Pps_parameters[1] = {
    {"current_state", "Level.", 2, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo F_data_tandrel_backplane_Pps = {
    {"data_tandrel_backplane::Pps", "pps", "State of the PPS line.", {1, F_data_tandrel_backplane_Pps_parameters}},
    {0xE4, 0x06}, 0x80, nullptr};

const ParameterInfo F_data_tandrel_plate_BandwidthTest_parameters[5] = {
    {"index", "Index.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"ackStart", "First acknowledged.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"ackEnd", "Last acknowledged.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"dropped", "Estimated drops.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"payload", "Payload.", 3, nullptr, nullptr, 0x01, 249, 0, 0, 0, 0},
};
const FieldInfo F_data_tandrel_plate_BandwidthTest = {
    {"data_tandrel_plate::BandwidthTest", "Bandwidth Test Payload", "Maximum-size dummy packet for the bandwidth test.", {5, F_data_tandrel_plate_BandwidthTest_parameters}},
    {0xE4, 0x40}, 0x80, nullptr};

const ParameterInfo F_data_tandrel_plate_PlateStatus_parameters[8] = {
    {"platePosition", "Position.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"configMode", "0 unconfigured, 1 configured, 2 auto-startup.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"flags", "Flags.", 5, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"timer", "[ms]", 7, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"dt_cycles", "Loop cycles.", 7, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"dt_total", "[us]", 7, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"dt_min", "[us]", 5, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"dt_max", "[us]", 5, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo F_data_tandrel_plate_PlateStatus = {
    {"data_tandrel_plate::PlateStatus", "Plate Status", "Position, mode, flags, uptime and loop timing of a plate.", {8, F_data_tandrel_plate_PlateStatus_parameters}},
    {0xE4, 0x41}, 0x80, nullptr};

const ParameterInfo F_data_tandrel_plate_PlateUutStatus_parameters[5] = {
    {"uut_index", "Unit.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"uut_count", "Units.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"active", "Active.", 2, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"reserved", "Reserved.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"serial_stats", "Serial statistics.", 15, &T_TandrelSerialStats, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo F_data_tandrel_plate_PlateUutStatus = {
    {"data_tandrel_plate::PlateUutStatus", "Plate UUT Status", "Serial statistics of one unit under test.", {5, F_data_tandrel_plate_PlateUutStatus_parameters}},
    {0xE4, 0x42}, 0x80, nullptr};

const ParameterInfo F_data_tandrel_plate_PlateConnectionStats_parameters[6] = {
    {"port", "Port.", 5, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"connected", "1 TCP, 2 UDP.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"reserved", "Reserved.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"extra", "Extra.", 7, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"tcp", "TCP link.", 15, &T_ProtocolLinkStats, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"udp", "UDP link.", 15, &T_ProtocolLinkStats, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo F_data_tandrel_plate_PlateConnectionStats = {
    {"data_tandrel_plate::PlateConnectionStats", "Plate network diagnostic statistics per connection", "Link statistics of one port.", {6, F_data_tandrel_plate_PlateConnectionStats_parameters}},
    {0xE4, 0x43}, 0x80, nullptr};

const ParameterInfo F_data_tandrel_plate_PlatePower_parameters[12] = {
    {"uut_voltage", "[V]", 11, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"plate_voltage", "[V]", 11, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"mcu_voltage", "[V]", 11, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"reference", "[V]", 11, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"uut_voltages", "[V]; NaN without a sense line.", 11, nullptr, nullptr, 0x01, 8, 0, 0, 0, 0},
    {"uut_currents", "NaN without a sense line.", 11, nullptr, nullptr, 0x01, 8, 0, 0, 0, 0},
    {"power_on", "Power on.", 2, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"enabled_uuts", "Mask.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"uut_curr_limit", "Over-current mask.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"reserved", "Reserved.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"adc_sample_time", "ADC sample time.", 7, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"adc_overruns", "ADC overruns.", 7, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo F_data_tandrel_plate_PlatePower = {
    {"data_tandrel_plate::PlatePower", "Plate Power", "Supply voltages, per-unit voltages and currents, ADC timing.", {12, F_data_tandrel_plate_PlatePower_parameters}},
    {0xE4, 0x44}, 0x80, nullptr};

const ParameterInfo F_data_tandrel_plate_PlateTemperature_parameters[3] = {
    {"index", "Sensor.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"count", "Sensors.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"temperature", "[degC]", 11, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo F_data_tandrel_plate_PlateTemperature = {
    {"data_tandrel_plate::PlateTemperature", "Plate Temperature", "One temperature sensor (index 0 the MCU).", {3, F_data_tandrel_plate_PlateTemperature_parameters}},
    {0xE4, 0x45}, 0x80, nullptr};

const ParameterInfo F_data_tandrel_plate_PlatePpsStatus_parameters[3] = {
    {"pps_low_ticks", "Low time.", 9, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"pps_high_ticks", "High time.", 9, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"current_state", "Level.", 2, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo F_data_tandrel_plate_PlatePpsStatus = {
    {"data_tandrel_plate::PlatePpsStatus", "Plate PPS Status", "PPS line timing and state.", {3, F_data_tandrel_plate_PlatePpsStatus_parameters}},
    {0xE4, 0x46}, 0x80, nullptr};

const ParameterInfo F_data_tandrel_plate_PlateGpioStates_parameters[3] = {
    {"uut_index", "Unit.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"states", "Levels.", 5, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"modes", "Directions.", 5, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo F_data_tandrel_plate_PlateGpioStates = {
    {"data_tandrel_plate::PlateGpioStates", "Plate GPIO States", "Pin levels and directions of one unit.", {3, F_data_tandrel_plate_PlateGpioStates_parameters}},
    {0xE4, 0x47}, 0x80, nullptr};

const ParameterInfo F_data_tandrel_plate_PlateNetworkStats_parameters[12] = {
    {"macRxFrames", "Counter.", 9, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"macTxFrames", "Counter.", 9, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"macRxErrFrames", "Counter.", 9, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"macTxErrFrames", "Counter.", 9, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"ifRxPkts", "Counter.", 9, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"ifTxPkts", "Counter.", 9, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"ifRxBytes", "Counter.", 9, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"ifTxBytes", "Counter.", 9, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"ifRxDropPkts", "Counter.", 9, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"ifTxDropPkts", "Counter.", 9, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"ifRxDropBytes", "Counter.", 9, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"ifTxDropBytes", "Counter.", 9, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo F_data_tandrel_plate_PlateNetworkStats = {
    {"data_tandrel_plate::PlateNetworkStats", "Plate network diagnostic statistics (MAC & IF)", "MAC and interface counters.", {12, F_data_tandrel_plate_PlateNetworkStats_parameters}},
    {0xE4, 0x48}, 0x80, nullptr};

} // namespace

static const FieldInfo* const FULL_DATA_TANDREL_FIELDS[15] = {
    &F_data_tandrel_backplane_Status,
    &F_data_tandrel_backplane_PlateDetect,
    &F_data_tandrel_backplane_SwitchStats,
    &F_data_tandrel_backplane_Power,
    &F_data_tandrel_backplane_Temperatures,
    &F_data_tandrel_backplane_Pps,
    &F_data_tandrel_plate_BandwidthTest,
    &F_data_tandrel_plate_PlateStatus,
    &F_data_tandrel_plate_PlateUutStatus,
    &F_data_tandrel_plate_PlateConnectionStats,
    &F_data_tandrel_plate_PlatePower,
    &F_data_tandrel_plate_PlateTemperature,
    &F_data_tandrel_plate_PlatePpsStatus,
    &F_data_tandrel_plate_PlateGpioStates,
    &F_data_tandrel_plate_PlateNetworkStats,
};
const DescriptorSetInfo FULL_DATA_TANDREL = {0xE4, "TandrelPlate Data", {15, FULL_DATA_TANDREL_FIELDS}};

} // namespace metadata
} // namespace norv
