// generated from protocol/definitions/data_system.toml by protocol/definitions/generate.py — do not edit
// Records of descriptor set 0xA0 (System Data).
#pragma once

#include <cstddef>
#include <cstdint>

#include "protocol/norv_records.h"

namespace norv {
namespace data_system {

// built_in_test: Continuous built-in-test word; the meaning of the bits is device-specific.
struct BuiltInTest
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0xA0;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x01;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    uint8_t result[16] = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);
};

// time_sync_status: Synchronisation to the PPS signal.
struct TimeSyncStatus
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0xA0;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x02;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    uint8_t time_sync = {};
    uint8_t last_pps_rcvd = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);
};

// gpio_state: Levels of the GPIO pins.
struct GpioState
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0xA0;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x03;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    uint8_t states = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);
};

// gpio_analog_value: Analog value of one GPIO pin.
struct GpioAnalogValue
{
    static constexpr uint8_t             DESCRIPTOR_SET   = 0xA0;
    static constexpr uint8_t             FIELD_DESCRIPTOR = 0x04;
    static constexpr CompositeDescriptor DESCRIPTOR       = {DESCRIPTOR_SET, FIELD_DESCRIPTOR};

    uint8_t gpio_id = {};
    float value = {};

    void insert(velmora::Serializer& serializer) const;
    void extract(velmora::Serializer& serializer);
};


} // namespace data_system
} // namespace norv
