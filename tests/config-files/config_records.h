// Command records for configuration-file tests and benchmarks: every field
// holds a value derived from its byte offset in the WRITE payload, so a
// swapped, shifted or dropped parameter shows as a different payload.
#pragma once

#include "config-files/config_file_table.h"
#include "device/config_entry.h"
#include "protocol/serialization.h"

#include <cstddef>
#include <cstdint>
#include <vector>

namespace tltest {

// Bytes forced at a payload offset: counts within their arrays and
// selectors that choose a defined variant. Offsets count the function
// selector as byte 0.
struct PayloadOverride
{
    norv::CompositeDescriptor descriptor;
    size_t                    offset;
    uint8_t                   value;
};

inline const std::vector<PayloadOverride>& payloadOverrides()
{
    static const std::vector<PayloadOverride> OVERRIDES = {
        {{0x0C, 0x2E}, 2, 2}, // EventTrigger: THRESHOLD
        {{0x0C, 0x2E}, 6, 1}, //   comparison WINDOW
        {{0x0C, 0x2F}, 3, 2}, // EventAction: MESSAGE
        {{0x0E, 0x10}, 1, 2}, // RtkDongleConfiguration: enable 2 of 3
        {{0x13, 0x01}, 2, 2}, // FrameConfig: QUATERNION
    };
    return OVERRIDES;
}

// 1..7 by offset: every float and double stays finite, every count and
// selector small.
inline uint8_t offsetByte(size_t offset)
{
    return uint8_t(1 + (offset * 3) % 7);
}

// A record of T from the offset pattern; `salt` shifts the pattern so that
// entries of one command differ.
template<class T>
T offsetRecord(uint8_t salt = 0)
{
    uint8_t bytes[300];
    for (size_t i = 0; i < sizeof(bytes); ++i)
        bytes[i] = uint8_t(offsetByte(i + salt));
    bytes[0] = uint8_t(norv::FunctionSelector::WRITE);
    for (const PayloadOverride& o : payloadOverrides())
        if (o.descriptor == T::DESCRIPTOR)
            bytes[o.offset] = o.value;
    T                   record{};
    velmora::Serializer in(static_cast<const uint8_t*>(bytes), sizeof(bytes));
    record.extract(in);
    return record;
}

// The WRITE payload of a record.
template<class T>
std::vector<uint8_t> payloadOf(const T& record)
{
    T copy        = record;
    copy.function = norv::FunctionSelector::WRITE;
    uint8_t             bytes[300];
    velmora::Serializer out(bytes, sizeof(bytes));
    copy.insert(out);
    if (!out.isOk())
        return {};
    return std::vector<uint8_t>(bytes, bytes + out.usedLength());
}

// Stores the record as the device's value of the entry.
template<class T>
void addDeviceCopy(Device::Config& cache, uint16_t index, const T& record)
{
    cache.setConfig(T::DESCRIPTOR_SET, T::FIELD_DESCRIPTOR, index, Device::Config::ConfigDataState(record, true));
}

// Index 0 of every exported command, from the offset pattern.
template<class... Rows>
void fillExported(Device::Config& cache, Device::ConfigTypeList<Rows...>)
{
    (
        [&] {
            if constexpr (!(Rows::FLAGS & Widget::CONFIG_IMPORT_ONLY))
                addDeviceCopy(cache, 0, offsetRecord<typename Rows::Command>());
        }(),
        ...);
}
inline void fillExported(Device::Config& cache)
{
    fillExported(cache, Widget::ConfigFileTable{});
}

} // namespace tltest
