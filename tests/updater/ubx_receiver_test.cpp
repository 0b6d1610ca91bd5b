// The receiver update library without a receiver: frames, frame search and
// the receive loop over scripted reads, image checks on Python-built images,
// hardware generations, the flash description and its arithmetic, the FIS
// loader and the XML tokenizer (checked against pyexpat).
#include "updater/receiver_support.h"

#include "updater/ubx_flash.h"
#include "updater/ubx_link.h"
#include "updater/ubx_update.h"
#include "updater/ubx_xml.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <cstring>
#include <fstream>
#include <memory>

#include <unistd.h>

using namespace tltest;

namespace {

// Builds a frame with the library and returns it as capital hex digits. An empty payload is passed
// as a null pointer with length 0, which UbxCreateMessage has to accept.
std::string frameHex(uint8_t cls, uint8_t id, const std::vector<uint8_t>& payload)
{
    uint8_t* frame = nullptr;
    uint32_t size  = 0;
    EXPECT_EQ(UbxCreateMessage(cls, id, payload.empty() ? nullptr : payload.data(), uint16_t(payload.size()), &frame,
                               &size),
              1);
    const std::string hex = toHex(frame, size);
    // The frame is allocated by the library and belongs to the caller, who releases it with free
    // and not with delete.
    std::free(frame);
    return hex;
}

} // namespace

TEST(UbxFrames, ByteExact)
{
    // The checksum runs over class, id and length: for 0A 04 00 00 the first sum goes 0A, 0E, 0E,
    // 0E and the second 0A, 18, 26, 34, which gives the closing 0E 34.
    EXPECT_EQ(frameHex(0x0A, 0x04, {}), "B5620A0400000E34");                     // MON-VER poll
    // The length is little-endian, so two payload bytes appear as 02 00.
    EXPECT_EQ(frameHex(0x05, 0x01, {0x06, 0x00}), "B5620501020006000E37");       // ACK-ACK for 06/00
    EXPECT_EQ(frameHex(0x06, 0x04, {0x00, 0x00, 0x08, 0x00}), "B56206040400000008001674"); // CFG-RST
    EXPECT_EQ(frameHex(0x09, 0x16, {}), "B562091600001F66");                     // CERASE
    EXPECT_EQ(GetUbxChecksumU1(nullptr, 0), 0);
}

TEST(UbxLink, SearchAndReceive)
{
    const std::string monVer = "B5620A0400000E34";
    const std::string ack    = "B5620501020006000E37";
    // The length bytes FF 7F read little-endian as 0x7FFF = 32767, above the 16384 limit. The
    // twenty zeros add ten bytes, far fewer than announced, so waiting for the whole frame would
    // hide the good one behind it.
    std::string       oversized = "B5620A04FF7F";
    oversized += std::string(20, '0');
    // The garbage 00 B5 11 B5 ends in a B5 directly before the real B5 62; a search that skipped
    // two bytes after a false start would lose that frame. In the last case 7 of 10 bytes are
    // there, so nothing may be returned.
    struct Case
    {
        const char*              what;
        std::vector<std::string> chunks;
        std::vector<std::string> answers; // successive receives; "" = none
    } cases[] = {
        {"split over reads", {"B5620A", "0400", "000E34"}, {monVer, ""}},
        {"leading garbage dropped", {"00B511B5" + monVer}, {monVer, ""}},
        {"bad checksum, then a good frame", {"B5620A0400000E35" + ack}, {ack, ""}},
        {"two frames in one read", {monVer + ack}, {monVer, ack, ""}},
        {"length over 16384 skipped", {oversized + ack}, {ack, ""}},
        {"incomplete frame stays", {"B5620501020006"}, {"", ""}},
    };
    for(const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        // A new port and link for each case, so bytes left in a buffer cannot reach the next one.
        ScriptedPort port;
        for(const std::string& chunk : c.chunks)
            port.add(fromHex(chunk));
        auto    link = std::make_unique<RcvLink>();
        SerPort serial;
        rcvAttach(link.get(), &serial, port.device);
        for(const std::string& expected : c.answers)
        {
            // Waits at most 20 ms; -1 for class and id accepts any frame.
            uint8_t* frame = rcvReceiveMessage(link.get(), 20, -1, -1);
            // ubxLength counts the payload only. The 8 added bytes are two sync bytes, class, id,
            // two length bytes and two checksum bytes.
            EXPECT_EQ(frame ? toHex(frame, ubxLength(frame) + 8u) : "", expected);
            // Also runs when no frame came, as free accepts a null pointer.
            std::free(frame);
        }
    }
}

