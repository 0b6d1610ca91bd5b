// generated from protocol/definitions/commands_tnv.toml by protocol/definitions/generate.py — do not edit
#include "protocol/generated/commands_tnv_procedural.h"

using norv::procedural_detail::extractRecord;
using norv::procedural_detail::insertRecord;

void insert_norv_tnv_poll_imu_message_command(velmora_serializer* serializer, const norv_tnv_poll_imu_message_command* record) { insertRecord(serializer, *record); }
void extract_norv_tnv_poll_imu_message_command(velmora_serializer* serializer, norv_tnv_poll_imu_message_command* record) { extractRecord(serializer, *record); }
void insert_norv_tnv_poll_gnss_message_command(velmora_serializer* serializer, const norv_tnv_poll_gnss_message_command* record) { insertRecord(serializer, *record); }
void extract_norv_tnv_poll_gnss_message_command(velmora_serializer* serializer, norv_tnv_poll_gnss_message_command* record) { extractRecord(serializer, *record); }
void insert_norv_tnv_poll_filter_message_command(velmora_serializer* serializer, const norv_tnv_poll_filter_message_command* record) { insertRecord(serializer, *record); }
void extract_norv_tnv_poll_filter_message_command(velmora_serializer* serializer, norv_tnv_poll_filter_message_command* record) { extractRecord(serializer, *record); }
void insert_norv_tnv_nmea_poll_data_command(velmora_serializer* serializer, const norv_tnv_nmea_poll_data_command* record) { insertRecord(serializer, *record); }
void extract_norv_tnv_nmea_poll_data_command(velmora_serializer* serializer, norv_tnv_nmea_poll_data_command* record) { extractRecord(serializer, *record); }
void insert_norv_tnv_imu_get_base_rate_command(velmora_serializer* serializer, const norv_tnv_imu_get_base_rate_command* record) { insertRecord(serializer, *record); }
void extract_norv_tnv_imu_get_base_rate_command(velmora_serializer* serializer, norv_tnv_imu_get_base_rate_command* record) { extractRecord(serializer, *record); }
void insert_norv_tnv_imu_get_base_rate_response(velmora_serializer* serializer, const norv_tnv_imu_get_base_rate_response* record) { insertRecord(serializer, *record); }
void extract_norv_tnv_imu_get_base_rate_response(velmora_serializer* serializer, norv_tnv_imu_get_base_rate_response* record) { extractRecord(serializer, *record); }
void insert_norv_tnv_gnss_get_base_rate_command(velmora_serializer* serializer, const norv_tnv_gnss_get_base_rate_command* record) { insertRecord(serializer, *record); }
void extract_norv_tnv_gnss_get_base_rate_command(velmora_serializer* serializer, norv_tnv_gnss_get_base_rate_command* record) { extractRecord(serializer, *record); }
void insert_norv_tnv_gnss_get_base_rate_response(velmora_serializer* serializer, const norv_tnv_gnss_get_base_rate_response* record) { insertRecord(serializer, *record); }
void extract_norv_tnv_gnss_get_base_rate_response(velmora_serializer* serializer, norv_tnv_gnss_get_base_rate_response* record) { extractRecord(serializer, *record); }
void insert_norv_tnv_imu_message_format_command(velmora_serializer* serializer, const norv_tnv_imu_message_format_command* record) { insertRecord(serializer, *record); }
void extract_norv_tnv_imu_message_format_command(velmora_serializer* serializer, norv_tnv_imu_message_format_command* record) { extractRecord(serializer, *record); }
void insert_norv_tnv_imu_message_format_response(velmora_serializer* serializer, const norv_tnv_imu_message_format_response* record) { insertRecord(serializer, *record); }
void extract_norv_tnv_imu_message_format_response(velmora_serializer* serializer, norv_tnv_imu_message_format_response* record) { extractRecord(serializer, *record); }
void insert_norv_tnv_gnss_message_format_command(velmora_serializer* serializer, const norv_tnv_gnss_message_format_command* record) { insertRecord(serializer, *record); }
void extract_norv_tnv_gnss_message_format_command(velmora_serializer* serializer, norv_tnv_gnss_message_format_command* record) { extractRecord(serializer, *record); }
void insert_norv_tnv_gnss_message_format_response(velmora_serializer* serializer, const norv_tnv_gnss_message_format_response* record) { insertRecord(serializer, *record); }
void extract_norv_tnv_gnss_message_format_response(velmora_serializer* serializer, norv_tnv_gnss_message_format_response* record) { extractRecord(serializer, *record); }
void insert_norv_tnv_filter_message_format_command(velmora_serializer* serializer, const norv_tnv_filter_message_format_command* record) { insertRecord(serializer, *record); }
void extract_norv_tnv_filter_message_format_command(velmora_serializer* serializer, norv_tnv_filter_message_format_command* record) { extractRecord(serializer, *record); }
void insert_norv_tnv_filter_message_format_response(velmora_serializer* serializer, const norv_tnv_filter_message_format_response* record) { insertRecord(serializer, *record); }
void extract_norv_tnv_filter_message_format_response(velmora_serializer* serializer, norv_tnv_filter_message_format_response* record) { extractRecord(serializer, *record); }
void insert_norv_tnv_filter_get_base_rate_command(velmora_serializer* serializer, const norv_tnv_filter_get_base_rate_command* record) { insertRecord(serializer, *record); }
void extract_norv_tnv_filter_get_base_rate_command(velmora_serializer* serializer, norv_tnv_filter_get_base_rate_command* record) { extractRecord(serializer, *record); }
void insert_norv_tnv_filter_get_base_rate_response(velmora_serializer* serializer, const norv_tnv_filter_get_base_rate_response* record) { insertRecord(serializer, *record); }
void extract_norv_tnv_filter_get_base_rate_response(velmora_serializer* serializer, norv_tnv_filter_get_base_rate_response* record) { extractRecord(serializer, *record); }
void insert_norv_tnv_nmea_message_format_command(velmora_serializer* serializer, const norv_tnv_nmea_message_format_command* record) { insertRecord(serializer, *record); }
void extract_norv_tnv_nmea_message_format_command(velmora_serializer* serializer, norv_tnv_nmea_message_format_command* record) { extractRecord(serializer, *record); }
void insert_norv_tnv_nmea_message_format_response(velmora_serializer* serializer, const norv_tnv_nmea_message_format_response* record) { insertRecord(serializer, *record); }
void extract_norv_tnv_nmea_message_format_response(velmora_serializer* serializer, norv_tnv_nmea_message_format_response* record) { extractRecord(serializer, *record); }
void insert_norv_tnv_poll_data_command(velmora_serializer* serializer, const norv_tnv_poll_data_command* record) { insertRecord(serializer, *record); }
void extract_norv_tnv_poll_data_command(velmora_serializer* serializer, norv_tnv_poll_data_command* record) { extractRecord(serializer, *record); }
void insert_norv_tnv_get_base_rate_command(velmora_serializer* serializer, const norv_tnv_get_base_rate_command* record) { insertRecord(serializer, *record); }
void extract_norv_tnv_get_base_rate_command(velmora_serializer* serializer, norv_tnv_get_base_rate_command* record) { extractRecord(serializer, *record); }
void insert_norv_tnv_get_base_rate_response(velmora_serializer* serializer, const norv_tnv_get_base_rate_response* record) { insertRecord(serializer, *record); }
void extract_norv_tnv_get_base_rate_response(velmora_serializer* serializer, norv_tnv_get_base_rate_response* record) { extractRecord(serializer, *record); }
void insert_norv_tnv_message_format_command(velmora_serializer* serializer, const norv_tnv_message_format_command* record) { insertRecord(serializer, *record); }
void extract_norv_tnv_message_format_command(velmora_serializer* serializer, norv_tnv_message_format_command* record) { extractRecord(serializer, *record); }
void insert_norv_tnv_message_format_response(velmora_serializer* serializer, const norv_tnv_message_format_response* record) { insertRecord(serializer, *record); }
void extract_norv_tnv_message_format_response(velmora_serializer* serializer, norv_tnv_message_format_response* record) { extractRecord(serializer, *record); }
void insert_norv_tnv_factory_streaming_command(velmora_serializer* serializer, const norv_tnv_factory_streaming_command* record) { insertRecord(serializer, *record); }
void extract_norv_tnv_factory_streaming_command(velmora_serializer* serializer, norv_tnv_factory_streaming_command* record) { extractRecord(serializer, *record); }
void insert_norv_tnv_datastream_control_command(velmora_serializer* serializer, const norv_tnv_datastream_control_command* record) { insertRecord(serializer, *record); }
void extract_norv_tnv_datastream_control_command(velmora_serializer* serializer, norv_tnv_datastream_control_command* record) { extractRecord(serializer, *record); }
void insert_norv_tnv_datastream_control_response(velmora_serializer* serializer, const norv_tnv_datastream_control_response* record) { insertRecord(serializer, *record); }
void extract_norv_tnv_datastream_control_response(velmora_serializer* serializer, norv_tnv_datastream_control_response* record) { extractRecord(serializer, *record); }
void insert_norv_tnv_constellation_settings_command(velmora_serializer* serializer, const norv_tnv_constellation_settings_command* record) { insertRecord(serializer, *record); }
void extract_norv_tnv_constellation_settings_command(velmora_serializer* serializer, norv_tnv_constellation_settings_command* record) { extractRecord(serializer, *record); }
void insert_norv_tnv_constellation_settings_response(velmora_serializer* serializer, const norv_tnv_constellation_settings_response* record) { insertRecord(serializer, *record); }
void extract_norv_tnv_constellation_settings_response(velmora_serializer* serializer, norv_tnv_constellation_settings_response* record) { extractRecord(serializer, *record); }
void insert_norv_tnv_constellation_settings_command_settings(velmora_serializer* serializer, const norv_tnv_constellation_settings_command_settings* record) { insertRecord(serializer, *record); }
void extract_norv_tnv_constellation_settings_command_settings(velmora_serializer* serializer, norv_tnv_constellation_settings_command_settings* record) { extractRecord(serializer, *record); }
void insert_norv_tnv_gnss_sbas_settings_command(velmora_serializer* serializer, const norv_tnv_gnss_sbas_settings_command* record) { insertRecord(serializer, *record); }
void extract_norv_tnv_gnss_sbas_settings_command(velmora_serializer* serializer, norv_tnv_gnss_sbas_settings_command* record) { extractRecord(serializer, *record); }
void insert_norv_tnv_gnss_sbas_settings_response(velmora_serializer* serializer, const norv_tnv_gnss_sbas_settings_response* record) { insertRecord(serializer, *record); }
void extract_norv_tnv_gnss_sbas_settings_response(velmora_serializer* serializer, norv_tnv_gnss_sbas_settings_response* record) { extractRecord(serializer, *record); }
void insert_norv_tnv_gnss_assisted_fix_command(velmora_serializer* serializer, const norv_tnv_gnss_assisted_fix_command* record) { insertRecord(serializer, *record); }
void extract_norv_tnv_gnss_assisted_fix_command(velmora_serializer* serializer, norv_tnv_gnss_assisted_fix_command* record) { extractRecord(serializer, *record); }
void insert_norv_tnv_gnss_assisted_fix_response(velmora_serializer* serializer, const norv_tnv_gnss_assisted_fix_response* record) { insertRecord(serializer, *record); }
void extract_norv_tnv_gnss_assisted_fix_response(velmora_serializer* serializer, norv_tnv_gnss_assisted_fix_response* record) { extractRecord(serializer, *record); }
void insert_norv_tnv_gnss_time_assistance_command(velmora_serializer* serializer, const norv_tnv_gnss_time_assistance_command* record) { insertRecord(serializer, *record); }
void extract_norv_tnv_gnss_time_assistance_command(velmora_serializer* serializer, norv_tnv_gnss_time_assistance_command* record) { extractRecord(serializer, *record); }
void insert_norv_tnv_gnss_time_assistance_response(velmora_serializer* serializer, const norv_tnv_gnss_time_assistance_response* record) { insertRecord(serializer, *record); }
void extract_norv_tnv_gnss_time_assistance_response(velmora_serializer* serializer, norv_tnv_gnss_time_assistance_response* record) { extractRecord(serializer, *record); }
void insert_norv_tnv_pps_source_command(velmora_serializer* serializer, const norv_tnv_pps_source_command* record) { insertRecord(serializer, *record); }
void extract_norv_tnv_pps_source_command(velmora_serializer* serializer, norv_tnv_pps_source_command* record) { extractRecord(serializer, *record); }
void insert_norv_tnv_pps_source_response(velmora_serializer* serializer, const norv_tnv_pps_source_response* record) { insertRecord(serializer, *record); }
void extract_norv_tnv_pps_source_response(velmora_serializer* serializer, norv_tnv_pps_source_response* record) { extractRecord(serializer, *record); }
void insert_norv_tnv_get_event_support_command(velmora_serializer* serializer, const norv_tnv_get_event_support_command* record) { insertRecord(serializer, *record); }
void extract_norv_tnv_get_event_support_command(velmora_serializer* serializer, norv_tnv_get_event_support_command* record) { extractRecord(serializer, *record); }
void insert_norv_tnv_get_event_support_response(velmora_serializer* serializer, const norv_tnv_get_event_support_response* record) { insertRecord(serializer, *record); }
void extract_norv_tnv_get_event_support_response(velmora_serializer* serializer, norv_tnv_get_event_support_response* record) { extractRecord(serializer, *record); }
void insert_norv_tnv_get_event_support_command_info(velmora_serializer* serializer, const norv_tnv_get_event_support_command_info* record) { insertRecord(serializer, *record); }
void extract_norv_tnv_get_event_support_command_info(velmora_serializer* serializer, norv_tnv_get_event_support_command_info* record) { extractRecord(serializer, *record); }
void insert_norv_tnv_event_control_command(velmora_serializer* serializer, const norv_tnv_event_control_command* record) { insertRecord(serializer, *record); }
void extract_norv_tnv_event_control_command(velmora_serializer* serializer, norv_tnv_event_control_command* record) { extractRecord(serializer, *record); }
void insert_norv_tnv_event_control_response(velmora_serializer* serializer, const norv_tnv_event_control_response* record) { insertRecord(serializer, *record); }
void extract_norv_tnv_event_control_response(velmora_serializer* serializer, norv_tnv_event_control_response* record) { extractRecord(serializer, *record); }
void insert_norv_tnv_get_event_trigger_status_command(velmora_serializer* serializer, const norv_tnv_get_event_trigger_status_command* record) { insertRecord(serializer, *record); }
void extract_norv_tnv_get_event_trigger_status_command(velmora_serializer* serializer, norv_tnv_get_event_trigger_status_command* record) { extractRecord(serializer, *record); }
void insert_norv_tnv_get_event_trigger_status_response(velmora_serializer* serializer, const norv_tnv_get_event_trigger_status_response* record) { insertRecord(serializer, *record); }
void extract_norv_tnv_get_event_trigger_status_response(velmora_serializer* serializer, norv_tnv_get_event_trigger_status_response* record) { extractRecord(serializer, *record); }
void insert_norv_tnv_get_event_trigger_status_command_entry(velmora_serializer* serializer, const norv_tnv_get_event_trigger_status_command_entry* record) { insertRecord(serializer, *record); }
void extract_norv_tnv_get_event_trigger_status_command_entry(velmora_serializer* serializer, norv_tnv_get_event_trigger_status_command_entry* record) { extractRecord(serializer, *record); }
void insert_norv_tnv_get_event_action_status_command(velmora_serializer* serializer, const norv_tnv_get_event_action_status_command* record) { insertRecord(serializer, *record); }
void extract_norv_tnv_get_event_action_status_command(velmora_serializer* serializer, norv_tnv_get_event_action_status_command* record) { extractRecord(serializer, *record); }
void insert_norv_tnv_get_event_action_status_response(velmora_serializer* serializer, const norv_tnv_get_event_action_status_response* record) { insertRecord(serializer, *record); }
void extract_norv_tnv_get_event_action_status_response(velmora_serializer* serializer, norv_tnv_get_event_action_status_response* record) { extractRecord(serializer, *record); }
void insert_norv_tnv_get_event_action_status_command_entry(velmora_serializer* serializer, const norv_tnv_get_event_action_status_command_entry* record) { insertRecord(serializer, *record); }
void extract_norv_tnv_get_event_action_status_command_entry(velmora_serializer* serializer, norv_tnv_get_event_action_status_command_entry* record) { extractRecord(serializer, *record); }
void insert_norv_tnv_event_trigger_command(velmora_serializer* serializer, const norv_tnv_event_trigger_command* record) { insertRecord(serializer, *record); }
void extract_norv_tnv_event_trigger_command(velmora_serializer* serializer, norv_tnv_event_trigger_command* record) { extractRecord(serializer, *record); }
void insert_norv_tnv_event_trigger_response(velmora_serializer* serializer, const norv_tnv_event_trigger_response* record) { insertRecord(serializer, *record); }
void extract_norv_tnv_event_trigger_response(velmora_serializer* serializer, norv_tnv_event_trigger_response* record) { extractRecord(serializer, *record); }
void insert_norv_tnv_event_trigger_command_gpio_params(velmora_serializer* serializer, const norv_tnv_event_trigger_command_gpio_params* record) { insertRecord(serializer, *record); }
void extract_norv_tnv_event_trigger_command_gpio_params(velmora_serializer* serializer, norv_tnv_event_trigger_command_gpio_params* record) { extractRecord(serializer, *record); }
void insert_norv_tnv_event_trigger_command_threshold_params(velmora_serializer* serializer, const norv_tnv_event_trigger_command_threshold_params* record) { insertRecord(serializer, *record); }
void extract_norv_tnv_event_trigger_command_threshold_params(velmora_serializer* serializer, norv_tnv_event_trigger_command_threshold_params* record) { extractRecord(serializer, *record); }
void insert_norv_tnv_event_trigger_command_combination_params(velmora_serializer* serializer, const norv_tnv_event_trigger_command_combination_params* record) { insertRecord(serializer, *record); }
void extract_norv_tnv_event_trigger_command_combination_params(velmora_serializer* serializer, norv_tnv_event_trigger_command_combination_params* record) { extractRecord(serializer, *record); }
void insert_norv_tnv_event_action_command(velmora_serializer* serializer, const norv_tnv_event_action_command* record) { insertRecord(serializer, *record); }
void extract_norv_tnv_event_action_command(velmora_serializer* serializer, norv_tnv_event_action_command* record) { extractRecord(serializer, *record); }
void insert_norv_tnv_event_action_response(velmora_serializer* serializer, const norv_tnv_event_action_response* record) { insertRecord(serializer, *record); }
void extract_norv_tnv_event_action_response(velmora_serializer* serializer, norv_tnv_event_action_response* record) { extractRecord(serializer, *record); }
void insert_norv_tnv_event_action_command_gpio_params(velmora_serializer* serializer, const norv_tnv_event_action_command_gpio_params* record) { insertRecord(serializer, *record); }
void extract_norv_tnv_event_action_command_gpio_params(velmora_serializer* serializer, norv_tnv_event_action_command_gpio_params* record) { extractRecord(serializer, *record); }
void insert_norv_tnv_event_action_command_message_params(velmora_serializer* serializer, const norv_tnv_event_action_command_message_params* record) { insertRecord(serializer, *record); }
void extract_norv_tnv_event_action_command_message_params(velmora_serializer* serializer, norv_tnv_event_action_command_message_params* record) { extractRecord(serializer, *record); }
void insert_norv_tnv_device_settings_command(velmora_serializer* serializer, const norv_tnv_device_settings_command* record) { insertRecord(serializer, *record); }
void extract_norv_tnv_device_settings_command(velmora_serializer* serializer, norv_tnv_device_settings_command* record) { extractRecord(serializer, *record); }
void insert_norv_tnv_sensor_2_vehicle_transform_euler_command(velmora_serializer* serializer, const norv_tnv_sensor_2_vehicle_transform_euler_command* record) { insertRecord(serializer, *record); }
void extract_norv_tnv_sensor_2_vehicle_transform_euler_command(velmora_serializer* serializer, norv_tnv_sensor_2_vehicle_transform_euler_command* record) { extractRecord(serializer, *record); }
void insert_norv_tnv_sensor_2_vehicle_transform_euler_response(velmora_serializer* serializer, const norv_tnv_sensor_2_vehicle_transform_euler_response* record) { insertRecord(serializer, *record); }
void extract_norv_tnv_sensor_2_vehicle_transform_euler_response(velmora_serializer* serializer, norv_tnv_sensor_2_vehicle_transform_euler_response* record) { extractRecord(serializer, *record); }
void insert_norv_tnv_sensor_2_vehicle_transform_quaternion_command(velmora_serializer* serializer, const norv_tnv_sensor_2_vehicle_transform_quaternion_command* record) { insertRecord(serializer, *record); }
void extract_norv_tnv_sensor_2_vehicle_transform_quaternion_command(velmora_serializer* serializer, norv_tnv_sensor_2_vehicle_transform_quaternion_command* record) { extractRecord(serializer, *record); }
void insert_norv_tnv_sensor_2_vehicle_transform_quaternion_response(velmora_serializer* serializer, const norv_tnv_sensor_2_vehicle_transform_quaternion_response* record) { insertRecord(serializer, *record); }
void extract_norv_tnv_sensor_2_vehicle_transform_quaternion_response(velmora_serializer* serializer, norv_tnv_sensor_2_vehicle_transform_quaternion_response* record) { extractRecord(serializer, *record); }
void insert_norv_tnv_sensor_2_vehicle_transform_dcm_command(velmora_serializer* serializer, const norv_tnv_sensor_2_vehicle_transform_dcm_command* record) { insertRecord(serializer, *record); }
void extract_norv_tnv_sensor_2_vehicle_transform_dcm_command(velmora_serializer* serializer, norv_tnv_sensor_2_vehicle_transform_dcm_command* record) { extractRecord(serializer, *record); }
void insert_norv_tnv_sensor_2_vehicle_transform_dcm_response(velmora_serializer* serializer, const norv_tnv_sensor_2_vehicle_transform_dcm_response* record) { insertRecord(serializer, *record); }
void extract_norv_tnv_sensor_2_vehicle_transform_dcm_response(velmora_serializer* serializer, norv_tnv_sensor_2_vehicle_transform_dcm_response* record) { extractRecord(serializer, *record); }
void insert_norv_tnv_accel_bias_command(velmora_serializer* serializer, const norv_tnv_accel_bias_command* record) { insertRecord(serializer, *record); }
void extract_norv_tnv_accel_bias_command(velmora_serializer* serializer, norv_tnv_accel_bias_command* record) { extractRecord(serializer, *record); }
void insert_norv_tnv_accel_bias_response(velmora_serializer* serializer, const norv_tnv_accel_bias_response* record) { insertRecord(serializer, *record); }
void extract_norv_tnv_accel_bias_response(velmora_serializer* serializer, norv_tnv_accel_bias_response* record) { extractRecord(serializer, *record); }
void insert_norv_tnv_gyro_bias_command(velmora_serializer* serializer, const norv_tnv_gyro_bias_command* record) { insertRecord(serializer, *record); }
void extract_norv_tnv_gyro_bias_command(velmora_serializer* serializer, norv_tnv_gyro_bias_command* record) { extractRecord(serializer, *record); }
void insert_norv_tnv_gyro_bias_response(velmora_serializer* serializer, const norv_tnv_gyro_bias_response* record) { insertRecord(serializer, *record); }
void extract_norv_tnv_gyro_bias_response(velmora_serializer* serializer, norv_tnv_gyro_bias_response* record) { extractRecord(serializer, *record); }
void insert_norv_tnv_capture_gyro_bias_command(velmora_serializer* serializer, const norv_tnv_capture_gyro_bias_command* record) { insertRecord(serializer, *record); }
void extract_norv_tnv_capture_gyro_bias_command(velmora_serializer* serializer, norv_tnv_capture_gyro_bias_command* record) { extractRecord(serializer, *record); }
void insert_norv_tnv_capture_gyro_bias_response(velmora_serializer* serializer, const norv_tnv_capture_gyro_bias_response* record) { insertRecord(serializer, *record); }
void extract_norv_tnv_capture_gyro_bias_response(velmora_serializer* serializer, norv_tnv_capture_gyro_bias_response* record) { extractRecord(serializer, *record); }
void insert_norv_tnv_mag_hard_iron_offset_command(velmora_serializer* serializer, const norv_tnv_mag_hard_iron_offset_command* record) { insertRecord(serializer, *record); }
void extract_norv_tnv_mag_hard_iron_offset_command(velmora_serializer* serializer, norv_tnv_mag_hard_iron_offset_command* record) { extractRecord(serializer, *record); }
void insert_norv_tnv_mag_hard_iron_offset_response(velmora_serializer* serializer, const norv_tnv_mag_hard_iron_offset_response* record) { insertRecord(serializer, *record); }
void extract_norv_tnv_mag_hard_iron_offset_response(velmora_serializer* serializer, norv_tnv_mag_hard_iron_offset_response* record) { extractRecord(serializer, *record); }
void insert_norv_tnv_mag_soft_iron_matrix_command(velmora_serializer* serializer, const norv_tnv_mag_soft_iron_matrix_command* record) { insertRecord(serializer, *record); }
void extract_norv_tnv_mag_soft_iron_matrix_command(velmora_serializer* serializer, norv_tnv_mag_soft_iron_matrix_command* record) { extractRecord(serializer, *record); }
void insert_norv_tnv_mag_soft_iron_matrix_response(velmora_serializer* serializer, const norv_tnv_mag_soft_iron_matrix_response* record) { insertRecord(serializer, *record); }
void extract_norv_tnv_mag_soft_iron_matrix_response(velmora_serializer* serializer, norv_tnv_mag_soft_iron_matrix_response* record) { extractRecord(serializer, *record); }
void insert_norv_tnv_coning_sculling_enable_command(velmora_serializer* serializer, const norv_tnv_coning_sculling_enable_command* record) { insertRecord(serializer, *record); }
void extract_norv_tnv_coning_sculling_enable_command(velmora_serializer* serializer, norv_tnv_coning_sculling_enable_command* record) { extractRecord(serializer, *record); }
void insert_norv_tnv_coning_sculling_enable_response(velmora_serializer* serializer, const norv_tnv_coning_sculling_enable_response* record) { insertRecord(serializer, *record); }
void extract_norv_tnv_coning_sculling_enable_response(velmora_serializer* serializer, norv_tnv_coning_sculling_enable_response* record) { extractRecord(serializer, *record); }
void insert_norv_tnv_uart_baudrate_command(velmora_serializer* serializer, const norv_tnv_uart_baudrate_command* record) { insertRecord(serializer, *record); }
void extract_norv_tnv_uart_baudrate_command(velmora_serializer* serializer, norv_tnv_uart_baudrate_command* record) { extractRecord(serializer, *record); }
void insert_norv_tnv_uart_baudrate_response(velmora_serializer* serializer, const norv_tnv_uart_baudrate_response* record) { insertRecord(serializer, *record); }
void extract_norv_tnv_uart_baudrate_response(velmora_serializer* serializer, norv_tnv_uart_baudrate_response* record) { extractRecord(serializer, *record); }
void insert_norv_tnv_gpio_config_command(velmora_serializer* serializer, const norv_tnv_gpio_config_command* record) { insertRecord(serializer, *record); }
void extract_norv_tnv_gpio_config_command(velmora_serializer* serializer, norv_tnv_gpio_config_command* record) { extractRecord(serializer, *record); }
void insert_norv_tnv_gpio_config_response(velmora_serializer* serializer, const norv_tnv_gpio_config_response* record) { insertRecord(serializer, *record); }
void extract_norv_tnv_gpio_config_response(velmora_serializer* serializer, norv_tnv_gpio_config_response* record) { extractRecord(serializer, *record); }
void insert_norv_tnv_gpio_state_command(velmora_serializer* serializer, const norv_tnv_gpio_state_command* record) { insertRecord(serializer, *record); }
void extract_norv_tnv_gpio_state_command(velmora_serializer* serializer, norv_tnv_gpio_state_command* record) { extractRecord(serializer, *record); }
void insert_norv_tnv_gpio_state_response(velmora_serializer* serializer, const norv_tnv_gpio_state_response* record) { insertRecord(serializer, *record); }
void extract_norv_tnv_gpio_state_response(velmora_serializer* serializer, norv_tnv_gpio_state_response* record) { extractRecord(serializer, *record); }
void insert_norv_tnv_odometer_command(velmora_serializer* serializer, const norv_tnv_odometer_command* record) { insertRecord(serializer, *record); }
void extract_norv_tnv_odometer_command(velmora_serializer* serializer, norv_tnv_odometer_command* record) { extractRecord(serializer, *record); }
void insert_norv_tnv_odometer_response(velmora_serializer* serializer, const norv_tnv_odometer_response* record) { insertRecord(serializer, *record); }
void extract_norv_tnv_odometer_response(velmora_serializer* serializer, norv_tnv_odometer_response* record) { extractRecord(serializer, *record); }
void insert_norv_tnv_imu_lowpass_filter_command(velmora_serializer* serializer, const norv_tnv_imu_lowpass_filter_command* record) { insertRecord(serializer, *record); }
void extract_norv_tnv_imu_lowpass_filter_command(velmora_serializer* serializer, norv_tnv_imu_lowpass_filter_command* record) { extractRecord(serializer, *record); }
void insert_norv_tnv_imu_lowpass_filter_response(velmora_serializer* serializer, const norv_tnv_imu_lowpass_filter_response* record) { insertRecord(serializer, *record); }
void extract_norv_tnv_imu_lowpass_filter_response(velmora_serializer* serializer, norv_tnv_imu_lowpass_filter_response* record) { extractRecord(serializer, *record); }
void insert_norv_tnv_complementary_filter_command(velmora_serializer* serializer, const norv_tnv_complementary_filter_command* record) { insertRecord(serializer, *record); }
void extract_norv_tnv_complementary_filter_command(velmora_serializer* serializer, norv_tnv_complementary_filter_command* record) { extractRecord(serializer, *record); }
void insert_norv_tnv_complementary_filter_response(velmora_serializer* serializer, const norv_tnv_complementary_filter_response* record) { insertRecord(serializer, *record); }
void extract_norv_tnv_complementary_filter_response(velmora_serializer* serializer, norv_tnv_complementary_filter_response* record) { extractRecord(serializer, *record); }
void insert_norv_tnv_sensor_range_command(velmora_serializer* serializer, const norv_tnv_sensor_range_command* record) { insertRecord(serializer, *record); }
void extract_norv_tnv_sensor_range_command(velmora_serializer* serializer, norv_tnv_sensor_range_command* record) { extractRecord(serializer, *record); }
void insert_norv_tnv_sensor_range_response(velmora_serializer* serializer, const norv_tnv_sensor_range_response* record) { insertRecord(serializer, *record); }
void extract_norv_tnv_sensor_range_response(velmora_serializer* serializer, norv_tnv_sensor_range_response* record) { extractRecord(serializer, *record); }
void insert_norv_tnv_calibrated_sensor_ranges_command(velmora_serializer* serializer, const norv_tnv_calibrated_sensor_ranges_command* record) { insertRecord(serializer, *record); }
void extract_norv_tnv_calibrated_sensor_ranges_command(velmora_serializer* serializer, norv_tnv_calibrated_sensor_ranges_command* record) { extractRecord(serializer, *record); }
void insert_norv_tnv_calibrated_sensor_ranges_response(velmora_serializer* serializer, const norv_tnv_calibrated_sensor_ranges_response* record) { insertRecord(serializer, *record); }
void extract_norv_tnv_calibrated_sensor_ranges_response(velmora_serializer* serializer, norv_tnv_calibrated_sensor_ranges_response* record) { extractRecord(serializer, *record); }
void insert_norv_tnv_calibrated_sensor_ranges_command_entry(velmora_serializer* serializer, const norv_tnv_calibrated_sensor_ranges_command_entry* record) { insertRecord(serializer, *record); }
void extract_norv_tnv_calibrated_sensor_ranges_command_entry(velmora_serializer* serializer, norv_tnv_calibrated_sensor_ranges_command_entry* record) { extractRecord(serializer, *record); }
void insert_norv_tnv_lowpass_filter_command(velmora_serializer* serializer, const norv_tnv_lowpass_filter_command* record) { insertRecord(serializer, *record); }
void extract_norv_tnv_lowpass_filter_command(velmora_serializer* serializer, norv_tnv_lowpass_filter_command* record) { extractRecord(serializer, *record); }
void insert_norv_tnv_lowpass_filter_response(velmora_serializer* serializer, const norv_tnv_lowpass_filter_response* record) { insertRecord(serializer, *record); }
void extract_norv_tnv_lowpass_filter_response(velmora_serializer* serializer, norv_tnv_lowpass_filter_response* record) { extractRecord(serializer, *record); }
void insert_norv_tnv_pps_period_command(velmora_serializer* serializer, const norv_tnv_pps_period_command* record) { insertRecord(serializer, *record); }
void extract_norv_tnv_pps_period_command(velmora_serializer* serializer, norv_tnv_pps_period_command* record) { extractRecord(serializer, *record); }
void insert_norv_tnv_pps_period_response(velmora_serializer* serializer, const norv_tnv_pps_period_response* record) { insertRecord(serializer, *record); }
void extract_norv_tnv_pps_period_response(velmora_serializer* serializer, norv_tnv_pps_period_response* record) { extractRecord(serializer, *record); }
void insert_norv_tnv_device_status_command(velmora_serializer* serializer, const norv_tnv_device_status_command* record) { insertRecord(serializer, *record); }
void extract_norv_tnv_device_status_command(velmora_serializer* serializer, norv_tnv_device_status_command* record) { extractRecord(serializer, *record); }
void insert_norv_tnv_device_status_response(velmora_serializer* serializer, const norv_tnv_device_status_response* record) { insertRecord(serializer, *record); }
void extract_norv_tnv_device_status_response(velmora_serializer* serializer, norv_tnv_device_status_response* record) { extractRecord(serializer, *record); }
void insert_norv_tnv_device_status_command_veskar_nav_diagnostics(velmora_serializer* serializer, const norv_tnv_device_status_command_veskar_nav_diagnostics* record) { insertRecord(serializer, *record); }
void extract_norv_tnv_device_status_command_veskar_nav_diagnostics(velmora_serializer* serializer, norv_tnv_device_status_command_veskar_nav_diagnostics* record) { extractRecord(serializer, *record); }
void insert_norv_tnv_device_status_command_veskar_imu_diagnostics(velmora_serializer* serializer, const norv_tnv_device_status_command_veskar_imu_diagnostics* record) { insertRecord(serializer, *record); }
void extract_norv_tnv_device_status_command_veskar_imu_diagnostics(velmora_serializer* serializer, norv_tnv_device_status_command_veskar_imu_diagnostics* record) { extractRecord(serializer, *record); }
void insert_norv_tnv_device_status_command_zk_7_comms_diagnostics_data_processing_status(velmora_serializer* serializer, const norv_tnv_device_status_command_zk_7_comms_diagnostics_data_processing_status* record) { insertRecord(serializer, *record); }
void extract_norv_tnv_device_status_command_zk_7_comms_diagnostics_data_processing_status(velmora_serializer* serializer, norv_tnv_device_status_command_zk_7_comms_diagnostics_data_processing_status* record) { extractRecord(serializer, *record); }
void insert_norv_tnv_device_status_command_zk_7_comms_diagnostics(velmora_serializer* serializer, const norv_tnv_device_status_command_zk_7_comms_diagnostics* record) { insertRecord(serializer, *record); }
void extract_norv_tnv_device_status_command_zk_7_comms_diagnostics(velmora_serializer* serializer, norv_tnv_device_status_command_zk_7_comms_diagnostics* record) { extractRecord(serializer, *record); }
void insert_norv_tnv_device_status_command_zk_7_imu_diagnostics(velmora_serializer* serializer, const norv_tnv_device_status_command_zk_7_imu_diagnostics* record) { insertRecord(serializer, *record); }
void extract_norv_tnv_device_status_command_zk_7_imu_diagnostics(velmora_serializer* serializer, norv_tnv_device_status_command_zk_7_imu_diagnostics* record) { extractRecord(serializer, *record); }
void insert_norv_tnv_device_status_command_zk_7_gnss_diagnostics(velmora_serializer* serializer, const norv_tnv_device_status_command_zk_7_gnss_diagnostics* record) { insertRecord(serializer, *record); }
void extract_norv_tnv_device_status_command_zk_7_gnss_diagnostics(velmora_serializer* serializer, norv_tnv_device_status_command_zk_7_gnss_diagnostics* record) { extractRecord(serializer, *record); }
void insert_norv_tnv_device_status_command_zk_7_nav_diagnostics(velmora_serializer* serializer, const norv_tnv_device_status_command_zk_7_nav_diagnostics* record) { insertRecord(serializer, *record); }
void extract_norv_tnv_device_status_command_zk_7_nav_diagnostics(velmora_serializer* serializer, norv_tnv_device_status_command_zk_7_nav_diagnostics* record) { extractRecord(serializer, *record); }
void insert_norv_tnv_device_status_command_zr_7_diagnostics_timing_stats(velmora_serializer* serializer, const norv_tnv_device_status_command_zr_7_diagnostics_timing_stats* record) { insertRecord(serializer, *record); }
void extract_norv_tnv_device_status_command_zr_7_diagnostics_timing_stats(velmora_serializer* serializer, norv_tnv_device_status_command_zr_7_diagnostics_timing_stats* record) { extractRecord(serializer, *record); }
void insert_norv_tnv_device_status_command_zr_7_diagnostics_cycle_stats(velmora_serializer* serializer, const norv_tnv_device_status_command_zr_7_diagnostics_cycle_stats* record) { insertRecord(serializer, *record); }
void extract_norv_tnv_device_status_command_zr_7_diagnostics_cycle_stats(velmora_serializer* serializer, norv_tnv_device_status_command_zr_7_diagnostics_cycle_stats* record) { extractRecord(serializer, *record); }
void insert_norv_tnv_device_status_command_zr_7_diagnostics(velmora_serializer* serializer, const norv_tnv_device_status_command_zr_7_diagnostics* record) { insertRecord(serializer, *record); }
void extract_norv_tnv_device_status_command_zr_7_diagnostics(velmora_serializer* serializer, norv_tnv_device_status_command_zr_7_diagnostics* record) { extractRecord(serializer, *record); }

