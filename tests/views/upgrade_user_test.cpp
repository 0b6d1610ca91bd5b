// The user's firmware update in the real application under Xvfb: Manage →
// Upgrade, a package chosen in the native file dialog (typed into it with
// xdotool), "Apply Upgrades", "Update", the steps shown while it runs, and
// the row refreshed to the new version afterwards.
#include "workspace_fixture.h"

#include "../updater/update_fixture.h"
#include "app/sha256.h"
#include "support/draw_check.h"
#include "support/log_capture.h"
#include "support/open_dialog.h"
#include "views/manage/devices.h"

#include <algorithm>
#include <atomic>
#include <thread>

namespace {

using wstest::json;
namespace UD = View::Tab::UpgradeDetails;

class UpgradeUser : public wstest::Workspace
{
protected:
    UD::EntryPtr entry()
    {
        UD::Handle handle(UD::taskId(), device(0));
        return UD::entryOf(handle);
    }

    bool taskComplete()
    {
        UD::Handle handle(UD::taskId(), device(0));
        return handle.task() && handle.task()->getStatus() == Utility::TaskBase::STATUS_COMPLETE;
    }

    // The AHRS profile (a 6286) rebooting into and out of its bootloader,
    // changed by `patch`, connected over TCP; the Upgrade sub-tab shown.
    void startDevice(const json& patch)
    {
        if(tltest::runBounded(5, {"xdotool", "version"}) != 0)
            GTEST_SKIP() << "xdotool is not installed";
        ASSERT_TRUE(tltest::FirmwareFixtures::get().ok());
        // The guard that lets the program restart the device into its bootloader.
        Application::Preferences prefs = state->preferences();
        prefs.keys[Application::Preferences::ENTER_BOOTLOADER_GUARD] = "0x6B1D0A55";
        state->setPreferences(prefs);

        std::ifstream in(wstest::sourceFile("tests/emulator/device_profiles/ahrs.json"));
        json profile = json::parse(in);
        profile.merge_patch(tltest::zr7Profile());
        profile.merge_patch(patch);
        const std::string profilePath = dir.file("zr7.json");
        std::ofstream(profilePath) << profile.dump();
        ASSERT_TRUE(emulator.start(tltest::Emulator::Link::Tcp,
                                   {"--profile", profilePath, "--settings",
                                    wstest::sourceFile("protocol/generated/emulator_settings.json")}))
            << emulator.error();
        openTcp("127.0.0.1", emulator.tcpPort());
        ASSERT_TRUE(waitFor([&] { return device(0) && state->deviceManager().connectedCount() == 1; }, 15000))
            << noticeTitles();
        ASSERT_TRUE(clickTab("Manage"));
        ASSERT_TRUE(waitFor([&] { return clickTab("Upgrade"); }, 5000));
        frames(3);
    }

    // "Select...", and the package's path typed into the native dialog by
    // xdotool while the frame runs the dialog.
    void choosePackage(const std::string& name)
    {
        const std::string path = tltest::FirmwareFixtures::get().path(name);
        tltest::DialogAnswer answer("Open File", path, "ctrl+l");
        const bool           clicked = click("Select...");
        // The frame loop goes on while the dialog is up, and runs its events.
        waitFor([&] { return answer.done(); }, 70000);
        ASSERT_EQ(answer.finish(), "");
        ASSERT_TRUE(clicked);
        ASSERT_TRUE(waitFor([&] { return noticeSeen("Success", "Loaded " + name); }, 5000)) << noticeTitles();
    }

    // The text of the last frame, read for every frame of a wait: no contrast pass.
    static std::vector<TestSupport::TextRun> lines() { return TestSupport::drawnText(nullptr, false); }

