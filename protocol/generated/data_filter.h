// generated from protocol/definitions/data_filter.toml by protocol/definitions/generate.py — do not edit
// Records of descriptor set 0x82 (Filter Data).
#pragma once

#include <cstddef>
#include <cstdint>

#include "protocol/norv_records.h"

namespace norv {
namespace data_filter {

// Filter state; the names of one value differ between device families.
enum class FilterMode : uint16_t
{
    ZA5_STARTUP = 0x0000,
    ZA5_INIT = 0x0001,
    ZA5_RUN_SOLUTION_VALID = 0x0002,
    ZA5_RUN_SOLUTION_ERROR = 0x0003,
    INIT = 0x0001,
    VERT_GYRO = 0x0002,
    AHRS = 0x0003,
    FULL_NAV = 0x0004,
};

// Vehicle dynamics mode.
enum class FilterDynamicsMode : uint16_t
{
    ZA5_PORTABLE = 0x0001,
    ZA5_AUTOMOTIVE = 0x0002,
    ZA5_AIRBORNE = 0x0003,
    ZK7_DEFAULT = 0x0001,
};

// Filter status; which names apply depends on the device family and the filter state.
struct FilterStatusFlags
{
    static constexpr uint16_t ZA5_INIT_NO_ATTITUDE = 0x1000;
    static constexpr uint16_t ZA5_INIT_NO_POSITION_VELOCITY = 0x2000;
    static constexpr uint16_t ZA5_RUN_IMU_UNAVAILABLE = 0x0001;
    static constexpr uint16_t ZA5_RUN_GPS_UNAVAILABLE = 0x0002;
    static constexpr uint16_t ZA5_RUN_MATRIX_SINGULARITY = 0x0008;
    static constexpr uint16_t ZA5_RUN_POSITION_COVARIANCE_WARNING = 0x0010;
    static constexpr uint16_t ZA5_RUN_VELOCITY_COVARIANCE_WARNING = 0x0020;
    static constexpr uint16_t ZA5_RUN_ATTITUDE_COVARIANCE_WARNING = 0x0040;
    static constexpr uint16_t ZA5_RUN_NAN_IN_SOLUTION_WARNING = 0x0080;
    static constexpr uint16_t ZA5_RUN_GYRO_BIAS_EST_HIGH_WARNING = 0x0100;
    static constexpr uint16_t ZA5_RUN_ACCEL_BIAS_EST_HIGH_WARNING = 0x0200;
    static constexpr uint16_t ZA5_RUN_GYRO_SCALE_FACTOR_EST_HIGH_WARNING = 0x0400;
    static constexpr uint16_t ZA5_RUN_ACCEL_SCALE_FACTOR_EST_HIGH_WARNING = 0x0800;
    static constexpr uint16_t ZA5_RUN_MAG_BIAS_EST_HIGH_WARNING = 0x1000;
    static constexpr uint16_t ZA5_RUN_ANT_OFFSET_CORRECTION_EST_HIGH_WARNING = 0x2000;
    static constexpr uint16_t ZA5_RUN_MAG_HARD_IRON_EST_HIGH_WARNING = 0x4000;
    static constexpr uint16_t ZA5_RUN_MAG_SOFT_IRON_EST_HIGH_WARNING = 0x8000;
    static constexpr uint16_t ZK7_FILTER_CONDITION = 0x0003;
    static constexpr uint16_t ZK7_ROLL_PITCH_WARNING = 0x0004;
    static constexpr uint16_t ZK7_HEADING_WARNING = 0x0008;
    static constexpr uint16_t ZK7_POSITION_WARNING = 0x0010;
    static constexpr uint16_t ZK7_VELOCITY_WARNING = 0x0020;
    static constexpr uint16_t ZK7_IMU_BIAS_WARNING = 0x0040;
    static constexpr uint16_t ZK7_GNSS_CLK_WARNING = 0x0080;
    static constexpr uint16_t ZK7_ANTENNA_LEVER_ARM_WARNING = 0x0100;
    static constexpr uint16_t ZK7_MOUNTING_TRANSFORM_WARNING = 0x0200;
    static constexpr uint16_t ZK7_TIME_SYNC_WARNING = 0x0400;
    static constexpr uint16_t ZK7_SOLUTION_ERROR = 0xF000;

    uint16_t value = 0;