norv::CmdResult norv_tnv_poll_imu_message(norv_interface* device, bool suppress_ack, uint8_t num_descriptors, const norv::DescriptorRate* descriptors)
{
    return norv::commands_tnv::pollImuMessage(*device, suppress_ack, num_descriptors, descriptors);
}

norv::CmdResult norv_tnv_poll_gnss_message(norv_interface* device, bool suppress_ack, uint8_t num_descriptors, const norv::DescriptorRate* descriptors)
{
    return norv::commands_tnv::pollGnssMessage(*device, suppress_ack, num_descriptors, descriptors);
}

norv::CmdResult norv_tnv_poll_filter_message(norv_interface* device, bool suppress_ack, uint8_t num_descriptors, const norv::DescriptorRate* descriptors)
{
    return norv::commands_tnv::pollFilterMessage(*device, suppress_ack, num_descriptors, descriptors);
}

norv::CmdResult norv_tnv_nmea_poll_data(norv_interface* device, bool suppress_ack, uint8_t count, const norv::commands_tnv::NmeaMessage* format_entries)
{
    return norv::commands_tnv::nmeaPollData(*device, suppress_ack, count, format_entries);
}

norv::CmdResult norv_tnv_imu_get_base_rate(norv_interface* device, uint16_t* rateOut)
{
    return norv::commands_tnv::imuGetBaseRate(*device, rateOut);
}

