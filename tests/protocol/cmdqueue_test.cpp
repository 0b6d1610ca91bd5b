// Command queue: deadlines, ACK/NACK matching, reply copy, result texts.
#include "protocol/norv_cmdqueue.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// Builds a finalized packet of the given set from (descriptor, payload) fields.
struct Packet
{
    norv::SizedPacketBuf<261> buf;
    Packet(uint8_t set, std::initializer_list<std::pair<uint8_t, Bytes>> fields) : buf(set)
    {
        for(const auto& [descriptor, payload] : fields)
            buf.addField(descriptor, payload.data(), uint8_t(payload.size()));
        buf.finalize();
    }
};

struct QueueFixture : ::testing::Test
{
    norv_cmd_queue   queue;
    norv_pending_cmd cmd;
    uint8_t          response[10] = {};

    void SetUp() override { norv_cmd_queue_init(&queue, 1000); }

    void startCommand(uint8_t responseDescriptor = 0, uint8_t room = 0)
    {
        norv_pending_cmd_init_with_response(&cmd, 0x0C, 0x08, responseDescriptor, response, room);
        norv_cmd_queue_enqueue(&queue, &cmd);
        EXPECT_EQ(cmd._status, NORV_STATUS_PENDING);
    }
};

TEST_F(QueueFixture, DeadlineBoundaries)
{
    startCommand();
    norv_cmd_queue_update(&queue, 5000);
    EXPECT_EQ(norv_pending_cmd_status(&cmd), NORV_STATUS_WAITING);
    norv_cmd_queue_update(&queue, 6000);
    EXPECT_EQ(norv_pending_cmd_status(&cmd), NORV_STATUS_WAITING);
    EXPECT_EQ(norv_pending_cmd_remaining_time(&cmd, 6000), 0);
    norv_cmd_queue_update(&queue, 6001);
    EXPECT_EQ(norv_pending_cmd_status(&cmd), NORV_STATUS_TIMEDOUT);
    EXPECT_EQ(queue._pending_command, nullptr);
    EXPECT_EQ(norv_cmd_queue_diagnostic_cmd_timeouts(&queue), 1);
    EXPECT_EQ(norv_cmd_queue_diagnostic_cmds_failed(&queue), 1u);
}

TEST_F(QueueFixture, DataPacketsDoNotTimeOutButCommandPacketsDo)
{
    startCommand();
    norv_cmd_queue_update(&queue, 0);
    Packet data(0x80, {{0x04, Bytes(12)}});
    norv_cmd_queue_process_packet(&queue, &data.buf, 5000);
    EXPECT_EQ(norv_pending_cmd_status(&cmd), NORV_STATUS_WAITING);
    Packet other(0x01, {{0xF1, {0x01, 0x00}}});
    norv_cmd_queue_process_packet(&queue, &other.buf, 1001);
    EXPECT_EQ(norv_pending_cmd_status(&cmd), NORV_STATUS_TIMEDOUT);
}

TEST_F(QueueFixture, ReplyMatching)
{
    Bytes reply20(20);
    for(size_t i = 0; i < reply20.size(); ++i)
        reply20[i] = uint8_t(i + 1);

    struct Case
    {
        const char*     name;
        uint8_t         responseDescriptor;
        Packet          packet;
        norv_cmd_result result;
        uint8_t         copied;
        uint8_t         finalDescriptor;
    };
    Case cases[] = {
        {"ack for another field", 0, Packet(0x0C, {{0xF1, {0x09, 0x00}}}), NORV_STATUS_WAITING, 0, 0},
        {"3-byte ack is none", 0, Packet(0x0C, {{0xF1, {0x08, 0x00, 0x00}}}), NORV_STATUS_WAITING, 0, 0},
        {"other set", 0, Packet(0x0D, {{0xF1, {0x08, 0x00}}}), NORV_STATUS_WAITING, 0, 0},
        {"data set ignored", 0, Packet(0x80, {{0xF1, {0x08, 0x00}}}), NORV_STATUS_PENDING, 0, 0},
        {"plain ack", 0, Packet(0x0C, {{0xF1, {0x08, 0x00}}}), NORV_ACK_OK, 0, 0},
        {"nack 3", 0x80, Packet(0x0C, {{0xF1, {0x08, 0x03}}, {0x80, {1, 2}}}), NORV_NACK_INVALID_PARAM, 0, 0x80},
        {"ack after another ack", 0x80,
         Packet(0x0C, {{0xF1, {0x09, 0x00}}, {0xF1, {0x08, 0x00}}, {0x80, {7, 8}}}), NORV_ACK_OK, 2, 0x80},
        {"reply clipped to buffer", 0x80, Packet(0x0C, {{0xF1, {0x08, 0x00}}, {0x80, reply20}}), NORV_ACK_OK, 10, 0x80},
        {"ack without reply", 0x80, Packet(0x0C, {{0xF1, {0x08, 0x00}}}), NORV_ACK_OK, 0, 0x80},
        {"other reply descriptor", 0x80, Packet(0x0C, {{0xF1, {0x08, 0x00}}, {0x81, {1}}}), NORV_ACK_OK, 0, 0x80},
        {"any reply descriptor", 0xF1, Packet(0x0C, {{0xF1, {0x08, 0x00}}, {0x85, {5, 6, 7}}}), NORV_ACK_OK, 3, 0x85},
        {"code above 5 passes", 0, Packet(0x0C, {{0xF1, {0x08, 0x09}}}), norv_cmd_result(9), 0, 0},
    };
    for(Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        SetUp();
        startCommand(c.responseDescriptor, sizeof response);
        norv_cmd_queue_process_packet(&queue, &c.packet.buf, 100);
        EXPECT_EQ(norv_pending_cmd_status(&cmd), c.result);
        if(norv_cmd_result_is_finished(c.result))
        {
            EXPECT_EQ(queue._pending_command, nullptr);
            EXPECT_EQ(norv_pending_cmd_response_length(&cmd), c.copied);
            EXPECT_EQ(norv_pending_cmd_response_descriptor(&cmd), c.finalDescriptor);
        }
        else
            EXPECT_EQ(queue._pending_command, &cmd);
    }
    // Reply bytes are the start of the 20-byte reply.
    SetUp();
    startCommand(0x80, sizeof response);
    Packet clipped(0x0C, {{0xF1, {0x08, 0x00}}, {0x80, reply20}});
    norv_cmd_queue_process_packet(&queue, &clipped.buf, 1);
    EXPECT_EQ(Bytes(response, response + 10), Bytes(reply20.begin(), reply20.begin() + 10));
    EXPECT_EQ(norv_cmd_queue_diagnostic_cmd_acks(&queue), 1);
}

