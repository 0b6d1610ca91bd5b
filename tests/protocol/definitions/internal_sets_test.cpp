// The internal sets (bootloader, internal base and TNV commands, calibration,
// production test): every byte vector their descriptions give, then how their
// replies are decoded, each against the scripted peer.
#include <functional>

#include <gtest/gtest.h>

#include "protocol/generated/all_records.h"
#include "scripted_device.h"

// The folder's test files compile as one unit: this file's names stay its own.
namespace internal_sets_test {

namespace {

using namespace norv;
using tltest::fromHex;
using tltest::ScriptedDevice;
using tltest::toHex;

constexpr norv_cmd_result ACK   = CmdResult::ACK_OK;
constexpr norv_cmd_result ERROR = CmdResult::STATUS_ERROR;

std::string compact(const std::string& hex) { return toHex(fromHex(hex).data(), fromHex(hex).size()); }

template<class T>
std::string encode(const T& record)
{
    uint8_t             buffer[300];
    velmora::Serializer out(buffer, sizeof(buffer));
    record.insert(out);
    return toHex(buffer, out.usedLength());
}

struct SentVector
{
    const char*                          what;
    uint8_t                              set;
    uint8_t                              field;
    std::string                          payload; // hex
    std::function<void(ScriptedDevice&)> send;
};

std::string repeat(const char* byte, int n)
{
    std::string s;
    for(int i = 0; i < n; ++i)
        s += byte;
    return s;
}

const uint32_t KEY = 0x12345678; // a test value; real codes come from settings

const SentVector SENT_VECTORS[] = {
    // bootloader
    {"unlock", 0x7E, 0x01, "01 12 34 56 78",
     [](ScriptedDevice& d) { commands_bootloader::unlock(d, commands_bootloader::Unlock::Mode::UNLOCK, KEY); }},
    {"download", 0x7E, 0x0D, "FF FF FF FC 00 00 03 E8 00 00 00 00",
     [](ScriptedDevice& d) { commands_bootloader::download(d, 0xFFFFFFFC, 1000, 0); }},
    {"filedata with 248 bytes", 0x7E, 0x0F, "00 00 00 00 FF" + repeat("A5", 248),
     [](ScriptedDevice& d) {
         std::vector<uint8_t> block(248, 0xA5);
         commands_bootloader::filedata(d, 0, 0xFF, block.data(), 248);
     }},
    {"empty filedata finishes", 0x7E, 0x0F, "00 00 03 E8 FF",
     [](ScriptedDevice& d) { commands_bootloader::filedata(d, 1000, 0xFF, nullptr, 0); }},
    {"run", 0x7E, 0x04, "FF FF FF FC", [](ScriptedDevice& d) { commands_bootloader::run(d, 0xFFFFFFFC); }},
    // internal base and TNV commands
    {"writePpsPeriod", 0x0C, 0x29, "01 00 00 00 00 3B 9A CA 00 00 00 00 00 1D CD 65 00 01",
     [](ScriptedDevice& d) { commands_tnv::writePpsPeriod(d, 1000000000, 500000000, true); }},
    {"savePpsPeriod", 0x0C, 0x29, "03", [](ScriptedDevice& d) { commands_tnv::savePpsPeriod(d); }},
    {"deviceStatus model 6284 id 0", 0x0C, 0x64, "18 8C 00",
     [](ScriptedDevice& d) {
         uint8_t status[4], n;
         d.answer(0x90, "18 8C 00");
         commands_tnv::deviceStatus(d, 6284, 0, status, 4, &n);
     }},
    {"getFirmwareInfo current firmware", 0x01, 0x7B, "FF FF FF FF 01",
     [](ScriptedDevice& d) {
         uint8_t format, info[192], n;
         commands_base::getFirmwareInfo(d, 0xFFFFFFFF, 1, &format, info, 192, &n);
     }},
    {"enterBootloader", 0x01, 0x7D, "12 34 56 78", [](ScriptedDevice& d) { commands_base::enterBootloader(d, KEY); }},
    {"enterProductionTest", 0x01, 0x7F, "12 34 56 78",
     [](ScriptedDevice& d) { commands_base::enterProductionTest(d, KEY); }},
    {"hilTestMode", 0x01, 0x7C, "01 12 34 56 78 00 00 00 02", [](ScriptedDevice& d) { commands_base::hilTestMode(d, 1, KEY, 2); }},
    // calibration
    {"enable", 0x61, 0x01, "12 34 56 78 01 00 00 00 00 00", [](ScriptedDevice& d) { commands_calibration::enable(d, KEY, 1, 0, 0); }},
    {"writeFactoryBits 5", 0x61, 0x0D, "01 00 00 00 05", [](ScriptedDevice& d) { commands_calibration::writeFactoryBits(d, 5); }},
    {"readFactoryBits", 0x61, 0x0D, "02",
     [](ScriptedDevice& d) { uint32_t b; commands_calibration::readFactoryBits(d, &b); }},
    {"readSensorTest GYRO axis 3", 0x61, 0x6F, "02 02 03",
     [](ScriptedDevice& d) {
         uint8_t r, m, x;
         commands_calibration::readSensorTest(d, commands_calibration::SensorTest::SensorType::GYRO, 3, &r, &m, &x);
     }},
    {"writeSensorTest ACCEL", 0x61, 0x6F, "01 01 01 02 01 00",
     [](ScriptedDevice& d) {
         commands_calibration::writeSensorTest(d, commands_calibration::SensorTest::SensorType::ACCEL, 1, 2, 1, 0);
     }},
    {"writeMessageFormat two entries", 0x61, 0x0E, "01 02 04 00 0A 05 00 64",
     [](ScriptedDevice& d) {
         const DescriptorRate rates[2] = {{0x04, 10}, {0x05, 100}};
         commands_calibration::writeMessageFormat(d, 2, rates);
     }},
    {"readEeprom 0x10", 0x61, 0x02, "00 00 00 10",
     [](ScriptedDevice& d) { uint16_t v; commands_calibration::readEeprom(d, 0x10, &v); }},
    {"readMagCalOffset", 0x61, 0x0C, "02",
     [](ScriptedDevice& d) {
         bool     e;
         uint32_t p, w;
         commands_calibration::readMagCalOffset(d, &e, &p, &w);
     }},
    {"defaultTables 7", 0x61, 0x18, "05 07", [](ScriptedDevice& d) { commands_calibration::defaultTables(d, 7); }},
    {"saveTables", 0x61, 0x18, "03", [](ScriptedDevice& d) { commands_calibration::saveTables(d); }},
    {"writeGyroCoefficients", 0x61, 0x1A, "01 01 01 01 41 C8 00 00 3F 00 00 00",
     [](ScriptedDevice& d) { commands_calibration::writeGyroCoefficients(d, 1, 1, 1, 25.0f, 0.5f); }},
    {"readGyroCoefficients 1 2 3", 0x61, 0x1A, "02 01 02 03",
     [](ScriptedDevice& d) {
         float t, c;
         commands_calibration::readGyroCoefficients(d, 1, 2, 3, &t, &c);
     }},
    {"writeSurveyedGyroOffset", 0x61, 0x09, "01 00 00 00 00 00 00 00 00 3F 80 00 00",
     [](ScriptedDevice& d) {
         const float o[3] = {0, 0, 1};
         commands_calibration::writeSurveyedGyroOffset(d, o);
     }},
    {"loadSurveyedAccelOffset", 0x61, 0x0B, "04", [](ScriptedDevice& d) { commands_calibration::loadSurveyedAccelOffset(d); }},
    // production test
    {"writeDacOutputValue", 0xFE, 0x0B, "01 02 0F FF", [](ScriptedDevice& d) { commands_production_test::writeDacOutputValue(d, 2, 0x0FFF); }},
    {"readDacOutputValue", 0xFE, 0x0B, "02 02",
     [](ScriptedDevice& d) {
         uint16_t v;
         d.answer(0x8A, "01 23");
         EXPECT_EQ(commands_production_test::readDacOutputValue(d, 2, &v), ACK);
         EXPECT_EQ(v, 0x0123);
     }},
    {"writeDeviceIdString", 0xFE, 0x42, "01 20 20 20 20 20 20 20 20 20 20 20 20 31 32 33 34",
     [](ScriptedDevice& d) { commands_production_test::writeDeviceIdString(d, 1, "            1234"); }},
    {"writeEnableMainlineCode", 0xFE, 0x0C, "01 01", [](ScriptedDevice& d) { commands_production_test::writeEnableMainlineCode(d, 1); }},
    {"readAuxAdcBlockSamples two channels", 0xFE, 0x63, "01 00 10 02 03 04",
     [](ScriptedDevice& d) {
         const uint8_t channels[2] = {3, 4};
         uint8_t       ch, n;
         uint16_t      data[8];
         commands_production_test::readAuxAdcBlockSamples(d, 1, 16, 2, channels, &ch, &n, 8, data);
     }},
    {"exit", 0xFE, 0x01, "", [](ScriptedDevice& d) { commands_production_test::exit(d); }},
};

TEST(InternalSets, EveryGivenCommandVectorIsSentExactly)
{
    for(const SentVector& v : SENT_VECTORS)
    {
        SCOPED_TRACE(v.what);
        ScriptedDevice device;
        v.send(device);
        ASSERT_EQ(device.commandsSent(), 1);
        EXPECT_EQ(device.sentSet(), v.set);
        EXPECT_EQ(device.sentField(), v.field);
        EXPECT_EQ(device.sentPayload(), compact(v.payload));
    }
}

TEST(InternalSets, RecordsEncodeByTheirSelectors)
{
    using namespace commands_calibration;
    EXPECT_EQ(encode(MessageFormat{FunctionSelector::SAVE}), "03");
    EXPECT_EQ(encode(MessageFormat{FunctionSelector::READ}), "02");
    SensorTest test{FunctionSelector::READ, SensorTest::SensorType::MAG, 2, 9, 9, 9};
    EXPECT_EQ(encode(test), "020302");
    test.function = FunctionSelector::SAVE;
    EXPECT_EQ(encode(test), "03");
    EXPECT_EQ(encode(MagCalOffset{FunctionSelector::READ}), "02");
    EXPECT_EQ(encode(Tables{FunctionSelector::WRITE, 7}), "0107");
    EXPECT_EQ(encode(SurveyedAccelOffset{FunctionSelector::LOAD}), "04");

    commands_base::BinaryConfigHeader header;
    EXPECT_EQ(encode(header).size(), 90u * 2);
    EXPECT_EQ(encode(commands_production_test::DacOutputValue{FunctionSelector::READ, 2, 0x0FFF}), "0202");
    EXPECT_EQ(encode(commands_production_test::EnableMainlineCode{FunctionSelector::READ, 1}), "02");

    // the status records of the device families
    commands_tnv::DeviceStatus::Zk7GnssDiagnostics gnss;
    gnss.value_01 = 1;
    EXPECT_EQ(encode(gnss), "00000001");
    EXPECT_EQ(encode(commands_tnv::DeviceStatus::VeskarNavDiagnostics{}).size(), 72u * 2);
    EXPECT_EQ(encode(commands_tnv::DeviceStatus::Zk7ImuDiagnostics{}).size(), 22u * 2);
    EXPECT_EQ(encode(commands_tnv::DeviceStatus::Zk7NavDiagnostics{}).size(), 4u * 2);
    EXPECT_EQ(encode(commands_calibration::CalibrationSensorAlignment{}).size(), 14u * 2);
    commands_tnv::DeviceStatus::Zk7CommsDiagnostics comms{};
    comms.value_13          = 0x11111111;
    comms.value_14.value_01 = 0xAAAA;
    comms.value_16.value_04 = 0xBBBBBBBB;
    comms.value_17          = 0x22222222;
    const std::string hex   = encode(comms);
    EXPECT_EQ(hex.size(), 97u * 2);
    // three 12-byte groups between value_13 and value_17
    EXPECT_EQ(hex.substr(2 * 36, 2 * 44), "11111111aaaa" + std::string(2 * 30, '0') + "bbbbbbbb" + "22222222");
}

TEST(InternalSets, RecordsExtractTheirListsAndCounts)
{
    auto extractFrom = [](auto& record, const std::vector<uint8_t>& bytes) {
        velmora::Serializer in(bytes.data(), bytes.size());
        record.extract(in);
        return in;
    };
    commands_bootloader::Filedata block;
    EXPECT_TRUE(extractFrom(block, std::vector<uint8_t>(5, 1)).isComplete());
    EXPECT_EQ(block.data_count, 0);
    EXPECT_TRUE(extractFrom(block, std::vector<uint8_t>(10, 1)).isComplete());
    EXPECT_EQ(block.data_count, 5);

    commands_bootloader::Info::Response info;
    std::vector<uint8_t>                bytes(8 + 32, 0);
    bytes[7] = 254;
    EXPECT_FALSE(extractFrom(info, bytes).isOk());
    EXPECT_EQ(info.num_strings, 0);

    commands_tnv::DeviceStatus::Response status;
    EXPECT_TRUE(extractFrom(status, std::vector<uint8_t>(3, 0)).isComplete());
    EXPECT_EQ(status.status_count, 0);
    extractFrom(status, std::vector<uint8_t>(256, 7));
    EXPECT_EQ(status.status_count, 253);

    commands_base::BinaryConfigHeader header;
    EXPECT_TRUE(extractFrom(header, std::vector<uint8_t>(90, 0x41)).isComplete());
    EXPECT_EQ(header.text_count, 0);
    extractFrom(header, std::vector<uint8_t>(95, 0x41));
    EXPECT_EQ(header.text_count, 5);

    commands_calibration::MessageFormat::Response format;
    std::vector<uint8_t>                          formatBytes(253, 0);
    formatBytes[0] = 84;
    EXPECT_TRUE(extractFrom(format, formatBytes).isComplete());
    EXPECT_EQ(format.num_descriptors, 84);
    formatBytes[0] = 85;
    EXPECT_FALSE(extractFrom(format, formatBytes).isOk());
    EXPECT_EQ(format.num_descriptors, 0);

    commands_tnv::DeviceStatus::Zr7Diagnostics zr7;
    zr7.value_30 = 77;
    const auto in = extractFrom(zr7, std::vector<uint8_t>(227, 0));
    EXPECT_FALSE(in.isOk());
    EXPECT_EQ(zr7.value_29, 0u);
    EXPECT_EQ(zr7.value_30, 77u);
    commands_tnv::DeviceStatus::VeskarImuDiagnostics imu;
    EXPECT_TRUE(extractFrom(imu, std::vector<uint8_t>(57, 0)).isComplete());
}

struct ReplyCase
{
    const char*                          what;
    uint8_t                              replyDescriptor;
    std::string                          reply; // hex
    std::function<void(ScriptedDevice&)> check;
};

const std::string STRING32 = repeat("41", 32);

const ReplyCase REPLY_CASES[] = {
    // bootloader
    {"info without strings", 0x82, "01 02 00 04 00 03 01 00",
     [](ScriptedDevice& d) {
         uint16_t                            version = 0;
         commands_bootloader::Info::Type      type;
         commands_bootloader::Info::Target    targets;
         commands_bootloader::Info::Interface interfaces;
         commands_bootloader::Info::Protocol  protocols;
         uint8_t                             n = 9;
         commands_bootloader::Info::InfoStr   strings[1];
         EXPECT_EQ(commands_bootloader::info(d, &version, &type, &targets, &interfaces, &protocols, &n, 1, strings), ACK);
         EXPECT_EQ(version, 0x0102);
         EXPECT_TRUE(targets.isSet(commands_bootloader::Info::Target::UPDATE_APP));
         EXPECT_EQ(interfaces.value, 0x0003);
         EXPECT_EQ(n, 0);
     }},
    {"info with one string", 0x82, "01 02 00 04 00 03 01 01" + STRING32,
     [](ScriptedDevice& d) {
         uint16_t                            version;
         commands_bootloader::Info::Type      type;
         commands_bootloader::Info::Target    targets;
         commands_bootloader::Info::Interface interfaces;
         commands_bootloader::Info::Protocol  protocols;
         uint8_t                             n;
         commands_bootloader::Info::InfoStr   strings[1];
         EXPECT_EQ(commands_bootloader::info(d, &version, &type, &targets, &interfaces, &protocols, &n, 1, strings), ACK);
         EXPECT_EQ(n, 1);
         EXPECT_EQ(std::string(strings[0].string, 32), std::string(32, 'A'));
     }},
    {"info with more strings than room", 0x82, "01 02 00 04 00 03 01 02" + STRING32 + STRING32,
     [](ScriptedDevice& d) {
         uint16_t                            version;
         commands_bootloader::Info::Type      type;
         commands_bootloader::Info::Target    targets;
         commands_bootloader::Info::Interface interfaces;
         commands_bootloader::Info::Protocol  protocols;
         uint8_t                             n;
         commands_bootloader::Info::InfoStr   strings[1];
         EXPECT_EQ(commands_bootloader::info(d, &version, &type, &targets, &interfaces, &protocols, &n, 1, strings), ERROR);
         EXPECT_EQ(n, 0);
     }},
    {"status one byte short", 0x8C, "01 00 00 00 10 00 00 00 20 00 00 00 00 00 00 00 30 00 00 00",
     [](ScriptedDevice& d) {
         uint8_t  status;
         uint32_t address, size, reserved, offset, available = 99;
         EXPECT_EQ(commands_bootloader::status(d, &status, &address, &size, &reserved, &offset, &available), ERROR);
         EXPECT_EQ(offset, 0x30u);
         EXPECT_EQ(available, 99u);
     }},
    // internal TNV and base
    {"readPpsPeriod one byte short", 0xA9, "00 00 00 00 3B 9A CA 00 00 00 00 00 1D CD 65 00",
     [](ScriptedDevice& d) {
         uint64_t period, active;
         bool     polarity = true;
         EXPECT_EQ(commands_tnv::readPpsPeriod(d, &period, &active, &polarity), ERROR);
         EXPECT_EQ(period, 1000000000u);
         EXPECT_EQ(active, 500000000u);
         EXPECT_TRUE(polarity);
     }},
    {"deviceStatus echo only", 0x90, "18 8C 00",
     [](ScriptedDevice& d) {
         uint8_t status[4], n = 9;
         EXPECT_EQ(commands_tnv::deviceStatus(d, 6284, 0, status, 4, &n), ACK);
         EXPECT_EQ(n, 0);
     }},
    {"deviceStatus two bytes", 0x90, "18 8C",
     [](ScriptedDevice& d) {
         uint8_t status[4], n = 9;
         EXPECT_EQ(commands_tnv::deviceStatus(d, 6284, 0, status, 4, &n), ERROR);
         EXPECT_EQ(n, 0);
     }},
    {"deviceStatus longer than the room", 0x90, "18 8C 00 01 02 03 04 05 06 07 08 09 0A",
     [](ScriptedDevice& d) {
         uint8_t status[4], n;
         EXPECT_EQ(commands_tnv::deviceStatus(d, 6284, 0, status, 4, &n), ERROR);
         EXPECT_EQ(n, 4);
         EXPECT_EQ(toHex(status, 4), "01020304");
     }},
    {"deviceStatus without room", 0x90, "18 8C 00 01",
     [](ScriptedDevice& d) {
         uint8_t n = 9;
         EXPECT_EQ(commands_tnv::deviceStatus(d, 6284, 0, nullptr, 0, &n), ERROR);
         EXPECT_EQ(n, 0);
     }},
    {"getFirmwareInfo 192 bytes", 0x87, "01" + repeat("5A", 192),
     [](ScriptedDevice& d) {
         uint8_t format = 0, info[192], n = 0;
         EXPECT_EQ(commands_base::getFirmwareInfo(d, 0xFFFFFFFF, 1, &format, info, 192, &n), ACK);
         EXPECT_EQ(format, 1);
         EXPECT_EQ(n, 192);
     }},
    {"getFirmwareInfo empty", 0x87, "",
     [](ScriptedDevice& d) {
         uint8_t format = 9, info[4], n = 7;
         EXPECT_EQ(commands_base::getFirmwareInfo(d, 0xFFFFFFFF, 1, &format, info, 4, &n), ERROR);
         EXPECT_EQ(format, 9);
         EXPECT_EQ(n, 0);
     }},
    // calibration
    {"readDeviceIdString 17 bytes", 0x82, "01" + repeat("42", 16),
     [](ScriptedDevice& d) {
         char s[17] = {};
         s[16]      = 'x';
         EXPECT_EQ(commands_calibration::readDeviceIdString(d, 1, s), ACK);
         EXPECT_EQ(std::string(s, 17), std::string(16, 'B') + "x"); // no terminator added
     }},
    {"readDeviceIdString 16 bytes", 0x82, "01" + repeat("42", 15),
     [](ScriptedDevice& d) {
         char s[16] = {};
         EXPECT_EQ(commands_calibration::readDeviceIdString(d, 1, s), ERROR);
         EXPECT_EQ(std::string(s, 16), std::string(15, 'B') + std::string(1, '\0'));
     }},
    {"readFactoryBits", 0x89, "00 00 00 05",
     [](ScriptedDevice& d) {
         uint32_t bits = 0;
         EXPECT_EQ(commands_calibration::readFactoryBits(d, &bits), ACK);
         EXPECT_EQ(bits, 5u);
     }},
    {"readSurveyedGyroMatrix 35 bytes: element by element", 0x84, repeat("3F800000", 8) + "000000",
     [](ScriptedDevice& d) {
         float m[9] = {0, 0, 0, 0, 0, 0, 0, 0, 9};
         EXPECT_EQ(commands_calibration::readSurveyedGyroMatrix(d, m), ERROR);
         EXPECT_EQ(m[7], 1.0f);
         EXPECT_EQ(m[8], 9.0f);
     }},
    {"SurveyedGyroMatrix::Response 35 bytes: as one block", 0x84, repeat("3F800000", 8) + "000000",
     [](ScriptedDevice& d) {
         commands_calibration::SurveyedGyroMatrix::Response r{};
         EXPECT_EQ(runCommand(d, commands_calibration::SurveyedGyroMatrix{FunctionSelector::READ}, r), ERROR);
         EXPECT_EQ(r.rotation_matrix[0], 0.0f);
     }},
    {"readGyroCoefficients", 0x9A, "01 02 03 41 C8 00 00 3F 00 00 00",
     [](ScriptedDevice& d) {
         float t = 0, c = 0;
         EXPECT_EQ(commands_calibration::readGyroCoefficients(d, 1, 2, 3, &t, &c), ACK);
         EXPECT_EQ(t, 25.0f);
         EXPECT_EQ(c, 0.5f);
     }},
    {"readMessageFormat count above the room", 0x8A, "02 04 00 0A 05 00 64",
     [](ScriptedDevice& d) {
         uint8_t        n;
         DescriptorRate e[1];
         EXPECT_EQ(commands_calibration::readMessageFormat(d, &n, 1, e), ERROR);
         EXPECT_EQ(n, 0);
     }},
    // production test
    {"readGpio", 0x81, "01 02 01",
     [](ScriptedDevice& d) {
         bool state = false;
         EXPECT_EQ(commands_production_test::readGpio(d, 1, 2, &state), ACK);
         EXPECT_TRUE(state);
     }},
    {"readGpio two bytes", 0x81, "01 02",
     [](ScriptedDevice& d) {
         bool state;
         EXPECT_EQ(commands_production_test::readGpio(d, 1, 2, &state), ERROR);
     }},
    {"readAdcChannel: converter before the echo", 0x82, "03 0A 12 34",
     [](ScriptedDevice& d) {
         uint8_t  adc;
         uint16_t value;
         EXPECT_EQ(commands_production_test::readAdcChannel(d, 10, &adc, &value), ACK);
         EXPECT_EQ(adc, 3);
         EXPECT_EQ(value, 0x1234);
     }},
    {"readI2c without room, no data", 0x83, "01 50",
     [](ScriptedDevice& d) {
         uint8_t n = 9;
         EXPECT_EQ(commands_production_test::readI2c(d, 1, 0x50, 0, nullptr, 0, &n), ACK);
         EXPECT_EQ(n, 0);
     }},
    {"readI2c without room, one byte", 0x83, "01 50 AA",
     [](ScriptedDevice& d) {
         uint8_t n = 9;
         EXPECT_EQ(commands_production_test::readI2c(d, 1, 0x50, 1, nullptr, 0, &n), ERROR);
         EXPECT_EQ(n, 0);
     }},
    {"readAuxAdcBlockSamples count above the room", 0x89, "01 07 03 00 01 00 02 00 03",
     [](ScriptedDevice& d) {
         const uint8_t channels[1] = {7};
         uint8_t       channel = 0, n = 9;
         uint16_t      data[2];
         EXPECT_EQ(commands_production_test::readAuxAdcBlockSamples(d, 1, 3, 1, channels, &channel, &n, 2, data), ERROR);
         EXPECT_EQ(channel, 7);
         EXPECT_EQ(n, 0);
     }},
    {"streamAuxAdc", 0x89, "01 02 02 00 0A 00 0B",
     [](ScriptedDevice& d) {
         uint8_t  n;
         uint16_t data[4];
         EXPECT_EQ(commands_production_test::streamAuxAdc(d, 1, 1, 2, &n, 4, data), ACK);
         EXPECT_EQ(n, 2);
         EXPECT_EQ(data[1], 0x0B);
     }},
    {"getUniqueId empty", 0x8B, "",
     [](ScriptedDevice& d) {
         uint8_t n = 9, id[16];
         EXPECT_EQ(commands_production_test::getUniqueId(d, &n, 16, id), ERROR);
         EXPECT_EQ(n, 0);
     }},
    {"getUniqueId", 0x8B, "03 AA BB CC",
     [](ScriptedDevice& d) {
         uint8_t n = 0, id[16];
         EXPECT_EQ(commands_production_test::getUniqueId(d, &n, 16, id), ACK);
         EXPECT_EQ(toHex(id, n), "aabbcc");
     }},
    {"readUsb empty", 0x85, "",
     [](ScriptedDevice& d) {
         uint8_t n = 9, bytes[4];
         EXPECT_EQ(commands_production_test::readUsb(d, 4, bytes, 4, &n), ACK);
         EXPECT_EQ(n, 0);
     }},
};

TEST(InternalSets, RepliesDecodeByTheReadRules)
{
    for(const ReplyCase& c : REPLY_CASES)
    {
        SCOPED_TRACE(c.what);
        ScriptedDevice device;
        device.answer(c.replyDescriptor, c.reply);
        c.check(device);
    }
}

TEST(InternalSets, OverlongListsAreRefusedBeforeSending)
{
    ScriptedDevice       device;
    std::vector<uint8_t> block(249, 0);
    EXPECT_EQ(commands_bootloader::filedata(device, 0, 0xFF, block.data(), 249), ERROR);
    std::vector<uint8_t> bytes(251, 0);
    EXPECT_EQ(commands_production_test::writeI2c(device, 1, 2, true, bytes.data(), 251), ERROR);
    EXPECT_EQ(device.commandsSent(), 0);
    EXPECT_EQ(commands_production_test::writeI2c(device, 1, 2, true, bytes.data(), 250), ACK);
    EXPECT_EQ(device.commandsSent(), 1);
}

} // namespace

} // namespace internal_sets_test
