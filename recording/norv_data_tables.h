// The recording model's series, one table per group. Each row names a member
// once; the model's declaration, clearing, group copies and the packet
// handlers are all expanded from these rows, and the write order column is
// there for saving a model as packets.
//
// Row: X(member, value type, field descriptor, role, copied with the group,
//        write order within the group's packet, 0 = not written)
// GNSS per-receiver rows carry one more column before "copied": the
// per-receiver counter that counts the field, or nullptr.
//
// Roles:
//   TIME     timestamp of the group; the handler dates the packet with it
//   DATA     stored under the packet time
//   NONE     in the model, but the reader never fills it
//   OWN      GNSS record dated by its own week and time of week
//   BY_TIME  GNSS records grouped into one entry per epoch time
//   BY_INDEX GNSS ephemerides grouped from the record with index 1 on
//
// Sections: [roles] [sensor] [gnss] [filter] [system] [aiding] [packets] [counters]
#pragma once

#include <cstdint>
#include <vector>

#include "protocol/commands_aiding.h"
#include "protocol/data_filter.h"
#include "protocol/data_gnss.h"
#include "protocol/data_sensor.h"
#include "protocol/data_shared.h"
#include "protocol/data_system.h"
#include "protocol/norv_packet.h"

//============================================================================
// [roles]
//============================================================================

namespace recording {
enum class Role
{
    TIME,
    DATA,
    NONE,
    OWN,
    BY_TIME,
    BY_INDEX,
};
} // namespace recording

//============================================================================
// [sensor] set 0x80
//============================================================================

#define NORV_DATA_SENSOR_SERIES(X)                                                                          \
    X(sensor_shared_gps_timestamp, norv::data_shared::GpsTimestamp, 0xD3, TIME, true, 0)                   \
    X(sensor_shared_reference_timestamp, norv::data_shared::ReferenceTimestamp, 0xD5, TIME, false, 0)      \
    X(sensor_gps_timestamp, norv::data_sensor::GpsTimestamp, 0x12, TIME, true, 0)                          \
    X(sensor_scaled_accel, norv::data_sensor::ScaledAccel, 0x04, DATA, true, 1)                            \
    X(sensor_scaled_gyro, norv::data_sensor::ScaledGyro, 0x05, DATA, true, 2)                              \
    X(sensor_scaled_mag, norv::data_sensor::ScaledMag, 0x06, DATA, true, 3)                                \
    X(sensor_scaled_pressure, norv::data_sensor::ScaledPressure, 0x17, DATA, true, 4)                      \
    X(sensor_delta_theta, norv::data_sensor::DeltaTheta, 0x07, DATA, true, 5)                              \
    X(sensor_delta_velocity, norv::data_sensor::DeltaVelocity, 0x08, DATA, true, 6)                        \
    X(sensor_odometer_data, norv::data_sensor::OdometerData, 0x40, DATA, true, 7)                          \
    X(sensor_comp_euler_angles, norv::data_sensor::CompEulerAngles, 0x0C, DATA, false, 0)                  \
    X(sensor_temperature_abs, norv::data_sensor::TemperatureAbs, 0x14, DATA, false, 0)
#define NORV_DATA_SENSOR_SERIES_COUNT 12

//============================================================================
// [gnss] sets 0x81 and 0x91 to 0x95, one series per receiver slot
//============================================================================

