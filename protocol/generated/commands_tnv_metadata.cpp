// generated from protocol/definitions/commands_tnv.toml by protocol/definitions/generate.py — do not edit
#include "protocol/generated/commands_tnv_metadata.h"

namespace norv {
namespace metadata {

const ParameterInfo MetadataFor<commands_tnv::NmeaMessage>::parameters[4] = {
    {"message_id", "Sentence.", 13, &MetadataFor<commands_tnv::NmeaMessage::MessageID>::value, nullptr, 0x00, 1, 0, 0, 0, 0},
    {"talker_id", "Talker; ignored for proprietary sentences.", 13, &MetadataFor<commands_tnv::NmeaMessage::TalkerID>::value, nullptr, 0x00, 1, 0, 0, 0, 0},
    {"source_desc_set", "Data set the sentence is built from.", 3, nullptr, nullptr, 0x00, 1, 0, 0, 0, 0},
    {"decimation", "From the source set's base rate (0 when polling); at most 10 Hz.", 5, nullptr, nullptr, 0x00, 1, 0, 0, 0, 0},
};
const StructInfo MetadataFor<commands_tnv::NmeaMessage>::value = {"NmeaMessage", "NMEA Message", "One NMEA sentence: which, from which talker and data set, how often.", {4, parameters}};

const EnumInfo::Entry MetadataFor<commands_tnv::NmeaMessage::MessageID>::entries[10] = {
    {0x1u, "GGA", "Fix data."},
    {0x2u, "GLL", "Geographic position."},
    {0x3u, "GSV", "Satellites in view (GNSS sets only, talker IGNORED)."},
    {0x4u, "RMC", "Recommended minimum data."},
    {0x5u, "VTG", "Course over ground and speed."},
    {0x6u, "HDT", "True heading."},
    {0x7u, "ZDA", "Time and date (GNSS sets only)."},
    {0x8u, "GST", "Pseudorange error statistics."},
    {0x81u, "VLRA", "Proprietary Euler angles (filter set only)."},
    {0x82u, "VLRR", "Proprietary angular rate and acceleration (sensor set only)."},
};
const EnumInfo MetadataFor<commands_tnv::NmeaMessage::MessageID>::value = {"MessageID", "NMEA sentence.", 3, {10, entries}};

const EnumInfo::Entry MetadataFor<commands_tnv::NmeaMessage::TalkerID>::entries[5] = {
    {0x0u, "IGNORED", "No talker (proprietary sentences)."},
    {0x1u, "GNSS", "Talker GN."},
    {0x2u, "GPS", "Talker GP."},
    {0x3u, "GALILEO", "Talker GA."},
    {0x4u, "GLONASS", "Talker GL."},
};
const EnumInfo MetadataFor<commands_tnv::NmeaMessage::TalkerID>::value = {"TalkerID", "NMEA talker.", 3, {5, entries}};

const EnumInfo::Entry MetadataFor<commands_tnv::SensorRangeType>::entries[5] = {
    {0x0u, "ALL", "Every sensor (SAVE, LOAD and DEFAULT only)."},
    {0x1u, "ACCEL", "Accelerometer, range in g."},
    {0x2u, "GYRO", "Gyroscope, degrees per second."},
    {0x3u, "MAG", "Magnetometer, Gauss."},
    {0x4u, "PRESS", "Pressure sensor, hPa."},
};
const EnumInfo MetadataFor<commands_tnv::SensorRangeType>::value = {"SensorRangeType", "Sensor whose range is set.", 3, {5, entries}};

const EnumInfo::Entry MetadataFor<commands_tnv::FactoryStreaming::Action>::entries[3] = {
    {0x0u, "OVERWRITE", "Replace the message formats."},
    {0x1u, "MERGE", "Merge the support descriptors in; may reorder."},
    {0x2u, "ADD", "Append them unchanged; may duplicate."},
};
const EnumInfo MetadataFor<commands_tnv::FactoryStreaming::Action>::value = {"Action", "How the preset formats combine with the current ones.", 3, {3, entries}};

const EnumInfo::Entry MetadataFor<commands_tnv::ConstellationSettings::ConstellationId>::entries[6] = {
    {0x0u, "GPS", ""},
    {0x1u, "SBAS", ""},
    {0x2u, "GALILEO", ""},
    {0x3u, "BeiDou", ""},
    {0x5u, "QZSS", ""},
    {0x6u, "GLONASS", ""},
};
const EnumInfo MetadataFor<commands_tnv::ConstellationSettings::ConstellationId>::value = {"ConstellationId", "GNSS constellation.", 3, {6, entries}};

const EnumInfo::Entry MetadataFor<commands_tnv::ConstellationSettings::OptionFlags>::entries[1] = {
    {0x1u, "L1SAIF", "QZSS only."},
};
const BitfieldInfo MetadataFor<commands_tnv::ConstellationSettings::OptionFlags>::value = {"OptionFlags", "Per-constellation options.", 5, {1, entries}};

const ParameterInfo MetadataFor<commands_tnv::ConstellationSettings::Settings>::parameters[5] = {
    {"constellation_id", "Constellation.", 13, &MetadataFor<commands_tnv::ConstellationSettings::ConstellationId>::value, nullptr, 0x00, 1, 0, 0, 0, 0},
    {"enable", "Track it (1) or not (0).", 3, nullptr, nullptr, 0x00, 1, 0, 0, 0, 0},
    {"reserved_channels", "Channels reserved for it at least.", 3, nullptr, nullptr, 0x00, 1, 0, 0, 0, 0},
    {"max_channels", "Channels it may use at most.", 3, nullptr, nullptr, 0x00, 1, 0, 0, 0, 0},
    {"option_flags", "Options.", 14, &MetadataFor<commands_tnv::ConstellationSettings::OptionFlags>::value, nullptr, 0x00, 1, 0, 0, 0, 0},
};
const StructInfo MetadataFor<commands_tnv::ConstellationSettings::Settings>::value = {"Settings", "Settings", "Tracking settings of one constellation.", {5, parameters}};

const EnumInfo::Entry MetadataFor<commands_tnv::GnssSbasSettings::SBASOptions>::entries[3] = {
    {0x1u, "enable_ranging", "Use SBAS pseudoranges in the solution."},
    {0x2u, "enable_corrections", "Use SBAS differential corrections."},
    {0x4u, "apply_integrity", "Use SBAS integrity data (then only GPS satellites with it)."},
};
const BitfieldInfo MetadataFor<commands_tnv::GnssSbasSettings::SBASOptions>::value = {"SBASOptions", "How SBAS data is used.", 5, {3, entries}};

const EnumInfo::Entry MetadataFor<commands_tnv::GnssAssistedFix::AssistedFixOption>::entries[2] = {
    {0x0u, "NONE", "Off (the default)."},
    {0x1u, "ENABLED", "On."},
};
const EnumInfo MetadataFor<commands_tnv::GnssAssistedFix::AssistedFixOption>::value = {"AssistedFixOption", "Assisted fix.", 3, {2, entries}};

const EnumInfo::Entry MetadataFor<commands_tnv::PpsSource::Source>::entries[5] = {
    {0x0u, "DISABLED", "Not valid in this command."},
    {0x1u, "RECEIVER_1", "GNSS receiver 1."},
    {0x2u, "RECEIVER_2", "GNSS receiver 2."},
    {0x3u, "GPIO", "An external pin chosen with the GPIO configuration."},
    {0x4u, "GENERATED", "The system oscillator."},
};
const EnumInfo MetadataFor<commands_tnv::PpsSource::Source>::value = {"Source", "Source of the pulse-per-second signal.", 3, {5, entries}};

const EnumInfo::Entry MetadataFor<commands_tnv::GetEventSupport::Query>::entries[2] = {
    {0x1u, "TRIGGER_TYPES", "Trigger types."},
    {0x2u, "ACTION_TYPES", "Action types."},
};
const EnumInfo MetadataFor<commands_tnv::GetEventSupport::Query>::value = {"Query", "What is asked about.", 3, {2, entries}};

const ParameterInfo MetadataFor<commands_tnv::GetEventSupport::Info>::parameters[2] = {
    {"type", "Trigger or action type.", 3, nullptr, nullptr, 0x00, 1, 0, 0, 0, 0},
    {"count", "Most slots that may hold this type.", 3, nullptr, nullptr, 0x00, 1, 0, 0, 0, 0},
};
const StructInfo MetadataFor<commands_tnv::GetEventSupport::Info>::value = {"Info", "Info", "One supported type.", {2, parameters}};

const EnumInfo::Entry MetadataFor<commands_tnv::EventControl::Mode>::entries[4] = {
    {0x0u, "DISABLED", "Never active."},
    {0x1u, "ENABLED", "Active by its logic."},
    {0x2u, "TEST", "Output forced active, trigger logic off."},
    {0x3u, "TEST_PULSE", "Forced active for one event cycle, then the previous mode."},
};
const EnumInfo MetadataFor<commands_tnv::EventControl::Mode>::value = {"Mode", "Trigger mode.", 3, {4, entries}};

const EnumInfo::Entry MetadataFor<commands_tnv::GetEventTriggerStatus::Status>::entries[3] = {
    {0x1u, "active", "Active now."},
    {0x2u, "enabled", "Enabled."},
    {0x4u, "test", "In a test mode."},
};
const BitfieldInfo MetadataFor<commands_tnv::GetEventTriggerStatus::Status>::value = {"Status", "State of a trigger.", 3, {3, entries}};

const ParameterInfo MetadataFor<commands_tnv::GetEventTriggerStatus::Entry>::parameters[2] = {
    {"type", "Configured trigger type.", 3, nullptr, nullptr, 0x00, 1, 0, 0, 0, 0},
    {"status", "State.", 14, &MetadataFor<commands_tnv::GetEventTriggerStatus::Status>::value, nullptr, 0x00, 1, 0, 0, 0, 0},
};
const StructInfo MetadataFor<commands_tnv::GetEventTriggerStatus::Entry>::value = {"Entry", "Entry", "State of one trigger slot.", {2, parameters}};

const ParameterInfo MetadataFor<commands_tnv::GetEventActionStatus::Entry>::parameters[2] = {
    {"action_type", "Configured action type.", 3, nullptr, nullptr, 0x00, 1, 0, 0, 0, 0},
    {"trigger_id", "Trigger the action is tied to.", 3, nullptr, nullptr, 0x00, 1, 0, 0, 0, 0},
};
const StructInfo MetadataFor<commands_tnv::GetEventActionStatus::Entry>::value = {"Entry", "Entry", "State of one action slot.", {2, parameters}};

const EnumInfo::Entry MetadataFor<commands_tnv::EventTrigger::Type>::entries[4] = {
    {0x0u, "NONE", "Never active."},
    {0x1u, "GPIO", "A GPIO pin."},
    {0x2u, "THRESHOLD", "A data value against thresholds."},
    {0x3u, "COMBINATION", "Other triggers through a truth table."},
};
const EnumInfo MetadataFor<commands_tnv::EventTrigger::Type>::value = {"Type", "Trigger type.", 3, {4, entries}};

const ParameterInfo MetadataFor<commands_tnv::EventTrigger::GpioParams>::parameters[2] = {
    {"pin", "Pin.", 3, nullptr, nullptr, 0x00, 1, 0, 0, 0, 0},
    {"mode", "When the trigger is active.", 13, &MetadataFor<commands_tnv::EventTrigger::GpioParams::Mode>::value, nullptr, 0x00, 1, 0, 0, 0, 0},
};
const StructInfo MetadataFor<commands_tnv::EventTrigger::GpioParams>::value = {"GpioParams", "Gpio Params", "Trigger on a GPIO pin.", {2, parameters}};

const EnumInfo::Entry MetadataFor<commands_tnv::EventTrigger::GpioParams::Mode>::entries[4] = {
    {0x0u, "DISABLED", "Never."},
    {0x1u, "WHILE_HIGH", "While the pin is high."},
    {0x2u, "WHILE_LOW", "While the pin is low."},
    {0x4u, "EDGE", "On an edge (pins configured for timestamping)."},
};
const EnumInfo MetadataFor<commands_tnv::EventTrigger::GpioParams::Mode>::value = {"Mode", "When a GPIO trigger is active.", 3, {4, entries}};

const ParameterInfo MetadataFor<commands_tnv::EventTrigger::ThresholdParams>::parameters[8] = {
    {"desc_set", "Data set of the field watched.", 3, nullptr, nullptr, 0x00, 1, 0, 0, 0, 0},
    {"field_desc", "Field watched.", 3, nullptr, nullptr, 0x00, 1, 0, 0, 0, 0},
    {"param_id", "1-based parameter inside the field (2: the Y axis of a three-axis quantity).", 3, nullptr, nullptr, 0x00, 1, 0, 0, 0, 0},
    {"type", "Comparison.", 13, &MetadataFor<commands_tnv::EventTrigger::ThresholdParams::Type>::value, nullptr, 0x00, 1, 0, 0, 0, 0},
    {"low_thres", "Low threshold (WINDOW).", 12, nullptr, nullptr, 0x00, 1, 0, 1, 4, 1},
    {"int_thres", "Interval threshold (INTERVAL).", 12, nullptr, nullptr, 0x00, 1, 0, 1, 4, 2},
    {"high_thres", "High threshold (WINDOW).", 12, nullptr, nullptr, 0x00, 1, 0, 1, 4, 1},
    {"interval", "Interval (INTERVAL).", 12, nullptr, nullptr, 0x00, 1, 0, 1, 4, 2},
};
const StructInfo MetadataFor<commands_tnv::EventTrigger::ThresholdParams>::value = {"ThresholdParams", "Threshold Params", "Trigger on one parameter of a data field.", {8, parameters}};

const EnumInfo::Entry MetadataFor<commands_tnv::EventTrigger::ThresholdParams::Type>::entries[2] = {
    {0x1u, "WINDOW", "Active while low <= value <= high; reversed thresholds: while outside."},
    {0x2u, "INTERVAL", "Active while value modulo interval <= int_thres."},
};
const EnumInfo MetadataFor<commands_tnv::EventTrigger::ThresholdParams::Type>::value = {"Type", "Threshold comparison.", 3, {2, entries}};

const ParameterInfo MetadataFor<commands_tnv::EventTrigger::CombinationParams>::parameters[2] = {
    {"logic_table", "Output column of a truth table over the inputs.", 5, nullptr, nullptr, 0x00, 1, 0, 0, 0, 0},
    {"input_triggers", "Trigger ids; 0 = unused input.", 3, nullptr, nullptr, 0x00, 4, 0, 0, 0, 0},
};
const StructInfo MetadataFor<commands_tnv::EventTrigger::CombinationParams>::value = {"CombinationParams", "Combination Params", "Trigger combining up to four others.", {2, parameters}};

const ParameterInfo MetadataFor<commands_tnv::EventTrigger::Parameters>::parameters[3] = {
    {"gpio", "GPIO trigger.", 15, &MetadataFor<commands_tnv::EventTrigger::GpioParams>::value, nullptr, 0x00, 1, 0, 1, 2, 1},
    {"threshold", "Threshold trigger.", 15, &MetadataFor<commands_tnv::EventTrigger::ThresholdParams>::value, nullptr, 0x00, 1, 0, 1, 2, 2},
    {"combination", "Combination trigger.", 15, &MetadataFor<commands_tnv::EventTrigger::CombinationParams>::value, nullptr, 0x00, 1, 0, 1, 2, 3},
};
const StructInfo MetadataFor<commands_tnv::EventTrigger::Parameters>::value = {"Parameters", "Parameters", "Parameters of the trigger type.", {3, parameters}};

const EnumInfo::Entry MetadataFor<commands_tnv::EventAction::Type>::entries[3] = {
    {0x0u, "NONE", "No action."},
    {0x1u, "GPIO", "Drive a GPIO pin."},
    {0x2u, "MESSAGE", "Send a data packet."},
};
const EnumInfo MetadataFor<commands_tnv::EventAction::Type>::value = {"Type", "Action type.", 3, {3, entries}};

const ParameterInfo MetadataFor<commands_tnv::EventAction::GpioParams>::parameters[2] = {
    {"pin", "Pin.", 3, nullptr, nullptr, 0x00, 1, 0, 0, 0, 0},
    {"mode", "How the pin is driven.", 13, &MetadataFor<commands_tnv::EventAction::GpioParams::Mode>::value, nullptr, 0x00, 1, 0, 0, 0, 0},
};
const StructInfo MetadataFor<commands_tnv::EventAction::GpioParams>::value = {"GpioParams", "Gpio Params", "Drive a GPIO pin.", {2, parameters}};

const EnumInfo::Entry MetadataFor<commands_tnv::EventAction::GpioParams::Mode>::entries[6] = {
    {0x0u, "DISABLED", "Not driven."},
    {0x1u, "ACTIVE_HIGH", "High while the trigger is active."},
    {0x2u, "ACTIVE_LOW", "Low while the trigger is active."},
    {0x5u, "ONESHOT_HIGH", "A high pulse when the trigger activates."},
    {0x6u, "ONESHOT_LOW", "A low pulse when the trigger activates."},
    {0x7u, "TOGGLE", "Toggled when the trigger activates."},
};
const EnumInfo MetadataFor<commands_tnv::EventAction::GpioParams::Mode>::value = {"Mode", "How an action drives its pin.", 3, {6, entries}};

const ParameterInfo MetadataFor<commands_tnv::EventAction::MessageParams>::parameters[4] = {
    {"desc_set", "Data set of the packet.", 3, nullptr, nullptr, 0x00, 1, 0, 0, 0, 0},
    {"decimation", "0: one packet per activation; else streamed at this decimation while active.", 5, nullptr, nullptr, 0x00, 1, 0, 0, 0, 0},
    {"num_fields", "Fields listed (a device takes at most 12).", 3, nullptr, nullptr, 0x00, 1, 0, 0, 0, 0},
    {"descriptors", "Field descriptors.", 3, nullptr, nullptr, 0x00, 20, 3, 0, 0, 0},
};
const StructInfo MetadataFor<commands_tnv::EventAction::MessageParams>::value = {"MessageParams", "Message Params", "Send a data packet.", {4, parameters}};

const ParameterInfo MetadataFor<commands_tnv::EventAction::Parameters>::parameters[2] = {
    {"gpio", "GPIO action.", 15, &MetadataFor<commands_tnv::EventAction::GpioParams>::value, nullptr, 0x00, 1, 0, 1, 3, 1},
    {"message", "Message action.", 15, &MetadataFor<commands_tnv::EventAction::MessageParams>::value, nullptr, 0x00, 1, 0, 1, 3, 2},
};
const StructInfo MetadataFor<commands_tnv::EventAction::Parameters>::value = {"Parameters", "Parameters", "Parameters of the action type.", {2, parameters}};

const EnumInfo::Entry MetadataFor<commands_tnv::GpioConfig::Feature>::entries[6] = {
    {0x0u, "UNUSED", ""},
    {0x1u, "GPIO", "General input or output."},
    {0x2u, "PPS", "Pulse per second in or out."},
    {0x3u, "ENCODER", "Odometer input."},
    {0x4u, "TIMESTAMP", "Precision edge timestamps."},
    {0x5u, "UART", ""},
};
const EnumInfo MetadataFor<commands_tnv::GpioConfig::Feature>::value = {"Feature", "What a pin is used for.", 3, {6, entries}};

const EnumInfo::Entry MetadataFor<commands_tnv::GpioConfig::Behavior>::entries[15] = {
    {0x0u, "UNUSED", ""},
    {0x1u, "GPIO_INPUT", "GPIO: input (the default)."},
    {0x2u, "GPIO_OUTPUT_LOW", "GPIO: output low."},
    {0x3u, "GPIO_OUTPUT_HIGH", "GPIO: output high."},
    {0x1u, "PPS_INPUT", "PPS: input (one pin; PPS source GPIO)."},
    {0x2u, "PPS_OUTPUT", "PPS: output."},
    {0x1u, "ENCODER_A", "Encoder channel A."},
    {0x2u, "ENCODER_B", "Encoder channel B."},
    {0x1u, "TIMESTAMP_RISING", "Rising edges."},
    {0x2u, "TIMESTAMP_FALLING", "Falling edges."},
    {0x3u, "TIMESTAMP_EITHER", "Both edges."},
    {0x21u, "UART_PORT2_TX", ""},
    {0x22u, "UART_PORT2_RX", ""},
    {0x31u, "UART_PORT3_TX", ""},
    {0x32u, "UART_PORT3_RX", ""},
};
const EnumInfo MetadataFor<commands_tnv::GpioConfig::Behavior>::value = {"Behavior", "How the pin behaves; values mean something per feature.", 3, {15, entries}};

const EnumInfo::Entry MetadataFor<commands_tnv::GpioConfig::PinMode>::entries[3] = {
    {0x1u, "open_drain", "Output low or floating."},
    {0x2u, "pulldown", "Pull-down."},
    {0x4u, "pullup", "Pull-up."},
};
const BitfieldInfo MetadataFor<commands_tnv::GpioConfig::PinMode>::value = {"PinMode", "Electrical mode of the pin.", 3, {3, entries}};

const EnumInfo::Entry MetadataFor<commands_tnv::Odometer::Mode>::entries[2] = {
    {0x0u, "DISABLED", ""},
    {0x2u, "QUADRATURE", "Quadrature encoder."},
};
const EnumInfo MetadataFor<commands_tnv::Odometer::Mode>::value = {"Mode", "Odometer input mode.", 3, {2, entries}};

const ParameterInfo MetadataFor<commands_tnv::CalibratedSensorRanges::Entry>::parameters[2] = {
    {"setting", "Value for 0x52.", 3, nullptr, nullptr, 0x00, 1, 0, 0, 0, 0},
    {"range", "Largest measurable value in the sensor's unit.", 11, nullptr, nullptr, 0x00, 1, 0, 0, 0, 0},
};
const StructInfo MetadataFor<commands_tnv::CalibratedSensorRanges::Entry>::value = {"Entry", "Entry", "One calibrated range.", {2, parameters}};

const ParameterInfo MetadataFor<commands_tnv::PollImuMessage>::parameters[3] = {
    {"suppress_ack", "Leave out the acknowledgement of this poll.", 2, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"num_descriptors", "Entries in use; 0 uses the stored format.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"descriptors", "Fields to send (decimation 0).", 15, &MetadataFor<norv::DescriptorRate>::value, nullptr, 0x01, 83, 2, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_tnv::PollImuMessage>::value = {
    {"commands_tnv::PollImuMessage", "Poll IMU Message", "Asks for one sensor data packet with the listed fields; the data comes as a data packet.", {3, parameters}},
    {0x0C, 0x01}, 0x00, nullptr};

const ParameterInfo MetadataFor<commands_tnv::PollGnssMessage>::parameters[3] = {
    {"suppress_ack", "Leave out the acknowledgement of this poll.", 2, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"num_descriptors", "Entries in use; 0 uses the stored format.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"descriptors", "Fields to send (decimation 0).", 15, &MetadataFor<norv::DescriptorRate>::value, nullptr, 0x01, 83, 2, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_tnv::PollGnssMessage>::value = {
    {"commands_tnv::PollGnssMessage", "Poll GNSS Message", "Asks for one GNSS data packet with the listed fields.", {3, parameters}},
    {0x0C, 0x02}, 0x00, nullptr};

const ParameterInfo MetadataFor<commands_tnv::PollFilterMessage>::parameters[3] = {
    {"suppress_ack", "Leave out the acknowledgement of this poll.", 2, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"num_descriptors", "Entries in use; 0 uses the stored format.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"descriptors", "Fields to send (decimation 0).", 15, &MetadataFor<norv::DescriptorRate>::value, nullptr, 0x01, 83, 2, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_tnv::PollFilterMessage>::value = {
    {"commands_tnv::PollFilterMessage", "Poll Estimation Filter Message", "Asks for one filter data packet with the listed fields.", {3, parameters}},
    {0x0C, 0x03}, 0x00, nullptr};

const ParameterInfo MetadataFor<commands_tnv::NmeaPollData>::parameters[3] = {
    {"suppress_ack", "Leave out the acknowledgement of this poll.", 2, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"count", "Entries in use.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"format_entries", "Sentences to send (decimation 0).", 15, &MetadataFor<commands_tnv::NmeaMessage>::value, nullptr, 0x01, 40, 2, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_tnv::NmeaPollData>::value = {
    {"commands_tnv::NmeaPollData", "Poll NMEA Data", "Asks for the listed NMEA sentences once.", {3, parameters}},
    {0x0C, 0x04}, 0x00, nullptr};

const FieldInfo MetadataFor<commands_tnv::ImuGetBaseRate>::value = {
    {"commands_tnv::ImuGetBaseRate", "Get IMU Data Base Rate", "Base rate of the sensor data set.", {0, nullptr}},
    {0x0C, 0x06}, 0x00, &MetadataFor<commands_tnv::ImuGetBaseRate::Response>::value};

const FieldInfo MetadataFor<commands_tnv::GnssGetBaseRate>::value = {
    {"commands_tnv::GnssGetBaseRate", "Get GNSS Data Base Rate", "Base rate of the GNSS data set.", {0, nullptr}},
    {0x0C, 0x07}, 0x00, &MetadataFor<commands_tnv::GnssGetBaseRate::Response>::value};

const ParameterInfo MetadataFor<commands_tnv::ImuMessageFormat>::parameters[3] = {
    {"function", "Function selector: what the command does with the setting.", 13, &MetadataFor<FunctionSelector>::value, &accessFunctionSelector, 0x1F, 1, 0, 0, 0, 0},
    {"num_descriptors", "Entries in use.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"descriptors", "Fields and decimations.", 15, &MetadataFor<norv::DescriptorRate>::value, nullptr, 0x01, 82, 1, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_tnv::ImuMessageFormat>::value = {
    {"commands_tnv::ImuMessageFormat", "IMU Message Format", "Fields and rates streamed in the sensor data set.", {3, parameters}},
    {0x0C, 0x08}, 0x1F, &MetadataFor<commands_tnv::ImuMessageFormat::Response>::value};

const ParameterInfo MetadataFor<commands_tnv::GnssMessageFormat>::parameters[3] = {
    {"function", "Function selector: what the command does with the setting.", 13, &MetadataFor<FunctionSelector>::value, &accessFunctionSelector, 0x1F, 1, 0, 0, 0, 0},
    {"num_descriptors", "Entries in use.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"descriptors", "Fields and decimations.", 15, &MetadataFor<norv::DescriptorRate>::value, nullptr, 0x01, 82, 1, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_tnv::GnssMessageFormat>::value = {
    {"commands_tnv::GnssMessageFormat", "GNSS Message Format", "Fields and rates streamed in the GNSS data set.", {3, parameters}},
    {0x0C, 0x09}, 0x1F, &MetadataFor<commands_tnv::GnssMessageFormat::Response>::value};

const ParameterInfo MetadataFor<commands_tnv::FilterMessageFormat>::parameters[3] = {
    {"function", "Function selector: what the command does with the setting.", 13, &MetadataFor<FunctionSelector>::value, &accessFunctionSelector, 0x1F, 1, 0, 0, 0, 0},
    {"num_descriptors", "Entries in use.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"descriptors", "Fields and decimations.", 15, &MetadataFor<norv::DescriptorRate>::value, nullptr, 0x01, 82, 1, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_tnv::FilterMessageFormat>::value = {
    {"commands_tnv::FilterMessageFormat", "Estimation Filter Message Format", "Fields and rates streamed in the filter data set.", {3, parameters}},
    {0x0C, 0x0A}, 0x1F, &MetadataFor<commands_tnv::FilterMessageFormat::Response>::value};

const FieldInfo MetadataFor<commands_tnv::FilterGetBaseRate>::value = {
    {"commands_tnv::FilterGetBaseRate", "Get Estimation Filter Data Base Rate", "Base rate of the filter data set.", {0, nullptr}},
    {0x0C, 0x0B}, 0x00, &MetadataFor<commands_tnv::FilterGetBaseRate::Response>::value};

const ParameterInfo MetadataFor<commands_tnv::NmeaMessageFormat>::parameters[3] = {
    {"function", "Function selector: what the command does with the setting.", 13, &MetadataFor<FunctionSelector>::value, &accessFunctionSelector, 0x1F, 1, 0, 0, 0, 0},
    {"count", "Entries in use.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"format_entries", "Sentences and rates.", 15, &MetadataFor<commands_tnv::NmeaMessage>::value, nullptr, 0x01, 40, 1, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_tnv::NmeaMessageFormat>::value = {
    {"commands_tnv::NmeaMessageFormat", "NMEA Message Format", "NMEA sentences streamed by the device.", {3, parameters}},
    {0x0C, 0x0C}, 0x1F, &MetadataFor<commands_tnv::NmeaMessageFormat::Response>::value};

const ParameterInfo MetadataFor<commands_tnv::PollData>::parameters[4] = {
    {"desc_set", "Data set to poll.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"suppress_ack", "Leave out the acknowledgement of this poll.", 2, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"num_descriptors", "Entries in use; 0 uses the stored format.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"descriptors", "Field descriptors to send.", 3, nullptr, nullptr, 0x01, 82, 3, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_tnv::PollData>::value = {
    {"commands_tnv::PollData", "Poll Data", "Asks for one packet of any data set with the listed fields.", {4, parameters}},
    {0x0C, 0x0D}, 0x00, nullptr};

const ParameterInfo MetadataFor<commands_tnv::GetBaseRate>::parameters[1] = {
    {"desc_set", "Data set asked about.", 3, nullptr, nullptr, 0x81, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_tnv::GetBaseRate>::value = {
    {"commands_tnv::GetBaseRate", "Get Data Base Rate", "Base rate of any data set.", {1, parameters}},
    {0x0C, 0x0E}, 0x00, &MetadataFor<commands_tnv::GetBaseRate::Response>::value};

const ParameterInfo MetadataFor<commands_tnv::MessageFormat>::parameters[4] = {
    {"function", "Function selector: what the command does with the setting.", 13, &MetadataFor<FunctionSelector>::value, &accessFunctionSelector, 0x1F, 1, 0, 0, 0, 0},
    {"desc_set", "Data set; 0 with SAVE, LOAD or DEFAULT addresses all sets.", 3, nullptr, nullptr, 0x9F, 1, 0, 0, 0, 0},
    {"num_descriptors", "Entries in use.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"descriptors", "Fields and decimations.", 15, &MetadataFor<norv::DescriptorRate>::value, nullptr, 0x01, 82, 2, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_tnv::MessageFormat>::value = {
    {"commands_tnv::MessageFormat", "Message Format", "Fields and rates streamed in any data set.", {4, parameters}},
    {0x0C, 0x0F}, 0x1F, &MetadataFor<commands_tnv::MessageFormat::Response>::value};

const ParameterInfo MetadataFor<commands_tnv::FactoryStreaming>::parameters[2] = {
    {"action", "How the preset formats combine with the current ones.", 13, &MetadataFor<commands_tnv::FactoryStreaming::Action>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"reserved", "Set to 0.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_tnv::FactoryStreaming>::value = {
    {"commands_tnv::FactoryStreaming", "Factory Streaming", "Sets every available stream to preset formats for technical-support recordings.", {2, parameters}},
    {0x0C, 0x10}, 0x00, nullptr};

const ParameterInfo MetadataFor<commands_tnv::DatastreamControl>::parameters[3] = {
    {"function", "Function selector: what the command does with the setting.", 13, &MetadataFor<FunctionSelector>::value, &accessFunctionSelector, 0x1F, 1, 0, 0, 0, 0},
    {"desc_set", "Data set; 0 with SAVE, LOAD or DEFAULT addresses all sets.", 3, nullptr, nullptr, 0x9F, 1, 0, 0, 0, 0},
    {"enable", "Send the stream.", 2, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_tnv::DatastreamControl>::value = {
    {"commands_tnv::DatastreamControl", "Data Stream Control", "Switches the stream of a data set on or off.", {3, parameters}},
    {0x0C, 0x11}, 0x1F, &MetadataFor<commands_tnv::DatastreamControl::Response>::value};

const ParameterInfo MetadataFor<commands_tnv::ConstellationSettings>::parameters[4] = {
    {"function", "Function selector: what the command does with the setting.", 13, &MetadataFor<FunctionSelector>::value, &accessFunctionSelector, 0x1F, 1, 0, 0, 0, 0},
    {"max_channels", "Channels to use in all.", 5, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"config_count", "Entries in use (at most 41 fit one field).", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"settings", "Per-constellation settings.", 15, &MetadataFor<commands_tnv::ConstellationSettings::Settings>::value, nullptr, 0x01, 0, 2, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_tnv::ConstellationSettings>::value = {
    {"commands_tnv::ConstellationSettings", "Constellation Settings", "Constellations and channels the GNSS receiver tracks.", {4, parameters}},
    {0x0C, 0x21}, 0x1F, &MetadataFor<commands_tnv::ConstellationSettings::Response>::value};

const ParameterInfo MetadataFor<commands_tnv::GnssSbasSettings>::parameters[5] = {
    {"function", "Function selector: what the command does with the setting.", 13, &MetadataFor<FunctionSelector>::value, &accessFunctionSelector, 0x1F, 1, 0, 0, 0, 0},
    {"enable_sbas", "0 off, 1 on.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"sbas_options", "Options.", 14, &MetadataFor<commands_tnv::GnssSbasSettings::SBASOptions>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"num_included_prns", "PRNs listed; 0 searches all SBAS satellites.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"included_prns", "SBAS PRNs to search for.", 5, nullptr, nullptr, 0x01, 39, 3, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_tnv::GnssSbasSettings>::value = {
    {"commands_tnv::GnssSbasSettings", "GNSS SBAS Settings", "Use of satellite-based augmentation.", {5, parameters}},
    {0x0C, 0x22}, 0x1F, &MetadataFor<commands_tnv::GnssSbasSettings::Response>::value};

const ParameterInfo MetadataFor<commands_tnv::GnssAssistedFix>::parameters[3] = {
    {"function", "Function selector: what the command does with the setting.", 13, &MetadataFor<FunctionSelector>::value, &accessFunctionSelector, 0x1F, 1, 0, 0, 0, 0},
    {"option", "Assisted fix.", 13, &MetadataFor<commands_tnv::GnssAssistedFix::AssistedFixOption>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"flags", "Set to 0xFF.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_tnv::GnssAssistedFix>::value = {
    {"commands_tnv::GnssAssistedFix", "GNSS Assisted Fix Settings", "Assisted-fix option of the GNSS receiver.", {3, parameters}},
    {0x0C, 0x23}, 0x1F, &MetadataFor<commands_tnv::GnssAssistedFix::Response>::value};

const ParameterInfo MetadataFor<commands_tnv::GnssTimeAssistance>::parameters[4] = {
    {"function", "Function selector: what the command does with the setting.", 13, &MetadataFor<FunctionSelector>::value, &accessFunctionSelector, 0x1F, 1, 0, 0, 0, 0},
    {"tow", "GPS time of week [s].", 12, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"week_number", "GPS weeks since 1980.", 5, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"accuracy", "Accuracy [s].", 11, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_tnv::GnssTimeAssistance>::value = {
    {"commands_tnv::GnssTimeAssistance", "GNSS Time Assistance", "GPS time handed to the GNSS receiver.", {4, parameters}},
    {0x0C, 0x24}, 0x03, &MetadataFor<commands_tnv::GnssTimeAssistance::Response>::value};

const ParameterInfo MetadataFor<commands_tnv::PpsSource>::parameters[2] = {
    {"function", "Function selector: what the command does with the setting.", 13, &MetadataFor<FunctionSelector>::value, &accessFunctionSelector, 0x1F, 1, 0, 0, 0, 0},
    {"source", "PPS source.", 13, &MetadataFor<commands_tnv::PpsSource::Source>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_tnv::PpsSource>::value = {
    {"commands_tnv::PpsSource", "PPS Source Control", "Source of the pulse-per-second signal.", {2, parameters}},
    {0x0C, 0x28}, 0x1F, &MetadataFor<commands_tnv::PpsSource::Response>::value};

const ParameterInfo MetadataFor<commands_tnv::PpsPeriod>::parameters[4] = {
    {"function", "Function selector: what the command does with the setting.", 13, &MetadataFor<FunctionSelector>::value, &accessFunctionSelector, 0x1F, 1, 0, 0, 0, 0},
    {"period_ns", "Period of the square wave [nanoseconds].", 9, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"active_ns", "Duration of the active part [nanoseconds], normally half the period.", 9, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"polarity", "True: positive polarity, the rising edge synchronises.", 2, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_tnv::PpsPeriod>::value = {
    {"commands_tnv::PpsPeriod", "PPS Period Control", "Period of the pulse-per-second signal on the pins that support it.", {4, parameters}},
    {0x0C, 0x29}, 0x9F, &MetadataFor<commands_tnv::PpsPeriod::Response>::value};

const ParameterInfo MetadataFor<commands_tnv::GetEventSupport>::parameters[1] = {
    {"query", "Triggers or actions.", 13, &MetadataFor<commands_tnv::GetEventSupport::Query>::value, nullptr, 0x81, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_tnv::GetEventSupport>::value = {
    {"commands_tnv::GetEventSupport", "Get Supported Events", "Which trigger or action types the device supports and how many slots it has.", {1, parameters}},
    {0x0C, 0x2A}, 0x00, &MetadataFor<commands_tnv::GetEventSupport::Response>::value};

const ParameterInfo MetadataFor<commands_tnv::EventControl>::parameters[3] = {
    {"function", "Function selector: what the command does with the setting.", 13, &MetadataFor<FunctionSelector>::value, &accessFunctionSelector, 0x1F, 1, 0, 0, 0, 0},
    {"instance", "Trigger slot; 0 = all configured triggers (not with READ).", 3, nullptr, nullptr, 0x9F, 1, 0, 0, 0, 0},
    {"mode", "Mode.", 13, &MetadataFor<commands_tnv::EventControl::Mode>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_tnv::EventControl>::value = {
    {"commands_tnv::EventControl", "Event Control", "Switches a trigger off, on or into a test state.", {3, parameters}},
    {0x0C, 0x2B}, 0x1F, &MetadataFor<commands_tnv::EventControl::Response>::value};

const ParameterInfo MetadataFor<commands_tnv::GetEventTriggerStatus>::parameters[2] = {
    {"requested_count", "Slots listed; 0 = all trigger slots.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"requested_instances", "Trigger slots.", 3, nullptr, nullptr, 0x01, 20, 1, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_tnv::GetEventTriggerStatus>::value = {
    {"commands_tnv::GetEventTriggerStatus", "Get Event Trigger Status", "Current state of trigger slots.", {2, parameters}},
    {0x0C, 0x2C}, 0x00, &MetadataFor<commands_tnv::GetEventTriggerStatus::Response>::value};

const ParameterInfo MetadataFor<commands_tnv::GetEventActionStatus>::parameters[2] = {
    {"requested_count", "Slots listed; 0 = all action slots.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"requested_instances", "Action slots.", 3, nullptr, nullptr, 0x01, 20, 1, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_tnv::GetEventActionStatus>::value = {
    {"commands_tnv::GetEventActionStatus", "Get Event Action Status", "Current state of action slots.", {2, parameters}},
    {0x0C, 0x2D}, 0x00, &MetadataFor<commands_tnv::GetEventActionStatus::Response>::value};

const ParameterInfo MetadataFor<commands_tnv::EventTrigger>::parameters[4] = {
    {"function", "Function selector: what the command does with the setting.", 13, &MetadataFor<FunctionSelector>::value, &accessFunctionSelector, 0x1F, 1, 0, 0, 0, 0},
    {"instance", "Trigger slot; 0 = all slots with SAVE, LOAD and DEFAULT.", 3, nullptr, nullptr, 0x9F, 1, 0, 0, 0, 0},
    {"type", "Trigger type.", 13, &MetadataFor<commands_tnv::EventTrigger::Type>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"parameters", "Parameters of the type.", 16, &MetadataFor<commands_tnv::EventTrigger::Parameters>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_tnv::EventTrigger>::value = {
    {"commands_tnv::EventTrigger", "Event Trigger Configuration", "What activates a trigger slot.", {4, parameters}},
    {0x0C, 0x2E}, 0x1F, &MetadataFor<commands_tnv::EventTrigger::Response>::value};

const ParameterInfo MetadataFor<commands_tnv::EventAction>::parameters[5] = {
    {"function", "Function selector: what the command does with the setting.", 13, &MetadataFor<FunctionSelector>::value, &accessFunctionSelector, 0x1F, 1, 0, 0, 0, 0},
    {"instance", "Action slot; 0 = all slots with SAVE, LOAD and DEFAULT.", 3, nullptr, nullptr, 0x9F, 1, 0, 0, 0, 0},
    {"trigger", "Trigger that drives the action.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"type", "Action type.", 13, &MetadataFor<commands_tnv::EventAction::Type>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"parameters", "Parameters of the type.", 16, &MetadataFor<commands_tnv::EventAction::Parameters>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_tnv::EventAction>::value = {
    {"commands_tnv::EventAction", "Event Action Configuration", "What an action slot does while or when its trigger is active.", {5, parameters}},
    {0x0C, 0x2F}, 0x1F, &MetadataFor<commands_tnv::EventAction::Response>::value};

const ParameterInfo MetadataFor<commands_tnv::DeviceSettings>::parameters[1] = {
    {"function", "Function selector: what the command does with the setting.", 13, &MetadataFor<FunctionSelector>::value, &accessFunctionSelector, 0x1F, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_tnv::DeviceSettings>::value = {
    {"commands_tnv::DeviceSettings", "Device Start Up Settings", "Saves, loads or restores every device setting at once (SAVE may take up to a second).", {1, parameters}},
    {0x0C, 0x30}, 0x1C, nullptr};

const ParameterInfo MetadataFor<commands_tnv::Sensor2VehicleTransformEuler>::parameters[4] = {
    {"function", "Function selector: what the command does with the setting.", 13, &MetadataFor<FunctionSelector>::value, &accessFunctionSelector, 0x1F, 1, 0, 0, 0, 0},
    {"roll", "Roll [rad].", 11, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"pitch", "Pitch [rad].", 11, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"yaw", "Yaw [rad].", 11, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_tnv::Sensor2VehicleTransformEuler>::value = {
    {"commands_tnv::Sensor2VehicleTransformEuler", "Sensor-to-Vehicle Frame Transformation Euler", "Sensor-to-vehicle transformation as Euler angles.", {4, parameters}},
    {0x0C, 0x31}, 0x1F, &MetadataFor<commands_tnv::Sensor2VehicleTransformEuler::Response>::value};

const ParameterInfo MetadataFor<commands_tnv::Sensor2VehicleTransformQuaternion>::parameters[2] = {
    {"function", "Function selector: what the command does with the setting.", 13, &MetadataFor<FunctionSelector>::value, &accessFunctionSelector, 0x1F, 1, 0, 0, 0, 0},
    {"q", "Unit quaternion w, i, j, k.", 15, &MetadataFor<norv::Vector4f>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_tnv::Sensor2VehicleTransformQuaternion>::value = {
    {"commands_tnv::Sensor2VehicleTransformQuaternion", "Sensor-to-Vehicle Frame Transformation Quaternion", "Sensor-to-vehicle transformation as a quaternion.", {2, parameters}},
    {0x0C, 0x32}, 0x1F, &MetadataFor<commands_tnv::Sensor2VehicleTransformQuaternion::Response>::value};

const ParameterInfo MetadataFor<commands_tnv::Sensor2VehicleTransformDcm>::parameters[2] = {
    {"function", "Function selector: what the command does with the setting.", 13, &MetadataFor<FunctionSelector>::value, &accessFunctionSelector, 0x1F, 1, 0, 0, 0, 0},
    {"dcm", "3x3 direction cosine matrix, row-major.", 15, &MetadataFor<norv::Matrix3f>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_tnv::Sensor2VehicleTransformDcm>::value = {
    {"commands_tnv::Sensor2VehicleTransformDcm", "Sensor-to-Vehicle Frame Transformation Direction Cosine Matrix", "Sensor-to-vehicle transformation as a direction cosine matrix.", {2, parameters}},
    {0x0C, 0x33}, 0x1F, &MetadataFor<commands_tnv::Sensor2VehicleTransformDcm::Response>::value};

const ParameterInfo MetadataFor<commands_tnv::AccelBias>::parameters[2] = {
    {"function", "Function selector: what the command does with the setting.", 13, &MetadataFor<FunctionSelector>::value, &accessFunctionSelector, 0x1F, 1, 0, 0, 0, 0},
    {"bias", "Bias [g], sensor frame.", 15, &MetadataFor<norv::Vector3f>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_tnv::AccelBias>::value = {
    {"commands_tnv::AccelBias", "Accelerometer Bias Configuration", "User accelerometer bias.", {2, parameters}},
    {0x0C, 0x37}, 0x1F, &MetadataFor<commands_tnv::AccelBias::Response>::value};

const ParameterInfo MetadataFor<commands_tnv::GyroBias>::parameters[2] = {
    {"function", "Function selector: what the command does with the setting.", 13, &MetadataFor<FunctionSelector>::value, &accessFunctionSelector, 0x1F, 1, 0, 0, 0, 0},
    {"bias", "Bias [rad/s], sensor frame.", 15, &MetadataFor<norv::Vector3f>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_tnv::GyroBias>::value = {
    {"commands_tnv::GyroBias", "Gyroscope Bias Configuration", "User gyroscope bias.", {2, parameters}},
    {0x0C, 0x38}, 0x1F, &MetadataFor<commands_tnv::GyroBias::Response>::value};

const ParameterInfo MetadataFor<commands_tnv::CaptureGyroBias>::parameters[1] = {
    {"averaging_time_ms", "Averaging time [ms], 1000 to 30000.", 5, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_tnv::CaptureGyroBias>::value = {
    {"commands_tnv::CaptureGyroBias", "Capture Gyroscope Bias", "Averages the gyro output while stationary and makes it the gyro bias in RAM.", {1, parameters}},
    {0x0C, 0x39}, 0x00, &MetadataFor<commands_tnv::CaptureGyroBias::Response>::value};

const ParameterInfo MetadataFor<commands_tnv::MagHardIronOffset>::parameters[2] = {
    {"function", "Function selector: what the command does with the setting.", 13, &MetadataFor<FunctionSelector>::value, &accessFunctionSelector, 0x1F, 1, 0, 0, 0, 0},
    {"offset", "Offset [Gauss], sensor frame.", 15, &MetadataFor<norv::Vector3f>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_tnv::MagHardIronOffset>::value = {
    {"commands_tnv::MagHardIronOffset", "Magnetometer Hard Iron Offset", "Magnetometer hard-iron offset.", {2, parameters}},
    {0x0C, 0x3A}, 0x1F, &MetadataFor<commands_tnv::MagHardIronOffset::Response>::value};

const ParameterInfo MetadataFor<commands_tnv::MagSoftIronMatrix>::parameters[2] = {
    {"function", "Function selector: what the command does with the setting.", 13, &MetadataFor<FunctionSelector>::value, &accessFunctionSelector, 0x1F, 1, 0, 0, 0, 0},
    {"offset", "Soft-iron matrix, dimensionless, row-major.", 15, &MetadataFor<norv::Matrix3f>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_tnv::MagSoftIronMatrix>::value = {
    {"commands_tnv::MagSoftIronMatrix", "Magnetometer Soft Iron Matrix", "Magnetometer soft-iron matrix, applied to the scaled magnetometer vector.", {2, parameters}},
    {0x0C, 0x3B}, 0x1F, &MetadataFor<commands_tnv::MagSoftIronMatrix::Response>::value};

const ParameterInfo MetadataFor<commands_tnv::ConingScullingEnable>::parameters[2] = {
    {"function", "Function selector: what the command does with the setting.", 13, &MetadataFor<FunctionSelector>::value, &accessFunctionSelector, 0x1F, 1, 0, 0, 0, 0},
    {"enable", "Compensation on.", 2, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_tnv::ConingScullingEnable>::value = {
    {"commands_tnv::ConingScullingEnable", "Coning and Sculling Enable", "Coning and sculling compensation.", {2, parameters}},
    {0x0C, 0x3E}, 0x1F, &MetadataFor<commands_tnv::ConingScullingEnable::Response>::value};

const ParameterInfo MetadataFor<commands_tnv::UartBaudrate>::parameters[2] = {
    {"function", "Function selector: what the command does with the setting.", 13, &MetadataFor<FunctionSelector>::value, &accessFunctionSelector, 0x1F, 1, 0, 0, 0, 0},
    {"baud", "Baud rate.", 7, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_tnv::UartBaudrate>::value = {
    {"commands_tnv::UartBaudrate", "UART Baudrate", "Baud rate of the main port; wait 250 ms before talking at the new rate.", {2, parameters}},
    {0x0C, 0x40}, 0x1F, &MetadataFor<commands_tnv::UartBaudrate::Response>::value};

const ParameterInfo MetadataFor<commands_tnv::GpioConfig>::parameters[5] = {
    {"function", "Function selector: what the command does with the setting.", 13, &MetadataFor<FunctionSelector>::value, &accessFunctionSelector, 0x1F, 1, 0, 0, 0, 0},
    {"pin", "Pin from 1; 0 = all pins with SAVE, LOAD and DEFAULT.", 3, nullptr, nullptr, 0x9F, 1, 0, 0, 0, 0},
    {"feature", "Feature.", 13, &MetadataFor<commands_tnv::GpioConfig::Feature>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"behavior", "Behaviour within the feature.", 13, &MetadataFor<commands_tnv::GpioConfig::Behavior>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"pin_mode", "Electrical mode.", 14, &MetadataFor<commands_tnv::GpioConfig::PinMode>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_tnv::GpioConfig>::value = {
    {"commands_tnv::GpioConfig", "GPIO Configuration", "What a connector pin is used for and how it behaves.", {5, parameters}},
    {0x0C, 0x41}, 0x1F, &MetadataFor<commands_tnv::GpioConfig::Response>::value};

const ParameterInfo MetadataFor<commands_tnv::GpioState>::parameters[3] = {
    {"function", "Function selector: what the command does with the setting.", 13, &MetadataFor<FunctionSelector>::value, &accessFunctionSelector, 0x1F, 1, 0, 0, 0, 0},
    {"pin", "Pin from 1.", 3, nullptr, nullptr, 0x83, 1, 0, 0, 0, 0},
    {"state", "Pin level.", 2, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_tnv::GpioState>::value = {
    {"commands_tnv::GpioState", "GPIO State", "Reads a pin's level or sets an output pin's level.", {3, parameters}},
    {0x0C, 0x42}, 0x03, &MetadataFor<commands_tnv::GpioState::Response>::value};

const ParameterInfo MetadataFor<commands_tnv::Odometer>::parameters[4] = {
    {"function", "Function selector: what the command does with the setting.", 13, &MetadataFor<FunctionSelector>::value, &accessFunctionSelector, 0x1F, 1, 0, 0, 0, 0},
    {"mode", "Mode.", 13, &MetadataFor<commands_tnv::Odometer::Mode>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"scaling", "Encoder pulses per metre; negative when it turns backwards.", 11, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"uncertainty", "Metres per metre, 1-sigma.", 11, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_tnv::Odometer>::value = {
    {"commands_tnv::Odometer", "Odometer Configuration", "Hardware odometer input.", {4, parameters}},
    {0x0C, 0x43}, 0x1F, &MetadataFor<commands_tnv::Odometer::Response>::value};

const ParameterInfo MetadataFor<commands_tnv::ImuLowpassFilter>::parameters[6] = {
    {"function", "Function selector: what the command does with the setting.", 13, &MetadataFor<FunctionSelector>::value, &accessFunctionSelector, 0x1F, 1, 0, 0, 0, 0},
    {"target_descriptor", "Sensor field (0x04, 0x05, 0x06, 0x17); 0 = all except with READ.", 3, nullptr, nullptr, 0x9F, 1, 0, 0, 0, 0},
    {"enable", "Filter on.", 2, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"manual", "Use frequency; else half the streaming rate.", 2, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"frequency", "Cutoff [Hz, -3 dB].", 5, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"reserved", "Set to 0.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_tnv::ImuLowpassFilter>::value = {
    {"commands_tnv::ImuLowpassFilter", "Advanced Low-Pass Filter Settings", "Per-sensor low-pass filter (superseded by 0x54).", {6, parameters}},
    {0x0C, 0x50}, 0x1F, &MetadataFor<commands_tnv::ImuLowpassFilter::Response>::value};

const ParameterInfo MetadataFor<commands_tnv::ComplementaryFilter>::parameters[5] = {
    {"function", "Function selector: what the command does with the setting.", 13, &MetadataFor<FunctionSelector>::value, &accessFunctionSelector, 0x1F, 1, 0, 0, 0, 0},
    {"pitch_roll_enable", "Correct pitch and roll from the accelerometer.", 2, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"heading_enable", "Correct heading from the magnetometer.", 2, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"pitch_roll_time_constant", "Time constant [s].", 11, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"heading_time_constant", "Time constant [s].", 11, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_tnv::ComplementaryFilter>::value = {
    {"commands_tnv::ComplementaryFilter", "Complementary Filter Configuration", "The filter behind the sensor set's attitude outputs.", {5, parameters}},
    {0x0C, 0x51}, 0x1F, &MetadataFor<commands_tnv::ComplementaryFilter::Response>::value};

const ParameterInfo MetadataFor<commands_tnv::SensorRange>::parameters[3] = {
    {"function", "Function selector: what the command does with the setting.", 13, &MetadataFor<FunctionSelector>::value, &accessFunctionSelector, 0x1F, 1, 0, 0, 0, 0},
    {"sensor", "Sensor; ALL only with SAVE, LOAD and DEFAULT.", 13, &MetadataFor<commands_tnv::SensorRangeType>::value, nullptr, 0x9F, 1, 0, 0, 0, 0},
    {"setting", "A setting listed by 0x53.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_tnv::SensorRange>::value = {
    {"commands_tnv::SensorRange", "Sensor Range", "Measuring range (gain) of a sensor.", {3, parameters}},
    {0x0C, 0x52}, 0x1F, &MetadataFor<commands_tnv::SensorRange::Response>::value};

const ParameterInfo MetadataFor<commands_tnv::CalibratedSensorRanges>::parameters[1] = {
    {"sensor", "Sensor (not ALL).", 13, &MetadataFor<commands_tnv::SensorRangeType>::value, nullptr, 0x81, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_tnv::CalibratedSensorRanges>::value = {
    {"commands_tnv::CalibratedSensorRanges", "Get Calibrated Sensor Ranges", "Ranges a sensor offers.", {1, parameters}},
    {0x0C, 0x53}, 0x00, &MetadataFor<commands_tnv::CalibratedSensorRanges::Response>::value};

const ParameterInfo MetadataFor<commands_tnv::LowpassFilter>::parameters[6] = {
    {"function", "Function selector: what the command does with the setting.", 13, &MetadataFor<FunctionSelector>::value, &accessFunctionSelector, 0x1F, 1, 0, 0, 0, 0},
    {"desc_set", "Data set; 0 = all (not with READ).", 3, nullptr, nullptr, 0x9F, 1, 0, 0, 0, 0},
    {"field_desc", "Field; 0 = all (must be 0 when desc_set is).", 3, nullptr, nullptr, 0x9F, 1, 0, 0, 0, 0},
    {"enable", "Filter on.", 2, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"manual", "Use frequency; else half the field's output rate.", 2, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"frequency", "Cutoff [Hz]; a read in automatic mode gives the one in use.", 11, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_tnv::LowpassFilter>::value = {
    {"commands_tnv::LowpassFilter", "Low-Pass Anti-Aliasing Filter", "Low-pass filter of one data quantity.", {6, parameters}},
    {0x0C, 0x54}, 0x1F, &MetadataFor<commands_tnv::LowpassFilter::Response>::value};

const ParameterInfo MetadataFor<commands_tnv::DeviceStatus>::parameters[2] = {
    {"model_number", "The device's model number; its echo is ignored.", 5, nullptr, nullptr, 0x81, 1, 0, 0, 0, 0},
    {"status_id", "Which report (depends on the device family).", 3, nullptr, nullptr, 0x81, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_tnv::DeviceStatus>::value = {
    {"commands_tnv::DeviceStatus", "Device Status", "Device-dependent diagnostic bytes for internal use.", {2, parameters}},
    {0x0C, 0x64}, 0x80, &MetadataFor<commands_tnv::DeviceStatus::Response>::value};

const ParameterInfo MetadataFor<commands_tnv::ImuMessageFormat::Response>::parameters[2] = {
    {"num_descriptors", "Entries in use.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"descriptors", "Fields and decimations.", 15, &MetadataFor<norv::DescriptorRate>::value, nullptr, 0x01, 82, 1, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_tnv::ImuMessageFormat::Response>::value = {
    {"commands_tnv::ImuMessageFormat::Response", "response", "", {2, parameters}},
    {0x0C, 0x80}, 0x00, nullptr};

const ParameterInfo MetadataFor<commands_tnv::GnssMessageFormat::Response>::parameters[2] = {
    {"num_descriptors", "Entries in use.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"descriptors", "Fields and decimations.", 15, &MetadataFor<norv::DescriptorRate>::value, nullptr, 0x01, 82, 1, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_tnv::GnssMessageFormat::Response>::value = {
    {"commands_tnv::GnssMessageFormat::Response", "response", "", {2, parameters}},
    {0x0C, 0x81}, 0x00, nullptr};

const ParameterInfo MetadataFor<commands_tnv::FilterMessageFormat::Response>::parameters[2] = {
    {"num_descriptors", "Entries in use.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"descriptors", "Fields and decimations.", 15, &MetadataFor<norv::DescriptorRate>::value, nullptr, 0x01, 82, 1, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_tnv::FilterMessageFormat::Response>::value = {
    {"commands_tnv::FilterMessageFormat::Response", "response", "", {2, parameters}},
    {0x0C, 0x82}, 0x00, nullptr};

const ParameterInfo MetadataFor<commands_tnv::ImuGetBaseRate::Response>::parameters[1] = {
    {"rate", "Base rate [Hz]; 0: variable or unknown.", 5, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_tnv::ImuGetBaseRate::Response>::value = {
    {"commands_tnv::ImuGetBaseRate::Response", "response", "", {1, parameters}},
    {0x0C, 0x83}, 0x00, nullptr};

const ParameterInfo MetadataFor<commands_tnv::GnssGetBaseRate::Response>::parameters[1] = {
    {"rate", "Base rate [Hz]; 0: variable or unknown.", 5, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_tnv::GnssGetBaseRate::Response>::value = {
    {"commands_tnv::GnssGetBaseRate::Response", "response", "", {1, parameters}},
    {0x0C, 0x84}, 0x00, nullptr};

const ParameterInfo MetadataFor<commands_tnv::DatastreamControl::Response>::parameters[2] = {
    {"desc_set", "Data set; 0 with SAVE, LOAD or DEFAULT addresses all sets.", 3, nullptr, nullptr, 0x9F, 1, 0, 0, 0, 0},
    {"enabled", "The stream is sent.", 2, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_tnv::DatastreamControl::Response>::value = {
    {"commands_tnv::DatastreamControl::Response", "response", "", {2, parameters}},
    {0x0C, 0x85}, 0x00, nullptr};

const ParameterInfo MetadataFor<commands_tnv::UartBaudrate::Response>::parameters[1] = {
    {"baud", "Baud rate.", 7, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_tnv::UartBaudrate::Response>::value = {
    {"commands_tnv::UartBaudrate::Response", "response", "", {1, parameters}},
    {0x0C, 0x87}, 0x00, nullptr};

const ParameterInfo MetadataFor<commands_tnv::FilterGetBaseRate::Response>::parameters[1] = {
    {"rate", "Base rate [Hz]; 0: variable or unknown.", 5, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_tnv::FilterGetBaseRate::Response>::value = {
    {"commands_tnv::FilterGetBaseRate::Response", "response", "", {1, parameters}},
    {0x0C, 0x8A}, 0x00, nullptr};

const ParameterInfo MetadataFor<commands_tnv::ImuLowpassFilter::Response>::parameters[5] = {
    {"target_descriptor", "Sensor field (0x04, 0x05, 0x06, 0x17); 0 = all except with READ.", 3, nullptr, nullptr, 0x9F, 1, 0, 0, 0, 0},
    {"enable", "Filter on.", 2, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"manual", "Use frequency; else half the streaming rate.", 2, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"frequency", "Cutoff [Hz, -3 dB].", 5, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"reserved", "Set to 0.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_tnv::ImuLowpassFilter::Response>::value = {
    {"commands_tnv::ImuLowpassFilter::Response", "response", "", {5, parameters}},
    {0x0C, 0x8B}, 0x00, nullptr};

const ParameterInfo MetadataFor<commands_tnv::NmeaMessageFormat::Response>::parameters[2] = {
    {"count", "Entries in use.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"format_entries", "Sentences and rates.", 15, &MetadataFor<commands_tnv::NmeaMessage>::value, nullptr, 0x01, 40, 1, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_tnv::NmeaMessageFormat::Response>::value = {
    {"commands_tnv::NmeaMessageFormat::Response", "response", "", {2, parameters}},
    {0x0C, 0x8C}, 0x00, nullptr};

const ParameterInfo MetadataFor<commands_tnv::GetBaseRate::Response>::parameters[2] = {
    {"desc_set", "Data set asked about.", 3, nullptr, nullptr, 0x81, 1, 0, 0, 0, 0},
    {"rate", "Base rate [Hz]; 0: variable or unknown.", 5, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_tnv::GetBaseRate::Response>::value = {
    {"commands_tnv::GetBaseRate::Response", "response", "", {2, parameters}},
    {0x0C, 0x8E}, 0x00, nullptr};

const ParameterInfo MetadataFor<commands_tnv::MessageFormat::Response>::parameters[3] = {
    {"desc_set", "Data set; 0 with SAVE, LOAD or DEFAULT addresses all sets.", 3, nullptr, nullptr, 0x9F, 1, 0, 0, 0, 0},
    {"num_descriptors", "Entries in use.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"descriptors", "Fields and decimations.", 15, &MetadataFor<norv::DescriptorRate>::value, nullptr, 0x01, 82, 2, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_tnv::MessageFormat::Response>::value = {
    {"commands_tnv::MessageFormat::Response", "response", "", {3, parameters}},
    {0x0C, 0x8F}, 0x00, nullptr};

const ParameterInfo MetadataFor<commands_tnv::DeviceStatus::Response>::parameters[4] = {
    {"model_number", "The device's model number; its echo is ignored.", 5, nullptr, nullptr, 0x81, 1, 0, 0, 0, 0},
    {"status_id", "Which report (depends on the device family).", 3, nullptr, nullptr, 0x81, 1, 0, 0, 0, 0},
    {"status", "Status bytes; their layout depends on the model.", 3, nullptr, nullptr, 0x01, 0, 4, 0, 0, 0},
    {"status_count", "Status bytes in the reply.", 3, nullptr, nullptr, 0x40, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_tnv::DeviceStatus::Response>::value = {
    {"commands_tnv::DeviceStatus::Response", "response", "", {4, parameters}},
    {0x0C, 0x90}, 0x80, nullptr};

const ParameterInfo MetadataFor<commands_tnv::ComplementaryFilter::Response>::parameters[4] = {
    {"pitch_roll_enable", "Correct pitch and roll from the accelerometer.", 2, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"heading_enable", "Correct heading from the magnetometer.", 2, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"pitch_roll_time_constant", "Time constant [s].", 11, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"heading_time_constant", "Time constant [s].", 11, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_tnv::ComplementaryFilter::Response>::value = {
    {"commands_tnv::ComplementaryFilter::Response", "response", "", {4, parameters}},
    {0x0C, 0x97}, 0x00, nullptr};

const ParameterInfo MetadataFor<commands_tnv::AccelBias::Response>::parameters[1] = {
    {"bias", "Bias [g], sensor frame.", 15, &MetadataFor<norv::Vector3f>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_tnv::AccelBias::Response>::value = {
    {"commands_tnv::AccelBias::Response", "response", "", {1, parameters}},
    {0x0C, 0x9A}, 0x00, nullptr};

const ParameterInfo MetadataFor<commands_tnv::GyroBias::Response>::parameters[1] = {
    {"bias", "Bias [rad/s], sensor frame.", 15, &MetadataFor<norv::Vector3f>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_tnv::GyroBias::Response>::value = {
    {"commands_tnv::GyroBias::Response", "response", "", {1, parameters}},
    {0x0C, 0x9B}, 0x00, nullptr};

const ParameterInfo MetadataFor<commands_tnv::CaptureGyroBias::Response>::parameters[1] = {
    {"bias", "Captured bias [rad/s].", 15, &MetadataFor<norv::Vector3f>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_tnv::CaptureGyroBias::Response>::value = {
    {"commands_tnv::CaptureGyroBias::Response", "response", "", {1, parameters}},
    {0x0C, 0x9B}, 0x00, nullptr};

const ParameterInfo MetadataFor<commands_tnv::MagHardIronOffset::Response>::parameters[1] = {
    {"offset", "Offset [Gauss], sensor frame.", 15, &MetadataFor<norv::Vector3f>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_tnv::MagHardIronOffset::Response>::value = {
    {"commands_tnv::MagHardIronOffset::Response", "response", "", {1, parameters}},
    {0x0C, 0x9C}, 0x00, nullptr};

const ParameterInfo MetadataFor<commands_tnv::MagSoftIronMatrix::Response>::parameters[1] = {
    {"offset", "Soft-iron matrix, dimensionless, row-major.", 15, &MetadataFor<norv::Matrix3f>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_tnv::MagSoftIronMatrix::Response>::value = {
    {"commands_tnv::MagSoftIronMatrix::Response", "response", "", {1, parameters}},
    {0x0C, 0x9D}, 0x00, nullptr};

const ParameterInfo MetadataFor<commands_tnv::ConingScullingEnable::Response>::parameters[1] = {
    {"enable", "Compensation on.", 2, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_tnv::ConingScullingEnable::Response>::value = {
    {"commands_tnv::ConingScullingEnable::Response", "response", "", {1, parameters}},
    {0x0C, 0x9E}, 0x00, nullptr};

const ParameterInfo MetadataFor<commands_tnv::ConstellationSettings::Response>::parameters[4] = {
    {"max_channels_available", "Channels the receiver has.", 5, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"max_channels_use", "Channels in use.", 5, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"config_count", "Entries in use.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"settings", "Per-constellation settings.", 15, &MetadataFor<commands_tnv::ConstellationSettings::Settings>::value, nullptr, 0x01, 0, 3, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_tnv::ConstellationSettings::Response>::value = {
    {"commands_tnv::ConstellationSettings::Response", "response", "", {4, parameters}},
    {0x0C, 0xA0}, 0x00, nullptr};

const ParameterInfo MetadataFor<commands_tnv::GnssSbasSettings::Response>::parameters[4] = {
    {"enable_sbas", "0 off, 1 on.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"sbas_options", "Options.", 14, &MetadataFor<commands_tnv::GnssSbasSettings::SBASOptions>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"num_included_prns", "PRNs listed; 0 searches all SBAS satellites.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"included_prns", "SBAS PRNs to search for.", 5, nullptr, nullptr, 0x01, 39, 3, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_tnv::GnssSbasSettings::Response>::value = {
    {"commands_tnv::GnssSbasSettings::Response", "response", "", {4, parameters}},
    {0x0C, 0xA1}, 0x00, nullptr};

const ParameterInfo MetadataFor<commands_tnv::GnssAssistedFix::Response>::parameters[2] = {
    {"option", "Assisted fix.", 13, &MetadataFor<commands_tnv::GnssAssistedFix::AssistedFixOption>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"flags", "Set to 0xFF.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_tnv::GnssAssistedFix::Response>::value = {
    {"commands_tnv::GnssAssistedFix::Response", "response", "", {2, parameters}},
    {0x0C, 0xA2}, 0x00, nullptr};

const ParameterInfo MetadataFor<commands_tnv::GnssTimeAssistance::Response>::parameters[3] = {
    {"tow", "GPS time of week [s].", 12, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"week_number", "GPS weeks since 1980.", 5, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"accuracy", "Accuracy [s].", 11, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_tnv::GnssTimeAssistance::Response>::value = {
    {"commands_tnv::GnssTimeAssistance::Response", "response", "", {3, parameters}},
    {0x0C, 0xA3}, 0x00, nullptr};

const ParameterInfo MetadataFor<commands_tnv::PpsSource::Response>::parameters[1] = {
    {"source", "PPS source.", 13, &MetadataFor<commands_tnv::PpsSource::Source>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_tnv::PpsSource::Response>::value = {
    {"commands_tnv::PpsSource::Response", "response", "", {1, parameters}},
    {0x0C, 0xA8}, 0x00, nullptr};

const ParameterInfo MetadataFor<commands_tnv::PpsPeriod::Response>::parameters[3] = {
    {"period_ns", "Period of the square wave [nanoseconds].", 9, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"active_ns", "Duration of the active part [nanoseconds], normally half the period.", 9, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"polarity", "True: positive polarity, the rising edge synchronises.", 2, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_tnv::PpsPeriod::Response>::value = {
    {"commands_tnv::PpsPeriod::Response", "response", "", {3, parameters}},
    {0x0C, 0xA9}, 0x80, nullptr};

const ParameterInfo MetadataFor<commands_tnv::Sensor2VehicleTransformEuler::Response>::parameters[3] = {
    {"roll", "Roll [rad].", 11, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"pitch", "Pitch [rad].", 11, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"yaw", "Yaw [rad].", 11, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_tnv::Sensor2VehicleTransformEuler::Response>::value = {
    {"commands_tnv::Sensor2VehicleTransformEuler::Response", "response", "", {3, parameters}},
    {0x0C, 0xB1}, 0x00, nullptr};

const ParameterInfo MetadataFor<commands_tnv::Sensor2VehicleTransformQuaternion::Response>::parameters[1] = {
    {"q", "Unit quaternion w, i, j, k.", 15, &MetadataFor<norv::Vector4f>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_tnv::Sensor2VehicleTransformQuaternion::Response>::value = {
    {"commands_tnv::Sensor2VehicleTransformQuaternion::Response", "response", "", {1, parameters}},
    {0x0C, 0xB2}, 0x00, nullptr};

const ParameterInfo MetadataFor<commands_tnv::Sensor2VehicleTransformDcm::Response>::parameters[1] = {
    {"dcm", "3x3 direction cosine matrix, row-major.", 15, &MetadataFor<norv::Matrix3f>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_tnv::Sensor2VehicleTransformDcm::Response>::value = {
    {"commands_tnv::Sensor2VehicleTransformDcm::Response", "response", "", {1, parameters}},
    {0x0C, 0xB3}, 0x00, nullptr};

const ParameterInfo MetadataFor<commands_tnv::GetEventSupport::Response>::parameters[4] = {
    {"query", "Triggers or actions.", 13, &MetadataFor<commands_tnv::GetEventSupport::Query>::value, nullptr, 0x81, 1, 0, 0, 0, 0},
    {"max_instances", "Slots of the queried kind, numbered 1 to this value.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"num_entries", "Entries in use.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"entries", "Supported types.", 15, &MetadataFor<commands_tnv::GetEventSupport::Info>::value, nullptr, 0x01, 0, 3, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_tnv::GetEventSupport::Response>::value = {
    {"commands_tnv::GetEventSupport::Response", "response", "", {4, parameters}},
    {0x0C, 0xB4}, 0x00, nullptr};

const ParameterInfo MetadataFor<commands_tnv::EventControl::Response>::parameters[2] = {
    {"instance", "Trigger slot; 0 = all configured triggers (not with READ).", 3, nullptr, nullptr, 0x9F, 1, 0, 0, 0, 0},
    {"mode", "Mode.", 13, &MetadataFor<commands_tnv::EventControl::Mode>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_tnv::EventControl::Response>::value = {
    {"commands_tnv::EventControl::Response", "response", "", {2, parameters}},
    {0x0C, 0xB5}, 0x00, nullptr};

const ParameterInfo MetadataFor<commands_tnv::GetEventTriggerStatus::Response>::parameters[2] = {
    {"count", "Entries in use.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"triggers", "In the order asked, or by slot.", 15, &MetadataFor<commands_tnv::GetEventTriggerStatus::Entry>::value, nullptr, 0x01, 20, 1, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_tnv::GetEventTriggerStatus::Response>::value = {
    {"commands_tnv::GetEventTriggerStatus::Response", "response", "", {2, parameters}},
    {0x0C, 0xB6}, 0x00, nullptr};

const ParameterInfo MetadataFor<commands_tnv::GetEventActionStatus::Response>::parameters[2] = {
    {"count", "Entries in use.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"actions", "In the order asked, or by slot.", 15, &MetadataFor<commands_tnv::GetEventActionStatus::Entry>::value, nullptr, 0x01, 20, 1, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_tnv::GetEventActionStatus::Response>::value = {
    {"commands_tnv::GetEventActionStatus::Response", "response", "", {2, parameters}},
    {0x0C, 0xB7}, 0x00, nullptr};

const ParameterInfo MetadataFor<commands_tnv::EventTrigger::Response>::parameters[3] = {
    {"instance", "Trigger slot; 0 = all slots with SAVE, LOAD and DEFAULT.", 3, nullptr, nullptr, 0x9F, 1, 0, 0, 0, 0},
    {"type", "Trigger type.", 13, &MetadataFor<commands_tnv::EventTrigger::Type>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"parameters", "Parameters of the type.", 16, &MetadataFor<commands_tnv::EventTrigger::Parameters>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_tnv::EventTrigger::Response>::value = {
    {"commands_tnv::EventTrigger::Response", "response", "", {3, parameters}},
    {0x0C, 0xB8}, 0x00, nullptr};

const ParameterInfo MetadataFor<commands_tnv::EventAction::Response>::parameters[4] = {
    {"instance", "Action slot; 0 = all slots with SAVE, LOAD and DEFAULT.", 3, nullptr, nullptr, 0x9F, 1, 0, 0, 0, 0},
    {"trigger", "Trigger that drives the action.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"type", "Action type.", 13, &MetadataFor<commands_tnv::EventAction::Type>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"parameters", "Parameters of the type.", 16, &MetadataFor<commands_tnv::EventAction::Parameters>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_tnv::EventAction::Response>::value = {
    {"commands_tnv::EventAction::Response", "response", "", {4, parameters}},
    {0x0C, 0xB9}, 0x00, nullptr};

const ParameterInfo MetadataFor<commands_tnv::GpioConfig::Response>::parameters[4] = {
    {"pin", "Pin from 1; 0 = all pins with SAVE, LOAD and DEFAULT.", 3, nullptr, nullptr, 0x9F, 1, 0, 0, 0, 0},
    {"feature", "Feature.", 13, &MetadataFor<commands_tnv::GpioConfig::Feature>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"behavior", "Behaviour within the feature.", 13, &MetadataFor<commands_tnv::GpioConfig::Behavior>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"pin_mode", "Electrical mode.", 14, &MetadataFor<commands_tnv::GpioConfig::PinMode>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_tnv::GpioConfig::Response>::value = {
    {"commands_tnv::GpioConfig::Response", "response", "", {4, parameters}},
    {0x0C, 0xC1}, 0x00, nullptr};

const ParameterInfo MetadataFor<commands_tnv::GpioState::Response>::parameters[2] = {
    {"pin", "Pin from 1.", 3, nullptr, nullptr, 0x83, 1, 0, 0, 0, 0},
    {"state", "Pin level.", 2, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_tnv::GpioState::Response>::value = {
    {"commands_tnv::GpioState::Response", "response", "", {2, parameters}},
    {0x0C, 0xC2}, 0x00, nullptr};

const ParameterInfo MetadataFor<commands_tnv::Odometer::Response>::parameters[3] = {
    {"mode", "Mode.", 13, &MetadataFor<commands_tnv::Odometer::Mode>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"scaling", "Encoder pulses per metre; negative when it turns backwards.", 11, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"uncertainty", "Metres per metre, 1-sigma.", 11, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_tnv::Odometer::Response>::value = {
    {"commands_tnv::Odometer::Response", "response", "", {3, parameters}},
    {0x0C, 0xC3}, 0x00, nullptr};

const ParameterInfo MetadataFor<commands_tnv::SensorRange::Response>::parameters[2] = {
    {"sensor", "Sensor; ALL only with SAVE, LOAD and DEFAULT.", 13, &MetadataFor<commands_tnv::SensorRangeType>::value, nullptr, 0x9F, 1, 0, 0, 0, 0},
    {"setting", "A setting listed by 0x53.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_tnv::SensorRange::Response>::value = {
    {"commands_tnv::SensorRange::Response", "response", "", {2, parameters}},
    {0x0C, 0xD2}, 0x00, nullptr};

const ParameterInfo MetadataFor<commands_tnv::CalibratedSensorRanges::Response>::parameters[3] = {
    {"sensor", "Sensor (not ALL).", 13, &MetadataFor<commands_tnv::SensorRangeType>::value, nullptr, 0x81, 1, 0, 0, 0, 0},
    {"num_ranges", "Entries in use.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"ranges", "Ranges.", 15, &MetadataFor<commands_tnv::CalibratedSensorRanges::Entry>::value, nullptr, 0x01, 0, 2, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_tnv::CalibratedSensorRanges::Response>::value = {
    {"commands_tnv::CalibratedSensorRanges::Response", "response", "", {3, parameters}},
    {0x0C, 0xD3}, 0x00, nullptr};

const ParameterInfo MetadataFor<commands_tnv::LowpassFilter::Response>::parameters[5] = {
    {"desc_set", "Data set; 0 = all (not with READ).", 3, nullptr, nullptr, 0x9F, 1, 0, 0, 0, 0},
    {"field_desc", "Field; 0 = all (must be 0 when desc_set is).", 3, nullptr, nullptr, 0x9F, 1, 0, 0, 0, 0},
    {"enable", "Filter on.", 2, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"manual", "Use frequency; else half the field's output rate.", 2, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"frequency", "Cutoff [Hz]; a read in automatic mode gives the one in use.", 11, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_tnv::LowpassFilter::Response>::value = {
    {"commands_tnv::LowpassFilter::Response", "response", "", {5, parameters}},
    {0x0C, 0xD4}, 0x00, nullptr};

static const FieldInfo* const COMMANDS_TNV_FIELDS[85] = {
    &MetadataFor<commands_tnv::PollImuMessage>::value,
    &MetadataFor<commands_tnv::PollGnssMessage>::value,
    &MetadataFor<commands_tnv::PollFilterMessage>::value,
    &MetadataFor<commands_tnv::NmeaPollData>::value,
    &MetadataFor<commands_tnv::ImuGetBaseRate>::value,
    &MetadataFor<commands_tnv::GnssGetBaseRate>::value,
    &MetadataFor<commands_tnv::ImuMessageFormat>::value,
    &MetadataFor<commands_tnv::GnssMessageFormat>::value,
    &MetadataFor<commands_tnv::FilterMessageFormat>::value,
    &MetadataFor<commands_tnv::FilterGetBaseRate>::value,
    &MetadataFor<commands_tnv::NmeaMessageFormat>::value,
    &MetadataFor<commands_tnv::PollData>::value,
    &MetadataFor<commands_tnv::GetBaseRate>::value,
    &MetadataFor<commands_tnv::MessageFormat>::value,
    &MetadataFor<commands_tnv::FactoryStreaming>::value,
    &MetadataFor<commands_tnv::DatastreamControl>::value,
    &MetadataFor<commands_tnv::ConstellationSettings>::value,
    &MetadataFor<commands_tnv::GnssSbasSettings>::value,
    &MetadataFor<commands_tnv::GnssAssistedFix>::value,
    &MetadataFor<commands_tnv::GnssTimeAssistance>::value,
    &MetadataFor<commands_tnv::PpsSource>::value,
    &MetadataFor<commands_tnv::GetEventSupport>::value,
    &MetadataFor<commands_tnv::EventControl>::value,
    &MetadataFor<commands_tnv::GetEventTriggerStatus>::value,
    &MetadataFor<commands_tnv::GetEventActionStatus>::value,
    &MetadataFor<commands_tnv::EventTrigger>::value,
    &MetadataFor<commands_tnv::EventAction>::value,
    &MetadataFor<commands_tnv::DeviceSettings>::value,
    &MetadataFor<commands_tnv::Sensor2VehicleTransformEuler>::value,
    &MetadataFor<commands_tnv::Sensor2VehicleTransformQuaternion>::value,
    &MetadataFor<commands_tnv::Sensor2VehicleTransformDcm>::value,
    &MetadataFor<commands_tnv::AccelBias>::value,
    &MetadataFor<commands_tnv::GyroBias>::value,
    &MetadataFor<commands_tnv::CaptureGyroBias>::value,
    &MetadataFor<commands_tnv::MagHardIronOffset>::value,
    &MetadataFor<commands_tnv::MagSoftIronMatrix>::value,
    &MetadataFor<commands_tnv::ConingScullingEnable>::value,
    &MetadataFor<commands_tnv::UartBaudrate>::value,
    &MetadataFor<commands_tnv::GpioConfig>::value,
    &MetadataFor<commands_tnv::GpioState>::value,
    &MetadataFor<commands_tnv::Odometer>::value,
    &MetadataFor<commands_tnv::ImuLowpassFilter>::value,
    &MetadataFor<commands_tnv::ComplementaryFilter>::value,
    &MetadataFor<commands_tnv::SensorRange>::value,
    &MetadataFor<commands_tnv::CalibratedSensorRanges>::value,
    &MetadataFor<commands_tnv::LowpassFilter>::value,
    &MetadataFor<commands_tnv::ImuMessageFormat::Response>::value,
    &MetadataFor<commands_tnv::GnssMessageFormat::Response>::value,
    &MetadataFor<commands_tnv::FilterMessageFormat::Response>::value,
    &MetadataFor<commands_tnv::ImuGetBaseRate::Response>::value,
    &MetadataFor<commands_tnv::GnssGetBaseRate::Response>::value,
    &MetadataFor<commands_tnv::DatastreamControl::Response>::value,
    &MetadataFor<commands_tnv::UartBaudrate::Response>::value,
    &MetadataFor<commands_tnv::FilterGetBaseRate::Response>::value,
    &MetadataFor<commands_tnv::ImuLowpassFilter::Response>::value,
    &MetadataFor<commands_tnv::NmeaMessageFormat::Response>::value,
    &MetadataFor<commands_tnv::GetBaseRate::Response>::value,
    &MetadataFor<commands_tnv::MessageFormat::Response>::value,
    &MetadataFor<commands_tnv::ComplementaryFilter::Response>::value,
    &MetadataFor<commands_tnv::AccelBias::Response>::value,
    &MetadataFor<commands_tnv::GyroBias::Response>::value,
    &MetadataFor<commands_tnv::CaptureGyroBias::Response>::value,
    &MetadataFor<commands_tnv::MagHardIronOffset::Response>::value,
    &MetadataFor<commands_tnv::MagSoftIronMatrix::Response>::value,
    &MetadataFor<commands_tnv::ConingScullingEnable::Response>::value,
    &MetadataFor<commands_tnv::ConstellationSettings::Response>::value,
    &MetadataFor<commands_tnv::GnssSbasSettings::Response>::value,
    &MetadataFor<commands_tnv::GnssAssistedFix::Response>::value,
    &MetadataFor<commands_tnv::GnssTimeAssistance::Response>::value,
    &MetadataFor<commands_tnv::PpsSource::Response>::value,
    &MetadataFor<commands_tnv::Sensor2VehicleTransformEuler::Response>::value,
    &MetadataFor<commands_tnv::Sensor2VehicleTransformQuaternion::Response>::value,
    &MetadataFor<commands_tnv::Sensor2VehicleTransformDcm::Response>::value,
    &MetadataFor<commands_tnv::GetEventSupport::Response>::value,
    &MetadataFor<commands_tnv::EventControl::Response>::value,
    &MetadataFor<commands_tnv::GetEventTriggerStatus::Response>::value,
    &MetadataFor<commands_tnv::GetEventActionStatus::Response>::value,
    &MetadataFor<commands_tnv::EventTrigger::Response>::value,
    &MetadataFor<commands_tnv::EventAction::Response>::value,
    &MetadataFor<commands_tnv::GpioConfig::Response>::value,
    &MetadataFor<commands_tnv::GpioState::Response>::value,
    &MetadataFor<commands_tnv::Odometer::Response>::value,
    &MetadataFor<commands_tnv::SensorRange::Response>::value,
    &MetadataFor<commands_tnv::CalibratedSensorRanges::Response>::value,
    &MetadataFor<commands_tnv::LowpassFilter::Response>::value,
};
const DescriptorSetInfo COMMANDS_TNV = {0x0C, "tnv Commands", {85, COMMANDS_TNV_FIELDS}};
static const FieldInfo* const FULL_COMMANDS_TNV_FIELDS[89] = {
    &MetadataFor<commands_tnv::PollImuMessage>::value,
    &MetadataFor<commands_tnv::PollGnssMessage>::value,
    &MetadataFor<commands_tnv::PollFilterMessage>::value,
    &MetadataFor<commands_tnv::NmeaPollData>::value,
    &MetadataFor<commands_tnv::ImuGetBaseRate>::value,
    &MetadataFor<commands_tnv::GnssGetBaseRate>::value,
    &MetadataFor<commands_tnv::ImuMessageFormat>::value,
    &MetadataFor<commands_tnv::GnssMessageFormat>::value,
    &MetadataFor<commands_tnv::FilterMessageFormat>::value,
    &MetadataFor<commands_tnv::FilterGetBaseRate>::value,
    &MetadataFor<commands_tnv::NmeaMessageFormat>::value,
    &MetadataFor<commands_tnv::PollData>::value,
    &MetadataFor<commands_tnv::GetBaseRate>::value,
    &MetadataFor<commands_tnv::MessageFormat>::value,
    &MetadataFor<commands_tnv::FactoryStreaming>::value,
    &MetadataFor<commands_tnv::DatastreamControl>::value,
    &MetadataFor<commands_tnv::ConstellationSettings>::value,
    &MetadataFor<commands_tnv::GnssSbasSettings>::value,
    &MetadataFor<commands_tnv::GnssAssistedFix>::value,
    &MetadataFor<commands_tnv::GnssTimeAssistance>::value,
    &MetadataFor<commands_tnv::PpsSource>::value,
    &MetadataFor<commands_tnv::PpsPeriod>::value,
    &MetadataFor<commands_tnv::GetEventSupport>::value,
    &MetadataFor<commands_tnv::EventControl>::value,
    &MetadataFor<commands_tnv::GetEventTriggerStatus>::value,
    &MetadataFor<commands_tnv::GetEventActionStatus>::value,
    &MetadataFor<commands_tnv::EventTrigger>::value,
    &MetadataFor<commands_tnv::EventAction>::value,
    &MetadataFor<commands_tnv::DeviceSettings>::value,
    &MetadataFor<commands_tnv::Sensor2VehicleTransformEuler>::value,
    &MetadataFor<commands_tnv::Sensor2VehicleTransformQuaternion>::value,
    &MetadataFor<commands_tnv::Sensor2VehicleTransformDcm>::value,
    &MetadataFor<commands_tnv::AccelBias>::value,
    &MetadataFor<commands_tnv::GyroBias>::value,
    &MetadataFor<commands_tnv::CaptureGyroBias>::value,
    &MetadataFor<commands_tnv::MagHardIronOffset>::value,
    &MetadataFor<commands_tnv::MagSoftIronMatrix>::value,
    &MetadataFor<commands_tnv::ConingScullingEnable>::value,
    &MetadataFor<commands_tnv::UartBaudrate>::value,
    &MetadataFor<commands_tnv::GpioConfig>::value,
    &MetadataFor<commands_tnv::GpioState>::value,
    &MetadataFor<commands_tnv::Odometer>::value,
    &MetadataFor<commands_tnv::ImuLowpassFilter>::value,
    &MetadataFor<commands_tnv::ComplementaryFilter>::value,
    &MetadataFor<commands_tnv::SensorRange>::value,
    &MetadataFor<commands_tnv::CalibratedSensorRanges>::value,
    &MetadataFor<commands_tnv::LowpassFilter>::value,
    &MetadataFor<commands_tnv::DeviceStatus>::value,
    &MetadataFor<commands_tnv::ImuMessageFormat::Response>::value,
    &MetadataFor<commands_tnv::GnssMessageFormat::Response>::value,
    &MetadataFor<commands_tnv::FilterMessageFormat::Response>::value,
    &MetadataFor<commands_tnv::ImuGetBaseRate::Response>::value,
    &MetadataFor<commands_tnv::GnssGetBaseRate::Response>::value,
    &MetadataFor<commands_tnv::DatastreamControl::Response>::value,
    &MetadataFor<commands_tnv::UartBaudrate::Response>::value,
    &MetadataFor<commands_tnv::FilterGetBaseRate::Response>::value,
    &MetadataFor<commands_tnv::ImuLowpassFilter::Response>::value,
    &MetadataFor<commands_tnv::NmeaMessageFormat::Response>::value,
    &MetadataFor<commands_tnv::GetBaseRate::Response>::value,
    &MetadataFor<commands_tnv::MessageFormat::Response>::value,
    &MetadataFor<commands_tnv::DeviceStatus::Response>::value,
    &MetadataFor<commands_tnv::ComplementaryFilter::Response>::value,
    &MetadataFor<commands_tnv::AccelBias::Response>::value,
    &MetadataFor<commands_tnv::GyroBias::Response>::value,
    &MetadataFor<commands_tnv::CaptureGyroBias::Response>::value,
    &MetadataFor<commands_tnv::MagHardIronOffset::Response>::value,
    &MetadataFor<commands_tnv::MagSoftIronMatrix::Response>::value,
    &MetadataFor<commands_tnv::ConingScullingEnable::Response>::value,
    &MetadataFor<commands_tnv::ConstellationSettings::Response>::value,
    &MetadataFor<commands_tnv::GnssSbasSettings::Response>::value,
    &MetadataFor<commands_tnv::GnssAssistedFix::Response>::value,
    &MetadataFor<commands_tnv::GnssTimeAssistance::Response>::value,
    &MetadataFor<commands_tnv::PpsSource::Response>::value,
    &MetadataFor<commands_tnv::PpsPeriod::Response>::value,
    &MetadataFor<commands_tnv::Sensor2VehicleTransformEuler::Response>::value,
    &MetadataFor<commands_tnv::Sensor2VehicleTransformQuaternion::Response>::value,
    &MetadataFor<commands_tnv::Sensor2VehicleTransformDcm::Response>::value,
    &MetadataFor<commands_tnv::GetEventSupport::Response>::value,
    &MetadataFor<commands_tnv::EventControl::Response>::value,
    &MetadataFor<commands_tnv::GetEventTriggerStatus::Response>::value,
    &MetadataFor<commands_tnv::GetEventActionStatus::Response>::value,
    &MetadataFor<commands_tnv::EventTrigger::Response>::value,
    &MetadataFor<commands_tnv::EventAction::Response>::value,
    &MetadataFor<commands_tnv::GpioConfig::Response>::value,
    &MetadataFor<commands_tnv::GpioState::Response>::value,
    &MetadataFor<commands_tnv::Odometer::Response>::value,
    &MetadataFor<commands_tnv::SensorRange::Response>::value,
    &MetadataFor<commands_tnv::CalibratedSensorRanges::Response>::value,
    &MetadataFor<commands_tnv::LowpassFilter::Response>::value,
};
const DescriptorSetInfo FULL_COMMANDS_TNV = {0x0C, "tnv Commands", {89, FULL_COMMANDS_TNV_FIELDS}};

} // namespace metadata
} // namespace norv
