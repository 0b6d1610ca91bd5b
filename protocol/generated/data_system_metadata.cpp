// generated from protocol/definitions/data_system.toml by protocol/definitions/generate.py — do not edit
#include "protocol/generated/data_system_metadata.h"

namespace norv {
namespace metadata {

const ParameterInfo MetadataFor<data_system::BuiltInTest>::parameters[1] = {
    {"result", "128 bits, least significant byte first.", 3, nullptr, nullptr, 0x01, 16, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<data_system::BuiltInTest>::value = {
    {"data_system::BuiltInTest", "built_in_test", "Continuous built-in-test word; the meaning of the bits is device-specific.", {1, parameters}},
    {0xA0, 0x01}, 0x00, nullptr};

const ParameterInfo MetadataFor<data_system::TimeSyncStatus>::parameters[2] = {
    {"time_sync", "True while synchronised to PPS.", 2, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"last_pps_rcvd", "Seconds since the last PPS, at most 255.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<data_system::TimeSyncStatus>::value = {
    {"data_system::TimeSyncStatus", "time_sync_status", "Synchronisation to the PPS signal.", {2, parameters}},
    {0xA0, 0x02}, 0x00, nullptr};

const ParameterInfo MetadataFor<data_system::GpioState>::parameters[1] = {
    {"states", "Bit 0 is pin 1, bit 3 pin 4; absent pins read 0.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<data_system::GpioState>::value = {
    {"data_system::GpioState", "gpio_state", "Levels of the GPIO pins.", {1, parameters}},
    {0xA0, 0x03}, 0x00, nullptr};

const ParameterInfo MetadataFor<data_system::GpioAnalogValue>::parameters[2] = {
    {"gpio_id", "Pin number from 1.", 3, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
    {"value", "[scaled volts]", 11, nullptr, nullptr, 0x01, 1, 0, 0, 0, 0},
};
const FieldInfo MetadataFor<data_system::GpioAnalogValue>::value = {
    {"data_system::GpioAnalogValue", "gpio_analog_value", "Analog value of one GPIO pin.", {2, parameters}},
    {0xA0, 0x04}, 0x00, nullptr};

static const FieldInfo* const DATA_SYSTEM_FIELDS[4] = {
    &MetadataFor<data_system::BuiltInTest>::value,
    &MetadataFor<data_system::TimeSyncStatus>::value,
    &MetadataFor<data_system::GpioState>::value,
    &MetadataFor<data_system::GpioAnalogValue>::value,
};
const DescriptorSetInfo DATA_SYSTEM = {0xA0, "System Data", {4, DATA_SYSTEM_FIELDS}};

} // namespace metadata
} // namespace norv