TEST(UbxLink, FilterConsumesOtherFramesAndNoiseNeverBlocksReading)
{
    ScriptedPort port;
    // A frame of another class goes by; then 70 KiB of noise (more than the
    // buffer holds) before the frame asked for.
    port.add(fromHex("B5620A0400000E34"));
    // The chunks alternate between all B5 and all 00, 71680 bytes in total. B5 is never followed
    // by 62, so no frame starts, yet half of the bytes look like a possible start that the search
    // must give up again.
    for(int i = 0; i < 70; ++i)
        port.add(std::vector<uint8_t>(1024, i % 2 ? 0x00 : 0xB5));
    port.add(fromHex("B5620501020006000E37"));
    auto    link = std::make_unique<RcvLink>();
    SerPort serial;
    rcvAttach(link.get(), &serial, port.device);
    // Asks for class ACK with any id. The earlier frame is valid but of another class, so it is
    // consumed without being returned.
    uint8_t* frame = rcvReceiveMessage(link.get(), 2000, UBX_CLASS_ACK, -1);
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(toHex(frame, ubxLength(frame) + 8u), "B5620501020006000E37");
    std::free(frame);
}

TEST(UbxLink, AckAndPollRetries)
{
    LogCapture log;
    ScriptedPort port;
    port.add(fromHex("B5620500020006000D32")); // NAK for 06/00
    auto    link = std::make_unique<RcvLink>();
    SerPort serial;
    rcvAttach(link.get(), &serial, port.device);
    // The NAK names 06/00, the message just sent, so the call ends with 0 and does not send again.
    EXPECT_EQ(rcvAckMessage(link.get(), 0x06, 0x00, nullptr, 0, 50), 0);
    // The script is empty by now, so each try waits out its 10 ms and the poll ends with a null
    // pointer.
    EXPECT_EQ(rcvPollMessage(link.get(), 0x0A, 0x04, nullptr, 0, 10), nullptr);
    // One send for the acknowledged message, three for the unanswered poll.
    EXPECT_EQ(toHex(port.sent.data(), port.sent.size()),
              "B562060000000618" + std::string("B5620A0400000E34B5620A0400000E34B5620A0400000E34"));
    int retries = 0;
    // The comparison adds 1 for a match and 0 otherwise. Three sends produce three lines, so the
    // message is logged after the last try too and not only between tries.
    for(const std::string& line : log.lines)
        retries += line == "Retry poll\n";
    EXPECT_EQ(retries, 3);
}

TEST(UbxLink, DeadlinesCompareAcrossTheWrap)
{
    // A deadline counts as reached at its exact tick. Across the wrap the signed 32-bit difference
    // decides: 0x10 - 0xFFFFFFF0 is +32, so reached, and the reverse is -32, so still to come. A
    // plain >= would get both of those wrong.
    EXPECT_TRUE(TIME_REACHED(5, 5));
    EXPECT_FALSE(TIME_REACHED(4, 5));
    EXPECT_FALSE(TIME_REACHED(0xFFFFFFF0u, 0x10u)); // deadline already wrapped
    EXPECT_TRUE(TIME_REACHED(0x10u, 0xFFFFFFF0u));
}

