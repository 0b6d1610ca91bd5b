// The user's path through Manage, Configure and Monitor in the real
// application under Xvfb, against the device emulator: the demo device
// opened, the same interface again, the automatic read of the settings, the
// Sensors plots and a recording; an address that cannot be opened, and a
// device that refuses every setting.
#include "workspace_fixture.h"

#include "views/configure/configuration.h"
#include "views/manage/devices.h"
#include "views/monitor/monitor.h"
#include "widgets/toolkit/recording_start.h"
#include "views/monitor/monitor_fixture.h"
#include "views/monitor/sensor.h"

#include "app/ui-style/colors.h"

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cmath>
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

// The window of a modal pop-up by its title.
ImGuiWindow* popupWindow(const char* title)
{
    ImGuiContext& g = *ImGui::GetCurrentContext();
    for (const ImGuiPopupData& p : g.OpenPopupStack)
        if (p.Window && std::string(p.Window->Name).rfind(std::string(title) + "##", 0) == 0)
            return p.Window;
    return nullptr;
}

// Pixels of the last frame near one colour, in a rectangle.
int countNear(const std::vector<uint8_t>& rgba, int width, ImVec2 min, ImVec2 max, const ImVec4& colour)
{
    int count = 0;
    for (int y = int(min.y); y < int(max.y); ++y)
        for (int x = int(min.x); x < int(max.x); ++x)
        {
            const uint8_t* p = &rgba[(size_t(y) * size_t(width) + size_t(x)) * 4];
            if (std::abs(p[0] - colour.x * 255) + std::abs(p[1] - colour.y * 255) + std::abs(p[2] - colour.z * 255) < 40)
                ++count;
        }
    return count;
}

class UsersPath : public wstest::Workspace, public ::testing::WithParamInterface<tltest::Emulator::Link>
{
};

