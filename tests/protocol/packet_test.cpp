// Packet and field wire format: writer, reader, checksum, typed views.
#include "protocol/norv_packet.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// Copies the whole packet, from the first sync byte through the checksum, so a test can compare it
// with a literal.
Bytes bytesOf(const norv::PacketView& p) { return Bytes(p.pointer(), p.pointer() + p.totalLength()); }

// A field without payload: insert writes nothing, so only the two field header bytes, length 2 and
// descriptor 0x01, reach the packet.
struct Ping
{
    static constexpr uint8_t DESCRIPTOR_SET   = 0x01;
    static constexpr uint8_t FIELD_DESCRIPTOR = 0x01;
    void insert(velmora::Serializer&) const {}
};

// A field whose payload size is picked at run time, used to hit the size limits from both sides.
struct Blob
{
    static constexpr uint8_t DESCRIPTOR_SET   = 0x0C;
    static constexpr uint8_t FIELD_DESCRIPTOR = 0x42;
    size_t                   size             = 0;
    void insert(velmora::Serializer& s) const
    {
        for(size_t i = 0; i < size; ++i)
            s.insert(uint8_t(i));
    }
};

// One row per edge case of the wire format.
TEST(PacketFormat, EdgeCases)
{
    {
        SCOPED_TRACE("ping");
        norv::SizedPacketBuf<261> p(0x01);
        ASSERT_TRUE(p.addField(Ping{}));
        p.finalize();
        // Both checksum bytes are running sums modulo 256 over the six bytes before them: the
        // first sums the bytes (0xE0), the second sums the first's successive values (0xC6).
        EXPECT_EQ(bytesOf(p), (Bytes{0x75, 0x65, 0x01, 0x02, 0x02, 0x01, 0xE0, 0xC6}));
        EXPECT_TRUE(p.isValid());
    }
    {
        SCOPED_TRACE("empty set 0x01");
        uint8_t          buffer[6];
        norv::PacketView p(buffer, sizeof buffer, 0x01);
        p.finalize();
        EXPECT_EQ(bytesOf(p), (Bytes{0x75, 0x65, 0x01, 0x00, 0xDB, 0x05}));
        EXPECT_TRUE(p.isValid());
        EXPECT_TRUE(p.isEmpty());
    }
    {
        SCOPED_TRACE("5-byte buffer");
        uint8_t          buffer[5] = {1, 2, 3, 4, 5};
        norv::PacketView p(buffer, sizeof buffer, 0x01);
        // Four header and two checksum bytes need at least 6, so with 5 the constructor must leave
        // the memory untouched.
        EXPECT_EQ(Bytes(buffer, buffer + 5), (Bytes{1, 2, 3, 4, 5}));
        EXPECT_FALSE(p.isSane());
        EXPECT_TRUE(p.isEmpty());
        EXPECT_FALSE(p.isValid());
    }
    {
        SCOPED_TRACE(">261 clipped");
        uint8_t          buffer[400];
        norv::PacketView p(buffer, sizeof buffer, 0x01);
        // 261 is the largest packet: 4 header bytes, 255 payload bytes (the length is one byte)
        // and 2 checksum bytes.
        EXPECT_EQ(p.bufferSize(), 261);
        EXPECT_EQ(p.remainingSpace(), 255);
    }
    {
        SCOPED_TRACE("create_field fills exactly / one byte more");
        uint8_t          buffer[20];
        norv::PacketView p(buffer, sizeof buffer, 0x0C);
        uint8_t*         payload = nullptr;
        // A 20-byte buffer leaves 14 for payload. The field needs 13 + 2 header bytes, one too
        // many, and the negative result is that shortfall; packet and pointer stay as they were.
        EXPECT_EQ(p.createField(0x01, 13, &payload), -1);
        EXPECT_EQ(payload, nullptr);
        EXPECT_EQ(p.payloadLength(), 0);
        // 12 + 2 fills the 14 bytes exactly, so 0 bytes remain and 0 still means success. The
        // payload starts after 4 packet and 2 field header bytes.
        EXPECT_EQ(p.createField(0x01, 12, &payload), 0);
        EXPECT_EQ(payload, buffer + 6);
        EXPECT_EQ(p.payloadLength(), 14);
        EXPECT_EQ(buffer[4], 14);
    }
    {
        SCOPED_TRACE("payload above 253 refused");
        uint8_t          buffer[261];
        norv::PacketView p(buffer, sizeof buffer, 0x0C);
        uint8_t*         payload = nullptr;
        // 254 + 2 header bytes make 256, one more than the packet's length byte can express,
        // although the buffer has its full size.
        EXPECT_LT(p.createField(0x01, 254, &payload), 0);
        EXPECT_EQ(p.payloadLength(), 0);
        EXPECT_EQ(p.createField(0x01, 253, &payload), 0);
    }
    {
        SCOPED_TRACE("set 0 is never valid");
        uint8_t          buffer[6];
        norv::PacketView p(buffer, sizeof buffer, 0x00);
        p.finalize();
        // The checksum matches, so the refusal below comes from the descriptor set alone.
        EXPECT_EQ(p.checksumValue(), p.computeChecksum());
        EXPECT_FALSE(p.isValid());
    }
    {
        SCOPED_TRACE("payload 255 needs 261 bytes");
        uint8_t buffer[261] = {0x75, 0x65, 0x80, 255};
        // The total comes from the length byte, 4 + 255 + 2, not from the buffer size; isSane then
        // compares it with the buffer, and 260 is one short.
        EXPECT_EQ(norv::PacketView(buffer, 261).totalLength(), 261);
        EXPECT_TRUE(norv::PacketView(buffer, 261).isSane());
        EXPECT_FALSE(norv::PacketView(buffer, 260).isSane());
    }
    {
        SCOPED_TRACE("field_init clips to 253");
        const uint8_t payload[255] = {};
        // With its 2 header bytes a 253-byte payload gives a field length of 255, the most its
        // length byte can hold.
        for(size_t len : {254u, 255u})
            EXPECT_EQ(norv::FieldView(0x80, 0x01, payload, len).payloadLength(), 253);
    }
}

