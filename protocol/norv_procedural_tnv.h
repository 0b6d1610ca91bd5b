// Procedural command API of the TNV command set (0x0C): record writers and
// readers, and the sending functions (norv_tnv_<selector>_<command> for
// settings, norv_tnv_<command> for actions). See norv_procedural.h.
//
// Argument order: the parameters in wire order; a counted array as its count
// then a pointer to the entries; reply values as out-pointers, a counted
// reply list as (count pointer, capacity, entries pointer). Echoed index
// parameters of a reply are read and dropped. A reply that does not decode
// exactly, or whose list exceeds the capacity, gives -6 (count 0).
#pragma once

#include "protocol/norv_procedural.h"

// --- records ---
using norv_tnv_poll_imu_message_command = norv::commands_tnv::PollImuMessage;
void insert_norv_tnv_poll_imu_message_command(velmora_serializer* serializer, const norv_tnv_poll_imu_message_command* record);
void extract_norv_tnv_poll_imu_message_command(velmora_serializer* serializer, norv_tnv_poll_imu_message_command* record);

using norv_tnv_poll_gnss_message_command = norv::commands_tnv::PollGnssMessage;
void insert_norv_tnv_poll_gnss_message_command(velmora_serializer* serializer, const norv_tnv_poll_gnss_message_command* record);
void extract_norv_tnv_poll_gnss_message_command(velmora_serializer* serializer, norv_tnv_poll_gnss_message_command* record);

using norv_tnv_poll_filter_message_command = norv::commands_tnv::PollFilterMessage;
void insert_norv_tnv_poll_filter_message_command(velmora_serializer* serializer, const norv_tnv_poll_filter_message_command* record);
void extract_norv_tnv_poll_filter_message_command(velmora_serializer* serializer, norv_tnv_poll_filter_message_command* record);

using norv_tnv_nmea_poll_data_command = norv::commands_tnv::NmeaPollData;
void insert_norv_tnv_nmea_poll_data_command(velmora_serializer* serializer, const norv_tnv_nmea_poll_data_command* record);
void extract_norv_tnv_nmea_poll_data_command(velmora_serializer* serializer, norv_tnv_nmea_poll_data_command* record);

using norv_tnv_imu_message_format_command = norv::commands_tnv::ImuMessageFormat;
void insert_norv_tnv_imu_message_format_command(velmora_serializer* serializer, const norv_tnv_imu_message_format_command* record);
void extract_norv_tnv_imu_message_format_command(velmora_serializer* serializer, norv_tnv_imu_message_format_command* record);
using norv_tnv_imu_message_format_response = norv::commands_tnv::ImuMessageFormat::Response;
void insert_norv_tnv_imu_message_format_response(velmora_serializer* serializer, const norv_tnv_imu_message_format_response* record);
void extract_norv_tnv_imu_message_format_response(velmora_serializer* serializer, norv_tnv_imu_message_format_response* record);

using norv_tnv_gnss_message_format_command = norv::commands_tnv::GnssMessageFormat;
void insert_norv_tnv_gnss_message_format_command(velmora_serializer* serializer, const norv_tnv_gnss_message_format_command* record);
void extract_norv_tnv_gnss_message_format_command(velmora_serializer* serializer, norv_tnv_gnss_message_format_command* record);
using norv_tnv_gnss_message_format_response = norv::commands_tnv::GnssMessageFormat::Response;
void insert_norv_tnv_gnss_message_format_response(velmora_serializer* serializer, const norv_tnv_gnss_message_format_response* record);
void extract_norv_tnv_gnss_message_format_response(velmora_serializer* serializer, norv_tnv_gnss_message_format_response* record);

using norv_tnv_filter_message_format_command = norv::commands_tnv::FilterMessageFormat;
void insert_norv_tnv_filter_message_format_command(velmora_serializer* serializer, const norv_tnv_filter_message_format_command* record);
void extract_norv_tnv_filter_message_format_command(velmora_serializer* serializer, norv_tnv_filter_message_format_command* record);
using norv_tnv_filter_message_format_response = norv::commands_tnv::FilterMessageFormat::Response;
void insert_norv_tnv_filter_message_format_response(velmora_serializer* serializer, const norv_tnv_filter_message_format_response* record);
void extract_norv_tnv_filter_message_format_response(velmora_serializer* serializer, norv_tnv_filter_message_format_response* record);

using norv_tnv_nmea_message_format_command = norv::commands_tnv::NmeaMessageFormat;
void insert_norv_tnv_nmea_message_format_command(velmora_serializer* serializer, const norv_tnv_nmea_message_format_command* record);
void extract_norv_tnv_nmea_message_format_command(velmora_serializer* serializer, norv_tnv_nmea_message_format_command* record);
using norv_tnv_nmea_message_format_response = norv::commands_tnv::NmeaMessageFormat::Response;
void insert_norv_tnv_nmea_message_format_response(velmora_serializer* serializer, const norv_tnv_nmea_message_format_response* record);
void extract_norv_tnv_nmea_message_format_response(velmora_serializer* serializer, norv_tnv_nmea_message_format_response* record);

using norv_tnv_poll_data_command = norv::commands_tnv::PollData;
void insert_norv_tnv_poll_data_command(velmora_serializer* serializer, const norv_tnv_poll_data_command* record);
void extract_norv_tnv_poll_data_command(velmora_serializer* serializer, norv_tnv_poll_data_command* record);

using norv_tnv_get_base_rate_command = norv::commands_tnv::GetBaseRate;
void insert_norv_tnv_get_base_rate_command(velmora_serializer* serializer, const norv_tnv_get_base_rate_command* record);
void extract_norv_tnv_get_base_rate_command(velmora_serializer* serializer, norv_tnv_get_base_rate_command* record);
using norv_tnv_get_base_rate_response = norv::commands_tnv::GetBaseRate::Response;
void insert_norv_tnv_get_base_rate_response(velmora_serializer* serializer, const norv_tnv_get_base_rate_response* record);
void extract_norv_tnv_get_base_rate_response(velmora_serializer* serializer, norv_tnv_get_base_rate_response* record);

using norv_tnv_message_format_command = norv::commands_tnv::MessageFormat;
void insert_norv_tnv_message_format_command(velmora_serializer* serializer, const norv_tnv_message_format_command* record);
void extract_norv_tnv_message_format_command(velmora_serializer* serializer, norv_tnv_message_format_command* record);
using norv_tnv_message_format_response = norv::commands_tnv::MessageFormat::Response;
void insert_norv_tnv_message_format_response(velmora_serializer* serializer, const norv_tnv_message_format_response* record);
void extract_norv_tnv_message_format_response(velmora_serializer* serializer, norv_tnv_message_format_response* record);

using norv_tnv_factory_streaming_command = norv::commands_tnv::FactoryStreaming;
void insert_norv_tnv_factory_streaming_command(velmora_serializer* serializer, const norv_tnv_factory_streaming_command* record);
void extract_norv_tnv_factory_streaming_command(velmora_serializer* serializer, norv_tnv_factory_streaming_command* record);