    constexpr FilterStatusFlags() = default;
    constexpr FilterStatusFlags(uint16_t bits) : value(bits) {}
    constexpr operator uint16_t() const { return value; }
    constexpr bool isSet(uint16_t mask) const { return (value & mask) == mask; }
    void insert(velmora::Serializer& serializer) const { serializer.insert(value); }
    void extract(velmora::Serializer& serializer) { serializer.extract(value); }
};

// State of GNSS aiding and the signals used.
struct GnssAidStatusFlags
{
    static constexpr uint16_t TIGHT_COUPLING = 0x0001;
    static constexpr uint16_t DIFFERENTIAL = 0x0002;
    static constexpr uint16_t INTEGER_FIX = 0x0004;
    static constexpr uint16_t GPS_L1 = 0x0008;
    static constexpr uint16_t GPS_L2 = 0x0010;
    static constexpr uint16_t GPS_L5 = 0x0020;
    static constexpr uint16_t GLO_L1 = 0x0040;
    static constexpr uint16_t GLO_L2 = 0x0080;
    static constexpr uint16_t GAL_E1 = 0x0100;
    static constexpr uint16_t GAL_E5 = 0x0200;
    static constexpr uint16_t GAL_E6 = 0x0400;
    static constexpr uint16_t BEI_B1 = 0x0800;
    static constexpr uint16_t BEI_B2 = 0x1000;
    static constexpr uint16_t BEI_B3 = 0x2000;
    static constexpr uint16_t NO_FIX = 0x4000;
    static constexpr uint16_t CONFIG_ERROR = 0x8000;

    uint16_t value = 0;

    constexpr GnssAidStatusFlags() = default;
    constexpr GnssAidStatusFlags(uint16_t bits) : value(bits) {}
    constexpr operator uint16_t() const { return value; }
    constexpr bool isSet(uint16_t mask) const { return (value & mask) == mask; }
    void insert(velmora::Serializer& serializer) const { serializer.insert(value); }
    void extract(velmora::Serializer& serializer) { serializer.extract(value); }
};

// Kind of aiding measurement; 0x20 and above are commanded through the aiding set.
enum class FilterAidingMeasurementType : uint8_t
{
    GNSS = 0x01,
    DUAL_ANTENNA = 0x02,
    HEADING = 0x03,
    PRESSURE = 0x04,
    MAGNETOMETER = 0x05,
    SPEED = 0x06,
    AIDING_POS_ECEF = 0x21,
    AIDING_POS_LLH = 0x22,
    AIDING_HEIGHT_ABOVE_ELLIPSOID = 0x23,
    AIDING_VEL_ECEF = 0x28,
    AIDING_VEL_NED = 0x29,
    AIDING_VEL_BODY_FRAME = 0x2A,
    AIDING_HEADING_TRUE = 0x31,
    AIDING_MAGNETIC_FIELD = 0x32,
    AIDING_PRESSURE = 0x33,
};

// How the filter used a measurement.
struct FilterMeasurementIndicator
{
    static constexpr uint8_t ENABLED = 0x01;
    static constexpr uint8_t USED = 0x02;
    static constexpr uint8_t RESIDUAL_HIGH_WARNING = 0x04;
    static constexpr uint8_t SAMPLE_TIME_WARNING = 0x08;
    static constexpr uint8_t CONFIGURATION_ERROR = 0x10;
    static constexpr uint8_t MAX_NUM_MEAS_EXCEEDED = 0x20;

    uint8_t value = 0;

    constexpr FilterMeasurementIndicator() = default;
    constexpr FilterMeasurementIndicator(uint8_t bits) : value(bits) {}
    constexpr operator uint8_t() const { return value; }
    constexpr bool isSet(uint8_t mask) const { return (value & mask) == mask; }
    void insert(velmora::Serializer& serializer) const { serializer.insert(value); }
    void extract(velmora::Serializer& serializer) { serializer.extract(value); }
};

// LLH Position: Position as latitude, longitude and height.
struct PositionLlh
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x82;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x01;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    double latitude = {};
    double longitude = {};
    double ellipsoid_height = {};
    uint16_t valid_flags = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);
};

// velocity_ned: Velocity in the north-east-down frame.
struct VelocityNed
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x82;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x02;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    float north = {};
    float east = {};
    float down = {};
    uint16_t valid_flags = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);
};

// attitude_quaternion: Attitude as a quaternion.
struct AttitudeQuaternion
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x82;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x03;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    norv::Vector4f q = {};
    uint16_t valid_flags = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);
};

// attitude_dcm: Attitude as a direction cosine matrix.
struct AttitudeDcm
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x82;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x04;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    norv::Matrix3f dcm = {};
    uint16_t valid_flags = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);
};