TEST(UbxLink, NamedPortCannotBeOpened)
{
    const ReceiverFixtures& fx = ReceiverFixtures::get();
    ASSERT_TRUE(fx.ok());
    LogCapture log;
    // This file exists, so the call gets as far as the port and fails there.
    EXPECT_EQ(UpdateFirmware(fx.path("footer.bin").c_str(), "/dev/ttyUSB0", 115200, 0, 0), 0);
    EXPECT_TRUE(log.contains("Could not open communications port.\n"));
    // With the file missing as well, the message is about the file, which shows that the image is
    // read before the port is opened.
    EXPECT_EQ(UpdateFirmware(fx.path("missing.bin").c_str(), "/dev/ttyUSB0", 115200, 0, 0), 0);
    EXPECT_TRUE(log.contains("Could not open file"));
}

// Files larger than any real one are refused by name before anything is
// allocated (sparse files: nothing is written).
TEST(ReceiverFiles, OversizedFilesAreRefused)
{
    TempDir     dir;
    // Creates an empty file and then extends it with truncate, so the file reports the wanted size
    // while its content stays a hole that reads as zeros.
    const auto  sparse = [&](const char* name, uint64_t size) {
        const std::string path = dir.file(name);
        std::ofstream(path).close();
        EXPECT_EQ(truncate(path.c_str(), off_t(size)), 0);
        return path;
    };
    LogCapture log;
    uint8_t*   image = nullptr;
    uint32_t   size  = 0;
    // One byte above the limit is refused, and image must still be null afterwards, so there is
    // nothing to free.
    EXPECT_EQ(OpenAndBufferFile(sparse("big.bin", uint64_t(RECEIVER_IMAGE_MAX_SIZE) + 1).c_str(), &image, &size), 0);
    EXPECT_EQ(image, nullptr);
    EXPECT_TRUE(log.contains("is larger than any receiver image"));
    // The limit itself is allowed. ASSERT, because the lines after it use and free the buffer.
    ASSERT_EQ(OpenAndBufferFile(sparse("max.bin", RECEIVER_IMAGE_MAX_SIZE).c_str(), &image, &size), 1);
    EXPECT_EQ(size, RECEIVER_IMAGE_MAX_SIZE);
    std::free(image);

    FlashBlockList list;
    uint32_t       total = 0;
    EXPECT_EQ(GetFlashOrganisation(1, 2, &list, &total, sparse("flash.txt", FLASH_DESCRIPTION_MAX_SIZE + 1).c_str()), 0);
    EXPECT_TRUE(log.contains("is larger than any flash description"));
    const std::string text = dir.file("small.txt");
    // The temporary stream is destroyed at the end of the statement, which writes and closes the
    // file before it is read. Sector sizes are in KiB: 2 x 8 x 1024 = 16384.
    std::ofstream(text) << "0x0001-0x0002 = 2x8\n";
    EXPECT_EQ(GetFlashOrganisation(1, 2, &list, &total, text.c_str()), 1);
    EXPECT_EQ(total, 16384u);
    clearBlocks(&list);
}

TEST(ReceiverImage, ValidateImageOnPythonImages)
{
    const ReceiverFixtures& fx = ReceiverFixtures::get();
    ASSERT_TRUE(fx.ok());
    // The cases come from the manifest, so a new image in the Python script is tested here without
    // a change to this loop.
    for(const auto& c : fx.manifest()["images"])
    {
        const std::string name = c["file"];
        SCOPED_TRACE(name);
        const std::vector<uint8_t> image = fx.bytes(name);
        ImageFooterInfo            info;
        EXPECT_EQ(ValidateImage(image.data(), uint32_t(image.size()), &info), c["code"].get<int>());
        // The sizes are compared only where the manifest gives an array; for other images just the
        // result code is checked.
        if(c["sizes"].is_array())
        {
            EXPECT_EQ(info.count, c["sizes"][0].get<uint32_t>());
            EXPECT_EQ(info.imageSize0, c["sizes"][1].get<uint32_t>());
            EXPECT_EQ(info.imageSize1, c["sizes"][2].get<uint32_t>());
            EXPECT_EQ(info.configSize, c["sizes"][3].get<uint32_t>());
        }
    }
}

