// The export controls in headless frames against the emulator: "Export"
// asks about pending changes only when there are some, the controls take no
// click while a task of the page is queued, and the details panel follows.
#include "config-files/export_config.h"
#include "config-files/write_config_task.h"

#include "app/ui-style/headless_imgui.h"
#include "device/config_bulk_fixture.h"
#include "held_device.h"
#include "widgets/calibration/click_frames.h"
#include "widgets/toolkit/item_locator.h"

#include <atomic>
#include <cfloat>
#include <chrono>
#include <thread>

namespace {

using Reason = Application::DeviceManager::CallbackReason;
namespace fs = std::filesystem;

int         g_dialogs = 0;
std::string g_path;
bool countDialog(const std::string&, const std::vector<std::pair<std::string, std::string>>&,
                 Utility::FileSystem::DialogAnswer answer)
{
    ++g_dialogs;
    answer(g_path);
    return true;
}

class ExportFrames : public HeadlessImGui
{
protected:
    void SetUp() override
    {
        HeadlessImGui::SetUp();
        View::enableItemLocator(true);
        ASSERT_TRUE(cfg.start()) << cfg.emulator.error();
        std::string error;
        ASSERT_TRUE(cfg.app.state->norvDefinitions().loadFolder(fs::path(TL_BINARY_DIR) / "bin/data/descriptors", &error))
            << error;
        ASSERT_TRUE(cfg.seedStore()) << cfg.seedError;
        ASSERT_TRUE(cfg.emulator.controlOk({{"cmd", "set_setting"}, {"set", 0x0E}, {"field", 0x10}, {"hex", "02a1b2c3"}}));
        ASSERT_TRUE(cfg.bulkRead().allAck());
        device = cfg.device.get();
        cfg.app.state->deviceManager().addDevice(std::move(cfg.device));
        page.saveDialog = &countDialog;
        page.deviceStateCallback(device, Reason::Connected); // frame thread: at once
        ASSERT_EQ(page.currentDevice(), device);
        g_dialogs = 0;
        g_path    = cfg.app.dir.file("frames.json");
    }
    void TearDown() override
    {
        View::enableItemLocator(false);
        HeadlessImGui::TearDown();
    }

    // One frame of the page: the frame thread's queue, controls, details.
    bool frame()
    {
        cfg.app.state->drainMainThreadQueue();
        newFrame();
        page.draw(device);
        const bool detail = page.drawDetail();
        endFrame();
        return detail;
    }
    void clickExport()
    {
        ImVec2 at;
        ASSERT_TRUE(View::findItem("Export Config: Export", &at));
        caltest::clickInFrames(at, [&] { frame(); });
    }
    bool waitForExport()
    {
        page.requested = false;
        return devtest::waitFor(
            [&] {
                frame();
                return page.requested;
            },
            60000);
    }

    cfgtest::ConfigDevice cfg;
    Device::NorvDevice*   device = nullptr;
    Widget::ExportConfig  page;
};

TEST_F(ExportFrames, PromptOnlyWithPendingChangesAndNoClicksWhileBusy)
{
    frame();
    EXPECT_FALSE(frame()); // nothing exported yet: the page's own panel

    // No pending change: straight to the save dialog and the export.
    clickExport();
    EXPECT_EQ(g_dialogs, 1);
    EXPECT_FALSE(page.modal.openRequested);
    ASSERT_TRUE(waitForExport());
    EXPECT_TRUE(page.exportSucceeded());
    EXPECT_TRUE(frame()); // "Export completed successfully"

    // A pending change: the prompt, no dialog yet.
    {
        std::lock_guard<std::mutex> lock(device->config().mutex());
        device->config().entries().begin()->second.changed = true;
    }
    clickExport();
    EXPECT_EQ(g_dialogs, 1);
    EXPECT_TRUE(ImGui::GetCurrentContext()->OpenPopupStack.Size > 0 || page.modal.openRequested);
    ASSERT_TRUE(page.modal.button1.onClick);

    // "Continue" while the device thread is held: the write waits queued,
    // the controls take no click and the panel shows it is busy.
    cfgfiletest::DeviceHold hold(device);
    ASSERT_TRUE(hold.queued);
    page.modal.button1.onClick();
    EXPECT_EQ(g_dialogs, 2);
    EXPECT_TRUE(Widget::writeTaskActive(&page, device));
    clickExport();
    EXPECT_EQ(g_dialogs, 2);
    EXPECT_TRUE(frame());
    ASSERT_TRUE(hold.release());
    ASSERT_TRUE(waitForExport());
    EXPECT_FALSE(device->config().hasChanges());
    EXPECT_TRUE(page.exportSucceeded());
}

TEST_F(ExportFrames, AnotherDeviceBecomingCurrentDropsAQueuedExport)
{
    // The second device is the same link's object: only its identity matters.
    auto  other    = std::make_unique<Device::NorvDevice>(nullptr);
    auto* otherRaw = other.get();
    cfg.app.state->deviceManager().addDevice(std::move(other));

    cfgfiletest::DeviceHold hold(device);
    ASSERT_TRUE(hold.queued);
    page.handleModalContinueButton();
    ASSERT_TRUE(page.exportTaskActive());
    cfg.app.notifications();

    page.deviceStateCallback(otherRaw, Reason::CurrentChanged);
    EXPECT_EQ(page.currentDevice(), otherRaw);
    const auto messages = cfg.app.notifications();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].title, "Export Config");
    EXPECT_EQ(messages[0].text, "The export was cancelled: another device became current");
    EXPECT_TRUE(hold.release());
    EXPECT_FALSE(fs::exists(g_path));
}

} // namespace