using norv_tnv_datastream_control_command = norv::commands_tnv::DatastreamControl;
void insert_norv_tnv_datastream_control_command(velmora_serializer* serializer, const norv_tnv_datastream_control_command* record);
void extract_norv_tnv_datastream_control_command(velmora_serializer* serializer, norv_tnv_datastream_control_command* record);
using norv_tnv_datastream_control_response = norv::commands_tnv::DatastreamControl::Response;
void insert_norv_tnv_datastream_control_response(velmora_serializer* serializer, const norv_tnv_datastream_control_response* record);
void extract_norv_tnv_datastream_control_response(velmora_serializer* serializer, norv_tnv_datastream_control_response* record);

using norv_tnv_constellation_settings_command = norv::commands_tnv::ConstellationSettings;
void insert_norv_tnv_constellation_settings_command(velmora_serializer* serializer, const norv_tnv_constellation_settings_command* record);
void extract_norv_tnv_constellation_settings_command(velmora_serializer* serializer, norv_tnv_constellation_settings_command* record);
using norv_tnv_constellation_settings_response = norv::commands_tnv::ConstellationSettings::Response;
void insert_norv_tnv_constellation_settings_response(velmora_serializer* serializer, const norv_tnv_constellation_settings_response* record);
void extract_norv_tnv_constellation_settings_response(velmora_serializer* serializer, norv_tnv_constellation_settings_response* record);
using norv_tnv_constellation_settings_command_settings = norv::commands_tnv::ConstellationSettings::Settings;
void insert_norv_tnv_constellation_settings_command_settings(velmora_serializer* serializer, const norv_tnv_constellation_settings_command_settings* record);
void extract_norv_tnv_constellation_settings_command_settings(velmora_serializer* serializer, norv_tnv_constellation_settings_command_settings* record);

using norv_tnv_gnss_sbas_settings_command = norv::commands_tnv::GnssSbasSettings;
void insert_norv_tnv_gnss_sbas_settings_command(velmora_serializer* serializer, const norv_tnv_gnss_sbas_settings_command* record);
void extract_norv_tnv_gnss_sbas_settings_command(velmora_serializer* serializer, norv_tnv_gnss_sbas_settings_command* record);
using norv_tnv_gnss_sbas_settings_response = norv::commands_tnv::GnssSbasSettings::Response;
void insert_norv_tnv_gnss_sbas_settings_response(velmora_serializer* serializer, const norv_tnv_gnss_sbas_settings_response* record);
void extract_norv_tnv_gnss_sbas_settings_response(velmora_serializer* serializer, norv_tnv_gnss_sbas_settings_response* record);

using norv_tnv_gnss_assisted_fix_command = norv::commands_tnv::GnssAssistedFix;
void insert_norv_tnv_gnss_assisted_fix_command(velmora_serializer* serializer, const norv_tnv_gnss_assisted_fix_command* record);
void extract_norv_tnv_gnss_assisted_fix_command(velmora_serializer* serializer, norv_tnv_gnss_assisted_fix_command* record);
using norv_tnv_gnss_assisted_fix_response = norv::commands_tnv::GnssAssistedFix::Response;
void insert_norv_tnv_gnss_assisted_fix_response(velmora_serializer* serializer, const norv_tnv_gnss_assisted_fix_response* record);
void extract_norv_tnv_gnss_assisted_fix_response(velmora_serializer* serializer, norv_tnv_gnss_assisted_fix_response* record);

using norv_tnv_gnss_time_assistance_command = norv::commands_tnv::GnssTimeAssistance;
void insert_norv_tnv_gnss_time_assistance_command(velmora_serializer* serializer, const norv_tnv_gnss_time_assistance_command* record);
void extract_norv_tnv_gnss_time_assistance_command(velmora_serializer* serializer, norv_tnv_gnss_time_assistance_command* record);
using norv_tnv_gnss_time_assistance_response = norv::commands_tnv::GnssTimeAssistance::Response;
void insert_norv_tnv_gnss_time_assistance_response(velmora_serializer* serializer, const norv_tnv_gnss_time_assistance_response* record);
void extract_norv_tnv_gnss_time_assistance_response(velmora_serializer* serializer, norv_tnv_gnss_time_assistance_response* record);

using norv_tnv_pps_source_command = norv::commands_tnv::PpsSource;
void insert_norv_tnv_pps_source_command(velmora_serializer* serializer, const norv_tnv_pps_source_command* record);
void extract_norv_tnv_pps_source_command(velmora_serializer* serializer, norv_tnv_pps_source_command* record);
using norv_tnv_pps_source_response = norv::commands_tnv::PpsSource::Response;
void insert_norv_tnv_pps_source_response(velmora_serializer* serializer, const norv_tnv_pps_source_response* record);
void extract_norv_tnv_pps_source_response(velmora_serializer* serializer, norv_tnv_pps_source_response* record);

using norv_tnv_get_event_support_command = norv::commands_tnv::GetEventSupport;
void insert_norv_tnv_get_event_support_command(velmora_serializer* serializer, const norv_tnv_get_event_support_command* record);
void extract_norv_tnv_get_event_support_command(velmora_serializer* serializer, norv_tnv_get_event_support_command* record);
using norv_tnv_get_event_support_response = norv::commands_tnv::GetEventSupport::Response;
void insert_norv_tnv_get_event_support_response(velmora_serializer* serializer, const norv_tnv_get_event_support_response* record);
void extract_norv_tnv_get_event_support_response(velmora_serializer* serializer, norv_tnv_get_event_support_response* record);
using norv_tnv_get_event_support_command_info = norv::commands_tnv::GetEventSupport::Info;
void insert_norv_tnv_get_event_support_command_info(velmora_serializer* serializer, const norv_tnv_get_event_support_command_info* record);
void extract_norv_tnv_get_event_support_command_info(velmora_serializer* serializer, norv_tnv_get_event_support_command_info* record);

using norv_tnv_event_control_command = norv::commands_tnv::EventControl;
void insert_norv_tnv_event_control_command(velmora_serializer* serializer, const norv_tnv_event_control_command* record);
void extract_norv_tnv_event_control_command(velmora_serializer* serializer, norv_tnv_event_control_command* record);
using norv_tnv_event_control_response = norv::commands_tnv::EventControl::Response;
void insert_norv_tnv_event_control_response(velmora_serializer* serializer, const norv_tnv_event_control_response* record);
void extract_norv_tnv_event_control_response(velmora_serializer* serializer, norv_tnv_event_control_response* record);