// Field walk over packets whose length bytes lie.
TEST(PacketFormat, FieldWalkStaysInsidePayload)
{
    // Lengths in `payload` include the two field header bytes, those in `expectedLengths` do not.
    // In the overlong row the second field claims 9 bytes with 3 left, so it is cut to 3 and keeps
    // 1 payload byte.
    struct Case
    {
        const char* name;
        Bytes       payload;
        Bytes       expectedDescriptors;
        Bytes       expectedLengths;
    } cases[] = {
        {"two fields", {3, 0x01, 0xAA, 2, 0x02}, {0x01, 0x02}, {1, 0}},
        {"length 0 ends the walk", {2, 0x01, 0, 0x02, 2, 0x03}, {0x01}, {0}},
        {"length 1 ends the walk", {1, 0x05, 2, 0x03}, {}, {}},
        {"overlong field clipped", {2, 0x01, 9, 0x02, 0xAA}, {0x01, 0x02}, {0, 1}},
        {"lone header byte", {2, 0x01, 7}, {0x01}, {0}},
    };
    for(const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        Bytes packet = {0x75, 0x65, 0x80, uint8_t(c.payload.size())};
        packet.insert(packet.end(), c.payload.begin(), c.payload.end());
        packet.insert(packet.end(), {0, 0});
        norv::PacketView view(packet.data(), packet.size());
        view.finalize();

        Bytes descriptors, lengths;
        norv_field_view cursor;
        // An empty cursor stands before the first field, so the first call to next yields that
        // field.
        norv_field_init_empty(&cursor);
        while(norv_field_next_in_packet(&cursor, &view))
        {
            EXPECT_GE(cursor._payload, view.payload());
            EXPECT_LE(cursor._payload + cursor._payload_length, view.payload() + view.payloadLength());
            EXPECT_EQ(norv_field_descriptor_set(&cursor), 0x80);
            descriptors.push_back(norv_field_field_descriptor(&cursor));
            lengths.push_back(norv_field_payload_length(&cursor));
        }
        EXPECT_EQ(descriptors, c.expectedDescriptors);
        EXPECT_EQ(lengths, c.expectedLengths);

        // The typed iteration visits the same fields.
        Bytes typed;
        for(const norv::FieldView& f : view)
            typed.push_back(f.fieldDescriptor());
        EXPECT_EQ(typed, c.expectedDescriptors);
    }
}

TEST(PacketFormat, WalkOfSetZeroPacketEnds)
{
    // The parser delivers set-0 packets with a good checksum; walking one must end.
    uint8_t          buffer[16];
    norv::PacketView p(buffer, sizeof buffer, 0x00);
    p.addField(0x01, nullptr, 0);
    p.addField(0x02, nullptr, 0);
    norv_field_view cursor;
    norv_field_init_empty(&cursor);
    int visited = 0;
    // The bound of 10 turns an endless walk into a failed comparison instead of a hanging test.
    while(norv_field_next_in_packet(&cursor, &p) && visited < 10)
        ++visited;
    EXPECT_EQ(visited, 2);
}

TEST(PacketFormat, VariableFieldBuildAndCancel)
{
    norv::SizedPacketBuf<261> p(0x0C);
    uint8_t*                  payload = nullptr;
    // Created with length 0, the field takes only its header, 255 - 2 = 253. The payload is
    // written into the free space behind it and counted once its length is updated.
    ASSERT_EQ(p.createField(0x10, 0, &payload), 253);
    payload[0] = 0xAB;
    payload[1] = 0xCD;
    // The new length replaces the old one: 2 header and 2 payload bytes leave 255 - 4 = 251.
    EXPECT_EQ(p.updateLastFieldLength(payload, 2), 251);
    EXPECT_EQ(p.payloadLength(), 4);
    EXPECT_EQ(p.updateLastFieldLength(payload, 254), -1) << "too long for the packet";
    EXPECT_EQ(p.payloadLength(), 4);
    // Cancelling removes the field header too, so all 255 bytes are free again and the next field
    // starts at the same place.
    EXPECT_EQ(p.cancelLastField(payload), 255);
    EXPECT_EQ(p.payloadLength(), 0);

    const uint8_t data[3] = {1, 2, 3};
    EXPECT_TRUE(p.addField(0x11, data, 3));
    p.finalize();
    EXPECT_EQ(bytesOf(p), (Bytes{0x75, 0x65, 0x0C, 0x05, 0x05, 0x11, 1, 2, 3, 0x07, 0x1E}));
}

