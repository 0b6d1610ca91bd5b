// A recording with "RecordExportConfig" on, with the device's own default
// image source: the file starts with the configuration image the protocol
// core reads from the device (a device with a full settings store), and the
// received bytes follow right after it.
#include "device_fixture.h"

#include "protocol/norv_binary.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <fstream>

using devtest::Link;
using nlohmann::json;

TEST(NorvDeviceConfigImage, RecordingStartsWithTheDevicesConfigurationImage)
{
    devtest::AppState app;
    app.setRecordExportConfig(true);

    // Every setting of the generated profile answers READ with its own value.
    std::ifstream settingsIn(std::string(TL_SOURCE_DIR) + "/protocol/generated/emulator_settings.json");
    ASSERT_TRUE(settingsIn);
    json settings = json::parse(settingsIn);
    for (json& command : settings["commands"])
    {
        std::string value(size_t(command.value("key_bytes", 0)) * 2, '0');
        for (int i = 0; i < 6; ++i)
        {
            char digits[3];
            std::snprintf(digits, sizeof digits, "%02x", (command["set"].get<int>() * 7 + command["field"].get<int>() + i) & 0xFF);
            value += digits;
        }
        command["default"] = value;
    }
    const std::string settingsPath = app.dir.file("emulator-settings.json");
    std::ofstream(settingsPath) << settings.dump();

    tltest::Emulator emulator;
    ASSERT_TRUE(emulator.start(Link::Pty,
                               {"--profile", std::string(TL_SOURCE_DIR) + "/tests/protocol/binary/full_config_device.json",
                                "--settings", settingsPath}))
        << emulator.error();
    Device::NorvDevice device(devtest::emulatorConnection(Link::Pty, emulator));
    ASSERT_TRUE(device.start());

    const std::string path = app.dir.file("recording.bin");
    device.setRecordingPending(path);
    ASSERT_TRUE(devtest::runTask(device, Device::NorvDevice::START_RECORDING_TASK,
                                 [](Device::NorvDevice& d) {
                                     return norv::CompositeResult(d.startRecording() ? norv::CmdResult::ACK_OK
                                                                                     : norv::CmdResult::STATUS_ERROR);
                                 },
                                 30000)
                    .allAck());
    device.clearRecordingPending();
    ASSERT_TRUE(device.isRecording());

    json stats;
    ASSERT_TRUE(emulator.controlOk({{"cmd", "stats"}}, &stats));
    const uint64_t txAtStart = stats.value("tx_bytes", uint64_t(0));
    ASSERT_TRUE(emulator.controlOk({{"cmd", "stream"}, {"id", "imu"}, {"set", 0x80},
                                    {"fields", json::array({json::array({0x04, "3f8000003f80000040000000"})})},
                                    {"rate_hz", 500}, {"count", 50}}));
    ASSERT_FALSE(emulator.waitForEvent("stream_done").is_null());
    ASSERT_TRUE(emulator.controlOk({{"cmd", "stats"}}, &stats));
    const uint64_t streamed = stats.value("tx_bytes", uint64_t(0)) - txAtStart;
    ASSERT_TRUE(devtest::waitFor([&] { return device.getRecordingSize() >= streamed; }));
    ASSERT_TRUE(devtest::runTask(device, Device::NorvDevice::STOP_RECORDING_TASK, [](Device::NorvDevice& d) {
                    return norv::CompositeResult(d.stopRecording() ? norv::CmdResult::ACK_OK
                                                                   : norv::CmdResult::STATUS_ERROR);
                }).allAck());

    uint32_t fileSize = 0;
    uint32_t imageLength = 0;
    ASSERT_TRUE(norv::NorvBinary::isBinaryConfigFile(path.c_str(), fileSize, imageLength))
        << "the file must open with a configuration image";
    EXPECT_GT(imageLength, 0u);
    EXPECT_EQ(uint64_t(fileSize) - imageLength, streamed) << "the received bytes follow the image, none before";
    // The image walks cleanly on its own.
    const std::vector<uint8_t> file = devtest::readFile(path);
    uint32_t total = 0;
    uint32_t good = 0;
    EXPECT_TRUE(norv::NorvBinary::configCallbackFromBuffer(file.data(), imageLength, total, good,
                                                           norv::NorvBinary::Callback(nullptr), nullptr));
    EXPECT_EQ(total, imageLength);
    device.disconnect(true);
}
