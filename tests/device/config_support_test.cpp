// Which setting commands and instances a device has: the instance walks of
// every command as one table, the support rules of commands and instances,
// and the walk over a list with repeated elements (which must end).
#include "device/config_entry.h"
#include "device/config_support.h"
#include "protocol/device_capabilities.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using norv::CompositeDescriptor;
using norv::DescriptorId;

// Every index a walk from 0xFFFF yields, and where the index is left.
std::vector<uint16_t> walk(const norv::DeviceFeatures* f, CompositeDescriptor command, uint16_t* last = nullptr)
{
    std::vector<uint16_t> out;
    uint16_t index = 0xFFFF;
    while (Device::getConfigIndex(f, command, index) && out.size() < 100)
        out.push_back(index);
    if (last)
        *last = index;
    return out;
}

const uint8_t                        INTERFACES[] = {0x01, 0x03};
const norv::Capabilities::Interfaces INTERFACE_TABLE{INTERFACES, {}, {}};

norv::DeviceFeatures device(bool genericFormat)
{
    norv::DeviceFeatures f;
    f.deviceInfo.setSerialNumber("6284.000123");
    for (uint16_t d : {0x0109, 0x0C11, 0x0C2A, 0x0C2B, 0x0C41, 0x0C50, 0x0C54, 0x0D50, 0x0D54, 0x1301, 0x7F02, 0x8004,
                       0x8005, 0x820D})
        f.supportedDescriptors.insert(CompositeDescriptor(d));
    if (genericFormat)
        f.supportedDescriptors.insert(CompositeDescriptor(0x0C, 0x0F));
    f.baseRates                   = {{0x80, 1000}, {0x82, 500}};
    f.imuLowpassFilterDescriptors = {0x04, 0x05};
    f.lowpassFilterDescriptors    = {CompositeDescriptor(0x80, 0x04), CompositeDescriptor(0x82, 0x0D)};
    f.sensorRanges.emplace(norv::commands_tnv::SensorRangeType::GYRO, norv::DeviceFeatures::SensorRange{});
    f.eventTriggerSlots.counts = {{0, 3}};
    f.eventActionSlots.counts  = {{1, 4}}; // no entry 0: no action instances
    f.commPorts                = {1, 2};
    f.aidingSources            = {norv::DeviceFeatures::AidingSource(0xFFFF), norv::DeviceFeatures::AidingSource(0),
                                  norv::DeviceFeatures::AidingSource(4)};
    f.receiverIds              = {1, 2, 1};
    f.frameConfigIds           = {1, 2};
    f.staticCapabilities       = norv::getDeviceFeaturesForModel(6284, f.deviceInfo.firmwareVersion);
    f.staticCapabilities.interfaces = &INTERFACE_TABLE;
    return f;
}