TEST(PacketFormat, AddFieldCommitsOrWithdraws)
{
    norv::SizedPacketBuf<261> p(0x0C);
    // Exactly full: 253 + 2 header bytes use up the 255.
    EXPECT_TRUE(p.addField(Blob{253}));
    EXPECT_EQ(p.payloadLength(), 255);

    norv::SizedPacketBuf<261> q(0x0C);
    EXPECT_FALSE(q.addField(Blob{254})) << "a field holds at most 253 bytes";
    EXPECT_EQ(q.payloadLength(), 0) << "the overrun field is withdrawn";

    norv::SizedPacketBuf<261> r(0x0C);
    // The second argument replaces Blob's own descriptor 0x42, as the firstField check below
    // confirms.
    ASSERT_TRUE(r.addField(Blob{200}, 0x43));
    EXPECT_FALSE(r.addField(Blob{60})) << "only 53 bytes are left";
    // Still 200 + 2: withdrawing the failed field must leave the earlier one intact.
    EXPECT_EQ(r.payloadLength(), 202);
    EXPECT_EQ(r.firstField().fieldDescriptor(), 0x43);

    // Copies view their own buffer.
    norv::SizedPacketBuf<262> copy(r);
    // Resetting the source exposes a copy that still points into it, since such a copy would no
    // longer report 202.
    r.reset(0x01);
    EXPECT_EQ(copy.payloadLength(), 202);
    EXPECT_EQ(copy.pointer(), copy.bufferData());
}

// Probes the edges of the descriptor ranges, where an off-by-one would show: 0xEF is still a data
// set, 0xF0 is not.
TEST(PacketFormat, DescriptorClasses)
{
    EXPECT_FALSE(norv_is_valid_descriptor_set(0x00));
    EXPECT_TRUE(norv_is_data_descriptor_set(0x80));
    EXPECT_TRUE(norv_is_data_descriptor_set(0xEF));
    EXPECT_FALSE(norv_is_data_descriptor_set(0xF0));
    EXPECT_TRUE(norv_is_cmd_descriptor_set(0xFF));
    EXPECT_TRUE(norv_is_gnss_data_descriptor_set(0x95));
    EXPECT_FALSE(norv_is_gnss_data_descriptor_set(0x90));
    EXPECT_TRUE(norv_is_reserved_cmd_field_descriptor(0x70));
    EXPECT_TRUE(norv_is_reserved_cmd_field_descriptor(0xF1));
    EXPECT_FALSE(norv_is_reserved_cmd_field_descriptor(0x6F));
    EXPECT_TRUE(norv_is_response_field_descriptor(0x80));
    EXPECT_FALSE(norv_is_response_field_descriptor(0xF0));
    EXPECT_TRUE(norv_is_shared_data_field_descriptor(0xD0));
    // The descriptor set decides the order before the field descriptor does, so 0x01/0xFF sorts
    // ahead of 0x02/0x00.
    EXPECT_TRUE(norv::CompositeDescriptor(0x01, 0xFF) < norv::CompositeDescriptor(0x02, 0x00));
    EXPECT_EQ(norv::DescriptorId(0x0C, 0x0E, 0x1234).as_u32(), 0x0C0E1234u);
}

} // namespace

namespace {

// The checksum's block-wise fast path against the byte-by-byte definition.
TEST(PacketFormat, ChecksumMatchesDefinitionAtEveryLength)
{
    std::vector<uint8_t> data(300);
    // A fixed seed gives the same bytes on every run, so a failing length can be reproduced.
    uint32_t             seed = 1;
    for(uint8_t& byte : data)
        byte = uint8_t((seed = seed * 1103515245u + 12345u) >> 16);
    // Starts at 0 and includes 300, so empty input and every remainder left by a block are
    // covered.
    for(size_t length = 0; length <= data.size(); ++length)
    {
        // The uint8_t casts reduce both sums modulo 256 at each step; `a` becomes the high byte of
        // the result.
        uint8_t a = 0, b = 0;
        for(size_t i = 0; i < length; ++i)
        {
            a = uint8_t(a + data[i]);
            b = uint8_t(b + a);
        }
        EXPECT_EQ(norv_checksum(data.data(), length), uint16_t(a << 8 | b)) << length;
    }
    // 0xFF bytes make the sums grow fastest, which would reveal an accumulator that overflows
    // inside a block.
    std::vector<uint8_t> ones(300, 0xFF);
    // 259 is what the checksum covers in a 261-byte packet. The second sum counts the first byte
    // 259 times and the last once, hence 259 * 260 / 2; the result is 0xFD7A.
    EXPECT_EQ(norv_checksum(ones.data(), 259), uint16_t((259 * 255 % 256) << 8 | (255 * (259 * 260 / 2) % 256)));
}

} // namespace
