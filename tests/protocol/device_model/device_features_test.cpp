#include "emulated_device.h"

#include "protocol/commands_aiding.h"
#include "protocol/device_features.h"
#include "protocol/zk7.h"
#include "protocol/zr7.h"

#include <gtest/gtest.h>

namespace {

using norv::CmdResult;
using norv::CompositeDescriptor;
using tltest::LoggedCommand;
using Commands = std::vector<std::pair<int, int>>;

std::vector<LoggedCommand> repeat(int set, int field, std::initializer_list<const char*> payloads)
{
    std::vector<LoggedCommand> out;
    for(const char* p : payloads)
        out.push_back({set, field, p});
    return out;
}

std::vector<int> resultsOf(const norv::CompositeResult& results)
{
    std::vector<int> out;
    for(const auto& e : results)
        out.push_back(e.cmdResult.value);
    return out;
}

TEST(DeviceFeatures, QueriesOnAnEmptyAndAFilledCache)
{
    norv::DeviceFeatures features;
    EXPECT_FALSE(features.isSupported({0x01, 0x01}));
    EXPECT_FALSE(features.isSupported({0x0C, 0x00}));
    EXPECT_TRUE(features.getSupportedDataDescriptors().empty());
    EXPECT_TRUE(features.getSupportedSensorRangeTypes().empty());

    features.supportedDescriptors = {{0x0C, 0x0E}, {0x0C, 0x53}, {0x80, 0x04}, {0x0D, 0x01}};
    EXPECT_TRUE(features.isSupported({0x0C, 0x00}));
    EXPECT_TRUE(features.isSupported({0x0C, 0x53}));
    EXPECT_FALSE(features.isSupported({0x0C, 0x54}));
    EXPECT_FALSE(features.isSupported({0x0B, 0x00}));
    EXPECT_FALSE(features.isSupported({0x81, 0x00}));
    EXPECT_EQ(features.getSupportedDescriptorsInSet(0x0C), (std::vector<uint8_t>{0x0E, 0x53}));

    features.baseRates = {{0x82, 500}, {0x80, 1000}};
    EXPECT_EQ(features.getSupportedDataDescriptors(), (std::vector<uint8_t>{0x80, 0x82}));

    using T = norv::DeviceFeatures::SensorRangeType;
    features.sensorRanges.emplace(T::GYRO, norv::DeviceFeatures::SensorRange{1, 250.f});
    features.sensorRanges.emplace(T::ACCEL, norv::DeviceFeatures::SensorRange{1, 2.f});
    features.sensorRanges.emplace(T::GYRO, norv::DeviceFeatures::SensorRange{2, 500.f});
    EXPECT_EQ(features.getSupportedSensorRangeTypes(), (std::vector<uint8_t>{1, 2}));

    // A copy is a snapshot that needs nothing of the original.
    auto copy = std::make_unique<norv::DeviceFeatures>(features);
    features = norv::DeviceFeatures();
    EXPECT_TRUE(copy->isSupported({0x0C, 0x53}));
    EXPECT_EQ(copy->sensorRanges.size(), 3u);
}

// GNSS/INS profile (model 6284): every refresh step, the commands in order
// and what ends up in the cache.
TEST(DeviceFeatures, GnssInsRefreshesEverything)
{
    tltest::EmulatedDevice emu;
    ASSERT_NO_FATAL_FAILURE(emu.start("gnss_ins"));
    norv::DeviceFeatures features;

    const norv::CompositeResult summary = features.refreshAllCachedInfo(*emu.device, false);
    EXPECT_EQ(resultsOf(summary), (std::vector<int>{0, 0, 0, 0}));

    std::vector<LoggedCommand> expected = {{0x01, 0x03, ""}, {0x01, 0x04, ""}, {0x01, 0x07, ""}};
    for(auto& c : repeat(0x0C, 0x0E, {"80", "82", "91", "92", "a0"})) // data sets in descriptor order
        expected.push_back(c);
    for(auto& c : repeat(0x0C, 0x53, {"01", "02", "03", "04"}))
        expected.push_back(c);
    for(auto& c : repeat(0x0C, 0x2A, {"01", "02"}))
        expected.push_back(c);
    expected.push_back({0x0E, 0x01, ""});
    for(auto& c : repeat(0x13, 0x01, {"020102", "020202", "020302"})) // read, id, QUATERNION
        expected.push_back(c);
    for(auto& c : repeat(0x0D, 0x50, {"020000", "020001", "020002", "020003", "020004", "020005", "020006",
                                      "020007", "020008"}))
        expected.push_back(c);
    // Model 6284: ports 1 and 2 without asking.
    EXPECT_EQ(emu.commandLog(), expected);

    const norv::DeviceInfo& info = features.deviceInfo;
    EXPECT_TRUE(features.deviceInfoValid);
    EXPECT_EQ(info.modelName(), "TNV-ZK7-GNSS/INS");
    EXPECT_EQ(info.modelNumber(), "6284-4220");
    EXPECT_EQ(info.serialNumber(), "6284.000123");
    EXPECT_EQ(info.options(), "4g,300dps");
    EXPECT_EQ(info.lotNumber(), "LOT-42");
    EXPECT_EQ(info.model(), 6284u);
    EXPECT_EQ(info.firmwareVersion.asU16(), 2010);

    EXPECT_EQ(features.supportedDescriptors.size(), 27u);
    EXPECT_TRUE(features.isSupported({0x13, 0x01})); // from the extended list
    EXPECT_EQ(features.baseRates, (std::map<uint8_t, uint16_t>{{0x80, 1000}, {0x82, 500}, {0x91, 2}, {0x92, 2}, {0xA0, 1}}));

    using T = norv::DeviceFeatures::SensorRangeType;
    EXPECT_EQ(features.getSupportedSensorRangeTypes(), (std::vector<uint8_t>{1, 2}));
    ASSERT_EQ(features.sensorRanges.count(T::ACCEL), 3u);
    auto accel = features.sensorRanges.equal_range(T::ACCEL);
    EXPECT_EQ(accel.first->second.setting, 1);
    EXPECT_FLOAT_EQ(std::prev(accel.second)->second.range, 8.f); // device order kept

    EXPECT_EQ(features.eventTriggerSlots.counts, (std::map<uint8_t, uint32_t>{{0, 6}, {1, 4}, {2, 2}}));
    EXPECT_EQ(features.eventActionSlots.counts, (std::map<uint8_t, uint32_t>{{0, 4}, {1, 4}, {2, 4}, {3, 1}}));

    EXPECT_EQ(features.receiverIds, (std::vector<uint8_t>{1, 2, 1}));
    ASSERT_EQ(features.receivers.size(), 2u);
    EXPECT_EQ(features.receivers.at(1).norv_data_descriptor_set, 0x91); // the first entry of an id wins
    EXPECT_STREQ(features.receivers.at(1).description, "Receiver 1 (u-blox F9P)");

    EXPECT_EQ(features.imuLowpassFilterDescriptors, (std::vector<uint8_t>{0x04, 0x05, 0x06, 0x17}));
    EXPECT_EQ(features.lowpassFilterDescriptors,
              (std::vector<CompositeDescriptor>{{0x80, 0x04}, {0x80, 0x05}, {0x80, 0x06}, {0x80, 0x17},
                                                {0x82, 0x1C}, {0x82, 0x0E}, {0x82, 0x0D}}));
    EXPECT_EQ(features.frameConfigIds, (std::vector<uint8_t>{1, 2}));
    EXPECT_EQ(features.ppsSources, (std::vector<uint8_t>{0, 1, 2, 3, 4}));
    using S = norv::DeviceFeatures::AidingSource;
    EXPECT_EQ(features.aidingSources, (std::vector<S>{S::GNSS_POS_VEL, S::GNSS_HEADING, S::MAGNETOMETER, S::BODY_FRAME_VEL}));
    EXPECT_EQ(features.commPorts, (std::vector<uint8_t>{1, 2}));
    EXPECT_EQ(features.staticCapabilities.gpio, &norv::Capabilities::ZK7_GPIO);

    // Everything cached: only the capability reads run, one summary entry.
    emu.clearCommandLog();
    EXPECT_EQ(features.refreshAllCachedInfo(*emu.device, true).size(), 1u);
    const Commands again = tltest::commandsOf(emu.commandLog());
    ASSERT_FALSE(again.empty());
    for(const auto& c : again)
        EXPECT_NE(c.first, 0x01) << "identity, descriptors or base rates read again";
}

// The refreshes of one cache step by step on the two smaller profiles.
TEST(DeviceFeatures, ImuAndAhrsUseLegacyRatesAndProbePorts)
{
    {
        tltest::EmulatedDevice emu;
        ASSERT_NO_FATAL_FAILURE(emu.start("imu"));
        norv::DeviceFeatures features;
        features.refreshDeviceInfo(*emu.device);
        features.refreshSupportedDescriptors(*emu.device);
        emu.clearCommandLog();
        EXPECT_EQ(resultsOf(features.refreshBaseRates(*emu.device)), (std::vector<int>{0}));
        EXPECT_EQ(tltest::commandsOf(emu.commandLog()), (Commands{{0x0C, 0x06}}));
        EXPECT_EQ(features.baseRates, (std::map<uint8_t, uint16_t>{{0x80, 500}}));

        // UartBaudrate but no CommSpeed: the main port only, nothing asked.
        norv::CompositeResult results;
        emu.clearCommandLog();
        features.refreshSupportedCommPorts(*emu.device, results);
        EXPECT_TRUE(results.empty());
        EXPECT_TRUE(emu.commandLog().empty());
        EXPECT_EQ(features.commPorts, (std::vector<uint8_t>{1}));
    }
    {
        tltest::EmulatedDevice emu;
        ASSERT_NO_FATAL_FAILURE(emu.start("ahrs"));
        norv::DeviceFeatures features;
        features.refreshDeviceInfo(*emu.device);
        features.refreshSupportedDescriptors(*emu.device);
        emu.clearCommandLog();
        // Data sets 0x80 and 0x82 without GetBaseRate: exactly IMU then filter.
        EXPECT_EQ(resultsOf(features.refreshBaseRates(*emu.device)), (std::vector<int>{0, 0}));
        EXPECT_EQ(tltest::commandsOf(emu.commandLog()), (Commands{{0x0C, 0x06}, {0x0C, 0x0B}}));

        emu.clearCommandLog();
        const norv::CompositeResult results = features.refreshCapabilities(*emu.device);
        // Frame ids 1-5 acknowledged and 6 refused; ports 0x11 and 0x13 of the three probed.
        EXPECT_EQ(features.frameConfigIds, (std::vector<uint8_t>{1, 2, 3, 4, 5}));
        EXPECT_EQ(features.commPorts, (std::vector<uint8_t>{0x11, 0x13}));
        EXPECT_EQ(resultsOf(results), (std::vector<int>(7, 0)));
        std::vector<LoggedCommand> expected = repeat(0x13, 0x01, {"020102", "020202", "020302", "020402",
                                                                 "020502", "020602"});
        for(auto& c : repeat(0x01, 0x09, {"0211", "0212", "0213"}))
            expected.push_back(c);
        EXPECT_EQ(emu.commandLog(), expected);
        EXPECT_EQ(features.ppsSources, (std::vector<uint8_t>{0, 3, 4}));
        EXPECT_EQ(features.staticCapabilities.diagnostics, &norv::Capabilities::ZR7_DIAG_1205);
    }
}

// A device that answers some reads and refuses or ignores others.
TEST(DeviceFeatures, NackAndSilenceLeaveTheCacheConsistent)
{
    tltest::EmulatedDevice emu;
    // GetBaseRate answers for 0x80, refuses nothing, and never answers for 0x82.
    ASSERT_NO_FATAL_FAILURE(emu.start("gnss_ins", {{"silent_when", {{{"set", 12}, {"field", 14}, {"payload", "82"}}}}}));
    emu.device->setBaseReplyTimeout(200);
    norv::DeviceFeatures features;
    features.refreshDeviceInfo(*emu.device);
    features.refreshSupportedDescriptors(*emu.device);
    features.baseRates = {{0xEE, 1}};

    const norv::CompositeResult rates = features.refreshBaseRates(*emu.device);
    // The walk stops at the first time-out; what was read before replaces the old map.
    ASSERT_EQ(rates.size(), 2u);
    EXPECT_EQ(rates[0].cmdResult, 0);
    EXPECT_EQ(rates[0].descriptor, norv::DescriptorId(0x0C, 0x0E, 0x8004));
    EXPECT_EQ(rates[1].cmdResult, CmdResult::STATUS_TIMEDOUT);
    EXPECT_EQ(rates[1].descriptor, norv::DescriptorId(0x0C, 0x0E, 0x820D));
    EXPECT_EQ(features.baseRates, (std::map<uint8_t, uint16_t>{{0x80, 1000}}));

    // Refused descriptor list: the cache keeps what it had.
    emu.rule("nack", 0x01, 0x04, 4);
    const auto before = features.supportedDescriptors;
    EXPECT_EQ(resultsOf(features.refreshSupportedDescriptors(*emu.device)), (std::vector<int>{4}));
    EXPECT_EQ(features.supportedDescriptors, before);

    // Refused event support empties the slots; a refused identity keeps the valid flag.
    emu.rule("nack", 0x0C, 0x2A, 3);
    norv::CompositeResult results;
    features.eventTriggerSlots.counts = {{0, 1}};
    features.refreshSupportedEventConfig(*emu.device, results);
    EXPECT_EQ(resultsOf(results), (std::vector<int>{3, 3}));
    EXPECT_TRUE(features.eventTriggerSlots.counts.empty());

    emu.rule("silent", 0x01, 0x03);
    EXPECT_EQ(resultsOf(features.refreshDeviceInfo(*emu.device)), (std::vector<int>{CmdResult::STATUS_TIMEDOUT}));
    EXPECT_TRUE(features.deviceInfoValid);
    EXPECT_EQ(features.deviceInfo.model(), 6284u);

    // A silent identity stops refreshAllCachedInfo after its summary.
    emu.clearCommandLog();
    const norv::CompositeResult summary = features.refreshAllCachedInfo(*emu.device, false);
    EXPECT_EQ(resultsOf(summary), (std::vector<int>{CmdResult::STATUS_ERROR}));
    EXPECT_EQ(tltest::commandsOf(emu.commandLog()), (Commands{{0x01, 0x03}}));
}

// The frame-id probe ends even on a device that accepts every id.
TEST(DeviceFeatures, FrameIdProbeEndsAtTheLastByteValue)
{
    nlohmann::json ids = nlohmann::json::array();
    for(int id = 0; id <= 255; ++id)
        ids.push_back(id);
    tltest::EmulatedDevice emu;
    ASSERT_NO_FATAL_FAILURE(emu.start("ahrs", {{"frame_ids", ids}}));
    norv::DeviceFeatures features;
    features.supportedDescriptors = {{0x13, 0x01}};
    norv::CompositeResult results;
    features.refreshSupportedFrameConfigIds(*emu.device, results);
    EXPECT_EQ(features.frameConfigIds.size(), 255u);
    EXPECT_EQ(features.frameConfigIds.back(), 255);
    EXPECT_EQ(results.size(), 255u);
}

// The emulated device answers a frame read in the form it was asked for, so
// both the Euler and the quaternion read decode.
TEST(DeviceFeatures, FrameReadsAnswerInTheAskedForm)
{
    tltest::EmulatedDevice emu;
    ASSERT_NO_FATAL_FAILURE(emu.start("ahrs"));
    using norv::commands_aiding::FrameConfig;
    for(FrameConfig::Format format : {FrameConfig::Format::EULER, FrameConfig::Format::QUATERNION})
    {
        bool                  tracking = true;
        float                 translation[3] = {1, 1, 1};
        FrameConfig::Rotation rotation = {};
        EXPECT_EQ(norv::commands_aiding::readFrameConfig(*emu.device, 1, format, &tracking, translation, &rotation),
                  CmdResult::ACK_OK)
            << int(format);
        EXPECT_FALSE(tracking);
        EXPECT_EQ(translation[0], 0.0f);
    }
}

} // namespace
