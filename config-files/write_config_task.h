// The "Write Config" device task that both configuration-file pages use:
// every pending value of the device's settings cache is written to the
// device on its own thread, on behalf of an owner (the page object). An
// owner has at most one such task per device; its results are collected
// once.
#pragma once

#include "protocol/norv_result.h"

#include <vector>

namespace Device {
class Config;
class NorvDevice;
} // namespace Device

namespace Widget {

// The task's name; the queue compares this constant's address.
extern const char* const WRITE_CONFIG_TASK_NAME;

// The task body: the cache's bulk write. Its first entry is the idle
// command (0x01,0x02); when that is refused nothing else is sent. As the
// Configure tab's Write, nothing is sent while an entry is marked invalid:
// the result is then one -23 per invalid entry. With `leaveOutInvalid`
// (the import's write) the -23 entries are followed by the write of every
// other pending value, the invalid ones left pending and unsent.
norv::CompositeResult writeConfig(Device::NorvDevice& device, bool leaveOutInvalid = false);

// The cache entries marked invalid (an editor's value the device would
// refuse), in key order.
std::vector<norv::DescriptorId> invalidEntries(Device::Config& config);

// Queues the owner's write unless one exists (queued, running, or complete
// and not yet collected). Nothing without a device.
void queueWriteTask(const void* owner, Device::NorvDevice* device);
// The results of the owner's finished write, once; empty otherwise.
norv::CompositeResult resolveWriteTask(const void* owner, Device::NorvDevice* device);
// True while the owner's write is queued or running.
bool writeTaskActive(const void* owner, Device::NorvDevice* device);
// Removes the owner's write unless it is running.
void cancelWriteTask(const void* owner, Device::NorvDevice* device);

} // namespace Widget
