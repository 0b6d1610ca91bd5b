// Device detection against the emulator over a pseudo-terminal: the three
// result shapes, what it leaves in the device's caches, and the bootloader
// path through a detector whose bootloader probe answers.
#include "device/device_detection.h"
#include "updater/fake_bootloader.h"
#include "device_fixture.h"
#include "protocol/norv_device_models.h"
#include "protocol/serial_connection.h"

#include <gtest/gtest.h>

namespace {

using nlohmann::json;
using Entry = norv::CompositeResult::Entry;

constexpr norv_cmd_result OK = NORV_ACK_OK;
constexpr norv_cmd_result ERROR = NORV_STATUS_ERROR;

std::vector<norv_cmd_result> codes(const norv::CompositeResult& results)
{
    std::vector<norv_cmd_result> out;
    for (const Entry& e : results)
    {
        EXPECT_EQ(e.descriptor.as_u32(), 0u) << "every entry carries descriptor word 0";
        out.push_back(e.cmdResult);
    }
    return out;
}

std::string profilePath(const char* name)
{
    return std::string(TL_SOURCE_DIR) + "/tests/emulator/device_profiles/" + name + ".json";
}

class DeviceDetectionTest : public ::testing::Test
{
protected:
    void start(const char* profile)
    {
        ASSERT_TRUE(emulator.start(tltest::Emulator::Link::Pty, {"--profile", profilePath(profile)}))
            << emulator.error();
    }

    // A device on the emulator's pty with its link open; no I/O thread, so
    // detection drives the link from the test's thread as a probe would.
    std::unique_ptr<Device::NorvDevice> openDevice(std::unique_ptr<velmora::Connection> connection,
                                                   std::string modelName = {}, std::string serial = {})
    {
        auto device = std::make_unique<Device::NorvDevice>(std::move(connection), modelName, std::string(), serial);
        EXPECT_TRUE(device->connection()->connect());
        return device;
    }
    std::unique_ptr<Device::NorvDevice> openSerialDevice()
    {
        return openDevice(std::make_unique<velmora::connections::SerialConnection>(emulator.ptyPath(), 115200));
    }

