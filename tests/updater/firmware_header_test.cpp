// CRC engines against the published check values, and firmware headers and
// images built by Python's binascii/zlib/struct: validation, the three image
// layouts and what one flipped byte does. The device reader against the
// emulator's GetFirmwareInfo.
#include "firmware_fixtures.h"
#include "protocol/device_model/emulated_device.h"
#include "updater/crc.h"
#include "updater/firmware_header.h"
#include "updater/firmware_package.h"

#include <gtest/gtest.h>

#include <cstring>
#include <random>

namespace {

using tltest::FirmwareFixtures;

// Spelled as single characters so that no terminating zero is part of the nine bytes.
const uint8_t CHECK[] = {'1', '2', '3', '4', '5', '6', '7', '8', '9'};

TEST(Crc, PublishedCheckValues)
{
    EXPECT_EQ(norv::crc16_0x1021(CHECK, 9, 0), 0x31C3);                                   // CRC-16/XMODEM
    // The CRC-32 functions return the bare register: the caller passes the start value and inverts
    // the result. The 16 and 24 bit ones start at 0 and need no inversion.
    EXPECT_EQ(~norv::crc32_0x04C11DB7_ntbl(CHECK, 9, 0xFFFFFFFF), 0xFC891918u);           // CRC-32/BZIP2
    EXPECT_EQ(~norv::crc32_0x04C11DB7_tbl(CHECK, 9, 0xFFFFFFFF), 0xFC891918u);
    EXPECT_EQ(~norv::crc32_0x04C11DB7_fast(CHECK, 9, 0xFFFFFFFF), 0xFC891918u);
    EXPECT_EQ(~norv::crc32_0xEDB88320_tbl(CHECK, 9, 0xFFFFFFFF), 0xCBF43926u);           // CRC-32
    EXPECT_EQ(norv::crc24q(CHECK, 9, 0), 0xCDE703u);                                      // CRC-24Q
}

TEST(Crc, TableEnginesEqualTheBitwiseOne)
{
    // A fixed seed gives the same data in every run, so a failure can be repeated.
    std::mt19937 random(7);
    // Lengths of 0, on both sides of 8, and well above it but no multiple of it, such as 4099 =
    // 512 * 8 + 3, reach the leftover bytes of an engine that works in blocks.
    for(size_t length : {0u, 1u, 7u, 8u, 9u, 63u, 1000u, 4099u})
    {
        std::vector<uint8_t> data(length);
        for(auto& b : data)
            b = uint8_t(random());
        // A random start value shows that the engines honour the one they are given.
        const uint32_t start = random();
        const uint32_t bitwise = norv::crc32_0x04C11DB7_ntbl(data.data(), length, start);
        EXPECT_EQ(norv::crc32_0x04C11DB7_tbl(data.data(), length, start), bitwise) << length;
        EXPECT_EQ(norv::crc32_0x04C11DB7_fast(data.data(), length, start), bitwise) << length;
        // Chained calls give the CRC of the whole.
        const size_t half = length / 2;
        // This works because the result is not inverted and can serve as the next start value.
        // With length 9 the parts are 4 and 5 bytes; with length 1 the first part is empty and
        // must return the start value unchanged.
        EXPECT_EQ(norv::crc32_0x04C11DB7_fast(data.data() + half, length - half,
                                              norv::crc32_0x04C11DB7_fast(data.data(), half, start)),
                  bitwise);
    }
}

TEST(FirmwareHeader, ResetGivesAValidEmptyRecord)
{
    norv::FirmwareHeader h;
    h.reset();
    EXPECT_EQ(h.syncByte1, 0xFF);
    EXPECT_EQ(h.headerLength, 192);
    // The CRC covers bytes 4 to 191, that is 188 of the 192. It can be stored in the record
    // afterwards without changing its own input.
    h.headerCrc = norv::crc16_0x1021(h.bytes() + 4, 188, 0);
    EXPECT_TRUE(h.is_header_info_valid(192));
    // One byte fewer than headerLength says, so the header is refused although its CRC is right.
    EXPECT_FALSE(h.is_header_info_valid(191));
    EXPECT_FALSE(h.is_application_valid(h.bytes(), 192)); // appOffset 0 lies inside the header
}

struct ImageCase
{
    const char* file;
    bool        header; // readFirmwareHeader at 512
    bool        image;  // and the application CRC
};

// The header sits at offset 512 and takes at least 192 bytes, so it ends at 704 or later:
// size_703.bin is one byte short of it, and size_704.bin has room for the header and nothing more.
// A length field of 191 is below the minimum.
const ImageCase IMAGE_CASES[] = {
    {"header_first.bin", true, true},
    {"app_first_embedded.bin", true, true}, // 100 000 bytes, CRC over 0..511 and 704..99 999
    {"app_first_after.bin", true, true},
    {"header_flipped.bin", false, false},
    {"app_flipped.bin", true, false},
    {"embedded_app_flipped.bin", true, false},
    {"size_703.bin", false, false},
    {"size_704.bin", true, false}, // no application
    {"flags_10.bin", false, false},
    {"flags_8f.bin", true, false},
    {"hlen_191.bin", false, false},
    {"hlen_65535.bin", false, false},
    {"hlen_65534.bin", true, false},       // CRC over 65 534 source bytes
    {"hlen_65534_short.bin", false, false}, // one byte short of its header
    {"hlen_300.bin", true, false},
    {"no_app.bin", true, false},
    {"overlap_100.bin", true, false},
};

TEST(FirmwareHeader, ImagesFromPython)
{
    const auto& fx = FirmwareFixtures::get();
    ASSERT_TRUE(fx.ok());
    for(const ImageCase& c : IMAGE_CASES)
    {
        SCOPED_TRACE(c.file);
        const std::vector<uint8_t> data = fx.bytes(c.file);
        // bytes() returns nothing for a missing file, and an empty buffer would pass every row
        // that expects a refusal.
        ASSERT_FALSE(data.empty());
        norv::FirmwareHeader h{};
        EXPECT_EQ(norv::readFirmwareHeader(data.data(), data.size(), h, 512), c.header);
        // The record is used only after its header was accepted.
        if(c.header)
        {
            EXPECT_EQ(h.is_application_valid(data.data(), data.size()), c.image);
        }
        // The same file read from disk must get the same verdict, with header and application
        // checked in one call.
        Updater::BinaryFirmware image;
        EXPECT_EQ(image.read(fx.path(c.file)), c.image);
        EXPECT_EQ(image.data.empty(), !c.image); // a refused image is not kept
    }
}

TEST(FirmwareHeader, FieldsAndBufferBounds)
{
    const auto& fx   = FirmwareFixtures::get();
    const auto  data = fx.bytes("header_first.bin");
    norv::FirmwareHeader h{};
    // Gives the record known contents, so the comparison with the copy shows whether a refused
    // read wrote to it.
    h.reset();
    const norv::FirmwareHeader before = h;
    // Past the buffer: refused without touching the record.
    EXPECT_FALSE(norv::readFirmwareHeader(data.data(), 703, h, 512));
    // SIZE_MAX - 10 plus the 192 header bytes wraps round to 181, which would look like an offset
    // inside the buffer if the two were simply added.
    EXPECT_FALSE(norv::readFirmwareHeader(data.data(), data.size(), h, SIZE_MAX - 10));
    EXPECT_EQ(std::memcmp(&h, &before, sizeof h), 0);

    ASSERT_TRUE(norv::readFirmwareHeader(data.data(), data.size(), h, 512));
    EXPECT_EQ(h.hardwareId, 0x02000001u);
    EXPECT_EQ(h.firmwareVersion.asU16(), 1205);
    EXPECT_EQ(h.appOffset, 704);
    EXPECT_EQ(h.appLength, 4096u);
    // The text fields have a fixed size and may be full without a terminating zero, so their
    // length is limited to the field.
    EXPECT_EQ(std::string(h.partNumber, strnlen(h.partNumber, 12)), "PN-1234");
    EXPECT_EQ(std::string(h.description, strnlen(h.description, 80)), "Test image");

    // The header CRC of a long header needs its source; the record alone cannot hold it.
    const auto longer = fx.bytes("hlen_300.bin");
    ASSERT_TRUE(norv::readFirmwareHeader(longer.data(), longer.size(), h, 512));
    // The header is 300 bytes long but the record holds 192, so the CRC can be checked only when
    // the source bytes are passed along, as in the next call.
    EXPECT_FALSE(h.is_header_info_valid(longer.size() - 512));
    EXPECT_TRUE(h.is_header_info_valid(longer.size() - 512, longer.data() + 512));

    // Application bounds from the header: a length past the buffer is refused, not read.
    ASSERT_TRUE(norv::readFirmwareHeader(data.data(), data.size(), h, 512));
    uint32_t crc = 0;
    // 4097 is one byte more than the real length. INT32_MAX + 10 does not fit a signed 32-bit sum,
    // and 704 + 0xFFFFFFFF wraps to 703 in 32 bits, so the bounds must be checked in a wider type
    // or without adding.
    for(auto [offset, length] : {std::pair<int32_t, uint32_t>{704, 4097}, {INT32_MAX, 10}, {-2000000000, 4000},
                                 {-4700, 3000}, {704, 0xFFFFFFFF}})
    {
        // Each case changes a fresh copy, so the bounds of one do not carry over to the next.
        norv::FirmwareHeader bad = h;
        bad.appOffset            = offset;
        bad.appLength            = length;
        EXPECT_FALSE(bad.compute_application_crc(data.data(), data.size(), crc)) << offset << " " << length;
    }
}

// --- device reader ------------------------------------------------------------

nlohmann::json headerProfile()
{
    // Headers are keyed by the target a request names. The first is good, the others each have one
    // defect: a format of 2, a length of 191 or a wrong CRC. Target 2 is left out on purpose for
    // the NACK case below.
    return {{"firmware_headers",
             {{"0xFFFFFFFF", {{"hardware_id", "0x02000009"}, {"version", 2010}, {"part", "PART-NUMBER-X"},
                              {"revision", "C"}, {"description", "Main application"}}},
              {"0xFFFFFFFE", {{"hardware_id", "0x02000001"}, {"version", 1400}, {"format", 2}}},
              {"0xFFFFFFFC", {{"hardware_id", "0x02000001"}, {"version", 2010}, {"length", 191}}},
              {"0x00000001", {{"hardware_id", "0x02000001"}, {"bad_crc", true}}}}}};
}

TEST(FirmwareHeaderDevice, ReadsHeadersFromTheEmulator)
{
    tltest::EmulatedDevice emu;
    // A fatal failure inside start() only leaves that function; the macro ends the test as well,
    // before emu.device is used.
    ASSERT_NO_FATAL_FAILURE(emu.start("gnss_ins", headerProfile()));
    norv::Device& device = *emu.device;
    const norv::DescriptorId descriptor(0x01, 0x7B);

    norv::FirmwareHeader h{};
    norv::CompositeResult::Entry r = norv::readCurrentFirmwareHeader(device, h, true);
    EXPECT_EQ(r.cmdResult, norv::CmdResult::ACK_OK);
    EXPECT_EQ(r.descriptor, descriptor);
    // This id is found only in the entry for 0xFFFFFFFF, so that is the target the call asked for.
    EXPECT_EQ(h.hardwareId, 0x02000009u);
    EXPECT_EQ(h.firmwareVersion.asU16(), 2010);
    // The profile's part number has 13 characters and the field 12, so the last one is cut and no
    // terminating zero remains.
    EXPECT_EQ(std::string(h.partNumber, 12), "PART-NUMBER-");
    EXPECT_EQ(std::string(h.revision, strnlen(h.revision, 4)), "C");

    struct
    {
        uint32_t target;
        bool     validate;
        // Holds the device's own answer, 0 for success or its NACK code, or -10 when the device
        // answered but the reader refused the header. Format and length are checked even without
        // validate; only the CRC depends on it.
        int      result;
    } cases[] = {
        {norv::FIRMWARE_TARGET_BOOTLOADER, false, -10},  // format 2
        {norv::FIRMWARE_TARGET_APPLICATION, false, -10}, // 191 bytes
        {1, false, 0},                                   // bad header CRC, not validated
        {1, true, -10},
        {2, true, norv::CmdResult::NACK_INVALID_PARAM},  // a NACK passes through
    };
    for(const auto& c : cases)
    {
        r = norv::readFirmwareHeader(device, c.target, 1, h, c.validate);
        EXPECT_EQ(int(r.cmdResult), c.result) << std::hex << c.target << " " << c.validate;
        // The descriptor names the command asked for, also when the read failed.
        EXPECT_EQ(r.descriptor, descriptor);
    }

    // The wire request: target big-endian, then the index.
    emu.clearCommandLog();
    norv::readFirmwareHeader(device, norv::FIRMWARE_TARGET_APPLICATION, 1, h, true);
    const auto log = emu.commandLog();
    ASSERT_EQ(log.size(), 1u);
    // The first eight digits are the target 0xFFFFFFFC and the last two the index 1. A log of one
    // entry also shows that the read was not repeated.
    EXPECT_EQ(log[0], (tltest::LoggedCommand{1, 0x7B, "fffffffc01"}));

    // Added last, because from here on the emulator refuses the command that it answered at the
    // start of the test. The NACK code 4 must reach the caller unchanged.
    emu.rule("nack", 0x01, 0x7B, 4);
    EXPECT_EQ(norv::readCurrentFirmwareHeader(device, h, true).cmdResult, norv::CmdResult::NACK_COMMAND_FAILED);
}

} // namespace
