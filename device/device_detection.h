// Finds out what answers behind a freshly opened connection of a device -
// its application firmware, a bootloader, or nothing usable - and brings the
// device object into a known state: identity, cached capabilities, cached
// modes. Runs synchronously on the thread that owns the device's link.
//
// Result, every entry with descriptor word 0 and result 0 (Ok) or -6 (Error):
//   nothing identified     Error                  (device left disconnected)
//   device in bootloader   Ok
//   device in application  Ok, features summary, state summary
// Every outcome is published to the other threads (the device's features
// snapshot), so no stale identity outlives a detection.
#pragma once

#include "device/norv_device.h"
#include "protocol/norv_result.h"
#include "updater/device_detector.h"

#include <functional>
#include <memory>

namespace Device {

using DetectorFactory =
    std::function<std::unique_ptr<Updater::DeviceDetector>(norv::Interface&, norv::DeviceInfo seed)>;

norv::CompositeResult detectDevice(NorvDevice& device);
// The same with another detector (the firmware-update subsystem's, or a test's).
norv::CompositeResult detectDevice(NorvDevice& device, const DetectorFactory& makeDetector);

// One summary entry for a list: Ok when every entry is an ACK (also when the
// list is empty), Error otherwise; descriptor word 0.
norv::CompositeResult::Entry summarize(const norv::CompositeResult& results);

} // namespace Device
