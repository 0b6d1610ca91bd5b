// Packet parser: re-synchronisation, time stamps, time-outs and counters,
// fed with real byte tables whole, byte by byte and corrupted.
#include "protocol/norv_parser.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

// The folder's test files compile as one unit: this file's names stay its own.
namespace parser_test {

namespace {

using Bytes = std::vector<uint8_t>;

const Bytes PING      = {0x75, 0x65, 0x01, 0x02, 0x02, 0x01, 0xE0, 0xC6};
const Bytes ACK_PING  = {0x75, 0x65, 0x01, 0x04, 0x04, 0xF1, 0x01, 0x00, 0xD5, 0x6A};
const Bytes DATA_80   = {0x75, 0x65, 0x80, 0x0E, 0x0E, 0x04, 0x3F, 0x80, 0x00, 0x00,
                         0xBF, 0x80, 0x00, 0x00, 0x40, 0x00, 0x00, 0x00, 0xB8, 0xA5};
const Bytes FORMAT_0C = {0x75, 0x65, 0x0C, 0x07, 0x07, 0x08, 0x01, 0x01, 0x04, 0x00, 0x0A, 0x0C, 0x1D};

struct Delivered
{
    Bytes    bytes;
    uint64_t timestamp;
};

struct Collector
{
    norv::Parser           parser;
    std::vector<Delivered> packets;

