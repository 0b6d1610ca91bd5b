// Default settings per model: what a model's supported descriptors and lists
// give, the index rules of the defaults (connectors, the speed lever arm, the
// two antennas, data sets without descriptors), and a second fill resetting
// edits.
#include "device/config_defaults.h"
#include "tests/support/config_entry_access.h"
#include "device/mock_device.h"
#include "protocol/commands_base.h"
#include "protocol/commands_filter.h"
#include "protocol/commands_tnv.h"

#include <gtest/gtest.h>

namespace {

using norv::CompositeDescriptor;
namespace tnv    = norv::commands_tnv;
namespace filter = norv::commands_filter;

template<class T>
const T* entry(Device::Config& config, uint16_t index)
{
    Device::Config::ConfigDataState* state = nullptr;
    if (!tltest::findEntry(config, T::DESCRIPTOR, index, state))
        return nullptr;
    return std::any_cast<T>(&state->value);
}

TEST(ConfigDefaultsTest, ZK7Defaults)
{
    Device::MockNorvDevice mock;
    mock.setModelNumber("6284-4220");
    // Data sets the device has a rate for; 0x93 without any descriptor of it.
    mock.features().baseRates = {{0x80, 1000}, {0x82, 500}, {0x96, 1}};
    Device::Config config;
    ASSERT_TRUE(Device::getDefaultConfigForDevice(mock, config));
    EXPECT_TRUE(config.configLoaded.load());
    EXPECT_FALSE(config.hasChanges());
    EXPECT_TRUE(config.isValid());

    const auto* gpio = mock.features().staticCapabilities.gpio;
    ASSERT_NE(gpio, nullptr);
    for (size_t i = 0; i < gpio->connectors.size(); ++i)
    {
        const auto* speed = entry<norv::commands_base::CommSpeed>(config, uint16_t(i));
        ASSERT_NE(speed, nullptr) << i;
        EXPECT_EQ(speed->port, i + 1);
        EXPECT_EQ(speed->baud, 115200u);
    }
    // Only the generic format on this model.
    EXPECT_EQ(entry<tnv::ImuMessageFormat>(config, 0), nullptr);
    ASSERT_NE(entry<tnv::MessageFormat>(config, 0x80), nullptr);
    EXPECT_EQ(entry<tnv::MessageFormat>(config, 0x80)->desc_set, 0x80);
    EXPECT_EQ(entry<tnv::MessageFormat>(config, 0x96), nullptr); // a rate but no descriptor
    ASSERT_NE(entry<tnv::DatastreamControl>(config, 0x96), nullptr);
    EXPECT_TRUE(entry<tnv::DatastreamControl>(config, 0x96)->enable);

    ASSERT_NE(entry<tnv::ComplementaryFilter>(config, 0), nullptr);
    EXPECT_EQ(entry<tnv::ComplementaryFilter>(config, 0)->heading_time_constant, 60.0f);
    ASSERT_NE(entry<tnv::Sensor2VehicleTransformDcm>(config, 0), nullptr);
    EXPECT_EQ(entry<tnv::Sensor2VehicleTransformDcm>(config, 0)->dcm[4], 1.0f);
    ASSERT_NE(entry<filter::SpeedLeverArm>(config, 0), nullptr); // index 0 with source 1
    EXPECT_EQ(entry<filter::SpeedLeverArm>(config, 0)->source, 1);
    for (uint8_t receiver : {1, 2})
    {
        ASSERT_NE(entry<filter::MultiAntennaOffset>(config, receiver), nullptr);
        EXPECT_EQ(entry<filter::MultiAntennaOffset>(config, receiver)->receiver_id, receiver);
    }
    ASSERT_NE(entry<filter::GnssAntennaCalControl>(config, 0), nullptr);
    EXPECT_EQ(entry<filter::GnssAntennaCalControl>(config, 0)->max_offset, 5.0f);
    EXPECT_EQ(entry<tnv::EventControl>(config, 1), nullptr); // no default
    EXPECT_EQ(entry<filter::EstimationControl>(config, 0), nullptr); // not a ZK7 command

    // Stored as read from the device.
    Device::Config::ConfigDataState* state = nullptr;
    ASSERT_TRUE(tltest::findEntry(config, tnv::UartBaudrate::DESCRIPTOR, 0, state));
    EXPECT_TRUE(state->deviceValue.has_value());

    // An edit is reset by a second fill.
    tnv::UartBaudrate* baud = std::any_cast<tnv::UartBaudrate>(&state->value);
    baud->baud             = 9600;
    state->setChanged(true);
    Device::getDefaultConfigForDevice(mock, config);
    ASSERT_TRUE(tltest::findEntry(config, tnv::UartBaudrate::DESCRIPTOR, 0, state));
    EXPECT_EQ(std::any_cast<tnv::UartBaudrate>(&state->value)->baud, 115200u);
    EXPECT_FALSE(config.hasChanges());
}

TEST(ConfigDefaultsTest, ModelsWithoutTablesOrDescriptors)
{
    Device::MockNorvDevice mock;
    mock.setModelNumber("6253-4220"); // ZA5 AHRS: per-set formats, no GPIO table
    Device::Config config;
    Device::getDefaultConfigForDevice(mock, config);
    EXPECT_NE(entry<tnv::ImuMessageFormat>(config, 0), nullptr);
    EXPECT_NE(entry<tnv::FilterMessageFormat>(config, 0), nullptr);
    EXPECT_EQ(entry<tnv::GnssMessageFormat>(config, 0), nullptr);
    ASSERT_NE(entry<filter::EstimationControl>(config, 0), nullptr);
    EXPECT_EQ(uint16_t(entry<filter::EstimationControl>(config, 0)->enable), 0x007F);
    ASSERT_NE(entry<filter::GyroBiasModel>(config, 0), nullptr);
    EXPECT_FLOAT_EQ(entry<filter::GyroBiasModel>(config, 0)->beta[2], 1.0f / 60.0f);
    Device::Config::ConfigDataState* state = nullptr;
    EXPECT_FALSE(tltest::findEntry(config, norv::commands_base::CommSpeed::DESCRIPTOR, 0, state));

    Device::MockNorvDevice nothing;
    nothing.setModelNumber("Unknown");
    Device::Config empty;
    EXPECT_TRUE(Device::getDefaultConfigForDevice(nothing, empty));
    EXPECT_TRUE(empty.entries().empty());
    EXPECT_TRUE(empty.configLoaded.load());

    Device::Config standalone;
    EXPECT_FALSE(Device::initDefaultConfig(standalone));
}

} // namespace
