// Reading a device's configuration into an image, against the emulator with
// a full settings store: the three pass modes, the ordering and selection
// rules, and the failures that must not pass as a finished image.
#include "config_device.h"
#include "protocol/norv_binary.h"
#include "support/temp_dir.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <iterator>

// The folder's test files compile as one unit: this file's names stay its own.
namespace image_read_test {

namespace {

using bintest::ConfigDevice;
using bintest::descriptorsOf;
using bintest::ImagePacket;
using bintest::json;
using bintest::packetsOf;
using Descriptors = std::vector<std::pair<int, int>>;
using Bytes       = std::vector<uint8_t>;

// Reads an image into a buffer of the measured size.
Bytes readImage(ConfigDevice& device, bool* ok = nullptr)
{
    uint32_t size = 0;
    EXPECT_TRUE(norv_binary_config_read_buffer_size(&device.interface, &size));
    Bytes    image(size + 64);
    uint32_t total = 0, good = 0;
    const bool read = norv_binary_config_read_from_device_to_buffer(&device.interface, image.data(), image.size(),
                                                                    &total, &good, nullptr, nullptr);
    if(ok)
        *ok = read;
    else
        EXPECT_TRUE(read);
    image.resize(total);
    return image;
}

int countOf(const std::vector<ImagePacket>& packets, int set, int field)
{
    return int(std::count_if(packets.begin(), packets.end(),
                             [&](const ImagePacket& p) { return p.set == set && p.field == field; }));
}

// Index bytes of the stored packets of one command (payload bytes 1..n).
std::vector<Bytes> indicesOf(const std::vector<ImagePacket>& packets, int set, int field, size_t width)
{
    std::vector<Bytes> out;
    for(const auto& p : packets)
        if(p.set == set && p.field == field)
            out.emplace_back(p.payload.begin() + 1, p.payload.begin() + 1 + width);
    return out;
}

TEST(ImageRead, MeasureBufferAndFilePassesGiveTheSamePackets)
{
    ConfigDevice device;
    device.start();
    tltest::TempDir dir;

    bintest::PacketCollector measured, buffered, filed;
    uint32_t                 measureTotal = 0, measureGood = 1;
    ASSERT_TRUE(norv_binary_config_read_callback(&device.interface, &measureTotal, &measureGood,
                                                 &bintest::PacketCollector::collect, &measured));
    EXPECT_EQ(measureGood, 0u);

    Bytes    buffer(measureTotal);
    uint32_t bufferTotal = 0, bufferGood = 0;
    ASSERT_TRUE(norv_binary_config_read_from_device_to_buffer(&device.interface, buffer.data(), buffer.size(),
                                                              &bufferTotal, &bufferGood,
                                                              &bintest::PacketCollector::collect, &buffered));

    const std::string path = dir.file("config.bin");
    FILE*             file = std::fopen(path.c_str(), "wb");
    ASSERT_NE(file, nullptr);
    uint32_t fileTotal = 0, fileGood = 0;
    ASSERT_TRUE(norv_binary_config_read_from_device_to_stream(&device.interface, file, &fileTotal, &fileGood,
                                                              &bintest::PacketCollector::collect, &filed));
    std::fclose(file);
    std::ifstream in(path, std::ios::binary);
    const Bytes   fromFile{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};

    EXPECT_EQ(bufferTotal, measureTotal);
    EXPECT_EQ(fileTotal, measureTotal);
    EXPECT_EQ(fileGood, bufferGood);
    ASSERT_EQ(fromFile.size(), buffer.size());
    EXPECT_GT(measured.packets.size(), 60u);
    EXPECT_EQ(measured.packets, buffered.packets);
    EXPECT_EQ(measured.packets, filed.packets);
    EXPECT_EQ(packetsOf(buffer), measured.packets);
    EXPECT_EQ(packetsOf(fromFile), measured.packets);
    // Only the header texts and time stamps may differ between passes.
    const size_t headerLength = size_t(buffer[3]) + 6;
    EXPECT_TRUE(std::equal(buffer.begin() + headerLength, buffer.end() - headerLength,
                           fromFile.begin() + headerLength));
    EXPECT_TRUE(std::all_of(measured.oks.begin(), measured.oks.end(), [](bool ok) { return ok; }));

    uint32_t imageLength = 0;
    EXPECT_TRUE(norv_is_binary_config_buffer(buffer.data(), buffer.size(), &imageLength));
    EXPECT_EQ(imageLength, buffer.size());
}

TEST(ImageRead, SelectsOneFormOfEachSettingAndPutsPortSpeedsLast)
{
    ConfigDevice device;
    device.start();
    const auto packets = packetsOf(readImage(device));

    // CommSpeed and UartBaudrate were listed early; the port speeds come last,
    // secondary ports first. Port 1 answers, so UartBaudrate is left out.
    ASSERT_GE(packets.size(), 3u);
    const Descriptors tail = descriptorsOf({packets.end() - 3, packets.end()});
    EXPECT_EQ(tail, (Descriptors{{0x01, 0x09}, {0x01, 0x09}, {0x01, 0x09}}));
    EXPECT_EQ(indicesOf(packets, 0x01, 0x09, 1), (std::vector<Bytes>{{0x13}, {0x12}, {0x01}}));
    EXPECT_EQ(countOf(packets, 0x0C, 0x40), 0);

    // Rotations: the quaternion wins in both sets.
    EXPECT_EQ(countOf(packets, 0x0C, 0x32), 1);
    EXPECT_EQ(countOf(packets, 0x0C, 0x31) + countOf(packets, 0x0C, 0x33), 0);
    EXPECT_EQ(countOf(packets, 0x0D, 0x4F), 1);
    EXPECT_EQ(countOf(packets, 0x0D, 0x11) + countOf(packets, 0x0D, 0x4E), 0);

    // The general message format answers: no legacy formats, and one data
    // stream per message-format set, in the same order.
    const std::vector<Bytes> sets = {{0x01}, {0x02}, {0x03}, {0xA0}, {0xFF}, {0x80}, {0x82},
                                     {0x81}, {0x91}, {0x92}, {0x93}, {0x94}, {0x95}};
    EXPECT_EQ(indicesOf(packets, 0x0C, 0x0F, 1), sets);
    EXPECT_EQ(indicesOf(packets, 0x0C, 0x11, 1), sets);
    EXPECT_EQ(countOf(packets, 0x0C, 0x08) + countOf(packets, 0x0C, 0x09) + countOf(packets, 0x0C, 0x0A), 0);
    // LowpassFilter answers, so no ImuLowpassFilter; multi-antenna offsets
    // replace the single antenna offset.
    EXPECT_EQ(countOf(packets, 0x0C, 0x54), 7);
    EXPECT_EQ(countOf(packets, 0x0C, 0x50), 0);
    EXPECT_EQ(countOf(packets, 0x0D, 0x54), 3);
    EXPECT_EQ(countOf(packets, 0x0D, 0x13), 0);

    // Events: 3 trigger instances, 2 action instances.
    EXPECT_EQ(indicesOf(packets, 0x0C, 0x2E, 1), (std::vector<Bytes>{{1}, {2}, {3}}));
    EXPECT_EQ(countOf(packets, 0x0C, 0x2B), 3);
    EXPECT_EQ(countOf(packets, 0x0C, 0x2F), 2);

    // Aiding frames 1-4 answer in quaternion form; aiding sources by u16 index.
    EXPECT_EQ(indicesOf(packets, 0x13, 0x01, 2), (std::vector<Bytes>{{1, 2}, {2, 2}, {3, 2}, {4, 2}}));
    EXPECT_EQ(indicesOf(packets, 0x0D, 0x50, 2), (std::vector<Bytes>{{0, 0}, {0, 1}, {0, 4}, {0, 8}}));
    // Extended descriptors are read too.
    EXPECT_EQ(countOf(packets, 0x7F, 0x02), 6);
    EXPECT_EQ(countOf(packets, 0x7F, 0x10), 1);
}

TEST(ImageRead, PortSpeedCases)
{
    struct Case
    {
        const char*        name;
        json               patch;
        std::vector<Bytes> commSpeedPorts;
        bool               uartBaudrate;
    };
    const Case cases[] = {
        {"secondary ports and the main port", json::object(), {{0x13}, {0x12}, {0x01}}, false},
        {"USB port 0x11 as the link", {{"comm_ports", {0x11, 0x12}}, {"link_port", 0x11}}, {{0x12}, {0x11}}, true},
        {"only UART port 0x11", {{"comm_ports", {0x11}}, {"link_port", 0x11}}, {}, true},
    };
    for(const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        ConfigDevice device;
        device.start(c.patch);
        const auto packets = packetsOf(readImage(device));
        EXPECT_EQ(indicesOf(packets, 0x01, 0x09, 1), c.commSpeedPorts);
        EXPECT_EQ(countOf(packets, 0x0C, 0x40), c.uartBaudrate ? 1 : 0);
        // CommSpeed came first in the device's list, so its packets come first.
        const size_t deferred = c.commSpeedPorts.size() + (c.uartBaudrate ? 1 : 0);
        ASSERT_GE(packets.size(), deferred);
        Descriptors expected(c.commSpeedPorts.size(), {0x01, 0x09});
        if(c.uartBaudrate)
            expected.push_back({0x0C, 0x40});
        EXPECT_EQ(descriptorsOf({packets.end() - long(deferred), packets.end()}), expected);
    }
}

TEST(ImageRead, FallbackFormsWhenTheNewerCommandIsAbsent)
{
    ConfigDevice device;
    device.start({{"frame_ids", {1, 2, 3}}, {"event_support", {{"triggers", {{"max", 0}, {"entries", json::array()}}}}}});
    // No quaternion and no Euler form: the matrix is stored. No general
    // message format: the legacy formats and no data streams.
    for(const auto& [set, field] : Descriptors{{0x0C, 0x31}, {0x0C, 0x32}, {0x0D, 0x4F}, {0x0C, 0x0F}, {0x0C, 0x54}})
        device.rule("nack", set, field);
    device.clearCommandLog();
    const auto packets = packetsOf(readImage(device));

    EXPECT_EQ(countOf(packets, 0x0C, 0x33), 1);
    EXPECT_EQ(countOf(packets, 0x0C, 0x31) + countOf(packets, 0x0C, 0x32), 0);
    EXPECT_EQ(countOf(packets, 0x0D, 0x11), 1); // Euler answers in the filter set
    EXPECT_EQ(countOf(packets, 0x0D, 0x4E), 0);
    EXPECT_EQ(countOf(packets, 0x0C, 0x08) + countOf(packets, 0x0C, 0x09) + countOf(packets, 0x0C, 0x0A), 3);
    EXPECT_EQ(countOf(packets, 0x0C, 0x0F) + countOf(packets, 0x0C, 0x11), 0);
    EXPECT_EQ(indicesOf(packets, 0x0C, 0x50, 1), (std::vector<Bytes>{{0x04}, {0x05}, {0x06}, {0x17}}));
    // No trigger instances: no trigger or event-control packets.
    EXPECT_EQ(countOf(packets, 0x0C, 0x2E) + countOf(packets, 0x0C, 0x2B), 0);
    EXPECT_EQ(countOf(packets, 0x0C, 0x2F), 2);
    // Frames 1-3; frames 4 and 5 were tried in both forms.
    EXPECT_EQ(indicesOf(packets, 0x13, 0x01, 2), (std::vector<Bytes>{{1, 2}, {2, 2}, {3, 2}}));
    int frameReads = 0;
    for(const auto& c : device.commandLog())
        if(c.set == 0x13 && c.field == 0x01 && (c.payload == "020501" || c.payload == "020502"))
            ++frameReads;
    EXPECT_EQ(frameReads, 3 * 2); // frame 5 in both forms, in each of the three passes
}

// A read pass only reads: the device's settings store is unchanged.
TEST(ImageRead, PassSendsOnlyReadsAndQueries)
{
    ConfigDevice device;
    device.start();
    device.clearCommandLog();
    uint32_t size = 0;
    ASSERT_TRUE(norv_binary_config_read_buffer_size(&device.interface, &size));
    const auto log = device.commandLog();
    ASSERT_FALSE(log.empty());
    for(const auto& c : log)
    {
        const bool query = c.set == 0x01 && (c.field == 0x03 || c.field == 0x04 || c.field == 0x07);
        const bool eventSupport = c.set == 0x0C && c.field == 0x2A;
        EXPECT_TRUE(query || eventSupport || c.payload.rfind("02", 0) == 0) << c.set << "/" << c.field << " " << c.payload;
    }
    EXPECT_TRUE(device.dumpSettings().empty());
}

TEST(ImageRead, UnreadableDeviceInformationFailsEveryPass)
{
    ConfigDevice device;
    device.start();
    device.rule("nack", 0x01, 0x03, 4);
    tltest::TempDir dir;
    uint32_t        total = 1, good = 1;
    EXPECT_FALSE(norv_binary_config_read_callback(&device.interface, &total, &good, nullptr, nullptr));
    Bytes buffer(64 * 1024);
    EXPECT_FALSE(norv_binary_config_read_from_device_to_buffer(&device.interface, buffer.data(), buffer.size(), &total,
                                                               &good, nullptr, nullptr));
    FILE* file = std::fopen(dir.file("x.bin").c_str(), "wb");
    ASSERT_NE(file, nullptr);
    EXPECT_FALSE(norv_binary_config_read_from_device_to_stream(&device.interface, file, &total, &good, nullptr, nullptr));
    std::fclose(file);
}

TEST(ImageRead, FailedFileWritesFailThePass)
{
    ConfigDevice device;
    device.start();
    uint32_t total = 0, good = 0;
    // A full disk: the bytes vanish at the flush at the latest.
    FILE* full = std::fopen("/dev/full", "wb");
    ASSERT_NE(full, nullptr);
    EXPECT_FALSE(norv_binary_config_read_from_device_to_stream(&device.interface, full, &total, &good, nullptr, nullptr));
    std::fclose(full);
    // A stream that cannot be written.
    tltest::TempDir dir;
    std::ofstream(dir.file("ro.bin")) << "x";
    FILE* readOnly = std::fopen(dir.file("ro.bin").c_str(), "rb");
    ASSERT_NE(readOnly, nullptr);
    EXPECT_FALSE(
        norv_binary_config_read_from_device_to_stream(&device.interface, readOnly, &total, &good, nullptr, nullptr));
    std::fclose(readOnly);
}

TEST(ImageRead, BufferTooSmallIsRefusedBeforeTheSecondPass)
{
    ConfigDevice device;
    device.start();
    uint32_t size = 0;
    ASSERT_TRUE(norv_binary_config_read_buffer_size(&device.interface, &size));
    Bytes    buffer(size - 1);
    uint32_t total = 0, good = 0;
    device.clearCommandLog();
    EXPECT_FALSE(norv_binary_config_read_from_device_to_buffer(&device.interface, buffer.data(), buffer.size(), &total,
                                                               &good, nullptr, nullptr));
    const auto afterMeasure = device.commandLog().size();
    ASSERT_TRUE(norv_binary_config_read_buffer_size(&device.interface, &size));
    EXPECT_EQ(device.commandLog().size(), 2 * afterMeasure); // one pass each, no second one before
}

TEST(ImageRead, FacadeRefusesClosuresWithoutTouchingTheDevice)
{
    ConfigDevice device;
    device.start();
    device.clearCommandLog();
    Bytes                                   buffer(64 * 1024);
    uint32_t                                total = 0, good = 0;
    const norv::NorvBinary::CallbackWrapper closure = [](void*, norv_interface*, const uint8_t*, uint8_t, bool) {
        return true;
    };
    EXPECT_FALSE(norv::NorvBinary::configReadFromDeviceToBuffer(device.interface, buffer.data(), buffer.size(), total,
                                                                good, closure, nullptr));
    EXPECT_TRUE(device.commandLog().empty());

    bintest::PacketCollector                collector;
    const norv::NorvBinary::CallbackWrapper plain = &bintest::PacketCollector::collect;
    EXPECT_TRUE(norv::NorvBinary::configReadFromDeviceToBuffer(device.interface, buffer.data(), buffer.size(), total,
                                                               good, plain, &collector));
    EXPECT_EQ(collector.packets, packetsOf(Bytes(buffer.begin(), buffer.begin() + total)));
}

} // namespace

} // namespace image_read_test