// euler_angles: Attitude as Euler angles.
struct EulerAngles
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x82;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x05;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    float roll = {};
    float pitch = {};
    float yaw = {};
    uint16_t valid_flags = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);
};

// gyro_bias: Estimated gyroscope bias.
struct GyroBias
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x82;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x06;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    norv::Vector3f bias = {};
    uint16_t valid_flags = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);
};

// accel_bias: Estimated accelerometer bias.
struct AccelBias
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x82;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x07;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    norv::Vector3f bias = {};
    uint16_t valid_flags = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);
};

// LLH Position Uncertainty: Position uncertainty, 1 sigma.
struct PositionLlhUncertainty
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x82;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x08;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    float north = {};
    float east = {};
    float down = {};
    uint16_t valid_flags = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);
};

// NED Velocity Uncertainty: Velocity uncertainty, 1 sigma.
struct VelocityNedUncertainty
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x82;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x09;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    float north = {};
    float east = {};
    float down = {};
    uint16_t valid_flags = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);
};

// euler_angles_uncertainty: Attitude uncertainty, 1 sigma.
struct EulerAnglesUncertainty
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x82;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x0A;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    float roll = {};
    float pitch = {};
    float yaw = {};
    uint16_t valid_flags = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);
};

// gyro_bias_uncertainty: Gyroscope bias uncertainty, 1 sigma.
struct GyroBiasUncertainty
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x82;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x0B;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    norv::Vector3f bias_uncert = {};
    uint16_t valid_flags = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);
};

// accel_bias_uncertainty: Accelerometer bias uncertainty, 1 sigma.
struct AccelBiasUncertainty
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x82;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x0C;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    norv::Vector3f bias_uncert = {};
    uint16_t valid_flags = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);
};

// linear_accel: Acceleration with gravity removed.
struct LinearAccel
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x82;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x0D;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    norv::Vector3f accel = {};
    uint16_t valid_flags = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);
};

// comp_angular_rate: Angular rate corrected for the estimated bias.
struct CompAngularRate
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x82;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x0E;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    norv::Vector3f gyro = {};
    uint16_t valid_flags = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);
};

// wgs84_gravity_mag: Gravity magnitude of the WGS84 model.
struct Wgs84GravityMag
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x82;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x0F;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    float magnitude = {};
    uint16_t valid_flags = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);
};

// status: State of the navigation filter.
struct Status
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x82;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x10;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    FilterMode filter_state = {};
    FilterDynamicsMode dynamics_mode = {};
    FilterStatusFlags status_flags = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);
};

// timestamp: GPS time of the filter solution.
struct Timestamp
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x82;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x11;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    double tow = {};
    uint16_t week_number = {};
    uint16_t valid_flags = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);
};

// quaternion_attitude_uncertainty: Attitude uncertainty as a quaternion.
struct QuaternionAttitudeUncertainty
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x82;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x12;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    norv::Vector4f q = {};
    uint16_t valid_flags = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);
};

// gravity_vector: Gravity in the sensor frame.
struct GravityVector
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x82;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x13;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    norv::Vector3f gravity = {};
    uint16_t valid_flags = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);
};

// heading_update_state: Last heading update; valid when one came within 2 seconds.
struct HeadingUpdateState
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x82;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x14;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    // Source of the heading update.
    enum class HeadingSource : uint16_t
    {
        NONE = 0x0000,
        MAGNETOMETER = 0x0001,
        GNSS_VELOCITY_VECTOR = 0x0002,
        EXTERNAL = 0x0004,
        DUAL_ANTENNA = 0x0008,
    };

    float heading = {};
    float heading_1sigma = {};
    HeadingUpdateState::HeadingSource source = {};
    uint16_t valid_flags = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);
};

// magnetic_model: Magnetic field of the world magnetic model.
struct MagneticModel
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x82;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x15;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    float intensity_north = {};
    float intensity_east = {};
    float intensity_down = {};
    float inclination = {};
    float declination = {};
    uint16_t valid_flags = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);
};

// gyro_scale_factor: Estimated gyroscope scale factor.
struct GyroScaleFactor
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x82;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x16;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    norv::Vector3f scale_factor = {};
    uint16_t valid_flags = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);
};

// accel_scale_factor: Estimated accelerometer scale factor.
struct AccelScaleFactor
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x82;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x17;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    norv::Vector3f scale_factor = {};
    uint16_t valid_flags = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);
};

// gyro_scale_factor_uncertainty: Gyroscope scale factor uncertainty.
struct GyroScaleFactorUncertainty
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x82;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x18;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    norv::Vector3f scale_factor_uncert = {};
    uint16_t valid_flags = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);
};

