// Commands end to end: interface, parser, command queue and a real link
// (pseudo-terminal or TCP loopback) against the device emulator.
#include "protocol/norv_interface.h"
#include "protocol/serial_connection.h"
#include "protocol/tcp_connection.h"
#include "support/emulator_process.h"

#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

using Link  = tltest::Emulator::Link;
using Clock = std::chrono::steady_clock;
using nlohmann::json;

// Short, so that the time-out cases stay fast; the delay cases stay well below it.
constexpr uint64_t BASE_REPLY_TIMEOUT_MS = 200;

constexpr uint8_t BASE_SET = 0x01;
constexpr uint8_t PING     = 0x01;

long long msSince(Clock::time_point start)
{
    return std::chrono::duration_cast<std::chrono::milliseconds>(Clock::now() - start).count();
}

struct FieldLog
{
    std::vector<std::vector<uint8_t>> payloads;

    static void record(void* user, const norv_field_view* field, uint64_t)
    {
        static_cast<FieldLog*>(user)->payloads.emplace_back(field->_payload,
                                                            field->_payload + field->_payload_length);
    }
};

class EmulatorLinkTest : public ::testing::TestWithParam<Link>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(emulator.start(GetParam(), {"--settings", TL_SOURCE_DIR "/tests/emulator/profiles/test_settings.json"}))
            << emulator.error();
        if(GetParam() == Link::Pty)
            connection = std::make_unique<velmora::connections::SerialConnection>(emulator.ptyPath(), 115200);
        else
            connection = std::make_unique<velmora::connections::TcpConnection>("127.0.0.1", emulator.tcpPort());
        ASSERT_TRUE(connection->connect());
        // Raw bytes and streams need the emulator to have taken the client.
        if(GetParam() == Link::Tcp) {
            ASSERT_FALSE(emulator.waitForEvent("client").is_null());
        }
        norv::connect_interface(interface, *connection);
    }

    norv::CmdResult ping() { return interface.runCommand(BASE_SET, PING, nullptr, 0); }

    tltest::Emulator                     emulator;
    std::unique_ptr<velmora::Connection> connection;
    norv::Interface                      interface{100, BASE_REPLY_TIMEOUT_MS};
};

TEST_P(EmulatorLinkTest, PingIsAcknowledged)
{
    EXPECT_EQ(ping(), norv::CmdResult::ACK_OK);
    EXPECT_EQ(ping(), norv::CmdResult::ACK_OK);
    json stats;
    ASSERT_TRUE(emulator.controlOk({{"cmd", "stats"}}, &stats)) << emulator.error();
    EXPECT_EQ(stats["commands"], json::parse(R"([{"set": 1, "field": 1, "count": 2}])"));
    EXPECT_EQ(stats["rx_bad_checksums"], 0);
}

TEST_P(EmulatorLinkTest, NackRuleGivesItsCode)
{
    // 7 is no known code; it still comes back unchanged.
    for(int code : {1, 3, 4, 5, 7}) {
        SCOPED_TRACE(code);
        ASSERT_TRUE(emulator.controlOk({{"cmd", "nack"}, {"set", 1}, {"field", 1}, {"code", code}}))
            << emulator.error();
        EXPECT_EQ(ping(), code);
    }
    ASSERT_TRUE(emulator.controlOk({{"cmd", "normal"}}));
    EXPECT_EQ(ping(), norv::CmdResult::ACK_OK);
    EXPECT_EQ(interface.runCommand(BASE_SET, 0x7A, nullptr, 0), norv::CmdResult::NACK_COMMAND_UNKNOWN);
}

TEST_P(EmulatorLinkTest, SilentCommandTimesOutAfterTheReplyTimeout)
{
    ASSERT_TRUE(emulator.controlOk({{"cmd", "silent"}, {"set", 1}, {"field", 1}, {"times", 1}}));
    auto start = Clock::now();
    EXPECT_EQ(ping(), norv::CmdResult::STATUS_TIMEDOUT);
    long long elapsed = msSince(start);
    EXPECT_GE(elapsed, (long long)BASE_REPLY_TIMEOUT_MS);
    EXPECT_LT(elapsed, (long long)BASE_REPLY_TIMEOUT_MS + 800); // well below the 3 s socket time-out
    // The link is still fine for the next command.
    EXPECT_EQ(ping(), norv::CmdResult::ACK_OK);
}

TEST_P(EmulatorLinkTest, DelayedReplyUnderTheTimeoutIsAcknowledged)
{
    ASSERT_TRUE(emulator.controlOk({{"cmd", "delay"}, {"ms", 120}}));
    auto start = Clock::now();
    EXPECT_EQ(ping(), norv::CmdResult::ACK_OK);
    EXPECT_GE(msSince(start), 115);
}