#define NORV_DATA_GNSS_SERIES(X)                                                                                      \
    X(gnss_shared_gps_timestamp, norv::data_shared::GpsTimestamp, 0xD3, TIME,                                        \
      &NORV_Data::gnss_shared_timestamp_count, true, 0)                                                              \
    X(gnss_gps_time, norv::data_gnss::GpsTime, 0x09, TIME, &NORV_Data::gnss_time_count, true, 0)                      \
    X(gnss_pos_llh, norv::data_gnss::PosLlh, 0x03, DATA, &NORV_Data::gnss_pos_llh_count, true, 1)                     \
    X(gnss_vel_ned, norv::data_gnss::VelNed, 0x05, DATA, &NORV_Data::gnss_vel_ned_count, true, 2)                     \
    X(gnss_pos_ecef, norv::data_gnss::PosEcef, 0x04, DATA, &NORV_Data::gnss_pos_ecef_count, true, 3)                  \
    X(gnss_vel_ecef, norv::data_gnss::VelEcef, 0x06, DATA, &NORV_Data::gnss_vel_ecef_count, true, 4)                  \
    X(gnss_dop, norv::data_gnss::Dop, 0x07, DATA, &NORV_Data::gnss_dop_count, true, 5)                                \
    X(gnss_utc_time, norv::data_gnss::UtcTime, 0x08, DATA, &NORV_Data::gnss_utc_time_count, true, 6)                  \
    X(gnss_clock_info, norv::data_gnss::ClockInfo, 0x0A, DATA, &NORV_Data::gnss_clock_info_count, true, 7)            \
    X(gnss_fix_info, norv::data_gnss::FixInfo, 0x0B, DATA, &NORV_Data::gnss_fix_info_count, true, 8)                  \
    X(gnss_hw_status, norv::data_gnss::HwStatus, 0x0D, DATA, &NORV_Data::gnss_hw_status_count, true, 9)               \
    X(gnss_clock_info2, norv::data_gnss::ClockInfo2, 0x10, DATA, &NORV_Data::gnss_clock_info2_count, true, 10)        \
    X(gnss_gps_leap_seconds, norv::data_gnss::GpsLeapSeconds, 0x11, DATA, &NORV_Data::gnss_gps_leap_seconds_count,    \
      true, 11)                                                                                                       \
    X(gnss_sbas_info, norv::data_gnss::SbasInfo, 0x12, DATA, &NORV_Data::gnss_sbas_info_count, true, 0)               \
    X(gnss_satellite_status, std::vector<norv::data_gnss::SatelliteStatus>, 0x20, BY_TIME,                           \
      &NORV_Data::gnss_satellite_status_count, true, 16)                                                              \
    X(gnss_raw, std::vector<norv::data_gnss::Raw>, 0x22, BY_TIME, &NORV_Data::gnss_raw_count, true, 15)               \
    X(gnss_gps_ephemeris, std::vector<norv::data_gnss::GpsEphemeris>, 0x61, BY_INDEX, nullptr, true, 12)              \
    X(gnss_galileo_ephemeris, std::vector<norv::data_gnss::GpsEphemeris>, 0x63, BY_INDEX, nullptr, true, 13)          \
    X(gnss_glo_ephemeris, std::vector<norv::data_gnss::GloEphemeris>, 0x62, BY_INDEX, nullptr, true, 14)              \
    X(gnss_gps_iono_corr, norv::data_gnss::GpsIonoCorr, 0x71, OWN, nullptr, true, 17)                                 \
    X(gnss_galileo_iono_corr, norv::data_gnss::GalileoIonoCorr, 0x73, OWN, nullptr, true, 18)                         \
    X(gnss_sbas_correction, std::vector<norv::data_gnss::SbasCorrection>, 0x13, BY_TIME,                             \
      &NORV_Data::gnss_sbas_correction_count, true, 0)
#define NORV_DATA_GNSS_SERIES_COUNT 22

// One series for every receiver; written after receiver 4 in set 0x93.
#define NORV_DATA_GNSS_SINGLE_SERIES(X)                                                                    \
    X(gnss_rtk_corrections_status, norv::data_gnss::RtkCorrectionsStatus, 0x31, OWN, true, 2)             \
    X(gnss_base_station_info, norv::data_gnss::BaseStationInfo, 0x30, OWN, true, 1)
#define NORV_DATA_GNSS_SINGLE_SERIES_COUNT 2

//============================================================================
// [filter] set 0x82
//============================================================================

