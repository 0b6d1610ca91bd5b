// Which setting commands, and which instances of them, a device has. Every
// answer is computed from the device's feature cache at the time of the
// call (descriptors, data sets, low-pass targets, ports, receivers, ...)
// and from the static tables of its model, so answers change when that
// cache is refreshed. Nothing here sends a command or takes a lock.
//
// Enumerating the instances of a command: set the index to 0xFFFF, then call
// getConfigIndex until it answers false; each true leaves the next instance
// in the index.
#pragma once

#include "protocol/device_features.h"
#include "protocol/norv_descriptors.h"

#include <cstddef>
#include <cstdint>

namespace Device {

class Config;

// One step of an instance walk over a device list: the element after
// `index`, or the first element when `index` is not in the list (so the
// start value 0xFFFF begins the walk unless the list holds it). False at the
// end (index unchanged) and for an empty list (index set to 0).
//
// Device lists may repeat an element (a receiver listed twice); the walk
// visits each value once, at its first position, so it always ends.
template<class T, bool SkipRepeats = true>
bool findNextIndex(const T* list, size_t count, uint16_t& index)
{
    if (count == 0)
    {
        index = 0;
        return false;
    }
    const auto seenBefore = [&](size_t position) {
        for (size_t i = 0; i < position; ++i)
            if (list[i] == list[position])
                return true;
        return false;
    };
    size_t at = 0;
    while (at < count && uint16_t(list[at]) != index)
        ++at;
    if (at == count)
    {
        index = uint16_t(list[0]);
        return true;
    }
    for (size_t next = at + 1; next < count; ++next)
    {
        if (SkipRepeats && seenBefore(next))
            continue;
        index = uint16_t(list[next]);
        return true;
    }
    return false;
}

// --- over a feature cache (null: no device, every answer false) ----------

// Whether the device has the command. With preferNewer, a command that a
// newer one replaces on this device (ImuLowpassFilter by LowpassFilter,
// UartBaudrate by CommSpeed) counts as unsupported; replacedSupported then
// receives whether the device has the older command itself.
bool isSupported(const norv::DeviceFeatures* features, norv::CompositeDescriptor descriptor, bool preferNewer,
                 bool* replacedSupported = nullptr);
// As above, and the instance in the id's index exists.
bool isSupported(const norv::DeviceFeatures* features, norv::DescriptorId id, bool preferNewer,
                 bool* replacedSupported = nullptr);
// Advances `index` to the command's next instance; false when there is none.
bool getConfigIndex(const norv::DeviceFeatures* features, norv::CompositeDescriptor descriptor, uint16_t& index);

// --- over a setting cache: its device's features (members of the cache) ----

bool isSupported(const Config& config, norv::CompositeDescriptor descriptor, bool preferNewer,
                 bool* replacedSupported = nullptr);
bool isSupported(const Config& config, norv::DescriptorId id, bool preferNewer, bool* replacedSupported = nullptr);
bool getConfigIndex(const Config& config, norv::CompositeDescriptor descriptor, uint16_t& index);

// The feature cache of the cache's device; null for a standalone cache.
const norv::DeviceFeatures* configFeatures(const Config& config);

} // namespace Device
