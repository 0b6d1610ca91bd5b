// Bulk read and bulk write of the setting cache against the emulator with a
// full settings store: READ payloads, the order and outcome of the entries,
// the cache against the store after a read and after a write, the NACK and
// time-out rules of the write, read-backs, the baud switch, and the faults
// mended here (a reply for another instance, a record that cannot be sent).
#include "config_bulk_fixture.h"
#include "tests/support/config_entry_access.h"

#include "device/config_message_format.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <memory>
#include <set>

namespace {

using cfgtest::ConfigDevice;
using cfgtest::json;
using norv::CompositeResult;
using norv::DescriptorId;
namespace tnv    = norv::commands_tnv;
namespace filter = norv::commands_filter;

constexpr uint32_t IDLE_WORD = 0x01020000;

std::vector<uint32_t> words(const CompositeResult& result)
{
    std::vector<uint32_t> out;
    for (const auto& e : result)
        out.push_back(e.descriptor.value);
    return out;
}

// Every cached entry of a store-backed command equals the store; returns how
// many were compared.
int expectCacheEqualsStore(ConfigDevice& d)
{
    int compared = 0;
    d.forEachInstance([&](auto* tag, uint16_t index) {
        using T = std::remove_pointer_t<decltype(tag)>;
        if (cfgtest::profileBacked(T::DESCRIPTOR))
            return;
        Device::Config::ConfigDataState* state = nullptr;
        ASSERT_TRUE(tltest::findEntry(d.config(), T::DESCRIPTOR, index, state))
            << cfgtest::qualifiedName<T>() << " index " << index;
        const T* value = std::any_cast<T>(&state->value);
        ASSERT_NE(value, nullptr);
        const std::string payload = cfgtest::payloadHex(*value);
        const std::string key = payload.substr(0, 2 * size_t(cfgtest::keyBytes()[{T::DESCRIPTOR_SET, T::FIELD_DESCRIPTOR}]));
        EXPECT_EQ(d.stored(T::DESCRIPTOR_SET, T::FIELD_DESCRIPTOR, key), payload)
            << cfgtest::qualifiedName<T>() << " index " << index;
        EXPECT_FALSE(state->hasChanges()) << cfgtest::qualifiedName<T>();
        ++compared;
    });
    return compared;
}

TEST(ConfigBulkTest, ReadRequestPayloadsEncodeTheIndex)
{
    struct Case
    {
        uint16_t             index;
        Device::detail::IndexForm form;
        const char*          hex;
    } cases[] = {
        {0, Device::detail::IndexForm::Plain, "02"},
        {3, Device::detail::IndexForm::Plain, "0203"},
        {0x8004, Device::detail::IndexForm::Plain, "028004"},
        {0x0100, Device::detail::IndexForm::Plain, "020100"},
        {0, Device::detail::IndexForm::TwoBytes, "020000"},
        {4, Device::detail::IndexForm::TwoBytes, "020004"},
        {1, Device::detail::IndexForm::WithEuler, "020101"},
    };
    for (const Case& c : cases)
    {
        uint8_t       payload[4];
        uint8_t       indexLength = 0;
        const uint8_t n           = Device::detail::readRequestPayload(c.index, c.form, payload, &indexLength);
        EXPECT_EQ(cfgtest::toHex(payload, n), c.hex) << c.index;
    }
}

TEST(ConfigBulkTest, BulkReadFillsTheCacheWithTheStore)
{
    ConfigDevice d;
    ASSERT_TRUE(d.start());
    ASSERT_TRUE(d.seedStore()) << d.seedError;

    const CompositeResult result = d.bulkRead();
    ASSERT_FALSE(result.empty());
    for (const auto& e : result)
        EXPECT_TRUE(e.isAck()) << std::hex << e.descriptor.value << " " << int(e.cmdResult.value);
    EXPECT_TRUE(d.config().configLoaded.load());
    EXPECT_TRUE(d.config().formatsLoaded.load());
    EXPECT_TRUE(d.config().needsSave.load());
    EXPECT_FALSE(d.config().isReading());

    // Idle first; then one entry per instance in list order (message
    // formats, TNV, GNSS, filter, aiding, system, communication); the device
    // was idle, so no resume.
    std::vector<uint32_t> expected = {IDLE_WORD};
    d.forEachInstance([&](auto* tag, uint16_t index) {
        using T = std::remove_pointer_t<decltype(tag)>;
        expected.push_back(DescriptorId(T::DESCRIPTOR, index).value);
    });
    EXPECT_EQ(words(result), expected);
    EXPECT_EQ(expectCacheEqualsStore(d) + 2 /* comm ports */ + 1 /* uart */ + 1, int(expected.size()));

    // The walk over receivers 1, 2, 1 asks each once; the speed lever arm
    // asks for source 1; aiding sources travel as two bytes, frames with the
    // Euler format.
    EXPECT_EQ(d.payloadsOf(0x0D, 0x54), (std::vector<std::string>{"0201", "0202"}));
    EXPECT_EQ(d.payloadsOf(0x0D, 0x61), (std::vector<std::string>{"0201"}));
    EXPECT_EQ(d.payloadsOf(0x0D, 0x10), (std::vector<std::string>{"02"}));
    EXPECT_EQ(d.payloadsOf(0x0D, 0x50), (std::vector<std::string>{"020000", "020004"}));
    EXPECT_EQ(d.payloadsOf(0x13, 0x01), (std::vector<std::string>{"020101", "020201"}));
    EXPECT_EQ(d.payloadsOf(0x0C, 0x54), (std::vector<std::string>{"028004", "02820d"}));
    EXPECT_EQ(d.payloadsOf(0x01, 0x04).size(), 0u); // identity complete: no refresh

    // Values are stored as read: selector 0, in step, valid.
    Device::Config::ConfigDataState* state = nullptr;
    ASSERT_TRUE(tltest::findEntry(d.config(), filter::SpeedLeverArm::DESCRIPTOR, 1, state));
    const auto* lever = std::any_cast<filter::SpeedLeverArm>(&state->value);
    ASSERT_NE(lever, nullptr);
    EXPECT_EQ(lever->function, norv::FunctionSelector{});
    EXPECT_TRUE(state->isValid());
    EXPECT_EQ(cfgtest::payloadHex(*std::any_cast<filter::SpeedLeverArm>(&state->deviceValue)),
              cfgtest::payloadHex(*lever));
}

// One refused or lost setting among those a Read touches (first and last
// of the walk, an indexed one, one between): the read goes on, each setting
// is asked once, the failure is the one entry that is not an ACK. A refusal
// is the device's answer, so what was read is loaded; a lost reply leaves
// the cache to be read again.
TEST(ConfigBulkTest, OneRefusedOrLostSettingIsNamedAndTheRestIsLoaded)
{
    ConfigDevice d;
    ASSERT_TRUE(d.start());
    ASSERT_TRUE(d.seedStore()) << d.seedError;
    std::vector<DescriptorId> instances;
    d.forEachInstance([&](auto* tag, uint16_t index) {
        using T = std::remove_pointer_t<decltype(tag)>;
        instances.push_back(DescriptorId(T::DESCRIPTOR, index));
    });
    ASSERT_GT(instances.size(), 10u);
    const DescriptorId pin1(0x0C, 0x41, 1);
    const DescriptorId gnssSource(0x0D, 0x15, 0);
    ASSERT_NE(std::find(instances.begin(), instances.end(), pin1), instances.end());
    ASSERT_NE(std::find(instances.begin(), instances.end(), gnssSource), instances.end());

    struct Rule
    {
        const char* name;
        json        rule; // without set and field
        int         code;
        bool        loaded;
    };
    const Rule rules[] = {
        {"invalid parameter", {{"cmd", "nack"}, {"code", 3}}, 3, true},
        {"command failed", {{"cmd", "nack"}, {"code", 4}}, 4, true},
        {"unknown command", {{"cmd", "nack"}, {"code", 1}}, 1, true},
        {"no reply", {{"cmd", "silent"}}, -4, false},
    };
    for (const DescriptorId hit : {instances.front(), pin1, gnssSource, instances[instances.size() / 2], instances.back()})
        for (const Rule& r : rules)
        {
            SCOPED_TRACE(testing::Message() << r.name << " for " << std::hex << hit.value);
            json rule = r.rule;
            rule["set"] = hit.descriptorSet();
            rule["field"] = hit.fieldDescriptor();
            rule["times"] = 1; // the command's first instance
            ASSERT_TRUE(d.clearLog());
            ASSERT_TRUE(d.emulator.controlOk(rule)) << d.emulator.error();
            const CompositeResult result = d.bulkRead();
            std::vector<std::pair<uint32_t, int>> failed;
            size_t acknowledged = 0;
            for (const auto& e : result)
                if (e.isAck())
                    ++acknowledged;
                else
                    failed.emplace_back(e.descriptor.value, int(e.cmdResult.value));
            EXPECT_EQ(failed, (std::vector<std::pair<uint32_t, int>>{{hit.value, r.code}}));
            EXPECT_EQ(acknowledged, instances.size()); // the idle and every other setting
            EXPECT_EQ(d.config().configLoaded.load(), r.loaded);
            EXPECT_FALSE(d.config().isReading());
            size_t asked = 0;
            for (const DescriptorId& i : instances)
                asked += i.descriptorSet() == hit.descriptorSet() && i.fieldDescriptor() == hit.fieldDescriptor();
            EXPECT_EQ(d.payloadsOf(hit.descriptorSet(), hit.fieldDescriptor()).size(), asked);
            EXPECT_EQ(d.payloadsOf(0x01, 0x02).size(), 1u); // one read, one idle
        }
}

// A device that lists no setting it supports: the read read nothing, and
// says so instead of succeeding with its idle alone.
TEST(ConfigBulkTest, AReadThatReadNothingIsNoSuccess)
{
    ConfigDevice d;
    ASSERT_TRUE(d.start());
    d.run([](Device::NorvDevice& device) {
        device.features().supportedDescriptors.clear();
        device.publishFeatures();
        return CompositeResult();
    });
    d.config().configLoaded = true; // from an earlier device
    const CompositeResult result = d.bulkRead();
    ASSERT_FALSE(result.empty());
    EXPECT_FALSE(result.allAck());
    EXPECT_EQ(result.back().cmdResult, Device::STATUS_USER_NOTHING_READ);
    EXPECT_FALSE(d.config().configLoaded.load());
    for (const auto& [set, field, hex] : d.commandLog())
        EXPECT_TRUE(set == 0x01 && field == 0x02) << set << "/" << field; // nothing but the idle was sent
}

TEST(ConfigBulkTest, IdleRefusedEndsTheReadAndTheWrite)
{
    ConfigDevice d;
    ASSERT_TRUE(d.start());
    ASSERT_TRUE(d.emulator.controlOk({{"cmd", "nack"}, {"set", 0x01}, {"field", 0x02}, {"code", 4}}));
    d.config().configLoaded = true;
    CompositeResult result = d.bulkRead();
    ASSERT_EQ(result.size(), 1u);
    EXPECT_EQ(result[0].cmdResult, 4);
    EXPECT_EQ(result[0].descriptor.value, IDLE_WORD);
    EXPECT_TRUE(d.config().configLoaded.load()); // flags untouched

    d.config().needsSave = false;
    result = d.bulkWrite();
    ASSERT_EQ(result.size(), 1u);
    EXPECT_FALSE(d.config().needsSave.load());
    EXPECT_EQ(d.payloadsOf(0x01, 0x06).size(), 0u); // no resume
}

TEST(ConfigBulkTest, IncompleteIdentityRefreshesTheDescriptorsUpToSixTimes)
{
    ConfigDevice d;
    ASSERT_TRUE(d.start());
    d.run([](Device::NorvDevice& dev) {
        dev.features().deviceInfo.setModelName("");
        return CompositeResult();
    });
    ASSERT_TRUE(d.emulator.controlOk({{"cmd", "nack"}, {"set", 0x01}, {"field", 0x04}, {"code", 4}}));
    CompositeResult result = d.bulkRead();
    // What was refused, and that nothing was read.
    EXPECT_EQ(words(result), (std::vector<uint32_t>{IDLE_WORD, 0x01040000u, 0u}));
    ASSERT_EQ(result.size(), 3u);
    EXPECT_EQ(result[1].cmdResult, 4);
    EXPECT_EQ(result[2].cmdResult, Device::STATUS_USER_NOTHING_READ);
    EXPECT_EQ(d.payloadsOf(0x01, 0x04).size(), 6u);
    EXPECT_FALSE(d.config().isReading());

    // A refresh that goes through lets the read go on; it adds no entry.
    ASSERT_TRUE(d.emulator.controlOk({{"cmd", "normal"}}));
    ASSERT_TRUE(d.clearLog());
    result = d.bulkRead();
    EXPECT_EQ(d.payloadsOf(0x01, 0x04).size(), 1u);
    EXPECT_GT(result.size(), 1u);
    for (const auto& e : result)
        EXPECT_NE(e.descriptor.value, 0x01040000u);
}

// Fault mended: a reply that echoes another instance is not filed under the
// instance asked for.
TEST(ConfigBulkTest, AReplyForAnotherInstanceIsNotStored)
{
    ConfigDevice d;
    // The store answers every GPIO pin with the value of pin 3.
    ASSERT_TRUE(d.start(json::object(), [](json& settings) {
        for (json& c : settings["commands"])
            if (c["set"] == 0x0C && c["field"] == 0x41)
                c["key_bytes"] = 0;
    }));
    std::vector<uint8_t> pin3 = cfgtest::writePayload<tnv::GpioConfig>(3);
    ASSERT_TRUE(d.emulator.controlOk(
        {{"cmd", "set_setting"}, {"set", 0x0C}, {"field", 0x41}, {"hex", cfgtest::toHex(pin3.data(), pin3.size())}}));

    const CompositeResult result = d.run([](Device::NorvDevice& dev) {
        CompositeResult r;
        Device::readConfig(dev.config(), Device::ConfigTypeList<tnv::GpioConfig>{}, r);
        return r;
    });
    const size_t pins = d.device->features().staticCapabilities.gpio->pins.size();
    ASSERT_GE(pins, 3u);
    ASSERT_EQ(result.size(), pins);
    for (size_t i = 0; i < pins; ++i)
    {
        const uint16_t pin = uint16_t(i + 1);
        EXPECT_EQ(result[i].descriptor, DescriptorId(0x0C, 0x41, pin));
        EXPECT_EQ(result[i].cmdResult, pin == 3 ? 0 : -6) << "pin " << pin;
        Device::Config::ConfigDataState* state = nullptr;
        EXPECT_EQ(tltest::findEntry(d.config(), tnv::GpioConfig::DESCRIPTOR, pin, state), pin == 3) << "pin " << pin;
    }
}

TEST(ConfigBulkTest, BulkWriteSendsEditedEntriesAndTheStoreFollows)
{
    ConfigDevice d;
    ASSERT_TRUE(d.start());
    ASSERT_TRUE(d.seedStore()) << d.seedError;
    ASSERT_TRUE(d.bulkRead().allAck());
    ASSERT_TRUE(d.clearLog());

    Device::Config& config = d.config();
    const auto      edit   = [&](auto record, uint16_t index) {
        using T = decltype(record);
        Device::Config::ConfigDataState* state = nullptr;
        ASSERT_TRUE(tltest::findEntry(config, T::DESCRIPTOR, index, state));
        *std::any_cast<T>(&state->value) = record;
        state->setChanged(true);
    };
    filter::AntennaOffset antenna{};
    antenna.offset = {{1.5f, -2.5f, 3.5f}};
    edit(antenna, 0);
    tnv::GpioConfig gpio = cfgtest::recordFor<tnv::GpioConfig>(2);
    gpio.behavior        = static_cast<decltype(gpio.behavior)>(uint8_t(gpio.behavior) ^ 1);
    edit(gpio, 2);
    // Two forms of one setting: the Euler form goes first, the quaternion
    // form is read back, not written.
    tnv::Sensor2VehicleTransformEuler euler{};
    euler.yaw = 0.5f;
    edit(euler, 0);
    tnv::Sensor2VehicleTransformQuaternion quaternion{};
    quaternion.q = {{0.0f, 1.0f, 0.0f, 0.0f}};
    edit(quaternion, 0);
    norv::commands_base::CommSpeed port2 = cfgtest::recordFor<norv::commands_base::CommSpeed>(2);
    port2.baud                           = 921600;
    edit(port2, 2);

    const CompositeResult result = d.bulkWrite();
    EXPECT_TRUE(result.allAck());
    EXPECT_EQ(words(result), (std::vector<uint32_t>{IDLE_WORD, 0x0C310000, 0x0C410002, 0x0D130000, 0x01090002}));
    EXPECT_TRUE(d.config().needsSave.load());
    EXPECT_FALSE(d.config().isWriting());
    EXPECT_EQ(d.payloadsOf(0x0C, 0x32).size(), 1u); // read back, not written
    EXPECT_EQ(d.payloadsOf(0x0C, 0x32)[0], "02");

    expectCacheEqualsStore(d);
    Device::Config::ConfigDataState* state = nullptr;
    ASSERT_TRUE(tltest::findEntry(config, filter::AntennaOffset::DESCRIPTOR, 0, state));
    EXPECT_EQ(std::any_cast<filter::AntennaOffset>(&state->value)->function, norv::FunctionSelector::WRITE);
    EXPECT_EQ(std::any_cast<filter::AntennaOffset>(&state->deviceValue)->function, norv::FunctionSelector::WRITE);
    json profile;
    ASSERT_TRUE(d.emulator.controlOk({{"cmd", "profile_state"}}, &profile));
    EXPECT_EQ(profile["bauds"]["2"], 921600);
    EXPECT_EQ(profile["bauds"]["1"], 115200); // port 2: the link was not touched
}

TEST(ConfigBulkTest, WriteFailuresFollowTheNackAndTimeoutRules)
{
    ConfigDevice d;
    ASSERT_TRUE(d.start());
    ASSERT_TRUE(d.seedStore()) << d.seedError;
    ASSERT_TRUE(d.bulkRead().allAck());
    ASSERT_TRUE(d.clearLog());

    Device::Config& config = d.config();
    const auto      mark   = [&](norv::CompositeDescriptor command, uint16_t index) {
        Device::Config::ConfigDataState* state = nullptr;
        ASSERT_TRUE(tltest::findEntry(config, command, index, state));
        state->setChanged(true);
    };
    mark(tnv::GpioConfig::DESCRIPTOR, 1);       // NACK 3: the next pin is still sent
    mark(tnv::GpioConfig::DESCRIPTOR, 2);
    mark(tnv::SensorRange::DESCRIPTOR, 1);      // NACK 1: the next range is not
    mark(tnv::SensorRange::DESCRIPTOR, 2);
    mark(tnv::LowpassFilter::DESCRIPTOR, 0x8004); // times out: no later TNV command
    mark(filter::AntennaOffset::DESCRIPTOR, 0);   // the filter list still runs
    // A value of another command's type: -6, nothing sent, the rest goes on.
    Device::Config::ConfigDataState* odometer = nullptr;
    ASSERT_TRUE(tltest::findEntry(config, tnv::Odometer::DESCRIPTOR, 0, odometer));
    odometer->value = std::any(filter::AntennaOffset{});
    odometer->setChanged(true);
    // Fault mended: a record that cannot be serialised (count above its
    // capacity) is refused with -6 and not sent.
    Device::Config::ConfigDataState* imuFormat = nullptr;
    ASSERT_TRUE(tltest::findEntry(config, tnv::ImuMessageFormat::DESCRIPTOR, 0, imuFormat));
    std::any_cast<tnv::ImuMessageFormat>(&imuFormat->value)->num_descriptors = 200;
    imuFormat->setChanged(true);

    ASSERT_TRUE(d.emulator.controlOk({{"cmd", "nack"}, {"set", 0x0C}, {"field", 0x41}, {"code", 3}, {"times", 1}}));
    ASSERT_TRUE(d.emulator.controlOk({{"cmd", "nack"}, {"set", 0x0C}, {"field", 0x52}, {"code", 1}, {"times", 1}}));
    ASSERT_TRUE(d.emulator.controlOk({{"cmd", "silent"}, {"set", 0x0C}, {"field", 0x54}, {"times", 1}}));

    const CompositeResult result = d.bulkWrite();
    std::vector<std::pair<uint32_t, int>> got;
    for (const auto& e : result)
        got.emplace_back(e.descriptor.value, int(e.cmdResult.value));
    const std::vector<std::pair<uint32_t, int>> expected = {
        {IDLE_WORD, 0},   {0x0C080000, -6}, {0x0C410001, 3}, {0x0C410002, 0},
        {0x0C430000, -6}, {0x0C520001, 1},  {0x0C548004, -4}, {0x0D130000, 0},
    };
    EXPECT_EQ(got, expected);
    EXPECT_EQ(d.payloadsOf(0x0C, 0x08).size(), 0u);
    EXPECT_EQ(d.payloadsOf(0x0C, 0x52).size(), 1u);
    ASSERT_TRUE(tltest::findEntry(config, tnv::GpioConfig::DESCRIPTOR, 1, odometer));
    EXPECT_TRUE(odometer->hasChanges()); // refused: still to be written
    EXPECT_TRUE(d.config().needsSave.load());
}

TEST(ConfigBulkTest, ABaudRateTheLinkCannotTakeEndsTheCommunicationList)
{
    ConfigDevice d;
    ASSERT_TRUE(d.start());
    ASSERT_TRUE(d.seedStore()) << d.seedError;
    ASSERT_TRUE(d.bulkRead().allAck());
    ASSERT_TRUE(d.clearLog());

    Device::Config::ConfigDataState* state = nullptr;
    ASSERT_TRUE(tltest::findEntry(d.config(), norv::commands_base::CommSpeed::DESCRIPTOR, 1, state));
    // The device takes any rate; a serial port cannot be set to this one.
    std::any_cast<norv::commands_base::CommSpeed>(&state->value)->baud = 12345;
    state->setChanged(true);
    ASSERT_TRUE(tltest::findEntry(d.config(), tnv::UartBaudrate::DESCRIPTOR, 0, state));
    state->setChanged(true);

    // The link is closed after the failed reopen, so the device thread ends
    // with the task: the result is taken inside it.
    auto result = std::make_shared<CompositeResult>();
    auto done   = std::make_shared<std::atomic<bool>>(false);
    Device::TaskHandle<> handle(Utility::TaskBase::Id(&d, uint64_t(2)), d.device.get());
    ASSERT_TRUE(handle.queue([result, done](Device::NorvDevice& dev) {
        Device::bulkWrite(dev.config(), *result);
        *done = true;
        return *result;
    }));
    ASSERT_TRUE(devtest::waitFor([&] { return done->load(); }, 20000));
    ASSERT_EQ(result->size(), 2u);
    EXPECT_EQ((*result)[1].descriptor.value, 0x01090001u);
    EXPECT_EQ((*result)[1].cmdResult, Device::STATUS_USER_BAUDRATE_FAILED);
    EXPECT_EQ(d.payloadsOf(0x0C, 0x40).size(), 0u);
}

TEST(ConfigBulkTest, AReadBackWithoutAnswersMarksTheWrite)
{
    ConfigDevice d;
    // Reads of the Euler form go unanswered, writes are acknowledged; the
    // other two forms are refused.
    ASSERT_TRUE(d.start({{"silent_when", {{{"set", 0x0D}, {"field", 0x11}, {"payload", "02"}}}}}));
    ASSERT_TRUE(d.emulator.controlOk({{"cmd", "nack"}, {"set", 0x0D}, {"field", 0x4E}, {"code", 3}}));
    ASSERT_TRUE(d.emulator.controlOk({{"cmd", "nack"}, {"set", 0x0D}, {"field", 0x4F}, {"code", 3}}));

    filter::SensorToVehicleRotationEuler euler{};
    euler.roll = 0.25f;
    d.config().setConfig(0x0D, 0x11, 0, Device::Config::ConfigDataState(std::any(euler), false));

    const CompositeResult result = d.bulkWrite();
    ASSERT_EQ(result.size(), 2u);
    EXPECT_EQ(result[1].descriptor.value, 0x0D110000u);
    EXPECT_EQ(result[1].cmdResult, Device::STATUS_USER_READBACK_FAILED);
    // The write itself was acknowledged: in step with what was sent.
    Device::Config::ConfigDataState* state = nullptr;
    ASSERT_TRUE(tltest::findEntry(d.config(), filter::SensorToVehicleRotationEuler::DESCRIPTOR, 0, state));
    EXPECT_FALSE(state->hasChanges());
    EXPECT_EQ(d.payloadsOf(0x0D, 0x4E), std::vector<std::string>{"02"});
}

TEST(ConfigBulkTest, NoDeviceNothingHappens)
{
    Device::Config  config;
    CompositeResult result;
    Device::bulkRead(config, result);
    Device::bulkWrite(config, result);
    EXPECT_TRUE(result.empty());
    EXPECT_FALSE(config.configLoaded.load());
}

} // namespace
