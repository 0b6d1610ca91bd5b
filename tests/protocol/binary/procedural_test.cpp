// The procedural command API of the base and TNV sets against the emulator:
// what each kind of function puts on the wire and how it decodes replies,
// including the capacity and malformed-reply cases.
#include "config_device.h"
#include "protocol/norv_packet.h"
#include "protocol/norv_procedural_base.h"
#include "protocol/norv_procedural_tnv.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cstring>
#include <thread>

namespace {

using bintest::ConfigDevice;
using bintest::json;
using norv::CmdResult;
using Bytes = std::vector<uint8_t>;

// Turns each byte into two lowercase digits, high nibble first, so {0x3F, 0x80} becomes "3f80".
// This is the form in which withReply hands a raw packet to the emulator.
std::string hexOf(const Bytes& bytes)
{
    static const char* HEX = "0123456789abcdef";
    std::string        out;
    for(uint8_t b : bytes)
        out += {HEX[b >> 4], HEX[b & 15]};
    return out;
}

// Every test gets its own fixture object and so its own started device; settings written or rules
// added in one test do not reach the next.
class Procedural : public ::testing::Test
{
protected:
    void SetUp() override { device.start(); }

    // The device stays silent to the next (set, field) command; the test
    // answers it instead with an ACK and the given reply field.
    template<class F>
    CmdResult withReply(uint8_t set, uint8_t field, uint8_t replyField, const Bytes& reply, F&& run)
    {
        // The rule has to be in place before run() sends its command, or the emulator would answer
        // by itself and the prepared reply would not be the one decoded.
        device.rule("silent", set, field, 0, 1);
        uint8_t          buffer[NORV_PACKET_LENGTH_MAX];
        norv_packet_view packet;
        norv_packet_create(&packet, buffer, sizeof buffer, set);
        // The ACK names the command field it answers, followed by code 0. It goes into the packet
        // ahead of the reply field.
        const uint8_t ack[] = {field, 0};
        norv_packet_add_field(&packet, 0xF1, ack, 2);
        norv_packet_add_field(&packet, replyField, reply.data(), uint8_t(reply.size()));
        norv_packet_finalize(&packet);
        const std::string raw = hexOf(Bytes(buffer, buffer + norv_packet_total_length(&packet)));
        // run() blocks until its reply arrives or it times out, so the answer must come from a
        // second thread. The 80 ms delay gives run() time to send its command first; the command's
        // timeout has to be longer than that.
        std::thread answer([&] {
            std::this_thread::sleep_for(std::chrono::milliseconds(80));
            device.emulator.control({{"cmd", "send_raw"}, {"hex", raw}});
        });
        const CmdResult result = run();
        // The thread holds references to raw and to the fixture, so it must end before this
        // function returns. Destroying a thread that was not joined would also terminate the
        // program.
        answer.join();
        return result;
    }

    // Walks the whole log and keeps the last match, as hex text. "(none)" differs from the empty
    // string of a command without payload. Earlier commands count too, so clear the log first when
    // a test asks what one call sent.
    std::string lastPayload(int set, int field)
    {
        std::string last = "(none)";
        for(const auto& c : device.commandLog())
            if(c.set == set && c.field == field)
                last = c.payload;
        return last;
    }

    norv_interface* iface() { return &device.interface; }