TEST(ReceiverImage, HardwareGeneration)
{
    // Builds a version answer with the software text at byte 0 and the hardware text at byte 30.
    // Both copies are cut to the payload length, so a text that fills its space has no terminating
    // zero.
    auto monVer = [](std::string sw, std::string hw, size_t length) {
        std::vector<uint8_t> payload(length, 0);
        std::memcpy(payload.data(), sw.data(), std::min(sw.size(), length));
        // Byte 30 lies outside a payload of 30 bytes or fewer, and length - 30 would wrap around
        // below 30, as size_t is unsigned.
        if(length > 30)
            std::memcpy(payload.data() + 30, hw.data(), std::min(hw.size(), length - 30));
        uint8_t* frame = nullptr;
        uint32_t size  = 0;
        UbxCreateMessage(0x0A, 0x04, payload.data(), uint16_t(payload.size()), &frame, &size);
        const int code = extractHwGeneration(frame);
        std::free(frame);
        return code;
    };
    // For 0004 the last digits decide between 60, 51 and 50, and an unknown ending gives 0. The
    // last text is one digit short and is not accepted as 0019.
    struct Case
    {
        const char* hw;
        int         code;
    } cases[] = {{"00190000", 90}, {"00080000", 80}, {"00070000", 70}, {"00040007", 60},
                 {"00040006", 51}, {"00040005", 50}, {"00040008", 0},  {"0019000", 0}};
    for(const Case& c : cases)
        EXPECT_EQ(monVer("ROM CORE 1.01", c.hw, 40), c.code) << c.hw;
    EXPECT_EQ(monVer("ROM CORE 1.01", "", 30), 0);                        // too short to hold a hardware text
    EXPECT_EQ(monVer(std::string(40, 'A'), "00190000", 40), 0);           // software text without its end
    // Ten characters fill bytes 30 to 39 completely, which leaves no room for the zero.
    EXPECT_EQ(monVer("ROM", "0019000000", 40), 0);                        // hardware text without its end
    // The image comes first and the receiver second. Numbers need not be equal within a family: 51
    // fits 50 and 91 fits 90, but 60 does not fit 51.
    EXPECT_TRUE(imageFitsReceiver(60, 51) == false && imageFitsReceiver(51, 50) && imageFitsReceiver(91, 90));
}

TEST(ReceiverFlash, Organisation)
{
    FlashBlockList list;
    uint32_t       total = 0;
    ASSERT_EQ(GetFlashOrganisation(0x00BF, 0x273F, &list, &total, ""), 1);
    ASSERT_EQ(list.count, 1u);
    // One block of 256 sectors of 4096 bytes makes the total of 1048576.
    EXPECT_EQ(list.blocks[0].sectorCount, 256u);
    EXPECT_EQ(list.blocks[0].sectorSize, 4096u);
    EXPECT_EQ(total, 1048576u);
    // The list owns its blocks and has to be cleared before it is filled again below.
    clearBlocks(&list);

    // Each entry is count x size in KiB, so 1x16, 2x8 is 16384 + 2 x 8192 = 32768 in two blocks.
    // An unreadable entry ends the list but keeps the blocks before it, and a count too large for
    // 32 bits yields no block.
    struct Case
    {
        const char* text;
        uint32_t    blocks, total;
    } cases[] = {
        {"[FLASH]\n0x0001-0x0002 = 1x16, 2x8\n0x0001-0x0002 = 4x4\n", 2, 32768}, // first line of a key
        {"0x0001-0x0002\t=\t8x8, 31x64 ;rest", 2, 8 * 8192 + 31 * 65536},
        {"0x0001-0x0002 = 2x8, 0x4, 3x4", 1, 16384},     // a zero count ends the list
        {"0x0001-0x0002 = 2x8, junk, 3x4", 1, 16384},
        {"0x0001-0x0002 = 9999999999x64", 0, 0},
        {"0x0001-0x0002", 0, 0},
    };
    for(const Case& c : cases)
    {
        SCOPED_TRACE(c.text);
        FlashBlockList blocks;
        uint32_t       size = 0;
        // The call succeeds when at least one block was read; the total is checked only in that
        // case.
        EXPECT_EQ(parseFlashOrganisation(c.text, 1, 2, &blocks, &size), c.blocks > 0 ? 1 : 0);
        EXPECT_EQ(blocks.count, c.blocks);
        if(c.blocks)
        {
            EXPECT_EQ(size, c.total);
        }
        clearBlocks(&blocks);
    }
}

