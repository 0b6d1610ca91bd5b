// Upgrade entries on a real device thread against the emulated 6286: the
// refresh, an update followed by its refresh, the error answer that a
// device stop gives when nobody draws the tab, and recovery of a device
// left in its bootloader by a cut transfer.
#include "../updater/update_fixture.h"
#include "app/sha256.h"
#include "app/state.h"
#include "device/port_hot_plug.h"
#include "support/log_capture.h"
#include "support/temp_dir.h"
#include "views/manage/upgrade_tab.h"

#include <chrono>
#include <future>
#include <thread>

namespace {

using nlohmann::json;
using View::Tab::UpgradeDetails::EntryPtr;
using View::Tab::UpgradeDetails::Handle;
using VS = Updater::Processor::VersionStatus;
namespace UD = View::Tab::UpgradeDetails;

const std::vector<int> TWO_ACKS = {0, 0};

std::string sha256(const std::vector<uint8_t>& bytes)
{
    SHA256 sha;
    sha.update(bytes.data(), bytes.size());
    return SHA256::toHex(sha.digest());
}

class UpgradeEntry : public ::testing::Test
{
protected:
    void start(const json& profile)
    {
        ASSERT_NO_FATAL_FAILURE(emu.start(profile));
        // The device below opens the link itself: the fixture's own
        // connection would hold it in exclusive mode.
        emu.device.reset();
        openDevice();
        package = std::make_shared<Updater::ZHexReader>(tltest::FirmwareFixtures::get().path("zr7.zhex").c_str());
    }
    void openDevice()
    {
        device = std::make_unique<Device::NorvDevice>(
            std::make_unique<velmora::connections::SerialConnection>(emu.linkPath(), 115200));
        d = device.get();
        if(app)
            app->deviceManager().addDevice(std::move(device));
        ASSERT_TRUE(d->start());
    }

    // The entry of the device's task, its link sped up for the test.
    EntryPtr entry()
    {
        Handle   handle(UD::taskId(), d);
        EntryPtr e = UD::entryOf(handle);
        if(e && !configured)
        {
            e->updater.timing         = tltest::shortTiming();
            e->updater.bootloaderKeys = ::Bootloader::Keys{tltest::UPDATE_TEST_GUARD, {}, {}};
            configured                = true;
        }
        return e;
    }

