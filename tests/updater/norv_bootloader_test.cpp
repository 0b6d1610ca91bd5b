// The device-protocol bootloader against the emulator's bootloader mode:
// paced transfer, identification, cancel, status, the keys, and the choice
// of protocol object per model.
#include "bootloader_fixture.h"
#include "updater/norv_bootloader.h"
#include "updater/ymodem_bootloader.h"

#include "app/sha256.h"

#include <chrono>
#include <numeric>

namespace {

using nlohmann::json;
using tltest::bootProfile;
using Core = ::Bootloader::CoreType;

class NorvBootloaderTest : public tltest::BootloaderDevice
{
protected:
    void startBoot(json extra = json::object())
    {
        json boot = {{"mode", "bootloader"}, {"guard", tltest::TEST_GUARD}, {"erase_ms", 50}, {"filedata_ack_ms", 3}};
        boot.update(extra);
        start(bootProfile(boot));
    }

    // Polls until the oldest outstanding command has finished.
    norv::CmdResult waitPending(NorvBootloader& boot)
    {
        const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(5);
        norv::CmdResult result = boot.checkPendingCmd();
        while(!result.isFinished() && result != norv::CmdResult::STATUS_NONE &&
              std::chrono::steady_clock::now() < until)
            result = boot.checkPendingCmd();
        return result;
    }

