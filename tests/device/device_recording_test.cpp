// Recording of the raw byte stream: the file against the emulator's own log
// of what it sent (over a pty and TCP), the status texts, the failures that
// must not start a recording, and a write error in the middle of one.
#include "device/device_recording.h"
#include "device/norv_device.h"
#include "device_fixture.h"

#include <gtest/gtest.h>

#include <signal.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <cstdio>
#include <string>
#include <vector>

namespace {

using devtest::Link;
using devtest::waitFor;
using nlohmann::json;

// Tests recording at three levels: the text formatters alone, start and stop called directly on a
// device with no peer, and whole recordings of an emulator's stream. The control tests call
// startRecording and stopRecording on the test thread, while the emulator tests queue them as
// device tasks through runRecordingTask. In both cases a path has to be set as pending before a
// start can succeed, and it stays pending until the caller clears it. The emulator tests take the
// emulator's sent-byte count as an offset into its log and compare the file with the matching part
// of that log.
TEST(RecordingTextTest, StatusTexts)
{
    // Parts are cut off, not rounded: 59.9 stays at 59 sec. From an hour up the seconds are
    // dropped, so 3723 = 3600 + 2 * 60 + 3 shows as 1 hour(s), 2 min.
    const std::pair<float, const char*> durations[] = {
        {0.0f, "0 sec"}, {59.9f, "59 sec"}, {61.0f, "1 min, 1 sec"}, {3723.0f, "1 hour(s), 2 min"}};
    for (const auto& [seconds, text] : durations)
        EXPECT_EQ(Device::formatRecordingDuration(seconds), text) << seconds;

    // The values sit on both sides of each change of unit. Whole kB are truncated (999999 gives
    // 999 kB), while MB are rounded to one decimal after the unit is chosen, so 999999999 shows as
    // 1000.0 MB and not as 1.0 GB.
    const std::pair<uint64_t, const char*> sizes[] = {{9999, "9999 bytes"},   {10000, "10 kB"},
                                                      {999999, "999 kB"},     {1000000, "1.0 MB"},
                                                      {999999999, "1000.0 MB"}, {1000000000, "1.0 GB"}};
    for (const auto& [bytes, text] : sizes)
        EXPECT_EQ(Device::formatRecordingSize(bytes), text) << bytes;

    // The input is in bytes per second and the text in thousands of them, without the unit: 12345
    // / 1000 = 12.345, shown as 12.3. The status text adds the kB/s.
    EXPECT_EQ(Device::formatRecordingRate(12345.0f), "12.3");
    EXPECT_EQ(Device::formatRecordingStatus(61.0f, 12345.0f, 10000),
              "Duration:  1 min, 1 sec\nRate:           12.3 kB/s\nFile Size:   10 kB");
}

// A configuration image as the binary-configuration unit would hand it over.
std::vector<uint8_t> fixedImage()
{
    std::vector<uint8_t> image(300);
    // The factor 7 is odd, so any 256 bytes in a row of this pattern are all different. A piece
    // that is lost, doubled or shifted therefore shows up in a comparison.
    for (size_t i = 0; i < image.size(); ++i)
        image[i] = static_cast<uint8_t>(i * 7 + 3);
    image[0] = 0x75;
    image[1] = 0x65;
    return image;
}

// The announced size is separate from the image's real length, so a case can promise more than it
// delivers. The lambdas hold their own copy of the image, but readCalled is kept as a pointer and
// must outlive the source.
Device::NorvDevice::ConfigImageSource imageSource(std::vector<uint8_t> image, uint32_t reportedSize, bool* readCalled = nullptr)
{
    Device::NorvDevice::ConfigImageSource source;
    source.readSize = [reportedSize](norv::Interface&, uint32_t* size) {
        *size = reportedSize;
        return true;
    };
    source.readToBuffer = [image, readCalled](norv::Interface&, uint8_t* buffer, uint32_t capacity, uint32_t* written) {
        if (readCalled)
            *readCalled = true;
        // Never writes past the caller's buffer. With a capacity of 310 and an image of 300 bytes
        // it copies 300, reports 300 and still returns true, so only the written count gives a
        // short image away.
        const uint32_t n = std::min<uint32_t>(capacity, static_cast<uint32_t>(image.size()));
        std::copy(image.begin(), image.begin() + n, buffer);
        *written = n;
        return true;
    };
    return source;
}

// Starting and stopping without a peer: the device has a link object that
// is not open, and no thread runs, so the test thread may act as the device
// thread.
class RecordingControlTest : public ::testing::Test
{
protected:
    // Declared before the device, so it is constructed first and is still there while the device
    // is destroyed.
    devtest::AppState  app;
    Device::NorvDevice device{Device::NorvDevice::serialConnectionFromInterfaceName("/dev/null-tty", 115200)};
};

TEST_F(RecordingControlTest, PendingPathAndIdleState)
{
    EXPECT_FALSE(device.startRecording()); // nothing pending
    device.setRecordingPending(app.dir.file("first.bin"));
    // The first pending path wins: a second one is ignored until the first is cleared.
    device.setRecordingPending(app.dir.file("second.bin"));
    EXPECT_TRUE(device.isRecordingPending());
    EXPECT_EQ(device.recordingFileName(), app.dir.file("first.bin"));
    device.clearRecordingPending();
    EXPECT_FALSE(device.isRecordingPending());
    EXPECT_EQ(device.recordingFileName(), "");

    // Cannot open: nothing starts, the path stays pending.
    device.setRecordingPending(app.dir.file("no-such-folder/x.bin"));
    EXPECT_FALSE(device.startRecording());
    EXPECT_TRUE(device.isRecordingPending());
    // Without this the failed path would still be held and the next setRecordingPending would have
    // no effect.
    device.clearRecordingPending();

    device.setRecordingPending(app.dir.file("plain.bin"));
    ASSERT_TRUE(device.startRecording());
    EXPECT_FALSE(device.startRecording()); // already running
    // The rate thread gets its name some time after the start returns, so the test polls for it.
    EXPECT_TRUE(waitFor([] { return devtest::threadsNamed("TL Dev Rec Rate") == 1; }));
    // rfind with position 0 is a "starts with" test. The file size line is left out of the
    // comparison.
    EXPECT_EQ(device.getRecordingStatusString().rfind("Duration:  0 sec\nRate:           0.0 kB/s", 0), 0u)
        << device.getRecordingStatusString();
    // Pausing replaces the whole status text and reports a rate of zero, but the recording still
    // counts as started until stopRecording, which also ends the pause.
    device.setRecordingPaused(true);
    EXPECT_EQ(device.getRecordingStatusString(), "Recording Paused");
    EXPECT_EQ(device.getRecordingRate(), 0.0f);
    EXPECT_TRUE(device.stopRecording());
    EXPECT_FALSE(device.isRecordingPaused());
    EXPECT_TRUE(devtest::noThreadNamed("TL Dev Rec Rate"));
    EXPECT_TRUE(device.stopRecording()); // a second stop changes nothing
    EXPECT_EQ(device.getRecordingStatusString(), "Not recording");
    EXPECT_EQ(device.getRecordingSize(), 0u);
    EXPECT_EQ(device.getRecordingRate(), 0.0f);
    EXPECT_EQ(device.getRecordingDurationSec(), 0.0f);
    EXPECT_TRUE(device.isRecordingPending()); // the caller clears it
    // Neither the failed open nor an ordinary stop may notify the user.
    EXPECT_TRUE(app.notifications().empty());
}

TEST_F(RecordingControlTest, ImageProblemsKeepTheRecordingFromStarting)
{
    // With this setting on, the configuration image goes in front of the stream, so a start
    // depends on getting the image.
    app.setRecordExportConfig(true);
    const std::vector<uint8_t> image = fixedImage();
    const uint32_t             size = static_cast<uint32_t>(image.size());

    struct Case
    {
        const char*                           name;
        Device::NorvDevice::ConfigImageSource source;
        bool                                  readMayBeCalled;
    };
    Device::NorvDevice::ConfigImageSource sizeFails = imageSource(image, size);
    sizeFails.readSize = [](norv::Interface&, uint32_t*) { return false; };
    Device::NorvDevice::ConfigImageSource readFails = imageSource(image, size);
    readFails.readToBuffer = [](norv::Interface&, uint8_t*, uint32_t, uint32_t*) { return false; };
    // Set by the last case's readToBuffer if it is ever called. It has to stay false, since the
    // announced size alone must end that start.
    bool hugeRead = false;
    const Case cases[] = {
        {"no source", {}, false},
        {"size not read", sizeFails, false},
        {"image not read", readFails, true},
        {"shorter than announced", imageSource(image, size + 10), true},
        // A device-reported size is checked before anything is allocated.
        {"absurd size", imageSource(image, 0xFFFFFFFFu, &hugeRead), false},
    };
    const std::vector<uint8_t> earlier = {'o', 'l', 'd'};
    for (const Case& c : cases)
        for (const bool existed : {false, true})
        {
            SCOPED_TRACE(std::string(c.name) + (existed ? ", over an earlier recording" : ""));
            // Each run gets its own file name, so what one case leaves behind cannot affect the
            // next.
            const std::string path = app.dir.file(std::string(c.name) + (existed ? "-earlier" : "") + ".bin");
            if (existed)
                std::ofstream(path, std::ios::binary).write("old", 3);
            device.setConfigImageSource(c.source);
            device.setRecordingPending(path);
            EXPECT_FALSE(device.startRecording());
            EXPECT_FALSE(device.isRecording());
            // A partial image does not stay; an earlier file stays as it was.
            EXPECT_EQ(devtest::readFile(path), existed ? earlier : std::vector<uint8_t>());
            // An empty result from readFile does not tell a missing file from an empty one, so
            // existence is checked separately.
            EXPECT_EQ(existed, std::filesystem::exists(path));
            // A failed start keeps its path pending, and the next round's path would be ignored.
            device.clearRecordingPending();
        }
    // No file with a temporary ".saving-" name may be left in the folder after any of the
    // failures.
    for (const auto& entry : std::filesystem::directory_iterator(app.dir.path()))
        EXPECT_EQ(entry.path().filename().string().find(".saving-"), std::string::npos) << entry.path();
    EXPECT_FALSE(hugeRead);
    EXPECT_TRUE(devtest::noThreadNamed("TL Dev Rec Rate"));
}

// A recording goes through the one writer's link rule: another user's link
// in a sticky world-writable folder, also a dangling one or one to a folder,
// is not recorded through. Making a link of another user takes root.
TEST_F(RecordingControlTest, LinksOfOthersInStickyFoldersAsRoot)
{
    if (::geteuid() != 0)
        GTEST_SKIP() << "needs root";
    const std::string shared = app.dir.file("shared");
    // The mode is set by a chmod afterwards because the umask would cut bits from a mode given at
    // creation.
    std::filesystem::create_directory(shared);
    ::chmod(shared.c_str(), 01777);
    const std::string victim = app.dir.file("victim.bin");
    const std::string made = app.dir.file("made.bin");
    // lchown changes the owner of the link itself. chown would follow it to the target, and would
    // fail on the dangling link.
    const auto linkOfNobody = [](const std::string& at, const std::string& to) {
        std::filesystem::create_symlink(to, at);
        EXPECT_EQ(::lchown(at.c_str(), 65534, 65534), 0);
        return at;
    };
    // Three shapes: a link to a file that exists, a link whose target does not exist, and a link
    // to a folder in the middle of the path, which leads to the same victim file.
    const std::string paths[] = {linkOfNobody(shared + "/x.bin", victim), linkOfNobody(shared + "/d.bin", made),
                                 linkOfNobody(shared + "/folder", app.dir.path()) + "/victim.bin"};
    const std::vector<uint8_t> earlier = {'o', 'l', 'd'};
    std::ofstream(victim, std::ios::binary).write("old", 3);
    for (const std::string& path : paths)
    {
        SCOPED_TRACE(path);
        device.setRecordingPending(path);
        EXPECT_FALSE(device.startRecording());
        EXPECT_NE(device.recordingStartError().find("a link of another user in a shared folder is not followed"),
                  std::string::npos)
            << device.recordingStartError();
        device.clearRecordingPending();
    }
    // The refusal must come before anything is opened for writing: the existing target keeps its
    // bytes, and the dangling link's target is not created.
    EXPECT_EQ(devtest::readFile(victim), earlier);
    EXPECT_FALSE(std::filesystem::exists(made));
}

// Recording a device that talks to the emulator, which logs every byte it
// sends: the file must equal that log from the start of the recording.
class DeviceRecordingTest : public ::testing::TestWithParam<Link>
{
protected:
    void SetUp() override
    {
        txLog = app.dir.file("emulator-tx.bin");
        ASSERT_TRUE(emulator.start(GetParam(), {"--log-tx", txLog})) << emulator.error();
        device = std::make_unique<Device::NorvDevice>(devtest::emulatorConnection(GetParam(), emulator));
        ASSERT_TRUE(device->start());
        // Over TCP, waiting for the client event makes sure the emulator has the connection before
        // a test asks it to send.
        if (GetParam() == Link::Tcp)
        {
            ASSERT_FALSE(emulator.waitForEvent("client").is_null());
        }
    }

