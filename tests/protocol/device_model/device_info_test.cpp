#include "protocol/commands_base.h"
#include "protocol/device_info.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace {

using norv::commands_base::BaseDeviceInfo;

void fill(char (&field)[16], const char* bytes16)
{
    std::memcpy(field, bytes16, 16);
}

TEST(DeviceInfo, TrimsWireTexts)
{
    const struct
    {
        const char* wire; // exactly 16 bytes
        const char* text;
    } cases[] = {
        {"   6284-4220    ", "6284-4220"},
        {"                ", ""},
        {"\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0\0", ""},
        {"ABCDEFGHIJKLMNOP", "ABCDEFGHIJKLMNOP"},
        {" a b  c\t\0\0\0\0\0\0\0\0", "a b  c"},
        {"\x7F\x01x\x80 y \x1F\x7F      ", "x\x80 y"}, // only 0x21-0x7E count as graphic
    };
    for(const auto& c : cases)
    {
        BaseDeviceInfo wire{};
        fill(wire.model_name, c.wire);
        norv::DeviceInfo info;
        info.fromDevice(wire);
        EXPECT_EQ(info.modelName(), c.text) << c.text;
    }
}

TEST(DeviceInfo, FromDeviceFillsEveryFieldAndJudgesCompleteness)
{
    BaseDeviceInfo wire{};
    wire.firmware_version = 1205;
    fill(wire.model_name, "TNV-ZK7-GNSS/INS");
    fill(wire.model_number, "  6284-4220     ");
    fill(wire.serial_number, "6284.000123     ");
    fill(wire.lot_number, "LOT 7           ");
    fill(wire.device_options, "  4g, 300dps    ");

    norv::DeviceInfo info;
    EXPECT_TRUE(info.fromDevice(wire));
    EXPECT_EQ(info.firmwareVersion.asU16(), 1205);
    EXPECT_EQ(info.modelName(), "TNV-ZK7-GNSS/INS");
    EXPECT_EQ(info.modelNumber(), "6284-4220");
    EXPECT_EQ(info.serialNumber(), "6284.000123");
    EXPECT_EQ(info.lotNumber(), "LOT 7");
    EXPECT_EQ(info.options(), "4g, 300dps");
    EXPECT_EQ(info.model(), 6284u);

    // Each missing piece makes the identity incomplete; the fields are still filled.
    const auto incomplete = [&](auto change) {
        BaseDeviceInfo broken = wire;
        change(broken);
        norv::DeviceInfo other;
        const bool complete = other.fromDevice(broken);
        EXPECT_EQ(other.serialNumber().empty(), std::string(broken.serial_number, 16).find_first_not_of(' ') == std::string::npos);
        return complete;
    };
    EXPECT_FALSE(incomplete([](BaseDeviceInfo& w) { w.firmware_version = 0; }));
    EXPECT_FALSE(incomplete([](BaseDeviceInfo& w) { fill(w.model_number, "6284 4220       "); }));
    EXPECT_FALSE(incomplete([](BaseDeviceInfo& w) { fill(w.model_name, "                "); }));
    EXPECT_FALSE(incomplete([](BaseDeviceInfo& w) { fill(w.serial_number, "6284000123      "); }));

    BaseDeviceInfo zeroVersion = wire;
    zeroVersion.firmware_version = 0;
    norv::DeviceInfo zero;
    EXPECT_FALSE(zero.fromDevice(zeroVersion));
    EXPECT_EQ(zero.modelName(), "TNV-ZK7-GNSS/INS");
    EXPECT_EQ(zero.model(), 6284u);
}

TEST(DeviceInfo, ToDeviceRightJustifiesAndReportsWhatDidNotFit)
{
    norv::DeviceInfo info;
    info.firmwareVersion = norv::FirmwareVersion(1205);
    info.setModelName("TNV-ZR7-AHRS");
    info.setModelNumber("6286-0000");
    info.setSerialNumber("6286.31415");
    info.setLotNumber("");
    info.setOptions("ABCDEFGHIJKLMNOP");

    BaseDeviceInfo wire{};
    EXPECT_TRUE(info.toDevice(wire));
    EXPECT_EQ(wire.firmware_version, 1205);
    EXPECT_EQ(std::string(wire.model_name, 16), "    TNV-ZR7-AHRS");
    EXPECT_EQ(std::string(wire.model_number, 16), "       6286-0000");
    EXPECT_EQ(std::string(wire.serial_number, 16), "      6286.31415");
    EXPECT_EQ(std::string(wire.lot_number, 16), std::string(16, ' '));
    EXPECT_EQ(std::string(wire.device_options, 16), "ABCDEFGHIJKLMNOP");

    norv::DeviceInfo back;
    back.fromDevice(wire);
    EXPECT_EQ(back, info);

    // 17 characters: the first 16 are written, the others fields still are.
    info.setSerialNumber("6286.012345678901");
    BaseDeviceInfo longSerial{};
    EXPECT_FALSE(info.toDevice(longSerial));
    EXPECT_EQ(std::string(longSerial.serial_number, 16), "6286.01234567890");
    EXPECT_EQ(std::string(longSerial.model_name, 16), "    TNV-ZR7-AHRS");
    EXPECT_EQ(std::string(longSerial.lot_number, 16), std::string(16, ' '));

    info.setSerialNumber("6286.31415");
    info.firmwareVersion = norv::FirmwareVersion(10000);
    BaseDeviceInfo badVersion{};
    EXPECT_FALSE(info.toDevice(badVersion));
    EXPECT_EQ(badVersion.firmware_version, 10000);
}

TEST(DeviceInfo, OnlyTheSerialNumberSetsTheModel)
{
    norv::DeviceInfo info;
    info.setSerialNumber("6284.123");
    EXPECT_EQ(info.model(), 6284u);
    info.setModelNumber("6292-0000");
    info.setModelName("x");
    info.setLotNumber("6292.1");
    info.setOptions("6292.1");
    EXPECT_EQ(info.model(), 6284u);
    info.setSerialNumber("628.4");
    EXPECT_EQ(info.model(), 0u);

    info.clear();
    EXPECT_EQ(info, norv::DeviceInfo());
    EXPECT_TRUE(info.modelName().empty());
}

} // namespace
