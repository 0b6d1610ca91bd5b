// The pop-up menu of actions on one device row: connect or disconnect, set
// to idle, resume, reboot, binary recording, packet view and (in the Manage
// tab) forget, with the forget confirmation and the remembered device's
// reboot sequence.
#pragma once

#include "device/norv_device.h"

#include <cstdint>
#include <string>

namespace Widget {

std::string formatPopupId(uint16_t index);
void        TriggerDeviceActionMenu(uint16_t index);
void        DeviceActionMenu(uint16_t index, bool allowForget);

// Which items are enabled, from the device's flags.
struct DeviceActionItems
{
    bool connectItemIsDisconnect = false;
    bool connectEnabled = false;
    bool linkGroupEnabled = false; // "Set to Idle", "Resume", "Reboot", "Record Binary"
    bool packetViewEnabled = false;
    bool forgetEnabled = false;
};
DeviceActionItems deviceActionItems(bool connecting, bool connectionOpen, bool running, bool connected);

// The device whose reboot sequence is drawn and whose entry "Forget" removes;
// cleared when that device is removed.
Device::NorvDevice* actionDevice();

} // namespace Widget
