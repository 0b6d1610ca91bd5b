/*
 * Table-driven checks of a firmware version kept as one 16-bit decimal number, where 1205 reads as
 * 1.2.05, and of the names given to communication modes. Versions are turned into text and back
 * over their edge values, then compared, split into parts and tested for validity. Each test
 * builds its own values, so no state passes between them.
 */
#include "protocol/firmware_version.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

TEST(FirmwareVersion, TextForm)
{
    const struct
    {
        // Thousands give the major part, hundreds the minor, the last two digits the patch. The
        // major part may exceed one digit: 65535 gives 65, 5 and 35.
        uint16_t    version;
        const char* text;
    } cases[] = {{0, "0.0.00"}, {9999, "9.9.99"}, {1050, "1.0.50"}, {1205, "1.2.05"}, {120, "0.1.20"},
                 {65535, "65.5.35"}};
    for(const auto& c : cases)
        EXPECT_EQ(norv::FirmwareVersion(c.version).toString(), c.text) << c.version;

    // Room for four characters and the terminator, so "1.2.05" is cut to "1.2."; the 'x' fill
    // keeps a stray zero from passing as the terminator.
    char buffer[5];
    std::memset(buffer, 'x', sizeof(buffer));
    norv::FirmwareVersion(1205).toString(buffer, sizeof(buffer));
    EXPECT_STREQ(buffer, "1.2.");
}

TEST(FirmwareVersion, Parsing)
{
    // Dotted text short of four digits gives ten times its digits (1.2 gives 120), while undotted
    // 12 stays 12.
    const struct
    {
        const char* text;
        size_t      length;
        bool        ok;
        uint16_t    version;
    } cases[] = {
        {"1.2.05", 6, true, 1205},
        {"1.2.05-beta", 11, true, 1205}, // stops after the fourth digit
        {"1.2.3", 5, true, 1230},
        {"1.2.30", 6, true, 1230},
        {"1.2.03", 6, true, 1203},
        {"1205", 4, true, 1205},
        {"1205", 2, true, 12},
        {"1.2", 3, true, 120},
        {"10000", 5, true, 1000},
        {"1.2\0 9", 6, true, 120}, // NUL ends the text
        {"", 0, false, 0},
        {"1.x", 3, false, 1},
        {"0.0.00", 6, false, 0},
        {"...", 3, false, 0},
    };
    for(const auto& c : cases)
    {
        // A nonzero start shows that a failed parse overwrites the version too: "1.x" leaves 1.
        norv::FirmwareVersion version(4321);
        EXPECT_EQ(version.fromString(c.text, c.length), c.ok) << c.text;
        EXPECT_EQ(version.asU16(), c.version) << c.text;
    }
    EXPECT_FALSE(norv::FirmwareVersion().fromString(nullptr, 3));
}

TEST(FirmwareVersion, OrderAndParts)
{
    const norv::FirmwareVersion v(1205);
    EXPECT_EQ(v.major(), 1u);
    EXPECT_EQ(v.minor(), 2u);
    EXPECT_EQ(v.patch(), 5u);
    EXPECT_LT(norv::FirmwareVersion(1205), norv::FirmwareVersion(1206));
    EXPECT_EQ(norv::FirmwareVersion(1205), v);
    EXPECT_FALSE(norv::FirmwareVersion().isValid());
    EXPECT_FALSE(norv::FirmwareVersion(10000).isValid());
}

TEST(CommMode, Names)
{
    const struct
    {
        // An int, so that rows can hold both -1 and 0xFF, which must give the same name.
        int         mode;
        const char* name;
    } cases[] = {
        {-3, "Unexpected"}, {-2, "Not supported"}, {-1, "Not known"}, {0, "Veskar-10 Nav"},
        {1, "Standard"},    {2, "IMU"},            {3, "GNSS"},       {4, "Lumaris Nav"},
        {5, "Lumaris Recv1"}, {6, "Lumaris Recv2"}, {7, "Aux/RTK"},   {8, "Unexpected"},
        {16, "Unexpected"}, {17, "Passthrough"},   {127, "Passthrough"},
        {0x80, "Unexpected"}, {0xFF, "Not known"}, // device bytes read as signed
    };
    for(const auto& c : cases)
        EXPECT_STREQ(norv::getCommModeName(static_cast<norv::DeviceCommMode>(c.mode)), c.name) << c.mode;
}

} // namespace
