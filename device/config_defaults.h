// Default settings per device model: fills a setting cache with the default
// value of every setting the device supports, without talking to it (the
// offline configurations of the Analysis plug-in, the mock device). The
// model enters only through the device's feature cache (supported
// descriptors and the instance lists) and its GPIO table; the values are one
// fixed table. Entries are stored as read from the device: in step, valid,
// not changed.
#pragma once

#include "device/config_entry.h"
#include "protocol/device_features.h"

namespace Device {

class NorvDevice;

// Fills `config` with the defaults for the device; other entries remain,
// entries of the same key are replaced. configLoaded is cleared while it
// runs and set at the end. Always true.
bool getDefaultConfigForDevice(const norv::DeviceFeatures& features, Config& config);
bool getDefaultConfigForDevice(const NorvDevice& device, Config& config);

// The defaults of the cache's own device into the cache; false (nothing
// done) for a cache without a device.
bool initDefaultConfig(Config& config);

} // namespace Device