    explicit Collector(uint64_t timeout = 100)
    {
        norv_parser_init(&parser, &Collector::onPacket, this, timeout);
    }
    static void onPacket(void* self, const norv_packet_view* packet, uint64_t timestamp)
    {
        const uint8_t* p = norv_packet_pointer(packet);
        static_cast<Collector*>(self)->packets.push_back({Bytes(p, p + norv_packet_total_length(packet)), timestamp});
    }
    void feed(const Bytes& bytes, uint64_t timestamp) { norv_parser_parse(&parser, bytes.data(), bytes.size(), timestamp); }
    void tick(uint64_t timestamp) { norv_parser_parse(&parser, nullptr, 0, timestamp); }
};

Bytes concat(std::initializer_list<Bytes> parts)
{
    Bytes out;
    for(const Bytes& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

TEST(Parser, RealPacketsWholeByteByByteAndCorrupted)
{
    for(const Bytes& packet : {PING, ACK_PING, DATA_80, FORMAT_0C})
    {
        SCOPED_TRACE(packet.size());
        Collector whole;
        whole.feed(packet, 7);
        ASSERT_EQ(whole.packets.size(), 1u);
        EXPECT_EQ(whole.packets[0].bytes, packet);
        EXPECT_EQ(whole.packets[0].timestamp, 7u);

        Collector single;
        for(size_t i = 0; i < packet.size(); ++i)
            single.feed(Bytes{packet[i]}, 10 + i);
        ASSERT_EQ(single.packets.size(), 1u);
        EXPECT_EQ(single.packets[0].bytes, packet);
        EXPECT_EQ(single.packets[0].timestamp, 10u);

        Collector corrupted;
        Bytes     bad = packet;
        bad.back() ^= 0x01;
        corrupted.feed(bad, 1);
        EXPECT_TRUE(corrupted.packets.empty());
        EXPECT_EQ(norv_parser_diagnostic_invalid_packets(&corrupted.parser), 1u);
        EXPECT_EQ(norv_parser_diagnostic_valid_packets(&corrupted.parser), 0u);
        EXPECT_EQ(norv_parser_diagnostic_bytes_read(&corrupted.parser), packet.size());
    }
}

TEST(Parser, PacketSplitOverThreeCallsKeepsFirstTimeStamp)
{
    const Bytes& packet = DATA_80;
    // Every pair of cut points: inside the sync pair, the header and the payload.
    for(size_t a = 1; a < packet.size() - 1; ++a)
        for(size_t b = a + 1; b < packet.size(); ++b)
        {
            Collector c;
            // Garbage ahead of the packet start must not be taken into the buffer.
            c.feed(concat({{0x11, 0x75, 0x22}, Bytes(packet.begin(), packet.begin() + a)}), 100);
            c.feed(Bytes(packet.begin() + a, packet.begin() + b), 150);
            c.feed(Bytes(packet.begin() + b, packet.end()), 190);
            ASSERT_EQ(c.packets.size(), 1u) << a << "," << b;
            EXPECT_EQ(c.packets[0].bytes, packet);
            EXPECT_EQ(c.packets[0].timestamp, 100u);
        }
}

TEST(Parser, TwoPacketsAndGarbageInOneChunk)
{
    Collector c;
    c.feed(concat({{0x00, 0x75, 0x11}, PING, {0x65, 0x75, 0x75}, DATA_80, {0x12}}), 42);
    ASSERT_EQ(c.packets.size(), 2u);
    EXPECT_EQ(c.packets[0].bytes, PING);
    EXPECT_EQ(c.packets[1].bytes, DATA_80);
    EXPECT_EQ(c.packets[1].timestamp, 42u);
    EXPECT_EQ(norv_parser_diagnostic_packet_bytes(&c.parser), PING.size() + DATA_80.size());
}

TEST(Parser, TrailingLoneSyncByte)
{
    Collector joined;
    joined.feed({0x01, 0x75}, 5);
    joined.feed(Bytes(PING.begin() + 1, PING.end()), 6);
    ASSERT_EQ(joined.packets.size(), 1u);
    EXPECT_EQ(joined.packets[0].timestamp, 5u);

    // Not followed by 0x65: the 0x75 is dropped and the chunk searched from its first byte.
    Collector dropped;
    dropped.feed({0x75}, 5);
    dropped.feed(PING, 6);
    ASSERT_EQ(dropped.packets.size(), 1u);
    EXPECT_EQ(dropped.packets[0].bytes, PING);
    EXPECT_EQ(dropped.packets[0].timestamp, 6u);
}

TEST(Parser, PacketHiddenInsideCorruptedOneIsFound)
{
    // A data packet whose payload carries a whole ping; its own checksum is wrong.
    Bytes outer = {0x75, 0x65, 0x80, uint8_t(PING.size() + 2), uint8_t(PING.size() + 2), 0x01};
    outer.insert(outer.end(), PING.begin(), PING.end());
    outer.insert(outer.end(), {0x00, 0x00});
    Collector c;
    c.feed(outer, 3);
    EXPECT_EQ(norv_parser_diagnostic_invalid_packets(&c.parser), 1u);
    ASSERT_EQ(c.packets.size(), 1u);
    EXPECT_EQ(c.packets[0].bytes, PING);
}

// A link that stalls inside a packet (a TCP segment held back, a busy
// device) and the device loop's empty polls meanwhile: the packet is kept
// when its rest arrives intact, in one piece or several, however late.
TEST(Parser, APacketWhoseRestArrivesAfterAStallIsKept)
{
    for(size_t cut = 1; cut < DATA_80.size(); ++cut)
        for(uint64_t stall : {0u, 50u, 99u, 100u, 101u, 150u, 500u, 2000u})
            for(size_t pieces : {1u, 3u})
            {
                SCOPED_TRACE(testing::Message() << "cut " << cut << ", stall " << stall << " ms, " << pieces << " pieces");
                Collector c;
                c.feed(Bytes(DATA_80.begin(), DATA_80.begin() + cut), 1000);
                for(uint64_t t = 1010; t < 1000 + stall; t += 10)
                    c.tick(t);
                uint64_t     now  = 1000 + stall;
                const size_t rest = DATA_80.size() - cut;
                for(size_t k = 0; k < pieces; ++k)
                {
                    const size_t from = cut + rest * k / pieces;
                    const size_t to   = cut + rest * (k + 1) / pieces;
                    c.feed(Bytes(DATA_80.begin() + from, DATA_80.begin() + to), now);
                    c.tick(now + 5);
                    now += 10;
                }
                c.feed(PING, now);
                ASSERT_EQ(c.packets.size(), 2u);
                EXPECT_EQ(c.packets[0].bytes, DATA_80);
                EXPECT_EQ(c.packets[0].timestamp, 1000u);
                EXPECT_EQ(c.packets[1].bytes, PING);
                EXPECT_EQ(norv_parser_diagnostic_timeouts(&c.parser), 0u);
                EXPECT_EQ(norv_parser_diagnostic_invalid_packets(&c.parser), 0u);
                EXPECT_EQ(norv_parser_diagnostic_bytes_skipped(&c.parser), 0u);
            }
}

// A partial packet whose rest never comes must not hold back the next
// packet (a command reply on a quiet link): after a pause, a whole valid
// packet among the new bytes ends it, whether it comes whole or in pieces.
TEST(Parser, AfterAPauseALaterWholePacketEndsTheBrokenOne)
{
    const Bytes head(DATA_80.begin(), DATA_80.begin() + 9);
    for(size_t pieces : {1u, 2u, 8u})
    {
        SCOPED_TRACE(pieces);
        Collector c;
        c.feed(head, 1000);
        c.tick(1100);
        for(size_t k = 0; k < pieces; ++k)
            c.feed(Bytes(ACK_PING.begin() + ACK_PING.size() * k / pieces,
                         ACK_PING.begin() + ACK_PING.size() * (k + 1) / pieces),
                   1150 + k);
        ASSERT_EQ(c.packets.size(), 1u);
        EXPECT_EQ(c.packets[0].bytes, ACK_PING);
        EXPECT_EQ(norv_parser_diagnostic_timeouts(&c.parser), 1u);
        EXPECT_EQ(norv_parser_diagnostic_bytes_skipped(&c.parser), head.size());
        // The parser is clean again: the next packet is its own.
        c.feed(PING, 1200);
        ASSERT_EQ(c.packets.size(), 2u);
        EXPECT_EQ(c.packets[1].bytes, PING);
    }

    // Without a pause the new bytes continue the partial packet; the bad
    // checksum then finds the packet inside, as for any corrupted packet.
    Collector merged;
    merged.feed(head, 1000);
    merged.feed(concat({ACK_PING, ACK_PING}), 1050);
    ASSERT_EQ(merged.packets.size(), 2u);
    EXPECT_EQ(merged.packets[0].bytes, ACK_PING);
    EXPECT_EQ(merged.packets[1].bytes, ACK_PING);
    EXPECT_EQ(norv_parser_diagnostic_timeouts(&merged.parser), 0u);
}

TEST(Parser, ZeroTimeOutTerminatesAndKeepsPartialPackets)
{
    Collector c(0);
    c.feed({0x75}, 1);
    c.tick(1000000);
    c.feed(Bytes(PING.begin() + 1, PING.begin() + 5), 2000000);
    c.tick(std::numeric_limits<uint64_t>::max());
    c.feed(Bytes(PING.begin() + 5, PING.end()), 3000000);
    ASSERT_EQ(c.packets.size(), 1u);
    EXPECT_EQ(c.packets[0].timestamp, 1u);
}

// A 261-byte packet at 9600 baud takes about 272 ms on the line; trickling
// in, it is kept whatever the time-out.
TEST(Parser, LinkTimeOutCoversSlowSerialLines)
{
    EXPECT_EQ(norv_parser_link_timeout(100, 9600), 407u);
    EXPECT_EQ(norv_parser_link_timeout(100, 921600), 100u);
    EXPECT_EQ(norv_parser_link_timeout(100, 0), 100u);

    Bytes packet(261);
    norv::PacketView view(packet.data(), packet.size(), 0x80);
    uint8_t*         payload = nullptr;
    ASSERT_EQ(view.createField(0x01, 253, &payload), 0);
    for(int i = 0; i < 253; ++i)
        payload[i] = uint8_t(i * 7);
    view.finalize();

    auto trickle = [&](uint64_t timeout) {
        Collector c(timeout);
        const size_t chunk = 16;
        for(size_t at = 0; at < packet.size(); at += chunk)
        {
            // The line delivers a byte every 10/9600 s; each read is stamped when it starts.
            const uint64_t now = 5000 + at * 10000 / 9600;
            c.feed(Bytes(packet.begin() + at, packet.begin() + std::min(packet.size(), at + chunk)), now);
        }
        return c.packets.size();
    };
    EXPECT_EQ(trickle(norv_parser_link_timeout(100, 9600)), 1u);
    EXPECT_EQ(trickle(100), 1u);
    EXPECT_EQ(trickle(10), 1u);
}

TEST(Parser, CountersSaturate)
{
    Collector c;
    const uint32_t max = std::numeric_limits<uint32_t>::max();
    c.parser._valid_packets = c.parser._invalid_packets = c.parser._bytes_read = c.parser._packet_bytes = max - 1;
    Bytes bad = PING;
    bad[6] ^= 0xFF;
    c.feed(concat({PING, PING, bad}), 1);
    EXPECT_EQ(norv_parser_diagnostic_valid_packets(&c.parser), max);
    EXPECT_EQ(norv_parser_diagnostic_packet_bytes(&c.parser), max);
    EXPECT_EQ(norv_parser_diagnostic_bytes_read(&c.parser), max);
    EXPECT_EQ(norv_parser_diagnostic_invalid_packets(&c.parser), max);
}

TEST(Parser, ResetFlushAndWritePointer)
{
    Collector c;
    c.feed(concat({{0x00}, Bytes(PING.begin(), PING.begin() + 4)}), 9);
    norv_parser_reset(&c.parser);
    EXPECT_EQ(norv_parser_diagnostic_bytes_read(&c.parser), 0u);
    EXPECT_EQ(norv_parser_diagnostic_bytes_skipped(&c.parser), 0u);
    c.feed(Bytes(PING.begin() + 4, PING.end()), 10);
    EXPECT_TRUE(c.packets.empty()) << "reset emptied the buffer";

    // A long partial packet with a whole ping inside: flush delivers the ping.
    Collector f;
    f.feed(concat({{0x75, 0x65, 0x80, 0xF0, 0x10, 0x01}, PING, {0x75}}), 77);
    EXPECT_TRUE(f.packets.empty());
    norv_parser_flush(&f.parser);
    ASSERT_EQ(f.packets.size(), 1u);
    EXPECT_EQ(f.packets[0].bytes, PING);
    EXPECT_EQ(f.parser._buffered_count, 0);

    // Bytes written in place are parsed but not counted as read.
    Collector w;
    uint8_t*  at   = nullptr;
    size_t    room = norv_parser_get_write_ptr(&w.parser, &at);
    ASSERT_EQ(room, 261u);
    std::copy(ACK_PING.begin(), ACK_PING.end(), at);
    norv_parser_parse(&w.parser, nullptr, ACK_PING.size(), 12);
    ASSERT_EQ(w.packets.size(), 1u);
    EXPECT_EQ(norv_parser_diagnostic_bytes_read(&w.parser), 0u);
}

TEST(Parser, SetZeroWithGoodChecksumIsDelivered)
{
    Collector c;
    c.feed({0x75, 0x65, 0x00, 0x00, 0xDA, 0x03}, 1);
    EXPECT_EQ(c.packets.size(), 1u);
}

} // namespace

} // namespace parser_test
