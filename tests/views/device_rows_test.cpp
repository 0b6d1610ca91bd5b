// The Manage tab's device rows under Xvfb, against two emulated units of one
// model and serial: rows of different devices read differently.
#include "workspace_fixture.h"

#include "views/manage/devices.h"

namespace {

class DeviceRows : public wstest::Workspace
{
};

TEST(DeviceRowNames, RowsThatShareANameGetTheirLink)
{
    const struct
    {
        const char* what;
        std::vector<std::string> names, links, shown;
    } cases[] = {
        {"two of one name and serial", {"VN (SN 7)", "VN (SN 7)"}, {"/dev/ttyUSB0", "127.0.0.1:5001"},
         {"VN (SN 7)\non /dev/ttyUSB0", "VN (SN 7)\non 127.0.0.1:5001"}},
        {"names that differ", {"VN (SN 7)", "VN (SN 8)"}, {"/dev/ttyUSB0", "/dev/ttyUSB1"}, {"VN (SN 7)", "VN (SN 8)"}},
        {"a name that holds its link", {"Unknown (127.0.0.1:5001)", "Unknown (127.0.0.1:5001)"},
         {"127.0.0.1:5001", "127.0.0.1:5001"}, {"Unknown (127.0.0.1:5001)", "Unknown (127.0.0.1:5001)"}},
        {"one without a link yet", {"VN (SN 7)", "VN (SN 7)"}, {"", "/dev/ttyUSB1"}, {"VN (SN 7)", "VN (SN 7)\non /dev/ttyUSB1"}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(View::Devices::distinctRowNames(c.names, c.links), c.shown) << c.what;
}

TEST_F(DeviceRows, TwoUnitsOfOneNameAndSerialReadDifferently)
{
    tltest::Emulator first, second;
    ASSERT_TRUE(first.start(tltest::Emulator::Link::Tcp, wstest::emulatorArgs())) << first.error();
    ASSERT_TRUE(second.start(tltest::Emulator::Link::Tcp, wstest::emulatorArgs())) << second.error();
    openTcp("127.0.0.1", first.tcpPort());
    ASSERT_TRUE(waitFor([&] { return state->deviceManager().connectedCount() == 1; }, 15000)) << noticeTitles();
    openTcp("127.0.0.1", second.tcpPort());
    ASSERT_TRUE(waitFor(
        [&] {
            return state->deviceManager().connectedCount() == 2 && device(1) &&
                   device(1)->displayName() == device(0)->displayName();
        },
        15000))
        << noticeTitles();
    const std::string name = device(0)->displayName();
    ASSERT_EQ(name.find("Unknown"), std::string::npos) << name; // identified: the same name and serial
    frames(3);
    // The link on a line of its own under the name.
    for (uint16_t port : {first.tcpPort(), second.tcpPort()})
        EXPECT_TRUE(TestSupport::textShown("on 127.0.0.1:" + std::to_string(port))) << name << ", port " << port;
    EXPECT_EQ(drawFaults(), "");
}

} // namespace
