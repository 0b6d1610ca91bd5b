// generated from protocol/definitions/data_calibration.toml by protocol/definitions/generate.py — do not edit
#include "protocol/generated/data_calibration_metadata.h"

namespace norv {
namespace metadata {

namespace {
extern const EnumInfo T_CalibrationSource;
extern const FieldInfo F_data_calibration_BundledAccel;
extern const FieldInfo F_data_calibration_BundledGyro;
extern const FieldInfo F_data_calibration_BundledMag;
extern const FieldInfo F_data_calibration_GpsTimestamp;
extern const FieldInfo F_data_calibration_RawPressure;
extern const FieldInfo F_data_calibration_ScaledPressure;
} // namespace

namespace {
const EnumInfo::Entry T_CalibrationSource_items[5] = {
    {0x0u, "SENSOR_AVERAGE", "Average."},
    {0x1u, "SENSOR1", "Sensor 1."},
    {0x2u, "SENSOR2", "Sensor 2."},
    {0x3u, "SENSOR3", "Sensor 3."},
    {0x4u, "SENSOR4", "Sensor 4."},
};
const EnumInfo T_CalibrationSource = {"CalibrationSource", "Which sensor a reading comes from.", 3, {5, T_CalibrationSource_items}};

const ParameterInfo F_data_calibration_BundledAccel_parameters[4] = {
    {"axis", "Axis.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"num_sensors", "Sensors reporting.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"values", "Readings.", 11, nullptr, nullptr, 0x01, 4, 0, 0, 0, 0},
    {"temperatures", "Temperatures.", 11, nullptr, nullptr, 0x01, 4, 0, 0, 0, 0},
};
const FieldInfo F_data_calibration_BundledAccel = {
    {"data_calibration::BundledAccel", "bundled_accel", "One axis of up to four accelerometers; unused slots hold NaN.", {4, F_data_calibration_BundledAccel_parameters}},
    {0xE1, 0x04}, 0x80, nullptr};

const ParameterInfo F_data_calibration_BundledGyro_parameters[4] = {
    {"axis", "Axis.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"num_sensors", "Sensors reporting.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"values", "Readings.", 11, nullptr, nullptr, 0x01, 4, 0, 0, 0, 0},
    {"temperatures", "Temperatures.", 11, nullptr, nullptr, 0x01, 4, 0, 0, 0, 0},
};
const FieldInfo F_data_calibration_BundledGyro = {
    {"data_calibration::BundledGyro", "bundled_gyro", "One axis of up to four gyroscopes; unused slots hold NaN.", {4, F_data_calibration_BundledGyro_parameters}},
    {0xE1, 0x05}, 0x80, nullptr};

const ParameterInfo F_data_calibration_BundledMag_parameters[4] = {
    {"axis", "Axis.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"num_sensors", "Sensors reporting.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"values", "Readings.", 11, nullptr, nullptr, 0x01, 4, 0, 0, 0, 0},
    {"temperatures", "Temperatures.", 11, nullptr, nullptr, 0x01, 4, 0, 0, 0, 0},
};
const FieldInfo F_data_calibration_BundledMag = {
    {"data_calibration::BundledMag", "bundled_mag", "One axis of up to four magnetometers; unused slots hold NaN.", {4, F_data_calibration_BundledMag_parameters}},
    {0xE1, 0x06}, 0x80, nullptr};

const ParameterInfo F_data_calibration_GpsTimestamp_parameters[3] = {
    {"tow", "[seconds]", 12, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"week_number", "[weeks since 1980]", 5, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"valid_flags", "1 valid.", 5, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo F_data_calibration_GpsTimestamp = {
    {"data_calibration::GpsTimestamp", "gps_timestamp", "GPS time of the calibration data.", {3, F_data_calibration_GpsTimestamp_parameters}},
    {0xE1, 0x12}, 0x80, nullptr};

const ParameterInfo F_data_calibration_RawPressure_parameters[3] = {
    {"source", "Source.", 13, &T_CalibrationSource, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"raw_pressure", "[counts]", 11, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"temp", "[counts]", 11, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo F_data_calibration_RawPressure = {
    {"data_calibration::RawPressure", "raw_pressure", "Raw pressure and temperature of one source.", {3, F_data_calibration_RawPressure_parameters}},
    {0xE1, 0x60}, 0x80, nullptr};

const ParameterInfo F_data_calibration_ScaledPressure_parameters[3] = {
    {"source", "Source.", 13, &T_CalibrationSource, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"scaled_pressure", "Pressure.", 11, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"temp", "Temperature.", 11, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo F_data_calibration_ScaledPressure = {
    {"data_calibration::ScaledPressure", "scaled_pressure", "Scaled pressure and temperature of one source.", {3, F_data_calibration_ScaledPressure_parameters}},
    {0xE1, 0x61}, 0x80, nullptr};

} // namespace

static const FieldInfo* const FULL_DATA_CALIBRATION_FIELDS[6] = {
    &F_data_calibration_BundledAccel,
    &F_data_calibration_BundledGyro,
    &F_data_calibration_BundledMag,
    &F_data_calibration_GpsTimestamp,
    &F_data_calibration_RawPressure,
    &F_data_calibration_ScaledPressure,
};
const DescriptorSetInfo FULL_DATA_CALIBRATION = {0xE1, "Calibration Data", {6, FULL_DATA_CALIBRATION_FIELDS}};

} // namespace metadata
} // namespace norv
