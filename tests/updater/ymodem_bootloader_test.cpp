// The YModem menu bootloader: block framing, text parsing, and the transfer
// through the emulator's menu mode relaying to lrzsz's rz.
#include "app/sha256.h"
#include "bootloader_fixture.h"
#include "updater/norv_bootloader.h"
#include "updater/ymodem_bootloader.h"

#include <chrono>
#include <random>
#include <thread>

namespace {

using nlohmann::json;
using tltest::bootProfile;
using Core = ::Bootloader::CoreType;

// No terminating zero is added: the CRC of "123456789" below would not match with one, and the
// expected header puts its zero in by hand.
ByteString bytes(std::string_view text) { return ByteString(YModemBootloader::strToBytes(text)); }

TEST(YModemFraming, BlocksAndHeader)
{
    EXPECT_EQ(YModemBootloader::generateCrc(bytes("123456789")), 0x31C3); // CRC-16/XMODEM check value

    const ByteString data(1024, 0x42);
    // With convert set, a zero-based data index becomes the number on the wire, (index + 1) mod
    // 256, because block 0 is the header: 254 gives 255, 255 wraps to 0 and 256 gives 1. Without
    // it the index goes out as it is.
    const struct
    {
        uint32_t index;
        bool     convert;
        uint8_t  number;
    } blocks[] = {{0, true, 1}, {254, true, 255}, {255, true, 0}, {256, true, 1}, {0, false, 0}};
    for(const auto& b : blocks)
    {
        ByteString out;
        YModemBootloader::buildPacket(b.index, data, out, b.convert);
        // 3 bytes of framing, 1024 of data and 2 of CRC.
        ASSERT_EQ(out.size(), 1029u);
        EXPECT_EQ(out[0], YModemBootloader::STX);
        EXPECT_EQ(out[1], b.number) << b.index;
        // ~ works on an int, so the cast is needed to get back to one byte: 1 gives 0xFE.
        EXPECT_EQ(out[2], uint8_t(~b.number));
        // The CRC covers the data alone, not the three framing bytes, and goes out high byte
        // first.
        const uint16_t crc = YModemBootloader::generateCrc(data);
        EXPECT_EQ(out[1027], crc >> 8);
        EXPECT_EQ(out[1028], crc & 0xFF);
    }

    ByteString header = YModemBootloader::headerBlock("firmware.bin", 1500);
    // A header is a short block: 3 + 128 + 2 bytes. Its number is 0, so the complement is 0xFF.
    ASSERT_EQ(header.size(), 133u);
    EXPECT_EQ(header.substr(0, 3), (ByteString{0x01, 0x00, 0xFF}));
    // The name, a zero, the size in decimal digits, then zeros up to 128 bytes.
    ByteString expected = bytes("firmware.bin") + ByteString(1, 0) + bytes("1500");
    expected.resize(128, 0);
    EXPECT_EQ(header.substr(3, 128), expected);

    // A name of 200 characters is cut to 116. With its zero that leaves 11 bytes of the 128, room
    // for the ten digits of the largest 32-bit size and a closing zero. Here the size is one
    // digit, so 116 + 1 + 1 = 118 bytes are compared.
    const std::string longName(200, 'n');
    header = YModemBootloader::headerBlock(longName, 7);
    EXPECT_EQ(header.substr(3, 118), bytes(std::string(116, 'n')) + ByteString(1, 0) + bytes("7"));
}

TEST(YModemText, IdentificationAndDeviceInfo)
{
    // Any text but the empty one counts as parsed, even garbage; responded needs more than a bare
    // "Core:" or "Firmware Updater". "Aborted" alone still proves the bootloader is there, though
    // it did not identify itself. Versions become one number: 1.3.99 is 1000 + 300 + 99 = 1399,
    // and the two-part 2.1 gives 1201, as 1.2.01 would.
    const struct
    {
        const char* text;
        bool        parsed, responded, inBootloader, aborted;
        uint16_t    version;
        Core        core;
    } cases[] = {
        {"\r\nCore: IMU\r\nFirmware Updater 1.3.99\r\n>> ", true, true, true, false, 1399, Core::Imu},
        {"\r\nAborted\r\n", true, false, true, true, 0, Core::Unknown},
        {"Core: AP-1 Firmware Updater 2.1\r\n>> Aborted", true, true, true, true, 1201, Core::Nav},
        {"\x01\x43\xff garbage Core:", true, false, false, false, 0, Core::Unknown},
        {"Firmware Updater", true, false, false, false, 0, Core::Unknown},
        {"", false, false, false, false, 0, Core::Unknown},
    };
    for(const auto& c : cases)
    {
        ::Bootloader::BootloaderInfo info;
        info.responded = true; // reset by the parse
        EXPECT_EQ(YModemBootloader::parseBootloaderInfo(c.text, info), c.parsed) << c.text;
        EXPECT_EQ(info.responded, c.responded) << c.text;
        EXPECT_EQ(info.inBootloader, c.inBootloader) << c.text;
        EXPECT_EQ(info.aborted, c.aborted) << c.text;
        EXPECT_EQ(info.version, c.version) << c.text;
        EXPECT_EQ(info.coreType, c.core) << c.text;
        EXPECT_FALSE(info.norvProtocol);
    }

    // The empty lot number is followed by another line, so a value must end at its own line break
    // or "Options" would be taken for the lot.
    norv::DeviceInfo info = YModemBootloader::parseDeviceInfo(
        "Model Name: TNV ZA5\r\nModel Number: 6255-0001\r\nSerial Number: 6255.00042\r\nLot Number:\r\n"
        "Options: 8g\r\n>> ");
    EXPECT_EQ(info.modelName(), "TNV"); // first word only
    EXPECT_EQ(info.modelNumber(), "6255-0001");
    EXPECT_EQ(info.serialNumber(), "6255.00042");
    EXPECT_EQ(info.model(), 6255u);
    EXPECT_EQ(info.lotNumber(), ""); // key at the end of its line
    EXPECT_EQ(info.options(), "8g");

    // The serial number is in the text but stays unread, and the model stays 0 with it.
    info = YModemBootloader::parseDeviceInfo("Model Name: A\r\nSerial Number: 6255.1\r\n");
    EXPECT_EQ(info.modelName(), "A"); // no model number: nothing after it is read
    EXPECT_EQ(info.serialNumber(), "");
    EXPECT_EQ(info.model(), 0u);
}

class YModemDevice : public tltest::BootloaderDevice
{
protected:
    void startMenu(json extra = json::object())
    {
        json boot = {{"mode", "ymodem"},
                     {"ymodem_text", "Core: IMU\r\nFirmware Updater 1.3.05"},
                     {"ymodem_device_text", "Model Name: TNV-ZA5\r\nModel Number: 6255-0001\r\n"
                                            "Serial Number: 6255.00042\r\nLot Number: L7\r\nOptions: 8g"}};
        // Keys in extra replace the defaults above or add to them, so a test names just what it
        // changes.
        boot.update(extra);
        start(bootProfile(boot));
    }
    // Bytes the emulator has received from the device link; control requests are not counted.
    // Tests take the difference around a step to see how much it sent.
    uint64_t rxBytes()
    {
        json stats;
        EXPECT_TRUE(emulator.controlOk({{"cmd", "stats"}}, &stats));
        return stats["rx_bytes"];
    }
};

TEST_F(YModemDevice, ImageArrivesByteIdenticalThroughRz)
{
    startMenu();
    YModemBootloader boot(device);
    ASSERT_TRUE(boot.ping());
    EXPECT_EQ(boot.bootloaderInfo(false, 50).version, 1305);
    EXPECT_EQ(boot.deviceInfo(false).serialNumber(), "6255.00042");

    // Past the block-number wrap (256 blocks), with a short last block.
    std::vector<uint8_t> image(300000);
    // The fixed seed gives the same image on each run, so a failure can be repeated.
    std::mt19937         random(45);
    for(uint8_t& b : image)
        b = uint8_t(random());

    ASSERT_TRUE(waitForReceiver());
    ASSERT_TRUE(boot.initializeTransfer());
    ASSERT_TRUE(boot.beginDownloadAsync("firmware.bin", image.data(), image.size()));
    EXPECT_EQ(boot.checkPendingCmd(), norv::CmdResult::ACK_OK); // the header, once
    EXPECT_EQ(boot.checkPendingCmd(), norv::CmdResult::STATUS_NONE);
    // sendSegmentAsync moves offset forward itself, which is what ends the loop.
    uint32_t offset = 0;
    size_t   confirmed = 0;
    while(offset < image.size())
    {
        ASSERT_TRUE(boot.isReadyForNextSegment());
        ASSERT_TRUE(boot.sendSegmentAsync(offset, image.data(), image.size())) << offset;
        // Takes every confirmation waiting, not just one, until STATUS_NONE says there are no
        // more.
        for(norv::CmdResult r = boot.checkPendingCmd(); r != norv::CmdResult::STATUS_NONE; r = boot.checkPendingCmd())
            confirmed += r.isAck();
    }
    // Rounded up: 300000 bytes make 292 full blocks and one of 992, so 293 confirmations. The
    // header's was taken before the loop and is not among them.
    EXPECT_EQ(confirmed, (image.size() + 1023) / 1024);
    ASSERT_TRUE(boot.finishDownload());
    EXPECT_EQ(boot.checkPendingCmd(), norv::CmdResult::ACK_OK);
    ASSERT_TRUE(boot.endTransfer());

    // Assigned in the loop's condition, so after the wait, 30 seconds at most, it holds the last
    // state read for the checks below.
    json s;
    // rz writes and exits; on a busy machine that can take seconds.
    for(int i = 0; i < 1500 && (s = state())["relay"].get<bool>(); ++i)
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    SHA256 sha;
    sha.update(image.data(), image.size());
    // 293 blocks carry 300032 bytes; the size given in the header lets rz drop the 32 bytes of
    // padding.
    EXPECT_EQ(s["flash_size"], image.size());
    EXPECT_EQ(s["flash_sha256"], SHA256::toHex(sha.digest()));
    EXPECT_EQ(s["finished"], 1);

    EXPECT_TRUE(boot.startApplication());
    EXPECT_EQ(state()["mode"], "application");
}

TEST_F(YModemDevice, StepsRetryAndCanWins)
{
    startMenu();
    YModemBootloader boot(device);
    // The menu answers no block: each step sends its most and fails.
    std::vector<uint8_t> image(2000, 0x55);
    uint32_t             offset = 0;
    uint64_t             before = rxBytes();
    EXPECT_FALSE(boot.sendSegmentAsync(offset, image.data(), image.size()));
    // A failed block leaves offset where it was, so the caller can send the same block again.
    EXPECT_EQ(offset, 0u);
    // Five tries of one whole 1029-byte block.
    EXPECT_EQ(rxBytes() - before, 5u * 1029);
    before = rxBytes();
    EXPECT_FALSE(boot.finishDownload());
    EXPECT_EQ(rxBytes() - before, 12u);
    before = rxBytes();
    EXPECT_FALSE(boot.endTransfer());
    // Three tries of a 133-byte block, the size of a header.
    EXPECT_EQ(rxBytes() - before, 3u * 133);
    EXPECT_EQ(boot.checkPendingCmd(), norv::CmdResult::STATUS_NONE) << "failures are not confirmations";

    // A lone ACK delivers a block; CAN refuses the end of batch even beside an ACK.
    ASSERT_TRUE(emulator.controlOk({{"cmd", "send_raw"}, {"hex", "06"}}));
    EXPECT_TRUE(boot.sendSegmentAsync(offset, image.data(), image.size()));
    EXPECT_EQ(offset, 1024u);
    ASSERT_TRUE(emulator.controlOk({{"cmd", "send_raw"}, {"hex", "0618"}}));
    before = rxBytes();
    EXPECT_FALSE(boot.endTransfer());
    // One block and no retry: CAN ends the step at once, where silence above cost three.
    EXPECT_EQ(rxBytes() - before, 133u);
    EXPECT_TRUE(boot.abortTransfer());
}

TEST_F(YModemDevice, AbortedWithoutPromptAsksAgainAfterThreeSeconds)
{
    startMenu({{"aborted_once", true}});
    YModemBootloader boot(device);
    // Taken before the call, since the three-second wait happens inside bootloaderInfo.
    const auto                          begin = std::chrono::steady_clock::now();
    const ::Bootloader::BootloaderInfo& info  = boot.bootloaderInfo(true, 50);
    EXPECT_GE(std::chrono::steady_clock::now() - begin, std::chrono::milliseconds(3000));
    EXPECT_TRUE(info.responded);
    EXPECT_TRUE(info.inBootloader);
    // The second answer replaces the first, so the abort it reported does not linger.
    EXPECT_FALSE(info.aborted);
    EXPECT_EQ(state()["identify_count"], 2);
}

TEST_F(YModemDevice, GetProtocolKeepsOnlyPre14Versions)
{
    // 1.3.99 reads as 1399 and is kept, 1.4.00 as 1400 and is not. A missing version reads as 0,
    // which must not pass for an old one although it is below 1400.
    const struct
    {
        const char* text;
        bool        ymodemKept; // without asking the device protocol
    } cases[] = {
        {"Core: IMU\r\nFirmware Updater 1.3.99", true},
        {"Core: IMU\r\nFirmware Updater 1.4.00", false},
        {"Core: IMU", false}, // version 0
    };
    for(const auto& c : cases)
    {
        SCOPED_TRACE(c.text);
        // The byte count below is compared with 1 outright, not as a difference, so each case
        // needs a newly started emulator and a new connection.
        emulator.stop();
        connection.reset();
        startMenu({{"ymodem_text", c.text}});
        std::unique_ptr<::Bootloader> boot = ::Bootloader::GetProtocol(device, 6260);
        // The menu speaks no packets, so a device-protocol ping fails and
        // the YModem object comes back either way, with what it read.
        ASSERT_NE(dynamic_cast<YModemBootloader*>(boot.get()), nullptr);
        // Answers from what GetProtocol already read; asking again would send another byte and
        // spoil the count of 1 below.
        EXPECT_TRUE(boot->bootloaderInfo(false, 50).inBootloader);
        // Checks both ways: a kept version costs one byte, and for the others the count must
        // differ from 1 because the ping was tried too.
        EXPECT_EQ(rxBytes() == 1, c.ymodemKept) << "only the 'A' was sent";
    }
}

} // namespace