    // The line as the last frame drew it: one run, uncut, inside its window,
    // and ink where the glyphs are.
    bool drawn(const std::string& text)
    {
        const std::vector<TestSupport::TextRun> runs = lines();
        const auto run = std::find_if(runs.begin(), runs.end(), [&](const auto& r) { return r.text == text; });
        std::vector<uint8_t> rgba;
        int                  width = 0, height = 0;
        return run != runs.end() && !run->cut && !run->outsideWindow && backend->readPixels(rgba, width, height) &&
               TestSupport::inkPixels(rgba, width, height, run->bounds) > 20;
    }

    // Some run of the last frame begins with the text, whole or cut.
    static bool drawnStartingWith(const std::string& text)
    {
        const std::vector<TestSupport::TextRun> runs = lines();
        return std::any_of(runs.begin(), runs.end(), [&](const auto& r) { return r.text.rfind(text, 0) == 0; });
    }

    // Every run of the last frame, for a failure's message.
    static std::string drawnLines()
    {
        std::string all;
        for(const TestSupport::TextRun& run : lines())
            all += "[" + run.text + "] ";
        return all;
    }

    void expectFlashIs(const std::string& imageFile)
    {
        json boot;
        ASSERT_TRUE(emulator.controlOk({{"cmd", "bootloader_state"}}, &boot));
        SHA256     sha;
        const auto image = tltest::FirmwareFixtures::get().bytes(imageFile);
        sha.update(image.data(), image.size());
        EXPECT_EQ(boot["flash_sha256"], SHA256::toHex(sha.digest()));
        EXPECT_EQ(boot["mode"], "application");
    }

    // The link cut at block 30 (`how`): the update stops, its failure and
    // the reason stay drawn on the row (and are logged) while the device
    // sits in its bootloader; connected again it is recognised there, reads
    // "Needs firmware" with the failure still shown, and "Update" recovers it.
    void cutAndRecover(const char* how)
    {
        tltest::LogCapture log;
        ASSERT_NO_FATAL_FAILURE(startDevice(json::object()));
        if(IsSkipped())
            return;
        ASSERT_NO_FATAL_FAILURE(choosePackage("zr7.zhex"));
        ImVec2 at;
        ASSERT_TRUE(waitFor([&] { return View::findItem("Upgrade Available", &at); }, 15000));
        ASSERT_TRUE(emulator.controlOk({{"cmd", "cut"}, {"at", 30}, {"how", how}}));
        ASSERT_TRUE(click("Apply Upgrades"));
        ASSERT_TRUE(click("Update"));
        const std::string failed = "Update Failed: Failed to download chunk";
        ASSERT_TRUE(waitFor([&] { return (taskComplete() || !device(0)->isRunning()) && drawn(failed); }, 30000))
            << drawnLines();
        ASSERT_TRUE(backend->saveScreenshot(std::string(TL_BINARY_DIR) + "/views_upgrade_cut_" + how + ".png"));
        EXPECT_NE(log.text().find("failed: Failed to download chunk"), std::string::npos) << log.text();
        json boot;
        ASSERT_TRUE(emulator.controlOk({{"cmd", "bootloader_state"}}, &boot));
        EXPECT_EQ(boot["mode"], "bootloader");
        // Nothing the row shows claims the old firmware is still there.
        frames(5);
        EXPECT_TRUE(drawn(failed)) << "still shown, nothing was done";
        for(const char* stale : {"Same Version", "Upgrade Available"})
            EXPECT_FALSE(drawnStartingWith(stale)) << stale << ": " << drawnLines();

        // Connected again (after a hang-up the link is gone already).
        Application::DeviceManager& manager = state->deviceManager();
        if(device(0)->isRunning())
            manager.disconnect(device(0), true, false);
        ASSERT_TRUE(waitFor([&] { return !device(0)->isRunning(); }, 15000));
        frames(2);
        ASSERT_TRUE(manager.connect(device(0), true, true));
        ASSERT_TRUE(waitFor([&] { return manager.connectedCount() == 1 && device(0)->isRunning(); }, 15000))
            << noticeTitles();
        ASSERT_TRUE(waitFor([&] { return drawn("Needs firmware") && drawn(failed); }, 15000))
            << "recognised in its bootloader, the failure kept until the user acts";
        ASSERT_TRUE(backend->saveScreenshot(std::string(TL_BINARY_DIR) + "/views_upgrade_needs_" + how + ".png"));
        ASSERT_TRUE(click("Update"));
        ASSERT_TRUE(waitFor([&] { return View::findItem("Same Version", &at); }, 60000));
        frames(2);
        EXPECT_FALSE(drawnStartingWith("Update Failed")) << drawnLines();
        expectFlashIs("zr7_1200.bin");
    }