// accel_scale_factor_uncertainty: Accelerometer scale factor uncertainty.
struct AccelScaleFactorUncertainty
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x82;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x19;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    norv::Vector3f scale_factor_uncert = {};
    uint16_t valid_flags = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);
};

// mag_bias: Estimated magnetometer bias.
struct MagBias
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x82;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x1A;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    norv::Vector3f bias = {};
    uint16_t valid_flags = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);
};

// mag_bias_uncertainty: Magnetometer bias uncertainty.
struct MagBiasUncertainty
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x82;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x1B;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    norv::Vector3f bias_uncert = {};
    uint16_t valid_flags = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);
};

// Compensated Acceleration: Acceleration corrected for bias and scale factor.
struct CompAccel
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x82;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x1C;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    norv::Vector3f accel = {};
    uint16_t valid_flags = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);
};

// standard_atmosphere: Standard atmosphere at the current altitude.
struct StandardAtmosphere
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x82;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x20;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    float geometric_altitude = {};
    float geopotential_altitude = {};
    float standard_temperature = {};
    float standard_pressure = {};
    float standard_density = {};
    uint16_t valid_flags = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);
};

// pressure_altitude: Altitude from the pressure sensor.
struct PressureAltitude
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x82;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x21;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    float pressure_altitude = {};
    uint16_t valid_flags = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);
};

// density_altitude: Density altitude.
struct DensityAltitude
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x82;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x22;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    float density_altitude = {};
    uint16_t valid_flags = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);
};

// magnetometer_offset: Estimated hard-iron offset.
struct MagnetometerOffset
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x82;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x25;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    norv::Vector3f hard_iron = {};
    uint16_t valid_flags = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);
};

// magnetometer_matrix: Estimated soft-iron matrix.
struct MagnetometerMatrix
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x82;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x26;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    norv::Matrix3f soft_iron = {};
    uint16_t valid_flags = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);
};

// magnetometer_offset_uncertainty: Hard-iron offset uncertainty.
struct MagnetometerOffsetUncertainty
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x82;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x28;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    norv::Vector3f hard_iron_uncertainty = {};
    uint16_t valid_flags = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);
};

// magnetometer_matrix_uncertainty: Soft-iron matrix uncertainty.
struct MagnetometerMatrixUncertainty
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x82;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x29;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    norv::Matrix3f soft_iron_uncertainty = {};
    uint16_t valid_flags = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);
};

// magnetometer_covariance_matrix: Covariance of the magnetometer estimate.
struct MagnetometerCovarianceMatrix
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x82;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x2A;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    norv::Matrix3f covariance = {};
    uint16_t valid_flags = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);
};

// magnetometer_residual_vector: Magnetometer measurement residual.
struct MagnetometerResidualVector
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x82;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x2C;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    norv::Vector3f residual = {};
    uint16_t valid_flags = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);
};

// antenna_offset_correction: Estimated antenna offset correction.
struct AntennaOffsetCorrection
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x82;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x30;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    norv::Vector3f offset = {};
    uint16_t valid_flags = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);
};

// antenna_offset_correction_uncertainty: Antenna offset correction uncertainty.
struct AntennaOffsetCorrectionUncertainty
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x82;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x31;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    norv::Vector3f offset_uncert = {};
    uint16_t valid_flags = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);
};

// clock_correction: Estimated receiver clock correction.
struct ClockCorrection
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x82;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x32;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    uint8_t receiver_id = {};
    float bias = {};
    float bias_drift = {};
    uint16_t valid_flags = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);
};

// clock_correction_uncertainty: Receiver clock correction uncertainty.
struct ClockCorrectionUncertainty
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x82;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x33;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    uint8_t receiver_id = {};
    float bias_uncertainty = {};
    float bias_drift_uncertainty = {};
    uint16_t valid_flags = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);
};

// multi_antenna_offset_correction: Estimated antenna offset correction of one receiver.
struct MultiAntennaOffsetCorrection
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x82;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x34;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    uint8_t receiver_id = {};
    norv::Vector3f offset = {};
    uint16_t valid_flags = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);
};

// multi_antenna_offset_correction_uncertainty: Antenna offset correction uncertainty of one receiver.
struct MultiAntennaOffsetCorrectionUncertainty
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x82;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x35;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    uint8_t receiver_id = {};
    norv::Vector3f offset_uncert = {};
    uint16_t valid_flags = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);
};

// ECEF Position Uncertainty: Position uncertainty in ECEF.
struct EcefPosUncertainty
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x82;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x36;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    norv::Vector3f pos_uncertainty = {};
    uint16_t valid_flags = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);
};