    void TearDown() override
    {
        // The device goes first, so it does not see its peer disappear while it is still running.
        device.reset();
        emulator.stop();
    }

    // The count of bytes sent so far doubles as an index into the transmit log. If the command
    // fails it returns 0 and the test is marked as failed.
    uint64_t emulatorTxBytes()
    {
        json stats;
        EXPECT_TRUE(emulator.controlOk({{"cmd", "stats"}}, &stats)) << emulator.error();
        return stats.value("tx_bytes", uint64_t(0));
    }

    // Wraps the bool of the member function in a command result, as a task has to return one, and
    // gives true only if the task's result is acknowledged.
    bool runRecordingTask(const char* name, bool (Device::NorvDevice::*op)())
    {
        // The ids every view of a device shares for these two tasks.
        return devtest::runTask(*device, name, [op](Device::NorvDevice& d) {
                   return norv::CompositeResult((d.*op)() ? norv::CmdResult::ACK_OK : norv::CmdResult::STATUS_ERROR);
               }).allAck();
    }

    bool startStream(int rateHz, int count)
    {
        json command = {{"cmd", "stream"},
                        {"id", "imu"},
                        {"set", 0x80},
                        {"fields", json::array({json::array({0x04, "3f8000003f80000040000000"}),
                                                json::array({0x05, "3c23d70a3c23d70abc23d70a"})})},
                        {"rate_hz", rateHz}};
        // A count of 0 leaves the key out, and the stream then runs until stop_stream.
        if (count > 0)
            command["count"] = count;
        return emulator.controlOk(command);
    }

