// The Monitor against the demo emulator without drawing: the demo's settings
// and formats as the host reads them, the recording control's notices and
// file, the throttled message-format read and the Sensors rebinding after a
// reconnect.
#include "views/monitor/monitor.h"
#include "widgets/toolkit/recording_start.h"
#include "views/monitor/sensor.h"
#include "views/monitor/monitor_fixture.h"

#include "device/config_bulk.h"
#include "device/config_message_format.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <mutex>
#include <filesystem>
#include <thread>

namespace {

using monitortest::DemoDevice;
using monitortest::Link;

class DemoLinkTest : public ::testing::TestWithParam<Link>
{
};

// Every setting the demo lists reads back well-formed, and its formats are
// the documented ones.
TEST_P(DemoLinkTest, DemoSettingsAndFormatsReadBack)
{
    DemoDevice demo;
    ASSERT_TRUE(demo.start(GetParam())) << demo.error;
    const int owner = 0;
    const norv::CompositeResult read = devtest::runTask(*demo.device, &owner, [](Device::NorvDevice& d) {
        norv::CompositeResult result;
        Device::bulkRead(d.config(), result);
        return result;
    });
    ASSERT_GT(read.size(), 20u);
    for (const auto& entry : read)
        EXPECT_TRUE(norv_cmd_result_is_ack(entry.cmdResult.value))
            << std::hex << entry.descriptor.value << " " << entry.cmdResult.name();
    EXPECT_TRUE(demo.device->config().configLoaded.load());

    ASSERT_TRUE(demo.pump([&] { return demo.device->config().formatsLoaded.load(); }));
    Device::Config& config = demo.device->config();
    for (uint8_t field : {0x04, 0x05, 0x06, 0x0C, 0x12})
        EXPECT_TRUE(Device::hasFieldInMessageFormat(config, 0x80, field)) << int(field);
    EXPECT_FALSE(Device::hasFieldInMessageFormat(config, 0x80, 0x07));
}

INSTANTIATE_TEST_SUITE_P(Links, DemoLinkTest, ::testing::Values(Link::Pty, Link::Tcp));

struct Notice
{
    int level;
    std::string text;
    bool operator==(const Notice& o) const { return level == o.level && text == o.text; }
};

std::ostream& operator<<(std::ostream& os, const Notice& n) { return os << n.level << " \"" << n.text << "\""; }

std::vector<Notice> recordingNotices(DemoDevice& demo)
{
    std::vector<Notice> out;
    for (const Widget::Message& m : demo.app.notifications())
        if (m.title == "Binary Recording")
            out.push_back({m.level, m.text});
    return out;
}

// Pumps the frames' work until `count` notices came.
std::vector<Notice> collectUntil(DemoDevice& demo, View::Monitor&, size_t count)
{
    std::vector<Notice> got;
    demo.pump([&] {
        for (const Notice& n : recordingNotices(demo))
            got.push_back(n);
        return got.size() >= count;
    });
    return got;
}

TEST(MonitorRecording, NoticesAndTheFileHoldsTheSentBytes)
{
    DemoDevice demo;
    ASSERT_TRUE(demo.start(Link::Tcp)) << demo.error;
    View::Monitor monitor;
    Device::NorvDevice& device = *demo.device;
    std::string answer;
    bool chosen = false;
    const auto savedDialog = View::Monitor::saveDialog();
    View::Monitor::saveDialog() = [&](const std::string& defaultName,
                                      const std::vector<Utility::FileSystem::FileFilter>& filters,
                                      Utility::FileSystem::DialogAnswer reply) {
        EXPECT_EQ(filters, (std::vector<Utility::FileSystem::FileFilter>{{"Binary files", "bin"}}));
        EXPECT_EQ(defaultName.rfind("TNV-ZK7-GNSS_INS_6284.000777_", 0), 0u) << defaultName;
        // The serial number's dot is no extension: the name ends in ".bin".
        EXPECT_EQ(defaultName.substr(defaultName.size() - 4), ".bin") << defaultName;
        reply(chosen ? answer : std::string());
        return true;
    };
    using M = Widget::Message;

    // Cancelled dialog: nothing failed, nothing said, nothing pending, no file.
    monitor.startRecordingClicked(device);
    EXPECT_EQ(recordingNotices(demo), std::vector<Notice>{});
    EXPECT_FALSE(device.isRecordingPending());

    // No dialog could be shown: an error saying so, nothing pending.
    const auto answering = View::Monitor::saveDialog();
    View::Monitor::saveDialog() = [](const std::string&, const std::vector<Utility::FileSystem::FileFilter>&,
                                     Utility::FileSystem::DialogAnswer) { return false; };
    monitor.startRecordingClicked(device);
    EXPECT_EQ(recordingNotices(demo),
              (std::vector<Notice>{{M::Error, "The save dialog could not be shown: no recording was started."}}));
    EXPECT_FALSE(device.isRecordingPending());
    View::Monitor::saveDialog() = answering;

    // A file that cannot be opened: the start fails on the device.
    chosen = true;
    answer = demo.app.dir.file("no-such-folder/recording.bin");
    monitor.startRecordingClicked(device);
    EXPECT_TRUE(device.isRecordingPending());
    monitor.startRecordingClicked(device); // a second click while pending does nothing
    EXPECT_EQ(collectUntil(demo, monitor, 2),
              (std::vector<Notice>{{M::Plain, "Starting recording..."},
                                   {M::Error, "Failed to start recording.\n" + answer + ": No such file or directory"}}));
    EXPECT_FALSE(device.isRecordingPending());

    // Three seconds recorded, under a name holding a dot: it gets ".bin".
    const std::string file = demo.app.dir.file("TNV_6284.000777_run.bin");
    answer = demo.app.dir.file("TNV_6284.000777_run");
    monitor.startRecordingClicked(device);
    EXPECT_EQ(collectUntil(demo, monitor, 2),
              (std::vector<Notice>{{M::Plain, "Starting recording..."}, {M::Success, "Recording started."}}));
    ASSERT_TRUE(device.isRecording());
    std::this_thread::sleep_for(std::chrono::seconds(3));
    monitor.stopRecordingConfirmed(device);
    monitor.stopRecordingConfirmed(device); // queued already: nothing more
    EXPECT_EQ(collectUntil(demo, monitor, 2),
              (std::vector<Notice>{{M::Plain, "Stopping recording..."}, {M::Success, Widget::recordingStoppedText(device)}}));
    EXPECT_FALSE(device.isRecording());
    View::Monitor::saveDialog() = savedDialog;

    EXPECT_FALSE(std::filesystem::exists(demo.app.dir.file("no-such-folder")));
    const std::vector<uint8_t> recorded = devtest::readFile(file);
    // 3 s of 100 packets a second of 80 bytes or so.
    ASSERT_GT(recorded.size(), 2u * 100u * 60u);
    EXPECT_NE(monitortest::recordingOffsetInLog(recorded, demo.txLog), std::string::npos)
        << "the recording is not one run of the bytes the emulator sent";
}

// Starts a recording into `file` as the button and the dialog would.
void startRecording(DemoDevice& demo, View::Monitor& monitor, const std::string& file)
{
    const auto savedDialog = View::Monitor::saveDialog();
    View::Monitor::saveDialog() = [&](const std::string&, const std::vector<Utility::FileSystem::FileFilter>&,
                                      Utility::FileSystem::DialogAnswer reply) {
        reply(file);
        return true;
    };
    monitor.startRecordingClicked(*demo.device);
    View::Monitor::saveDialog() = savedDialog;
    collectUntil(demo, monitor, 2);
}

// Every byte the device received, in order.
struct Received : Device::NorvDevice::IoMonitor
{
    void deviceBytesReceived(const Device::NorvDevice&, const uint8_t* data, size_t length) override
    {
        std::lock_guard<std::mutex> lock(mutex);
        bytes.insert(bytes.end(), data, data + length);
    }
    std::mutex           mutex;
    std::vector<uint8_t> bytes;
};

// The emulator goes away mid-recording: the device thread closes the file
// with everything that came before the link closed, the button is no longer
// "stop", and a stop answered afterwards says so.
TEST(MonitorRecording, LinkLossClosesTheFileWithEverythingSent)
{
    DemoDevice demo;
    ASSERT_TRUE(demo.start(Link::Tcp)) << demo.error;
    View::Monitor monitor;
    const std::string file = demo.app.dir.file("lost.bin");
    startRecording(demo, monitor, file);
    ASSERT_TRUE(demo.device->isRecording());
    std::this_thread::sleep_for(std::chrono::seconds(1));
    demo.emulator.stop();
    ASSERT_TRUE(demo.pump([&] { return !demo.device->isRunning(); }));
    EXPECT_FALSE(demo.device->isRecording());
    // The loss said so once; a stop confirmed afterwards has nothing to add.
    std::vector<Notice> said;
    demo.pump([&] {
        for (const Notice& n : recordingNotices(demo))
            said.push_back(n);
        return !said.empty();
    });
    ASSERT_EQ(said.size(), 1u);
    EXPECT_EQ(said[0].text.rfind("Recording stopped: ", 0), 0u) << said[0].text;
    monitor.stopRecordingConfirmed(*demo.device);
    demo.pump([] { return false; }, 500);
    EXPECT_EQ(recordingNotices(demo), std::vector<Notice>{});

    const std::vector<uint8_t> recorded = devtest::readFile(file);
    ASSERT_GT(recorded.size(), 100u * 60u);
    std::vector<uint8_t> sent;
    const size_t at = monitortest::recordingOffsetInLog(recorded, demo.txLog, &sent);
    ASSERT_NE(at, std::string::npos) << "the recording is not one run of the bytes the emulator sent";
    EXPECT_EQ(at + recorded.size(), sent.size()) << "the recording lost its tail";
}

// The program ends mid-recording: its exit path stops the device, and the
// file ends with the last byte the device received.
TEST(MonitorRecording, ExitClosesTheFileWithEverythingReceived)
{
    auto demo = std::make_unique<DemoDevice>();
    ASSERT_TRUE(demo->start(Link::Tcp)) << demo->error;
    Received received;
    demo->device->addIoMonitor(&received);
    View::Monitor monitor;
    tltest::TempDir out;
    const std::string file = out.file("exit.bin");
    startRecording(*demo, monitor, file);
    ASSERT_TRUE(demo->device->isRecording());
    std::this_thread::sleep_for(std::chrono::seconds(1));

    Application::shutdownState(demo->app.state.release());
    const std::vector<uint8_t> recorded = devtest::readFile(file);
    ASSERT_GT(recorded.size(), 100u * 60u);
    ASSERT_GE(received.bytes.size(), recorded.size());
    EXPECT_TRUE(std::equal(recorded.begin(), recorded.end(), received.bytes.end() - recorded.size()))
        << "the file does not end with the last bytes received";
}

// A device that refuses the message-format read is asked again at most once a second.
TEST(MonitorFormats, FailedReadIsRetriedAtMostOnceASecond)
{
    DemoDevice demo;
    ASSERT_TRUE(demo.start(Link::Tcp, "10", {{{"cmd", "nack"}, {"set", 0x0C}, {"field", 0x0F}, {"code", 3}}}))
        << demo.error;
    View::Monitor monitor;
    ASSERT_FALSE(demo.device->config().formatsLoaded.load());
    int queued = 0;
    const auto start = std::chrono::steady_clock::now();
    while (std::chrono::steady_clock::now() - start < std::chrono::milliseconds(2500))
    {
        demo.app.state->drainMainThreadQueue();
        if (monitor.requestMessageFormats(*demo.device, Device::getCurrentTimestamp()))
            ++queued;
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    EXPECT_GE(queued, 2);
    EXPECT_LE(queued, 3);
    EXPECT_FALSE(demo.device->config().formatsLoaded.load());
}

// After the current device reconnects, the plots follow its new stores.
TEST(SensorsSection, RebindsWhenTheCurrentDeviceReconnects)
{
    DemoDevice demo;
    ASSERT_TRUE(demo.start(Link::Tcp)) << demo.error;
    View::Tab::SensorState sensors;
    Application::DeviceManager& manager = demo.app.state->deviceManager();
    manager.setCurrentDevice(-1);
    manager.setCurrentDevice(demo.device);
    ASSERT_TRUE(demo.pump([&] { return sensors.plotStore() != nullptr; }));
    const auto first = sensors.plotStore();
    ASSERT_NE(first, nullptr);

    manager.disconnect(demo.device, true, false);
    ASSERT_TRUE(demo.pump([&] { return !demo.device->isRunning(); }));
    ASSERT_TRUE(demo.emulator.waitForEvent("client_closed").is_object());
    ASSERT_TRUE(manager.connect(demo.device, false, false));
    ASSERT_TRUE(demo.pump([&] { return sensors.plotStore() && sensors.plotStore() != first; }, 10000));
    // Data reaches the buffer the accel plot is bound to.
    auto buffer = sensors.plotStore()->getBuffer(norv::DescriptorId(0x80, 0x04, 0));
    ASSERT_NE(buffer, nullptr);
    EXPECT_TRUE(demo.pump([&] { return buffer->count() > 10; }));
    EXPECT_TRUE(sensors.plots()[2]->hasBuffers());
}

} // namespace