// Open the demo device in Manage, let Configure read it, watch its sensors in
// Monitor and record three seconds of its stream.
TEST_P(UsersPath, OpenConfigureMonitorRecord)
{
    tltest::Emulator emulator;
    const std::string txLog = dir.file("emulator-tx.bin");
    ASSERT_TRUE(emulator.start(GetParam(), monitortest::demoArgs(txLog))) << emulator.error();
    auto* manage = tab<View::Devices>("Manage");
    ASSERT_NE(manage, nullptr);

    if (GetParam() == tltest::Emulator::Link::Tcp)
        openTcp("127.0.0.1", emulator.tcpPort());
    else
        openSerial(emulator.ptyPath());
    // Connecting finishes in the background.
    ASSERT_TRUE(waitFor([&] { return device(0) && device(0)->isActive() && state->deviceManager().connectedCount() == 1; }))
        << "no connected row; " << noticeTitles();
    EXPECT_EQ(state->deviceManager().size(), 1u);
    EXPECT_EQ(state->deviceManager().getCurrentDevice(), device(0));
    ImVec2 at;
    EXPECT_TRUE(waitFor([&] { return View::findItem("device 0 toggle on", &at); }, 2000));

    // The same interface again: a notice with only "Cancel", no second row.
    ASSERT_TRUE(click("Open"));
    frames(2);
    EXPECT_TRUE(popupOpen("Notice"));
    EXPECT_EQ(manage->noticePopup().buttonFlags, 2);
    EXPECT_EQ(manage->noticePopup().button2.label.text, "Cancel");
    EXPECT_EQ(manage->noticePopup().content.text, "A device in the device list is already on that port and connected");
    EXPECT_EQ(state->deviceManager().size(), 1u);
    Widget::CloseModalPopup(manage->noticePopup());
    frames(2);

    // Configure reads the settings on its own, once: every instance the
    // device lists is read exactly once and nothing is written.
    ASSERT_TRUE(emulator.controlOk({{"cmd", "clear_command_log"}})) << emulator.error();
    ASSERT_TRUE(clickTab("Configure"));
    auto* configure = tab<View::Configuration>("Configure");
    ASSERT_NE(configure, nullptr);
    ASSERT_TRUE(waitFor([&] { return device(0)->config().configLoaded.load(); }, 15000))
        << "settings not read; attempts " << configure->loadAttempts() << "; " << noticeTitles();
    frames(3);
    EXPECT_EQ(configure->loadAttempts(), 1);
    const SettingsTraffic traffic = settingsTraffic(emulator);
    EXPECT_GT(traffic.reads.size(), 20u);
    for (const auto& [key, count] : traffic.reads)
        EXPECT_EQ(count, 1) << key;
    EXPECT_EQ(traffic.writes, 0);
    EXPECT_TRUE(waitFor([&] { return noticeSeen("Success", "Read Configuration"); })) << noticeTitles();
    if (GetParam() == tltest::Emulator::Link::Tcp)
    {
        ASSERT_TRUE(backend->saveScreenshot(std::string(TL_BINARY_DIR) + "/views_configure.png"));
    }

    // "Save" is enabled after the read: a click stores the settings.
    ASSERT_TRUE(emulator.controlOk({{"cmd", "clear_command_log"}})) << emulator.error();
    ASSERT_TRUE(click("Save"));
    ASSERT_TRUE(waitFor([&] { return noticeSeen("Save Configuration", "Ok"); }, 8000)) << noticeTitles();
    json log;
    ASSERT_TRUE(emulator.controlOk({{"cmd", "command_log"}}, &log));
    bool saved = false;
    for (const json& entry : log["log"])
        saved = saved || (entry[0] == 0x0C && entry[1] == 0x30 && entry[2] == "03");
    EXPECT_TRUE(saved) << log.dump();
    EXPECT_FALSE(device(0)->config().needsSave.load());

    // Monitor: the Sensors plots draw the streamed Euler angles (the yaw
    // rising in blue).
    Application::Preferences prefs = state->preferences();
    prefs.plottingDuration = 3; // the lines span the plot sooner
    state->setPreferences(prefs);
    ASSERT_TRUE(clickTab("Monitor"));
    auto* monitor = tab<View::Monitor>("Monitor");
    ASSERT_NE(monitor, nullptr);
    auto* sensors = dynamic_cast<View::Tab::SensorState*>(monitor->sections().findSection("Sensors"));
    ASSERT_NE(sensors, nullptr);
    // The Summary comes first: open the Sensors tab (a toast may take the first click).
    ASSERT_TRUE(waitFor(
        [&] {
            clickTab("Sensors");
            return sensors->plots()[0]->pointCount() > 200;
        },
        10000))
        << noticeTitles();
    Widget::toasts().clear(); // they would cover the plot
    frames(3);
    std::vector<uint8_t> rgba;
    int width = 0, height = 0;
    ASSERT_TRUE(backend->readPixels(rgba, width, height));
    const ImVec2 plotMin(width * View::Split::m_split_percent / 100.0f + 20, height / 2.0f + 80);
    const ImVec2 plotMax(width - 100.0f, height - 40.0f);
    // A one-pixel line over a third of the plot's width at least.
    EXPECT_GT(countNear(rgba, width, plotMin, plotMax, BLUE), 40);
    if (GetParam() == tltest::Emulator::Link::Tcp)
    {
        ASSERT_TRUE(backend->saveScreenshot(std::string(TL_BINARY_DIR) + "/views_monitor.png"));
    }

    // "Idle" and "Resume" stop and restart the stream, each reporting its outcome.
    auto streaming = [&] { return emulator.control({{"cmd", "demo_state"}})["streaming"] == true; };
    ASSERT_TRUE(click("Idle"));
    EXPECT_TRUE(waitFor([&] { return !streaming() && noticeSeen("Idle", "Ok"); }, 5000)) << noticeTitles();
    ASSERT_TRUE(click("Resume"));
    EXPECT_TRUE(waitFor(streaming, 5000));

    // Three seconds recorded through the red-dot button and its confirmation.
    const std::string file = dir.file("recording.bin");
    const auto nativeDialog = View::Monitor::saveDialog();
    View::Monitor::saveDialog() = [&](const std::string&, const std::vector<Utility::FileSystem::FileFilter>&,
                                      Utility::FileSystem::DialogAnswer reply) {
        reply(file);
        return true;
    };
    ASSERT_TRUE(click("Record"));
    ASSERT_TRUE(waitFor([&] { return noticeSeen("Binary Recording", "Recording started."); })) << noticeTitles();
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(3);
    waitFor([&] { return std::chrono::steady_clock::now() > until; }, 4000);
    ASSERT_TRUE(click("Record"));
    frames(2);
    ImGuiWindow* confirm = popupWindow("Binary Recording");
    ASSERT_NE(confirm, nullptr);
    // "Continue" is the rightmost button at the bottom (toasts would cover it).
    Widget::toasts().clear();
    frames(1);
    const ImVec2 padding = ImGui::GetStyle().WindowPadding;
    clickAt(ImVec2(confirm->Pos.x + confirm->Size.x - padding.x - 12, confirm->Pos.y + confirm->Size.y - padding.y - 8));
    ASSERT_TRUE(waitFor([&] { return noticeSeen("Binary Recording", Widget::recordingStoppedText(*device(0))); })) << noticeTitles();
    View::Monitor::saveDialog() = nativeDialog;

    const std::vector<uint8_t> recorded = devtest::readFile(file);
    // 3 s at 100 packets a second of 80 bytes or so.
    EXPECT_GT(recorded.size(), 2u * 100u * 60u);
    EXPECT_NE(monitortest::recordingOffsetInLog(recorded, txLog), std::string::npos)
        << "the recording is not one run of the bytes the emulator sent";
}

