// Watching a device's traffic in the real application under Xvfb, against
// the device emulator: packet windows opened from a device row's menu, one
// per device and closed with their device, and the Debug tab (registered by
// the Tracedeck plug-in) following the current device.
#include "debug_workspace.h"

#include "widgets/toolkit/window_manager.h"
#include "app/plugin_loader.h"
#include "views/debug/debug.h"
#include "views/debug/packet_window.h"
#include "views/split.h"

#include <filesystem>
#include <fstream>

namespace {

using wstest::json;

class PacketWindows : public wstest::DebugWorkspace
{
protected:
    void connect(tltest::Emulator& emulator, std::vector<std::string> args, size_t count)
    {
        ASSERT_TRUE(emulator.start(tltest::Emulator::Link::Tcp, args)) << emulator.error();
        openTcp("127.0.0.1", emulator.tcpPort());
        ASSERT_TRUE(waitFor([&] { return state->deviceManager().connectedCount() == int32_t(count); }, 15000))
            << noticeTitles();
    }

    void openPacketView(uint32_t index)
    {
        ASSERT_TRUE(clickTab("Manage"));
        const std::string i = std::to_string(index);
        rightClick("device " + i + " name");
        ASSERT_TRUE(click("menu " + i + " Packet View"));
        frames(2);
        // Out of the way of the device rows.
        if (View::PacketWindow* w = window(index))
            ImGui::SetWindowPos(w->imguiName().c_str(), ImVec2(700.0f + 50.0f * index, 250.0f));
        frames(1);
    }

    View::PacketWindow* window(uint32_t index)
    {
        return dynamic_cast<View::PacketWindow*>(
            Application::getWindowManager().findWindow(View::PacketWindow::nameForDevice(*device(index))));
    }

    tltest::Emulator demo;
    tltest::Emulator second;
};

TEST_F(PacketWindows, WindowsPerDeviceAndTheDebugTab)
{
    connect(demo, {"--demo"}, 1);
    ASSERT_TRUE(waitFor([&] { return Application::getCurrentDevice() == device(0); }, 5000));

    // The shipped plug-in's tab, while the demo device is current.
    auto* debugTab = tab<Plugins::ViewTabPlugin>("Debug");
    ASSERT_NE(debugTab, nullptr);
    auto* debug = static_cast<View::Debug*>(debugTab->record()->userData);
    // Not on screen yet: the tab's view follows no traffic.
    EXPECT_EQ(debug->view.device(), nullptr);

    // "Packet View" opens one 800 x 600 window that fills with the stream.
    openPacketView(0);
    View::PacketWindow* first = window(0);
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->name(), device(0)->displayName() + " - Packet Monitor");
    EXPECT_TRUE(waitFor([&] { return logHas(first->view.display, "75 65"); }, 5000));
    ImGuiWindow* shown = ImGui::FindWindowByName(first->imguiName().c_str());
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->Size.x, 800.0f);
    EXPECT_EQ(shown->Size.y, 600.0f);
    const size_t windows = Application::getWindowManager().size();
    openPacketView(0);
    EXPECT_EQ(Application::getWindowManager().size(), windows);

    // A second device has a window of its own.
    const std::vector<std::string> args = wstest::emulatorArgs();
    connect(second, args, 2);
    ASSERT_TRUE(waitFor([&] { return device(1) && !device(1)->isConnecting() && device(1)->isRunning(); }, 5000));
    openPacketView(1);
    ASSERT_NE(window(1), nullptr);
    EXPECT_NE(window(1), first);
    EXPECT_EQ(window(1)->view.device(), device(1));

    // The Debug tab follows the current device: its "Idle" reaches the
    // device, and the log shows the command and its green acknowledgement.
    state->deviceManager().setCurrentDevice(1);
    EXPECT_EQ(debug->view.device(), nullptr);
    ASSERT_TRUE(clickTab("Debug"));
    frames(2);
    EXPECT_EQ(debug->view.device(), device(1));
    debug->view.display.decode = true;
    ASSERT_TRUE(second.controlOk({{"cmd", "clear_command_log"}}));
    ASSERT_TRUE(click("Idle"));
    EXPECT_TRUE(waitFor(
        [&] {
            json log;
            if (!second.controlOk({{"cmd", "command_log"}}, &log))
                return false;
            for (const json& entry : log["log"])
                if (entry[0] == 0x01 && entry[1] == 0x02)
                    return true;
            return false;
        },
        5000));
    size_t ackLine = 0;
    ASSERT_TRUE(waitFor([&] { return logHas(debug->view.display, " F1 02 00", &ackLine); }, 5000));
    {
        std::lock_guard<std::mutex> lock(debug->view.display.mutex);
        const std::string text = debug->view.display.log.lineText(ackLine);
        const size_t at = text.find(" F1 02 00") + 3;
        for (size_t i = at; i < at + 6; ++i)
            EXPECT_EQ(debug->view.display.log.lines()[ackLine][i].color, Widget::PD_ACK) << text;
    }
    EXPECT_TRUE(logHas(debug->view.display, "75 65 01 02  02 02  E1 C7")); // the command itself
    EXPECT_TRUE(logHas(debug->view.display, " Ok"));                 // decoded acknowledgement

    // Hiding the left pane keeps the log and the shared divider.
    const float percent = View::Split::m_split_percent;
    const size_t lines = debug->view.display.log.lines().size();
    ASSERT_TRUE(click("Hide left panel"));
    frames(2);
    EXPECT_TRUE(debug->left_panel_hidden);
    EXPECT_GE(debug->view.display.log.lines().size(), lines);
    EXPECT_TRUE(logHas(debug->view.display, "75 65 01 02  02 02  E1 C7"));
    ASSERT_TRUE(click("Show left panel"));
    frames(2);
    EXPECT_FALSE(debug->left_panel_hidden);
    EXPECT_EQ(View::Split::m_split_percent, percent);

    // Removing the second device closes its window only; the Debug tab
    // moves to the device that becomes current.
    Device::NorvDevice* gone = device(1);
    gone->disconnect(true);
    ASSERT_TRUE(state->removeDeviceListEntry(gone));
    EXPECT_TRUE(waitFor([&] { return Application::getWindowManager().size() == windows; }, 3000));
    EXPECT_NE(window(0), nullptr);
    EXPECT_NE(debug->view.device(), gone);

    // Closed by the user: destroyed, and the streaming device goes on
    // without it.
    window(0)->open = false;
    frames(2);
    EXPECT_EQ(window(0), nullptr);
    EXPECT_EQ(Application::getWindowManager().size(), windows - 1);
    frames(10);
    EXPECT_TRUE(device(0)->isRunning());
}

