#include "emulated_device.h"

#include "protocol/device_state.h"
#include "protocol/firmware_version.h"

#include <gtest/gtest.h>

namespace {

using norv::CmdResult;
using norv::DescriptorId;
using Commands = std::vector<std::pair<int, int>>;

constexpr uint32_t ACCESS_CODE = 0x5EC0DE01; // the profile's; a test value, not a product constant

void expectEntry(const norv::CompositeResult::Entry& entry, int result, DescriptorId descriptor)
{
    EXPECT_EQ(entry.cmdResult.value, result);
    EXPECT_EQ(entry.descriptor, descriptor);
}

class DeviceStateTest : public ::testing::Test
{
protected:
    void start(const std::string& profile)
    {
        ASSERT_NO_FATAL_FAILURE(emu.start(profile));
        emu.device->setBaseReplyTimeout(300);
    }
    norv::Device& device() { return *emu.device; }

    tltest::EmulatedDevice emu;
    norv::DeviceState      state;
};

TEST_F(DeviceStateTest, RefreshRunsOnlyWhatTheDeviceHas)
{
    ASSERT_NO_FATAL_FAILURE(start("ahrs"));
    // ZR7: no CommMode listed, an empty processor table.
    norv::DeviceFeatures features;
    features.refreshDeviceInfo(device());
    features.refreshSupportedDescriptors(device());
    features.refreshCapabilities(device());
    emu.clearCommandLog();
    EXPECT_TRUE(state.refresh(device(), features, false).empty());
    EXPECT_TRUE(emu.commandLog().empty());

    // With the factory modes: both probes, both "not in the mode".
    const norv::CompositeResult results = state.refresh(device(), features, true);
    ASSERT_EQ(results.size(), 2u);
    expectEntry(results[0], 0, DescriptorId()); // FactoryBits refused with 4
    expectEntry(results[1], 0, DescriptorId()); // GetUniqueId refused with 1
    EXPECT_EQ(state.calMode, false);
    EXPECT_EQ(state.testMode, false);
    EXPECT_EQ(device().baseReplyTimeout(), 300u);
}

TEST_F(DeviceStateTest, CommMode)
{
    ASSERT_NO_FATAL_FAILURE(start("gnss_ins"));
    norv::DeviceFeatures features;
    features.refreshSupportedDescriptors(device());

    const norv::CompositeResult results = state.refresh(device(), features, false);
    ASSERT_EQ(results.size(), 1u);
    expectEntry(results[0], 0, DescriptorId(0x7F, 0x10));
    EXPECT_EQ(state.commMode, norv::DeviceCommMode(1));

    expectEntry(state.setCommMode(device(), 2), 0, DescriptorId(0x7F, 0x10));
    EXPECT_EQ(state.commMode, norv::DeviceCommMode(2));
    EXPECT_EQ(norv::getCommMode(device()), 2);
    EXPECT_EQ(norv::setCommMode(device(), 1), 0);

    emu.rule("nack", 0x7F, 0x10, 3);
    expectEntry(state.setCommMode(device(), 5), 3, DescriptorId(0x7F, 0x10));
    EXPECT_EQ(state.commMode, norv::DeviceCommMode(2)); // a NACK changes nothing
    EXPECT_EQ(norv::getCommMode(device()), norv::COMM_MODE_NOT_SUPPORTED);

    emu.rule("nack", 0x7F, 0x10, 1);
    expectEntry(state.refreshCommMode(device()), 0, DescriptorId(0x7F, 0x10)); // "unknown command" is no failure
    EXPECT_FALSE(state.commMode);

    state.commMode = 1;
    emu.rule("silent", 0x7F, 0x10);
    expectEntry(state.setCommMode(device(), 2), CmdResult::STATUS_TIMEDOUT, DescriptorId(0x7F, 0x10));
    EXPECT_FALSE(state.commMode);
    EXPECT_EQ(norv::getCommMode(device()), norv::COMM_MODE_NOT_KNOWN);
    expectEntry(state.refreshCommMode(device()), CmdResult::STATUS_TIMEDOUT, DescriptorId(0x7F, 0x10));
}

TEST_F(DeviceStateTest, CalibrationModeAndFactoryBits)
{
    ASSERT_NO_FATAL_FAILURE(start("gnss_ins"));

    // Nothing read yet: nothing to write back, nothing sent.
    expectEntry(state.applyFactoryBits(device()), CmdResult::STATUS_CANCELLED, DescriptorId(0x61, 0x0D));
    EXPECT_TRUE(emu.commandLog().empty());

    // A wrong code is refused and changes nothing.
    expectEntry(state.setCalMode(device(), true, ACCESS_CODE + 1), 3, DescriptorId(0x61, 0x01));
    EXPECT_FALSE(state.calMode);

    expectEntry(state.setCalMode(device(), true, ACCESS_CODE), 0, DescriptorId(0x61, 0x01));
    EXPECT_EQ(state.calMode, true);
    EXPECT_EQ(emu.commandLog().back(), (tltest::LoggedCommand{0x61, 0x01, "5ec0de01010000000000"}));

    ASSERT_TRUE(emu.emulator.controlOk({{"cmd", "clear_command_log"}}));
    expectEntry(state.refreshCalModeFactoryBits(device()), 0, DescriptorId(0x61, 0x0D));
    EXPECT_EQ(state.factoryBits, 0u);
    state.factoryBits = 0xA5A5F00Du;
    expectEntry(state.applyFactoryBits(device()), 0, DescriptorId(0x61, 0x0D));
    EXPECT_EQ(emu.profileState()["factory_bits"], 0xA5A5F00Du);
    EXPECT_EQ(emu.commandLog().back(), (tltest::LoggedCommand{0x61, 0x0D, "01a5a5f00d"}));

    // Silence within the short probe: unknown, and that is no error.
    emu.rule("silent", 0x61, 0x0D);
    expectEntry(state.refreshCalModeFactoryBits(device()), 0, DescriptorId(0x61, 0x0D));
    EXPECT_FALSE(state.calMode);
    EXPECT_FALSE(state.factoryBits);

    emu.rule("nack", 0x61, 0x0D, 4);
    expectEntry(state.refreshCalModeFactoryBits(device()), 0, DescriptorId());
    EXPECT_EQ(state.calMode, false);

    emu.rule("nack", 0x61, 0x0D, 5);
    expectEntry(state.refreshCalModeFactoryBits(device()), 5, DescriptorId(0x61, 0x0D));
    EXPECT_FALSE(state.calMode);
}

TEST_F(DeviceStateTest, ProductionTestMode)
{
    ASSERT_NO_FATAL_FAILURE(start("gnss_ins"));
    expectEntry(state.refreshTestMode(device()), 0, DescriptorId());
    EXPECT_EQ(state.testMode, false);

    expectEntry(state.setTestMode(device(), true, ACCESS_CODE), 0, DescriptorId(0x01, 0x7F));
    EXPECT_EQ(state.testMode, true);
    EXPECT_EQ(emu.commandLog().back(), (tltest::LoggedCommand{0x01, 0x7F, "5ec0de01"}));

    // Already in the mode: the device does not know EnterProductionTest, the
    // probe shows the mode, the result is success.
    state.testMode.reset();
    emu.clearCommandLog();
    expectEntry(state.setTestMode(device(), true, ACCESS_CODE), 0, DescriptorId(0x01, 0x7F));
    EXPECT_EQ(state.testMode, true);
    EXPECT_EQ(tltest::commandsOf(emu.commandLog()), (Commands{{0x01, 0x7F}, {0xFE, 0x45}}));

    expectEntry(state.refreshTestMode(device()), 0, DescriptorId(0xFE, 0x45));
    expectEntry(state.setTestMode(device(), false, 0), 0, DescriptorId(0xFE, 0x01));
    EXPECT_EQ(state.testMode, false);
    expectEntry(state.setTestMode(device(), false, 0), 0, DescriptorId(0xFE, 0x01)); // already out

    state.clear();
    EXPECT_FALSE(state.testMode);
}

TEST_F(DeviceStateTest, BootloaderAndClear)
{
    ASSERT_NO_FATAL_FAILURE(start("imu"));
    expectEntry(state.refreshBootloader(device()), 0, DescriptorId(0x01, 0x01));
    EXPECT_EQ(state.inBootloader, false);

    emu.rule("nack", 0x01, 0x01, 1);
    expectEntry(state.refreshBootloader(device()), 0, DescriptorId(0x01, 0x01));
    EXPECT_EQ(state.inBootloader, true);

    emu.rule("silent", 0x01, 0x01);
    expectEntry(state.refreshBootloader(device()), CmdResult::STATUS_TIMEDOUT, DescriptorId(0x01, 0x01));
    EXPECT_EQ(state.inBootloader, true);

    state.commMode    = 1;
    state.calMode     = true;
    state.testMode    = false;
    state.factoryBits = 7;
    state.clear();
    EXPECT_FALSE(state.commMode || state.calMode || state.testMode || state.factoryBits);
    EXPECT_EQ(state.inBootloader, true); // clear keeps the bootloader item
}

// The short probes put the interface's reply time-out back whatever happens.
TEST_F(DeviceStateTest, ProbesRestoreTheReplyTimeout)
{
    ASSERT_NO_FATAL_FAILURE(start("gnss_ins"));
    const struct
    {
        const char* rule;
        int         code;
    } outcomes[] = {{"normal", 0}, {"nack", 1}, {"nack", 4}, {"nack", 5}, {"silent", 0}, {"delay", 0}};
    for(const auto& outcome : outcomes)
    {
        nlohmann::json command = {{"cmd", outcome.rule}, {"set", 0x61}, {"field", 0x0D}};
        if(std::string(outcome.rule) == "nack")
            command["code"] = outcome.code;
        if(std::string(outcome.rule) == "delay")
            command["ms"] = 50; // answers after the probe gave up
        ASSERT_TRUE(emu.emulator.controlOk(command)) << emu.emulator.error();
        for(uint64_t base : {300u, 1000u})
        {
            device().setBaseReplyTimeout(base);
            state.refreshCalModeFactoryBits(device());
            EXPECT_EQ(device().baseReplyTimeout(), base) << outcome.rule << " " << outcome.code;
            state.refreshTestMode(device());
            EXPECT_EQ(device().baseReplyTimeout(), base) << outcome.rule << " " << outcome.code;
        }
    }
    // The link has no connection at all: still restored.
    device().setConnection(nullptr);
    state.refreshCalModeFactoryBits(device());
    EXPECT_EQ(device().baseReplyTimeout(), 1000u);
}

} // namespace