TEST_P(EmulatorLinkTest, ReplyDataIsCopiedFromTheFieldAfterTheAck)
{
    // 0x0C/0x41 is keyed by one byte and answers READ with field 0x86.
    const uint8_t write[] = {0x01, 0x07, 0xAA, 0xBB, 0xCC};
    EXPECT_EQ(interface.runCommand(0x0C, 0x41, write, sizeof write), norv::CmdResult::ACK_OK);
    const uint8_t read[] = {0x02, 0x07};
    uint8_t response[16] = {};
    uint8_t length = sizeof response;
    EXPECT_EQ(interface.runCommand(0x0C, 0x41, read, sizeof read, 0x86, response, &length), norv::CmdResult::ACK_OK);
    EXPECT_EQ(std::vector<uint8_t>(response, response + length), std::vector<uint8_t>(write + 1, write + 5));
}

TEST_P(EmulatorLinkTest, StreamedDataReachesHandlersWhileACommandWaits)
{
    FieldLog imu;
    norv_dispatch_handler handler;
    norv_interface_register_field_callback(&interface, &handler, 0x80, 0x04, &FieldLog::record, &imu);
    ASSERT_TRUE(emulator.controlOk({{"cmd", "delay"}, {"set", 1}, {"field", 1}, {"ms", 150}}));
    ASSERT_TRUE(emulator.controlOk(
        {{"cmd", "stream"}, {"id", "imu"}, {"set", 0x80}, {"fields", {{4, "0A0B0C"}}}, {"rate_hz", 200}}));
    // Nothing pumps the interface but the waiting command itself.
    EXPECT_EQ(ping(), norv::CmdResult::ACK_OK);
    ASSERT_TRUE(emulator.controlOk({{"cmd", "stop_stream"}, {"id", "imu"}}));
    // About 30 packets in 150 ms; a third of that proves they were dispatched during the wait.
    EXPECT_GE(imu.payloads.size(), 10u);
    for(const auto& payload : imu.payloads)
        ASSERT_EQ(payload, (std::vector<uint8_t>{0x0A, 0x0B, 0x0C}));
}

// Bytes injected ahead of the command sit in the link until the waiting
// command reads them: only an intact ACK for this very command may end it.
TEST_P(EmulatorLinkTest, OnlyAnIntactMatchingAckEndsTheCommand)
{
    struct Case
    {
        const char* name;
        std::string hex;
        int         expected;
    };
    const Case cases[] = {
        // The stray 75 65 reads as a header claiming 101 bytes: the parser's
        // 100 ms partial-packet time-out drops it and finds the packets inside.
        {"ack behind a false header and a data packet", "00FF7565" "7565800404040102699F" "7565010404F10100D56A", 0},
        {"ack with a flipped checksum byte", "7565010404F10100D56B", -4},
        {"ack echoing another field", "7565010404F10200D66C", -4},
        {"nack code 3", "7565010404F10103D86D", 3},
    };
    for(const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(emulator.controlOk({{"cmd", "silent"}, {"set", 1}, {"field", 1}, {"times", 1}}));
        ASSERT_TRUE(emulator.controlOk({{"cmd", "send_raw"}, {"hex", c.hex}})) << emulator.error();
        EXPECT_EQ(ping(), c.expected);
    }
}

TEST_P(EmulatorLinkTest, HangupEndsTheWaitingCommandWithError)
{
    interface.setBaseReplyTimeout(5000);
    ASSERT_TRUE(emulator.controlOk({{"cmd", "silent"}}));
    std::string hangupError;
    std::thread hangup([&] {
        std::this_thread::sleep_for(std::chrono::milliseconds(100));
        if(!emulator.controlOk({{"cmd", "hangup"}}))
            hangupError = emulator.error();
    });
    auto start = Clock::now();
    norv::CmdResult result = ping();
    long long elapsed = msSince(start);
    hangup.join();
    ASSERT_EQ(hangupError, "");
    EXPECT_EQ(result, norv::CmdResult::STATUS_ERROR);
    EXPECT_LT(elapsed, 2000);
    // The link stays dead: the next command fails at once instead of waiting.
    start = Clock::now();
    EXPECT_EQ(ping(), norv::CmdResult::STATUS_ERROR);
    EXPECT_LT(msSince(start), 1000);
}

INSTANTIATE_TEST_SUITE_P(Links, EmulatorLinkTest, ::testing::Values(Link::Pty, Link::Tcp),
                         [](const ::testing::TestParamInfo<Link>& info) {
                             return info.param == Link::Pty ? std::string("Pty") : std::string("Tcp");
                         });

} // namespace