using norv_tnv_get_event_trigger_status_command = norv::commands_tnv::GetEventTriggerStatus;
void insert_norv_tnv_get_event_trigger_status_command(velmora_serializer* serializer, const norv_tnv_get_event_trigger_status_command* record);
void extract_norv_tnv_get_event_trigger_status_command(velmora_serializer* serializer, norv_tnv_get_event_trigger_status_command* record);
using norv_tnv_get_event_trigger_status_response = norv::commands_tnv::GetEventTriggerStatus::Response;
void insert_norv_tnv_get_event_trigger_status_response(velmora_serializer* serializer, const norv_tnv_get_event_trigger_status_response* record);
void extract_norv_tnv_get_event_trigger_status_response(velmora_serializer* serializer, norv_tnv_get_event_trigger_status_response* record);
using norv_tnv_get_event_trigger_status_command_entry = norv::commands_tnv::GetEventTriggerStatus::Entry;
void insert_norv_tnv_get_event_trigger_status_command_entry(velmora_serializer* serializer, const norv_tnv_get_event_trigger_status_command_entry* record);
void extract_norv_tnv_get_event_trigger_status_command_entry(velmora_serializer* serializer, norv_tnv_get_event_trigger_status_command_entry* record);

using norv_tnv_get_event_action_status_command = norv::commands_tnv::GetEventActionStatus;
void insert_norv_tnv_get_event_action_status_command(velmora_serializer* serializer, const norv_tnv_get_event_action_status_command* record);
void extract_norv_tnv_get_event_action_status_command(velmora_serializer* serializer, norv_tnv_get_event_action_status_command* record);
using norv_tnv_get_event_action_status_response = norv::commands_tnv::GetEventActionStatus::Response;
void insert_norv_tnv_get_event_action_status_response(velmora_serializer* serializer, const norv_tnv_get_event_action_status_response* record);
void extract_norv_tnv_get_event_action_status_response(velmora_serializer* serializer, norv_tnv_get_event_action_status_response* record);
using norv_tnv_get_event_action_status_command_entry = norv::commands_tnv::GetEventActionStatus::Entry;
void insert_norv_tnv_get_event_action_status_command_entry(velmora_serializer* serializer, const norv_tnv_get_event_action_status_command_entry* record);
void extract_norv_tnv_get_event_action_status_command_entry(velmora_serializer* serializer, norv_tnv_get_event_action_status_command_entry* record);

using norv_tnv_event_trigger_command = norv::commands_tnv::EventTrigger;
void insert_norv_tnv_event_trigger_command(velmora_serializer* serializer, const norv_tnv_event_trigger_command* record);
void extract_norv_tnv_event_trigger_command(velmora_serializer* serializer, norv_tnv_event_trigger_command* record);
using norv_tnv_event_trigger_response = norv::commands_tnv::EventTrigger::Response;
void insert_norv_tnv_event_trigger_response(velmora_serializer* serializer, const norv_tnv_event_trigger_response* record);
void extract_norv_tnv_event_trigger_response(velmora_serializer* serializer, norv_tnv_event_trigger_response* record);
using norv_tnv_event_trigger_command_gpio_params = norv::commands_tnv::EventTrigger::GpioParams;
void insert_norv_tnv_event_trigger_command_gpio_params(velmora_serializer* serializer, const norv_tnv_event_trigger_command_gpio_params* record);
void extract_norv_tnv_event_trigger_command_gpio_params(velmora_serializer* serializer, norv_tnv_event_trigger_command_gpio_params* record);
using norv_tnv_event_trigger_command_threshold_params = norv::commands_tnv::EventTrigger::ThresholdParams;
void insert_norv_tnv_event_trigger_command_threshold_params(velmora_serializer* serializer, const norv_tnv_event_trigger_command_threshold_params* record);
void extract_norv_tnv_event_trigger_command_threshold_params(velmora_serializer* serializer, norv_tnv_event_trigger_command_threshold_params* record);
using norv_tnv_event_trigger_command_combination_params = norv::commands_tnv::EventTrigger::CombinationParams;
void insert_norv_tnv_event_trigger_command_combination_params(velmora_serializer* serializer, const norv_tnv_event_trigger_command_combination_params* record);
void extract_norv_tnv_event_trigger_command_combination_params(velmora_serializer* serializer, norv_tnv_event_trigger_command_combination_params* record);

using norv_tnv_event_action_command = norv::commands_tnv::EventAction;
void insert_norv_tnv_event_action_command(velmora_serializer* serializer, const norv_tnv_event_action_command* record);
void extract_norv_tnv_event_action_command(velmora_serializer* serializer, norv_tnv_event_action_command* record);
using norv_tnv_event_action_response = norv::commands_tnv::EventAction::Response;
void insert_norv_tnv_event_action_response(velmora_serializer* serializer, const norv_tnv_event_action_response* record);
void extract_norv_tnv_event_action_response(velmora_serializer* serializer, norv_tnv_event_action_response* record);
using norv_tnv_event_action_command_gpio_params = norv::commands_tnv::EventAction::GpioParams;
void insert_norv_tnv_event_action_command_gpio_params(velmora_serializer* serializer, const norv_tnv_event_action_command_gpio_params* record);
void extract_norv_tnv_event_action_command_gpio_params(velmora_serializer* serializer, norv_tnv_event_action_command_gpio_params* record);
using norv_tnv_event_action_command_message_params = norv::commands_tnv::EventAction::MessageParams;
void insert_norv_tnv_event_action_command_message_params(velmora_serializer* serializer, const norv_tnv_event_action_command_message_params* record);
void extract_norv_tnv_event_action_command_message_params(velmora_serializer* serializer, norv_tnv_event_action_command_message_params* record);

using norv_tnv_device_settings_command = norv::commands_tnv::DeviceSettings;
void insert_norv_tnv_device_settings_command(velmora_serializer* serializer, const norv_tnv_device_settings_command* record);
void extract_norv_tnv_device_settings_command(velmora_serializer* serializer, norv_tnv_device_settings_command* record);

using norv_tnv_sensor_2_vehicle_transform_euler_command = norv::commands_tnv::Sensor2VehicleTransformEuler;
void insert_norv_tnv_sensor_2_vehicle_transform_euler_command(velmora_serializer* serializer, const norv_tnv_sensor_2_vehicle_transform_euler_command* record);
void extract_norv_tnv_sensor_2_vehicle_transform_euler_command(velmora_serializer* serializer, norv_tnv_sensor_2_vehicle_transform_euler_command* record);
using norv_tnv_sensor_2_vehicle_transform_euler_response = norv::commands_tnv::Sensor2VehicleTransformEuler::Response;
void insert_norv_tnv_sensor_2_vehicle_transform_euler_response(velmora_serializer* serializer, const norv_tnv_sensor_2_vehicle_transform_euler_response* record);
void extract_norv_tnv_sensor_2_vehicle_transform_euler_response(velmora_serializer* serializer, norv_tnv_sensor_2_vehicle_transform_euler_response* record);

