// Rules of the workspace tabs that need no device and no display: the
// command-result notices, the divider's drag steps, the tab bar's draw and
// hide order, the order of serial ports, the Manage tab's address switch and
// port clamp, and the saved devices that come back at start-up.
#include "app/application_log.h"
#include "backend/backend.h"
#include "app/state.h"
#include "device/norv_device.h"
#include "support/temp_dir.h"
#include "widgets/toolkit/cmd_notices.h"
#include "views/manage/devices.h"
#include "views/manage/port_scan.h"
#include "views/split.h"
#include "widgets/gl_fixture.h"

#include <gtest/gtest.h>
#include <imgui.h>
#include <imgui_internal.h>

#include <cstdio>
#include <fstream>
#include <string>
#include <vector>

namespace {

using norv::CmdResult;
using norv::CompositeResult;
using norv::DescriptorId;

struct StateScope
{
    tltest::TempDir dir;
    Application::State state{dir.file("settings.json")};
    StateScope() { g_application_state = &state; }
    ~StateScope()
    {
        state.drainMainThreadQueue();
        g_application_state = nullptr;
    }
};

CompositeResult results(std::initializer_list<std::pair<int, DescriptorId>> entries)
{
    CompositeResult r;
    for (const auto& [code, id] : entries)
        r.append(CmdResult(code), id);
    return r;
}

} // namespace

