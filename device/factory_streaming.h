// Factory streaming: makes a device stream the fixed set of data fields that
// technical support asks for in a recording. Devices that know the
// FactoryStreaming command (0x0C/0x10) get it (after enabling every data
// stream) and their formats are read back into the cache; others get the
// IMU, GNSS and filter formats written field by field. Runs on the device
// thread as a task; blocks on the device's protocol interface.
#pragma once

#include "protocol/norv_result.h"

namespace Device {

class NorvDevice;

// One entry per command sent (descriptor word 0, FactoryStreaming
// 0x0C100000), then those of the read-back. Empty for a device that
// reported no descriptors. Sets the cache's needsSave after any ACK.
norv::CompositeResult setFactoryStreaming(NorvDevice& device);

} // namespace Device