norv::CmdResult norv_tnv_gnss_get_base_rate(norv_interface* device, uint16_t* rateOut)
{
    return norv::commands_tnv::gnssGetBaseRate(*device, rateOut);
}

norv::CmdResult norv_tnv_write_imu_message_format(norv_interface* device, uint8_t num_descriptors, const norv::DescriptorRate* descriptors)
{
    return norv::commands_tnv::writeImuMessageFormat(*device, num_descriptors, descriptors);
}

norv::CmdResult norv_tnv_read_imu_message_format(norv_interface* device, uint8_t* num_descriptorsOut, uint8_t num_descriptorsOutMax, norv::DescriptorRate* descriptorsOut)
{
    return norv::commands_tnv::readImuMessageFormat(*device, num_descriptorsOut, num_descriptorsOutMax, descriptorsOut);
}

norv::CmdResult norv_tnv_save_imu_message_format(norv_interface* device)
{
    return norv::commands_tnv::saveImuMessageFormat(*device);
}

norv::CmdResult norv_tnv_load_imu_message_format(norv_interface* device)
{
    return norv::commands_tnv::loadImuMessageFormat(*device);
}

norv::CmdResult norv_tnv_default_imu_message_format(norv_interface* device)
{
    return norv::commands_tnv::defaultImuMessageFormat(*device);
}