TEST(CmdNotices, OneNoticeSummarisesAResult)
{
    StateScope app;
    const DescriptorId none;
    const DescriptorId settings(0x0C, 0x30, 0);
    const DescriptorId idle(0x01, 0x02, 0);
    const DescriptorId resume(0x01, 0x06, 0);
    struct Case
    {
        const char*          name;
        CompositeResult      result;
        Widget::CmdNoticeLevel level;
        bool                 shown;
        // What the notice says; left out where none is shown.
        int                  level_ = 0;
        std::string          title  = {};
        std::string          text   = {};
    } cases[] = {
        {"empty, failures", {}, Widget::Failures, true, Widget::Message::Warning, "No result", "Act"},
        {"empty, none", {}, Widget::None, false},
        {"single ACK, failures", results({{0, settings}}), Widget::Failures, false},
        {"single ACK, all", results({{0, settings}}), Widget::All, true, Widget::Message::Success, "Act", "Ok"},
        // A time-out is no failure: the device may have acted.
        {"single time-out", results({{-4, settings}}), Widget::Failures, true, Widget::Message::Warning, "Act",
         "Timed out\nNo answer in time: whether the device carried it out is unknown."},
        {"user status", results({{-12, settings}}), Widget::All, true, Widget::Message::Error, "Act", "User Status"},
        {"all ACK, all", results({{0, settings}, {0, none}}), Widget::All, true, Widget::Message::Success, "Success",
         "Act"},
        {"all ACK, failures", results({{0, settings}, {0, none}}), Widget::Failures, false},
        // Failures are named by their display names (with the instance), one
        // line each; an unnamed one by what happened.
        {"all timed out", results({{-4, settings}, {-4, none}, {-4, none}}), Widget::Failures, true,
         Widget::Message::Warning, "Timed out",
         "Act\nDevice Start Up Settings: Timed out\nTimed out\nTimed out\n"
         "No answer in time: whether the device carried it out is unknown."},
        {"all errors", results({{-6, settings}, {-6, none}}), Widget::Failures, true, Widget::Message::Error, "Error",
         "Act\nDevice Start Up Settings: Error\nError"},
        {"all failed", results({{4, settings}, {4, none}}), Widget::Failures, true, Widget::Message::Error,
         "Command Failed", "Act\nDevice Start Up Settings: Command Failed\nCommand Failed"},
        {"all unknown", results({{1, settings}, {1, none}}), Widget::Failures, true, Widget::Message::Error,
         "Unknown Command", "Act\nDevice Start Up Settings: Unknown Command\nUnknown Command"},
        {"mixed failures", results({{-4, settings}, {-6, none}}), Widget::Failures, true, Widget::Message::Error,
         "Failed",
         "Act\nDevice Start Up Settings: Timed out\nError\n"
         "No answer in time: whether the device carried it out is unknown."},
        {"mixed failures, none", results({{-4, settings}, {-6, none}}), Widget::None, false},
        // A task's own idle and resume are no success of what was asked.
        {"only the steps acknowledged", results({{0, idle}, {4, settings}, {-6, none}, {0, resume}}),
         Widget::Failures, true, Widget::Message::Error, "Failed",
         "Act\nDevice Start Up Settings: Command Failed\nError"},
        {"the one setting timed out", results({{0, idle}, {-4, DescriptorId(0x0D, 0x15, 0)}, {0, resume}}),
         Widget::Failures, true, Widget::Message::Warning, "Timed out",
         "Act\nGNSS Aiding Source Control: Timed out\n"
         "No answer in time: whether the device carried it out is unknown."},
        {"nothing but the steps", results({{0, idle}, {0, resume}}), Widget::All, true, Widget::Message::Success,
         "Success", "Act"},
        {"nothing read", results({{0, idle}, {-16, none}, {0, resume}}), Widget::All, true, Widget::Message::Error,
         "Failed", "Act\nno setting was read"},
        // Partial: only the failures are listed, without a line for each success.
        {"partial", results({{0, idle}, {0, settings}, {0, DescriptorId(0x0C, 0x30, 1)}, {3, DescriptorId(0x0D, 0x15, 0)},
                             {4, DescriptorId(0x0C, 0x30, 0x8004)}, {0, resume}}),
         Widget::Failures, true, Widget::Message::Warning, "Partial Failure",
         "Act\nThe following actions failed:\nGNSS Aiding Source Control: Invalid Parameter\n"
         "Device Start Up Settings (0x8004): Command Failed"},
        {"partial, index", results({{0, none}, {3, DescriptorId(0xAB, 0x01, 7)}, {-4, DescriptorId(0, 0, 0x1F)}}),
         Widget::All, true, Widget::Message::Warning, "Partial Failure",
         "Act\nThe following actions failed:\n0xab,0x01 (7): Invalid Parameter\n0x1f: Timed out\n"
         "No answer in time: whether the device carried it out is unknown."},
    };
    for (const Case& c : cases)
    {
        Widget::showNotificationForResults(c.result, c.level, "Act");
        const std::vector<Widget::Message> posted = app.state.notifications().take();
        ASSERT_EQ(posted.size(), c.shown ? 1u : 0u) << c.name;
        if (!c.shown)
            continue;
        EXPECT_EQ(posted[0].level, c.level_) << c.name;
        EXPECT_EQ(posted[0].title, c.title) << c.name;
        EXPECT_EQ(posted[0].text, c.text) << c.name;
        EXPECT_EQ(posted[0].displayTime, 5.0f) << c.name;
        EXPECT_TRUE(posted[0].identifier.empty() && posted[0].buttonLabel.empty() && !posted[0].callback) << c.name;
    }

    // A caller that names no action: the command's title, never an empty one.
    for (const auto& [result, title] : {std::pair{results({{0, DescriptorId(0x01, 0x06, 0)}}), "Resume"},
                                        std::pair{results({{-4, none}}), "Device Command"}})
    {
        Widget::showNotificationForResults(result, Widget::All, "");
        const std::vector<Widget::Message> posted = app.state.notifications().take();
        ASSERT_EQ(posted.size(), 1u) << title;
        EXPECT_EQ(posted[0].title, title);
    }

    // Every failure kind has a bit of its own, apart from success's.
    const int codes[] = {0, 1, 2, 3, 4, 5, -1, -2, -3, -4, -5, -6, -10, -77, 9};
    uint32_t seen = 0;
    for (int code : codes)
    {
        const uint32_t bit = Widget::noticeBitForResult(CmdResult(code));
        EXPECT_EQ(__builtin_popcount(bit), 1) << code;
        if (code != -77) // the program's own codes share one bit
        {
            EXPECT_EQ(seen & bit, 0u) << code;
        }
        seen |= bit;
        EXPECT_EQ(Widget::shouldDisplayNoticeForResult(CmdResult(code), Widget::Failures), code != 0) << code;
        EXPECT_TRUE(Widget::shouldDisplayNoticeForResult(CmdResult(code), Widget::All)) << code;
        EXPECT_FALSE(Widget::shouldDisplayNoticeForResult(CmdResult(code), Widget::None)) << code;
    }
}