#define NORV_DATA_FILTER_SERIES(X)                                                                                    \
    X(filter_shared_gps_timestamp, norv::data_shared::GpsTimestamp, 0xD3, TIME, true, 0)                             \
    X(filter_timestamp, norv::data_filter::Timestamp, 0x11, TIME, true, 0)                                            \
    X(filter_position_llh, norv::data_filter::PositionLlh, 0x01, DATA, true, 2)                                       \
    X(filter_velocity_ned, norv::data_filter::VelocityNed, 0x02, DATA, true, 3)                                       \
    X(filter_attitude_quaternion, norv::data_filter::AttitudeQuaternion, 0x03, DATA, true, 12)                        \
    X(filter_attitude_dcm, norv::data_filter::AttitudeDcm, 0x04, DATA, true, 13)                                      \
    X(filter_euler_angles, norv::data_filter::EulerAngles, 0x05, DATA, true, 4)                                       \
    X(filter_gyro_bias, norv::data_filter::GyroBias, 0x06, DATA, true, 5)                                             \
    X(filter_accel_bias, norv::data_filter::AccelBias, 0x07, DATA, true, 6)                                           \
    X(filter_position_llh_uncertainty, norv::data_filter::PositionLlhUncertainty, 0x08, DATA, true, 7)                \
    X(filter_velocity_ned_uncertainty, norv::data_filter::VelocityNedUncertainty, 0x09, DATA, true, 8)                \
    X(filter_euler_angles_uncertainty, norv::data_filter::EulerAnglesUncertainty, 0x0A, DATA, true, 9)                \
    X(filter_gyro_bias_uncertainty, norv::data_filter::GyroBiasUncertainty, 0x0B, DATA, true, 10)                     \
    X(filter_accel_bias_uncertainty, norv::data_filter::AccelBiasUncertainty, 0x0C, DATA, true, 11)                   \
    X(filter_status, norv::data_filter::Status, 0x10, DATA, true, 1)                                                  \
    X(filter_linear_accel, norv::data_filter::LinearAccel, 0x0D, DATA, true, 14)                                      \
    X(filter_gravity_vector, norv::data_filter::GravityVector, 0x13, DATA, true, 15)                                  \
    X(filter_comp_accel, norv::data_filter::CompAccel, 0x1C, DATA, true, 16)                                          \
    X(filter_comp_angular_rate, norv::data_filter::CompAngularRate, 0x0E, DATA, true, 17)                             \
    X(filter_quaternion_attitude_uncertainty, norv::data_filter::QuaternionAttitudeUncertainty, 0x12, DATA, true, 18) \
    X(filter_wgs84_gravity_mag, norv::data_filter::Wgs84GravityMag, 0x0F, DATA, true, 19)                             \
    X(filter_heading_update_state, norv::data_filter::HeadingUpdateState, 0x14, DATA, true, 20)                       \
    X(filter_magnetic_model, norv::data_filter::MagneticModel, 0x15, DATA, true, 21)                                  \
    X(filter_accel_scale_factor, norv::data_filter::AccelScaleFactor, 0x17, DATA, true, 22)                           \
    X(filter_accel_scale_factor_uncertainty, norv::data_filter::AccelScaleFactorUncertainty, 0x19, DATA, true, 23)    \
    X(filter_gyro_scale_factor, norv::data_filter::GyroScaleFactor, 0x16, DATA, true, 24)                             \
    X(filter_gyro_scale_factor_uncertainty, norv::data_filter::GyroScaleFactorUncertainty, 0x18, DATA, true, 25)      \
    X(filter_mag_bias, norv::data_filter::MagBias, 0x1A, DATA, true, 26)                                              \
    X(filter_mag_bias_uncertainty, norv::data_filter::MagBiasUncertainty, 0x1B, DATA, true, 27)                       \
    X(filter_standard_atmosphere, norv::data_filter::StandardAtmosphere, 0x20, DATA, true, 28)                        \
    X(filter_pressure_altitude, norv::data_filter::PressureAltitude, 0x21, DATA, true, 29)                            \
    X(filter_density_altitude, norv::data_filter::DensityAltitude, 0x22, DATA, true, 30)                              \
    X(filter_antenna_offset_correction, norv::data_filter::AntennaOffsetCorrection, 0x30, DATA, true, 31)             \
    X(filter_antenna_offset_correction_uncertainty, norv::data_filter::AntennaOffsetCorrectionUncertainty, 0x31,      \
      DATA, true, 32)                                                                                                 \
    X(filter_multi_antenna_offset_correction, std::vector<norv::data_filter::MultiAntennaOffsetCorrection>, 0x34,     \
      DATA, true, 33)                                                                                                 \
    X(filter_multi_antenna_offset_correction_uncertainty,                                                             \
      std::vector<norv::data_filter::MultiAntennaOffsetCorrectionUncertainty>, 0x35, DATA, true, 34)                  \
    X(filter_magnetometer_offset, norv::data_filter::MagnetometerOffset, 0x25, NONE, true, 35)                        \
    X(filter_magnetometer_matrix, norv::data_filter::MagnetometerMatrix, 0x26, NONE, true, 36)                        \
    X(filter_magnetometer_offset_uncertainty, norv::data_filter::MagnetometerOffsetUncertainty, 0x28, NONE, true, 37) \
    X(filter_magnetometer_matrix_uncertainty, norv::data_filter::MagnetometerMatrixUncertainty, 0x29, NONE, true, 38) \
    X(filter_magnetometer_covariance_matrix, norv::data_filter::MagnetometerCovarianceMatrix, 0x2A, NONE, true, 39)   \
    X(filter_magnetometer_residual_vector, norv::data_filter::MagnetometerResidualVector, 0x2C, NONE, true, 40)       \
    X(filter_clock_correction, std::vector<norv::data_filter::ClockCorrection>, 0x32, DATA, true, 41)                 \
    X(filter_clock_correction_uncertainty, std::vector<norv::data_filter::ClockCorrectionUncertainty>, 0x33, DATA,    \
      true, 42)                                                                                                       \
    X(filter_gnss_pos_aid_status, std::vector<norv::data_filter::GnssPosAidStatus>, 0x43, DATA, true, 43)             \
    X(filter_gnss_att_aid_status, norv::data_filter::GnssAttAidStatus, 0x44, NONE, true, 44)                          \
    X(filter_head_aid_status, norv::data_filter::HeadAidStatus, 0x45, NONE, true, 45)                                 \
    X(filter_rel_pos_ned, norv::data_filter::RelPosNed, 0x42, DATA, true, 46)                                         \
    X(filter_ecef_pos, norv::data_filter::EcefPos, 0x40, DATA, true, 47)                                              \
    X(filter_ecef_vel, norv::data_filter::EcefVel, 0x41, DATA, true, 48)                                              \
    X(filter_ecef_pos_uncertainty, norv::data_filter::EcefPosUncertainty, 0x36, DATA, true, 49)                       \
    X(filter_ecef_vel_uncertainty, norv::data_filter::EcefVelUncertainty, 0x37, DATA, true, 50)                       \
    X(filter_aiding_measurement_summary, std::vector<norv::data_filter::AidingMeasurementSummary>, 0x46, DATA, true,  \
      51)                                                                                                             \
    X(filter_odometer_scale_factor_error, norv::data_filter::OdometerScaleFactorError, 0x47, DATA, true, 52)          \
    X(filter_odometer_scale_factor_error_uncertainty, norv::data_filter::OdometerScaleFactorErrorUncertainty, 0x48,   \
      DATA, true, 53)                                                                                                 \
    X(filter_gnss_dual_antenna_status, norv::data_filter::GnssDualAntennaStatus, 0x49, DATA, true, 54)