using norv_tnv_sensor_2_vehicle_transform_quaternion_command = norv::commands_tnv::Sensor2VehicleTransformQuaternion;
void insert_norv_tnv_sensor_2_vehicle_transform_quaternion_command(velmora_serializer* serializer, const norv_tnv_sensor_2_vehicle_transform_quaternion_command* record);
void extract_norv_tnv_sensor_2_vehicle_transform_quaternion_command(velmora_serializer* serializer, norv_tnv_sensor_2_vehicle_transform_quaternion_command* record);
using norv_tnv_sensor_2_vehicle_transform_quaternion_response = norv::commands_tnv::Sensor2VehicleTransformQuaternion::Response;
void insert_norv_tnv_sensor_2_vehicle_transform_quaternion_response(velmora_serializer* serializer, const norv_tnv_sensor_2_vehicle_transform_quaternion_response* record);
void extract_norv_tnv_sensor_2_vehicle_transform_quaternion_response(velmora_serializer* serializer, norv_tnv_sensor_2_vehicle_transform_quaternion_response* record);

using norv_tnv_sensor_2_vehicle_transform_dcm_command = norv::commands_tnv::Sensor2VehicleTransformDcm;
void insert_norv_tnv_sensor_2_vehicle_transform_dcm_command(velmora_serializer* serializer, const norv_tnv_sensor_2_vehicle_transform_dcm_command* record);
void extract_norv_tnv_sensor_2_vehicle_transform_dcm_command(velmora_serializer* serializer, norv_tnv_sensor_2_vehicle_transform_dcm_command* record);
using norv_tnv_sensor_2_vehicle_transform_dcm_response = norv::commands_tnv::Sensor2VehicleTransformDcm::Response;
void insert_norv_tnv_sensor_2_vehicle_transform_dcm_response(velmora_serializer* serializer, const norv_tnv_sensor_2_vehicle_transform_dcm_response* record);
void extract_norv_tnv_sensor_2_vehicle_transform_dcm_response(velmora_serializer* serializer, norv_tnv_sensor_2_vehicle_transform_dcm_response* record);

using norv_tnv_accel_bias_command = norv::commands_tnv::AccelBias;
void insert_norv_tnv_accel_bias_command(velmora_serializer* serializer, const norv_tnv_accel_bias_command* record);
void extract_norv_tnv_accel_bias_command(velmora_serializer* serializer, norv_tnv_accel_bias_command* record);
using norv_tnv_accel_bias_response = norv::commands_tnv::AccelBias::Response;
void insert_norv_tnv_accel_bias_response(velmora_serializer* serializer, const norv_tnv_accel_bias_response* record);
void extract_norv_tnv_accel_bias_response(velmora_serializer* serializer, norv_tnv_accel_bias_response* record);

using norv_tnv_gyro_bias_command = norv::commands_tnv::GyroBias;
void insert_norv_tnv_gyro_bias_command(velmora_serializer* serializer, const norv_tnv_gyro_bias_command* record);
void extract_norv_tnv_gyro_bias_command(velmora_serializer* serializer, norv_tnv_gyro_bias_command* record);
using norv_tnv_gyro_bias_response = norv::commands_tnv::GyroBias::Response;
void insert_norv_tnv_gyro_bias_response(velmora_serializer* serializer, const norv_tnv_gyro_bias_response* record);
void extract_norv_tnv_gyro_bias_response(velmora_serializer* serializer, norv_tnv_gyro_bias_response* record);

using norv_tnv_capture_gyro_bias_command = norv::commands_tnv::CaptureGyroBias;
void insert_norv_tnv_capture_gyro_bias_command(velmora_serializer* serializer, const norv_tnv_capture_gyro_bias_command* record);
void extract_norv_tnv_capture_gyro_bias_command(velmora_serializer* serializer, norv_tnv_capture_gyro_bias_command* record);
using norv_tnv_capture_gyro_bias_response = norv::commands_tnv::CaptureGyroBias::Response;
void insert_norv_tnv_capture_gyro_bias_response(velmora_serializer* serializer, const norv_tnv_capture_gyro_bias_response* record);
void extract_norv_tnv_capture_gyro_bias_response(velmora_serializer* serializer, norv_tnv_capture_gyro_bias_response* record);

using norv_tnv_mag_hard_iron_offset_command = norv::commands_tnv::MagHardIronOffset;
void insert_norv_tnv_mag_hard_iron_offset_command(velmora_serializer* serializer, const norv_tnv_mag_hard_iron_offset_command* record);
void extract_norv_tnv_mag_hard_iron_offset_command(velmora_serializer* serializer, norv_tnv_mag_hard_iron_offset_command* record);
using norv_tnv_mag_hard_iron_offset_response = norv::commands_tnv::MagHardIronOffset::Response;
void insert_norv_tnv_mag_hard_iron_offset_response(velmora_serializer* serializer, const norv_tnv_mag_hard_iron_offset_response* record);
void extract_norv_tnv_mag_hard_iron_offset_response(velmora_serializer* serializer, norv_tnv_mag_hard_iron_offset_response* record);

using norv_tnv_mag_soft_iron_matrix_command = norv::commands_tnv::MagSoftIronMatrix;
void insert_norv_tnv_mag_soft_iron_matrix_command(velmora_serializer* serializer, const norv_tnv_mag_soft_iron_matrix_command* record);
void extract_norv_tnv_mag_soft_iron_matrix_command(velmora_serializer* serializer, norv_tnv_mag_soft_iron_matrix_command* record);
using norv_tnv_mag_soft_iron_matrix_response = norv::commands_tnv::MagSoftIronMatrix::Response;
void insert_norv_tnv_mag_soft_iron_matrix_response(velmora_serializer* serializer, const norv_tnv_mag_soft_iron_matrix_response* record);
void extract_norv_tnv_mag_soft_iron_matrix_response(velmora_serializer* serializer, norv_tnv_mag_soft_iron_matrix_response* record);

using norv_tnv_coning_sculling_enable_command = norv::commands_tnv::ConingScullingEnable;
void insert_norv_tnv_coning_sculling_enable_command(velmora_serializer* serializer, const norv_tnv_coning_sculling_enable_command* record);
void extract_norv_tnv_coning_sculling_enable_command(velmora_serializer* serializer, norv_tnv_coning_sculling_enable_command* record);
using norv_tnv_coning_sculling_enable_response = norv::commands_tnv::ConingScullingEnable::Response;
void insert_norv_tnv_coning_sculling_enable_response(velmora_serializer* serializer, const norv_tnv_coning_sculling_enable_response* record);
void extract_norv_tnv_coning_sculling_enable_response(velmora_serializer* serializer, norv_tnv_coning_sculling_enable_response* record);

using norv_tnv_uart_baudrate_command = norv::commands_tnv::UartBaudrate;
void insert_norv_tnv_uart_baudrate_command(velmora_serializer* serializer, const norv_tnv_uart_baudrate_command* record);
void extract_norv_tnv_uart_baudrate_command(velmora_serializer* serializer, norv_tnv_uart_baudrate_command* record);
using norv_tnv_uart_baudrate_response = norv::commands_tnv::UartBaudrate::Response;
void insert_norv_tnv_uart_baudrate_response(velmora_serializer* serializer, const norv_tnv_uart_baudrate_response* record);
void extract_norv_tnv_uart_baudrate_response(velmora_serializer* serializer, norv_tnv_uart_baudrate_response* record);

