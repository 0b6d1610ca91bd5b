#include "device/factory_streaming.h"

#include "device/config_message_format.h"
#include "device/norv_device.h"
#include "protocol/commands_tnv.h"
#include "protocol/norv_records.h"
#include "protocol/generated/set_numbers.h"

#include <initializer_list>
#include <vector>

namespace Device {

namespace {

namespace tnv = norv::commands_tnv;

constexpr norv::CompositeDescriptor FACTORY_STREAMING = tnv::FactoryStreaming::DESCRIPTOR;
constexpr norv::DescriptorId        FACTORY_STREAMING_ENTRY{FACTORY_STREAMING};

using WriteFormat = norv::CmdResult (*)(norv::C::norv_interface&, uint8_t, const norv::DescriptorRate*);

// One data set's support recording: its format is written with these fields
// at base rate / divisor, then its stream is enabled.
struct StreamBlock
{
    uint8_t                        descriptorSet;
    uint16_t                       divisor; // 100 Hz IMU, 4 Hz GNSS, 10 Hz filter for rates that are multiples
    std::initializer_list<uint8_t> fields;
    WriteFormat                    writeFormat;
    uint8_t                        streamNumber;
};

const StreamBlock STREAM_BLOCKS[] = {
    // GPS timestamp, delta theta, delta velocity, scaled mag, scaled pressure
    {norv::sets::DATA_SENSOR, 100, {0x12, 0x07, 0x08, 0x06, 0x17}, &tnv::writeImuMessageFormat, 1},
    // GPS time, LLH position, NED velocity, fix info, hardware status
    {norv::sets::DATA_GNSS, 4, {0x09, 0x03, 0x05, 0x0B, 0x0D}, &tnv::writeGnssMessageFormat, 2},
    // timestamp, status, LLH position, NED velocity, Euler angles, accel and
    // gyro bias, their uncertainties, heading update state
    {norv::sets::DATA_FILTER, 10, {0x11, 0x10, 0x01, 0x02, 0x05, 0x07, 0x06, 0x08, 0x09, 0x0A, 0x0C, 0x0B, 0x14},
     &tnv::writeFilterMessageFormat, 3},
};

bool hasDescriptorOfSet(const norv::DeviceFeatures& features, uint8_t descriptorSet)
{
    return features.isSupported(norv::CompositeDescriptor(descriptorSet, 0));
}

void runFactoryCommand(NorvDevice& device, norv::CompositeResult& result)
{
    const norv::DeviceFeatures& features = device.features();
    for (uint8_t set : features.getSupportedDataDescriptors())
        if (hasDescriptorOfSet(features, set))
            result.append(tnv::writeDatastreamControl(device, set, true));

    tnv::FactoryStreaming command{};
    command.action = tnv::FactoryStreaming::Action::OVERWRITE;
    const norv::CmdResult factory = norv::runCommand(device, command, 0);
    result.append(factory, FACTORY_STREAMING_ENTRY);
    if (factory == norv::CmdResult::ACK_OK)
        readMessageFormatAndControl(device.config(), result);
}

void writeStreamBlocks(NorvDevice& device, norv::CompositeResult& result)
{
    const norv::DeviceFeatures& features = device.features();
    for (const StreamBlock& block : STREAM_BLOCKS)
    {
        const auto rate = features.baseRates.find(block.descriptorSet);
        if (!hasDescriptorOfSet(features, block.descriptorSet) || rate == features.baseRates.end() ||
            rate->second == 0)
            continue;
        // A base rate below the divisor would give 0, which switches the
        // fields off while the device acknowledges: stream them at base rate.
        uint16_t decimation = uint16_t(rate->second / block.divisor);
        if (decimation == 0)
            decimation = 1;

        std::vector<norv::DescriptorRate> format;
        for (uint8_t field : block.fields)
            if (features.isSupported(norv::CompositeDescriptor(block.descriptorSet, field)))
                format.push_back(norv::DescriptorRate{field, decimation});

        const norv::CmdResult written = block.writeFormat(device, uint8_t(format.size()), format.data());
        result.append(written);
        if (written == norv::CmdResult::ACK_OK)
            result.append(tnv::writeDatastreamControl(device, block.streamNumber, true));
    }
}

} // namespace

norv::CompositeResult setFactoryStreaming(NorvDevice& device)
{
    norv::CompositeResult result;
    if (device.features().supportedDescriptors.empty())
        return result;

    if (device.features().isSupported(FACTORY_STREAMING))
        runFactoryCommand(device, result);
    else
        writeStreamBlocks(device, result);

    // The device now streams settings that differ from its saved ones.
    if (result.anyMatch([](const norv::CompositeResult::Entry& e) { return e.isAck(); }))
        device.config().needsSave.store(true, std::memory_order_release);
    return result;
}

} // namespace Device
