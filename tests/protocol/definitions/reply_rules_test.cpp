// How replies are decoded: readN and action functions accept exactly the
// reply length their parameters need; runCommand with a Response accepts a
// longer one; list counts above the caller's maximum give -6 with count 0.
// Also the mended send rules: what cannot be sent whole is not sent.
#include <functional>

#include <gtest/gtest.h>

#include "protocol/generated/all_records.h"
#include "scripted_device.h"

// The folder's test files compile as one unit: this file's names stay its own.
namespace reply_rules_test {

namespace {

using namespace norv;
using tltest::ScriptedDevice;

// One scripted reply and the calls made against it. The device repeats its answer for each call
// until answer() is given another, which is why a check can call twice with different limits or
// replace the reply midway.
struct ReplyCase
{
    const char*                          what;
    uint8_t                              replyDescriptor;
    const char*                          reply; // hex
    // The check holds its own expectations, since output types differ from case to case. Outputs
    // often start at an odd value such as 9 so that a written zero can be told from an untouched
    // variable.
    std::function<void(ScriptedDevice&)> check;
};

constexpr norv_cmd_result ACK   = CmdResult::ACK_OK;
// This is the local verdict that a reply could not be decoded or a command could not be built. A
// refusal by the device keeps its own NACK code instead.
constexpr norv_cmd_result ERROR = CmdResult::STATUS_ERROR;

const ReplyCase REPLY_CASES[] = {
    {"format reply with count 0", 0x80, "00",
     [](ScriptedDevice& d) {
         uint8_t        n = 9;
         DescriptorRate e[82];
         EXPECT_EQ(commands_tnv::readImuMessageFormat(d, &n, 82, e), ACK);
         EXPECT_EQ(n, 0);
     }},
    {"empty format reply", 0x80, "",
     [](ScriptedDevice& d) {
         uint8_t        n = 9;
         DescriptorRate e[82];
         EXPECT_EQ(commands_tnv::readImuMessageFormat(d, &n, 82, e), ERROR);
         // The count is cleared even on failure, so a caller that loops over n after an error
         // reads no stale entries.
         EXPECT_EQ(n, 0);
     }},
    {"one byte more than the parameters: readN refuses", 0x80, "01 04 00 01 FF",
     [](ScriptedDevice& d) {
         uint8_t        n;
         DescriptorRate e[82];
         // A count of 1 needs 1 + 3 = 4 bytes and the reply has 5. The entry itself is complete;
         // only the leftover byte causes the error.
         EXPECT_EQ(commands_tnv::readImuMessageFormat(d, &n, 82, e), ERROR);
     }},
    {"one byte more than the parameters: runCommand accepts", 0x80, "01 04 00 01 FF",
     [](ScriptedDevice& d) {
         commands_tnv::ImuMessageFormat::Response r;
         EXPECT_EQ(runCommand(d, commands_tnv::ImuMessageFormat{FunctionSelector::READ}, r), ACK);
         EXPECT_EQ(r.num_descriptors, 1);
         // An entry is one descriptor byte and a big-endian 16-bit rate: 04, then 00 01, gives {4,
         // 1}.
         EXPECT_EQ(r.descriptors[0], (DescriptorRate{4, 1}));
     }},
    {"runCommand with a short reply", 0x80, "02 04 00 01",
     [](ScriptedDevice& d) {
         commands_tnv::ImuMessageFormat::Response r;
         // The tolerance of runCommand covers only extra bytes. A count of 2 needs 1 + 2 * 3 = 7
         // bytes and 4 arrived.
         EXPECT_EQ(runCommand(d, commands_tnv::ImuMessageFormat{FunctionSelector::READ}, r), ERROR);
     }},
    {"count above the capacity", 0x80, "53",
     [](ScriptedDevice& d) {
         uint8_t        n = 9;
         DescriptorRate e[82];
         // 0x53 is 83, one more than the 82 entries a record can hold. The free function and the
         // record both report the error and leave their count at 0.
         EXPECT_EQ(commands_tnv::readImuMessageFormat(d, &n, 82, e), ERROR);
         EXPECT_EQ(n, 0);
         commands_tnv::ImuMessageFormat::Response r;
         EXPECT_EQ(runCommand(d, commands_tnv::ImuMessageFormat{FunctionSelector::READ}, r), ERROR);
         EXPECT_EQ(r.num_descriptors, 0);
     }},
    {"count above the caller's maximum", 0x80, "06 01 00 01 02 00 01 03 00 01 04 00 01 05 00 01 06 00 01",
     [](ScriptedDevice& d) {
         uint8_t        n = 9;
         DescriptorRate e[5];
         // The reply is well formed, 1 + 6 * 3 = 19 bytes, but the caller's array holds five
         // entries. Nothing is reported as a partial list: the count goes to 0 rather than to 5.
         EXPECT_EQ(commands_tnv::readImuMessageFormat(d, &n, 5, e), ERROR);
         EXPECT_EQ(n, 0);
     }},
    {"echo of another set accepted, not compared", 0x8F, "82 00",
     [](ScriptedDevice& d) {
         uint8_t        n = 9;
         DescriptorRate e[82];
         // The request names 0x80 and the reply echoes 0x82. The echo is read past and not
         // checked, so ACK does not prove that the answer belongs to the requested set.
         EXPECT_EQ(commands_tnv::readMessageFormat(d, 0x80, &n, 82, e), ACK);
         EXPECT_EQ(n, 0);
     }},
    {"getBaseRate with 4 bytes", 0x8E, "80 03 E8 FF",
     [](ScriptedDevice& d) {
         uint16_t rate = 0;
         EXPECT_EQ(commands_tnv::getBaseRate(d, 0x80, &rate), ERROR);
         // 03 E8 is 1000 and is stored before the extra byte is noticed. An output may therefore
         // have changed although the call returns an error.
         EXPECT_EQ(rate, 1000);
     }},
    {"SBAS reply without PRNs", 0xA1, "01 00 03 00",
     [](ScriptedDevice& d) {
         uint8_t                                  enable, n = 9;
         commands_tnv::GnssSbasSettings::SBASOptions options;
         uint16_t                                 prns[39];
         EXPECT_EQ(commands_tnv::readGnssSbasSettings(d, &enable, &options, &n, 39, prns), ACK);
         EXPECT_EQ(options.value, 3);
         EXPECT_EQ(n, 0);
     }},
    {"readPpsSource with 2 bytes", 0xA8, "03 00",
     [](ScriptedDevice& d) {
         commands_tnv::PpsSource::Source s{};
         EXPECT_EQ(commands_tnv::readPpsSource(d, &s), ERROR);
         // The first byte, 03, is decoded and stored as GPIO; the second byte then makes the reply
         // too long.
         EXPECT_EQ(s, commands_tnv::PpsSource::Source::GPIO);
     }},
    {"threshold of an unknown comparison type", 0xB8, "01 02 80 04 02 03",
     [](ScriptedDevice& d) {
         commands_tnv::EventTrigger::Type       type;
         commands_tnv::EventTrigger::Parameters p{};
         // This marker shows that the member is left alone. The reply's last byte is comparison
         // type 3, which matches neither 1 nor 2, so no conditional member is read and the six
         // bytes are the complete reply.
         p.threshold.low_thres = 7.0;
         EXPECT_EQ(commands_tnv::readEventTrigger(d, 1, &type, &p), ACK);
         EXPECT_EQ(type, commands_tnv::EventTrigger::Type::THRESHOLD);
         EXPECT_EQ(p.threshold.field_desc, 0x04);
         EXPECT_EQ(p.threshold.low_thres, 7.0);
     }},
    {"readGyroBias with 8 bytes", 0x9B, "3F 80 00 00 40 00 00 00",
     [](ScriptedDevice& d) {
         // Eight bytes hold two floats, 1.0 and 2.0. Elements are stored one by one, so the third
         // keeps its 9 while the call fails.
         float bias[3] = {0, 0, 9};
         EXPECT_EQ(commands_tnv::readGyroBias(d, bias), ERROR);
         EXPECT_EQ(bias[0], 1.0f);
         EXPECT_EQ(bias[1], 2.0f);
         EXPECT_EQ(bias[2], 9.0f);
     }},
    {"calibrated ranges", 0xD3, "01 02 01 41 00 00 00 02 41 80 00 00",
     [](ScriptedDevice& d) {
         uint8_t                                n;
         commands_tnv::CalibratedSensorRanges::Entry e[50];
         EXPECT_EQ(commands_tnv::calibratedSensorRanges(d, commands_tnv::SensorRangeType::ACCEL, &n, 50, e), ACK);
         // This must be an ASSERT: the array is not initialised, and with fewer than two entries
         // the checks below would read values that were never set.
         ASSERT_EQ(n, 2);
         EXPECT_EQ(e[0].range, 8.0f);
         EXPECT_EQ(e[1].setting, 2);
         EXPECT_EQ(e[1].range, 16.0f);
         // The same two-entry reply is decoded again with room for one entry, so the count is
         // above the limit and is set to 0.
         EXPECT_EQ(commands_tnv::calibratedSensorRanges(d, commands_tnv::SensorRangeType::ACCEL, &n, 1, e), ERROR);
         EXPECT_EQ(n, 0);
     }},
    {"descriptor list, odd length", 0x82, "0C 08 01 01 7F",
     [](ScriptedDevice& d) {
         uint16_t e[10];
         uint8_t  n;
         EXPECT_EQ(commands_base::getDeviceDescriptors(d, e, 10, &n), ERROR);
         // Five bytes make two whole descriptors and a half. The count includes the unfinished
         // third one, so after an error n is not the number of usable entries.
         EXPECT_EQ(n, 3);
         EXPECT_EQ(e[0], 0x0C08);
         EXPECT_EQ(e[1], 0x0101);
         EXPECT_EQ(commands_base::getDeviceDescriptors(d, e, 0, &n), ERROR);
         EXPECT_EQ(n, 0);
     }},
    {"descriptor list longer than the capacity", 0x82, "00 01 00 02 00 03 00 04 00 05 00 06 00 07 00 08 00 09 00 0A",
     [](ScriptedDevice& d) {
         uint16_t e[10];
         uint8_t  n;
         EXPECT_EQ(commands_base::getDeviceDescriptors(d, e, 4, &n), ERROR);
         // This list has no count byte; its length follows from the reply. Unlike the counted
         // lists, it fills the array up to the capacity and reports 4 along with the error, and
         // those four entries are valid.
         EXPECT_EQ(n, 4);
         EXPECT_EQ(e[3], 4);
     }},
    {"descriptor list filling the capacity", 0x82, "00 01 00 02 00 03 00 04",
     [](ScriptedDevice& d) {
         uint16_t e[4];
         uint8_t  n;
         EXPECT_EQ(commands_base::getDeviceDescriptors(d, e, 4, &n), ACK);
         EXPECT_EQ(n, 4);
     }},
    {"empty descriptor list", 0x86, "",
     [](ScriptedDevice& d) {
         uint16_t e[4];
         uint8_t  n = 9;
         // Without a count byte, a reply of zero length is simply an empty list and succeeds, even
         // with a capacity of 0. The format reply above fails when empty because its count byte is
         // missing.
         EXPECT_EQ(commands_base::getExtendedDescriptors(d, e, 4, &n), ACK);
         EXPECT_EQ(n, 0);
         EXPECT_EQ(commands_base::getExtendedDescriptors(d, e, 0, &n), ACK);
     }},
    {"device info of 81 and 82 bytes", 0x81, "",
     [](ScriptedDevice& d) {
         commands_base::BaseDeviceInfo info{};
         // This replaces the table's reply before the first call. Two hex digits make one byte, so
         // 81 * 2 characters give 81 bytes of 0x44, one short of the record; the next answer has 2
         // + 80 = 82 bytes.
         d.answer(0x81, std::string(81 * 2, '4'));
         EXPECT_EQ(commands_base::getDeviceInfo(d, &info), ERROR);
         d.answer(0x81, "0102" + std::string(80 * 2, '4'));
         EXPECT_EQ(commands_base::getDeviceInfo(d, &info), ACK);
         EXPECT_EQ(info.firmware_version, 0x0102);
         EXPECT_EQ(info.device_options[15], 0x44);
     }},
    {"readCommSpeed with 4 and 6 bytes", 0x89, "01 00 01 C2",
     [](ScriptedDevice& d) {
         uint32_t baud = 7;
         EXPECT_EQ(commands_base::readCommSpeed(d, 1, &baud), ERROR);
         // After the port byte only three bytes remain, too few for a 32-bit rate, so the marker
         // stays. With six bytes the rate 0x0001C200, which is 115200, is stored first and the
         // extra byte then gives the error.
         EXPECT_EQ(baud, 7u);
         d.answer(0x89, "01 00 01 C2 00 00");
         EXPECT_EQ(commands_base::readCommSpeed(d, 1, &baud), ERROR);
         EXPECT_EQ(baud, 115200u);
     }},
    {"continuousBit with 17 bytes", 0x88, "01 02 03 04 05 06 07 08 09 0A 0B 0C 0D 0E 0F 10 11",
     [](ScriptedDevice& d) {
         uint8_t bits[16] = {};
         EXPECT_EQ(commands_base::continuousBit(d, bits), ERROR);
         // The first 16 bytes are copied and the seventeenth is refused without being written past
         // the array.
         EXPECT_EQ(bits[15], 0x10);
     }},
    {"readFrameConfig answered in the other format", 0x81,
     "02 02 01 00 00 00 00 3F 80 00 00 00 00 00 00 3F 80 00 00 00 00 00 00 00 00 00 00 00 00 00 00",
     [](ScriptedDevice& d) {
         bool                                 tracking = false;
         float                                t[3];
         commands_aiding::FrameConfig::Rotation r{};
         // The format echoed in the reply decides how the rotation is read, not the format asked
         // for. Here it is a quaternion: 3 + 12 + 16 = 31 bytes. A caller that assumes its own
         // format would read the wrong member of the rotation.
         EXPECT_EQ(commands_aiding::readFrameConfig(d, 2, commands_aiding::FrameConfig::Format::EULER, &tracking, t, &r),
                   ACK);
         EXPECT_TRUE(tracking);
         EXPECT_EQ(t[1], 1.0f);
         EXPECT_EQ(r.quaternion[0], 1.0f);
     }},
    {"readFrameConfig too short for the echoed format", 0x81,
     "02 02 01 00 00 00 00 3F 80 00 00 00 00 00 00 3F 80 00 00 00 00 00 00 00 00 00 00",
     [](ScriptedDevice& d) {
         bool                                 tracking = false;
         float                                t[3];
         commands_aiding::FrameConfig::Rotation r{};
         r.quaternion[0] = 5;
         EXPECT_EQ(commands_aiding::readFrameConfig(d, 2, commands_aiding::FrameConfig::Format::EULER, &tracking, t, &r),
                   ERROR);
         EXPECT_TRUE(tracking);
         EXPECT_EQ(t[1], 1.0f);
         // Twelve bytes are left for the rotation, but the echoed quaternion needs sixteen. It is
         // stored whole or not at all, so even the first element keeps its 5, while tracking and
         // translation have already been written.
         EXPECT_EQ(r.quaternion[0], 5.0f);
     }},
    {"receiverInfo", 0x81, "00",
     [](ScriptedDevice& d) {
         uint8_t                             n = 9;
         commands_gnss::ReceiverInfo::Info info[2];
         EXPECT_EQ(commands_gnss::receiverInfo(d, &n, 2, info), ACK);
         EXPECT_EQ(n, 0);
         d.answer(0x81, "");
         EXPECT_EQ(commands_gnss::receiverInfo(d, &n, 2, info), ERROR);
         EXPECT_EQ(n, 0);
         d.answer(0x81, "02" + std::string(68 * 2, '3'));
         // One entry takes 34 bytes, so two need 68 after the count. Every byte is 0x33, the
         // character '3', which is what the last description byte is compared with.
         EXPECT_EQ(commands_gnss::receiverInfo(d, &n, 2, info), ACK);
         EXPECT_EQ(n, 2);
         EXPECT_EQ(info[1].description[31], '3');
         d.answer(0x81, "02" + std::string(67 * 2, '3'));
         EXPECT_EQ(commands_gnss::receiverInfo(d, &n, 2, info), ERROR);
         // The count was within the limit and is kept when the second entry turns out one byte
         // short. After an error n can thus be 2 although the entries are incomplete; only a count
         // above the limit, as in the next reply, resets it to 0.
         EXPECT_EQ(n, 2);
         d.answer(0x81, "03" + std::string(102 * 2, '3'));
         EXPECT_EQ(commands_gnss::receiverInfo(d, &n, 2, info), ERROR);
         EXPECT_EQ(n, 0);
     }},
    {"readInterfaceControl one byte short", 0x82, "01 00 00 00 01 00 00 01",
     [](ScriptedDevice& d) {
         commands_system::CommsProtocol in = 0, out = 9;
         EXPECT_EQ(commands_system::readInterfaceControl(d, commands_system::CommsInterface::MAIN, &in, &out), ERROR);
         EXPECT_EQ(in.value, 1u);
         // After the port and the four bytes of the first protocol, three bytes remain. The
         // incomplete second value is not stored, so out keeps its 9.
         EXPECT_EQ(out.value, 9u);
     }},
    {"readEstimationControl 3 bytes", 0x84, "00 63 00",
     [](ScriptedDevice& d) {
         commands_filter::EstimationControl::EnableFlags flags = 0;
         EXPECT_EQ(commands_filter::readEstimationControl(d, &flags), ERROR);
         EXPECT_EQ(flags.value, 0x63);
     }},
    {"readAidingMeasurementEnable with another echoed source", 0xD0, "00 07 01",
     [](ScriptedDevice& d) {
         bool enable = false;
         // The echoed source takes two bytes, 00 07, and is not compared with the request; the
         // third byte sets enable.
         EXPECT_EQ(commands_filter::readAidingMeasurementEnable(
                       d, commands_filter::AidingMeasurementEnable::AidingSource::MAGNETOMETER, &enable),
                   ACK);
         EXPECT_TRUE(enable);
     }},
    {"readMultiAntennaOffset skips the echo", 0xD4, "07 3F 80 00 00 40 00 00 00 40 40 00 00",
     [](ScriptedDevice& d) {
         float o[3];
         EXPECT_EQ(commands_filter::readMultiAntennaOffset(d, 2, o), ACK);
         EXPECT_EQ(o[2], 3.0f);
     }},
};

TEST(DefinitionReplies, ReadFunctionsAcceptExactlyTheirReplyLength)
{
    for(const ReplyCase& c : REPLY_CASES)
    {
        SCOPED_TRACE(c.what);
        // A new device for each case keeps a reply that one check has replaced from reaching the
        // next. The answer has to be scripted before the check runs, since most checks make their
        // call at once.
        ScriptedDevice device;
        device.answer(c.replyDescriptor, c.reply);
        c.check(device);
    }
}

TEST(DefinitionReplies, NackPassesThroughWithoutTouchingOutputs)
{
    ScriptedDevice device;
    // This form scripts a result code instead of reply data. Code 3 comes back as
    // NACK_INVALID_PARAM, and the flags keep 0x55, unlike a reply that fails in decoding, which
    // may already have changed an output.
    device.answer(3);
    commands_filter::EstimationControl::EnableFlags flags = 0x55;
    EXPECT_EQ(commands_filter::readEstimationControl(device, &flags), CmdResult::NACK_INVALID_PARAM);
    EXPECT_EQ(flags.value, 0x55);
}

// A record that does not fit would otherwise go out as a truncated or empty
// field and wait for a time-out; what cannot go whole is not sent at all.
TEST(DefinitionReplies, WhatCannotBeSentWholeIsNotSent)
{
    // The array really has 83 elements, so the count passed below describes existing memory and
    // the refusal comes from the capacity of 82 alone.
    const DescriptorRate rates[83] = {};
    const struct
    {
        const char*                              what;
        std::function<CmdResult(ScriptedDevice&)> run;
    } rows[] = {
        {"free function: count above the capacity",
         [&](ScriptedDevice& d) { return commands_tnv::writeImuMessageFormat(d, 83, rates); }},
        {"free function: 42 settings overrun the field",
         [&](ScriptedDevice& d) {
             // With 4 leading bytes and 6 for each setting, 42 settings need 256 bytes, more than
             // a field can carry. The limit here is the size of the field, not a count.
             commands_tnv::ConstellationSettings::Settings s[42] = {};
             return commands_tnv::writeConstellationSettings(d, 32, 42, s);
         }},
        {"runCommand: count above the capacity",
         [&](ScriptedDevice& d) {
             commands_tnv::ImuMessageFormat cmd{FunctionSelector::WRITE};
             // 200 is far beyond the record's own array, so the count has to be checked before any
             // entry is read.
             cmd.num_descriptors = 200;
             return runCommand(d, cmd);
         }},
        {"runCommand: record overruns the field",
         [&](ScriptedDevice& d) {
             commands_tnv::ConstellationSettings cmd{FunctionSelector::WRITE};
             cmd.config_count = 42;
             return runCommand(d, cmd);
         }},
        {"startCommand: record overruns the field",
         [&](ScriptedDevice& d) {
             commands_tnv::ConstellationSettings cmd{FunctionSelector::WRITE};
             cmd.config_count = 42;
             // The object is not initialised here, so startCommand has to set its status even when
             // it returns false. A caller that polls the status then sees the error at once
             // instead of waiting for a reply.
             norv_pending_cmd pending;
             EXPECT_FALSE(startCommand(d, pending, cmd));
             return CmdResult(norv_pending_cmd_status(&pending));
         }},
    };
    for(const auto& row : rows)
    {
        SCOPED_TRACE(row.what);
        ScriptedDevice device;
        EXPECT_EQ(row.run(device), CmdResult::STATUS_ERROR);
        // The status alone is not enough, because a badly formed reply gives STATUS_ERROR too. The
        // zero shows that the command was refused before sending.
        EXPECT_EQ(device.commandsSent(), 0);
    }

    // 41 settings still fit one field and go out.
    ScriptedDevice                               device;
    commands_tnv::ConstellationSettings::Settings s[41] = {};
    EXPECT_EQ(commands_tnv::writeConstellationSettings(device, 32, 41, s), CmdResult::ACK_OK);
    // The payload is compared as hex text, two characters to a byte: 4 + 41 * 6 = 250 bytes, or
    // 500 characters. This is the largest whole number of settings that fits.
    EXPECT_EQ(device.sentPayload().size(), (4 + 41 * 6) * 2u);
}

// Mended: a gyro-bias capture waits the averaging time on top of the base
// reply time instead of timing out while the device still averages.
TEST(DefinitionReplies, GyroBiasCaptureWaitsForItsAveragingTime)
{
    ScriptedDevice device; // base reply time 1000 ms
    device.stayQuiet();
    float bias[3];
    EXPECT_EQ(commands_tnv::captureGyroBias(device, 5000, bias), CmdResult::STATUS_TIMEDOUT);
    // 5000 ms of averaging plus the base of 1000 ms gives 6000. It is a lower bound, since the
    // wait may run slightly past its deadline.
    EXPECT_GE(device.waitedMs(), 6000u);

    // A second silent device keeps the earlier wait out of this measurement. Reading the stored
    // bias involves no averaging, so it should end near the base time; 2000 ms leaves room for
    // overshoot yet still catches an averaging time added by mistake.
    ScriptedDevice quick;
    quick.stayQuiet();
    EXPECT_EQ(commands_tnv::readGyroBias(quick, bias), CmdResult::STATUS_TIMEDOUT);
    EXPECT_LT(quick.waitedMs(), 2000u);
}

} // namespace

} // namespace reply_rules_test
