// generated from protocol/definitions (commands_base.toml, commands_tnv.toml, commands_filter.toml, commands_gnss.toml, commands_rtk.toml, commands_can.toml, commands_aiding.toml, commands_calibration.toml, commands_tandrel.toml, commands_hil.toml, commands_bootloader.toml, commands_system.toml, data_sensor.toml, data_gnss.toml, data_filter.toml, data_system.toml, data_diagnostics.toml, data_calibration.toml, data_tandrel.toml, commands_debug.toml, commands_production_test.toml, data_shared.toml) by protocol/definitions/generate.py — do not edit
// The set records and the two set lists of the message metadata.
#pragma once

namespace norv {
namespace metadata {

extern const DescriptorSetInfo COMMANDS_BASE;
extern const DescriptorSetInfo FULL_COMMANDS_BASE;
extern const DescriptorSetInfo COMMANDS_TNV;
extern const DescriptorSetInfo FULL_COMMANDS_TNV;
extern const DescriptorSetInfo COMMANDS_FILTER;
extern const DescriptorSetInfo COMMANDS_GNSS;
extern const DescriptorSetInfo FULL_COMMANDS_GNSS;
extern const DescriptorSetInfo COMMANDS_RTK;
extern const DescriptorSetInfo FULL_COMMANDS_CAN;
extern const DescriptorSetInfo COMMANDS_AIDING;
extern const DescriptorSetInfo FULL_COMMANDS_CALIBRATION;
extern const DescriptorSetInfo FULL_COMMANDS_TANDREL;
extern const DescriptorSetInfo FULL_COMMANDS_HIL;
extern const DescriptorSetInfo FULL_COMMANDS_BOOTLOADER;
extern const DescriptorSetInfo COMMANDS_SYSTEM;
extern const DescriptorSetInfo DATA_SENSOR;
extern const DescriptorSetInfo DATA_GNSS;
extern const DescriptorSetInfo DATA_GNSS1;
extern const DescriptorSetInfo DATA_GNSS2;
extern const DescriptorSetInfo DATA_GNSS3;
extern const DescriptorSetInfo DATA_GNSS4;
extern const DescriptorSetInfo DATA_GNSS5;
extern const DescriptorSetInfo DATA_FILTER;
extern const DescriptorSetInfo DATA_SYSTEM;
extern const DescriptorSetInfo FULL_DATA_DIAGNOSTICS;
extern const DescriptorSetInfo FULL_DATA_CALIBRATION;
extern const DescriptorSetInfo FULL_DATA_TANDREL;
extern const DescriptorSetInfo FULL_COMMANDS_DEBUG;
extern const DescriptorSetInfo FULL_COMMANDS_PRODUCTION_TEST;
extern const DescriptorSetInfo DATA_SHARED;

// The public sets.
extern const DescriptorSetList ALL_DESCRIPTOR_SETS;
// Every set, public and internal.
extern const DescriptorSetList FULL_DESCRIPTOR_SETS;

} // namespace metadata
} // namespace norv
