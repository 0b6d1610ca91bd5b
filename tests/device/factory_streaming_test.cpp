// Factory streaming against the emulator on both paths: the FactoryStreaming
// command with its stream enables and read-back, and the per-set formats of
// older devices (decimations, supported fields only, a rate below the
// divisor); and a device without descriptors.
#include "config_bulk_fixture.h"

#include "device/factory_streaming.h"

#include <gtest/gtest.h>

namespace {

using cfgtest::ConfigDevice;
using norv::CompositeDescriptor;

std::vector<uint32_t> words(const norv::CompositeResult& result, size_t count)
{
    std::vector<uint32_t> out;
    for (size_t i = 0; i < count && i < result.size(); ++i)
        out.push_back(result[i].descriptor.value);
    return out;
}

TEST(FactoryStreamingTest, DeviceWithTheCommand)
{
    ConfigDevice d;
    ASSERT_TRUE(d.start({{"factory_streaming", true}}));
    ASSERT_TRUE(d.seedStore()) << d.seedError;
    d.config().needsSave = false;

    const norv::CompositeResult result = d.run([](Device::NorvDevice& dev) {
        dev.features().supportedDescriptors.insert(CompositeDescriptor(0x0C, 0x10));
        dev.features().baseRates = {{0x80, 1000}, {0x82, 500}};
        return Device::setFactoryStreaming(dev);
    });
    ASSERT_GT(result.size(), 3u);
    EXPECT_EQ(words(result, 3), (std::vector<uint32_t>{0, 0, 0x0C100000}));
    EXPECT_TRUE(result.allAck());
    EXPECT_EQ(d.payloadsOf(0x0C, 0x11).front(), "018001");
    EXPECT_EQ(d.payloadsOf(0x0C, 0x10), std::vector<std::string>{"0000"});
    // The formats were read back: the message-format commands follow.
    EXPECT_EQ(result[3].descriptor.descriptor(), CompositeDescriptor(0x0C, 0x08));
    EXPECT_TRUE(d.config().formatsLoaded.load());
    EXPECT_TRUE(d.config().needsSave.load());
}

TEST(FactoryStreamingTest, RefusedCommandIsNotReadBack)
{
    ConfigDevice d;
    ASSERT_TRUE(d.start()); // the emulator does not know FactoryStreaming
    const norv::CompositeResult result = d.run([](Device::NorvDevice& dev) {
        dev.features().supportedDescriptors.insert(CompositeDescriptor(0x0C, 0x10));
        dev.features().baseRates = {{0x80, 1000}};
        return Device::setFactoryStreaming(dev);
    });
    ASSERT_EQ(result.size(), 2u);
    EXPECT_EQ(result[1].cmdResult, 1);
    EXPECT_EQ(result[1].descriptor.value, 0x0C100000u);
}

TEST(FactoryStreamingTest, DeviceWithPerSetFormats)
{
    ConfigDevice d;
    ASSERT_TRUE(d.start());
    d.config().needsSave = false;
    const norv::CompositeResult result = d.run([](Device::NorvDevice& dev) {
        auto& f = dev.features();
        f.supportedDescriptors.erase(CompositeDescriptor(0x0C, 0x0F));
        f.supportedDescriptors.insert(CompositeDescriptor(0x81, 0x03));
        // GNSS at 2 Hz: 2 / 4 would be decimation 0, which switches fields off.
        f.baseRates = {{0x80, 1000}, {0x81, 2}, {0x82, 500}};
        return Device::setFactoryStreaming(dev);
    });
    EXPECT_EQ(result.size(), 6u);
    EXPECT_TRUE(result.allAck());
    // Supported fields only, in the block's order, at base rate / divisor.
    EXPECT_EQ(d.payloadsOf(0x0C, 0x08), std::vector<std::string>{"0102" "06000a" "17000a"});
    EXPECT_EQ(d.payloadsOf(0x0C, 0x09), std::vector<std::string>{"0101" "030001"});
    EXPECT_EQ(d.payloadsOf(0x0C, 0x0A), std::vector<std::string>{"0100"}); // none of its fields: empty
    EXPECT_EQ(d.payloadsOf(0x0C, 0x11), (std::vector<std::string>{"010101", "010201", "010301"}));
    EXPECT_TRUE(d.config().needsSave.load());
}

TEST(FactoryStreamingTest, DeviceWithoutDescriptorsGetsNothing)
{
    ConfigDevice d;
    ASSERT_TRUE(d.start());
    const norv::CompositeResult result = d.run([](Device::NorvDevice& dev) {
        dev.features().supportedDescriptors.clear();
        return Device::setFactoryStreaming(dev);
    });
    EXPECT_TRUE(result.empty());
    EXPECT_TRUE(d.commandLog().empty());
}

} // namespace
