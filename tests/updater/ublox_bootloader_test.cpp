// The receiver bootloader against the emulator's receiver model: a 6284
// device in comm mode 5 on a pseudo-terminal, UBX frames on its link.
#include "updater/bootloader_fixture.h"
#include "updater/receiver_support.h"

#include "updater/device_detector.h"
#include "updater/ublox_bootloader.h"
#include "updater/ubx_link.h"
#include "updater/ubx_update.h"

#include <gtest/gtest.h>

#include <chrono>
#include <thread>

using namespace tltest;

namespace {

// Starts the emulated device directly in comm mode 5, so the tests reach the receiver without
// switching first. The argument becomes the receiver model's own settings, an empty object by
// default.
nlohmann::json receiverProfile(const nlohmann::json& receiver = nlohmann::json::object())
{
    return {{"name", "receiver"},
            {"device_info",
             {{"firmware", 1205},
              {"model_name", "TNV-GNSS"},
              {"model_number", "6284-0001"},
              {"serial_number", "6284.00042"},
              {"options", ""}}},
            {"comm_mode", 5},
            {"receiver", receiver}};
}

class ReceiverDevice : public BootloaderDevice
{
protected:
    void SetUp() override
    {
        // A fatal failure in SetUp makes GoogleTest skip the test body, so the tests below use the
        // fixtures without checking ok() again.
        ASSERT_TRUE(ReceiverFixtures::get().ok());
        start(receiverProfile({{"cerase_ms", 200}}));
    }

