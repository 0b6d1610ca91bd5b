// The user's path through Manage and Configure in the real application
// under Xvfb, against the device emulator: an address typed and opened, the
// same address again, the automatic read of the settings, an address that
// cannot be opened, and a device that refuses every setting.
#include "workspace_fixture.h"

#include "views/configure/configuration.h"
#include "views/manage/devices.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <map>

namespace {

using wstest::json;

// A loopback port nothing listens on.
uint16_t closedPort()
{
    const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in addr{};
    addr.sin_family = AF_INET;
    addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    ::bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof(addr));
    socklen_t length = sizeof(addr);
    ::getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &length);
    ::close(fd);
    return ntohs(addr.sin_port);
}

bool popupOpen(const char* title)
{
    ImGuiContext& g = *ImGui::GetCurrentContext();
    for (const ImGuiPopupData& p : g.OpenPopupStack)
        if (p.Window && std::string(p.Window->Name).rfind(std::string(title) + "##", 0) == 0)
            return true;
    return false;
}

// READ and WRITE exchanges of settings commands in the emulator's command log.
struct SettingsTraffic
{
    std::map<std::string, int> reads; // "set/field/payload" -> count
    int writes = 0;
};

SettingsTraffic settingsTraffic(tltest::Emulator& emulator)
{
    static const auto settings = wstest::settingsCommands();
    json log;
    EXPECT_TRUE(emulator.controlOk({{"cmd", "command_log"}}, &log)) << emulator.error();
    SettingsTraffic t;
    for (const json& entry : log["log"])
    {
        const int set = entry[0].get<int>();
        const int field = entry[1].get<int>();
        const std::string payload = entry[2].get<std::string>();
        if (!settings.count({set, field}) || payload.size() < 2)
            continue;
        if (payload.compare(0, 2, "02") == 0)
            ++t.reads[std::to_string(set) + "/" + std::to_string(field) + "/" + payload];
        else if (payload.compare(0, 2, "01") == 0)
            ++t.writes;
    }
    return t;
}

using ManageConfigure = wstest::Workspace;

} // namespace

TEST_F(ManageConfigure, OpenAnAddressOnceThenConfigureReadsItsSettingsOnce)
{
    tltest::Emulator emulator;
    ASSERT_TRUE(emulator.start(tltest::Emulator::Link::Tcp, wstest::emulatorArgs(&dir))) << emulator.error();
    auto* manage = tab<View::Devices>("Manage");
    ASSERT_NE(manage, nullptr);

    openTcp("127.0.0.1", emulator.tcpPort());
    ASSERT_TRUE(waitFor([&] { return device(0) && device(0)->isActive() && state->deviceManager().connectedCount() == 1; }))
        << "no connected row";
    EXPECT_EQ(state->deviceManager().size(), 1u);
    EXPECT_EQ(state->deviceManager().getCurrentDevice(), device(0));
    ImVec2 at;
    EXPECT_TRUE(waitFor([&] { return View::findItem("device 0 toggle on", &at); }, 2000));

    // The same address again: a notice with only "Cancel", no second row.
    ASSERT_TRUE(click("Open"));
    frames(2);
    EXPECT_TRUE(popupOpen("Notice"));
    EXPECT_EQ(manage->noticePopup().buttonFlags, 2);
    EXPECT_EQ(manage->noticePopup().button2.label.text, "Cancel");
    EXPECT_EQ(manage->noticePopup().content.text, "A device in the device list is already on that port and connected");
    EXPECT_EQ(state->deviceManager().size(), 1u);
    Widget::CloseModalPopup(manage->noticePopup());
    frames(2);

    // Configure reads the settings on its own, once.
    ASSERT_TRUE(emulator.controlOk({{"cmd", "clear_command_log"}})) << emulator.error();
    ASSERT_TRUE(clickTab("Configure"));
    auto* configure = tab<View::Configuration>("Configure");
    ASSERT_NE(configure, nullptr);
    ASSERT_TRUE(waitFor([&] { return device(0)->config().configLoaded.load(); }, 15000))
        << "settings not read; attempts " << configure->loadAttempts() << "; " << noticeTitles();
    frames(3);
    EXPECT_EQ(configure->loadAttempts(), 1);
    const SettingsTraffic traffic = settingsTraffic(emulator);
    EXPECT_GE(traffic.reads.size(), 5u);
    for (const auto& [key, count] : traffic.reads)
        EXPECT_EQ(count, 1) << key;
    EXPECT_EQ(traffic.writes, 0);
    EXPECT_TRUE(waitFor([&] { return noticeSeen("Read Configuration") || noticeSeen("Success", "Read Configuration"); }));

    // "Save" is enabled after the read: a click stores the settings.
    ASSERT_TRUE(emulator.controlOk({{"cmd", "clear_command_log"}})) << emulator.error();
    ASSERT_TRUE(click("Save"));
    ASSERT_TRUE(waitFor([&] { return noticeSeen("Save Configuration", "Ok"); }, 8000));
    json log;
    ASSERT_TRUE(emulator.controlOk({{"cmd", "command_log"}}, &log));
    bool saved = false;
    for (const json& entry : log["log"])
        saved = saved || (entry[0] == 0x0C && entry[1] == 0x30 && entry[2] == "03");
    EXPECT_TRUE(saved) << log.dump();
    EXPECT_FALSE(device(0)->config().needsSave.load());
    ASSERT_TRUE(backend->saveScreenshot(std::string(TL_BINARY_DIR) + "/views_configure.png"));
}

