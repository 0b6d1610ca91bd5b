#include "emulated_device.h"

#include "protocol/commands_base.h"
#include "protocol/tcp_connection.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>

namespace {

using norv::CmdResult;
using Commands = std::vector<std::pair<int, int>>;

// The speed the pseudo-terminal is set to, as the emulator reads it on its
// own end (a second open of the port would fail: it is ours exclusively).
std::string ptySpeed(tltest::EmulatedDevice& emu)
{
    const auto speed = emu.profileState()["host_baud"];
    return speed.is_number() ? std::to_string(speed.get<long>()) : speed.dump();
}

TEST(Device, StartsWithEmptyFactsAndFixedTimes)
{
    norv::Device device;
    EXPECT_EQ(device.connection(), nullptr);
    EXPECT_EQ(device.baseReplyTimeout(), 1000u);
    EXPECT_EQ(norv_parser_timeout(&device.parser()), 100u);
    EXPECT_EQ(device.features().deviceInfo, norv::DeviceInfo());
    EXPECT_FALSE(device.state().commMode || device.state().inBootloader);
    EXPECT_EQ(norv::commands_base::ping(device), CmdResult::STATUS_ERROR); // no link, nothing to send on

    device.updateDeviceInfo("TNV-ZR7-AHRS", "", "6286.31415");
    device.updateDeviceInfo("", "6286-0000", "");
    EXPECT_EQ(device.features().deviceInfo.modelName(), "TNV-ZR7-AHRS");
    EXPECT_EQ(device.features().deviceInfo.modelNumber(), "6286-0000");
    EXPECT_EQ(device.features().deviceInfo.model(), 6286u);
}

TEST(Device, EmptyConnectionClearsTheHooks)
{
    tltest::EmulatedDevice emu;
    ASSERT_NO_FATAL_FAILURE(emu.start("imu"));
    norv::Device& device = *emu.device;
    EXPECT_EQ(norv::commands_base::ping(device), 0);

    device.setConnection(nullptr);
    EXPECT_EQ(device.connection(), nullptr);
    EXPECT_EQ(device.userPointer(), nullptr);
    // The hooks no longer reach the destroyed link: sending just fails.
    EXPECT_EQ(norv::commands_base::ping(device), CmdResult::STATUS_ERROR);
    EXPECT_FALSE(device.update(0));
}

// A device class that sends through its own hook (as the connected device
// does, to record and monitor bytes) keeps it when the link is replaced,
// e.g. by a baud-rate change; a plain device is bound to the new link.
class CountingDevice : public norv::Device
{
public:
    using norv::Device::Device;
    void installOwnHooks() { setSendFunctionDerived<CountingDevice, &CountingDevice::countAndSend>(); }
    bool countAndSend(const uint8_t* data, size_t length)
    {
        ++sends;
        velmora::Connection* link = connection();
        return link && link->sendToDevice(data, length);
    }
    int sends = 0;
};

TEST(Device, ConnectionSwapKeepsAClassesOwnHooks)
{
    tltest::EmulatedDevice emu;
    ASSERT_NO_FATAL_FAILURE(emu.start("imu"));
    emu.device->connection()->disconnect(); // the devices below take the link
    for(const bool own : {false, true})
    {
        CountingDevice device(std::make_unique<velmora::connections::SerialConnection>(emu.linkPath(), 115200));
        if(own)
            device.installOwnHooks();
        device.setConnection(std::make_unique<velmora::connections::SerialConnection>(emu.linkPath(), 115200));
        ASSERT_TRUE(device.connection()->connect());
        EXPECT_EQ(device.userPointer(), device.connection()) << own;
        EXPECT_EQ(norv::commands_base::ping(device), 0) << own;
        EXPECT_EQ(device.sends, own ? 1 : 0) << own;
    }
}

TEST(Device, SlowSerialLinksGetALongerPacketTimeout)
{
    tltest::EmulatedDevice emu;
    ASSERT_NO_FATAL_FAILURE(emu.start("imu"));
    EXPECT_EQ(norv_parser_timeout(&emu.device->parser()), 100u); // 115200 baud
    emu.device->setConnection(std::make_unique<velmora::connections::SerialConnection>(emu.linkPath(), 9600));
    EXPECT_GE(norv_parser_timeout(&emu.device->parser()), 261u * 10 * 1000 / 9600);
}

TEST(Device, ResetNackLeavesTheLinkAlone)
{
    tltest::EmulatedDevice emu;
    ASSERT_NO_FATAL_FAILURE(emu.start("gnss_ins"));
    emu.rule("nack", 0x01, 0x7E, 3);
    velmora::Connection* before = emu.device->connection();
    EXPECT_EQ(emu.device->reset(), 3);
    EXPECT_EQ(emu.device->connection(), before);
    EXPECT_TRUE(before->isConnected());
    EXPECT_EQ(norv::commands_base::ping(*emu.device), 0);
}

// The emulator drops its pty on reset and re-creates it under the same name;
// the device reconnects to the new one after its 5 s wait.
TEST(Device, ResetReconnectsToTheRecreatedLink)
{
    tltest::EmulatedDevice emu;
    ASSERT_NO_FATAL_FAILURE(emu.start("gnss_ins"));
    EXPECT_EQ(emu.device->reset(), 0);
    EXPECT_FALSE(emu.emulator.waitForEvent("reset_link_down", 1000).is_null());
    EXPECT_FALSE(emu.emulator.waitForEvent("relinked", 1000).is_null());
    EXPECT_TRUE(emu.device->connection()->isConnected());
    EXPECT_EQ(norv::commands_base::ping(*emu.device), 0);
    EXPECT_EQ(emu.profileState()["resets"], 1);
}

TEST(Device, ChangeBaudrateFollowsWithTheLink)
{
    tltest::EmulatedDevice emu;
    ASSERT_NO_FATAL_FAILURE(emu.start("gnss_ins"));
    norv::Device& device = *emu.device;
    device.features().refreshSupportedDescriptors(device); // lists CommSpeed
    EXPECT_EQ(ptySpeed(emu), "115200");

    // Another port: the command only; the link stays as it is.
    emu.clearCommandLog();
    velmora::Connection* before = device.connection();
    EXPECT_EQ(device.changeBaudrate(460800, 2, 1), 0);
    EXPECT_EQ(device.connection(), before);
    EXPECT_EQ(device.connection()->parameter(), 115200u);
    EXPECT_EQ(emu.commandLog().back(), (tltest::LoggedCommand{0x01, 0x09, "010200070800"}));

    // This link's port: ACK, pause, reopen at the new speed, ping.
    emu.clearCommandLog();
    EXPECT_EQ(device.changeBaudrate(921600, 1, 1), 0);
    EXPECT_EQ(device.connection()->parameter(), 921600u);
    EXPECT_EQ(ptySpeed(emu), "921600");
    EXPECT_EQ(emu.profileState()["host_baud"], 921600);
    EXPECT_EQ(emu.commandLog(),
              (std::vector<tltest::LoggedCommand>{{0x01, 0x09, "0101000e1000"}, {0x01, 0x01, ""}}));

    // Same rate again: nothing is reopened.
    before = device.connection();
    EXPECT_TRUE(device.updateBaudrate(921600));
    EXPECT_EQ(device.connection(), before);

    // Back to the default on all ports.
    EXPECT_EQ(device.setDefaultBaudrate(0, 1), 0);
    EXPECT_EQ(device.connection()->parameter(), 115200u);
    EXPECT_EQ(ptySpeed(emu), "115200");

    // A refused rate keeps everything.
    emu.rule("nack", 0x01, 0x09, 3);
    EXPECT_EQ(device.changeBaudrate(230400, 1, 1), 3);
    EXPECT_EQ(device.connection()->parameter(), 115200u);
    EXPECT_EQ(device.setDefaultBaudrate(1, 1), 3);
}

// A device whose speed changes but the host's does not cannot be reached: the
// ping after the change is what notices.
TEST(Device, PingFailsWhenTheLinkCannotFollow)
{
    tltest::EmulatedDevice emu;
    ASSERT_NO_FATAL_FAILURE(emu.start("imu"));
    norv::Device& device = *emu.device;
    device.setBaseReplyTimeout(300);
    device.features().refreshSupportedDescriptors(device);

    // No CommSpeed: the TNV UartBaudrate carries the rate, without a port.
    EXPECT_EQ(device.changeBaudrate(230400, 1, 1), 0);
    EXPECT_EQ(emu.commandLog().end()[-2], (tltest::LoggedCommand{0x0C, 0x40, "0100038400"}));
    EXPECT_EQ(ptySpeed(emu), "230400");

    // The device moves to 460800 while the host stays (another port number).
    EXPECT_EQ(device.changeBaudrate(460800, 1, 2), 0);
    EXPECT_EQ(norv::commands_base::ping(device), CmdResult::STATUS_TIMEDOUT);
}

TEST(Device, UpdateBaudrateLeavesTcpLinksAlone)
{
    tltest::Emulator emulator;
    ASSERT_TRUE(emulator.start(tltest::Emulator::Link::Tcp)) << emulator.error();
    auto connection = std::make_unique<velmora::connections::TcpConnection>("127.0.0.1", emulator.tcpPort());
    ASSERT_TRUE(connection->connect());
    norv::Device         device(std::move(connection));
    velmora::Connection* before = device.connection();
    EXPECT_TRUE(device.updateBaudrate(9600));
    EXPECT_EQ(device.connection(), before);
    EXPECT_TRUE(before->isConnected());
    EXPECT_EQ(norv::commands_base::ping(device), 0);
}

} // namespace