    nlohmann::json receiverState()
    {
        nlohmann::json answer;
        // EXPECT and not ASSERT, because a fatal assertion cannot be used in a function that
        // returns a value. On failure the caller goes on with whatever answer holds.
        EXPECT_TRUE(emulator.controlOk({{"cmd", "receiver_state"}}, &answer)) << emulator.error();
        return answer;
    }
    // Tells the emulator how to treat messages of one class and id. A failed ASSERT here returns
    // from this helper only; the calling test continues.
    void rule(int cls, int id, const char* action, int times = 1)
    {
        ASSERT_TRUE(emulator.controlOk({{"cmd", "receiver_rule"}, {"cls", cls}, {"id", id}, {"action", action},
                                        {"times", times}}))
            << emulator.error();
    }
    // Polls until the oldest command is settled (or `ms` passed).
    static norv::CmdResult settle(UbloxBootloader& boot, int ms = 5000)
    {
        // A steady clock keeps the limit independent of changes to the system time. The first poll
        // comes before the loop, so a result that is already there is returned even with ms = 0.
        // If the limit passes first, the caller gets STATUS_WAITING.
        const auto end = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
        norv::CmdResult r = boot.checkPendingCmd();
        while(r == norv::CmdResult::STATUS_WAITING && std::chrono::steady_clock::now() < end)
            r = boot.checkPendingCmd();
        return r;
    }
};

TEST_F(ReceiverDevice, WholeUpdateLeavesTheImageInFlash)
{
    const ReceiverFixtures& fx    = ReceiverFixtures::get();
    const auto&             m     = fx.manifest()["receiver"];
    const std::vector<uint8_t> image = fx.bytes(m["file"]);

    // The detector finds the receiver at its comm mode.
    norv::DeviceInfo info;
    info.setSerialNumber("6284.00042");
    Updater::DeviceDetector detector(device, info);
    Updater::Processor      processor;
    // Must equal the comm_mode of receiverProfile, since identifyProcessor looks for the receiver
    // at the mode set here.
    processor.commMode = norv::DeviceCommMode(5);
    ASSERT_TRUE(detector.identifyProcessor(processor));
    ASSERT_EQ(processor.type, Updater::Processor::ProcessorType::GnssReceiver);
    // The processor keeps ownership of the bootloader; boot is a borrowed pointer and is valid
    // only as long as processor holds that object.
    auto* boot = dynamic_cast<UbloxBootloader*>(processor.bootloader.get());
    ASSERT_NE(boot, nullptr);
    const Bootloader::BootloaderInfo& identity = boot->bootloaderInfo(false, 50);
    EXPECT_TRUE(identity.responded);
    EXPECT_EQ(identity.coreType, Bootloader::CoreType::Receiver);
    EXPECT_EQ(identity.coreName, "ROM CORE 1.01 (59842)");
    EXPECT_NE(identity.version, 0);
    // The version is reported in two places, and both have to agree.
    EXPECT_EQ(processor.currentVersion.asU16(), identity.version);

    ASSERT_EQ(boot->enterBootloader(), norv::CmdResult::ACK_OK);
    EXPECT_EQ(boot->baseAddress(), 72u);
    EXPECT_EQ(boot->flashSize(), 1048576u);
    ASSERT_TRUE(boot->beginDownloadAsync("firmware.bin", image.data(), image.size()));
    EXPECT_EQ(boot->getDownloadStatus().size, image.size());
    // beginDownloadAsync only starts the work; its outcome arrives through polling. The 5000 ms
    // default of settle leaves ample room for the 200 ms cerase_ms set in SetUp.
    EXPECT_EQ(settle(*boot), norv::CmdResult::ACK_OK);

    std::vector<uint32_t> expected;
    // The loop has no step of its own: sendSegmentAsync takes offset by reference and moves it
    // forward. The expected address is therefore stored before the call, giving 72, then 72 + 512
    // = 584, then 1096.
    for(uint32_t offset = 0; offset < image.size();)
    {
        ASSERT_TRUE(boot->isReadyForNextSegment());
        expected.push_back(72 + offset);
        ASSERT_TRUE(boot->sendSegmentAsync(offset, image.data(), image.size()));
        ASSERT_EQ(settle(*boot), norv::CmdResult::ACK_OK) << offset;
    }
    // A settled result is handed out once, so after the last segment nothing may be pending.
    EXPECT_EQ(boot->checkPendingCmd(), norv::CmdResult::STATUS_NONE);
    ASSERT_TRUE(boot->startApplication());

    // Norv packets are still answered: the device goes back to comm mode 1
    // (the round trip also lets the emulator take the restart first).
    EXPECT_TRUE(norv::setCommMode(device, norv::DeviceCommMode(1), 300).isAck());
    const nlohmann::json state = receiverState();
    EXPECT_EQ(state["comm_mode"], 1);
    // Comparing the whole list checks order and number too: a segment written twice, left out or
    // sent early fails even if the flash content ends up right.
    EXPECT_EQ(state["flwri"].get<std::vector<uint32_t>>(), expected);
    EXPECT_EQ(state["flash_hex"].get<std::string>(), [&] {
        std::string hex = toHex(image.data(), image.size());
        for(char& c : hex)
            c = char(std::tolower(c));
        return hex;
    }());
    // An array of one element: the check ran exactly once and with the request computed in Python.
    EXPECT_EQ(state["crc_requests"], nlohmann::json::array({m["crc_request"]}));
    EXPECT_EQ(state["counts"]["09-16"], 1);
    EXPECT_EQ(state["reboots"], 1);
}

TEST_F(ReceiverDevice, ImagesThatDoNotFitAreNotErased)
{
    const ReceiverFixtures& fx = ReceiverFixtures::get();
    UbloxBootloader         boot(device);
    // One bootloader object serves all the cases, so a refusal must also leave it ready for the
    // next beginDownloadAsync.
    ASSERT_EQ(boot.enterBootloader(), norv::CmdResult::ACK_OK);
    struct Case
    {
        const char* file;
        const char* reason;
    } cases[] = {{"plain.bin", "not valid"},
                 {"header_ubx8.bin", "(generation 80) does not fit the receiver (90)"},
                 {"too_big.bin", "does not fit the receiver's flash (1048576 bytes)"}};
    for(const Case& c : cases)
    {
        SCOPED_TRACE(c.file);
        const std::vector<uint8_t> image = fx.bytes(c.file);
        // The name passed is the same in each round; c.file only selects the bytes, so the refusal
        // has to come from the image content.
        EXPECT_FALSE(boot.beginDownloadAsync("firmware.bin", image.data(), image.size()));
        EXPECT_NE(boot.lastError().find(c.reason), std::string::npos) << boot.lastError();
        // Nothing may be queued by a refused image, or a later poll would send or settle a command
        // for it.
        EXPECT_EQ(boot.queued(), 0u);
    }
    // The count for 09-16 has to be absent altogether, which shows that no chip erase reached the
    // receiver in any round.
    EXPECT_FALSE(receiverState()["counts"].contains("09-16"));
}

TEST_F(ReceiverDevice, NakDeadlineAndOutOfOrderAcknowledgements)
{
    UbloxBootloader boot(device);
    ASSERT_EQ(boot.enterBootloader(), norv::CmdResult::ACK_OK);

    // A NAK for the chip erase: Command Failed.
    rule(0x09, 0x16, "nak");
    ASSERT_TRUE(boot.queueCommand(0x09, 0x16, nullptr, 0, 2000));
    // settle waits up to 5000 ms and the command has 2000 ms, so a lost NAK would show up as
    // STATUS_TIMEDOUT and not as STATUS_WAITING.
    EXPECT_EQ(settle(boot), norv::CmdResult::NACK_COMMAND_FAILED);
    EXPECT_EQ(boot.checkPendingCmd(), norv::CmdResult::STATUS_NONE);

    // No answer: Waiting until the deadline, Timed out once, then None.
    rule(0x09, 0x0C, "silent");
    // Little-endian fields: address 72, the base address of the update, then length 4, then the
    // four data bytes.
    const uint8_t write[12] = {72, 0, 0, 0, 4, 0, 0, 0, 1, 2, 3, 4};
    ASSERT_TRUE(boot.queueCommand(0x09, 0x0C, write, sizeof write, 300));
    EXPECT_EQ(boot.checkPendingCmd(), norv::CmdResult::STATUS_WAITING);
    // 350 ms passes the command's 300 ms deadline without polling, so the next poll is the one
    // that has to notice it.
    std::this_thread::sleep_for(std::chrono::milliseconds(350));
    EXPECT_EQ(boot.checkPendingCmd(), norv::CmdResult::STATUS_TIMEDOUT);
    EXPECT_EQ(boot.checkPendingCmd(), norv::CmdResult::STATUS_NONE);

    // The second of two queued commands is acknowledged: the first timed out.
    rule(0x09, 0x07, "silent");
    const uint8_t safe = 1;
    uint8_t       fis[72] = {};
    ASSERT_TRUE(boot.queueCommand(0x09, 0x07, &safe, 1, 5000));
    ASSERT_TRUE(boot.queueCommand(0x09, 0x19, fis, sizeof fis, 5000));
    // Results come out in queue order, one per poll. The acknowledgement that arrived for the
    // second command is held back until the first has been reported as timed out.
    EXPECT_EQ(settle(boot), norv::CmdResult::STATUS_TIMEDOUT);
    EXPECT_EQ(boot.checkPendingCmd(), norv::CmdResult::ACK_OK);
    EXPECT_EQ(boot.checkPendingCmd(), norv::CmdResult::STATUS_NONE);
}

TEST_F(ReceiverDevice, FailedCheckDoesNotRestart)
{
    const ReceiverFixtures&    fx    = ReceiverFixtures::get();
    const std::vector<uint8_t> image = fx.bytes(fx.manifest()["receiver"]["file"]);
    UbloxBootloader            boot(device);
    ASSERT_EQ(boot.enterBootloader(), norv::CmdResult::ACK_OK);
    ASSERT_TRUE(boot.beginDownloadAsync("firmware.bin", image.data(), image.size()));
    ASSERT_EQ(settle(boot), norv::CmdResult::ACK_OK);
    uint32_t offset = 0; // only the first segment is written
    ASSERT_TRUE(boot.sendSegmentAsync(offset, image.data(), image.size()));
    ASSERT_EQ(settle(boot), norv::CmdResult::ACK_OK);
    // One segment is 512 bytes, and offset was advanced through the reference.
    EXPECT_EQ(offset, 512u);
    EXPECT_FALSE(boot.startApplication());
    // The round trip comes before the state is read: a restart sent by mistake would have been
    // handled by then, so the zero below means that none was sent.
    EXPECT_TRUE(norv::setCommMode(device, norv::DeviceCommMode(1), 300).isAck());
    EXPECT_EQ(receiverState()["reboots"], 0);
}

TEST_F(ReceiverDevice, UpdateDialogueOverTheDeviceLink)
{
    const ReceiverFixtures&    fx    = ReceiverFixtures::get();
    const std::vector<uint8_t> image = fx.bytes(fx.manifest()["receiver"]["file"]);
    auto                       link  = std::make_unique<RcvLink>();
    SerPort                    port;
    // The link refers to port and device from here on, so both have to outlive its use.
    rcvAttach(link.get(), &port, device);

    // An erase that keeps failing ends the update after a bounded number of tries.
    rule(0x09, 0x0B, "fail", 100);
    {
        // The inner scope ends this capture before the next one begins, so logging is restored in
        // order and the messages of the two runs stay apart.
        LogCapture log;
        EXPECT_EQ(updateOverLink(link.get(), image.data(), uint32_t(image.size()), 0), 0);
        EXPECT_TRUE(log.contains("ERASE FAILED"));
    }
    EXPECT_EQ(receiverState()["counts"]["09-0B"], UPD_MAX_ATTEMPTS);
    // Class 9 and id 11 are 0x09 and 0x0B in decimal. The reset is needed because the failing rule
    // has not used up its 100 times, and the next run would meet it again.
    ASSERT_TRUE(emulator.controlOk({{"cmd", "receiver_rule"}, {"cls", 9}, {"id", 11}, {"action", "normal"}}));

    // The whole dialogue: erase per packet, writes from 72, check and restart.
    LogCapture log;
    ASSERT_EQ(updateOverLink(link.get(), image.data(), uint32_t(image.size()), 0), 1);
    EXPECT_TRUE(log.contains("CRC check SUCCESS\n"));
    EXPECT_TRUE(norv::setCommMode(device, norv::DeviceCommMode(1), 300).isAck());
    const nlohmann::json state = receiverState();
    // Rounds up to whole packets of 512 bytes: 1025 bytes give 1536 / 512 = 3, the last packet
    // being partly filled.
    EXPECT_EQ(state["flwri"].size(), (image.size() + 511) / 512);
    EXPECT_EQ(state["flwri"][0], 72);
    // The count covers both runs, so it also shows that the failed update did not restart the
    // receiver.
    EXPECT_EQ(state["reboots"], 1);
    // The last entry is taken because the list is not reset between the two runs.
    EXPECT_EQ(state["crc_requests"].back(), fx.manifest()["receiver"]["crc_request"]);
}

} // namespace
