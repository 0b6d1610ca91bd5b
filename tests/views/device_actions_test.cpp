// Acting on a device in the real application under Xvfb, against the
// device emulator: the reboot chain step by step, the action menu on a
// device row (idle, reboot, forget), the Status sub-tab's tables and the
// developer tools writing an identity string in calibration mode.
#include "workspace_fixture.h"

#include "views/manage/device_action_menu.h"
#include "views/device_reboot.h"
#include "views/manage/devices.h"

#include "protocol/generated/commands_filter.h"

namespace {

using wstest::json;

// The tests act on one emulated device through the application's own menus and buttons, then judge
// the outcome from two sides: the emulator's command log shows what reached the device, the
// notices show what the user was told. Both records keep growing, so a test clears them before a
// step whose traces it must tell from earlier ones.
class DeviceActions : public wstest::Workspace
{
protected:
    // Starts the emulator with the common arguments followed by extra, and waits until it is
    // connected as device 0. It returns void because the ASSERT macros can only be used in a void
    // function.
    void connectEmulator(std::vector<std::string> extra = {})
    {
        std::vector<std::string> args = wstest::emulatorArgs();
        args.insert(args.end(), extra.begin(), extra.end());
        ASSERT_TRUE(emulator.start(tltest::Emulator::Link::Tcp, args)) << emulator.error();
        openTcp("127.0.0.1", emulator.tcpPort());
        ASSERT_TRUE(waitFor([&] { return device(0) && state->deviceManager().connectedCount() == 1; }, 15000))
            << noticeTitles();
    }

    // Each entry of the returned array holds the set, the field and the payload as hex text, in
    // that order; positions() relies on these three places.
    json commandLog()
    {
        json log;
        EXPECT_TRUE(emulator.controlOk({{"cmd", "command_log"}}, &log)) << emulator.error();
        return log["log"];
    }

    // Positions in the command log of (set, field[, payload prefix]).
    std::vector<size_t> positions(int set, int field, const std::string& prefix = "")
    {
        std::vector<size_t> out;
        // One fetch serves the whole loop, so all positions refer to the same log. Positions from
        // separate calls can be compared as long as the log is not cleared in between.
        const json log = commandLog();
        // rfind with start 0 can only match at the beginning, so it tests for a prefix: "03"
        // accepts a payload that starts with 03, and the empty default accepts any payload.
        for (size_t i = 0; i < log.size(); ++i)
            if (log[i][0] == set && log[i][1] == field && log[i][2].get<std::string>().rfind(prefix, 0) == 0)
                out.push_back(i);
        return out;
    }

    // Button 1 of the open modal pop-up whose title starts with `title`
    // (bottom right of the window).
    bool clickPopupButton1(const std::string& title)
    {
        ImGuiWindow* window = nullptr;
        waitFor(
            [&] {
                ImGuiContext& g = *ImGui::GetCurrentContext();
                // A pop-up can be on the stack before it has a window, hence the null test. Only
                // the start of the name is compared, as the rest may be an ID after "##"; with
                // several matches the topmost one is kept.
                for (const ImGuiPopupData& p : g.OpenPopupStack)
                    if (p.Window && std::string(p.Window->Name).rfind(title, 0) == 0)
                        window = p.Window;
                return window != nullptr;
            },
            3000);
        if (!window)
            return false;
        const ImGuiStyle& style = ImGui::GetStyle();
        // The button is hit by its place, 70 pixels left and 10 up from the corner inside the
        // padding. With padding 8 and a window ending at (500, 300) the click lands at (422, 282),
        // so a change to the pop-up's button layout must be matched here.
        clickAt(ImVec2(window->Rect().Max.x - style.WindowPadding.x - 70, window->Rect().Max.y - style.WindowPadding.y - 10));
        return true;
    }