INSTANTIATE_TEST_SUITE_P(Links, UsersPath, ::testing::Values(tltest::Emulator::Link::Pty, tltest::Emulator::Link::Tcp));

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

// One refused setting (the GNSS aiding source): one read, the pages show
// what was read, and the notice names the refusal by its display name.
TEST_F(ManageConfigure, ARefusedSettingIsNamedAndWhatWasReadIsShown)
{
    tltest::Emulator emulator;
    ASSERT_TRUE(emulator.start(tltest::Emulator::Link::Tcp, monitortest::demoArgs(dir.file("tx.bin"))))
        << emulator.error();
    ASSERT_TRUE(emulator.controlOk({{"cmd", "nack"}, {"set", 0x0D}, {"field", 0x15}, {"code", 3}})) << emulator.error();
    openTcp("127.0.0.1", emulator.tcpPort());
    ASSERT_TRUE(waitFor([&] { return device(0) && state->deviceManager().connectedCount() == 1; }));
    ASSERT_TRUE(emulator.controlOk({{"cmd", "clear_command_log"}})) << emulator.error();

    ASSERT_TRUE(clickTab("Configure"));
    auto* configure = tab<View::Configuration>("Configure");
    ASSERT_NE(configure, nullptr);
    ASSERT_TRUE(waitFor([&] { return device(0)->config().configLoaded.load(); }, 15000)) << noticeTitles();
    ASSERT_TRUE(waitFor([&] { return noticeSeen("Partial Failure"); }, 5000)) << noticeTitles();
    EXPECT_TRUE(noticeSeen("Partial Failure", "Read Configuration\nThe following actions failed:\n"
                                              "GNSS Aiding Source Control: Invalid Parameter"))
        << noticeTitles();
    frames(20);
    EXPECT_EQ(configure->loadAttempts(), 1);
    const SettingsTraffic traffic = settingsTraffic(emulator);
    ASSERT_FALSE(traffic.reads.empty());
    for (const auto& [key, count] : traffic.reads)
        EXPECT_EQ(count, 1) << key;
    EXPECT_EQ(traffic.reads.count("13/21/02"), 1u);
    ImVec2 at;
    EXPECT_FALSE(View::findItem("Reload Config", &at));
    // The pages are there: the list of sections and a page opened from it.
    Widget::SplitViewContent* section = configure->sections().findSection("IMU");
    ASSERT_NE(section, nullptr);
    configure->sections().open(section);
    frames(3);
    EXPECT_EQ(drawFaults(), "");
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

    // "Reload Config" starts again. The failure notices are cleared first so
    // none lies over the button; under load a click can still land on a
    // frame where the button moved, so it is clicked again while nothing came.
    Widget::toasts().clear();
    frames(3);
    bool reloaded = false;
    for (int attempt = 0; attempt < 3 && !reloaded; ++attempt)
    {
        ASSERT_TRUE(click("Reload Config"));
        reloaded = waitFor([&] { return settingsTraffic(emulator).reads.begin()->second >= 6; }, 5000);
    }
    EXPECT_TRUE(reloaded);
}
