// generated from protocol/definitions (commands_base.toml, commands_tnv.toml, commands_filter.toml, commands_gnss.toml, commands_rtk.toml, commands_can.toml, commands_aiding.toml, commands_calibration.toml, commands_tandrel.toml, commands_hil.toml, commands_bootloader.toml, commands_system.toml, data_sensor.toml, data_gnss.toml, data_filter.toml, data_system.toml, data_diagnostics.toml, data_calibration.toml, data_tandrel.toml, commands_debug.toml, commands_production_test.toml, data_shared.toml) by protocol/definitions/generate.py — do not edit
#include "protocol/norv_definitions.h"

#include "protocol/generated/commands_base_metadata.h"
#include "protocol/generated/commands_tnv_metadata.h"
#include "protocol/generated/commands_filter_metadata.h"
#include "protocol/generated/commands_gnss_metadata.h"
#include "protocol/generated/commands_rtk_metadata.h"
#include "protocol/generated/commands_can_metadata.h"
#include "protocol/generated/commands_aiding_metadata.h"
#include "protocol/generated/commands_calibration_metadata.h"
#include "protocol/generated/commands_tandrel_metadata.h"
#include "protocol/generated/commands_hil_metadata.h"
#include "protocol/generated/commands_bootloader_metadata.h"
#include "protocol/generated/commands_system_metadata.h"
#include "protocol/generated/data_sensor_metadata.h"
#include "protocol/generated/data_gnss_metadata.h"
#include "protocol/generated/data_filter_metadata.h"
#include "protocol/generated/data_system_metadata.h"
#include "protocol/generated/data_diagnostics_metadata.h"
#include "protocol/generated/data_calibration_metadata.h"
#include "protocol/generated/data_tandrel_metadata.h"
#include "protocol/generated/commands_debug_metadata.h"
#include "protocol/generated/commands_production_test_metadata.h"
#include "protocol/generated/data_shared_metadata.h"

namespace norv {
namespace metadata {

static const DescriptorSetInfo* const ALL_SETS[17] = {
    &COMMANDS_BASE,
    &COMMANDS_TNV,
    &COMMANDS_FILTER,
    &COMMANDS_GNSS,
    &COMMANDS_RTK,
    &COMMANDS_AIDING,
    &COMMANDS_SYSTEM,
    &DATA_SENSOR,
    &DATA_GNSS,
    &DATA_FILTER,
    &DATA_GNSS1,
    &DATA_GNSS2,
    &DATA_GNSS3,
    &DATA_GNSS4,
    &DATA_GNSS5,
    &DATA_SYSTEM,
    &DATA_SHARED,
};
static const DescriptorSetInfo* const FULL_SETS[27] = {
    &FULL_COMMANDS_BASE,
    &FULL_COMMANDS_TNV,
    &COMMANDS_FILTER,
    &FULL_COMMANDS_GNSS,
    &COMMANDS_RTK,
    &FULL_COMMANDS_CAN,
    &COMMANDS_AIDING,
    &FULL_COMMANDS_CALIBRATION,
    &FULL_COMMANDS_TANDREL,
    &FULL_COMMANDS_HIL,
    &FULL_COMMANDS_BOOTLOADER,
    &COMMANDS_SYSTEM,
    &FULL_COMMANDS_DEBUG,
    &FULL_COMMANDS_PRODUCTION_TEST,
    &DATA_SENSOR,
    &DATA_GNSS,
    &DATA_FILTER,
    &DATA_GNSS1,
    &DATA_GNSS2,
    &DATA_GNSS3,
    &DATA_GNSS4,
    &DATA_GNSS5,
    &DATA_SYSTEM,
    &FULL_DATA_CALIBRATION,
    &FULL_DATA_TANDREL,
    &FULL_DATA_DIAGNOSTICS,
    &DATA_SHARED,
};
const DescriptorSetList ALL_DESCRIPTOR_SETS  = {17, ALL_SETS};
const DescriptorSetList FULL_DESCRIPTOR_SETS = {27, FULL_SETS};

} // namespace metadata
} // namespace norv