    devtest::AppState                   app;
    tltest::Emulator                    emulator;
    std::string                         txLog;
    std::unique_ptr<Device::NorvDevice> device;
};

TEST_P(DeviceRecordingTest, FileIsImageThenEveryByteSentAfterTheStart)
{
    app.setRecordExportConfig(true);
    const std::vector<uint8_t> image = fixedImage();
    device->setConfigImageSource(imageSource(image, static_cast<uint32_t>(image.size())));

    // Some traffic before the start that must not be in the file.
    ASSERT_TRUE(startStream(500, 50));
    ASSERT_FALSE(emulator.waitForEvent("stream_done").is_null());
    // Gives the device time to read what is still on its way. Bytes sent before the offset but
    // read after the start would be in the file and not in the expected data.
    std::this_thread::sleep_for(std::chrono::milliseconds(50));
    const uint64_t offset = emulatorTxBytes();

    const std::string path = app.dir.file("recording.bin");
    device->setRecordingPending(path);
    ASSERT_TRUE(runRecordingTask(Device::NorvDevice::START_RECORDING_TASK, &Device::NorvDevice::startRecording));
    device->clearRecordingPending();
    ASSERT_TRUE(device->isRecording());
    EXPECT_TRUE(waitFor([] { return devtest::threadsNamed("TL Dev Rec Rate") == 1; }));

    // Packets, bytes that belong to no packet, and a packet cut short.
    ASSERT_TRUE(startStream(1000, 300));
    ASSERT_FALSE(emulator.waitForEvent("stream_done").is_null());
    // None of this needs to parse as a packet; the recording has to hold it all the same.
    ASSERT_TRUE(emulator.controlOk({{"cmd", "send_raw"}, {"hex", "00ff7565aa7565800e0e04"}}));
    const uint64_t sent = emulatorTxBytes() - offset;
    // The recording size counts stream bytes only: the 300 bytes of the image are in the file but
    // not in this number. Stopping before the sizes match would lose the bytes still in transit.
    ASSERT_TRUE(waitFor([&] { return device->getRecordingSize() == sent; })) << device->getRecordingSize() << " of " << sent;
    EXPECT_GT(device->getRecordingDurationSec(), 0.0f);
    ASSERT_TRUE(waitFor([&] { return device->getRecordingRate() > 0.0f; }, 3000));

    ASSERT_TRUE(runRecordingTask(Device::NorvDevice::STOP_RECORDING_TASK, &Device::NorvDevice::stopRecording));
    EXPECT_FALSE(device->isRecording());
    EXPECT_TRUE(devtest::noThreadNamed("TL Dev Rec Rate"));

    const std::vector<uint8_t> log = devtest::readFile(txLog);
    // Nothing may have been sent since the count was taken, or the expected data would run past
    // the end of the recording.
    ASSERT_EQ(log.size(), offset + sent);
    std::vector<uint8_t> expected = image;
    expected.insert(expected.end(), log.begin() + static_cast<long>(offset), log.end());
    const std::vector<uint8_t> file = devtest::readFile(path);
    ASSERT_EQ(file.size(), expected.size());
    EXPECT_TRUE(file == expected);
    // Parsing goes on beside the recording: 50 packets were streamed before the start and 300
    // after it.
    EXPECT_GT(device->getDiagnostics()->dataPackets, 300u);
}

TEST_P(DeviceRecordingTest, StartInTheMiddleOfAStream)
{
    // Without the image the file starts wherever the stream was.
    ASSERT_TRUE(startStream(1000, 0));
    std::this_thread::sleep_for(std::chrono::milliseconds(100));
    const std::string path = app.dir.file("mid.bin");
    device->setRecordingPending(path);
    ASSERT_TRUE(runRecordingTask(Device::NorvDevice::START_RECORDING_TASK, &Device::NorvDevice::startRecording));
    std::this_thread::sleep_for(std::chrono::milliseconds(200));
    // The stream is stopped before the total is read, so the total is final and bytesRead can
    // reach it exactly.
    ASSERT_TRUE(emulator.controlOk({{"cmd", "stop_stream"}, {"id", "imu"}}));
    const uint64_t total = emulatorTxBytes();
    // bytesRead covers everything since the device started, not just the recording, so it is
    // compared with the emulator's whole count.
    ASSERT_TRUE(waitFor([&] { return device->getDiagnostics()->bytesRead == total; }));
    ASSERT_TRUE(runRecordingTask(Device::NorvDevice::STOP_RECORDING_TASK, &Device::NorvDevice::stopRecording));

    const std::vector<uint8_t> log = devtest::readFile(txLog);
    const std::vector<uint8_t> file = devtest::readFile(path);
    // The lower bound keeps the comparison from passing on an almost empty file; the upper one
    // shows that the recording really began after the stream did.
    ASSERT_GT(file.size(), 1000u);
    ASSERT_LT(file.size(), log.size());
    // The exact start is not known, so the file is matched against the end of the log: with 10000
    // bytes logged and 6000 recorded, it must equal log bytes 4000 to 9999.
    EXPECT_TRUE(std::equal(file.begin(), file.end(), log.end() - static_cast<long>(file.size())));
}

TEST_P(DeviceRecordingTest, WriteErrorStopsTheRecordingAndKeepsWhatWasWritten)
{
    // A file-size limit makes the disk "full" after 64 KiB (the write then
    // fails with EFBIG: the writer does not let SIGXFSZ end the program).
    struct LimitGuard
    {
        rlimit old{};
        LimitGuard()
        {
            getrlimit(RLIMIT_FSIZE, &old);
            rlimit limited = old;
            // Only the soft limit is lowered. The hard limit stays, so the destructor can raise
            // the soft one again without privileges, also when an ASSERT leaves the block early.
            limited.rlim_cur = 64 * 1024;
            setrlimit(RLIMIT_FSIZE, &limited);
        }
        ~LimitGuard()
        {
            setrlimit(RLIMIT_FSIZE, &old);
        }
    };

    const uint64_t    offset = emulatorTxBytes();
    const std::string path = app.dir.file("full.bin");
    {
        LimitGuard limit;
        device->setRecordingPending(path);
        ASSERT_TRUE(runRecordingTask(Device::NorvDevice::START_RECORDING_TASK, &Device::NorvDevice::startRecording));
        ASSERT_TRUE(startStream(2000, 0));
        // Each packet carries two fields of 12 bytes, so 64 KiB take at most about 2730 packets,
        // or some 1.4 seconds at 2000 Hz, well within the 10 seconds allowed.
        EXPECT_TRUE(waitFor([&] { return !device->isRecording(); }, 10000));
        ASSERT_TRUE(emulator.controlOk({{"cmd", "stop_stream"}, {"id", "imu"}}));
    }
    EXPECT_TRUE(device->isRunning()); // the device itself goes on

    int stopped = 0;
    for (const Widget::Message& m : app.notifications())
        if (m.title == "Recording stopped")
        {
            ++stopped;
            EXPECT_EQ(m.level, Widget::Message::Error);
            EXPECT_NE(m.text.find(path), std::string::npos);
        }
    // The stream goes on after the failed write, yet the user is told just once.
    EXPECT_EQ(stopped, 1);

    const std::vector<uint8_t> log = devtest::readFile(txLog);
    const std::vector<uint8_t> file = devtest::readFile(path);
    // What had not been written when the error came may be missing, so the size is only bounded:
    // at least half the limit, and never more than it.
    EXPECT_GE(file.size(), 32u * 1024u);
    EXPECT_LE(file.size(), 64u * 1024u);
    // Checked first because std::equal would otherwise read past the end of the log.
    ASSERT_GE(log.size(), offset + file.size());
    EXPECT_TRUE(std::equal(file.begin(), file.end(), log.begin() + static_cast<long>(offset)));
}

// Runs every TEST_P above once over a pty and once over TCP.
INSTANTIATE_TEST_SUITE_P(Links, DeviceRecordingTest, ::testing::Values(Link::Pty, Link::Tcp));

} // namespace