norv::CmdResult norv_tnv_write_gnss_message_format(norv_interface* device, uint8_t num_descriptors, const norv::DescriptorRate* descriptors)
{
    return norv::commands_tnv::writeGnssMessageFormat(*device, num_descriptors, descriptors);
}

norv::CmdResult norv_tnv_read_gnss_message_format(norv_interface* device, uint8_t* num_descriptorsOut, uint8_t num_descriptorsOutMax, norv::DescriptorRate* descriptorsOut)
{
    return norv::commands_tnv::readGnssMessageFormat(*device, num_descriptorsOut, num_descriptorsOutMax, descriptorsOut);
}

norv::CmdResult norv_tnv_save_gnss_message_format(norv_interface* device)
{
    return norv::commands_tnv::saveGnssMessageFormat(*device);
}

norv::CmdResult norv_tnv_load_gnss_message_format(norv_interface* device)
{
    return norv::commands_tnv::loadGnssMessageFormat(*device);
}

norv::CmdResult norv_tnv_default_gnss_message_format(norv_interface* device)
{
    return norv::commands_tnv::defaultGnssMessageFormat(*device);
}

norv::CmdResult norv_tnv_write_filter_message_format(norv_interface* device, uint8_t num_descriptors, const norv::DescriptorRate* descriptors)
{
    return norv::commands_tnv::writeFilterMessageFormat(*device, num_descriptors, descriptors);
}

