// Protocol interface over a small in-test link: command runs, failures of
// the hooks, the command clock, the single slot and the typed bindings.
#include "protocol/norv_interface.h"

#include <gtest/gtest.h>

#include <deque>
#include <functional>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// Builds a complete packet with its checksum. A payload's size is narrowed to one byte, so callers
// must keep each field short.
Bytes packetBytes(uint8_t set, std::initializer_list<std::pair<uint8_t, Bytes>> fields)
{
    norv::SizedPacketBuf<261> p(set);
    for(const auto& [descriptor, payload] : fields)
        p.addField(descriptor, payload.data(), uint8_t(payload.size()));
    p.finalize();
    return Bytes(p.pointer(), p.pointer() + p.totalLength());
}

// Joins packets into one chunk, so that a single read can deliver several of them.
Bytes concat(std::initializer_list<Bytes> parts)
{
    Bytes out;
    for(const Bytes& p : parts)
        out.insert(out.end(), p.begin(), p.end());
    return out;
}

// A device link held in memory: sent packets are logged and may trigger a
// scripted answer; every read returns the next queued chunk (or nothing) and
// advances the clock by the wait asked for, as a blocking poll would.
class FakeDevice : public norv::Interface
{
public:
    std::vector<Bytes>                  sent;
    std::deque<Bytes>                   incoming;
    // Runs inside send(), after the packet is logged, so a scripted answer is already queued when
    // the command does its first read.
    std::function<void(const Bytes&)>   onSend;
    bool                                sendOk = true;
    uint64_t                            clock  = 5000;
    std::vector<uint32_t>               waits;
    std::vector<bool>                   fromCmdFlags;

    FakeDevice()
    {
        setSendFunctionDerived<FakeDevice, &FakeDevice::send>();
        setRecvFunctionDerived<FakeDevice, &FakeDevice::recv>();
    }

    bool send(const uint8_t* data, size_t length)
    {
        // A refused packet is neither logged nor answered, so the size of sent counts only what
        // reached the device.
        if(!sendOk)
            return false;
        sent.emplace_back(data, data + length);
        if(onSend)
            onSend(sent.back());
        return true;
    }

    bool recv(uint8_t* buffer, size_t maxLength, uint32_t waitTime, bool fromCmd, size_t* lengthOut,
              uint64_t* timestampOut)
    {
        waits.push_back(waitTime);
        fromCmdFlags.push_back(fromCmd);
        *timestampOut = clock;
        *lengthOut    = 0;
        if(!incoming.empty())
        {
            Bytes& chunk = incoming.front();
            // A chunk larger than the buffer is handed out over several reads; two chunks are
            // never merged into one read.
            size_t n     = std::min(maxLength, chunk.size());
            std::copy(chunk.begin(), chunk.begin() + n, buffer);
            chunk.erase(chunk.begin(), chunk.begin() + n);
            if(chunk.empty())
                incoming.pop_front();
            *lengthOut = n;
        }
        // Moves after the timestamp was taken, so the first read reports 5000. Were it to stand
        // still, a command without an answer would never reach its deadline.
        clock += waitTime;
        return true;
    }
};

// Field 0xF1 holds the echoed command descriptor, 0x01, and then the result code, where 0 means
// success.
const Bytes PING_ACK = packetBytes(0x01, {{0xF1, {0x01, 0x00}}});

TEST(Interface, RunCommandSendsPacketAndReturnsAck)
{
    FakeDevice device;
    device.onSend = [&](const Bytes&) { device.incoming.push_back(PING_ACK); };
    EXPECT_EQ(device.runCommand(0x01, 0x01, nullptr, 0), norv::CmdResult::ACK_OK);
    ASSERT_EQ(device.sent.size(), 1u);
    // After 75 65 come set 01, payload length 02, field length 02 (its own two header bytes) and
    // field 01. The checksum is a running byte sum, E0, followed by the sum of its successive
    // values, C6.
    EXPECT_EQ(device.sent[0], (Bytes{0x75, 0x65, 0x01, 0x02, 0x02, 0x01, 0xE0, 0xC6}));
    // A waiting command lets the link block briefly instead of spinning.
    ASSERT_FALSE(device.waits.empty());
    EXPECT_EQ(device.waits[0], NORV_COMMAND_POLL_WAIT_MS);
    EXPECT_TRUE(device.fromCmdFlags[0]);
    // The finished command must leave the slot: it would otherwise block the next one, and its
    // storage need not outlive the call.
    EXPECT_EQ(device._queue._pending_command, nullptr);
}