TEST_F(QueueFixture, SecondCommandIsCanceledAndFirstStillMatched)
{
    startCommand();
    norv_pending_cmd second;
    norv_pending_cmd_init(&second, 0x0C, 0x09);
    norv_cmd_queue_enqueue(&queue, &second);
    EXPECT_EQ(norv_pending_cmd_status(&second), NORV_STATUS_CANCELLED);
    EXPECT_EQ(norv_cmd_queue_diagnostic_cmds_queued(&queue), 1);
    Packet ack(0x0C, {{0xF1, {0x08, 0x00}}});
    norv_cmd_queue_process_packet(&queue, &ack.buf, 5);
    EXPECT_EQ(norv_pending_cmd_status(&cmd), NORV_ACK_OK);

    startCommand();
    norv_cmd_queue_clear(&queue);
    EXPECT_EQ(norv_pending_cmd_status(&cmd), NORV_STATUS_CANCELLED);
    EXPECT_EQ(queue._pending_command, nullptr);
}

TEST(CmdResult, TextsAndPredicates)
{
    const std::pair<int, const char*> texts[] = {
        {0, "Ok"},        {1, "Unknown Command"}, {2, "Invalid Checksum"}, {3, "Invalid Parameter"},
        {4, "Command Failed"}, {5, "Device Error"}, {6, "Unknown"},        {-1, "None"},
        {-2, "Pending"},  {-3, "Waiting"},      {-4, "Timed out"},       {-5, "Canceled"},
        {-6, "Error"},    {-7, "Unknown"},      {-9, "Unknown"},         {-10, "User Status"},
        {-200, "User Status"},
    };
    for(const auto& [value, text] : texts)
        EXPECT_STREQ(norv::CmdResult(value).name(), text) << value;

    EXPECT_TRUE(norv::CmdResult(norv::CmdResult::STATUS_TIMEDOUT).isFinished());
    EXPECT_FALSE(norv::CmdResult(norv::CmdResult::STATUS_WAITING).isFinished());
    EXPECT_TRUE(norv::CmdResult(3).isReply());
    EXPECT_TRUE(norv::CmdResult(-10).isUser());
    EXPECT_FALSE(norv::CmdResult(-9).isUser());
    norv::CmdResult r = NORV_ACK_OK;
    EXPECT_TRUE(r == 0 && r == norv::CmdResult::ACK_OK && r.isAck() && r != NORV_STATUS_ERROR);

    norv::CompositeResult results;
    EXPECT_TRUE(results.allAck());
    results.append(norv::CmdResult::ACK_OK, norv::DescriptorId(0x01, 0x02));
    results.append(norv::CmdResult::STATUS_TIMEDOUT, norv::DescriptorId(0x01, 0x06));
    EXPECT_EQ(results.size(), 2u);
    EXPECT_FALSE(results.allMatch([](const norv::CompositeResult::Entry& e) { return e.cmdResult.isAck(); }));
    EXPECT_EQ(results.summary(), norv::CmdResult::STATUS_ERROR);
    EXPECT_EQ(results[1].descriptor.as_u32(), 0x01060000u);
}

} // namespace
