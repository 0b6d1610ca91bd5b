// The gate in front of live views that need particular data fields: whether
// the current device streams one of them, and when it does not (but could),
// a note and a button that adds the field to the device's message format.
#pragma once

#include "protocol/norv_descriptors.h"
#include "protocol/norv_result.h"

#include <functional>
#include <vector>

namespace norv {
class DeviceFeatures;
}

namespace Device {
class NorvDevice;
}

namespace Widget {

// What the check does for one frame: draw nothing and refuse, let the caller
// draw, or offer to add `offer` to the message format.
struct DataStreamDecision
{
    enum Kind { Hidden, Streaming, Offer };
    Kind                      kind = Hidden;
    norv::CompositeDescriptor offer{0, 0};
};

// formatsValid: the cache's formats were read completely; inFormat: whether
// a field is listed in its set's cached format; features: what the device
// supports (null supports nothing). Field 0 of a descriptor matches any
// field of its set when testing support.
DataStreamDecision decideDataStream(bool formatsValid,
                                    const std::function<bool(norv::CompositeDescriptor)>& inFormat,
                                    const norv::DeviceFeatures* features,
                                    const std::vector<norv::CompositeDescriptor>& descriptors);

// Task name of the offer's button (its identifier is seeded with the
// descriptor, so views offering the same field share one task).
extern const char UPDATE_MESSAGE_FORMAT_TASK[];

// Device thread: adds the field to the format (rate chosen by the cache),
// resizes the plot buffers and posts the outcome. One entry: 0 or -6.
norv::CompositeResult updateMessageFormatTask(Device::NorvDevice& device, uint8_t descriptorSet,
                                              uint8_t fieldDescriptor);

// True when the device streams one of the fields; otherwise false, having
// drawn the offer when the device supports one of them.
bool DataStreamHelper(Device::NorvDevice* device, const std::vector<norv::CompositeDescriptor>& descriptors);

} // namespace Widget