TEST(ReceiverFlash, SectorArithmetic)
{
    FlashBlockList list;
    // 8 x 8192 = 65536 bytes of small sectors, then 31 large ones: 39 sectors and 2097152 bytes.
    // The change of size at 65536 is what the cases below probe.
    addBlock(&list, {8, 8192});
    addBlock(&list, {31, 65536});
    // Size 8193 from address 8192 runs one byte past sector 1 and so needs 2 sectors. The full
    // flash gives 39 and one byte more fails; a start at the very end fails even for size 0.
    struct Case
    {
        uint32_t start, size, sectors;
    } cases[] = {{0, 65536, 8}, {65536, 1, 1}, {0, 0, 0}, {0, 1, 1}, {8192, 8193, 2},
                 {0, 8 * 8192 + 31 * 65536, 39}, {0, 8 * 8192 + 31 * 65536 + 1, FLASH_FAIL},
                 {8 * 8192 + 31 * 65536, 0, FLASH_FAIL}};
    for(const Case& c : cases)
        EXPECT_EQ(GetSectorNrForSize(c.start, c.size, &list), c.sectors) << c.start << " " << c.size;

    EXPECT_EQ(GetPacketNrForSector(0, &list, 512), 0u);
    // The eight small sectors hold 8192 / 512 = 16 packets each and sector 8 holds 65536 / 512 =
    // 128, so sector 9 starts at packet 256.
    EXPECT_EQ(GetPacketNrForSector(9, &list, 512), 8 * 16u + 128u);
    EXPECT_EQ(GetPacketNrForSector(40, &list, 512), FLASH_FAIL);
    // 0x8000 is 32768, and 32768 / 8192 = 4.
    EXPECT_EQ(GetSectorNrForAddress(0x8000, 0, 0, &list), 4u);
    EXPECT_EQ(GetSectorNrForAddress(8192, 0, 0, &list), 1u); // a sector's end belongs to the next
    // A sector size given as an argument takes the place of the list: 0x10000 / 65536 = 1, where
    // the list would give sector 8.
    EXPECT_EQ(GetSectorNrForAddress(0x10000, 0, 65536, &list), 1u);
    // The base address is taken off first: 1024 / 512 = 2.
    EXPECT_EQ(GetPacketNrForAddress(72 + 1024, 72, 512), 2u);
    clearBlocks(&list);

    FlashBlockList one;
    addBlock(&one, {256, 4096});
    EXPECT_EQ(GetPacketNrForSector(3, &one, 512), 24u);
    clearBlocks(&one);
}