    devtest::AppState app;
    tltest::Emulator  emulator;
};

TEST_F(DeviceDetectionTest, DeviceInApplicationGetsIdentityCapabilitiesAndModes)
{
    start("gnss_ins");
    auto device = openSerialDevice();

    for (int run = 0; run < 2; ++run) // a second run gives the same, from scratch
    {
        EXPECT_EQ(codes(Device::detectDevice(*device)), (std::vector<norv_cmd_result>{OK, OK, OK})) << run;
        const norv::DeviceInfo& info = device->features().deviceInfo;
        EXPECT_EQ(info.serialNumber(), "6284.000123");
        EXPECT_EQ(info.modelNumber(), "6284-4220");
        EXPECT_EQ(info.model(), 6284u);
        EXPECT_EQ(info.modelName(), "TNV-ZK7-GNSS/INS");
        EXPECT_TRUE(device->features().isSupported(norv::CompositeDescriptor{0x0C, 0x0E}));
        EXPECT_EQ(device->features().baseRates.size(), 5u);
        ASSERT_TRUE(device->state().inBootloader.has_value());
        EXPECT_FALSE(*device->state().inBootloader);
        ASSERT_TRUE(device->state().commMode.has_value());
        EXPECT_EQ(*device->state().commMode, 1);
        EXPECT_FALSE(device->state().calMode.has_value()); // full refresh only in internal mode
        EXPECT_TRUE(device->connection()->isConnected());
        EXPECT_NE(device->getDataStore(0x80), nullptr);
        EXPECT_NE(device->getDataStore(0x82), nullptr);
    }

    // The same link with nothing answering: one Error, no stale capabilities,
    // the device disconnected.
    ASSERT_TRUE(emulator.controlOk({{"cmd", "silent"}}));
    EXPECT_EQ(codes(Device::detectDevice(*device)), (std::vector<norv_cmd_result>{ERROR}));
    EXPECT_TRUE(device->features().deviceInfo.serialNumber().empty());
    EXPECT_TRUE(device->deviceInfoSnapshot().serialNumber().empty()); // other threads see it gone too
    EXPECT_EQ(device->features().deviceInfo.model(), 0u);
    EXPECT_TRUE(device->features().supportedDescriptors.empty());
    EXPECT_TRUE(device->features().baseRates.empty());
    EXPECT_FALSE(device->state().inBootloader.has_value());
    EXPECT_FALSE(device->state().commMode.has_value());
    EXPECT_FALSE(device->connection()->isConnected());
}

// What the device received of one command, from the emulator's log.
int received(tltest::Emulator& emulator, int set, int field)
{
    json stats;
    EXPECT_TRUE(emulator.controlOk({{"cmd", "stats"}}, &stats)) << emulator.error();
    for (const json& c : stats["commands"])
        if (c["set"] == set && c["field"] == field)
            return c["count"].get<int>();
    return 0;
}

// After the identity answered: a lost reply is asked again (up to four
// times in all), while a query that stays unanswered or is refused fails
// detection, and a failed detection leaves the link closed, without stores.
TEST_F(DeviceDetectionTest, QueriesAfterTheIdentityAreRetriedAndAFailureClosesTheLink)
{
    start("gnss_ins");
    auto device = openSerialDevice();
    struct Case
    {
        const char* name;
        json        rule;       // emulator rule; times: how many replies are lost
        int         set, field; // the command it hits
        bool        detected;
        int         sent;       // how often that command reached the device (base rates: asked per data set, five here)
    };
    const Case cases[] = {
        {"no rule", json(), 0x01, 0x04, true, 1},
        {"descriptor list lost once", {{"cmd", "silent"}, {"set", 1}, {"field", 4}, {"times", 1}}, 0x01, 0x04, true, 2},
        {"descriptor list lost three times", {{"cmd", "silent"}, {"set", 1}, {"field", 4}, {"times", 3}}, 0x01, 0x04,
         true, 4},
        {"descriptor list never answered", {{"cmd", "silent"}, {"set", 1}, {"field", 4}}, 0x01, 0x04, false, 4},
        {"identity lost once", {{"cmd", "silent"}, {"set", 1}, {"field", 3}, {"times", 1}}, 0x01, 0x03, true, 3},
        {"base rates refused", {{"cmd", "nack"}, {"set", 0x0C}, {"field", 0x0E}, {"code", 3}}, 0x0C, 0x0E, false, 10},
        {"base rate lost once", {{"cmd", "silent"}, {"set", 0x0C}, {"field", 0x0E}, {"times", 1}}, 0x0C, 0x0E, true,
         6},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(emulator.controlOk({{"cmd", "normal"}}));
        if (!c.rule.is_null())
        {
            ASSERT_TRUE(emulator.controlOk(c.rule)) << emulator.error();
        }
        if (!device->connection()->isConnected())
        {
            ASSERT_TRUE(device->connection()->connect());
        }
        device->deleteDataStores(); // what an ended I/O thread leaves
        const int before = received(emulator, c.set, c.field);
        const norv::CompositeResult results = Device::detectDevice(*device);
        EXPECT_EQ(results.allAck(), c.detected);
        ASSERT_FALSE(results.empty());
        EXPECT_TRUE(results.front().isAck()); // the identity answered every time
        EXPECT_EQ(received(emulator, c.set, c.field) - before, c.sent);
        EXPECT_EQ(device->connection()->isConnected(), c.detected);
        EXPECT_EQ(device->getDataStore(0x80) != nullptr, c.detected);
    }
}

TEST_F(DeviceDetectionTest, CommModeNackStillIdentifiesWithModeUnknown)
{
    start("imu"); // lists no CommMode, so the state refresh runs nothing: Ok
    auto device = openSerialDevice();
    ASSERT_TRUE(emulator.controlOk({{"cmd", "nack"}, {"set", 0x7F}, {"field", 0x10}, {"code", 1}}));
    EXPECT_EQ(codes(Device::detectDevice(*device)), (std::vector<norv_cmd_result>{OK, OK, OK}));
    EXPECT_FALSE(device->state().commMode.has_value());
    EXPECT_EQ(device->features().deviceInfo.serialNumber(), "6255.98765");
}

//============================================================================
// bootloader path
//============================================================================

TEST_F(DeviceDetectionTest, DeviceSittingInItsBootloaderIsRecognised)
{
    start("bootloader");
    auto device = openSerialDevice();
    EXPECT_EQ(codes(Device::detectDevice(*device)), (std::vector<norv_cmd_result>{OK}));
    ASSERT_TRUE(device->state().inBootloader.has_value());
    EXPECT_TRUE(*device->state().inBootloader);
    EXPECT_EQ(device->features().deviceInfo.serialNumber(), "6284.000321");
    json log;
    ASSERT_TRUE(emulator.controlOk({{"cmd", "command_log"}}, &log));
    for (const json& entry : log["log"])
        EXPECT_FALSE(entry[0] == 0x01 && entry[1] == 0x7D) << "never restarted into the bootloader";
}

// A bootloader that holds the device, reports `serial`, and locks when told to.
class TestBootloader : public tltest::FakeBootloader
{
public:
    TestBootloader(norv::Interface& device, bool locked, std::string serial)
        : FakeBootloader(device), m_locked(locked)
    {
        answer.responded          = true;
        answer.inBootloader       = true;
        answer.supportsDeviceInfo = true;
        answer.coreName           = "COMS";
        answer.version            = 1200;
        answer.coreType           = Core::Comms;
        this->device.setSerialNumber(std::move(serial));
    }
    bool lock() override { return m_locked; }

private:
    using Core = ::Bootloader::CoreType;
    bool m_locked;
};

class BootloaderDetector : public Updater::DeviceDetector
{
public:
    BootloaderDetector(norv::Interface& device, norv::DeviceInfo seed, bool locked, std::string serial)
        : DeviceDetector(device, std::move(seed)), m_device(device), m_locked(locked), m_serial(std::move(serial))
    {
    }

protected:
    std::unique_ptr<::Bootloader> makeBootloader() override
    {
        return std::make_unique<TestBootloader>(m_device, m_locked, m_serial);
    }

private:
    norv::Interface& m_device;
    bool             m_locked;
    std::string      m_serial;
};

Device::DetectorFactory bootloaderAnswers(bool locked, std::string serial)
{
    return [locked, serial](norv::Interface& device, norv::DeviceInfo seed) {
        return std::make_unique<BootloaderDetector>(device, std::move(seed), locked, serial);
    };
}

TEST_F(DeviceDetectionTest, UsbDeviceInBootloaderIsIdentifiedFromItsPortRecord)
{
    start("imu");
    auto device = openDevice(
        std::make_unique<velmora::connections::UsbSerialConnection>(emulator.ptyPath(), 115200), "TNV-PORT", "6255.00077");

    EXPECT_EQ(codes(Device::detectDevice(*device, bootloaderAnswers(false, "6284.00001"))),
              (std::vector<norv_cmd_result>{OK}));
    ASSERT_TRUE(device->state().inBootloader.has_value());
    EXPECT_TRUE(*device->state().inBootloader);
    EXPECT_FALSE(device->state().commMode.has_value());
    EXPECT_EQ(device->features().deviceInfo.serialNumber(), "6255.00077");
    EXPECT_EQ(device->features().deviceInfo.modelName(), "TNV-PORT");
    EXPECT_TRUE(device->features().supportedDescriptors.empty()); // nothing refreshed
    EXPECT_EQ(device->getDataStore(0x80), nullptr);
    json stats;
    ASSERT_TRUE(emulator.controlOk({{"cmd", "stats"}}, &stats));
    EXPECT_EQ(stats["rx_packets"], 0); // the application was never asked
}

TEST_F(DeviceDetectionTest, BootloaderWithoutModelNameGetsItFromTheNumber)
{
    start("imu");
    auto device = openSerialDevice(); // not USB: the seed is blank, the bootloader's identity counts
    EXPECT_EQ(codes(Device::detectDevice(*device, bootloaderAnswers(false, "6284.00001"))),
              (std::vector<norv_cmd_result>{OK}));
    EXPECT_EQ(device->features().deviceInfo.model(), 6284u);
    EXPECT_EQ(device->features().deviceInfo.modelName(), get_model_name_from_number(6284));
    EXPECT_EQ(device->deviceInfoSnapshot().modelName(), get_model_name_from_number(6284));
    EXPECT_FALSE(device->features().deviceInfo.modelName().empty());
}

TEST_F(DeviceDetectionTest, LockedBootloaderFallsBackToTheApplication)
{
    start("imu");
    auto device = openSerialDevice();
    EXPECT_EQ(codes(Device::detectDevice(*device, bootloaderAnswers(true, "6284.00001"))),
              (std::vector<norv_cmd_result>{OK, OK, OK}));
    EXPECT_FALSE(*device->state().inBootloader);
    EXPECT_EQ(device->features().deviceInfo.serialNumber(), "6255.98765");
}

} // namespace