    tltest::Emulator emulator;
};

// Runs the same device through three chains: one refused at the write, one refused at the save and
// one that completes. Each case checks the final notice, the order of the commands and that
// nothing follows a refused step.
TEST_F(DeviceActions, RebootChainStepByStep)
{
    connectEmulator();
    Device::NorvDevice* d = device(0);
    struct Case
    {
        const char* what;
        bool pendingChange;
        const char* nackSet; // "" none, "write", "save"
        Widget::RebootStatus start;
        std::vector<std::pair<int, int>> expected; // commands in order
        std::string notice;
    } cases[] = {
        {"NACKed write", true, "write", Widget::Write, {{0x0D, 0x50}},
         "The current configuration failed to be written to the device. Reboot cancelled."},
        {"NACKed save", false, "save", Widget::Save, {{0x0C, 0x30}},
         "The current configuration failed to be saved as the device's startup state. Reboot cancelled."},
        // (No changes: save, then reboot - the row menu's test below.)
        {"pending change", true, "", Widget::Write, {{0x0D, 0x50}, {0x0C, 0x30}, {0x01, 0x7E}},
         "Successfully reconnected to the device."},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        notices.clear();
        ASSERT_TRUE(emulator.controlOk({{"cmd", "normal"}}));
        if (std::string(c.nackSet) == "write")
        {
            ASSERT_TRUE(emulator.controlOk({{"cmd", "nack"}, {"set", 0x0D}, {"field", 0x50}, {"code", 3}}));
        }
        if (std::string(c.nackSet) == "save")
        {
            ASSERT_TRUE(emulator.controlOk({{"cmd", "nack"}, {"set", 0x0C}, {"field", 0x30}, {"code", 3}}));
        }
        // Set in every case, so that the check at the end can tell a chain that cleared the mark
        // from one that left it.
        d->config().needsSave = true;
        if (c.pendingChange)
        {
            norv::commands_filter::AidingMeasurementEnable aiding{};
            aiding.function = norv::FunctionSelector::WRITE;
            aiding.enable = true;
            d->config().setConfig(0x0D, 0x50, 0, Device::Config::ConfigDataState(std::any(aiding), false));
        }
        ASSERT_TRUE(emulator.controlOk({{"cmd", "clear_command_log"}}));

        // As a view does: the status lives for one frame; the chain goes on
        // through the tasks in the device's queue.
        Widget::RebootStatus first = c.start;
        Widget::handleReboot(*d, first);
        auto chainQueued = [&] {
            // A task's ID is made from the address of the step's constant, not from its text, so
            // these must be the Widget constants themselves; an equal string elsewhere need not be
            // found.
            for (const char* step : {Widget::REBOOT_DEVICE_WRITE, Widget::REBOOT_DEVICE_SAVE, Widget::REBOOT_DEVICE_REBOOT})
                if (d->taskQueue().findTask(Utility::TaskBase::Id(static_cast<const void*>(step), 1)))
                    return true;
            return false;
        };
        ASSERT_TRUE(waitFor(
            [&] {
                Widget::RebootStatus status = Widget::Idle;
                Widget::handleReboot(*d, status);
                // Asked after handleReboot, so a step queued by that call is still seen in this
                // pass and the gap between two steps is not taken for the end of the chain.
                return !chainQueued();
            },
            25000))
            << noticeTitles() << commandLog().dump();
        EXPECT_TRUE(waitFor([&] { return noticeSeen("Device Reboot", c.notice); }, 2000)) << noticeTitles();

        size_t last = 0;
        for (const auto& [set, field] : c.expected)
        {
            const auto at = positions(set, field, set == 0x0C ? "03" : "");
            ASSERT_FALSE(at.empty()) << set << "/" << field << " " << commandLog().dump();
            // First occurrences must not go backwards: write at 0, save at 2 and reboot at 3 pass,
            // while a reboot at 1 after a save at 2 fails.
            EXPECT_GE(at.front(), last);
            last = at.front();
        }
        if (c.expected.back() != std::pair<int, int>{0x01, 0x7E})
        {
            EXPECT_TRUE(positions(0x01, 0x7E).empty()) << "rebooted after a failure";
            // A NACKed save may appear once but not be repeated; after a NACKed write no save may
            // appear at all.
            EXPECT_TRUE(positions(0x0C, 0x30, "03").size() <= (std::string(c.nackSet) == "save" ? 1u : 0u));
        }
        // A NACKed save leaves the mark that the settings still need saving.
        EXPECT_EQ(d->config().needsSave.load(), std::string(c.nackSet) != "");
        // The device is shared by the cases, so a change left pending here would still be there
        // when the next one starts.
        if (c.pendingChange)
            d->config().clearChanges();
        ASSERT_TRUE(waitFor([&] { return d->isActive(); }, 8000));
    }
}

TEST_F(DeviceActions, RowMenuIdleRebootForget)
{
    connectEmulator();
    ASSERT_TRUE(emulator.controlOk({{"cmd", "clear_command_log"}}));

    rightClick("device 0 name");
    ASSERT_TRUE(click("menu 0 Set to Idle"));
    EXPECT_TRUE(waitFor([&] { return !positions(0x01, 0x02).empty(); }, 3000)) << commandLog().dump();
    EXPECT_TRUE(waitFor([&] { return noticeSeen("Set to Idle", "Ok"); }, 3000)) << noticeTitles();

    // Reboot with "Save current configuration..." ticked (the default).
    ASSERT_TRUE(emulator.controlOk({{"cmd", "clear_command_log"}}));
    rightClick("device 0 name");
    ASSERT_TRUE(click("menu 0 Reboot"));
    EXPECT_EQ(Widget::actionDevice(), device(0));
    frames(3);
    ASSERT_TRUE(clickPopupButton1("Reboot##"));
    ImVec2 at;
    EXPECT_TRUE(waitFor([&] { return View::findItem("device 0 spinner", &at); }, 5000));
    ASSERT_TRUE(waitFor([&] { return noticeSeen("Device Reboot", "Successfully reconnected to the device."); }, 19000))
        << noticeTitles();
    const auto save = positions(0x0C, 0x30, "03");
    const auto reset = positions(0x01, 0x7E);
    ASSERT_FALSE(save.empty());
    ASSERT_FALSE(reset.empty());
    EXPECT_LT(save.front(), reset.front());
    EXPECT_TRUE(waitFor([&] { return View::findItem("device 0 toggle on", &at); }, 5000));
    // The checkbox is stored per serial number and ticked again after use.
    EXPECT_TRUE(Application::getStorage().GetBool(ImHashStr(Widget::rebootSaveKey("6284.000123").c_str()), false));

    // Disconnect, then forget the row.
    ASSERT_TRUE(waitFor([&] { return !device(0)->isTaskRunning() && !device(0)->isConnecting(); }, 5000));
    frames(5);
    ASSERT_TRUE(click("device 0 toggle on"));
    ASSERT_TRUE(waitFor([&] { return !device(0)->isActive() && View::findItem("device 0 toggle off", &at); }, 5000));
    // Saves while the device is still listed, so that finding no device in the file at the end is
    // owed to forgetting it.
    state->saveSettings();
    rightClick("device 0 name");
    ASSERT_TRUE(click("menu 0 Forget"));
    frames(3);
    // The question names the device and its link.
    std::string type, link;
    uint32_t parameter = 0;
    device(0)->connectionInfo(type, link, parameter);
    std::string question;
    for (const TestSupport::TextRun& r : TestSupport::drawnText(nullptr, false))
        if (r.window.rfind("Forget Device", 0) == 0)
            question += r.text + " ";
    EXPECT_NE(question.find(device(0)->displayName()), std::string::npos) << question;
    EXPECT_NE(question.find(link), std::string::npos) << question;
    ASSERT_TRUE(clickPopupButton1("Forget Device##Device 0"));
    ASSERT_TRUE(waitFor([&] { return state->deviceManager().size() == 0; }, 3000));
    frames(3);
    EXPECT_EQ(Widget::actionDevice(), nullptr);
    state->waitForSettingsSaves(); // the file is written on the settings thread
    std::ifstream in(dir.file("settings.json"));
    const json saved = json::parse(in);
    EXPECT_TRUE(!saved.contains("Devices") || saved["Devices"].empty()) << saved.dump();
}

TEST_F(DeviceActions, StatusTablesAndAnInvalidPacket)
{
    connectEmulator();
    ImVec2 at;
    ASSERT_TRUE(waitFor([&] { return View::findItem("info Serial Number:", &at); }, 5000));
    auto* manage = tab<View::Devices>("Manage");
    EXPECT_TRUE(waitFor([&] { return manage->statusTab().displayInfo().info.serialNumber() == "6284.000123"; }, 3000));
    EXPECT_EQ(manage->statusTab().displayInfo().info.modelName(), "TNV-ZK7-GNSS/INS");
    for (const char* item : {"info Model Name:", "info Model Number:", "info Options:", "info Firmware:",
                             "info Connection:", "counter Total bytes read:", "counter Valid Packets",
                             "counter Invalid Packets"})
        EXPECT_TRUE(View::findItem(item, &at)) << item;
    EXPECT_FALSE(View::findItem("info Lot Number:", &at)); // developer mode only
    // Checked before the bad packet is sent, so that the red counter found afterwards is a change
    // and not the state it began in.
    EXPECT_FALSE(View::findItem("counter Invalid Packets red", &at));

    // One packet with a wrong checksum.
    ASSERT_TRUE(emulator.controlOk({{"cmd", "send_raw"}, {"hex", "75650104040100AA5500"}}));
    EXPECT_TRUE(waitFor([&] { return View::findItem("counter Invalid Packets red", &at); }, 5000));
    ASSERT_TRUE(backend->saveScreenshot(std::string(TL_BINARY_DIR) + "/views_status.png"));
}

TEST_F(DeviceActions, CalibrationModeAndANewSerialNumber)
{
    connectEmulator();
    Application::Preferences prefs = state->preferences();
    prefs.devMode = Application::DevMode::Internal;
    prefs.keys[Application::Preferences::CALIBRATION_ACCESS_CODE] = "0x5EC0DE01";
    state->setPreferences(prefs);
    auto* manage = tab<View::Devices>("Manage");
    ImVec2 at;
    ASSERT_TRUE(waitFor([&] { return View::findItem("Calibration Mode", &at); }, 5000));
    ASSERT_TRUE(waitFor([&] { return manage->statusTab().displayInfo().info.serialNumber() == "6284.000123"; }, 3000));

    ASSERT_TRUE(click("Calibration Mode"));
    json profile;
    // The emulator is asked first, then the Status tab: this separates the command reaching the
    // device from the tab showing the new mode.
    ASSERT_TRUE(waitFor(
        [&] {
            emulator.controlOk({{"cmd", "profile_state"}}, &profile);
            return profile["cal_mode"] == true;
        },
        5000));
    ASSERT_TRUE(waitFor([&] { return manage->statusTab().shownState().calMode.value_or(false); }, 8000));
    // The switch is followed by a refresh, which resets the table.
    ASSERT_TRUE(waitFor([&] { return noticeSeen("Success", "Refresh"); }, 8000)) << noticeTitles();
    frames(5);

    // Click at the end of the serial number's field and add a digit.
    ASSERT_TRUE(waitFor([&] { return View::findItem("info Serial Number:", &at); }, 3000));
    // The click has to land beyond the last character, because the check below expects the 9
    // appended to 6284.000123, not inserted.
    clickAt(ImVec2(at.x + 150, at.y));
    frames(2);
    type("9");
    frames(2);
    ASSERT_EQ(manage->statusTab().displayInfo().info.serialNumber(), "6284.0001239");
    EXPECT_TRUE(manage->statusTab().displayInfo().serialNumberChanged);

    ASSERT_TRUE(emulator.controlOk({{"cmd", "clear_command_log"}}));
    clickAt(ImVec2(-100, -100));
    ASSERT_TRUE(click("Apply"));
    ASSERT_TRUE(waitFor([&] { return noticeSeen("Success", "Apply"); }, 5000)) << noticeTitles();
    const auto writes = positions(0x61, 0x06);
    ASSERT_EQ(writes.size(), 1u) << commandLog().dump();
    const std::string payload = commandLog()[writes[0]][2];
    // 34 hex digits are 17 bytes, 1 for the number and 16 for the text. The 12 characters of the
    // serial number take the last 24 digits, so the 4 characters of padding stand in front of it.
    EXPECT_EQ(payload.size(), 34u); // number and 16 characters
    EXPECT_EQ(payload.substr(0, 2), "01");
    EXPECT_EQ(payload.substr(payload.size() - 24), "363238342e30303031323339"); // "6284.0001239"
    EXPECT_FALSE(manage->statusTab().displayInfo().serialNumberChanged);

    // Switching to calibration mode already left the same "Success" and "Refresh" notice; without
    // clearing, the wait below could end before this refresh is done.
    notices.clear();
    Widget::toasts().clear();
    ASSERT_TRUE(click("Refresh"));
    ASSERT_TRUE(waitFor([&] { return noticeSeen("Success", "Refresh"); }, 10000)) << noticeTitles();
    EXPECT_EQ(manage->statusTab().displayInfo().info.serialNumber(), "6284.0001239");
    EXPECT_EQ(device(0)->deviceInfoSnapshot().serialNumber(), "6284.0001239");
}

// Developer mode is switched on but no access code is entered. The button is still shown, and
// pressing it must send no mode command to the device.
TEST_F(DeviceActions, CalibrationModeNeedsTheAccessCodeSetting)
{
    Application::Preferences prefs = state->preferences();
    prefs.devMode = Application::DevMode::Internal;
    state->setPreferences(prefs);
    frames(3);
    connectEmulator();
    ImVec2 at;
    ASSERT_TRUE(waitFor([&] { return View::findItem("Calibration Mode", &at); }, 5000));
    ASSERT_TRUE(emulator.controlOk({{"cmd", "clear_command_log"}}));
    ASSERT_TRUE(click("Calibration Mode"));
    // The absence of a command cannot be waited for, so a fixed 20 frames give a wrongly sent one
    // time to reach the log.
    frames(20);
    EXPECT_TRUE(positions(0x61, 0x01).empty());
}

} // namespace