    // Filedata payloads the emulator received, in order.
    std::vector<std::string> filedataLog()
    {
        std::vector<std::string> out;
        for(const json& entry : commandLog())
            if(entry[0] == 0x7E && entry[1] == 0x0F)
                out.push_back(entry[2]);
        return out;
    }
};

TEST_F(NorvBootloaderTest, TransfersAnImageOneSegmentAtATime)
{
    startBoot();
    std::vector<uint8_t> image(600);
    std::iota(image.begin(), image.end(), uint8_t(7));

    NorvBootloader boot(device);
    EXPECT_EQ(boot.checkPendingCmd(), norv::CmdResult::STATUS_NONE); // nothing outstanding, nothing sent
    boot.flushQueue();
    EXPECT_TRUE(commandLog().empty());

    ASSERT_TRUE(boot.beginDownloadAsync("app.bin", image.data(), image.size()));
    EXPECT_FALSE(boot.beginDownloadAsync("app.bin", image.data(), image.size())); // Download still outstanding
    EXPECT_FALSE(boot.isReadyForNextSegment());
    ASSERT_EQ(waitPending(boot), norv::CmdResult::ACK_OK); // after the erase delay

    uint32_t offset = 0;
    while(offset < image.size())
    {
        ASSERT_TRUE(boot.isReadyForNextSegment());
        const uint32_t before = offset;
        ASSERT_TRUE(boot.sendSegmentAsync(offset, image.data(), image.size()));
        EXPECT_EQ(offset - before, std::min<uint32_t>(248, uint32_t(image.size()) - before));
        EXPECT_FALSE(boot.isReadyForNextSegment()) << "until its result has been read";
        ASSERT_EQ(waitPending(boot), norv::CmdResult::ACK_OK);
    }
    EXPECT_TRUE(boot.isReadyForNextSegment());
    ASSERT_TRUE(boot.finishDownload());

    const json s = state();
    EXPECT_EQ(s["offsets"], json({0, 248, 496}));
    EXPECT_EQ(s["overlaps"], 0);
    EXPECT_EQ(s["finished"], 1);
    EXPECT_EQ(s["flash_size"], 600);
    SHA256 sha;
    sha.update(image.data(), image.size());
    EXPECT_EQ(s["flash_sha256"], SHA256::toHex(sha.digest()));
    // The finish block: offset 600, reserved 0xFF, no data.
    EXPECT_EQ(filedataLog().back(), "00000258ff");
}

TEST_F(NorvBootloaderTest, RefusedSegmentIsReportedOnceAndRetired)
{
    startBoot();
    std::vector<uint8_t> image(300, 0x5A);
    NorvBootloader boot(device);
    ASSERT_TRUE(boot.beginDownloadAsync("", image.data(), image.size()));
    ASSERT_EQ(waitPending(boot), norv::CmdResult::ACK_OK);
    uint32_t offset = 248; // not where the device expects the next block
    ASSERT_TRUE(boot.sendSegmentAsync(offset, image.data(), image.size()));
    EXPECT_EQ(waitPending(boot), norv::CmdResult::NACK_INVALID_PARAM);
    EXPECT_EQ(boot.checkPendingCmd(), norv::CmdResult::STATUS_NONE);
    EXPECT_TRUE(boot.isReadyForNextSegment());
}

TEST_F(NorvBootloaderTest, AbortFlushesThenSendsTheCancelBlock)
{
    startBoot();
    std::vector<uint8_t> image(1000, 0x11);
    NorvBootloader boot(device);
    ASSERT_TRUE(boot.beginDownloadAsync("", image.data(), image.size()));
    ASSERT_EQ(waitPending(boot), norv::CmdResult::ACK_OK);
    uint32_t offset = 0;
    ASSERT_TRUE(boot.sendSegmentAsync(offset, image.data(), image.size()));
    EXPECT_TRUE(boot.abortTransfer()); // waits for the segment's ACK first
    EXPECT_EQ(filedataLog().back(), "ffffffffff");
    const json s = state();
    EXPECT_EQ(s["cancelled"], 1);
    EXPECT_EQ(s["overlaps"], 0);
}

TEST_F(NorvBootloaderTest, Identification)
{
    const struct
    {
        const char* name;
        json        rules; // emulator rules applied first
        const char* mode;
        bool        responded, inBootloader, supportsDeviceInfo;
        uint16_t    version;
        Core        core;
    } cases[] = {
        {"Info answered", json::array(), "bootloader", true, true, true, 1405, Core::Imu},
        {"Info refused", json::array({{{"cmd", "nack"}, {"set", 0x7E}, {"field", 0x02}, {"code", 1}}}), "bootloader",
         true, false, true, 0, Core::Unknown},
        {"Info silent, Ping NACK 4", json::array({{{"cmd", "silent"}, {"set", 0x7E}, {"field", 0x02}}}), "bootloader",
         true, true, true, 0, Core::Unknown},
        {"Info silent, Ping ACK", json::array({{{"cmd", "silent"}, {"set", 0x7E}, {"field", 0x02}}}), "application",
         true, false, true, 0, Core::Unknown},
        {"silent device", json::array({{{"cmd", "silent"}}}), "bootloader", false, false, true, 0, Core::Unknown},
    };
    startBoot();
    for(const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(emulator.controlOk({{"cmd", "normal"}}));
        ASSERT_TRUE(emulator.controlOk({{"cmd", "set_mode"}, {"mode", c.mode}}));
        for(const json& rule : c.rules)
            ASSERT_TRUE(emulator.controlOk(rule));
        NorvBootloader boot(device);
        const ::Bootloader::BootloaderInfo& info = boot.bootloaderInfo(true, 50);
        EXPECT_EQ(info.responded, c.responded);
        EXPECT_EQ(info.inBootloader, c.inBootloader);
        EXPECT_EQ(info.supportsDeviceInfo, c.supportsDeviceInfo);
        EXPECT_EQ(info.version, c.version);
        EXPECT_EQ(info.coreType, c.core);
        EXPECT_TRUE(info.norvProtocol);
        EXPECT_EQ(info.coreName, c.version ? "IMU" : "");
    }
}

TEST_F(NorvBootloaderTest, DownloadStatusAndRun)
{
    startBoot();
    NorvBootloader boot(device);
    ::Bootloader::DownloadStatus status = boot.getDownloadStatus();
    EXPECT_EQ(status.size, 0u);
    EXPECT_EQ(status.offset, 0u);

    std::vector<uint8_t> image(700, 1);
    ASSERT_TRUE(boot.beginDownloadAsync("", image.data(), image.size()));
    ASSERT_EQ(waitPending(boot), norv::CmdResult::ACK_OK);
    uint32_t offset = 0;
    ASSERT_TRUE(boot.sendSegmentAsync(offset, image.data(), image.size()));
    ASSERT_EQ(waitPending(boot), norv::CmdResult::ACK_OK);
    status = boot.getDownloadStatus();
    EXPECT_EQ(status.size, 700u);
    EXPECT_EQ(status.offset, 248u);

    ASSERT_TRUE(emulator.controlOk({{"cmd", "silent"}, {"set", 0x7E}, {"field", 0x0C}}));
    status = boot.getDownloadStatus();
    EXPECT_EQ(status.size, ::Bootloader::DownloadStatus::NOT_AVAILABLE);
    EXPECT_EQ(status.offset, ::Bootloader::DownloadStatus::NOT_AVAILABLE);

    EXPECT_TRUE(boot.startApplication());
    EXPECT_EQ(state()["mode"], "application");
}

TEST_F(NorvBootloaderTest, ShortStatusReplyIsAnError)
{
    startBoot({{"status_length", 5}}); // under its six values
    NorvBootloader boot(device);
    const ::Bootloader::DownloadStatus status = boot.getDownloadStatus();
    EXPECT_EQ(status.size, ::Bootloader::DownloadStatus::NOT_AVAILABLE);
    EXPECT_EQ(status.offset, ::Bootloader::DownloadStatus::NOT_AVAILABLE);
}

TEST_F(NorvBootloaderTest, KeysComeFromSettingsAndAreNeverMisused)
{
    startBoot({{"mode", "application"}});
    NorvBootloader boot(device);
    EXPECT_FALSE(boot.keys().enterGuard) << "no application settings: no keys";

    // No guard: nothing is sent and the reason is given.
    EXPECT_EQ(boot.enterBootloader(), norv::CmdResult::STATUS_ERROR);
    EXPECT_NE(boot.lastError().find("EnterBootloaderGuard"), std::string::npos);
    // No lock key and no security key: lock sends nothing either.
    EXPECT_FALSE(boot.lock());
    EXPECT_TRUE(commandLog().empty());

    // A lock key equal to the guard would restart the device: never sent.
    boot.setKeys({tltest::TEST_GUARD, tltest::TEST_GUARD, std::nullopt});
    EXPECT_FALSE(boot.lock());
    EXPECT_TRUE(commandLog().empty());
    EXPECT_EQ(state()["mode"], "application");

    boot.setKeys({tltest::TEST_GUARD, tltest::TEST_LOCK_KEY, std::nullopt});
    EXPECT_FALSE(boot.lock()); // the emulated application refuses the lock key
    EXPECT_EQ(state()["mode"], "application");

    EXPECT_EQ(boot.enterBootloader(), norv::CmdResult::ACK_OK);
    EXPECT_EQ(state()["mode"], "bootloader");

    EXPECT_EQ(::Bootloader::parseKey("0x6B1D0A55"), tltest::TEST_GUARD);
    EXPECT_EQ(::Bootloader::parseKey("42"), 42u);
    for(const char* bad : {"", "0x1FFFFFFFF", "-1", "12ab", " 1", "key"})
        EXPECT_FALSE(::Bootloader::parseKey(bad)) << bad;
}

TEST_F(NorvBootloaderTest, GetProtocolSendsNothingForDeviceProtocolModels)
{
    startBoot({{"mode", "application"}});
    for(norv_model_number model : {6284u, 6292u})
    {
        std::unique_ptr<::Bootloader> boot = ::Bootloader::GetProtocol(device, model);
        EXPECT_NE(dynamic_cast<NorvBootloader*>(boot.get()), nullptr) << model;
    }
    json stats;
    ASSERT_TRUE(emulator.controlOk({{"cmd", "stats"}}, &stats));
    EXPECT_EQ(stats["rx_bytes"], 0);

    // Other models probe: YModem first, then the device protocol, which the
    // application answers (refusing Info), so it is kept.
    for(norv_model_number model : {6283u, 6293u})
    {
        std::unique_ptr<::Bootloader> boot = ::Bootloader::GetProtocol(device, model);
        EXPECT_NE(dynamic_cast<NorvBootloader*>(boot.get()), nullptr) << model;
        EXPECT_FALSE(boot->bootloaderInfo(false, 50).inBootloader);
    }
    ASSERT_TRUE(emulator.controlOk({{"cmd", "stats"}}, &stats));
    EXPECT_GT(stats["rx_bytes"], 0);
}

} // namespace