TEST_F(ManageConfigure, AnAddressThatCannotBeOpenedLeavesADisconnectedRow)
{
    openTcp("127.0.0.1", closedPort());
    ASSERT_TRUE(waitFor([&] { return noticeSeen("Failed to connect"); }, 8000));
    ASSERT_EQ(state->deviceManager().size(), 1u);
    frames(5);
    EXPECT_FALSE(device(0)->isActive());
    ImVec2 at;
    EXPECT_TRUE(waitFor([&] { return View::findItem("device 0 toggle off", &at); }, 2000));
}

TEST_F(ManageConfigure, ADeviceRefusingEverySettingGetsFiveReads)
{
    tltest::Emulator emulator;
    ASSERT_TRUE(emulator.start(tltest::Emulator::Link::Tcp, wstest::emulatorArgs())) << emulator.error();
    openTcp("127.0.0.1", emulator.tcpPort());
    ASSERT_TRUE(waitFor([&] { return device(0) && state->deviceManager().connectedCount() == 1; }));
    for (const auto& [set, field] : wstest::settingsCommands())
        ASSERT_TRUE(emulator.controlOk({{"cmd", "nack"}, {"set", set}, {"field", field}, {"code", 3}}))
            << emulator.error();
    ASSERT_TRUE(emulator.controlOk({{"cmd", "clear_command_log"}})) << emulator.error();

    ASSERT_TRUE(clickTab("Configure"));
    auto* configure = tab<View::Configuration>("Configure");
    ImVec2 at;
    ASSERT_TRUE(waitFor([&] { return View::findItem("Reload Config", &at); }, 15000)) << configure->loadAttempts();
    EXPECT_EQ(configure->loadAttempts(), 5);
    EXPECT_FALSE(device(0)->config().configLoaded.load());
    // Five real reads: every instance was asked five times.
    const SettingsTraffic traffic = settingsTraffic(emulator);
    ASSERT_FALSE(traffic.reads.empty());
    for (const auto& [key, count] : traffic.reads)
        EXPECT_EQ(count, 5) << key;
    frames(20);
    EXPECT_EQ(settingsTraffic(emulator).reads.begin()->second, 5); // and no more

    // "Reload Config" starts again.
    ASSERT_TRUE(click("Reload Config"));
    EXPECT_TRUE(waitFor([&] { return settingsTraffic(emulator).reads.begin()->second == 6; }, 8000));
}
