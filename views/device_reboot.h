// The reboot confirmation and its chain of device tasks: write the pending
// settings, save them as the startup state, reboot. Each step starts only
// when the one before it succeeded. Every view offering "Reboot" calls
// rebootPopup and handleReboot each frame for its device.
#pragma once

#include "device/norv_device.h"

#include <cstdint>
#include <string>

namespace Widget {

enum RebootStatus : int32_t { Idle = 0, Write = 1, Save = 2, Reboot = 3 };

// Task ids of the three steps (number 1 each).
extern const char REBOOT_DEVICE_WRITE[];
extern const char REBOOT_DEVICE_SAVE[];
extern const char REBOOT_DEVICE_REBOOT[];

// Keys of the two remembered checkboxes of one device.
std::string rebootWriteKey(const std::string& serialNumber);
std::string rebootSaveKey(const std::string& serialNumber);

// The status that "Reboot" gives for the two checkboxes.
RebootStatus rebootStatusFor(bool pendingChanges, bool write, bool save);

// Draws the confirmation (opening it when `open`); not Idle only in the
// frame in which its "Reboot" was pressed.
RebootStatus rebootPopup(Device::NorvDevice& device, bool open);
void         handleReboot(Device::NorvDevice& device, RebootStatus& status);

void writeConfig(Device::NorvDevice& device, RebootStatus& status);
void saveConfig(Device::NorvDevice& device, RebootStatus& status);
void rebootDevice(Device::NorvDevice& device, RebootStatus& status);

} // namespace Widget