TEST(ConfigSupportTest, InstanceWalksPerCommand)
{
    const norv::DeviceFeatures withFormat    = device(true);
    const norv::DeviceFeatures withoutFormat = device(false);
    const size_t               pins          = withFormat.staticCapabilities.gpio->pins.size();
    std::vector<uint16_t>      allPins;
    for (size_t i = 1; i <= pins; ++i)
        allPins.push_back(uint16_t(i));

    struct Case
    {
        const norv::DeviceFeatures* features;
        uint16_t                    command;
        std::vector<uint16_t>       indices;
    } cases[] = {
        {&withFormat, 0x0C0F, {0x80, 0x82}},
        {&withFormat, 0x0C11, {0x80, 0x82}},
        {&withoutFormat, 0x0C11, {1, 3}}, // stream numbers of sets 0x80 and 0x82
        {&withFormat, 0x0C2B, {1, 2, 3}},
        {&withFormat, 0x0C2E, {1, 2, 3}},
        {&withFormat, 0x0C2F, {}},
        {&withFormat, 0x0C41, allPins},
        {&withFormat, 0x0C50, {0x04, 0x05}},
        {&withFormat, 0x0C52, {0x02}},
        {&withFormat, 0x0C54, {0x8004, 0x820D}},
        {&withFormat, 0x0109, {1, 2}},
        {&withFormat, 0x0D50, {0, 4}}, // the walk starts after 0xFFFF, which the list holds
        {&withFormat, 0x0D54, {1, 2}}, // receiver 1 listed twice, visited once
        {&withFormat, 0x1301, {1, 2}},
        {&withFormat, 0x7F02, {0x01, 0x03}},
        {&withFormat, 0x0D61, {1}},
        {&withFormat, 0x0D10, {0}},
        {nullptr, 0x0D10, {}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(walk(c.features, CompositeDescriptor(c.command)), c.indices) << std::hex << c.command;

    // The end leaves the index at the last element; an empty list sets 0.
    uint16_t last = 0;
    walk(&withFormat, CompositeDescriptor(0x0C, 0x0F), &last);
    EXPECT_EQ(last, 0x82);
    walk(&withFormat, CompositeDescriptor(0x0C, 0x2F), &last);
    EXPECT_EQ(last, 0);
    // Absent tables answer false without touching the index.
    norv::DeviceFeatures noTables = withFormat;
    noTables.staticCapabilities   = {};
    noTables.supportedDescriptors.erase(CompositeDescriptor(0x0C, 0x2A));
    for (uint16_t command : {0x0C41, 0x7F02, 0x0C2B})
    {
        uint16_t index = 0x1234;
        EXPECT_FALSE(Device::getConfigIndex(&noTables, CompositeDescriptor(command), index)) << std::hex << command;
        EXPECT_EQ(index, 0x1234);
    }
}

TEST(ConfigSupportTest, FindNextIndexRestartsAndEnds)
{
    const uint8_t list[] = {5, 9, 5, 9, 7};
    uint16_t      index  = 42; // not in the list: the first element
    ASSERT_TRUE(Device::findNextIndex(list, 5, index));
    EXPECT_EQ(index, 5);
    ASSERT_TRUE(Device::findNextIndex(list, 5, index));
    EXPECT_EQ(index, 9);
    ASSERT_TRUE(Device::findNextIndex(list, 5, index));
    EXPECT_EQ(index, 7);
    EXPECT_FALSE(Device::findNextIndex(list, 5, index));
    EXPECT_EQ(index, 7);
}

TEST(ConfigSupportTest, CommandAndInstanceRules)
{
    const norv::DeviceFeatures f       = device(false);
    const size_t               pins    = f.staticCapabilities.gpio->pins.size();
    const size_t               ports   = f.staticCapabilities.gpio->connectors.size();
    norv::DeviceFeatures       empty;
    norv::DeviceFeatures       sensorGnss = f;
    sensorGnss.supportedDescriptors.insert(CompositeDescriptor(0x81, 0x03));

    struct Case
    {
        const norv::DeviceFeatures* features;
        uint32_t                    id;
        bool                        supported;
    } cases[] = {
        {&f, 0x0C110002, false},        // stream 2 needs a GNSS descriptor
        {&sensorGnss, 0x0C110002, true},
        {&f, 0x0C110080, false},        // a data set as index needs the generic format
        {&f, 0x0C2B0000, false},        // event instances start at 1
        {&f, 0x0C2B0003, true},
        {&f, 0x0C2B0004, false},
        {&f, 0x0C410000, false},
        {&f, 0x0C410000 | uint32_t(pins), true},
        {&f, 0x0C410001 + uint32_t(pins), false},
        {&f, 0x01090000 | uint32_t(ports), true},
        {&f, 0x01090001 + uint32_t(ports), false},
        {&f, 0x0C540000 | 0x820D, true},
        {&f, 0x0C540000 | 0x8005, false},
        {&f, 0x0D500004, true},
        {&f, 0x0D500001, false},
        {&f, 0x0D540002, true},
        {&f, 0x0D540003, false},
        {&f, 0x130100FE, true},         // frames: every index
        {&f, 0x0D100000, false},        // not reported by the device
        {&empty, 0x0C410001, false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Device::isSupported(c.features, DescriptorId(c.id), false), c.supported) << std::hex << c.id;

    // A field descriptor of 0 asks about the whole set.
    EXPECT_TRUE(Device::isSupported(&f, CompositeDescriptor(0x82, 0), false));
    EXPECT_FALSE(Device::isSupported(&f, CompositeDescriptor(0x81, 0), false));
}

TEST(ConfigSupportTest, NewerCommandsHideTheirPredecessors)
{
    norv::DeviceFeatures f = device(true);
    f.supportedDescriptors.insert(CompositeDescriptor(0x0C, 0x40));
    bool replaced = false;
    EXPECT_FALSE(Device::isSupported(&f, CompositeDescriptor(0x0C, 0x50), true, &replaced));
    EXPECT_TRUE(replaced);
    EXPECT_TRUE(Device::isSupported(&f, CompositeDescriptor(0x0C, 0x50), false));
    replaced = false;
    EXPECT_FALSE(Device::isSupported(&f, CompositeDescriptor(0x0C, 0x40), true, &replaced));
    EXPECT_TRUE(replaced);

    f.supportedDescriptors.erase(CompositeDescriptor(0x0C, 0x54));
    f.supportedDescriptors.erase(CompositeDescriptor(0x01, 0x09));
    replaced = false;
    EXPECT_TRUE(Device::isSupported(&f, CompositeDescriptor(0x0C, 0x50), true, &replaced));
    EXPECT_TRUE(Device::isSupported(&f, CompositeDescriptor(0x0C, 0x40), true, &replaced));
    EXPECT_FALSE(replaced); // written only when a newer command hides the older

    // A cache without a device answers false to everything.
    Device::Config standalone;
    uint16_t       index = 0xFFFF;
    EXPECT_FALSE(Device::isSupported(standalone, CompositeDescriptor(0x0D, 0x10), false));
    EXPECT_FALSE(Device::getConfigIndex(standalone, CompositeDescriptor(0x0D, 0x10), index));
}

} // namespace
