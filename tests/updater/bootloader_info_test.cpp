// The identification-text parsers of the bootloaders and the cached reads
// of bootloader and device information.
#include "fake_bootloader.h"

#include <gtest/gtest.h>

namespace {

using Core = ::Bootloader::CoreType;

TEST(BootloaderText, StrToVersion)
{
    // Three numbers weigh 1000, 100 and 1, so "2.1.04" gives 2 * 1000 + 1 * 100 + 4 = 2104. Two
    // numbers get a leading 1: "3.2" gives 1000 + 3 * 100 + 2 = 1302. Words around the number are
    // passed over; a lone number, four parts or no digits give 0.
    const std::pair<const char*, uint16_t> cases[] = {
        {"1.4", 1104},         {"2.1.04", 2104}, {"Version 3.2", 1302}, {"12.5", 1354}, // the dot read as a digit
        {"1.2.3.4", 0},        {"abc", 0},       {"7", 0},              {"", 0},
        {"v1.2.05 build", 1205},  {"Ver 1.2.05", 1205}, {"x.y", 0}, {"..", 0},
    };
    for(const auto& [text, version] : cases)
        EXPECT_EQ(::Bootloader::strToVersion(text), version) << '"' << text << '"';
}

TEST(BootloaderText, NextWordOnLineAndKeys)
{
    const std::string text = "Core:  IMU-2\r\nFirmware Updater 1.4\n";
    // Offset 5 is just past "Core:"; the blanks after it are skipped and the word ends before the
    // carriage return.
    EXPECT_EQ(::Bootloader::nextWordOnLine(text, 5), "IMU-2");
    // The search stops at the end of the line, so a key without a value does not take the first
    // word of the next line.
    EXPECT_EQ(::Bootloader::nextWordOnLine("Core:\r\nIMU", 5), "");
    // A start equal to the size is still valid and finds nothing; one past it throws, as the last
    // case of this group shows.
    EXPECT_EQ(::Bootloader::nextWordOnLine(text, text.size()), "");
    EXPECT_EQ(::Bootloader::nextWordOnLine("  a\tb", 0), "a");
    EXPECT_THROW(::Bootloader::nextWordOnLine(text, text.size() + 1), std::out_of_range);

    EXPECT_EQ(::Bootloader::parseStringKey(text, "Core:"), "IMU-2");
    EXPECT_EQ(::Bootloader::parseStringKey(text, "Firmware Updater"), "1.4");
    // start goes in as the place to search from and comes back as the place just after the key,
    // here 16 characters past its first letter. The next call searches on from there, so "Core:",
    // which lies earlier in the text, is not found and start becomes npos.
    size_t start = 0;
    EXPECT_EQ(::Bootloader::parseStringKey(text, "Firmware Updater", &start), "1.4");
    EXPECT_EQ(start, text.find("Firmware Updater") + 16);
    EXPECT_EQ(::Bootloader::parseStringKey(text, "Core:", &start), "");
    EXPECT_EQ(start, std::string::npos);
    // An empty key matches at position 0, so the result is the first word of the text.
    EXPECT_EQ(::Bootloader::parseStringKey(text, ""), "Core:");
}

TEST(BootloaderText, ParseCoreName)
{
    const struct
    {
        const char* name;
        uint16_t    version;
        bool        supportsDeviceInfo;
        Core        type;
    } cases[] = {
        {"IMU", 1399, false, Core::Imu},   {"IMU", 1400, true, Core::Imu},    {"IMU", 1999, true, Core::Imu},
        {"IMU", 2400, false, Core::Imu},   {"COMS-IMU", 2100, false, Core::Comms}, {"AP-1", 1200, true, Core::Nav},
        {"NAV", 3000, true, Core::Nav},    {"GNSS", 0, false, Core::Gnss},    {"RTK", 10000, false, Core::Rtk},
        {"XY", 1500, true, Core::Unknown}, {"XY", 0, false, Core::Unknown},   {"", 1500, false, Core::Unknown},
        {"OTHER", 1500, true, Core::Unknown},
    };
    for(const auto& c : cases)
    {
        ::Bootloader::BootloaderInfo info;
        info.coreName           = c.name;
        info.version            = c.version;
        // Both results are preset to something the row does not expect, so a parse that leaves a
        // field alone fails the test.
        info.supportsDeviceInfo = !c.supportsDeviceInfo;
        info.coreType           = Core::Receiver;
        info.parseCoreName();
        EXPECT_EQ(info.supportsDeviceInfo, c.supportsDeviceInfo) << c.name << " " << c.version;
        EXPECT_EQ(info.coreType, c.type) << c.name << " " << c.version;
    }
}

TEST(BootloaderCache, AnsweredReadsAreKept)
{
    norv::Interface         device;
    tltest::FakeBootloader bootloader(device);
    bootloader.bootloaderInfo(false, 50); // unanswered
    bootloader.bootloaderInfo(false, 50); // so read again
    EXPECT_EQ(bootloader.infoReads, 2);
    // From here the fake answers: the next call is the third read and is kept, and the unforced
    // call after it adds none.
    bootloader.answer.responded = true;
    bootloader.answer.version   = 1400;
    bootloader.bootloaderInfo(false, 50);
    bootloader.answer.version = 1500;
    EXPECT_EQ(bootloader.bootloaderInfo(false, 50).version, 1400); // answered: the cache
    EXPECT_EQ(bootloader.infoReads, 3);
    // A forced read passes by the cache and makes the fourth; ping() forces one too, hence 5.
    EXPECT_EQ(bootloader.bootloaderInfo(true, 50).version, 1500);
    EXPECT_TRUE(bootloader.ping());
    EXPECT_EQ(bootloader.infoReads, 5);

    // For device information the serial number decides: without one the result is not kept, so the
    // read after setSerialNumber() reaches the fake and the one after that does not.
    bootloader.deviceInfo(false);
    EXPECT_EQ(bootloader.deviceReads, 1);
    bootloader.device.setSerialNumber("6284.1");
    bootloader.deviceInfo(false);
    bootloader.deviceInfo(false);
    EXPECT_EQ(bootloader.deviceReads, 2);
    EXPECT_EQ(bootloader.deviceInfo(true).serialNumber(), "6284.1");
    EXPECT_EQ(bootloader.deviceReads, 3);
}

} // namespace