TEST(SplitDivider, StepsThatWouldLeaveTenToNinetyAreDropped)
{
    struct Case
    {
        float percent, last, drag, width, expected;
    } cases[] = {
        {35.0f, 0.0f, 100.0f, 1000.0f, 45.0f},    // 100 px of 1000: +10 %
        {35.0f, 100.0f, 50.0f, 1000.0f, 30.0f},   // the step is relative to the last offset
        {85.0f, 0.0f, 60.0f, 1000.0f, 85.0f},     // would reach 91: dropped, not clamped
        {85.0f, 0.0f, 50.0f, 1000.0f, 85.0f},     // exactly 90 is outside too
        {15.0f, 0.0f, -50.0f, 1000.0f, 15.0f},    // exactly 10 likewise
        {15.0f, 0.0f, -49.0f, 1000.0f, 10.1f},
        {35.0f, 0.0f, 100.0f, 0.0f, 35.0f},       // no width: nothing to move
    };
    for (const Case& c : cases)
        EXPECT_NEAR(View::Split::dragStep(c.percent, c.last, c.drag, c.width), c.expected, 1e-4)
            << c.percent << " " << c.drag;

    // Dragging to the far right in 7 px steps stops at the last value below 90.
    float percent = 35.0f;
    float last = 0.0f;
    for (float d = 7.0f; d < 2000.0f; d += 7.0f)
    {
        percent = View::Split::dragStep(percent, last, d, 1000.0f);
        last = d;
    }
    EXPECT_LT(percent, 90.0f);
    EXPECT_GT(percent, 89.0f);
}

TEST(SerialPorts, NaturalOrderOfDeviceNodes)
{
    using View::SerialPort;
    auto port = [](const char* node) { return SerialPort{"d", node}; };
    struct Case
    {
        const char* a;
        const char* b;
        bool        less;
    } cases[] = {
        {"/dev/ttyACM2", "/dev/ttyACM10", true},
        {"/dev/ttyACM10", "/dev/ttyACM2", false},
        {"/dev/ttyACM9", "/dev/ttyUSB0", true},   // other text before the digits: byte order
        {"/dev/ttyacm3", "/dev/ttyACM20", true},  // case does not matter
        {"/dev/ttyS1", "/dev/ttyS1", false},
        // Runs beyond 32 bits are not numbers: byte order decides.
        {"/dev/ttyX99999999999", "/dev/ttyX3", false},
        {"/dev/ttyX3", "/dev/ttyX99999999999", true},
        {"/dev/ttyX2147483647", "/dev/ttyX3", false}, // still fits
        {"/dev/ttyX2147483648", "/dev/ttyX3", true},  // does not
        {"/dev/ttyA", "/dev/ttyAB", true},
    };
    for (const Case& c : cases)
        EXPECT_EQ(View::portLess(port(c.a), port(c.b)), c.less) << c.a << " < " << c.b;

    std::vector<SerialPort> ports = {port("/dev/ttyUSB10"), port("/dev/ttyUSB2"), port("/dev/ttyACM0"),
                                     port("/dev/ttyACM10"), port("/dev/ttyACM2")};
    View::sortPorts(ports);
    std::vector<std::string> nodes;
    for (const auto& p : ports)
        nodes.push_back(p.port);
    EXPECT_EQ(nodes, (std::vector<std::string>{"/dev/ttyACM0", "/dev/ttyACM2", "/dev/ttyACM10", "/dev/ttyUSB2",
                                               "/dev/ttyUSB10"}));
}

