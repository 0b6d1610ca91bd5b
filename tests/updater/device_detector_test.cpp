// Device and processor identification against emulated devices in their
// application, their device-protocol bootloader and a YModem menu.
#include "app/state.h"
#include "bootloader_fixture.h"
#include "protocol/logging.h"
#include "updater/device_detector.h"
#include "updater/norv_bootloader.h"
#include "updater/ymodem_bootloader.h"

#include <mutex>

namespace {

using nlohmann::json;
using tltest::bootProfile;
using Updater::DeviceDetector;
using Updater::Processor;
using Updater::ProcessorType;

// Log lines of the running test as level and text. It is a global because the logging callback is
// a plain function and is registered with a null context.
std::vector<std::pair<int, std::string>> g_log;

void captureLog(void*, uint8_t level, const char* fmt, va_list args)
{
    // Longer lines are cut at 511 characters, which does no harm to logged(), as it compares only
    // the start of a line.
    char text[512];
    vsnprintf(text, sizeof(text), fmt, args);
    g_log.emplace_back(level, text);
}

class DeviceDetectorTest : public tltest::BootloaderDevice
{
protected:
    // Only the log is set up here. Each test calls start() itself, because the profile decides
    // which mode the emulated device is in.
    void SetUp() override
    {
        g_log.clear();
        velmora_logging_init(captureLog, VELMORA_LOGGING_LEVEL_DEBUG, nullptr);
    }
    // The callback is taken out again so that tests of other suites in the same program do not add
    // to g_log.
    void TearDown() override { velmora_logging_init(nullptr, VELMORA_LOGGING_LEVEL_OFF, nullptr); }