TEST(Interface, LocalFailuresEndWithError)
{
    {
        SCOPED_TRACE("send hook fails");
        FakeDevice device;
        device.sendOk = false;
        EXPECT_EQ(device.runCommand(0x01, 0x01, nullptr, 0), norv::CmdResult::STATUS_ERROR);
        EXPECT_TRUE(device.waits.empty()) << "no waiting after a failed send";
        EXPECT_EQ(device._queue._pending_command, nullptr);
        EXPECT_EQ(norv_cmd_queue_diagnostic_cmd_errors(&device._queue), 1);
    }
    {
        SCOPED_TRACE("update hook fails");
        FakeDevice device;
        // This hook stands in for the whole read step, so its false result ends the command with
        // an error instead of letting it wait for the time-out.
        device.setUpdateFunction([](norv_interface*, uint32_t, bool) { return false; });
        EXPECT_EQ(device.runCommand(0x01, 0x01, nullptr, 0), norv::CmdResult::STATUS_ERROR);
        EXPECT_EQ(device._queue._pending_command, nullptr);
    }
    {
        SCOPED_TRACE("no hooks at all");
        norv::Interface bare;
        EXPECT_EQ(bare.runCommand(0x01, 0x01, nullptr, 0), norv::CmdResult::STATUS_ERROR);
        EXPECT_FALSE(bare.update(0));
    }
    {
        SCOPED_TRACE("payload too long for one field");
        FakeDevice    device;
        const uint8_t payload[255] = {};
        // A field's length byte also counts its two header bytes: 254 + 2 = 256 does not fit, so
        // the command fails before anything is sent.
        EXPECT_EQ(device.runCommand(0x0C, 0x01, payload, 254), norv::CmdResult::STATUS_ERROR);
        EXPECT_TRUE(device.sent.empty());
    }
}

TEST(Interface, EmptyReadsAdvanceTheCommandClock)
{
    FakeDevice device;
    EXPECT_EQ(device.runCommand(0x01, 0x01, nullptr, 0), norv::CmdResult::STATUS_TIMEDOUT);
    // First read starts the deadline at 5000; it passes at 6001.
    EXPECT_GE(device.clock, 6001u);
    // The clock advances in whole poll waits, also after the read that passes the deadline, so up
    // to two waits beyond 6001 are allowed.
    EXPECT_LE(device.clock, 6001u + 2 * NORV_COMMAND_POLL_WAIT_MS);
}

TEST(Interface, SecondCommandIsCanceledAndNotSent)
{
    FakeDevice               device;
    norv::SizedPacketBuf<261> first(0x0C);
    first.addField(0x08, nullptr, 0);
    first.finalize();
    // The first command is started by hand because runCommand() would block until its reply; this
    // way it holds the only slot while the second is tried.
    norv_pending_cmd waiting;
    norv_pending_cmd_init(&waiting, 0x0C, 0x08);
    ASSERT_TRUE(device.startCommand(first, waiting));

    EXPECT_EQ(device.runCommand(0x01, 0x01, nullptr, 0), norv::CmdResult::STATUS_CANCELLED);
    EXPECT_EQ(device.sent.size(), 1u) << "the canceled command never reaches the device";
    EXPECT_TRUE(device.waits.empty());

    device.incoming.push_back(packetBytes(0x0C, {{0xF1, {0x08, 0x00}}}));
    // The canceled command must not have disturbed the slot: the first one still gets its own ACK.
    EXPECT_EQ(device.waitForReply(waiting), norv::CmdResult::ACK_OK);
}

struct Observer
{
    std::vector<uint8_t> order; // descriptor set of each packet seen, in order
    std::vector<float>   values;
    int                  fields = 0;

    void onPacket(const norv::PacketView& packet, uint64_t) { order.push_back(packet.descriptorSet()); }
    void onField(const norv::FieldView&, uint64_t) { ++fields; }
};

// The two constants select the field to bind to, and extract() defines the record size: two
// floats, so 8 bytes.
struct Sample
{
    static constexpr uint8_t DESCRIPTOR_SET   = 0x80;
    static constexpr uint8_t FIELD_DESCRIPTOR = 0x04;
    float                    x = 0, y = 0;
    void extract(velmora::Serializer& s) { s.extract(x, y); }
};

struct SampleSink
{
    std::vector<float> xs;
    void onSample(const Sample& s, uint64_t) { xs.push_back(s.x); }
};

