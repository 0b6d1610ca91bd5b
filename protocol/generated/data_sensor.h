// generated from protocol/definitions/data_sensor.toml by protocol/definitions/generate.py — do not edit
// Records of descriptor set 0x80 (Sensor Data).
#pragma once

#include <cstddef>
#include <cstdint>

#include "protocol/norv_records.h"

namespace norv {
namespace data_sensor {

// raw_accel: Accelerometer output in native sensor counts.
struct RawAccel
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x80;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x01;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    norv::Vector3f raw_accel = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);
};

// raw_gyro: Gyroscope output in native sensor counts.
struct RawGyro
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x80;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x02;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    norv::Vector3f raw_gyro = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);
};

// raw_mag: Magnetometer output in native sensor counts.
struct RawMag
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x80;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x03;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    norv::Vector3f raw_mag = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);
};

// scaled_accel: Acceleration.
struct ScaledAccel
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x80;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x04;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    norv::Vector3f scaled_accel = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);
};

// scaled_gyro: Angular rate.
struct ScaledGyro
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x80;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x05;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    norv::Vector3f scaled_gyro = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);
};

// scaled_mag: Magnetic field.
struct ScaledMag
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x80;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x06;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    norv::Vector3f scaled_mag = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);
};

// delta_theta: Integrated angular rate over the output period.
struct DeltaTheta
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x80;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x07;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    norv::Vector3f delta_theta = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);
};

// delta_velocity: Integrated acceleration over the output period.
struct DeltaVelocity
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x80;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x08;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    norv::Vector3f delta_velocity = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);
};

// Complementary Filter Orientation Matrix: Orientation of the complementary filter as a rotation matrix.
struct CompOrientationMatrix
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x80;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x09;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    norv::Matrix3f m = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);
};

// Complementary Filter Quaternion: Orientation of the complementary filter as a quaternion.
struct CompQuaternion
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x80;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x0A;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    norv::Vector4f q = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);
};

// Complementary Filter Orientation Update Matrix: Deprecated: orientation change over the output period.
struct CompOrientationUpdateMatrix
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x80;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x0B;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    norv::Matrix3f m = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);
};

// Complementary Filter Euler Angles: Orientation of the complementary filter as Euler angles.
struct CompEulerAngles
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x80;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x0C;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    float roll = {};
    float pitch = {};
    float yaw = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);
};

// orientation_raw_temp: Deprecated: raw temperature readings.
struct OrientationRawTemp
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x80;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x0D;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    uint16_t raw_temp[4] = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);
};

// internal_timestamp: Deprecated: internal time counter.
struct InternalTimestamp
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x80;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x0E;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    uint32_t counts = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);
};

// PPS Timestamp: Deprecated: time since the last PPS.
struct PpsTimestamp
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x80;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x0F;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    uint32_t seconds = {};
    uint32_t useconds = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);
};

// north_vector: Magnetic north in the sensor frame.
struct NorthVector
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x80;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x10;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    norv::Vector3f north = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);
};

// up_vector: Gravity direction in the sensor frame.
struct UpVector
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x80;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x11;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    norv::Vector3f up = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);
};

// gps_timestamp: GPS time of the sensor data.
struct GpsTimestamp
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x80;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x12;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    // State of the sensor set's GPS time.
    struct ValidFlags
    {
        static constexpr uint16_t PPS_VALID = 0x0001;
        static constexpr uint16_t TIME_REFRESH = 0x0002;
        static constexpr uint16_t TIME_INITIALIZED = 0x0004;
        static constexpr uint16_t TOW_VALID = 0x0008;
        static constexpr uint16_t WEEK_NUMBER_VALID = 0x0010;
    
        uint16_t value = 0;
    
        constexpr ValidFlags() = default;
        constexpr ValidFlags(uint16_t bits) : value(bits) {}
        constexpr operator uint16_t() const { return value; }
        constexpr bool isSet(uint16_t mask) const { return (value & mask) == mask; }
        void insert(velmora::Serializer& serializer) const { serializer.insert(value); }
        void extract(velmora::Serializer& serializer) { serializer.extract(value); }
    };

    double tow = {};
    uint16_t week_number = {};
    GpsTimestamp::ValidFlags valid_flags = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);
};

// Temperature Statistics: Sensor temperatures over the output period.
struct TemperatureAbs
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x80;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x14;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    float min_temp = {};
    float max_temp = {};
    float mean_temp = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);
};

// raw_pressure: Pressure sensor output in native counts.
struct RawPressure
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x80;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x16;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    float raw_pressure = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);
};

// scaled_pressure: Barometric pressure.
struct ScaledPressure
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x80;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x17;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    float scaled_pressure = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);
};

// overrange_status: Sensor axes that saturated.
struct OverrangeStatus
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x80;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x18;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    // Sensor axes that are over range.
    struct Status
    {
        static constexpr uint16_t ACCEL_X = 0x0001;
        static constexpr uint16_t ACCEL_Y = 0x0002;
        static constexpr uint16_t ACCEL_Z = 0x0004;
        static constexpr uint16_t GYRO_X = 0x0010;
        static constexpr uint16_t GYRO_Y = 0x0020;
        static constexpr uint16_t GYRO_Z = 0x0040;
        static constexpr uint16_t MAG_X = 0x0100;
        static constexpr uint16_t MAG_Y = 0x0200;
        static constexpr uint16_t MAG_Z = 0x0400;
        static constexpr uint16_t PRESS = 0x1000;
    
        uint16_t value = 0;
    
        constexpr Status() = default;
        constexpr Status(uint16_t bits) : value(bits) {}
        constexpr operator uint16_t() const { return value; }
        constexpr bool isSet(uint16_t mask) const { return (value & mask) == mask; }
        void insert(velmora::Serializer& serializer) const { serializer.insert(value); }
        void extract(velmora::Serializer& serializer) { serializer.extract(value); }
    };

    OverrangeStatus::Status status = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);
};

// odometer_data: Speed measured by the odometer.
struct OdometerData
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x80;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x40;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    float speed = {};
    float uncertainty = {};
    uint16_t valid_flags = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);
};


} // namespace data_sensor
} // namespace norv