    // Commands of one kind in the emulator's log, as their payloads.
    std::vector<std::string> sent(int set, int field)
    {
        std::vector<std::string> out;
        // The log's order is kept, so callers can check the sequence of commands as well as their
        // presence.
        for(const json& entry : commandLog())
            if(entry[0] == set && entry[1] == field)
                out.push_back(entry[2]);
        return out;
    }
    bool logged(int level, const std::string& start)
    {
        // rfind() with position 0 can match only at the start of the text, which makes this a
        // prefix test; the level must be equal, not just at least as severe.
        for(const auto& [l, text] : g_log)
            if(l == level && text.rfind(start, 0) == 0)
                return true;
        return false;
    }
};

TEST_F(DeviceDetectorTest, ApplicationThatRefusesTheCommModeIsStillIdentified)
{
    json profile     = bootProfile({{"mode", "application"}, {"guard", tltest::TEST_GUARD}});
    // The emulator answers command 0x7F/0x10, which carries the comm mode, with NACK code 1.
    // Identification has to go on without it and report COMM_MODE_NOT_SUPPORTED.
    profile["rules"] = json::array({{{"set", 0x7F}, {"field", 0x10}, {"nack", 1}}});
    start(profile);
    // The seed is empty, so the model and serial number checked below can only have come from the
    // device.
    DeviceDetector detector(device, norv::DeviceInfo());
    ASSERT_TRUE(detector.identify());
    EXPECT_EQ(detector.commMode(), DeviceDetector::COMM_MODE_NOT_SUPPORTED);
    EXPECT_FALSE(detector.hasBootloader());
    EXPECT_EQ(detector.deviceInfo().model(), 6284u);
    EXPECT_EQ(detector.deviceInfo().serialNumber(), "6284.00042");
}

TEST_F(DeviceDetectorTest, DeviceInItsBootloaderIsIdentifiedAndTheGuardNeverSent)
{
    // Keys configured, the lock key even set to the guard by mistake.
    tltest::TempDir      settings;
    Application::State   app(settings.file("settings.json"));
    g_application_state = &app;
    Application::Preferences prefs = app.preferences();
    prefs.keys[Application::Preferences::ENTER_BOOTLOADER_GUARD] = "0x6B1D0A55";
    prefs.keys[Application::Preferences::BOOTLOADER_LOCK_KEY]    = "0x6B1D0A55";
    // prefs is a copy, so the edited keys take effect only once they are handed back.
    app.setPreferences(prefs);

    for(const char* mode : {"application", "bootloader"})
    {
        SCOPED_TRACE(mode);
        // The second pass needs a device in another mode: the old emulator and the connection to
        // its terminal go first, and start() builds both anew. That also gives each pass its own
        // command log and enter count.
        emulator.stop();
        connection.reset();
        start(bootProfile({{"mode", mode}, {"guard", tltest::TEST_GUARD}}));
        DeviceDetector detector(device, norv::DeviceInfo());
        ASSERT_TRUE(detector.identify());
        EXPECT_EQ(detector.hasBootloader(), std::string(mode) == "bootloader");
        EXPECT_EQ(detector.deviceInfo().serialNumber(), "6284.00042");
        EXPECT_EQ(state()["mode"], mode);
        // The log holds payloads as lower-case hex without a prefix, so the guard 0x6B1D0A55 would
        // show up as "6b1d0a55". Other payloads of this command are allowed.
        for(const std::string& payload : sent(0x01, 0x7D))
            EXPECT_NE(payload, "6b1d0a55");
        EXPECT_EQ(state()["enters"], 0);
    }
    g_application_state = nullptr;
}

TEST_F(DeviceDetectorTest, Veskar10ImuBootloaderReadsTheNavigationProcessor)
{
    // Serial and model number must both name the 6255, and the device starts in comm mode 1 so
    // that a switch to 0 and back can be seen in the log.
    json profile                          = bootProfile({{"mode", "bootloader"},
                                                         {"info_strings", {"Core: IMU", "Firmware Updater 1.3.05"}}},
                                                        "6255.00007");
    profile["device_info"]["model_number"] = "6255-0001";
    profile["comm_mode"]                   = 1;
    start(profile);
    DeviceDetector detector(device, norv::DeviceInfo());
    ASSERT_TRUE(detector.identify());
    ASSERT_TRUE(detector.hasBootloader());
    EXPECT_EQ(detector.deviceInfo().model(), 6255u);
    EXPECT_EQ(detector.deviceCommMode(), 1);
    // Read in comm mode 0, then switched back to 1.
    const std::vector<std::string> modes = sent(0x7F, 0x10);
    // Guards the index size() - 2 below. The count is a minimum, because further comm mode
    // commands may lie between the first query and the last two switches.
    ASSERT_GE(modes.size(), 3u);
    EXPECT_EQ(modes[0], "02");
    // The last byte is the mode: "0100" selects 0 and "0101" selects 1, while the query "02"
    // carries none.
    EXPECT_EQ(modes[modes.size() - 2], "0100");
    EXPECT_EQ(modes.back(), "0101");
}

TEST_F(DeviceDetectorTest, YModemBelow14IsNotAskedForTheDeviceProtocol)
{
    start(bootProfile({{"mode", "ymodem"}, {"ymodem_text", "Core: IMU\r\nFirmware Updater 1.3.05"}}));
    // identifyProcessor() is called without identify() before it, so the detector has to learn the
    // model from the serial number of this seed.
    norv::DeviceInfo seed;
    seed.setSerialNumber("6260.00001");
    DeviceDetector detector(device, seed);
    Processor      processor;
    processor.type     = ProcessorType::Standard;
    processor.commMode = 1;
    ASSERT_TRUE(detector.identifyProcessor(processor));
    // The type of the created object shows which kind of bootloader was recognised.
    EXPECT_NE(dynamic_cast<YModemBootloader*>(processor.bootloader.get()), nullptr);
    json stats;
    ASSERT_TRUE(emulator.controlOk({{"cmd", "stats"}}, &stats));
    // A device-protocol packet is longer than one byte, so a count of 1 proves that none was sent.
    EXPECT_EQ(stats["rx_bytes"], 1) << "the menu's 'A' only";
    EXPECT_TRUE(logged(VELMORA_LOGGING_LEVEL_DEBUG, "DeviceDetector: processor_type=1, possible_bootloaders=0x3"));
}

TEST_F(DeviceDetectorTest, ExternalProcessorNeedsNoBootloader)
{
    start(bootProfile({{"mode", "application"}}));
    norv::DeviceInfo seed;
    seed.setSerialNumber("6284.00042");
    DeviceDetector detector(device, seed);
    Processor      processor;
    // The type is left at its default; the detector itself must set it to External for this comm
    // mode, and succeed without creating a bootloader or sending a command.
    processor.commMode = 7;
    EXPECT_TRUE(detector.identifyProcessor(processor));
    EXPECT_EQ(processor.type, ProcessorType::External);
    EXPECT_EQ(processor.bootloader, nullptr);
    EXPECT_TRUE(commandLog().empty());
}

TEST_F(DeviceDetectorTest, ProcessorHardwareIdAgainstTheExpectedOne)
{
    // The device reports 0x02000001. The expected 0x02000003 contains both of its bits and is
    // accepted, 0x02000002 lacks the lowest one and is reported, and 0 stands for no expectation.
    const struct
    {
        norv::HardwareId expected;
        bool             incompatible;
    } cases[] = {{0x02000003, false}, {0x02000002, true}, {0, false}};
    json profile = bootProfile({{"mode", "application"}});
    // Version 1207 differs from the 1205 in the device information, so the check of currentVersion
    // below proves that the value was taken from the firmware header.
    profile["firmware_headers"] = {{"0xFFFFFFFC", {{"hardware_id", "0x02000001"}, {"version", 1207}, {"part", "P1"}}}};
    start(profile);
    norv::DeviceInfo seed;
    seed.setSerialNumber("6284.00042");
    DeviceDetector detector(device, seed);
    for(const auto& c : cases)
    {
        // Without this the error logged for the second case would still be found in the third.
        g_log.clear();
        Processor processor;
        processor.type               = ProcessorType::Standard;
        processor.commMode           = 1;
        processor.expectedHardwareId = c.expected;
        // A wrong hardware id is only logged: identification succeeds in all three cases, and the
        // caller has to compare the ids.
        ASSERT_TRUE(detector.identifyProcessor(processor)) << c.expected;
        EXPECT_NE(dynamic_cast<NorvBootloader*>(processor.bootloader.get()), nullptr);
        EXPECT_EQ(processor.reportedHardwareId, 0x02000001u);
        EXPECT_EQ(processor.currentVersion.asU16(), 1207);
        EXPECT_EQ(processor.modelNumber, 6284u);
        EXPECT_EQ(logged(VELMORA_LOGGING_LEVEL_ERROR, "DeviceDetector: Processor reported HWID 0x02000001 which is not"),
                  c.incompatible);
        if(c.expected == 0)
        {
            EXPECT_EQ(processor.expectedHardwareId, 0x02000001u); // adopted
        }
    }
}

} // namespace
