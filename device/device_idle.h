// Brings a device into a known streaming state: forceIdle stops its data
// streams (needed before any exchange of settings), resume starts them
// again, reset reboots the device and reconnects to it. Each blocks on the
// device's protocol interface, so it runs where blocking is allowed: on the
// device thread as (part of) a task, or on a port probe's own thread on a
// temporary device. Outcomes go to the notifications and the error log.
#pragma once

#include "device/norv_device.h"
#include "protocol/norv_result.h"

namespace Device {

// Up to three SetIdle attempts. 0 acknowledged; 1 the device does not know
// the command; -6 the link failed; otherwise the last attempt's result.
norv::CmdResult forceIdle(norv::Device& device, bool notify);

// One Resume; its result. `notify` false posts nothing (a step inside a
// larger task, which reports as a whole).
norv::CmdResult resume(norv::Device& device, bool notify = true);

// SoftReset, reconnect (up to three opens, 5 s apart), then, when allowed,
// detection again. Entries (descriptor word 0): the reboot's result, then
// the detection's verdict when it ran.
norv::CompositeResult reset(NorvDevice& device);

// "<result text>; Code: 0x<low byte as a signed byte>", as the reboot
// failure notification shows it.
std::string rebootCodeText(norv::CmdResult result);

} // namespace Device
