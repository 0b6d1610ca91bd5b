// generated from protocol/definitions/data_filter.toml by protocol/definitions/generate.py — do not edit
#include "protocol/generated/data_filter_metadata.h"

namespace norv {
namespace metadata {

const EnumInfo::Entry MetadataFor<data_filter::FilterMode>::entries[8] = {
    {0x0u, "ZA5_STARTUP", "Starting up."},
    {0x1u, "ZA5_INIT", "Initialising."},
    {0x2u, "ZA5_RUN_SOLUTION_VALID", "Running, solution valid."},
    {0x3u, "ZA5_RUN_SOLUTION_ERROR", "Running, solution error."},
    {0x1u, "INIT", "Initialising."},
    {0x2u, "VERT_GYRO", "Vertical gyro."},
    {0x3u, "AHRS", "Attitude and heading reference."},
    {0x4u, "FULL_NAV", "Full navigation."},
};
const EnumInfo MetadataFor<data_filter::FilterMode>::value = {"FilterMode", "Filter state; the names of one value differ between device families.", 5, {8, entries}};

const EnumInfo::Entry MetadataFor<data_filter::FilterDynamicsMode>::entries[4] = {
    {0x1u, "ZA5_PORTABLE", "Portable."},
    {0x2u, "ZA5_AUTOMOTIVE", "Automotive."},
    {0x3u, "ZA5_AIRBORNE", "Airborne."},
    {0x1u, "ZK7_DEFAULT", "Default."},
};
const EnumInfo MetadataFor<data_filter::FilterDynamicsMode>::value = {"FilterDynamicsMode", "Vehicle dynamics mode.", 5, {4, entries}};

const EnumInfo::Entry MetadataFor<data_filter::FilterStatusFlags>::entries[28] = {
    {0x1000u, "za5_init_no_attitude", "Initialising: no attitude."},
    {0x2000u, "za5_init_no_position_velocity", "Initialising: no position or velocity."},
    {0x1u, "za5_run_imu_unavailable", "IMU unavailable."},
    {0x2u, "za5_run_gps_unavailable", "GPS unavailable."},
    {0x8u, "za5_run_matrix_singularity", "Matrix singularity."},
    {0x10u, "za5_run_position_covariance_warning", "Position covariance high."},
    {0x20u, "za5_run_velocity_covariance_warning", "Velocity covariance high."},
    {0x40u, "za5_run_attitude_covariance_warning", "Attitude covariance high."},
    {0x80u, "za5_run_nan_in_solution_warning", "NaN in the solution."},
    {0x100u, "za5_run_gyro_bias_est_high_warning", "Gyro bias estimate high."},
    {0x200u, "za5_run_accel_bias_est_high_warning", "Accel bias estimate high."},
    {0x400u, "za5_run_gyro_scale_factor_est_high_warning", "Gyro scale factor estimate high."},
    {0x800u, "za5_run_accel_scale_factor_est_high_warning", "Accel scale factor estimate high."},
    {0x1000u, "za5_run_mag_bias_est_high_warning", "Mag bias estimate high."},
    {0x2000u, "za5_run_ant_offset_correction_est_high_warning", "Antenna offset correction high."},
    {0x4000u, "za5_run_mag_hard_iron_est_high_warning", "Hard-iron estimate high."},
    {0x8000u, "za5_run_mag_soft_iron_est_high_warning", "Soft-iron estimate high."},
    {0x3u, "zk7_filter_condition", "Filter condition (two-bit field)."},
    {0x4u, "zk7_roll_pitch_warning", "Roll/pitch warning."},
    {0x8u, "zk7_heading_warning", "Heading warning."},
    {0x10u, "zk7_position_warning", "Position warning."},
    {0x20u, "zk7_velocity_warning", "Velocity warning."},
    {0x40u, "zk7_imu_bias_warning", "IMU bias warning."},
    {0x80u, "zk7_gnss_clk_warning", "GNSS clock warning."},
    {0x100u, "zk7_antenna_lever_arm_warning", "Antenna lever arm warning."},
    {0x200u, "zk7_mounting_transform_warning", "Mounting transform warning."},
    {0x400u, "zk7_time_sync_warning", "Time sync warning."},
    {0xF000u, "zk7_solution_error", "Solution error (four-bit field)."},
};
const BitfieldInfo MetadataFor<data_filter::FilterStatusFlags>::value = {"FilterStatusFlags", "Filter status; which names apply depends on the device family and the filter state.", 5, {28, entries}};

const EnumInfo::Entry MetadataFor<data_filter::HeadingUpdateState::HeadingSource>::entries[5] = {
    {0x0u, "NONE", "None."},
    {0x1u, "MAGNETOMETER", "Magnetometer."},
    {0x2u, "GNSS_VELOCITY_VECTOR", "GNSS velocity vector."},
    {0x4u, "EXTERNAL", "External."},
    {0x8u, "DUAL_ANTENNA", "Dual antenna."},
};
const EnumInfo MetadataFor<data_filter::HeadingUpdateState::HeadingSource>::value = {"HeadingSource", "Source of the heading update.", 5, {5, entries}};

const EnumInfo::Entry MetadataFor<data_filter::GnssAidStatusFlags>::entries[16] = {
    {0x1u, "tight_coupling", "Tightly coupled."},
    {0x2u, "differential", "Differential corrections."},
    {0x4u, "integer_fix", "Integer ambiguities fixed."},
    {0x8u, "GPS_L1", "GPS L1."},
    {0x10u, "GPS_L2", "GPS L2."},
    {0x20u, "GPS_L5", "GPS L5."},
    {0x40u, "GLO_L1", "GLONASS L1."},
    {0x80u, "GLO_L2", "GLONASS L2."},
    {0x100u, "GAL_E1", "Galileo E1."},
    {0x200u, "GAL_E5", "Galileo E5."},
    {0x400u, "GAL_E6", "Galileo E6."},
    {0x800u, "BEI_B1", "BeiDou B1."},
    {0x1000u, "BEI_B2", "BeiDou B2."},
    {0x2000u, "BEI_B3", "BeiDou B3."},
    {0x4000u, "no_fix", "No fix."},
    {0x8000u, "config_error", "Configuration error."},
};
const BitfieldInfo MetadataFor<data_filter::GnssAidStatusFlags>::value = {"GnssAidStatusFlags", "State of GNSS aiding and the signals used.", 5, {16, entries}};

const EnumInfo::Entry MetadataFor<data_filter::HeadAidStatus::HeadingAidType>::entries[2] = {
    {0x1u, "DUAL_ANTENNA", "Dual antenna."},
    {0x2u, "EXTERNAL_MESSAGE", "External heading message."},
};
const EnumInfo MetadataFor<data_filter::HeadAidStatus::HeadingAidType>::value = {"HeadingAidType", "Source of heading aiding.", 3, {2, entries}};

const EnumInfo::Entry MetadataFor<data_filter::FilterAidingMeasurementType>::entries[15] = {
    {0x1u, "GNSS", "GNSS."},
    {0x2u, "DUAL_ANTENNA", "Dual antenna."},
    {0x3u, "HEADING", "Heading."},
    {0x4u, "PRESSURE", "Pressure."},
    {0x5u, "MAGNETOMETER", "Magnetometer."},
    {0x6u, "SPEED", "Speed."},
    {0x21u, "AIDING_POS_ECEF", "ECEF position."},
    {0x22u, "AIDING_POS_LLH", "LLH position."},
    {0x23u, "AIDING_HEIGHT_ABOVE_ELLIPSOID", "Height above ellipsoid."},
    {0x28u, "AIDING_VEL_ECEF", "ECEF velocity."},
    {0x29u, "AIDING_VEL_NED", "NED velocity."},
    {0x2Au, "AIDING_VEL_BODY_FRAME", "Body-frame velocity."},
    {0x31u, "AIDING_HEADING_TRUE", "True heading."},
    {0x32u, "AIDING_MAGNETIC_FIELD", "Magnetic field."},
    {0x33u, "AIDING_PRESSURE", "Pressure."},
};
const EnumInfo MetadataFor<data_filter::FilterAidingMeasurementType>::value = {"FilterAidingMeasurementType", "Kind of aiding measurement; 0x20 and above are commanded through the aiding set.", 3, {15, entries}};

const EnumInfo::Entry MetadataFor<data_filter::FilterMeasurementIndicator>::entries[6] = {
    {0x1u, "enabled", "Enabled."},
    {0x2u, "used", "Used."},
    {0x4u, "residual_high_warning", "Residual high."},
    {0x8u, "sample_time_warning", "Sample time warning."},
    {0x10u, "configuration_error", "Configuration error."},
    {0x20u, "max_num_meas_exceeded", "Too many measurements."},
};
const BitfieldInfo MetadataFor<data_filter::FilterMeasurementIndicator>::value = {"FilterMeasurementIndicator", "How the filter used a measurement.", 3, {6, entries}};

const EnumInfo::Entry MetadataFor<data_filter::GnssDualAntennaStatus::FixType>::entries[3] = {
    {0x0u, "FIX_NONE", "None."},
    {0x1u, "FIX_DA_FLOAT", "Float."},
    {0x2u, "FIX_DA_FIXED", "Fixed."},
};
const EnumInfo MetadataFor<data_filter::GnssDualAntennaStatus::FixType>::value = {"FixType", "Dual-antenna fix.", 3, {3, entries}};

const EnumInfo::Entry MetadataFor<data_filter::GnssDualAntennaStatus::DualAntennaStatusFlags>::entries[3] = {
    {0x1u, "rcv_1_data_valid", "Receiver 1 data valid."},
    {0x2u, "rcv_2_data_valid", "Receiver 2 data valid."},
    {0x4u, "antenna_offsets_valid", "Antenna offsets valid."},
};
const BitfieldInfo MetadataFor<data_filter::GnssDualAntennaStatus::DualAntennaStatusFlags>::value = {"DualAntennaStatusFlags", "Receiver and offset state.", 5, {3, entries}};

const ParameterInfo MetadataFor<data_filter::PositionLlh>::parameters[4] = {
    {"latitude", "[degrees]", 12, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"longitude", "[degrees]", 12, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"ellipsoid_height", "[meters]", 12, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"valid_flags", "0 invalid, 1 valid.", 5, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<data_filter::PositionLlh>::value = {
    {"data_filter::PositionLlh", "LLH Position", "Position as latitude, longitude and height.", {4, parameters}},
    {0x82, 0x01}, 0x00, nullptr};

const ParameterInfo MetadataFor<data_filter::VelocityNed>::parameters[4] = {
    {"north", "[meters/second]", 11, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"east", "[meters/second]", 11, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"down", "[meters/second]", 11, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"valid_flags", "0 invalid, 1 valid.", 5, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<data_filter::VelocityNed>::value = {
    {"data_filter::VelocityNed", "velocity_ned", "Velocity in the north-east-down frame.", {4, parameters}},
    {0x82, 0x02}, 0x00, nullptr};

const ParameterInfo MetadataFor<data_filter::AttitudeQuaternion>::parameters[2] = {
    {"q", "Quaternion w, x, y, z.", 15, &MetadataFor<norv::Vector4f>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"valid_flags", "0 invalid, 1 valid.", 5, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<data_filter::AttitudeQuaternion>::value = {
    {"data_filter::AttitudeQuaternion", "attitude_quaternion", "Attitude as a quaternion.", {2, parameters}},
    {0x82, 0x03}, 0x00, nullptr};

const ParameterInfo MetadataFor<data_filter::AttitudeDcm>::parameters[2] = {
    {"dcm", "Row-major 3x3 matrix.", 15, &MetadataFor<norv::Matrix3f>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"valid_flags", "0 invalid, 1 valid.", 5, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<data_filter::AttitudeDcm>::value = {
    {"data_filter::AttitudeDcm", "attitude_dcm", "Attitude as a direction cosine matrix.", {2, parameters}},
    {0x82, 0x04}, 0x00, nullptr};

const ParameterInfo MetadataFor<data_filter::EulerAngles>::parameters[4] = {
    {"roll", "[radians]", 11, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"pitch", "[radians]", 11, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"yaw", "[radians]", 11, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"valid_flags", "0 invalid, 1 valid.", 5, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<data_filter::EulerAngles>::value = {
    {"data_filter::EulerAngles", "euler_angles", "Attitude as Euler angles.", {4, parameters}},
    {0x82, 0x05}, 0x00, nullptr};

const ParameterInfo MetadataFor<data_filter::GyroBias>::parameters[2] = {
    {"bias", "[radians/second]", 15, &MetadataFor<norv::Vector3f>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"valid_flags", "0 invalid, 1 valid.", 5, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<data_filter::GyroBias>::value = {
    {"data_filter::GyroBias", "gyro_bias", "Estimated gyroscope bias.", {2, parameters}},
    {0x82, 0x06}, 0x00, nullptr};

const ParameterInfo MetadataFor<data_filter::AccelBias>::parameters[2] = {
    {"bias", "[meters/second^2]", 15, &MetadataFor<norv::Vector3f>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"valid_flags", "0 invalid, 1 valid.", 5, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<data_filter::AccelBias>::value = {
    {"data_filter::AccelBias", "accel_bias", "Estimated accelerometer bias.", {2, parameters}},
    {0x82, 0x07}, 0x00, nullptr};

const ParameterInfo MetadataFor<data_filter::PositionLlhUncertainty>::parameters[4] = {
    {"north", "[meters]", 11, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"east", "[meters]", 11, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"down", "[meters]", 11, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"valid_flags", "0 invalid, 1 valid.", 5, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<data_filter::PositionLlhUncertainty>::value = {
    {"data_filter::PositionLlhUncertainty", "LLH Position Uncertainty", "Position uncertainty, 1 sigma.", {4, parameters}},
    {0x82, 0x08}, 0x00, nullptr};

const ParameterInfo MetadataFor<data_filter::VelocityNedUncertainty>::parameters[4] = {
    {"north", "[meters/second]", 11, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"east", "[meters/second]", 11, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"down", "[meters/second]", 11, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"valid_flags", "0 invalid, 1 valid.", 5, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<data_filter::VelocityNedUncertainty>::value = {
    {"data_filter::VelocityNedUncertainty", "NED Velocity Uncertainty", "Velocity uncertainty, 1 sigma.", {4, parameters}},
    {0x82, 0x09}, 0x00, nullptr};

const ParameterInfo MetadataFor<data_filter::EulerAnglesUncertainty>::parameters[4] = {
    {"roll", "[radians]", 11, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"pitch", "[radians]", 11, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"yaw", "[radians]", 11, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"valid_flags", "0 invalid, 1 valid.", 5, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<data_filter::EulerAnglesUncertainty>::value = {
    {"data_filter::EulerAnglesUncertainty", "euler_angles_uncertainty", "Attitude uncertainty, 1 sigma.", {4, parameters}},
    {0x82, 0x0A}, 0x00, nullptr};

const ParameterInfo MetadataFor<data_filter::GyroBiasUncertainty>::parameters[2] = {
    {"bias_uncert", "[radians/sec]", 15, &MetadataFor<norv::Vector3f>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"valid_flags", "0 invalid, 1 valid.", 5, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<data_filter::GyroBiasUncertainty>::value = {
    {"data_filter::GyroBiasUncertainty", "gyro_bias_uncertainty", "Gyroscope bias uncertainty, 1 sigma.", {2, parameters}},
    {0x82, 0x0B}, 0x00, nullptr};

const ParameterInfo MetadataFor<data_filter::AccelBiasUncertainty>::parameters[2] = {
    {"bias_uncert", "[meters/second^2]", 15, &MetadataFor<norv::Vector3f>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"valid_flags", "0 invalid, 1 valid.", 5, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<data_filter::AccelBiasUncertainty>::value = {
    {"data_filter::AccelBiasUncertainty", "accel_bias_uncertainty", "Accelerometer bias uncertainty, 1 sigma.", {2, parameters}},
    {0x82, 0x0C}, 0x00, nullptr};

const ParameterInfo MetadataFor<data_filter::LinearAccel>::parameters[2] = {
    {"accel", "[meters/second^2]", 15, &MetadataFor<norv::Vector3f>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"valid_flags", "0 invalid, 1 valid.", 5, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<data_filter::LinearAccel>::value = {
    {"data_filter::LinearAccel", "linear_accel", "Acceleration with gravity removed.", {2, parameters}},
    {0x82, 0x0D}, 0x00, nullptr};

const ParameterInfo MetadataFor<data_filter::CompAngularRate>::parameters[2] = {
    {"gyro", "[radians/second]", 15, &MetadataFor<norv::Vector3f>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"valid_flags", "0 invalid, 1 valid.", 5, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<data_filter::CompAngularRate>::value = {
    {"data_filter::CompAngularRate", "comp_angular_rate", "Angular rate corrected for the estimated bias.", {2, parameters}},
    {0x82, 0x0E}, 0x00, nullptr};

const ParameterInfo MetadataFor<data_filter::Wgs84GravityMag>::parameters[2] = {
    {"magnitude", "[meters/second^2]", 11, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"valid_flags", "0 invalid, 1 valid.", 5, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<data_filter::Wgs84GravityMag>::value = {
    {"data_filter::Wgs84GravityMag", "wgs84_gravity_mag", "Gravity magnitude of the WGS84 model.", {2, parameters}},
    {0x82, 0x0F}, 0x00, nullptr};

const ParameterInfo MetadataFor<data_filter::Status>::parameters[3] = {
    {"filter_state", "Filter state.", 13, &MetadataFor<data_filter::FilterMode>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"dynamics_mode", "Vehicle dynamics mode.", 13, &MetadataFor<data_filter::FilterDynamicsMode>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"status_flags", "Status flags; their meaning depends on the device family.", 14, &MetadataFor<data_filter::FilterStatusFlags>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<data_filter::Status>::value = {
    {"data_filter::Status", "status", "State of the navigation filter.", {3, parameters}},
    {0x82, 0x10}, 0x00, nullptr};

const ParameterInfo MetadataFor<data_filter::Timestamp>::parameters[3] = {
    {"tow", "GPS time of week [seconds].", 12, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"week_number", "[weeks since 1980]", 5, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"valid_flags", "0 invalid, 1 valid.", 5, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<data_filter::Timestamp>::value = {
    {"data_filter::Timestamp", "timestamp", "GPS time of the filter solution.", {3, parameters}},
    {0x82, 0x11}, 0x00, nullptr};

const ParameterInfo MetadataFor<data_filter::QuaternionAttitudeUncertainty>::parameters[2] = {
    {"q", "[dimensionless]", 15, &MetadataFor<norv::Vector4f>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"valid_flags", "0 invalid, 1 valid.", 5, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<data_filter::QuaternionAttitudeUncertainty>::value = {
    {"data_filter::QuaternionAttitudeUncertainty", "quaternion_attitude_uncertainty", "Attitude uncertainty as a quaternion.", {2, parameters}},
    {0x82, 0x12}, 0x00, nullptr};

const ParameterInfo MetadataFor<data_filter::GravityVector>::parameters[2] = {
    {"gravity", "[meters/second^2]", 15, &MetadataFor<norv::Vector3f>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"valid_flags", "0 invalid, 1 valid.", 5, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<data_filter::GravityVector>::value = {
    {"data_filter::GravityVector", "gravity_vector", "Gravity in the sensor frame.", {2, parameters}},
    {0x82, 0x13}, 0x00, nullptr};

const ParameterInfo MetadataFor<data_filter::HeadingUpdateState>::parameters[4] = {
    {"heading", "[radians, relative to true north]", 11, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"heading_1sigma", "[radians]", 11, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"source", "Source of the heading.", 13, &MetadataFor<data_filter::HeadingUpdateState::HeadingSource>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"valid_flags", "0 invalid, 1 valid.", 5, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<data_filter::HeadingUpdateState>::value = {
    {"data_filter::HeadingUpdateState", "heading_update_state", "Last heading update; valid when one came within 2 seconds.", {4, parameters}},
    {0x82, 0x14}, 0x00, nullptr};

const ParameterInfo MetadataFor<data_filter::MagneticModel>::parameters[6] = {
    {"intensity_north", "[Gauss]", 11, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"intensity_east", "[Gauss]", 11, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"intensity_down", "[Gauss]", 11, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"inclination", "[radians]", 11, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"declination", "[radians]", 11, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"valid_flags", "0 invalid, 1 valid.", 5, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<data_filter::MagneticModel>::value = {
    {"data_filter::MagneticModel", "magnetic_model", "Magnetic field of the world magnetic model.", {6, parameters}},
    {0x82, 0x15}, 0x00, nullptr};

const ParameterInfo MetadataFor<data_filter::GyroScaleFactor>::parameters[2] = {
    {"scale_factor", "[dimensionless]", 15, &MetadataFor<norv::Vector3f>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"valid_flags", "0 invalid, 1 valid.", 5, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<data_filter::GyroScaleFactor>::value = {
    {"data_filter::GyroScaleFactor", "gyro_scale_factor", "Estimated gyroscope scale factor.", {2, parameters}},
    {0x82, 0x16}, 0x00, nullptr};

const ParameterInfo MetadataFor<data_filter::AccelScaleFactor>::parameters[2] = {
    {"scale_factor", "[dimensionless]", 15, &MetadataFor<norv::Vector3f>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"valid_flags", "0 invalid, 1 valid.", 5, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<data_filter::AccelScaleFactor>::value = {
    {"data_filter::AccelScaleFactor", "accel_scale_factor", "Estimated accelerometer scale factor.", {2, parameters}},
    {0x82, 0x17}, 0x00, nullptr};

const ParameterInfo MetadataFor<data_filter::GyroScaleFactorUncertainty>::parameters[2] = {
    {"scale_factor_uncert", "[dimensionless]", 15, &MetadataFor<norv::Vector3f>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"valid_flags", "0 invalid, 1 valid.", 5, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<data_filter::GyroScaleFactorUncertainty>::value = {
    {"data_filter::GyroScaleFactorUncertainty", "gyro_scale_factor_uncertainty", "Gyroscope scale factor uncertainty.", {2, parameters}},
    {0x82, 0x18}, 0x00, nullptr};

const ParameterInfo MetadataFor<data_filter::AccelScaleFactorUncertainty>::parameters[2] = {
    {"scale_factor_uncert", "[dimensionless]", 15, &MetadataFor<norv::Vector3f>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"valid_flags", "0 invalid, 1 valid.", 5, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<data_filter::AccelScaleFactorUncertainty>::value = {
    {"data_filter::AccelScaleFactorUncertainty", "accel_scale_factor_uncertainty", "Accelerometer scale factor uncertainty.", {2, parameters}},
    {0x82, 0x19}, 0x00, nullptr};

const ParameterInfo MetadataFor<data_filter::MagBias>::parameters[2] = {
    {"bias", "[Gauss]", 15, &MetadataFor<norv::Vector3f>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"valid_flags", "0 invalid, 1 valid.", 5, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<data_filter::MagBias>::value = {
    {"data_filter::MagBias", "mag_bias", "Estimated magnetometer bias.", {2, parameters}},
    {0x82, 0x1A}, 0x00, nullptr};

const ParameterInfo MetadataFor<data_filter::MagBiasUncertainty>::parameters[2] = {
    {"bias_uncert", "[Gauss]", 15, &MetadataFor<norv::Vector3f>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"valid_flags", "0 invalid, 1 valid.", 5, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<data_filter::MagBiasUncertainty>::value = {
    {"data_filter::MagBiasUncertainty", "mag_bias_uncertainty", "Magnetometer bias uncertainty.", {2, parameters}},
    {0x82, 0x1B}, 0x00, nullptr};

const ParameterInfo MetadataFor<data_filter::CompAccel>::parameters[2] = {
    {"accel", "[meters/second^2]", 15, &MetadataFor<norv::Vector3f>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"valid_flags", "0 invalid, 1 valid.", 5, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<data_filter::CompAccel>::value = {
    {"data_filter::CompAccel", "Compensated Acceleration", "Acceleration corrected for bias and scale factor.", {2, parameters}},
    {0x82, 0x1C}, 0x00, nullptr};

const ParameterInfo MetadataFor<data_filter::StandardAtmosphere>::parameters[6] = {
    {"geometric_altitude", "[meters, input]", 11, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"geopotential_altitude", "[meters]", 11, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"standard_temperature", "[degC]", 11, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"standard_pressure", "[milliBar]", 11, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"standard_density", "[kilogram/meter^3]", 11, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"valid_flags", "0 invalid, 1 valid.", 5, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<data_filter::StandardAtmosphere>::value = {
    {"data_filter::StandardAtmosphere", "standard_atmosphere", "Standard atmosphere at the current altitude.", {6, parameters}},
    {0x82, 0x20}, 0x00, nullptr};

const ParameterInfo MetadataFor<data_filter::PressureAltitude>::parameters[2] = {
    {"pressure_altitude", "[meters]", 11, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"valid_flags", "0 invalid, 1 valid.", 5, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<data_filter::PressureAltitude>::value = {
    {"data_filter::PressureAltitude", "pressure_altitude", "Altitude from the pressure sensor.", {2, parameters}},
    {0x82, 0x21}, 0x00, nullptr};

const ParameterInfo MetadataFor<data_filter::DensityAltitude>::parameters[2] = {
    {"density_altitude", "[meters]", 11, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"valid_flags", "0 invalid, 1 valid.", 5, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<data_filter::DensityAltitude>::value = {
    {"data_filter::DensityAltitude", "density_altitude", "Density altitude.", {2, parameters}},
    {0x82, 0x22}, 0x00, nullptr};

const ParameterInfo MetadataFor<data_filter::MagnetometerOffset>::parameters[2] = {
    {"hard_iron", "[Gauss]", 15, &MetadataFor<norv::Vector3f>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"valid_flags", "0 invalid, 1 valid.", 5, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<data_filter::MagnetometerOffset>::value = {
    {"data_filter::MagnetometerOffset", "magnetometer_offset", "Estimated hard-iron offset.", {2, parameters}},
    {0x82, 0x25}, 0x00, nullptr};

const ParameterInfo MetadataFor<data_filter::MagnetometerMatrix>::parameters[2] = {
    {"soft_iron", "[dimensionless, row-major]", 15, &MetadataFor<norv::Matrix3f>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"valid_flags", "0 invalid, 1 valid.", 5, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<data_filter::MagnetometerMatrix>::value = {
    {"data_filter::MagnetometerMatrix", "magnetometer_matrix", "Estimated soft-iron matrix.", {2, parameters}},
    {0x82, 0x26}, 0x00, nullptr};

const ParameterInfo MetadataFor<data_filter::MagnetometerOffsetUncertainty>::parameters[2] = {
    {"hard_iron_uncertainty", "[Gauss]", 15, &MetadataFor<norv::Vector3f>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"valid_flags", "0 invalid, 1 valid.", 5, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<data_filter::MagnetometerOffsetUncertainty>::value = {
    {"data_filter::MagnetometerOffsetUncertainty", "magnetometer_offset_uncertainty", "Hard-iron offset uncertainty.", {2, parameters}},
    {0x82, 0x28}, 0x00, nullptr};

const ParameterInfo MetadataFor<data_filter::MagnetometerMatrixUncertainty>::parameters[2] = {
    {"soft_iron_uncertainty", "[dimensionless, row-major]", 15, &MetadataFor<norv::Matrix3f>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"valid_flags", "0 invalid, 1 valid.", 5, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<data_filter::MagnetometerMatrixUncertainty>::value = {
    {"data_filter::MagnetometerMatrixUncertainty", "magnetometer_matrix_uncertainty", "Soft-iron matrix uncertainty.", {2, parameters}},
    {0x82, 0x29}, 0x00, nullptr};

const ParameterInfo MetadataFor<data_filter::MagnetometerCovarianceMatrix>::parameters[2] = {
    {"covariance", "Row-major 3x3 matrix.", 15, &MetadataFor<norv::Matrix3f>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"valid_flags", "0 invalid, 1 valid.", 5, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<data_filter::MagnetometerCovarianceMatrix>::value = {
    {"data_filter::MagnetometerCovarianceMatrix", "magnetometer_covariance_matrix", "Covariance of the magnetometer estimate.", {2, parameters}},
    {0x82, 0x2A}, 0x00, nullptr};

const ParameterInfo MetadataFor<data_filter::MagnetometerResidualVector>::parameters[2] = {
    {"residual", "[Gauss]", 15, &MetadataFor<norv::Vector3f>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"valid_flags", "0 invalid, 1 valid.", 5, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<data_filter::MagnetometerResidualVector>::value = {
    {"data_filter::MagnetometerResidualVector", "magnetometer_residual_vector", "Magnetometer measurement residual.", {2, parameters}},
    {0x82, 0x2C}, 0x00, nullptr};

const ParameterInfo MetadataFor<data_filter::AntennaOffsetCorrection>::parameters[2] = {
    {"offset", "[meters]", 15, &MetadataFor<norv::Vector3f>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"valid_flags", "0 invalid, 1 valid.", 5, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<data_filter::AntennaOffsetCorrection>::value = {
    {"data_filter::AntennaOffsetCorrection", "antenna_offset_correction", "Estimated antenna offset correction.", {2, parameters}},
    {0x82, 0x30}, 0x00, nullptr};

const ParameterInfo MetadataFor<data_filter::AntennaOffsetCorrectionUncertainty>::parameters[2] = {
    {"offset_uncert", "[meters]", 15, &MetadataFor<norv::Vector3f>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"valid_flags", "0 invalid, 1 valid.", 5, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<data_filter::AntennaOffsetCorrectionUncertainty>::value = {
    {"data_filter::AntennaOffsetCorrectionUncertainty", "antenna_offset_correction_uncertainty", "Antenna offset correction uncertainty.", {2, parameters}},
    {0x82, 0x31}, 0x00, nullptr};

const ParameterInfo MetadataFor<data_filter::ClockCorrection>::parameters[4] = {
    {"receiver_id", "GNSS receiver (1, 2, ...).", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"bias", "[seconds]", 11, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"bias_drift", "[seconds/second]", 11, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"valid_flags", "0 invalid, 1 valid.", 5, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<data_filter::ClockCorrection>::value = {
    {"data_filter::ClockCorrection", "clock_correction", "Estimated receiver clock correction.", {4, parameters}},
    {0x82, 0x32}, 0x00, nullptr};

const ParameterInfo MetadataFor<data_filter::ClockCorrectionUncertainty>::parameters[4] = {
    {"receiver_id", "GNSS receiver (1, 2, ...).", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"bias_uncertainty", "[seconds]", 11, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"bias_drift_uncertainty", "[seconds/second]", 11, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"valid_flags", "0 invalid, 1 valid.", 5, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<data_filter::ClockCorrectionUncertainty>::value = {
    {"data_filter::ClockCorrectionUncertainty", "clock_correction_uncertainty", "Receiver clock correction uncertainty.", {4, parameters}},
    {0x82, 0x33}, 0x00, nullptr};

const ParameterInfo MetadataFor<data_filter::MultiAntennaOffsetCorrection>::parameters[3] = {
    {"receiver_id", "GNSS receiver (1, 2, ...).", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"offset", "[meters]", 15, &MetadataFor<norv::Vector3f>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"valid_flags", "0 invalid, 1 valid.", 5, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<data_filter::MultiAntennaOffsetCorrection>::value = {
    {"data_filter::MultiAntennaOffsetCorrection", "multi_antenna_offset_correction", "Estimated antenna offset correction of one receiver.", {3, parameters}},
    {0x82, 0x34}, 0x00, nullptr};

const ParameterInfo MetadataFor<data_filter::MultiAntennaOffsetCorrectionUncertainty>::parameters[3] = {
    {"receiver_id", "GNSS receiver (1, 2, ...).", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"offset_uncert", "[meters]", 15, &MetadataFor<norv::Vector3f>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"valid_flags", "0 invalid, 1 valid.", 5, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<data_filter::MultiAntennaOffsetCorrectionUncertainty>::value = {
    {"data_filter::MultiAntennaOffsetCorrectionUncertainty", "multi_antenna_offset_correction_uncertainty", "Antenna offset correction uncertainty of one receiver.", {3, parameters}},
    {0x82, 0x35}, 0x00, nullptr};

const ParameterInfo MetadataFor<data_filter::EcefPosUncertainty>::parameters[2] = {
    {"pos_uncertainty", "[meters]", 15, &MetadataFor<norv::Vector3f>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"valid_flags", "0 invalid, 1 valid.", 5, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<data_filter::EcefPosUncertainty>::value = {
    {"data_filter::EcefPosUncertainty", "ECEF Position Uncertainty", "Position uncertainty in ECEF.", {2, parameters}},
    {0x82, 0x36}, 0x00, nullptr};

const ParameterInfo MetadataFor<data_filter::EcefVelUncertainty>::parameters[2] = {
    {"vel_uncertainty", "[meters/second]", 15, &MetadataFor<norv::Vector3f>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"valid_flags", "0 invalid, 1 valid.", 5, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<data_filter::EcefVelUncertainty>::value = {
    {"data_filter::EcefVelUncertainty", "ECEF Velocity Uncertainty", "Velocity uncertainty in ECEF.", {2, parameters}},
    {0x82, 0x37}, 0x00, nullptr};

const ParameterInfo MetadataFor<data_filter::EcefPos>::parameters[2] = {
    {"position_ecef", "[meters, ECEF]", 15, &MetadataFor<norv::Vector3d>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"valid_flags", "0 invalid, 1 valid.", 5, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<data_filter::EcefPos>::value = {
    {"data_filter::EcefPos", "ECEF Position", "Position in ECEF.", {2, parameters}},
    {0x82, 0x40}, 0x00, nullptr};

const ParameterInfo MetadataFor<data_filter::EcefVel>::parameters[2] = {
    {"velocity_ecef", "[meters/second, ECEF]", 15, &MetadataFor<norv::Vector3f>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"valid_flags", "0 invalid, 1 valid.", 5, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<data_filter::EcefVel>::value = {
    {"data_filter::EcefVel", "ECEF Velocity", "Velocity in ECEF.", {2, parameters}},
    {0x82, 0x41}, 0x00, nullptr};

const ParameterInfo MetadataFor<data_filter::RelPosNed>::parameters[2] = {
    {"relative_position", "[meters, NED]", 15, &MetadataFor<norv::Vector3d>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"valid_flags", "0 invalid, 1 valid.", 5, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<data_filter::RelPosNed>::value = {
    {"data_filter::RelPosNed", "NED Relative Position", "Position relative to the configured reference position.", {2, parameters}},
    {0x82, 0x42}, 0x00, nullptr};

const ParameterInfo MetadataFor<data_filter::GnssPosAidStatus>::parameters[4] = {
    {"receiver_id", "GNSS receiver (1, 2, ...).", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"time_of_week", "[seconds, last aiding measurement]", 11, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"status", "Aiding status.", 14, &MetadataFor<data_filter::GnssAidStatusFlags>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"reserved", "Reserved.", 3, nullptr, nullptr, 0x01, 8, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<data_filter::GnssPosAidStatus>::value = {
    {"data_filter::GnssPosAidStatus", "GNSS Position Aiding Status", "Status of GNSS position aiding of one receiver.", {4, parameters}},
    {0x82, 0x43}, 0x00, nullptr};

const ParameterInfo MetadataFor<data_filter::GnssAttAidStatus>::parameters[3] = {
    {"time_of_week", "[seconds]", 11, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"status", "Aiding status.", 14, &MetadataFor<data_filter::GnssAidStatusFlags>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"reserved", "Reserved.", 3, nullptr, nullptr, 0x01, 8, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<data_filter::GnssAttAidStatus>::value = {
    {"data_filter::GnssAttAidStatus", "GNSS Attitude Aiding Status", "Status of GNSS attitude aiding.", {3, parameters}},
    {0x82, 0x44}, 0x00, nullptr};

const ParameterInfo MetadataFor<data_filter::HeadAidStatus>::parameters[3] = {
    {"time_of_week", "[seconds]", 11, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"type", "Heading aiding source.", 13, &MetadataFor<data_filter::HeadAidStatus::HeadingAidType>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"reserved", "Reserved.", 11, nullptr, nullptr, 0x01, 2, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<data_filter::HeadAidStatus>::value = {
    {"data_filter::HeadAidStatus", "head_aid_status", "Status of heading aiding.", {3, parameters}},
    {0x82, 0x45}, 0x00, nullptr};

const ParameterInfo MetadataFor<data_filter::AidingMeasurementSummary>::parameters[4] = {
    {"time_of_week", "[seconds]", 11, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"source", "Source of the measurement.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"type", "Kind of measurement.", 13, &MetadataFor<data_filter::FilterAidingMeasurementType>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"indicator", "How the filter used it.", 14, &MetadataFor<data_filter::FilterMeasurementIndicator>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<data_filter::AidingMeasurementSummary>::value = {
    {"data_filter::AidingMeasurementSummary", "aiding_measurement_summary", "Use of one aiding measurement by the filter.", {4, parameters}},
    {0x82, 0x46}, 0x00, nullptr};

const ParameterInfo MetadataFor<data_filter::OdometerScaleFactorError>::parameters[2] = {
    {"scale_factor_error", "[dimensionless]", 11, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"valid_flags", "0 invalid, 1 valid.", 5, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<data_filter::OdometerScaleFactorError>::value = {
    {"data_filter::OdometerScaleFactorError", "Odometer Scale Factor Error", "Estimated odometer scale factor error.", {2, parameters}},
    {0x82, 0x47}, 0x00, nullptr};

const ParameterInfo MetadataFor<data_filter::OdometerScaleFactorErrorUncertainty>::parameters[2] = {
    {"scale_factor_error_uncertainty", "[dimensionless]", 11, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"valid_flags", "0 invalid, 1 valid.", 5, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<data_filter::OdometerScaleFactorErrorUncertainty>::value = {
    {"data_filter::OdometerScaleFactorErrorUncertainty", "Odometer Scale Factor Error Uncertainty", "Odometer scale factor error uncertainty.", {2, parameters}},
    {0x82, 0x48}, 0x00, nullptr};

const ParameterInfo MetadataFor<data_filter::GnssDualAntennaStatus>::parameters[6] = {
    {"time_of_week", "[seconds]", 11, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"heading", "[radians]", 11, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"heading_unc", "[radians]", 11, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"fix_type", "Dual-antenna fix.", 13, &MetadataFor<data_filter::GnssDualAntennaStatus::FixType>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"status_flags", "Receiver and offset state.", 14, &MetadataFor<data_filter::GnssDualAntennaStatus::DualAntennaStatusFlags>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"valid_flags", "0 invalid, 1 valid.", 5, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<data_filter::GnssDualAntennaStatus>::value = {
    {"data_filter::GnssDualAntennaStatus", "GNSS Dual Antenna Status", "State of the dual-antenna heading.", {6, parameters}},
    {0x82, 0x49}, 0x00, nullptr};

const ParameterInfo MetadataFor<data_filter::AidingFrameConfigError>::parameters[3] = {
    {"frame_id", "Aiding reference frame.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"translation", "[meters]", 15, &MetadataFor<norv::Vector3f>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"attitude", "Quaternion w, x, y, z.", 15, &MetadataFor<norv::Vector4f>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<data_filter::AidingFrameConfigError>::value = {
    {"data_filter::AidingFrameConfigError", "Aiding Frame Configuration Error", "Estimated error of one aiding frame's configuration.", {3, parameters}},
    {0x82, 0x50}, 0x00, nullptr};

const ParameterInfo MetadataFor<data_filter::AidingFrameConfigErrorUncertainty>::parameters[3] = {
    {"frame_id", "Aiding reference frame.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"translation_unc", "[meters]", 15, &MetadataFor<norv::Vector3f>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"attitude_unc", "[radians]", 15, &MetadataFor<norv::Vector3f>::value, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<data_filter::AidingFrameConfigErrorUncertainty>::value = {
    {"data_filter::AidingFrameConfigErrorUncertainty", "Aiding Frame Configuration Error Uncertainty", "Uncertainty of one aiding frame's configuration error.", {3, parameters}},
    {0x82, 0x51}, 0x00, nullptr};

static const FieldInfo* const DATA_FILTER_FIELDS[57] = {
    &MetadataFor<data_filter::PositionLlh>::value,
    &MetadataFor<data_filter::VelocityNed>::value,
    &MetadataFor<data_filter::AttitudeQuaternion>::value,
    &MetadataFor<data_filter::AttitudeDcm>::value,
    &MetadataFor<data_filter::EulerAngles>::value,
    &MetadataFor<data_filter::GyroBias>::value,
    &MetadataFor<data_filter::AccelBias>::value,
    &MetadataFor<data_filter::PositionLlhUncertainty>::value,
    &MetadataFor<data_filter::VelocityNedUncertainty>::value,
    &MetadataFor<data_filter::EulerAnglesUncertainty>::value,
    &MetadataFor<data_filter::GyroBiasUncertainty>::value,
    &MetadataFor<data_filter::AccelBiasUncertainty>::value,
    &MetadataFor<data_filter::LinearAccel>::value,
    &MetadataFor<data_filter::CompAngularRate>::value,
    &MetadataFor<data_filter::Wgs84GravityMag>::value,
    &MetadataFor<data_filter::Status>::value,
    &MetadataFor<data_filter::Timestamp>::value,
    &MetadataFor<data_filter::QuaternionAttitudeUncertainty>::value,
    &MetadataFor<data_filter::GravityVector>::value,
    &MetadataFor<data_filter::HeadingUpdateState>::value,
    &MetadataFor<data_filter::MagneticModel>::value,
    &MetadataFor<data_filter::GyroScaleFactor>::value,
    &MetadataFor<data_filter::AccelScaleFactor>::value,
    &MetadataFor<data_filter::GyroScaleFactorUncertainty>::value,
    &MetadataFor<data_filter::AccelScaleFactorUncertainty>::value,
    &MetadataFor<data_filter::MagBias>::value,
    &MetadataFor<data_filter::MagBiasUncertainty>::value,
    &MetadataFor<data_filter::CompAccel>::value,
    &MetadataFor<data_filter::StandardAtmosphere>::value,
    &MetadataFor<data_filter::PressureAltitude>::value,
    &MetadataFor<data_filter::DensityAltitude>::value,
    &MetadataFor<data_filter::MagnetometerOffset>::value,
    &MetadataFor<data_filter::MagnetometerMatrix>::value,
    &MetadataFor<data_filter::MagnetometerOffsetUncertainty>::value,
    &MetadataFor<data_filter::MagnetometerMatrixUncertainty>::value,
    &MetadataFor<data_filter::MagnetometerCovarianceMatrix>::value,
    &MetadataFor<data_filter::MagnetometerResidualVector>::value,
    &MetadataFor<data_filter::AntennaOffsetCorrection>::value,
    &MetadataFor<data_filter::AntennaOffsetCorrectionUncertainty>::value,
    &MetadataFor<data_filter::ClockCorrection>::value,
    &MetadataFor<data_filter::ClockCorrectionUncertainty>::value,
    &MetadataFor<data_filter::MultiAntennaOffsetCorrection>::value,
    &MetadataFor<data_filter::MultiAntennaOffsetCorrectionUncertainty>::value,
    &MetadataFor<data_filter::EcefPosUncertainty>::value,
    &MetadataFor<data_filter::EcefVelUncertainty>::value,
    &MetadataFor<data_filter::EcefPos>::value,
    &MetadataFor<data_filter::EcefVel>::value,
    &MetadataFor<data_filter::RelPosNed>::value,
    &MetadataFor<data_filter::GnssPosAidStatus>::value,
    &MetadataFor<data_filter::GnssAttAidStatus>::value,
    &MetadataFor<data_filter::HeadAidStatus>::value,
    &MetadataFor<data_filter::AidingMeasurementSummary>::value,
    &MetadataFor<data_filter::OdometerScaleFactorError>::value,
    &MetadataFor<data_filter::OdometerScaleFactorErrorUncertainty>::value,
    &MetadataFor<data_filter::GnssDualAntennaStatus>::value,
    &MetadataFor<data_filter::AidingFrameConfigError>::value,
    &MetadataFor<data_filter::AidingFrameConfigErrorUncertainty>::value,
};
const DescriptorSetInfo DATA_FILTER = {0x82, "Filter Data", {57, DATA_FILTER_FIELDS}};

} // namespace metadata
} // namespace norv