// ECEF Velocity Uncertainty: Velocity uncertainty in ECEF.
struct EcefVelUncertainty
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x82;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x37;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    norv::Vector3f vel_uncertainty = {};
    uint16_t valid_flags = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);
};

// ECEF Position: Position in ECEF.
struct EcefPos
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x82;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x40;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    norv::Vector3d position_ecef = {};
    uint16_t valid_flags = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);
};

// ECEF Velocity: Velocity in ECEF.
struct EcefVel
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x82;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x41;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    norv::Vector3f velocity_ecef = {};
    uint16_t valid_flags = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);
};

// NED Relative Position: Position relative to the configured reference position.
struct RelPosNed
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x82;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x42;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    norv::Vector3d relative_position = {};
    uint16_t valid_flags = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);
};

// GNSS Position Aiding Status: Status of GNSS position aiding of one receiver.
struct GnssPosAidStatus
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x82;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x43;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    uint8_t receiver_id = {};
    float time_of_week = {};
    GnssAidStatusFlags status = {};
    uint8_t reserved[8] = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);
};

// GNSS Attitude Aiding Status: Status of GNSS attitude aiding.
struct GnssAttAidStatus
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x82;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x44;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    float time_of_week = {};
    GnssAidStatusFlags status = {};
    uint8_t reserved[8] = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);
};

// head_aid_status: Status of heading aiding.
struct HeadAidStatus
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x82;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x45;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    // Source of heading aiding.
    enum class HeadingAidType : uint8_t
    {
        DUAL_ANTENNA = 0x01,
        EXTERNAL_MESSAGE = 0x02,
    };

    float time_of_week = {};
    HeadAidStatus::HeadingAidType type = {};
    float reserved[2] = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);
};

// aiding_measurement_summary: Use of one aiding measurement by the filter.
struct AidingMeasurementSummary
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x82;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x46;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    float time_of_week = {};
    uint8_t source = {};
    FilterAidingMeasurementType type = {};
    FilterMeasurementIndicator indicator = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);
};

// Odometer Scale Factor Error: Estimated odometer scale factor error.
struct OdometerScaleFactorError
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x82;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x47;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    float scale_factor_error = {};
    uint16_t valid_flags = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);
};

// Odometer Scale Factor Error Uncertainty: Odometer scale factor error uncertainty.
struct OdometerScaleFactorErrorUncertainty
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x82;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x48;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    float scale_factor_error_uncertainty = {};
    uint16_t valid_flags = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);
};

// GNSS Dual Antenna Status: State of the dual-antenna heading.
struct GnssDualAntennaStatus
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x82;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x49;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    // Dual-antenna fix.
    enum class FixType : uint8_t
    {
        FIX_NONE = 0x00,
        FIX_DA_FLOAT = 0x01,
        FIX_DA_FIXED = 0x02,
    };

    // Receiver and offset state.
    struct DualAntennaStatusFlags
    {
        static constexpr uint16_t RCV_1_DATA_VALID = 0x0001;
        static constexpr uint16_t RCV_2_DATA_VALID = 0x0002;
        static constexpr uint16_t ANTENNA_OFFSETS_VALID = 0x0004;
    
        uint16_t value = 0;
    
        constexpr DualAntennaStatusFlags() = default;
        constexpr DualAntennaStatusFlags(uint16_t bits) : value(bits) {}
        constexpr operator uint16_t() const { return value; }
        constexpr bool isSet(uint16_t mask) const { return (value & mask) == mask; }
        void insert(velmora::Serializer& serializer) const { serializer.insert(value); }
        void extract(velmora::Serializer& serializer) { serializer.extract(value); }
    };

    float time_of_week = {};
    float heading = {};
    float heading_unc = {};
    GnssDualAntennaStatus::FixType fix_type = {};
    GnssDualAntennaStatus::DualAntennaStatusFlags status_flags = {};
    uint16_t valid_flags = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);
};

// Aiding Frame Configuration Error: Estimated error of one aiding frame's configuration.
struct AidingFrameConfigError
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x82;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x50;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    uint8_t frame_id = {};
    norv::Vector3f translation = {};
    norv::Vector4f attitude = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);
};

// Aiding Frame Configuration Error Uncertainty: Uncertainty of one aiding frame's configuration error.
struct AidingFrameConfigErrorUncertainty
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0x82;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x51;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    uint8_t frame_id = {};
    norv::Vector3f translation_unc = {};
    norv::Vector3f attitude_unc = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);
};


} // namespace data_filter
} // namespace norv
