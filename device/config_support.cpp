/*
 * Answers two related questions from the feature cache: does a command or instance exist, and
 * which instance comes next. The Config overloads fetch the features through configFeatures and
 * pass them to the overloads that do the work. Those test the command first and then, for an id,
 * the index through instanceSupported. getConfigIndex instead picks or builds the list of indices
 * for the command and takes one step along it with walk. The per-command branches of
 * instanceSupported and getConfigIndex use the same index numbering, so a change to one usually
 * needs the matching change in the other.
 */
#include "device/config_support.h"

#include "device/config_entry.h"
#include "device/norv_device.h"
#include "protocol/generated/set_numbers.h"

#include <vector>

namespace Device {

namespace {

constexpr norv::CompositeDescriptor COMM_SPEED{0x01, 0x09};
constexpr norv::CompositeDescriptor MESSAGE_FORMAT{0x0C, 0x0F};
constexpr norv::CompositeDescriptor DATASTREAM_CONTROL{0x0C, 0x11};
constexpr norv::CompositeDescriptor GET_EVENT_SUPPORT{0x0C, 0x2A};
constexpr norv::CompositeDescriptor EVENT_CONTROL{0x0C, 0x2B};
constexpr norv::CompositeDescriptor EVENT_TRIGGER{0x0C, 0x2E};
constexpr norv::CompositeDescriptor EVENT_ACTION{0x0C, 0x2F};
constexpr norv::CompositeDescriptor UART_BAUDRATE{0x0C, 0x40};
constexpr norv::CompositeDescriptor GPIO_CONFIG{0x0C, 0x41};
constexpr norv::CompositeDescriptor IMU_LOWPASS_FILTER{0x0C, 0x50};
constexpr norv::CompositeDescriptor SENSOR_RANGE{0x0C, 0x52};
constexpr norv::CompositeDescriptor LOWPASS_FILTER{0x0C, 0x54};
constexpr norv::CompositeDescriptor AIDING_MEASUREMENT_ENABLE{0x0D, 0x50};
constexpr norv::CompositeDescriptor MULTI_ANTENNA_OFFSET{0x0D, 0x54};
constexpr norv::CompositeDescriptor SPEED_LEVER_ARM{0x0D, 0x61};
constexpr norv::CompositeDescriptor FRAME_CONFIG{0x13, 0x01};
constexpr norv::CompositeDescriptor INTERFACE_CONTROL{0x7F, 0x02};

// Devices without the generic format number their streams from 1: sensor
// (0x80) is stream 1, GNSS (0x81) 2, filter (0x82) 3.
constexpr uint8_t STREAM_NUMBER_OFFSET = 0x7F;
constexpr uint8_t LAST_NUMBERED_STREAM_SET = norv::sets::DATA_FILTER;

// Takes one step without keeping a position, since the index itself marks the place. For the list
// 1, 2, 1, 3 the start value 0xFFFF gives 1, then 2, then 3 because the second 1 is skipped, then
// false. As no state is kept, callers may pass a list built just for this call.
template<class T>
bool walk(const std::vector<T>& list, uint16_t& index)
{
    return findNextIndex<T, true>(list.data(), list.size(), index);
}

template<class T>
bool contains(const std::vector<T>& list, uint16_t index)
{
    // Elements are widened to 16 bits before comparing, so enum and byte lists can be matched
    // against an index as well.
    for (const T& element : list)
        if (uint16_t(element) == index)
            return true;
    return false;
}

bool supportsSet(const norv::DeviceFeatures& features, uint8_t descriptorSet)
{
    // Field descriptor 0 asks about the data set as a whole rather than one field in it.
    return features.isSupported(norv::CompositeDescriptor(descriptorSet, 0));
}

// Number of trigger or action instances: entry 0 of the slot map.
uint32_t eventInstances(const norv::Capabilities::Events::Slots& slots)
{
    const auto entry = slots.counts.find(0);
    // A missing entry counts as zero instances, which makes every index fail the range test and
    // leaves the walk empty.
    return entry == slots.counts.end() ? 0 : entry->second;
}

const norv::Capabilities::Events::Slots& eventSlots(const norv::DeviceFeatures& features,
                                                    norv::CompositeDescriptor descriptor)
{
    // EVENT_CONTROL shares the trigger slots; only EVENT_ACTION has its own count.
    return descriptor == EVENT_ACTION ? features.eventActionSlots : features.eventTriggerSlots;
}

// Lists the stream control indices in the numbering this device uses. With sets 0x80, 0x82 and
// 0xA0, a device that has the generic format gets those three values unchanged, while one without
// it gets 1 and 3, and 0xA0 is dropped because it has no stream number.
std::vector<uint8_t> datastreamIndices(const norv::DeviceFeatures& features)
{
    std::vector<uint8_t> sets = features.getSupportedDataDescriptors();
    if (features.isSupported(MESSAGE_FORMAT))
        return sets;
    std::vector<uint8_t> streams;
    for (uint8_t set : sets)
        if (set >= norv::sets::DATA_SENSOR && set <= LAST_NUMBERED_STREAM_SET)
            streams.push_back(uint8_t(set - STREAM_NUMBER_OFFSET));
    return streams;
}

std::vector<uint16_t> numbered(uint32_t count)
{
    std::vector<uint16_t> list;
    // Instances count from 1, so 3 gives 1, 2, 3. The second bound keeps the 16-bit cast from
    // wrapping to 0 on a larger count.
    for (uint32_t i = 1; i <= count && i <= 0xFFFF; ++i)
        list.push_back(uint16_t(i));
    return list;
}

// Whether the instance exists; the command itself is supported.
bool instanceSupported(const norv::DeviceFeatures& features, norv::CompositeDescriptor descriptor, uint16_t index)
{
    const auto* gpio = features.staticCapabilities.gpio;

    // Only the low byte names the data set; the high byte of the index is ignored.
    if (descriptor == MESSAGE_FORMAT)
        return supportsSet(features, uint8_t(index & 0xFF));
    if (descriptor == DATASTREAM_CONTROL)
    {
        // The index is either a data set or an old stream number, and each form is valid only on
        // devices that use that numbering. Stream 2 becomes 2 + 0x7F = 0x81, so it exists when the
        // device has the GNSS set and lacks the generic format.
        const uint8_t low = uint8_t(index & 0xFF);
        if (norv_is_data_descriptor_set(low))
            return features.isSupported(MESSAGE_FORMAT) && supportsSet(features, low);
        return !features.isSupported(MESSAGE_FORMAT) && supportsSet(features, uint8_t(index + STREAM_NUMBER_OFFSET));
    }
    // The slot counts are used only if the device has the command that reports them; index 0 is
    // refused because instances start at 1.
    if (descriptor == EVENT_CONTROL || descriptor == EVENT_TRIGGER || descriptor == EVENT_ACTION)
        return features.isSupported(GET_EVENT_SUPPORT) && index != 0 &&
               index <= eventInstances(eventSlots(features, descriptor));
    // With no pin table for the model, every index is accepted here, although getConfigIndex then
    // lists none.
    if (descriptor == GPIO_CONFIG)
        return !gpio || (index != 0 && index <= gpio->pins.size());
    if (descriptor == IMU_LOWPASS_FILTER)
        return contains(features.imuLowpassFilterDescriptors, index);
    if (descriptor == SENSOR_RANGE)
        return contains(features.getSupportedSensorRangeTypes(), index);
    if (descriptor == LOWPASS_FILTER)
    {
        // A target is a whole descriptor packed into 16 bits, the same form that getConfigIndex
        // hands out.
        for (norv::CompositeDescriptor target : features.lowpassFilterDescriptors)
            if (target.as_u16() == index)
                return true;
        return false;
    }
    if (descriptor == COMM_SPEED)
        return !gpio || (index != 0 && index <= gpio->connectors.size());
    if (descriptor == AIDING_MEASUREMENT_ENABLE)
    {
        for (auto source : features.aidingSources)
            if (uint16_t(source) == index)
                return true;
        return false;
    }
    if (descriptor == MULTI_ANTENNA_OFFSET)
        return contains(features.receiverIds, index);
    return true; // FrameConfig, InterfaceControl, SpeedLeverArm and the rest: every index
}

} // namespace

bool isSupported(const norv::DeviceFeatures* features, norv::CompositeDescriptor descriptor, bool preferNewer,
                 bool* replacedSupported)
{
    if (!features)
        return false;
    // replacedSupported is written only in the branches where a newer command takes over. On all
    // other paths it keeps its old value, so the caller must initialise it.
    if (preferNewer && descriptor == IMU_LOWPASS_FILTER && features->isSupported(LOWPASS_FILTER))
    {
        if (replacedSupported)
            *replacedSupported = features->isSupported(IMU_LOWPASS_FILTER);
        return false;
    }
    if (preferNewer && descriptor == UART_BAUDRATE)
    {
        // With an empty descriptor list it cannot be told whether COMM_SPEED replaces this
        // command, so the answer is false and replacedSupported stays untouched.
        if (features->supportedDescriptors.empty())
            return false;
        if (features->isSupported(COMM_SPEED))
        {
            if (replacedSupported)
                *replacedSupported = features->isSupported(UART_BAUDRATE);
            return false;
        }
    }
    return features->isSupported(descriptor);
}

bool isSupported(const norv::DeviceFeatures* features, norv::DescriptorId id, bool preferNewer, bool* replacedSupported)
{
    // This call has already answered false for null features, which is why they can be
    // dereferenced below.
    if (!isSupported(features, id.descriptor(), preferNewer, replacedSupported))
        return false;
    return instanceSupported(*features, id.descriptor(), id.index());
}

bool getConfigIndex(const norv::DeviceFeatures* features, norv::CompositeDescriptor descriptor, uint16_t& index)
{
    if (!features)
        return false;

    if (descriptor == MESSAGE_FORMAT)
        return walk(features->getSupportedDataDescriptors(), index);
    if (descriptor == DATASTREAM_CONTROL)
        return walk(datastreamIndices(*features), index);
    if (descriptor == EVENT_CONTROL || descriptor == EVENT_TRIGGER || descriptor == EVENT_ACTION)
    {
        if (!features->isSupported(GET_EVENT_SUPPORT))
            return false;
        // The count is expanded into a list 1 to n so that the same walk serves numbered and
        // listed instances.
        return walk(numbered(eventInstances(eventSlots(*features, descriptor))), index);
    }
    if (descriptor == GPIO_CONFIG)
    {
        const auto* gpio = features->staticCapabilities.gpio;
        if (!gpio)
            return false;
        return walk(numbered(uint32_t(gpio->pins.size())), index);
    }
    if (descriptor == IMU_LOWPASS_FILTER)
        return walk(features->imuLowpassFilterDescriptors, index);
    if (descriptor == SENSOR_RANGE)
        return walk(features->getSupportedSensorRangeTypes(), index);
    if (descriptor == LOWPASS_FILTER)
    {
        std::vector<uint16_t> targets;
        for (norv::CompositeDescriptor target : features->lowpassFilterDescriptors)
            targets.push_back(target.as_u16());
        return walk(targets, index);
    }
    // The walk follows the ports in the feature cache, whereas instanceSupported checks against
    // the connector count of the model's static table.
    if (descriptor == COMM_SPEED)
        return walk(features->commPorts, index);
    if (descriptor == AIDING_MEASUREMENT_ENABLE)
    {
        std::vector<uint16_t> sources;
        for (auto source : features->aidingSources)
            sources.push_back(uint16_t(source));
        return walk(sources, index);
    }
    if (descriptor == MULTI_ANTENNA_OFFSET)
        return walk(features->receiverIds, index);
    if (descriptor == FRAME_CONFIG)
        return walk(features->frameConfigIds, index);
    if (descriptor == INTERFACE_CONTROL)
    {
        // The interface list comes from the model's static table, so a model without one has
        // nothing to enumerate.
        const auto* interfaces = features->staticCapabilities.interfaces;
        if (!interfaces)
            return false;
        return findNextIndex<uint8_t, true>(interfaces->interfaces.data, interfaces->interfaces.size(), index);
    }

    // One instance: index 0, or 1 for the speed lever arm (its source).
    if (index != 0xFFFF)
        return false;
    index = descriptor == SPEED_LEVER_ARM ? 1 : 0;
    return true;
}

const norv::DeviceFeatures* configFeatures(const Config& config)
{
    const NorvDevice* device = config.device();
    // This points into the device's own feature cache, not to a copy, so it must not outlive the
    // device.
    return device ? &device->features() : nullptr;
}

bool isSupported(const Config& config, norv::CompositeDescriptor descriptor, bool preferNewer, bool* replacedSupported)
{
    return isSupported(configFeatures(config), descriptor, preferNewer, replacedSupported);
}

bool isSupported(const Config& config, norv::DescriptorId id, bool preferNewer, bool* replacedSupported)
{
    return isSupported(configFeatures(config), id, preferNewer, replacedSupported);
}

bool getConfigIndex(const Config& config, norv::CompositeDescriptor descriptor, uint16_t& index)
{
    return getConfigIndex(configFeatures(config), descriptor, index);
}

} // namespace Device