norv::CmdResult norv_tnv_read_filter_message_format(norv_interface* device, uint8_t* num_descriptorsOut, uint8_t num_descriptorsOutMax, norv::DescriptorRate* descriptorsOut)
{
    return norv::commands_tnv::readFilterMessageFormat(*device, num_descriptorsOut, num_descriptorsOutMax, descriptorsOut);
}

norv::CmdResult norv_tnv_save_filter_message_format(norv_interface* device)
{
    return norv::commands_tnv::saveFilterMessageFormat(*device);
}

norv::CmdResult norv_tnv_load_filter_message_format(norv_interface* device)
{
    return norv::commands_tnv::loadFilterMessageFormat(*device);
}

norv::CmdResult norv_tnv_default_filter_message_format(norv_interface* device)
{
    return norv::commands_tnv::defaultFilterMessageFormat(*device);
}

norv::CmdResult norv_tnv_filter_get_base_rate(norv_interface* device, uint16_t* rateOut)
{
    return norv::commands_tnv::filterGetBaseRate(*device, rateOut);
}

norv::CmdResult norv_tnv_write_nmea_message_format(norv_interface* device, uint8_t count, const norv::commands_tnv::NmeaMessage* format_entries)
{
    return norv::commands_tnv::writeNmeaMessageFormat(*device, count, format_entries);
}

norv::CmdResult norv_tnv_read_nmea_message_format(norv_interface* device, uint8_t* countOut, uint8_t countOutMax, norv::commands_tnv::NmeaMessage* format_entriesOut)
{
    return norv::commands_tnv::readNmeaMessageFormat(*device, countOut, countOutMax, format_entriesOut);
}

norv::CmdResult norv_tnv_save_nmea_message_format(norv_interface* device)
{
    return norv::commands_tnv::saveNmeaMessageFormat(*device);
}

norv::CmdResult norv_tnv_load_nmea_message_format(norv_interface* device)
{
    return norv::commands_tnv::loadNmeaMessageFormat(*device);
}

norv::CmdResult norv_tnv_default_nmea_message_format(norv_interface* device)
{
    return norv::commands_tnv::defaultNmeaMessageFormat(*device);
}

norv::CmdResult norv_tnv_poll_data(norv_interface* device, uint8_t desc_set, bool suppress_ack, uint8_t num_descriptors, const uint8_t* descriptors)
{
    return norv::commands_tnv::pollData(*device, desc_set, suppress_ack, num_descriptors, descriptors);
}

norv::CmdResult norv_tnv_get_base_rate(norv_interface* device, uint8_t desc_set, uint16_t* rateOut)
{
    return norv::commands_tnv::getBaseRate(*device, desc_set, rateOut);
}

norv::CmdResult norv_tnv_write_message_format(norv_interface* device, uint8_t desc_set, uint8_t num_descriptors, const norv::DescriptorRate* descriptors)
{
    return norv::commands_tnv::writeMessageFormat(*device, desc_set, num_descriptors, descriptors);
}

norv::CmdResult norv_tnv_read_message_format(norv_interface* device, uint8_t desc_set, uint8_t* num_descriptorsOut, uint8_t num_descriptorsOutMax, norv::DescriptorRate* descriptorsOut)
{
    return norv::commands_tnv::readMessageFormat(*device, desc_set, num_descriptorsOut, num_descriptorsOutMax, descriptorsOut);
}

norv::CmdResult norv_tnv_save_message_format(norv_interface* device, uint8_t desc_set)
{
    return norv::commands_tnv::saveMessageFormat(*device, desc_set);
}

norv::CmdResult norv_tnv_load_message_format(norv_interface* device, uint8_t desc_set)
{
    return norv::commands_tnv::loadMessageFormat(*device, desc_set);
}

norv::CmdResult norv_tnv_default_message_format(norv_interface* device, uint8_t desc_set)
{
    return norv::commands_tnv::defaultMessageFormat(*device, desc_set);
}

norv::CmdResult norv_tnv_factory_streaming(norv_interface* device, norv::commands_tnv::FactoryStreaming::Action action, uint8_t reserved)
{
    return norv::commands_tnv::factoryStreaming(*device, action, reserved);
}

norv::CmdResult norv_tnv_write_datastream_control(norv_interface* device, uint8_t desc_set, bool enable)
{
    return norv::commands_tnv::writeDatastreamControl(*device, desc_set, enable);
}

norv::CmdResult norv_tnv_read_datastream_control(norv_interface* device, uint8_t desc_set, bool* enabledOut)
{
    return norv::commands_tnv::readDatastreamControl(*device, desc_set, enabledOut);
}

norv::CmdResult norv_tnv_save_datastream_control(norv_interface* device, uint8_t desc_set)
{
    return norv::commands_tnv::saveDatastreamControl(*device, desc_set);
}

norv::CmdResult norv_tnv_load_datastream_control(norv_interface* device, uint8_t desc_set)
{
    return norv::commands_tnv::loadDatastreamControl(*device, desc_set);
}