TEST(ManageTab, AddressSwitchAndPortClamp)
{
    struct Case
    {
        const char* text;
        bool        network;
    } cases[] = {
        {"127.0.0.1", true},   {"192.168.100.254", true}, {"1.2.3.4", true},   {"localhost", true},
        {"1234.0.0.1", false}, {"127.0.0", false},        {"127.0.0.1 ", false}, {"/dev/ttyACM0", false},
        {"", false},           {"localhost:5000", false},
        // Host names are host names, not serial ports.
        {"a.b.c.d", true},     {"nosuch-host.invalid", true}, {"sensor-7", true}, {"imu.lab.example.org", true},
        {"-bad.example", false}, {"bad-.example", false}, {"two..dots", false}, {"under_score.example", false},
        {"/dev/serial/by-id/usb-x", false}, {"host name", false}, {"1234", false},
    };
    for (const Case& c : cases)
        EXPECT_EQ(View::Devices::isNetworkAddress(c.text), c.network) << c.text;
    const std::string label(63, 'a');
    EXPECT_TRUE(View::Devices::isNetworkAddress(label + "." + label + "." + label + "." + std::string(61, 'b')));
    EXPECT_FALSE(View::Devices::isNetworkAddress(label + "." + label + "." + label + "." + std::string(62, 'b')));
    EXPECT_FALSE(View::Devices::isNetworkAddress(std::string(64, 'a') + ".example"));
    // A port typed after the host is sent to the Port field, for any host.
    std::string address, port;
    EXPECT_TRUE(View::Devices::isNetworkAddressWithPort("nosuch-host.invalid:5000", &address, &port));
    EXPECT_EQ(address + "|" + port, "nosuch-host.invalid|5000");
    EXPECT_FALSE(View::Devices::isNetworkAddressWithPort("1234.0.0.1:5000", &address, &port));

    const std::pair<int, int> ports[] = {{0, 1}, {-5, 1}, {1, 1}, {5000, 5000}, {65535, 65535}, {70000, 65535}};
    for (const auto& [in, out] : ports)
        EXPECT_EQ(View::Devices::clampTcpPort(in), out) << in;
}

namespace {

struct RecordingTab : View::ViewTab
{
    RecordingTab(const char* n, std::vector<std::string>* log) : label(n), events(log) {}
    const char* name() const override { return label; }
    void draw() override { events->push_back(std::string("draw ") + label); }
    void hide() override { events->push_back(std::string("hide ") + label); }
    const char* label;
    std::vector<std::string>* events;
};

// A tab that keeps the base hide().
struct PlainTab : View::ViewTab
{
    explicit PlainTab(std::vector<std::string>* log) : events(log) {}
    const char* name() const override { return "Plain"; }
    void draw() override { events->push_back("draw Plain"); }
    std::vector<std::string>* events;
};

} // namespace

TEST(TabBar, DrawsTheSelectedTabAndHidesTheOneLeftOnce)
{
    TestSupport::HeadlessImGui gui(800, 600);
    std::vector<std::string> events;
    View::ViewTabList tabs;
    tabs.append(std::make_unique<RecordingTab>("A", &events));
    tabs.append(std::make_unique<RecordingTab>("B", &events));
    tabs.append(std::make_unique<PlainTab>(&events));

    // Screen centre of a tab of the bar, from the bar the last frame drew.
    auto tabCentre = [&](const char* name) {
        ImGuiContext& g = *ImGui::GetCurrentContext();
        for (int i = 0; i < g.TabBars.GetMapSize(); ++i)
            if (ImGuiTabBar* bar = g.TabBars.TryGetMapData(i))
                for (ImGuiTabItem& tab : bar->Tabs)
                    if (std::string(bar->GetTabName(&tab)) == name)
                        return ImVec2(bar->BarRect.Min.x + tab.Offset + tab.Width / 2,
                                      (bar->BarRect.Min.y + bar->BarRect.Max.y) / 2);
        return ImVec2(-1, -1);
    };
    auto click = [&](const char* name) {
        ImGuiIO& io = ImGui::GetIO();
        io.MousePos = tabCentre(name);
        for (bool down : {false, true, false})
        {
            io.MouseDown[0] = down;
            gui.frame([&] { Backend::drawTabBar(tabs); });
        }
    };

    gui.frame([&] { Backend::drawTabBar(tabs); });
    EXPECT_EQ(events, (std::vector<std::string>{"draw A"})); // selected on the first frame, no hide
    gui.frame([&] { Backend::drawTabBar(tabs); });           // the bar is laid out with all its tabs
    EXPECT_TRUE(tabs.at(0)->isOpen());
    events.clear();

    click("B"); // A comes first in the list: hidden before B is drawn
    auto joined = [&] {
        std::string all;
        for (const auto& e : events)
            all += e + ";";
        return all;
    };
    // In one frame, the hide of A before the first draw of B.
    EXPECT_EQ(joined(), "draw A;draw A;hide A;draw B;");
    EXPECT_EQ(std::count(events.begin(), events.end(), "hide A"), 1);
    EXPECT_FALSE(tabs.at(0)->isOpen());
    EXPECT_TRUE(tabs.at(1)->isOpen());
    events.clear();

    click("A"); // B comes later: A is drawn, then B hidden
    EXPECT_EQ(std::count(events.begin(), events.end(), "hide B"), 1);
    EXPECT_EQ(joined(), "draw B;draw B;draw A;hide B;");
    events.clear();

    click("Plain");
    click("A"); // the plain tab keeps the base hide(): nothing to record
    EXPECT_EQ(std::count(events.begin(), events.end(), "hide A"), 1);
    EXPECT_TRUE(tabs.at(0)->isOpen());
    EXPECT_FALSE(tabs.at(2)->isOpen());
}