    ConfigDevice device;
};

TEST_F(Procedural, SettingsRoundTripThroughTheDevice)
{
    const norv::DescriptorRate written[] = {{0x04, 10}, {0x05, 20}, {0x17, 100}};
    ASSERT_EQ(norv_tnv_write_imu_message_format(iface(), 3, written), CmdResult::ACK_OK);
    // The 8 passed to the read is the room in the array; count returns how many entries the device
    // reported.
    uint8_t              count = 0;
    norv::DescriptorRate read[8];
    ASSERT_EQ(norv_tnv_read_imu_message_format(iface(), &count, 8, read), CmdResult::ACK_OK);
    ASSERT_EQ(count, 3);
    for(int i = 0; i < 3; ++i)
        EXPECT_EQ(read[i], written[i]);

    ASSERT_EQ(norv_tnv_write_lowpass_filter(iface(), 0x80, 0x04, true, false, 12.5f), CmdResult::ACK_OK);
    // Both flags start as the opposite of what was written, so the checks below fail if the read
    // leaves either one untouched.
    bool  enable = false, manual = true;
    float frequency = 0;
    ASSERT_EQ(norv_tnv_read_lowpass_filter(iface(), 0x80, 0x04, &enable, &manual, &frequency), CmdResult::ACK_OK);
    EXPECT_TRUE(enable);
    EXPECT_FALSE(manual);
    EXPECT_EQ(frequency, 12.5f);

    norv::commands_tnv::EventTrigger::Parameters parameters{};
    parameters.threshold.desc_set   = 0x80;
    parameters.threshold.field_desc = 0x04;
    parameters.threshold.param_id   = 1;
    parameters.threshold.type       = norv::commands_tnv::EventTrigger::ThresholdParams::Type::WINDOW;
    parameters.threshold.low_thres  = -2.0;
    parameters.threshold.high_thres = 2.0;
    // The type argument tells which member of the parameters is in use, so it must agree with the
    // threshold member filled in above.
    ASSERT_EQ(norv_tnv_write_event_trigger(iface(), 2, norv::commands_tnv::EventTrigger::Type::THRESHOLD, &parameters),
              CmdResult::ACK_OK);
    norv::commands_tnv::EventTrigger::Type       type{};
    norv::commands_tnv::EventTrigger::Parameters back{};
    ASSERT_EQ(norv_tnv_read_event_trigger(iface(), 2, &type, &back), CmdResult::ACK_OK);
    EXPECT_EQ(type, norv::commands_tnv::EventTrigger::Type::THRESHOLD);
    EXPECT_EQ(back.threshold.low_thres, -2.0);
    EXPECT_EQ(back.threshold.high_thres, 2.0);

    uint32_t baud = 0;
    EXPECT_EQ(norv_base_read_comm_speed(iface(), 0x12, &baud), CmdResult::ACK_OK);
    EXPECT_EQ(baud, 115200u);
    EXPECT_EQ(norv_base_read_comm_speed(iface(), 0x11, &baud), CmdResult::NACK_INVALID_PARAM); // no such port
}

TEST_F(Procedural, WireBytesOfSelectorsAndUnions)
{
    struct Case
    {
        const char* name;
        int         field;
        // A plain function pointer, so the lambdas in the table cannot capture anything; they get
        // the device through their argument.
        CmdResult (*send)(norv_interface*);
        const char* payload;
    };
    // The first payload byte is the function selector: 01 writes, 03 saves, 05 restores the
    // default. "010500" is thus a write to instance 5 with type 0 and nothing after it.
    const Case cases[] = {
        {"save lowpass filter: selector and both index bytes", 0x54,
         [](norv_interface* d) { return norv_tnv_save_lowpass_filter(d, 0x82, 0x0D); }, "03820d"},
        {"save IMU message format: the selector alone", 0x08,
         [](norv_interface* d) { return norv_tnv_save_imu_message_format(d); }, "03"},
        {"event trigger of type 0: no parameters", 0x2E,
         [](norv_interface* d) {
             norv::commands_tnv::EventTrigger::Parameters none{};
             return norv_tnv_write_event_trigger(d, 5, norv::commands_tnv::EventTrigger::Type::NONE, &none);
         },
         "010500"},
        {"default datastream control for one set", 0x11,
         [](norv_interface* d) { return norv_tnv_default_datastream_control(d, 0x82); }, "0582"},
    };
    for(const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        device.clearCommandLog();
        EXPECT_EQ(c.send(iface()), CmdResult::ACK_OK);
        EXPECT_EQ(lastPayload(0x0C, c.field), c.payload);
    }
}

TEST_F(Procedural, ReplyListAboveTheCapacityGivesErrorAndCountZero)
{
    norv::DescriptorRate six[6];
    // Descriptors start at 1, so even the first entry, {1, 0}, differs from a default one and
    // would show up if it were stored.
    for(int i = 0; i < 6; ++i)
        six[i] = {uint8_t(i + 1), uint16_t(i)};
    ASSERT_EQ(norv_tnv_write_imu_message_format(iface(), 6, six), CmdResult::ACK_OK);
    // Starts at a value that is neither 0, 5 nor 6, so the zero checked below must have been set
    // by the read.
    uint8_t              count = 9;
    norv::DescriptorRate entries[5] = {};
    EXPECT_EQ(norv_tnv_read_imu_message_format(iface(), &count, 5, entries), CmdResult::STATUS_ERROR);
    EXPECT_EQ(count, 0);
    EXPECT_EQ(entries[0], norv::DescriptorRate{}); // nothing read

    // A list too long for one field is refused before anything is sent.
    norv::DescriptorRate many[85] = {};
    // The six-entry write above used the same command and would otherwise be found by lastPayload.
    device.clearCommandLog();
    // An entry takes three bytes, one for the descriptor and two for the rate, so 85 entries need
    // 255 bytes even before the selector and the count.
    EXPECT_EQ(norv_tnv_write_imu_message_format(iface(), 85, many), CmdResult::STATUS_ERROR);
    EXPECT_EQ(lastPayload(0x0C, 0x08), "(none)");
}

TEST_F(Procedural, OpenEndedDescriptorListCases)
{
    // The profile lists more than four descriptors.
    uint16_t descriptors[4] = {};
    uint8_t  count          = 0;
    // Unlike the message format read, running out of room here keeps what fitted: the result is an
    // error, yet count is 4 and the four entries are filled. Callers must check the result, not
    // just the count.
    EXPECT_EQ(norv_base_get_device_descriptors(iface(), descriptors, 4, &count), CmdResult::STATUS_ERROR);
    EXPECT_EQ(count, 4);
    EXPECT_EQ(descriptors[0], 0x0101);
    EXPECT_EQ(descriptors[3], 0x0109);

    // An odd byte count cannot be a list of u16.
    uint16_t room[16] = {};
    // Seven bytes make three whole descriptors and one byte left over. The array has room for 16,
    // so capacity cannot be the cause of the error.
    EXPECT_EQ(withReply(0x01, 0x04, 0x82, {0x01, 0x01, 0x01, 0x03, 0x01, 0x04, 0x01},
                        [&] { return norv_base_get_device_descriptors(iface(), room, 16, &count); }),
              CmdResult::STATUS_ERROR);
}

TEST_F(Procedural, EchoedIndexIsNotComparedAndReplyFieldsAreFixed)
{
    bool enabled = false;
    // The reply names set 0x82 although 0x80 was asked for. The read still succeeds and takes the
    // second byte, 1, as the enable flag.
    EXPECT_EQ(withReply(0x0C, 0x11, 0x85, {0x82, 0x01},
                        [&] { return norv_tnv_read_datastream_control(iface(), 0x80, &enabled); }),
              CmdResult::ACK_OK);
    EXPECT_TRUE(enabled);

    // Capturing the gyro bias answers in the gyro-bias reply field.
    float bias[3] = {};
    // Three big-endian floats: 3F800000 is 1.0, 40000000 is 2.0 and C0400000 is -3.0.
    EXPECT_EQ(withReply(0x0C, 0x39, 0x9B, {0x3F, 0x80, 0, 0, 0x40, 0, 0, 0, 0xC0, 0x40, 0, 0},
                        [&] { return norv_tnv_capture_gyro_bias(iface(), 500, bias); }),
              CmdResult::ACK_OK);
    EXPECT_EQ(bias[0], 1.0f);
    EXPECT_EQ(bias[1], 2.0f);
    EXPECT_EQ(bias[2], -3.0f);

    // Device information through the shared record.
    norv_base_device_info info{};
    ASSERT_EQ(norv_base_get_device_info(iface(), &info), CmdResult::ACK_OK);
    EXPECT_EQ(info.firmware_version, 3011);
    // The name fills all 16 characters, with a space as padding, so the string is built with an
    // explicit length instead of relying on a terminator.
    EXPECT_EQ(std::string(info.model_name, 16), "TNV-CONFIG-TEST ");
}

// Works on the serializer and a local buffer alone, without a device. A read carries the selector
// and the set, so enable stays out of the bytes even though it is set in the command.
TEST(ProceduralRecords, SelectorDecidesWhatTravels)
{
    uint8_t            buffer[16];
    velmora_serializer serializer;
    velmora_serializer_init_insertion(&serializer, buffer, sizeof buffer);
    norv_tnv_datastream_control_command command{};
    command.function = norv::FunctionSelector::READ;
    command.desc_set = 0x82;
    command.enable   = true;
    insert_norv_tnv_datastream_control_command(&serializer, &command);
    ASSERT_EQ(velmora_serializer_length(&serializer), 2u);
    EXPECT_EQ(buffer[0], 2);
    EXPECT_EQ(buffer[1], 0x82);

    norv_tnv_datastream_control_command back{};
    back.enable = true;
    // The limit is the two bytes written before, so a complete serializer means that extraction
    // used both and did not look for an enable byte.
    velmora_serializer_init_extraction(&serializer, buffer, 2);
    extract_norv_tnv_datastream_control_command(&serializer, &back);
    EXPECT_TRUE(velmora_serializer_is_complete(&serializer));
    EXPECT_EQ(back.desc_set, 0x82);
    EXPECT_TRUE(back.enable); // left as it was
}

TEST(ProceduralRecords, BinaryConfigHeaderTextFillsTheField)
{
    norv_base_binary_config_header_command header{};
    header.section   = NORV_BINARY_CONFIG_SECTION_DATA;
    header.version   = 1;
    header.timestamp = 0x01020304;
    // Exactly 16 characters are copied, the serial number padded with spaces and no terminator.
    // The comparison further down covers the 11 characters before the padding.
    std::memcpy(header.device_info.serial_number, "6284.000777     ", 16);
    const char text[] = "Mar 04 2025 12:00:00 CET";
    std::memcpy(header.text, text, sizeof text - 1);
    // The count leaves out the terminating zero: 24 characters, which makes the whole header 90 +
    // 24 = 114 bytes.
    header.text_count = uint8_t(sizeof text - 1);

    uint8_t            buffer[253];
    velmora_serializer serializer;
    velmora_serializer_init_insertion(&serializer, buffer, sizeof buffer);
    insert_norv_base_binary_config_header_command(&serializer, &header);
    ASSERT_EQ(velmora_serializer_length(&serializer), 90u + header.text_count);
    EXPECT_EQ(buffer[0], 0); // reserved: tells a header from a command
    EXPECT_EQ(buffer[1], 2);

    norv_base_binary_config_header_command back{};
    // Extraction is limited to the inserted length, so completeness shows that the fixed part and
    // the text together account for every byte.
    velmora_serializer_init_extraction(&serializer, buffer, 90 + header.text_count);
    extract_norv_base_binary_config_header_command(&serializer, &back);
    EXPECT_TRUE(velmora_serializer_is_complete(&serializer));
    EXPECT_EQ(back.section, NORV_BINARY_CONFIG_SECTION_DATA);
    EXPECT_EQ(back.timestamp, 0x01020304u);
    EXPECT_EQ(std::string(back.text, back.text_count), text);
    EXPECT_EQ(std::memcmp(back.device_info.serial_number, "6284.000777", 11), 0);

    // A count beyond the array fails instead of reading past it.
    header.text_count = 254;
    // The serializer was last set up for extraction and must be started again for insertion. The
    // insert function's failure is read from the serializer's state afterwards.
    velmora_serializer_init_insertion(&serializer, buffer, sizeof buffer);
    insert_norv_base_binary_config_header_command(&serializer, &header);
    EXPECT_FALSE(velmora_serializer_is_ok(&serializer));
}

} // namespace
