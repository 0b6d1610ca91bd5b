#include "protocol/device_features.h"

#include "protocol/commands_aiding.h"
#include "protocol/commands_base.h"
#include "protocol/device_capabilities.h"
#include "protocol/generated/data_filter.h"
#include "protocol/generated/data_sensor.h"
#include "protocol/generated/set_numbers.h"
#include "protocol/norv_interface.h"
#include "protocol/norv_records.h"

#include <algorithm>

namespace norv {

namespace {

constexpr CompositeDescriptor GET_DEVICE_DESCRIPTORS{0x01, 0x04};
constexpr CompositeDescriptor GET_EXTENDED_DESCRIPTORS{0x01, 0x07};
constexpr CompositeDescriptor COMM_SPEED{0x01, 0x09};
constexpr CompositeDescriptor GET_BASE_RATE{0x0C, 0x0E};
constexpr CompositeDescriptor PPS_SOURCE{0x0C, 0x28};
constexpr CompositeDescriptor GET_EVENT_SUPPORT{0x0C, 0x2A};
constexpr CompositeDescriptor UART_BAUDRATE{0x0C, 0x40};
constexpr CompositeDescriptor IMU_LOWPASS_FILTER{0x0C, 0x50};
constexpr CompositeDescriptor CALIBRATED_SENSOR_RANGES{0x0C, 0x53};
constexpr CompositeDescriptor LOWPASS_FILTER{0x0C, 0x54};
constexpr CompositeDescriptor AIDING_MEASUREMENT_ENABLE{0x0D, 0x50};
constexpr CompositeDescriptor RECEIVER_INFO{0x0E, 0x01};
constexpr CompositeDescriptor FRAME_CONFIG{0x13, 0x01};

constexpr uint8_t IMU_LOWPASS_CANDIDATES[] = {0x04, 0x05, 0x06, 0x17};
constexpr CompositeDescriptor LOWPASS_CANDIDATES[] = {
    data_sensor::ScaledAccel::DESCRIPTOR,    data_sensor::ScaledGyro::DESCRIPTOR,      data_sensor::ScaledMag::DESCRIPTOR,
    data_sensor::ScaledPressure::DESCRIPTOR, data_filter::CompAccel::DESCRIPTOR,       data_filter::CompAngularRate::DESCRIPTOR,
    data_filter::LinearAccel::DESCRIPTOR,
};
constexpr uint8_t SENSOR_TYPES_PROBED[] = {1, 2, 3, 4}; // ACCEL, GYRO, MAG, PRESS
constexpr uint16_t AIDING_SOURCES_PROBED = 9;           // 0..8; ALL (0xFFFF) is not a source
constexpr uint8_t FRAME_FORMAT_QUATERNION = 2;
constexpr size_t  DESCRIPTOR_LIST_CAPACITY = 253;

CmdResult summaryOf(const CompositeResult& step)
{
    return step.allAck() ? CmdResult(CmdResult::ACK_OK) : CmdResult(CmdResult::STATUS_ERROR);
}

} // namespace

//----------------------------------------------------------------------------
// Queries
//----------------------------------------------------------------------------

bool DeviceFeatures::isSupported(CompositeDescriptor descriptor) const
{
    if(supportedDescriptors.empty())
        return false;
    if(descriptor.fieldDescriptor == 0)
    {
        const auto first = supportedDescriptors.lower_bound(CompositeDescriptor(descriptor.descriptorSet, 0));
        return first != supportedDescriptors.end() && first->descriptorSet == descriptor.descriptorSet;
    }
    return supportedDescriptors.count(descriptor) != 0;
}

std::vector<uint8_t> DeviceFeatures::getSupportedDataDescriptors() const
{
    std::vector<uint8_t> sets;
    sets.reserve(baseRates.size());
    for(const auto& entry : baseRates)
        sets.push_back(entry.first);
    return sets;
}

std::vector<uint8_t> DeviceFeatures::getSupportedDescriptorsInSet(uint8_t descriptorSet) const
{
    std::vector<uint8_t> fields;
    for(auto it = supportedDescriptors.lower_bound(CompositeDescriptor(descriptorSet, 0));
        it != supportedDescriptors.end() && it->descriptorSet == descriptorSet; ++it)
        fields.push_back(it->fieldDescriptor);
    return fields;
}

std::vector<uint8_t> DeviceFeatures::getSupportedSensorRangeTypes() const
{
    std::vector<uint8_t> types;
    for(auto it = sensorRanges.begin(); it != sensorRanges.end(); it = sensorRanges.upper_bound(it->first))
        types.push_back(static_cast<uint8_t>(it->first));
    return types;
}

//----------------------------------------------------------------------------
// Identity, descriptors, base rates
//----------------------------------------------------------------------------

CompositeResult DeviceFeatures::refreshDeviceInfo(Interface& device)
{
    const CmdResult result = getDeviceInfo(device, deviceInfo);
    if(result == CmdResult::ACK_OK)
        deviceInfoValid = true;
    return CompositeResult(result);
}

CompositeResult DeviceFeatures::refreshSupportedDescriptors(Interface& device)
{
    CompositeResult results;
    uint16_t        entries[DESCRIPTOR_LIST_CAPACITY];
    uint8_t         count = 0;

    CmdResult result = commands_base::getDeviceDescriptors(device, entries, DESCRIPTOR_LIST_CAPACITY, &count);
    results.append(result);
    if(result != CmdResult::ACK_OK)
        return results;

    std::set<CompositeDescriptor> fresh;
    for(uint8_t i = 0; i < count; ++i)
        fresh.insert(CompositeDescriptor(entries[i]));

    if(fresh.count(GET_EXTENDED_DESCRIPTORS))
    {
        count  = 0;
        result = commands_base::getExtendedDescriptors(device, entries, DESCRIPTOR_LIST_CAPACITY, &count);
        results.append(result);
        if(result == CmdResult::ACK_OK)
        {
            for(uint8_t i = 0; i < count; ++i)
                fresh.insert(CompositeDescriptor(entries[i]));
        }
    }

    supportedDescriptors = std::move(fresh);
    return results;
}

CompositeResult DeviceFeatures::refreshBaseRates(Interface& device)
{
    CompositeResult results;
    if(supportedDescriptors.empty())
        return results;

    std::map<uint8_t, uint16_t> fresh;
    if(isSupported(GET_BASE_RATE))
    {
        for(const CompositeDescriptor& descriptor : supportedDescriptors)
        {
            if(!descriptor.isData() || fresh.count(descriptor.descriptorSet))
                continue;
            uint16_t        rate   = 0;
            const CmdResult result = commands_tnv::getBaseRate(device, descriptor.descriptorSet, &rate);
            results.append(result, DescriptorId(GET_BASE_RATE, descriptor.as_u16()));
            if(result == CmdResult::ACK_OK)
                fresh[descriptor.descriptorSet] = rate;
            else if(result == CmdResult::STATUS_TIMEDOUT)
                break; // a device that went quiet will not answer the rest either
        }
    }
    else
    {
        const struct
        {
            uint8_t dataSet;
            CmdResult (*read)(C::norv_interface&, uint16_t*);
        } legacy[] = {
            {sets::DATA_SENSOR, &commands_tnv::imuGetBaseRate},
            {sets::DATA_FILTER, &commands_tnv::filterGetBaseRate},
            {sets::DATA_GNSS, &commands_tnv::gnssGetBaseRate},
        };
        for(const auto& entry : legacy)
        {
            if(!isSupported(CompositeDescriptor(entry.dataSet, 0)))
                continue;
            uint16_t        rate   = 0;
            const CmdResult result = entry.read(device, &rate);
            results.append(result);
            if(result == CmdResult::ACK_OK)
                fresh[entry.dataSet] = rate;
        }
    }

    baseRates = std::move(fresh);
    return results;
}

//----------------------------------------------------------------------------
// Capabilities
//----------------------------------------------------------------------------

CompositeResult DeviceFeatures::refreshCapabilities(Interface& device, bool /*force*/)
{
    CompositeResult results;
    staticCapabilities = getDeviceFeaturesForModel(deviceInfo.model(), deviceInfo.firmwareVersion);
    refreshSupportedSensorRanges(device, results);
    refreshSupportedEventConfig(device, results);
    refreshReceiverInfo(device, results);
    refreshSupportedLowpassFilterDescriptors();
    refreshSupportedFrameConfigIds(device, results);
    refreshSupportedPpsSources();
    refreshSupportedAidingSources(device, results);
    refreshSupportedCommPorts(device, results);
    return results;
}

void DeviceFeatures::refreshSupportedSensorRanges(Interface& device, CompositeResult& results)
{
    if(!isSupported(CALIBRATED_SENSOR_RANGES))
        return;
    sensorRanges.clear();
    for(uint8_t type : SENSOR_TYPES_PROBED)
    {
        commands_tnv::CalibratedSensorRanges           command{};
        commands_tnv::CalibratedSensorRanges::Response response{};
        command.sensor         = static_cast<SensorRangeType>(type);
        const CmdResult result = runCommand(device, command, response);
        if(result != CmdResult::ACK_OK)
            continue; // this sensor has no calibrated ranges
        results.append(result);
        for(uint8_t i = 0; i < response.num_ranges; ++i)
            sensorRanges.emplace(response.sensor, response.ranges[i]);
    }
}

void DeviceFeatures::refreshSupportedEventConfig(Interface& device, CompositeResult& results)
{
    if(!isSupported(GET_EVENT_SUPPORT))
        return;

    const auto query = [&](commands_tnv::GetEventSupport::Query kind, Capabilities::Events::Slots& slots) {
        commands_tnv::GetEventSupport           command{};
        commands_tnv::GetEventSupport::Response response{};
        command.query          = kind;
        const CmdResult result = runCommand(device, command, response);
        results.append(result);
        slots.counts.clear();
        if(result != CmdResult::ACK_OK)
            return;
        slots.counts[0] = response.max_instances;
        for(uint8_t i = 0; i < response.num_entries; ++i)
            slots.counts[response.entries[i].type] = response.entries[i].count;
    };
    query(commands_tnv::GetEventSupport::Query::TRIGGER_TYPES, eventTriggerSlots);
    query(commands_tnv::GetEventSupport::Query::ACTION_TYPES, eventActionSlots);
}

void DeviceFeatures::refreshReceiverInfo(Interface& device, CompositeResult& results)
{
    if(!isSupported(RECEIVER_INFO))
        return;
    receivers.clear();
    receiverIds.clear();

    commands_gnss::ReceiverInfo           command{};
    commands_gnss::ReceiverInfo::Response response{};
    const CmdResult result = runCommand(device, command, response);
    results.append(result);
    if(result != CmdResult::ACK_OK)
        return;
    for(uint8_t i = 0; i < response.num_receivers; ++i)
    {
        const ReceiverInfo& info = response.receiver_info[i];
        receivers.emplace(info.receiver_id, info); // keeps the first entry of an id
        receiverIds.push_back(info.receiver_id);
    }
}

void DeviceFeatures::refreshSupportedLowpassFilterDescriptors()
{
    if(isSupported(IMU_LOWPASS_FILTER))
    {
        imuLowpassFilterDescriptors.clear();
        for(uint8_t field : IMU_LOWPASS_CANDIDATES)
            if(isSupported(CompositeDescriptor(sets::DATA_SENSOR, field)))
                imuLowpassFilterDescriptors.push_back(field);
    }
    if(isSupported(LOWPASS_FILTER))
    {
        lowpassFilterDescriptors.clear();
        for(CompositeDescriptor candidate : LOWPASS_CANDIDATES)
            if(isSupported(candidate))
                lowpassFilterDescriptors.push_back(candidate);
    }
}

void DeviceFeatures::refreshSupportedFrameConfigIds(Interface& device, CompositeResult& results)
{
    if(!isSupported(FRAME_CONFIG))
        return;
    frameConfigIds.clear();
    // Ids are probed upwards until the device refuses one. The id is a byte:
    // a device that accepted every id must not make this loop forever.
    for(unsigned id = 1; id <= 0xFF; ++id)
    {
        bool                                  tracking = false;
        float                                 translation[3] = {};
        commands_aiding::FrameConfig::Rotation rotation{};
        const CmdResult result = commands_aiding::readFrameConfig(
            device, uint8_t(id), static_cast<commands_aiding::FrameConfig::Format>(FRAME_FORMAT_QUATERNION),
            &tracking, translation, &rotation);
        if(result != CmdResult::ACK_OK)
            break;
        results.append(result);
        frameConfigIds.push_back(uint8_t(id));
    }
}

void DeviceFeatures::refreshSupportedPpsSources()
{
    if(!isSupported(PPS_SOURCE))
        return;
    ppsSources.clear();
    ppsSources.push_back(0); // DISABLED
    if(isSupported(CompositeDescriptor(sets::DATA_GNSS1, 0)))
        ppsSources.push_back(1); // RECEIVER_1
    if(isSupported(CompositeDescriptor(sets::DATA_GNSS2, 0)))
        ppsSources.push_back(2); // RECEIVER_2
    ppsSources.push_back(3);     // GPIO
    ppsSources.push_back(4);     // GENERATED
}

void DeviceFeatures::refreshSupportedAidingSources(Interface& device, CompositeResult& results)
{
    if(!isSupported(AIDING_MEASUREMENT_ENABLE))
        return;
    aidingSources.clear();
    for(uint16_t source = 0; source < AIDING_SOURCES_PROBED; ++source)
    {
        bool            enabled = false;
        const auto      value   = static_cast<AidingSource>(source);
        const CmdResult result  = commands_filter::readAidingMeasurementEnable(device, value, &enabled);
        if(result != CmdResult::ACK_OK)
            continue; // a refused source is simply not offered
        aidingSources.push_back(value);
        results.append(result);
    }
}

void DeviceFeatures::refreshSupportedCommPorts(Interface& device, CompositeResult& results)
{
    const bool commSpeed = isSupported(COMM_SPEED);
    if(!commSpeed && !isSupported(UART_BAUDRATE))
        return;
    commPorts.clear();

    if(!commSpeed)
    {
        commPorts.push_back(MAIN);
        return;
    }
    // The ZK7 answers CommSpeed only for its two ports, which it numbers 1 and 2.
    if(deviceInfo.model() == 6284)
    {
        commPorts = {MAIN, AUX};
        return;
    }
    for(PortId port : ALL_UART_PORTS)
    {
        uint32_t        baud   = 0;
        const CmdResult result = commands_base::readCommSpeed(device, port, &baud);
        if(result != CmdResult::ACK_OK)
            continue;
        results.append(result);
        commPorts.push_back(port);
    }
}

//----------------------------------------------------------------------------
// Everything
//----------------------------------------------------------------------------

CompositeResult DeviceFeatures::refreshAllCachedInfo(Interface& device, bool onlyIfMissing)
{
    CompositeResult summary;

    if(!onlyIfMissing || !deviceInfoValid)
    {
        const CompositeResult step = refreshDeviceInfo(device);
        summary.append(summaryOf(step));
        // A device that does not answer its identity will not answer the rest.
        if(step.front().cmdResult == CmdResult::STATUS_TIMEDOUT)
            return summary;
    }
    if(!onlyIfMissing || supportedDescriptors.empty())
        summary.append(summaryOf(refreshSupportedDescriptors(device)));
    if(!onlyIfMissing || baseRates.empty())
        summary.append(summaryOf(refreshBaseRates(device)));
    summary.append(summaryOf(refreshCapabilities(device)));
    return summary;
}

} // namespace norv