norv::CmdResult norv_tnv_default_datastream_control(norv_interface* device, uint8_t desc_set)
{
    return norv::commands_tnv::defaultDatastreamControl(*device, desc_set);
}

norv::CmdResult norv_tnv_write_constellation_settings(norv_interface* device, uint16_t max_channels, uint8_t config_count, const norv::commands_tnv::ConstellationSettings::Settings* settings)
{
    return norv::commands_tnv::writeConstellationSettings(*device, max_channels, config_count, settings);
}

norv::CmdResult norv_tnv_read_constellation_settings(norv_interface* device, uint16_t* max_channels_availableOut, uint16_t* max_channels_useOut, uint8_t* config_countOut, uint8_t config_countOutMax, norv::commands_tnv::ConstellationSettings::Settings* settingsOut)
{
    return norv::commands_tnv::readConstellationSettings(*device, max_channels_availableOut, max_channels_useOut, config_countOut, config_countOutMax, settingsOut);
}

norv::CmdResult norv_tnv_save_constellation_settings(norv_interface* device)
{
    return norv::commands_tnv::saveConstellationSettings(*device);
}

norv::CmdResult norv_tnv_load_constellation_settings(norv_interface* device)
{
    return norv::commands_tnv::loadConstellationSettings(*device);
}

norv::CmdResult norv_tnv_default_constellation_settings(norv_interface* device)
{
    return norv::commands_tnv::defaultConstellationSettings(*device);
}

norv::CmdResult norv_tnv_write_gnss_sbas_settings(norv_interface* device, uint8_t enable_sbas, norv::commands_tnv::GnssSbasSettings::SBASOptions sbas_options, uint8_t num_included_prns, const uint16_t* included_prns)
{
    return norv::commands_tnv::writeGnssSbasSettings(*device, enable_sbas, sbas_options, num_included_prns, included_prns);
}

norv::CmdResult norv_tnv_read_gnss_sbas_settings(norv_interface* device, uint8_t* enable_sbasOut, norv::commands_tnv::GnssSbasSettings::SBASOptions* sbas_optionsOut, uint8_t* num_included_prnsOut, uint8_t num_included_prnsOutMax, uint16_t* included_prnsOut)
{
    return norv::commands_tnv::readGnssSbasSettings(*device, enable_sbasOut, sbas_optionsOut, num_included_prnsOut, num_included_prnsOutMax, included_prnsOut);
}

norv::CmdResult norv_tnv_save_gnss_sbas_settings(norv_interface* device)
{
    return norv::commands_tnv::saveGnssSbasSettings(*device);
}

norv::CmdResult norv_tnv_load_gnss_sbas_settings(norv_interface* device)
{
    return norv::commands_tnv::loadGnssSbasSettings(*device);
}

norv::CmdResult norv_tnv_default_gnss_sbas_settings(norv_interface* device)
{
    return norv::commands_tnv::defaultGnssSbasSettings(*device);
}

norv::CmdResult norv_tnv_write_gnss_assisted_fix(norv_interface* device, norv::commands_tnv::GnssAssistedFix::AssistedFixOption option, uint8_t flags)
{
    return norv::commands_tnv::writeGnssAssistedFix(*device, option, flags);
}

norv::CmdResult norv_tnv_read_gnss_assisted_fix(norv_interface* device, norv::commands_tnv::GnssAssistedFix::AssistedFixOption* optionOut, uint8_t* flagsOut)
{
    return norv::commands_tnv::readGnssAssistedFix(*device, optionOut, flagsOut);
}

norv::CmdResult norv_tnv_save_gnss_assisted_fix(norv_interface* device)
{
    return norv::commands_tnv::saveGnssAssistedFix(*device);
}

norv::CmdResult norv_tnv_load_gnss_assisted_fix(norv_interface* device)
{
    return norv::commands_tnv::loadGnssAssistedFix(*device);
}

norv::CmdResult norv_tnv_default_gnss_assisted_fix(norv_interface* device)
{
    return norv::commands_tnv::defaultGnssAssistedFix(*device);
}

norv::CmdResult norv_tnv_write_gnss_time_assistance(norv_interface* device, double tow, uint16_t week_number, float accuracy)
{
    return norv::commands_tnv::writeGnssTimeAssistance(*device, tow, week_number, accuracy);
}

norv::CmdResult norv_tnv_read_gnss_time_assistance(norv_interface* device, double* towOut, uint16_t* week_numberOut, float* accuracyOut)
{
    return norv::commands_tnv::readGnssTimeAssistance(*device, towOut, week_numberOut, accuracyOut);
}

norv::CmdResult norv_tnv_write_pps_source(norv_interface* device, norv::commands_tnv::PpsSource::Source source)
{
    return norv::commands_tnv::writePpsSource(*device, source);
}

norv::CmdResult norv_tnv_read_pps_source(norv_interface* device, norv::commands_tnv::PpsSource::Source* sourceOut)
{
    return norv::commands_tnv::readPpsSource(*device, sourceOut);
}

norv::CmdResult norv_tnv_save_pps_source(norv_interface* device)
{
    return norv::commands_tnv::savePpsSource(*device);
}

norv::CmdResult norv_tnv_load_pps_source(norv_interface* device)
{
    return norv::commands_tnv::loadPpsSource(*device);
}

norv::CmdResult norv_tnv_default_pps_source(norv_interface* device)
{
    return norv::commands_tnv::defaultPpsSource(*device);
}

norv::CmdResult norv_tnv_get_event_support(norv_interface* device, norv::commands_tnv::GetEventSupport::Query query, uint8_t* max_instancesOut, uint8_t* num_entriesOut, uint8_t num_entriesOutMax, norv::commands_tnv::GetEventSupport::Info* entriesOut)
{
    return norv::commands_tnv::getEventSupport(*device, query, max_instancesOut, num_entriesOut, num_entriesOutMax, entriesOut);
}

norv::CmdResult norv_tnv_write_event_control(norv_interface* device, uint8_t instance, norv::commands_tnv::EventControl::Mode mode)
{
    return norv::commands_tnv::writeEventControl(*device, instance, mode);
}

norv::CmdResult norv_tnv_read_event_control(norv_interface* device, uint8_t instance, norv::commands_tnv::EventControl::Mode* modeOut)
{
    return norv::commands_tnv::readEventControl(*device, instance, modeOut);
}

norv::CmdResult norv_tnv_save_event_control(norv_interface* device, uint8_t instance)
{
    return norv::commands_tnv::saveEventControl(*device, instance);
}

norv::CmdResult norv_tnv_load_event_control(norv_interface* device, uint8_t instance)
{
    return norv::commands_tnv::loadEventControl(*device, instance);
}

norv::CmdResult norv_tnv_default_event_control(norv_interface* device, uint8_t instance)
{
    return norv::commands_tnv::defaultEventControl(*device, instance);
}

norv::CmdResult norv_tnv_get_event_trigger_status(norv_interface* device, uint8_t requested_count, const uint8_t* requested_instances, uint8_t* countOut, uint8_t countOutMax, norv::commands_tnv::GetEventTriggerStatus::Entry* triggersOut)
{
    return norv::commands_tnv::getEventTriggerStatus(*device, requested_count, requested_instances, countOut, countOutMax, triggersOut);
}

norv::CmdResult norv_tnv_get_event_action_status(norv_interface* device, uint8_t requested_count, const uint8_t* requested_instances, uint8_t* countOut, uint8_t countOutMax, norv::commands_tnv::GetEventActionStatus::Entry* actionsOut)
{
    return norv::commands_tnv::getEventActionStatus(*device, requested_count, requested_instances, countOut, countOutMax, actionsOut);
}

norv::CmdResult norv_tnv_write_event_trigger(norv_interface* device, uint8_t instance, norv::commands_tnv::EventTrigger::Type type, const norv::commands_tnv::EventTrigger::Parameters* parameters)
{
    return norv::commands_tnv::writeEventTrigger(*device, instance, type, *parameters);
}

norv::CmdResult norv_tnv_read_event_trigger(norv_interface* device, uint8_t instance, norv::commands_tnv::EventTrigger::Type* typeOut, norv::commands_tnv::EventTrigger::Parameters* parametersOut)
{
    return norv::commands_tnv::readEventTrigger(*device, instance, typeOut, parametersOut);
}

norv::CmdResult norv_tnv_save_event_trigger(norv_interface* device, uint8_t instance)
{
    return norv::commands_tnv::saveEventTrigger(*device, instance);
}

norv::CmdResult norv_tnv_load_event_trigger(norv_interface* device, uint8_t instance)
{
    return norv::commands_tnv::loadEventTrigger(*device, instance);
}

norv::CmdResult norv_tnv_default_event_trigger(norv_interface* device, uint8_t instance)
{
    return norv::commands_tnv::defaultEventTrigger(*device, instance);
}

norv::CmdResult norv_tnv_write_event_action(norv_interface* device, uint8_t instance, uint8_t trigger, norv::commands_tnv::EventAction::Type type, const norv::commands_tnv::EventAction::Parameters* parameters)
{
    return norv::commands_tnv::writeEventAction(*device, instance, trigger, type, *parameters);
}

norv::CmdResult norv_tnv_read_event_action(norv_interface* device, uint8_t instance, uint8_t* triggerOut, norv::commands_tnv::EventAction::Type* typeOut, norv::commands_tnv::EventAction::Parameters* parametersOut)
{
    return norv::commands_tnv::readEventAction(*device, instance, triggerOut, typeOut, parametersOut);
}