using norv_tnv_gpio_config_command = norv::commands_tnv::GpioConfig;
void insert_norv_tnv_gpio_config_command(velmora_serializer* serializer, const norv_tnv_gpio_config_command* record);
void extract_norv_tnv_gpio_config_command(velmora_serializer* serializer, norv_tnv_gpio_config_command* record);
using norv_tnv_gpio_config_response = norv::commands_tnv::GpioConfig::Response;
void insert_norv_tnv_gpio_config_response(velmora_serializer* serializer, const norv_tnv_gpio_config_response* record);
void extract_norv_tnv_gpio_config_response(velmora_serializer* serializer, norv_tnv_gpio_config_response* record);

using norv_tnv_gpio_state_command = norv::commands_tnv::GpioState;
void insert_norv_tnv_gpio_state_command(velmora_serializer* serializer, const norv_tnv_gpio_state_command* record);
void extract_norv_tnv_gpio_state_command(velmora_serializer* serializer, norv_tnv_gpio_state_command* record);
using norv_tnv_gpio_state_response = norv::commands_tnv::GpioState::Response;
void insert_norv_tnv_gpio_state_response(velmora_serializer* serializer, const norv_tnv_gpio_state_response* record);
void extract_norv_tnv_gpio_state_response(velmora_serializer* serializer, norv_tnv_gpio_state_response* record);

using norv_tnv_odometer_command = norv::commands_tnv::Odometer;
void insert_norv_tnv_odometer_command(velmora_serializer* serializer, const norv_tnv_odometer_command* record);
void extract_norv_tnv_odometer_command(velmora_serializer* serializer, norv_tnv_odometer_command* record);
using norv_tnv_odometer_response = norv::commands_tnv::Odometer::Response;
void insert_norv_tnv_odometer_response(velmora_serializer* serializer, const norv_tnv_odometer_response* record);
void extract_norv_tnv_odometer_response(velmora_serializer* serializer, norv_tnv_odometer_response* record);

using norv_tnv_imu_lowpass_filter_command = norv::commands_tnv::ImuLowpassFilter;
void insert_norv_tnv_imu_lowpass_filter_command(velmora_serializer* serializer, const norv_tnv_imu_lowpass_filter_command* record);
void extract_norv_tnv_imu_lowpass_filter_command(velmora_serializer* serializer, norv_tnv_imu_lowpass_filter_command* record);
using norv_tnv_imu_lowpass_filter_response = norv::commands_tnv::ImuLowpassFilter::Response;
void insert_norv_tnv_imu_lowpass_filter_response(velmora_serializer* serializer, const norv_tnv_imu_lowpass_filter_response* record);
void extract_norv_tnv_imu_lowpass_filter_response(velmora_serializer* serializer, norv_tnv_imu_lowpass_filter_response* record);

using norv_tnv_complementary_filter_command = norv::commands_tnv::ComplementaryFilter;
void insert_norv_tnv_complementary_filter_command(velmora_serializer* serializer, const norv_tnv_complementary_filter_command* record);
void extract_norv_tnv_complementary_filter_command(velmora_serializer* serializer, norv_tnv_complementary_filter_command* record);
using norv_tnv_complementary_filter_response = norv::commands_tnv::ComplementaryFilter::Response;
void insert_norv_tnv_complementary_filter_response(velmora_serializer* serializer, const norv_tnv_complementary_filter_response* record);
void extract_norv_tnv_complementary_filter_response(velmora_serializer* serializer, norv_tnv_complementary_filter_response* record);

using norv_tnv_sensor_range_command = norv::commands_tnv::SensorRange;
void insert_norv_tnv_sensor_range_command(velmora_serializer* serializer, const norv_tnv_sensor_range_command* record);
void extract_norv_tnv_sensor_range_command(velmora_serializer* serializer, norv_tnv_sensor_range_command* record);
using norv_tnv_sensor_range_response = norv::commands_tnv::SensorRange::Response;
void insert_norv_tnv_sensor_range_response(velmora_serializer* serializer, const norv_tnv_sensor_range_response* record);
void extract_norv_tnv_sensor_range_response(velmora_serializer* serializer, norv_tnv_sensor_range_response* record);

using norv_tnv_calibrated_sensor_ranges_command = norv::commands_tnv::CalibratedSensorRanges;
void insert_norv_tnv_calibrated_sensor_ranges_command(velmora_serializer* serializer, const norv_tnv_calibrated_sensor_ranges_command* record);
void extract_norv_tnv_calibrated_sensor_ranges_command(velmora_serializer* serializer, norv_tnv_calibrated_sensor_ranges_command* record);
using norv_tnv_calibrated_sensor_ranges_response = norv::commands_tnv::CalibratedSensorRanges::Response;
void insert_norv_tnv_calibrated_sensor_ranges_response(velmora_serializer* serializer, const norv_tnv_calibrated_sensor_ranges_response* record);
void extract_norv_tnv_calibrated_sensor_ranges_response(velmora_serializer* serializer, norv_tnv_calibrated_sensor_ranges_response* record);
using norv_tnv_calibrated_sensor_ranges_command_entry = norv::commands_tnv::CalibratedSensorRanges::Entry;
void insert_norv_tnv_calibrated_sensor_ranges_command_entry(velmora_serializer* serializer, const norv_tnv_calibrated_sensor_ranges_command_entry* record);
void extract_norv_tnv_calibrated_sensor_ranges_command_entry(velmora_serializer* serializer, norv_tnv_calibrated_sensor_ranges_command_entry* record);

using norv_tnv_lowpass_filter_command = norv::commands_tnv::LowpassFilter;
void insert_norv_tnv_lowpass_filter_command(velmora_serializer* serializer, const norv_tnv_lowpass_filter_command* record);
void extract_norv_tnv_lowpass_filter_command(velmora_serializer* serializer, norv_tnv_lowpass_filter_command* record);
using norv_tnv_lowpass_filter_response = norv::commands_tnv::LowpassFilter::Response;
void insert_norv_tnv_lowpass_filter_response(velmora_serializer* serializer, const norv_tnv_lowpass_filter_response* record);
void extract_norv_tnv_lowpass_filter_response(velmora_serializer* serializer, norv_tnv_lowpass_filter_response* record);

