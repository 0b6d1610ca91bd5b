// The host's cache of what one connected device can do: its identity, the
// descriptors it supports, values read from it once (base rates, sensor
// ranges, event slots, receivers, comm ports, aiding sources, frame ids)
// and the static capability tables of its model. Filled by blocking
// refreshes on the device's interface; read without device traffic.
#pragma once

#include "protocol/capabilities.h"
#include "protocol/device_info.h"
#include "protocol/norv_descriptors.h"
#include "protocol/norv_result.h"

#include "protocol/commands_filter.h"
#include "protocol/commands_gnss.h"
#include "protocol/commands_tnv.h"

#include <map>
#include <set>
#include <vector>

namespace norv {

class Interface;

class DeviceFeatures
{
public:
    using AidingSource    = commands_filter::AidingMeasurementEnable::AidingSource;
    using SensorRangeType = commands_tnv::SensorRangeType;
    using SensorRange     = commands_tnv::CalibratedSensorRanges::Entry;
    using ReceiverInfo    = commands_gnss::ReceiverInfo::Info;

    DeviceInfo                          deviceInfo;
    bool                                deviceInfoValid = false; // set on an ACKed GetDeviceInfo, never cleared by a failed one
    std::set<CompositeDescriptor>       supportedDescriptors;
    std::map<uint8_t, uint16_t>         baseRates;               // data descriptor set -> Hz
    std::vector<uint8_t>                imuLowpassFilterDescriptors; // fields of set 0x80
    std::vector<CompositeDescriptor>    lowpassFilterDescriptors;
    std::vector<uint8_t>                frameConfigIds;
    std::vector<uint8_t>                ppsSources;              // PpsSource::Source values
    std::vector<AidingSource>           aidingSources;
    std::vector<uint8_t>                commPorts;
    std::multimap<SensorRangeType, SensorRange> sensorRanges;    // device order within a sensor
    Capabilities::Events::Slots         eventTriggerSlots;
    Capabilities::Events::Slots         eventActionSlots;
    std::vector<uint8_t>                receiverIds;             // reply order, duplicates kept
    std::map<uint8_t, ReceiverInfo>     receivers;               // first entry per id wins
    Capabilities::StaticCapabilities    staticCapabilities;

    // --- queries (no device traffic) ---

    // A field descriptor of 0 asks for the whole set. False on an empty cache.
    bool                 isSupported(CompositeDescriptor descriptor) const;
    std::vector<uint8_t> getSupportedDataDescriptors() const;
    std::vector<uint8_t> getSupportedDescriptorsInSet(uint8_t descriptorSet) const;
    std::vector<uint8_t> getSupportedSensorRangeTypes() const;

    // --- refreshes (block on the interface) ---

    CompositeResult refreshDeviceInfo(Interface& device);
    CompositeResult refreshSupportedDescriptors(Interface& device);
    CompositeResult refreshBaseRates(Interface& device);
    // The flag does not change what is read.
    CompositeResult refreshCapabilities(Interface& device, bool force = false);
    // One summary entry per step: 0 when every command of the step was
    // acknowledged (or none ran), -6 otherwise. With onlyIfMissing the first
    // three steps run only while their caches are empty.
    CompositeResult refreshAllCachedInfo(Interface& device, bool onlyIfMissing);

    void refreshSupportedSensorRanges(Interface& device, CompositeResult& results);
    void refreshSupportedEventConfig(Interface& device, CompositeResult& results);
    void refreshReceiverInfo(Interface& device, CompositeResult& results);
    void refreshSupportedFrameConfigIds(Interface& device, CompositeResult& results);
    void refreshSupportedAidingSources(Interface& device, CompositeResult& results);
    void refreshSupportedCommPorts(Interface& device, CompositeResult& results);
    void refreshSupportedLowpassFilterDescriptors();
    void refreshSupportedPpsSources();
};

} // namespace norv
