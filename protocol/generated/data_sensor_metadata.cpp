// generated from protocol/definitions/data_sensor.toml by protocol/definitions/generate.py — do not edit
#include "protocol/generated/data_sensor_metadata.h"

namespace norv {
namespace metadata {

const EnumInfo::Entry MetadataFor<data_sensor::GpsTimestamp::ValidFlags>::entries[5] = {
    {0x1u, "pps_valid", "A PPS signal is present."},
    {0x2u, "time_refresh", "Toggles when the time is refreshed."},
    {0x4u, "time_initialized", "Time has been set."},
    {0x8u, "tow_valid", "Time of week is valid."},
    {0x10u, "week_number_valid", "Week number is valid."},
};
const BitfieldInfo MetadataFor<data_sensor::GpsTimestamp::ValidFlags>::value = {"ValidFlags", "State of the sensor set's GPS time.", 5, {5, entries}};

const EnumInfo::Entry MetadataFor<data_sensor::OverrangeStatus::Status>::entries[10] = {
    {0x1u, "accel_x", "Accelerometer X."},
    {0x2u, "accel_y", "Accelerometer Y."},
    {0x4u, "accel_z", "Accelerometer Z."},
    {0x10u, "gyro_x", "Gyroscope X."},
    {0x20u, "gyro_y", "Gyroscope Y."},
    {0x40u, "gyro_z", "Gyroscope Z."},
    {0x100u, "mag_x", "Magnetometer X."},
    {0x200u, "mag_y", "Magnetometer Y."},
    {0x400u, "mag_z", "Magnetometer Z."},
    {0x1000u, "press", "Pressure sensor."},
};
const BitfieldInfo MetadataFor<data_sensor::OverrangeStatus::Status>::value = {"Status", "Sensor axes that are over range.", 5, {10, entries}};

const ParameterInfo MetadataFor<data_sensor::RawAccel>::parameters[1] = {
    {"raw_accel", "Native sensor counts.", 15, &MetadataFor<norv::Vector3f>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<data_sensor::RawAccel>::value = {
    {"data_sensor::RawAccel", "raw_accel", "Accelerometer output in native sensor counts.", {1, parameters}},
    {0x80, 0x01}, 0x00, nullptr};

const ParameterInfo MetadataFor<data_sensor::RawGyro>::parameters[1] = {
    {"raw_gyro", "Native sensor counts.", 15, &MetadataFor<norv::Vector3f>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<data_sensor::RawGyro>::value = {
    {"data_sensor::RawGyro", "raw_gyro", "Gyroscope output in native sensor counts.", {1, parameters}},
    {0x80, 0x02}, 0x00, nullptr};

const ParameterInfo MetadataFor<data_sensor::RawMag>::parameters[1] = {
    {"raw_mag", "Native sensor counts.", 15, &MetadataFor<norv::Vector3f>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<data_sensor::RawMag>::value = {
    {"data_sensor::RawMag", "raw_mag", "Magnetometer output in native sensor counts.", {1, parameters}},
    {0x80, 0x03}, 0x00, nullptr};

const ParameterInfo MetadataFor<data_sensor::ScaledAccel>::parameters[1] = {
    {"scaled_accel", "[g]", 15, &MetadataFor<norv::Vector3f>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<data_sensor::ScaledAccel>::value = {
    {"data_sensor::ScaledAccel", "scaled_accel", "Acceleration.", {1, parameters}},
    {0x80, 0x04}, 0x00, nullptr};

const ParameterInfo MetadataFor<data_sensor::ScaledGyro>::parameters[1] = {
    {"scaled_gyro", "[radians/second]", 15, &MetadataFor<norv::Vector3f>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<data_sensor::ScaledGyro>::value = {
    {"data_sensor::ScaledGyro", "scaled_gyro", "Angular rate.", {1, parameters}},
    {0x80, 0x05}, 0x00, nullptr};

const ParameterInfo MetadataFor<data_sensor::ScaledMag>::parameters[1] = {
    {"scaled_mag", "[Gauss]", 15, &MetadataFor<norv::Vector3f>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<data_sensor::ScaledMag>::value = {
    {"data_sensor::ScaledMag", "scaled_mag", "Magnetic field.", {1, parameters}},
    {0x80, 0x06}, 0x00, nullptr};

const ParameterInfo MetadataFor<data_sensor::DeltaTheta>::parameters[1] = {
    {"delta_theta", "[radians]", 15, &MetadataFor<norv::Vector3f>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<data_sensor::DeltaTheta>::value = {
    {"data_sensor::DeltaTheta", "delta_theta", "Integrated angular rate over the output period.", {1, parameters}},
    {0x80, 0x07}, 0x00, nullptr};

const ParameterInfo MetadataFor<data_sensor::DeltaVelocity>::parameters[1] = {
    {"delta_velocity", "[g*sec]", 15, &MetadataFor<norv::Vector3f>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<data_sensor::DeltaVelocity>::value = {
    {"data_sensor::DeltaVelocity", "delta_velocity", "Integrated acceleration over the output period.", {1, parameters}},
    {0x80, 0x08}, 0x00, nullptr};

const ParameterInfo MetadataFor<data_sensor::CompOrientationMatrix>::parameters[1] = {
    {"m", "Row-major 3x3 matrix.", 15, &MetadataFor<norv::Matrix3f>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<data_sensor::CompOrientationMatrix>::value = {
    {"data_sensor::CompOrientationMatrix", "Complementary Filter Orientation Matrix", "Orientation of the complementary filter as a rotation matrix.", {1, parameters}},
    {0x80, 0x09}, 0x00, nullptr};

const ParameterInfo MetadataFor<data_sensor::CompQuaternion>::parameters[1] = {
    {"q", "Quaternion w, x, y, z.", 15, &MetadataFor<norv::Vector4f>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<data_sensor::CompQuaternion>::value = {
    {"data_sensor::CompQuaternion", "Complementary Filter Quaternion", "Orientation of the complementary filter as a quaternion.", {1, parameters}},
    {0x80, 0x0A}, 0x00, nullptr};

const ParameterInfo MetadataFor<data_sensor::CompOrientationUpdateMatrix>::parameters[1] = {
    {"m", "Row-major 3x3 matrix.", 15, &MetadataFor<norv::Matrix3f>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<data_sensor::CompOrientationUpdateMatrix>::value = {
    {"data_sensor::CompOrientationUpdateMatrix", "Complementary Filter Orientation Update Matrix", "Deprecated: orientation change over the output period.", {1, parameters}},
    {0x80, 0x0B}, 0x00, nullptr};

const ParameterInfo MetadataFor<data_sensor::CompEulerAngles>::parameters[3] = {
    {"roll", "[radians]", 11, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"pitch", "[radians]", 11, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"yaw", "[radians]", 11, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<data_sensor::CompEulerAngles>::value = {
    {"data_sensor::CompEulerAngles", "Complementary Filter Euler Angles", "Orientation of the complementary filter as Euler angles.", {3, parameters}},
    {0x80, 0x0C}, 0x00, nullptr};

const ParameterInfo MetadataFor<data_sensor::OrientationRawTemp>::parameters[1] = {
    {"raw_temp", "Raw sensor temperatures.", 5, nullptr, nullptr, 0x01, 4, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<data_sensor::OrientationRawTemp>::value = {
    {"data_sensor::OrientationRawTemp", "orientation_raw_temp", "Deprecated: raw temperature readings.", {1, parameters}},
    {0x80, 0x0D}, 0x00, nullptr};

const ParameterInfo MetadataFor<data_sensor::InternalTimestamp>::parameters[1] = {
    {"counts", "Internal counts.", 7, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<data_sensor::InternalTimestamp>::value = {
    {"data_sensor::InternalTimestamp", "internal_timestamp", "Deprecated: internal time counter.", {1, parameters}},
    {0x80, 0x0E}, 0x00, nullptr};

const ParameterInfo MetadataFor<data_sensor::PpsTimestamp>::parameters[2] = {
    {"seconds", "[seconds]", 7, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"useconds", "[microseconds]", 7, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<data_sensor::PpsTimestamp>::value = {
    {"data_sensor::PpsTimestamp", "PPS Timestamp", "Deprecated: time since the last PPS.", {2, parameters}},
    {0x80, 0x0F}, 0x00, nullptr};

const ParameterInfo MetadataFor<data_sensor::NorthVector>::parameters[1] = {
    {"north", "[Gauss]", 15, &MetadataFor<norv::Vector3f>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<data_sensor::NorthVector>::value = {
    {"data_sensor::NorthVector", "north_vector", "Magnetic north in the sensor frame.", {1, parameters}},
    {0x80, 0x10}, 0x00, nullptr};

const ParameterInfo MetadataFor<data_sensor::UpVector>::parameters[1] = {
    {"up", "[Gs]", 15, &MetadataFor<norv::Vector3f>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<data_sensor::UpVector>::value = {
    {"data_sensor::UpVector", "up_vector", "Gravity direction in the sensor frame.", {1, parameters}},
    {0x80, 0x11}, 0x00, nullptr};

const ParameterInfo MetadataFor<data_sensor::GpsTimestamp>::parameters[3] = {
    {"tow", "GPS time of week [seconds].", 12, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"week_number", "GPS week number [weeks].", 5, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"valid_flags", "State of the time.", 14, &MetadataFor<data_sensor::GpsTimestamp::ValidFlags>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<data_sensor::GpsTimestamp>::value = {
    {"data_sensor::GpsTimestamp", "gps_timestamp", "GPS time of the sensor data.", {3, parameters}},
    {0x80, 0x12}, 0x00, nullptr};

const ParameterInfo MetadataFor<data_sensor::TemperatureAbs>::parameters[3] = {
    {"min_temp", "[degC]", 11, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"max_temp", "[degC]", 11, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"mean_temp", "[degC]", 11, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<data_sensor::TemperatureAbs>::value = {
    {"data_sensor::TemperatureAbs", "Temperature Statistics", "Sensor temperatures over the output period.", {3, parameters}},
    {0x80, 0x14}, 0x00, nullptr};

const ParameterInfo MetadataFor<data_sensor::RawPressure>::parameters[1] = {
    {"raw_pressure", "Native sensor counts.", 11, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<data_sensor::RawPressure>::value = {
    {"data_sensor::RawPressure", "raw_pressure", "Pressure sensor output in native counts.", {1, parameters}},
    {0x80, 0x16}, 0x00, nullptr};

const ParameterInfo MetadataFor<data_sensor::ScaledPressure>::parameters[1] = {
    {"scaled_pressure", "[mBar]", 11, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<data_sensor::ScaledPressure>::value = {
    {"data_sensor::ScaledPressure", "scaled_pressure", "Barometric pressure.", {1, parameters}},
    {0x80, 0x17}, 0x00, nullptr};

const ParameterInfo MetadataFor<data_sensor::OverrangeStatus>::parameters[1] = {
    {"status", "Over-range axes.", 14, &MetadataFor<data_sensor::OverrangeStatus::Status>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<data_sensor::OverrangeStatus>::value = {
    {"data_sensor::OverrangeStatus", "overrange_status", "Sensor axes that saturated.", {1, parameters}},
    {0x80, 0x18}, 0x00, nullptr};

const ParameterInfo MetadataFor<data_sensor::OdometerData>::parameters[3] = {
    {"speed", "[m/s]", 11, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"uncertainty", "[m/s]", 11, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"valid_flags", "Bit 0 set when an odometer is configured.", 5, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<data_sensor::OdometerData>::value = {
    {"data_sensor::OdometerData", "odometer_data", "Speed measured by the odometer.", {3, parameters}},
    {0x80, 0x40}, 0x00, nullptr};

static const FieldInfo* const DATA_SENSOR_FIELDS[23] = {
    &MetadataFor<data_sensor::RawAccel>::value,
    &MetadataFor<data_sensor::RawGyro>::value,
    &MetadataFor<data_sensor::RawMag>::value,
    &MetadataFor<data_sensor::ScaledAccel>::value,
    &MetadataFor<data_sensor::ScaledGyro>::value,
    &MetadataFor<data_sensor::ScaledMag>::value,
    &MetadataFor<data_sensor::DeltaTheta>::value,
    &MetadataFor<data_sensor::DeltaVelocity>::value,
    &MetadataFor<data_sensor::CompOrientationMatrix>::value,
    &MetadataFor<data_sensor::CompQuaternion>::value,
    &MetadataFor<data_sensor::CompOrientationUpdateMatrix>::value,
    &MetadataFor<data_sensor::CompEulerAngles>::value,
    &MetadataFor<data_sensor::OrientationRawTemp>::value,
    &MetadataFor<data_sensor::InternalTimestamp>::value,
    &MetadataFor<data_sensor::PpsTimestamp>::value,
    &MetadataFor<data_sensor::NorthVector>::value,
    &MetadataFor<data_sensor::UpVector>::value,
    &MetadataFor<data_sensor::GpsTimestamp>::value,
    &MetadataFor<data_sensor::TemperatureAbs>::value,
    &MetadataFor<data_sensor::RawPressure>::value,
    &MetadataFor<data_sensor::ScaledPressure>::value,
    &MetadataFor<data_sensor::OverrangeStatus>::value,
    &MetadataFor<data_sensor::OdometerData>::value,
};
const DescriptorSetInfo DATA_SENSOR = {0x80, "Sensor Data", {23, DATA_SENSOR_FIELDS}};

} // namespace metadata
} // namespace norv