    tltest::Emulator emulator;
};

TEST_F(UpgradeUser, PackageFromTheDialogUpdatesTheDevice)
{
    // A slow erase, slower blocks and a slow save so that every step is seen.
    json patch = {{"bootloader", {{"erase_ms", 1500}, {"filedata_ack_ms", 4}}}};
    patch["rules"] = tltest::zr7Profile()["rules"];
    patch["rules"].push_back({{"set", 0x0C}, {"field", 0x30}, {"delay_ms", 600}});
    ASSERT_NO_FATAL_FAILURE(startDevice(patch));
    if(IsSkipped())
        return;
    ASSERT_NO_FATAL_FAILURE(choosePackage("zr7.zhex"));

    ImVec2 at;
    ASSERT_TRUE(waitFor([&] { return View::findItem("Upgrade Available", &at); }, 15000));
    ASSERT_TRUE(click("Apply Upgrades"));
    ASSERT_TRUE(click("Update"));
    ASSERT_TRUE(emulator.controlOk({{"cmd", "clear_command_log"}}));

    // A screenshot of the first frame of every step.
    std::vector<Updater::ProcessStep> seen;
    const auto                        t0 = std::chrono::steady_clock::now();
    while(std::chrono::steady_clock::now() - t0 < std::chrono::seconds(90))
    {
        frames(1);
        UD::EntryPtr e = entry();
        ASSERT_TRUE(e);
        Updater::ProcessStep step;
        {
            std::lock_guard<std::mutex> lock(e->status.mutex);
            step = e->status.step;
        }
        if(step >= Updater::ProcessStep::Preparing && (seen.empty() || seen.back() != step))
        {
            seen.push_back(step);
            frames(1); // drawn with this step
            backend->saveScreenshot(std::string(TL_BINARY_DIR) + "/views_upgrade_step" +
                                    std::to_string(int(step)) + ".png");
        }
        if(taskComplete())
            break;
    }
    const std::vector<Updater::ProcessStep> expected = {
        Updater::ProcessStep::Preparing, Updater::ProcessStep::Erasing, Updater::ProcessStep::Downloading,
        Updater::ProcessStep::StartingApplication, Updater::ProcessStep::Finalizing};
    EXPECT_EQ(seen, expected);

    // The row is refreshed: the device now runs the package's version.
    ASSERT_TRUE(waitFor([&] { return View::findItem("Same Version", &at); }, 15000));
    frames(2);
    ASSERT_TRUE(backend->saveScreenshot(std::string(TL_BINARY_DIR) + "/views_upgrade_done.png"));
    expectFlashIs("zr7_1200.bin");

    json log;
    ASSERT_TRUE(emulator.controlOk({{"cmd", "command_log"}}, &log));
    bool ping = false, save = false;
    for(const auto& c : log["log"])
    {
        ping = ping || (c[0] == 0x01 && c[1] == 0x01);
        save = save || (c[0] == 0x0C && c[1] == 0x30 && c[2] == "03");
    }
    EXPECT_TRUE(ping);
    EXPECT_TRUE(save);
}

TEST_F(UpgradeUser, HungUpTransferIsRecoveredAfterReconnecting) { cutAndRecover("hangup"); }

TEST_F(UpgradeUser, SilencedTransferIsRecoveredAfterReconnecting) { cutAndRecover("silent"); }

} // namespace