norv::CmdResult norv_tnv_save_event_action(norv_interface* device, uint8_t instance)
{
    return norv::commands_tnv::saveEventAction(*device, instance);
}

norv::CmdResult norv_tnv_load_event_action(norv_interface* device, uint8_t instance)
{
    return norv::commands_tnv::loadEventAction(*device, instance);
}

norv::CmdResult norv_tnv_default_event_action(norv_interface* device, uint8_t instance)
{
    return norv::commands_tnv::defaultEventAction(*device, instance);
}

norv::CmdResult norv_tnv_save_device_settings(norv_interface* device)
{
    return norv::commands_tnv::saveDeviceSettings(*device);
}

norv::CmdResult norv_tnv_load_device_settings(norv_interface* device)
{
    return norv::commands_tnv::loadDeviceSettings(*device);
}

norv::CmdResult norv_tnv_default_device_settings(norv_interface* device)
{
    return norv::commands_tnv::defaultDeviceSettings(*device);
}

norv::CmdResult norv_tnv_write_sensor_2_vehicle_transform_euler(norv_interface* device, float roll, float pitch, float yaw)
{
    return norv::commands_tnv::writeSensor2VehicleTransformEuler(*device, roll, pitch, yaw);
}

norv::CmdResult norv_tnv_read_sensor_2_vehicle_transform_euler(norv_interface* device, float* rollOut, float* pitchOut, float* yawOut)
{
    return norv::commands_tnv::readSensor2VehicleTransformEuler(*device, rollOut, pitchOut, yawOut);
}

norv::CmdResult norv_tnv_save_sensor_2_vehicle_transform_euler(norv_interface* device)
{
    return norv::commands_tnv::saveSensor2VehicleTransformEuler(*device);
}

norv::CmdResult norv_tnv_load_sensor_2_vehicle_transform_euler(norv_interface* device)
{
    return norv::commands_tnv::loadSensor2VehicleTransformEuler(*device);
}

norv::CmdResult norv_tnv_default_sensor_2_vehicle_transform_euler(norv_interface* device)
{
    return norv::commands_tnv::defaultSensor2VehicleTransformEuler(*device);
}

norv::CmdResult norv_tnv_write_sensor_2_vehicle_transform_quaternion(norv_interface* device, const float* q)
{
    return norv::commands_tnv::writeSensor2VehicleTransformQuaternion(*device, q);
}

norv::CmdResult norv_tnv_read_sensor_2_vehicle_transform_quaternion(norv_interface* device, float* qOut)
{
    return norv::commands_tnv::readSensor2VehicleTransformQuaternion(*device, qOut);
}

norv::CmdResult norv_tnv_save_sensor_2_vehicle_transform_quaternion(norv_interface* device)
{
    return norv::commands_tnv::saveSensor2VehicleTransformQuaternion(*device);
}

norv::CmdResult norv_tnv_load_sensor_2_vehicle_transform_quaternion(norv_interface* device)
{
    return norv::commands_tnv::loadSensor2VehicleTransformQuaternion(*device);
}

norv::CmdResult norv_tnv_default_sensor_2_vehicle_transform_quaternion(norv_interface* device)
{
    return norv::commands_tnv::defaultSensor2VehicleTransformQuaternion(*device);
}

norv::CmdResult norv_tnv_write_sensor_2_vehicle_transform_dcm(norv_interface* device, const float* dcm)
{
    return norv::commands_tnv::writeSensor2VehicleTransformDcm(*device, dcm);
}

norv::CmdResult norv_tnv_read_sensor_2_vehicle_transform_dcm(norv_interface* device, float* dcmOut)
{
    return norv::commands_tnv::readSensor2VehicleTransformDcm(*device, dcmOut);
}

norv::CmdResult norv_tnv_save_sensor_2_vehicle_transform_dcm(norv_interface* device)
{
    return norv::commands_tnv::saveSensor2VehicleTransformDcm(*device);
}

norv::CmdResult norv_tnv_load_sensor_2_vehicle_transform_dcm(norv_interface* device)
{
    return norv::commands_tnv::loadSensor2VehicleTransformDcm(*device);
}

norv::CmdResult norv_tnv_default_sensor_2_vehicle_transform_dcm(norv_interface* device)
{
    return norv::commands_tnv::defaultSensor2VehicleTransformDcm(*device);
}

norv::CmdResult norv_tnv_write_accel_bias(norv_interface* device, const float* bias)
{
    return norv::commands_tnv::writeAccelBias(*device, bias);
}

norv::CmdResult norv_tnv_read_accel_bias(norv_interface* device, float* biasOut)
{
    return norv::commands_tnv::readAccelBias(*device, biasOut);
}

norv::CmdResult norv_tnv_save_accel_bias(norv_interface* device)
{
    return norv::commands_tnv::saveAccelBias(*device);
}

norv::CmdResult norv_tnv_load_accel_bias(norv_interface* device)
{
    return norv::commands_tnv::loadAccelBias(*device);
}

norv::CmdResult norv_tnv_default_accel_bias(norv_interface* device)
{
    return norv::commands_tnv::defaultAccelBias(*device);
}

norv::CmdResult norv_tnv_write_gyro_bias(norv_interface* device, const float* bias)
{
    return norv::commands_tnv::writeGyroBias(*device, bias);
}

norv::CmdResult norv_tnv_read_gyro_bias(norv_interface* device, float* biasOut)
{
    return norv::commands_tnv::readGyroBias(*device, biasOut);
}

norv::CmdResult norv_tnv_save_gyro_bias(norv_interface* device)
{
    return norv::commands_tnv::saveGyroBias(*device);
}

norv::CmdResult norv_tnv_load_gyro_bias(norv_interface* device)
{
    return norv::commands_tnv::loadGyroBias(*device);
}

norv::CmdResult norv_tnv_default_gyro_bias(norv_interface* device)
{
    return norv::commands_tnv::defaultGyroBias(*device);
}

norv::CmdResult norv_tnv_capture_gyro_bias(norv_interface* device, uint16_t averaging_time_ms, float* biasOut)
{
    return norv::commands_tnv::captureGyroBias(*device, averaging_time_ms, biasOut);
}

norv::CmdResult norv_tnv_write_mag_hard_iron_offset(norv_interface* device, const float* offset)
{
    return norv::commands_tnv::writeMagHardIronOffset(*device, offset);
}

norv::CmdResult norv_tnv_read_mag_hard_iron_offset(norv_interface* device, float* offsetOut)
{
    return norv::commands_tnv::readMagHardIronOffset(*device, offsetOut);
}

norv::CmdResult norv_tnv_save_mag_hard_iron_offset(norv_interface* device)
{
    return norv::commands_tnv::saveMagHardIronOffset(*device);
}

norv::CmdResult norv_tnv_load_mag_hard_iron_offset(norv_interface* device)
{
    return norv::commands_tnv::loadMagHardIronOffset(*device);
}

norv::CmdResult norv_tnv_default_mag_hard_iron_offset(norv_interface* device)
{
    return norv::commands_tnv::defaultMagHardIronOffset(*device);
}

norv::CmdResult norv_tnv_write_mag_soft_iron_matrix(norv_interface* device, const float* offset)
{
    return norv::commands_tnv::writeMagSoftIronMatrix(*device, offset);
}

norv::CmdResult norv_tnv_read_mag_soft_iron_matrix(norv_interface* device, float* offsetOut)
{
    return norv::commands_tnv::readMagSoftIronMatrix(*device, offsetOut);
}

norv::CmdResult norv_tnv_save_mag_soft_iron_matrix(norv_interface* device)
{
    return norv::commands_tnv::saveMagSoftIronMatrix(*device);
}

norv::CmdResult norv_tnv_load_mag_soft_iron_matrix(norv_interface* device)
{
    return norv::commands_tnv::loadMagSoftIronMatrix(*device);
}

norv::CmdResult norv_tnv_default_mag_soft_iron_matrix(norv_interface* device)
{
    return norv::commands_tnv::defaultMagSoftIronMatrix(*device);
}

norv::CmdResult norv_tnv_write_coning_sculling_enable(norv_interface* device, bool enable)
{
    return norv::commands_tnv::writeConingScullingEnable(*device, enable);
}

norv::CmdResult norv_tnv_read_coning_sculling_enable(norv_interface* device, bool* enableOut)
{
    return norv::commands_tnv::readConingScullingEnable(*device, enableOut);
}

norv::CmdResult norv_tnv_save_coning_sculling_enable(norv_interface* device)
{
    return norv::commands_tnv::saveConingScullingEnable(*device);
}

norv::CmdResult norv_tnv_load_coning_sculling_enable(norv_interface* device)
{
    return norv::commands_tnv::loadConingScullingEnable(*device);
}

norv::CmdResult norv_tnv_default_coning_sculling_enable(norv_interface* device)
{
    return norv::commands_tnv::defaultConingScullingEnable(*device);
}

norv::CmdResult norv_tnv_write_uart_baudrate(norv_interface* device, uint32_t baud)
{
    return norv::commands_tnv::writeUartBaudrate(*device, baud);
}

norv::CmdResult norv_tnv_read_uart_baudrate(norv_interface* device, uint32_t* baudOut)
{
    return norv::commands_tnv::readUartBaudrate(*device, baudOut);
}

norv::CmdResult norv_tnv_save_uart_baudrate(norv_interface* device)
{
    return norv::commands_tnv::saveUartBaudrate(*device);
}

norv::CmdResult norv_tnv_load_uart_baudrate(norv_interface* device)
{
    return norv::commands_tnv::loadUartBaudrate(*device);
}

norv::CmdResult norv_tnv_default_uart_baudrate(norv_interface* device)
{
    return norv::commands_tnv::defaultUartBaudrate(*device);
}