#define NORV_DATA_FILTER_SERIES_COUNT 56

//============================================================================
// [system] set 0xA0
//============================================================================

#define NORV_DATA_SYSTEM_SERIES(X)                                                                     \
    X(system_shared_gps_timestamp, norv::data_shared::GpsTimestamp, 0xD3, TIME, false, 0)             \
    X(system_built_in_test, norv::data_system::BuiltInTest, 0x01, DATA, false, 0)                     \
    X(system_time_sync_status, norv::data_system::TimeSyncStatus, 0x02, DATA, false, 0)
#define NORV_DATA_SYSTEM_SERIES_COUNT 3

//============================================================================
// [aiding] set 0x13: the device's echoes of aiding commands carry the
// command's field descriptor with the high bit set (0x2A echoes as 0xAA).
// The FrameConfig reply 0x81 is no echo and is not in this table.
//============================================================================

#define NORV_DATA_AIDING_SERIES(X)                                                                     \
    X(aiding_pos_llh, norv::commands_aiding::PosLlh, 0xA2, DATA, true, 0)                             \
    X(aiding_vel_ned, norv::commands_aiding::VelNed, 0xA9, DATA, true, 0)                             \
    X(aiding_vel_body_frame, norv::commands_aiding::VelBodyFrame, 0xAA, DATA, true, 0)                \
    X(aiding_heading_true, norv::commands_aiding::HeadingTrue, 0xB1, DATA, true, 0)
