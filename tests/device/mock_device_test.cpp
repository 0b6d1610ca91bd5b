// The mock device: the supported descriptors each model number text selects,
// the identity it poses with, switching models, and its setting cache.
#include "device/config_defaults.h"
#include "tests/support/config_entry_access.h"
#include "device/config_support.h"
#include "device/mock_device.h"
#include "protocol/generated/commands_filter.h"

#include <gtest/gtest.h>

namespace {

using norv::CompositeDescriptor;

TEST(MockDeviceTest, ModelNumberSelectsTheTable)
{
    struct Case
    {
        const char* text;
        size_t      pairs;
        uint32_t    model;
    } cases[] = {
        {"6284-4220", 200, 6284}, {"6286-9960", 98, 6286}, {"6291-9960", 116, 6291}, {"6251-4220", 132, 6251},
        {"6253-4220", 91, 6253},  {"Unknown", 0, 0},        {"", 0, 0},
        {"A6284", 200, 0},        // the table is found anywhere, the model only at the start
        {"6286/6284", 200, 0},    // "6284" is looked for first
    };
    for (const Case& c : cases)
    {
        Device::MockNorvDevice mock;
        mock.setModelNumber(c.text);
        const norv::DeviceFeatures& f = mock.features();
        EXPECT_EQ(f.supportedDescriptors.size(), c.pairs) << c.text;
        EXPECT_EQ(f.deviceInfo.model(), c.model) << c.text;
        EXPECT_EQ(f.deviceInfo.modelNumber(), c.text);
        // Known by its model only: no serial number made up from it.
        EXPECT_EQ(f.deviceInfo.serialNumber(), "") << c.text;
        if (c.pairs == 0)
        {
            EXPECT_FALSE(f.isSupported(CompositeDescriptor(0x01, 0x01)));
        }
    }
}

TEST(MockDeviceTest, TablesDifferWhereTheDefaultsNeedIt)
{
    Device::MockNorvDevice mock;
    mock.setModelNumber("6284-4220");
    EXPECT_TRUE(mock.features().isSupported(CompositeDescriptor(0x0C, 0x0F)));
    EXPECT_FALSE(mock.features().isSupported(CompositeDescriptor(0x0C, 0x08)));
    EXPECT_TRUE(mock.features().isSupported(CompositeDescriptor(0x92, 0x03)));
    EXPECT_TRUE(mock.features().isSupported(CompositeDescriptor(0x91, 0x03)));

    // A new model starts from nothing.
    mock.setModelNumber("6286-9960");
    EXPECT_EQ(mock.features().supportedDescriptors, Device::MockNorvDevice::ZR7AHRSSupportedDescriptors());
    EXPECT_FALSE(mock.features().isSupported(CompositeDescriptor(0x91, 0x03)));
    EXPECT_FALSE(mock.features().isSupported(CompositeDescriptor(0x13, 0)));

    mock.setModelNumber("6291-9960");
    EXPECT_TRUE(mock.features().isSupported(CompositeDescriptor(0x13, 0x01)));

    const auto insTable  = Device::MockNorvDevice::ZA5INSSupportedDescriptors();
    const auto ahrsTable = Device::MockNorvDevice::ZA5AHRSSupportedDescriptors();
    EXPECT_TRUE(insTable.count(CompositeDescriptor(0x0C, 0x09)) && insTable.count(CompositeDescriptor(0x81, 0x03)));
    EXPECT_FALSE(ahrsTable.count(CompositeDescriptor(0x0C, 0x09)) || ahrsTable.count(CompositeDescriptor(0x81, 0x03)));
    EXPECT_EQ(Device::MockNorvDevice::ZK7SupportedDescriptors().count(CompositeDescriptor(0x80, 0xD1)), 0u);
}

// Nothing answers the probe of aiding sources offline: a model with the
// command still offers every source, and its defaults hold one entry each
// (off), so a configuration made offline can switch GNSS aiding on.
TEST(MockDeviceTest, ModelsWithAidingControlOfferEverySource)
{
    namespace filter = norv::commands_filter;
    const std::pair<const char*, bool> models[] = {
        {"6284-4220", true}, {"6286-9960", true}, {"6291-9960", true}, {"6253-4220", false}, {"Unknown", false}};
    for (const auto& [model, command] : models)
    {
        Device::MockNorvDevice mock;
        mock.setModelNumber(model);
        ASSERT_EQ(mock.features().isSupported(filter::AidingMeasurementEnable::DESCRIPTOR), command) << model;
        EXPECT_EQ(mock.features().aidingSources.size(), command ? 9u : 0u) << model;
        Device::Config config;
        ASSERT_TRUE(Device::getDefaultConfigForDevice(mock, config)) << model;
        for (uint16_t source = 0; source <= 8; ++source)
        {
            Device::Config::ConfigDataState* state = nullptr;
            ASSERT_EQ(tltest::findEntry(config, filter::AidingMeasurementEnable::DESCRIPTOR, source, state), command)
                << model << " source " << source;
            if (!state)
                continue;
            const auto* entry = std::any_cast<filter::AidingMeasurementEnable>(&state->value);
            ASSERT_NE(entry, nullptr);
            EXPECT_EQ(uint16_t(entry->aiding_source), source);
            EXPECT_FALSE(entry->enable);
            EXPECT_TRUE(Device::isSupported(&mock.features(), norv::DescriptorId(0x0D, 0x50, source), false, nullptr));
        }
    }
}

TEST(MockDeviceTest, CacheIsFilledOnlyWhenBound)
{
    Device::MockNorvDevice mock;
    mock.setModelNumber("6284-4220");
    EXPECT_TRUE(mock.config().entries().empty()); // a fresh mock's cache belongs to no device

    // Bound to the mock (as a copied configuration of a device would be),
    // setting a model fills it with that model's defaults.
    mock.config() = Device::Config(&mock);
    mock.setModelNumber("6291-9960");
    Device::Config::ConfigDataState* state = nullptr;
    EXPECT_TRUE(tltest::findEntry(mock.config(), CompositeDescriptor(0x13, 0x1F), 0, state));
    EXPECT_TRUE(mock.config().configLoaded.load());
    EXPECT_FALSE(mock.config().hasChanges());
}

} // namespace