// What a device reports is shown as it is wherever its name is shown: a
// name holding "##" and format directives is neither cut at the "##" nor
// formatted; each place, the device's menu and the Debug tab's pages read well.
TEST_F(PacketWindows, ReportedNamesShownWholeAndPagesReadWell)
{
    const std::string odd = "odd ##1 %s %n";
    std::ifstream in(wstest::sourceFile("tests/emulator/device_profiles/gnss_ins.json"));
    json profile = json::parse(in);
    profile["device_info"]["model_name"] = odd;
    profile["device_info"]["serial_number"] = "6284.##1 %s %n"; // the model's number, then what it reports
    const std::string path = dir.file("odd.json");
    std::ofstream(path) << profile.dump();
    connect(demo, {"--profile", path, "--settings", wstest::sourceFile("protocol/generated/emulator_settings.json")},
            1);
    ASSERT_TRUE(waitFor([&] { return device(0)->displayName().find("(SN ##1 %s %n)") != std::string::npos; }, 5000))
        << device(0)->displayName();
    const std::string name = device(0)->displayName();

    const struct
    {
        const char* place;
        std::function<void()> open;
        std::string shown;
        size_t times; // runs that show it
    } places[] = {
        {"Manage row", [&] { clickTab("Manage"); }, name, 1},
        {"Status page", [&] { clickTab("Status"); }, odd, 1},
        {"Upgrade page", [&] { clickTab("Upgrade"); }, odd, 1},
        {"packet window title", [&] { openPacketView(0); }, name + " - Packet Monitor", 1},
        {"Debug, current device", [&] { clickTab("Debug"); }, name, 1},
        {"packet builder", [&] { clickTab("Packet Builder"); }, "Add Field", 1},
        {"Debug, device list", [&] { click("Current Device"); }, name, 2}, // the preview and the list's row
        {"device menu",
         [&] {
             openTopTab("Manage");
             rightClick("device 0 name");
         },
         "Packet View", 1},
    };
    std::string faults;
    for (const auto& [width, height] : wstest::WINDOW_SIZES)
    {
        resize(width, height);
        for (const auto& p : places)
        {
            p.open();
            mouse = ImVec2(-FLT_MAX, -FLT_MAX);
            size_t drawn = 0;
            EXPECT_TRUE(waitFor([&] {
                drawn = 0;
                for (const TestSupport::TextRun& r : TestSupport::drawnText())
                    drawn += r.text.find(p.shown) != std::string::npos && !r.cut;
                return drawn >= p.times;
            }, 3000)) << p.place;
            frames(2);
            const std::string found = drawFaults();
            if (!found.empty())
                faults += std::string(p.place) + " at " + std::to_string(width) + "x" + std::to_string(height) +
                          ":\n" + found;
        }
    }
    EXPECT_EQ(faults, "");
}

} // namespace