TEST(SavedDevices, ComeBackAsRowsWithTheirReconnectMarks)
{
    tltest::TempDir dir;
    {
        std::ofstream settings(dir.file("settings.json"));
        settings << R"({"Devices": [
            {"Interface": "127.0.0.1", "Parameter": 5999, "Type": "TCP", "ModelName": "TNV-ZK7-GNSS/INS",
             "ModelNumber": "6284-4220", "SerialNumber": "6284.000123", "Reconnect": false},
            {"Interface": "/dev/tl-no-such-port", "Parameter": 115200, "Type": "Serial", "ModelName": "",
             "ModelNumber": "", "SerialNumber": "", "Reconnect": true},
            {"Interface": "", "Parameter": 115200, "Type": "Serial", "ModelName": "", "ModelNumber": "",
             "SerialNumber": "", "Reconnect": true},
            {"Interface": "/dev/ttyNOBAUD", "Parameter": 0, "Type": "Serial", "ModelName": "", "ModelNumber": "",
             "SerialNumber": "", "Reconnect": true},
            {"Interface": "127.0.0.1", "Parameter": 5999, "Type": "TCP", "ModelName": "", "ModelNumber": "",
             "SerialNumber": "", "Reconnect": true}
        ]})";
    }
    Application::State state(dir.file("settings.json"));
    g_application_state = &state;
    Device::NorvDevice::installDeviceFactory(state);
    ASSERT_EQ(state.loadSettings(), Application::SettingsLoad::Loaded);

    FILE* log = std::tmpfile();
    Application::Log::installSink(5, log);
    EXPECT_EQ(state.restoreSavedDevices(), 2u);
    EXPECT_EQ(state.restoreSavedDevices(), 0u); // a second call adds nothing
    std::fflush(log);
    std::rewind(log);
    std::string text;
    char buffer[512];
    while (std::fgets(buffer, sizeof(buffer), log))
        text += buffer;
    Application::Log::installSink();
    std::fclose(log);

    Application::DeviceManager& manager = state.deviceManager();
    ASSERT_EQ(manager.size(), 2u);
    auto* tcp = dynamic_cast<Device::NorvDevice*>(manager.getDevice(0));
    auto* serial = dynamic_cast<Device::NorvDevice*>(manager.getDevice(1));
    ASSERT_TRUE(tcp && serial);
    EXPECT_FALSE(tcp->reconnectAllowed);
    EXPECT_TRUE(serial->reconnectAllowed);
    EXPECT_EQ(tcp->savedEntry().serialNumber, "6284.000123");
    // Rows only: nothing is connected at start-up.
    EXPECT_FALSE(tcp->isRunning());
    EXPECT_FALSE(serial->isRunning());
    EXPECT_EQ(manager.getCurrentDevice(), nullptr);
    // The two bad entries are named in the log.
    EXPECT_NE(text.find("Saved device skipped"), std::string::npos) << text;
    EXPECT_NE(text.find("/dev/ttyNOBAUD"), std::string::npos) << text;

    // Saving keeps the marks as they are.
    ASSERT_TRUE(state.saveSettings());
    Application::Preferences reread;
    ASSERT_EQ(Application::SettingsFile(dir.file("settings.json")).load(reread), Application::SettingsLoad::Loaded);
    ASSERT_GE(reread.devices.size(), 2u);
    EXPECT_FALSE(reread.devices[0].reconnect);
    EXPECT_TRUE(reread.devices[1].reconnect);
    g_application_state = nullptr;
}
