// A link that stalls inside a packet (a TCP segment held back, a device busy
// mid-reply) while the device object polls it, over a pseudo-terminal and
// TCP: the emulator sends its reply in pieces with pauses between them.
#include "protocol/device.h"
#include "protocol/serial_connection.h"
#include "protocol/tcp_connection.h"
#include "support/emulator_process.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace link_stall_test {
namespace {

using Link = tltest::Emulator::Link;
using nlohmann::json;

constexpr uint8_t BASE_SET = 0x01;
constexpr uint8_t PING     = 0x01;

// Between the pieces after a stall: long enough that each is a read of its own.
constexpr int PIECE_GAP_MS = 20;

class LinkStallTest : public ::testing::TestWithParam<Link>
{
protected:
    void SetUp() override
    {
        ASSERT_TRUE(emulator.start(GetParam())) << emulator.error();
        std::unique_ptr<velmora::Connection> link;
        if(GetParam() == Link::Pty)
            link = std::make_unique<velmora::connections::SerialConnection>(emulator.ptyPath(), 115200);
        else
            link = std::make_unique<velmora::connections::TcpConnection>("127.0.0.1", emulator.tcpPort());
        ASSERT_TRUE(link->connect());
        if(GetParam() == Link::Tcp) {
            ASSERT_FALSE(emulator.waitForEvent("client").is_null());
        }
        // The device sets the parser's time-out for its link, as the program's devices do.
        device = std::make_unique<norv::Device>(std::move(link));
    }

    std::unique_ptr<norv::Device> device;
    tltest::Emulator              emulator;
};

// The ping's ACK is 10 bytes (75 65 01 04 04 F1 01 00 D5 6A): stalls before
// the second sync byte, inside the header, inside the field and before the
// last checksum byte, the rest in one piece or in three.
TEST_P(LinkStallTest, AReplyStalledInsideItsPacketIsKept)
{
    struct Case
    {
        int at;
        int stallMs;
        int pieces;
    };
    const Case cases[] = {
        {1, 150, 1}, {2, 99, 1}, {3, 2000, 1}, {4, 500, 3}, {5, 0, 3}, {6, 101, 3}, {7, 250, 3}, {9, 600, 1},
    };
    // A reply may take the longest stall and still be in time.
    device->setBaseReplyTimeout(4000);
    for(const Case& c : cases)
    {
        SCOPED_TRACE(testing::Message() << "stall of " << c.stallMs << " ms after byte " << c.at << ", rest in "
                                        << c.pieces);
        json cuts = json::array({json::array({c.at, c.stallMs})});
        for(int k = 1; k < c.pieces; ++k)
        {
            const int at = c.at + (10 - c.at) * k / c.pieces;
            if(at > cuts.back()[0].get<int>())
                cuts.push_back(json::array({at, PIECE_GAP_MS}));
        }
        ASSERT_TRUE(emulator.controlOk({{"cmd", "cut"}, {"cuts", cuts}})) << emulator.error();
        EXPECT_EQ(device->runCommand(BASE_SET, PING, nullptr, 0), norv::CmdResult::ACK_OK);
    }
    EXPECT_EQ(device->parser().timeouts(), 0u);
    EXPECT_EQ(device->parser().invalidPackets(), 0u);
    EXPECT_EQ(device->parser().validPackets(), std::size(cases));
    // Each ping went out once: none was lost and sent again.
    json stats;
    ASSERT_TRUE(emulator.controlOk({{"cmd", "stats"}}, &stats)) << emulator.error();
    EXPECT_EQ(stats["commands"], json::array({{{"set", 1}, {"field", 1}, {"count", std::size(cases)}}}));
}

INSTANTIATE_TEST_SUITE_P(Links, LinkStallTest, ::testing::Values(Link::Pty, Link::Tcp),
                         [](const ::testing::TestParamInfo<Link>& info) {
                             return info.param == Link::Pty ? std::string("Pty") : std::string("Tcp");
                         });

} // namespace
} // namespace link_stall_test