TEST(ReceiverFlash, FisRecordForms)
{
    uint8_t record[72] = {};
    // Byte 4 selects the layout. With 3, the count is little-endian at byte 8, so 00 02 is 512,
    // and the sector size is fixed at 4096.
    record[4]          = 3; // compact form: count at 8, 4 KiB sectors
    record[8]          = 0x00;
    record[9]          = 0x02;
    EXPECT_EQ(mergefis_get_sector_count(record), 512u);
    EXPECT_EQ(mergefis_get_sector_size(record), 4096u);
    // With this value the full form applies: sector size at byte 8 and sector count at byte 12,
    // both 32 bits wide.
    record[4] = 0xC2;
    ubxPutU4(record + 8, 65536);
    ubxPutU4(record + 12, 32);
    EXPECT_EQ(mergefis_get_sector_count(record), 32u);
    EXPECT_EQ(mergefis_get_sector_size(record), 65536u);

    struct Case
    {
        const char* text;
        uint32_t    value;
    } cases[] = {{"0x123", 0x123}, {"x1F", 0x1F}, {"0x123456789", 0x01234567}, {"0x", 0},
                 {"  42", 42},     {"-5", 7},     {"3000000000", 7},           {"", 0}};
    for(const Case& c : cases)
    {
        // Preset to 7 so that an untouched result can be told from a parsed 0: "-5" and
        // "3000000000", which exceeds the signed 32-bit range, are rejected and leave the 7. Of
        // nine hex digits the first seven are used.
        uint32_t value = 7;
        stringToU4(c.text, &value);
        EXPECT_EQ(value, c.value) << c.text;
    }
}

