// generated from protocol/definitions/commands_calibration.toml by protocol/definitions/generate.py — do not edit
#include "protocol/generated/commands_calibration_metadata.h"

namespace norv {
namespace metadata {

const EnumInfo::Entry MetadataFor<commands_calibration::NorvCalibrationStringId>::entries[5] = {
    {0x0u, "MODEL_NUMBER", "Model number."},
    {0x1u, "SERIAL_NUMBER", "Serial number."},
    {0x2u, "MODEL_NAME", "Model name."},
    {0x3u, "DEVICE_OPTIONS", "Device options."},
    {0x4u, "LOT_NUMBER", "Lot number."},
};
const EnumInfo MetadataFor<commands_calibration::NorvCalibrationStringId>::value = {"NorvCalibrationStringId", "The device's identity strings.", 3, {5, entries}};

const EnumInfo::Entry MetadataFor<commands_calibration::SensorTest::SensorType>::entries[4] = {
    {0x1u, "ACCEL", "Accelerometer."},
    {0x2u, "GYRO", "Gyroscope."},
    {0x3u, "MAG", "Magnetometer."},
    {0x4u, "PRESS", "Pressure sensor."},
};
const EnumInfo MetadataFor<commands_calibration::SensorTest::SensorType>::value = {"SensorType", "Sensor under self-test.", 3, {4, entries}};

const ParameterInfo MetadataFor<commands_calibration::Enable>::parameters[4] = {
    {"security_key", "Access code the device checks; supplied by the caller's setting.", 7, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"enable", "1 on, 0 off.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"databits", "Device-specific; 0 from the device-state model.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"datarate", "Device-specific; 0 from the device-state model.", 7, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_calibration::Enable>::value = {
    {"commands_calibration::Enable", "enable", "Switches calibration mode; opens the set.", {4, parameters}},
    {0x61, 0x01}, 0x80, nullptr};

const ParameterInfo MetadataFor<commands_calibration::ReadEeprom>::parameters[1] = {
    {"address", "EEPROM address.", 7, nullptr, nullptr, 0x81, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_calibration::ReadEeprom>::value = {
    {"commands_calibration::ReadEeprom", "read_eeprom", "Reads one 16-bit EEPROM word.", {1, parameters}},
    {0x61, 0x02}, 0x80, &MetadataFor<commands_calibration::ReadEeprom::Response>::value};

const ParameterInfo MetadataFor<commands_calibration::WriteEeprom>::parameters[2] = {
    {"address", "EEPROM address.", 7, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"value", "The word.", 5, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_calibration::WriteEeprom>::value = {
    {"commands_calibration::WriteEeprom", "write_eeprom", "Writes one 16-bit EEPROM word (0xFFFF to 0xFFFFFFFF erases all, on some devices).", {2, parameters}},
    {0x61, 0x03}, 0x80, nullptr};

const FieldInfo MetadataFor<commands_calibration::ReadFirmwareVersion>::value = {
    {"commands_calibration::ReadFirmwareVersion", "read_firmware_version", "The firmware version as one number.", {0, nullptr}},
    {0x61, 0x04}, 0x80, &MetadataFor<commands_calibration::ReadFirmwareVersion::Response>::value};

const ParameterInfo MetadataFor<commands_calibration::ReadDeviceIdString>::parameters[1] = {
    {"id", "Which string (NorvCalibrationStringId).", 3, nullptr, nullptr, 0x81, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_calibration::ReadDeviceIdString>::value = {
    {"commands_calibration::ReadDeviceIdString", "read_device_id_string", "Reads one 16-character identity string.", {1, parameters}},
    {0x61, 0x05}, 0x80, &MetadataFor<commands_calibration::ReadDeviceIdString::Response>::value};

const ParameterInfo MetadataFor<commands_calibration::WriteDeviceIdString>::parameters[2] = {
    {"id", "Which string (NorvCalibrationStringId).", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"string", "16 bytes, no terminator; padding is the caller's.", 1, nullptr, nullptr, 0x01, 16, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_calibration::WriteDeviceIdString>::value = {
    {"commands_calibration::WriteDeviceIdString", "write_device_id_string", "Writes one 16-character identity string.", {2, parameters}},
    {0x61, 0x06}, 0x80, nullptr};

const ParameterInfo MetadataFor<commands_calibration::SurveyedGyroMatrix>::parameters[2] = {
    {"function", "Function selector: what the command does with the setting.", 13, &MetadataFor<FunctionSelector>::value, &accessFunctionSelector, 0x1F, 1, 0, 0, 0, 0},
    {"rotation_matrix", "Row-major 3x3 matrix.", 15, &MetadataFor<norv::Matrix3f>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_calibration::SurveyedGyroMatrix>::value = {
    {"commands_calibration::SurveyedGyroMatrix", "surveyed_gyro_matrix", "Rotation matrix of the gyroscopes' surveyed alignment.", {2, parameters}},
    {0x61, 0x08}, 0x9F, &MetadataFor<commands_calibration::SurveyedGyroMatrix::Response>::value};

const ParameterInfo MetadataFor<commands_calibration::SurveyedGyroOffset>::parameters[2] = {
    {"function", "Function selector: what the command does with the setting.", 13, &MetadataFor<FunctionSelector>::value, &accessFunctionSelector, 0x1F, 1, 0, 0, 0, 0},
    {"offset", "x, y, z.", 15, &MetadataFor<norv::Vector3f>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_calibration::SurveyedGyroOffset>::value = {
    {"commands_calibration::SurveyedGyroOffset", "surveyed_gyro_offset", "Surveyed offset of the gyroscopes.", {2, parameters}},
    {0x61, 0x09}, 0x9F, &MetadataFor<commands_calibration::SurveyedGyroOffset::Response>::value};

const ParameterInfo MetadataFor<commands_calibration::SurveyedAccelMatrix>::parameters[2] = {
    {"function", "Function selector: what the command does with the setting.", 13, &MetadataFor<FunctionSelector>::value, &accessFunctionSelector, 0x1F, 1, 0, 0, 0, 0},
    {"rotation_matrix", "Row-major 3x3 matrix.", 15, &MetadataFor<norv::Matrix3f>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_calibration::SurveyedAccelMatrix>::value = {
    {"commands_calibration::SurveyedAccelMatrix", "surveyed_accel_matrix", "Rotation matrix of the accelerometers' surveyed alignment.", {2, parameters}},
    {0x61, 0x0A}, 0x9F, &MetadataFor<commands_calibration::SurveyedAccelMatrix::Response>::value};

const ParameterInfo MetadataFor<commands_calibration::SurveyedAccelOffset>::parameters[2] = {
    {"function", "Function selector: what the command does with the setting.", 13, &MetadataFor<FunctionSelector>::value, &accessFunctionSelector, 0x1F, 1, 0, 0, 0, 0},
    {"offset", "x, y, z.", 15, &MetadataFor<norv::Vector3f>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_calibration::SurveyedAccelOffset>::value = {
    {"commands_calibration::SurveyedAccelOffset", "surveyed_accel_offset", "Surveyed offset of the accelerometers.", {2, parameters}},
    {0x61, 0x0B}, 0x9F, &MetadataFor<commands_calibration::SurveyedAccelOffset::Response>::value};

const ParameterInfo MetadataFor<commands_calibration::MagCalOffset>::parameters[4] = {
    {"function", "Function selector: what the command does with the setting.", 13, &MetadataFor<FunctionSelector>::value, &accessFunctionSelector, 0x1F, 1, 0, 0, 0, 0},
    {"enabled", "Pulse on.", 2, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"period_ms", "[milliseconds]", 7, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"pulse_width_ms", "[milliseconds]", 7, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_calibration::MagCalOffset>::value = {
    {"commands_calibration::MagCalOffset", "mag_cal_offset", "Periodic magnetometer calibration offset pulse.", {4, parameters}},
    {0x61, 0x0C}, 0x83, &MetadataFor<commands_calibration::MagCalOffset::Response>::value};

const ParameterInfo MetadataFor<commands_calibration::FactoryBits>::parameters[2] = {
    {"function", "Function selector: what the command does with the setting.", 13, &MetadataFor<FunctionSelector>::value, &accessFunctionSelector, 0x1F, 1, 0, 0, 0, 0},
    {"bits", "Factory option bits.", 7, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_calibration::FactoryBits>::value = {
    {"commands_calibration::FactoryBits", "factory_bits", "Factory option bits.", {2, parameters}},
    {0x61, 0x0D}, 0x9F, &MetadataFor<commands_calibration::FactoryBits::Response>::value};

const ParameterInfo MetadataFor<commands_calibration::MessageFormat>::parameters[3] = {
    {"function", "Function selector: what the command does with the setting.", 13, &MetadataFor<FunctionSelector>::value, &accessFunctionSelector, 0x1F, 1, 0, 0, 0, 0},
    {"num_descriptors", "Entries that follow.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"descriptors", "Field descriptor and decimation.", 15, &MetadataFor<norv::DescriptorRate>::value, nullptr, 0x01, 84, 1, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_calibration::MessageFormat>::value = {
    {"commands_calibration::MessageFormat", "message_format", "Calibration message format.", {3, parameters}},
    {0x61, 0x0E}, 0x9F, &MetadataFor<commands_calibration::MessageFormat::Response>::value};

const ParameterInfo MetadataFor<commands_calibration::GyroTestOffset>::parameters[5] = {
    {"enabled", "Pulse on.", 2, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"offset_applied", "Whether the offset is applied.", 2, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"period_ms", "[milliseconds]", 7, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"pulse_width_ms", "[milliseconds]", 7, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"offset_start_time_ms", "When the offset starts [milliseconds].", 7, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_calibration::GyroTestOffset>::value = {
    {"commands_calibration::GyroTestOffset", "gyro_test_offset", "Periodic gyroscope test offset.", {5, parameters}},
    {0x61, 0x12}, 0x80, nullptr};

const ParameterInfo MetadataFor<commands_calibration::Tables>::parameters[2] = {
    {"function", "Function selector: what the command does with the setting.", 13, &MetadataFor<FunctionSelector>::value, &accessFunctionSelector, 0x1F, 1, 0, 0, 0, 0},
    {"bits", "Tables DEFAULT clears: 1 accel, 2 gyro, 4 mag, 7 all.", 3, nullptr, nullptr, 0x11, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_calibration::Tables>::value = {
    {"commands_calibration::Tables", "tables", "Moves the calibration tables: DEFAULT clears in RAM, SAVE to flash, LOAD from flash.", {2, parameters}},
    {0x61, 0x18}, 0x9C, nullptr};

const ParameterInfo MetadataFor<commands_calibration::AccelCoefficients>::parameters[6] = {
    {"function", "Function selector: what the command does with the setting.", 13, &MetadataFor<FunctionSelector>::value, &accessFunctionSelector, 0x1F, 1, 0, 0, 0, 0},
    {"temp_index", "Temperature index i, from 1.", 3, nullptr, nullptr, 0x83, 1, 0, 0, 0, 0},
    {"sensor_index", "Sensor row j, from 1.", 3, nullptr, nullptr, 0x83, 1, 0, 0, 0, 0},
    {"column_index", "Column k, from 1.", 3, nullptr, nullptr, 0x83, 1, 0, 0, 0, 0},
    {"temperature", "Temperature of the entry.", 11, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"coefficient", "Coefficient value.", 11, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_calibration::AccelCoefficients>::value = {
    {"commands_calibration::AccelCoefficients", "accel_coefficients", "One entry of the accelerometer coefficient tables in RAM.", {6, parameters}},
    {0x61, 0x19}, 0x83, &MetadataFor<commands_calibration::AccelCoefficients::Response>::value};

const ParameterInfo MetadataFor<commands_calibration::GyroCoefficients>::parameters[6] = {
    {"function", "Function selector: what the command does with the setting.", 13, &MetadataFor<FunctionSelector>::value, &accessFunctionSelector, 0x1F, 1, 0, 0, 0, 0},
    {"temp_index", "Temperature index i, from 1.", 3, nullptr, nullptr, 0x83, 1, 0, 0, 0, 0},
    {"sensor_index", "Sensor row j, from 1.", 3, nullptr, nullptr, 0x83, 1, 0, 0, 0, 0},
    {"column_index", "Column k, from 1.", 3, nullptr, nullptr, 0x83, 1, 0, 0, 0, 0},
    {"temperature", "Temperature of the entry.", 11, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"coefficient", "Coefficient value.", 11, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_calibration::GyroCoefficients>::value = {
    {"commands_calibration::GyroCoefficients", "gyro_coefficients", "One entry of the gyroscope coefficient tables in RAM.", {6, parameters}},
    {0x61, 0x1A}, 0x83, &MetadataFor<commands_calibration::GyroCoefficients::Response>::value};

const ParameterInfo MetadataFor<commands_calibration::MagCoefficients>::parameters[6] = {
    {"function", "Function selector: what the command does with the setting.", 13, &MetadataFor<FunctionSelector>::value, &accessFunctionSelector, 0x1F, 1, 0, 0, 0, 0},
    {"temp_index", "Temperature index i, from 1.", 3, nullptr, nullptr, 0x83, 1, 0, 0, 0, 0},
    {"sensor_index", "Sensor row j, from 1.", 3, nullptr, nullptr, 0x83, 1, 0, 0, 0, 0},
    {"column_index", "Column k, from 1.", 3, nullptr, nullptr, 0x83, 1, 0, 0, 0, 0},
    {"temperature", "Temperature of the entry.", 11, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"coefficient", "Coefficient value.", 11, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_calibration::MagCoefficients>::value = {
    {"commands_calibration::MagCoefficients", "mag_coefficients", "One entry of the magnetometer coefficient tables in RAM.", {6, parameters}},
    {0x61, 0x1B}, 0x83, &MetadataFor<commands_calibration::MagCoefficients::Response>::value};

const ParameterInfo MetadataFor<commands_calibration::SensorTest>::parameters[6] = {
    {"function", "Function selector: what the command does with the setting.", 13, &MetadataFor<FunctionSelector>::value, &accessFunctionSelector, 0x1F, 1, 0, 0, 0, 0},
    {"sensor", "Sensor.", 13, &MetadataFor<commands_calibration::SensorTest::SensorType>::value, nullptr, 0x83, 1, 0, 0, 0, 0},
    {"axis", "Axis from 1.", 3, nullptr, nullptr, 0x83, 1, 0, 0, 0, 0},
    {"range", "Range setting overriding the factory bits.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"mode", "Self-test mode.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"reserved", "Always 0.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_calibration::SensorTest>::value = {
    {"commands_calibration::SensorTest", "sensor_test", "Self-test of the MEMS sensors.", {6, parameters}},
    {0x61, 0x6F}, 0x83, &MetadataFor<commands_calibration::SensorTest::Response>::value};

const ParameterInfo MetadataFor<commands_calibration::ReadEeprom::Response>::parameters[2] = {
    {"address", "EEPROM address.", 7, nullptr, nullptr, 0x81, 1, 0, 0, 0, 0},
    {"value", "The word.", 5, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_calibration::ReadEeprom::Response>::value = {
    {"commands_calibration::ReadEeprom::Response", "response", "", {2, parameters}},
    {0x61, 0x80}, 0x80, nullptr};

const ParameterInfo MetadataFor<commands_calibration::ReadFirmwareVersion::Response>::parameters[1] = {
    {"version", "Firmware version.", 7, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_calibration::ReadFirmwareVersion::Response>::value = {
    {"commands_calibration::ReadFirmwareVersion::Response", "response", "", {1, parameters}},
    {0x61, 0x81}, 0x80, nullptr};

const ParameterInfo MetadataFor<commands_calibration::ReadDeviceIdString::Response>::parameters[2] = {
    {"id", "Which string (NorvCalibrationStringId).", 3, nullptr, nullptr, 0x81, 1, 0, 0, 0, 0},
    {"string", "16 bytes, no terminator.", 1, nullptr, nullptr, 0x01, 16, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_calibration::ReadDeviceIdString::Response>::value = {
    {"commands_calibration::ReadDeviceIdString::Response", "response", "", {2, parameters}},
    {0x61, 0x82}, 0x80, nullptr};

const ParameterInfo MetadataFor<commands_calibration::SurveyedGyroMatrix::Response>::parameters[1] = {
    {"rotation_matrix", "Row-major 3x3 matrix.", 15, &MetadataFor<norv::Matrix3f>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_calibration::SurveyedGyroMatrix::Response>::value = {
    {"commands_calibration::SurveyedGyroMatrix::Response", "response", "", {1, parameters}},
    {0x61, 0x84}, 0x80, nullptr};

const ParameterInfo MetadataFor<commands_calibration::SurveyedGyroOffset::Response>::parameters[1] = {
    {"offset", "x, y, z.", 15, &MetadataFor<norv::Vector3f>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_calibration::SurveyedGyroOffset::Response>::value = {
    {"commands_calibration::SurveyedGyroOffset::Response", "response", "", {1, parameters}},
    {0x61, 0x85}, 0x80, nullptr};

const ParameterInfo MetadataFor<commands_calibration::SurveyedAccelMatrix::Response>::parameters[1] = {
    {"rotation_matrix", "Row-major 3x3 matrix.", 15, &MetadataFor<norv::Matrix3f>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_calibration::SurveyedAccelMatrix::Response>::value = {
    {"commands_calibration::SurveyedAccelMatrix::Response", "response", "", {1, parameters}},
    {0x61, 0x86}, 0x80, nullptr};

const ParameterInfo MetadataFor<commands_calibration::SurveyedAccelOffset::Response>::parameters[1] = {
    {"offset", "x, y, z.", 15, &MetadataFor<norv::Vector3f>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_calibration::SurveyedAccelOffset::Response>::value = {
    {"commands_calibration::SurveyedAccelOffset::Response", "response", "", {1, parameters}},
    {0x61, 0x87}, 0x80, nullptr};

const ParameterInfo MetadataFor<commands_calibration::MagCalOffset::Response>::parameters[3] = {
    {"enabled", "Pulse on.", 2, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"period_ms", "[milliseconds]", 7, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"pulse_width_ms", "[milliseconds]", 7, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_calibration::MagCalOffset::Response>::value = {
    {"commands_calibration::MagCalOffset::Response", "response", "", {3, parameters}},
    {0x61, 0x88}, 0x80, nullptr};

const ParameterInfo MetadataFor<commands_calibration::FactoryBits::Response>::parameters[1] = {
    {"bits", "Factory option bits.", 7, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_calibration::FactoryBits::Response>::value = {
    {"commands_calibration::FactoryBits::Response", "response", "", {1, parameters}},
    {0x61, 0x89}, 0x80, nullptr};

const ParameterInfo MetadataFor<commands_calibration::MessageFormat::Response>::parameters[2] = {
    {"num_descriptors", "Entries that follow.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"descriptors", "Field descriptor and decimation.", 15, &MetadataFor<norv::DescriptorRate>::value, nullptr, 0x01, 84, 1, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_calibration::MessageFormat::Response>::value = {
    {"commands_calibration::MessageFormat::Response", "response", "", {2, parameters}},
    {0x61, 0x8A}, 0x80, nullptr};

const ParameterInfo MetadataFor<commands_calibration::AccelCoefficients::Response>::parameters[5] = {
    {"temp_index", "Temperature index i, from 1.", 3, nullptr, nullptr, 0x81, 1, 0, 0, 0, 0},
    {"sensor_index", "Sensor row j, from 1.", 3, nullptr, nullptr, 0x81, 1, 0, 0, 0, 0},
    {"column_index", "Column k, from 1.", 3, nullptr, nullptr, 0x81, 1, 0, 0, 0, 0},
    {"temperature", "Temperature of the entry.", 11, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"coefficient", "Coefficient value.", 11, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_calibration::AccelCoefficients::Response>::value = {
    {"commands_calibration::AccelCoefficients::Response", "response", "", {5, parameters}},
    {0x61, 0x99}, 0x80, nullptr};

const ParameterInfo MetadataFor<commands_calibration::GyroCoefficients::Response>::parameters[5] = {
    {"temp_index", "Temperature index i, from 1.", 3, nullptr, nullptr, 0x81, 1, 0, 0, 0, 0},
    {"sensor_index", "Sensor row j, from 1.", 3, nullptr, nullptr, 0x81, 1, 0, 0, 0, 0},
    {"column_index", "Column k, from 1.", 3, nullptr, nullptr, 0x81, 1, 0, 0, 0, 0},
    {"temperature", "Temperature of the entry.", 11, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"coefficient", "Coefficient value.", 11, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_calibration::GyroCoefficients::Response>::value = {
    {"commands_calibration::GyroCoefficients::Response", "response", "", {5, parameters}},
    {0x61, 0x9A}, 0x80, nullptr};

const ParameterInfo MetadataFor<commands_calibration::MagCoefficients::Response>::parameters[5] = {
    {"temp_index", "Temperature index i, from 1.", 3, nullptr, nullptr, 0x81, 1, 0, 0, 0, 0},
    {"sensor_index", "Sensor row j, from 1.", 3, nullptr, nullptr, 0x81, 1, 0, 0, 0, 0},
    {"column_index", "Column k, from 1.", 3, nullptr, nullptr, 0x81, 1, 0, 0, 0, 0},
    {"temperature", "Temperature of the entry.", 11, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"coefficient", "Coefficient value.", 11, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_calibration::MagCoefficients::Response>::value = {
    {"commands_calibration::MagCoefficients::Response", "response", "", {5, parameters}},
    {0x61, 0x9B}, 0x80, nullptr};

const ParameterInfo MetadataFor<commands_calibration::SensorTest::Response>::parameters[5] = {
    {"sensor", "Sensor.", 13, &MetadataFor<commands_calibration::SensorTest::SensorType>::value, nullptr, 0x83, 1, 0, 0, 0, 0},
    {"axis", "Axis from 1.", 3, nullptr, nullptr, 0x83, 1, 0, 0, 0, 0},
    {"range", "Range setting overriding the factory bits.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"mode", "Self-test mode.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"reserved", "Always 0.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<commands_calibration::SensorTest::Response>::value = {
    {"commands_calibration::SensorTest::Response", "response", "", {5, parameters}},
    {0x61, 0xEF}, 0x80, nullptr};

static const FieldInfo* const FULL_COMMANDS_CALIBRATION_FIELDS[33] = {
    &MetadataFor<commands_calibration::Enable>::value,
    &MetadataFor<commands_calibration::ReadEeprom>::value,
    &MetadataFor<commands_calibration::WriteEeprom>::value,
    &MetadataFor<commands_calibration::ReadFirmwareVersion>::value,
    &MetadataFor<commands_calibration::ReadDeviceIdString>::value,
    &MetadataFor<commands_calibration::WriteDeviceIdString>::value,
    &MetadataFor<commands_calibration::SurveyedGyroMatrix>::value,
    &MetadataFor<commands_calibration::SurveyedGyroOffset>::value,
    &MetadataFor<commands_calibration::SurveyedAccelMatrix>::value,
    &MetadataFor<commands_calibration::SurveyedAccelOffset>::value,
    &MetadataFor<commands_calibration::MagCalOffset>::value,
    &MetadataFor<commands_calibration::FactoryBits>::value,
    &MetadataFor<commands_calibration::MessageFormat>::value,
    &MetadataFor<commands_calibration::GyroTestOffset>::value,
    &MetadataFor<commands_calibration::Tables>::value,
    &MetadataFor<commands_calibration::AccelCoefficients>::value,
    &MetadataFor<commands_calibration::GyroCoefficients>::value,
    &MetadataFor<commands_calibration::MagCoefficients>::value,
    &MetadataFor<commands_calibration::SensorTest>::value,
    &MetadataFor<commands_calibration::ReadEeprom::Response>::value,
    &MetadataFor<commands_calibration::ReadFirmwareVersion::Response>::value,
    &MetadataFor<commands_calibration::ReadDeviceIdString::Response>::value,
    &MetadataFor<commands_calibration::SurveyedGyroMatrix::Response>::value,
    &MetadataFor<commands_calibration::SurveyedGyroOffset::Response>::value,
    &MetadataFor<commands_calibration::SurveyedAccelMatrix::Response>::value,
    &MetadataFor<commands_calibration::SurveyedAccelOffset::Response>::value,
    &MetadataFor<commands_calibration::MagCalOffset::Response>::value,
    &MetadataFor<commands_calibration::FactoryBits::Response>::value,
    &MetadataFor<commands_calibration::MessageFormat::Response>::value,
    &MetadataFor<commands_calibration::AccelCoefficients::Response>::value,
    &MetadataFor<commands_calibration::GyroCoefficients::Response>::value,
    &MetadataFor<commands_calibration::MagCoefficients::Response>::value,
    &MetadataFor<commands_calibration::SensorTest::Response>::value,
};
const DescriptorSetInfo FULL_COMMANDS_CALIBRATION = {0x61, "Calibration Commands", {33, FULL_COMMANDS_CALIBRATION_FIELDS}};

} // namespace metadata
} // namespace norv