    // The task's results once it is complete (as the tab sees it).
    std::vector<int> waitForResult(int timeoutMs = 30000)
    {
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
        while(std::chrono::steady_clock::now() < end)
        {
            Handle handle(UD::taskId(), d);
            if(handle.task() && handle.task()->getStatus() == Utility::TaskBase::STATUS_COMPLETE)
            {
                std::vector<int> out;
                for(const auto& r : handle.task()->result)
                    out.push_back(int(r.cmdResult));
                return out;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        ADD_FAILURE() << "the task did not complete";
        return {};
    }

    // The device thread waits behind a gate while the new entry gets the
    // test's timing.
    void refresh()
    {
        std::promise<void> gate;
        std::shared_future<void> open = gate.get_future().share();
        d->taskQueue().addTask(Utility::TaskBase::Id(), [open](Device::NorvDevice&) {
            open.wait();
            return norv::CompositeResult();
        });
        Handle handle(UD::taskId(), d);
        UD::createOrRefreshEntry(handle, package);
        entry();
        gate.set_value();
    }

    // The emulated 6286 with its entry refreshed.
    void startRefreshed()
    {
        ASSERT_NO_FATAL_FAILURE(start(tltest::zr7Profile()));
        refresh();
        ASSERT_EQ(waitForResult(), TWO_ACKS);
    }

    // "Update" with only "Apply Upgrades" on (or nothing).
    void beginUpdate(bool upgrade = true)
    {
        Updater::UpdateOptions options;
        options.upgrade = upgrade;
        Handle handle(UD::taskId(), d);
        UD::beginUpdate(handle, options);
    }

    // The tab's answer to every error (stop) until the task has finished
    // or the queue has deleted it with the ended device thread.
    void answerErrorsWithStop(const EntryPtr& e)
    {
        for(int i = 0; i < 1500; ++i)
        {
            {
                std::lock_guard<std::mutex> lock(e->status.mutex);
                if(e->status.errorPending && !e->status.cancelRequested)
                    e->status.notify(false);
            }
            Handle handle(UD::taskId(), d);
            if(!handle.task() || handle.task()->getStatus() == Utility::TaskBase::STATUS_COMPLETE)
                return;
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
        ADD_FAILURE() << "the update did not end";
    }

    std::vector<UD::ProcessorSnapshot> snapshots()
    {
        EntryPtr                    e = entry();
        std::lock_guard<std::mutex> lock(e->status.mutex);
        return e->snapshots;
    }

    tltest::UpdateDevice                      emu;
    Application::State*                       app = nullptr; // owns the device when set
    std::unique_ptr<Device::NorvDevice>       device;
    Device::NorvDevice*                       d = nullptr;
    std::shared_ptr<Updater::FirmwarePackage> package;
    bool                                      configured = false;
};

TEST_F(UpgradeEntry, UpdateEndsWithTheRefreshedVersion)
{
    ASSERT_NO_FATAL_FAILURE(startRefreshed());
    auto rows = snapshots();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].versionStatus, VS::Upgrade);
    EXPECT_EQ(rows[0].currentVersion.asU16(), 1100);
    EXPECT_EQ(rows[0].availableVersion.asU16(), 1200);

    beginUpdate();
    beginUpdate(); // queued already: nothing more
    EXPECT_EQ(waitForResult(60000), TWO_ACKS) << "the update, then its refresh";
    rows = snapshots();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_EQ(rows[0].currentVersion.asU16(), 1200);
    EXPECT_EQ(rows[0].versionStatus, VS::Same);
    EXPECT_EQ(entry()->status.step, Updater::ProcessStep::Identifying);
    EXPECT_EQ(emu.state("bootloader_state")["flash_sha256"],
              sha256(tltest::FirmwareFixtures::get().bytes("zr7_1200.bin")));
    EXPECT_EQ(emu.state("bootloader_state")["enters"], 1);
}

// Nobody answers the error (the sub-tab is not drawn); removing the device
// stops it, so the task completes and the I/O thread ends.
TEST_F(UpgradeEntry, UnansweredErrorEndsWhenTheDeviceStops)
{
    ASSERT_NO_FATAL_FAILURE(startRefreshed());
    ASSERT_TRUE(emu.cut(10, "nack"));
    beginUpdate();
    EntryPtr   e       = entry();
    const auto pending = [&] { return e->status.errorPending.load(); };
    for(int i = 0; i < 1500 && !pending(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    ASSERT_TRUE(pending());
    {
        std::lock_guard<std::mutex> lock(e->status.mutex);
        EXPECT_EQ(e->status.text, "Failed to download chunk");
    }
    std::this_thread::sleep_for(std::chrono::milliseconds(300));
    EXPECT_TRUE(e->status.errorPending) << "still waiting for an answer";

    const auto t0 = std::chrono::steady_clock::now();
    d->stop(); // removal and program end stop the device the same way
    EXPECT_LT(std::chrono::steady_clock::now() - t0, std::chrono::seconds(10));
    EXPECT_FALSE(d->isRunning());
    EXPECT_TRUE(e->status.cancelRequested);
    EXPECT_EQ(emu.state("bootloader_state")["cancelled"], 1) << "the transfer was cancelled";
}

// A refused block stops the update (the tab answers every error with stop)
// with the device in its bootloader: the row is looked at again and shows
// that, not the version the application reported before; the failure and
// its reason are kept and logged.
TEST_F(UpgradeEntry, FailedUpdateShowsTheDeviceAsItIsNow)
{
    ASSERT_NO_FATAL_FAILURE(startRefreshed());
    tltest::LogCapture log;
    ASSERT_TRUE(emu.cut(10, "nack"));
    beginUpdate();
    EntryPtr e = entry();
    answerErrorsWithStop(e);
    const std::vector<int> result = waitForResult();
    ASSERT_FALSE(result.empty());
    EXPECT_EQ(result[0], int(norv::CmdResult::STATUS_ERROR));
    EXPECT_EQ(emu.state("bootloader_state")["mode"], "bootloader");
    const auto rows = snapshots();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_TRUE(rows[0].inBootloader);
    EXPECT_EQ(rows[0].versionStatus, VS::NeedsFirmware);
    EXPECT_EQ(e->failure->reason(), "Failed to download chunk");
    EXPECT_NE(log.text().find("failed: Failed to download chunk"), std::string::npos) << log.text();
    EXPECT_TRUE(d->isRunning());
}

// A transfer cut by a hang-up leaves the device in its bootloader; connected
// again it is recognised there, reads "Needs firmware" and is recovered.
TEST_F(UpgradeEntry, CutTransferLeavesABootloaderThatTheNextUpdateRecovers)
{
    ASSERT_NO_FATAL_FAILURE(startRefreshed());
    ASSERT_TRUE(emu.cut(30, "hangup"));
    beginUpdate();
    // The lost link ends the device thread, whose queue then deletes the
    // task; our copy of the entry stays.
    EntryPtr e = entry();
    answerErrorsWithStop(e);
    for(int i = 0; i < 250 && d->isRunning(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    EXPECT_FALSE(d->isRunning()) << "the hang-up ended the device thread";
    EXPECT_EQ(Handle(UD::taskId(), d).task(), nullptr);
    EXPECT_EQ(e->failure->reason(), "Failed to download chunk");
    {
        // Nothing known of a device that cannot be asked.
        std::lock_guard<std::mutex> lock(e->status.mutex);
        ASSERT_EQ(e->snapshots.size(), 1u);
        EXPECT_EQ(e->snapshots[0].versionStatus, VS::Unknown);
    }
    EXPECT_EQ(emu.state("bootloader_state")["mode"], "bootloader");

    // Connected again: a new device thread, a new entry. Our copy of the old
    // entry goes first: its updater's bootloader uses the old device's queue.
    e.reset();
    d->stop();
    std::this_thread::sleep_for(std::chrono::milliseconds(400)); // the emulator's re-link
    device.reset();
    d = nullptr;
    configured = false;
    ASSERT_NO_FATAL_FAILURE(openDevice());
    refresh();
    const auto result = waitForResult();
    ASSERT_FALSE(result.empty());
    EXPECT_EQ(result[0], 0);
    auto rows = snapshots();
    ASSERT_EQ(rows.size(), 1u);
    EXPECT_TRUE(rows[0].inBootloader);
    EXPECT_EQ(rows[0].versionStatus, VS::NeedsFirmware);
    EXPECT_STREQ(View::Tab::versionStatusText(rows[0].versionStatus, rows[0].availableVersion).text, "Needs firmware");
    beginUpdate(false); // the recovery needs no option
    EXPECT_EQ(waitForResult(60000), TWO_ACKS);
    EXPECT_EQ(emu.state("bootloader_state")["mode"], "application");
    EXPECT_EQ(emu.state("bootloader_state")["flash_sha256"],
              sha256(tltest::FirmwareFixtures::get().bytes("zr7_1200.bin")));
    EXPECT_EQ(snapshots()[0].versionStatus, VS::Same);
}

// The port of a device inside its update vanishes and comes back, once while
// it reboots into its bootloader and once while the image goes down: hot-plug
// (auto-connect on) leaves the device alone and the update goes on.
TEST_F(UpgradeEntry, HotPlugLeavesADeviceRebootingInsideItsUpdate)
{
    tltest::TempDir    settings;
    Application::State state(settings.file("settings.json"));
    g_application_state = app = &state;
    ASSERT_TRUE(Application::canAutoConnectDevices());
    ASSERT_NO_FATAL_FAILURE(startRefreshed());
    Device::NorvSerialPortMonitor::NorvSerialPort port;
    port.interfaceName = emu.linkPath();
    port.baudRate = 115200;
    port.interfaceType = "Serial";
    const auto goneAndBack = [&] {
        Device::onPortsDisconnected(state, {port});
        Device::onPortsConnected(state, {port});
        state.drainMainThreadQueue();
    };
    beginUpdate();
    for(int i = 0; i < 1500 && !d->isConnecting(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_TRUE(d->isConnecting()) << "the reboot into the bootloader";
    goneAndBack();

    EntryPtr   e           = entry();
    const auto downloading = [&] {
        std::lock_guard<std::mutex> lock(e->status.mutex);
        return e->status.step == Updater::ProcessStep::Downloading && !d->isConnecting();
    };
    for(int i = 0; i < 3000 && !downloading(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    ASSERT_TRUE(downloading()) << "the image going down";
    goneAndBack();

    EXPECT_EQ(waitForResult(60000), TWO_ACKS);
    EXPECT_TRUE(d->isRunning());
    EXPECT_EQ(emu.state("bootloader_state")["runs"], 1);
    EXPECT_EQ(emu.state("bootloader_state")["mode"], "application");
    EXPECT_EQ(state.deviceManager().devices().size(), 1u);
    state.deviceManager().stopAll();
    state.drainMainThreadQueue();
    g_application_state = nullptr;
}

} // namespace