TEST(ReceiverFlash, LoadFisFromXml)
{
    const ReceiverFixtures& fx = ReceiverFixtures::get();
    ASSERT_TRUE(fx.ok());
    const auto& fis    = fx.manifest()["fis"];
    uint8_t*    record = nullptr;
    uint32_t    size   = 0;
    ASSERT_EQ(mergefis_load(&record, &size, fx.path(fis["file"]).c_str(), fis["jedec"].get<uint32_t>()), FIS_OK);
    ASSERT_EQ(size, 72u);
    // The manifest's record is turned into capitals, because toHex writes capitals.
    EXPECT_EQ(toHex(record, size), [&] {
        std::string s = fis["record"];
        for(char& ch : s)
            ch = char(std::toupper(ch));
        return s;
    }());
    std::free(record);

    // Broken files: a result code and no record, or the record with 3.
    const std::string good = [&] {
        std::ifstream in(fx.path(fis["file"]));
        return std::string((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    }();
    // Works on a copy, so good stays unchanged for the next case. The last occurrence is replaced,
    // and a text that is not found leaves the copy as it was.
    auto replaced = [&](const std::string& from, const std::string& to) {
        std::string s  = good;
        const size_t a = s.rfind(from);
        return a == std::string::npos ? s : s.replace(a, from.size(), to);
    };
    // For the wrong checksum, a digit is added at the end and the first two digits, 10 characters
    // after the start of the tag, become 00. An unclosed document still hands out its record along
    // with FIS_MALFORMED, so a caller has to free the record whatever the result code is.
    struct Case
    {
        const char* what;
        std::string text;
        uint32_t    jedec;
        int         result;
        bool        record;
    } cases[] = {
        {"other JEDEC id", good, 0x123456, FIS_NOT_FOUND, false},
        {"fisVersion 3", replaced("fisVersion=\"2.0\"", "fisVersion=\"3.0\""), 0xC22015, FIS_BAD_VERSION, false},
        {"no fisVersion", replaced("fisVersion=\"2.0\"", ""), 0xC22015, FIS_MALFORMED, false},
        {"checksum missing", replaced("<checksum>", "<code>"), 0xC22015, FIS_MALFORMED, false},
        {"length below 4", replaced("<length>72</length>\n", "<length>3</length>\n"), 0xC22015, FIS_MALFORMED, false},
        {"wrong checksum", replaced("</checksum>", "0</checksum>").replace(good.rfind("<checksum>") + 10, 2, "00"),
         0xC22015, FIS_BAD_CHECKSUM, false},
        {"code longer than the record", replaced("</code>", std::string(400, 'A') + "</code>"), 0xC22015,
         FIS_BAD_CHECKSUM, false},
        {"document not closed", replaced("</flash>", ""), 0xC22015, FIS_MALFORMED, true},
        {"element not allowed", replaced("<hsp>", "<bogus/><hsp>"), 0xC22015, FIS_NOT_FOUND, false},
    };
    TempDir dir;
    for(const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        const std::string path = dir.file("case.xml");
        std::ofstream(path, std::ios::trunc) << c.text;
        // Reset in each round, so a record found afterwards comes from this call.
        uint8_t* out    = nullptr;
        uint32_t length = 0;
        EXPECT_EQ(mergefis_load(&out, &length, path.c_str(), c.jedec), c.result);
        EXPECT_EQ(out != nullptr, c.record);
        std::free(out);
    }
    uint8_t* out = nullptr;
    uint32_t n   = 0;
    EXPECT_EQ(mergefis_load(&out, &n, dir.file("none.xml").c_str(), 1), FIS_NO_FILE);
    // A null result pointer is refused with its own code before the file name matters.
    EXPECT_EQ(mergefis_load(nullptr, &n, "x", 1), FIS_NO_ARGUMENT);
}

TEST(ReceiverFlash, TokenizerAgreesWithExpat)
{
    const ReceiverFixtures& fx = ReceiverFixtures::get();
    ASSERT_TRUE(fx.ok());
    for(const auto& c : fx.manifest()["xml"])
    {
        const std::string doc = c["doc"];
        SCOPED_TRACE(doc);
        // Working memory of the tokenizer, which keeps a pointer to it; it has to live as long as
        // x.
        char           buffer[4096];
        yxml_t         x;
        nlohmann::json events = nlohmann::json::array();
        std::string    text;
        // The tokenizer delivers text in small pieces. They are collected and pushed as one event
        // before the next element start or end, so that the list has the same form as the one from
        // Python.
        auto           flush = [&] {
            if(!text.empty())
                events.push_back({"C", text});
            text.clear();
        };
        bool ok = true;
        yxml_init(&x, buffer, sizeof buffer);
        for(char ch : doc)
        {
            const yxml_ret_t r = yxml_parse(&x, ch);
            // Negative codes are errors, and parsing cannot go on after one.
            if(r < 0)
            {
                ok = false;
                break;
            }
            switch(r)
            {
            case YXML_ELEMSTART:
                flush();
                events.push_back({"S", x.elem});
                break;
            case YXML_ATTRSTART: events.push_back({"A", x.attr, ""}); break;
            // The value also arrives in pieces and is appended to slot 2 of the newest event,
            // which the attribute's start created as an empty string.
            case YXML_ATTRVAL: events.back()[2] = events.back()[2].get<std::string>() + x.data; break;
            case YXML_CONTENT: text += x.data; break;
            case YXML_ELEMEND:
                flush();
                events.push_back({"E"});
                break;
            default: break;
            }
        }
        // The end has to be checked separately: a document with an element left open gives no
        // error while it is being read.
        ok = ok && yxml_eof(&x) == YXML_OK;
        EXPECT_EQ(ok, c["ok"].get<bool>());
        // After an error the events read so far are not compared; only the verdict has to agree.
        if(ok)
        {
            EXPECT_EQ(events, c["events"]);
        }
    }
}

TEST(ReceiverFlash, ReceiverFisAnswers)
{
    // Builds the answer frame with one fill byte. For the compact case, bytes 32 to 35 are zeroed,
    // which is what makes the library treat the record as compact.
    auto fisFrame = [](size_t length, uint8_t fill, bool compact) {
        std::vector<uint8_t> payload(length, fill);
        if(compact)
            std::fill(payload.begin() + 32, payload.begin() + 36, 0);
        uint8_t* frame = nullptr;
        uint32_t size  = 0;
        UbxCreateMessage(0x09, 0x19, payload.data(), uint16_t(length), &frame, &size);
        // Copied into a vector before the library's buffer is freed.
        std::vector<uint8_t> out(frame, frame + size);
        std::free(frame);
        return out;
    };
    struct Case
    {
        const char* what;
        size_t      length;
        bool        compact;
        int         result;
    } cases[] = {{"72 bytes", 72, false, FIS_OK},
                 {"68 bytes, compact", 68, true, FIS_OK},
                 {"70 bytes", 70, false, FIS_NO_ARGUMENT}};
    for(const Case& c : cases)
    {
        SCOPED_TRACE(c.what);
        LogCapture   log;
        ScriptedPort port;
        // The answer is queued before the request is sent, which works because ScriptedPort does
        // not look at what was sent before handing out a chunk.
        port.add(fisFrame(c.length, 0xA5, c.compact));
        auto    link = std::make_unique<RcvLink>();
        SerPort serial;
        rcvAttach(link.get(), &serial, port.device);
        uint8_t* record = nullptr;
        uint32_t size   = 0;
        ASSERT_EQ(getNoFisMergingData(&record, &size, link.get()), c.result);
        if(c.result != FIS_OK)
        {
            // A length that is neither 72 nor 68 is refused, and no record may be left for the
            // caller to free.
            EXPECT_EQ(record, nullptr);
            EXPECT_TRUE(log.contains("Received unexpected answer.\n"));
            continue;
        }
        ASSERT_EQ(size, 72u);
        // For the compact answer the library overwrites bytes 4 and 5 with 3 and 0; otherwise the
        // received 0xA5 stays.
        EXPECT_EQ(record[4], c.compact ? 3 : 0xA5);
        EXPECT_EQ(record[5], c.compact ? 0 : 0xA5);
        // What the receiver did not send is zero, not left over memory.
        for(size_t i = c.length; i < 72; ++i)
            EXPECT_EQ(record[i], 0) << i;
        EXPECT_EQ(mergefis_get_sector_size(record), c.compact ? 4096u : 0xA5A5A5A5u);
        std::free(record);
    }
}

TEST(ReceiverFlash, MergeFisIntoImage)
{
    std::vector<uint8_t> fis(FIS_MERGE_SIZE);
    for(size_t i = 0; i < fis.size(); ++i)
        fis[i] = uint8_t(i * 7);
    // 8194 is not a multiple of 4 and fails in the merge. 4095 is not one either but gives the
    // argument code, so the minimum size is checked first. A record one byte short is refused the
    // same way.
    struct Case
    {
        uint32_t imageSize, fisSize;
        int      result;
    } cases[] = {{8192, FIS_MERGE_SIZE, FIS_OK}, {8194, FIS_MERGE_SIZE, FIS_MERGE_FAILED},
                 {4095, FIS_MERGE_SIZE, FIS_NO_ARGUMENT}, {8192, FIS_MERGE_SIZE - 1, FIS_NO_ARGUMENT}};
    for(const Case& c : cases)
    {
        SCOPED_TRACE(c.imageSize);
        std::vector<uint8_t> image(c.imageSize, 0x3C);
        EXPECT_EQ(mergefis_merge(image.data(), c.imageSize, fis.data(), c.fisSize), c.result);
        if(c.result != FIS_OK)
            continue;
        // The record lands at byte 64 of the image.
        EXPECT_TRUE(std::equal(fis.begin(), fis.end(), image.begin() + 64));
        // Re-signed: the sums over bytes 4 to size - 8 stand in the last two words.
        uint32_t a = 0, b = 0;
        // For 8192 bytes the sums cover 8192 - 12 = 8180 bytes, from 4 to 8183, and are stored at
        // 8184 and 8188. They must follow the merge, since the merged bytes are part of the range.
        GetUbxChecksumU4(&a, &b, image.data() + 4, c.imageSize - 12);
        EXPECT_EQ(ubxGetU4(image.data() + c.imageSize - 8), a);
        EXPECT_EQ(ubxGetU4(image.data() + c.imageSize - 4), b);
    }
}