// --- sending functions ---
norv::CmdResult norv_tnv_poll_imu_message(norv_interface* device, bool suppress_ack, uint8_t num_descriptors, const norv::DescriptorRate* descriptors);
norv::CmdResult norv_tnv_poll_gnss_message(norv_interface* device, bool suppress_ack, uint8_t num_descriptors, const norv::DescriptorRate* descriptors);
norv::CmdResult norv_tnv_poll_filter_message(norv_interface* device, bool suppress_ack, uint8_t num_descriptors, const norv::DescriptorRate* descriptors);
norv::CmdResult norv_tnv_nmea_poll_data(norv_interface* device, bool suppress_ack, uint8_t count, const norv::commands_tnv::NmeaMessage* format_entries);
norv::CmdResult norv_tnv_imu_get_base_rate(norv_interface* device, uint16_t* rateOut);
norv::CmdResult norv_tnv_gnss_get_base_rate(norv_interface* device, uint16_t* rateOut);
norv::CmdResult norv_tnv_write_imu_message_format(norv_interface* device, uint8_t num_descriptors, const norv::DescriptorRate* descriptors);
norv::CmdResult norv_tnv_read_imu_message_format(norv_interface* device, uint8_t* num_descriptorsOut, uint8_t num_descriptorsOutMax, norv::DescriptorRate* descriptorsOut);
norv::CmdResult norv_tnv_save_imu_message_format(norv_interface* device);
norv::CmdResult norv_tnv_load_imu_message_format(norv_interface* device);
norv::CmdResult norv_tnv_default_imu_message_format(norv_interface* device);
norv::CmdResult norv_tnv_write_gnss_message_format(norv_interface* device, uint8_t num_descriptors, const norv::DescriptorRate* descriptors);
norv::CmdResult norv_tnv_read_gnss_message_format(norv_interface* device, uint8_t* num_descriptorsOut, uint8_t num_descriptorsOutMax, norv::DescriptorRate* descriptorsOut);
norv::CmdResult norv_tnv_save_gnss_message_format(norv_interface* device);
norv::CmdResult norv_tnv_load_gnss_message_format(norv_interface* device);
norv::CmdResult norv_tnv_default_gnss_message_format(norv_interface* device);
norv::CmdResult norv_tnv_write_filter_message_format(norv_interface* device, uint8_t num_descriptors, const norv::DescriptorRate* descriptors);
norv::CmdResult norv_tnv_read_filter_message_format(norv_interface* device, uint8_t* num_descriptorsOut, uint8_t num_descriptorsOutMax, norv::DescriptorRate* descriptorsOut);
norv::CmdResult norv_tnv_save_filter_message_format(norv_interface* device);
norv::CmdResult norv_tnv_load_filter_message_format(norv_interface* device);
norv::CmdResult norv_tnv_default_filter_message_format(norv_interface* device);
norv::CmdResult norv_tnv_filter_get_base_rate(norv_interface* device, uint16_t* rateOut);
norv::CmdResult norv_tnv_write_nmea_message_format(norv_interface* device, uint8_t count, const norv::commands_tnv::NmeaMessage* format_entries);
norv::CmdResult norv_tnv_read_nmea_message_format(norv_interface* device, uint8_t* countOut, uint8_t countOutMax, norv::commands_tnv::NmeaMessage* format_entriesOut);
norv::CmdResult norv_tnv_save_nmea_message_format(norv_interface* device);
norv::CmdResult norv_tnv_load_nmea_message_format(norv_interface* device);
norv::CmdResult norv_tnv_default_nmea_message_format(norv_interface* device);
norv::CmdResult norv_tnv_poll_data(norv_interface* device, uint8_t desc_set, bool suppress_ack, uint8_t num_descriptors, const uint8_t* descriptors);
norv::CmdResult norv_tnv_get_base_rate(norv_interface* device, uint8_t desc_set, uint16_t* rateOut);
norv::CmdResult norv_tnv_write_message_format(norv_interface* device, uint8_t desc_set, uint8_t num_descriptors, const norv::DescriptorRate* descriptors);
norv::CmdResult norv_tnv_read_message_format(norv_interface* device, uint8_t desc_set, uint8_t* num_descriptorsOut, uint8_t num_descriptorsOutMax, norv::DescriptorRate* descriptorsOut);
norv::CmdResult norv_tnv_save_message_format(norv_interface* device, uint8_t desc_set);
norv::CmdResult norv_tnv_load_message_format(norv_interface* device, uint8_t desc_set);
norv::CmdResult norv_tnv_default_message_format(norv_interface* device, uint8_t desc_set);
norv::CmdResult norv_tnv_factory_streaming(norv_interface* device, norv::commands_tnv::FactoryStreaming::Action action, uint8_t reserved);
norv::CmdResult norv_tnv_write_datastream_control(norv_interface* device, uint8_t desc_set, bool enable);
norv::CmdResult norv_tnv_read_datastream_control(norv_interface* device, uint8_t desc_set, bool* enabledOut);
norv::CmdResult norv_tnv_save_datastream_control(norv_interface* device, uint8_t desc_set);
norv::CmdResult norv_tnv_load_datastream_control(norv_interface* device, uint8_t desc_set);
norv::CmdResult norv_tnv_default_datastream_control(norv_interface* device, uint8_t desc_set);
norv::CmdResult norv_tnv_write_constellation_settings(norv_interface* device, uint16_t max_channels, uint8_t config_count, const norv::commands_tnv::ConstellationSettings::Settings* settings);
norv::CmdResult norv_tnv_read_constellation_settings(norv_interface* device, uint16_t* max_channels_availableOut, uint16_t* max_channels_useOut, uint8_t* config_countOut, uint8_t config_countOutMax, norv::commands_tnv::ConstellationSettings::Settings* settingsOut);
norv::CmdResult norv_tnv_save_constellation_settings(norv_interface* device);
norv::CmdResult norv_tnv_load_constellation_settings(norv_interface* device);
norv::CmdResult norv_tnv_default_constellation_settings(norv_interface* device);
norv::CmdResult norv_tnv_write_gnss_sbas_settings(norv_interface* device, uint8_t enable_sbas, norv::commands_tnv::GnssSbasSettings::SBASOptions sbas_options, uint8_t num_included_prns, const uint16_t* included_prns);
norv::CmdResult norv_tnv_read_gnss_sbas_settings(norv_interface* device, uint8_t* enable_sbasOut, norv::commands_tnv::GnssSbasSettings::SBASOptions* sbas_optionsOut, uint8_t* num_included_prnsOut, uint8_t num_included_prnsOutMax, uint16_t* included_prnsOut);
norv::CmdResult norv_tnv_save_gnss_sbas_settings(norv_interface* device);
norv::CmdResult norv_tnv_load_gnss_sbas_settings(norv_interface* device);
norv::CmdResult norv_tnv_default_gnss_sbas_settings(norv_interface* device);
norv::CmdResult norv_tnv_write_gnss_assisted_fix(norv_interface* device, norv::commands_tnv::GnssAssistedFix::AssistedFixOption option, uint8_t flags);
norv::CmdResult norv_tnv_read_gnss_assisted_fix(norv_interface* device, norv::commands_tnv::GnssAssistedFix::AssistedFixOption* optionOut, uint8_t* flagsOut);
norv::CmdResult norv_tnv_save_gnss_assisted_fix(norv_interface* device);
norv::CmdResult norv_tnv_load_gnss_assisted_fix(norv_interface* device);
norv::CmdResult norv_tnv_default_gnss_assisted_fix(norv_interface* device);
norv::CmdResult norv_tnv_write_gnss_time_assistance(norv_interface* device, double tow, uint16_t week_number, float accuracy);
norv::CmdResult norv_tnv_read_gnss_time_assistance(norv_interface* device, double* towOut, uint16_t* week_numberOut, float* accuracyOut);
norv::CmdResult norv_tnv_write_pps_source(norv_interface* device, norv::commands_tnv::PpsSource::Source source);
norv::CmdResult norv_tnv_read_pps_source(norv_interface* device, norv::commands_tnv::PpsSource::Source* sourceOut);
norv::CmdResult norv_tnv_save_pps_source(norv_interface* device);
norv::CmdResult norv_tnv_load_pps_source(norv_interface* device);
norv::CmdResult norv_tnv_default_pps_source(norv_interface* device);
norv::CmdResult norv_tnv_get_event_support(norv_interface* device, norv::commands_tnv::GetEventSupport::Query query, uint8_t* max_instancesOut, uint8_t* num_entriesOut, uint8_t num_entriesOutMax, norv::commands_tnv::GetEventSupport::Info* entriesOut);
norv::CmdResult norv_tnv_write_event_control(norv_interface* device, uint8_t instance, norv::commands_tnv::EventControl::Mode mode);
norv::CmdResult norv_tnv_read_event_control(norv_interface* device, uint8_t instance, norv::commands_tnv::EventControl::Mode* modeOut);
norv::CmdResult norv_tnv_save_event_control(norv_interface* device, uint8_t instance);
norv::CmdResult norv_tnv_load_event_control(norv_interface* device, uint8_t instance);
norv::CmdResult norv_tnv_default_event_control(norv_interface* device, uint8_t instance);
norv::CmdResult norv_tnv_get_event_trigger_status(norv_interface* device, uint8_t requested_count, const uint8_t* requested_instances, uint8_t* countOut, uint8_t countOutMax, norv::commands_tnv::GetEventTriggerStatus::Entry* triggersOut);
norv::CmdResult norv_tnv_get_event_action_status(norv_interface* device, uint8_t requested_count, const uint8_t* requested_instances, uint8_t* countOut, uint8_t countOutMax, norv::commands_tnv::GetEventActionStatus::Entry* actionsOut);
norv::CmdResult norv_tnv_write_event_trigger(norv_interface* device, uint8_t instance, norv::commands_tnv::EventTrigger::Type type, const norv::commands_tnv::EventTrigger::Parameters* parameters);
norv::CmdResult norv_tnv_read_event_trigger(norv_interface* device, uint8_t instance, norv::commands_tnv::EventTrigger::Type* typeOut, norv::commands_tnv::EventTrigger::Parameters* parametersOut);
norv::CmdResult norv_tnv_save_event_trigger(norv_interface* device, uint8_t instance);
norv::CmdResult norv_tnv_load_event_trigger(norv_interface* device, uint8_t instance);
norv::CmdResult norv_tnv_default_event_trigger(norv_interface* device, uint8_t instance);
norv::CmdResult norv_tnv_write_event_action(norv_interface* device, uint8_t instance, uint8_t trigger, norv::commands_tnv::EventAction::Type type, const norv::commands_tnv::EventAction::Parameters* parameters);
norv::CmdResult norv_tnv_read_event_action(norv_interface* device, uint8_t instance, uint8_t* triggerOut, norv::commands_tnv::EventAction::Type* typeOut, norv::commands_tnv::EventAction::Parameters* parametersOut);
norv::CmdResult norv_tnv_save_event_action(norv_interface* device, uint8_t instance);
norv::CmdResult norv_tnv_load_event_action(norv_interface* device, uint8_t instance);
norv::CmdResult norv_tnv_default_event_action(norv_interface* device, uint8_t instance);
norv::CmdResult norv_tnv_save_device_settings(norv_interface* device);
norv::CmdResult norv_tnv_load_device_settings(norv_interface* device);
norv::CmdResult norv_tnv_default_device_settings(norv_interface* device);
norv::CmdResult norv_tnv_write_sensor_2_vehicle_transform_euler(norv_interface* device, float roll, float pitch, float yaw);
norv::CmdResult norv_tnv_read_sensor_2_vehicle_transform_euler(norv_interface* device, float* rollOut, float* pitchOut, float* yawOut);
norv::CmdResult norv_tnv_save_sensor_2_vehicle_transform_euler(norv_interface* device);
norv::CmdResult norv_tnv_load_sensor_2_vehicle_transform_euler(norv_interface* device);
norv::CmdResult norv_tnv_default_sensor_2_vehicle_transform_euler(norv_interface* device);
norv::CmdResult norv_tnv_write_sensor_2_vehicle_transform_quaternion(norv_interface* device, const float* q);
norv::CmdResult norv_tnv_read_sensor_2_vehicle_transform_quaternion(norv_interface* device, float* qOut);
norv::CmdResult norv_tnv_save_sensor_2_vehicle_transform_quaternion(norv_interface* device);
norv::CmdResult norv_tnv_load_sensor_2_vehicle_transform_quaternion(norv_interface* device);
norv::CmdResult norv_tnv_default_sensor_2_vehicle_transform_quaternion(norv_interface* device);
norv::CmdResult norv_tnv_write_sensor_2_vehicle_transform_dcm(norv_interface* device, const float* dcm);
norv::CmdResult norv_tnv_read_sensor_2_vehicle_transform_dcm(norv_interface* device, float* dcmOut);
norv::CmdResult norv_tnv_save_sensor_2_vehicle_transform_dcm(norv_interface* device);
norv::CmdResult norv_tnv_load_sensor_2_vehicle_transform_dcm(norv_interface* device);
norv::CmdResult norv_tnv_default_sensor_2_vehicle_transform_dcm(norv_interface* device);
norv::CmdResult norv_tnv_write_accel_bias(norv_interface* device, const float* bias);
norv::CmdResult norv_tnv_read_accel_bias(norv_interface* device, float* biasOut);
norv::CmdResult norv_tnv_save_accel_bias(norv_interface* device);
norv::CmdResult norv_tnv_load_accel_bias(norv_interface* device);
norv::CmdResult norv_tnv_default_accel_bias(norv_interface* device);
norv::CmdResult norv_tnv_write_gyro_bias(norv_interface* device, const float* bias);
norv::CmdResult norv_tnv_read_gyro_bias(norv_interface* device, float* biasOut);
norv::CmdResult norv_tnv_save_gyro_bias(norv_interface* device);
norv::CmdResult norv_tnv_load_gyro_bias(norv_interface* device);
norv::CmdResult norv_tnv_default_gyro_bias(norv_interface* device);
norv::CmdResult norv_tnv_capture_gyro_bias(norv_interface* device, uint16_t averaging_time_ms, float* biasOut);
norv::CmdResult norv_tnv_write_mag_hard_iron_offset(norv_interface* device, const float* offset);
norv::CmdResult norv_tnv_read_mag_hard_iron_offset(norv_interface* device, float* offsetOut);
norv::CmdResult norv_tnv_save_mag_hard_iron_offset(norv_interface* device);
norv::CmdResult norv_tnv_load_mag_hard_iron_offset(norv_interface* device);
norv::CmdResult norv_tnv_default_mag_hard_iron_offset(norv_interface* device);
norv::CmdResult norv_tnv_write_mag_soft_iron_matrix(norv_interface* device, const float* offset);
norv::CmdResult norv_tnv_read_mag_soft_iron_matrix(norv_interface* device, float* offsetOut);
norv::CmdResult norv_tnv_save_mag_soft_iron_matrix(norv_interface* device);
norv::CmdResult norv_tnv_load_mag_soft_iron_matrix(norv_interface* device);
norv::CmdResult norv_tnv_default_mag_soft_iron_matrix(norv_interface* device);
norv::CmdResult norv_tnv_write_coning_sculling_enable(norv_interface* device, bool enable);
norv::CmdResult norv_tnv_read_coning_sculling_enable(norv_interface* device, bool* enableOut);
norv::CmdResult norv_tnv_save_coning_sculling_enable(norv_interface* device);
norv::CmdResult norv_tnv_load_coning_sculling_enable(norv_interface* device);
norv::CmdResult norv_tnv_default_coning_sculling_enable(norv_interface* device);
norv::CmdResult norv_tnv_write_uart_baudrate(norv_interface* device, uint32_t baud);
norv::CmdResult norv_tnv_read_uart_baudrate(norv_interface* device, uint32_t* baudOut);
norv::CmdResult norv_tnv_save_uart_baudrate(norv_interface* device);
norv::CmdResult norv_tnv_load_uart_baudrate(norv_interface* device);
norv::CmdResult norv_tnv_default_uart_baudrate(norv_interface* device);
norv::CmdResult norv_tnv_write_gpio_config(norv_interface* device, uint8_t pin, norv::commands_tnv::GpioConfig::Feature feature, norv::commands_tnv::GpioConfig::Behavior behavior, norv::commands_tnv::GpioConfig::PinMode pin_mode);
norv::CmdResult norv_tnv_read_gpio_config(norv_interface* device, uint8_t pin, norv::commands_tnv::GpioConfig::Feature* featureOut, norv::commands_tnv::GpioConfig::Behavior* behaviorOut, norv::commands_tnv::GpioConfig::PinMode* pin_modeOut);
norv::CmdResult norv_tnv_save_gpio_config(norv_interface* device, uint8_t pin);
norv::CmdResult norv_tnv_load_gpio_config(norv_interface* device, uint8_t pin);
norv::CmdResult norv_tnv_default_gpio_config(norv_interface* device, uint8_t pin);
norv::CmdResult norv_tnv_write_gpio_state(norv_interface* device, uint8_t pin, bool state);
norv::CmdResult norv_tnv_read_gpio_state(norv_interface* device, uint8_t pin, bool* stateOut);
norv::CmdResult norv_tnv_write_odometer(norv_interface* device, norv::commands_tnv::Odometer::Mode mode, float scaling, float uncertainty);
norv::CmdResult norv_tnv_read_odometer(norv_interface* device, norv::commands_tnv::Odometer::Mode* modeOut, float* scalingOut, float* uncertaintyOut);
norv::CmdResult norv_tnv_save_odometer(norv_interface* device);
norv::CmdResult norv_tnv_load_odometer(norv_interface* device);
norv::CmdResult norv_tnv_default_odometer(norv_interface* device);
norv::CmdResult norv_tnv_write_imu_lowpass_filter(norv_interface* device, uint8_t target_descriptor, bool enable, bool manual, uint16_t frequency, uint8_t reserved);
norv::CmdResult norv_tnv_read_imu_lowpass_filter(norv_interface* device, uint8_t target_descriptor, bool* enableOut, bool* manualOut, uint16_t* frequencyOut, uint8_t* reservedOut);
norv::CmdResult norv_tnv_save_imu_lowpass_filter(norv_interface* device, uint8_t target_descriptor);
norv::CmdResult norv_tnv_load_imu_lowpass_filter(norv_interface* device, uint8_t target_descriptor);
norv::CmdResult norv_tnv_default_imu_lowpass_filter(norv_interface* device, uint8_t target_descriptor);
norv::CmdResult norv_tnv_write_complementary_filter(norv_interface* device, bool pitch_roll_enable, bool heading_enable, float pitch_roll_time_constant, float heading_time_constant);
norv::CmdResult norv_tnv_read_complementary_filter(norv_interface* device, bool* pitch_roll_enableOut, bool* heading_enableOut, float* pitch_roll_time_constantOut, float* heading_time_constantOut);
norv::CmdResult norv_tnv_save_complementary_filter(norv_interface* device);
norv::CmdResult norv_tnv_load_complementary_filter(norv_interface* device);
norv::CmdResult norv_tnv_default_complementary_filter(norv_interface* device);
norv::CmdResult norv_tnv_write_sensor_range(norv_interface* device, norv::commands_tnv::SensorRangeType sensor, uint8_t setting);
norv::CmdResult norv_tnv_read_sensor_range(norv_interface* device, norv::commands_tnv::SensorRangeType sensor, uint8_t* settingOut);
norv::CmdResult norv_tnv_save_sensor_range(norv_interface* device, norv::commands_tnv::SensorRangeType sensor);
norv::CmdResult norv_tnv_load_sensor_range(norv_interface* device, norv::commands_tnv::SensorRangeType sensor);
norv::CmdResult norv_tnv_default_sensor_range(norv_interface* device, norv::commands_tnv::SensorRangeType sensor);
norv::CmdResult norv_tnv_calibrated_sensor_ranges(norv_interface* device, norv::commands_tnv::SensorRangeType sensor, uint8_t* num_rangesOut, uint8_t num_rangesOutMax, norv::commands_tnv::CalibratedSensorRanges::Entry* rangesOut);
norv::CmdResult norv_tnv_write_lowpass_filter(norv_interface* device, uint8_t desc_set, uint8_t field_desc, bool enable, bool manual, float frequency);
norv::CmdResult norv_tnv_read_lowpass_filter(norv_interface* device, uint8_t desc_set, uint8_t field_desc, bool* enableOut, bool* manualOut, float* frequencyOut);
norv::CmdResult norv_tnv_save_lowpass_filter(norv_interface* device, uint8_t desc_set, uint8_t field_desc);
norv::CmdResult norv_tnv_load_lowpass_filter(norv_interface* device, uint8_t desc_set, uint8_t field_desc);
norv::CmdResult norv_tnv_default_lowpass_filter(norv_interface* device, uint8_t desc_set, uint8_t field_desc);