TEST(Interface, ReplyAmongDataBurstIsMatchedInStreamOrder)
{
    FakeDevice              device;
    Observer                observer;
    norv_dispatch_handler   packetHandler, fieldHandler;
    device.registerPacketCallback<Observer, &Observer::onPacket>(packetHandler, 0x00, false, observer);
    // Set 0xFF with field 0x00 takes any field of a data set, which leaves out the fields of the
    // 0x0C reply.
    device.registerFieldCallback<Observer, &Observer::onField>(fieldHandler, 0xFF, 0x00, observer);

    const Bytes data = packetBytes(0x80, {{0x04, Bytes(8)}});
    const Bytes ack  = packetBytes(0x0C, {{0xF1, {0x08, 0x00}}, {0x80, {1, 2, 3, 4, 5, 6}}});
    // All four packets arrive in one read. The data packet behind the ACK must still be
    // dispatched, although the command is already answered by then.
    device.onSend    = [&](const Bytes&) { device.incoming.push_back(concat({data, data, ack, data})); };

    const uint8_t payload[1] = {2};
    uint8_t       response[4];
    // Goes in as the buffer's capacity and comes back as the number of bytes copied: the reply
    // holds 6, the buffer 4, so 4.
    uint8_t       responseLength = sizeof response;
    EXPECT_EQ(device.runCommand(0x0C, 0x08, payload, 1, 0x80, response, &responseLength), norv::CmdResult::ACK_OK);
    EXPECT_EQ(responseLength, 4) << "clipped to the caller's buffer";
    EXPECT_EQ(Bytes(response, response + 4), (Bytes{1, 2, 3, 4}));
    EXPECT_EQ(observer.order, (Bytes{0x80, 0x80, 0x0C, 0x80}));
    EXPECT_EQ(observer.fields, 3) << "reply fields are not data fields";

    // Without a response length the ACK is still reported; nothing is copied.
    device.onSend = [&](const Bytes&) { device.incoming.push_back(ack); };
    // A marker value that would change if reply data were copied.
    response[0]   = 0xEE;
    EXPECT_EQ(device.runCommand(0x0C, 0x08, payload, 1, 0x80, response, nullptr), norv::CmdResult::ACK_OK);
    EXPECT_EQ(response[0], 0xEE);
}

TEST(Interface, DataCallbackGetsOnlyCompleteRecords)
{
    FakeDevice            device;
    SampleSink            sink;
    norv_dispatch_handler handler;
    device.registerDataCallback<Sample, SampleSink, &SampleSink::onSample>(handler, sink);

    // Floats travel with the high byte first: 3F 80 00 00 is 1.0. The other two packets start with
    // 2.0, so a record wrongly accepted from 4 or 9 bytes would show up in the sink.
    const Bytes exact = packetBytes(0x80, {{0x04, {0x3F, 0x80, 0, 0, 0, 0, 0, 0}}});
    const Bytes shortField = packetBytes(0x80, {{0x04, {0x40, 0, 0, 0}}});
    const Bytes longField  = packetBytes(0x80, {{0x04, {0x40, 0, 0, 0, 0, 0, 0, 0, 9}}});
    const Bytes all        = concat({exact, shortField, longField});
    // Feeds the parser directly, without the read hook or a command.
    device.inputBytesFromDevice(all.data(), all.size(), 1);
    EXPECT_EQ(sink.xs, (std::vector<float>{1.0f}));
}

TEST(Interface, ParserCallbackBindsAMember)
{
    // The connected device replaces the parser callback and forwards packets itself.
    struct Forwarder
    {
        norv::Interface* device;
        int              seen = 0;
        bool onPacket(const norv::PacketView& packet, uint64_t timestamp)
        {
            ++seen;
            // The replaced callback no longer passes packets on by itself; without this call the
            // command queue would not see the ACK and the command would time out.
            device->inputPacketFromDevice(packet, timestamp);
            return true;
        }
    };
    FakeDevice device;
    Forwarder  forwarder{&device};
    device.parser().setCallback<Forwarder, &Forwarder::onPacket>(forwarder);
    device.onSend = [&](const Bytes&) { device.incoming.push_back(PING_ACK); };
    EXPECT_EQ(device.runCommand(0x01, 0x01, nullptr, 0), norv::CmdResult::ACK_OK);
    EXPECT_EQ(forwarder.seen, 1);
}

class MemoryConnection : public velmora::Connection
{
public:
    std::vector<Bytes> sent;
    Bytes              pending;
    bool sendToDevice(const uint8_t* data, size_t length) override
    {
        sent.emplace_back(data, data + length);
        // Each send makes one ACK ready for the next read; after that, reads succeed with zero
        // bytes.
        pending = PING_ACK;
        return true;
    }
    bool recvFromDevice(uint8_t* buffer, size_t size, unsigned int, size_t* count, uint64_t* timestamp) override
    {
        *count = std::min(size, pending.size());
        std::copy(pending.begin(), pending.begin() + *count, buffer);
        pending.clear();
        *timestamp = 1;
        return true;
    }
    bool        isConnected() const override { return true; }
    bool        connect() override { return true; }
    bool        disconnect() override { return true; }
    std::string interfaceName() const override { return "memory"; }
    uint32_t    parameter() const override { return 0; }
};

TEST(Interface, ConnectInterfaceBindsAConnection)
{
    norv::Interface  device;
    MemoryConnection link;
    norv::connect_interface(device, link);
    // The interface keeps the connection's address, not a copy, so the connection must live as
    // long as the interface uses it.
    EXPECT_EQ(device.userPointer(), &link);
    // The C function accepts the C++ object and goes through the same bound connection.
    EXPECT_EQ(norv_interface_run_command(&device, 0x01, 0x01, nullptr, 0), NORV_ACK_OK);
    EXPECT_EQ(link.sent.size(), 1u);
}

} // namespace