norv::CmdResult norv_tnv_write_gpio_config(norv_interface* device, uint8_t pin, norv::commands_tnv::GpioConfig::Feature feature, norv::commands_tnv::GpioConfig::Behavior behavior, norv::commands_tnv::GpioConfig::PinMode pin_mode)
{
    return norv::commands_tnv::writeGpioConfig(*device, pin, feature, behavior, pin_mode);
}

norv::CmdResult norv_tnv_read_gpio_config(norv_interface* device, uint8_t pin, norv::commands_tnv::GpioConfig::Feature* featureOut, norv::commands_tnv::GpioConfig::Behavior* behaviorOut, norv::commands_tnv::GpioConfig::PinMode* pin_modeOut)
{
    return norv::commands_tnv::readGpioConfig(*device, pin, featureOut, behaviorOut, pin_modeOut);
}

norv::CmdResult norv_tnv_save_gpio_config(norv_interface* device, uint8_t pin)
{
    return norv::commands_tnv::saveGpioConfig(*device, pin);
}

norv::CmdResult norv_tnv_load_gpio_config(norv_interface* device, uint8_t pin)
{
    return norv::commands_tnv::loadGpioConfig(*device, pin);
}

norv::CmdResult norv_tnv_default_gpio_config(norv_interface* device, uint8_t pin)
{
    return norv::commands_tnv::defaultGpioConfig(*device, pin);
}

norv::CmdResult norv_tnv_write_gpio_state(norv_interface* device, uint8_t pin, bool state)
{
    return norv::commands_tnv::writeGpioState(*device, pin, state);
}

norv::CmdResult norv_tnv_read_gpio_state(norv_interface* device, uint8_t pin, bool* stateOut)
{
    return norv::commands_tnv::readGpioState(*device, pin, stateOut);
}

norv::CmdResult norv_tnv_write_odometer(norv_interface* device, norv::commands_tnv::Odometer::Mode mode, float scaling, float uncertainty)
{
    return norv::commands_tnv::writeOdometer(*device, mode, scaling, uncertainty);
}

norv::CmdResult norv_tnv_read_odometer(norv_interface* device, norv::commands_tnv::Odometer::Mode* modeOut, float* scalingOut, float* uncertaintyOut)
{
    return norv::commands_tnv::readOdometer(*device, modeOut, scalingOut, uncertaintyOut);
}

norv::CmdResult norv_tnv_save_odometer(norv_interface* device)
{
    return norv::commands_tnv::saveOdometer(*device);
}

norv::CmdResult norv_tnv_load_odometer(norv_interface* device)
{
    return norv::commands_tnv::loadOdometer(*device);
}

norv::CmdResult norv_tnv_default_odometer(norv_interface* device)
{
    return norv::commands_tnv::defaultOdometer(*device);
}

norv::CmdResult norv_tnv_write_imu_lowpass_filter(norv_interface* device, uint8_t target_descriptor, bool enable, bool manual, uint16_t frequency, uint8_t reserved)
{
    return norv::commands_tnv::writeImuLowpassFilter(*device, target_descriptor, enable, manual, frequency, reserved);
}

norv::CmdResult norv_tnv_read_imu_lowpass_filter(norv_interface* device, uint8_t target_descriptor, bool* enableOut, bool* manualOut, uint16_t* frequencyOut, uint8_t* reservedOut)
{
    return norv::commands_tnv::readImuLowpassFilter(*device, target_descriptor, enableOut, manualOut, frequencyOut, reservedOut);
}

norv::CmdResult norv_tnv_save_imu_lowpass_filter(norv_interface* device, uint8_t target_descriptor)
{
    return norv::commands_tnv::saveImuLowpassFilter(*device, target_descriptor);
}

norv::CmdResult norv_tnv_load_imu_lowpass_filter(norv_interface* device, uint8_t target_descriptor)
{
    return norv::commands_tnv::loadImuLowpassFilter(*device, target_descriptor);
}

norv::CmdResult norv_tnv_default_imu_lowpass_filter(norv_interface* device, uint8_t target_descriptor)
{
    return norv::commands_tnv::defaultImuLowpassFilter(*device, target_descriptor);
}

norv::CmdResult norv_tnv_write_complementary_filter(norv_interface* device, bool pitch_roll_enable, bool heading_enable, float pitch_roll_time_constant, float heading_time_constant)
{
    return norv::commands_tnv::writeComplementaryFilter(*device, pitch_roll_enable, heading_enable, pitch_roll_time_constant, heading_time_constant);
}

norv::CmdResult norv_tnv_read_complementary_filter(norv_interface* device, bool* pitch_roll_enableOut, bool* heading_enableOut, float* pitch_roll_time_constantOut, float* heading_time_constantOut)
{
    return norv::commands_tnv::readComplementaryFilter(*device, pitch_roll_enableOut, heading_enableOut, pitch_roll_time_constantOut, heading_time_constantOut);
}

norv::CmdResult norv_tnv_save_complementary_filter(norv_interface* device)
{
    return norv::commands_tnv::saveComplementaryFilter(*device);
}

norv::CmdResult norv_tnv_load_complementary_filter(norv_interface* device)
{
    return norv::commands_tnv::loadComplementaryFilter(*device);
}

norv::CmdResult norv_tnv_default_complementary_filter(norv_interface* device)
{
    return norv::commands_tnv::defaultComplementaryFilter(*device);
}

norv::CmdResult norv_tnv_write_sensor_range(norv_interface* device, norv::commands_tnv::SensorRangeType sensor, uint8_t setting)
{
    return norv::commands_tnv::writeSensorRange(*device, sensor, setting);
}

norv::CmdResult norv_tnv_read_sensor_range(norv_interface* device, norv::commands_tnv::SensorRangeType sensor, uint8_t* settingOut)
{
    return norv::commands_tnv::readSensorRange(*device, sensor, settingOut);
}

norv::CmdResult norv_tnv_save_sensor_range(norv_interface* device, norv::commands_tnv::SensorRangeType sensor)
{
    return norv::commands_tnv::saveSensorRange(*device, sensor);
}

norv::CmdResult norv_tnv_load_sensor_range(norv_interface* device, norv::commands_tnv::SensorRangeType sensor)
{
    return norv::commands_tnv::loadSensorRange(*device, sensor);
}

norv::CmdResult norv_tnv_default_sensor_range(norv_interface* device, norv::commands_tnv::SensorRangeType sensor)
{
    return norv::commands_tnv::defaultSensorRange(*device, sensor);
}

norv::CmdResult norv_tnv_calibrated_sensor_ranges(norv_interface* device, norv::commands_tnv::SensorRangeType sensor, uint8_t* num_rangesOut, uint8_t num_rangesOutMax, norv::commands_tnv::CalibratedSensorRanges::Entry* rangesOut)
{
    return norv::commands_tnv::calibratedSensorRanges(*device, sensor, num_rangesOut, num_rangesOutMax, rangesOut);
}

norv::CmdResult norv_tnv_write_lowpass_filter(norv_interface* device, uint8_t desc_set, uint8_t field_desc, bool enable, bool manual, float frequency)
{
    return norv::commands_tnv::writeLowpassFilter(*device, desc_set, field_desc, enable, manual, frequency);
}

norv::CmdResult norv_tnv_read_lowpass_filter(norv_interface* device, uint8_t desc_set, uint8_t field_desc, bool* enableOut, bool* manualOut, float* frequencyOut)
{
    return norv::commands_tnv::readLowpassFilter(*device, desc_set, field_desc, enableOut, manualOut, frequencyOut);
}

norv::CmdResult norv_tnv_save_lowpass_filter(norv_interface* device, uint8_t desc_set, uint8_t field_desc)
{
    return norv::commands_tnv::saveLowpassFilter(*device, desc_set, field_desc);
}

norv::CmdResult norv_tnv_load_lowpass_filter(norv_interface* device, uint8_t desc_set, uint8_t field_desc)
{
    return norv::commands_tnv::loadLowpassFilter(*device, desc_set, field_desc);
}

norv::CmdResult norv_tnv_default_lowpass_filter(norv_interface* device, uint8_t desc_set, uint8_t field_desc)
{
    return norv::commands_tnv::defaultLowpassFilter(*device, desc_set, field_desc);
}

norv::CmdResult norv_tnv_write_pps_period(norv_interface* device, uint64_t period_ns, uint64_t active_ns, bool polarity)
{
    return norv::commands_tnv::writePpsPeriod(*device, period_ns, active_ns, polarity);
}

norv::CmdResult norv_tnv_read_pps_period(norv_interface* device, uint64_t* period_nsOut, uint64_t* active_nsOut, bool* polarityOut)
{
    return norv::commands_tnv::readPpsPeriod(*device, period_nsOut, active_nsOut, polarityOut);
}

norv::CmdResult norv_tnv_save_pps_period(norv_interface* device)
{
    return norv::commands_tnv::savePpsPeriod(*device);
}

norv::CmdResult norv_tnv_load_pps_period(norv_interface* device)
{
    return norv::commands_tnv::loadPpsPeriod(*device);
}

norv::CmdResult norv_tnv_default_pps_period(norv_interface* device)
{
    return norv::commands_tnv::defaultPpsPeriod(*device);
}

norv::CmdResult norv_tnv_device_status(norv_interface* device, uint16_t model_number, uint8_t status_id, uint8_t* statusOut, uint64_t statusOutMax, uint8_t* status_countOut)
{
    return norv::commands_tnv::deviceStatus(*device, model_number, status_id, statusOut, statusOutMax, status_countOut);
}
