// .zhex packages written by Python's zipfile (stored and deflated) and by
// Debian's zip, and plain images: manifest rules, every error with its code
// and reason, and the verification at load (nothing of a bad package kept).
#include "firmware_fixtures.h"
#include "updater/firmware_package.h"

#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <ctime>
#include <future>

namespace {

using tltest::FirmwareFixtures;
using Updater::ZHexReader;

TEST(ZHexReader, ReadsImagesForAModel)
{
    const auto& fx = FirmwareFixtures::get();
    ASSERT_TRUE(fx.ok());
    for(const char* name : {"ok_stored.zhex", "ok_deflated.zhex", "ok_zip.zhex"})
    {
        SCOPED_TRACE(name);
        ZHexReader reader(fx.path(name).c_str());
        ASSERT_TRUE(reader.isOpen());
        // Only Inertial/Application entries, in manifest order; Model stored x 10000.
        ASSERT_EQ(reader.entries().size(), 3u);
        EXPECT_EQ(reader.entries()[0].model, 62840000u);
        EXPECT_EQ(reader.entries()[2].version.asU16(), 1002);

        const auto images = reader.readImagesForModel(6284);
        ASSERT_EQ(images.size(), 2u);
        EXPECT_EQ(images[0].hardwareId, 0x02000001u);
        EXPECT_EQ(images[0].version.asU16(), 1300);
        EXPECT_EQ(*images[0].data, fx.bytes("member_main.bin"));
        EXPECT_EQ(images[1].hardwareId, 0x02000008u);
        EXPECT_EQ(images[1].version.asU16(), 1301);
        EXPECT_EQ(*images[1].data, fx.bytes("member_nav.bin"));
        EXPECT_TRUE(reader.readImagesForModel(6285).empty());
        // 268441740 x 10000 wraps to 62840000 in 32 bits.
        for(const norv_model_number wrapping : {268441740u, 268441740u + 429497u, 4294967295u})
            EXPECT_TRUE(reader.readImagesForModel(wrapping).empty()) << wrapping;

        EXPECT_TRUE(reader.checkAvailableImagesForModel(6284).empty());
        EXPECT_EQ(reader.checkAvailableImagesForModel(62840000),
                  (std::vector<uint32_t>{0x02000001, 0x02000008}));
        uint32_t id = 0;
        EXPECT_EQ(reader.readFirmwareForHwid(0x02000008, id), fx.bytes("member_nav.bin"));
        EXPECT_EQ(id, 0x02000008u);
        EXPECT_TRUE(reader.readFirmwareForHwid(0x02000002, id).empty());
        EXPECT_EQ(id, 0u);
        EXPECT_EQ(reader.get_images_for_model(62840000, {0x02000001}).size(), 1u);
        EXPECT_THROW(reader.get_images_for_model(62840000, {0x02000001, 0x02000008}), Updater::ZHexError);
        EXPECT_EQ(reader.read_all_firmware().size(), 3u);

        // A member error leaves the reader open with its entries.
        try
        {
            reader.read_file("missing.bin");
            ADD_FAILURE();
        }
        catch(const Updater::ZHexZipError& e)
        {
            EXPECT_STREQ(e.what(), "File not found");
            EXPECT_EQ(e.code, -100);
            EXPECT_EQ(e.file, "missing.bin");
            EXPECT_EQ(e.reason(), "Cannot find file");
        }
        EXPECT_TRUE(reader.isOpen());
        EXPECT_EQ(reader.entries().size(), 3u);
        reader.close();
        EXPECT_THROW(reader.read_file("main.bin"), Updater::ZHexError);
    }
}

TEST(ZHexReader, LowerCaseTypeGivesNoImages)
{
    ZHexReader reader(FirmwareFixtures::get().path("lowercase.zhex").c_str());
    EXPECT_TRUE(reader.entries().empty());
    EXPECT_TRUE(reader.readImagesForModel(6284).empty());
}

struct ZipErrorCase
{
    const char* file;
    const char* what;
    int         code;
    const char* member; // "" = the archive's path
    const char* reason;
};

// Every refused package: the reason names the file or member concerned.
const ZipErrorCase ZIP_ERRORS[] = {
    {"not_zip.zhex", "Cannot open zhex file: it is no zip archive", 0, "", ""},
    {"case_file.zhex", "File not found", -100, "MAIN.bin", "Cannot find file"},
    {"bad_crc.zhex", "Error while reading file from zhex", -105, "nav.bin", "Invalid zhex file (bad crc)"},
    {"short_member.zhex", "Could not read file from zhex", -103, "nav.bin", "Invalid zhex file"},
    {"huge_member.zhex", "File too large in zhex", -103, "nav.bin", "Invalid zhex file"},
    {"huge_manifest.zhex", "File too large in zhex", -103, "description.xml", "Invalid zhex file"},
    {"bad_image.zhex", "Firmware image 'nav.bin' fails its application CRC", 0, "nav.bin", ""},
    {"bad_header.zhex", "Firmware image 'nav.bin' has an invalid header", 0, "nav.bin", ""},
    {"wrong_hwid.zhex", "Firmware image 'main.bin' is not built for the hardware its entry names", 0, "main.bin", ""},
};

TEST(ZHexReader, RefusedPackagesKeepNothing)
{
    const auto& fx = FirmwareFixtures::get();
    for(const ZipErrorCase& c : ZIP_ERRORS)
    {
        SCOPED_TRACE(c.file);
        const std::string path = fx.path(c.file);
        try
        {
            ZHexReader reader(path.c_str());
            ADD_FAILURE() << "opened";
        }
        catch(const Updater::ZHexZipError& e)
        {
            EXPECT_STREQ(e.what(), c.what);
            EXPECT_EQ(e.code, c.code);
            EXPECT_EQ(e.file, *c.member ? std::string(c.member) : path);
            EXPECT_EQ(e.reason(), c.reason);
        }
        // A reader that held a good package and then fails to open another is empty and closed.
        ZHexReader reader(fx.path("ok_stored.zhex").c_str());
        EXPECT_THROW(reader.open(path.c_str()), Updater::ZHexZipError);
        EXPECT_FALSE(reader.isOpen());
        EXPECT_TRUE(reader.entries().empty());
    }
}

long peakRssKiB()
{
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;
}

// 40 entries naming one zero-filled 16 MiB member: one decoded copy serves
// them all. Members within their own limit that together exceed a package's
// are refused before anything is inflated. AddressSanitizer keeps freed blocks
// mapped in its quarantine (the inflate's outgrown buffers, 32 MiB at most):
// its builds allow for them, still far below a second 64 MiB inflate.
TEST(ZHexReader, DecodedBytesAreSharedAndBounded)
{
#if defined(__SANITIZE_ADDRESS__)
    const long peakKiB = 80 * 1024;
#else
    const long peakKiB = 48 * 1024;
#endif
    const auto& fx    = FirmwareFixtures::get();
    const long  start = peakRssKiB();
    ZHexReader  reader(fx.path("many_entries.zhex").c_str());
    ASSERT_EQ(reader.entries().size(), 40u);
    const auto images = reader.readImagesForModel(6284);
    ASSERT_EQ(images.size(), 40u);
    EXPECT_EQ(images[39].hardwareId, 0x02000001u + 39);
    ASSERT_TRUE(images[0].data);
    EXPECT_EQ(images[0].data->size(), 16u << 20);
    for(const auto& image : images)
        EXPECT_EQ(image.data, images[0].data);
    const auto all = reader.read_all_firmware();
    ASSERT_EQ(all.size(), 40u);
    EXPECT_EQ(all.begin()->second, std::prev(all.end())->second);
    EXPECT_LT(peakRssKiB() - start, peakKiB) << "KiB more at the peak";

    try
    {
        ZHexReader tooLarge(fx.path("too_large.zhex").c_str());
        ADD_FAILURE() << "opened";
    }
    catch(const Updater::ZHexZipError& e)
    {
        EXPECT_STREQ(e.what(), "Firmware images in zhex larger than 64 MiB together");
        EXPECT_EQ(e.file, fx.path("too_large.zhex"));
    }
    EXPECT_LT(peakRssKiB() - start, peakKiB) << "KiB more at the peak";
}

TEST(ZHexReader, ManifestErrors)
{
    const struct
    {
        const char* file;
        const char* what;
        int         code;
    } cases[] = {
        {"bad_xml.zhex", "Failed to parse description file", tinyxml2::XML_ERROR_PARSING_ELEMENT},
        {"no_tag.zhex", "Description is missing 'FirmwareUpdates' tag", 0},
        {"no_arch.zhex", "Invalid firmware entry in description file.", tinyxml2::XML_NO_ATTRIBUTE},
        {"text_model.zhex", "Invalid firmware entry in description file.", tinyxml2::XML_WRONG_ATTRIBUTE_TYPE},
        {"wrapping_model.zhex", "Invalid firmware entry in description file.", tinyxml2::XML_WRONG_ATTRIBUTE_TYPE},
        {"past_largest_model.zhex", "Invalid firmware entry in description file.", tinyxml2::XML_WRONG_ATTRIBUTE_TYPE},
        {"no_fwversion.zhex", "Invalid firmware entry in description file.", tinyxml2::XML_NO_ATTRIBUTE},
        {"many_attributes.zhex", "Description file is too large to read", 0},
        {"many_elements.zhex", "Description file is too large to read", 0},
        {"huge_attributes.zhex", "Description file is too large to read", 0},
    };
    for(const auto& c : cases)
    {
        SCOPED_TRACE(c.file);
        try
        {
            ZHexReader reader(FirmwareFixtures::get().path(c.file).c_str());
            ADD_FAILURE() << "opened";
        }
        catch(const Updater::ZHexXmlError& e)
        {
            EXPECT_STREQ(e.what(), c.what);
            EXPECT_EQ(e.code, c.code);
        }
    }
    EXPECT_EQ(Updater::ZHexXmlError("x", tinyxml2::XML_ERROR_PARSING_ELEMENT).reason(), "XML_ERROR_PARSING_ELEMENT");
    EXPECT_EQ(Updater::ZHexXmlError("x", tinyxml2::XML_NO_ATTRIBUTE).reason(), "XML_NO_ATTRIBUTE");
}

// Only attributes of elements count: a comment full of "a=b" is no element
// with too many attributes. A
// manifest beyond its size is named for what its head holds too many of.
TEST(ZHexReader, OnlyAttributesOfElementsCount)
{
    const auto& fx = FirmwareFixtures::get();
    ZHexReader  reader(fx.path("comment_attributes.zhex").c_str());
    EXPECT_EQ(reader.entries().size(), 3u);
    try
    {
        ZHexReader huge(fx.path("huge_attributes.zhex").c_str());
        ADD_FAILURE() << "opened";
    }
    catch(const Updater::ZHexXmlError& e)
    {
        EXPECT_EQ(e.detail, "It holds an element with more than 64 attributes (line 1).");
    }
}

// The CPU time of opening a package grows with its members, not with
// members times entries: each entry's member is found without walking the
// zip directory from its start (a package of 60,000 members and 4,000
// entries took minutes so).
TEST(ZHexReader, OpenIsLinearInTheMembers)
{
    const auto& fx = FirmwareFixtures::get();
    auto cpuSeconds = [&](const char* name) {
        double best = 1e9;
        for(int run = 0; run < 3; ++run)
        {
            timespec start{}, end{};
            clock_gettime(CLOCK_THREAD_CPUTIME_ID, &start);
            ZHexReader reader(fx.path(name).c_str());
            clock_gettime(CLOCK_THREAD_CPUTIME_ID, &end);
            EXPECT_GT(reader.entries().size(), 60u) << name;
            best = std::min(best, double(end.tv_sec - start.tv_sec) + 1e-9 * double(end.tv_nsec - start.tv_nsec));
        }
        return best;
    };
    const double small = cpuSeconds("members_1000.zhex");
    const double mid   = cpuSeconds("members_10000.zhex");
    const double large = cpuSeconds("members_60000.zhex");
    // Members x10 then x6, entries with them: linear is 10 and 6, walking the
    // directory per entry 100 and 36. A generous constant of 3 over linear.
    EXPECT_LT(mid, 3.0 * 10.0 * std::max(small, 1e-3)) << small << " s, " << mid << " s";
    EXPECT_LT(large, 3.0 * 6.0 * mid) << mid << " s, " << large << " s";
}

TEST(ZHexReader, ZipReasonTable)
{
    const std::pair<int, const char*> table[] = {
        {0, ""}, {-1, "Errno"}, {-100, "Cannot find file"}, {-101, "Unknown error"},
        {-102, "Invalid parameter (internal error)"}, {-103, "Invalid zhex file"}, {-104, "Zhex internal error"},
        {-105, "Invalid zhex file (bad crc)"}, {7, "Unknown error"}};
    for(const auto& [code, reason] : table)
        EXPECT_EQ(Updater::ZHexZipError("x", "f", code).reason(), reason) << code;
}

TEST(ZHexReader, OpensFromMemoryAndEmptyWhenNoPath)
{
    ZHexReader closed(nullptr);
    EXPECT_FALSE(closed.isOpen());
    EXPECT_THROW(closed.read_file("description.xml"), Updater::ZHexError);

    ZHexReader reader;
    reader.openMemory(FirmwareFixtures::get().bytes("ok_deflated.zhex"));
    EXPECT_EQ(reader.readImagesForModel(6284).size(), 2u);
    EXPECT_THROW(reader.openMemory(FirmwareFixtures::get().bytes("bad_crc.zhex")), Updater::ZHexZipError);
    EXPECT_FALSE(reader.isOpen());
}

// A FIFO or a folder chosen as a package is refused at once with the
// reason; opening a FIFO for reading used to wait for a writer for ever.
TEST(FirmwarePackages, WhatIsNoRegularFileIsRefusedWithoutWaiting)
{
    tltest::TempDir dir;
    for(const char* name : {"fifo.zhex", "fifo.bin"})
    {
        SCOPED_TRACE(name);
        const std::string fifo = dir.file(name);
        ASSERT_EQ(::mkfifo(fifo.c_str(), 0600), 0);
        auto refused = std::async(std::launch::async, [fifo]() -> std::string {
            if(fifo.size() > 4 && fifo.compare(fifo.size() - 4, 4, ".bin") == 0)
            {
                Updater::BinaryFirmware image;
                return image.read(fifo) ? "read" : image.failure;
            }
            try
            {
                ZHexReader reader(fifo.c_str());
                return "opened";
            }
            catch(const Updater::ZHexZipError& e)
            {
                return e.what() + std::string(" / ") + e.file;
            }
        });
        if(refused.wait_for(std::chrono::seconds(5)) != std::future_status::ready)
        {
            ADD_FAILURE() << "the open waits for a writer";
            const int writer = ::open(fifo.c_str(), O_WRONLY); // lets the reader go
            ::close(writer);
        }
        const std::string why = refused.get();
        EXPECT_NE(why.find("not a regular file"), std::string::npos) << why;
    }
    Updater::BinaryFirmware folder;
    EXPECT_FALSE(folder.read(dir.path()));
    EXPECT_NE(folder.failure.find("it is a folder"), std::string::npos) << folder.failure;
    EXPECT_THROW(ZHexReader(dir.path().c_str()), Updater::ZHexZipError);
}

TEST(BinaryFirmware, ImagesForAModelByGeneration)
{
    const auto&             fx = FirmwareFixtures::get();
    Updater::BinaryFirmware gen2;
    ASSERT_TRUE(gen2.read(fx.path("header_first.bin")));
    const auto images = gen2.readImagesForModel(6284);
    ASSERT_EQ(images.size(), 1u);
    EXPECT_EQ(images[0].hardwareId, 0x02000001u);
    EXPECT_EQ(images[0].version.asU16(), 1205);
    EXPECT_EQ(*images[0].data, fx.bytes("header_first.bin")); // the whole file, header included
    EXPECT_TRUE(gen2.readImagesForModel(6255).empty());
    EXPECT_TRUE(gen2.readImagesForModel(6300).empty());

    Updater::BinaryFirmware gen1;
    ASSERT_TRUE(gen1.read(fx.bytes("gen1.bin")));
    EXPECT_EQ(gen1.readImagesForModel(6255).size(), 1u);
    EXPECT_FALSE(Updater::BinaryFirmware().read(fx.path("no_such_file.bin")));
    EXPECT_FALSE(Updater::BinaryFirmware().read(fx.path(""))); // the fixture folder itself
}

} // namespace