#define NORV_DATA_AIDING_SERIES_COUNT 4

//============================================================================
// [packets] whole command and reply packets of sets below 0x80
//============================================================================

#define NORV_DATA_PACKET_SERIES(X)                                                                     \
    X(other_command_packets, norv::SizedPacketBuf<262>, 0x00, NONE, false, 0)                         \
    X(other_command_response_packets, norv::SizedPacketBuf<262>, 0x00, NONE, false, 0)
#define NORV_DATA_PACKET_SERIES_COUNT 2

//============================================================================
// [counters] in declaration order; all wrap at 2^32
//============================================================================

// invalid_time_packet_count: packets with a time that is no finite number
// (or no finite time left to give them); such a time keys nothing.
// *_untimed_packet_count: packets without a timestamp of their own whose
// records were not stored, because the time they fall back on was taken
// already. backward_time_packet_count: sensor, GNSS, filter and system
// packets dated before the latest time their group had read (sorted into
// place). repeated_time_packet_count: such packets with a timestamp of their
// own whose records were not stored because their time was taken already.
// rejected_imu_record_count, bridged_imu_ms: a replay's output only: the
// increment records it left out as corrupt (not numbers, or beyond any
// sensor's range), and the milliseconds of its steps no increment record
// covered, bridged with the last rates.

#define NORV_DATA_COUNTERS(X)                    \
    X(valid_packet_count)                        \
    X(imu_packet_count)                          \
    X(imu_bad_checksum_count)                    \
    X(imu_timestamp_count)                       \
    X(imu_shared_timestamp_count)                \
    X(imu_reference_timestamp_count)             \
    X(filter_packet_count)                       \
    X(filter_bad_checksum_count)                 \
    X(filter_timestamp_count)                    \
    X(filter_shared_timestamp_count)             \
    X(aiding_packet_count)                       \
    X(aiding_bad_checksum_count)                 \
    X(aiding_ack_count)                          \
    X(aiding_unknown_command_nack_count)         \
    X(aiding_invalid_parameter_nack_count)       \
    X(aiding_command_failed_nack_count)          \
    X(aiding_device_error_nack_count)            \
    X(aiding_timestamp_count)                    \
    X(aiding_shared_timestamp_count)             \
    X(other_packet_count)                        \
    X(system_packet_count)                       \
    X(system_bad_checksum_count)                 \
    X(system_shared_timestamp_count)             \
    X(command_packet_count)                      \
    X(command_response_packet_count)             \
    X(invalid_time_packet_count)                 \
    X(imu_untimed_packet_count)                  \
    X(filter_untimed_packet_count)               \
    X(system_untimed_packet_count)               \
    X(aiding_untimed_packet_count)               \
    X(backward_time_packet_count)                \
    X(repeated_time_packet_count)                \
    X(rejected_imu_record_count)                 \
    X(bridged_imu_ms)

#define NORV_DATA_GNSS_COUNTERS(X)   \
    X(gnss_packet_count)             \
    X(gnss_bad_checksum_count)       \
    X(gnss_time_count)               \
    X(gnss_shared_timestamp_count)   \
    X(gnss_pos_ecef_count)           \
    X(gnss_vel_ecef_count)           \
    X(gnss_pos_llh_count)            \
    X(gnss_vel_ned_count)            \
    X(gnss_raw_count)                \
    X(gnss_satellite_status_count)   \
    X(gnss_sbas_correction_count)    \
    X(gnss_dop_count)                \
    X(gnss_utc_time_count)           \
    X(gnss_clock_info_count)         \
    X(gnss_fix_info_count)           \
    X(gnss_hw_status_count)          \
    X(gnss_clock_info2_count)        \
    X(gnss_gps_leap_seconds_count)   \
    X(gnss_sbas_info_count)          \
    X(gnss_unknown_field_count)      \
    X(gnss_untimed_packet_count)

// 64-bit: a recording of 4 GiB or more keeps its true size, so progress and
// byte shares stay right.
#define NORV_DATA_SIZES(X) \
    X(file_size)           \
    X(discarded_byte_count) \
    X(config_size)          \
    X(cut_tail_size)
